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
// or is abandoned leaves the old file whole. The file is not touched before
// Termine (the pieces wait in a file of their own, or in memory on
// Windows): destroying the save before it abandons it, the file as it was.
class IEcritureListe {
 public:
  virtual ~IEcritureListe() = default;
  // Appends `morceau` to the new text. Throws EListeErreur "Erreur à
  // l'enregistrement du flux" when a write fails; the save has then failed
  // (the file untouched) and every later call throws the same.
  virtual void Ecrit(std::string_view morceau) = 0;
  // Makes the text written the file's; throws EListeErreur as SauveListe.
  virtual void Termine() = 0;
  // After Termine: the copy of the old bytes that an earlier save of the
  // file left when it was interrupted, kept where it is; "" when none.
  virtual std::string CopieInterrompue() const = 0;
};

// Opens a save to `chemin` fed in pieces. Throws EListeErreur "Impossible
// de créer le fichier %s", or the message of a link refused on the way,
// with the file untouched.
std::unique_ptr<IEcritureListe> OuvreEcriture(const std::string& chemin);

// Writes `texte` to `chemin` as SauveListe describes; returns what
// IEcritureListe::CopieInterrompue says.
std::string EcritRemplace(std::string_view texte, const std::string& chemin);

// The program's standard output and standard error.
enum class TSortie { kStandard, kErreur };

// Writes all of `octets` to `sortie`, unchanged; false when a write fails
// (closed, full, broken pipe).
bool EcritSortie(TSortie sortie, std::string_view octets);

// The descriptor of the program's that `chemin` names rather than a file:
// /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N on Linux; none
// on Windows.
std::optional<int> DescripteurNomme(const std::string& chemin);

// Writes all of `octets` to the descriptor `fd` as EcritSortie does.
bool EcritDescripteur(int fd, std::string_view octets);

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so
// that no file the program opens later takes its number (and receives
// what is meant for standard error); reading or writing it still fails as
// on a closed descriptor. Nothing on Windows. Called first thing by each
// program.
void OuvreDescripteursStandard();

}  // namespace vorsil::systeme
