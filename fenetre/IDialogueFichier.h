#pragma once

#include <optional>
#include <string>

#include "ReglagesDialogue.h"

namespace vorsil {

// What a file dialog returns when the user confirms a path.
struct TCheminChoisi {
  std::string hote;     // the path as the file system takes it (host bytes)
  std::string affiche;  // the same path as the dialog showed it (Windows-1252), for messages
  int filtre = 1;       // the filter entry selected at the end, from 1
};

// A modal file dialog of the system, built from `reglages` (kind, filter,
// selected entry, proposed name, default extension, start folder; see
// TReglagesDialogue for their meaning). Returns the confirmed path, or
// nothing when the user cancelled. A name typed without an extension gets
// DefaultExt; the named file and its folder need not exist; a save dialog
// replaces an existing file without a question. It reads no file's
// contents. Throws nothing of its own.
class IDialogueFichier {
 public:
  virtual ~IDialogueFichier() = default;
  virtual std::optional<TCheminChoisi> Execute(const TReglagesDialogue& reglages) = 0;
};

}  // namespace vorsil
