#include "Sortie.h"

#include "Console.h"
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
  const std::string utf8 = CheminEnUtf8(chemin);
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

namespace {

// Prints a line already made of shown pieces.
void AfficheLigne(std::string_view ligne) {
  std::string texte = "vorsil: ";
  texte += ligne;
  texte += '\n';
  systeme::EcritSortie(systeme::TSortie::kErreur, texte);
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

void AfficheErreurFichier(std::string_view chemin, std::string_view message, std::string_view nom) {
  AfficheLigne(CheminAffiche(chemin) + ": " + TexteAffiche(message) + CheminAffiche(nom));
}

void AfficheErreur(const EListeErreur& erreur) {
  AfficheErreur(erreur.Texte(), erreur.Chemin());
}

std::string_view TexteUsage() {
  return "Usage :\n"
         "  vorsil harvest [--all [-I DOSSIER]...] [-o FICHIER] [--jobs N] [--] DOSSIER\n"
         "      établit la liste des API à partir des sources *.pas de DOSSIER et de ses\n"
         "      sous-dossiers, et l'écrit dans FICHIER (sur la sortie standard sans -o, ou\n"
         "      si FICHIER est -) ; --jobs N lit avec N fils (1 à 256, par défaut un par\n"
         "      cœur), même résultat. Sans --all, la règle de la fenêtre : les lignes qui\n"
         "      commencent par function ou procedure et contiennent external, après la\n"
         "      première ligne implementation\n"
         "      --all           la récolte complète : chaque routine déclarée external\n"
         "                      dans les unités *.pas, *.pp et *.p, dans toute section,\n"
         "                      sur une ou plusieurs lignes (une entrée d'une ligne, sans\n"
         "                      commentaires), et dans les fichiers qu'elles incluent\n"
         "                      ({$i NOM}) ; chaque entrée une fois ; un fichier inclus\n"
         "                      introuvable ou en boucle est signalé sur la sortie d'erreur\n"
         "      -I, --include DOSSIER\n"
         "                      (avec --all) un dossier de plus où chercher les fichiers\n"
         "                      inclus, après celui du fichier qui inclut ; répétable\n"
         "  vorsil search [-w] [--units | --json] [--color=QUAND] [--] TEXTE [FICHIER]\n"
         "      affiche les entrées de la liste FICHIER qui contiennent TEXTE, sans\n"
         "      distinguer les majuscules ; sans FICHIER, lit l'entrée standard, ou, si\n"
         "      c'est un terminal, la liste préparée Vorsil.txt du dossier du programme ;\n"
         "      FICHIER - est l'entrée standard\n"
         "      -w, --word      seulement les entrées qui déclarent la routine nommée\n"
         "                      TEXTE (majuscules non distinguées)\n"
         "      --units         les noms des unités de ces entrées (sans .pas), une fois\n"
         "                      chacun, dans l'ordre de la liste\n"
         "      --json          un objet JSON par ligne : entry (l'entrée), unit, kind\n"
         "                      (function ou procedure), name, library, imported_name\n"
         "                      (null quand l'entrée ne les donne pas)\n"
         "      --color=QUAND   surligne TEXTE dans les entrées : auto (sur un terminal,\n"
         "                      sauf si NO_COLOR est défini et non vide), always ou never\n"
         "  vorsil -h | --help\n"
         "      affiche cette aide\n"
         "\n"
         "-- termine les options : vorsil harvest -- -o lit le dossier « -o ».\n"
         "Codes de sortie : harvest 0 réussi, 1 échec ; search 0 trouvé, 1 rien trouvé ;\n"
         "2 erreur d'utilisation, dossier ou fichier illisible, sortie impossible à écrire\n"
         "(harvest : 1 quand sa sortie ne peut pas être écrite). Un lecteur qui ferme la\n"
         "sortie avant la fin (| head) arrête le programme sans message, code 0.\n";
}

}  // namespace vorsil::outil
