/*
 * Builds and removes real folder trees through the ANSI Win32 calls. The constructor makes the
 * root folder, Fichier and Dossier add entries below it, and the destructor deletes the tree from
 * the leaves up. A creation that fails throws, while removal ignores failures.
 */
#include "ArbreWindows.h"

#include <algorithm>
#include <stdexcept>

namespace vorsil::test {
namespace {

using namespace std::string_literals;

// Removes a file or a folder with all it holds, whatever its attributes.
void Supprime(const std::string& chemin) {
  const DWORD attributs = ::GetFileAttributesA(chemin.c_str());
  // A missing path ends here. For the others the attributes are reset next, because Windows
  // refuses to delete a read-only entry.
  if (attributs == INVALID_FILE_ATTRIBUTES) return;
  ::SetFileAttributesA(chemin.c_str(), FILE_ATTRIBUTE_NORMAL);
  if ((attributs & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    ::DeleteFileA(chemin.c_str());
    return;
  }
  WIN32_FIND_DATAA d;
  // RemoveDirectoryA takes only an empty folder, so the entries go first, and the search handle is
  // closed before it because an open one would keep the folder in place.
  const HANDLE h = ::FindFirstFileA((chemin + "\\*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string nom = d.cFileName;
      // Without this test the recursion would re-enter the same folder through "." and climb to
      // its parent through "..".
      if (nom != "." && nom != "..") Supprime(chemin + "\\" + nom);
    } while (::FindNextFileA(h, &d));
    ::FindClose(h);
  }
  ::RemoveDirectoryA(chemin.c_str());
}

}  // namespace

TArbre::TArbre() {
  static unsigned compteur = 0;
  char temp[MAX_PATH + 1];
  const DWORD n = ::GetTempPathA(sizeof temp, temp);
  // GetTempPathA ends its result with a backslash, so the name follows directly. The process id
  // separates concurrent runs and the count separates trees within one: the third tree of process
  // 4120 is "vorsil-4120-3".
  racine_ = std::string(temp, n) + "vorsil-" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(++compteur);
  if (!::CreateDirectoryA(racine_.c_str(), nullptr)) throw std::runtime_error("mkdir " + racine_);
}

TArbre::~TArbre() {
  Supprime(racine_);
}

std::string TArbre::Fichier(const std::string& relatif, const std::string& octets,
                            DWORD attributs) const {
  const std::string chemin = *this / relatif;
  const HANDLE h = ::CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("create " + chemin);
  DWORD ecrits = 0;
  ::WriteFile(h, octets.data(), static_cast<DWORD>(octets.size()), &ecrits, nullptr);
  ::CloseHandle(h);
  // 0 leaves the file with the normal attributes it was created with.
  if (attributs != 0) ::SetFileAttributesA(chemin.c_str(), attributs);
  return chemin;
}

std::string TArbre::Dossier(const std::string& relatif, DWORD attributs) const {
  const std::string chemin = *this / relatif;
  if (!::CreateDirectoryA(chemin.c_str(), nullptr)) throw std::runtime_error("mkdir " + chemin);
  if (attributs != 0) ::SetFileAttributesA(chemin.c_str(), attributs);
  return chemin;
}

std::vector<std::string> TArbre::Noms() const {
  std::vector<std::string> noms;
  WIN32_FIND_DATAA d;
  const HANDLE h = ::FindFirstFileA((racine_ + "\\*").c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return noms;
  do {
    // The s suffix makes these string comparisons; with plain literals, two char addresses would
    // be compared.
    if (d.cFileName != "."s && d.cFileName != ".."s) noms.push_back(d.cFileName);
  } while (::FindNextFileA(h, &d));
  ::FindClose(h);
  // The order in which Windows lists names depends on the file system, so sorting gives tests a
  // fixed one.
  std::sort(noms.begin(), noms.end());
  return noms;
}

std::string LitFichierPartage(const std::string& chemin) {
  // Without FILE_SHARE_WRITE this open would fail while another handle has write access.
  const HANDLE h = ::CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<absent>";
  std::string texte;
  char tampon[65536];
  // Only the bytes just read are appended: 70000 bytes arrive as 65536, then 4464, and a read of 0
  // ends the loop.
  DWORD lus = 0;
  while (::ReadFile(h, tampon, sizeof tampon, &lus, nullptr) && lus > 0) texte.append(tampon, lus);
  ::CloseHandle(h);
  return texte;
}

}  // namespace vorsil::test
