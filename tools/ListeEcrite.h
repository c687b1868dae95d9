#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "ListeApi.h"
#include "ListeOperations.h"

namespace vorsil::outil {

// Thrown by TListeEcrite when its output refused bytes.
class EEcritureEchouee : public std::exception {
 public:
  const char* what() const noexcept override { return "output write failed"; }
};

// A list that keeps nothing: each entry goes out as the bytes a save of a
// TListeApi holding the same entries writes (a CR or LF inside becomes
// "?", CR LF after each), through a buffer of kTampon bytes, so that
// memory does not grow with the list nor with a long entry. The capacity
// is TListeApi's: an entry it cannot take throws the same EListeErreur,
// with the entries before it written.
class TListeEcrite : public IListeOperations {
 public:
  // Writes all the bytes given; false when it failed.
  using TEcrit = std::function<bool(std::string_view)>;
  static constexpr std::size_t kTampon = std::size_t{1} << 20;

  explicit TListeEcrite(TEcrit ecrit, std::size_t capacite = TListeApi::kCapaciteChargee);

  void BeginUpdate() override {}
  void EndUpdate() override {}
  // Throws EEcritureEchouee when a write fails (now or earlier).
  void Append(std::string_view entree) override;
  void AppendParties(std::string_view debut, std::string_view suite) override;
  std::size_t Count() const override { return entrees_; }
  // Writes out what the buffer holds; false when a write failed.
  bool Vide();

 private:
  void Ajoute(std::string_view octets, bool masque);

  TEcrit ecrit_;
  const std::size_t capacite_;
  std::string tampon_;
  std::size_t octets_ = 0;  // the list text's size
  std::size_t entrees_ = 0;
  bool echec_ = false;
};

}  // namespace vorsil::outil
