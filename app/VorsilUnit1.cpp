#include "app/VorsilUnit1.h"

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
#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "Chemins.h"
#include "DescriptionFenetre.h"
#include "Disposition.h"
#include "EntreeBouton.h"
#include "FilsPeinture.h"
#include "LibelleQt.h"
#include "PoliceFenetre.h"
#include "PremierPlan.h"
#include "RolesAccessibles.h"
#include "TexteQt.h"
#include "ValidateurCp1252.h"
#include "app/PaneListe.h"
#include "app/VorsilUnitAide.h"

namespace vorsil::qt {

TForm1* Form1 = nullptr;

namespace {

namespace description = vorsil::description;

// A Windows-1252 literal as Qt text.
QString T(std::string_view octets) {
  return VersTexteQt(octets);
}

QRect EnQRect(const vorsil::disposition::TRect& r) {
  return {r.x, r.y, r.largeur, r.hauteur};
}

template <class Widget>
Widget* Cree(QWidget* parent, const description::TControle& controle) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QLatin1String(controle.nom));
  widget->setGeometry(EnQRect(controle.place));
  if (!controle.infobulle.empty()) widget->setToolTip(T(controle.infobulle));
  if (!controle.nomAccessible.empty()) widget->setAccessibleName(T(controle.nomAccessible));
  return widget;
}

QPushButton* Bouton(QWidget* parent, const description::TControle& controle) {
  auto* bouton = Cree<QPushButton>(parent, controle);
  bouton->setText(T(controle.texte));
  bouton->setAutoDefault(false);
  bouton->setDefault(false);
  if (controle.genre == description::TGenre::kBoutonAide) {
    bouton->setIcon(bouton->style()->standardIcon(QStyle::SP_MessageBoxQuestion));
  }
  return bouton;
}

QFrame* Panneau(QWidget* parent, const description::TControle& controle) {
  auto* panneau = Cree<QFrame>(parent, controle);
  panneau->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panneau->setLineWidth(1);
  return panneau;
}

QLineEdit* Champ(QWidget* parent, const description::TControle& controle) {
  auto* champ = Cree<QLineEdit>(parent, controle);
  champ->setValidator(new TValidateurCp1252(champ));
  champ->setText(T(controle.texte));
  return champ;
}

TLibelleQt* Libelle(QWidget* parent, const description::TControle& controle) {
  auto* label = Cree<TLibelleQt>(parent, controle);
  label->setText(T(controle.texte));
  return label;
}

// Orders the splitter's children as they stand on the screen, each
// widget after the handle before it (raising a child puts it last).
void PlaceEnfants(QSplitter& splitter) {
  for (int i = 0; i < splitter.count(); ++i) {
    splitter.handle(i)->raise();
    splitter.widget(i)->raise();
  }
}

// Whether the panel holds the splitter: Qt's splitter is then the panel.
bool TientSeparateur(const description::TControle& panneau) {
  return std::any_of(description::kControles.begin(), description::kControles.end(),
                     [&](const description::TControle& c) {
                       return c.parent == panneau.nom &&
                              c.genre == description::TGenre::kSeparateur;
                     });
}

// The widget the loop made under the field's name; a field the table does
// not hold, or of another kind, stops the start.
template <class Widget>
Widget* Trouve(const QWidget& fenetre, std::string_view nom) {
  auto* widget =
      fenetre.findChild<Widget*>(QLatin1String(nom.data(), static_cast<qsizetype>(nom.size())));
  if (widget == nullptr) throw std::logic_error("no control " + std::string(nom));
  return widget;
}

}  // namespace

// Each field is the widget of the table that bears its own name.

TForm1::TForm1(QWidget* parent) : QWidget(parent), dialogue_(this), boite_(this) {
  const description::TFenetre& fenetre = description::kForm1;
  LimiteFilsPeinture();
  InstalleRoles();
  setObjectName(QLatin1String(fenetre.nom));
  setWindowTitle(T(fenetre.titre));
  AppliquePoliceFenetre(*this);
  CreeControles();
  CreeComposants();
  CreePanes();
  TrouveChamps();
  Relie();
  OrdreTabulation();
  TEntreeBouton::Installe(*this);
  Label1->installEventFilter(this);
  move(fenetre.place.x, fenetre.place.y);
  resize(fenetre.place.largeur, fenetre.place.hauteur);
  ButtonErtablissementDeLaListe->setFocus();
}

// The panes go before the logic whose editors they show.
TForm1::~TForm1() {
  delete Panel2;
}

// Every control of the table but the panes, which show the logic's
// editors and so come after it.
void TForm1::CreeControles() {
  using description::TGenre;
  for (const description::TControle& c : description::kControles) {
    QWidget* parent = c.parent.empty() ? this : Trouve<QWidget>(*this, c.parent);
    switch (c.genre) {
      case TGenre::kBouton:
      case TGenre::kBoutonAide:
        Bouton(parent, c);
        break;
      case TGenre::kPanneau:
        if (TientSeparateur(c)) {
          CreePanneauListes(c);
        } else {
          Panneau(parent, c);
        }
        break;
      case TGenre::kChamp:
        Champ(parent, c);
        break;
      case TGenre::kEtiquette:
        Libelle(parent, c);
        break;
      case TGenre::kPane:
      case TGenre::kSeparateur:
      case TGenre::kMemo:
        break;
    }
  }
}

// Panel2 is the splitter itself, framed by its bevel: the list pane keeps
// its width when the window is resized, the results pane takes the rest;
// a drag stops where either pane would be narrower than 30 pixels.
void TForm1::CreePanneauListes(const description::TControle& controle) {
  namespace d = vorsil::disposition;
  auto* panneau = Cree<QSplitter>(this, controle);
  panneau->setOrientation(Qt::Horizontal);
  panneau->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panneau->setLineWidth(1);
  panneau->setHandleWidth(d::kLargeurSeparateur);
  panneau->setChildrenCollapsible(false);
}

// The panes over the logic's editors, in the table's order (the list pane,
// then the results), and the splitter's handle between them; the
// splitter's children, which assistive technology reads in turn, are then
// put in the screen's order (PlaceEnfants).
void TForm1::CreePanes() {
  namespace d = vorsil::disposition;
  vorsil::TEditeurListe* const editeurs[] = {&logique_->RichEdit1, &logique_->RichEdit2};
  std::size_t pane = 0;
  for (const description::TControle& c : description::kControles) {
    if (c.genre != description::TGenre::kPane) continue;
    auto* splitter = Trouve<QSplitter>(*this, c.parent);
    auto* widget = new TPaneListe(*editeurs[pane++], splitter);
    widget->setObjectName(QLatin1String(c.nom));
    widget->setAccessibleName(T(c.nomAccessible));
    widget->setMinimumWidth(d::kLargeurMinimalePane);
    splitter->addWidget(widget);
  }
  for (const description::TControle& c : description::kControles) {
    if (c.genre != description::TGenre::kSeparateur) continue;
    auto* splitter = Trouve<QSplitter>(*this, c.parent);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    QSplitterHandle* poignee = splitter->handle(1);
    poignee->setObjectName(QLatin1String(c.nom));
    poignee->setCursor(Qt::SplitHCursor);
    splitter->setSizes(
        {d::kLargeurListeInitiale, description::Controle("RichEdit2").place.largeur});
    PlaceEnfants(*splitter);
  }
}

// Each field is the widget of the table that bears its own name.
#define VORSIL_CHAMP(champ) champ = Trouve<std::remove_pointer_t<decltype(champ)>>(*this, #champ);

void TForm1::TrouveChamps() {
  VORSIL_CHAMPS_FORM1(VORSIL_CHAMP)
}

#undef VORSIL_CHAMP

// The logic, over this window's parts; its components are seen under
// their names.
void TForm1::CreeComposants() {
  const vorsil::TCoquille coquille{
      dialogue_, boite_, *Trouve<TLibelleQt>(*this, "Label1"), *Trouve<TLibelleQt>(*this, "Label2"),
      pompe_,    aide_};
  logique_ = std::make_unique<vorsil::TLogiqueFenetre>(coquille);
  logique_->OnFermeture = [this] { close(); };
  OpenDialog1 = &logique_->OpenDialog1;
  ScruteDossier1 = &logique_->ScruteDossier1;
  SaveDialog1 = &logique_->SaveDialog1;
  OpenDialog2 = &logique_->OpenDialog2;
}

// Each button of the table runs the handler the logic gives for its name.
void TForm1::Relie() {
  for (const description::TControle& c : description::kControles) {
    if (c.genre != description::TGenre::kBouton && c.genre != description::TGenre::kBoutonAide) {
      continue;
    }
    connect(Trouve<QPushButton>(*this, c.nom), &QPushButton::clicked, this,
            logique_->Clic(c.nom, [this] { return VersOctets(Edit1->text()); }));
  }
}

void TForm1::OrdreTabulation() {
  const std::vector<std::string_view> ordre = description::OrdreTabulation();
  for (std::size_t i = 0; i + 1 < ordre.size(); ++i) {
    setTabOrder(Trouve<QWidget>(*this, ordre[i]), Trouve<QWidget>(*this, ordre[i + 1]));
  }
}

// The window's children that follow its edges take their places from the
// table's anchors.
void TForm1::Agence() {
  for (const description::TControle& c : description::kControles) {
    if (!c.parent.empty() || c.ancres == description::kAncresParDefaut) continue;
    Trouve<QWidget>(*this, c.nom)
        ->setGeometry(EnQRect(description::PlaceAncree(c, width(), height())));
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Agence();
}

bool TForm1::eventFilter(QObject* objet, QEvent* event) {
  if (objet == Label1 && event->type() == QEvent::Resize) {
    Label2->move(vorsil::disposition::GaucheLabel2(Label1->width()), Label2->y());
  }
  return QWidget::eventFilter(objet, event);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  RendLeClavier(this);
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

}  // namespace vorsil::qt
