/*
 * Sets up and tears down the windows, error recorder and temporary folder of a window test, and
 * gives it ways to drive them. Ouvre must run first, since the helpers for paths, entries and
 * queued actions use the folder or main window it creates. Input goes in as Qt events, and results
 * come back as entries copied from the two list panes. The error hook, the current directory,
 * Form1 and FormAide are shared by the whole process, so Ferme resets them.
 */
#include "FenetreTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMetaObject>
#include <QTest>

#include "EntreesListe.h"
#include "TexteQt.h"
#include "app/BoiteErreur.h"
#include "app/PaneListe.h"

void TFenetreTest::Ouvre() {
  erreurs_.clear();
  // The hook captures this object, so it must be replaced before the object goes.
  vorsil::qt::BoiteErreur() = [this](QWidget*, const QString& message) { erreurs_ << message; };
  dossier_ = std::make_unique<QTemporaryDir>();
  // Dialogs without a folder of their own start here, not among the
  // program's files.
  repertoireInitial_ = QDir::currentPath();
  QDir::setCurrent(dossier_->path());
  form_ = std::make_unique<TForm1>();
  Form1 = form_.get();
  aide_ = std::make_unique<TFormAide>();
  FormAide = aide_.get();
  form_->show();
  // QVERIFY returns from this function only; the caller goes on after a failure.
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TFenetreTest::Ferme() {
  FormAide = nullptr;
  Form1 = nullptr;
  aide_.reset();
  form_.reset();
  // Leaves the temporary folder before it is deleted; Windows refuses to remove a current
  // directory.
  QDir::setCurrent(repertoireInitial_);
  dossier_.reset();
  vorsil::qt::BoiteErreur() = vorsil::qt::AfficheBoiteErreur;
}

QString TFenetreTest::Chemin(const QString& relatif) const {
  return dossier_->filePath(relatif);
}

QString TFenetreTest::Ecrit(const QString& relatif, std::string_view octets) const {
  const QString chemin = Chemin(relatif);
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(chemin));
  fichier.write(octets.data(), static_cast<qint64>(octets.size()));
  return chemin;
}

std::string TFenetreTest::Lit(const QString& chemin) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly)) return "<absent>";
  return fichier.readAll().toStdString();
}

std::string TFenetreTest::SourcePascal(const std::vector<std::string>& declarations) {
  std::string source = "unit u;\r\ninterface\r\nfunction Avant: Integer; external 'k';\r\n";
  source += "implementation\r\n";
  for (const std::string& declaration : declarations) source += declaration + "\r\n";
  return source + "end.\r\n";
}

std::string TFenetreTest::Entree(std::string_view fichier, std::string_view declaration) {
  // For example, "a.pas" and "procedure X;" give "Unit a.pas; procedure X;".
  return "Unit " + std::string(fichier) + "; " + std::string(declaration);
}

std::vector<std::string> TFenetreTest::EntreesListe() const {
  return vorsil::test::EntreesDe(form_->RichEdit1->Liste());
}

std::vector<std::string> TFenetreTest::EntreesResultats() const {
  return vorsil::test::EntreesDe(form_->RichEdit2->Liste());
}

void TFenetreTest::PendantRecolte(std::size_t n, std::function<void()> action) {
  // Queued, so the check runs when events are next processed, not inside this call. With form_ as
  // context, Qt drops a pending call if the window is destroyed.
  QMetaObject::invokeMethod(
      form_.get(),
      [this, n, action] {
        if (form_->RichEdit1->Liste().Count() >= n) {
          action();
        } else {
          // Too few entries yet: queues another check, letting the build add more between two
          // tries.
          PendantRecolte(n, action);
        }
      },
      Qt::QueuedConnection);
}

void TFenetreTest::Clique(QWidget* bouton) {
  QTest::mouseClick(bouton, Qt::LeftButton);
}

void TFenetreTest::Tape(QWidget* controle, const QString& texte) {
  for (const QChar c : texte) {
    // The character travels only as the event's text, since the key code is Key_unknown.
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(controle, &appui);
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(controle, &relache);
  }
}

QString TFenetreTest::Q(std::string_view octets) {
  return vorsil::qt::VersTexteQt(octets);
}

QString TFenetreTest::Hote(const std::string& chemin) {
  return QFile::decodeName(QByteArray::fromStdString(chemin));
}
