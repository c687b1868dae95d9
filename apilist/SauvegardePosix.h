#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>

#include "DescripteurPosix.h"
#include "LimiteTaillePosix.h"
#include "TemporaireProtege.h"

namespace vorsil::systeme {

// A save to the rules of SauveListe, in one of three ways chosen when it
// opens: a temporary file renamed over the target; the target rewritten in
// place (other names, a folder that takes no new file, an owner or
// attributes a new file cannot have), its new text kept aside until
// Termine; a device, a FIFO or a dangling link's new target written
// directly. Nothing but a direct save touches the target before Termine,
// and Termine holds the target's lock (Verrouille) while it renames over
// it or rewrites it, so saves to one file, in any process, follow one
// another. Not polymorphic: a sanitizer checks no type of it when no
// descriptor is left.
class TSauvegardePosix {
 public:
  // Throws EListeErreur "Impossible de créer le fichier %s", or the refused
  // link's message (CibleDeSauvegarde), with the file untouched.
  explicit TSauvegardePosix(const std::string& chemin);
  // Before Termine: abandons the save, the target as it was.
  ~TSauvegardePosix();
  TSauvegardePosix(const TSauvegardePosix&) = delete;
  TSauvegardePosix& operator=(const TSauvegardePosix&) = delete;

  // Appends `morceau` to the new text; throws EListeErreur "Erreur à
  // l'enregistrement du flux" when that fails, and every later call then
  // throws the same.
  void Ecrit(std::string_view morceau);
  // Makes the text written the file's. Throws EListeErreur: the write's
  // error or "Impossible de créer le fichier %s" with the old file whole;
  // "Fichier en cours d'enregistrement par un autre programme : %s" when
  // another save holds the file too long; "Erreur à l'enregistrement du
  // flux, anciennes données gardées dans %s" with the copy that holds the
  // old bytes when they could not be put back.
  void Termine();
  // Ecrit(texte) then Termine(), where a rewrite in place takes `texte`
  // as it is, without keeping it aside.
  void EcritTout(std::string_view texte);
  // After Termine: the copy that an interrupted earlier save of the file
  // left (CopieAnterieure), kept; "" when there was none.
  const std::string& CopieInterrompue() const { return copieInterrompue_; }

 private:
  enum class TMode { kTemporaire, kEnPlace, kDirect };

  void OuvreDirect(int drapeaux);
  bool OuvreTemporaire(const struct stat* ancien);
  void OuvreEnPlace();
  void OuvreAttente();
  void Renomme();
  void VerrouilleCible();
  void ReecritEnPlace(std::string_view texte);
  void CopieAvantReecriture(const struct stat& st);
  bool EcritNouveau(std::string_view texte);
  bool EcritSansCopie(std::string_view texte);
  [[noreturn]] void EchoueEnPlace();
  [[noreturn]] void Echoue();

  const TLimiteTailleSansSignal sansSignal_;
  std::string chemin_;
  std::string cible_;
  TMode mode_ = TMode::kDirect;
  TDescripteur fd_{-1};                          // the target itself (EnPlace, Direct)
  TDescripteur attente_{-1};                     // the new text of a rewrite in place
  std::unique_ptr<TTemporaireProtege> fichier_;  // the temporary file or the copy
  std::string copieInterrompue_;
  bool arme_ = false;    // the copy holds the old bytes of a target being rewritten
  bool fini_ = false;    // Termine succeeded
  bool echoue_ = false;  // a write failed: the save can only fail now
};

}  // namespace vorsil::systeme
