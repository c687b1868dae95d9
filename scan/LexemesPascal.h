#pragma once

#include <cstddef>
#include <string_view>

namespace vorsil {

// One token of a Pascal source: where it stands in the text and what it is.
struct TLexeme {
  enum class TGenre { kMot, kChaine, kSymbole, kDirective, kFin };
  TGenre genre = TGenre::kFin;
  std::size_t debut = 0;  // its first byte in the text
  std::size_t fin = 0;    // past its last byte
  // Blanks or comments stand between it and the token before.
  bool espaceAvant = false;
};

// Cuts a Pascal source text into tokens as the language reads it: words
// (identifiers and keywords, `&` escapes included), string constants (runs
// of '...' and #codes), one-byte symbols, and compiler directives ({$...}
// and (*$...*)). Comments of the three forms ({...}, (*...*), //) and the
// blanks (every byte up to 32) only separate tokens. An unclosed comment,
// directive or string runs to the end of the text. Never fails.
class TLexemesPascal {
 public:
  explicit TLexemesPascal(std::string_view texte) : texte_(texte) {}
  // The next token; kFin at the end, again at every later call.
  TLexeme Suivant();
  std::string_view Texte(const TLexeme& lexeme) const {
    return texte_.substr(lexeme.debut, lexeme.fin - lexeme.debut);
  }
  // Where the next token is looked for, and moving it.
  std::size_t Position() const { return position_; }
  void Place(std::size_t position) { position_ = position; }
  // The text of a directive between its opening and closing marks.
  std::string_view Contenu(const TLexeme& directive) const;

 private:
  bool SauteBlancsEtCommentaires();
  std::size_t FinDe(std::string_view marque, std::size_t depuis) const;
  std::size_t FinDeChaine(std::size_t depuis) const;
  std::size_t FinDeMot(std::size_t depuis) const;

  std::string_view texte_;
  std::size_t position_ = 0;
};

// Whether a token is the word `mot` (lower case), letters in any case.
bool EstMot(const TLexemesPascal& lexemes, const TLexeme& lexeme, std::string_view mot);

}  // namespace vorsil
