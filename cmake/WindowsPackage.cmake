# The Windows downloads, made by one command:
#   cmake --build --preset cross-windows --target windows-package
# a zip with sila.exe, and an installer (NSIS) that puts it under Program
# Files with a Start-menu entry, both in build-cross-windows/windows/. Every
# date in them is the last commit's (SOURCE_DATE_EPOCH where it is set), so a
# commit gives the same bytes.
find_program(SILA_MAKENSIS makensis)
if(NOT SILA_MAKENSIS)
  message(WARNING "makensis not found (Debian package nsis): no Windows installer")
endif()
add_custom_target(windows-package
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:sila> -DOUT=${PROJECT_BINARY_DIR}/windows
          -DVERSION=${PROJECT_VERSION} -DSOURCE=${PROJECT_SOURCE_DIR} -DMAKENSIS=${SILA_MAKENSIS}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_package.cmake
  DEPENDS sila
  VERBATIM)
