#include "DeclarationsExternes.h"

#include <array>

namespace vorsil {

namespace {

using TGenre = TLexeme::TGenre;

// Words that begin something other than a directive: a declaration seen
// up to one of them is over (or was never one).
constexpr std::array<std::string_view, 26> kMotsArret = {"begin",
                                                         "end",
                                                         "var",
                                                         "const",
                                                         "type",
                                                         "label",
                                                         "asm",
                                                         "function",
                                                         "procedure",
                                                         "constructor",
                                                         "destructor",
                                                         "operator",
                                                         "property",
                                                         "class",
                                                         "implementation",
                                                         "interface",
                                                         "initialization",
                                                         "finalization",
                                                         "exports",
                                                         "uses",
                                                         "resourcestring",
                                                         "threadvar",
                                                         "private",
                                                         "protected",
                                                         "published",
                                                         "strict"};

bool EstArret(const TLexemesPascal& l, const TLexeme& x) {
  if (x.genre != TGenre::kMot) return false;
  for (const std::string_view mot : kMotsArret)
    if (EstMot(l, x, mot)) return true;
  return false;
}

bool EstSymbole(const TLexemesPascal& l, const TLexeme& x, char c) {
  return x.genre == TGenre::kSymbole && l.Texte(x)[0] == c;
}

// The next token that counts for the syntax: other directives than
// includes are passed over.
TLexeme Prochain(TLexemesPascal& l) {
  for (;;) {
    const TLexeme x = l.Suivant();
    if (x.genre != TGenre::kDirective || !TDeclarationsExternes::NomInclus(l.Contenu(x)).empty())
      return x;
  }
}

// How a run of tokens up to `;` ended.
struct TFinSuite {
  bool complete = false;     // ended by `;` at depth 0 (at `fin`)
  bool externe = false;      // holds the word external at depth 0
  bool declaration = false;  // holds `:` or `=` at depth 0
  std::size_t fin = 0;
};

// Reads up to the `;` at depth 0; stops short (complete false) at an
// include directive, a word that ends declarations, or the end.
TFinSuite LitSuite(TLexemesPascal& l) {
  TFinSuite suite;
  int profondeur = 0;
  for (;;) {
    const TLexeme x = Prochain(l);
    if (x.genre == TGenre::kFin || x.genre == TGenre::kDirective) return suite;
    if (profondeur <= 0 && EstArret(l, x)) return suite;
    if (EstSymbole(l, x, '(') || EstSymbole(l, x, '[')) {
      ++profondeur;
    } else if (EstSymbole(l, x, ')') || EstSymbole(l, x, ']')) {
      --profondeur;
    } else if (profondeur <= 0) {
      if (EstSymbole(l, x, ';')) {
        suite.complete = true;
        suite.fin = x.fin;
        return suite;
      }
      if (EstMot(l, x, "external")) suite.externe = true;
      if (EstSymbole(l, x, ':') || EstSymbole(l, x, '=')) suite.declaration = true;
    }
  }
}

}  // namespace

std::string_view TDeclarationsExternes::NomInclus(std::string_view contenu) {
  std::size_t i = 0;
  while (i < contenu.size() && ((contenu[i] | 0x20) >= 'a' && (contenu[i] | 0x20) <= 'z')) ++i;
  std::string mot(contenu.substr(0, i));
  for (char& c : mot) c = static_cast<char>(c | 0x20);
  if ((mot != "i" && mot != "include") || i >= contenu.size() ||
      static_cast<unsigned char>(contenu[i]) > ' ')
    return {};
  std::string_view nom = contenu.substr(i);
  while (!nom.empty() && static_cast<unsigned char>(nom.front()) <= ' ') nom.remove_prefix(1);
  while (!nom.empty() && static_cast<unsigned char>(nom.back()) <= ' ') nom.remove_suffix(1);
  if (nom.size() >= 2 && nom.front() == '\'') {
    const std::size_t fin = nom.find('\'', 1);
    nom = nom.substr(1, fin == std::string_view::npos ? std::string_view::npos : fin - 1);
  }
  if (nom.empty() || nom[0] == '+' || nom[0] == '-' || nom[0] == '%') return {};
  return nom;
}

std::string TDeclarationsExternes::Replie(std::string_view texte) {
  TLexemesPascal l(texte);
  std::string replie;
  for (TLexeme x = l.Suivant(); x.genre != TGenre::kFin; x = l.Suivant()) {
    if (x.espaceAvant && !replie.empty()) replie += ' ';
    bool blanc = false;
    for (const char c : l.Texte(x)) {
      const bool estBlanc = static_cast<unsigned char>(c) <= ' ';
      if (estBlanc && !blanc) replie += ' ';
      if (!estBlanc) replie += c;
      blanc = estBlanc;
    }
  }
  return replie;
}

// Reads the declaration that `motCle` (function or procedure) may begin;
// reports it when it is external. False, `l` left anywhere, when it is no
// routine's header.
bool TDeclarationsExternes::LitDeclaration(std::string_view texte, TLexemesPascal& l,
                                           const TLexeme& motCle) const {
  TLexeme nom = Prochain(l);
  if (nom.genre != TGenre::kMot || EstArret(l, nom) || EstMot(l, nom, "of")) return false;
  TFinSuite entete = LitSuite(l);
  if (!entete.complete) return false;
  bool externe = entete.externe;
  std::size_t fin = entete.fin;
  for (;;) {
    TLexemesPascal avant = l;
    const TLexeme premier = Prochain(l);
    const bool directive =
        (premier.genre == TGenre::kMot && !EstArret(l, premier)) || EstSymbole(l, premier, '[');
    l = avant;
    if (!directive) break;
    const TFinSuite suite = LitSuite(l);
    if (!suite.complete || (suite.declaration && !EstMot(l, premier, "alias"))) {
      l = avant;
      break;
    }
    externe = externe || suite.externe;
    fin = suite.fin;
  }
  if (externe) declaration_(Replie(texte.substr(motCle.debut, fin - motCle.debut)));
  return true;
}

namespace {

// The bytes where the fast walk of Lit stops: what may begin a comment, a
// directive, a string or the keywords function and procedure.
struct TArrets {
  bool octet[256] = {};
  constexpr TArrets() {
    for (const char c : std::string_view("{(/'fFpP")) octet[static_cast<unsigned char>(c)] = true;
  }
};
constexpr TArrets kArrets;

bool EstCaractereMot(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '&';
}

// Whether the word `mot` (lower case) stands whole at `i`.
bool MotA(std::string_view texte, std::size_t i, std::string_view mot) {
  if (i > 0 && EstCaractereMot(texte[i - 1])) return false;
  if (texte.size() - i < mot.size()) return false;
  for (std::size_t k = 0; k < mot.size(); ++k)
    if ((texte[i + k] | 0x20) != mot[k]) return false;
  return i + mot.size() == texte.size() || !EstCaractereMot(texte[i + mot.size()]);
}

// The place of the last word "external", letters in any case; none: npos.
std::size_t DernierExternal(std::string_view texte) {
  std::size_t dernier = std::string_view::npos;
  for (const char x : {'x', 'X'}) {
    for (std::size_t i = texte.find(x, 1); i != std::string_view::npos; i = texte.find(x, i + 1))
      if ((dernier == std::string_view::npos || i - 1 > dernier) && MotA(texte, i - 1, "external"))
        dernier = i - 1;  // the greater of the two letters' last ones
  }
  return dernier;
}

}  // namespace

// Walks the text fast between the bytes that may matter (kArrets); a
// keyword before the last "external" hands over to the token reader.
void TDeclarationsExternes::Lit(std::string_view texte) const {
  const std::size_t dernier = DernierExternal(texte);
  std::size_t i = 0;
  const std::size_t n = texte.size();
  while (i < n) {
    while (i < n && !kArrets.octet[static_cast<unsigned char>(texte[i])]) ++i;
    if (i >= n) break;
    const char c = texte[i];
    const std::string_view reste = texte.substr(i);
    if (c == '{' || reste.substr(0, 2) == "(*") {
      TLexemesPascal l(reste);
      const TLexeme x = l.Suivant();
      if (x.genre == TGenre::kDirective) {
        const std::string_view nom = NomInclus(l.Contenu(x));
        if (!nom.empty()) inclusion_(nom);
        i += x.fin;
      } else {
        i += x.debut;  // past the comment
      }
    } else if (reste.substr(0, 2) == "//") {
      const std::size_t fin = texte.find('\n', i);
      i = fin == std::string_view::npos ? n : fin;
    } else if (c == '\'') {
      const std::size_t fin = texte.find_first_of("'\n", i + 1);  // a string ends with its line
      i = fin == std::string_view::npos ? n : fin + 1;
    } else if (dernier != std::string_view::npos && i < dernier &&
               (MotA(texte, i, "function") || MotA(texte, i, "procedure"))) {
      TLexemesPascal l(texte);
      l.Place(i);
      const TLexeme x = l.Suivant();
      if (LitDeclaration(texte, l, x))
        i = l.Position();
      else
        i = x.fin;
    } else if (c == '(' || c == '/') {
      ++i;
    } else {
      ++i;  // the rest of a word: no keyword begins inside it
      while (i < n && EstCaractereMot(texte[i])) ++i;
    }
  }
}

}  // namespace vorsil
