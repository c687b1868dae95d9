/*
 * Serves as both the status line's widget and the extractor's text output. SetText changes and
 * resizes the label, Repaint forces it onto the screen, and paintEvent records the text drawn so
 * that Repaint can skip a needless pass.
 */
#include "LibelleQt.h"

#include <QPainter>

#include "TexteQt.h"

namespace vorsil::qt {

TLibelleQt::TLibelleQt(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(true);
}

QSize TLibelleQt::sizeHint() const {
  const QFontMetrics mesures(font());
  return {mesures.horizontalAdvance(text()), mesures.height()};
}

void TLibelleQt::SetText(std::string_view texte) {
  setText(VersTexteQt(texte));
  adjustSize();
}

// Paints the label now unless its current text is already on screen.
void TLibelleQt::Repaint() {
  if (jamaisPeinte_ || peint_ != text()) repaint();
}

void TLibelleQt::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  peintre.setPen(palette().color(foregroundRole()));
  // The point given is on the baseline, so adding the ascent puts the top of the text at the
  // label's upper edge.
  peintre.drawText(QPointF(0, QFontMetricsF(font()).ascent()), text());
  peint_ = text();
  jamaisPeinte_ = false;
}

}  // namespace vorsil::qt
