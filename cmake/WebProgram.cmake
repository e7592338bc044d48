# How a Widgets program is linked for a web page: the page's program (sila)
# and Qt's floor that the benchmark sets beside it (bench/web/floor) alike.
include_guard(GLOBAL)
find_program(SILA_BROTLI brotli REQUIRED)

function(sila_web_program target)
  # Qt's platform for the browser, linked in; no image format plug-ins (the
  # pictures are PNG, which Qt reads itself).
  qt_import_plugins(${target} INCLUDE Qt6::QWasmIntegrationPlugin EXCLUDE_BY_TYPE imageformats)
  # Nothing waits in an event loop of its own (a message box is shown and
  # answered later), so the program needs no asyncify. Small code over fast
  # code: the download is what a class waits for; Binaryen's size passes run
  # until they shrink it no more; emscripten's small allocator (7 KB less
  # code than dlmalloc, and no slower start in the bench). Its loader only
  # for a browser's page (no node, no workers: the page has no threads).
  target_link_options(${target} PRIVATE -Oz -sBINARYEN_EXTRA_PASSES=--converge -sMALLOC=emmalloc -sENVIRONMENT=web)
endfunction()
