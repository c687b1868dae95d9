#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "Cadence.h"
#include "GeometrieVue.h"
#include "IPressePapiers.h"
#include "IVuePane.h"
#include "ListeApi.h"
#include "TexteEdite.h"

namespace vorsil {

// The editing model of a list pane, without a toolkit, in the manner of a
// plain-text rich-edit control: one display line per line of the list text,
// no word wrap, a caret and an anchor (byte offsets, never inside a CR LF
// pair), moves by character, word, line and page, typing, deleting, cut,
// copy and paste as text, undo and redo, and the arithmetic of the view
// (columns, lines in view, scroll positions) from the font measures the
// view gives. The shell's pane (IVuePane) turns its toolkit's events into
// calls here and paints what this holds; this tells it what to repaint.
// The text, caret, selection and undo are a TTexteEdite; the view's
// geometry a TGeometrieVue; this holds the list and ties the two together.
//
// The editor owns its list. Every change made through the list (append,
// clear, load, the user's edits) shows in the view. While a batch update
// of the list is open the view is not repainted; when the outermost one
// ends it is repainted at once, one time, if the batch changed the text
// (from the first line the batch changed: lines appended below the view
// leave the text area as it was).
// A clear or a load (the whole text replaced) puts the caret at the start,
// selects nothing and shows the first line. The scroll ranges follow a
// batch's end at most every 10 ms (a build ends one batch per file, faster
// than any screen shows); Rafraichit brings them up to date at once.
// Nothing here throws but the list's own errors (an append or a load
// beyond the capacity).
class TEditeurListe : private TListeApi::IObservateur, private TTexteEdite::IObservateur {
 public:
  // Where a caret move goes. Word moves stop at each line end.
  enum class TMouvement {
    kCaracterePrecedent,
    kCaractereSuivant,
    kMotPrecedent,
    kMotSuivant,
    kDebutLigne,
    kFinLigne,
    kDebutTexte,
    kFinTexte,
    kLignePrecedente,  // this one and those after it keep the caret's column
    kLigneSuivante,
    kPagePrecedente,  // the page moves also scroll the view by a page
    kPageSuivante,
  };

  using TDefilement = TGeometrieVue::TDefilement;
  using TRectangle = TGeometrieVue::TRectangle;
  using TMorceau = TGeometrieVue::TMorceau;
  static constexpr int kMargeGauche = TGeometrieVue::kMargeGauche;
  static constexpr int kMargeHaut = TGeometrieVue::kMargeHaut;
  static constexpr int kLargeurCurseur = TGeometrieVue::kLargeurCurseur;

  TEditeurListe();
  ~TEditeurListe() override;
  TEditeurListe(const TEditeurListe&) = delete;
  TEditeurListe& operator=(const TEditeurListe&) = delete;

  // The view this editor drives (nullptr: none; the editor then works on a
  // view of one line of no width). Takes its measures.
  void SetVue(IVuePane* vue) { geometrie_.SetVue(vue); }
  // The clock the scroll ranges' pace is read from (default: the steady clock).
  using THorloge = TCadence::THorloge;
  void SetHorloge(THorloge horloge) { cadenceBarres_.SetHorloge(std::move(horloge)); }
  static constexpr std::chrono::milliseconds kIntervalleBarres{10};

  // The clipboard that copy, cut and paste use (nullptr: none).
  void SetPressePapiers(IPressePapiers* pressePapiers) { texte_.SetPressePapiers(pressePapiers); }
  // The window system's primary selection (X11), nullptr where there is none.
  void SetSelectionPrimaire(IPressePapiers* primaire) { texte_.SetSelectionPrimaire(primaire); }

  TListeApi& Liste() { return liste_; }
  const TListeApi& Liste() const { return liste_; }

  // -- Caret and selection (byte offsets into the list text) --
  std::size_t Curseur() const { return texte_.Curseur(); }
  std::size_t Ancre() const { return texte_.Ancre(); }
  bool ASelection() const { return texte_.ASelection(); }
  std::size_t DebutSelection() const { return texte_.DebutSelection(); }
  std::size_t FinSelection() const { return texte_.FinSelection(); }
  // Moves the caret to `position` (kept in the text, off the middle of a CR
  // LF pair) and scrolls it into view; with `etend`, the selection runs
  // from the anchor to it, else the anchor follows.
  void PlaceCurseur(std::size_t position, bool etend = false) {
    texte_.PlaceCurseur(position, etend);
  }
  // The selected bytes.
  std::string Selection() const { return texte_.Selection(); }
  void SelectionneTout() { texte_.SelectionneTout(); }
  // Selects the word at `position` (letters, digits and "_" through the
  // Windows-1252 table), or the one character there when it is not on one.
  void SelectionneMot(std::size_t position) { texte_.SelectionneMot(position); }
  void Deplace(TMouvement mouvement, bool etend);

  // -- Editing; each is one undo step, except that characters typed in a
  // row join the step before --
  // Types `octets` (Windows-1252 bytes) over the selection.
  void Tape(std::string_view octets) { texte_.Tape(octets); }
  // Enter: CR LF over the selection.
  void NouvelleLigne() { texte_.NouvelleLigne(); }
  // Delete or Backspace, by character or by word (TTexteEdite::TEffacement);
  // a selection goes as a whole.
  void Efface(TTexteEdite::TEffacement effacement) { texte_.Efface(effacement); }
  void SupprimeSelection() { texte_.SupprimeSelection(); }
  // Copy and cut put the selection on the clipboard as text; nothing when
  // nothing is selected. Paste types the clipboard's text over the
  // selection, its line ends made CR LF. Each runs in time linear in the
  // size of the text moved.
  void Copie() { texte_.Copie(); }
  void Coupe() { texte_.Coupe(); }
  void Colle() { texte_.Colle(); }
  // A selection the user has made (a drag ended, a word double-clicked,
  // keys) becomes the primary selection; a middle click at `position`
  // types the primary selection's text there.
  void PublieSelection() { texte_.PublieSelection(); }
  void CollePrimaire(std::size_t position) { texte_.CollePrimaire(position); }
  void Annule() { texte_.Annule(); }
  void Refait() { texte_.Refait(); }
  bool PeutAnnuler() const { return texte_.PeutAnnuler(); }

  // -- The view --
  int HauteurLigne() const { return geometrie_.HauteurLigne(); }
  int Ascendante() const { return geometrie_.Ascendante(); }
  // Whole lines the view holds, at least 1.
  int LignesPleines() const { return geometrie_.LignesPleines(); }
  std::size_t PremiereLigne() const { return geometrie_.PremiereLigne(); }
  const TDefilement& Defilement() const { return geometrie_.Defilement(); }
  // The user moved a scroll bar: the positions are kept within the ranges.
  void DefileVers(int vertical, int horizontal) { geometrie_.DefileVers(vertical, horizontal); }
  // The text offset nearest to a point of the view; points above or below
  // the text give its first or last line.
  std::size_t PositionA(int x, int y) const { return geometrie_.PositionA(x, y); }
  // The caret's rectangle in the view, or an empty one when its line is not in view.
  TRectangle RectangleCurseur() const { return geometrie_.RectangleCurseur(Curseur()); }

  // -- Painting, for the shell's paint handler --
  // Calls `morceau` with the visible runs of display line `ligne`, broken
  // at tabs and at the edges of the selection, and returns the line's width
  // in 1/64 pixel (estimated past the view's right edge).
  long long DecoupeLigne(std::size_t ligne,
                         const std::function<void(const TMorceau&)>& morceau) const {
    return geometrie_.DecoupeLigne(ligne, DebutSelection(), FinSelection(), morceau);
  }
  // The selection's background on display line `ligne`: [x1, x2) in 1/64
  // pixel from the view's left edge; false when the line shows none. A
  // selected line end shows as the width of a blank after the text.
  bool FondSelection(std::size_t ligne, long long& x1, long long& x2) const {
    return geometrie_.FondSelection(ligne, DebutSelection(), FinSelection(), x1, x2);
  }
  // After a paint: the widest line it drew. A line wider than the width
  // estimated widens the horizontal range, after the paint.
  void LignesPeintes(long long plusLarge);

  // -- What the shell tells --
  // The view's size changed.
  void Redimensionne() { geometrie_.MetAJourBarres(); }
  // The font changed: measures taken again, the width estimated again.
  void PoliceChangee();
  // The deferred work IVuePane::DemandeRafraichissement asked for, and
  // the scroll ranges a batch's end left behind.
  void Rafraichit();

  // Whether a byte counts as a letter of a word (letters, digits and "_" of
  // the Windows-1252 table).
  static bool EstCaractereDeMot(unsigned char octet) {
    return TTexteEdite::EstCaractereDeMot(octet);
  }

 private:
  // TListeApi::IObservateur
  void ListeModifiee(std::size_t premiereLigne) override;
  void MiseAJourTerminee() override;
  void TexteRemplace() override;
  // TTexteEdite::IObservateur
  void CurseurPlace() override;
  void TexteEdite(std::size_t position, std::size_t longueur) override;

  std::size_t Destination(TMouvement mouvement, long long x) const;
  void RafraichitBarres();
  void Invalide(std::size_t premiere);
  void DemandeRafraichissement();

  TListeApi liste_;
  TTexteEdite texte_{liste_, *this};
  TGeometrieVue geometrie_{liste_};
  bool rafraichissementPrevu_ = false;  // a deferred refresh is asked for
  bool modifieDansLot_ = false;         // the open batch update changed the text
  std::size_t premiereDuLot_ = static_cast<std::size_t>(-1);     // first line it changed
  std::size_t premiereModifiee_ = static_cast<std::size_t>(-1);  // first line changed by the list
  long long xVoulu_ = -1;                      // the column Up and Down keep, or -1
  TCadence cadenceBarres_{kIntervalleBarres};  // the ranges' pace at batch ends
};

}  // namespace vorsil
