#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ListeOperations.h"

namespace vorsil {

// An API list: one 8-bit text in which CR LF ends a line, with an index of
// line starts so that count, entry at and append never walk the text.
// The text only ever holds CR and LF as CR LF pairs. Entries are the lines
// without their line end; a final CR LF ends the last entry and starts none.
// Display lines are the lines a pane shows: the entries, plus the empty line
// after a final CR LF (the empty text has one empty display line).
class TListeApi : public IListeOperations {
 public:
  // The capacity a load sets; both lists start with it too.
  static constexpr std::size_t kCapaciteChargee = 2147483632;

  // What a pane watching the list is told.
  class IObservateur {
   public:
    virtual ~IObservateur() = default;
    // The text changed from display line `premiereLigne` on.
    virtual void ListeModifiee(std::size_t premiereLigne) = 0;
    // The outermost batch update has just ended.
    virtual void MiseAJourTerminee() = 0;
    // The whole text has just been replaced (a clear, a load);
    // ListeModifiee(0) follows.
    virtual void TexteRemplace() {}
  };

  TListeApi();

  void BeginUpdate() override;
  void EndUpdate() override;
  // Appends `entry`, keeping whether the text ends with CR LF; a CR or LF
  // inside the entry becomes "?", so that it stays one entry. Throws
  // EListeErreur "Erreur d'insertion de ligne RichEdit" when the capacity
  // cannot take it, std::bad_alloc when memory runs out; the list is then
  // unchanged (so for every change below).
  void Append(std::string_view entry) override;
  // Appends the entry `debut` + `suite` without joining the pieces first.
  void AppendParties(std::string_view debut, std::string_view suite) override;
  std::size_t Count() const override;

  // Entry `index` (0 to Count() - 1) without its line end; valid until the
  // next change.
  std::string_view EntryAt(std::size_t index) const;
  // Empties the text; the capacity stays.
  void Clear();
  // Replaces the whole text in one operation. `texte` must already hold its
  // line ends as CR LF pairs only (see NormaliseFinsDeLigne).
  void RemplaceTexte(std::string texte);
  const std::string& Text() const { return texte_; }

  std::size_t Capacity() const { return capacite_; }
  void SetCapacity(std::size_t capacite) { capacite_ = capacite; }
  bool EnMiseAJour() const { return lots_ > 0; }

  // Display lines, always at least one.
  std::size_t NombreDeLignes() const { return debuts_.size(); }
  std::size_t DebutDeLigne(std::size_t ligne) const { return debuts_[ligne]; }
  // Length of display line `ligne` without its CR LF.
  std::size_t LongueurDeLigne(std::size_t ligne) const;
  std::string_view Ligne(std::size_t ligne) const;
  // The display line that holds text offset `position` (0 to size).
  std::size_t LigneDe(std::size_t position) const;
  // Length of the longest display line; computed again only after edits
  // that may have shortened it.
  std::size_t LongueurMaxDeLigne() const;

  // Replaces `longueur` bytes at `position` by `texte`, whose line ends
  // (CR LF, LF, CR) become CR LF and whose NUL bytes are dropped. A range
  // edge inside a CR LF pair is moved to keep the pair whole.
  void Remplace(std::size_t position, std::size_t longueur, std::string_view texte);
  // The same for `texte` that already holds its line ends as CR LF pairs
  // only and no NUL (see NormaliseFinsDeLigne): nothing is converted.
  void RemplaceCrLf(std::size_t position, std::size_t longueur, std::string_view texte);

  // The pane that shows this list, or nullptr.
  void DonneObservateur(IObservateur* observateur) { observateur_ = observateur; }

 private:
  bool EndsWithLineEnd() const;
  void Notifie(std::size_t premiereLigne);
  void ReserveDebuts(std::size_t taille);

  std::string texte_;
  std::vector<std::size_t> debuts_;
  std::size_t capacite_ = kCapaciteChargee;
  int lots_ = 0;
  mutable std::size_t maxLongueur_ = 0;
  mutable bool maxAJour_ = true;
  IObservateur* observateur_ = nullptr;
};

// Makes list text of raw file bytes: CR LF, LF alone and CR alone each
// become one CR LF; NUL bytes are dropped; every other byte stays.
std::string NormaliseFinsDeLigne(std::string_view brut);

// The same rule over bytes that come in pieces: appends the list text of
// `brut` to `texte`. `crEnAttente` says that the piece before ended with a
// CR, whose LF (if it opens this piece) is then already counted; it is set
// for the next piece.
void AjouteNormalise(std::string& texte, std::string_view brut, bool& crEnAttente);

}  // namespace vorsil
