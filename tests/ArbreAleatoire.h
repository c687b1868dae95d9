#pragma once

// Random source trees on disk, and a harvest run in the process, for
// comparing the harvest on one thread with the harvest on several: the
// property test and the fuzz target draw their trees here.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "EInOutError.h"
#include "ListeApi.h"
#include "Plateforme.h"
#include "RecolteArbre.h"

namespace vorsil::test {

// The host's source files, except that chosen paths fail their read after
// a number of bytes (code 5). Safe from several threads: nothing changes.
class TOuvreurEnPanne : public IOuvreurFichiers {
 public:
  std::map<std::string, std::size_t> pannes;  // path -> bytes read before the failure

  std::unique_ptr<IFichierLu> Ouvre(const std::string& chemin) override {
    std::unique_ptr<IFichierLu> fichier = hote_->Ouvre(chemin);
    const auto panne = pannes.find(chemin);
    if (panne == pannes.end()) return fichier;
    return std::make_unique<TLu>(std::move(fichier), panne->second);
  }

 private:
  class TLu : public IFichierLu {
   public:
    TLu(std::unique_ptr<IFichierLu> fichier, std::size_t reste)
        : fichier_(std::move(fichier)), reste_(reste) {}
    std::size_t Lit(char* tampon, std::size_t taille) override {
      if (reste_ == 0) throw EInOutError(5);
      const std::size_t n = fichier_->Lit(tampon, std::min(taille, reste_));
      reste_ -= n;
      return n;
    }
    void Ferme() override { fichier_->Ferme(); }

   private:
    std::unique_ptr<IFichierLu> fichier_;
    std::size_t reste_;
  };

  std::unique_ptr<IOuvreurFichiers> hote_ = OuvreurFichiersHote();
};

// What a harvest gave: the list text, the failure that ended it (its type
// and message, empty when none) and the file named last.
struct TIssue {
  std::string texte;
  std::string echec;
  std::string fichier;
  bool operator==(const TIssue&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TIssue& issue) {
  return os << "{" << issue.texte.size() << " bytes, failure '" << issue.echec << "', last file '"
            << issue.fichier << "'}";
}

// The command-line harvest of `racine` on `travaux` threads, in the process,
// through the host's listing unless `listage` is given.
inline TIssue RecolteEnProcessus(const std::string& racine, unsigned travaux,
                                 IOuvreurFichiers& ouvreur, ISystemeListage* listage = nullptr) {
  class TMuette : public IEtiquette {
   public:
    void SetText(std::string_view) override {}
    void Repaint() override {}
  } compte, derniere;
  const std::unique_ptr<ISystemeListage> hote = SystemeListageHote();
  ISystemeListage& systeme = listage != nullptr ? *listage : *hote;
  TListeApi liste;
  TIssue issue;
  outil::TContexteRecolte contexte{systeme,  ouvreur,
                                   liste,    compte,
                                   derniere, [&](const std::string& nom) { issue.fichier = nom; }};
  try {
    outil::RecolteArbre(racine, travaux, contexte);
  } catch (const std::exception& e) {
    issue.echec = std::string(typeid(e).name()) + ": " + e.what();
  }
  issue.texte = liste.Text();
  return issue;
}

// Builds a random tree under `racine` from the numbers `tirage` gives
// (0 to 255 each): folders (hidden ones, one named like a source), units
// with and without implementation sections and declarations in every line
// end, links to files and to folders (ancestors, siblings, each other),
// dangling and looping links, FIFOs, unreadable files, and files whose
// read fails midway (added to `ouvreur`). `etapes` entries at most.
class TArbreAleatoire {
 public:
  TArbreAleatoire(std::string racine, std::function<unsigned()> tirage, TOuvreurEnPanne& ouvreur)
      : racine_(std::move(racine)), tirage_(std::move(tirage)), ouvreur_(ouvreur) {
    dossiers_.push_back(racine_);
  }

  void Construit(unsigned etapes) {
    for (unsigned i = 0; i < etapes; ++i) Etape();
  }

 private:
  unsigned Tire(unsigned n) { return tirage_() % n; }
  const std::string& UnDossier() {
    return dossiers_[Tire(static_cast<unsigned>(dossiers_.size()))];
  }

  std::string NomDeSource() {
    static const char* const noms[] = {"a.pas", "B.pas", "_c.pas", "a.PAS", ".cache.pas",
                                       "d.pas", "e.pas", "z.pas",  "x.inc", "f.pas"};
    return noms[Tire(10)];
  }

  std::string Contenu() {
    static const char* const lignes[] = {
        "unit u;",
        "implementation",
        "function MoveFileA(a: PChar): Bool; stdcall; external 'kernel32.dll';",
        "procedure Beep; external;",
        " function Indente; external;",
        "Function Majuscule; external;",
        "function SurDeux(",
        "  a: Integer); external;",
        "\x1a"
        "function Apres; external;",
        "procedure Avec\rCr; external;",
        "implementationx",
        "{ function Commentaire; external; }",
        "procedure Longue; external; // "
        "0123456789012345678901234567890123456789",
    };
    std::string texte;
    const unsigned n = Tire(12);
    for (unsigned i = 0; i < n; ++i) {
      texte += lignes[Tire(13)];
      texte += Tire(3) == 0 ? "\r\n" : "\n";
    }
    if (Tire(4) == 0) texte.append(Tire(200) * 64, 'x');  // sometimes over several reads
    return texte;
  }

  void Ecrit(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
  }

  void Etape() {
    const std::string dossier = UnDossier();
    const std::string source = dossier + "/" + NomDeSource();
    std::error_code ignore;
    if (std::filesystem::exists(std::filesystem::symlink_status(source))) return;
    const unsigned action = Tire(100);
    if (action < 40) {
      Ecrit(source, Contenu());
    } else if (action < 55) {
      static const char* const noms[] = {"sous", "Sous", ".cache", "dossier.pas", "_b", "a"};
      const std::string nouveau = dossier + "/" + noms[Tire(6)];
      if (std::filesystem::create_directory(nouveau, ignore)) dossiers_.push_back(nouveau);
    } else if (action < 65) {  // a link to a folder: an ancestor, a sibling, itself
      static const char* const noms[] = {"lien", "boucle", "Lien2"};
      std::filesystem::create_directory_symlink(UnDossier(), dossier + "/" + noms[Tire(3)], ignore);
    } else if (action < 70) {
      ::mkfifo(source.c_str(), 0600);
    } else if (action < 75) {
      Ecrit(source, Contenu());
      ::chmod(source.c_str(), 0);  // root reads it anyway
    } else if (action < 85) {      // a link to a source
      std::filesystem::create_symlink(UnDossier() + "/" + NomDeSource(), source, ignore);
    } else if (action < 88) {  // the failures: dangling, looping, failing midway
      std::filesystem::create_symlink(source + ".cible", source, ignore);
    } else if (action < 90) {
      std::filesystem::create_symlink(source, source, ignore);
    } else if (action < 93) {
      const std::string texte = Contenu();
      Ecrit(source, texte);
      ouvreur_.pannes[source] = texte.empty() ? 0 : Tire(static_cast<unsigned>(texte.size()));
    } else {  // a folder full of sources
      const std::string plein = dossier + "/plein";
      if (!std::filesystem::create_directory(plein, ignore)) return;
      for (unsigned k = 0; k < 40; ++k) Ecrit(plein + "/u" + std::to_string(k) + ".pas", Contenu());
    }
  }

  std::string racine_;
  std::function<unsigned()> tirage_;
  TOuvreurEnPanne& ouvreur_;
  std::vector<std::string> dossiers_;
};

}  // namespace vorsil::test
