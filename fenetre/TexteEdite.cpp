/*
 * Edits a list's text as CR LF bytes through a caret and an anchor, and keeps the steps to undo
 * and redo. Typing, pasting, cutting and deleting go through Edite, which records a step; undo and
 * redo go through Reprend, which moves a step from one stack to the other. Both change the text in
 * Remplace, which then tells the observer, and place the caret afterwards. Offsets are taken out
 * of the middle of a CR LF pair by HorsPaire before they are used, so an edit does not split a
 * pair.
 */
#include "TexteEdite.h"

#include <algorithm>
#include <array>

#include "Drapeau.h"

namespace vorsil {

namespace {

// The bytes whose Windows-1252 character is a letter or a digit (Unicode
// categories L and N), and "_".
std::array<bool, 256> TableDesMots() {
  std::array<bool, 256> table{};
  // Plain byte ranges, so the answer does not depend on the C locale as isalnum would.
  for (int c = 0; c < 128; ++c) {
    table[c] =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  }
  // ƒ ˆ Š Œ Ž š œ ž Ÿ among 0x80-0x9F; ª ² ³ µ ¹ º ¼ ½ ¾ among 0xA0-0xBF.
  for (int c : {0x83, 0x88, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB2, 0xB3, 0xB5, 0xB9,
                0xBA, 0xBC, 0xBD, 0xBE}) {
    table[c] = true;
  }
  for (int c = 0xC0; c < 256; ++c) table[c] = c != 0xD7 && c != 0xF7;  // not × and ÷
  return table;
}

}  // namespace

bool TTexteEdite::EstCaractereDeMot(unsigned char octet) {
  // Built once, at the first call; an unsigned byte cannot index outside its 256 entries.
  static const std::array<bool, 256> table = TableDesMots();
  return table[octet];
}

TTexteEdite::TTexteEdite(TListeApi& liste, IObservateur& observateur)
    : liste_(liste), observateur_(observateur) {}

// ---------------------------------------------------------------------------
// Caret and selection

void TTexteEdite::PlaceCurseur(std::size_t position, bool etend) {
  // Clamped first, then moved before the CR if it falls inside a pair.
  curseur_ = HorsPaire(std::min(position, liste_.Text().size()));
  if (!etend) ancre_ = curseur_;
  // A caret placed anywhere ends the typing run, so the next typed byte starts an undo step of its
  // own. Edite sets the flag again after its own call.
  saisieFusionnable_ = false;
  observateur_.CurseurPlace();
}

std::string TTexteEdite::Selection() const {
  return liste_.Text().substr(DebutSelection(), FinSelection() - DebutSelection());
}

void TTexteEdite::SelectionneTout() {
  PlaceCurseur(0);
  PlaceCurseur(liste_.Text().size(), true);
}

// Grows from `position` both ways without leaving the line. In "ab cd", position 4 selects 3 to 5;
// position 2, just after "ab", selects 0 to 2. At a line end with no word before it the selection
// is empty.
void TTexteEdite::SelectionneMot(std::size_t position) {
  const std::size_t ligne = liste_.LigneDe(position);
  const std::size_t debutLigne = liste_.DebutDeLigne(ligne);
  const std::size_t finLigne = debutLigne + liste_.LongueurDeLigne(ligne);
  std::size_t debut = std::min(position, finLigne);
  std::size_t fin = debut;
  while (debut > debutLigne && EstLettre(debut - 1)) --debut;
  while (fin < finLigne && EstLettre(fin)) ++fin;
  if (debut == fin && fin < finLigne) ++fin;  // not on a word: the character
  PlaceCurseur(debut);
  PlaceCurseur(fin, true);
}

// Brings both ends back into a text that has changed, without telling the observer. With `oublie`
// the history goes too, since its steps hold byte offsets that another text would put in the wrong
// place.
void TTexteEdite::Recadre(bool oublie) {
  curseur_ = HorsPaire(std::min(curseur_, liste_.Text().size()));
  ancre_ = HorsPaire(std::min(ancre_, liste_.Text().size()));
  if (!oublie) return;
  annulables_.clear();
  refaisables_.clear();
  saisieFusionnable_ = false;
}

void TTexteEdite::RemetAuDebut() {
  curseur_ = 0;
  ancre_ = 0;
}

// ---------------------------------------------------------------------------
// Clipboard and history

void TTexteEdite::Copie() {
  if (!ASelection() || pressePapiers_ == nullptr) return;
  pressePapiers_->Ecrit(
      std::string_view(liste_.Text()).substr(DebutSelection(), FinSelection() - DebutSelection()));
}

void TTexteEdite::Coupe() {
  // Tested here as well as in Copie: without a clipboard nothing would be written, and the
  // deletion would lose the text.
  if (!ASelection() || pressePapiers_ == nullptr) return;
  Copie();
  EditeSelection({});
}

void TTexteEdite::Colle() {
  if (pressePapiers_ == nullptr) return;
  const std::string texte = pressePapiers_->Lit();
  // An empty text passed on would delete the selection.
  if (!texte.empty()) EditeSelection(texte);
}

void TTexteEdite::PublieSelection() {
  if (!ASelection() || primaire_ == nullptr) return;
  primaire_->Ecrit(
      std::string_view(liste_.Text()).substr(DebutSelection(), FinSelection() - DebutSelection()));
}

void TTexteEdite::CollePrimaire(std::size_t position) {
  if (primaire_ == nullptr) return;
  // Read before the caret moves, because the move drops the selection and calls the observer,
  // either of which might change what is there to paste.
  const std::string texte = primaire_->Lit();
  PlaceCurseur(position);
  if (!texte.empty()) EditeSelection(texte);
}

void TTexteEdite::Annule() {
  Reprend(annulables_, refaisables_, true);
}

void TTexteEdite::Refait() {
  Reprend(refaisables_, annulables_, false);
}

// Takes the last step of `depuis`, undoes it (`inverse`) or does it again,
// and keeps it on `vers`. Undone text comes back selected.
void TTexteEdite::Reprend(std::vector<TEdition>& depuis, std::vector<TEdition>& vers,
                          bool inverse) {
  if (depuis.empty()) return;
  TEdition edition = std::move(depuis.back());
  depuis.pop_back();
  // `ote` is what the text holds now, `remis` what takes its place. Undoing "abc" typed at 5
  // removes 3 bytes at 5 and puts back nothing.
  const std::string& ote = inverse ? edition.insere : edition.retire;
  const std::string& remis = inverse ? edition.retire : edition.insere;
  Remplace(edition.position, ote.size(), remis);
  PlaceCurseur(edition.position);
  PlaceCurseur(edition.position + remis.size(), inverse);
  // Moved last: `ote` and `remis` refer into `edition`.
  vers.push_back(std::move(edition));
}

// ---------------------------------------------------------------------------
// Editing

void TTexteEdite::Edite(std::size_t position, std::size_t longueur, std::string_view texte,
                        bool saisie) {
  const std::string& actuel = liste_.Text();
  position = std::min(position, actuel.size());
  const std::size_t debut = HorsPaire(position);
  // An insertion must keep `fin` at `debut`. In "ab\r\ncd", position 3 with length 0 gives `debut`
  // 2; a `fin` of 3 would be widened to 4 below and delete the pair.
  std::size_t fin = longueur == 0 ? debut : std::min(actuel.size(), position + longueur);
  if (fin > debut && HorsPaire(fin) != fin) ++fin;  // the whole pair goes
  // The removed bytes are copied out before Remplace changes the text `actuel` refers to.
  TEdition edition{debut, actuel.substr(debut, fin - debut), NormaliseFinsDeLigne(texte)};
  if (edition.retire.empty() && edition.insere.empty()) return;
  Remplace(debut, fin - debut, edition.insere);
  const std::size_t insere = edition.insere.size();
  // Decided before PlaceCurseur clears the flag. "a" typed at 10 then "b" at 11 merge, as 10 + 1
  // is 11. A byte typed over a selection starts a new step, which the following ones join.
  const bool fusionne = saisie && saisieFusionnable_ && edition.retire.empty() &&
                        !annulables_.empty() &&
                        annulables_.back().position + annulables_.back().insere.size() == debut;
  // Reached only when Remplace did not throw, so a failed edit leaves both stacks as they were.
  refaisables_.clear();
  PlaceCurseur(debut + insere);
  if (fusionne) {
    annulables_.back().insere += edition.insere;
  } else {
    annulables_.push_back(std::move(edition));
  }
  saisieFusionnable_ = saisie;
}

// `texte` holds its line ends as CR LF pairs only (NormaliseFinsDeLigne).
void TTexteEdite::Remplace(std::size_t position, std::size_t longueur, std::string_view texte) {
  {
    // The block destroys `propre` before the observer is called, and also when the replacement
    // throws.
    TDrapeau propre(editionPropre_);
    liste_.RemplaceCrLf(position, longueur, texte);
  }
  observateur_.TexteEdite(position, texte.size());
}

void TTexteEdite::EditeSelection(std::string_view texte, bool saisie) {
  Edite(DebutSelection(), FinSelection() - DebutSelection(), texte, saisie);
}

void TTexteEdite::Tape(std::string_view octets) {
  EditeSelection(octets, true);
}

void TTexteEdite::NouvelleLigne() {
  // Not passed as typing, so a line end is an undo step of its own and the text typed after it
  // starts another.
  EditeSelection("\r\n");
}

void TTexteEdite::SupprimeSelection() {
  EditeSelection({});
}

void TTexteEdite::Efface(TEffacement effacement) {
  if (ASelection()) {
    EditeSelection({});
    return;
  }
  const std::size_t autre = Borne(effacement);
  const std::size_t debut = std::min(curseur_, autre);
  // At either end of the text Borne can return the caret itself, and nothing is deleted.
  if (autre != curseur_) Edite(debut, std::max(curseur_, autre) - debut, {});
}

// ---------------------------------------------------------------------------
// Moves over the text

// The other end of what `effacement` takes from the caret.
std::size_t TTexteEdite::Borne(TEffacement effacement) const {
  switch (effacement) {
    case TEffacement::kCaracterePrecedent:
      return Precedent(curseur_);
    case TEffacement::kCaractereSuivant:
      return Suivant(curseur_);
    case TEffacement::kMotPrecedent:
      return MotPrecedent(curseur_);
    case TEffacement::kMotSuivant:
      return MotSuivant(curseur_);
  }
  return curseur_;
}

std::size_t TTexteEdite::HorsPaire(std::size_t position) const {
  const std::string& texte = liste_.Text();
  // Looking at the byte before is enough as long as each CR in the text is followed by its LF.
  const bool milieu = position > 0 && position < texte.size() && texte[position - 1] == '\r';
  return milieu ? position - 1 : position;
}

std::size_t TTexteEdite::Precedent(std::size_t position) const {
  if (position == 0) return 0;
  const std::string& texte = liste_.Text();
  // Steps over a whole pair: in "ab\r\ncd", 4 goes to 2, and Suivant takes 2 back to 4.
  return (position >= 2 && texte[position - 1] == '\n') ? position - 2 : position - 1;
}

std::size_t TTexteEdite::Suivant(std::size_t position) const {
  const std::string& texte = liste_.Text();
  if (position >= texte.size()) return texte.size();
  return texte[position] == '\r' ? std::min(texte.size(), position + 2) : position + 1;
}

bool TTexteEdite::EstLettre(std::size_t position) const {
  const std::string& texte = liste_.Text();
  // False at the end of the text, which is what stops the word loops that test no bound
  // themselves.
  return position < texte.size() && EstCaractereDeMot(static_cast<unsigned char>(texte[position]));
}

// To the start of the next word; a line end is a stop of its own.
std::size_t TTexteEdite::MotSuivant(std::size_t position) const {
  const std::string& texte = liste_.Text();
  if (position < texte.size() && texte[position] == '\r') return Suivant(position);
  if (EstLettre(position)) {
    while (EstLettre(position)) ++position;
  } else if (position < texte.size()) {
    ++position;
  }
  // Blanks after the word belong to the move: in "ab  cd", 0 goes to 2, then to 4.
  while (position < texte.size() && (texte[position] == ' ' || texte[position] == '\t')) {
    ++position;
  }
  return position;
}

// To the start of this word or the one before; a line end is a stop.
std::size_t TTexteEdite::MotPrecedent(std::size_t position) const {
  const std::string& texte = liste_.Text();
  if (position > 0 && texte[position - 1] == '\n') return Precedent(position);
  while (position > 0 && (texte[position - 1] == ' ' || texte[position - 1] == '\t')) --position;
  // Blanks skipped back to a line's start end the move there; only the next call crosses the pair.
  // In "a\r\n  b", 5 goes to 3, then to 1.
  if (position > 0 && EstLettre(position - 1)) {
    while (position > 0 && EstLettre(position - 1)) --position;
  } else if (position > 0 && texte[position - 1] != '\n') {
    --position;
  }
  return position;
}

}  // namespace vorsil
