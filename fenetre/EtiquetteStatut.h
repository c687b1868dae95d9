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
// faster than any screen shows: the label paints at most once a frame
// (kImage, one frame of a 60 Hz screen), within a file and across files.
// A text left unpainted is pending: the logic paints it at the next end of
// a file or turn of the event pump that comes after the frame's end
// (Rattrape), and at once at the end of a build and before a command runs
// (Acheve). The shell's label is given a text only when it is painted (or
// by Envoie, Affiche), so an entry costs no toolkit call. No timer: the
// clock is read when a repaint is asked for.
class TEtiquetteStatut : public IEtiquette {
 public:
  using THorloge = TCadence::THorloge;
  static constexpr std::chrono::milliseconds kImage{16};

  // `label` must outlive this; `horloge` gives the time (default: the steady clock).
  explicit TEtiquetteStatut(IEtiquette& label, THorloge horloge = {});
  void SetHorloge(THorloge horloge) { cadence_.SetHorloge(std::move(horloge)); }

  // IEtiquette, for the extractor: Repaint paints when the last paint is a
  // frame old or more.
  void SetText(std::string_view texte) override;
  void Repaint() override;
  // Whether the text waits for a paint and the frame of the last paint has
  // ended: Rattrape would paint it now.
  bool Echu() const;
  // Paints the pending text if the frame of the last paint has ended.
  void Rattrape();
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
  bool AJour() const { return envoye_ && peint_; }
  void Peint();

  IEtiquette& label_;
  TCadence cadence_;  // the pace of the paints
  std::string texte_;
  bool envoye_ = true;  // the shell's label holds texte_
  bool peint_ = true;   // ... and was asked to paint it (or its event loop will)
};

}  // namespace vorsil
