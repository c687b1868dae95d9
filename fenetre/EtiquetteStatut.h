#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "Cadence.h"
#include "Etiquette.h"

namespace vorsil {

// A status label of the window, over the shell's label (an IEtiquette whose
// SetText shows a text and whose Repaint paints it at once). During a build
// the extractor sets the text and asks for a repaint after every entry,
// faster than any screen shows: Repaint paints only when the last paint is
// at least 10 ms old, and Acheve, at the end of each file, paints the final
// text if it is not on screen yet. The shell's label is given a text only
// when it is painted (or by Affiche), so an entry costs no toolkit call.
// No timer: the clock is read when a repaint is asked for.
class TEtiquetteStatut : public IEtiquette {
 public:
  using THorloge = TCadence::THorloge;
  static constexpr std::chrono::milliseconds kIntervalle{10};

  // `label` must outlive this; `horloge` gives the time (default: the steady clock).
  explicit TEtiquetteStatut(IEtiquette& label, THorloge horloge = {});

  // IEtiquette, for the extractor.
  void SetText(std::string_view texte) override;
  void Repaint() override;
  // Gives the shell's label the current text without painting it (a paint
  // of the window that follows may show it).
  void Envoie();
  // Paints the current text now unless it is already painted.
  void Acheve();
  // Shows `texte` on the shell's label at once, leaving the paint to the
  // shell's event loop (a command's own writes: the load's count, the start).
  void Affiche(std::string_view texte);
  // The text the label is to show.
  const std::string& Texte() const { return texte_; }

 private:
  void Peint();

  IEtiquette& label_;
  TCadence cadence_;  // the pace of Repaint
  std::string texte_;
  bool envoye_ = true;  // the shell's label holds texte_
  bool peint_ = true;   // ... and was asked to paint it
};

}  // namespace vorsil
