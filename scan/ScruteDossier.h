#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "ListageDossier.h"

namespace vorsil {

class TScruteDossier;

// The attribute masks of a folder's two passes: the file pass passes over
// nothing, the subfolder pass only volume labels.
inline constexpr unsigned kMasqueFichiers = 63;
inline constexpr unsigned kMasqueSousDossiers = 22;

// Raised with the scanner and the full path of a file or folder.
using TScruteEvent = std::function<void(TScruteDossier& Sender, std::string Nom)>;
// Raised with the scanner alone.
using TNotifyEvent = std::function<void(TScruteDossier& Sender)>;
// The event pump the scanner runs between entries: handles every pending
// GUI event and returns when none is left.
using TRappelPompe = std::function<void()>;

// Walks a folder tree depth first and reports, through optional callbacks,
// every file whose name matches one of the patterns of `Filtre` and every
// subfolder it meets. A folder's matching files come before its subfolders;
// each folder is read once for both (ISystemeListage::LitDossier).
// Runs the event pump before each entry of a file listing and after each
// subfolder. A folder that cannot be listed (missing, refused) is empty, and
// so is a real folder (judged by its identity) already walked in this scan,
// however a link leads to it, so links neither loop nor repeat entries. An
// exception from a callback, or from the listing (a folder that cannot be
// listed for want of descriptors or memory, EListageEchoue; a path the host
// cannot take at all), ends the scan (listings closed, no OnFinExecute) and
// reaches the caller of Execute.
class TScruteDossier {
 public:
  // `systeme` lists the folders and must outlive the scanner; `pompe` may be
  // empty (no GUI).
  TScruteDossier(ISystemeListage& systeme, TRappelPompe pompe = {});

  std::string Dossier;         // root of the walk, with or without a trailing separator
  std::string Filtre = "*.*";  // patterns separated by ";"
  bool SousDossier = true;     // descend into subfolders
  TScruteEvent OnFichier;
  TScruteEvent OnDossier;
  TNotifyEvent OnExecute;
  TNotifyEvent OnFinExecute;
  std::int32_t MaxPenetration = 10000;  // deepest level walked; negative: no limit

  // One complete scan of Dossier. Dossier, Filtre and SousDossier are read
  // once, here; MaxPenetration at every folder; the events at every entry.
  // May be called again from a callback: the inner scan runs whole.
  void Execute();

 private:
  // The folders walked so far by one scan; a nested scan keeps its own.
  using TDejaVus = std::set<TIdentiteDossier>;

  void TraiteDossier(std::int32_t niveau, std::string dossier, const std::string& motifs,
                     unsigned masqueFichiers, bool descend, TDejaVus& vus);
  bool PremiereVisite(IDossierLu& lu, TDejaVus& vus);
  void TraiteFichiers(IDossierLu& lu, const std::string& dossier, const std::string& motifs,
                      unsigned masqueFichiers);
  void Pompe();
  void Raise(const TScruteEvent& evenement, const std::string& nom);
  void Raise(const TNotifyEvent& evenement);

  ISystemeListage& systeme_;
  TRappelPompe pompe_;
};

}  // namespace vorsil
