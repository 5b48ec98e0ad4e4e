if(QUARLE_SANITIZE OR QUARLE_FUZZ)
  set(QUARLE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${QUARLE_SANITIZER_FLAGS})
  add_link_options(${QUARLE_SANITIZER_FLAGS})
endif()
if(QUARLE_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets link its driver.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
