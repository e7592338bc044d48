# The page for browsers, from the program built with Qt for WebAssembly:
# page/ holds sila.html (ours, resources/web), sila.js and sila.wasm, and
# Qt's loader qtloader.js; the pictures and the fonts are inside sila.wasm.
# The target web_zip packs them into sila-VERSION-web.zip for any static web
# server, the same bytes from the same commit.

# Qt's platform for the browser and the JPEG reader, linked in.
qt_import_plugins(sila INCLUDE Qt6::QWasmIntegrationPlugin INCLUDE_BY_TYPE imageformats Qt6::QJpegPlugin)
# Dialogs and the error box wait in an event loop of their own (exec()),
# which the browser's one thread allows only to a program that can pause and
# resume: asyncify. Small code over fast code: the download is what a class
# waits for.
target_link_options(sila PRIVATE -sASYNCIFY -Os)
# Qt's own texts (the fields' context menu) in Ukrainian.
set(SILA_QT_UK /usr/share/qt6/translations/qtbase_uk.qm)
if(EXISTS ${SILA_QT_UK})
  qt_add_resources(sila qt_translations PREFIX /qt-translations BASE /usr/share/qt6/translations
                   OPTIONS --format-version 1 FILES ${SILA_QT_UK})
endif()

set(SILA_PAGE ${CMAKE_BINARY_DIR}/page)
set(SILA_PAGE_FILES sila.html sila.js sila.wasm qtloader.js)
add_custom_command(TARGET sila POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SILA_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/web/sila.html ${SILA_PAGE}/sila.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:sila>/sila.js $<TARGET_FILE_DIR:sila>/sila.wasm
          $<TARGET_FILE_DIR:sila>/qtloader.js ${SILA_PAGE}
  VERBATIM)

include(${PROJECT_SOURCE_DIR}/cmake/SourceDateEpoch.cmake)
sila_source_date_epoch(SILA_EPOCH ${PROJECT_SOURCE_DIR})
set(SILA_WEB_ZIP ${CMAKE_BINARY_DIR}/sila-${PROJECT_VERSION}-web.zip)
add_custom_target(web_zip ALL
  COMMAND ${CMAKE_COMMAND} -E rm -f ${SILA_WEB_ZIP}
  # The last commit's time on every file, no owners, in one order.
  COMMAND touch -h -d @${SILA_EPOCH} ${SILA_PAGE_FILES}
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q -9 ${SILA_WEB_ZIP} ${SILA_PAGE_FILES}
  WORKING_DIRECTORY ${SILA_PAGE}
  BYPRODUCTS ${SILA_WEB_ZIP}
  COMMENT "Packing the page into sila-${PROJECT_VERSION}-web.zip"
  VERBATIM)
add_dependencies(web_zip sila)
