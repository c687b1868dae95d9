#pragma once

#include <string>
#include <string_view>

namespace vorsil::outil {

// How a terminal reads the bytes it is given.
enum class TLectureTerminal {
  kUtf8,    // as UTF-8: a Linux terminal, given the bytes as they are
  kCp1252,  // as Windows-1252 characters: a Windows console
};

// `octets` with every byte a terminal reading them as `lecture` could take
// as a control escaped: "\r", "\n", "\t", C0 and DEL as "\x1b"; read as
// UTF-8, a C1 byte that is not part of well-formed UTF-8 as "\x9b" and a C1
// character as "\xc2\x9b"; read as Windows-1252, a byte that stands for a
// C1 character as "\x9d". Other bytes stay as they are. With `finsDeLigne`,
// CR and LF stay too (the line ends of a list whose entries hold none).
std::string ControlesEchappes(std::string_view octets, TLectureTerminal lecture,
                              bool finsDeLigne = false);

}  // namespace vorsil::outil
