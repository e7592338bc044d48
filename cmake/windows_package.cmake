# Makes the zip and the installer (see WindowsPackage.cmake):
#   cmake -DEXE=sila.exe -DOUT=dir -DVERSION=1.5 -DSOURCE=srcdir [-DMAKENSIS=makensis] -P windows_package.cmake
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
sila_source_date_epoch(epoch ${SOURCE})

set(name sila-${VERSION})
file(REMOVE_RECURSE ${OUT})
set(files ${OUT}/stage/${name})
file(MAKE_DIRECTORY ${files})
# The same permissions whatever the umask.
set(permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE ${EXE} ${files}/sila.exe)
file(COPY_FILE ${SOURCE}/resources/debian/copyright ${files}/copyright.txt)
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
file(REMOVE_RECURSE ${OUT}/stage)
