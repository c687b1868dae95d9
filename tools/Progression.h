#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "Cadence.h"
#include "Etiquette.h"

namespace vorsil::outil {

// The harvest's status line on a terminal: the running count and the file
// being read, redrawn on standard error at most ten times a second. Serves
// as the extractor's count output; does nothing when `actif` is false.
// The line is cleared with an escape where the terminal obeys escapes
// (`echappements`), with blanks where it does not.
class TProgression : public IEtiquette {
 public:
  TProgression(bool actif, bool echappements) : actif_(actif), echappements_(echappements) {}
  void SetText(std::string_view texte) override;
  void Repaint() override;
  // The file the harvest is reading now.
  void Fichier(std::string_view chemin);
  // Erases the status line.
  void Termine();

 private:
  void Dessine(bool force);

  bool actif_;
  bool echappements_;
  std::size_t largeur_ = 0;  // the characters of the line shown
  std::string compte_ = "0";
  std::string fichier_;
  TCadence cadence_{std::chrono::milliseconds(100)};
  bool affiche_ = false;
};

}  // namespace vorsil::outil
