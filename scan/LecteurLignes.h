#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "LecteurOctets.h"
#include "TamponOctets.h"

namespace vorsil {

// Reads the lines of a source file in large blocks. A line ends at LF; a CR
// right before that LF goes with it; any other CR is dropped; a byte 26 at
// the start of a line ends the file; a last line without a line end counts;
// lines have no length limit. Holds one block and, when a line spans
// blocks or loses a CR, one copy of that line (grown without copies, so a
// line of N bytes costs about N bytes).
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
  // Passes over the lines that do not contain `mot` (not empty) and sets
  // `ligne` to the next one that does, valid until the next call; false at
  // the end of the file. Gives the same lines, reads the same blocks in the same order and
  // throws at the same point as a loop of FinDeFichier and LitLigne that
  // keeps the lines holding `mot`; blocks without CR and 26 are searched
  // whole instead of line by line.
  bool LigneAvec(std::string_view mot, std::string_view& ligne);

 private:
  bool Remplit();
  std::string_view SansCr(std::string_view ligne, bool finParLf);
  bool SauteBlocSimple(std::string_view mot);

  IFichierLu& fichier_;
  std::size_t taille_;
  std::unique_ptr<char[]> bloc_;
  std::size_t debut_ = 0;
  std::size_t fin_ = 0;
  bool blocAvecCr_ = false;
  bool blocSimple_ = false;  // no CR and no 26 in the block
  bool epuise_ = false;
  TTamponOctets ligne_;
};

}  // namespace vorsil
