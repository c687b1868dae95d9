#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace vorsil::systeme {

// A temporary file that SIGINT, SIGTERM and SIGHUP remove before they do
// what they did before (end the program, by default). Its name is recorded
// before any byte is written, with those signals held back while the file
// is created, so that no signal can leave it behind. A signal that was
// ignored stays ignored. One at a time in a process (saves do not overlap).
//
// It may also hold the old bytes of a file rewritten in place (ArmeCible):
// a signal then first puts those bytes back, and keeps the copy when that
// fails; SIGKILL or a power cut leaves the copy under its name.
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
  // The file now lives on under another name (it was renamed), or is the
  // only copy of bytes that could not be put back: keep it.
  void Garde();

  // From now on this file, open, holds the `taille` old bytes of the regular
  // file open for writing as `cible`: a signal puts back what EcritCible
  // overwrote before it removes this file.
  void ArmeCible(int cible, off_t taille);
  // Writes `morceau` over the target after the bytes written before it (the
  // first at its start); false with errno set when a write fails (the
  // target is then partly written: RestaureCible puts it back).
  bool EcritCible(std::string_view morceau);
  // Cuts the target to the bytes written and syncs it; false with errno set
  // when that fails.
  bool TermineCible();
  // Puts the old bytes back in the target at their old length and syncs it;
  // false when that fails, and the copy is then kept (Garde).
  bool RestaureCible();
  // The target holds its new bytes: signals only remove this file again.
  void DesarmeCible();

 private:
  int fd_ = -1;
};

}  // namespace vorsil::systeme
