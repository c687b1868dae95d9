/*
 * Turns an I/O error code into its French message and carries both in an exception, unless the
 * caller supplies the text.
 */
#include "EInOutError.h"

namespace vorsil {

std::string MessageEntreeSortie(int code) {
  switch (code) {
    case 2:
      return "Fichier introuvable";
    case 3:
      return "Nom de fichier incorrect";
    case 4:
      return "Trop de fichiers ouverts";
    case 5:
      // A hex escape runs on over hex digits; the s and the closing quote end these two.
      return "Acc\xE8s au fichier refus\xE9";
    case 8:
      return "M\xE9moire insuffisante";
    case 100:
      return "Lecture au-del\xE0 de la fin de fichier";
    case 101:
      return "Disque plein";
    case 106:
      return "Saisie num\xE9rique incorrecte";
    default:
      return "Erreur E/S " + std::to_string(code);
  }
}

EInOutError::EInOutError(int code) : std::runtime_error(MessageEntreeSortie(code)), code_(code) {}

EInOutError::EInOutError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

// The code alone decides, so a code 4 given its own message still counts.
bool EInOutError::ManqueDeRessources() const {
  return code_ == kTropDeFichiersOuverts || code_ == kMemoireInsuffisante;
}

}  // namespace vorsil
