#pragma once

#include <QAccessibleWidget>
#include <QString>

namespace vorsil::qt {

class TPaneListe;

// What assistive technology reads of a list pane: an editable text named
// after the pane (the window's table), its text by offset and by line, the
// caret and the selection, all served from the pane's editing model.
// Offsets count UTF-16 units of the text with each CR LF as one "\n"; a
// question reads only the lines it covers, never the whole list (but for
// the whole text, asked with no boundary). Setting the caret, the
// selection or the text goes through the editor like the user's own edits.
class TPaneAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit TPaneAccessible(TPaneListe* pane);

  // The factory Qt asks for each object: this class for a TPaneListe,
  // nothing for any other. Installed once by the first pane.
  static QAccessibleInterface* Fabrique(const QString& classe, QObject* objet);

  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTextInterface
  void selection(int indice, int* debut, int* fin) const override;
  int selectionCount() const override;
  void addSelection(int debut, int fin) override;
  void removeSelection(int indice) override;
  void setSelection(int indice, int debut, int fin) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  // The name and the other texts of the widget (the text interface's
  // text(int, int) would hide it).
  QString text(QAccessible::Text quoi) const override;
  QString text(int debut, int fin) const override;
  QString textBeforeOffset(int position, QAccessible::TextBoundaryType limite, int* debut,
                           int* fin) const override;
  QString textAfterOffset(int position, QAccessible::TextBoundaryType limite, int* debut,
                          int* fin) const override;
  QString textAtOffset(int position, QAccessible::TextBoundaryType limite, int* debut,
                       int* fin) const override;
  int characterCount() const override;
  QRect characterRect(int position) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int debut, int fin) override;
  QString attributes(int position, int* debut, int* fin) const override;

  // QAccessibleEditableTextInterface
  void deleteText(int debut, int fin) override;
  void insertText(int position, const QString& texte) override;
  void replaceText(int debut, int fin, const QString& texte) override;

 private:
  TPaneListe* Pane() const;
  void Selectionne(int debut, int fin);
};

}  // namespace vorsil::qt
