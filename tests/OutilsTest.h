#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "EListeErreur.h"

namespace vorsil::test {

// What a table row holds first: its name, which names the row in the test
// list (through NomDeCas) and in failure messages. A row is a struct that
// derives from it, written CasX{"name", ...}: the name converts to the base.
struct TCas {
  TCas(const char* n) : nom(n) {}  // NOLINT(google-explicit-constructor)
  const char* nom;
};

inline std::ostream& operator<<(std::ostream& os, const TCas& cas) {
  return os << cas.nom;
}

// The name of a table row for GoogleTest: the row's `nom` with every
// character that is not a letter or a digit made "_".
struct NomDeCas {
  template <class Cas>
  std::string operator()(const ::testing::TestParamInfo<Cas>& info) const {
    std::string nom = info.param.nom;
    for (char& c : nom) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return nom;
  }
};

// The message of the list error that `action` raises, or "<no error>".
inline std::string MessageDe(const std::function<void()>& action) {
  try {
    action();
  } catch (const EListeErreur& e) {
    return e.what();
  }
  return "<no error>";
}

}  // namespace vorsil::test
