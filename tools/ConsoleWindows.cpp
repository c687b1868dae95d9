/*
 * Puts the standard streams and the console in the state the tool needs, and answers questions
 * about them through Win32 calls. TConsoleOutil owns a TEtat, which switches stdin and stdout to
 * binary, then sets up the console through its TConsoleUtf8 member; destruction undoes both. The
 * colour and escape queries read the console's current mode, so what they answer depends on that
 * object having been built first. Throughout, a failed GetConsoleMode is the sign that a handle is
 * no console.
 */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

#include "Console.h"
#include "Cp1252.h"
#include "FichierSysteme.h"

namespace vorsil::outil {

namespace {

// While the tool runs, a console shows its UTF-8 texts as such and obeys
// the escapes of the progress line and of the search's colours; it gets
// its own settings back after.
class TConsoleUtf8 {
 public:
  TConsoleUtf8() : page_(::GetConsoleOutputCP()) {
    // A page of 0 means the query failed, as it does without a console; the destructor makes the
    // same test.
    if (page_ != 0) ::SetConsoleOutputCP(CP_UTF8);
    erreur_.Active(STD_ERROR_HANDLE);
    sortie_.Active(STD_OUTPUT_HANDLE);
  }
  ~TConsoleUtf8() {
    if (page_ != 0) ::SetConsoleOutputCP(page_);
  }
  TConsoleUtf8(const TConsoleUtf8&) = delete;
  TConsoleUtf8& operator=(const TConsoleUtf8&) = delete;

 private:
  // One console output with escape processing turned on, then back off.
  class TModeEchappements {
   public:
    TModeEchappements() = default;
    TModeEchappements(const TModeEchappements&) = delete;
    TModeEchappements& operator=(const TModeEchappements&) = delete;
    void Active(DWORD quelle) {
      handle_ = ::GetStdHandle(quelle);
      // Fails for a pipe or a file: lu_ stays false, and the destructor then leaves the handle
      // alone.
      if (!::GetConsoleMode(handle_, &mode_)) return;
      ::SetConsoleMode(handle_, mode_ | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
      lu_ = true;
    }
    ~TModeEchappements() {
      if (lu_) ::SetConsoleMode(handle_, mode_);
    }

   private:
    HANDLE handle_ = nullptr;
    DWORD mode_ = 0;
    bool lu_ = false;
  };

  UINT page_;
  // The order matters when both handles lead to one console: erreur_ is activated first and reads
  // the original mode, sortie_ reads one with the escape bit already on. Destruction runs in
  // reverse, so erreur_ restores last and the original mode wins.
  TModeEchappements erreur_;
  TModeEchappements sortie_;
};

}  // namespace

// Lists and entries are bytes: CR LF must pass both ways unchanged.
struct TConsoleOutil::TEtat {
  TEtat()
      : entree(_setmode(_fileno(stdin), _O_BINARY)), sortie(_setmode(_fileno(stdout), _O_BINARY)) {}
  ~TEtat() {
    // _setmode returns -1 on failure, in which case there is no earlier mode to restore.
    if (sortie != -1) _setmode(_fileno(stdout), sortie);
    if (entree != -1) _setmode(_fileno(stdin), entree);
  }
  TEtat(const TEtat&) = delete;
  TEtat& operator=(const TEtat&) = delete;
  int entree;
  int sortie;
  TConsoleUtf8 console;
};

TConsoleOutil::TConsoleOutil() : etat_(std::make_unique<TEtat>()) {}

TConsoleOutil::~TConsoleOutil() = default;

std::string CheminDuProgramme() {
  std::string chemin(4096, '\0');
  const DWORD n = ::GetModuleFileNameA(nullptr, chemin.data(), static_cast<DWORD>(chemin.size()));
  // A path too long for the buffer is cut and n equals the buffer's size, so that case counts as
  // unknown.
  if (n == 0 || n >= chemin.size()) return {};
  chemin.resize(n);
  return chemin;
}

bool EntreeEstTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

bool SortieEnCouleur() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0 &&
         (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

bool SortieEstTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

TLectureTerminal LectureDesEntrees() {
  return TLectureTerminal::kCp1252;
}

bool ErreurEstTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

bool ErreurObeitEchappements() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0 &&
         (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

// A console takes characters: the bytes go to it as their UTF-16, in
// pieces it can take at once.
bool EcritEntrees(int fd, std::string_view octets) {
  const HANDLE h = ::GetStdHandle(fd == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if ((fd != 1 && fd != 2) || !::GetConsoleMode(h, &mode)) {
    return systeme::EcritDescripteur(fd, octets);
  }
  // One byte becomes one UTF-16 unit, so a cut between pieces splits no character: 20000 bytes go
  // as 8192, 8192 and 3616.
  constexpr std::size_t kMorceau = 8192;
  for (std::size_t debut = 0; debut < octets.size(); debut += kMorceau) {
    const std::wstring texte = cp1252::VersUtf16<wchar_t>(octets.substr(debut, kMorceau));
    for (std::size_t fait = 0; fait < texte.size();) {
      DWORD ecrits = 0;
      // The console may take fewer characters than offered, so the loop resumes after those
      // written; zero written counts as a failure, or the loop would never end.
      if (!::WriteConsoleW(h, texte.data() + fait, static_cast<DWORD>(texte.size() - fait), &ecrits,
                           nullptr) ||
          ecrits == 0) {
        return false;
      }
      fait += ecrits;
    }
  }
  return true;
}

std::string CheminEnUtf8(std::string_view chemin) {
  // MultiByteToWideChar treats a length of zero as an error.
  if (chemin.empty()) return {};
  const int taille = static_cast<int>(chemin.size());
  const int larges = ::MultiByteToWideChar(CP_ACP, 0, chemin.data(), taille, nullptr, 0);
  std::wstring texte(static_cast<std::size_t>(larges), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, chemin.data(), taille, texte.data(), larges);
  const int octets =
      ::WideCharToMultiByte(CP_UTF8, 0, texte.data(), larges, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(octets), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, texte.data(), larges, utf8.data(), octets, nullptr, nullptr);
  return utf8;
}

bool SortieFermeeParSonLecteur() {
  // The next Win32 call may replace this code, so nothing may come between the failed write and
  // this test.
  const DWORD erreur = ::GetLastError();
  return erreur == ERROR_BROKEN_PIPE || erreur == ERROR_NO_DATA;
}

}  // namespace vorsil::outil
