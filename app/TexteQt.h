#pragma once

#include <QString>
#include <string>
#include <string_view>

// Where the program's bytes meet Qt's characters: every byte is shown as
// its Windows-1252 character, and every character goes back to its byte.
namespace vorsil::qt {

// The characters that the bytes `octets` show.
QString VersTexteQt(std::string_view octets);

// The same with each CR LF pair as LF, as Qt's clipboard takes line ends.
QString VersTexteQtLF(std::string_view octets);

// The bytes of `texte`; a character the table cannot hold becomes "?".
std::string VersOctets(const QString& texte);

// `texte` with every character that the table cannot hold replaced by "?";
// a character outside the basic plane (a surrogate pair) is one "?".
QString RestreintAuTableau(const QString& texte);

}  // namespace vorsil::qt
