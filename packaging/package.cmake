# CPack settings of the Debian package; `cpack` in the build folder writes
# pathdemo_<version>_<arch>.deb from the install tree.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pathdemo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The pathdemo developers <developers@pathdemo.org>")
set(CPACK_PACKAGE_VENDOR "The pathdemo developers")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive demonstrations of pathfinding on a grid")
set(CPACK_PACKAGE_DESCRIPTION
"Small programs that show how a computer finds its way across a grid. Paint
terrain and walls, place a start and a goal, and watch a search open and close
cells one step at a time, then follow the path it found.

simple_heuristic_demo, complex_heuristic_demo and astar_demo run the same
best-first search with three ordering keys (a direction sign, the straight-line
distance, and A*), so the same grid gives three different searches.
stealth_demo puts A* to work in a little game, where an agent plans a route
over painted terrain and walks it.")
if(TARGET search_explorer)
  string(APPEND CPACK_PACKAGE_DESCRIPTION "

search_explorer steps forward and back through each search and shows its
numbers: the cost so far, the estimate and the key of every cell.")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Two packages are asked for by name, at least at the version the build used: the font, which
# the package links instead of copying, and the SDL 1.2 the programs were built and tested on
# (the classic libsdl1.2debian that shlibdeps would also accept draws differently).
find_program(PATHDEMO_DPKG_QUERY dpkg-query)
function(pathdemo_depend_on_installed package)
  set(version "")
  if(PATHDEMO_DPKG_QUERY)
    execute_process(COMMAND ${PATHDEMO_DPKG_QUERY} -W -f=\${Version} ${package}
                    OUTPUT_VARIABLE version ERROR_QUIET)
  endif()
  set(dependency ${package})
  if(version)
    set(dependency "${package} (>= ${version})")
  endif()
  if(CPACK_DEBIAN_PACKAGE_DEPENDS)
    set(dependency "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${dependency}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${dependency}" PARENT_SCOPE)
endfunction()
pathdemo_depend_on_installed(${PATHDEMO_FONT_PACKAGE})
pathdemo_depend_on_installed(libsdl1.2-compat-shim)
# Stripped as Debian strips: also of the compiler's notes (strip_binaries.cmake).
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_binaries.cmake)
set(CPACK_PATHDEMO_STRIP ${CMAKE_STRIP})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The same sources give the same package: every file dated alike (package_dates.cmake).
find_program(PATHDEMO_GIT git)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_dates.cmake)
set(CPACK_PATHDEMO_GIT ${PATHDEMO_GIT})
set(CPACK_PATHDEMO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PATHDEMO_RELEASE_TIME "${PATHDEMO_RELEASE_TIME}")
# Modes as Debian expects them, whatever the umask of the machine that builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
