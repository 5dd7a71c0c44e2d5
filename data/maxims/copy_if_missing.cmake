# Puts the bundled maxim file into the install folder unless one is there already: the
# user's own maxims and box looks are never replaced.
if(NOT EXISTS "${DESTINATION}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
