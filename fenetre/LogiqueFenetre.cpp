#include "LogiqueFenetre.h"

#include "AnalyseFichier.h"
#include "Chemins.h"
#include "DossierSources.h"
#include "EListeErreur.h"
#include "ExecuteCommande.h"
#include "FichierListe.h"
#include "IDialogueFichier.h"
#include "Messages.h"
#include "Plateforme.h"
#include "Recherche.h"
#include "ReglagesRecolte.h"

namespace vorsil {

namespace {

constexpr std::string_view kFiltreListes = "TXT|*.txt|RTF|*.rtf|DOC|*.doc|Tous|*.*";

// A dialog component with its stored settings.
TReglagesDialogue Reglages(TReglagesDialogue::TGenre genre, std::string_view filtre,
                           std::string_view nom, std::string_view dossier) {
  TReglagesDialogue reglages(genre);
  reglages.Filter = std::string(filtre);
  reglages.FileName = std::string(nom);
  reglages.DefaultExt = std::string("txt");
  reglages.InitialDir = std::string(dossier);
  return reglages;
}

// Runs `operation` on the list file the dialog returned; a failure that
// names the file names it as the dialog showed it.
template <class Operation>
void SurFichierListe(const TCheminChoisi& choisi, Operation&& operation) {
  try {
    operation(choisi.hote);
  } catch (const EListeErreur& erreur) {
    throw erreur.NommantLeFichier(choisi.affiche);
  }
}

// Increments a count for as long as it lives.
class TEnCours {
 public:
  explicit TEnCours(int& compte) : compte_(compte) { ++compte_; }
  ~TEnCours() { --compte_; }
  TEnCours(const TEnCours&) = delete;
  TEnCours& operator=(const TEnCours&) = delete;

 private:
  int& compte_;
};

// One file's extraction inside a batch update of the list of its own. Its
// end, on every way out, gives the labels whose frame has ended their
// final texts before the list pane repaints (a toolkit may paint them in
// the same pass), then paints whichever of those is not painted yet; the
// others stay pending until a later frame.
class TFichierEnCours {
 public:
  TFichierEnCours(TListeApi& liste, TEtiquetteStatut& compte, TEtiquetteStatut& derniere)
      : liste_(liste), compte_(compte), derniere_(derniere) {
    liste_.BeginUpdate();
  }
  ~TFichierEnCours() {
    const bool compteEchu = compte_.Echu();
    const bool derniereEchue = derniere_.Echu();
    if (compteEchu) compte_.Envoie();
    if (derniereEchue) derniere_.Envoie();
    liste_.EndUpdate();
    if (compteEchu) compte_.Acheve();
    if (derniereEchue) derniere_.Acheve();
  }
  TFichierEnCours(const TFichierEnCours&) = delete;
  TFichierEnCours& operator=(const TFichierEnCours&) = delete;

 private:
  TListeApi& liste_;
  TEtiquetteStatut& compte_;
  TEtiquetteStatut& derniere_;
};

// When a build ends, on every way out: brings the list pane's scroll
// ranges up to date (the last files' batches may have left them behind)
// and paints the labels' pending texts.
class TFinDeRecolte {
 public:
  TFinDeRecolte(TEditeurListe& pane, TEtiquetteStatut& compte, TEtiquetteStatut& derniere)
      : pane_(pane), compte_(compte), derniere_(derniere) {}
  ~TFinDeRecolte() {
    pane_.Rafraichit();
    compte_.Acheve();
    derniere_.Acheve();
  }
  TFinDeRecolte(const TFinDeRecolte&) = delete;
  TFinDeRecolte& operator=(const TFinDeRecolte&) = delete;

 private:
  TEditeurListe& pane_;
  TEtiquetteStatut& compte_;
  TEtiquetteStatut& derniere_;
};

// Each button of the window with the handler its click runs; the search
// reads Edit1's text when it is clicked.
struct TClic {
  std::string_view bouton;
  void (*gestionnaire)(TLogiqueFenetre& logique, const std::function<std::string()>& recherche);
};
using R = const std::function<std::string()>&;
const TClic kClics[] = {
    {"ButtonErtablissementDeLaListe",
     [](TLogiqueFenetre& l, R) { l.ButtonErtablissementDeLaListeClick(); }},
    {"BitBtnAuverLaListe", [](TLogiqueFenetre& l, R) { l.BitBtnAuverLaListeClick(); }},
    {"BitBtnChercheUnit", [](TLogiqueFenetre& l, R r) { l.BitBtnChercheUnitClick(r()); }},
    {"BitBtnChargerUneListe", [](TLogiqueFenetre& l, R) { l.BitBtnChargerUneListeClick(); }},
    {"ButtonEffacerLaListe", [](TLogiqueFenetre& l, R) { l.ButtonEffacerLaListeClick(); }},
    {"BitBtn1", [](TLogiqueFenetre& l, R) { l.BitBtn1Click(); }},
};

}  // namespace

TLogiqueFenetre::TLogiqueFenetre(const TCoquille& coquille)
    : TLogiqueFenetre(coquille, THote{SystemeListageHote(), OuvreurFichiersHote()}) {}

TLogiqueFenetre::TLogiqueFenetre(const TCoquille& coquille, ISystemeListage& systeme,
                                 IOuvreurFichiers& ouvreur)
    : TLogiqueFenetre(coquille, THote{}, systeme, ouvreur) {}

// The host's parts are moved into hote_ only once the references to them
// are taken; they live at the same addresses there.
TLogiqueFenetre::TLogiqueFenetre(const TCoquille& coquille, THote&& hote)
    : TLogiqueFenetre(coquille, std::move(hote), *hote.systeme, *hote.ouvreur) {}

TLogiqueFenetre::TLogiqueFenetre(const TCoquille& coquille, THote&& hote, ISystemeListage& systeme,
                                 IOuvreurFichiers& ouvreur)
    : hote_(std::move(hote)),
      OpenDialog1(Reglages(TReglagesDialogue::TGenre::kOuverture, "Tous|*.*", "sans",
                           DossierSourcesHote())),
      ScruteDossier1(systeme, [this] { Pompe(); }),
      SaveDialog1(
          Reglages(TReglagesDialogue::TGenre::kEnregistrement, kFiltreListes, "Vorsil.txt", {})),
      OpenDialog2(Reglages(TReglagesDialogue::TGenre::kOuverture, kFiltreListes, {}, {})),
      Label2(coquille.label2),
      Label1(coquille.label1),
      coquille_(coquille),
      ouvreur_(ouvreur) {
  ScruteDossier1.Dossier = std::string(kRacine);
  RegleRecolte(ScruteDossier1);
  ScruteDossier1.OnFichier = [this](TScruteDossier& Sender, const std::string& Nom) {
    ScruteDossier1Fichier(Sender, Nom);
  };
}

// A command run inside the pump finds the labels as the build left them.
void TLogiqueFenetre::Commande(const std::function<void()>& corps) {
  ExecuteCommande(coquille_.boite, [this, &corps] {
    Label1.Acheve();
    Label2.Acheve();
    corps();
  });
}

void TLogiqueFenetre::Pompe() {
  Label1.Rattrape();
  Label2.Rattrape();
  coquille_.pompe.Pompe();
}

void TLogiqueFenetre::SetHorloge(const TEtiquetteStatut::THorloge& horloge) {
  Label1.SetHorloge(horloge);
  Label2.SetHorloge(horloge);
}

void TLogiqueFenetre::ButtonErtablissementDeLaListeClick() {
  Commande([this] { Recolte(); });
  if (recoltes_ == 0 && fermetureDemandee_) {
    fermetureDemandee_ = false;
    if (OnFermeture) OnFermeture();
  }
}

void TLogiqueFenetre::Recolte() {
  const std::optional<TCheminChoisi> choisi = OpenDialog1.Execute(coquille_.dialogue);
  if (!choisi) return;
  ScruteDossier1.Dossier = std::string(PartieDossier(choisi->hote));
  TEnCours enCours(recoltes_);
  TFinDeRecolte fin(RichEdit1, Label1, Label2);
  ScruteDossier1.Execute();
}

void TLogiqueFenetre::ScruteDossier1Fichier(TScruteDossier&, const std::string& Nom) {
  TFichierEnCours fichier(RichEdit1.Liste(), Label1, Label2);
  AnalyseFichier(Nom, ouvreur_, RichEdit1.Liste(), Label1, Label2);
}

void TLogiqueFenetre::BitBtnAuverLaListeClick() {
  Commande([this] { Sauve(); });
}

void TLogiqueFenetre::Sauve() {
  const std::optional<TCheminChoisi> choisi = SaveDialog1.Execute(coquille_.dialogue);
  if (!choisi) return;
  std::string copie;
  SurFichierListe(
      *choisi, [&](const std::string& chemin) { copie = SauveListe(RichEdit1.Liste(), chemin); });
  if (!copie.empty()) coquille_.boite.Montre(std::string(messages::kCopieInterrompue) + copie);
}

// Each match is appended to the results pane as it is found, one at a
// time and with no batch update around them; an append the pane's capacity
// cannot take ends the search, and the matches before it stay.
void TLogiqueFenetre::BitBtnChercheUnitClick(std::string_view texte) {
  Commande([this, texte] {
    TListeApi& resultats = RichEdit2.Liste();
    resultats.Clear();
    const TRecherche recherche(texte);
    recherche.Parcourt(RichEdit1.Liste().Text(),
                       [&resultats](std::string_view entree) { resultats.Append(entree); });
  });
}

void TLogiqueFenetre::BitBtnChargerUneListeClick() {
  Commande([this] { Charge(); });
}

void TLogiqueFenetre::Charge() {
  const std::optional<TCheminChoisi> choisi = OpenDialog2.Execute(coquille_.dialogue);
  if (choisi) {
    SurFichierListe(*choisi,
                    [this](const std::string& chemin) { ChargeListe(RichEdit1.Liste(), chemin); });
  }
  Label1.Affiche(std::to_string(RichEdit1.Liste().Count()) + std::string(messages::kMethodes));
}

void TLogiqueFenetre::ButtonEffacerLaListeClick() {
  Commande([this] { RichEdit1.Liste().Clear(); });
}

void TLogiqueFenetre::FormShow(std::string_view dossierProgramme) {
  Commande([this, dossierProgramme] {
    OpenDialog2.InitialDir = dossierProgramme;
    Label1.Affiche({});
    Label2.Affiche({});
  });
}

void TLogiqueFenetre::BitBtn1Click() {
  Commande([this] { coquille_.aide.Montre(); });
}

std::function<void()> TLogiqueFenetre::Clic(std::string_view bouton,
                                            std::function<std::string()> recherche) {
  for (const TClic& clic : kClics) {
    if (clic.bouton != bouton) continue;
    return [this, gestionnaire = clic.gestionnaire, recherche = std::move(recherche)] {
      gestionnaire(*this, recherche);
    };
  }
  throw std::out_of_range("no button named " + std::string(bouton));
}

bool TLogiqueFenetre::FormCloseQuery() {
  if (recoltes_ == 0) return true;
  fermetureDemandee_ = true;
  return false;
}

}  // namespace vorsil
