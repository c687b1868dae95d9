/*
 * Works out the include folders of a source folder by climbing from it towards a root and reading
 * the nearest Makefile.fpc and the nearest fpmake.pp on the way. The text of a build file is first
 * turned into paths as written, $(NAME) becoming its value or a *, and only then set against that
 * file's folder, where a * becomes the subfolders that match. Results are reduced to one spelling
 * and remembered by folder in a map that a mutex guards.
 */
#include "DossiersConstruction.h"

#include <algorithm>

#include "Chemins.h"
#include "EInOutError.h"
#include "ScruteDossier.h"

namespace vorsil {

namespace {

// Bounds the recursion of Remplace: a name defined through itself, as in A=$(A), ends as * instead
// of recursing without end.
constexpr int kProfondeurNoms = 8;  // names within names, at most

// Changes ASCII letters only, byte for byte, so a position found in the copy holds in the original
// too; DossiersFpmake depends on this.
std::string Minuscules(std::string_view texte) {
  std::string m(texte);
  for (char& c : m)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return m;
}

bool EstCaractereNom(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The casts keep bytes above 127 from comparing as negative, and so being trimmed as blanks, where
// char is signed.
std::string_view Rogne(std::string_view t) {
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
  return t;
}

std::vector<std::string_view> Mots(std::string_view texte) {
  std::vector<std::string_view> mots;
  std::size_t i = 0;
  while (i < texte.size()) {
    while (i < texte.size() && static_cast<unsigned char>(texte[i]) <= ' ') ++i;
    const std::size_t debut = i;
    while (i < texte.size() && static_cast<unsigned char>(texte[i]) > ' ') ++i;
    if (i > debut) mots.push_back(texte.substr(debut, i - debut));
  }
  return mots;
}

// The logical lines of a Makefile.fpc: comments dropped, lines ending
// with a backslash joined to the next.
std::vector<std::string> LignesMakefile(std::string_view texte) {
  std::vector<std::string> lignes;
  std::string courante;
  std::size_t i = 0;
  while (i <= texte.size()) {
    const std::size_t fin = std::min(texte.find('\n', i), texte.size());
    std::string_view ligne = texte.substr(i, fin - i);
    // The comment goes first, so a backslash inside it does not join the next line.
    ligne = ligne.substr(0, ligne.find('#'));
    while (!ligne.empty() && (ligne.back() == '\r' || ligne.back() == ' ')) ligne.remove_suffix(1);
    const bool suite = !ligne.empty() && ligne.back() == '\\';
    if (suite) ligne.remove_suffix(1);
    courante += ligne;
    if (!suite) {
      lignes.push_back(std::move(courante));
      courante.clear();
    } else {
      courante += ' ';
    }
    i = fin + 1;
  }
  return lignes;
}

// `NAME=value` (or :=, +=, ?=, after "override"): true with the name and
// the value.
bool Definition(std::string_view ligne, std::string& nom, std::string_view& valeur, bool& ajout) {
  ligne = Rogne(ligne);
  if (ligne.substr(0, 9) == "override ") ligne = Rogne(ligne.substr(9));
  std::size_t i = 0;
  while (i < ligne.size() && EstCaractereNom(ligne[i])) ++i;
  if (i == 0) return false;
  nom = std::string(ligne.substr(0, i));
  std::string_view reste = Rogne(ligne.substr(i));
  ajout = reste.substr(0, 2) == "+=";
  if (reste.substr(0, 2) == ":=" || reste.substr(0, 2) == "?=" || ajout)
    reste.remove_prefix(2);
  else if (reste.substr(0, 1) == "=")
    reste.remove_prefix(1);
  else
    return false;
  valeur = Rogne(reste);
  return true;
}

// `texte` with each $(NAME) replaced by its value, or by "*" when the
// Makefile gives none.
std::string Remplace(std::string_view texte, const std::map<std::string, std::string>& noms,
                     int profondeur) {
  std::string resultat;
  std::size_t i = 0;
  while (i < texte.size()) {
    const std::size_t debut = texte.find("$(", i);
    if (debut == std::string_view::npos) {
      resultat += texte.substr(i);
      break;
    }
    resultat += texte.substr(i, debut - i);
    const std::size_t fin = texte.find(')', debut);
    if (fin == std::string_view::npos) break;
    const std::string nom(texte.substr(debut + 2, fin - debut - 2));
    const auto trouve = noms.find(nom);
    if (trouve == noms.end() || profondeur >= kProfondeurNoms)
      resultat += '*';
    else
      resultat += Remplace(trouve->second, noms, profondeur + 1);
    i = fin + 1;
  }
  return resultat;
}

}  // namespace

// With / as separator, /a/./b/../c/ splits into an empty part, a, ., b, .., c and an empty part;
// the . is skipped, the .. pops b, the last empty part is dropped, and the join gives /a/c.
std::string CheminReduit(std::string_view chemin) {
  // Cut at the separator only: a drive ("c:") is a part of its own, and
  // the empty parts a path begins with (the root, "\\server") stay.
  std::vector<std::string_view> parties;
  bool enTete = true;
  std::size_t debut = 0;
  while (debut <= chemin.size()) {
    std::size_t fin = debut;
    while (fin < chemin.size() && chemin[fin] != kSeparateur) ++fin;
    const std::string_view partie = chemin.substr(debut, fin - debut);
    const bool racine = parties.size() == 1 && !parties[0].empty() && parties[0].back() == ':';
    // A .. removes only a real name: after nothing, another .., the root's empty part or a leading
    // drive it is kept, so ../../x stays whole.
    if (partie == ".." && !parties.empty() && parties.back() != ".." && !parties.back().empty() &&
        !racine)
      parties.pop_back();
    else if (partie != "." && (partie != "" || enTete))
      parties.push_back(partie);
    enTete = enTete && partie.empty();
    debut = fin + 1;
  }
  std::string reduit;
  for (std::size_t i = 0; i < parties.size(); ++i) {
    if (i > 0) reduit += kSeparateur;
    reduit += parties[i];
  }
  return reduit;
}

std::size_t LitEnEntier(IFichierLu& fichier, std::string& tampon) {
  if (tampon.size() < (std::size_t{1} << 16)) tampon.resize(std::size_t{1} << 16);
  std::size_t taille = 0;
  for (;;) {
    // One byte is set aside for the NUL, so with fewer than two left the read would ask for zero
    // bytes and its 0 would pass for the end of the file.
    if (tampon.size() - taille < 2) tampon.resize(tampon.size() * 2);  // grows in few copies
    const std::size_t lus = fichier.Lit(tampon.data() + taille, tampon.size() - taille - 1);
    if (lus == 0) break;
    taille += lus;
  }
  tampon[taille] = '\0';
  return taille;
}

std::string LitEnEntier(IFichierLu& fichier) {
  std::string tampon;
  tampon.resize(LitEnEntier(fichier, tampon));
  return tampon;
}

// The first pass over the lines gathers definitions and includedir values, the second the -Fi and
// -I options, so includedir folders come first. Expansion waits for both, so a path may use a name
// defined further down.
std::vector<std::string> TDossiersConstruction::DossiersMakefile(std::string_view texte) {
  const std::vector<std::string> lignes = LignesMakefile(texte);
  std::map<std::string, std::string> noms;
  std::vector<std::string> ecrits;
  std::string section;
  for (const std::string& ligne : lignes) {
    const std::string_view rognee = Rogne(ligne);
    if (rognee.substr(0, 1) == "[") {
      section = Minuscules(rognee);
      continue;
    }
    std::string nom;
    std::string_view valeur;
    bool ajout = false;
    if (!Definition(rognee, nom, valeur, ajout)) continue;
    if (section == "[compiler]" && Minuscules(nom).rfind("includedir", 0) == 0) {
      for (const std::string_view mot : Mots(valeur)) ecrits.emplace_back(mot);
    } else if (ajout && noms.count(nom) != 0) {
      noms[nom] += ' ';
      noms[nom] += valeur;
    } else {
      // A name already known is left unchanged: after A=x, a later A=y keeps x, while A+=y gives
      // "x y". A += on an unknown name lands here and defines it.
      noms.emplace(nom, std::string(valeur));
    }
  }
  for (const std::string& ligne : lignes) {
    for (const std::string_view mot : Mots(ligne)) {
      if (mot.substr(0, 3) == "-Fi" && mot.size() > 3) ecrits.emplace_back(mot.substr(3));
      if (mot.substr(0, 2) == "-I" && mot.size() > 2) ecrits.emplace_back(mot.substr(2));
    }
  }
  std::vector<std::string> dossiers;
  for (const std::string& ecrit : ecrits) dossiers.push_back(Remplace(ecrit, noms, 0));
  return dossiers;
}

std::vector<std::string> TDossiersConstruction::DossiersFpmake(std::string_view texte) {
  // The lowercase copy serves only to find the call; the path is cut from `texte`, so its own case
  // is kept.
  const std::string minuscules = Minuscules(texte);
  const std::string_view appel = "includepath.add(";
  std::vector<std::string> dossiers;
  for (std::size_t i = minuscules.find(appel); i != std::string::npos;
       i = minuscules.find(appel, i + 1)) {
    std::size_t debut = i + appel.size();
    while (debut < texte.size() && static_cast<unsigned char>(texte[debut]) <= ' ') ++debut;
    if (debut >= texte.size() || texte[debut] != '\'') continue;
    const std::size_t fin = texte.find('\'', debut + 1);
    if (fin == std::string_view::npos) break;
    dossiers.push_back(Remplace(texte.substr(debut + 1, fin - debut - 1), {}, 0));
  }
  return dossiers;
}

TDossiersConstruction::TDossiersConstruction(std::string racine, ISystemeListage& systeme)
    : racine_(std::move(racine)), systeme_(systeme) {}

std::vector<std::string> TDossiersConstruction::Dossiers(const std::string& dossier,
                                                         IOuvreurFichiers& ouvreur) {
  {
    const std::lock_guard<std::mutex> garde(verrou_);
    const auto connu = connus_.find(dossier);
    if (connu != connus_.end()) return connu->second;
  }
  // The lock is not held here, so reading files and listing folders does not block other threads.
  // Two threads may work out the same folder at once; emplace then keeps the first list stored.
  std::vector<std::string> dossiers = Calcule(dossier, ouvreur);
  const std::lock_guard<std::mutex> garde(verrou_);
  connus_.emplace(dossier, dossiers);
  return dossiers;
}

namespace {

// The text of `chemin`, or none when it cannot be opened or read; throws
// when the system lacked descriptors or memory.
bool LitFichierConstruction(const std::string& chemin, IOuvreurFichiers& ouvreur,
                            std::string& texte) {
  try {
    const std::unique_ptr<IFichierLu> fichier = ouvreur.Ouvre(chemin);
    texte = LitEnEntier(*fichier);
    fichier->Ferme();
    return true;
  } catch (const EInOutError& erreur) {
    // A lack of descriptors or memory must not pass for an absent file, or Dossiers would store an
    // incomplete list and hand it out from then on. Thrown on, it leaves no entry, and a later
    // call tries again.
    if (erreur.ManqueDeRessources()) throw;
    return false;
  }
}

}  // namespace

// Looks up from `dossier` to the harvested folder for each build file.
std::vector<std::string> TDossiersConstruction::Calcule(const std::string& dossier,
                                                        IOuvreurFichiers& ouvreur) {
  std::vector<std::string> dossiers;
  bool makefile = false, fpmake = false;
  std::string ici = dossier;
  // From /src/rtl/unix with the root /src, the turns try /src/rtl/unix, /src/rtl and /src; the
  // root is included because the length test comes after the reading. A flag once set ends the
  // search for its file, even if that file named no folder.
  for (;;) {
    std::string texte;
    if (!makefile && LitFichierConstruction(ici + kSeparateur + "Makefile.fpc", ouvreur, texte)) {
      makefile = true;
      for (const std::string& d : DossiersMakefile(texte)) Developpe(ici, d, dossiers);
    }
    if (!fpmake && LitFichierConstruction(ici + kSeparateur + "fpmake.pp", ouvreur, texte)) {
      fpmake = true;
      for (const std::string& d : DossiersFpmake(texte)) Developpe(ici, d, dossiers);
    }
    if ((makefile && fpmake) || ici.size() <= racine_.size() || ici.rfind(racine_, 0) != 0) break;
    const std::string_view parent = PartieDossier(ici);
    if (parent.size() < 2) break;
    // The last byte goes because `ici` carries no trailing separator.
    ici = std::string(parent.substr(0, parent.size() - 1));
  }
  return dossiers;
}

// Adds the folders `chemin` names from `base`: each part holding "*" is
// every subfolder that matches it there.
void TDossiersConstruction::Developpe(const std::string& base, std::string_view chemin,
                                      std::vector<std::string>& dossiers) {
  std::vector<std::string> courants{chemin.substr(0, 1) == "/" ? std::string() : base};
  std::size_t i = chemin.substr(0, 1) == "/" ? 1 : 0;
  while (i <= chemin.size() && !courants.empty()) {
    std::size_t fin = chemin.find_first_of("/\\", i);
    if (fin == std::string_view::npos) fin = chemin.size();
    const std::string partie(chemin.substr(i, fin - i));
    i = fin + 1;
    if (partie.empty() || partie == ".") continue;
    std::vector<std::string> suivants;
    for (const std::string& courant : courants) {
      // A part without * is added unchecked, so a folder in the result need not exist.
      if (partie.find('*') == std::string::npos) {
        suivants.push_back(courant + kSeparateur + partie);
        continue;
      }
      const std::unique_ptr<IListage> listage =
          systeme_.Ouvre(courant, partie, kMasqueSousDossiers);
      TEntreeDossier entree;
      while (listage->Suivant(entree)) {
        // Without the name tests, a listed . or .. would bring in the folder itself or its parent.
        if ((entree.attributs & kRepertoire) != 0 && entree.nom != "." && entree.nom != "..")
          suivants.push_back(courant + kSeparateur + entree.nom);
      }
    }
    // When no subfolder matches, no path is left, the loop stops and nothing is added.
    courants = std::move(suivants);
  }
  for (const std::string& d : courants) {
    std::string reduit = CheminReduit(d);
    // Calcule passes the same list for both build files, so repeats between them are dropped too,
    // and the first place found sets the order.
    if (std::find(dossiers.begin(), dossiers.end(), reduit) == dossiers.end())
      dossiers.push_back(std::move(reduit));
  }
}

}  // namespace vorsil
