#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorsil {

// The operations a harvest needs from the list it fills. Implemented by the
// list model; tests substitute a recorder to check the order of calls.
class IListeOperations {
 public:
  virtual ~IListeOperations() = default;

  // Opens a batch update; batch updates nest.
  virtual void BeginUpdate() = 0;
  // Closes a batch update; the outermost close shows the list once.
  virtual void EndUpdate() = 0;
  // Adds one entry (no CR, no LF) after the last one; throws EListeErreur
  // when the capacity cannot take it.
  virtual void Append(std::string_view entry) = 0;
  // Adds the entry `debut` followed at once by `suite`, as Append does;
  // a list may take both pieces without joining them first.
  virtual void AppendParties(std::string_view debut, std::string_view suite) {
    std::string entree;
    entree.reserve(debut.size() + suite.size());
    entree += debut;
    entree += suite;
    Append(entree);
  }
  // Number of entries.
  virtual std::size_t Count() const = 0;
};

}  // namespace vorsil
