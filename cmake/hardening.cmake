# The hardening that Debian's packages get from dpkg-buildflags: fortified functions, the
# stack protector, position-independent executables, and relocations read-only once bound,
# all bound at start. Every build of the programs has it, so that a package made by cpack
# from any build does too. A packager's own fortify level wins; the sanitizer build goes
# without, as its checks cover more.
option(QUARLE_HARDENING "Build with the hardening flags that Debian's packages use" ON)
if(QUARLE_HARDENING AND NOT QUARLE_SANITIZE AND NOT QUARLE_FUZZ)
  if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS}" MATCHES "_FORTIFY_SOURCE")
    # Fortification needs the optimiser; an unoptimised build would only be warned.
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  add_compile_options(-fstack-protector-strong)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
