#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "LexemesPascal.h"

namespace vorsil {

// Finds, in one Pascal source text, every routine declared `external` and
// every include directive, in the order they stand. A declaration is
// `function` or `procedure`, a name (dotted or not), its parameters and
// result up to `;`, then a run of directives (each up to its `;`, the
// first of them possibly without `;` before it) among which `external`,
// with or without a library, `name` or `index`. Keywords in any case;
// comments and strings never count as code; compiler directives other
// than includes are passed over by the syntax and kept in the text. An
// include directive ends any declaration under way. Never fails.
class TDeclarationsExternes {
 public:
  // `declaration`: one declaration as one line, comments dropped and each
  // run of blanks and line ends folded to one space. `inclusion`: the file
  // named by {$i NAME}, {$include NAME} or (*$i NAME*) (not the switches
  // {$I+}, {$I-}, nor %NAME% macros), quotes removed.
  using TDeclaration = std::function<void(std::string_view declaration)>;
  using TInclusion = std::function<void(std::string_view nom)>;

  TDeclarationsExternes(TDeclaration declaration, TInclusion inclusion)
      : declaration_(std::move(declaration)), inclusion_(std::move(inclusion)) {}
  // `texte` is a whole file, with a NUL in the byte after its end (as a
  // std::string has); a NUL inside is an ordinary byte.
  void Lit(std::string_view texte) const;

  // The file an include directive's text (between its marks) names; empty
  // for any other directive.
  static std::string_view NomInclus(std::string_view contenu);
  // The tokens of `texte` joined by one space where blanks
  // or comments stood; line ends inside a directive become spaces.
  static std::string Replie(std::string_view texte);

 private:
  // What a declaration read from its keyword is: a routine's header or
  // not, external or not, and where its last directive ends.
  struct TEtendue {
    bool entete = false;
    bool externe = false;
    std::size_t fin = 0;
  };
  class TParcours;
  static TEtendue LitDeclaration(TLexemesPascal& lexemes);

  TDeclaration declaration_;
  TInclusion inclusion_;
};

}  // namespace vorsil
