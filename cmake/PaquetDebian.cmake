# Run by cpack for each generator: a .deb is made only when the programs'
# dependencies can be found (dpkg-shlibdeps from dpkg-dev, and file).
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(_outil dpkg-shlibdeps file)
    find_program(_chemin_${_outil} ${_outil})
    if(NOT _chemin_${_outil})
      message(FATAL_ERROR "${_outil} is missing: the .deb's Depends cannot be found without it. "
        "Install it with: bash scripts/setup.sh package")
    endif()
  endforeach()
endif()
