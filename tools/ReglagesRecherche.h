#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorsil::outil {

// When the matches are coloured: only on a terminal without NO_COLOR,
// always, or never.
enum class TCouleur { kAuto, kToujours, kJamais };

// What `vorsil search` prints for the matches: the entries, the distinct
// unit names, or one JSON object a match.
enum class TFormeRecherche { kEntrees, kUnites, kJson };

// The arguments of `vorsil search`.
struct TReglagesRecherche {
  std::string texte;
  // The list file as given ("-" for standard input); none when left out.
  std::optional<std::string> fichier;
  TCouleur couleur = TCouleur::kAuto;
  // --word: the routine declared must be named `texte`.
  bool mot = false;
  TFormeRecherche forme = TFormeRecherche::kEntrees;
};

// Reads the arguments after `search`: TEXTE [FICHIER] and the options
// --color=WHEN (or --color WHEN), -w/--word, --units, --json, in any order
// until "--", after which every argument is TEXTE or FICHIER. None for a
// usage error: an unknown option (a word that begins with "-" other than
// "-" itself), a bad WHEN, an option twice, --units with --json, no TEXTE
// or a third word.
std::optional<TReglagesRecherche> LitReglagesRecherche(const std::vector<std::string>& args);

}  // namespace vorsil::outil
