#include "ListageDossierPosix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "ListageLu.h"
#include "Motif.h"
#include "Octets.h"

namespace vorsil {

namespace {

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

void Trie(std::vector<TEntreeDossier>& entrees) {
  std::vector<std::pair<std::string, std::size_t>> cles;
  cles.reserve(entrees.size());
  for (std::size_t i = 0; i < entrees.size(); ++i) cles.emplace_back(PlieTexte(entrees[i].Nom), i);
  std::sort(cles.begin(), cles.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return entrees[a.second].Nom < entrees[b.second].Nom;
  });
  std::vector<TEntreeDossier> triees;
  triees.reserve(entrees.size());
  for (const auto& cle : cles) triees.push_back(std::move(entrees[cle.second]));
  entrees = std::move(triees);
}

std::vector<TEntreeDossier> LitDossier(const std::string& dossier, const std::string& motif,
                                       unsigned masque) {
  std::vector<TEntreeDossier> entrees;
  const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

// The empty folder path is the root.
std::string CheminHote(const std::string& dossier) {
  return dossier.empty() ? "/" : dossier;
}

}  // namespace

std::unique_ptr<IListage> TSystemeListagePosix::Ouvre(const std::string& dossier,
                                                      const std::string& motif, unsigned masque) {
  std::vector<TEntreeDossier> entrees;
  const std::string chemin = CheminHote(dossier);
  if (!motif.empty() && motif.find('/') == std::string::npos) {
    entrees = LitDossier(chemin, motif, masque);
    Trie(entrees);
  }
  return std::make_unique<TListageLu>(std::move(entrees));
}

std::optional<TIdentiteDossier> TSystemeListagePosix::Identite(const std::string& dossier) {
  struct stat st {};
  if (::stat(CheminHote(dossier).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return TIdentiteDossier{static_cast<std::uint64_t>(st.st_dev),
                          static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace vorsil
