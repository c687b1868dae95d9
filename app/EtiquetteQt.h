#pragma once

#include <string_view>

#include "AnalyseFichier.h"

class QLabel;

// A status label as an extractor output: the text (Windows-1252 bytes) is
// shown as plain text, the label sizes itself to it, and Repaint paints it
// at once, without waiting for the event loop.
class TEtiquetteQt : public vorsil::IEtiquette {
 public:
  explicit TEtiquetteQt(QLabel* label) : label_(label) {}
  void SetText(std::string_view texte) override;
  void Repaint() override;

 private:
  QLabel* label_;
};
