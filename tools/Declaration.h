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
  // A string constant's characters (quoted pieces and character codes
  // written without a gap: 'a'#66, #$41), several joined by + evaluated;
  // any other expression (a constant's name, 'A' + Suffixe, constants side
  // by side as 'a' 'b') as written, from its first token to its last.
  std::optional<std::string> bibliotheque;
  std::optional<std::string> nomImporte;
};

// Reads the routine declaration `texte` (Pascal source text, one line or
// more): the keyword `function` or `procedure` (any case) then a name,
// comments ({...}, (*...*), //) and spacing skipped anywhere. The library
// and the imported name come from the `external` directive: the word
// outside parentheses after the name (not a result type), with or without
// a ";" before it, or first in a modifier list [external ...]; then an
// optional library, `name X` and/or `index N`. None when the text does not
// begin with a kind and a name; never throws but std::bad_alloc.
std::optional<TDeclaration> LitDeclaration(std::string_view texte);

// "function" or "procedure".
std::string_view NomDuGenre(TDeclaration::TGenre genre);

}  // namespace vorsil
