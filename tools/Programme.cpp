#include "Programme.h"

#include "Chemins.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vorsil::outil {

namespace {

// The path of the running executable, in the bytes the file calls take.
std::string CheminDuProgramme() {
  std::string chemin(4096, '\0');
#ifdef _WIN32
  const DWORD n = ::GetModuleFileNameA(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
  if (n == 0 || n >= chemin.size()) return {};
#else
  const ssize_t n = ::readlink("/proc/self/exe", chemin.data(), chemin.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= chemin.size()) return {};
#endif
  chemin.resize(static_cast<std::size_t>(n));
  return chemin;
}

}  // namespace

std::string ListePreparee() {
  const std::string programme = CheminDuProgramme();
  if (programme.empty()) return {};
  std::string dossier = DossierDuProgramme(programme);
  if (!dossier.empty() && dossier.back() != kSeparateur) dossier += kSeparateur;
  return dossier + kNomListePreparee;
}

bool EntreeEstTerminal() {
#ifdef _WIN32
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
#else
  return ::isatty(STDIN_FILENO) == 1;
#endif
}

bool SortieEnCouleur() {
#ifdef _WIN32
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0 &&
         (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
#else
  return ::isatty(STDOUT_FILENO) == 1;
#endif
}

}  // namespace vorsil::outil
