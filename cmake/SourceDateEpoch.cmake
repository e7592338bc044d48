# The date of every file made for a package or a download: SOURCE_DATE_EPOCH
# where it is set, else the last commit's, else a fixed date (sources without
# history), so that the same sources give the same bytes.
#   sila_source_date_epoch(VARIABLE SOURCE_DIR)
function(sila_source_date_epoch variable source)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
  else()
    execute_process(COMMAND git -C ${source} log -1 --format=%ct OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed OR NOT epoch)
      set(epoch 1797292800)  # 2026-12-15
    endif()
  endif()
  set(${variable} ${epoch} PARENT_SCOPE)
endfunction()
