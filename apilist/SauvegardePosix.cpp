#include "SauvegardePosix.h"

#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "CibleSauvegardePosix.h"
#include "CopiesAnciennesPosix.h"
#include "EListeErreur.h"
#include "EchecsFichier.h"
#include "Messages.h"
#include "VerrouFichierPosix.h"

namespace vorsil::systeme {

namespace {

// The bytes of the text kept aside that one read takes back.
constexpr std::size_t kBloc = 1u << 20;
// How many times a save takes the lock again when the name it locked was
// meanwhile given to another file (renamed over by another save).
constexpr int kEssaisVerrou = 10;

// Whether a file could not be made in a folder because the folder refuses
// it (rights, read-only file system), rather than for want of resources.
bool DossierRefuse(int erreur) {
  return erreur == EACCES || erreur == EPERM || erreur == EROFS;
}

bool EstLien(const std::string& chemin) {
  struct stat st {};
  return ::lstat(chemin.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

mode_t ModeParDefaut() {
  const mode_t masque = ::umask(0);
  ::umask(masque);
  return 0666 & ~masque;
}

// Whether the descriptor `fd` and the name `chemin` are the same file.
bool MemeFichier(int fd, const std::string& chemin) {
  struct stat ouvert {
  }, nomme{};
  return ::fstat(fd, &ouvert) == 0 && ::stat(chemin.c_str(), &nomme) == 0 &&
         ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino;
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

// Gives the new file `fd` every extended attribute of the file at `source`,
// its access control lists among them; false when one cannot be read or
// given (a file system that has none has none to give).
bool RepriseAttributs(const std::string& source, int fd) {
  ssize_t taille = ::llistxattr(source.c_str(), nullptr, 0);
  if (taille < 0) return errno == ENOTSUP;
  std::string noms(static_cast<std::size_t>(taille), '\0');
  taille = ::llistxattr(source.c_str(), noms.data(), noms.size());
  if (taille < 0) return false;
  noms.resize(static_cast<std::size_t>(taille));
  for (std::size_t debut = 0; debut < noms.size(); debut = noms.find('\0', debut) + 1) {
    const char* nom = noms.c_str() + debut;
    const ssize_t longueur = ::lgetxattr(source.c_str(), nom, nullptr, 0);
    if (longueur < 0) return false;
    std::string valeur(static_cast<std::size_t>(longueur), '\0');
    const ssize_t lu = ::lgetxattr(source.c_str(), nom, valeur.data(), valeur.size());
    if (lu < 0 || ::fsetxattr(fd, nom, valeur.data(), static_cast<std::size_t>(lu), 0) != 0) {
      return false;
    }
  }
  return true;
}

// A file without a name in `dossier`, for this process alone, or -1. Where
// the file system cannot make one, a named file is made and its name
// removed at once, with the signals that would end the program held back.
int FichierSansNom(const std::string& dossier) {
  const int fd = ::open(dossier.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string modele = dossier + "/.vorsil-XXXXXX";
  sigset_t tous, avant;
  ::sigfillset(&tous);
  ::pthread_sigmask(SIG_BLOCK, &tous, &avant);
  const int nomme = ::mkostemp(modele.data(), O_CLOEXEC);
  if (nomme >= 0) ::unlink(modele.c_str());
  ::pthread_sigmask(SIG_SETMASK, &avant, nullptr);
  return nomme;
}

// Where the new text of a rewrite in place waits: beside the target, or
// in the folder of temporary files.
std::string DossierTemporaireHote() {
  const char* dossier = std::getenv("TMPDIR");
  return dossier != nullptr && dossier[0] == '/' ? dossier : "/tmp";
}

}  // namespace

TSauvegardePosix::TSauvegardePosix(const std::string& chemin)
    : chemin_(chemin), cible_(CibleDeSauvegarde(chemin)) {
  struct stat st {};
  if (::stat(cible_.c_str(), &st) != 0) {
    // A dangling link: its target is made where it points.
    if (EstLien(chemin_)) {
      OuvreDirect(O_CREAT | O_NOFOLLOW);
    } else if (!OuvreTemporaire(nullptr)) {
      EchecCreation(chemin_);
    }
    return;
  }
  // A device, a FIFO, or what a descriptor of the process's names in /proc
  // (the only links CibleDeSauvegarde leaves).
  if (!S_ISREG(st.st_mode) || EstLien(cible_)) {
    OuvreDirect(0);
    return;
  }
  if (::faccessat(AT_FDCWD, cible_.c_str(), W_OK, AT_EACCESS) != 0) EchecCreation(chemin_);
  // Renaming would part the file from its other names, or lose its owner
  // or its attributes.
  if (st.st_nlink > 1 || !OuvreTemporaire(&st)) OuvreEnPlace();
}

// The file that `cible_` names, where it is: opening never blocks, and a
// regular file (a dangling link's new target) is emptied only once open.
void TSauvegardePosix::OuvreDirect(int drapeaux) {
  fd_.Prend(::open(cible_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | drapeaux, 0666));
  if (fd_.get() < 0) EchecCreation(chemin_);
  const int etat = ::fcntl(fd_.get(), F_GETFL);
  if (etat >= 0) ::fcntl(fd_.get(), F_SETFL, etat & ~O_NONBLOCK);
  struct stat st {};
  const bool regulier = ::fstat(fd_.get(), &st) == 0 && S_ISREG(st.st_mode);
  if (regulier && ::ftruncate(fd_.get(), 0) != 0) EchecCreation(chemin_);
  mode_ = TMode::kDirect;
}

// A new temporary file beside the target, given the owner, group,
// permissions and extended attributes of `ancien` (the default permissions
// when null). False, with nothing made, when the folder refuses it or it
// cannot take what the old file had; a temporary file that cannot be made
// for another reason (no descriptor left, a full disk) fails the save.
bool TSauvegardePosix::OuvreTemporaire(const struct stat* ancien) {
  fichier_ = std::make_unique<TTemporaireProtege>(DossierDe(cible_) + "/.vorsil-XXXXXX");
  const int fd = fichier_->Descripteur();
  if (fd < 0) {
    const bool refuse = DossierRefuse(errno);
    fichier_.reset();
    if (refuse) return false;
    EchecCreation(chemin_);
  }
  const bool repris = ancien != nullptr
                          ? RepriseIdentite(fd, *ancien) && RepriseAttributs(cible_, fd)
                          : ::fchmod(fd, ModeParDefaut()) == 0;
  if (!repris) {
    fichier_.reset();
    return false;
  }
  mode_ = TMode::kTemporaire;
  return true;
}

// The regular target opened for a rewrite in place, which waits for
// Termine: until then the new text is kept aside (OuvreAttente).
void TSauvegardePosix::OuvreEnPlace() {
  fd_.Prend(::open(cible_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  if (fd_.get() < 0) EchecCreation(chemin_);
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0 || !S_ISREG(st.st_mode)) EchecCreation(chemin_);
  mode_ = TMode::kEnPlace;
}

// The file without a name that keeps the new text of a rewrite in place
// until Termine, beside the target or among the temporary files.
void TSauvegardePosix::OuvreAttente() {
  int fd = FichierSansNom(DossierDe(cible_));
  if (fd < 0) fd = FichierSansNom(DossierTemporaireHote());
  if (fd < 0) Echoue();
  attente_.Prend(fd);
}

// The temporary file takes the target's name, under the lock of the file
// it replaces; the copy an earlier save left is looked for there too.
void TSauvegardePosix::Renomme() {
  for (int essai = 0;; ++essai) {
    TDescripteur ancien(::open(cible_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (ancien.get() >= 0) {
      Verrouille(ancien.get(), chemin_);
      if (!MemeFichier(ancien.get(), cible_) && essai < kEssaisVerrou) continue;
      struct stat st {};
      if (::fstat(ancien.get(), &st) == 0) copieInterrompue_ = CopieAnterieure(cible_, st);
    }
    if (::rename(fichier_->Nom(), cible_.c_str()) != 0) EchecCreation(chemin_);
    fichier_->Garde();
    return;
  }
}

// Takes the target's lock; when its name meanwhile went to another file,
// that file is the one opened and locked.
void TSauvegardePosix::VerrouilleCible() {
  for (int essai = 0;; ++essai) {
    Verrouille(fd_.get(), chemin_);
    if (MemeFichier(fd_.get(), cible_)) return;
    if (essai == kEssaisVerrou) EchecCreation(chemin_);
    OuvreEnPlace();
  }
}

// The rewrite in place, under the target's lock from the copy of its old
// bytes to their removal: the new text, from `texte` or from the file
// kept aside, over the old bytes, then cut to its length and synced.
void TSauvegardePosix::ReecritEnPlace(std::string_view texte) {
  VerrouilleCible();
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0) EchecCreation(chemin_);
  copieInterrompue_ = CopieAnterieure(cible_, st);
  if (copieInterrompue_.empty()) {
    CopieAvantReecriture(st);
    if (!EcritNouveau(texte) || !fichier_->TermineCible()) EchoueEnPlace();
    arme_ = false;
    fichier_->DesarmeCible();
    fichier_.reset();
  } else if (!EcritSansCopie(texte)) {
    // The bytes there were already damaged: the earlier copy keeps the old ones.
    echoue_ = true;
    throw EListeErreur(messages::kCopieGardee, copieInterrompue_);
  }
  fd_.Prend(-1);  // the lock goes with the descriptor, once the copy is gone
}

// The copy of the target's old bytes, beside it, or in DossierDesCopies()
// when its folder takes no new file or the copy's name is too long there,
// synced and armed to put them back. No copy, no rewrite: the save then
// fails with the file untouched.
void TSauvegardePosix::CopieAvantReecriture(const struct stat& st) {
  std::string dossier = DossierDe(cible_);
  fichier_ = std::make_unique<TTemporaireProtege>(ModeleCopie(dossier, cible_));
  if (fichier_->Descripteur() < 0 && (DossierRefuse(errno) || errno == ENAMETOOLONG)) {
    fichier_.reset();
    dossier = DossierDesCopies();
    if (dossier.empty()) EchecCreation(chemin_);
    fichier_ = std::make_unique<TTemporaireProtege>(ModeleCopie(dossier, cible_));
  }
  if (fichier_->Descripteur() < 0) EchecCreation(chemin_);
  MarqueCopie(fichier_->Descripteur(), st);
  off_t taille = 0;
  if (!CopieContenu(fd_.get(), fichier_->Descripteur(), taille)) Echoue();
  SynchroniseDossier(dossier);
  fichier_->ArmeCible(fd_.get(), taille);
  arme_ = true;
}

// Writes the new text over the armed target: `texte`, or what was kept
// aside, a block at a time.
bool TSauvegardePosix::EcritNouveau(std::string_view texte) {
  if (attente_.get() < 0) return fichier_->EcritCible(texte);
  const auto bloc = std::make_unique_for_overwrite<char[]>(kBloc);
  for (off_t position = 0;;) {
    const ssize_t n = ::pread(attente_.get(), bloc.get(), kBloc, position);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!fichier_->EcritCible(std::string_view(bloc.get(), static_cast<std::size_t>(n)))) {
      return false;
    }
    position += n;
  }
}

// Writes the new text over the target with no copy of its own (an earlier
// save's copy holds the old bytes), cut to its length and synced.
bool TSauvegardePosix::EcritSansCopie(std::string_view texte) {
  if (::lseek(fd_.get(), 0, SEEK_SET) != 0) return false;
  off_t taille = 0;
  if (attente_.get() < 0) {
    if (!EcritToutFd(fd_.get(), texte)) return false;
    taille = static_cast<off_t>(texte.size());
  } else if (!CopieContenu(attente_.get(), fd_.get(), taille)) {
    return false;
  }
  return ::ftruncate(fd_.get(), taille) == 0 && ::fsync(fd_.get()) == 0;
}

// The rewrite failed: the old bytes go back at once, under the lock still
// held; the copy stays, and is named, when they cannot.
void TSauvegardePosix::EchoueEnPlace() {
  arme_ = false;
  echoue_ = true;
  if (!fichier_->RestaureCible()) {
    const std::string copie = fichier_->Nom();
    throw EListeErreur(messages::kCopieGardee, copie);
  }
  EchecEcriture();
}

void TSauvegardePosix::Echoue() {
  echoue_ = true;
  EchecEcriture();
}

TSauvegardePosix::~TSauvegardePosix() {
  if (arme_) fichier_->RestaureCible();
}

void TSauvegardePosix::Ecrit(std::string_view morceau) {
  if (echoue_ || fini_) EchecEcriture();
  bool ecrit = false;
  switch (mode_) {
    case TMode::kTemporaire:
      ecrit = EcritToutFd(fichier_->Descripteur(), morceau);
      break;
    case TMode::kEnPlace:
      if (attente_.get() < 0) OuvreAttente();
      ecrit = EcritToutFd(attente_.get(), morceau);
      break;
    case TMode::kDirect:
      ecrit = EcritToutFd(fd_.get(), morceau);
      break;
  }
  if (!ecrit) Echoue();
}

void TSauvegardePosix::Termine() {
  if (echoue_ || fini_) EchecEcriture();
  switch (mode_) {
    case TMode::kTemporaire:
      if (::fsync(fichier_->Descripteur()) != 0 || !fichier_->Ferme()) Echoue();
      Renomme();
      break;
    case TMode::kEnPlace:
      ReecritEnPlace({});  // the pieces kept aside, or none: an empty text
      break;
    case TMode::kDirect:
      if (!fd_.Ferme()) Echoue();
      break;
  }
  fini_ = true;
}

void TSauvegardePosix::EcritTout(std::string_view texte) {
  if (mode_ != TMode::kEnPlace || echoue_ || fini_ || attente_.get() >= 0) {
    Ecrit(texte);
    Termine();
    return;
  }
  ReecritEnPlace(texte);
  fini_ = true;
}

}  // namespace vorsil::systeme
