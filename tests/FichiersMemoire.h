#pragma once

#include <map>
#include <string>

#include "EInOutError.h"
#include "LecteurOctets.h"

namespace vorsil::test {

// Source files held in memory. A file can be made to fail its open with a
// code, or its reads once `echecApres` bytes are delivered; reads deliver at
// most `morceau` bytes at a time. Counts the files still open.
class TFichiersMemoire : public IOuvreurFichiers {
 public:
  struct TFichier {
    std::string octets;
    int codeOuverture = 0;              // non-zero: the open fails with it
    std::size_t echecApres = SIZE_MAX;  // the read after this many bytes fails
  };

  std::map<std::string, TFichier> fichiers;
  std::size_t morceau = SIZE_MAX;
  int ouverts = 0;

  std::unique_ptr<IFichierLu> Ouvre(const std::string& chemin) override {
    auto it = fichiers.find(chemin);
    if (it == fichiers.end()) throw EInOutError(2);
    if (it->second.codeOuverture != 0) throw EInOutError(it->second.codeOuverture);
    return std::make_unique<TLu>(it->second, morceau, ouverts);
  }

 private:
  class TLu : public IFichierLu {
   public:
    TLu(const TFichier& f, std::size_t morceau, int& ouverts)
        : f_(f), morceau_(morceau), ouverts_(ouverts) {
      ++ouverts_;
    }
    ~TLu() override {
      if (!ferme_) --ouverts_;
    }
    std::size_t Lit(char* tampon, std::size_t taille) override {
      if (pos_ >= f_.echecApres) throw EInOutError(5);
      std::size_t n = std::min({taille, morceau_, f_.octets.size() - pos_, f_.echecApres - pos_});
      f_.octets.copy(tampon, n, pos_);
      pos_ += n;
      return n;
    }
    void Ferme() override {
      ferme_ = true;
      --ouverts_;
    }

   private:
    const TFichier& f_;
    std::size_t morceau_;
    int& ouverts_;
    std::size_t pos_ = 0;
    bool ferme_ = false;
  };
};

}  // namespace vorsil::test
