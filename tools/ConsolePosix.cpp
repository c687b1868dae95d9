/*
 * Answers the tool's console questions with POSIX calls; SIGPIPE stays ignored while a
 * TConsoleOutil lives, so a write to a closed pipe returns an error, which
 * SortieFermeeParSonLecteur then recognises in errno.
 */
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "Console.h"
#include "FichierSysteme.h"

namespace vorsil::outil {

struct TConsoleOutil::TEtat {
  void (*sigpipe)(int) = SIG_DFL;
};

TConsoleOutil::TConsoleOutil() : etat_(std::make_unique<TEtat>()) {
  etat_->sigpipe = std::signal(SIGPIPE, SIG_IGN);
}

TConsoleOutil::~TConsoleOutil() {
  // SIG_ERR means that the constructor's call changed nothing; it is no handler to put back.
  if (etat_->sigpipe != SIG_ERR) std::signal(SIGPIPE, etat_->sigpipe);
}

std::string CheminDuProgramme() {
  std::string chemin(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", chemin.data(), chemin.size());
  // readlink cuts a long path without an error, so a result that fills all 4096 bytes counts as
  // unknown.
  if (n <= 0 || static_cast<std::size_t>(n) >= chemin.size()) return {};
  chemin.resize(static_cast<std::size_t>(n));
  return chemin;
}

bool EntreeEstTerminal() {
  return ::isatty(STDIN_FILENO) == 1;
}

bool SortieEnCouleur() {
  return ::isatty(STDOUT_FILENO) == 1;
}

bool SortieEstTerminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

TLectureTerminal LectureDesEntrees() {
  return TLectureTerminal::kUtf8;
}

bool ErreurEstTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

bool ErreurObeitEchappements() {
  return ErreurEstTerminal();
}

bool EcritEntrees(int fd, std::string_view octets) {
  return systeme::EcritDescripteur(fd, octets);
}

std::string CheminEnUtf8(std::string_view chemin) {
  return std::string(chemin);
}

bool SortieFermeeParSonLecteur() {
  return errno == EPIPE;
}

}  // namespace vorsil::outil
