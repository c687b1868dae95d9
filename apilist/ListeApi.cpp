/*
 * Keeps a whole list as one string with CR LF line ends, next to a sorted table of the offsets
 * where its lines start. Appends and replacements change both together and then tell the observer
 * the first line touched, while lookups by index or position read the table without scanning the
 * text. The table begins with 0 and holds the offset after each LF, so text stored without
 * normalising must already use CR LF. The longest line is cached and measured again on demand
 * after a replacement.
 */
#include "ListeApi.h"

#include <algorithm>
#include <cstring>

#include "EListeErreur.h"
#include "Messages.h"
#include "Octets.h"

namespace vorsil {

namespace {
constexpr std::string_view kFinDeLigne = "\r\n";
}

TListeApi::TListeApi() : debuts_{0} {}

void TListeApi::BeginUpdate() {
  ++lots_;
}

void TListeApi::EndUpdate() {
  // An unmatched call is ignored, so the counter cannot drop below zero. Batches nest, and the
  // observer hears of the outermost end; Notifie still reports each change meanwhile.
  if (lots_ == 0) return;
  if (--lots_ == 0 && observateur_ != nullptr) observateur_->MiseAJourTerminee();
}

bool TListeApi::EndsWithLineEnd() const {
  return texte_.size() >= 2 && texte_[texte_.size() - 2] == '\r' && texte_.back() == '\n';
}

void TListeApi::Append(std::string_view entry) {
  AppendParties(entry, {});
}

void TListeApi::AppendParties(std::string_view debut, std::string_view suite) {
  const std::size_t longueur = debut.size() + suite.size();
  // Testing the entry alone first keeps the subtraction that follows from wrapping below zero.
  if (longueur + 2 > capacite_ || texte_.size() > capacite_ - longueur - 2) {
    throw EListeErreur(std::string(messages::kInsertionLigne));
  }
  // What may fail comes first; the changes below allocate nothing.
  texte_.reserve(texte_.size() + longueur + 2);
  ReserveDebuts(debuts_.size() + 1);
  const std::size_t premiere = debuts_.size() - 1;
  std::size_t debutEntree = texte_.size();
  // A terminated list stays terminated: "ab\r\n" plus "cd" gives starts 0, 4, 8. An unterminated
  // one gets the missing CR LF first and stays open: "ab" becomes "ab\r\ncd" with starts 0, 4.
  if (texte_.empty() || EndsWithLineEnd()) {
    texte_ += debut;
    texte_ += suite;
    texte_ += kFinDeLigne;
    debuts_.push_back(texte_.size());
  } else {
    texte_ += kFinDeLigne;
    debutEntree = texte_.size();
    debuts_.push_back(debutEntree);
    texte_ += debut;
    texte_ += suite;
  }
  // An entry is one line: a CR or LF that reached it (a file name may hold
  // one on some hosts) would split it when the list is saved and loaded
  // again.
  MasqueFinsDeLigne(texte_.data() + debutEntree, texte_.data() + debutEntree + longueur);
  if (maxAJour_) maxLongueur_ = std::max(maxLongueur_, longueur);
  Notifie(premiere);
}

// Room for `taille` line starts, growing geometrically.
void TListeApi::ReserveDebuts(std::size_t taille) {
  if (taille > debuts_.capacity()) debuts_.reserve(std::max(taille, debuts_.capacity() * 2));
}

// The empty line after a final CR LF is no entry: "ab\r\n" has starts 0 and 4 but counts 1.
std::size_t TListeApi::Count() const {
  const bool ligneVideFinale = texte_.empty() || EndsWithLineEnd();
  return debuts_.size() - (ligneVideFinale ? 1 : 0);
}

std::size_t TListeApi::LongueurDeLigne(std::size_t ligne) const {
  // The 2 is the line's CR LF: starts 0 and 4 give length 2. The last line has none.
  if (ligne + 1 < debuts_.size()) return debuts_[ligne + 1] - 2 - debuts_[ligne];
  return texte_.size() - debuts_[ligne];
}

std::string_view TListeApi::Ligne(std::size_t ligne) const {
  return std::string_view(texte_).substr(debuts_[ligne], LongueurDeLigne(ligne));
}

std::string_view TListeApi::EntryAt(std::size_t index) const {
  return Ligne(index);
}

std::size_t TListeApi::LigneDe(std::size_t position) const {
  auto it = std::upper_bound(debuts_.begin(), debuts_.end(), position);
  return static_cast<std::size_t>(it - debuts_.begin()) - 1;
}

std::size_t TListeApi::LongueurMaxDeLigne() const {
  if (!maxAJour_) {
    maxLongueur_ = 0;
    for (std::size_t ligne = 0; ligne < debuts_.size(); ++ligne) {
      maxLongueur_ = std::max(maxLongueur_, LongueurDeLigne(ligne));
    }
    maxAJour_ = true;
  }
  return maxLongueur_;
}

void TListeApi::Clear() {
  // Swapping with an empty string lets go of the buffer, which clear() may keep.
  std::string().swap(texte_);
  debuts_.assign(1, 0);
  maxLongueur_ = 0;
  maxAJour_ = true;
  if (observateur_ != nullptr) observateur_->TexteRemplace();
  Notifie(0);
}

namespace {

// The start of each display line of `texte`.
std::vector<std::size_t> DebutsDesLignes(const std::string& texte) {
  std::vector<std::size_t> debuts{0};
  const char* const base = texte.data();
  const char* p = base;
  const char* const fin = base + texte.size();
  while (p < fin) {
    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(fin - p));
    if (lf == nullptr) break;
    p = static_cast<const char*>(lf) + 1;
    debuts.push_back(static_cast<std::size_t>(p - base));
  }
  return debuts;
}

}  // namespace

void TListeApi::RemplaceTexte(std::string texte) {
  std::vector<std::size_t> debuts = DebutsDesLignes(texte);
  texte_.swap(texte);
  debuts_.swap(debuts);
  maxAJour_ = false;
  if (observateur_ != nullptr) observateur_->TexteRemplace();
  Notifie(0);
}

void TListeApi::Remplace(std::size_t position, std::size_t longueur, std::string_view texte) {
  RemplaceCrLf(position, longueur, NormaliseFinsDeLigne(texte));
}

void TListeApi::RemplaceCrLf(std::size_t position, std::size_t longueur, std::string_view insere) {
  position = std::min(position, texte_.size());
  longueur = std::min(longueur, texte_.size() - position);
  // An insertion here lands before the pair; a deletion grows by one so its end stays put.
  if (position > 0 && texte_[position - 1] == '\r') {  // inside a CR LF pair
    --position;
    if (longueur > 0) ++longueur;
  }
  std::size_t fin = position + longueur;
  // A range ending between CR and LF takes the LF too, so no half pair remains.
  if (fin > position && fin < texte_.size() && texte_[fin - 1] == '\r') ++fin;
  longueur = fin - position;

  // What may fail comes first; the changes below allocate nothing.
  std::vector<std::size_t> nouveaux;
  const char* const base = insere.data();
  const char* p = base;
  const char* const bout = base + insere.size();
  while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(bout - p))) {
    p = static_cast<const char*>(lf) + 1;
    nouveaux.push_back(position + static_cast<std::size_t>(p - base));
  }
  // Starts after position, up to and including fin, lose their LF and go. Removing 2 bytes at 2
  // from "ab\r\ncd\r\n" drops start 4 and moves 8 to 6. Indices are kept because the reservation
  // may invalidate iterators.
  const auto bas0 = std::upper_bound(debuts_.begin(), debuts_.end(), position) - debuts_.begin();
  const auto haut0 = std::upper_bound(debuts_.begin() + bas0, debuts_.end(), fin) - debuts_.begin();
  ReserveDebuts(debuts_.size() - static_cast<std::size_t>(haut0 - bas0) + nouveaux.size());
  texte_.replace(position, longueur, insere);

  const auto bas = debuts_.begin() + bas0;
  const auto haut = debuts_.begin() + haut0;
  const std::ptrdiff_t decalage =
      static_cast<std::ptrdiff_t>(insere.size()) - static_cast<std::ptrdiff_t>(longueur);
  for (auto it = haut; it != debuts_.end(); ++it) {
    *it = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*it) + decalage);
  }
  const auto premiere = static_cast<std::size_t>(bas0) - 1;
  auto ici = debuts_.erase(bas, haut);
  debuts_.insert(ici, nouveaux.begin(), nouveaux.end());
  maxAJour_ = false;
  Notifie(premiere);
}

void TListeApi::Notifie(std::size_t premiereLigne) {
  if (observateur_ != nullptr) observateur_->ListeModifiee(premiereLigne);
}

std::string NormaliseFinsDeLigne(std::string_view brut) {
  std::string texte;
  texte.reserve(brut.size() + brut.size() / 32);
  bool crEnAttente = false;
  AjouteNormalise(texte, brut, crEnAttente);
  return texte;
}

void AjouteNormalise(std::string& texte, std::string_view brut, bool& crEnAttente) {
  // A CR ending the previous piece was already written as CR LF, so its LF is skipped: "a\r" then
  // "\nb" gives "a\r\nb". Pass the same flag for successive pieces; an empty piece leaves it
  // unchanged.
  if (crEnAttente && !brut.empty() && brut.front() == '\n') {
    brut.remove_prefix(1);
    crEnAttente = false;
  }
  if (!brut.empty()) crEnAttente = brut.back() == '\r';
  const std::size_t n = brut.size();
  std::size_t i = 0;
  while (i < n) {
    // Copy the run up to the next special byte in one go.
    std::size_t j = i;
    while (j < n && brut[j] != '\r' && brut[j] != '\n' && brut[j] != '\0') ++j;
    texte.append(brut.data() + i, j - i);
    if (j == n) break;
    const char c = brut[j];
    if (c == '\r') {
      texte += kFinDeLigne;
      j += (j + 1 < n && brut[j + 1] == '\n') ? 2 : 1;
    } else if (c == '\n') {
      texte += kFinDeLigne;
      ++j;
    } else {
      ++j;  // NUL dropped
    }
    i = j;
  }
}

}  // namespace vorsil
