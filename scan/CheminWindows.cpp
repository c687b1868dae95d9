/*
 * Converts paths between ANSI bytes and the UTF-16 of the wide calls. A short path is only
 * widened; a longer one is made absolute, then prefixed according to its form. Paths that cannot
 * be taken end in TropLong, which throws.
 */
#include "CheminWindows.h"

#include <windows.h>

#include "EInOutError.h"

namespace vorsil {

namespace {

std::wstring Large(const std::string& octets) {
  if (octets.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_ACP, 0, octets.data(), static_cast<int>(octets.size()), nullptr, 0);
  std::wstring large(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, octets.data(), static_cast<int>(octets.size()), large.data(), n);
  return large;
}

[[noreturn]] void TropLong(const std::string& chemin) {
  throw EInOutError(ERROR_FILENAME_EXCED_RANGE,
                    chemin + " : " + MessageEntreeSortie(ERROR_FILENAME_EXCED_RANGE));
}

// `large` made absolute, for the "\\?\" prefix.
std::wstring Absolu(const std::wstring& large, const std::string& chemin) {
  const DWORD n = ::GetFullPathNameW(large.c_str(), 0, nullptr, nullptr);
  if (n == 0 || n > kCheminLargeMax) TropLong(chemin);
  std::wstring absolu(n, L'\0');
  const DWORD m = ::GetFullPathNameW(large.c_str(), n, absolu.data(), nullptr);
  // The sizing call counts the terminating null, this one leaves it out on success, so m >= n
  // means the path did not fit.
  if (m == 0 || m >= n) TropLong(chemin);
  absolu.resize(m);
  return absolu;
}

}  // namespace

std::wstring CheminLarge(const std::string& chemin, std::size_t ajout) {
  std::wstring large = Large(chemin);
  // MAX_PATH, 260, counts the terminating null: with ajout 2, 257 units pass and 258 take the long
  // way.
  if (large.size() + ajout < MAX_PATH) return large;
  if (large.size() + ajout > kCheminLargeMax) TropLong(chemin);
  const std::wstring absolu = Absolu(large, chemin);
  std::wstring prefixe;
  if (absolu.size() >= 3 && absolu[1] == L':' && absolu[2] == L'\\')
    prefixe = L"\\\\?\\" + absolu;
  else if (absolu.rfind(L"\\\\?\\", 0) == 0 || absolu.rfind(L"\\\\.\\", 0) == 0)
    prefixe = absolu;
  else if (absolu.rfind(L"\\\\", 0) == 0)
    prefixe = L"\\\\?\\UNC\\" + absolu.substr(2);
  else
    prefixe = absolu;
  // Checked again because the path may have grown: the prefix adds 4 units, or 6 net for a share,
  // which loses its two leading backslashes.
  if (prefixe.size() + ajout > kCheminLargeMax) TropLong(chemin);
  return prefixe;
}

std::string OctetsAnsi(const wchar_t* nom) {
  const int n = ::WideCharToMultiByte(CP_ACP, 0, nom, -1, nullptr, 0, nullptr, nullptr);
  // With -1 the count includes the null, so 1 means an empty name and 0 a failure.
  if (n <= 1) return {};
  std::string octets(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, nom, -1, octets.data(), n, nullptr, nullptr);
  octets.resize(static_cast<std::size_t>(n - 1));
  return octets;
}

}  // namespace vorsil
