// Reads the running main window "Form1" from outside, as tools that read
// windows do, for the end-to-end checks under Wine:
//   lit_fenetre noms               every control's name, in the table's order
//   lit_fenetre texte NOM FICHIER  the text of control NOM (WM_GETTEXT), as
//                                  Windows-1252 bytes, into FICHIER
//   lit_fenetre focus              the name of the control that has the focus
//                                  (its id when the table has none), and the
//                                  title of the active window
//   lit_fenetre visible TITRE      1 when a top window TITRE is visible, else 0
//   lit_fenetre client TITRE       the client area's size and screen place,
//                                  then the window's: "WxH+X+Y outer WxH+X+Y"
//   lit_fenetre place NOM          control NOM's place in the main window's
//                                  client area: "X Y WIDTH HEIGHT"
//   lit_fenetre taille L H         gives the main window a client area of L by H
//   lit_fenetre aide FICHIER       the help window's text, as for texte
//   lit_fenetre infobulles         how many controls of the main window have a tooltip
//   lit_fenetre boite TITRE FICHIER  the message of the message box TITRE, as for texte
//   lit_fenetre selection NOM      a list pane's selection: "START END" (EM_GETSEL)
//   lit_fenetre nom TITRE FICHIER  the file name a file dialog TITRE proposes, as for texte
//   lit_fenetre montre NOM         1 when control NOM is visible, else 0
//   lit_fenetre ppp N DE           tells the main window, shown at DE dots
//                                  per inch, that its screen now has N,
//                                  proposing its client area scaled by N / DE
// NOM is a control's name in the window's table (fenetre/DescriptionFenetre),
// which gives its id. Prints to standard output; exits 1 when the window or
// the control is missing.
// windows.h comes first: commctrl.h needs it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cstdio>
#include <string>

#include "ControleParId.h"
#include "DescriptionFenetre.h"
#include "Texte.h"

namespace {

namespace description = vorsil::description;

HWND Controle(HWND form1, const wchar_t* nom) {
  return vorsil::win32::ControleParNom(form1, vorsil::win32::VersOctets(nom));
}

int Noms() {
  for (const description::TControle& c : description::kControles) {
    std::printf("%.*s\n", static_cast<int>(c.nom.size()), c.nom.data());
  }
  return 0;
}

int Texte(HWND controle, const wchar_t* fichier) {
  DWORD_PTR longueur = 0;
  if (!::SendMessageTimeoutW(controle, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 20000,
                             &longueur)) {
    return 1;
  }
  std::wstring texte(longueur + 1, L'\0');
  DWORD_PTR lus = 0;
  if (!::SendMessageTimeoutW(controle, WM_GETTEXT, texte.size(),
                             reinterpret_cast<LPARAM>(texte.data()), SMTO_ABORTIFHUNG, 20000,
                             &lus)) {
    return 1;
  }
  texte.resize(lus);
  const std::string octets = vorsil::win32::VersOctets(texte);
  FILE* sortie = _wfopen(fichier, L"wb");
  if (sortie == nullptr) return 1;
  const bool ecrit = std::fwrite(octets.data(), 1, octets.size(), sortie) == octets.size();
  return std::fclose(sortie) == 0 && ecrit ? 0 : 1;
}

int Focus(HWND form1) {
  GUITHREADINFO infos{};
  infos.cbSize = sizeof(infos);
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(form1, nullptr), &infos)) return 1;
  wchar_t titre[64] = L"";
  if (infos.hwndActive != nullptr) ::GetWindowTextW(infos.hwndActive, titre, 64);
  const int id = infos.hwndFocus != nullptr ? ::GetDlgCtrlID(infos.hwndFocus) : 0;
  const description::TControle* controle = description::ControleDId(id);
  const std::string nom = controle != nullptr ? std::string(controle->nom) : std::to_string(id);
  std::printf("%s %ls\n", nom.c_str(), titre);
  return 0;
}

int Client(HWND fenetre) {
  RECT r;
  ::GetClientRect(fenetre, &r);
  POINT coin{0, 0};
  ::ClientToScreen(fenetre, &coin);
  RECT f;
  ::GetWindowRect(fenetre, &f);
  std::printf("%ldx%ld+%ld+%ld outer %ldx%ld+%ld+%ld\n", r.right, r.bottom, coin.x, coin.y,
              f.right - f.left, f.bottom - f.top, f.left, f.top);
  return 0;
}

int Place(HWND form1, HWND controle) {
  RECT r;
  ::GetWindowRect(controle, &r);
  ::MapWindowPoints(nullptr, form1, reinterpret_cast<POINT*>(&r), 2);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return 0;
}

int Taille(HWND form1, int largeur, int hauteur) {
  RECT fenetre, client;
  ::GetWindowRect(form1, &fenetre);
  ::GetClientRect(form1, &client);
  const int l = largeur + (fenetre.right - fenetre.left) - client.right;
  const int h = hauteur + (fenetre.bottom - fenetre.top) - client.bottom;
  return ::SetWindowPos(form1, nullptr, 0, 0, l, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) ? 0
                                                                                                : 1;
}

// The text control of a message box that holds its message: the static
// control with the longest text (the icon's has none).
HWND Message(HWND boite) {
  HWND meilleur = nullptr;
  int longueur = 0;
  for (HWND h = ::GetWindow(boite, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
    wchar_t classe[16] = L"";
    ::GetClassNameW(h, classe, 16);
    const int n = ::GetWindowTextLengthW(h);
    if (::lstrcmpiW(classe, L"Static") == 0 && n > longueur) {
      meilleur = h;
      longueur = n;
    }
  }
  return meilleur;
}

// Prints a pane's selection, "start end" (byte offsets, both below 65536).
int Selection(HWND controle) {
  const LRESULT selection = ::SendMessageW(controle, EM_GETSEL, 0, 0);
  if (selection == -1) return 1;
  std::printf("%u %u\n", static_cast<unsigned>(LOWORD(selection)),
              static_cast<unsigned>(HIWORD(selection)));
  return 0;
}

// Sends the main window WM_DPICHANGED for `ppp`, with a rectangle whose
// client area is scaled by `ppp` / `actuel` (top-left corner and frame
// kept), written into its process.
int ChangePpp(HWND form1, int ppp, int actuel) {
  RECT r;
  ::GetWindowRect(form1, &r);
  DWORD processus = 0;
  ::GetWindowThreadProcessId(form1, &processus);
  HANDLE h = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processus);
  if (h == nullptr) return 1;
  void* distant = ::VirtualAllocEx(h, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  RECT client;
  ::GetClientRect(form1, &client);
  const RECT propose{r.left, r.top, r.right + ::MulDiv(client.right, ppp, actuel) - client.right,
                     r.bottom + ::MulDiv(client.bottom, ppp, actuel) - client.bottom};
  SIZE_T ecrits = 0;
  bool fait = distant != nullptr &&
              ::WriteProcessMemory(h, distant, &propose, sizeof(propose), &ecrits) &&
              ecrits == sizeof(propose);
  DWORD_PTR resultat = 0;
  fait = fait && ::SendMessageTimeoutW(form1, 0x02E0, MAKEWPARAM(ppp, ppp),
                                       reinterpret_cast<LPARAM>(distant), SMTO_ABORTIFHUNG, 20000,
                                       &resultat);
  if (distant != nullptr) ::VirtualFreeEx(h, distant, 0, MEM_RELEASE);
  ::CloseHandle(h);
  return fait ? 0 : 1;
}

// The tooltip control the main window owns, or nullptr.
HWND Infobulle(HWND form1) {
  HWND h = nullptr;
  while ((h = ::FindWindowExW(nullptr, h, L"tooltips_class32", nullptr)) != nullptr) {
    if (::GetWindow(h, GW_OWNER) == form1) return h;
  }
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring commande = argv[1];
  if (commande == L"noms") return Noms();
  if (commande == L"visible" && argc == 3) {
    HWND fenetre = ::FindWindowW(nullptr, argv[2]);
    std::printf("%d\n", fenetre != nullptr && ::IsWindowVisible(fenetre) ? 1 : 0);
    return 0;
  }
  if (commande == L"client" && argc == 3) {
    HWND fenetre = ::FindWindowW(nullptr, argv[2]);
    return fenetre != nullptr ? Client(fenetre) : 1;
  }
  if (commande == L"nom" && argc == 4) {
    HWND dialogue = ::FindWindowW(L"#32770", argv[2]);
    if (dialogue == nullptr) return 1;
    // The name's field: a combo box in the explorer-style dialog, else an edit.
    HWND champ = ::GetDlgItem(dialogue, 0x47c);
    if (champ == nullptr) champ = ::GetDlgItem(dialogue, 0x480);
    return champ != nullptr ? Texte(champ, argv[3]) : 1;
  }
  if (commande == L"boite" && argc == 4) {
    HWND boite = ::FindWindowW(L"#32770", argv[2]);
    HWND message = boite != nullptr ? Message(boite) : nullptr;
    return message != nullptr ? Texte(message, argv[3]) : 1;
  }
  HWND form1 =
      ::FindWindowW(L"TForm1", vorsil::win32::VersUtf16(description::kForm1.titre).c_str());
  if (form1 == nullptr) return 1;
  if (commande == L"focus") return Focus(form1);
  if (commande == L"infobulles") {
    HWND infobulle = Infobulle(form1);
    std::printf("%d\n", infobulle != nullptr
                            ? static_cast<int>(::SendMessageW(infobulle, TTM_GETTOOLCOUNT, 0, 0))
                            : 0);
    return 0;
  }
  if (commande == L"taille" && argc == 4) return Taille(form1, ::_wtoi(argv[2]), ::_wtoi(argv[3]));
  if (commande == L"place" && argc == 3) {
    HWND controle = Controle(form1, argv[2]);
    return controle != nullptr ? Place(form1, controle) : 1;
  }
  if (commande == L"aide" && argc == 3) {
    HWND aide = ::FindWindowW(L"TFormAide", nullptr);
    HWND memo = aide != nullptr ? ::GetWindow(aide, GW_CHILD) : nullptr;
    return memo != nullptr ? Texte(memo, argv[2]) : 1;
  }
  if (commande == L"selection" && argc == 3) {
    HWND controle = Controle(form1, argv[2]);
    return controle != nullptr ? Selection(controle) : 1;
  }
  if (commande == L"montre" && argc == 3) {
    HWND controle = Controle(form1, argv[2]);
    if (controle == nullptr) return 1;
    std::printf("%d\n", ::IsWindowVisible(controle) ? 1 : 0);
    return 0;
  }
  if (commande == L"ppp" && argc == 4) {
    return ChangePpp(form1, ::_wtoi(argv[2]), ::_wtoi(argv[3]));
  }
  if (commande == L"texte" && argc == 4) {
    HWND controle = Controle(form1, argv[2]);
    return controle != nullptr ? Texte(controle, argv[3]) : 1;
  }
  return 2;
}
