/*
 * Rewrites a line edit's text in place through RestreintAuTableau and moves the cursor to match.
 */
#include "ValidateurCp1252.h"

#include "TexteQt.h"

namespace vorsil::qt {

QValidator::State TValidateurCp1252::validate(QString& input, int& pos) const {
  const QString restreint = RestreintAuTableau(input);
  if (restreint != input) {
    // Measured before input is overwritten: a surrogate pair left of the cursor becomes one "?",
    // so pos 2 becomes 1.
    pos = static_cast<int>(RestreintAuTableau(input.left(pos)).size());
    input = restreint;
  }
  return Acceptable;
}

}  // namespace vorsil::qt
