// Reads the running main window "Form1" as a screen reader does, through
// the system's accessibility layer (MSAA), for the end-to-end checks under Wine:
//   lit_accessible panes        each pane's object (AccessibleObjectFromWindow,
//                               OBJID_CLIENT), one line each:
//                               NOM role=N state=S name="..." value="..."
//   lit_accessible autres       the other controls' objects: NOM role=N name="..."
//   lit_accessible evenements FICHIER SECONDES
//                               the events the panes send (SetWinEventHook),
//                               one line each into FICHIER: NOM EVENT [value="..."]
//                               ("pret" first, once the hook is set), until the
//                               file FICHIER.fin exists or SECONDES have passed
// Texts are written as UTF-8; states as words (focusable, focused, readonly,
// invisible); NOM is the control's name in the window's table
// (fenetre/DescriptionFenetre). Exits 1 when the window, a control or its
// object is missing.
// windows.h comes first: the others need it.
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on

#include <cstdio>
#include <cwchar>
#include <string>

#include "ControleParId.h"
#include "DescriptionFenetre.h"
#include "Texte.h"

namespace {

namespace description = vorsil::description;

// The name of the table's control `h` is, or its id for one the table
// does not hold.
std::string Nom(HWND h) {
  const int id = ::GetDlgCtrlID(h);
  const description::TControle* controle = description::ControleDId(id);
  return controle != nullptr ? std::string(controle->nom) : std::to_string(id);
}

bool EstPane(HWND h) {
  const description::TControle* controle = description::ControleDId(::GetDlgCtrlID(h));
  return controle != nullptr && controle->genre == description::TGenre::kPane;
}

std::string EnUtf8(const wchar_t* texte, int longueur) {
  if (texte == nullptr || longueur <= 0) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, texte, longueur, nullptr, 0, nullptr, nullptr);
  std::string sortie(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, texte, longueur, sortie.data(), n, nullptr, nullptr);
  return sortie;
}

// A BSTR as UTF-8, freed.
std::string Lit(BSTR texte) {
  std::string sortie =
      EnUtf8(texte, texte != nullptr ? static_cast<int>(::SysStringLen(texte)) : 0);
  ::SysFreeString(texte);
  return sortie;
}

VARIANT Soi() {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = CHILDID_SELF;
  return v;
}

std::string Etats(long etats) {
  struct TNom {
    long bit;
    const char* nom;
  };
  static const TNom kNoms[] = {{STATE_SYSTEM_FOCUSABLE, "focusable"},
                               {STATE_SYSTEM_FOCUSED, "focused"},
                               {STATE_SYSTEM_READONLY, "readonly"},
                               {STATE_SYSTEM_INVISIBLE, "invisible"},
                               {STATE_SYSTEM_UNAVAILABLE, "unavailable"}};
  std::string sortie;
  for (const TNom& n : kNoms) {
    if (!(etats & n.bit)) continue;
    if (!sortie.empty()) sortie += ',';
    sortie += n.nom;
  }
  return sortie.empty() ? "none" : sortie;
}

// What one object says of itself: role, state, name, value.
std::string Decrit(IAccessible* objet, bool avecValeur) {
  const VARIANT soi = Soi();
  VARIANT role;
  VARIANT etat;
  ::VariantInit(&role);
  ::VariantInit(&etat);
  BSTR nom = nullptr;
  objet->get_accRole(soi, &role);
  objet->get_accState(soi, &etat);
  objet->get_accName(soi, &nom);
  std::string ligne = "role=" + std::to_string(role.vt == VT_I4 ? role.lVal : -1);
  if (avecValeur) ligne += " state=" + Etats(etat.vt == VT_I4 ? etat.lVal : 0);
  ligne += " name=\"" + Lit(nom) + "\"";
  if (avecValeur) {
    BSTR valeur = nullptr;
    objet->get_accValue(soi, &valeur);
    ligne += " value=\"" + Lit(valeur) + "\"";
  }
  return ligne;
}

// The control's object, or nullptr with the reason on standard error.
IAccessible* Objet(HWND controle) {
  IAccessible* objet = nullptr;
  const HRESULT r = ::AccessibleObjectFromWindow(controle, static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_IAccessible, reinterpret_cast<void**>(&objet));
  if (FAILED(r)) {
    std::fprintf(stderr, "control %s: AccessibleObjectFromWindow gives 0x%08lx\n",
                 Nom(controle).c_str(), static_cast<unsigned long>(r));
    return nullptr;
  }
  return objet;
}

// The panes in the table's order.
int Panes(HWND form1) {
  for (const description::TControle& c : description::kControles) {
    if (c.genre != description::TGenre::kPane) continue;
    const std::string nom(c.nom);
    const HWND pane = vorsil::win32::ControleParNom(form1, nom);
    if (pane == nullptr) std::fprintf(stderr, "no control %s\n", nom.c_str());
    IAccessible* objet = pane != nullptr ? Objet(pane) : nullptr;
    if (objet == nullptr) return 1;
    std::printf("%s %s\n", nom.c_str(), Decrit(objet, true).c_str());
    objet->Release();
  }
  return 0;
}

BOOL CALLBACK Autre(HWND h, LPARAM l) {
  if (EstPane(h)) return TRUE;
  IAccessible* objet = Objet(h);
  if (objet == nullptr) {
    *reinterpret_cast<int*>(l) = 1;
    return TRUE;
  }
  std::printf("%s %s\n", Nom(h).c_str(), Decrit(objet, false).c_str());
  objet->Release();
  return TRUE;
}

FILE* journal = nullptr;

void CALLBACK Evenement(HWINEVENTHOOK, DWORD evenement, HWND h, LONG objet, LONG enfant, DWORD,
                        DWORD) {
  if (h == nullptr || !EstPane(h)) return;
  std::string ligne = Nom(h);
  if (evenement == EVENT_OBJECT_VALUECHANGE && objet == OBJID_CLIENT) {
    ligne += " valuechange";
    IAccessible* source = nullptr;
    VARIANT v;
    ::VariantInit(&v);
    if (SUCCEEDED(::AccessibleObjectFromEvent(h, objet, enfant, &source, &v))) {
      BSTR valeur = nullptr;
      source->get_accValue(v, &valeur);
      ligne += " value=\"" + Lit(valeur) + "\"";
      source->Release();
    }
  } else if (evenement == EVENT_OBJECT_LOCATIONCHANGE && objet == OBJID_CARET) {
    ligne += " caretlocationchange";
  } else if (evenement == EVENT_OBJECT_FOCUS) {
    ligne += " focus";
  } else {
    return;
  }
  std::fprintf(journal, "%s\n", ligne.c_str());
  std::fflush(journal);
}

int Evenements(HWND form1, const wchar_t* fichier, double secondes) {
  journal = _wfopen(fichier, L"w");
  if (journal == nullptr) return 1;
  DWORD processus = 0;
  ::GetWindowThreadProcessId(form1, &processus);
  const HWINEVENTHOOK crochet =
      ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, &Evenement,
                        processus, 0, WINEVENT_OUTOFCONTEXT);
  if (crochet == nullptr) return 1;
  std::fprintf(journal, "pret\n");
  std::fflush(journal);
  const std::wstring arret = std::wstring(fichier) + L".fin";
  const ULONGLONG fin = ::GetTickCount64() + static_cast<ULONGLONG>(secondes * 1000);
  while (::GetTickCount64() < fin &&
         ::GetFileAttributesW(arret.c_str()) == INVALID_FILE_ATTRIBUTES) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  }
  ::UnhookWinEvent(crochet);
  std::fclose(journal);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  ::CoInitialize(nullptr);
  const HWND form1 =
      ::FindWindowW(nullptr, vorsil::win32::VersUtf16(description::kForm1.titre).c_str());
  if (form1 == nullptr) return 1;
  const std::wstring mode = argv[1];
  if (mode == L"panes") return Panes(form1);
  if (mode == L"autres") {
    int echec = 0;
    ::EnumChildWindows(form1, &Autre, reinterpret_cast<LPARAM>(&echec));
    return echec;
  }
  if (mode == L"evenements" && argc == 4)
    return Evenements(form1, argv[2], std::wcstod(argv[3], nullptr));
  return 2;
}
