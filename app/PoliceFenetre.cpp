#include "PoliceFenetre.h"

#include <QFontDatabase>
#include <QStringList>
#include <QToolTip>
#include <QWidget>

namespace vorsil::qt {

namespace {
constexpr int kEtroitesse = 85;  // percent of the face's normal width
}

QFont PoliceFenetre() {
  const QString prevue = QStringLiteral("MS Sans Serif");
  QFont police;
  if (QFontDatabase::families().contains(prevue)) {
    police.setFamily(prevue);
  } else {
    police.setFamily(QStringLiteral("Sans Serif"));
    police.setStyleHint(QFont::SansSerif);
    // The common sans serif faces run wider than MS Sans Serif; narrowed to
    // its width, the captions fit their fixed-size buttons.
    police.setStretch(kEtroitesse);
  }
  police.setPixelSize(11);
  police.setBold(false);
  police.setItalic(false);
  // Latin text needs no shaping; without it the status line, painted after
  // every entry of a build, costs a fraction.
  police.setStyleStrategy(QFont::PreferNoShaping);
  return police;
}

void AppliquePoliceFenetre(QWidget& fenetre) {
  const QFont police = PoliceFenetre();
  fenetre.setFont(police);
  QToolTip::setFont(police);
}

}  // namespace vorsil::qt
