#pragma once

#include <QValidator>

namespace vorsil::qt {

// Keeps a line edit within the Windows-1252 table: a typed or pasted
// character that the table cannot hold becomes "?". Every text is
// acceptable; nothing else is checked.
class TValidateurCp1252 : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

}  // namespace vorsil::qt
