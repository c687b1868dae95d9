#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Echappement.h"

// What the command-line tool asks of the console and of its own process;
// one implementation per operating system (ConsolePosix.cpp,
// ConsoleWindows.cpp).
namespace vorsil::outil {

// Sets the process up for the tool while it lives, and puts back what it
// changed: on Linux a reader that closes the output makes writes fail
// (EPIPE) instead of ending the program; on Windows standard input and
// output pass bytes unchanged, and a console shows UTF-8 and obeys escapes.
class TConsoleOutil {
 public:
  TConsoleOutil();
  ~TConsoleOutil();
  TConsoleOutil(const TConsoleOutil&) = delete;
  TConsoleOutil& operator=(const TConsoleOutil&) = delete;

 private:
  struct TEtat;
  std::unique_ptr<TEtat> etat_;
};

// The path of the running executable, links followed, in the bytes the
// file calls take; empty when the system does not tell it.
std::string CheminDuProgramme();

// Whether standard input is a terminal (a console on Windows).
bool EntreeEstTerminal();

// Whether standard output is a terminal that obeys colour escapes: any
// terminal on Linux; on Windows a console whose escape processing is on
// (TConsoleOutil turns it on where the console has it).
bool SortieEnCouleur();

// Whether standard output is a terminal (a console on Windows), where
// the list's bytes are printed with their controls escaped.
bool SortieEstTerminal();

// How a terminal reads the list's bytes printed on standard output.
TLectureTerminal LectureDesEntrees();

// Whether standard error is a terminal (a console on Windows), where the
// harvest shows its progress.
bool ErreurEstTerminal();

// Whether standard error is a terminal that obeys the escape which clears
// a line: any terminal on Linux; on Windows a console whose escape
// processing is on (TConsoleOutil turns it on where the console has it).
bool ErreurObeitEchappements();

// Writes bytes of a list (Windows-1252) to the descriptor `fd` (1 for
// standard output) as systeme::EcritDescripteur does: unchanged to a pipe,
// a file or a Linux terminal; to a Windows console as the characters they
// stand for, so that "Fen\xEAtre" shows as such whatever the console's
// code page. False when the write failed.
bool EcritEntrees(int fd, std::string_view octets);

// A path as the tool's UTF-8 output shows it: its bytes unchanged on
// Linux, where a name is bytes that the terminal shows as they are; read
// in the ANSI code page on Windows, where paths are held in it.
std::string CheminEnUtf8(std::string_view chemin);

// Called at once after a write to standard output failed: whether it
// failed because the reader closed its end (a pipe into `head`). The
// program then ends quietly, as one whose reader has all it wants.
bool SortieFermeeParSonLecteur();

}  // namespace vorsil::outil
