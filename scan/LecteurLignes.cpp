#include "LecteurLignes.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VORSIL_SSE2 1
#endif

namespace vorsil {

namespace {

// First occurrence of `mot` (one byte or more) in [p, fin) at or after a
// start where the first byte fits, or nullptr.
const char* TrouveScalaire(const char* p, const char* fin, std::string_view mot) {
  if (static_cast<std::size_t>(fin - p) < mot.size()) return nullptr;
  const char* const dernier = fin - mot.size();
  while (p <= dernier) {
    const void* q = std::memchr(p, mot[0], static_cast<std::size_t>(dernier - p) + 1);
    if (q == nullptr) return nullptr;
    p = static_cast<const char*>(q);
    if (std::memcmp(p, mot.data(), mot.size()) == 0) return p;
    ++p;
  }
  return nullptr;
}

// First occurrence of `mot` in [p, fin), or nullptr. Sixteen starts at a
// time keep only those whose first and last bytes fit, then compare.
const char* TrouveMot(const char* p, const char* fin, std::string_view mot) {
#ifdef VORSIL_SSE2
  const std::size_t n = mot.size();
  const __m128i premier = _mm_set1_epi8(mot.front());
  const __m128i dernier = _mm_set1_epi8(mot.back());
  for (; static_cast<std::size_t>(fin - p) >= n - 1 + 16; p += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
    auto masque = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, premier), _mm_cmpeq_epi8(y, dernier))));
    for (; masque != 0; masque &= masque - 1) {
      const char* candidat = p + __builtin_ctz(masque);
      if (std::memcmp(candidat, mot.data(), n) == 0) return candidat;
    }
  }
#endif
  return TrouveScalaire(p, fin, mot);
}

}  // namespace

TLecteurLignes::TLecteurLignes(IFichierLu& fichier, std::size_t tailleBloc)
    : fichier_(fichier),
      taille_(std::max<std::size_t>(tailleBloc, 1)),
      bloc_(std::make_unique_for_overwrite<char[]>(taille_)) {}

bool TLecteurLignes::Remplit() {
  debut_ = 0;
  fin_ = epuise_ ? 0 : fichier_.Lit(bloc_.get(), taille_);
  if (fin_ == 0) {
    epuise_ = true;
    return false;
  }
  blocAvecCr_ = std::memchr(bloc_.get(), '\r', fin_) != nullptr;
  blocSimple_ = !blocAvecCr_ && std::memchr(bloc_.get(), 26, fin_) == nullptr;
  return true;
}

bool TLecteurLignes::FinDeFichier() {
  if (debut_ == fin_ && !Remplit()) return true;
  return bloc_[debut_] == 26;
}

std::string_view TLecteurLignes::SansCr(std::string_view ligne, bool finParLf) {
  if (finParLf && !ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
  if (ligne.find('\r') == std::string_view::npos) return ligne;
  if (ligne.data() != ligne_.data()) {
    ligne_.clear();
    ligne_.append(ligne);
  } else {
    ligne_.resize(ligne.size());
  }
  char* const debut = ligne_.data();
  ligne_.resize(static_cast<std::size_t>(std::remove(debut, debut + ligne_.size(), '\r') - debut));
  return ligne_.vue();
}

std::string_view TLecteurLignes::LitLigne() {
  const char* debut = bloc_.get() + debut_;
  const void* lf = std::memchr(debut, '\n', fin_ - debut_);
  if (lf != nullptr) {  // the whole line is in this block
    const auto longueur = static_cast<std::size_t>(static_cast<const char*>(lf) - debut);
    debut_ += longueur + 1;
    std::string_view ligne(debut, longueur);
    return blocAvecCr_ ? SansCr(ligne, true) : ligne;
  }
  ligne_.clear();
  ligne_.append(debut, fin_ - debut_);
  debut_ = fin_;
  while (Remplit()) {
    const char* bloc = bloc_.get();
    const void* suite = std::memchr(bloc, '\n', fin_);
    if (suite != nullptr) {
      const auto longueur = static_cast<std::size_t>(static_cast<const char*>(suite) - bloc);
      ligne_.append(bloc, longueur);
      debut_ = longueur + 1;
      return SansCr(ligne_.vue(), true);
    }
    ligne_.append(bloc, fin_);
    debut_ = fin_;
  }
  return SansCr(ligne_.vue(), false);
}

// In a block without CR and 26 every line is its raw bytes and none ends
// the file, so the whole lines before the first occurrence of `mot` can be
// passed over at once. True when that used up the block.
bool TLecteurLignes::SauteBlocSimple(std::string_view mot) {
  const char* debut = bloc_.get() + debut_;
  const char* fin = bloc_.get() + fin_;
  const char* occurrence = TrouveMot(debut, fin, mot);
  const char* borne = occurrence != nullptr ? occurrence : fin;
  const std::string_view avant(debut, static_cast<std::size_t>(borne - debut));
  const std::size_t lf = avant.rfind('\n');
  if (lf != std::string_view::npos) debut_ += lf + 1;
  return debut_ == fin_;
}

bool TLecteurLignes::LigneAvec(std::string_view mot, std::string_view& ligne) {
  while (!FinDeFichier()) {
    if (blocSimple_ && !mot.empty() && SauteBlocSimple(mot)) continue;
    ligne = LitLigne();
    if (ligne.find(mot) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace vorsil
