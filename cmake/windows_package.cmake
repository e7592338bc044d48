# Makes the zip, the installer and the MSI package (see WindowsPackage.cmake):
#   cmake -DEXE=sila.exe -DOUT=dir -DVERSION=1.5 -DSOURCE=srcdir [-DMAKENSIS=makensis]
#         [-DWIXL=wixl -DMSIBUILD=msibuild -DFAKETIME=faketime -DICON=sila.ico] -P windows_package.cmake
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
sila_source_date_epoch(epoch ${SOURCE})

set(name sila-${VERSION})
file(REMOVE_RECURSE ${OUT})
set(files ${OUT}/stage/${name})
file(MAKE_DIRECTORY ${files})
# The same permissions whatever the umask.
set(permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE ${EXE} ${files}/sila.exe)
file(COPY_FILE ${SOURCE}/debian/copyright ${files}/copyright.txt)
file(CHMOD ${files}/sila.exe ${files}/copyright.txt PERMISSIONS ${permissions})

set(zip ${OUT}/${name}-windows-x64.zip)
# Info-ZIP without extra fields (-X: no access or change times, no owners),
# its DOS dates in UTC from the files' times, which are the commit's.
execute_process(COMMAND touch -d @${epoch} ${files}/sila.exe ${files}/copyright.txt ${files}
                COMMAND_ERROR_IS_FATAL ANY)
set(ENV{TZ} UTC)
execute_process(COMMAND zip -X -D -q ${zip} ${name}/copyright.txt ${name}/sila.exe
                WORKING_DIRECTORY ${OUT}/stage COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Made ${zip}")

if(MAKENSIS)
  set(installer ${OUT}/${name}-setup-x64.exe)
  execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DEXE=${files}/sila.exe
                          -DCOPYRIGHT=${files}/copyright.txt -DOUTFILE=${installer}
                          ${SOURCE}/resources/windows/sila.nsi
                  COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "Made ${installer}")
endif()
if(WIXL)
  set(msi ${OUT}/${name}-x64.msi)
  # The icon of the list of installed programs, beside the files (not packed).
  file(COPY_FILE ${ICON} ${OUT}/stage/sila.ico)
  # The codes, derived from what they name (name-based UUIDs under the
  # package's fixed upgrade code): the product code from the version (a new
  # version is a new product, which the upgrade code ties to the older ones),
  # the package code from everything the package is made of.
  set(upgrade_code A292B262-FC0E-43CD-99E4-32B750E73AC0)
  string(UUID product_code NAMESPACE ${upgrade_code} NAME "product ${VERSION}" TYPE SHA1 UPPER)
  set(contents "${VERSION}")
  foreach(file ${files}/sila.exe ${files}/copyright.txt ${OUT}/stage/sila.ico ${SOURCE}/resources/windows/sila.wxs)
    file(SHA256 ${file} hash)
    string(APPEND contents " ${hash}")
  endforeach()
  string(UUID package_code NAMESPACE ${upgrade_code} NAME "package ${contents}" TYPE SHA1 UPPER)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP when "%Y-%m-%d %H:%M:%S" UTC)
  # The tables' texts in Cyrillic (WINDOWS_LANGUAGE=uk: codepage 1251), the
  # clock held at the commit's time.
  set(environment WINDOWS_LANGUAGE=uk TZ=UTC)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
                          ${FAKETIME} -f "${when}" ${WIXL} -a x64 -D Version=${VERSION} -D ProductCode=${product_code}
                          -D Exe=sila.exe -D Copyright=copyright.txt -D Icon=../sila.ico -o ${msi}
                          ${SOURCE}/resources/windows/sila.wxs
                  WORKING_DIRECTORY ${files}  # wixl takes the files' names relative to it
                  COMMAND_ERROR_IS_FATAL ANY)
  # The string table's codepage recorded in the package (Windows reads its
  # texts by it, whatever the machine's language), and the summary's package
  # code and languages; msibuild keeps the summary's dates.
  file(WRITE ${OUT}/stage/_ForceCodepage.idt "\r\n\r\n1251\t_ForceCodepage\r\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${MSIBUILD} ${msi} -i ${OUT}/stage/_ForceCodepage.idt
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${MSIBUILD} ${msi}
                          -s "Сила ${VERSION}: обчислення сили за другим законом Ньютона" "The sila developers"
                          "x64;1058" "{${package_code}}"
                  COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "Made ${msi}")
endif()
file(REMOVE_RECURSE ${OUT}/stage)
