/*
 * Counts nested batches, opening the list's own batch at the first Append and closing it when the
 * count returns to zero; an unmatched EndUpdate is ignored.
 */
#include "ListeParFichier.h"

void TListeParFichier::EndUpdate() {
  if (lots_ == 0) return;
  if (--lots_ == 0 && ouvert_) {
    ouvert_ = false;
    liste_.EndUpdate();
  }
}

void TListeParFichier::Append(std::string_view entry) {
  if (lots_ > 0 && !ouvert_) {
    liste_.BeginUpdate();
    ouvert_ = true;
  }
  liste_.Append(entry);
}
