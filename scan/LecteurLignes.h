#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "LecteurOctets.h"

namespace vorsil {

// Reads the lines of a source file in large blocks. A line ends at LF; a CR
// right before that LF goes with it; any other CR is dropped; a byte 26 at
// the start of a line ends the file; a last line without a line end counts;
// lines have no length limit. Holds one block and, when a line spans
// blocks or loses a CR, a copy of that line.
class TLecteurLignes {
 public:
  static constexpr std::size_t kTailleBloc = 1u << 17;

  explicit TLecteurLignes(IFichierLu& fichier, std::size_t tailleBloc = kTailleBloc);

  // True when no byte is left, or the next byte is a 26 (always at a line
  // start here). May read a block; throws what the read throws.
  bool FinDeFichier();
  // The next line without its line end; valid until the next call. Call
  // only when FinDeFichier() is false.
  std::string_view LitLigne();

 private:
  bool Remplit();
  std::string_view SansCr(std::string_view ligne, bool finParLf);

  IFichierLu& fichier_;
  std::vector<char> bloc_;
  std::size_t debut_ = 0;
  std::size_t fin_ = 0;
  bool blocAvecCr_ = false;
  bool epuise_ = false;
  std::string ligne_;
};

}  // namespace vorsil
