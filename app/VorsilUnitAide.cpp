/*
 * Builds a window around one text memo at construction, then refits the memo to the window at each
 * resize event.
 */
#include "app/VorsilUnitAide.h"

#include <QPlainTextEdit>
#include <QResizeEvent>
#include <string>

#include "DescriptionFenetre.h"
#include "PoliceFenetre.h"
#include "TexteAide.h"
#include "TexteQt.h"

namespace vorsil::qt {

namespace description = vorsil::description;

// Does not own the window: main points it at a local object and clears it after the event loop.
TFormAide* FormAide = nullptr;

TFormAide::TFormAide(QWidget* parent) : QWidget(parent) {
  const description::TFenetre& fenetre = description::kFormAide;
  const description::TControle& memo = description::kMemo1;
  setObjectName(QLatin1String(fenetre.nom));
  setWindowTitle(VersTexteQt(fenetre.titre));
  setFont(PoliceFenetre());
  setAttribute(Qt::WA_QuitOnClose, false);
  // Created before the resize below, because resizeEvent dereferences it.
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QLatin1String(memo.nom));
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText(VersTexteQt(TexteAide()));
  // Holds until the first resize event, which replaces it with the window's whole area.
  Memo1->setGeometry(memo.place.x, memo.place.y, memo.place.largeur, memo.place.hauteur);
  setFocusProxy(Memo1);
  move(fenetre.place.x, fenetre.place.y);
  resize(fenetre.place.largeur, fenetre.place.hauteur);
}

std::string TFormAide::TexteAide() {
  return vorsil::TexteAide("\n");
}

void TFormAide::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // rect() starts at (0, 0): a window of 400 by 300 gives the memo (0, 0, 400, 300).
  Memo1->setGeometry(rect());
}

}  // namespace vorsil::qt
