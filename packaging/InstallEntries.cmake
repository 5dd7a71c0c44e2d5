# Runs at install time, when the prefix is known: the maxim file (never replacing the
# one an earlier installation holds: it carries the user's own maxims and box looks), the
# desktop entries with the programs' absolute paths, and the links in bin/.
# file(INSTALL) puts DESTDIR before its destination itself; the other steps do it here.
set(root "$ENV{DESTDIR}")
set(programDir "${CMAKE_INSTALL_PREFIX}/${KEWA_PROGRAM_DIR}")
if(IS_ABSOLUTE "${KEWA_PROGRAM_DIR}")
  set(programDir "${KEWA_PROGRAM_DIR}")
endif()

if(EXISTS "${root}${programDir}/kewa.ini")
  message(STATUS "Keeping: ${root}${programDir}/kewa.ini")
else()
  file(INSTALL "${KEWA_MAXIMS}" DESTINATION "${programDir}")
endif()

# The system's autostart folder is /etc/xdg/autostart, not /usr/etc/xdg/autostart.
if(IS_ABSOLUTE "${KEWA_SYSCONF_DIR}")
  set(sysconfDir "${KEWA_SYSCONF_DIR}")
elseif(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(sysconfDir "/etc")
else()
  set(sysconfDir "${CMAKE_INSTALL_PREFIX}/${KEWA_SYSCONF_DIR}")
endif()

set(KEWA_PROGRAMS "${programDir}")
foreach(entry IN LISTS KEWA_ENTRIES)
  configure_file("${KEWA_TEMPLATES}/${entry}.desktop.in" "${KEWA_STAGING}/${entry}.desktop" @ONLY)
  if(entry STREQUAL "kewa-resttimer")
    set(destination "${sysconfDir}/xdg/autostart")
  else()
    set(destination "${CMAKE_INSTALL_PREFIX}/${KEWA_DATA_DIR}/applications")
  endif()
  file(INSTALL "${KEWA_STAGING}/${entry}.desktop" DESTINATION "${destination}")
endforeach()

set(binDir "${root}${CMAKE_INSTALL_PREFIX}/${KEWA_BIN_DIR}")
file(MAKE_DIRECTORY "${binDir}")
file(RELATIVE_PATH toPrograms "${CMAKE_INSTALL_PREFIX}/${KEWA_BIN_DIR}" "${programDir}")
foreach(link IN LISTS KEWA_LINKS)
  string(REPLACE "=" ";" parts "${link}")
  list(GET parts 0 name)
  list(GET parts 1 program)
  message(STATUS "Installing: ${binDir}/${name} -> ${toPrograms}/${program}")
  file(CREATE_LINK "${toPrograms}/${program}" "${binDir}/${name}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${binDir}/${name}")
endforeach()
