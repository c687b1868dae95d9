#include "app/VorsilUnitAide.h"

#include <QPlainTextEdit>
#include <QResizeEvent>
#include <string>

#include "PoliceFenetre.h"
#include "TexteAide.h"
#include "TexteQt.h"

namespace vorsil::qt {

TFormAide* FormAide = nullptr;

TFormAide::TFormAide(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FormAide"));
  setWindowTitle(QStringLiteral("Aide"));
  setFont(PoliceFenetre());
  setAttribute(Qt::WA_QuitOnClose, false);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText(VersTexteQt(TexteAide()));
  Memo1->setGeometry(0, 0, 500, 386);
  setFocusProxy(Memo1);
  move(192, 107);
  resize(500, 386);
}

std::string TFormAide::TexteAide() {
  return vorsil::TexteAide("\n");
}

void TFormAide::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Memo1->setGeometry(rect());
}

}  // namespace vorsil::qt
