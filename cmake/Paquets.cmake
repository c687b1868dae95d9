# Installation and packages.
# Linux: the programs and the prepared list in a private folder,
# lib/vorsil (the window's load dialog starts in the program's folder),
# with links from bin, a desktop entry, an icon, AppStream metadata, the
# manual pages, the copyright file and the changelog; CPack makes a .deb.
# Windows: the programs, Vorsil.txt and a read-me in one folder; CPack
# makes a .zip, holding both widths when VORSIL_ZIP_BUILD_32 names the
# 32-bit build folder; scripts/installateur.sh makes one installer per
# width from the same install.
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
  if(TARGET VorsilProject)
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/vorsil.desktop" DESTINATION share/applications)
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/vorsil.png"
      DESTINATION share/icons/hicolor/256x256/apps)
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/vorsil.metainfo.xml" DESTINATION share/metainfo)
  endif()
  # The manual pages and the changelog, compressed as Debian's policy asks
  # (gzip -9n: no name, no time stamp, so every build makes the same bytes).
  set(_pages "")
  foreach(_p IN LISTS _programmes)
    if(EXISTS "${PROJECT_SOURCE_DIR}/packaging/${_p}.1")
      list(APPEND _pages "${_p}.1")
    endif()
  endforeach()
  set(_doc "${CMAKE_BINARY_DIR}/paquet-doc")
  set(_compresses "")
  foreach(_f IN LISTS _pages ITEMS changelog)
    add_custom_command(
      OUTPUT "${_doc}/${_f}.gz"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_doc}"
      COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/packaging/${_f}" "${_doc}/${_f}"
      COMMAND gzip -9nf "${_doc}/${_f}"
      DEPENDS "${PROJECT_SOURCE_DIR}/packaging/${_f}"
      COMMENT "Compressing ${_f}"
      VERBATIM)
    list(APPEND _compresses "${_doc}/${_f}.gz")
  endforeach()
  add_custom_target(vorsil_paquet_doc ALL DEPENDS ${_compresses})
  foreach(_p IN LISTS _pages)
    install(FILES "${_doc}/${_p}.gz" DESTINATION share/man/man1)
  endforeach()
  install(FILES "${_doc}/changelog.gz" "${PROJECT_SOURCE_DIR}/packaging/copyright"
    DESTINATION share/doc/vorsil)
  # The changelog's newest entry, and the metadata's newest release, are
  # the version the package carries.
  file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" _entete LIMIT_COUNT 1)
  string(REGEX MATCH "^vorsil \\(([^)]*)\\)" _trouve "${_entete}")
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog's newest entry is for version "
      "\"${CMAKE_MATCH_1}\", not for the project's version ${PROJECT_VERSION}")
  endif()
  file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/vorsil.metainfo.xml" _sortie
    REGEX "<release " LIMIT_COUNT 1)
  string(REGEX MATCH "version=\"([^\"]*)\"" _trouve "${_sortie}")
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/vorsil.metainfo.xml's newest release is "
      "\"${CMAKE_MATCH_1}\", not the project's version ${PROJECT_VERSION}")
  endif()
endif()

set(CPACK_PACKAGE_NAME vorsil)
set(CPACK_PACKAGE_VENDOR "Vorsil")
set(CPACK_PACKAGE_CONTACT "Vorsil <vorsil@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find the Pascal unit that declares an external API routine")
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
  # The completion file does nothing without bash-completion, which a
  # minimal Debian lacks.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS bash-completion)
  # The body only: CPack puts the summary above it as the synopsis and
  # indents each line by one space.
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vorsil walks a folder of Pascal sources, keeps every declaration of an\n"
    "external routine in the units' implementation sections and lists it with\n"
    "its unit. Type a routine name, or a piece of one, and it shows the units\n"
    "to name in a uses clause.\n"
    "\n"
    "The window (VorsilProject, in French) and the command-line tool (vorsil)\n"
    "save, load and search such lists; a list made from the Free Pascal\n"
    "sources comes with them.")
  # The programs' dependencies are found by dpkg-shlibdeps, which needs
  # file; without them CPack would make a package with an empty Depends.
  set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/PaquetDebian.cmake")
endif()
include(CPack)
