#include "DialogueWin32.h"

#include <cderr.h>

#include <string>
#include <vector>

#include "ReglagesDialogue.h"
#include "Texte.h"

namespace vorsil::win32 {

namespace {

// The filter string as the system takes it: each "|" a NUL, two at the end.
std::wstring FiltreSysteme(const std::string& filtre) {
  std::wstring texte = VersUtf16(filtre);
  for (wchar_t& c : texte) {
    if (c == L'|') c = L'\0';
  }
  texte.push_back(L'\0');
  texte.push_back(L'\0');
  return texte;
}

constexpr DWORD kTailleChemin = 32768;

bool Montre(vorsil::TReglagesDialogue::TGenre genre, OPENFILENAMEW& ofn) {
  return genre == vorsil::TReglagesDialogue::TGenre::kOuverture ? ::GetOpenFileNameW(&ofn) != 0
                                                                : ::GetSaveFileNameW(&ofn) != 0;
}

}  // namespace

std::wstring AvecExtensionParDefaut(const std::wstring& chemin, std::wstring_view extension) {
  const std::size_t nom = chemin.find_last_of(L"\\/:");
  const std::size_t point = chemin.find(L'.', nom == std::wstring::npos ? 0 : nom + 1);
  if (extension.empty() || chemin.empty() || point != std::wstring::npos) return chemin;
  if (::GetFileAttributesW(chemin.c_str()) != INVALID_FILE_ATTRIBUTES) return chemin;
  return chemin + L"." + std::wstring(extension);
}

std::optional<vorsil::TCheminChoisi> TDialogueWin32::Execute(
    const vorsil::TReglagesDialogue& reglages) {
  const std::wstring filtre = FiltreSysteme(reglages.Filter);
  const std::wstring extension = VersUtf16(reglages.DefaultExt);
  const std::wstring dossier = CheminAffiche(reglages.InitialDir);
  std::vector<wchar_t> chemin(kTailleChemin, L'\0');
  CheminAffiche(reglages.FileName).copy(chemin.data(), kTailleChemin - 1);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = proprietaire_;
  ofn.lpstrFilter = filtre.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(reglages.FilterIndex);
  ofn.lpstrFile = chemin.data();
  ofn.nMaxFile = kTailleChemin;
  ofn.lpstrInitialDir = dossier.empty() ? nullptr : dossier.c_str();
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // The program keeps no state between runs: a chosen file is not added to
  // the system's recent documents.
  ofn.Flags =
      OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
  bool confirme = Montre(reglages.Genre, ofn);
  if (!confirme && ::CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
    chemin.assign(kTailleChemin, L'\0');  // a remembered name the system refuses
    confirme = Montre(reglages.Genre, ofn);
  }
  if (!confirme) return std::nullopt;
  // The open dialog of some systems drops the default extension of a name
  // whose file does not exist.
  const std::wstring choisi = AvecExtensionParDefaut(chemin.data(), extension);
  return vorsil::TCheminChoisi{CheminHote(choisi), VersOctets(choisi),
                               static_cast<int>(ofn.nFilterIndex)};
}

}  // namespace vorsil::win32
