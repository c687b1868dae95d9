#pragma once

#include <string_view>

#include "AnalyseFichier.h"

class TEtiquetteEtat;

// A status label as an extractor output: the text (Windows-1252 bytes) is
// shown as plain text, the label sizes itself to it, and Repaint has it on
// screen at once, without waiting for the event loop (a label whose text an
// earlier repaint of the window already showed is not painted again).
class TEtiquetteQt : public vorsil::IEtiquette {
 public:
  explicit TEtiquetteQt(TEtiquetteEtat* label) : label_(label) {}
  void SetText(std::string_view texte) override;
  void Repaint() override;

 private:
  TEtiquetteEtat* label_;
};
