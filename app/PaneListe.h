#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFont>
#include <cstddef>
#include <string>
#include <vector>

#include "ListeApi.h"

// An editable text pane over a TListeApi, in the manner of a plain-text
// rich-edit control: one display line per line of the list text, no word
// wrap, scroll bars in both directions shown only when needed, a caret,
// selection by mouse and keyboard, copy, cut, paste, undo and redo. Bytes
// are shown and typed through the Windows-1252 table; a typed character
// the table cannot hold becomes "?". Enter inserts CR LF.
//
// The pane owns its list. Every change made through the list (append,
// clear, load, the user's edits) shows in the pane. While a batch update
// of the list is open the pane does not repaint; when the outermost batch
// update ends it repaints at once, one time.
class TPaneListe : public QAbstractScrollArea, private vorsil::TListeApi::IObservateur {
  Q_OBJECT

 public:
  explicit TPaneListe(QWidget* parent = nullptr);
  ~TPaneListe() override;

  vorsil::TListeApi& Liste() { return liste_; }
  const vorsil::TListeApi& Liste() const { return liste_; }

  // Caret and selection as byte offsets into the list text.
  std::size_t Curseur() const { return curseur_; }
  std::size_t Ancre() const { return ancre_; }
  // Moves the caret to `position` (kept off the middle of a CR LF pair);
  // with `etend`, the selection runs from the anchor to it.
  void PlaceCurseur(std::size_t position, bool etend = false);
  // The selected bytes.
  std::string Selection() const;

  // How many times the pane has painted itself (for tests and benchmarks).
  int NombreDessins() const { return dessins_; }

 public slots:
  void copy();
  void cut();
  void paste();
  void undo();
  void redo();
  void selectAll();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // TListeApi::IObservateur
  void ListeModifiee(std::size_t premiereLigne) override;
  void MiseAJourTerminee() override;

  // One user edit, kept for undo and redo: at `position`, `retire` gave
  // way to `insere` (both with their line ends as CR LF).
  struct TEdition {
    std::size_t position;
    std::string retire;
    std::string insere;
  };

  // Where a caret move goes.
  enum class TMouvement {
    kCaracterePrecedent,
    kCaractereSuivant,
    kMotPrecedent,
    kMotSuivant,
    kDebutLigne,
    kFinLigne,
    kDebutTexte,
    kFinTexte,
    kLignePrecedente,
    kLigneSuivante,
    kPagePrecedente,
    kPageSuivante,
  };

  // Editing. Edite records an undo step (typed characters in a row make
  // one); Remplace changes the list as the user's own edit, and nothing more.
  void Edite(std::size_t position, std::size_t longueur, const std::string& texte,
             bool saisie = false);
  void Remplace(std::size_t position, std::size_t longueur, const std::string& texte);
  void EditeSelection(const std::string& texte, bool saisie = false);
  void Efface(bool versLAvant, bool parMot);
  void Annule(std::vector<TEdition>& depuis, std::vector<TEdition>& vers, bool inverse);
  void AbandonneHistorique();
  void InsereSaisie(const QString& texte);
  void SelectionneMot(std::size_t position);

  // Keyboard.
  bool TraiteCommande(QKeyEvent* event);
  bool TraiteDeplacement(QKeyEvent* event);
  bool TraiteEdition(QKeyEvent* event);
  static bool EstSaisie(const QKeyEvent* event);
  bool EstRaccourciPropre(QKeyEvent* event);
  void Deplace(TMouvement mouvement, bool etend);
  std::size_t Destination(TMouvement mouvement, qreal x) const;

  // Moves over the text, as byte offsets; a CR LF pair is one step.
  std::size_t Precedent(std::size_t position) const;
  std::size_t Suivant(std::size_t position) const;
  std::size_t MotPrecedent(std::size_t position) const;
  std::size_t MotSuivant(std::size_t position) const;
  std::size_t SurLigne(long long decalage, qreal x) const;
  std::size_t HorsPaire(std::size_t position) const;
  bool EstLettre(std::size_t position) const;

  // Geometry: x is measured from the left edge of the text, before scrolling.
  int LignesPleines() const;
  std::size_t PremiereLigne() const;
  qreal Abscisse(std::size_t ligne, std::size_t colonne, qreal limite) const;
  qreal AbscisseCurseur() const;
  std::size_t ColonneA(std::size_t ligne, qreal x) const;
  std::size_t PositionA(QPoint point) const;
  qreal Avance(unsigned char octet, qreal x) const;
  QRect RectangleCurseur() const;

  // Painting. DessineLigne returns the width of the line (estimated past
  // the right edge).
  qreal DessineLigne(QPainter& peintre, std::size_t ligne, int y);
  void DessineSelection(QPainter& peintre, std::size_t ligne, int y);
  void DessineCurseur(QPainter& peintre);

  // Scroll ranges, metrics and the caret's blinking.
  void MetAJourBarres();
  void RafraichitBarres();
  void DisposeBarres();
  void EstimeLargeur(std::size_t premiereLigne);
  void ElargitA(qreal largeur);
  void ElargitLignes(std::size_t position, std::size_t longueur);
  void MetAJourMetriques();
  void RendVisible();
  void RelanceClignotement();

  vorsil::TListeApi liste_;
  std::size_t curseur_ = 0;
  std::size_t ancre_ = 0;
  bool editionPropre_ = false;          // the change in progress is the user's
  bool barresPerimees_ = false;         // the scroll ranges are behind the text
  bool rafraichissementPrevu_ = false;  // a refresh of the ranges is queued
  bool modifieDansLot_ = false;         // the open batch update changed the text
  bool disposition_ = false;            // the scroll bars are being shown or hidden
  std::size_t premiereModifiee_ = static_cast<std::size_t>(-1);  // first line changed by the list
  bool saisieFusionnable_ = false;  // the next typed character joins the last step
  std::vector<TEdition> annulables_;
  std::vector<TEdition> refaisables_;
  int dessins_ = 0;

  QFont police_;
  qreal avances_[256] = {};
  int hauteur_ = 1;  // line height in pixels
  int ascendante_ = 0;
  qreal moyenne_ = 1;  // average advance of a character, for the width estimate
  qreal tabulation_ = 48;
  qreal largeur_ = 0;     // width of the widest line known, in pixels
  qreal largeurVue_ = 0;  // widest line painted since the text was replaced
  qreal xVoulu_ = -1;     // the column Up and Down keep, or -1
  QBasicTimer clignotement_;
  bool curseurAllume_ = true;
};
