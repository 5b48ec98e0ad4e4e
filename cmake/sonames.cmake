# The soname of a shared library that the build found, for a program that loads it by name
# when it needs it: libfreetype.so.6 of /usr/lib/.../libfreetype.so (-> libfreetype.so.6.18.3).
function(quarle_soname variable library)
  get_filename_component(real "${library}" REALPATH)
  get_filename_component(name "${real}" NAME)
  if(NOT name MATCHES "^(.+\\.so\\.[0-9]+)")
    message(FATAL_ERROR "no soname can be told from ${real}")
  endif()
  set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
