#pragma once

#include <string_view>

// The list's own texts, in Windows-1252 bytes ("\xE9" is é).
namespace vorsil::messages {

inline constexpr std::string_view kInsertionLigne = "Erreur d'insertion de ligne RichEdit";
inline constexpr std::string_view kEnregistrementFlux = "Erreur \xE0 l'enregistrement du flux";
inline constexpr std::string_view kLectureFlux = "Erreur de lecture du flux";
inline constexpr std::string_view kMethodes = " m\xE9thodes";
// What a command that ran out of memory shows, at its boundary.
inline constexpr std::string_view kMemoireInsuffisante = "M\xE9moire insuffisante";
// What a command shows for a failure that carries no message of its own.
inline constexpr std::string_view kErreurInattendue = "Erreur inattendue";

// The texts that a path follows at once.
inline constexpr std::string_view kImpossibleOuvrir = "Impossible d'ouvrir le fichier ";
inline constexpr std::string_view kImpossibleCreer =
    "Impossible de cr\xE9"
    "er le fichier ";

}  // namespace vorsil::messages
