find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(GLM REQUIRED IMPORTED_TARGET glm)
if(SKYSTRIKE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SKYSTRIKE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()


# The UI font is found on the system at configure time and copied beside the assets.
find_file(SKYSTRIKE_FONT DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF /usr/share/fonts/dejavu
  NO_DEFAULT_PATH)
if(NOT SKYSTRIKE_FONT)
  message(FATAL_ERROR "DejaVuSans.ttf not found: install fonts-dejavu-core (scripts/install-deps)")
endif()
