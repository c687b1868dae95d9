#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Coquille.h"
#include "IPressePapiers.h"
#include "IVuePane.h"

namespace vorsil::test {

// A file dialog that answers from a queue: each Execute records the
// settings it was shown and takes the next answer (a path, or nothing for
// a cancel). With no answer left it cancels.
class TDialogueFactice : public IDialogueFichier {
 public:
  struct TVu {
    TReglagesDialogue::TGenre genre;
    std::string filter, fileName, defaultExt, initialDir;
    int filterIndex;
  };
  std::deque<std::optional<TCheminChoisi>> reponses;
  std::vector<TVu> vus;

  std::optional<TCheminChoisi> Execute(const TReglagesDialogue& r) override {
    vus.push_back({r.Genre, r.Filter, r.FileName, r.DefaultExt, r.InitialDir, r.FilterIndex});
    if (reponses.empty()) return std::nullopt;
    std::optional<TCheminChoisi> reponse = std::move(reponses.front());
    reponses.pop_front();
    return reponse;
  }
  // Answers the next dialog with `chemin`, shown as `affiche` (default: the same).
  void Repond(const std::string& chemin, const std::string& affiche = {}, int filtre = 1) {
    reponses.push_back(TCheminChoisi{chemin, affiche.empty() ? chemin : affiche, filtre});
  }
  void Annule() { reponses.push_back(std::nullopt); }
};

// Records each message the box was given.
class TBoiteFactice : public IBoiteErreur {
 public:
  std::vector<std::string> messages;
  void Montre(std::string_view message) override { messages.emplace_back(message); }
};

// A label that records what it was given and what it painted.
class TEtiquetteFactice : public IEtiquette {
 public:
  std::string texte = "<design>";
  std::vector<std::string> peints;  // the text at each paint
  int textes = 0;                   // SetText calls
  void SetText(std::string_view t) override {
    texte = t;
    ++textes;
  }
  void Repaint() override { peints.push_back(texte); }
};

// An event pump that runs, at its n-th turn, the action planned for it.
class TPompeFactice : public IPompeEvenements {
 public:
  int tours = 0;
  std::function<bool()> quand;  // when true, `action` runs (once)
  std::function<void()> action;
  void Pompe() override {
    ++tours;
    if (action && quand && quand()) {
      auto a = std::move(action);
      action = nullptr;
      a();
    }
  }
};

class TAideFactice : public IFenetreAide {
 public:
  int montrees = 0;
  void Montre() override { ++montrees; }
};

// A pane's view: every byte 8 pixels wide (a tab stop every 32), lines 10
// pixels high, a text area of the size chosen; counts what it is asked.
class TVueFactice : public IVuePane {
 public:
  TTailleVue taille{200, 101};  // 10 whole lines
  int repeints = 0, defilements = 0, curseurs = 0, demandes = 0;
  std::vector<std::size_t> invalides;
  std::vector<std::size_t> repeintsDepuis;  // the first line of each RepeintMaintenant

  TMesuresPolice Mesure() const override {
    TMesuresPolice m;
    m.avances.fill(8 * kSousPixels);
    m.hauteur = 10;
    m.ascendante = 8;
    m.tabulation = 32 * kSousPixels;
    return m;
  }
  TTailleVue TailleVue() const override { return taille; }
  void Invalide(std::size_t premiere) override { invalides.push_back(premiere); }
  void RepeintMaintenant(std::size_t premiere) override {
    ++repeints;
    repeintsDepuis.push_back(premiere);
  }
  void DefilementChange() override { ++defilements; }
  void CurseurDeplace() override { ++curseurs; }
  void DemandeRafraichissement() override { ++demandes; }
};

// A clipboard in memory.
class TPressePapiersFactice : public IPressePapiers {
 public:
  std::string contenu;
  int ecritures = 0;
  void Ecrit(std::string_view t) override {
    contenu = t;
    ++ecritures;
  }
  std::string Lit() override { return contenu; }
};

}  // namespace vorsil::test
