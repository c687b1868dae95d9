#include "Recherche.h"

#include <algorithm>
#include <cstring>

#include "TamponOctets.h"

// The vector scans are built for every x86 target; the 32-bit one, made to
// run on processors without SSE2, chooses them at run time as the 64-bit
// one does.
#if defined(__SSE2__) || defined(__i386__)
#include <immintrin.h>
#define VORSIL_X86 1
#endif

namespace vorsil {

namespace {

// The byte test used by the vector scans: (x | ou) == egal holds exactly
// for the bytes that fold to the given folded byte.
struct TTestOctet {
  unsigned char ou;
  unsigned char egal;
};

[[maybe_unused]] TTestOctet TestPour(unsigned char plie) {
  if (plie >= 'A' && plie <= 'Z') return {0x20, static_cast<unsigned char>(plie | 0x20)};
  return {0, plie};
}

bool MilieuEgal(const char* p, const std::string& plie) {
  for (std::size_t k = 1; k + 1 < plie.size(); ++k) {
    if (PlieOctet(static_cast<unsigned char>(p[k])) != static_cast<unsigned char>(plie[k])) {
      return false;
    }
  }
  return true;
}

const char* TrouveScalaire(const char* p, const char* fin, const std::string& plie) {
  const std::size_t n = plie.size();
  const auto premier = static_cast<unsigned char>(plie[0]);
  const auto dernier = static_cast<unsigned char>(plie[n - 1]);
  for (; p + n <= fin; ++p) {
    if (PlieOctet(static_cast<unsigned char>(p[0])) == premier &&
        PlieOctet(static_cast<unsigned char>(p[n - 1])) == dernier && MilieuEgal(p, plie)) {
      return p;
    }
  }
  return nullptr;
}

#ifdef VORSIL_X86

// Checks the candidates of one block: bit j of `masque` set means the first
// and last bytes fit at p + j.
inline const char* Candidats(unsigned masque, const char* p, const std::string& plie) {
  while (masque != 0) {
    const int j = __builtin_ctz(masque);
    if (MilieuEgal(p + j, plie)) return p + j;
    masque &= masque - 1;
  }
  return nullptr;
}

__attribute__((target("sse2"))) const char* TrouveSse2(const char* p, const char* fin,
                                                       const std::string& plie) {
  const std::size_t n = plie.size();
  const TTestOctet a = TestPour(static_cast<unsigned char>(plie[0]));
  const TTestOctet b = TestPour(static_cast<unsigned char>(plie[n - 1]));
  const __m128i ouA = _mm_set1_epi8(static_cast<char>(a.ou));
  const __m128i egalA = _mm_set1_epi8(static_cast<char>(a.egal));
  const __m128i ouB = _mm_set1_epi8(static_cast<char>(b.ou));
  const __m128i egalB = _mm_set1_epi8(static_cast<char>(b.egal));
  for (; p + n - 1 + 16 <= fin; p += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
    const __m128i ok = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(x, ouA), egalA),
                                     _mm_cmpeq_epi8(_mm_or_si128(y, ouB), egalB));
    const unsigned masque = static_cast<unsigned>(_mm_movemask_epi8(ok));
    if (masque != 0) {
      if (const char* r = Candidats(masque, p, plie)) return r;
    }
  }
  return TrouveScalaire(p, fin, plie);
}

__attribute__((target("avx2"))) const char* TrouveAvx2(const char* p, const char* fin,
                                                       const std::string& plie) {
  const std::size_t n = plie.size();
  const TTestOctet a = TestPour(static_cast<unsigned char>(plie[0]));
  const TTestOctet b = TestPour(static_cast<unsigned char>(plie[n - 1]));
  const __m256i ouA = _mm256_set1_epi8(static_cast<char>(a.ou));
  const __m256i egalA = _mm256_set1_epi8(static_cast<char>(a.egal));
  const __m256i ouB = _mm256_set1_epi8(static_cast<char>(b.ou));
  const __m256i egalB = _mm256_set1_epi8(static_cast<char>(b.egal));
  for (; p + n - 1 + 32 <= fin; p += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + n - 1));
    const __m256i ok = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(x, ouA), egalA),
                                        _mm256_cmpeq_epi8(_mm256_or_si256(y, ouB), egalB));
    const unsigned masque = static_cast<unsigned>(_mm256_movemask_epi8(ok));
    if (masque != 0) {
      if (const char* r = Candidats(masque, p, plie)) return r;
    }
  }
  return TrouveSse2(p, fin, plie);
}

using FonctionTrouve = const char* (*)(const char*, const char*, const std::string&);

FonctionTrouve ChoisitTrouve() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return TrouveAvx2;
  return __builtin_cpu_supports("sse2") ? TrouveSse2 : TrouveScalaire;
}

#endif

}  // namespace

TRecherche::TRecherche(std::string_view texte) : plie_(PlieTexte(texte)) {
  active_ = !plie_.empty() && plie_.find_first_of("\r\n") == std::string::npos;
}

const char* TRecherche::Occurrence(const char* p, const char* fin) const {
  if (static_cast<std::size_t>(fin - p) < plie_.size()) return nullptr;
#ifdef VORSIL_X86
  static const FonctionTrouve trouve = ChoisitTrouve();
  return trouve(p, fin, plie_);
#else
  return TrouveScalaire(p, fin, plie_);
#endif
}

bool TRecherche::Contient(std::string_view entree) const {
  return active_ && Occurrence(entree.data(), entree.data() + entree.size()) != nullptr;
}

std::size_t TRecherche::Position(std::string_view texte, std::size_t depuis) const {
  if (!active_ || depuis > texte.size()) return std::string_view::npos;
  const char* occurrence = Occurrence(texte.data() + depuis, texte.data() + texte.size());
  return occurrence == nullptr ? std::string_view::npos
                               : static_cast<std::size_t>(occurrence - texte.data());
}

namespace {

// Drops the NUL bytes of [p, p + n) in place; returns the new length.
std::size_t RetireNuls(char* p, std::size_t n) {
  if (std::memchr(p, '\0', n) == nullptr) return n;
  char* fin = std::remove(p, p + n, '\0');
  return static_cast<std::size_t>(fin - p);
}

// Offset just after the last CR or LF of [p + debut, p + n), or 0 when
// none: only the bytes just read are looked at, since those kept before
// them hold no line end, so that a long line costs its length once.
std::size_t ApresDerniereFin(const char* p, std::size_t debut, std::size_t n) {
  while (n > debut && !EstFinDeLigne(p[n - 1])) --n;
  return n > debut ? n : 0;
}

}  // namespace

bool TRecherche::ParcourtFlux(const std::function<std::size_t(char*, std::size_t)>& lire,
                              const std::function<void(std::string_view)>& trouve) const {
  bool trouveUne = false;
  auto rapporte = [&](std::string_view entree) {
    trouveUne = true;
    trouve(entree);
  };
  // A line longer than the block grows the buffer, which then holds that
  // line and one block: growing copies nothing and touches no spare room.
  TTamponOctets tampon;
  tampon.resize(1u << 20);
  std::size_t garde = 0;  // bytes of an unfinished line at the front
  for (;;) {
    if (garde == tampon.size()) tampon.resize(tampon.size() * 2);
    const std::size_t n = lire(tampon.data() + garde, tampon.size() - garde);
    if (n == 0) break;
    const std::size_t total = garde + RetireNuls(tampon.data() + garde, n);
    const std::size_t complet = ApresDerniereFin(tampon.data(), garde, total);
    if (complet == 0) {
      garde = total;
      continue;
    }
    Parcourt(std::string_view(tampon.data(), complet), rapporte);
    garde = total - complet;
    std::memmove(tampon.data(), tampon.data() + complet, garde);
  }
  Parcourt(std::string_view(tampon.data(), garde), rapporte);
  return trouveUne;
}

}  // namespace vorsil
