/*
 * Finds the one span that differs between the text last told and the list's present text, by
 * trimming the bytes both share at the start and at the end. Neither cut may split a CR LF pair,
 * so the span converts to whole units. Change then patches the stored copy with the new bytes,
 * while Reprend replaces it outright.
 */
#include "AnnonceTexte.h"

#include <algorithm>

#include "Cp1252.h"
#include "LectureAccessible.h"

namespace vorsil {

namespace {

std::u16string EnUnites(std::string_view octets) {
  std::u16string unites(octets.size(), u'\0');
  unites.resize(
      static_cast<std::size_t>(cp1252::EcritUtf16(octets, unites.data(), true) - unites.data()));
  return unites;
}

// A cut at `i` falls between the CR and the LF of a pair in `texte`.
bool DansPaire(std::string_view texte, std::size_t i) {
  return i > 0 && i < texte.size() && texte[i - 1] == '\r' && texte[i] == '\n';
}

}  // namespace

void TAnnonceTexte::Reprend(const TListeApi& liste) {
  dit_ = liste.Text();
}

std::optional<TAnnonceTexte::TChangement> TAnnonceTexte::Change(const TListeApi& liste,
                                                                std::size_t inchangeJusqua) {
  const std::string_view avant = dit_;
  const std::string_view apres = liste.Text();
  const std::size_t plusCourt = std::min(avant.size(), apres.size());
  std::size_t debut = std::min(inchangeJusqua, plusCourt);
  while (debut < plusCourt && avant[debut] == apres[debut]) ++debut;
  while (DansPaire(avant, debut) || DansPaire(apres, debut)) --debut;
  std::size_t fin = 0;  // bytes the same at both ends, after `debut`
  // The shared tail may not overlap the shared start: "AA" to "AAA" gives debut 2 and fin 0, so
  // one "A" inserted.
  while (fin < plusCourt - debut &&
         avant[avant.size() - 1 - fin] == apres[apres.size() - 1 - fin]) {
    ++fin;
  }
  // From "A CR LF B" to "A LF B" the tail first counts 2 and splits the old pair; back at 1, the
  // whole line end is reported.
  while (fin > 0 &&
         (DansPaire(avant, avant.size() - fin) || DansPaire(apres, apres.size() - fin))) {
    --fin;
  }
  if (debut == avant.size() && debut == apres.size()) return std::nullopt;
  TChangement changement;
  changement.position = TLectureAccessible(liste).UniteDe(debut);
  changement.retire = EnUnites(avant.substr(debut, avant.size() - fin - debut));
  changement.insere = EnUnites(apres.substr(debut, apres.size() - fin - debut));
  // `avant` is a view of dit_, so both conversions must be done before this replaces its bytes.
  dit_.replace(debut, avant.size() - fin - debut, apres.substr(debut, apres.size() - fin - debut));
  if (changement.retire.empty() && changement.insere.empty()) return std::nullopt;
  return changement;
}

}  // namespace vorsil
