#pragma once

#include <cstddef>
#include <string_view>

#include "ListeOperations.h"

// The list as the extractor sees it during a build: every call goes to the
// list, except that a batch update is opened on the list only once the
// first entry of the batch arrives. A file that adds nothing then leaves
// the pane as it was, without the repaint that closing a batch brings.
class TListeParFichier : public vorsil::IListeOperations {
 public:
  explicit TListeParFichier(vorsil::IListeOperations& liste) : liste_(liste) {}

  void BeginUpdate() override { ++lots_; }
  void EndUpdate() override;
  void Append(std::string_view entry) override;
  std::size_t Count() const override { return liste_.Count(); }

 private:
  vorsil::IListeOperations& liste_;
  int lots_ = 0;         // batch updates asked for
  bool ouvert_ = false;  // the list's own batch update is open
};
