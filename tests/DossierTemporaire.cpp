#include "DossierTemporaire.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vorsil::test {

TDossierTemporaire::TDossierTemporaire() {
  std::string modele = (std::filesystem::temp_directory_path() / "vorsil-test-XXXXXX").string();
  if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp");
  chemin_ = modele;
}

TDossierTemporaire::~TDossierTemporaire() {
  std::error_code ignore;
  std::filesystem::remove_all(chemin_, ignore);
}

std::string TDossierTemporaire::operator/(std::string_view relatif) const {
  return chemin_ + "/" + std::string(relatif);
}

std::string TDossierTemporaire::Ecrit(std::string_view relatif, std::string_view octets) const {
  const std::string chemin = *this / relatif;
  std::filesystem::create_directories(std::filesystem::path(chemin).parent_path());
  std::ofstream(chemin, std::ios::binary).write(octets.data(), static_cast<std::streamsize>(octets.size()));
  return chemin;
}

std::string TDossierTemporaire::Cree(std::string_view relatif) const {
  const std::string chemin = *this / relatif;
  std::filesystem::create_directories(chemin);
  return chemin;
}

std::string LitFichier(const std::string& chemin) {
  std::ifstream entree(chemin, std::ios::binary);
  if (!entree) return "<absent>";
  std::ostringstream contenu;
  contenu << entree.rdbuf();
  return contenu.str();
}

}  // namespace vorsil::test
