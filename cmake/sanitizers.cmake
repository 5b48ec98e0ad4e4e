if(QUARLE_SANITIZE OR QUARLE_FUZZ)
  set(QUARLE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${QUARLE_SANITIZER_FLAGS})
  add_link_options(${QUARLE_SANITIZER_FLAGS})
  # Unoptimised, the checked pixel loops run the long tests and the fuzz targets for minutes;
  # -O1 keeps every check and a readable stack. The test programs' own code, run once,
  # builds at -O0 (tests/CMakeLists.txt).
  add_compile_options($<$<CONFIG:Debug>:-O1>)
endif()
if(QUARLE_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
