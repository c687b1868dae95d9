#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string_view>

namespace vorsil::win32 {

// A place in the parent's client area, in pixels.
struct TPlace {
  int x = 0;
  int y = 0;
  int largeur = 0;
  int hauteur = 0;
};

// What a window is created from, as named fields.
struct TCreation {
  HWND parent = nullptr;
  const wchar_t* classe = nullptr;  // a system class, or one of TWnd::Enregistre
  std::string_view texte;           // caption, Windows-1252 bytes
  TPlace place;
  DWORD style = 0;
  DWORD styleEtendu = 0;
  int id = 0;  // control id, for the dialog manager; 0 for a top window
  HFONT police = nullptr;
};

// A window of this program: the HWND and one virtual window procedure.
// Windows of the program's own classes and the system's controls alike
// reach ProcedureFenetre through one entry that runs behind LimiteErreurs,
// so no exception crosses the system's dispatch. WM_COMMAND sent by a
// child control is handed to that child's Notification.
class TWnd {
 public:
  TWnd() = default;
  virtual ~TWnd();
  TWnd(const TWnd&) = delete;
  TWnd& operator=(const TWnd&) = delete;

  // Creates the window; throws std::runtime_error when the system refuses.
  void Cree(const TCreation& creation);
  // Creates the window as a control of its kind (a button as a tab stop,
  // a pane with its scroll bars...); the default is Cree.
  virtual void CreeControle(const TCreation& creation) { Cree(creation); }
  HWND Hwnd() const { return hwnd_; }
  // The TWnd of `hwnd`, or nullptr for a window that is not one.
  static TWnd* De(HWND hwnd);
  // Registers a window class of the program's own, once.
  static void Enregistre(const wchar_t* classe, HCURSOR curseur, HBRUSH fond, UINT style = 0);

  // Moves and sizes the window. Its old pixels are not copied to its new
  // place: it is painted whole there, so that a window made smaller and
  // larger again shows no stale copies.
  void Place(const TPlace& place);
  void SetText(std::string_view texte);

 protected:
  // The window procedure; the default hands WM_COMMAND to the child that
  // sent it, and the rest to the class's own procedure.
  virtual LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l);
  // A notification code sent by this control to its parent (BN_CLICKED...).
  virtual void Notification(UINT code) { (void)code; }
  LRESULT Defaut(UINT message, WPARAM w, LPARAM l);

 private:
  static LRESULT CALLBACK Entree(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  void Attache(HWND hwnd);

  HWND hwnd_ = nullptr;
  WNDPROC procedureSysteme_ = nullptr;  // a system control's own procedure
};

// One message a window of class T handles in its table of handlers: a
// message it answers 0 to runs `fait`; one whose answer counts, `repond`.
template <class T>
struct TGestionnaire {
  UINT message;
  void (*fait)(T& fenetre, WPARAM w, LPARAM l);
  LRESULT (*repond)(T& fenetre, WPARAM w, LPARAM l) = nullptr;
};

// Runs the handler of `message` in `table` for `fenetre`: its answer, or
// nothing when the table has none for that message.
template <class T>
std::optional<LRESULT> Traite(std::span<const TGestionnaire<T>> table, T& fenetre, UINT message,
                              WPARAM w, LPARAM l) {
  for (const TGestionnaire<T>& g : table) {
    if (g.message != message) continue;
    if (g.repond != nullptr) return g.repond(fenetre, w, l);
    g.fait(fenetre, w, l);
    return 0;
  }
  return std::nullopt;
}

}  // namespace vorsil::win32
