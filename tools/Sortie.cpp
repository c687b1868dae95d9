#include "Sortie.h"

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

}  // namespace

std::string TexteAffiche(std::string_view message) {
  return cp1252::VersUtf8(message);
}

std::string CheminAffiche(std::string_view chemin) {
  const std::string utf8 = systeme::CheminEnUtf8(chemin);
  std::string texte;
  texte.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const auto suivant = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (c == '\r') {
      texte += "\\r";
    } else if (c == '\n') {
      texte += "\\n";
    } else if (c == '\t') {
      texte += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      Echappe(texte, c);
    } else if (c == 0xC2 && suivant >= 0x80 && suivant <= 0x9F) {  // U+0080 to U+009F
      Echappe(texte, c);
      Echappe(texte, suivant);
      ++i;
    } else {
      texte += static_cast<char>(c);
    }
  }
  return texte;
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
