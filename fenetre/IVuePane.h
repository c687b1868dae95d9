#pragma once

#include <array>
#include <cstddef>

namespace vorsil {

// Sub-pixel units: the editor measures x positions in 1/64 pixel, so that a
// toolkit that lays text out in fractions of a pixel (Qt) and one that uses
// whole pixels (Win32) draw the caret and the selection where the text is.
inline constexpr int kSousPixels = 64;

// What the editor needs to know of the pane's font: each byte's advance
// (through the Windows-1252 table; the tab's is not used) in 1/64 pixel, the
// line height and ascent in pixels, and the tab stop interval in 1/64 pixel.
struct TMesuresPolice {
  std::array<int, 256> avances{};
  int hauteur = 1;
  int ascendante = 0;
  int tabulation = 48 * kSousPixels;
};

// The size of the pane's text area (inside its frame and scroll bars), in pixels.
struct TTailleVue {
  int largeur = 0;
  int hauteur = 0;
};

// What a shell's pane provides to the editing model that drives it
// (TEditeurListe). Every call is made on the GUI thread; none may throw and
// none may call back into the editor synchronously, except TailleVue and
// Mesure, which only answer.
class IVuePane {
 public:
  virtual ~IVuePane() = default;

  // The font's measures; asked again after TEditeurListe::PoliceChangee.
  virtual TMesuresPolice Mesure() const = 0;
  // The text area's size now (it changes as scroll bars come and go).
  virtual TTailleVue TailleVue() const = 0;
  // The view from display line `premiere` (counted in the text, not in the
  // view) on must be painted again, through the event loop.
  virtual void Invalide(std::size_t premiere) = 0;
  // Paints the view from display line `premiere` on now, without waiting
  // for the event loop (a line below the view: none of the text area, but
  // what else of the window waits for a paint may be painted with it).
  virtual void RepeintMaintenant(std::size_t premiere) = 0;
  // The scroll ranges or positions changed (TEditeurListe::Defilement):
  // the shell shows them on its scroll bars, showing or hiding each bar as
  // its range needs, and paints the view at the new positions.
  virtual void DefilementChange() = 0;
  // The caret moved: a blinking caret shows again at once.
  virtual void CurseurDeplace() = 0;
  // Calls TEditeurListe::Rafraichit at the next turn of the event loop;
  // requests made before that turn make one call.
  virtual void DemandeRafraichissement() = 0;
  // The text changed from display line `premiere` on (each change, in a
  // batch too), for the shell to tell assistive technology; nothing by default.
  virtual void TexteChange(std::size_t premiere) { static_cast<void>(premiere); }
};

}  // namespace vorsil
