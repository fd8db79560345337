function(skystrike_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(SKYSTRIKE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
