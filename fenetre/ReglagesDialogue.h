#pragma once

#include <optional>
#include <string>

namespace vorsil {

class IDialogueFichier;
struct TCheminChoisi;

// The stored settings of one file dialog component (the build dialog, the
// save dialog, the load dialog) and what it proposes at its next use.
// Paths are host bytes, texts Windows-1252 bytes.
class TReglagesDialogue {
 public:
  enum class TGenre { kOuverture, kEnregistrement };

  explicit TReglagesDialogue(TGenre genre) : Genre(genre) {}

  TGenre Genre;
  // Shown names and patterns alternating, separated by "|":
  // "TXT|*.txt|Tous|*.*"; "*.*" shows every file, ";" separates patterns.
  std::string Filter;
  int FilterIndex = 1;     // the selected filter entry, from 1
  std::string FileName;    // proposed name; after a confirmed Execute, the full path
  std::string DefaultExt;  // added to a name typed without an extension
  std::string InitialDir;  // starting folder when FileName names none that exists

  // Runs `dialogue` with these settings. On a confirmed path, keeps it as
  // FileName and the chosen filter entry as FilterIndex, and returns it;
  // nothing when the user cancelled (the settings then stay).
  std::optional<TCheminChoisi> Execute(IDialogueFichier& dialogue);
};

}  // namespace vorsil
