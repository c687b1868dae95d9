/*
 * Builds the help text from a fixed table of lines, joined by the line end the caller passes. The
 * accented letters are written as hexadecimal escapes, so the table gives the same Windows-1252
 * bytes whatever the encoding of the source. A literal is cut after an escape when the next letter
 * is itself a hexadecimal digit: in "d\xE9" "clarer", the "c" would otherwise be read as part of
 * the escape.
 */
#include "TexteAide.h"

#include <iterator>

namespace vorsil {

namespace {

// The 30 lines of the help text, Windows-1252 bytes.
constexpr const char* kLignesAide[] = {
    "Un programme qui vous permet de TROUVER l'UNIT \xE0 d\xE9"
    "clarer pour pouvoir utiliser un certain API.",
    "Principe du programme : Il scanne les sources Delphi (on lui donne le r\xE9pertoire "
    "\"source\" et il scanne",
    "tous les sous-r\xE9pertoires). Il vous permet alors de cr\xE9"
    "er un fichier qui contient tous les renseignements",
    "n\xE9"
    "cessaires pour une utilisation ult\xE9rieure. Il vous suffit de rentrer un nom de fonction "
    "API (ou un morceau",
    "de ce nom) et il vous affiche alors toutes les fonctions qui contiennent cette cha\xEEne de "
    "caract\xE8re.",
    "Pour ceux qui n'ont pas les sources, un fichier \"renseignements\" est fourni. Il correspond "
    "aux API",
    "contenus dans les sources de Free Pascal.",
    "",
    "",
    "",
    "Avant de compiler :",
    "Rien \xE0 installer : le composant TScruteDossier, qui parcourt les dossiers, est fourni avec "
    "les sources du programme.",
    "",
    "Utilisation du programme :",
    "Si vous avez les sources Delphi (versions \"Delphi professionnel\" et plus), cliquez sur le "
    "bouton",
    "\"Etablissement de la liste des API \xE0 partir des sources Delphi\"",
    "Le programme vous demande o\xF9 se trouve le dossier contenant les sources. Choisissez un "
    "dossier du",
    "style \"c:\\program files\\Borland\\Delphi6\\Source\"",
    "",
    "Le mieux est de sauver la liste ainsi \xE9tablie en cliquant sur \"Sauver la liste des API "
    "dans un fichier\"",
    "Cette liste pourra \xEAtre rappel\xE9"
    "e une fois prochaine en cliquant sur \"Charger une liste des API \xE0 partir d'un",
    "fichier\"",
    "",
    "Si vous n'avez pas les sources Delphi, il vous suffit de charger la liste jointe "
    "\"Vorsil.txt\"",
    "",
    "Pour rechercher l'UNIT d'une API, cliquez sur \"Trouver l'unit de la fonction API\" apr\xE8s "
    "avoir rentr\xE9 l'API",
    "ou un extrait dans l'Edit situ\xE9 \xE0 la droite du bouton.",
    "Si vous rentrez par exemple move, il vous sortira les Unit pour les API MoveFileA, "
    "ImageList_Remove",
    "etc...",
    "",
};

}  // namespace

std::string TexteAide(std::string_view finDeLigne) {
  std::string texte;
  for (std::size_t i = 0; i < std::size(kLignesAide); ++i) {
    // The separator goes before each line but the first, so 30 lines take 29 separators. As the
    // last line is empty, the text still finishes with a line end. An empty `finDeLigne` would run
    // the lines together.
    if (i > 0) texte += finDeLigne;
    texte += kLignesAide[i];
  }
  return texte;
}

}  // namespace vorsil
