# Hardening of the Linux programs, as Debian's packages have it: checked
# buffer functions where the build optimises (_FORTIFY_SOURCE needs it),
# stack protection, stack clash protection where the compiler has it,
# relocations made read-only and bound at start.
# Left out of the sanitizer builds, which watch memory their own way, and
# of the Windows builds.
include(CheckCXXCompilerFlag)
if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND NOT VORSIL_SANITIZE AND NOT VORSIL_TSAN AND NOT VORSIL_FUZZ)
  add_compile_options(-fstack-protector-strong
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  foreach(_option -fstack-clash-protection)
    string(MAKE_C_IDENTIFIER "VORSIL_A${_option}" _resultat)
    check_cxx_compiler_flag(${_option} ${_resultat})
    if(${_resultat})
      add_compile_options(${_option})
    endif()
  endforeach()
  add_link_options(-Wl,-z,relro,-z,now)
endif()
