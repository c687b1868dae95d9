#pragma once

#include <cstddef>
#include <memory>

#include "ControleurPane.h"
#include "ListeApi.h"
#include "Wnd.h"

namespace vorsil::win32 {

// A list pane over a TListeApi it owns: one display line per line of the
// list text, no word wrap, scroll bars in both directions shown only when
// needed. Only the lines in view are painted, through the Windows-1252
// table as UTF-16, so a list of any length scrolls at the same cost.
// While a batch update of the list is open the pane does not repaint; the
// outermost end repaints it at once when the batch changed the text.
// Keyboard and mouse go to its controller (viewing only until another is
// set). WM_GETTEXT answers the list text, for tools that read windows.
class TPaneListe : public TWnd, private vorsil::TListeApi::IObservateur {
 public:
  TPaneListe();
  ~TPaneListe() override;

  void CreePane(TCreation creation);
  vorsil::TListeApi& Liste() { return liste_; }
  const vorsil::TListeApi& Liste() const { return liste_; }
  // The controller that handles the keyboard and mouse; the pane keeps it.
  void SetControleur(std::unique_ptr<IControleurPane> controleur);

  // The view, for the controller.
  std::size_t PremiereLigne() const { return premiere_; }
  // Display lines that fit whole in the pane, at least 1.
  std::size_t LignesPleines() const;
  int HauteurLigne() const { return hauteur_; }
  int DecalageX() const { return decalageX_; }
  // Scrolls so that `ligne` is the first line in view (kept in range).
  void DefileVers(std::size_t ligne);
  // Scrolls horizontally to `x` pixels from the text's left edge.
  void DefileX(int x);
  // Repaints the lines from `ligne` on that are in view.
  void Invalide(std::size_t ligne);
  // Width in pixels of the first `colonnes` bytes of display line `ligne`.
  int Abscisse(std::size_t ligne, std::size_t colonnes) const;

 protected:
  LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l) override;

 private:
  void ListeModifiee(std::size_t premiereLigne) override;
  void MiseAJourTerminee() override;

  void Peint();
  int DessineLigne(HDC dc, std::size_t ligne, int y, int largeurClient);
  void MetAJourBarres();
  void Barre(int barre, const SCROLLINFO& infos);
  void BarresPerimees();
  void MesurePolice();
  HGDIOBJ Police() const;
  void Defilement(int barre, WORD action);
  void Molette(short delta);
  LRESULT Texte(WPARAM taille, LPARAM tampon) const;
  std::size_t LigneA(int y) const;
  void Clavier(UINT message, WPARAM w);
  void SourisA(IControleurPane::TSouris genre, LPARAM l, WPARAM w);

  vorsil::TListeApi liste_;
  std::unique_ptr<IControleurPane> controleur_;
  HFONT police_ = nullptr;    // the font set by WM_SETFONT; the system's when none
  std::size_t premiere_ = 0;  // first display line in view
  int decalageX_ = 0;         // horizontal scroll, in pixels
  int hauteur_ = 13;          // line height
  int hauteurClient_ = 0;     // height of the client area, kept from WM_SIZE
  int moyenne_ = 5;           // average advance, for the width estimate
  int avances_[256] = {};     // advance of each byte's character
  int largeurVue_ = 0;        // widest line painted since the text was replaced
  int molette_ = 0;           // wheel delta not yet turned into lines
  bool modifieDansLot_ = false;
  std::size_t premiereModifiee_ = static_cast<std::size_t>(-1);  // first line the batch changed
  // A scroll bar's thumb as last drawn, in pixels.
  struct TPouce {
    bool visible = false;
    long long piste = -1, debut = -1, longueur = -1;
    bool operator==(const TPouce&) const = default;
  };
  TPouce pouces_[2];             // horizontal, vertical
  bool disposition_ = false;     // scroll bars being shown or hidden
  bool barresPerimees_ = false;  // the scroll ranges are behind the text; a refresh is queued
};

}  // namespace vorsil::win32
