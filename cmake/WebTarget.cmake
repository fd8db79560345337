# Link settings of the page (the web preset). Output: skystrike.html, .js, .wasm and .data in
# this folder; the page's own shell is web/shell.html when it is there.
set_target_properties(skystrike PROPERTIES SUFFIX ".html")

# The data file holds the assets and the UI fonts, at the paths the game reads in the page.
get_filename_component(SKYSTRIKE_FONT_DIR ${SKYSTRIKE_FONT} DIRECTORY)
# (SHELL: keeps the repeated option from being folded into one by cmake.)
set(SKYSTRIKE_WEB_DATA
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${SKYSTRIKE_FONT}@/assets/fonts/DejaVuSans.ttf")
if(EXISTS ${SKYSTRIKE_FONT_DIR}/DejaVuSans-Bold.ttf)
  list(APPEND SKYSTRIKE_WEB_DATA "SHELL:--preload-file ${SKYSTRIKE_FONT_DIR}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
endif()

set(SKYSTRIKE_WEB_RUNTIME_FUNCS "${CMAKE_CURRENT_BINARY_DIR}/web-runtime-funcs.json")
file(WRITE ${SKYSTRIKE_WEB_RUNTIME_FUNCS} [=[["$autoResumeAudioContext", "$dynCall"]]=])

target_link_options(skystrike PRIVATE
  # WebGL 2 only: the renderer's GLES 3.0 path; no WebGL 1 fallback to carry.
  "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
  # The game's try/catch (configuration parsing and the like) must catch in the page too.
  "SHELL:-s DISABLE_EXCEPTION_CATCHING=0"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s ENVIRONMENT=web"
  # Debian's emcc 3.1.6 breaks in its html minifier (it hands htmlmin a list); the page is small.
  "SHELL:-s MINIFY_HTML=0"
  # SDL's audio and its callbacks use these runtime functions (the audio context resumes on the
  # first click or key, as browsers allow); in a file, since their names start with '$'.
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SKYSTRIKE_WEB_RUNTIME_FUNCS}"
  # main() returns into the browser's frame loop; the runtime stays.
  "SHELL:-s EXIT_RUNTIME=0"
  # The page mounts the browser's persistent storage at /save (IndexedDB) before main runs.
  "-lidbfs.js"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]"
  ${SKYSTRIKE_WEB_DATA})

set(SKYSTRIKE_WEB_SHELL "${PROJECT_SOURCE_DIR}/web/shell.html")
if(EXISTS ${SKYSTRIKE_WEB_SHELL})
  target_link_options(skystrike PRIVATE "SHELL:--shell-file ${SKYSTRIKE_WEB_SHELL}")
  set_property(TARGET skystrike APPEND PROPERTY LINK_DEPENDS ${SKYSTRIKE_WEB_SHELL})
endif()
# A changed asset must reach the data file: the link depends on every file packed.
file(GLOB_RECURSE SKYSTRIKE_WEB_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET skystrike APPEND PROPERTY LINK_DEPENDS ${SKYSTRIKE_WEB_ASSETS})
