#pragma once

#include <QLabel>
#include <QString>
#include <string_view>

#include "Etiquette.h"

namespace vorsil::qt {

// A label of the status line: one line of plain text, drawn from its top
// left corner on the window's colour, sized to its text by adjustSize().
// It draws its text directly, without the rich-text and word-wrap machinery,
// since a build repaints it after every entry. As an extractor output the
// text (Windows-1252 bytes) is shown as plain text, the label sizes itself
// to it, and Repaint has it on screen at once, without waiting for the event
// loop (a label whose text an earlier repaint of the window already showed
// is not painted again).
class TLibelleQt : public QLabel, public vorsil::IEtiquette {
  Q_OBJECT

 public:
  explicit TLibelleQt(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // vorsil::IEtiquette
  void SetText(std::string_view texte) override;
  void Repaint() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString peint_;  // the text last painted
  bool jamaisPeinte_ = true;
};

}  // namespace vorsil::qt
