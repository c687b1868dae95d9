#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace vorsil::qt {

// The roles assistive technology reads for the window's own containers,
// where the toolkit's default says something else: the main and help
// windows are frames (top-level windows), the plain panels Panel1 and
// Panel3 are panels, a splitter's handle is a separator. Nothing for any
// other object, which keeps the toolkit's own interface. Installed once
// by the first main window (InstalleRoles).
QAccessibleInterface* RoleAccessible(const QString& classe, QObject* objet);
void InstalleRoles();

}  // namespace vorsil::qt
