#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>

namespace vorsil::qt {

// Loads and installs the toolkit's own translations for `langue` (the
// file dialogs' and message boxes' buttons and labels, the edit fields'
// context menus), from the folder where the toolkit's translations are
// installed. Returns the installed translator, which stays in force while
// it lives; null when none is installed for that language (the toolkit
// then speaks English).
std::unique_ptr<QTranslator> ChargeTraductionsQt(const QLocale& langue);

// The program speaks French whatever the user's locale (LANG=C.UTF-8, or
// none at all): French becomes the default locale of the toolkit's texts
// and formats, and its French translations are installed (as
// ChargeTraductionsQt).
std::unique_ptr<QTranslator> InstalleFrancais();

}  // namespace vorsil::qt
