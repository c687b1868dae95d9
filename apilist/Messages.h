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
// A save that failed after its file was touched, when the old bytes could
// not be put back: they are in the copy named after it.
inline constexpr std::string_view kCopieGardee =
    "Erreur \xE0 l'enregistrement du flux, anciennes donn\xE9"
    "es gard\xE9"
    "es dans ";
// The harvest to a file that failed, the file named after it as it was.
inline constexpr std::string_view kListeNonEnregistree =
    "Liste non enregistr\xE9"
    "e, fichier laiss\xE9 tel qu'il \xE9tait : ";
// A save that found the copy of an earlier save of the file that was
// interrupted: the copy stays, named after it.
inline constexpr std::string_view kCopieInterrompue =
    "Copie d'un enregistrement interrompu gard\xE9"
    "e : ";
inline constexpr std::string_view kFichierOccupe =
    "Fichier en cours d'enregistrement par un autre programme : ";
// A link in a folder that others may write and that marks its files as
// their owners' (sticky), not followed because another user made it.
inline constexpr std::string_view kLienRefuse =
    "Lien d'un autre utilisateur non suivi dans un dossier partag\xE9 : ";

}  // namespace vorsil::messages
