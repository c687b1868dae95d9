#pragma once

#include <string>
#include <string_view>

#include "Etiquette.h"
#include "LecteurOctets.h"
#include "ListeOperations.h"

namespace vorsil {

// Reads the source file `chemin` and appends to `liste` one entry
// "Unit " + file name part + "; " + line for every line after the first
// line that begins with "implementation" which begins with "function" or
// "procedure" and contains "external" (all tests exact and case-sensitive;
// a CR or LF in the file name part is shown as "?").
// After each append: `compte` gets the list's count, `derniere` the entry,
// and both are repainted. The whole file is one batch update of `liste`.
// Throws EInOutError when the file cannot be opened, read or closed, and
// lets an append's EListeErreur through; the file is closed and the batch
// update ended on every way out, and what was appended stays.
void AnalyseFichier(const std::string& chemin, IOuvreurFichiers& ouvreur, IListeOperations& liste,
                    IEtiquette& compte, IEtiquette& derniere);

// Appends the entry `debut` + `suite` to `liste`, then, in this order, sets
// `compte` to the list's count and `derniere` to the entry, and repaints
// both: what the extractor does for each entry it finds.
void AjouteEntree(std::string_view debut, std::string_view suite, IListeOperations& liste,
                  IEtiquette& compte, IEtiquette& derniere);

// Whether a line is an external routine declaration by the test above.
bool EstDeclarationExterne(std::string_view ligne);

}  // namespace vorsil
