#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "EListeErreur.h"
#include "FichierSysteme.h"
#include "Messages.h"
#include "TemporaireProtege.h"

namespace vorsil::systeme {

namespace {

// Closes a descriptor on every way out.
class TDescripteur {
 public:
  explicit TDescripteur(int fd) : fd_(fd) {}
  ~TDescripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescripteur(const TDescripteur&) = delete;
  TDescripteur& operator=(const TDescripteur&) = delete;
  int get() const { return fd_; }
  // Holds `fd` from now on, closing the one held before.
  void Prend(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int Libere() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and reports whether the close succeeded.
  bool Ferme() { return ::close(Libere()) == 0; }

 private:
  int fd_;
};

// Ignores SIGXFSZ for the life of the object, so that a write past the
// file-size limit fails with EFBIG instead of ending the program.
class TLimiteTailleSansSignal {
 public:
  TLimiteTailleSansSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    actif_ = ::sigaction(SIGXFSZ, &ignore, &avant_) == 0;
  }
  ~TLimiteTailleSansSignal() {
    if (actif_) ::sigaction(SIGXFSZ, &avant_, nullptr);
  }
  TLimiteTailleSansSignal(const TLimiteTailleSansSignal&) = delete;
  TLimiteTailleSansSignal& operator=(const TLimiteTailleSansSignal&) = delete;

 private:
  struct sigaction avant_ {};
  bool actif_ = false;
};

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

[[noreturn]] void EchecOuverture(const std::string& chemin) {
  throw EListeErreur(messages::kImpossibleOuvrir, chemin);
}

[[noreturn]] void EchecCreation(const std::string& chemin) {
  throw EListeErreur(messages::kImpossibleCreer, chemin);
}

[[noreturn]] void EchecEcriture() {
  throw EListeErreur(std::string(messages::kEnregistrementFlux));
}

// A file read through a descriptor; closes it unless it is standard input.
class TFluxPosix : public IFluxLu {
 public:
  TFluxPosix(int fd, std::optional<std::size_t> taille) : fd_(fd), taille_(taille) {}
  ~TFluxPosix() override {
    if (fd_ != STDIN_FILENO) ::close(fd_);
  }
  TFluxPosix(const TFluxPosix&) = delete;
  TFluxPosix& operator=(const TFluxPosix&) = delete;

  std::size_t Lit(char* tampon, std::size_t taille) override {
    for (;;) {
      const ssize_t n = ::read(fd_, tampon, taille);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw EListeErreur(std::string(messages::kLectureFlux));
    }
  }
  std::optional<std::size_t> Taille() const override { return taille_; }

 private:
  int fd_;
  std::optional<std::size_t> taille_;
};

// Whether a file could not be made in a folder because the folder refuses
// it (rights, read-only file system), rather than for want of resources.
bool DossierRefuse(int erreur) {
  return erreur == EACCES || erreur == EPERM || erreur == EROFS;
}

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

bool EstLien(const std::string& chemin) {
  struct stat st {};
  return ::lstat(chemin.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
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

std::string NomDe(const std::string& chemin) {
  const std::size_t barre = chemin.rfind('/');
  return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// The per-user folder that holds the copies of old files made where the
// file's own folder takes no new file: $XDG_STATE_HOME/vorsil, or
// ~/.local/state/vorsil; "" when neither is known.
std::string DossierEtat() {
  const char* etat = std::getenv("XDG_STATE_HOME");
  if (etat != nullptr && etat[0] == '/') return std::string(etat) + "/vorsil";
  const char* maison = std::getenv("HOME");
  if (maison == nullptr || maison[0] != '/') return {};
  return std::string(maison) + "/.local/state/vorsil";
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

// The name of the copy of `cible`'s old bytes in `dossier`: the file's own
// name (cut to leave room) followed by ".vorsil-ancien-XXXXXX".
std::string ModeleCopie(const std::string& dossier, const std::string& cible) {
  return dossier + "/" + NomDe(cible).substr(0, 200) + ".vorsil-ancien-XXXXXX";
}

// Copies the whole content of `source` (from its start) into `copie` and
// syncs it; false when a read or a write fails.
bool CopieContenu(int source, int copie, off_t& taille) {
  // On the stack: a signal that ends the program here leaves no block behind.
  char tampon[1u << 16];
  taille = 0;
  for (;;) {
    const ssize_t n = ::pread(source, tampon, sizeof tampon, taille);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    if (!EcritToutFd(copie, std::string_view(tampon, static_cast<std::size_t>(n)))) {
      return false;
    }
    taille += n;
  }
  return ::fsync(copie) == 0;
}

// Syncs the folder `dossier`, so that a name just made in it survives a
// power cut.
void SynchroniseDossier(const std::string& dossier) {
  TDescripteur fd(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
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

// A save fed in pieces, as IEcritureListe says, in one of three ways chosen
// when it opens: a temporary file renamed over the target; the target
// rewritten in place after a copy of its old bytes (ArmeCible); a device, a
// FIFO or a dangling link's new target written directly. Not polymorphic:
// a sanitizer checks no type of it when no descriptor is left.
class TSauvegardePosix {
 public:
  explicit TSauvegardePosix(const std::string& chemin);
  ~TSauvegardePosix();
  TSauvegardePosix(const TSauvegardePosix&) = delete;
  TSauvegardePosix& operator=(const TSauvegardePosix&) = delete;

  void Ecrit(std::string_view morceau);
  void Termine();

 private:
  enum class TMode { Temporaire, EnPlace, Direct };

  void OuvreDirect(int drapeaux);
  bool OuvreTemporaire(const struct stat* ancien);
  void OuvreEnPlace();
  [[noreturn]] void Echoue();

  const TLimiteTailleSansSignal sansSignal_;
  std::string chemin_;
  std::string cible_;
  TMode mode_ = TMode::Direct;
  TDescripteur fd_{-1};                          // the target itself (EnPlace, Direct)
  std::unique_ptr<TTemporaireProtege> fichier_;  // the temporary file or the copy
  bool fini_ = false;                            // Termine succeeded
  bool echoue_ = false;                          // a write failed: the save can only fail now
};

TSauvegardePosix::TSauvegardePosix(const std::string& chemin)
    : chemin_(chemin), cible_(CibleReelle(chemin)) {
  struct stat st {};
  if (::stat(cible_.c_str(), &st) != 0) {
    // A dangling link: its target is made where it points.
    if (EstLien(chemin_)) {
      OuvreDirect(O_CREAT);
    } else if (!OuvreTemporaire(nullptr)) {
      EchecCreation(chemin_);
    }
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    OuvreDirect(0);
    return;
  }
  if (::faccessat(AT_FDCWD, cible_.c_str(), W_OK, AT_EACCESS) != 0) EchecCreation(chemin_);
  // Renaming would part the file from its other names, or lose its owner.
  if (st.st_nlink > 1 || !OuvreTemporaire(&st)) OuvreEnPlace();
}

// The file that `chemin` names, where it is: opening never blocks, and a
// regular file (a dangling link's new target) is emptied only once open.
void TSauvegardePosix::OuvreDirect(int drapeaux) {
  fd_.Prend(::open(chemin_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | drapeaux, 0666));
  if (fd_.get() < 0) EchecCreation(chemin_);
  const int etat = ::fcntl(fd_.get(), F_GETFL);
  if (etat >= 0) ::fcntl(fd_.get(), F_SETFL, etat & ~O_NONBLOCK);
  struct stat st {};
  const bool regulier = ::fstat(fd_.get(), &st) == 0 && S_ISREG(st.st_mode);
  if (regulier && ::ftruncate(fd_.get(), 0) != 0) EchecCreation(chemin_);
  mode_ = TMode::Direct;
}

// A new temporary file beside the target, given the owner, group and
// permissions of `ancien` (the default ones when null). False, with nothing
// made, when the folder refuses it or it cannot take that owner and group;
// a temporary file that cannot be made for another reason (no descriptor
// left, a full disk) fails the save.
bool TSauvegardePosix::OuvreTemporaire(const struct stat* ancien) {
  fichier_ = std::make_unique<TTemporaireProtege>(DossierDe(cible_) + "/.vorsil-XXXXXX");
  const int fd = fichier_->Descripteur();
  if (fd < 0) {
    const bool refuse = DossierRefuse(errno);
    fichier_.reset();
    if (refuse) return false;
    EchecCreation(chemin_);
  }
  if (ancien != nullptr ? !RepriseIdentite(fd, *ancien) : ::fchmod(fd, ModeParDefaut()) != 0) {
    fichier_.reset();
    return false;
  }
  mode_ = TMode::Temporaire;
  return true;
}

// The regular target opened for a rewrite in place, its old bytes first
// copied beside it (in DossierEtat() when its folder takes no new file or
// the copy's name is too long there) and synced. No copy, no rewrite: the
// save then fails with the file untouched.
void TSauvegardePosix::OuvreEnPlace() {
  fd_.Prend(::open(cible_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd_.get() < 0) EchecCreation(chemin_);
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0 || !S_ISREG(st.st_mode)) EchecCreation(chemin_);
  std::string dossier = DossierDe(cible_);
  fichier_ = std::make_unique<TTemporaireProtege>(ModeleCopie(dossier, cible_));
  if (fichier_->Descripteur() < 0 && (DossierRefuse(errno) || errno == ENAMETOOLONG)) {
    fichier_.reset();
    dossier = DossierEtat();
    if (dossier.empty() || !CreeDossiers(dossier)) EchecCreation(chemin_);
    fichier_ = std::make_unique<TTemporaireProtege>(ModeleCopie(dossier, cible_));
  }
  if (fichier_->Descripteur() < 0) EchecCreation(chemin_);
  off_t taille = 0;
  if (!CopieContenu(fd_.get(), fichier_->Descripteur(), taille)) EchecEcriture();
  SynchroniseDossier(dossier);
  fichier_->ArmeCible(fd_.get(), taille);
  mode_ = TMode::EnPlace;
}

// The save has failed: a rewrite in place puts the old bytes back at once.
void TSauvegardePosix::Echoue() {
  if (mode_ == TMode::EnPlace && !echoue_) fichier_->RestaureCible();
  echoue_ = true;
  EchecEcriture();
}

TSauvegardePosix::~TSauvegardePosix() {
  if (mode_ == TMode::EnPlace && !fini_ && !echoue_) fichier_->RestaureCible();
}

void TSauvegardePosix::Ecrit(std::string_view morceau) {
  if (echoue_ || fini_) EchecEcriture();
  bool ecrit = false;
  switch (mode_) {
    case TMode::Temporaire:
      ecrit = EcritToutFd(fichier_->Descripteur(), morceau);
      break;
    case TMode::EnPlace:
      ecrit = fichier_->EcritCible(morceau);
      break;
    case TMode::Direct:
      ecrit = EcritToutFd(fd_.get(), morceau);
      break;
  }
  if (!ecrit) Echoue();
}

void TSauvegardePosix::Termine() {
  if (echoue_ || fini_) EchecEcriture();
  switch (mode_) {
    case TMode::Temporaire:
      if (::fsync(fichier_->Descripteur()) != 0 || !fichier_->Ferme()) Echoue();
      if (::rename(fichier_->Nom(), cible_.c_str()) != 0) EchecCreation(chemin_);
      fichier_->Garde();
      break;
    case TMode::EnPlace:
      if (!fichier_->TermineCible()) Echoue();
      fichier_->DesarmeCible();
      break;
    case TMode::Direct:
      if (!fd_.Ferme()) Echoue();
      break;
  }
  fini_ = true;
}

// IEcritureListe over a TSauvegardePosix.
class TEcriturePosix : public IEcritureListe {
 public:
  explicit TEcriturePosix(const std::string& chemin) : sauvegarde_(chemin) {}
  void Ecrit(std::string_view morceau) override { sauvegarde_.Ecrit(morceau); }
  void Termine() override { sauvegarde_.Termine(); }

 private:
  TSauvegardePosix sauvegarde_;
};

}  // namespace

std::unique_ptr<IFluxLu> OuvreListe(const std::string& chemin) {
  // Looked at before the open, so that no device or FIFO is ever opened.
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) EchecOuverture(chemin);
  TDescripteur fd(::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    EchecOuverture(chemin);
  }
  const auto taille = static_cast<std::size_t>(st.st_size);
  return std::make_unique<TFluxPosix>(fd.Libere(), taille);
}

std::unique_ptr<IFluxLu> EntreeStandard() {
  return std::make_unique<TFluxPosix>(STDIN_FILENO, std::nullopt);
}

std::unique_ptr<IEcritureListe> OuvreEcriture(const std::string& chemin) {
  return std::make_unique<TEcriturePosix>(chemin);
}

void EcritRemplace(std::string_view texte, const std::string& chemin) {
  TSauvegardePosix sauvegarde(chemin);
  sauvegarde.Ecrit(texte);
  sauvegarde.Termine();
}

bool EcritSortie(TSortie sortie, std::string_view octets) {
  const TLimiteTailleSansSignal sansSignal;
  return EcritToutFd(sortie == TSortie::Standard ? STDOUT_FILENO : STDERR_FILENO, octets);
}

}  // namespace vorsil::systeme
