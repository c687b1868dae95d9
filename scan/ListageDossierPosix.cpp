#include "ListageDossierPosix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "Motif.h"

namespace vorsil {

namespace {

// A listing already read: delivers its entries in order.
class TListageLu : public IListage {
 public:
  explicit TListageLu(std::vector<TEntreeDossier> entrees) : entrees_(std::move(entrees)) {}
  bool Suivant(TEntreeDossier& entree) override {
    if (suivante_ >= entrees_.size()) return false;
    entree = std::move(entrees_[suivante_++]);
    return true;
  }

 private:
  std::vector<TEntreeDossier> entrees_;
  std::size_t suivante_ = 0;
};

bool MemeFichier(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `chemin` is a link to a folder that is also one of the folders on
// its own path (a link cycle).
bool BoucleDeLien(const std::string& chemin) {
  struct stat lien {
  }, cible{};
  if (::lstat(chemin.c_str(), &lien) != 0 || !S_ISLNK(lien.st_mode)) return false;
  if (::stat(chemin.c_str(), &cible) != 0 || !S_ISDIR(cible.st_mode)) return false;
  for (std::size_t barre = chemin.rfind('/'); barre != std::string::npos && barre > 0;
       barre = chemin.rfind('/', barre - 1)) {
    struct stat ancetre {};
    if (::stat(chemin.substr(0, barre).c_str(), &ancetre) == 0 && MemeFichier(ancetre, cible)) {
      return true;
    }
  }
  // The folder the relative path starts from, or the root.
  struct stat base {};
  return ::stat(chemin.front() == '/' ? "/" : ".", &base) == 0 && MemeFichier(base, cible);
}

unsigned AttributsDe(const std::string& dossier, const struct dirent& d) {
  unsigned attributs = d.d_name[0] == '.' ? unsigned{kCache} : 0u;
  bool repertoire = d.d_type == DT_DIR;
  if (d.d_type == DT_LNK || d.d_type == DT_UNKNOWN) {
    struct stat st {};
    const std::string chemin = dossier + "/" + d.d_name;
    repertoire = ::stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  if (repertoire) attributs |= kRepertoire;
  return attributs;
}

std::string Plie(const std::string& nom) {
  std::string plie = nom;
  for (char& c : plie) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return plie;
}

void Trie(std::vector<TEntreeDossier>& entrees) {
  std::vector<std::pair<std::string, std::size_t>> cles;
  cles.reserve(entrees.size());
  for (std::size_t i = 0; i < entrees.size(); ++i) cles.emplace_back(Plie(entrees[i].Nom), i);
  std::sort(cles.begin(), cles.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return entrees[a.second].Nom < entrees[b.second].Nom;
  });
  std::vector<TEntreeDossier> triees;
  triees.reserve(entrees.size());
  for (const auto& cle : cles) triees.push_back(std::move(entrees[cle.second]));
  entrees = std::move(triees);
}

// Opens `chemin` as a folder; -1 when it cannot be, or when it is a link
// that closes a cycle. Only a path whose last part is a link can be one,
// so the cycle test runs for those alone.
int OuvreDossier(const std::string& chemin) {
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0 || (errno != ELOOP && errno != ENOTDIR)) return fd;  // a folder, or none
  if (BoucleDeLien(chemin)) return -1;
  return ::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::vector<TEntreeDossier> LitDossier(const std::string& dossier, const std::string& motif,
                                       unsigned masque) {
  std::vector<TEntreeDossier> entrees;
  const int fd = OuvreDossier(dossier);
  if (fd < 0) return entrees;
  DIR* rep = ::fdopendir(fd);
  if (rep == nullptr) {
    ::close(fd);
    return entrees;
  }
  while (const struct dirent* d = ::readdir(rep)) {
    if (!CorrespondMotif(motif, d->d_name)) continue;
    const unsigned attributs = AttributsDe(dossier, *d);
    if (PasseMasque(attributs, masque)) entrees.push_back({d->d_name, attributs});
  }
  ::closedir(rep);
  return entrees;
}

}  // namespace

std::unique_ptr<IListage> TSystemeListagePosix::Ouvre(const std::string& dossier,
                                                      const std::string& motif, unsigned masque) {
  std::vector<TEntreeDossier> entrees;
  const std::string chemin = dossier.empty() ? "/" : dossier;
  if (!motif.empty() && motif.find('/') == std::string::npos) {
    entrees = LitDossier(chemin, motif, masque);
    Trie(entrees);
  }
  return std::make_unique<TListageLu>(std::move(entrees));
}

}  // namespace vorsil
