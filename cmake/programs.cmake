# Reads the table of the programs (programs.ini at the top of the tree) into
#   PATHDEMO_PROGRAMS                   the programs' names, in the table's order
#   PATHDEMO_<program>_<FIELD>          each field, FIELD in capitals (CAPTION, KIND, ...);
#                                       WINDOW is also given as WIDTH and HEIGHT, ICON as
#                                       ICON_DESIGN and ICON_COLOUR
#   PATHDEMO_DEMO_PROGRAMS              program:variant of every program of kind demo
# and gives pathdemo_programs_of_kind(OUT KIND).

# The table's own tests read tables of their own.
if(NOT PATHDEMO_PROGRAM_TABLE)
  set(PATHDEMO_PROGRAM_TABLE ${CMAKE_CURRENT_LIST_DIR}/../programs.ini)
endif()
get_filename_component(PATHDEMO_PROGRAM_TABLE ${PATHDEMO_PROGRAM_TABLE} ABSOLUTE)
# Editing the table configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PATHDEMO_PROGRAM_TABLE})

set(pathdemo_program_fields caption window kind search icon menu_name generic_name comment
    keywords man_summary man_description web)
set(pathdemo_program_required caption window kind icon menu_name generic_name comment keywords
    man_summary web)
set(pathdemo_program_kinds demo stealth explorer)

function(pathdemo_table_error line message)
  message(FATAL_ERROR "${PATHDEMO_PROGRAM_TABLE}:${line}: ${message}")
endfunction()

function(pathdemo_read_program_table)
  # file(STRINGS) keeps a line's semicolons escaped (keywords hold some); an unbalanced square
  # bracket would join lines, hence none in values.
  file(STRINGS ${PATHDEMO_PROGRAM_TABLE} lines)
  set(programs "")
  set(program "")
  set(field "")
  set(number 0)
  set(keys "")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^#" OR line STREQUAL "")
      set(field "")
    elseif(line MATCHES "^\\[([a-z_][a-z0-9_]*)\\]$")
      set(program ${CMAKE_MATCH_1})
      if(program IN_LIST programs)
        pathdemo_table_error(${number} "${program} is listed twice")
      endif()
      list(APPEND programs ${program})
      set(field "")
    elseif(line MATCHES "^([a-z_]+) =( (.*))?$")
      set(field ${CMAKE_MATCH_1})
      set(value "${CMAKE_MATCH_3}")
      if(program STREQUAL "")
        pathdemo_table_error(${number} "a field before the first [program]")
      endif()
      if(NOT field IN_LIST pathdemo_program_fields)
        pathdemo_table_error(${number} "unknown field '${field}'")
      endif()
      set(key PATHDEMO_${program}_${field})
      string(TOUPPER ${key} key)
      set(${key} "${value}")
      list(APPEND keys ${key})
    elseif(line MATCHES "^ +(.*)$" AND NOT field STREQUAL "")
      # A value's further lines.
      string(APPEND ${key} "\n${CMAKE_MATCH_1}")
    else()
      pathdemo_table_error(${number} "cannot read '${line}'")
    endif()
    if(line MATCHES "[][]" AND NOT line MATCHES "^\\[")
      pathdemo_table_error(${number} "a square bracket in a value")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES keys)

  set(demos "")
  foreach(program IN LISTS programs)
    string(TOUPPER PATHDEMO_${program} prefix)
    foreach(field IN LISTS pathdemo_program_required)
      string(TOUPPER ${field} upper)
      if(NOT DEFINED ${prefix}_${upper})
        message(FATAL_ERROR "${PATHDEMO_PROGRAM_TABLE}: ${program} has no ${field}")
      endif()
    endforeach()
    set(kind ${${prefix}_KIND})
    if(NOT kind IN_LIST pathdemo_program_kinds)
      list(JOIN pathdemo_program_kinds ", " kinds)
      message(FATAL_ERROR "${PATHDEMO_PROGRAM_TABLE}: ${program}'s kind '${kind}' is not one of "
                          "${kinds}")
    endif()
    if(kind STREQUAL "demo")
      if(NOT DEFINED ${prefix}_SEARCH OR NOT DEFINED ${prefix}_MAN_DESCRIPTION)
        message(FATAL_ERROR "${PATHDEMO_PROGRAM_TABLE}: the demo ${program} needs a search and "
                            "a man_description")
      endif()
      list(APPEND demos ${program}:${${prefix}_SEARCH})
    endif()
    if(NOT ${prefix}_WINDOW MATCHES "^([1-9][0-9]*)x([1-9][0-9]*)$")
      message(FATAL_ERROR "${PATHDEMO_PROGRAM_TABLE}: ${program}'s window is not WIDTHxHEIGHT")
    endif()
    set(${prefix}_WIDTH ${CMAKE_MATCH_1})
    set(${prefix}_HEIGHT ${CMAKE_MATCH_2})
    if(NOT ${prefix}_ICON MATCHES "^([a-z_]+) (#[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])$")
      message(FATAL_ERROR "${PATHDEMO_PROGRAM_TABLE}: ${program}'s icon is not 'DESIGN #RRGGBB'")
    endif()
    set(${prefix}_ICON_DESIGN ${CMAKE_MATCH_1})
    set(${prefix}_ICON_COLOUR ${CMAKE_MATCH_2})
    list(APPEND keys ${prefix}_WIDTH ${prefix}_HEIGHT ${prefix}_ICON_DESIGN ${prefix}_ICON_COLOUR)
  endforeach()

  foreach(key IN LISTS keys)
    set(${key} "${${key}}" PARENT_SCOPE)
  endforeach()
  set(PATHDEMO_PROGRAMS ${programs} PARENT_SCOPE)
  set(PATHDEMO_DEMO_PROGRAMS ${demos} PARENT_SCOPE)
endfunction()

# pathdemo_programs_of_kind(OUT KIND): the programs of that kind, in the table's order.
function(pathdemo_programs_of_kind out kind)
  set(found "")
  foreach(program IN LISTS PATHDEMO_PROGRAMS)
    string(TOUPPER PATHDEMO_${program}_KIND key)
    if("${${key}}" STREQUAL "${kind}")
      list(APPEND found ${program})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# pathdemo_program_field(OUT PROGRAM FIELD): one field of one program ('' when it has none).
function(pathdemo_program_field out program field)
  string(TOUPPER PATHDEMO_${program}_${field} key)
  set(${out} "${${key}}" PARENT_SCOPE)
endfunction()

pathdemo_read_program_table()
