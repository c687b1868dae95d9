#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "Octets.h"

namespace vorsil {

// A search text, folded once, and the scan that finds the entries holding
// it: an entry matches when the folded search text stands anywhere in the
// folded entry. An empty search text, or one holding CR or LF (no entry
// can), matches nothing. Entries are the lines of a text split at every CR
// and at every LF; the empty lines between a CR and its LF never match.
class TRecherche {
 public:
  explicit TRecherche(std::string_view texte);

  // Whether `entree` (one entry, no line end) matches.
  bool Contient(std::string_view entree) const;

  // The offset of the first occurrence of the folded search text in the
  // folded `texte` at or after `depuis`, or npos (always npos when the
  // search matches nothing). An occurrence is Taille() bytes long.
  std::size_t Position(std::string_view texte, std::size_t depuis) const;
  std::size_t Taille() const { return plie_.size(); }

  // Calls `trouve` with each matching entry of `texte`, in order, unfolded.
  // Reads the text once, whatever its line ends; allocates nothing.
  template <class Trouve>
  void Parcourt(std::string_view texte, Trouve&& trouve) const {
    if (!active_) return;
    const char* p = texte.data();
    const char* const fin = p + texte.size();
    TFinsDeLigne fins(fin);
    while (p < fin) {
      const char* occurrence = Occurrence(p, fin);
      if (occurrence == nullptr) return;
      const char* debut = DebutDeLigne(p, occurrence);
      const char* finLigne = fins.Suivante(occurrence + plie_.size());
      trouve(std::string_view(debut, static_cast<std::size_t>(finLigne - debut)));
      p = finLigne;
    }
  }

  // Streams a list file through `lire` (fills a buffer, returns the bytes
  // read, 0 at the end; may throw), applying the load rules (CR LF, LF and
  // CR end lines; NUL dropped), and calls `trouve` with each matching entry.
  // Holds one block and the current line (about one copy of the longest
  // line), and hands `trouve` a view into it. Returns whether anything
  // matched; throws what `lire` throws, and std::bad_alloc.
  bool ParcourtFlux(const std::function<std::size_t(char*, std::size_t)>& lire,
                    const std::function<void(std::string_view)>& trouve) const;

 private:
  // First occurrence of the folded text in [p, fin), or nullptr.
  const char* Occurrence(const char* p, const char* fin) const;
  static const char* DebutDeLigne(const char* limite, const char* p) {
    while (p > limite && !EstFinDeLigne(p[-1])) --p;
    return p;
  }
  // The line ends of one text, found in one pass: the next CR and the next
  // LF are each looked for again only once the reading has passed them, so
  // lines ended by CR alone cost no more than lines ended by LF.
  class TFinsDeLigne {
   public:
    explicit TFinsDeLigne(const char* fin) : fin_(fin) {}
    // The first CR or LF at or after p (p only grows from call to call),
    // or the text's end.
    const char* Suivante(const char* p) {
      if (cr_ == nullptr || cr_ < p) cr_ = Prochain(p, '\r');
      if (lf_ == nullptr || lf_ < p) lf_ = Prochain(p, '\n');
      return cr_ < lf_ ? cr_ : lf_;
    }

   private:
    const char* Prochain(const char* p, char c) const {
      const void* trouve = std::memchr(p, c, static_cast<std::size_t>(fin_ - p));
      return trouve != nullptr ? static_cast<const char*>(trouve) : fin_;
    }
    const char* fin_;
    const char* cr_ = nullptr;
    const char* lf_ = nullptr;
  };

  std::string plie_;
  bool active_;
};

}  // namespace vorsil
