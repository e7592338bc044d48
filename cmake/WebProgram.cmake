# How a Widgets program is linked for a web page: the page's program (sila)
# and Qt's floor that the benchmark sets beside it (bench/web/floor) alike.
include_guard(GLOBAL)
find_program(SILA_BROTLI brotli REQUIRED)
# The npm packages of tests/web/tools, installed by scripts/web-test beside
# Qt for WebAssembly: the page's tests check it with some of them, and its
# loader is made smaller with Closure's compiler (its native build for
# Linux, which needs no Java; Debian's emscripten brings none).
set(SILA_WEB_TOOLS /keep/web-tools CACHE PATH "where the npm packages of tests/web/tools are installed")
find_program(SILA_CLOSURE_COMPILER compiler
  PATHS ${SILA_WEB_TOOLS}/node_modules/google-closure-compiler-linux NO_DEFAULT_PATH REQUIRED)

function(sila_web_program target)
  # Qt's platform for the browser, linked in; no image format plug-ins (the
  # pictures are PNG, which Qt reads itself).
  qt_import_plugins(${target} INCLUDE Qt6::QWasmIntegrationPlugin EXCLUDE_BY_TYPE imageformats)
  # Nothing waits in an event loop of its own (a message box is shown and
  # answered later), so the program needs no asyncify. Small code over fast
  # code: the download is what a class waits for; Binaryen's size passes run
  # until they shrink it no more; emscripten's small allocator (7 KB less
  # code than dlmalloc, and no slower start in the bench). Its loader only
  # for a browser's page (no node, no workers: the page has no threads),
  # and Closure's compiler over it (emscripten finds the compiler in
  # EM_CLOSURE_COMPILER; the link is started with it set).
  target_link_options(${target} PRIVATE -Oz -sBINARYEN_EXTRA_PASSES=--converge -sMALLOC=emmalloc -sENVIRONMENT=web
    --closure=1)
  set_property(TARGET ${target} PROPERTY
    CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${SILA_CLOSURE_COMPILER})
endfunction()
