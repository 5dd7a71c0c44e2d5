# Fails when a target of the timer or the maxim viewer links a library of options/ (ARROWS,
# found when the build was configured) or when their sources include a header of it.
set(found "${ARROWS}")
file(GLOB_RECURSE sources ${SOURCE_DIR}/timer/* ${SOURCE_DIR}/maximviewer/*)
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "#[ \t]*include[ \t]*[\"<]kewa/options/")
  foreach(line IN LISTS lines)
    string(APPEND found " ${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the timer or the maxim viewer depends on the settings program:${found}")
endif()
message(STATUS "no arrow from timer/ or maximviewer/ into options/")
