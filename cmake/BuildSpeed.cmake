# What keeps a clean build small enough for a two-core CI machine.
#
# Unity builds (CMAKE_UNITY_BUILD, set by the ci preset; the libraries only, see tests/) compile a
# target's files in batches, so the big headers (nlohmann/json, gtest, glm, Bullet) are parsed and their templates compiled once per
# batch instead of once per file. Precompiled headers (SKYSTRIKE_PRECOMPILE) parse them once per
# target (ci and release, so scripts/play waits less too). dev and clang use neither, so they still
# catch a file that forgets an include.
option(SKYSTRIKE_PRECOMPILE "Precompile the heavy third-party headers" OFF)
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# Standard and maths headers nearly every file of ours includes.
set(SKYSTRIKE_COMMON_HEADERS <algorithm> <functional> <memory> <string> <string_view> <vector>
  <glm/glm.hpp>)

# Precompiles the given headers (e.g. <nlohmann/json.hpp>) for target when that is on.
function(skystrike_precompile target)
  if(SKYSTRIKE_PRECOMPILE)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# A file that compiles a single-header library's implementation (stb) defines macros for the rest
# of its text, so it stays out of the batches.
function(skystrike_unity_exclusions)
  foreach(source ${ARGN})
    file(STRINGS "${source}" implementation REGEX "^#define [A-Z_]+_IMPLEMENTATION")
    if(implementation)
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
