function(skystrike_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false overlaps inside std::string at -O2 and above, and false
    # uninitialised reads inside std::function once sanitizers are on.
    target_compile_options(${target} PRIVATE -Wshadow=local -Wno-restrict -Wno-maybe-uninitialized)
    # At -O3 it also reports impossible sizes, reads and bounds for the copies inside std::string.
    target_compile_options(${target} PRIVATE
      "$<$<CONFIG:Release,MinSizeRel,RelWithDebInfo>:-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-array-bounds>")
  endif()
  if(SKYSTRIKE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
