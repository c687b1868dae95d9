/*
 * Forwards an extractor's status text to a label, decoding it and resizing the label.
 */
#include "EtiquetteQt.h"

#include "EtiquetteEtat.h"
#include "TexteQt.h"

void TEtiquetteQt::SetText(std::string_view texte) {
  label_->setText(vorsil::VersTexteQt(texte));
  label_->adjustSize();
}

void TEtiquetteQt::Repaint() {
  label_->RepeintSiPerimee();
}
