#pragma once

#include <string>
#include <string_view>

// Byte rules that the scanner and the API list share: names, entries and
// search texts are bytes, never transcoded.
namespace vorsil {

// Folds one byte: a to z become A to Z, every other byte stays.
inline constexpr unsigned char PlieOctet(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

// `texte` with every byte folded by PlieOctet.
inline std::string PlieTexte(std::string_view texte) {
  std::string plie(texte);
  for (char& c : plie) c = static_cast<char>(PlieOctet(static_cast<unsigned char>(c)));
  return plie;
}

// Whether `c` ends a line: CR or LF.
inline constexpr bool EstFinDeLigne(char c) {
  return c == '\r' || c == '\n';
}

// Makes each CR and LF of [debut, fin) a "?", so that the bytes stay on one
// line wherever they are shown or saved.
inline void MasqueFinsDeLigne(char* debut, char* fin) {
  for (char* p = debut; p < fin; ++p) {
    if (EstFinDeLigne(*p)) *p = '?';
  }
}

}  // namespace vorsil
