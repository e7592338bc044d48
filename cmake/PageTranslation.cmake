# Qt's Ukrainian texts (Debian's, SILA_QT_UK) as the page carries them: cut to
# the contexts the page's program can show (resources/web/qt-contexts,
# resources/web/cut_translation.py), 158 KB whole, 29 KB cut. For the page
# and for the desktop test that checks the cut.
include_guard(GLOBAL)
set(SILA_QT_UK /usr/share/qt6/translations/qtbase_uk.qm)

# sila_page_qt_translation(OUT): a rule that makes the cut translation OUT.
function(sila_page_qt_translation out)
  set(web ${PROJECT_SOURCE_DIR}/resources/web)
  get_filename_component(folder ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND python3 ${web}/cut_translation.py ${SILA_QT_UK} ${out} ${web}/qt-contexts
    DEPENDS ${SILA_QT_UK} ${web}/cut_translation.py ${web}/qt-contexts
    COMMENT "Cutting Qt's Ukrainian texts to the page's"
    VERBATIM)
endfunction()
