/*
 * Turns a plain Enter key press on a push button into a click, through one event filter shared by
 * the buttons of a window.
 */
#include "EntreeBouton.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace vorsil::qt {

namespace {

bool EstEntree(const QKeyEvent& touche) {
  const bool entree = touche.key() == Qt::Key_Return || touche.key() == Qt::Key_Enter;
  // The keypad modifier is left out of this mask because the keypad's Enter carries it and would
  // otherwise be refused.
  const Qt::KeyboardModifiers autres = touche.modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                                             Qt::ShiftModifier | Qt::MetaModifier);
  return entree && autres == Qt::NoModifier;
}

}  // namespace

void TEntreeBouton::Installe(QWidget& fenetre) {
  auto* filtre = new TEntreeBouton(&fenetre);
  // The search covers the buttons that exist now, at any depth; one created later does not get the
  // filter.
  for (QPushButton* bouton : fenetre.findChildren<QPushButton*>()) {
    bouton->installEventFilter(filtre);
  }
}

bool TEntreeBouton::eventFilter(QObject* cible, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* bouton = qobject_cast<QPushButton*>(cible);
  const auto& touche = static_cast<const QKeyEvent&>(*event);
  if (bouton == nullptr || !EstEntree(touche)) return false;
  if (!touche.isAutoRepeat() && bouton->isEnabled()) bouton->click();
  // Repeats and presses on a disabled button are consumed too, so they do not travel on to the
  // parent.
  return true;
}

}  // namespace vorsil::qt
