/*
 * Supplies file dialogs with icons and type names without reading file contents. The constructor
 * fetches seven icons from the application style, and both icon() overloads then return copies of
 * them. type() uses the same root and folder tests as the icons, so the two agree, and consults
 * the MIME database for regular files only.
 */
#include "FournisseurIcones.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

namespace vorsil::qt {

namespace {

QIcon IconeStyle(QStyle::StandardPixmap pixmap) {
  return QApplication::style()->standardIcon(pixmap);
}

bool EstRacine(const QFileInfo& info) {
  return info.isRoot() || info.absoluteFilePath() == QStringLiteral("/");
}

}  // namespace

// The icons come from the application's style, so the QApplication must exist before an object of
// this class is built.
TFournisseurIcones::TFournisseurIcones()
    : ordinateur_(IconeStyle(QStyle::SP_ComputerIcon)),
      bureau_(IconeStyle(QStyle::SP_DesktopIcon)),
      poubelle_(IconeStyle(QStyle::SP_TrashIcon)),
      reseau_(IconeStyle(QStyle::SP_DriveNetIcon)),
      disque_(IconeStyle(QStyle::SP_DriveHDIcon)),
      dossier_(IconeStyle(QStyle::SP_DirIcon)),
      fichier_(IconeStyle(QStyle::SP_FileIcon)) {}

QIcon TFournisseurIcones::icon(IconType genre) const {
  switch (genre) {
    case Computer:
      return ordinateur_;
    case Desktop:
      return bureau_;
    case Trashcan:
      return poubelle_;
    case Network:
      return reseau_;
    case Drive:
      return disque_;
    case Folder:
      return dossier_;
    case File:
      // File shares the return below, which also covers a value outside the enumeration.
      break;
  }
  return fichier_;
}

QIcon TFournisseurIcones::icon(const QFileInfo& info) const {
  if (EstRacine(info)) return disque_;
  return info.isDir() ? dossier_ : fichier_;
}

// Only a regular file's name is looked up: the toolkit's own provider reads
// the file to guess its type. The other names are the toolkit's, in the
// file dialog's translations.
QString TFournisseurIcones::type(const QFileInfo& info) const {
  const auto texte = [](const char* anglais) {
    return QCoreApplication::translate("QFileDialog", anglais);
  };
  if (EstRacine(info)) return texte("Drive");
  if (info.isDir()) return texte("Folder");
  // isDir() and isFile() follow links, so a link to a folder or a regular file has been settled by
  // its target; one that reaches neither gives "Shortcut".
  if (!info.isFile()) return texte(info.isSymLink() ? "Shortcut" : "Unknown");
  // The default match mode may open the file to examine its contents; MatchExtension looks at the
  // name alone.
  const QMimeType genre = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  // A type without a description shows its MIME name instead, so the column is not left blank.
  return genre.comment().isEmpty() ? genre.name() : genre.comment();
}

}  // namespace vorsil::qt
