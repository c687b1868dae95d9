/*
 * Packs one file's entries end to end in a single text under a byte limit, and tells which read
 * failures call for a second read.
 */
#include "TamponEntrees.h"

#include <new>

#include "EInOutError.h"

namespace vorsil::outil {

void TTamponEntrees::AppendParties(std::string_view debut, std::string_view suite) {
  const std::size_t octets = entrees_.texte.size() + debut.size() + suite.size();
  // Tested before anything is appended, so a refused entry leaves the earlier ones whole; a total
  // equal to the limit still passes.
  if (octets + entrees_.fins.size() * sizeof(std::size_t) > limite_) throw ETropGrand();
  entrees_.texte += debut;
  entrees_.texte += suite;
  entrees_.fins.push_back(octets);
}

bool TTamponEntrees::ARelire(const std::exception_ptr& echec) {
  if (!echec) return false;
  try {
    std::rethrow_exception(echec);
  } catch (const EInOutError& erreur) {
    return erreur.ManqueDeRessources();
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const ETropGrand&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace vorsil::outil
