#include "Texte.h"

#include <windows.h>

#include "Cp1252.h"

namespace vorsil::win32 {

std::wstring VersUtf16(std::string_view octets) {
  std::wstring texte(octets.size(), L'\0');
  for (std::size_t i = 0; i < octets.size(); ++i) {
    // Every character of the table lies in the basic plane: one unit each.
    texte[i] = static_cast<wchar_t>(cp1252::VersUnicode(static_cast<unsigned char>(octets[i])));
  }
  return texte;
}

std::string VersOctets(std::wstring_view texte) {
  std::string octets;
  octets.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char32_t c = static_cast<char16_t>(texte[i]);
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < texte.size()) {
      const char32_t bas = static_cast<char16_t>(texte[i + 1]);
      if (bas >= 0xDC00 && bas < 0xE000) ++i;  // the pair is one character
    }
    const int octet = cp1252::VersOctet(c);
    octets += octet < 0 ? '?' : static_cast<char>(octet);
  }
  return octets;
}

std::string CheminHote(std::wstring_view chemin) {
  if (chemin.empty()) return {};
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
