#include "PaneListe.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "Cp1252.h"

namespace {

QString VersTexte(std::string_view octets) {
  QString texte;
  texte.reserve(static_cast<qsizetype>(octets.size()));
  for (char c : octets) {
    texte += QChar(static_cast<char16_t>(vorsil::cp1252::VersUnicode(static_cast<unsigned char>(c))));
  }
  return texte;
}

}  // namespace

TPaneListe::TPaneListe(QWidget* parent) : QAbstractScrollArea(parent) {
  liste_.SetObservateur(this);
  setFocusPolicy(Qt::StrongFocus);
}

TPaneListe::~TPaneListe() { liste_.SetObservateur(nullptr); }

void TPaneListe::PlaceCurseur(std::size_t position, bool etend) {
  curseur_ = std::min(position, liste_.Text().size());
  if (!etend) ancre_ = curseur_;
  viewport()->update();
}

std::string TPaneListe::Selection() const {
  const std::size_t debut = std::min(curseur_, ancre_);
  const std::size_t fin = std::max(curseur_, ancre_);
  return liste_.Text().substr(debut, fin - debut);
}

void TPaneListe::copy() {}
void TPaneListe::cut() {}
void TPaneListe::paste() {}
void TPaneListe::undo() {}
void TPaneListe::redo() {}
void TPaneListe::selectAll() {}

void TPaneListe::paintEvent(QPaintEvent*) {
  ++dessins_;
  QPainter peintre(viewport());
  const int hauteur = fontMetrics().height();
  const std::size_t premiere = static_cast<std::size_t>(verticalScrollBar()->value());
  for (std::size_t ligne = premiere, y = 0; ligne < liste_.LineCount(); ++ligne) {
    if (static_cast<int>(y) > viewport()->height()) break;
    peintre.drawText(-horizontalScrollBar()->value(), static_cast<int>(y) + fontMetrics().ascent(),
                     VersTexte(liste_.Line(ligne)));
    y += static_cast<std::size_t>(hauteur);
  }
}

void TPaneListe::keyPressEvent(QKeyEvent* event) { QAbstractScrollArea::keyPressEvent(event); }
void TPaneListe::inputMethodEvent(QInputMethodEvent* event) {
  QAbstractScrollArea::inputMethodEvent(event);
}
void TPaneListe::mousePressEvent(QMouseEvent* event) { QAbstractScrollArea::mousePressEvent(event); }
void TPaneListe::mouseMoveEvent(QMouseEvent* event) { QAbstractScrollArea::mouseMoveEvent(event); }
void TPaneListe::mouseDoubleClickEvent(QMouseEvent* event) {
  QAbstractScrollArea::mouseDoubleClickEvent(event);
}
void TPaneListe::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  MetAJourBarres();
}
void TPaneListe::focusInEvent(QFocusEvent* event) { QAbstractScrollArea::focusInEvent(event); }
void TPaneListe::focusOutEvent(QFocusEvent* event) { QAbstractScrollArea::focusOutEvent(event); }
void TPaneListe::contextMenuEvent(QContextMenuEvent* event) {
  QAbstractScrollArea::contextMenuEvent(event);
}
bool TPaneListe::event(QEvent* event) { return QAbstractScrollArea::event(event); }

void TPaneListe::ListeModifiee(std::size_t) {
  if (liste_.InBatchUpdate()) return;
  MetAJourBarres();
  viewport()->update();
}

void TPaneListe::MiseAJourTerminee() {
  MetAJourBarres();
  viewport()->repaint();
}

void TPaneListe::Edite(std::size_t position, std::size_t longueur, const std::string& texte) {
  editionPropre_ = true;
  liste_.Replace(position, longueur, texte);
  editionPropre_ = false;
}

void TPaneListe::MetAJourBarres() {
  const int hauteur = std::max(1, fontMetrics().height());
  const int visibles = std::max(1, viewport()->height() / hauteur);
  const int lignes = static_cast<int>(std::min<std::size_t>(liste_.LineCount(), 1 << 30));
  verticalScrollBar()->setRange(0, std::max(0, lignes - visibles));
  verticalScrollBar()->setPageStep(visibles);
  const int largeur = static_cast<int>(liste_.MaxLineLength()) * fontMetrics().averageCharWidth();
  horizontalScrollBar()->setRange(0, std::max(0, largeur - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
}

void TPaneListe::RendVisible() {}
