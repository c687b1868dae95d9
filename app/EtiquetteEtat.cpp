/*
 * Draws a status text by hand and remembers what was last painted, so that an explicit repaint
 * request costs nothing when the screen is already current.
 */
#include "EtiquetteEtat.h"

#include <QPainter>

TEtiquetteEtat::TEtiquetteEtat(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(true);
}

QSize TEtiquetteEtat::sizeHint() const {
  const QFontMetrics mesures(font());
  return {mesures.horizontalAdvance(text()), mesures.height()};
}

void TEtiquetteEtat::RepeintSiPerimee() {
  // The flag is needed for an empty first text, which would equal the initial peint_ and never be
  // painted.
  if (jamaisPeinte_ || peint_ != text()) repaint();
}

void TEtiquetteEtat::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  peintre.setPen(palette().color(foregroundRole()));
  peintre.drawText(QPointF(0, QFontMetricsF(font()).ascent()), text());
  peint_ = text();
  jamaisPeinte_ = false;
}
