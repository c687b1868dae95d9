#include "ListageDossierPosix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "DossierLu.h"
#include "EListageEchoue.h"
#include "LecteurOctetsPosix.h"
#include "ListageLu.h"
#include "Motif.h"
#include "Octets.h"

namespace vorsil {

namespace {

// The bytes one getdents64 call may fill.
constexpr std::size_t kTamponListage = 32 * 1024;

TIdentiteDossier IdentiteDe(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The identity of the folder at `chemin`, links followed; none when it
// cannot be reached or is no folder.
std::optional<TIdentiteDossier> IdentiteDuChemin(const std::string& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return IdentiteDe(st);
}

// The attributes of entry `nom` of type `type` in the folder open as `fd`:
// a link or an entry of unknown type is asked of the system, links followed.
unsigned AttributsDe(int fd, const char* nom, unsigned char type) {
  unsigned attributs = nom[0] == '.' ? unsigned{kCache} : 0u;
  bool repertoire = type == DT_DIR;
  if (type == DT_LNK || type == DT_UNKNOWN) {
    struct stat st {};
    repertoire = ::fstatat(fd, nom, &st, 0) == 0 && S_ISDIR(st.st_mode);
  }
  if (repertoire) attributs |= kRepertoire;
  return attributs;
}

// Throws, naming `dossier`, when the call that just failed with `erreur`
// lacked descriptors or memory; any other failure is left to the caller.
void EchoueSiManque(const std::string& dossier, int erreur) {
  if (erreur == EMFILE || erreur == ENFILE || erreur == ENOMEM)
    throw EListageEchoue(dossier, CodeDepuisErrno(erreur));
}

void Trie(std::vector<TEntreeDossier>& entrees) {
  std::vector<std::pair<std::string, std::size_t>> cles;
  cles.reserve(entrees.size());
  for (std::size_t i = 0; i < entrees.size(); ++i) cles.emplace_back(PlieTexte(entrees[i].nom), i);
  std::sort(cles.begin(), cles.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return entrees[a.second].nom < entrees[b.second].nom;
  });
  std::vector<TEntreeDossier> triees;
  triees.reserve(entrees.size());
  for (const auto& cle : cles) triees.push_back(std::move(entrees[cle.second]));
  entrees = std::move(triees);
}

// What one reading of a folder gave.
struct TLecture {
  std::optional<TIdentiteDossier> identite;
  std::vector<TEntreeDossier> entrees;
};

// Reads folder `dossier` whole through one descriptor: the entries whose
// name matches `motif` and whose attributes pass `masque`, sorted, and if
// `identite` the folder's identity. A folder that cannot be opened (missing,
// refused, not a folder, name too long) gives no entries, and the identity
// its path gives, so that it still counts as walked; one that cannot be
// opened or read for want of descriptors or memory throws EListageEchoue.
TLecture LitHote(const std::string& dossier, std::string_view motif, unsigned masque, bool identite,
                 bool typesDuListage) {
  TLecture lecture;
  const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    EchoueSiManque(dossier, errno);
    if (identite) lecture.identite = IdentiteDuChemin(dossier);
    return lecture;
  }
  struct stat st {};
  if (identite && ::fstat(fd, &st) == 0) lecture.identite = IdentiteDe(st);
  alignas(struct dirent64) char tampon[kTamponListage];
  int erreur = 0;
  for (;;) {
    const ssize_t n = ::getdents64(fd, tampon, sizeof tampon);
    if (n < 0) erreur = errno;
    if (n <= 0) break;  // the end, or a failure: see below
    for (ssize_t i = 0; i < n;) {
      const auto* d = reinterpret_cast<const struct dirent64*>(tampon + i);
      i += d->d_reclen;
      if (!CorrespondMotif(motif, d->d_name)) continue;
      const unsigned attributs = AttributsDe(
          fd, d->d_name, typesDuListage ? d->d_type : static_cast<unsigned char>(DT_UNKNOWN));
      if (PasseMasque(attributs, masque)) lecture.entrees.push_back({d->d_name, attributs});
    }
  }
  ::close(fd);
  EchoueSiManque(dossier, erreur);  // any other failure: what was read stands
  Trie(lecture.entrees);
  return lecture;
}

// The empty folder path is the root.
std::string CheminHote(const std::string& dossier) {
  return dossier.empty() ? "/" : dossier;
}

}  // namespace

std::unique_ptr<IListage> TSystemeListagePosix::Ouvre(const std::string& dossier,
                                                      const std::string& motif, unsigned masque) {
  std::vector<TEntreeDossier> entrees;
  if (!motif.empty() && motif.find('/') == std::string::npos)
    entrees = LitHote(CheminHote(dossier), motif, masque, false, typesDuListage_).entrees;
  return std::make_unique<TListageLu>(std::move(entrees));
}

std::optional<TIdentiteDossier> TSystemeListagePosix::Identite(const std::string& dossier) {
  return IdentiteDuChemin(CheminHote(dossier));
}

// Every entry, with its attributes, for the passes to filter.
std::unique_ptr<IDossierLu> TSystemeListagePosix::LitDossier(const std::string& dossier) {
  TLecture lecture = LitHote(CheminHote(dossier), "*.*", 63, true, typesDuListage_);
  return std::make_unique<TDossierLu>(lecture.identite, std::move(lecture.entrees));
}

}  // namespace vorsil
