#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "ListeOperations.h"

namespace vorsil::outil {

// The complete harvest's ordered writer: passes each entry it is given on
// to `liste` the first time only (the same bytes met again are dropped),
// and hands the warnings among them (TRecolteComplete::EstAvertissement)
// to `avertit` instead, in the order met. Holds every entry passed on.
// Count is the number of entries it was given, dropped ones included, so
// that a walk started again passes over the same ones.
class TListeSansDoublons : public IListeOperations {
 public:
  using TAvertit = std::function<void(std::string_view avertissement)>;

  TListeSansDoublons(IListeOperations& liste, TAvertit avertit)
      : liste_(liste), avertit_(std::move(avertit)) {}
  void BeginUpdate() override { liste_.BeginUpdate(); }
  void EndUpdate() override { liste_.EndUpdate(); }
  void Append(std::string_view entree) override { AppendParties(entree, {}); }
  // Throws what the list throws, the entry then not kept as met.
  void AppendParties(std::string_view debut, std::string_view suite) override;
  std::size_t Count() const override { return recues_; }

 private:
  IListeOperations& liste_;
  TAvertit avertit_;
  std::unordered_set<std::string> vues_;
  std::size_t recues_ = 0;
};

}  // namespace vorsil::outil
