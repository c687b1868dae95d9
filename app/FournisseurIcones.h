#pragma once

#include <QAbstractFileIconProvider>
#include <QIcon>

namespace vorsil::qt {

// The icons and type names the file dialogs show, judged by the entry's
// name and attributes alone: no file is ever opened, so a folder such as
// /proc (whose kmsg blocks a reader) or one holding FIFOs and devices lists
// at once. Built on the GUI thread; the dialog's model may then call it
// from its gatherer thread, since it only hands out copies of its icons.
class TFournisseurIcones : public QAbstractFileIconProvider {
 public:
  TFournisseurIcones();

  QIcon icon(IconType genre) const override;
  QIcon icon(const QFileInfo& info) const override;
  // "Drive", "Folder", "Shortcut" (a broken link) or "Unknown" (FIFOs,
  // devices, sockets) as the toolkit's translations give them; for a
  // regular file, the type its name's extension suggests.
  QString type(const QFileInfo& info) const override;

 private:
  QIcon ordinateur_;
  QIcon bureau_;
  QIcon poubelle_;
  QIcon reseau_;
  QIcon disque_;
  QIcon dossier_;
  QIcon fichier_;
};

}  // namespace vorsil::qt
