#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The file operations list files and the command-line tool need from the
// host; one implementation per operating system (FichierSystemePosix.cpp,
// FichierSystemeWindows.cpp).
namespace vorsil::systeme {

// An open list file or standard input, read front to back. Destroying it
// closes what it opened (standard input stays open).
class IFluxLu {
 public:
  virtual ~IFluxLu() = default;
  // Fills up to `taille` bytes of `tampon`; returns how many, 0 at the end.
  // Throws EListeErreur "Erreur de lecture du flux" when a read fails.
  virtual std::size_t Lit(char* tampon, std::size_t taille) = 0;
  // The size of the file when it is known before reading (a regular file).
  virtual std::optional<std::size_t> Taille() const = 0;
};

// Opens the list file at `chemin` for reading, without ever blocking. Only
// a regular file (a link to one included) is read; anything else (missing,
// a folder, a FIFO, a device, refused) throws EListeErreur "Impossible
// d'ouvrir le fichier %s" with the path.
std::unique_ptr<IFluxLu> OuvreListe(const std::string& chemin);

// The program's standard input as a stream of bytes, whatever it is.
std::unique_ptr<IFluxLu> EntreeStandard();

// A save fed in pieces, to the rules of SauveListe: the file is replaced,
// or rewritten in place after a copy of its old bytes, and a save that fails
// or is abandoned leaves the old file whole. Destroying it before Termine
// abandons it: the temporary file goes, or the old bytes are put back.
class IEcritureListe {
 public:
  virtual ~IEcritureListe() = default;
  // Appends `morceau` to the new text. Throws EListeErreur "Erreur à
  // l'enregistrement du flux" when a write fails; the save has then failed
  // (the old bytes are back) and every later call throws the same.
  virtual void Ecrit(std::string_view morceau) = 0;
  // Makes the text written the file's; throws EListeErreur as SauveListe.
  virtual void Termine() = 0;
};

// Opens a save to `chemin` fed in pieces. Throws EListeErreur "Impossible
// de créer le fichier %s" (or "Erreur à l'enregistrement du flux" when the
// copy of the old bytes cannot be written) with the file untouched. On
// Windows the pieces are gathered and written by Termine.
std::unique_ptr<IEcritureListe> OuvreEcriture(const std::string& chemin);

// Writes `texte` to `chemin` as SauveListe describes.
void EcritRemplace(std::string_view texte, const std::string& chemin);

// The program's standard output and standard error.
enum class TSortie { Standard, Erreur };

// Writes all of `octets` to `sortie`, unchanged; false when a write fails
// (closed, full, broken pipe).
bool EcritSortie(TSortie sortie, std::string_view octets);

}  // namespace vorsil::systeme
