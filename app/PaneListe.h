#pragma once

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QBasicTimer>
#include <QFont>
#include <QPoint>
#include <cstddef>
#include <memory>
#include <string>

#include "AnnonceTexte.h"
#include "EditeurListe.h"
#include "ListeApi.h"

namespace vorsil::qt {

// The Qt pane over a list's editing model (vorsil::TEditeurListe): it turns
// keys, the mouse, the input method and the scroll bars into calls on the
// editor, and paints what the editor holds, one display line per line of
// the list text, bytes drawn through the Windows-1252 table (a control
// character as a small box); a typed character the table cannot hold
// becomes "?". Enter inserts CR LF. Where the window system has a primary
// selection (X11), a selection made by a drag, a double click or the keys
// becomes it and a middle click types it; a drag held outside the text
// area goes on scrolling while the button is down. The editor decides what
// to repaint and when: no paint while a batch update of the list is open,
// one at once when the outermost ends.
class TPaneListe : public QAbstractScrollArea,
                   private vorsil::IVuePane,
                   private QAccessible::ActivationObserver {
  Q_OBJECT

 public:
  // A pane over `editeur`, which must outlive it.
  explicit TPaneListe(vorsil::TEditeurListe& editeur, QWidget* parent = nullptr);
  // A pane over an editor of its own.
  explicit TPaneListe(QWidget* parent = nullptr);
  ~TPaneListe() override;

  vorsil::TEditeurListe& Editeur() { return *editeur_; }
  vorsil::TListeApi& Liste() { return editeur_->Liste(); }
  const vorsil::TListeApi& Liste() const { return editeur_->Liste(); }

  // Caret and selection as byte offsets into the list text.
  std::size_t Curseur() const { return editeur_->Curseur(); }
  std::size_t Ancre() const { return editeur_->Ancre(); }
  void PlaceCurseur(std::size_t position, bool etend = false) {
    editeur_->PlaceCurseur(position, etend);
  }
  std::string Selection() const { return editeur_->Selection(); }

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
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool event(QEvent* event) override;

 private:
  // vorsil::IVuePane
  vorsil::TMesuresPolice Mesure() const override;
  vorsil::TTailleVue TailleVue() const override;
  void Invalide(std::size_t premiere) override;
  void RepeintMaintenant(std::size_t premiere) override;
  void DefilementChange() override;
  void CurseurDeplace() override;
  void DemandeRafraichissement() override;
  void TexteChange(std::size_t premiere) override;

  void Initialise();
  // QAccessible::ActivationObserver: assistive technology that starts
  // listening reads the text as it stands; changes are told from there.
  void accessibilityActiveChanged(bool actif) override;
  // Assistive technology told of a caret move or a selection change, and
  // of the text changed since the last turn of the event loop.
  void AnnonceCurseur();
  void AnnonceTexte();
  void InsereSaisie(const QString& texte);

  // Keyboard: the keys of the panes' table (fenetre/Clavier.h), and text.
  static bool EstSaisie(const QKeyEvent* event);
  static bool EstRaccourciPropre(QKeyEvent* event);
  std::size_t PositionA(QPoint point) const;
  void Glisse(QPoint point);
  void PasDeGlissement();

  // Painting; DessineLigne returns the width of the line in 1/64 pixel.
  long long DessineLigne(QPainter& peintre, std::size_t ligne, int y);
  void DessineSelection(QPainter& peintre, std::size_t ligne, int y);
  void DessineCurseur(QPainter& peintre);
  QRect RectangleCurseur() const;

  void AgenceBarres();
  void MetAJourPolice();
  void RelanceClignotement();

  std::unique_ptr<vorsil::TEditeurListe> propre_;  // the editor when the pane has its own
  vorsil::TEditeurListe* editeur_;
  std::unique_ptr<vorsil::IPressePapiers> pressePapiers_;
  std::unique_ptr<vorsil::IPressePapiers> primaire_;  // X11's primary selection, where there is one
  bool disposition_ = false;                          // the scroll bars are being shown or hidden
  bool applique_ = false;  // the editor's positions are being put on the scroll bars
  int dessins_ = 0;
  QFont police_;
  QBasicTimer clignotement_;
  QBasicTimer glissement_;  // the steps of a drag held outside the text area
  QPoint glisse_;           // where that drag's pointer is
  bool curseurAllume_ = true;
  std::size_t debutAnnonce_ = 0;  // the selection last announced, in text units
  std::size_t finAnnonce_ = 0;
  std::size_t changeeDepuis_ = static_cast<std::size_t>(-1);  // first line changed, not yet told
  vorsil::TAnnonceTexte annonce_;  // the text assistive technology was told
};

}  // namespace vorsil::qt
