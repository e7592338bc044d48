# The page for browsers, from the program built with Qt for WebAssembly
# (resources/web/make_page.py): page/ holds sila.html (ours), sila.js and
# sila.wasm, Qt's loader qtloader.js, the web app manifest with its icons and
# the service worker, each text and program file also gzip- and
# brotli-compressed beside it; the pictures and the fonts are inside
# sila.wasm. The target web_zip packs page/ into sila-VERSION-web.zip for any
# static web server; sila-VERSION.html beside it is the whole program in one
# file that opens from a folder. The same commit gives the same bytes.
include(${PROJECT_SOURCE_DIR}/cmake/WebProgram.cmake)
sila_web_program(sila)
# Qt's own texts (the fields' context menu) in Ukrainian, cut to what the
# page's program can show; stored as they are, for the page's compression.
include(${PROJECT_SOURCE_DIR}/cmake/PageTranslation.cmake)
if(EXISTS ${SILA_QT_UK})
  set(cut ${CMAKE_CURRENT_BINARY_DIR}/qt-translations/qtbase_uk.qm)
  sila_page_qt_translation(${cut})
  set_source_files_properties(${cut} PROPERTIES QT_RESOURCE_ALIAS qtbase_uk.qm)
  qt_add_resources(sila qt_translations PREFIX /qt-translations
                   OPTIONS --format-version 1 --no-compress FILES ${cut})
endif()

set(SILA_PAGE ${CMAKE_BINARY_DIR}/page)
set(SILA_ONE_FILE ${CMAKE_BINARY_DIR}/sila-${PROJECT_VERSION}.html)
set(SILA_WEB_SOURCE ${PROJECT_SOURCE_DIR}/resources/web)
add_custom_command(TARGET sila POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SILA_PAGE}
  COMMAND ${CMAKE_COMMAND} -E env BROTLI=${SILA_BROTLI} python3 ${SILA_WEB_SOURCE}/make_page.py ${SILA_WEB_SOURCE} $<TARGET_FILE_DIR:sila> ${SILA_PAGE}
          ${SILA_ONE_FILE}
  BYPRODUCTS ${SILA_ONE_FILE}
  COMMENT "Making the page and its one-file form"
  VERBATIM)
# The page changes with its sources too, not only with the program.
set_property(TARGET sila APPEND PROPERTY LINK_DEPENDS ${SILA_WEB_SOURCE}/sila.html
             ${SILA_WEB_SOURCE}/service-worker.js ${SILA_WEB_SOURCE}/sila.webmanifest ${SILA_WEB_SOURCE}/make_page.py)

include(${PROJECT_SOURCE_DIR}/cmake/SourceDateEpoch.cmake)
sila_source_date_epoch(SILA_EPOCH ${PROJECT_SOURCE_DIR})
set(SILA_WEB_ZIP ${CMAKE_BINARY_DIR}/sila-${PROJECT_VERSION}-web.zip)
add_custom_target(web_zip ALL
  COMMAND ${CMAKE_COMMAND} -E rm -f ${SILA_WEB_ZIP}
  # The last commit's time on every file, no owners, in one order.
  COMMAND sh -c "touch -h -d @${SILA_EPOCH} * ${SILA_ONE_FILE} && LC_ALL=C ls | TZ=UTC zip -X -D -q -9 ${SILA_WEB_ZIP} -@"
  WORKING_DIRECTORY ${SILA_PAGE}
  BYPRODUCTS ${SILA_WEB_ZIP}
  COMMENT "Packing the page into sila-${PROJECT_VERSION}-web.zip"
  VERBATIM)
add_dependencies(web_zip sila)
