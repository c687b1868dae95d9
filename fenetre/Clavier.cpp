/*
 * Turns a neutral key and its modifiers into one call on the list editor. The rows of a constant
 * table pair each combination with a plain function, stamped out from three small templates for
 * moves, deletions and commands without arguments. Traite and ATouche share the same lookup, so a
 * key reported as known is one that Traite will run. Nothing here keeps state between keys.
 */
#include "Clavier.h"

#include <algorithm>

namespace vorsil::clavier {

namespace {

using M = TEditeurListe::TMouvement;
using E = TTexteEdite::TEffacement;
using K = TTouche;

// The move and the selection flag are template arguments because TRaccourci::effet is a bare
// function pointer and can carry no data of its own. The row for Shift and Left, for example,
// points to the instance that calls the editor's Deplace with kCaracterePrecedent and true.
template <M kMouvement, bool kEtend>
void Deplace(TEditeurListe& editeur) {
  editeur.Deplace(kMouvement, kEtend);
}

template <E kEffacement>
void Efface(TEditeurListe& editeur) {
  editeur.Efface(kEffacement);
}

// Adapts a member function to the signature of `effet`; the member must take no argument and
// return void. A command that needs an argument requires a template of its own, as the moves and
// deletions have.
template <void (TEditeurListe::*kCommande)()>
void Commande(TEditeurListe& editeur) {
  (editeur.*kCommande)();
}

// Ctrl and Shift together make 2 | 1 = 3, a value distinct from either alone. Since rows match on
// the whole set, the combination needs its own row even where it acts as Shift alone does, as with
// the up and down arrows.
constexpr unsigned kCtrlMaj = kCtrl | kMaj;

// clang-format off
constexpr TRaccourci kTable[] = {
  // key, modifiers, effect
  {K::kGauche, kAucun, Deplace<M::kCaracterePrecedent, false>},
  {K::kGauche, kMaj, Deplace<M::kCaracterePrecedent, true>},
  {K::kGauche, kCtrl, Deplace<M::kMotPrecedent, false>},
  {K::kGauche, kCtrlMaj, Deplace<M::kMotPrecedent, true>},
  {K::kDroite, kAucun, Deplace<M::kCaractereSuivant, false>},
  {K::kDroite, kMaj, Deplace<M::kCaractereSuivant, true>},
  {K::kDroite, kCtrl, Deplace<M::kMotSuivant, false>},
  {K::kDroite, kCtrlMaj, Deplace<M::kMotSuivant, true>},
  {K::kHaut, kAucun, Deplace<M::kLignePrecedente, false>},
  {K::kHaut, kMaj, Deplace<M::kLignePrecedente, true>},
  {K::kHaut, kCtrl, Deplace<M::kLignePrecedente, false>},
  {K::kHaut, kCtrlMaj, Deplace<M::kLignePrecedente, true>},
  {K::kBas, kAucun, Deplace<M::kLigneSuivante, false>},
  {K::kBas, kMaj, Deplace<M::kLigneSuivante, true>},
  {K::kBas, kCtrl, Deplace<M::kLigneSuivante, false>},
  {K::kBas, kCtrlMaj, Deplace<M::kLigneSuivante, true>},
  {K::kPagePrecedente, kAucun, Deplace<M::kPagePrecedente, false>},
  {K::kPagePrecedente, kMaj, Deplace<M::kPagePrecedente, true>},
  {K::kPagePrecedente, kCtrl, Deplace<M::kPagePrecedente, false>},
  {K::kPagePrecedente, kCtrlMaj, Deplace<M::kPagePrecedente, true>},
  {K::kPageSuivante, kAucun, Deplace<M::kPageSuivante, false>},
  {K::kPageSuivante, kMaj, Deplace<M::kPageSuivante, true>},
  {K::kPageSuivante, kCtrl, Deplace<M::kPageSuivante, false>},
  {K::kPageSuivante, kCtrlMaj, Deplace<M::kPageSuivante, true>},
  {K::kDebut, kAucun, Deplace<M::kDebutLigne, false>},
  {K::kDebut, kMaj, Deplace<M::kDebutLigne, true>},
  {K::kDebut, kCtrl, Deplace<M::kDebutTexte, false>},
  {K::kDebut, kCtrlMaj, Deplace<M::kDebutTexte, true>},
  {K::kFin, kAucun, Deplace<M::kFinLigne, false>},
  {K::kFin, kMaj, Deplace<M::kFinLigne, true>},
  {K::kFin, kCtrl, Deplace<M::kFinTexte, false>},
  {K::kFin, kCtrlMaj, Deplace<M::kFinTexte, true>},
  {Lettre('E'), kCtrl, Deplace<M::kFinLigne, false>},

  {K::kSuppression, kAucun, Efface<E::kCaractereSuivant>},
  {Lettre('D'), kCtrl, Efface<E::kCaractereSuivant>},
  {K::kSuppression, kCtrl, Efface<E::kMotSuivant>},
  {K::kRetourArriere, kAucun, Efface<E::kCaracterePrecedent>},
  {K::kRetourArriere, kMaj, Efface<E::kCaracterePrecedent>},
  {K::kRetourArriere, kCtrl, Efface<E::kMotPrecedent>},
  {K::kEntree, kAucun, Commande<&TEditeurListe::NouvelleLigne>},
  {K::kEntree, kMaj, Commande<&TEditeurListe::NouvelleLigne>},

  {Lettre('A'), kCtrl, Commande<&TEditeurListe::SelectionneTout>},
  {Lettre('C'), kCtrl, Commande<&TEditeurListe::Copie>},
  {K::kInsertion, kCtrl, Commande<&TEditeurListe::Copie>},
  {K::kF16, kAucun, Commande<&TEditeurListe::Copie>},
  {Lettre('X'), kCtrl, Commande<&TEditeurListe::Coupe>},
  {K::kSuppression, kMaj, Commande<&TEditeurListe::Coupe>},
  {K::kF20, kAucun, Commande<&TEditeurListe::Coupe>},
  {Lettre('V'), kCtrl, Commande<&TEditeurListe::Colle>},
  {K::kInsertion, kMaj, Commande<&TEditeurListe::Colle>},
  {K::kInsertion, kCtrlMaj, Commande<&TEditeurListe::Colle>},
  {K::kF18, kAucun, Commande<&TEditeurListe::Colle>},
  {Lettre('Z'), kCtrl, Commande<&TEditeurListe::Annule>},
  {K::kRetourArriere, kAlt, Commande<&TEditeurListe::Annule>},
  {K::kF14, kAucun, Commande<&TEditeurListe::Annule>},
  {Lettre('Y'), kCtrl, Commande<&TEditeurListe::Refait>},
  {Lettre('Z'), kCtrlMaj, Commande<&TEditeurListe::Refait>},
  {K::kRetourArriere, kAlt | kMaj, Commande<&TEditeurListe::Refait>},
};
// clang-format on

const TRaccourci* Cherche(TTouche touche, unsigned modificateurs) {
  const auto* fin = std::end(kTable);
  // The first match wins, so a second row for the same key and modifiers would never run. Letters
  // cannot collide with the other keys, whose values start at 0x100, above any ASCII code.
  const auto* trouve = std::find_if(std::begin(kTable), fin, [&](const TRaccourci& r) {
    // Equality, not a bit test: Ctrl with Alt is 6 and does not find the Ctrl rows, which hold 2.
    // A lower-case letter finds nothing either, as the rows hold upper-case codes.
    return r.touche == touche && r.modificateurs == modificateurs;
  });
  return trouve != fin ? trouve : nullptr;
}

}  // namespace

// The span views the static table, so it and the pointers into it stay valid for the whole run.
std::span<const TRaccourci> Raccourcis() {
  return kTable;
}

bool Traite(TTouche touche, unsigned modificateurs, TEditeurListe& editeur) {
  const TRaccourci* raccourci = Cherche(touche, modificateurs);
  if (raccourci == nullptr) return false;
  // The effect returns nothing, so true means that a row was found and run, not that the editor's
  // text or selection changed.
  raccourci->effet(editeur);
  return true;
}

bool ATouche(TTouche touche, unsigned modificateurs) {
  return Cherche(touche, modificateurs) != nullptr;
}

}  // namespace vorsil::clavier
