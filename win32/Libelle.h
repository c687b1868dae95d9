#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Etiquette.h"
#include "Wnd.h"

namespace vorsil::win32 {

// A label of the status line: one line of plain text (no mnemonic) on the
// parent's colour, drawn by the label itself from the text it keeps, so
// that a build, which sets it after every entry, costs one paint and no
// call to the system for the text. It sizes itself to its text: the
// window grows and narrows with it (its height is the font's). As an
// extractor output, Repaint has it on screen at once. WM_SETFONT gives it
// another font, in which it is measured and sized again.
// WM_GETTEXT answers its text, for tools that read windows.
class TLibelle : public TWnd, public vorsil::IEtiquette {
 public:
  TLibelle() = default;
  ~TLibelle() override;

  void CreeLibelle(TCreation creation);
  void CreeControle(const TCreation& creation) override { CreeLibelle(creation); }
  void SetText(std::string_view texte) override;
  void Repaint() override;
  const std::string& Texte() const { return texte_; }

  // Runs with the label's new width each time it sizes itself to a text or
  // a font.
  std::function<void(int largeur)> OnLargeur;

 protected:
  LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l) override;

 private:
  void Mesure();
  void AjusteLargeur();
  void Peint();
  void Dessine(HDC dc);

  std::string texte_;
  std::wstring affiche_;  // the text as UTF-16
  HFONT police_ = nullptr;
  HDC mesure_ = nullptr;  // measures the text, with the font selected
  int hauteur_ = 13;
  int largeur_ = 0;                  // the window's width
  bool perime_ = false;              // the text on screen is not the label's
  bool invalidationPrevue_ = false;  // a paint is asked for at the next turn of the loop
  int avances_[256] = {};            // advance of each byte's character
};

}  // namespace vorsil::win32
