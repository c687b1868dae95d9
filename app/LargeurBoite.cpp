#include "LargeurBoite.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace vorsil::qt {

namespace {
// What a title bar spends beside its caption: the window's icon, three
// buttons and the margins, with room to spare for wide themes.
constexpr int kBordsTitre = 160;
}  // namespace

// The box sets its own fixed size from its layout's minimum, so the width
// is asked of the layout: a spacer as wide as the caption needs, across
// the whole grid.
void LargeurPourTitre(QMessageBox& boite) {
  auto* grille = qobject_cast<QGridLayout*>(boite.layout());
  if (grille == nullptr) return;
  const QFontMetrics mesure(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  const int largeur = mesure.horizontalAdvance(boite.windowTitle()) + kBordsTitre;
  grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grille->rowCount(), 0, 1, grille->columnCount());
}

}  // namespace vorsil::qt
