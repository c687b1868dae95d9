#pragma once

#include <QWidget>
#include <string>

class QPlainTextEdit;

namespace vorsil::qt {

// The help window "Aide": one editable memo, filling the window, that holds
// the French help text, wraps at its right edge and shows no scroll bars.
// Created hidden; the main window's help button shows it and brings it to
// the front. Its close box only hides it: text, edits, caret, place and
// size stay until the program ends. It never keeps the program running.
class TFormAide : public QWidget {
  Q_OBJECT

 public:
  explicit TFormAide(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;

  // The help text as stored in the window: 30 lines of Windows-1252 bytes
  // joined by line feeds, the last line empty.
  static std::string TexteAide();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The one help window, created at start right after the main window.
extern TFormAide* FormAide;

}  // namespace vorsil::qt
