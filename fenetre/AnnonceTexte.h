#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "ListeApi.h"

namespace vorsil {

// What assistive technology was last told of a pane's text, and the change
// to tell it next: the units removed and the units inserted at one offset,
// as TLectureAccessible counts them (UTF-16 through the Windows-1252
// table, each CR LF one "\n"). A clear tells the whole old text removed, a
// load or a search that replaces the text tells what went and what came,
// appends tell what was added. Holds a copy of the text last told, kept up
// to date by the changes it reports.
class TAnnonceTexte {
 public:
  struct TChangement {
    std::size_t position = 0;  // in units, the same in the old text and the new
    std::u16string retire;
    std::u16string insere;
  };

  // `liste` as it stands counts as told (nothing to report for it).
  void Reprend(const TListeApi& liste);
  // The change from the text last told to `liste` as it stands, given that
  // its bytes before `inchangeJusqua` did not change; nothing when it reads
  // the same. Afterwards `liste` counts as told.
  std::optional<TChangement> Change(const TListeApi& liste, std::size_t inchangeJusqua = 0);

 private:
  std::string dit_;  // the list text last told
};

}  // namespace vorsil
