#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>

namespace vorsil::qt {

// Loads and installs the toolkit's own translations for `langue` (the
// file dialogs' and message boxes' buttons and labels), from the folder
// where the toolkit's translations are installed. Returns the installed
// translator, which stays in force while it lives; null when none is
// installed for that language (the toolkit then speaks English).
std::unique_ptr<QTranslator> ChargeTraductionsQt(const QLocale& langue);

}  // namespace vorsil::qt
