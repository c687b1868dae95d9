#include "Etiquette.h"

#include "Texte.h"

namespace vorsil::win32 {

TEtiquette::~TEtiquette() {
  if (mesure_ != nullptr) ::DeleteDC(mesure_);
}

void TEtiquette::CreeEtiquette(TCreation creation) {
  creation.classe = L"STATIC";
  creation.style |= WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
  Cree(creation);
  texte_ = std::string(creation.texte);
  // A build sets the labels after every entry: the text is measured on a
  // device context of the label's own, kept with the font selected.
  mesure_ = ::CreateCompatibleDC(nullptr);
  ::SelectObject(mesure_,
                 creation.police != nullptr ? creation.police : ::GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW tm{};
  ::GetTextMetricsW(mesure_, &tm);
  hauteur_ = tm.tmHeight;
}

void TEtiquette::SetText(std::string_view texte) {
  if (texte == texte_) return;
  texte_ = std::string(texte);
  const std::wstring large = VersUtf16(texte);
  ::SetWindowTextW(Hwnd(), large.c_str());
  SIZE taille{};
  ::GetTextExtentPoint32W(mesure_, large.c_str(), static_cast<int>(large.size()), &taille);
  if (taille.cx == largeur_) return;
  largeur_ = taille.cx;
  // Shrinking uncovers some of the parent, which the move has it repaint.
  ::SetWindowPos(Hwnd(), nullptr, 0, 0, largeur_, hauteur_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TEtiquette::Repaint() {
  ::UpdateWindow(::GetParent(Hwnd()));
  ::UpdateWindow(Hwnd());
}

}  // namespace vorsil::win32
