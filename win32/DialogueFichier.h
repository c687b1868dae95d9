#pragma once

// windows.h comes first: the other system headers need it.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <string>

namespace vorsil::win32 {

// A file dialog component in the manner of the open and save dialogs:
// stored settings, and Execute, which shows the system's own dialog
// (GetOpenFileNameW or GetSaveFileNameW) built from them and, when the
// user confirms, keeps the chosen path and filter entry for the next use.
// The named file, and its folder, need not exist; the save dialog replaces
// an existing file without a question; no read-only box; resizable.
class TDialogueFichier {
 public:
  enum class TGenre { Ouverture, Enregistrement };

  explicit TDialogueFichier(TGenre genre) : genre_(genre) {}

  // Shown names and patterns alternating, separated by "|" (Windows-1252).
  std::string Filter;
  int FilterIndex = 1;      // the selected filter entry, from 1
  std::wstring FileName;    // proposed name; after a confirmed Execute, the full path
  std::string DefaultExt;   // added to a name typed without an extension
  std::wstring InitialDir;  // starting folder when FileName names none

  // Runs the dialog over `proprietaire`; true when the user confirmed a
  // path (then in FileName), false when cancelled.
  bool Execute(HWND proprietaire);

 private:
  bool Montre(OPENFILENAMEW& ofn) const;

  TGenre genre_;
};

}  // namespace vorsil::win32
