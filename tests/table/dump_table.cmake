# Prints the table as cmake/programs.cmake reads it, one line a program:
# name|caption|width|height|kind|search|icon design|icon colour
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/programs.cmake)
foreach(program IN LISTS PATHDEMO_PROGRAMS)
  set(row ${program})
  foreach(field CAPTION WIDTH HEIGHT KIND SEARCH ICON_DESIGN ICON_COLOUR)
    pathdemo_program_field(value ${program} ${field})
    string(APPEND row "|${value}")
  endforeach()
  message(NOTICE "${row}")
endforeach()
message(NOTICE "demos ${PATHDEMO_DEMO_PROGRAMS}")
