#pragma once

#include <string>

namespace vorsil {

// The longest path the wide calls take, in UTF-16 units.
inline constexpr std::size_t kCheminLargeMax = 32767;

// Path `chemin` (bytes in the system's ANSI code page) for the system's wide
// calls, `ajout` more units to be appended to it (as "\*"). A path that
// fits MAX_PATH with them goes as it is, as the ANSI calls would take it;
// a longer one is made absolute and given the "\\?\" prefix ("\\?\UNC\" for
// a server's share), so that it is no longer bound by MAX_PATH. Throws
// EInOutError 206, with a message naming the path, for a path even the wide
// calls cannot take.
std::wstring CheminLarge(const std::string& chemin, std::size_t ajout = 0);

// A name given by the wide calls in the bytes the ANSI calls would give:
// the ANSI code page, with the system's default character for what it
// cannot hold.
std::string OctetsAnsi(const wchar_t* nom);

}  // namespace vorsil
