#pragma once

// windows.h comes first: the other system headers need it.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <optional>
#include <string>
#include <string_view>

#include "IDialogueFichier.h"

namespace vorsil::win32 {

// The file dialogs of the window's logic: each Execute shows the system's
// own dialog (GetOpenFileNameW or GetSaveFileNameW) over the owner window,
// built from the settings given (filter, selected entry, proposed name,
// default extension, start folder); the default extension is added as
// AvecExtensionParDefaut says, whichever dialog the system has. The named file, and its folder,
// need not exist; the save dialog replaces an existing file without a question; no read-only box;
// resizable. The confirmed path comes back as the file system's ANSI functions take it and as the
// dialog showed it, through the Windows-1252 table. What a file dialog confirms for `chemin` with
// the default extension `extension`: a name typed without an extension (nothing after a "." in its
// last part) for a file that does not exist gets "." + `extension`; an existing file, a name with
// an extension, or an empty `extension` leave `chemin` as it is.
std::wstring AvecExtensionParDefaut(const std::wstring& chemin, std::wstring_view extension);

class TDialogueWin32 : public vorsil::IDialogueFichier {
 public:
  // The window the dialogs are modal to; nullptr: none.
  void SetProprietaire(HWND proprietaire) { proprietaire_ = proprietaire; }

  std::optional<vorsil::TCheminChoisi> Execute(const vorsil::TReglagesDialogue& reglages) override;

 private:
  HWND proprietaire_ = nullptr;
};

}  // namespace vorsil::win32
