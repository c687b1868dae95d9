#include "EtatQt.h"

#include <QSettings>

namespace vorsil::qt {

namespace {
// Below a file that is not a folder: no user, root included, can create
// anything there, and nothing is ever found there.
constexpr char kNullePart[] = "/dev/null/vorsil";
}  // namespace

void SansEtatQt() {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, QString::fromLatin1(kNullePart));
  }
}

}  // namespace vorsil::qt
