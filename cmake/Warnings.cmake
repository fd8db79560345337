function(skystrike_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false overlaps inside std::string at -O2 and above, false
    # uninitialised reads inside std::function once sanitizers are on, and at -O3 false
    # out-of-bounds copies and reads inside std::string (the shipping build's -Werror stopped
    # on them in 39 files). Real overruns are still caught by clang's warnings and the sanitizers.
    target_compile_options(${target} PRIVATE -Wshadow=local -Wno-restrict -Wno-maybe-uninitialized
      -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
  endif()
  if(SKYSTRIKE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
