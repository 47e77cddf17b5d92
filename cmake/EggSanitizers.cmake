# Sanitizer flags for every target of the build (our code and the stand-ins).
if(EGG_SANITIZE)
  string(REPLACE ";" "," _egg_san "${EGG_SANITIZE}")
  add_compile_options(-fsanitize=${_egg_san} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${_egg_san})
  if("undefined" IN_LIST EGG_SANITIZE)
    # Undefined behaviour fails the test instead of printing and carrying on.
    # Float-to-integer overflow is not part of GCC's "undefined" group, and
    # sizes read from files meet it first.
    add_compile_options(-fsanitize=float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow)
    add_link_options(-fsanitize=float-cast-overflow)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      add_compile_options("-fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/cmake/ubsan-ignore.txt")
    endif()
  endif()
endif()

# Fuzz builds instrument every target for coverage, not only the harnesses:
# libFuzzer can only steer by the edges it sees in the code under test.
if(EGG_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
