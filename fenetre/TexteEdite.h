#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "IPressePapiers.h"
#include "ListeApi.h"

namespace vorsil {

// The text side of a list pane's editing model: the caret and the anchor
// (byte offsets into the list text, never inside a CR LF pair), the
// selection between them, the edits with their undo and redo history, the
// moves by character and by word, and copy, cut and paste. It knows nothing
// of the view: each caret placement and each edit is reported to its
// observer (TEditeurListe), which scrolls and repaints.
class TTexteEdite {
 public:
  // What Delete and Backspace take when nothing is selected: the character
  // or the word after the caret (Delete, Ctrl+Delete) or before it
  // (Backspace, Ctrl+Backspace).
  enum class TEffacement { kCaracterePrecedent, kCaractereSuivant, kMotPrecedent, kMotSuivant };

  // What the text tells the editor that holds it.
  class IObservateur {
   public:
    virtual ~IObservateur() = default;
    // The caret was placed (moved or not).
    virtual void CurseurPlace() = 0;
    // The `longueur` bytes at `position` were just put in the text by an edit.
    virtual void TexteEdite(std::size_t position, std::size_t longueur) = 0;
  };

  // Over `liste`; both must outlive this.
  TTexteEdite(TListeApi& liste, IObservateur& observateur);

  // The clipboard that copy, cut and paste use (nullptr: none).
  void SetPressePapiers(IPressePapiers* pressePapiers) { pressePapiers_ = pressePapiers; }
  // The primary selection of the window system, where it has one (X11);
  // nullptr: none.
  void SetSelectionPrimaire(IPressePapiers* primaire) { primaire_ = primaire; }

  std::size_t Curseur() const { return curseur_; }
  std::size_t Ancre() const { return ancre_; }
  bool ASelection() const { return curseur_ != ancre_; }
  std::size_t DebutSelection() const { return curseur_ < ancre_ ? curseur_ : ancre_; }
  std::size_t FinSelection() const { return curseur_ < ancre_ ? ancre_ : curseur_; }
  // The selected bytes.
  std::string Selection() const;

  // Moves the caret to `position` (kept in the text, off the middle of a CR
  // LF pair); with `etend`, the selection runs from the anchor to it, else
  // the anchor follows. A typed character after it starts a new undo step.
  void PlaceCurseur(std::size_t position, bool etend = false);
  void SelectionneTout();
  // Selects the word at `position`, or the one character there when it is
  // not on one.
  void SelectionneMot(std::size_t position);

  // Editing; each is one undo step, except that characters typed in a row
  // join the step before.
  void Tape(std::string_view octets);
  void NouvelleLigne();
  void Efface(TEffacement effacement);
  void SupprimeSelection();
  void Copie();
  void Coupe();
  void Colle();
  // The selection, when there is one, becomes the primary selection.
  void PublieSelection();
  // A middle click: the caret goes to `position` and the primary
  // selection's text is typed there (one undo step; nothing without one).
  void CollePrimaire(std::size_t position);
  void Annule();
  void Refait();
  bool PeutAnnuler() const { return !annulables_.empty(); }

  // Whether the list change under way is one of these edits.
  bool EditionPropre() const { return editionPropre_; }
  // After a change made through the list itself: the caret and the anchor
  // kept in the text; with `oublie`, the history forgotten.
  void Recadre(bool oublie);
  // The whole text was replaced: the caret at the start, nothing selected.
  void RemetAuDebut();

  // The offsets one character or one word before or after `position`;
  // word moves stop at each line end.
  std::size_t Precedent(std::size_t position) const;
  std::size_t Suivant(std::size_t position) const;
  std::size_t MotPrecedent(std::size_t position) const;
  std::size_t MotSuivant(std::size_t position) const;

  // Whether a byte counts as a letter of a word (letters, digits and "_" of
  // the Windows-1252 table).
  static bool EstCaractereDeMot(unsigned char octet);

 private:
  // One user edit, kept for undo and redo: at `position`, `retire` gave
  // way to `insere` (both with their line ends as CR LF).
  struct TEdition {
    std::size_t position;
    std::string retire;
    std::string insere;
  };

  std::size_t Borne(TEffacement effacement) const;
  void Edite(std::size_t position, std::size_t longueur, std::string_view texte,
             bool saisie = false);
  void Remplace(std::size_t position, std::size_t longueur, std::string_view texte);
  void EditeSelection(std::string_view texte, bool saisie = false);
  void Reprend(std::vector<TEdition>& depuis, std::vector<TEdition>& vers, bool inverse);
  std::size_t HorsPaire(std::size_t position) const;
  bool EstLettre(std::size_t position) const;

  TListeApi& liste_;
  IObservateur& observateur_;
  IPressePapiers* pressePapiers_ = nullptr;
  IPressePapiers* primaire_ = nullptr;
  std::size_t curseur_ = 0;
  std::size_t ancre_ = 0;
  bool editionPropre_ = false;      // the change in progress is the user's
  bool saisieFusionnable_ = false;  // the next typed character joins the last step
  std::vector<TEdition> annulables_;
  std::vector<TEdition> refaisables_;
};

}  // namespace vorsil
