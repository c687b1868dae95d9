#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vorsil {

// Attribute bits of a folder entry, as the scanner's masks use them.
enum Attribut : unsigned {
  kLectureSeule = 1,
  kCache = 2,
  kSysteme = 4,
  kNomDeVolume = 8,
  kRepertoire = 16,
  kArchive = 32,
};

// Whether an entry with attributes `attributs` passes the mask: it is passed
// over when it carries hidden, system, volume label or directory and the
// mask lacks that bit. No other attribute ever excludes it.
inline constexpr bool PasseMasque(unsigned attributs, unsigned masque) {
  return (attributs & (kCache | kSysteme | kNomDeVolume | kRepertoire) & ~masque) == 0;
}

// One entry of a folder listing: its name (without the folder) and its
// attribute bits.
struct TEntreeDossier {
  std::string nom;
  unsigned attributs = 0;
};

// An open folder listing. Destroying it closes it.
class IListage {
 public:
  virtual ~IListage() = default;
  // Delivers the next entry; false at the end (or on any failure).
  virtual bool Suivant(TEntreeDossier& entree) = 0;
};

// The identity of a real folder, whatever path or link reaches it: device
// and inode on Linux, volume serial number and file index on Windows.
struct TIdentiteDossier {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend auto operator<=>(const TIdentiteDossier&, const TIdentiteDossier&) = default;
};

// A folder read for one visit of a walk: its identity and a listing per
// pass, each pass filtered by its own pattern and mask. It holds no
// descriptor or handle of the system.
class IDossierLu {
 public:
  virtual ~IDossierLu() = default;
  // The folder's identity, as ISystemeListage::Identite gives it.
  virtual std::optional<TIdentiteDossier> Identite() = 0;
  // The entries of one pass, as ISystemeListage::Ouvre gives them.
  virtual std::unique_ptr<IListage> Ouvre(const std::string& motif, unsigned masque) = 0;
};

// Opens folder listings. The search path is `dossier` + separator + `motif`;
// entries that do not match the pattern or fail the attribute mask are never
// delivered. A folder that cannot be listed (missing, refused, not a folder,
// name too long) gives a listing without entries; one that cannot be listed
// for want of descriptors or memory throws EListageEchoue, and a path the
// host cannot take at all may throw EInOutError naming it.
class ISystemeListage {
 public:
  virtual ~ISystemeListage() = default;
  virtual std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                          unsigned masque) = 0;
  // The identity of folder `dossier` (links followed; the empty path is the
  // root, as for Ouvre); none when it cannot be reached or is no folder.
  virtual std::optional<TIdentiteDossier> Identite(const std::string& dossier) = 0;
  // Folder `dossier` for the passes of one visit. By default each question
  // goes to Identite and Ouvre when it is asked; a host that can read the
  // folder once for all of them does so here.
  virtual std::unique_ptr<IDossierLu> LitDossier(const std::string& dossier);
};

}  // namespace vorsil
