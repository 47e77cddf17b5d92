# Sanitizer flags for every target of the build (our code and the stand-ins).
if(EGG_SANITIZE)
  string(REPLACE ";" "," _egg_san "${EGG_SANITIZE}")
  add_compile_options(-fsanitize=${_egg_san} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${_egg_san})
  if("undefined" IN_LIST EGG_SANITIZE)
    # Undefined behaviour fails the test instead of printing and carrying on.
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()
