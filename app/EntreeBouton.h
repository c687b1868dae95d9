#pragma once

#include <QObject>

class QWidget;

namespace vorsil::qt {

// Enter (the main key or the keypad's) on a focused push button presses
// it, as Space does: one click per key press, none for the repeats of a
// held key. Other keys, and Enter with Ctrl, Alt or Shift, go their way.
class TEntreeBouton : public QObject {
  Q_OBJECT

 public:
  // Gives every push button of `fenetre` this behaviour; the filter is a
  // child of `fenetre` and goes with it.
  static void Installe(QWidget& fenetre);

 protected:
  bool eventFilter(QObject* cible, QEvent* event) override;

 private:
  explicit TEntreeBouton(QObject* parent) : QObject(parent) {}
};

}  // namespace vorsil::qt
