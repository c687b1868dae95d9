/*
 * Makes a uniquely named temporary folder, fills it by relative path and deletes it with the
 * object. The constructor fixes the folder's path by one of two platform routes, and Ecrit and
 * Cree derive theirs from it through operator/.
 */
#include "DossierTemporaire.h"

#include <stdlib.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vorsil::test {

TDossierTemporaire::TDossierTemporaire() {
#ifdef _WIN32
  // No mkdtemp: the process id and a count make the name unique.
  static unsigned compteur = 0;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::filesystem::path dossier;
  // create_directory returns false when the folder already exists, so a name left by an earlier
  // run is skipped and the next count is tried.
  do {
    dossier =
        base / ("vorsil-test-" + std::to_string(::_getpid()) + "-" + std::to_string(++compteur));
  } while (!std::filesystem::create_directory(dossier));
  chemin_ = dossier.string();
#else
  std::string modele = (std::filesystem::temp_directory_path() / "vorsil-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the buffer must be writable and holds the real name
  // afterwards.
  if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp");
  chemin_ = modele;
#endif
}

TDossierTemporaire::~TDossierTemporaire() {
  // The overload taking an error code reports a failed removal there instead of throwing out of
  // the destructor.
  std::error_code ignore;
  std::filesystem::remove_all(chemin_, ignore);
}

std::string TDossierTemporaire::operator/(std::string_view relatif) const {
  return chemin_ + "/" + std::string(relatif);
}

std::string TDossierTemporaire::Ecrit(std::string_view relatif, std::string_view octets) const {
  const std::string chemin = *this / relatif;
  std::filesystem::create_directories(std::filesystem::path(chemin).parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the path is returned.
  std::ofstream(chemin, std::ios::binary)
      .write(octets.data(), static_cast<std::streamsize>(octets.size()));
  return chemin;
}

std::string TDossierTemporaire::Cree(std::string_view relatif) const {
  const std::string chemin = *this / relatif;
  std::filesystem::create_directories(chemin);
  return chemin;
}

std::string LitFichier(const std::string& chemin) {
  std::ifstream entree(chemin, std::ios::binary);
  // An empty file passes this test and gives "", which stays distinct from a file that cannot be
  // opened.
  if (!entree) return "<absent>";
  std::ostringstream contenu;
  contenu << entree.rdbuf();
  return contenu.str();
}

}  // namespace vorsil::test
