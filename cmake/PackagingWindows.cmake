# The Windows packages: a ZIP to unpack anywhere and a 64-bit installer
# (NSIS), both holding the two programs with the pictures beside them, the
# player's manual, the game's licence, the fonts' licence and the notices of
# every library linked into the programs.  scripts/package-windows.sh builds
# both.

# The player's manual as plain text, which every Windows opens.
install(FILES ${VELDORIA_SOURCE_DIR}/docs/manual.md DESTINATION . RENAME manual.txt)

# The licences.  The notices of SDL2, libpng, zlib and the mingw-w64 runtime
# come from their sources, put in the prefix by scripts/windows-deps.sh.
if(EXISTS ${VELDORIA_SOURCE_DIR}/LICENSE)
  install(FILES ${VELDORIA_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  set(CPACK_RESOURCE_FILE_LICENSE ${VELDORIA_SOURCE_DIR}/LICENSE)
else()
  message(WARNING "LICENSE is missing: the Windows packages will lack it")
endif()
install(FILES ${VELDORIA_SOURCE_DIR}/assets/fonts/LICENSE-CC-BY-SA-4.0.txt
  ${VELDORIA_SOURCE_DIR}/assets/fonts/README.md
  DESTINATION licenses/fonts)
set(VELDORIA_NOTICES ${VELDORIA_WINDOWS_PREFIX}/share/licenses)
foreach(library SDL2 libpng zlib mingw-w64)
  if(NOT EXISTS ${VELDORIA_NOTICES}/${library}/LICENSE.txt)
    message(FATAL_ERROR "${VELDORIA_NOTICES}/${library}/LICENSE.txt is missing: "
      "run scripts/windows-deps.sh")
  endif()
  install(FILES ${VELDORIA_NOTICES}/${library}/LICENSE.txt
    DESTINATION licenses RENAME ${library}.txt)
endforeach()

set(CPACK_PACKAGE_NAME veldoria)
set(CPACK_PACKAGE_VENDOR "Veldoria")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Turn-based conquest of the island of Veldoria for one player")
set(CPACK_PACKAGE_FILE_NAME veldoria-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Veldoria)
set(CPACK_GENERATOR ZIP NSIS)
# The programs are stripped once, when they are linked, so the ZIP and the
# installer hold the very same bytes (CPack would strip each package's copy
# on its own, each with its own time stamp and checksum in the header).
set(CPACK_STRIP_FILES OFF)
foreach(program veldoria veldoria-headless)
  set_property(TARGET ${program} APPEND PROPERTY LINK_OPTIONS "$<$<CONFIG:Release>:-s>")
endforeach()
# Reproducible packages: the staged files take the time SOURCE_DATE_EPOCH
# names (the linker and windres take it from there too).
set(CPACK_PRE_BUILD_SCRIPTS ${VELDORIA_SOURCE_DIR}/cmake/StampStagedFiles.cmake)

# The installer: 64-bit like the game (a 64-bit-only Wine cannot run NSIS's
# default 32-bit installer), into Program Files, with Start menu entries for
# the game and its manual; the installer wears the game's icon.
# The uninstaller removes the game's registry key "Software\Veldoria" too,
# once CPack's uninstaller has removed the version's key inside it.  The
# installer keeps no file times (CPack writes one of its files as it packs,
# so its time would make every build's installer differ); installed files
# take the time they are installed.
# CPack writes these texts into CPackConfig.cmake unescaped and reads them
# back: a backslash for NSIS is four here.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
SetDateSave off
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'
FunctionEnd")
set(CPACK_NSIS_CREATE_ICONS_EXTRA
  "CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Veldoria manual.lnk' '$INSTDIR\\\\manual.txt'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Veldoria manual.lnk'")
# The player's own files (the saved game, the score table, the settings, the
# story and the pictures taken) are in %APPDATA%\veldoria, the user's
# roaming folder whatever the uninstaller's shell context: it asks whether
# to keep them, and keeping them is the answer by default and when silent.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "ReadEnvStr $0 APPDATA
  StrCmp $0 '' veldoria_files_kept
  IfFileExists '$0\\\\veldoria\\\\*.*' 0 veldoria_files_kept
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON1 \
    'Keep your saved game, score table, settings, story and pictures?$\\\\r$\\\\n$\\\\r$\\\\nThey are in $0\\\\veldoria. Yes keeps them for the next time you install Veldoria; No deletes them.' \
    /SD IDYES IDYES veldoria_files_kept
  RMDir /r '$0\\\\veldoria'
  veldoria_files_kept:")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Veldoria")
set(CPACK_NSIS_DISPLAY_NAME "Veldoria ${PROJECT_VERSION}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES veldoria Veldoria)
set(CPACK_NSIS_INSTALLED_ICON_NAME veldoria.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/programs/desktop/veldoria.ico)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
set(CPACK_NSIS_MUI_FINISHPAGE_RUN veldoria.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")

include(CPack)
