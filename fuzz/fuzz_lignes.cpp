// Source files of any bytes through the line reader and the extractor.
// Properties: the lines are those of a byte-by-byte reading of the rules,
// whatever the block size and however short the reads, and so are the lines
// the reader finds holding a given word; every entry is
// "Unit " + file name + "; " + a line, holds no CR or LF, and the entries
// are the same for every block size.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "AnalyseFichier.h"
#include "EtiquetteMuette.h"
#include "LecteurLignes.h"
#include "Octets.h"
#include "Propriete.h"

namespace vorsil::fuzz {
namespace {

// A file in memory whose reads deliver at most `morceau` bytes.
class TFichierMemoire : public IFichierLu {
 public:
  TFichierMemoire(std::string_view octets, std::size_t morceau)
      : octets_(octets), morceau_(morceau) {}
  std::size_t Lit(char* tampon, std::size_t taille) override {
    const std::size_t n = std::min({taille, morceau_, octets_.size() - pos_});
    std::memcpy(tampon, octets_.data() + pos_, n);
    pos_ += n;
    return n;
  }
  void Ferme() override {}

 private:
  std::string_view octets_;
  std::size_t morceau_;
  std::size_t pos_ = 0;
};

class TOuvreurMemoire : public IOuvreurFichiers {
 public:
  TOuvreurMemoire(std::string_view octets, std::size_t morceau)
      : octets_(octets), morceau_(morceau) {}
  std::unique_ptr<IFichierLu> Ouvre(const std::string&) override {
    return std::make_unique<TFichierMemoire>(octets_, morceau_);
  }

 private:
  std::string_view octets_;
  std::size_t morceau_;
};

class TListeEntrees : public IListeOperations {
 public:
  void BeginUpdate() override { ++lots; }
  void EndUpdate() override { --lots; }
  void Append(std::string_view entree) override { entrees.emplace_back(entree); }
  std::size_t Count() const override { return entrees.size(); }
  std::vector<std::string> entrees;
  int lots = 0;
};

// The lines of a source file by the reading rules, one byte at a time.
std::vector<std::string> LignesDeReference(std::string_view octets) {
  std::vector<std::string> lignes;
  std::string ligne;
  bool debutDeLigne = true;
  for (const char c : octets) {
    if (debutDeLigne && c == 26) break;
    debutDeLigne = false;
    if (c == '\n') {
      lignes.push_back(ligne);
      ligne.clear();
      debutDeLigne = true;
    } else if (c != '\r') {
      ligne += c;
    }
  }
  if (!debutDeLigne) lignes.push_back(ligne);
  return lignes;
}

bool CommencePar(const std::string& ligne, std::string_view debut) {
  return ligne.compare(0, debut.size(), debut) == 0;
}

std::vector<std::string> EntreesDeReference(const std::vector<std::string>& lignes,
                                            const std::string& nom) {
  std::vector<std::string> entrees;
  auto ligne = std::find_if(lignes.begin(), lignes.end(),
                            [](const std::string& l) { return CommencePar(l, "implementation"); });
  if (ligne == lignes.end()) return entrees;
  for (++ligne; ligne != lignes.end(); ++ligne) {
    const bool routine = CommencePar(*ligne, "function") || CommencePar(*ligne, "procedure");
    if (routine && ligne->find("external") != std::string::npos) {
      entrees.push_back("Unit " + nom + "; " + *ligne);
    }
  }
  return entrees;
}

std::vector<std::string> LitLignes(std::string_view octets, std::size_t bloc, std::size_t morceau) {
  TFichierMemoire fichier(octets, morceau);
  TLecteurLignes lecteur(fichier, bloc);
  std::vector<std::string> lignes;
  while (!lecteur.FinDeFichier()) lignes.emplace_back(lecteur.LitLigne());
  return lignes;
}

// The lines holding `mot`, as the reader's own search gives them.
std::vector<std::string> LignesAvec(std::string_view octets, std::string_view mot, std::size_t bloc,
                                    std::size_t morceau) {
  TFichierMemoire fichier(octets, morceau);
  TLecteurLignes lecteur(fichier, bloc);
  std::vector<std::string> lignes;
  for (std::string_view ligne; lecteur.LigneAvec(mot, ligne);) lignes.emplace_back(ligne);
  return lignes;
}

std::vector<std::string> Extrait(const std::string& chemin, std::string_view octets,
                                 std::size_t morceau) {
  TOuvreurMemoire ouvreur(octets, morceau);
  TListeEntrees liste;
  TEtiquetteMuette compte, derniere;
  AnalyseFichier(chemin, ouvreur, liste, compte, derniere);
  Exige(liste.lots == 0, "the batch update is closed");
  return liste.entrees;
}

void VerifieEntrees(const std::vector<std::string>& entrees, const std::string& nom) {
  const std::string prefixe = "Unit " + nom + "; ";
  for (const std::string& e : entrees) {
    Exige(CommencePar(e, prefixe), "an entry begins with Unit, the name and '; '");
    Exige(e.find_first_of("\r\n") == std::string::npos, "an entry holds no CR or LF");
  }
}

// A file name part as a listing gives it: no separator, no NUL. Linux
// allows CR and LF in names; the list shows each of them as "?".
std::string NomDeFichier(FuzzedDataProvider& donnees) {
  std::string nom = donnees.ConsumeRandomLengthString(24);
  std::erase_if(nom, [](char c) { return c == '/' || c == '\0'; });
  return nom;
}

// The name part as an entry shows it.
std::string NomDansEntree(std::string nom) {
  MasqueFinsDeLigne(nom.data(), nom.data() + nom.size());
  return nom;
}

}  // namespace
}  // namespace vorsil::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorsil::fuzz;
  FuzzedDataProvider donnees(data, size);
  const std::size_t bloc = donnees.ConsumeIntegralInRange<std::size_t>(1, 300);
  const std::size_t morceau = donnees.ConsumeIntegralInRange<std::size_t>(1, 300);
  const std::string nom = NomDeFichier(donnees);
  std::string mot = donnees.ConsumeRandomLengthString(12);
  std::erase_if(mot, [](char c) { return c == '\r' || c == '\n'; });
  if (mot.empty()) mot = "external";
  const std::string octets = donnees.ConsumeRemainingBytesAsString();
  const std::string chemin = "src/rtl/" + nom;

  const std::vector<std::string> reference = LignesDeReference(octets);
  Exige(LitLignes(octets, bloc, morceau) == reference, "lines in small blocks follow the rules");
  Exige(LitLignes(octets, vorsil::TLecteurLignes::kTailleBloc, SIZE_MAX) == reference,
        "lines in one block follow the rules");

  std::vector<std::string> avecMot;
  std::copy_if(reference.begin(), reference.end(), std::back_inserter(avecMot),
               [&](const std::string& l) { return l.find(mot) != std::string::npos; });
  Exige(LignesAvec(octets, mot, bloc, morceau) == avecMot,
        "the lines holding a word are those of the rules that hold it");

  const std::vector<std::string> attendues = EntreesDeReference(reference, NomDansEntree(nom));
  const std::vector<std::string> petites = Extrait(chemin, octets, morceau);
  VerifieEntrees(petites, NomDansEntree(nom));
  Exige(petites == attendues, "entries read in short pieces are the expected ones");
  Exige(Extrait(chemin, octets, SIZE_MAX) == petites, "entries do not depend on the block size");
  return 0;
}
