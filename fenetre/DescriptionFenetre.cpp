/*
 * Holds the main window's controls as constant rows and answers questions about them: lookup by
 * name or id, the focus order, and the place after a resize. Rows refer to their parent by name,
 * an empty name being the window itself, so both the tab walk and the anchoring resolve parents
 * through the same table. The help window's memo stands apart from that table, so the lookups do
 * not find it.
 */
#include "DescriptionFenetre.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vorsil::description {

namespace {

using G = TGenre;
constexpr unsigned kDefaut = kAncresParDefaut;
constexpr unsigned kQuatre = kAncreGauche | kAncreHaut | kAncreDroite | kAncreBas;
constexpr unsigned kBasEtLargeur = kAncreGauche | kAncreDroite | kAncreBas;

// The window's client area when it has its stored size.
constexpr disposition::TRect kClient{0, 0, disposition::kLargeurClient,
                                     disposition::kHauteurClient};

// Only the size of the result is used, as a child's place is relative to its parent. A parent that
// is neither empty nor a row of kControles makes Controle throw std::out_of_range.
const disposition::TRect& ClientDuParent(const TControle& controle) {
  return controle.parent.empty() ? kClient : Controle(controle.parent).place;
}

// Appends the focusable descendants of `parent`, depth first. The recursion ends only if no panel
// is, directly or through others, its own parent.
void Ajoute(std::string_view parent, std::vector<std::string_view>& ordre) {
  std::vector<const TControle*> enfants;
  for (const TControle& c : kControles) {
    if (c.parent == parent && c.ordreTabulation >= 0) enfants.push_back(&c);
  }
  // Siblings' tab orders differ: a sort needs no stability (nor the
  // temporary buffer std::stable_sort takes).
  std::sort(enfants.begin(), enfants.end(), [](const TControle* a, const TControle* b) {
    return a->ordreTabulation < b->ordreTabulation;
  });
  for (const TControle* c : enfants) {
    if (c->genre == TGenre::kPanneau) {
      // A panel gives its children's names instead of its own: Panel1 yields BitBtnChercheUnit
      // then Edit1 between the window's children of orders 1 and 3. Panel3 yields nothing, as both
      // its labels have order -1. A panel with order -1 would drop its children as well, since the
      // filter above skips it.
      Ajoute(c->nom, ordre);
    } else {
      ordre.push_back(c->nom);
    }
  }
}

}  // namespace

// clang-format off
constexpr TControle kTable[] = {
  // name, id, kind, parent, place, caption or text, tooltip, tab order, anchors
  {"ButtonErtablissementDeLaListe", 101, G::kBouton, "", {16, 8, 321, 25},
   "Etablissement de la liste des API \xE0 partir des sources Delphi",
   "Si vous n'avez pas les sources, utilisez le bouton Charger une liste des API \xE0 partir "
   "d'un fichier", 0, kDefaut},
  {"BitBtnAuverLaListe", 102, G::kBouton, "", {16, 32, 321, 25},
   "Sauver la liste des API dans un fichier", "", 1, kDefaut},
  {"Panel1", 103, G::kPanneau, "", {344, 8, 321, 41}, "", "", 2, kDefaut},
  {"BitBtnChercheUnit", 104, G::kBouton, "Panel1", {8, 4, 169, 25},
   "Trouver l'unit de la fonction API : ", "", 0, kDefaut},
  {"Edit1", 105, G::kChamp, "Panel1", {184, 4, 121, 21}, "ShellExecute", "", 1, kDefaut,
   "Fonction API \xE0 chercher"},
  {"Panel2", 106, G::kPanneau, "", {16, 120, 799, 512}, "", "", 3, kQuatre},
  {"RichEdit1", 107, G::kPane, "Panel2", {1, 1, 385, 510}, "", "", 0, kDefaut, "Liste des API"},
  {"Splitter1", 108, G::kSeparateur, "Panel2", {386, 1, 7, 510}, "", "", -1, kDefaut},
  {"RichEdit2", 109, G::kPane, "Panel2", {393, 1, 405, 510}, "", "", 1, kDefaut,
   "R\xE9sultats de la recherche"},
  {"BitBtnChargerUneListe", 110, G::kBouton, "", {16, 56, 321, 25},
   "Charger une liste des API \xE0 partir d'un fichier",
   "Un fichier Vorsil.txt est fourni avec le programme", 4, kDefaut},
  {"Panel3", 111, G::kPanneau, "", {16, 639, 799, 36}, "", "", 5, kBasEtLargeur},
  {"Label2", 112, G::kEtiquette, "Panel3", {96, 12, 32, 13}, "Label2", "", -1, kDefaut},
  {"Label1", 113, G::kEtiquette, "Panel3", {16, 12, 32, 13}, "Label1", "", -1, kDefaut},
  {"ButtonEffacerLaListe", 114, G::kBouton, "", {344, 56, 137, 25}, "Efface la liste des API", "",
   6, kDefaut},
  {"BitBtn1", 115, G::kBoutonAide, "", {504, 56, 75, 25}, "&Aide", "", 7, kDefaut},
};

// The other functions read the rows through this view, so a row added to kTable is seen by the
// lookups and the tab walk with no count to update.
const std::span<const TControle> kControles = kTable;

// name, caption, place on the screen and client size
const TFenetre kForm1{"Form1", "Form1",
                      {192, 107, disposition::kLargeurClient, disposition::kHauteurClient}};
const TFenetre kFormAide{"FormAide", "Aide", {192, 107, 500, 386}};

// kFormAide must stay defined above, as its name is read to initialise this row.
const TControle kMemo1{"Memo1", 1, G::kMemo, kFormAide.nom, {0, 0, 500, 386}, "", "", 0, kQuatre};
// clang-format on

std::size_t Indice(std::string_view nom) {
  for (std::size_t i = 0; i < kControles.size(); ++i) {
    if (kControles[i].nom == nom) return i;
  }
  // A wrong name throws rather than giving an index that could be used by mistake; ControleDId
  // returns nullptr instead, so its callers must test the result.
  throw std::out_of_range("no control named " + std::string(nom));
}

const TControle& Controle(std::string_view nom) {
  return kControles[Indice(nom)];
}

const TControle* ControleDId(int id) {
  for (const TControle& c : kControles) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

std::vector<std::string_view> OrdreTabulation() {
  std::vector<std::string_view> ordre;
  Ajoute("", ordre);
  return ordre;
}

// `largeur` and `hauteur` are already in pixels at `ppp`; only the stored places are scaled here.
// When they equal the parent's scaled stored size, the result is exactly the scaled stored place,
// whatever the anchors.
disposition::TRect PlaceAncree(const TControle& controle, int largeur, int hauteur, int ppp) {
  const disposition::TRect client = disposition::AEchelle(ClientDuParent(controle), ppp);
  const disposition::TRect p = disposition::AEchelle(controle.place, ppp);
  // Taken from values already scaled, so that rounding cannot shift a control at its stored size.
  const int droite = client.largeur - p.x - p.largeur;  // distances kept to the far edges
  const int bas = client.hauteur - p.y - p.hauteur;
  disposition::TRect place = p;
  // A child at x 10, 50 wide, in a parent 100 wide keeps 40 on its right. When the parent grows to
  // 150, both anchors stretch it to 150 - 10 - 40 = 100, while the right anchor alone moves it to
  // x = 150 - 40 - 50 = 60. Without the right anchor it stays at its stored x, even if the left
  // bit is not set.
  if (controle.ancres & kAncreDroite) {
    if (controle.ancres & kAncreGauche) {
      place.largeur = std::max(0, largeur - p.x - droite);
    } else {
      place.x = largeur - droite - p.largeur;
    }
  }
  // At the stored scale, a window 100 taller stretches Panel2 from 512 to 612 high, while Panel3,
  // not anchored at the top, keeps its height of 36 and moves from y 639 to 739.
  if (controle.ancres & kAncreBas) {
    if (controle.ancres & kAncreHaut) {
      place.hauteur = std::max(0, hauteur - p.y - bas);
    } else {
      place.y = hauteur - bas - p.hauteur;
    }
  }
  return place;
}

}  // namespace vorsil::description
