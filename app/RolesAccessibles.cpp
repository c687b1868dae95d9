/*
 * Gives Qt's accessibility layer a role by testing the object itself, so the class name the
 * factory receives goes unused.
 */
#include "RolesAccessibles.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QSplitterHandle>

#include "app/VorsilUnit1.h"
#include "app/VorsilUnitAide.h"

namespace vorsil::qt {

namespace {

bool EstFenetre(const QObject* objet) {
  return qobject_cast<const TForm1*>(objet) != nullptr ||
         qobject_cast<const TFormAide*>(objet) != nullptr;
}

// A panel of the table: a plain QFrame (not one of the widgets built on it).
bool EstPanneau(const QObject* objet) {
  // An exact class match: qobject_cast would also accept QSplitter and QLabel, which derive from
  // QFrame.
  return objet->metaObject() == &QFrame::staticMetaObject;
}

}  // namespace

QAccessibleInterface* RoleAccessible(const QString&, QObject* objet) {
  auto* widget = qobject_cast<QWidget*>(objet);
  if (widget == nullptr) return nullptr;
  if (EstFenetre(objet)) return new QAccessibleWidget(widget, QAccessible::Window);
  if (EstPanneau(objet)) return new QAccessibleWidget(widget, QAccessible::Pane);
  if (qobject_cast<QSplitterHandle*>(objet) != nullptr) {
    return new QAccessibleWidget(widget, QAccessible::Separator);
  }
  return nullptr;
}

void InstalleRoles() {
  // The static's initializer runs on the first call alone, so a second window does not register
  // the factory again.
  static const bool installe = [] {
    QAccessible::installFactory(&RoleAccessible);
    return true;
  }();
  static_cast<void>(installe);
}

}  // namespace vorsil::qt
