#include "ExecuteCommande.h"

#include <exception>
#include <new>
#include <string>

#include "Messages.h"

namespace vorsil {

namespace {

// Shows `message`, or the plain message when there is none; a box that
// fails (out of memory again) is given up rather than let through.
void Montre(IBoiteErreur& boite, std::string_view message) noexcept {
  try {
    boite.Montre(message.empty() ? messages::kErreurInattendue : message);
  } catch (...) {
  }
}

}  // namespace

bool ExecuteCommande(IBoiteErreur& boite, const std::function<void()>& commande) noexcept {
  try {
    commande();
    return true;
  } catch (const std::bad_alloc&) {
    Montre(boite, messages::kMemoireInsuffisante);
  } catch (const std::exception& erreur) {
    Montre(boite, erreur.what());
  } catch (...) {
    Montre(boite, messages::kErreurInattendue);
  }
  return false;
}

}  // namespace vorsil
