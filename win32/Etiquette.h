#pragma once

#include <string>
#include <string_view>

#include "AnalyseFichier.h"
#include "Wnd.h"

namespace vorsil::win32 {

// A label of the status line: one line of plain text (no mnemonic), sized
// to its text, on the parent's colour. As an extractor output, Repaint has
// it, and what it uncovered, on screen at once.
class TEtiquette : public TWnd, public vorsil::IEtiquette {
 public:
  TEtiquette() = default;
  ~TEtiquette() override;
  void CreeEtiquette(TCreation creation);
  void SetText(std::string_view texte) override;
  void Repaint() override;
  const std::string& Texte() const { return texte_; }

 private:
  std::string texte_;
  HDC mesure_ = nullptr;  // measures the text
  int hauteur_ = 13;
  int largeur_ = -1;
};

}  // namespace vorsil::win32
