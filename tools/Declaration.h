#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorsil {

// What a routine declaration says of itself: its kind, its name, and, when
// its `external` directive gives them, the library it is imported from and
// the name it is imported as.
struct TDeclaration {
  enum class TGenre { kFunction, kProcedure };
  TGenre genre;
  // The routine's name as written (a dotted name whole, without a leading &).
  std::string nom;
  // A string constant's characters, several joined by + evaluated; any
  // other expression (a constant's name, 'A' + Suffixe) as written.
  std::optional<std::string> bibliotheque;
  std::optional<std::string> nomImporte;
};

// Reads the routine declaration `texte` (Pascal source text, one line or
// more): the keyword `function` or `procedure` (any case) then a name,
// comments ({...}, (*...*), //) and spacing skipped anywhere. The library
// and the imported name come from an `external` directive, that is the word
// `external` first after a ";" outside parentheses, followed by an optional
// library, then `name X` and/or `index N`. None when the text does not begin
// with a kind and a name; never throws but std::bad_alloc.
std::optional<TDeclaration> LitDeclaration(std::string_view texte);

// "function" or "procedure".
std::string_view NomDuGenre(TDeclaration::TGenre genre);

}  // namespace vorsil
