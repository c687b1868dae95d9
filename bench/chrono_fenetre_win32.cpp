// A stopwatch on the running main window "Form1" from outside, for
// bench/fenetre_win32.sh: the script drives the window with xdotool as a
// user does and tells this program, one command a line on its standard
// input, when it starts an action and what ends it; the program answers
// each line with one line. Times are milliseconds since the last "depart".
//   depart                    takes the instant; answers "ok"
//   visible TITRE             waits until a top window TITRE is visible
//   ferme TITRE               waits until no top window TITRE is visible
//   texte NOM TEXTE           waits until control NOM's text is TEXTE
//   presse                    waits until the clipboard changes after the
//                             last "depart", then until the window is idle
//   fichier CHEMIN OCTETS     waits until the file holds OCTETS bytes, then
//                             until the window is idle
//   longueur NOM N            waits until control NOM's text is at least
//                             N characters long (WM_GETTEXTLENGTH), then
//                             until the window is idle
//   selection NOM N           waits until the selection of pane NOM ends at
//                             character N or beyond (EM_GETSEL), then until
//                             the window is idle
//   enfonce NOM               waits until button NOM shows pressed
//                             (BM_GETSTATE), without waiting for the idle
//   repos                     waits until the window's thread is idle
// NOM is a control's name in the window's table (fenetre/DescriptionFenetre).
// Each wait answers the time it ended at, or "delai" after 120 s.
// "Idle" is a message sent to the main window coming back (its thread has
// finished the handler it was in), then no paint left waiting in it.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "ControleParId.h"
#include "DescriptionFenetre.h"
#include "Texte.h"

namespace {

using THorloge = std::chrono::steady_clock;

THorloge::time_point depart = THorloge::now();
DWORD sequence = 0;

double Ecoule() {
  return std::chrono::duration<double, std::milli>(THorloge::now() - depart).count();
}

// Polls `condition` every millisecond for at most 120 s.
bool Attend(const std::function<bool()>& condition) {
  const auto fin = THorloge::now() + std::chrono::seconds(120);
  while (!condition()) {
    if (THorloge::now() > fin) return false;
    ::Sleep(1);
  }
  return true;
}

bool Visible(const std::wstring& titre) {
  const HWND h = ::FindWindowW(nullptr, titre.c_str());
  return h != nullptr && ::IsWindowVisible(h);
}

HWND Form1() {
  static const std::wstring titre = vorsil::win32::VersUtf16(vorsil::description::kForm1.titre);
  return ::FindWindowW(nullptr, titre.c_str());
}

HWND Controle(const std::string& nom) {
  return vorsil::win32::ControleParNom(Form1(), nom);
}

long long Longueur(const std::string& id) {
  DWORD_PTR longueur = 0;
  const HWND h = Controle(id);
  if (h == nullptr) return -1;
  ::SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 120000, &longueur);
  return static_cast<long long>(longueur);
}

long long FinSelection(const std::string& id) {
  DWORD debut = 0, fin = 0;
  const HWND h = Controle(id);
  if (h == nullptr) return -1;
  DWORD_PTR resultat = 0;
  ::SendMessageTimeoutW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&debut),
                        reinterpret_cast<LPARAM>(&fin), SMTO_ABORTIFHUNG, 120000, &resultat);
  return fin;
}

bool Enfonce(const std::string& id) {
  DWORD_PTR etat = 0;
  const HWND h = Controle(id);
  return h != nullptr &&
         ::SendMessageTimeoutW(h, BM_GETSTATE, 0, 0, SMTO_ABORTIFHUNG, 120000, &etat) != 0 &&
         (etat & BST_PUSHED) != 0;
}

// The text of a short control (a label), at most 255 characters.
std::string Texte(const std::string& id) {
  const HWND h = Controle(id);
  if (h == nullptr) return {};
  wchar_t texte[256] = {};
  DWORD_PTR lus = 0;
  ::SendMessageTimeoutW(h, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(texte), SMTO_ABORTIFHUNG,
                        120000, &lus);
  return vorsil::win32::VersOctets(texte);
}

BOOL CALLBACK AMettreAJour(HWND h, LPARAM l) {
  if (!::GetUpdateRect(h, nullptr, FALSE)) return TRUE;
  *reinterpret_cast<bool*>(l) = true;
  return FALSE;
}

// Whether the main window or one of its controls waits for a paint.
bool PeinturesEnAttente() {
  bool attente = ::GetUpdateRect(Form1(), nullptr, FALSE) != 0;
  if (!attente) ::EnumChildWindows(Form1(), &AMettreAJour, reinterpret_cast<LPARAM>(&attente));
  return attente;
}

// The window's thread has finished the handler it was in, and every paint
// that followed is done.
bool Repos() {
  DWORD_PTR resultat = 0;
  return ::SendMessageTimeoutW(Form1(), WM_NULL, 0, 0, SMTO_NORMAL, 120000, &resultat) != 0 &&
         Attend([] { return !PeinturesEnAttente(); });
}

bool Taille(const std::string& chemin, long long octets) {
  WIN32_FILE_ATTRIBUTE_DATA d{};
  if (!::GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &d)) return false;
  return (static_cast<long long>(d.nFileSizeHigh) << 32 | d.nFileSizeLow) == octets;
}

// The rest of the line after the command, as the window's text.
std::wstring Reste(std::istringstream& ligne) {
  std::string reste;
  std::getline(ligne >> std::ws, reste);
  return vorsil::win32::VersUtf16(reste);
}

bool Execute(const std::string& commande, std::istringstream& ligne) {
  if (commande == "visible") {
    const std::wstring titre = Reste(ligne);
    return Attend([&] { return Visible(titre); });
  }
  if (commande == "ferme") {
    const std::wstring titre = Reste(ligne);
    return Attend([&] { return !Visible(titre); });
  }
  if (commande == "texte") {
    std::string id;
    ligne >> id;
    std::string attendu;
    std::getline(ligne >> std::ws, attendu);
    return Attend([&] { return Texte(id) == attendu; });
  }
  if (commande == "presse") {
    return Attend([] { return ::GetClipboardSequenceNumber() != sequence; }) && Repos();
  }
  if (commande == "fichier") {
    std::string chemin;
    long long octets = 0;
    ligne >> chemin >> octets;
    return Attend([&] { return Taille(chemin, octets); }) && Repos();
  }
  if (commande == "selection") {
    std::string id;
    long long n = 0;
    ligne >> id >> n;
    return Attend([&] { return FinSelection(id) >= n; }) && Repos();
  }
  if (commande == "enfonce") {
    std::string id;
    ligne >> id;
    return Attend([&] { return Enfonce(id); });
  }
  if (commande == "longueur") {
    std::string id;
    long long n = 0;
    ligne >> id >> n;
    return Attend([&] { return Longueur(id) >= n; }) && Repos();
  }
  return commande == "repos" && Repos();
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::string texte;
  while (std::getline(std::cin, texte)) {
    if (!texte.empty() && texte.back() == '\r') texte.pop_back();
    std::istringstream ligne(texte);
    std::string commande;
    ligne >> commande;
    if (commande == "depart") {
      depart = THorloge::now();
      sequence = ::GetClipboardSequenceNumber();
      std::printf("ok\n");
    } else if (Execute(commande, ligne)) {
      std::printf("%.1f\n", Ecoule());
    } else {
      std::printf("delai\n");
    }
  }
  return 0;
}
