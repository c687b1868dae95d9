#include "CibleSauvegardePosix.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <memory>

#include "EListeErreur.h"
#include "Messages.h"

namespace vorsil::systeme {

namespace {

// As many links as the kernel follows in one path.
constexpr int kLiensMax = 40;

// The parts of `chemin` between its separators, in order.
std::deque<std::string> Parties(const std::string& chemin) {
  std::deque<std::string> parties;
  for (std::size_t debut = 0; debut < chemin.size();) {
    std::size_t fin = chemin.find('/', debut);
    if (fin == std::string::npos) fin = chemin.size();
    if (fin > debut) parties.push_back(chemin.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return parties;
}

// The current folder, or "" when it has none any more.
std::string DossierCourant() {
  const auto tampon = std::make_unique<char[]>(PATH_MAX);
  return ::getcwd(tampon.get(), PATH_MAX) != nullptr ? std::string(tampon.get()) : std::string();
}

// Refuses the link `lien` (its lstat `st`) in the folder `dossier` under
// the rule that protects such links: in a sticky folder others may write,
// only the caller's links and the folder owner's are followed.
void VerifieLien(const std::string& dossier, const std::string& lien, const struct stat& st) {
  struct stat d {};
  if (::lstat(dossier.empty() ? "/" : dossier.c_str(), &d) != 0) return;
  const bool partage = (d.st_mode & S_ISVTX) != 0 && (d.st_mode & S_IWOTH) != 0;
  if (partage && st.st_uid != ::geteuid() && st.st_uid != d.st_uid) {
    throw EListeErreur(messages::kLienRefuse, lien);
  }
}

// What the link `lien` holds, or "" when it cannot be read.
std::string ContenuDuLien(const std::string& lien, const struct stat& st) {
  std::string contenu(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
  const ssize_t n = ::readlink(lien.c_str(), contenu.data(), contenu.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= contenu.size()) return {};
  contenu.resize(static_cast<std::size_t>(n));
  return contenu;
}

// The parts still to follow, joined after a "/" each.
std::string RestePartiel(const std::deque<std::string>& reste) {
  std::string texte;
  for (const std::string& partie : reste) texte += "/" + partie;
  return texte;
}

}  // namespace

std::string CibleDeSauvegarde(const std::string& chemin) {
  std::string fait;  // followed so far, without its last "/"; "" is the root
  if (chemin.empty() || chemin[0] != '/') {
    fait = DossierCourant();
    if (fait.empty()) return chemin;
    if (fait == "/") fait.clear();
  }
  std::deque<std::string> reste = Parties(chemin);
  for (int liens = 0; !reste.empty();) {
    const std::string partie = reste.front();
    reste.pop_front();
    if (partie == ".") continue;
    if (partie == "..") {
      fait.resize(fait.rfind('/') == std::string::npos ? 0 : fait.rfind('/'));
      continue;
    }
    const std::string suivant = fait + "/" + partie;
    struct stat st {};
    if (::lstat(suivant.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      fait = suivant;
      continue;
    }
    VerifieLien(fait, suivant, st);
    const std::string contenu = ContenuDuLien(suivant, st);
    // Too many links, or one that cannot be read: the open then fails. A
    // process's links in /proc (its descriptors) name no path: the kernel
    // alone follows them.
    if (++liens > kLiensMax || contenu.empty() || fait.rfind("/proc/", 0) == 0) {
      return suivant + RestePartiel(reste);
    }
    if (contenu[0] == '/') fait.clear();
    std::deque<std::string> parties = Parties(contenu);
    reste.insert(reste.begin(), parties.begin(), parties.end());
  }
  return fait.empty() ? "/" : fait;
}

std::string DossierDe(const std::string& chemin) {
  const std::size_t barre = chemin.rfind('/');
  if (barre == std::string::npos) return ".";
  if (barre == 0) return "/";
  return chemin.substr(0, barre);
}

}  // namespace vorsil::systeme
