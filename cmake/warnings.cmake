# Every target of the project builds warning-free with -Wall -Wextra. The project's own
# scripts turn warnings into errors (QUARLE_WERROR); a packager's plain build keeps them
# as warnings, so that a newer compiler's new warning does not stop it.
option(QUARLE_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra)
if(QUARLE_WERROR)
  add_compile_options(-Werror)
endif()

# GCC 12 at -O3 reports an overlap in the library's own code behind "x" + std::string(...),
# which cannot overlap (GCC bug 105329), and takes the strings of a temporary aggregate that
# holds a std::optional for uninitialised once it inlines their destructors; later versions
# no longer do. Clang's -Wuninitialized and the sanitizer build still watch for the real thing.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()
