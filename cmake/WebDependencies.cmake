# The browser build's libraries: SDL2, Bullet and SQLite built with emscripten from Debian's
# source packages, and the header-only forms of fmt, spdlog, nlohmann json, GLM and stb, all in
# one prefix made by scripts/web-deps. The targets carry the desktop's names, so that the rest of
# the tree links the same way in both builds.
set(SKYSTRIKE_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Prefix with the emscripten builds of the libraries (scripts/web-deps)")
set(prefix "${SKYSTRIKE_WEB_PREFIX}")
foreach(required lib/libSDL2.a lib/libBulletDynamics.a lib/libsqlite3.a include/fmt/format.h
    include/spdlog/spdlog.h include/nlohmann/json.hpp include/glm/glm.hpp include/stb/stb_image.h)
  if(NOT EXISTS "${prefix}/${required}")
    message(FATAL_ERROR "${prefix}/${required} is missing: run scripts/web-deps first")
  endif()
endforeach()

function(skystrike_web_library name)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${arg_LIBS})
    list(APPEND libs "${prefix}/lib/lib${lib}.a")
  endforeach()
  set(includes)
  foreach(dir ${arg_INCLUDES})
    list(APPEND includes "${prefix}/${dir}")
  endforeach()
  # The prefix's headers are not ours: no warnings from them.
  set_target_properties(${name} PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs};${arg_LINK}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

skystrike_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES include include/SDL2)
# Dependency order: Dynamics needs Collision needs LinearMath.
skystrike_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES include/bullet)
skystrike_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES include)
skystrike_web_library(fmt::fmt INCLUDES include DEFINES FMT_HEADER_ONLY=1)
skystrike_web_library(spdlog::spdlog INCLUDES include DEFINES SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY=1)
skystrike_web_library(nlohmann_json::nlohmann_json INCLUDES include)
skystrike_web_library(PkgConfig::GLM INCLUDES include)
skystrike_web_library(PkgConfig::STB INCLUDES include/stb)
# WebGL 2 comes with emscripten's GL library (linked by the WebGL flags); no threads in a page.
skystrike_web_library(OpenGL::OpenGL)
skystrike_web_library(OpenGL::EGL)
skystrike_web_library(Threads::Threads)
unset(prefix)
