#pragma once

#include <QLabel>
#include <QString>

// A label of the status line: one line of plain text, drawn from its top
// left corner on the window's colour, sized to its text by adjustSize().
// It draws its text directly, without the rich-text and word-wrap machinery,
// since a build repaints it after every entry.
class TEtiquetteEtat : public QLabel {
  Q_OBJECT

 public:
  explicit TEtiquetteEtat(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Paints the label now unless its current text is already on screen.
  void RepeintSiPerimee();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString peint_;  // the text last painted
  bool jamaisPeinte_ = true;
};
