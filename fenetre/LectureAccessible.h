#pragma once

#include <cstddef>
#include <string>

#include "ListeApi.h"

namespace vorsil {

// A list pane's text as assistive technology reads it: UTF-16, one unit a
// byte through the Windows-1252 table, each CR LF one "\n". Offsets are
// units of that whole text; this maps them to the list's byte offsets and
// lines through its index of line starts, and reads only the lines asked:
// the whole text is never built. Valid over `liste` until it changes;
// offsets past the end are taken as the end.
class TLectureAccessible {
 public:
  explicit TLectureAccessible(const TListeApi& liste) : liste_(liste) {}

  // Units in the whole text.
  std::size_t NombreDUnites() const;
  // The unit offset of byte offset `octet` (the LF of a pair: the next line's start).
  std::size_t UniteDe(std::size_t octet) const;
  // The byte offset of unit offset `unite` (a line's "\n": its CR).
  std::size_t OctetDe(std::size_t unite) const;
  // The display line that holds unit offset `unite`; its "\n" belongs to it.
  std::size_t LigneDe(std::size_t unite) const;
  // Where display line `ligne` starts, and where its text ends (before its "\n").
  std::size_t DebutDeLigne(std::size_t ligne) const;
  std::size_t FinDeLigne(std::size_t ligne) const;
  // The units [debut, fin), read from the lines they cover only.
  std::u16string Texte(std::size_t debut, std::size_t fin) const;
  // Display line `ligne` without its line end.
  std::u16string Ligne(std::size_t ligne) const;

 private:
  const TListeApi& liste_;
};

}  // namespace vorsil
