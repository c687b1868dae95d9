#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "ListeOperations.h"

namespace vorsil::outil {

// The entries of one file read ahead of the walk, one after the other in
// one text.
struct TEntreesLues {
  std::string texte;
  std::vector<std::size_t> fins;  // where each entry ends in texte
  std::size_t size() const { return fins.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t debut = i == 0 ? 0 : fins[i - 1];
    return std::string_view(texte).substr(debut, fins[i] - debut);
  }
  // The memory the entries hold.
  std::size_t Octets() const { return texte.capacity() + fins.capacity() * sizeof(std::size_t); }
};

// The list one file's extraction fills on a worker thread: its entries,
// in order, up to `limite` bytes; one more throws ETropGrand.
class TTamponEntrees : public IListeOperations {
 public:
  // Thrown when the entries would outgrow the limit.
  class ETropGrand : public std::exception {};

  TTamponEntrees(TEntreesLues& entrees, std::size_t limite) : entrees_(entrees), limite_(limite) {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void Append(std::string_view entree) override { AppendParties(entree, {}); }
  void AppendParties(std::string_view debut, std::string_view suite) override;
  std::size_t Count() const override { return entrees_.size(); }

  // Whether a worker's read that ended with `echec` is not to be kept, the
  // walk's thread reading the file itself: it lacked descriptors or memory,
  // or its entries outgrew the limit.
  static bool ARelire(const std::exception_ptr& echec);

 private:
  TEntreesLues& entrees_;
  const std::size_t limite_;
};

}  // namespace vorsil::outil
