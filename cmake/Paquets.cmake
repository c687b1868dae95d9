# Installation and packages.
# Linux: the programs and the prepared list in a private folder,
# lib/vorsil (the window's load dialog starts in the program's folder),
# with links from bin, a desktop entry and an icon; CPack makes a .deb.
# Windows: the programs, Vorsil.txt and a read-me in one folder; CPack
# makes a .zip, holding both widths when VORSIL_ZIP_BUILD_32 names the
# 32-bit build folder.
set(VORSIL_LISTE_PREPAREE "" CACHE FILEPATH
  "The prepared list to install when this build does not make it (cross builds)")
set(_liste "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Vorsil.txt")
if(VORSIL_LISTE_PREPAREE)
  set(_liste "${VORSIL_LISTE_PREPAREE}")
endif()

if(WIN32)
  set(_programmes vorsil)
  if(TARGET VorsilProject)
    list(APPEND _programmes VorsilProject)
  endif()
  install(TARGETS ${_programmes} RUNTIME DESTINATION .)
  install(FILES "${_liste}" DESTINATION . OPTIONAL)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/LISEZMOI.txt" DESTINATION .)
else()
  set(_prive lib/vorsil)
  set(_programmes vorsil)
  if(TARGET VorsilProject)
    list(APPEND _programmes VorsilProject)
  endif()
  install(TARGETS ${_programmes} RUNTIME DESTINATION ${_prive})
  install(FILES "${_liste}" DESTINATION ${_prive} OPTIONAL)
  set(_liens "${CMAKE_BINARY_DIR}/liens")
  file(MAKE_DIRECTORY "${_liens}")
  foreach(_p IN LISTS _programmes)
    file(CREATE_LINK "../${_prive}/${_p}" "${_liens}/${_p}" SYMBOLIC)
    install(FILES "${_liens}/${_p}" DESTINATION bin)
  endforeach()
  install(FILES "${PROJECT_SOURCE_DIR}/completion/vorsil"
    DESTINATION share/bash-completion/completions)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/vorsil.1" DESTINATION share/man/man1)
  if(TARGET VorsilProject)
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/vorsil.desktop" DESTINATION share/applications)
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/vorsil.png"
      DESTINATION share/icons/hicolor/256x256/apps)
  endif()
endif()

set(CPACK_PACKAGE_NAME vorsil)
set(CPACK_PACKAGE_VENDOR "Vorsil")
set(CPACK_PACKAGE_CONTACT "Vorsil <vorsil@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "finds the Pascal unit that declares an external API routine")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/paquets")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "vorsil-${PROJECT_VERSION}-windows")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(VORSIL_ZIP_BUILD_32 "" CACHE PATH "The 32-bit Windows build folder whose programs the .zip holds too")
  if(VORSIL_ZIP_BUILD_32)
    set(CPACK_INSTALL_CMAKE_PROJECTS
      "${VORSIL_ZIP_BUILD_32};Vorsil;ALL;/32-bit"
      "${CMAKE_BINARY_DIR};Vorsil;ALL;/64-bit")
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "finds the Pascal unit that declares an external API routine\n Vorsil walks a folder of Pascal sources, keeps every import declaration of\n an external routine of the units' implementation sections and lists them\n with their unit. The window (VorsilProject, in French) and the\n command-line tool (vorsil) save, load and search the list; a list made\n from the Free Pascal sources comes with them.")
endif()
include(CPack)
