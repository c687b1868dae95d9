/*
 * Turns the program's messages and file paths into UTF-8 lines on standard error, and holds the
 * usage text. Messages and paths are converted by different functions because their bytes differ
 * in encoding, so each piece is converted on its own before the pieces are joined. The printing
 * functions all end in AfficheLigne, which takes only converted text.
 */
#include "Sortie.h"

#include "Console.h"
#include "Cp1252.h"
#include "Echappement.h"
#include "FichierSysteme.h"

namespace vorsil::outil {

std::string TexteAffiche(std::string_view message) {
  // For instance the byte 0xAB, an opening guillemet in Windows-1252, becomes the two bytes 0xC2
  // 0xAB.
  return cp1252::VersUtf8(message);
}

std::string CheminAffiche(std::string_view chemin) {
  // The conversion comes first because the escaping is told to read its input as UTF-8.
  return ControlesEchappes(CheminEnUtf8(chemin), TLectureTerminal::kUtf8);
}

namespace {

// Prints a line already made of shown pieces.
void AfficheLigne(std::string_view ligne) {
  // The line is built whole, prefix and line end included, so that it goes out in a single write
  // call.
  std::string texte = "vorsil: ";
  texte += ligne;
  texte += '\n';
  // The result is dropped: a failed write to standard error has nowhere else to be reported.
  systeme::EcritSortie(systeme::TSortie::kErreur, texte);
}

}  // namespace

void AfficheErreur(std::string_view message) {
  AfficheLigne(TexteAffiche(message));
}

// The message comes first here but second in AfficheErreurFichier; both parameters are string
// views, so swapped arguments still compile and each would get the other's conversion.
void AfficheErreur(std::string_view message, std::string_view chemin) {
  // Nothing is put between the two, so the message must bring its own closing space or colon.
  AfficheLigne(TexteAffiche(message) + CheminAffiche(chemin));
}

void AfficheErreurFichier(std::string_view chemin, std::string_view message) {
  AfficheLigne(CheminAffiche(chemin) + ": " + TexteAffiche(message));
}

void AfficheErreurFichier(std::string_view chemin, std::string_view message, std::string_view nom) {
  // With the path "a.pas", the message "absent : " and the name "b.inc", the line reads "vorsil:
  // a.pas: absent : b.inc".
  AfficheLigne(CheminAffiche(chemin) + ": " + TexteAffiche(message) + CheminAffiche(nom));
}

void AfficheErreur(const EListeErreur& erreur) {
  AfficheErreur(erreur.Texte(), erreur.Chemin());
}

// The view is over a string literal, so it stays valid for the whole run. The text is already
// UTF-8 and is written as it is: passing it through TexteAffiche would encode its accents twice.
std::string_view TexteUsage() {
  // Values defined elsewhere are spelled out by hand and must be changed together with them: the
  // limit 256 is kTravauxMax, Vorsil.txt is kNomListePreparee, and the exit codes are those main
  // and the commands return. The doubled backslash in \\x1b prints the four characters; a single
  // one would send a real escape byte to the terminal.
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
         "      --units         les noms des unités de ces entrées (sans .pas, .pp ni\n"
         "                      .p), une fois chacun, dans l'ordre de la liste\n"
         "      --json          un objet JSON par ligne : entry (l'entrée), unit, kind\n"
         "                      (function ou procedure), name, library, imported_name\n"
         "                      (null quand l'entrée ne les donne pas)\n"
         "      --color=QUAND   surligne TEXTE dans les entrées : auto (sur un terminal,\n"
         "                      sauf si NO_COLOR est défini et non vide), always ou never\n"
         "  vorsil -h | --help\n"
         "      affiche cette aide\n"
         "\n"
         "Sur un terminal, les caractères de contrôle des entrées, des unités et des\n"
         "champs écrits sur la sortie standard sont montrés échappés (\\x1b) ; vers un\n"
         "tube ou un fichier, les octets restent tels quels.\n"
         "-- termine les options : vorsil harvest -- -o lit le dossier « -o ».\n"
         "Codes de sortie : harvest 0 réussi, 1 échec ; search 0 trouvé, 1 rien trouvé ;\n"
         "2 erreur d'utilisation, dossier ou fichier illisible, sortie impossible à écrire\n"
         "(harvest : 1 quand sa sortie ne peut pas être écrite). Un lecteur qui ferme la\n"
         "sortie avant la fin (| head) arrête le programme sans message, code 0.\n";
}

}  // namespace vorsil::outil
