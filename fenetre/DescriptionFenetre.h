#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "Disposition.h"

// The main window "Form1" as one table: each control's name, kind, parent,
// place, caption, tooltip, tab order and anchors. Each shell builds its
// toolkit's widgets from it in a loop; nothing of it is written again in a
// shell.
namespace vorsil::description {

// What a control is; each shell has one widget kind for each.
enum class TGenre { kBouton, kBoutonAide, kPanneau, kChamp, kPane, kSeparateur, kEtiquette, kMemo };

// The edges of its parent a control keeps its distance to when the window
// is resized (a set of these bits).
enum TAncre : unsigned {
  kAncreGauche = 1,
  kAncreHaut = 2,
  kAncreDroite = 4,
  kAncreBas = 8,
};
inline constexpr unsigned kAncresParDefaut = kAncreGauche | kAncreHaut;

// One control of the window. Texts are Windows-1252 bytes.
struct TControle {
  std::string_view nom;
  // The control's id among its window's children (Win32's control id), by
  // which tools that read the window find it: fixed in its row, so a row
  // added elsewhere changes no other control's.
  int id;
  TGenre genre;
  std::string_view parent;   // empty for the window itself
  disposition::TRect place;  // in its parent's client area, at the stored size
  std::string_view texte;    // caption, or an edit field's initial text
  std::string_view infobulle;
  int ordreTabulation;  // among its parent's children; -1 when it never takes the focus
  unsigned ancres;      // the panes inside Panel2 follow Disposition.h instead
  // The name a screen reader says for a control that has no caption of
  // its own to read (the panes, the search field); empty for the others.
  std::string_view nomAccessible = {};
};

// A top window: its object name, caption, and place: the outer window's
// top-left corner on the screen, and its client area's size at 96 dots
// per inch.
struct TFenetre {
  std::string_view nom;
  std::string_view titre;
  disposition::TRect place;
};

// The main window "Form1" and the help window "Aide".
extern const TFenetre kForm1;
extern const TFenetre kFormAide;
// The help window's one control: the memo that fills it, holding the help
// text (TexteAide.h).
extern const TControle kMemo1;

// The controls in the order they are declared, which is also the order of
// the focus: each parent's children in tab order, a panel's own children
// right after it. A control is one row: the shells make it from its row.
extern const std::span<const TControle> kControles;

// The controls each shell's window holds as fields of their own names,
// those the shells reach by name: VORSIL_CHAMPS_FORM1(X) expands X(nom)
// for each, in the table's order. A row without a field needs no line here.
// clang-format off
#define VORSIL_CHAMPS_FORM1(X) \
  X(ButtonErtablissementDeLaListe) X(BitBtnAuverLaListe) X(Panel1) X(BitBtnChercheUnit) \
  X(Edit1) X(Panel2) X(RichEdit1) X(Splitter1) X(RichEdit2) X(BitBtnChargerUneListe) \
  X(Panel3) X(Label2) X(Label1) X(ButtonEffacerLaListe) X(BitBtn1)
// clang-format on

// The index of the control named `nom` in kControles; throws
// std::out_of_range for a name the table does not hold.
std::size_t Indice(std::string_view nom);
const TControle& Controle(std::string_view nom);
// The control whose id is `id`, or nullptr when none has it.
const TControle* ControleDId(int id);

// The controls that take the focus, in the order Tab walks them: the
// window's children by tab order, a panel's children in its place.
std::vector<std::string_view> OrdreTabulation();

// The place of `controle` in a parent whose client area is now `largeur`
// by `hauteur`, from the size it had when the window had its stored size:
// each anchored edge keeps its distance; a size never goes below zero. At
// `ppp` dots per inch the stored places and distances are those scaled
// (disposition::AEchelle).
disposition::TRect PlaceAncree(const TControle& controle, int largeur, int hauteur,
                               int ppp = disposition::kPpp);

}  // namespace vorsil::description
