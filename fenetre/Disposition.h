#pragma once

namespace vorsil {

// The arithmetic of the main window's layout, in client pixels (96 dots
// per inch, or scaled to another count): what needs no font. A shell places its controls from it.
namespace disposition {

struct TRect {
  int x = 0;
  int y = 0;
  int largeur = 0;
  int hauteur = 0;
  bool operator==(const TRect&) const = default;
};

inline constexpr int kLargeurClient = 823;
inline constexpr int kHauteurClient = 676;
inline constexpr int kLargeurSeparateur = 7;
// Neither pane may be dragged narrower than this.
inline constexpr int kLargeurMinimalePane = 30;
inline constexpr int kLargeurListeInitiale = 385;

// The dots per inch the layout's figures are given for.
inline constexpr int kPpp = 96;

// A length of the layout at `ppp` dots per inch: `valeur` * `ppp` / 96,
// rounded to the nearest pixel (halves up).
int AEchelle(int valeur, int ppp);
// A place at `ppp` dots per inch: its edges are scaled, so that places
// that touch at 96 still touch.
TRect AEchelle(const TRect& place, int ppp);

// Panel2 keeps 16, 120, 8 and 44 from the client edges (never negative).
TRect Panel2(int largeurClient, int hauteurClient);
// Panel3 keeps 16, 8 and 1 from the left, right and bottom edges and its height of 36.
TRect Panel3(int largeurClient, int hauteurClient);

// Inside Panel2 (`panneau`, of which only the size counts), within its
// 1-pixel bevel (1 pixel at any `ppp`), in Panel2's coordinates: RichEdit1
// of width `largeurListe` and the full height, Splitter1 (its width scaled
// to `ppp`), then RichEdit2 taking the rest (never negative).
TRect RichEdit1(const TRect& panneau, int largeurListe);
TRect Splitter1(const TRect& panneau, int largeurListe, int ppp = kPpp);
TRect RichEdit2(const TRect& panneau, int largeurListe, int ppp = kPpp);

// The list pane's width when the splitter is dragged to make it `voulue`
// inside a Panel2 `largeurPanneau` wide: the drag stops where either pane
// would be narrower than kLargeurMinimalePane (scaled to `ppp`). When both
// cannot be kept (a very narrow window), the list pane keeps the minimum.
int LargeurListeGlissee(int voulue, int largeurPanneau, int ppp = kPpp);

// The status line's rule: Label1 and Label2 keep their places from the
// table (scaled to `ppp`) while Label1, sized to its text and
// `largeurLabel1` wide, ends left of Label2's; when it grows past Label2's
// left edge, Label2 moves to kEcartLabels (scaled) right of it. Returns
// Label2's left edge in Panel3.
inline constexpr int kEcartLabels = 8;
int GaucheLabel2(int largeurLabel1, int ppp = kPpp);

}  // namespace disposition
}  // namespace vorsil
