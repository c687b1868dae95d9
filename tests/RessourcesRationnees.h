#pragma once

// A listing and an opener that lack descriptors or memory on every thread
// but the one that made them, as a harvest's workers do under a low limit
// while the walk's own thread does not: the property test checks that the
// harvest on several threads then still gives the bytes of one thread.

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "EInOutError.h"
#include "EListageEchoue.h"
#include "LecteurOctets.h"
#include "ListageDossier.h"

namespace vorsil::test {

// Which failure a call on another thread meets, chosen by its path: 0 none.
inline unsigned PanneDe(const std::string& chemin, unsigned sorte) {
  return static_cast<unsigned>((std::hash<std::string>{}(chemin) + sorte) % 4);
}

// The host's listing, except that on other threads three calls in four
// fail as the host's listing fails for want of a resource: EListageEchoue 4
// or 8, or std::bad_alloc.
class TListageRationne : public ISystemeListage {
 public:
  explicit TListageRationne(ISystemeListage& hote) : hote_(hote) {}

  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override {
    Echoue(dossier, dossier + "/" + motif);
    return hote_.Ouvre(dossier, motif, masque);
  }
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override {
    Echoue(dossier, dossier);
    return hote_.Identite(dossier);
  }

 private:
  void Echoue(const std::string& dossier, const std::string& appel) const {
    if (std::this_thread::get_id() == proprietaire_) return;
    switch (PanneDe(appel, 1)) {
      case 1:
        throw EListageEchoue(dossier, EInOutError::kTropDeFichiersOuverts);
      case 2:
        throw EListageEchoue(dossier, EInOutError::kMemoireInsuffisante);
      case 3:
        throw std::bad_alloc();
      default:
        break;
    }
  }

  ISystemeListage& hote_;
  const std::thread::id proprietaire_ = std::this_thread::get_id();
};

// An opener whose opens on other threads fail three times in four for want
// of a resource: EInOutError 4 or 8, or std::bad_alloc.
class TOuvreurRationne : public IOuvreurFichiers {
 public:
  explicit TOuvreurRationne(IOuvreurFichiers& hote) : hote_(hote) {}

  std::unique_ptr<IFichierLu> Ouvre(const std::string& chemin) override {
    if (std::this_thread::get_id() != proprietaire_) {
      switch (PanneDe(chemin, 2)) {
        case 1:
          throw EInOutError(EInOutError::kTropDeFichiersOuverts);
        case 2:
          throw EInOutError(EInOutError::kMemoireInsuffisante);
        case 3:
          throw std::bad_alloc();
        default:
          break;
      }
    }
    return hote_.Ouvre(chemin);
  }

 private:
  IOuvreurFichiers& hote_;
  const std::thread::id proprietaire_ = std::this_thread::get_id();
};

}  // namespace vorsil::test
