# Run by CPack on the staged install tree before it is packed: strips the programs as
# Debian's own tools do, with the .comment and .note sections that a plain strip leaves.
file(GLOB_RECURSE programs LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/libexec/pathdemo/*")
foreach(program ${programs})
  if(NOT IS_SYMLINK ${program})
    execute_process(
      COMMAND ${CPACK_PATHDEMO_STRIP} --remove-section=.comment --remove-section=.note ${program}
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "strip failed on ${program}")
    endif()
  endif()
endforeach()
