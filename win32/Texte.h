#pragma once

#include <string>
#include <string_view>

// Text between the program's bytes and the UTF-16 of the Win32 API.
namespace vorsil::win32 {

// Windows-1252 bytes as UTF-16, through the project's table: the result
// does not depend on the machine's code page.
std::wstring VersUtf16(std::string_view octets);
// UTF-16 as Windows-1252 bytes; a character the table cannot hold, and a
// surrogate pair, becomes one "?".
std::string VersOctets(std::wstring_view texte);
// A path from a dialog as the file system's ANSI functions take it (the
// system's code page); a character that page cannot hold becomes "?", and
// the path then fails to open like any path that names no file.
std::string CheminHote(std::wstring_view chemin);
// A host path as UTF-16, for a dialog's starting folder.
std::wstring CheminAffiche(std::string_view chemin);

}  // namespace vorsil::win32
