#pragma once

#include <string>

namespace vorsil::systeme {

// A temporary file that SIGINT, SIGTERM and SIGHUP remove before they do
// what they did before (end the program, by default). Its name is recorded
// before any byte is written, with those signals held back while the file
// is created, so that no signal can leave it behind. A signal that was
// ignored stays ignored. One at a time in a process (saves do not overlap).
class TTemporaireProtege {
 public:
  // Creates the file from `modele`, whose name ends in "XXXXXX" (mkostemp).
  // Descripteur() is -1 when that fails, with errno set.
  explicit TTemporaireProtege(const std::string& modele);
  // Gives the signals their former actions back; closes the descriptor if
  // it is still open and removes the file unless Garde() was called.
  ~TTemporaireProtege();
  TTemporaireProtege(const TTemporaireProtege&) = delete;
  TTemporaireProtege& operator=(const TTemporaireProtege&) = delete;

  int Descripteur() const { return fd_; }
  const char* Nom() const;
  // Closes the descriptor now; false when the close fails.
  bool Ferme();
  // The file now lives on under another name (it was renamed): keep it.
  void Garde();

 private:
  int fd_ = -1;
};

}  // namespace vorsil::systeme
