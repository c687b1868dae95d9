#pragma once

#include <string>
#include <string_view>

namespace vorsil::outil {

// Writes all of `octets` to descriptor `fd`; false when a write fails.
bool EcritTout(int fd, std::string_view octets);
// Prints a message of the system (Windows-1252 bytes) on standard error as
// UTF-8 text, prefixed with "vorsil: " and followed by a line end.
void AfficheErreur(std::string_view message);
// The French usage text, in UTF-8.
std::string_view TexteUsage();

}  // namespace vorsil::outil
