#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <memory>

#include "AccessibilitePane.h"
#include "CommandesEdition.h"
#include "CoquilleWin32.h"
#include "EditeurListe.h"
#include "IVuePane.h"
#include "ListeApi.h"
#include "Wnd.h"

namespace vorsil::win32 {

// The Win32 pane over a list's editing model (vorsil::TEditeurListe): a
// window class of the program's own that turns keys, the mouse and the
// scroll bars into calls on the editor and paints what it holds, one
// display line per line of the list text, only the lines in view, bytes
// drawn through the Windows-1252 table as UTF-16 (a typed character the
// table cannot hold becomes "?"). The editor decides what to repaint and
// when: no paint while a batch update of the list is open, one at once
// when the outermost ends. The caret is the system's, shown while the pane
// has the focus. Copy, cut and paste go through the Windows clipboard.
// WM_GETTEXT answers the list text and EM_GETSEL the selection (byte
// offsets), for tools that read windows; WM_GETOBJECT the pane's
// accessible object (TAccessibilitePane).
class TPaneListe : public TWnd, private vorsil::IVuePane {
 public:
  // A pane over an editor of its own, until SetEditeur gives it another.
  TPaneListe();
  ~TPaneListe() override;

  void CreePane(TCreation creation);
  void CreeControle(const TCreation& creation) override { CreePane(creation); }
  // The editor this pane drives from now on; it must outlive the pane.
  void SetEditeur(vorsil::TEditeurListe& editeur);

  vorsil::TEditeurListe& Editeur() { return *editeur_; }
  const vorsil::TEditeurListe& Editeur() const { return *editeur_; }
  vorsil::TListeApi& Liste() { return editeur_->Liste(); }
  const vorsil::TListeApi& Liste() const { return editeur_->Liste(); }

  // The context menu as it would show now, the edit commands' table (the
  // caller destroys it), and what choosing the command of menu id
  // `commande` does (an id the menu does not hold does nothing).
  HMENU MenuContextuel() const;
  void CommandeMenu(UINT commande);
  // The menu id of an edit command.
  static UINT IdMenu(edition::TAction action);

  // The name a screen reader says for the pane (Windows-1252 bytes).
  void SetNomAccessible(std::string_view nom) { accessibilite_.SetNom(nom); }
  const std::wstring& NomAccessible() const { return accessibilite_.Nom(); }

 protected:
  LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l) override;

 private:
  // vorsil::IVuePane
  vorsil::TMesuresPolice Mesure() const override;
  vorsil::TTailleVue TailleVue() const override;
  void Invalide(std::size_t premiere) override;
  void RepeintMaintenant(std::size_t premiere) override;
  void DefilementChange() override;
  void CurseurDeplace() override;
  void DemandeRafraichissement() override;
  void TexteChange(std::size_t) override { accessibilite_.TexteChange(); }

  HGDIOBJ Police() const;
  void MesureClient();
  void Attache();
  void Detache();

  // Painting.
  void Peint();
  long long DessineLigne(HDC dc, std::size_t ligne, int y);
  void DessineSelection(HDC dc, std::size_t ligne, int y, int largeur);

  // Scroll bars and caret.
  bool PlacePourBarre(bool verticale) const;
  void Barre(int barre, int position, int maximum, int page);
  void Defilement(int barre, WORD action);
  void Molette(short delta);
  void PlaceCaret();
  void Focus(bool recu);

  // Keyboard and mouse.
  bool Touche(UINT touche);
  void Caractere(wchar_t c);
  LRESULT CodeDialogue(const MSG* message) const;
  void Souris(UINT message, WPARAM w, LPARAM l);
  void MontreMenu(LPARAM l);
  void Glisse(int x, int y);
  void ArreteGlissement();
  void PasDeGlissement();

  LRESULT Texte(WPARAM taille, LPARAM tampon) const;
  LRESULT Selection(WPARAM debut, LPARAM fin) const;

  // What some messages do (ProcedureFenetre binds the others where it
  // maps them).
  void ClientChange();
  void RedimensionnePrevu();
  void RafraichitPrevu();
  void ChangePolice(WPARAM police, LPARAM repeint);
  LRESULT ToucheEnfoncee(UINT message, WPARAM w, LPARAM l);
  LRESULT CaractereSysteme(WPARAM w, LPARAM l);
  void BoutonRelache();
  void Minuterie(WPARAM minuterie);
  LRESULT Objet(WPARAM w, LPARAM l);

  std::unique_ptr<vorsil::TEditeurListe> propre_;  // the editor when the pane has its own
  vorsil::TEditeurListe* editeur_;
  TPressePapiersWin32 pressePapiers_;
  HFONT police_ = nullptr;  // the font set by WM_SETFONT; the system's when none
  // Each byte's advance in pixels, as Mesure last gave it to the editor.
  mutable std::array<INT, 256> avances_{};
  vorsil::TTailleVue taille_;        // the client area, from WM_SIZE
  POINT glisse_{};                   // the last point of a drag, in the client area
  bool minuterie_ = false;           // a drag held outside is scrolling
  int molette_ = 0;                  // wheel delta not yet turned into lines
  bool caret_ = false;               // the system caret is this pane's
  bool dansBarres_ = false;          // the scroll bars are being set
  bool redimensionnePrevu_ = false;  // a resize during that is handled next turn
  bool rafraichissementPrevu_ = false;
  bool systemePrise_ = false;  // the table took the last key pressed with Alt
  // A scroll bar's thumb as last drawn, in pixels.
  struct TPouce {
    bool visible = false;
    long long piste = -1, debut = -1, longueur = -1;
    bool operator==(const TPouce&) const = default;
  };
  TPouce pouces_[2];  // horizontal, vertical
  TAccessibilitePane accessibilite_{*this};
};

}  // namespace vorsil::win32
