#include "VorsilUnit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>

#include "BoiteErreur.h"
#include "Chemins.h"
#include "EListeErreur.h"
#include "EntreeBouton.h"
#include "EtiquetteEtat.h"
#include "FichierListe.h"
#include "Messages.h"
#include "PaneListe.h"
#include "Plateforme.h"
#include "PoliceFenetre.h"
#include "PremierPlan.h"
#include "Recherche.h"
#include "ReglagesRecolte.h"
#include "TexteQt.h"
#include "ValidateurCp1252.h"
#include "VorsilUnitAide.h"

TForm1* Form1 = nullptr;

namespace {

// Where the build dialog starts: the host's usual place for the sources.
#ifdef _WIN32
constexpr std::string_view kDossierSources = "c:\\program files\\borland";
#else
constexpr std::string_view kDossierSources = "/usr/share/fpcsrc";
#endif

constexpr std::string_view kFiltreListes = "TXT|*.txt|RTF|*.rtf|DOC|*.doc|Tous|*.*";

// A Windows-1252 literal as Qt text.
QString T(std::string_view octets) {
  return vorsil::VersTexteQt(octets);
}

// A path from a dialog as the file system takes it.
std::string CheminHote(const QString& chemin) {
  return QFile::encodeName(chemin).toStdString();
}

// Runs `operation` on the list file `chemin`. A failure message that names
// the file names it as the dialog showed it, not in the file system's
// encoding, since the error box shows bytes through the Windows-1252 table.
template <class Operation>
void SurFichierListe(const QString& chemin, Operation&& operation) {
  const std::string hote = CheminHote(chemin);
  try {
    operation(hote);
  } catch (const vorsil::EListeErreur& erreur) {
    std::string message = erreur.what();
    const std::size_t position = message.find(hote);
    if (position == std::string::npos) throw;
    message.replace(position, hote.size(), vorsil::VersOctets(chemin));
    throw vorsil::EListeErreur(message);
  }
}

template <class Widget>
Widget* Cree(QWidget* parent, const char* nom, const QRect& place) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QLatin1String(nom));
  widget->setGeometry(place);
  return widget;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const QRect& place, std::string_view texte) {
  auto* bouton = Cree<QPushButton>(parent, nom, place);
  bouton->setText(T(texte));
  bouton->setAutoDefault(false);
  bouton->setDefault(false);
  return bouton;
}

QFrame* Panneau(QWidget* parent, const char* nom, const QRect& place) {
  auto* panneau = Cree<QFrame>(parent, nom, place);
  panneau->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panneau->setLineWidth(1);
  return panneau;
}

TEtiquetteEtat* Etiquette(QWidget* parent, const char* nom, const QRect& place) {
  auto* label = Cree<TEtiquetteEtat>(parent, nom, place);
  label->setText(QLatin1String(nom));
  return label;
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

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      systeme_(vorsil::SystemeListageHote()),
      ouvreur_(vorsil::OuvreurFichiersHote()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  vorsil::AppliquePoliceFenetre(*this);
  CreeBoutons();
  CreePanneauRecherche();
  CreePanneauListes();
  CreeStatut();
  CreeComposants();
  Relie();
  OrdreTabulation();
  TEntreeBouton::Installe(*this);
  move(192, 107);
  resize(823, 676);
  ButtonErtablissementDeLaListe->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::CreeBoutons() {
  ButtonErtablissementDeLaListe =
      Bouton(this, "ButtonErtablissementDeLaListe", {16, 8, 321, 25},
             "Etablissement de la liste des API \xE0 partir des sources Delphi");
  ButtonErtablissementDeLaListe->setToolTip(
      T("Si vous n'avez pas les sources, utilisez le bouton Charger une liste des API \xE0 "
        "partir d'un fichier"));
  BitBtnAuverLaListe = Bouton(this, "BitBtnAuverLaListe", {16, 32, 321, 25},
                              "Sauver la liste des API dans un fichier");
  BitBtnChargerUneListe = Bouton(this, "BitBtnChargerUneListe", {16, 56, 321, 25},
                                 "Charger une liste des API \xE0 partir d'un fichier");
  BitBtnChargerUneListe->setToolTip(T("Un fichier Vorsil.txt est fourni avec le programme"));
  ButtonEffacerLaListe =
      Bouton(this, "ButtonEffacerLaListe", {344, 56, 137, 25}, "Efface la liste des API");
  BitBtn1 = Bouton(this, "BitBtn1", {504, 56, 75, 25}, "&Aide");
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
}

void TForm1::CreePanneauRecherche() {
  Panel1 = Panneau(this, "Panel1", {344, 8, 321, 41});
  BitBtnChercheUnit =
      Bouton(Panel1, "BitBtnChercheUnit", {8, 4, 169, 25}, "Trouver l'unit de la fonction API : ");
  Edit1 = Cree<QLineEdit>(Panel1, "Edit1", {184, 4, 121, 21});
  Edit1->setValidator(new TValidateurCp1252(Edit1));
  Edit1->setText(QStringLiteral("ShellExecute"));
}

// Panel2 is the splitter itself, framed by its bevel: the list pane keeps
// its width when the window is resized, the results pane takes the rest.
void TForm1::CreePanneauListes() {
  Panel2 = Cree<QSplitter>(this, "Panel2", {16, 120, 799, 512});
  Panel2->setOrientation(Qt::Horizontal);
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setLineWidth(1);
  Panel2->setHandleWidth(7);
  RichEdit1 = new TPaneListe(Panel2);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit2 = new TPaneListe(Panel2);
  RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
  Panel2->addWidget(RichEdit1);
  Panel2->addWidget(RichEdit2);
  Panel2->setStretchFactor(0, 0);
  Panel2->setStretchFactor(1, 1);
  Splitter1 = Panel2->handle(1);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setCursor(Qt::SplitHCursor);
  Panel2->setSizes({385, 405});
}

void TForm1::CreeStatut() {
  Panel3 = Panneau(this, "Panel3", {16, 639, 799, 36});
  Label2 = Etiquette(Panel3, "Label2", {96, 12, 32, 13});
  Label1 = Etiquette(Panel3, "Label1", {16, 12, 32, 13});
  etiquette1_ = std::make_unique<TEtiquetteQt>(Label1);
  etiquette2_ = std::make_unique<TEtiquetteQt>(Label2);
}

void TForm1::CreeComposants() {
  using TGenre = TDialogueFichier::TGenre;
  OpenDialog1 = std::make_unique<TDialogueFichier>(TGenre::Ouverture, this);
  OpenDialog1->Filter = QStringLiteral("Tous|*.*");
  OpenDialog1->FileName = QStringLiteral("sans");
  OpenDialog1->DefaultExt = QStringLiteral("txt");
  OpenDialog1->InitialDir = T(kDossierSources);
  SaveDialog1 = std::make_unique<TDialogueFichier>(TGenre::Enregistrement, this);
  SaveDialog1->Filter = T(kFiltreListes);
  SaveDialog1->FileName = QStringLiteral("Vorsil.txt");
  SaveDialog1->DefaultExt = QStringLiteral("txt");
  OpenDialog2 = std::make_unique<TDialogueFichier>(TGenre::Ouverture, this);
  OpenDialog2->Filter = T(kFiltreListes);
  OpenDialog2->DefaultExt = QStringLiteral("txt");
  ScruteDossier1 = std::make_unique<vorsil::TScruteDossier>(
      *systeme_, [] { QCoreApplication::processEvents(); });
  ScruteDossier1->Filtre = vorsil::kFiltreRecolte;
  ScruteDossier1->SousDossier = true;
  ScruteDossier1->MaxPenetration = vorsil::kProfondeurRecolte;
  ScruteDossier1->OnFichier = [this](vorsil::TScruteDossier& Sender, const std::string& Nom) {
    ScruteDossier1Fichier(Sender, Nom);
  };
}

void TForm1::Relie() {
  auto relie = [this](QPushButton* bouton, void (TForm1::*gestionnaire)()) {
    connect(bouton, &QPushButton::clicked, this, [this, gestionnaire] { Commande(gestionnaire); });
  };
  connect(ButtonErtablissementDeLaListe, &QPushButton::clicked, this, [this] { Construction(); });
  relie(BitBtnAuverLaListe, &TForm1::BitBtnAuverLaListeClick);
  relie(BitBtnChercheUnit, &TForm1::BitBtnChercheUnitClick);
  relie(BitBtnChargerUneListe, &TForm1::BitBtnChargerUneListeClick);
  relie(ButtonEffacerLaListe, &TForm1::ButtonEffacerLaListeClick);
  relie(BitBtn1, &TForm1::BitBtn1Click);
}

void TForm1::OrdreTabulation() {
  QWidget* const ordre[] = {ButtonErtablissementDeLaListe,
                            BitBtnAuverLaListe,
                            BitBtnChercheUnit,
                            Edit1,
                            RichEdit1,
                            RichEdit2,
                            BitBtnChargerUneListe,
                            ButtonEffacerLaListe,
                            BitBtn1};
  for (std::size_t i = 0; i + 1 < std::size(ordre); ++i) setTabOrder(ordre[i], ordre[i + 1]);
}

// Panel2 keeps 16, 120, 8 and 44 from the client edges; Panel3 keeps 16, 8
// and 1 from the left, right and bottom edges and its height of 36.
void TForm1::Dispose() {
  const int largeur = std::max(0, width() - 24);
  Panel2->setGeometry(16, 120, largeur, std::max(0, height() - 164));
  Panel3->setGeometry(16, height() - 37, largeur, 36);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Dispose();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) Commande(&TForm1::FormShow);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (constructions_ > 0) {
    fermetureDemandee_ = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void TForm1::Commande(void (TForm1::*gestionnaire)()) {
  vorsil::ExecuteCommande(this, [this, gestionnaire] { (this->*gestionnaire)(); });
}

void TForm1::Construction() {
  Commande(&TForm1::ButtonErtablissementDeLaListeClick);
  if (constructions_ == 0 && fermetureDemandee_) close();
}

void TForm1::ButtonErtablissementDeLaListeClick() {
  if (!OpenDialog1->Execute()) return;
  ScruteDossier1->Dossier = std::string(vorsil::PartieDossier(CheminHote(OpenDialog1->FileName)));
  TEnCours enCours(constructions_);
  ScruteDossier1->Execute();
}

void TForm1::ScruteDossier1Fichier(vorsil::TScruteDossier&, const std::string& Nom) {
  vorsil::AnalyseFichier(Nom, *ouvreur_, RichEdit1->Liste(), *etiquette1_, *etiquette2_);
}

void TForm1::BitBtnAuverLaListeClick() {
  if (!SaveDialog1->Execute()) return;
  SurFichierListe(SaveDialog1->FileName, [this](const std::string& chemin) {
    vorsil::SauveListe(RichEdit1->Liste(), chemin);
  });
}

void TForm1::BitBtnChercheUnitClick() {
  vorsil::TListeApi& resultats = RichEdit2->Liste();
  resultats.Clear();
  const vorsil::TRecherche recherche(vorsil::VersOctets(Edit1->text()));
  recherche.Parcourt(RichEdit1->Liste().Text(),
                     [&resultats](std::string_view entree) { resultats.Append(entree); });
}

void TForm1::BitBtnChargerUneListeClick() {
  if (OpenDialog2->Execute()) {
    SurFichierListe(OpenDialog2->FileName, [this](const std::string& chemin) {
      vorsil::ChargeListe(RichEdit1->Liste(), chemin);
    });
  }
  const std::string compte = std::to_string(RichEdit1->Liste().Count());
  etiquette1_->SetText(compte + std::string(vorsil::messages::kMethodes));
}

void TForm1::ButtonEffacerLaListeClick() {
  RichEdit1->Liste().Clear();
}

void TForm1::FormShow() {
  const std::string programme = CheminHote(QCoreApplication::applicationFilePath());
  OpenDialog2->InitialDir = QFile::decodeName(vorsil::DossierDuProgramme(programme).c_str());
  etiquette1_->SetText({});
  etiquette2_->SetText({});
}

void TForm1::BitBtn1Click() {
  if (FormAide == nullptr) return;
  vorsil::MontreAuPremierPlan(*FormAide);
}
