function(skystrike_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false overlaps, overflows, over-reads and out-of-bounds copies inside
    # std::string in optimised builds, and false uninitialised reads inside std::function once
    # sanitizers are on.
    target_compile_options(${target} PRIVATE -Wshadow=local -Wno-restrict -Wno-maybe-uninitialized
      -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
  endif()
  if(SKYSTRIKE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
