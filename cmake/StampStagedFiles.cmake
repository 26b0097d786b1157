# Run by CPack once it has staged the files of a package, before it packs
# them: with SOURCE_DATE_EPOCH set, every staged file and folder takes that
# time, so two builds of one commit pack the same bytes (the ZIP and the
# Debian package keep each file's time, and the installer sets it again).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a whole number of seconds")
endif()
foreach(staged IN ITEMS "${CPACK_TEMPORARY_DIRECTORY}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  if(staged AND IS_DIRECTORY "${staged}")
    execute_process(COMMAND find "${staged}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot set the time of the files staged in ${staged}")
    endif()
  endif()
endforeach()
