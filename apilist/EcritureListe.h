#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vorsil::systeme {

// A list file written piece by piece as SauveListe writes it whole. Where
// the save renames a temporary file over its target (a regular file with
// one name, or none yet), the pieces go to that temporary file as they
// come and Termine renames it; a failure removes it and leaves the old file
// whole. A device or FIFO is written as the pieces come, where it is.
// Elsewhere (a regular file rewritten in place: hard-linked, a folder that
// takes no new file, an owner that cannot be kept; a dangling link; and on
// Windows) the pieces are kept and Termine saves them with EcritRemplace.
class TEcritureListe {
 public:
  explicit TEcritureListe(const std::string& chemin);
  // Without Termine: the temporary file is removed, the old file stays.
  ~TEcritureListe();
  TEcritureListe(const TEcritureListe&) = delete;
  TEcritureListe& operator=(const TEcritureListe&) = delete;

  // Writes the next bytes; false when they could not be written (the file
  // is then not made).
  bool Ecrit(std::string_view octets);
  // Makes the file. Throws EListeErreur as SauveListe does: "Impossible de
  // créer le fichier %s" or "Erreur à l'enregistrement du flux".
  void Termine();

 private:
  struct TEtat;
  std::unique_ptr<TEtat> etat_;
};

}  // namespace vorsil::systeme
