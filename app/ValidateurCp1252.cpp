#include "ValidateurCp1252.h"

#include "TexteQt.h"

QValidator::State TValidateurCp1252::validate(QString& input, int& pos) const {
  const QString restreint = vorsil::RestreintAuTableau(input);
  if (restreint != input) {
    pos = static_cast<int>(vorsil::RestreintAuTableau(input.left(pos)).size());
    input = restreint;
  }
  return Acceptable;
}
