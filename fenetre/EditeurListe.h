#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Cadence.h"
#include "IPressePapiers.h"
#include "IVuePane.h"
#include "ListeApi.h"

namespace vorsil {

// The editing model of a list pane, without a toolkit, in the manner of a
// plain-text rich-edit control: one display line per line of the list text,
// no word wrap, a caret and an anchor (byte offsets, never inside a CR LF
// pair), moves by character, word, line and page, typing, deleting, cut,
// copy and paste as text, undo and redo, and the arithmetic of the view
// (columns, lines in view, scroll positions) from the font measures the
// view gives. The shell's pane (IVuePane) turns its toolkit's events into
// calls here and paints what this holds; this tells it what to repaint.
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
class TEditeurListe : private TListeApi::IObservateur {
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

  // The scroll bars' state: vertical in display lines, horizontal in pixels.
  struct TDefilement {
    int vertical = 0;
    int maxVertical = 0;
    int pageVerticale = 1;
    int horizontal = 0;
    int maxHorizontal = 0;
    int pageHorizontale = 1;
    int pasHorizontal = 1;
  };

  // A rectangle of the view, in pixels.
  struct TRectangle {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
    bool Vide() const { return largeur <= 0 || hauteur <= 0; }
  };

  // A run of one display line drawn in one colour: bytes to draw at x
  // (1/64 pixel from the view's left edge), selected or not.
  struct TMorceau {
    std::string_view octets;
    long long x = 0;
    bool choisi = false;
  };

  // Pixels between the view's edges and the text, and the caret's width.
  static constexpr int kMargeGauche = 2;
  static constexpr int kMargeHaut = 1;
  static constexpr int kLargeurCurseur = 1;

  TEditeurListe();
  ~TEditeurListe() override;
  TEditeurListe(const TEditeurListe&) = delete;
  TEditeurListe& operator=(const TEditeurListe&) = delete;

  // The view this editor drives (nullptr: none; the editor then works on a
  // view of one line of no width). Takes its measures.
  void SetVue(IVuePane* vue);
  // The clock the scroll ranges' pace is read from (default: the steady clock).
  using THorloge = TCadence::THorloge;
  void SetHorloge(THorloge horloge) { cadenceBarres_.SetHorloge(std::move(horloge)); }
  static constexpr std::chrono::milliseconds kIntervalleBarres{10};

  // The clipboard that copy, cut and paste use (nullptr: none).
  void SetPressePapiers(IPressePapiers* pressePapiers) { pressePapiers_ = pressePapiers; }

  TListeApi& Liste() { return liste_; }
  const TListeApi& Liste() const { return liste_; }

  // -- Caret and selection (byte offsets into the list text) --
  std::size_t Curseur() const { return curseur_; }
  std::size_t Ancre() const { return ancre_; }
  bool ASelection() const { return curseur_ != ancre_; }
  std::size_t DebutSelection() const { return curseur_ < ancre_ ? curseur_ : ancre_; }
  std::size_t FinSelection() const { return curseur_ < ancre_ ? ancre_ : curseur_; }
  // Moves the caret to `position` (kept in the text, off the middle of a CR
  // LF pair) and scrolls it into view; with `etend`, the selection runs
  // from the anchor to it, else the anchor follows.
  void PlaceCurseur(std::size_t position, bool etend = false);
  // The selected bytes.
  std::string Selection() const;
  void SelectionneTout();
  // Selects the word at `position` (letters, digits and "_" through the
  // Windows-1252 table), or the one character there when it is not on one.
  void SelectionneMot(std::size_t position);
  void Deplace(TMouvement mouvement, bool etend);

  // -- Editing; each is one undo step, except that characters typed in a
  // row join the step before --
  // Types `octets` (Windows-1252 bytes) over the selection.
  void Tape(std::string_view octets);
  // Enter: CR LF over the selection.
  void NouvelleLigne();
  // Delete (`versLAvant`) or Backspace, by character or by word (Ctrl); a
  // selection goes as a whole.
  void Efface(bool versLAvant, bool parMot);
  void SupprimeSelection();
  // Copy and cut put the selection on the clipboard as text; nothing when
  // nothing is selected. Paste types the clipboard's text over the
  // selection, its line ends made CR LF. Each runs in time linear in the
  // size of the text moved.
  void Copie();
  void Coupe();
  void Colle();
  void Annule();
  void Refait();
  bool PeutAnnuler() const { return !annulables_.empty(); }

  // -- The view --
  int HauteurLigne() const { return mesures_.hauteur; }
  int Ascendante() const { return mesures_.ascendante; }
  // Whole lines the view holds, at least 1.
  int LignesPleines() const;
  std::size_t PremiereLigne() const { return static_cast<std::size_t>(defilement_.vertical); }
  const TDefilement& Defilement() const { return defilement_; }
  // The user moved a scroll bar: the positions are kept within the ranges.
  void DefileVers(int vertical, int horizontal);
  // The text offset nearest to a point of the view; points above or below
  // the text give its first or last line.
  std::size_t PositionA(int x, int y) const;
  // The caret's rectangle in the view, or an empty one when its line is not in view.
  TRectangle RectangleCurseur() const;

  // -- Painting, for the shell's paint handler --
  // Calls `morceau` with the visible runs of display line `ligne`, broken
  // at tabs and at the edges of the selection, and returns the line's width
  // in 1/64 pixel (estimated past the view's right edge).
  long long DecoupeLigne(std::size_t ligne,
                         const std::function<void(const TMorceau&)>& morceau) const;
  // The selection's background on display line `ligne`: [x1, x2) in 1/64
  // pixel from the view's left edge; false when the line shows none. A
  // selected line end shows as the width of a blank after the text.
  bool FondSelection(std::size_t ligne, long long& x1, long long& x2) const;
  // After a paint: the widest line it drew. A line wider than the width
  // estimated widens the horizontal range, after the paint.
  void LignesPeintes(long long plusLarge);

  // -- What the shell tells --
  // The view's size changed.
  void Redimensionne();
  // The font changed: measures taken again, the width estimated again.
  void PoliceChangee();
  // The deferred work IVuePane::DemandeRafraichissement asked for, and
  // the scroll ranges a batch's end left behind.
  void Rafraichit();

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

  // TListeApi::IObservateur
  void ListeModifiee(std::size_t premiereLigne) override;
  void MiseAJourTerminee() override;
  void TexteRemplace() override;

  void Edite(std::size_t position, std::size_t longueur, std::string_view texte,
             bool saisie = false);
  void Remplace(std::size_t position, std::size_t longueur, std::string_view texte);
  void EditeSelection(std::string_view texte, bool saisie = false);
  void Reprend(std::vector<TEdition>& depuis, std::vector<TEdition>& vers, bool inverse);
  void AbandonneHistorique();

  std::size_t Destination(TMouvement mouvement, long long x) const;
  std::size_t Precedent(std::size_t position) const;
  std::size_t Suivant(std::size_t position) const;
  std::size_t MotPrecedent(std::size_t position) const;
  std::size_t MotSuivant(std::size_t position) const;
  std::size_t SurLigne(long long decalage, long long x) const;
  std::size_t HorsPaire(std::size_t position) const;
  bool EstLettre(std::size_t position) const;

  long long Avance(unsigned char octet, long long x) const;
  long long Abscisse(std::size_t ligne, std::size_t colonne, long long limite) const;
  long long AbscisseCurseur() const;
  std::size_t ColonneA(std::size_t ligne, long long x) const;
  TTailleVue Taille() const;

  void MetAJourBarres();
  void RafraichitBarres();
  void EstimeLargeur(std::size_t premiereLigne);
  void ElargitA(long long largeur);
  void ElargitLignes(std::size_t position, std::size_t longueur);
  void PrendMesures();
  void RendVisible();
  void FixeDefilement(int vertical, int horizontal);
  void Invalide(std::size_t premiere);
  void DemandeRafraichissement();

  TListeApi liste_;
  IVuePane* vue_ = nullptr;
  IPressePapiers* pressePapiers_ = nullptr;
  std::size_t curseur_ = 0;
  std::size_t ancre_ = 0;
  bool editionPropre_ = false;          // the change in progress is the user's
  bool barresPerimees_ = false;         // the scroll ranges are behind the text
  bool rafraichissementPrevu_ = false;  // a deferred refresh is asked for
  bool modifieDansLot_ = false;         // the open batch update changed the text
  std::size_t premiereDuLot_ = static_cast<std::size_t>(-1);     // first line it changed
  std::size_t premiereModifiee_ = static_cast<std::size_t>(-1);  // first line changed by the list
  bool saisieFusionnable_ = false;  // the next typed character joins the last step
  std::vector<TEdition> annulables_;
  std::vector<TEdition> refaisables_;

  TMesuresPolice mesures_;
  long long moyenne_ = kSousPixels;  // average advance, for the width estimate
  long long tabulation_ = 48 * kSousPixels;
  long long largeur_ = 0;     // width of the widest line known
  long long largeurVue_ = 0;  // widest line painted since the text was replaced
  long long xVoulu_ = -1;     // the column Up and Down keep, or -1
  TDefilement defilement_;
  TCadence cadenceBarres_{kIntervalleBarres};  // the ranges' pace at batch ends
};

}  // namespace vorsil
