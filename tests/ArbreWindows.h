#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vorsil::test {

// A fresh folder under the system's temporary folder, named with "\" paths,
// removed with all it holds, whatever their attributes, when the object goes.
class TArbre {
 public:
  TArbre();
  ~TArbre();
  TArbre(const TArbre&) = delete;
  TArbre& operator=(const TArbre&) = delete;

  const std::string& Racine() const { return racine_; }
  std::string operator/(const std::string& relatif) const { return racine_ + "\\" + relatif; }

  // Writes `octets` to `relatif` (its folder must exist), then sets `attributs`.
  std::string Fichier(const std::string& relatif, const std::string& octets = "",
                      DWORD attributs = 0) const;
  // Makes the folder `relatif`, then sets `attributs`.
  std::string Dossier(const std::string& relatif, DWORD attributs = 0) const;
  // The names in the folder, "." and ".." left out, sorted.
  std::vector<std::string> Noms() const;

 private:
  std::string racine_;
};

// The bytes of the file `chemin`, read while other handles may write it;
// "<absent>" when it cannot be opened.
std::string LitFichierPartage(const std::string& chemin);

}  // namespace vorsil::test
