#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "IPressePapiers.h"
#include "PompeCadencee.h"

// The Win32 parts of the window's shell that the logic and the editors
// call (Coquille.h, IPressePapiers.h); the error box, the dialogs, the
// labels, the panes and the help window have their own files.
namespace vorsil::win32 {

// The event pump: the shared pacing (vorsil::TPompeCadencee) over every
// message waiting in the thread's queue, with the dialog manager's keys for
// the main window (VideFileMessages); between two of those passes a call
// does nothing, since the labels paint themselves and every other paint
// waits in the queue for the next pass.
class TPompeWin32 : public vorsil::TPompeCadencee {
 public:
  // `horloge` gives the time (default: the steady clock).
  explicit TPompeWin32(THorloge horloge = {});
  void SetDialogue(HWND dialogue) { dialogue_ = dialogue; }

 private:
  HWND dialogue_ = nullptr;
};

// The Windows clipboard as the editors' text: CF_UNICODETEXT through the
// Windows-1252 table, line ends as CR LF both ways (the editor makes any
// other line end it reads CR LF). A clipboard another program holds open
// is tried again a few times, then left: the copy or paste does nothing.
class TPressePapiersWin32 : public vorsil::IPressePapiers {
 public:
  // The window that owns what is written (a pane).
  void SetProprietaire(HWND proprietaire) { proprietaire_ = proprietaire; }
  void Ecrit(std::string_view texte) override;
  std::string Lit() override;

 private:
  bool Ouvre() const;

  HWND proprietaire_ = nullptr;
};

}  // namespace vorsil::win32
