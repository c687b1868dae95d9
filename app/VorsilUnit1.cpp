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

#include "Chemins.h"
#include "Disposition.h"
#include "EntreeBouton.h"
#include "EtiquetteEtat.h"
#include "PaneListe.h"
#include "Plateforme.h"
#include "PoliceFenetre.h"
#include "TexteQt.h"
#include "ValidateurCp1252.h"
#include "VorsilUnitAide.h"

TForm1* Form1 = nullptr;

namespace {

// A Windows-1252 literal as Qt text.
QString T(std::string_view octets) {
  return vorsil::VersTexteQt(octets);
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

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      systeme_(vorsil::SystemeListageHote()),
      ouvreur_(vorsil::OuvreurFichiersHote()),
      dialogue_(this),
      boite_(this) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  vorsil::AppliquePoliceFenetre(*this);
  CreeBoutons();
  CreePanneauRecherche();
  CreeStatut();
  CreeComposants();
  CreePanneauListes();
  Relie();
  OrdreTabulation();
  TEntreeBouton::Installe(*this);
  move(192, 107);
  resize(823, 676);
  ButtonErtablissementDeLaListe->setFocus();
}

// The panes go before the logic whose editors they show.
TForm1::~TForm1() {
  delete Panel2;
}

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
// its width when the window is resized, the results pane takes the rest;
// a drag stops where either pane would be narrower than 30 pixels.
void TForm1::CreePanneauListes() {
  namespace d = vorsil::disposition;
  Panel2 = Cree<QSplitter>(this, "Panel2", {16, 120, 799, 512});
  Panel2->setOrientation(Qt::Horizontal);
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setLineWidth(1);
  Panel2->setHandleWidth(d::kLargeurSeparateur);
  Panel2->setChildrenCollapsible(false);
  RichEdit1 = new TPaneListe(logique_->RichEdit1, Panel2);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit2 = new TPaneListe(logique_->RichEdit2, Panel2);
  RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
  RichEdit1->setMinimumWidth(d::kLargeurMinimalePane);
  RichEdit2->setMinimumWidth(d::kLargeurMinimalePane);
  Panel2->addWidget(RichEdit1);
  Panel2->addWidget(RichEdit2);
  Panel2->setStretchFactor(0, 0);
  Panel2->setStretchFactor(1, 1);
  Splitter1 = Panel2->handle(1);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setCursor(Qt::SplitHCursor);
  Panel2->setSizes({d::kLargeurListeInitiale, 405});
}

void TForm1::CreeStatut() {
  Panel3 = Panneau(this, "Panel3", {16, 639, 799, 36});
  Label2 = Etiquette(Panel3, "Label2", {96, 12, 32, 13});
  Label1 = Etiquette(Panel3, "Label1", {16, 12, 32, 13});
  etiquette1_ = std::make_unique<TEtiquetteQt>(Label1);
  etiquette2_ = std::make_unique<TEtiquetteQt>(Label2);
}

// The logic, over this window's parts; its components are seen under
// their names.
void TForm1::CreeComposants() {
  const vorsil::TCoquille coquille{dialogue_, boite_, *etiquette1_, *etiquette2_, pompe_, aide_};
  logique_ = std::make_unique<vorsil::TLogiqueFenetre>(coquille, *systeme_, *ouvreur_);
  logique_->OnFermeture = [this] { close(); };
  OpenDialog1 = &logique_->OpenDialog1;
  ScruteDossier1 = &logique_->ScruteDossier1;
  SaveDialog1 = &logique_->SaveDialog1;
  OpenDialog2 = &logique_->OpenDialog2;
}

void TForm1::Relie() {
  vorsil::TLogiqueFenetre& l = *logique_;
  auto relie = [this](QPushButton* bouton, std::function<void()> gestionnaire) {
    connect(bouton, &QPushButton::clicked, this, std::move(gestionnaire));
  };
  relie(ButtonErtablissementDeLaListe, [&l] { l.ButtonErtablissementDeLaListeClick(); });
  relie(BitBtnAuverLaListe, [&l] { l.BitBtnAuverLaListeClick(); });
  relie(BitBtnChercheUnit,
        [this, &l] { l.BitBtnChercheUnitClick(vorsil::VersOctets(Edit1->text())); });
  relie(BitBtnChargerUneListe, [&l] { l.BitBtnChargerUneListeClick(); });
  relie(ButtonEffacerLaListe, [&l] { l.ButtonEffacerLaListeClick(); });
  relie(BitBtn1, [&l] { l.BitBtn1Click(); });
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

void TForm1::Dispose() {
  namespace d = vorsil::disposition;
  const d::TRect panneau2 = d::Panel2(width(), height());
  const d::TRect panneau3 = d::Panel3(width(), height());
  Panel2->setGeometry(panneau2.x, panneau2.y, panneau2.largeur, panneau2.hauteur);
  Panel3->setGeometry(panneau3.x, panneau3.y, panneau3.largeur, panneau3.hauteur);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Dispose();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  const QByteArray programme = QFile::encodeName(QCoreApplication::applicationFilePath());
  logique_->FormShow(vorsil::DossierDuProgramme(programme.toStdString()));
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!logique_->FormCloseQuery()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}
