# Link settings of the page (the web preset). Output: skystrike.html, .js, .wasm and .data in
# this folder; the page is web/shell.html.
set_target_properties(skystrike PROPERTIES SUFFIX ".html")

# The data file holds the assets and the UI fonts, at the paths the game reads in the page,
# staged first by tools/web_pack.py (fonts cut to the characters the game shows, audio compressed).
# (SHELL: keeps the repeated option from being folded into one by cmake.)
set(SKYSTRIKE_WEB_PACK_SCRIPT "${PROJECT_SOURCE_DIR}/tools/web_pack.py")
file(GLOB_RECURSE SKYSTRIKE_WEB_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
find_program(SKYSTRIKE_PYTHON3 python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(pack "${CMAKE_BINARY_DIR}/web-pack")
add_custom_command(OUTPUT ${pack}/staged.stamp
  COMMAND ${SKYSTRIKE_PYTHON3} ${SKYSTRIKE_WEB_PACK_SCRIPT} --out ${pack} --font ${SKYSTRIKE_FONT} --quiet
  COMMAND ${CMAKE_COMMAND} -E touch ${pack}/staged.stamp
  DEPENDS ${SKYSTRIKE_WEB_PACK_SCRIPT} ${SKYSTRIKE_WEB_ASSETS}
  COMMENT "Staging the page's data (fonts cut, audio compressed)"
  VERBATIM)
add_custom_target(skystrike_web_pack DEPENDS ${pack}/staged.stamp)
add_dependencies(skystrike skystrike_web_pack)
set(SKYSTRIKE_WEB_DATA "SHELL:--preload-file ${pack}/assets@/assets")
set_property(TARGET skystrike APPEND PROPERTY LINK_DEPENDS ${pack}/staged.stamp)
unset(pack)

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
target_link_options(skystrike PRIVATE "SHELL:--shell-file ${SKYSTRIKE_WEB_SHELL}")
set_property(TARGET skystrike APPEND PROPERTY LINK_DEPENDS ${SKYSTRIKE_WEB_SHELL})
