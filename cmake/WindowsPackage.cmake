# The Windows downloads, made by one command:
#   cmake --build --preset cross-windows --target windows-package
# a zip with sila.exe; an installer (NSIS) that puts it under Program Files
# with a Start-menu entry; and the same as a Windows Installer package (MSI,
# made by wixl from resources/windows/sila.wxs) for deployment by Group
# Policy, Intune or Configuration Manager; all in build-cross-windows/windows/.
# Every date in them is the last commit's (SOURCE_DATE_EPOCH where it is set),
# so a commit gives the same bytes.
find_program(SILA_MAKENSIS makensis)
if(NOT SILA_MAKENSIS)
  message(WARNING "makensis not found (Debian package nsis): no Windows installer")
endif()
# wixl writes the time it runs and a random package code, and stores the
# tables' texts in the codepage of its environment: the time is held by
# faketime, the package code and the tables' codepage (Cyrillic, 1251) are set
# after by msibuild (windows_package.cmake).
find_program(SILA_WIXL wixl)
find_program(SILA_MSIBUILD msibuild)
find_program(SILA_FAKETIME faketime)
if(NOT SILA_WIXL OR NOT SILA_MSIBUILD OR NOT SILA_FAKETIME)
  message(WARNING "wixl, msibuild or faketime not found (Debian packages wixl, msitools, faketime): no MSI package")
  set(SILA_WIXL)
endif()
add_custom_target(windows-package
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:sila> -DOUT=${PROJECT_BINARY_DIR}/windows
          -DVERSION=${PROJECT_VERSION} -DSOURCE=${PROJECT_SOURCE_DIR} -DMAKENSIS=${SILA_MAKENSIS}
          -DWIXL=${SILA_WIXL} -DMSIBUILD=${SILA_MSIBUILD} -DFAKETIME=${SILA_FAKETIME} -DICON=${SILA_ICO}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_package.cmake
  DEPENDS sila
  VERBATIM)
