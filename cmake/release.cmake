# The release: its version and date are those of the latest entry of the package's changelog,
# the one place they are written. Sets PATHDEMO_VERSION (for project()), PATHDEMO_RELEASE_DATE
# (YYYY-MM-DD, for the metainfo and the manual pages) and PATHDEMO_RELEASE_TIME (the entry's
# date as written, which the package falls back on for its file dates outside a git checkout).

set(PATHDEMO_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../packaging/changelog)
get_filename_component(PATHDEMO_CHANGELOG ${PATHDEMO_CHANGELOG} ABSOLUTE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PATHDEMO_CHANGELOG})

file(READ ${PATHDEMO_CHANGELOG} changelog)
# "pathdemo (1.0) unstable; urgency=medium" ... " -- Name <mail>  Mon, 21 Dec 2026 00:00:00 +0000"
if(NOT changelog MATCHES "^pathdemo \\(([0-9]+(\\.[0-9]+)*)\\) ")
  message(FATAL_ERROR "${PATHDEMO_CHANGELOG}: the first line is not 'pathdemo (VERSION) ...'")
endif()
set(PATHDEMO_VERSION ${CMAKE_MATCH_1})
if(NOT changelog MATCHES
   "\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) \\+0000")
  message(FATAL_ERROR "${PATHDEMO_CHANGELOG}: the first entry's trailer has no date in UTC "
                      "('Mon, 21 Dec 2026 00:00:00 +0000')")
endif()
set(day ${CMAKE_MATCH_1})
set(month_name ${CMAKE_MATCH_2})
set(year ${CMAKE_MATCH_3})
string(REGEX MATCH "[A-Z][a-z][a-z], [0-9][^\n]*\\+0000$" PATHDEMO_RELEASE_TIME "${CMAKE_MATCH_0}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${month_name} month)
if(month LESS 0)
  message(FATAL_ERROR "${PATHDEMO_CHANGELOG}: '${month_name}' is not a month")
endif()
math(EXPR month "${month} + 1")
if(month LESS 10)
  set(month 0${month})
endif()
string(LENGTH ${day} day_digits)
if(day_digits EQUAL 1)
  set(day 0${day})
endif()
set(PATHDEMO_RELEASE_DATE ${year}-${month}-${day})
