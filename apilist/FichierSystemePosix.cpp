#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "DescripteurPosix.h"
#include "EListeErreur.h"
#include "EchecsFichier.h"
#include "FichierSysteme.h"
#include "LimiteTaillePosix.h"
#include "Messages.h"
#include "SauvegardePosix.h"

namespace vorsil::systeme {

namespace {

// The number that `texte` writes in decimal digits alone, or -1.
int NombreDe(std::string_view texte) {
  if (texte.empty() || texte.size() > 9) return -1;
  int n = 0;
  for (const char c : texte) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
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

// IEcritureListe over a TSauvegardePosix.
class TEcriturePosix : public IEcritureListe {
 public:
  explicit TEcriturePosix(const std::string& chemin) : sauvegarde_(chemin) {}
  void Ecrit(std::string_view morceau) override { sauvegarde_.Ecrit(morceau); }
  void Termine() override { sauvegarde_.Termine(); }
  std::string CopieInterrompue() const override { return sauvegarde_.CopieInterrompue(); }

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

std::string EcritRemplace(std::string_view texte, const std::string& chemin) {
  TSauvegardePosix sauvegarde(chemin);
  sauvegarde.EcritTout(texte);
  return sauvegarde.CopieInterrompue();
}

bool EcritSortie(TSortie sortie, std::string_view octets) {
  return EcritDescripteur(sortie == TSortie::kStandard ? STDOUT_FILENO : STDERR_FILENO, octets);
}

std::optional<int> DescripteurNomme(const std::string& chemin) {
  if (chemin == "/dev/stdout") return STDOUT_FILENO;
  if (chemin == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view dossier : {"/dev/fd/", "/proc/self/fd/"}) {
    if (chemin.rfind(dossier, 0) != 0) continue;
    const int fd = NombreDe(std::string_view(chemin).substr(dossier.size()));
    if (fd >= 0) return fd;
  }
  return std::nullopt;
}

bool EcritDescripteur(int fd, std::string_view octets) {
  const TLimiteTailleSansSignal sansSignal;
  return EcritToutFd(fd, octets);
}

void OuvreDescripteursStandard() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // Open the other way round (standard input for writing, the outputs
    // for reading): using it fails as on a closed descriptor, so a closed
    // output is still an output that cannot be written. The lowest free
    // number is this one, as those below it are open.
    const int nul = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_NOCTTY);
    if (nul >= 0 && nul != fd) ::close(nul);
  }
}

}  // namespace vorsil::systeme
