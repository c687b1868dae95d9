#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "EListeErreur.h"
#include "EcritureListe.h"
#include "FichierSysteme.h"
#include "Messages.h"
#include "TemporaireProtege.h"

namespace vorsil::systeme {

namespace {

// The file a save really replaces: a link is followed to its target.
std::string CibleReelle(const std::string& chemin) {
  struct stat st {};
  if (::lstat(chemin.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* reel = ::realpath(chemin.c_str(), nullptr)) {
      std::string cible = reel;
      std::free(reel);
      return cible;
    }
  }
  return chemin;
}

std::string DossierDe(const std::string& chemin) {
  const std::size_t barre = chemin.rfind('/');
  if (barre == std::string::npos) return ".";
  if (barre == 0) return "/";
  return chemin.substr(0, barre);
}

mode_t ModeParDefaut() {
  const mode_t masque = ::umask(0);
  ::umask(masque);
  return 0666 & ~masque;
}

// Gives the new file the old one's owner, group and permissions; false
// when the owner or the group cannot be kept.
bool RepriseIdentite(int fd, const struct stat& ancien) {
  struct stat nouveau {};
  if (::fstat(fd, &nouveau) != 0) return false;
  if ((nouveau.st_uid != ancien.st_uid || nouveau.st_gid != ancien.st_gid) &&
      ::fchown(fd, ancien.st_uid, ancien.st_gid) != 0) {
    return false;
  }
  return ::fchmod(fd, ancien.st_mode & 07777) == 0;
}

bool EcritToutFd(int fd, std::string_view texte) {
  while (!texte.empty()) {
    const std::size_t morceau = texte.size() < (1u << 30) ? texte.size() : (1u << 30);
    const ssize_t n = ::write(fd, texte.data(), morceau);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    texte.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Where the save of `chemin` goes through a temporary file renamed over
// the target: that file, made and given the target's identity; none when
// the save writes in place or the temporary file fails (EcritRemplace
// then meets the same case or failure itself).
std::unique_ptr<TTemporaireProtege> TemporairePour(const std::string& cible) {
  struct stat st {};
  const bool existe = ::stat(cible.c_str(), &st) == 0;
  if (existe && (!S_ISREG(st.st_mode) || st.st_nlink > 1)) return nullptr;
  if (existe && ::faccessat(AT_FDCWD, cible.c_str(), W_OK, AT_EACCESS) != 0) return nullptr;
  auto temporaire = std::make_unique<TTemporaireProtege>(DossierDe(cible) + "/.vorsil-XXXXXX");
  const int fd = temporaire->Descripteur();
  if (fd < 0) return nullptr;
  if (existe ? !RepriseIdentite(fd, st) : ::fchmod(fd, ModeParDefaut()) != 0) return nullptr;
  return temporaire;
}

// An existing target that is no regular file (a device, a FIFO), opened
// for writing where it is as the save would open it, without blocking;
// -1 when it is none or cannot be opened (the save then says why).
int OuvreSpecial(const std::string& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(chemin.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  const int etat = ::fcntl(fd, F_GETFL);
  if (etat >= 0) ::fcntl(fd, F_SETFL, etat & ~O_NONBLOCK);
  return fd;
}

bool EstLien(const std::string& chemin) {
  struct stat st {};
  return ::lstat(chemin.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

struct TEcritureListe::TEtat {
  std::string Chemin;
  std::string Cible;
  std::unique_ptr<TTemporaireProtege> Temporaire;
  int Special = -1;   // a device or FIFO written as the pieces come
  std::string Texte;  // kept when neither is open
  bool Echec = false;
  ~TEtat() {
    if (Special >= 0) ::close(Special);
  }
};

TEcritureListe::TEcritureListe(const std::string& chemin) : etat_(std::make_unique<TEtat>()) {
  etat_->Chemin = chemin;
  etat_->Cible = CibleReelle(chemin);
  struct stat st {};
  // A dangling link's target is made where it points, in place.
  const bool lienPendant = ::stat(etat_->Cible.c_str(), &st) != 0 && EstLien(chemin);
  if (lienPendant) return;
  etat_->Special = OuvreSpecial(chemin);
  if (etat_->Special < 0) etat_->Temporaire = TemporairePour(etat_->Cible);
}

TEcritureListe::~TEcritureListe() = default;

bool TEcritureListe::Ecrit(std::string_view octets) {
  if (etat_->Echec) return false;
  const int fd = etat_->Special >= 0 ? etat_->Special
                 : etat_->Temporaire ? etat_->Temporaire->Descripteur()
                                     : -1;
  if (fd < 0) {
    etat_->Texte += octets;
  } else if (!EcritToutFd(fd, octets)) {
    etat_->Echec = true;
  }
  return !etat_->Echec;
}

void TEcritureListe::Termine() {
  if (etat_->Special >= 0) {
    const int fd = etat_->Special;
    etat_->Special = -1;
    if (::close(fd) != 0 || etat_->Echec)
      throw EListeErreur(std::string(messages::kEnregistrementFlux));
    return;
  }
  if (etat_->Temporaire == nullptr) {
    EcritRemplace(etat_->Texte, etat_->Chemin);
    return;
  }
  TTemporaireProtege& temporaire = *etat_->Temporaire;
  if (etat_->Echec || ::fsync(temporaire.Descripteur()) != 0 || !temporaire.Ferme())
    throw EListeErreur(std::string(messages::kEnregistrementFlux));
  if (::rename(temporaire.Nom(), etat_->Cible.c_str()) != 0)
    throw EListeErreur(messages::kImpossibleCreer, etat_->Chemin);
  temporaire.Garde();
}

}  // namespace vorsil::systeme
