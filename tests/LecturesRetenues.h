#pragma once

// A listing and an opener that hold one read back until another is done,
// so that a harvest on several threads reads its folders in a chosen order
// (a folder reached later in walk order read first): the property test then
// checks that the bytes are still those of one thread.

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "LecteurOctets.h"
#include "ListageDossier.h"

namespace vorsil::test {

// What was read so far: the folders whose reading started and ended, each
// counted. A wait ends after five seconds at most, so that an order that
// never comes fails the test's checks instead of hanging it.
class TJournalLectures {
 public:
  void Debut(const std::string& dossier) { Note(debuts_, dossier); }
  void Fin(const std::string& dossier) { Note(fins_, dossier); }
  unsigned Lectures(const std::string& dossier) {
    const std::lock_guard<std::mutex> garde(verrou_);
    return debuts_.count(dossier) != 0 ? debuts_[dossier] : 0;
  }
  void AttendsDebut(const std::string& dossier) { Attends(debuts_, dossier); }
  void AttendsFin(const std::string& dossier) { Attends(fins_, dossier); }

 private:
  void Note(std::map<std::string, unsigned>& notes, const std::string& dossier) {
    {
      const std::lock_guard<std::mutex> garde(verrou_);
      ++notes[dossier];
    }
    change_.notify_all();
  }
  void Attends(std::map<std::string, unsigned>& notes, const std::string& dossier) {
    std::unique_lock<std::mutex> garde(verrou_);
    change_.wait_for(garde, std::chrono::seconds(5), [&] { return notes.count(dossier) != 0; });
  }

  std::mutex verrou_;
  std::condition_variable change_;
  std::map<std::string, unsigned> debuts_;
  std::map<std::string, unsigned> fins_;
};

// The host's listing, whose reading of folder `retenu` waits until the
// reading of `apres` has ended; every reading is told to `journal`.
class TListageRetenu : public ISystemeListage {
 public:
  TListageRetenu(ISystemeListage& hote, TJournalLectures& journal, std::string retenu,
                 std::string apres)
      : hote_(hote), journal_(journal), retenu_(std::move(retenu)), apres_(std::move(apres)) {}

  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override {
    return hote_.Ouvre(dossier, motif, masque);
  }
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override {
    return hote_.Identite(dossier);
  }
  std::unique_ptr<IDossierLu> LitDossier(const std::string& dossier) override {
    journal_.Debut(dossier);
    if (dossier == retenu_) journal_.AttendsFin(apres_);
    std::unique_ptr<IDossierLu> lu = hote_.LitDossier(dossier);
    journal_.Fin(dossier);
    return lu;
  }

 private:
  ISystemeListage& hote_;
  TJournalLectures& journal_;
  const std::string retenu_;
  const std::string apres_;
};

// An opener whose open of file `retenu` waits until the reading of folder
// `apres` has started.
class TOuvreurRetenu : public IOuvreurFichiers {
 public:
  TOuvreurRetenu(IOuvreurFichiers& hote, TJournalLectures& journal, std::string retenu,
                 std::string apres)
      : hote_(hote), journal_(journal), retenu_(std::move(retenu)), apres_(std::move(apres)) {}

  std::unique_ptr<IFichierLu> Ouvre(const std::string& chemin) override {
    if (chemin == retenu_) journal_.AttendsDebut(apres_);
    return hote_.Ouvre(chemin);
  }

 private:
  IOuvreurFichiers& hote_;
  TJournalLectures& journal_;
  const std::string retenu_;
  const std::string apres_;
};

}  // namespace vorsil::test
