#include "CopiesAnciennesPosix.h"

#include <dirent.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "CibleSauvegardePosix.h"

namespace vorsil::systeme {

namespace {

constexpr const char* kMarque = "user.vorsil.cible";
constexpr std::string_view kSuffixe = ".vorsil-ancien-";
constexpr std::size_t kNomCoupe = 200;

std::string NomDe(const std::string& chemin) {
  const std::size_t barre = chemin.rfind('/');
  return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// $XDG_STATE_HOME/vorsil, or ~/.local/state/vorsil; "" when neither is known.
std::string CheminEtat() {
  const char* etat = std::getenv("XDG_STATE_HOME");
  if (etat != nullptr && etat[0] == '/') return std::string(etat) + "/vorsil";
  const char* maison = std::getenv("HOME");
  if (maison == nullptr || maison[0] != '/') return {};
  return std::string(maison) + "/.local/state/vorsil";
}

// Whether `dossier` is a folder (not a link) of the user's that neither
// its group nor others may write.
bool DossierSur(const std::string& dossier) {
  struct stat st {};
  return ::lstat(dossier.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Makes `dossier` and the folders above it that are missing, for the user
// alone; false when one cannot be made.
bool CreeDossiers(const std::string& dossier) {
  for (std::size_t barre = dossier.find('/', 1);; barre = dossier.find('/', barre + 1)) {
    const std::string partie = dossier.substr(0, barre);
    if (::mkdir(partie.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (barre == std::string::npos) return true;
  }
}

std::string TexteMarque(const struct stat& cible) {
  return std::to_string(cible.st_dev) + ":" + std::to_string(cible.st_ino);
}

// Whether the file `copie` is a copy of `cible`: marked as its copy, or,
// beside it (where its name says whose copy it is), not marked at all.
bool CopieDe(const std::string& copie, const struct stat& cible, bool aCote) {
  char marque[64];
  const ssize_t n = ::lgetxattr(copie.c_str(), kMarque, marque, sizeof marque);
  if (n < 0) return aCote;
  return std::string_view(marque, static_cast<std::size_t>(n)) == TexteMarque(cible);
}

struct TCopie {
  std::string chemin;
  struct timespec date;
};

// The user's copies of `cible` in `dossier`.
void ChercheCopiesDans(const std::string& dossier, const std::string& cible, const struct stat& st,
                       bool aCote, std::vector<TCopie>& copies) {
  const std::string prefixe = NomDe(cible).substr(0, kNomCoupe) + std::string(kSuffixe);
  DIR* d = ::opendir(dossier.c_str());
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string nom = e->d_name;
    if (nom.size() != prefixe.size() + 6 || nom.compare(0, prefixe.size(), prefixe) != 0) continue;
    const std::string chemin = dossier + "/" + nom;
    struct stat c {};
    if (::lstat(chemin.c_str(), &c) != 0 || !S_ISREG(c.st_mode) || c.st_uid != ::geteuid())
      continue;
    if (CopieDe(chemin, st, aCote)) copies.push_back({chemin, c.st_mtim});
  }
  ::closedir(d);
}

bool PlusAncienne(const TCopie& a, const TCopie& b) {
  return a.date.tv_sec != b.date.tv_sec ? a.date.tv_sec < b.date.tv_sec
                                        : a.date.tv_nsec < b.date.tv_nsec;
}

}  // namespace

std::string DossierDesCopies() {
  const std::string dossier = CheminEtat();
  if (dossier.empty() || !CreeDossiers(dossier) || !DossierSur(dossier)) return {};
  return dossier;
}

std::string ModeleCopie(const std::string& dossier, const std::string& cible) {
  return dossier + "/" + NomDe(cible).substr(0, kNomCoupe) + std::string(kSuffixe) + "XXXXXX";
}

void MarqueCopie(int copie, const struct stat& cible) {
  const std::string marque = TexteMarque(cible);
  ::fsetxattr(copie, kMarque, marque.data(), marque.size(), 0);  // a file system without: unmarked
}

std::string CopieAnterieure(const std::string& cible, const struct stat& st) {
  std::vector<TCopie> copies;
  ChercheCopiesDans(DossierDe(cible), cible, st, true, copies);
  const std::string etat = CheminEtat();
  if (!etat.empty() && DossierSur(etat)) ChercheCopiesDans(etat, cible, st, false, copies);
  if (copies.empty()) return {};
  std::size_t ancienne = 0;
  for (std::size_t i = 1; i < copies.size(); ++i) {
    if (PlusAncienne(copies[i], copies[ancienne])) ancienne = i;
  }
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (i != ancienne) ::unlink(copies[i].chemin.c_str());
  }
  return copies[ancienne].chemin;
}

}  // namespace vorsil::systeme
