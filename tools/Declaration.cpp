#include "Declaration.h"

#include <algorithm>
#include <vector>

#include "Octets.h"

namespace vorsil {

namespace {

// One token of Pascal source: a word (identifier, keyword or number), a
// string piece ('...' or #nn, `valeur` its characters) or any other byte.
struct TJeton {
  enum class TSorte { kMot, kChaine, kSymbole };
  TSorte sorte;
  std::size_t debut;
  std::size_t fin;
  std::string valeur;
};

// Bytes above 127 are letters: a name holding É is not the name without it.
bool EstDansMot(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= '0' && c <= '9') ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool EstDebutDeMot(char c) {
  return EstDansMot(c) || c == '&' || c == '$';
}

bool EgalSansCasse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (PlieOctet(static_cast<unsigned char>(a[i])) !=
        PlieOctet(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Splits Pascal text into tokens, skipping spacing and the three kinds of
// comment; a comment or string left open runs to the end of the text.
class TLexeur {
 public:
  explicit TLexeur(std::string_view texte) : texte_(texte) {}

  std::vector<TJeton> Jetons() {
    std::vector<TJeton> jetons;
    for (;;) {
      SauteBlancs();
      if (i_ >= texte_.size()) return jetons;
      jetons.push_back(Suivant());
    }
  }

 private:
  bool Voit(std::string_view s) const { return texte_.substr(i_, s.size()) == s; }

  void SauteJusqua(std::string_view fin) {
    const std::size_t j = texte_.find(fin, i_);
    i_ = j == std::string_view::npos ? texte_.size() : j + fin.size();
  }

  void SauteBlancs() {
    while (i_ < texte_.size()) {
      if (static_cast<unsigned char>(texte_[i_]) <= ' ') {
        ++i_;
      } else if (Voit("{")) {
        SauteJusqua("}");
      } else if (Voit("(*")) {
        i_ += 2;
        SauteJusqua("*)");
      } else if (Voit("//")) {
        while (i_ < texte_.size() && !EstFinDeLigne(texte_[i_])) ++i_;
      } else {
        return;
      }
    }
  }

  TJeton Suivant() {
    const std::size_t debut = i_;
    const char c = texte_[i_];
    if (c == '\'') return Chaine(debut);
    if (c == '#') return Caractere(debut);
    if (EstDebutDeMot(c)) {
      ++i_;
      while (i_ < texte_.size() && EstDansMot(texte_[i_])) ++i_;
      return {TJeton::TSorte::kMot, debut, i_, std::string(texte_.substr(debut, i_ - debut))};
    }
    ++i_;
    return {TJeton::TSorte::kSymbole, debut, i_, std::string(1, c)};
  }

  // 'it''s': the quotes doubled inside stand for one.
  TJeton Chaine(std::size_t debut) {
    std::string valeur;
    ++i_;
    while (i_ < texte_.size()) {
      if (texte_[i_] == '\'') {
        if (i_ + 1 < texte_.size() && texte_[i_ + 1] == '\'') {
          valeur += '\'';
          i_ += 2;
          continue;
        }
        ++i_;
        break;
      }
      valeur += texte_[i_++];
    }
    return {TJeton::TSorte::kChaine, debut, i_, valeur};
  }

  // #65, #$41, #%1000001, #&101: the character of that code, when it is
  // one byte; any other code is no string piece.
  TJeton Caractere(std::size_t debut) {
    ++i_;
    const unsigned base = BaseApresDiese();
    unsigned code = 0;
    bool chiffres = false;
    for (unsigned chiffre; i_ < texte_.size() && (chiffre = Chiffre(texte_[i_])) < base; ++i_) {
      code = std::min(code * base + chiffre, 256u);
      chiffres = true;
    }
    if (!chiffres || code > 255) return {TJeton::TSorte::kSymbole, debut, i_, "#"};
    return {TJeton::TSorte::kChaine, debut, i_, std::string(1, static_cast<char>(code))};
  }

  // The base a character code is written in, its mark skipped.
  unsigned BaseApresDiese() {
    if (i_ >= texte_.size()) return 10;
    const char marque = texte_[i_];
    const unsigned base = marque == '$' ? 16 : marque == '%' ? 2 : marque == '&' ? 8 : 10;
    if (base != 10) ++i_;
    return base;
  }

  static unsigned Chiffre(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return 99;
  }

  std::string_view texte_;
  std::size_t i_ = 0;
};

using TJetons = std::vector<TJeton>;

// The value of the expression [debut, fin) of `jetons`: one string
// constant (pieces written without a gap between them: 'a'#66) or several
// joined by +, their characters; anything else, constants merely side by
// side included ('a' 'b', as two branches of a condition leave them), its
// text as written.
std::optional<std::string> Valeur(std::string_view texte, const TJetons& jetons, std::size_t debut,
                                  std::size_t fin) {
  if (debut >= fin) return std::nullopt;
  std::string valeur;
  bool constante = true;
  bool attendConstante = true;
  for (std::size_t k = debut; k < fin && constante; ++k) {
    const bool piece = jetons[k].sorte == TJeton::TSorte::kChaine;
    const bool colle = piece && k > debut && jetons[k - 1].sorte == TJeton::TSorte::kChaine &&
                       jetons[k - 1].fin == jetons[k].debut;
    if (piece && (attendConstante || colle)) {
      valeur += jetons[k].valeur;
      attendConstante = false;
    } else {
      constante = !attendConstante && jetons[k].valeur == "+" && !piece;
      attendConstante = true;
    }
  }
  if (constante && !attendConstante) return valeur;
  return std::string(texte.substr(jetons[debut].debut, jetons[fin - 1].fin - jetons[debut].debut));
}

bool EstMot(const TJeton& jeton, std::string_view mot) {
  return jeton.sorte == TJeton::TSorte::kMot && EgalSansCasse(jeton.valeur, mot);
}

// Reads the directive that begins at jetons[k], the word `external`: it
// ends at a ";" or "," outside parentheses, or at the bracket that closes
// a modifier list ([external name 'x']).
void LitExterne(std::string_view texte, const TJetons& jetons, std::size_t k,
                TDeclaration& declaration) {
  std::size_t fin = ++k;
  int profondeur = 0;
  for (; fin < jetons.size(); ++fin) {
    const std::string& v = jetons[fin].valeur;
    if (jetons[fin].sorte != TJeton::TSorte::kSymbole) continue;
    if (v == "(" || v == "[") ++profondeur;
    if ((v == ")" || v == "]") && --profondeur < 0) break;
    if ((v == ";" || v == ",") && profondeur == 0) break;
  }
  auto motCle = [&](std::size_t j) {
    return EstMot(jetons[j], "name") || EstMot(jetons[j], "index") || EstMot(jetons[j], "delayed");
  };
  std::size_t j = k;
  while (j < fin && !motCle(j)) ++j;
  declaration.bibliotheque = Valeur(texte, jetons, k, j);
  while (j < fin) {
    const bool nom = EstMot(jetons[j], "name");
    const std::size_t debut = ++j;
    while (j < fin && !motCle(j)) ++j;
    if (nom) declaration.nomImporte = Valeur(texte, jetons, debut, j);
  }
}

// Whether jetons[j] can name a routine: a word that begins with a letter
// or "_", after an optional "&".
bool EstNom(const TJetons& jetons, std::size_t j) {
  if (j >= jetons.size() || jetons[j].sorte != TJeton::TSorte::kMot) return false;
  const std::string& mot = jetons[j].valeur;
  const char c = mot[mot[0] == '&' ? 1 : 0];
  return c != '\0' && EstDansMot(c) && !(c >= '0' && c <= '9');
}

// Reads the name that begins at jetons[1], dotted parts included, into
// `nom`; returns the index of its last token.
std::size_t LitNom(const TJetons& jetons, std::string& nom) {
  std::size_t k = 1;
  for (;;) {
    const std::string& mot = jetons[k].valeur;
    nom += mot[0] == '&' ? mot.substr(1) : mot;
    if (!(k + 2 < jetons.size() && jetons[k + 1].valeur == "." && EstNom(jetons, k + 2))) return k;
    nom += '.';
    k += 2;
  }
}

bool EstSymbole(const TJeton& jeton, std::string_view symbole) {
  return jeton.sorte == TJeton::TSorte::kSymbole && jeton.valeur == symbole;
}

// Whether jetons[k], the word `external` outside parentheses, stands where
// a directive does: after a ";", or after words that follow one or the
// result type's ":" (`cdecl external`, `: PChar external`), but neither
// as the result type itself nor as the text of a comment the heading ran
// into; `nom` is the index of the routine's name.
bool SuitEnTete(const TJetons& jetons, std::size_t k, std::size_t nom) {
  if (EstSymbole(jetons[k - 1], ".")) return false;
  std::size_t j = k - 1;
  while (j > nom && (jetons[j].sorte == TJeton::TSorte::kMot || EstSymbole(jetons[j], "."))) --j;
  if (j <= nom) return false;
  return EstSymbole(jetons[j], ";") || (EstSymbole(jetons[j], ":") && j + 1 < k);
}

// Whether jetons[k], the word `external` at `profondeur` brackets deep, is
// the directive: as SuitEnTete says outside brackets, or first in a
// modifier list in brackets (`crochet`: the only group open is one).
bool EstDirective(const TJetons& jetons, std::size_t k, std::size_t nom, int profondeur,
                  bool crochet) {
  if (profondeur == 0) return SuitEnTete(jetons, k, nom);
  return profondeur == 1 && crochet &&
         (EstSymbole(jetons[k - 1], "[") || EstSymbole(jetons[k - 1], ","));
}

// Looks after jetons[k] for the `external` directive and reads it.
void ChercheExterne(std::string_view texte, const TJetons& jetons, std::size_t k,
                    TDeclaration& declaration) {
  const std::size_t nom = k;
  int profondeur = 0;
  bool crochet = false;  // the group open at depth 1 is a bracket
  for (++k; k < jetons.size(); ++k) {
    const TJeton& jeton = jetons[k];
    if (EstMot(jeton, "external") && EstDirective(jetons, k, nom, profondeur, crochet)) {
      LitExterne(texte, jetons, k, declaration);
      return;
    }
    if (jeton.sorte != TJeton::TSorte::kSymbole) continue;
    if (jeton.valeur == "(" || jeton.valeur == "[") {
      if (++profondeur == 1) crochet = jeton.valeur == "[";
    }
    if ((jeton.valeur == ")" || jeton.valeur == "]") && profondeur > 0) --profondeur;
  }
}

}  // namespace

std::optional<TDeclaration> LitDeclaration(std::string_view texte) {
  const TJetons jetons = TLexeur(texte).Jetons();
  if (jetons.size() < 2) return std::nullopt;
  TDeclaration declaration{TDeclaration::TGenre::kFunction, {}, {}, {}};
  if (EstMot(jetons[0], "procedure")) {
    declaration.genre = TDeclaration::TGenre::kProcedure;
  } else if (!EstMot(jetons[0], "function")) {
    return std::nullopt;
  }
  if (!EstNom(jetons, 1)) return std::nullopt;
  ChercheExterne(texte, jetons, LitNom(jetons, declaration.nom), declaration);
  return declaration;
}

std::string_view NomDuGenre(TDeclaration::TGenre genre) {
  return genre == TDeclaration::TGenre::kFunction ? "function" : "procedure";
}

}  // namespace vorsil
