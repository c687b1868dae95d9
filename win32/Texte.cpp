/*
 * Text goes through the project's own table, paths through the system's code page; the two must
 * not be swapped, as the same byte can stand for different characters.
 */
#include "Texte.h"

#include <windows.h>

#include "Cp1252.h"

namespace vorsil::win32 {

std::wstring VersUtf16(std::string_view octets) {
  return cp1252::VersUtf16<wchar_t>(octets);
}

std::string VersOctets(std::wstring_view texte) {
  return cp1252::DepuisUtf16(texte.data(), texte.size());
}

std::string CheminHote(std::wstring_view chemin) {
  // The API refuses a length of zero, so an empty path is answered here.
  if (chemin.empty()) return {};
  // The first call only measures; as the length is given, n counts no ending zero.
  const int n = ::WideCharToMultiByte(CP_ACP, 0, chemin.data(), static_cast<int>(chemin.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string hote(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, chemin.data(), static_cast<int>(chemin.size()), hote.data(), n,
                        nullptr, nullptr);
  return hote;
}

std::wstring CheminAffiche(std::string_view chemin) {
  if (chemin.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_ACP, 0, chemin.data(), static_cast<int>(chemin.size()), nullptr, 0);
  std::wstring texte(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, chemin.data(), static_cast<int>(chemin.size()), texte.data(), n);
  return texte;
}

}  // namespace vorsil::win32
