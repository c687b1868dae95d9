/*
 * Cuts a Pascal text into tokens in one forward pass. Suivant first skips blanks and comments,
 * then picks the token's kind from its first one to three bytes and lets a helper find its end.
 * The only state that moves is position_, which the skipping and Suivant advance; the other
 * helpers take an offset and return one. Tokens hold offsets, so Contenu and EstMot need the
 * TLexemesPascal that produced them.
 */
#include "LexemesPascal.h"

namespace vorsil {

namespace {

bool EstLettre(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool EstChiffreOuLettre(unsigned char c) {
  return EstLettre(c) || (c >= '0' && c <= '9');
}

bool EstChiffreDeCode(unsigned char c) {
  return EstChiffreOuLettre(c) || c == '$' || c == '%' || c == '&';
}

}  // namespace

// An unfound mark gives the size of the text, so an unclosed comment or directive takes all the
// rest.
std::size_t TLexemesPascal::FinDe(std::string_view marque, std::size_t depuis) const {
  const std::size_t i = texte_.find(marque, depuis);
  return i == std::string_view::npos ? texte_.size() : i + marque.size();
}

// Passes over blanks and comments; whether there were any.
bool TLexemesPascal::SauteBlancsEtCommentaires() {
  const std::size_t avant = position_;
  while (position_ < texte_.size()) {
    const unsigned char c = static_cast<unsigned char>(texte_[position_]);
    const std::string_view reste = texte_.substr(position_);
    // The byte is unsigned here, so bytes from 128 up are not taken for blanks.
    if (c <= ' ') {
      ++position_;
    } else if (c == '{' && reste.substr(0, 2) != "{$") {
      position_ = FinDe("}", position_ + 1);
    } else if (reste.substr(0, 2) == "(*" && reste.substr(0, 3) != "(*$") {
      // The search starts past both opening bytes, so in "(*)" the star cannot also serve to close
      // the comment.
      position_ = FinDe("*)", position_ + 2);
    } else if (reste.substr(0, 2) == "//") {
      const std::size_t fin = texte_.find('\n', position_);
      // Stops on the LF itself, which the next turn passes as a blank.
      position_ = fin == std::string_view::npos ? texte_.size() : fin;
    } else {
      break;
    }
  }
  return position_ != avant;
}

// Past a run of quoted strings and #codes that begins at `depuis`.
std::size_t TLexemesPascal::FinDeChaine(std::size_t depuis) const {
  std::size_t i = depuis;
  while (i < texte_.size()) {
    if (texte_[i] == '\'') {
      // A doubled quote needs no case of its own: 'it''s' is read as 'it' and then 's', one run
      // and one token. A quoted part also stops before an LF, which then ends the run.
      ++i;
      while (i < texte_.size() && texte_[i] != '\'' && texte_[i] != '\n') ++i;
      if (i < texte_.size() && texte_[i] == '\'') ++i;
    } else if (texte_[i] == '#') {
      ++i;
      while (i < texte_.size() && EstChiffreDeCode(static_cast<unsigned char>(texte_[i]))) ++i;
    } else {
      break;
    }
  }
  return i;
}

std::size_t TLexemesPascal::FinDeMot(std::size_t depuis) const {
  std::size_t i = depuis;
  if (i < texte_.size() && texte_[i] == '&') ++i;
  while (i < texte_.size() && EstChiffreOuLettre(static_cast<unsigned char>(texte_[i]))) ++i;
  return i;
}

TLexeme TLexemesPascal::Suivant() {
  TLexeme lexeme;
  lexeme.espaceAvant = SauteBlancsEtCommentaires();
  lexeme.debut = position_;
  if (position_ >= texte_.size()) {
    lexeme.fin = position_;
    return lexeme;
  }
  const unsigned char c = static_cast<unsigned char>(texte_[position_]);
  const std::string_view reste = texte_.substr(position_);
  // Only "{$" can get here, since a plain "{" was skipped as a comment.
  if (c == '{') {
    lexeme.genre = TLexeme::TGenre::kDirective;
    position_ = FinDe("}", position_ + 2);
  } else if (reste.substr(0, 3) == "(*$") {
    lexeme.genre = TLexeme::TGenre::kDirective;
    position_ = FinDe("*)", position_ + 3);
  } else if (c == '\'' || (c == '#' && reste.size() > 1 &&
                           EstChiffreDeCode(static_cast<unsigned char>(reste[1])))) {
    lexeme.genre = TLexeme::TGenre::kChaine;
    position_ = FinDeChaine(position_);
  } else if (EstLettre(c) ||
             (c == '&' && reste.size() > 1 && EstLettre(static_cast<unsigned char>(reste[1])))) {
    lexeme.genre = TLexeme::TGenre::kMot;
    position_ = FinDeMot(position_);
  } else {
    lexeme.genre = TLexeme::TGenre::kSymbole;
    // One byte at a time: ":=" comes out as two symbols, the second with espaceAvant false.
    ++position_;
  }
  lexeme.fin = position_;
  return lexeme;
}

std::string_view TLexemesPascal::Contenu(const TLexeme& directive) const {
  std::string_view texte = Texte(directive);
  const bool accolade = texte.substr(0, 1) == "{";
  texte.remove_prefix(accolade ? 2 : 3);
  const std::string_view fin = accolade ? "}" : "*)";
  if (texte.size() >= fin.size() && texte.substr(texte.size() - fin.size()) == fin)
    texte.remove_suffix(fin.size());
  return texte;
}

// An escaped word keeps its "&", so "&begin" is six bytes long and does not match "begin".
bool EstMot(const TLexemesPascal& lexemes, const TLexeme& lexeme, std::string_view mot) {
  if (lexeme.genre != TLexeme::TGenre::kMot) return false;
  const std::string_view texte = lexemes.Texte(lexeme);
  if (texte.size() != mot.size()) return false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(texte[i]);
    const char minuscule =
        (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : static_cast<char>(c);
    if (minuscule != mot[i]) return false;
  }
  return true;
}

}  // namespace vorsil
