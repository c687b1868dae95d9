#pragma once

#include <QAbstractScrollArea>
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

  // One user edit, kept for undo and redo.
  struct TEdition {
    std::size_t position;
    std::string retire;
    std::string insere;
  };

  void Edite(std::size_t position, std::size_t longueur, const std::string& texte);
  void MetAJourBarres();
  void RendVisible();

  vorsil::TListeApi liste_;
  std::size_t curseur_ = 0;
  std::size_t ancre_ = 0;
  bool editionPropre_ = false;  // the change in progress is the user's
  std::vector<TEdition> annulables_;
  std::vector<TEdition> refaisables_;
  int dessins_ = 0;
};
