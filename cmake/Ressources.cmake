# Windows resources of a program: vorsil_ressources(CIBLE DESCRIPTION
# [ICONE]) gives CIBLE a version resource (FileDescription DESCRIPTION,
# ProductName Vorsil, the project's version) and, with ICONE, the
# program's icon, from packaging/Version.rc.in.
enable_language(RC)

function(vorsil_ressources cible description)
  set(VORSIL_NOM "${cible}")
  set(VORSIL_DESCRIPTION "${description}")
  set(VORSIL_ICONE "")
  if("ICONE" IN_LIST ARGN)
    set(VORSIL_ICONE "1 ICON \"${PROJECT_SOURCE_DIR}/win32/VorsilProject.ico\"")
  endif()
  set(VORSIL_V1 ${PROJECT_VERSION_MAJOR})
  set(VORSIL_V2 0)
  set(VORSIL_V3 0)
  if(PROJECT_VERSION_MINOR)
    set(VORSIL_V2 ${PROJECT_VERSION_MINOR})
  endif()
  if(PROJECT_VERSION_PATCH)
    set(VORSIL_V3 ${PROJECT_VERSION_PATCH})
  endif()
  set(_rc "${CMAKE_BINARY_DIR}/ressources/${cible}-version.rc")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/Version.rc.in" "${_rc}" @ONLY)
  target_sources(${cible} PRIVATE "${_rc}")
endfunction()
