#include "Sortie.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#include "Cp1252.h"
#include "FichierSysteme.h"

namespace vorsil::outil {

namespace {

void Echappe(std::string& texte, unsigned char octet) {
  static constexpr char kChiffres[] = "0123456789abcdef";
  texte += "\\x";
  texte += kChiffres[octet >> 4];
  texte += kChiffres[octet & 15];
}

// The length of the well-formed UTF-8 sequence that begins at byte `i`
// (not ASCII) of `texte`, or 0 when none does.
std::size_t LongueurUtf8(std::string_view texte, std::size_t i) {
  const auto c = static_cast<unsigned char>(texte[i]);
  std::size_t n = 0;
  unsigned char bas = 0x80, haut = 0xBF;  // the bounds of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) bas = 0xA0;
    if (c == 0xED) haut = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) bas = 0x90;
    if (c == 0xF4) haut = 0x8F;
  } else {
    return 0;
  }
  if (i + n > texte.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto suite = static_cast<unsigned char>(texte[i + k]);
    if (suite < (k == 1 ? bas : 0x80) || suite > (k == 1 ? haut : 0xBF)) return 0;
  }
  return n;
}

}  // namespace

std::string TexteAffiche(std::string_view message) {
  return cp1252::VersUtf8(message);
}

std::string CheminAffiche(std::string_view chemin) {
  const std::string utf8 = systeme::CheminEnUtf8(chemin);
  std::string texte;
  texte.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = c < 0x80 ? 1 : LongueurUtf8(utf8, i);
    if (c == '\r') {
      texte += "\\r";
    } else if (c == '\n') {
      texte += "\\n";
    } else if (c == '\t') {
      texte += "\\t";
    } else if (c < 0x20 || c == 0x7F || (n == 0 && c <= 0x9F)) {  // C0, DEL, C1 alone
      Echappe(texte, c);
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      Echappe(texte, c);  // U+0080 to U+009F
      Echappe(texte, static_cast<unsigned char>(utf8[i + 1]));
    } else {
      texte.append(utf8, i, n == 0 ? 1 : n);
    }
    i += n == 0 ? 1 : n;
  }
  return texte;
}

bool SortieFermeeParSonLecteur() {
#ifdef _WIN32
  const DWORD erreur = ::GetLastError();
  return erreur == ERROR_BROKEN_PIPE || erreur == ERROR_NO_DATA;
#else
  return errno == EPIPE;
#endif
}

namespace {

// Prints a line already made of shown pieces.
void AfficheLigne(std::string_view ligne) {
  std::string texte = "vorsil: ";
  texte += ligne;
  texte += '\n';
  systeme::EcritSortie(systeme::TSortie::Erreur, texte);
}

}  // namespace

void AfficheErreur(std::string_view message) {
  AfficheLigne(TexteAffiche(message));
}

void AfficheErreur(std::string_view message, std::string_view chemin) {
  AfficheLigne(TexteAffiche(message) + CheminAffiche(chemin));
}

void AfficheErreurFichier(std::string_view chemin, std::string_view message) {
  AfficheLigne(CheminAffiche(chemin) + ": " + TexteAffiche(message));
}

void AfficheErreur(const EListeErreur& erreur) {
  AfficheErreur(erreur.Texte(), erreur.Chemin());
}

std::string_view TexteUsage() {
  return "Usage :\n"
         "  vorsil harvest DOSSIER [-o FICHIER] [--jobs N]\n"
         "      établit la liste des API à partir des sources *.pas de DOSSIER et de ses\n"
         "      sous-dossiers, et l'écrit dans FICHIER (sur la sortie standard sans -o, ou\n"
         "      si FICHIER est -) ; --jobs N lit avec N fils (1 à 256, par défaut un par\n"
         "      cœur), même résultat\n"
         "  vorsil search TEXTE [FICHIER]\n"
         "      affiche les entrées de la liste FICHIER (sinon de l'entrée standard, ou si\n"
         "      FICHIER est -) qui contiennent TEXTE, sans distinguer les majuscules\n"
         "  vorsil -h | --help\n"
         "      affiche cette aide\n"
         "\n"
         "Codes de sortie : harvest 0 réussi, 1 échec ; search 0 trouvé, 1 rien trouvé ;\n"
         "2 erreur d'utilisation, dossier ou fichier illisible, sortie impossible à écrire\n"
         "(harvest : 1 quand sa sortie ne peut pas être écrite).\n";
}

}  // namespace vorsil::outil
