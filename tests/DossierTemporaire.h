#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorsil::test {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TDossierTemporaire {
 public:
  TDossierTemporaire();
  ~TDossierTemporaire();
  TDossierTemporaire(const TDossierTemporaire&) = delete;
  TDossierTemporaire& operator=(const TDossierTemporaire&) = delete;

  const std::string& Chemin() const { return chemin_; }
  // `relatif` below the folder, joined with "/".
  std::string operator/(std::string_view relatif) const;
  // Writes `octets` to `relatif`, making the folders on the way.
  std::string Ecrit(std::string_view relatif, std::string_view octets) const;
  // Makes the folder `relatif` and those on the way.
  std::string Cree(std::string_view relatif) const;

 private:
  std::string chemin_;
};

// The whole content of a file, or "<absent>" when it cannot be read.
std::string LitFichier(const std::string& chemin);

}  // namespace vorsil::test
