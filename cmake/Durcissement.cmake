# Hardening of the Linux programs, as Debian's packages have it, through
# the project's options target (vorsil_options): checked
# buffer functions where the build optimises (_FORTIFY_SOURCE needs it),
# stack protection, stack clash protection where the compiler has it,
# relocations made read-only and bound at start.
# Left out of the sanitizer builds, which watch memory their own way, and
# of the Windows builds.
include(CheckCXXCompilerFlag)
if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND NOT VORSIL_SANITIZE AND NOT VORSIL_TSAN AND NOT VORSIL_FUZZ)
  target_compile_options(vorsil_options INTERFACE -fstack-protector-strong
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  foreach(_option -fstack-clash-protection)
    string(MAKE_C_IDENTIFIER "VORSIL_A${_option}" _resultat)
    check_cxx_compiler_flag(${_option} ${_resultat})
    if(${_resultat})
      target_compile_options(vorsil_options INTERFACE ${_option})
    endif()
  endforeach()
  target_link_options(vorsil_options INTERFACE -Wl,-z,relro,-z,now)
endif()
