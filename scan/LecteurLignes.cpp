#include "LecteurLignes.h"

#include <algorithm>
#include <cstring>

namespace vorsil {

TLecteurLignes::TLecteurLignes(IFichierLu& fichier, std::size_t tailleBloc)
    : fichier_(fichier), bloc_(std::max<std::size_t>(tailleBloc, 1)) {}

bool TLecteurLignes::Remplit() {
  debut_ = 0;
  fin_ = epuise_ ? 0 : fichier_.Lit(bloc_.data(), bloc_.size());
  if (fin_ == 0) {
    epuise_ = true;
    return false;
  }
  blocAvecCr_ = std::memchr(bloc_.data(), '\r', fin_) != nullptr;
  return true;
}

bool TLecteurLignes::FinDeFichier() {
  if (debut_ == fin_ && !Remplit()) return true;
  return bloc_[debut_] == 26;
}

std::string_view TLecteurLignes::SansCr(std::string_view ligne, bool finParLf) {
  if (finParLf && !ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
  if (ligne.find('\r') == std::string_view::npos) return ligne;
  if (ligne.data() != ligne_.data()) ligne_.assign(ligne);
  else ligne_.resize(ligne.size());
  ligne_.erase(std::remove(ligne_.begin(), ligne_.end(), '\r'), ligne_.end());
  return ligne_;
}

std::string_view TLecteurLignes::LitLigne() {
  const char* debut = bloc_.data() + debut_;
  const void* lf = std::memchr(debut, '\n', fin_ - debut_);
  if (lf != nullptr) {  // the whole line is in this block
    const auto longueur = static_cast<std::size_t>(static_cast<const char*>(lf) - debut);
    debut_ += longueur + 1;
    std::string_view ligne(debut, longueur);
    return blocAvecCr_ ? SansCr(ligne, true) : ligne;
  }
  ligne_.assign(debut, fin_ - debut_);
  debut_ = fin_;
  while (Remplit()) {
    const char* bloc = bloc_.data();
    const void* suite = std::memchr(bloc, '\n', fin_);
    if (suite != nullptr) {
      const auto longueur = static_cast<std::size_t>(static_cast<const char*>(suite) - bloc);
      ligne_.append(bloc, longueur);
      debut_ = longueur + 1;
      return SansCr(ligne_, true);
    }
    ligne_.append(bloc, fin_);
    debut_ = fin_;
  }
  return SansCr(ligne_, false);
}

}  // namespace vorsil
