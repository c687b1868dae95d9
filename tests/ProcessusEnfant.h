#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the save tests share: a case run in a child process, and the names
// a folder holds.
namespace vorsil::test {

// The user and group the save tests give files and links of someone else.
constexpr uid_t kPersonne = 65534;  // nobody
constexpr gid_t kAucunGroupe = 65534;

// What a child ends with when it could not make its case.
inline constexpr int kSautEnfant = 77;
// What begins the child's text then, before the reason.
inline const std::string kSaut = "<skip>";

// Runs `enfant` in a child process and returns the text it wrote, or why
// the child ended otherwise; `saute` is set when the child could not make
// its case (it returned kSaut and the reason, which is returned).
inline std::string DansUnEnfant(const std::function<std::string()>& enfant, bool& saute) {
  int tube[2];
  if (::pipe(tube) != 0) return "<no pipe>";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tube[0]);
    std::string texte = enfant();
    const bool sautee = texte.rfind(kSaut, 0) == 0;
    if (sautee) texte.erase(0, kSaut.size());
    const bool ecrit =
        ::write(tube[1], texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
    ::_exit(sautee ? kSautEnfant : ecrit ? 0 : 1);
  }
  ::close(tube[1]);
  std::string texte;
  char tampon[4096];
  for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) texte.append(tampon, n);
  ::close(tube[0]);
  int etat = 0;
  ::waitpid(pid, &etat, 0);
  saute = WIFEXITED(etat) && WEXITSTATUS(etat) == kSautEnfant;
  if (WIFSIGNALED(etat)) return "<child ended by signal " + std::to_string(WTERMSIG(etat)) + ">";
  return texte;
}

// The names in `dossier`, sorted, or {"<absent>"}.
inline std::vector<std::string> NomsDans(const std::string& dossier) {
  std::vector<std::string> noms;
  std::error_code erreur;
  for (const auto& e : std::filesystem::directory_iterator(dossier, erreur)) {
    noms.push_back(e.path().filename());
  }
  if (erreur) return {"<absent>"};
  std::sort(noms.begin(), noms.end());
  return noms;
}

// `noms` separated by spaces.
inline std::string Joint(const std::vector<std::string>& noms) {
  std::string texte;
  for (const std::string& nom : noms) texte += (texte.empty() ? "" : " ") + nom;
  return texte;
}

}  // namespace vorsil::test
