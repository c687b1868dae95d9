#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace vorsil::win32 {

class TPaneAccessible;
class TPaneListe;

// What a list pane tells assistive technology: it answers WM_GETOBJECT for
// the client area with the pane's accessible object (TPaneAccessible, made
// at the first question), and tells the changes with NotifyWinEvent: the
// caret's place (EVENT_OBJECT_LOCATIONCHANGE, OBJID_CARET) at each move,
// and the value (EVENT_OBJECT_VALUECHANGE: the caret's line) when it is no
// longer the one last told, looked at after each move of the caret and,
// once per turn of the message loop, after a change of the text (a build
// changes the list once per entry, and leaves the value as it is). Owned
// by the pane.
class TAccessibilitePane {
 public:
  // The message the pane posts itself to tell a change of the text.
  static constexpr UINT kAnnonce = WM_APP + 2;

  explicit TAccessibilitePane(const TPaneListe& pane) : pane_(pane) {}
  // Disconnects the object: a client that still holds it gets errors.
  ~TAccessibilitePane();
  TAccessibilitePane(const TAccessibilitePane&) = delete;
  TAccessibilitePane& operator=(const TAccessibilitePane&) = delete;

  // The name a screen reader says, Windows-1252 bytes.
  void SetNom(std::string_view octets);
  const std::wstring& Nom() const { return nom_; }

  // WM_GETOBJECT for OBJID_CLIENT: the object, marshalled for the asker.
  LRESULT Repond(WPARAM w);
  void CurseurDeplace();
  // The text changed: kAnnonce is posted once until Annonce runs.
  void TexteChange();
  void Annonce();

 private:
  void Notifie(DWORD evenement, LONG objet) const;
  std::u16string Valeur() const;
  void DitValeur();

  const TPaneListe& pane_;
  TPaneAccessible* objet_ = nullptr;
  std::wstring nom_;
  std::u16string valeur_;  // the value last told
  bool annoncePrevue_ = false;
};

}  // namespace vorsil::win32
