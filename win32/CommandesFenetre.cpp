/*
 * Carries out the window's commands: it sets up the dialogs and the folder scan once, then the
 * handlers take their input from the dialogs or the edit field and fill, save or clear the lists.
 * A build goes from Construction to the scan, then to one callback per file that analyses it into
 * the main list. The scan is given a pump for the window's messages, so other handlers can run in
 * the middle of it. That is why running builds are counted and a close request waits until the
 * count is back at zero.
 */
#include "CommandesFenetre.h"

#include "BoiteErreur.h"
#include "ChampTexte.h"
#include "Chemins.h"
#include "EListeErreur.h"
#include "Etiquette.h"
#include "FichierListe.h"
#include "Messages.h"
#include "PaneListe.h"
#include "Plateforme.h"
#include "Pompe.h"
#include "Recherche.h"
#include "Texte.h"

namespace vorsil::win32 {

namespace {

// Where the build dialog starts: the usual place of the Delphi sources.
constexpr std::string_view kDossierSources = "c:\\program files\\borland";
constexpr std::string_view kFiltreListes = "TXT|*.txt|RTF|*.rtf|DOC|*.doc|Tous|*.*";

// The folder of the executable at `chemin`, without its last separator,
// except at a drive's root ("c:\"), which keeps it.
std::string DossierDuProgramme(std::string_view chemin) {
  std::string dossier(vorsil::PartieDossier(chemin));
  if (dossier.size() < 2 || dossier.back() != vorsil::kSeparateur) return dossier;
  // Taking the separator off "c:\" would leave "c:", which means the current folder of that drive;
  // "c:\outils\" becomes "c:\outils".
  if (vorsil::FinDeDossier(dossier[dossier.size() - 2])) return dossier;
  dossier.pop_back();
  return dossier;
}

// Runs `operation` on the list file the dialog chose. A failure message
// that names the file names it as the dialog showed it, through the
// Windows-1252 table, rather than in the system's code page.
template <class Operation>
void SurFichierListe(const std::wstring& chemin, Operation&& operation) {
  const std::string hote = CheminHote(chemin);
  try {
    operation(hote);
  } catch (const vorsil::EListeErreur& erreur) {
    std::string message = erreur.what();
    // The message is searched for the very path given to the operation; one that does not hold it
    // goes on unchanged.
    const std::size_t position = message.find(hote);
    if (position == std::string::npos) throw;
    message.replace(position, hote.size(), VersOctets(chemin));
    throw vorsil::EListeErreur(message);
  }
}

// Increments a count for as long as it lives.
class TEnCours {
 public:
  // A count rather than a flag, so that a build started during another does not mark both as ended
  // when it returns. The destructor also counts down when the scan throws.
  explicit TEnCours(int& compte) : compte_(compte) { ++compte_; }
  ~TEnCours() { --compte_; }
  TEnCours(const TEnCours&) = delete;
  TEnCours& operator=(const TEnCours&) = delete;

 private:
  int& compte_;
};

}  // namespace

TCommandesFenetre::TCommandesFenetre(const TElementsFenetre& elements)
    : e_(elements),
      systeme_(vorsil::SystemeListageHote()),
      ouvreur_(vorsil::OuvreurFichiersHote()) {
  CreeComposants();
}

TCommandesFenetre::~TCommandesFenetre() = default;

void TCommandesFenetre::CreeComposants() {
  e_.OpenDialog1->Filter = "Tous|*.*";
  e_.OpenDialog1->FileName = L"sans";
  e_.OpenDialog1->DefaultExt = "txt";
  e_.OpenDialog1->InitialDir = VersUtf16(kDossierSources);
  e_.SaveDialog1->Filter = kFiltreListes;
  e_.SaveDialog1->FileName = L"Vorsil.txt";
  e_.SaveDialog1->DefaultExt = "txt";
  e_.OpenDialog2->Filter = kFiltreListes;
  e_.OpenDialog2->DefaultExt = "txt";
  HWND fenetre = e_.fenetre;
  scrute_ =
      std::make_unique<vorsil::TScruteDossier>(*systeme_, [fenetre] { PompeEvenements(fenetre); });
  scrute_->Filtre = "*.pas";
  scrute_->SousDossier = true;
  scrute_->MaxPenetration = 10000;
  scrute_->OnFichier = [this](vorsil::TScruteDossier& Sender, const std::string& Nom) {
    ScruteDossier1Fichier(Sender, Nom);
  };
}

void TCommandesFenetre::Construction() {
  LimiteErreurs(e_.fenetre, [this] { ButtonErtablissementDeLaListeClick(); });
  // Reached even when the build failed, since the guard keeps the exception. A nested build leaves
  // the count above zero, so only the outermost one repeats the close request.
  if (constructions_ == 0 && fermetureDemandee_) ::PostMessageW(e_.fenetre, WM_CLOSE, 0, 0);
}

bool TCommandesFenetre::DemandeFermeture() {
  if (constructions_ == 0) return true;
  // The close is put off, not dropped: Construction posts WM_CLOSE again once the scan has ended.
  fermetureDemandee_ = true;
  return false;
}

void TCommandesFenetre::ButtonErtablissementDeLaListeClick() {
  if (!e_.OpenDialog1->Execute(e_.fenetre)) return;
  // Only the folder of the chosen file counts; the name itself, "sans" by default, is dropped.
  scrute_->Dossier = std::string(vorsil::PartieDossier(CheminHote(e_.OpenDialog1->FileName)));
  TEnCours enCours(constructions_);
  scrute_->Execute();
}

void TCommandesFenetre::ScruteDossier1Fichier(vorsil::TScruteDossier&, const std::string& Nom) {
  vorsil::AnalyseFichier(Nom, *ouvreur_, e_.RichEdit1->Liste(), *e_.Label1, *e_.Label2);
}

void TCommandesFenetre::BitBtnAuverLaListeClick() {
  if (!e_.SaveDialog1->Execute(e_.fenetre)) return;
  SurFichierListe(e_.SaveDialog1->FileName, [this](const std::string& chemin) {
    vorsil::SauveListe(e_.RichEdit1->Liste(), chemin);
  });
}

void TCommandesFenetre::BitBtnChercheUnitClick() {
  vorsil::TListeApi& resultats = e_.RichEdit2->Liste();
  // Emptied first, so a search without matches leaves no earlier results.
  resultats.Clear();
  const vorsil::TRecherche recherche(e_.Edit1->Text());
  recherche.Parcourt(e_.RichEdit1->Liste().Text(),
                     [&resultats](std::string_view entree) { resultats.Append(entree); });
}

void TCommandesFenetre::BitBtnChargerUneListeClick() {
  if (e_.OpenDialog2->Execute(e_.fenetre)) {
    SurFichierListe(e_.OpenDialog2->FileName, [this](const std::string& chemin) {
      vorsil::ChargeListe(e_.RichEdit1->Liste(), chemin);
    });
  }
  // Runs after a cancelled dialog too, and then shows the count of the list as it stands.
  const std::string compte = std::to_string(e_.RichEdit1->Liste().Count());
  e_.Label1->SetText(compte + std::string(vorsil::messages::kMethodes));
}

void TCommandesFenetre::ButtonEffacerLaListeClick() {
  e_.RichEdit1->Liste().Clear();
}

void TCommandesFenetre::FormShow() {
  std::wstring chemin(32768, L'\0');
  // The call returns the length without the ending null, and the resize trims the buffer to it.
  chemin.resize(::GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size())));
  const std::string programme = CheminHote(chemin);
  e_.OpenDialog2->InitialDir = CheminAffiche(DossierDuProgramme(programme));
  e_.Label1->SetText({});
  e_.Label2->SetText({});
}

void TCommandesFenetre::BitBtn1Click() {
  // With no help callback set, the click does nothing.
  if (e_.MontreAide) e_.MontreAide();
}

}  // namespace vorsil::win32
