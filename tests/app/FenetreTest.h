#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LibelleQt.h"
#include "app/VorsilUnit1.h"
#include "app/VorsilUnitAide.h"

// The window tests speak of the Qt shell's classes by their own names.
using namespace vorsil::qt;  // NOLINT(google-build-using-namespace)

// The ground every window test stands on: a fresh main window (shown) and
// help window (hidden) per test, the error box replaced by a recorder, a
// temporary folder for source trees and list files, and a way to run a
// command inside the event pump of a build.
class TFenetreTest : public QObject {
  Q_OBJECT

 protected:
  // Creates and shows the windows; call from init().
  void Ouvre();
  // Destroys them and puts the real error box back; call from cleanup().
  void Ferme();

  // Path of `relatif` in the temporary folder.
  QString Chemin(const QString& relatif) const;
  // Writes `octets` to `relatif`, making its folders.
  QString Ecrit(const QString& relatif, std::string_view octets) const;
  // Whole content of a file; "<absent>" when it cannot be read.
  static std::string Lit(const QString& chemin);

  // A unit source whose implementation section holds `declarations`.
  static std::string SourcePascal(const std::vector<std::string>& declarations);
  // The entry a build makes of `declaration` in file `fichier`.
  static std::string Entree(std::string_view fichier, std::string_view declaration);
  // The entries of the list pane, in order.
  std::vector<std::string> EntreesListe() const;
  std::vector<std::string> EntreesResultats() const;

  // Runs `action` inside the event pump, once the list holds `n` entries.
  void PendantRecolte(std::size_t n, std::function<void()> action);

  // Clicks a button of the main window and waits for its command to end.
  void Clique(QWidget* bouton);

  // Types `texte` into `controle`, one key press per character, as a
  // keyboard layout delivers characters that have no key of their own.
  static void Tape(QWidget* controle, const QString& texte);

  // Windows-1252 bytes as Qt text.
  static QString Q(std::string_view octets);
  // A path in host bytes (as the dialogs' settings keep it) as Qt text.
  static QString Hote(const std::string& chemin);

  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TFormAide> aide_;
  QStringList erreurs_;  // messages the error box was given
  std::unique_ptr<QTemporaryDir> dossier_;

 private:
  QString repertoireInitial_;
};
