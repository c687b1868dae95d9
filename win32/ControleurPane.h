#pragma once

#include <windows.h>

#include <cstddef>

namespace vorsil::win32 {

class TPaneListe;

// What drives a pane's keyboard and mouse: the editing model (caret,
// selection, moves, typing, undo) plugs in here. The pane turns the
// system's messages into these calls and paints what the list holds; the
// controller changes the list and the view through the pane's operations.
class IControleurPane {
 public:
  virtual ~IControleurPane() = default;

  enum class TSouris { Appui, Deplacement, Relache, DoubleClic };

  // A key pressed (virtual-key code) with Shift and Ctrl; true when handled.
  virtual bool Touche(TPaneListe& pane, UINT touche, bool maj, bool ctrl) = 0;
  // A character typed, already a byte of the Windows-1252 table ("?" for
  // one the table cannot hold); true when handled.
  virtual bool Caractere(TPaneListe& pane, unsigned char octet) = 0;
  // The left button at display line `ligne`, `x` pixels from the text's
  // left edge (scrolling undone).
  virtual void Souris(TPaneListe& pane, TSouris genre, std::size_t ligne, int x, bool maj) = 0;
  // The selected columns [debut, fin) of display line `ligne`, to paint
  // highlighted; debut == fin when none.
  virtual void Selection(const TPaneListe& pane, std::size_t ligne, std::size_t& debut,
                         std::size_t& fin) const = 0;
  // The pane got or lost the keyboard focus.
  virtual void Focus(TPaneListe& pane, bool recu) = 0;
};

// Viewing only: the keys scroll the view (arrows, Page Up and Down, Home
// and End, Ctrl+Home and Ctrl+End), nothing is typed or selected.
class TConsultation : public IControleurPane {
 public:
  bool Touche(TPaneListe& pane, UINT touche, bool maj, bool ctrl) override;
  bool Caractere(TPaneListe&, unsigned char) override { return false; }
  void Souris(TPaneListe& pane, TSouris genre, std::size_t, int, bool) override;
  void Selection(const TPaneListe&, std::size_t, std::size_t& debut,
                 std::size_t& fin) const override {
    debut = fin = 0;
  }
  void Focus(TPaneListe&, bool) override {}
};

}  // namespace vorsil::win32
