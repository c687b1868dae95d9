#pragma once

#include <string>

namespace vorsil::systeme {

// The file that a save to `chemin` writes: an absolute path with every
// link on the way followed, as the kernel would follow them, and no link
// left in it (a part that does not exist ends the following: the rest is
// joined as it is). A link that sits in a sticky folder that others may
// write is followed only when it belongs to the caller or to the folder's
// owner; any other throws EListeErreur "Lien d'un autre utilisateur non
// suivi dans un dossier partagé : %s" with the link's path.
std::string CibleDeSauvegarde(const std::string& chemin);

// The folder that holds the file at `chemin`: everything before its last
// "/", "/" for a file of the root, "." for a bare name.
std::string DossierDe(const std::string& chemin);

}  // namespace vorsil::systeme
