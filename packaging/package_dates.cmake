# Read by cpack before it packs: the date of every file in the package, so that two builds of
# the same sources give the same bytes. A SOURCE_DATE_EPOCH the caller sets is kept; otherwise
# it is the time of the last commit, or outside a git checkout the date of the changelog's
# latest entry.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "")
  if(CPACK_PATHDEMO_GIT)
    execute_process(COMMAND ${CPACK_PATHDEMO_GIT} -C ${CPACK_PATHDEMO_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND date -u -d "${CPACK_PATHDEMO_RELEASE_TIME}" +%s
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no date for the package's files: neither the last commit's nor "
                        "'${CPACK_PATHDEMO_RELEASE_TIME}' of the changelog")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
