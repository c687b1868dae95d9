#include "DeclarationsExternes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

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

// Passes over the rest of a dotted name (`TClasse.Methode`): a method
// named External is no directive.
void PasseNomQualifie(TLexemesPascal& l) {
  for (;;) {
    TLexemesPascal avant = l;
    const TLexeme point = Prochain(l);
    if (!EstSymbole(l, point, '.') || Prochain(l).genre != TGenre::kMot) {
      l = avant;
      return;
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

// Reads the declaration that `motCle` (function or procedure) may begin:
// whether it is a routine's header, whether it is external, and where
// its last directive ends.
TDeclarationsExternes::TEtendue TDeclarationsExternes::LitDeclaration(TLexemesPascal& l) {
  TEtendue etendue;
  const TLexeme nom = Prochain(l);
  if (nom.genre != TGenre::kMot || EstArret(l, nom) || EstMot(l, nom, "of")) return etendue;
  PasseNomQualifie(l);
  const TFinSuite entete = LitSuite(l);
  if (!entete.complete) return etendue;
  etendue.entete = true;
  etendue.externe = entete.externe;
  etendue.fin = entete.fin;
  for (;;) {
    TLexemesPascal avant = l;
    const TLexeme premier = Prochain(l);
    const bool directive =
        (premier.genre == TGenre::kMot && !EstArret(l, premier)) || EstSymbole(l, premier, '[');
    l = avant;
    if (!directive) break;
    const TFinSuite suite = LitSuite(l);
    if (!suite.complete || (suite.declaration && !EstMot(l, premier, "alias"))) break;
    etendue.externe = etendue.externe || suite.externe;
    etendue.fin = suite.fin;
  }
  return etendue;
}

namespace {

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

// Where the word "external" stands, letters in any case, in order.
std::vector<std::size_t> PlacesExternal(std::string_view texte) {
  std::vector<std::size_t> places;
  for (const char x : {'x', 'X'}) {
    for (std::size_t i = texte.find(x, 1); i != std::string_view::npos; i = texte.find(x, i + 1))
      if (MotA(texte, i - 1, "external")) places.push_back(i - 1);
  }
  std::sort(places.begin(), places.end());
  return places;
}

}  // namespace

// The walk of a text: the code between comments, directives and strings
// is passed over in large steps (strcspn) and kept as spans; each word
// "external" met in code sends the search back, through those spans, to
// the keyword that begins its declaration.
class TDeclarationsExternes::TParcours {
 public:
  TParcours(const TDeclarationsExternes& d, std::string_view texte)
      : d_(d), texte_(texte), externals_(PlacesExternal(texte)) {}

  void Parcourt() {
    const std::size_t n = texte_.size();
    std::size_t i = 0;
    while (i < n) {
      const std::size_t debut = i;
      std::size_t j = i;
      // The code goes on up to a byte that begins a comment, a directive
      // or a string; a NUL, a lone '(' or '/' are code.
      for (;;) {
        j += std::strcspn(texte_.data() + j, "{(/'");
        if (j >= n) break;
        const char suivant = j + 1 < n ? texte_[j + 1] : '\0';
        if (texte_[j] == '{' || texte_[j] == '\'' || (texte_[j] == '(' && suivant == '*') ||
            (texte_[j] == '/' && suivant == '/'))
          break;
        ++j;
      }
      const std::size_t reprise = Code(debut, j);
      i = reprise > j ? reprise : Passe(j);
    }
  }

 private:
  // The code span [debut, fin): its externals handled; where the walk goes
  // on when a declaration ran past `fin`, else `fin`.
  std::size_t Code(std::size_t debut, std::size_t fin) {
    spans_.push_back({debut, fin});
    while (e_ < externals_.size() && externals_[e_] < debut) ++e_;
    while (e_ < externals_.size() && externals_[e_] + 8 <= fin) {
      const std::size_t place = externals_[e_++];
      const std::size_t apres = Declaration(place);
      if (apres > place) {
        spans_.clear();
        while (e_ < externals_.size() && externals_[e_] < apres) ++e_;
        if (apres > fin) return apres;
        spans_.push_back({apres, fin});
      }
    }
    return fin;
  }

  // The declaration that holds the word external at `place`: the one the
  // nearest routine header before it, in code, begins, when it runs past
  // it. Reported when external; where it ends, or 0 when there is none.
  // The code between the last header found and `vu_` holds no other, so
  // that a run of externals in no routine (`class external`) is searched
  // back once, not once each.
  std::size_t Declaration(std::size_t place) {
    ChercheEntete(place);
    vu_ = place;
    if (entete_ == std::string_view::npos || etendue_.fin <= place || !etendue_.externe) return 0;
    d_.declaration_(Replie(texte_.substr(entete_, etendue_.fin - entete_)));
    vu_ = etendue_.fin;
    return etendue_.fin;
  }

  // The nearest routine header in code before `place`, down to `vu_`
  // (below it, the one known already).
  void ChercheEntete(std::size_t place) {
    for (std::size_t s = spans_.size(); s-- > 0;) {
      const auto [debut, fin] = spans_[s];
      if (fin <= vu_) return;
      for (std::size_t k = std::min(fin, place); k-- > std::max(debut, vu_);) {
        const char c = static_cast<char>(texte_[k] | 0x20);
        if ((c != 'f' || !MotA(texte_, k, "function")) &&
            (c != 'p' || !MotA(texte_, k, "procedure")))
          continue;
        TLexemesPascal l(texte_);
        l.Place(k);
        l.Suivant();  // the keyword
        const TEtendue etendue = LitDeclaration(l);
        if (!etendue.entete) continue;  // a routine type: its declaration is further back
        entete_ = k;
        etendue_ = etendue;
        return;
      }
    }
  }

  // Past the comment, directive or string at `i`; an include directive
  // reported.
  std::size_t Passe(std::size_t i) {
    const std::size_t n = texte_.size();
    if (i >= n) return n;
    if (texte_[i] == '\'') {
      const std::size_t fin = texte_.find_first_of("'\n", i + 1);  // a string ends with its line
      return fin == std::string_view::npos ? n : fin + 1;
    }
    if (texte_[i] == '/') {
      const std::size_t fin = texte_.find('\n', i);
      return fin == std::string_view::npos ? n : fin;
    }
    TLexemesPascal l(texte_.substr(i));
    const TLexeme x = l.Suivant();
    if (x.genre != TGenre::kDirective) return i + x.debut;  // past the comment
    const std::string_view nom = NomInclus(l.Contenu(x));
    if (!nom.empty()) d_.inclusion_(nom);
    return i + x.fin;
  }

  const TDeclarationsExternes& d_;
  const std::string_view texte_;
  const std::vector<std::size_t> externals_;
  std::size_t e_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;  // code since the last declaration
  std::size_t entete_ = std::string_view::npos;             // the last routine header found
  TEtendue etendue_;
  std::size_t vu_ = 0;
};

void TDeclarationsExternes::Lit(std::string_view texte) const {
  TParcours(*this, texte).Parcourt();
}

}  // namespace vorsil
