// Faults of the file system that a harvest and the list files must cope
// with. Real faults where Linux can make them even for root (a folder or
// /proc/self/mem read as a source, descriptors exhausted, a file or folder
// changed between the listing and the open, paths beyond the host's limits);
// an injected reader where it cannot (a read that fails in the middle of a
// file). Also the walk of a tree 10,000 folders deep, in memory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "AnalyseFichier.h"
#include "DossierTemporaire.h"
#include "EInOutError.h"
#include "EListageEchoue.h"
#include "EListeErreur.h"
#include "EntreesListe.h"
#include "FichierListe.h"
#include "LecteurOctetsPosix.h"
#include "ListageDossierPosix.h"
#include "ListageMemoire.h"
#include "ListeApi.h"
#include "Motif.h"
#include "OutilsTest.h"
#include "PanneMemoire.h"
#include "PannesDescripteurs.h"
#include "ReglagesRecolte.h"
#include "ScruteDossier.h"

namespace vorsil {
namespace {

namespace fs = std::filesystem;
using test::DescripteursOuverts;
using test::LitFichier;
using test::TDescripteursEpuises;
using test::TDossierTemporaire;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Stands in for a label of the window: it keeps the last text set, which the tests read directly
// from texte_.
class TEtiquetteTexte : public IEtiquette {
 public:
  void SetText(std::string_view texte) override { texte_ = texte; }
  void Repaint() override {}
  std::string texte_;
};

using test::EntreesDe;

// Builds a whole unit with one external function for each name, all after the implementation line.
// One name therefore gives one list entry.
std::string Source(std::initializer_list<const char*> routines) {
  std::string source = "unit u;\ninterface\nimplementation\n";
  for (const char* r : routines) source += std::string("function ") + r + "; external 'k';\n";
  return source + "end.\n";
}

// The entry that a harvest makes from one routine of Source, so that expected lists can be written
// as file and routine pairs.
std::string Entree(const char* fichier, const char* routine) {
  return std::string("Unit ") + fichier + "; function " + routine + "; external 'k';";
}

// A harvest of a real tree as the window runs it (RegleRecolte), with
// hooks before each file is read, at each subfolder and in the event pump.
// Keeps the error that ended it.
struct TRecolte {
  TSystemeListagePosix listage;
  TOuvreurFichiersPosix posix;
  // Points at this object's own opener unless a test puts another in its place. A copy of the
  // struct would still point into the object it was copied from.
  IOuvreurFichiers* ouvreur = &posix;
  // Lance does not clear the list, so a second harvest appends after the entries of the first. The
  // names in fichiers and dossiers pile up in the same way.
  TListeApi liste;
  TEtiquetteTexte compte, derniere;
  // Both hooks get the full path and run after the name is recorded but before the file is read or
  // the folder listed, which lets a test change the tree in between.
  std::function<void(const std::string&)> avantFichier, surDossier;
  std::function<void()> pompe;
  std::vector<std::string> fichiers, dossiers;
  // Set by OnFinExecute alone, so it stays false when an error ends the walk.
  bool fin = false;
  int code = 0;
  std::string message;

  // Resets the outcome, runs one walk over racine and turns an EInOutError into code and message.
  // Other exceptions pass through to the test. Code 0 with fin true means that the walk reached
  // its end.
  void Lance(const std::string& racine) {
    fin = false;
    code = 0;
    message.clear();
    // The pump is looked up at each call, so a test may set or clear pompe between runs; an empty
    // std::function would throw if called.
    TScruteDossier scrute(listage, [this] {
      if (pompe) pompe();
    });
    scrute.Dossier = racine;
    RegleRecolte(scrute);
    scrute.OnFichier = [this](TScruteDossier&, std::string nom) {
      // Recorded before the analysis, so the file whose reading fails is the last name in
      // fichiers.
      fichiers.push_back(fs::path(nom).filename().string());
      if (avantFichier) avantFichier(nom);
      AnalyseFichier(nom, *ouvreur, liste, compte, derniere);
    };
    scrute.OnDossier = [this](TScruteDossier&, std::string nom) {
      dossiers.push_back(fs::path(nom).filename().string());
      if (surDossier) surDossier(nom);
    };
    scrute.OnFinExecute = [this](TScruteDossier&) { fin = true; };
    try {
      scrute.Execute();
    } catch (const EInOutError& e) {
      code = e.Code();
      message = e.what();
    }
  }
};

// Takes every descriptor left. The errors raised meanwhile are met once
// before: the undefined-behaviour sanitizer's first check of a dynamic type
// needs a descriptor of its own.
std::unique_ptr<TDescripteursEpuises> Epuise() {
  try {
    throw EInOutError(4);
  } catch (const EInOutError& e) {
    static_cast<void>(e.what());
  }
  // Caught through the base type, as Lance does, so that the same conversion is met here while
  // descriptors are still free.
  try {
    throw EListageEchoue("", 4);
  } catch (const EInOutError& e) {
    static_cast<void>(e.Code());
    static_cast<void>(e.what());
  }
  try {
    throw EListeErreur("");
  } catch (const EListeErreur& e) {
    static_cast<void>(e.what());
  }
  // The descriptors stay taken for as long as the caller keeps this object; resetting or
  // destroying it gives them back.
  return std::make_unique<TDescripteursEpuises>();
}

// The message of the list error that `action` raises ("<no error>" when
// none), run with every descriptor taken when `epuise`.
std::string MessageSansDescripteurs(bool epuise, const std::function<void()>& action) {
  // Declared outside the if so that the descriptors stay taken while the action runs. They are
  // given back on return, before the caller examines any file.
  std::unique_ptr<TDescripteursEpuises> epuises;
  if (epuise) epuises = Epuise();
  return test::MessageDe(action);
}

// --- A read that fails in the middle of a file -----------------------------

// Opens real files; the reads of files named `cible` deliver `limite` bytes
// in all, then fail as a disk error would (EIO). Counts the files alive.
class TOuvreurDefaillant : public IOuvreurFichiers {
 public:
  std::string cible;
  // SIZE_MAX stands for no limit. The value is copied into a file when it is opened, so a change
  // affects later opens and not files already open.
  std::size_t limite = SIZE_MAX;
  int vivants = 0;

  // The real open comes first: if it throws, no wrapper is made and vivants does not move. Files
  // other than cible are wrapped as well, without a limit, so that they are counted too.
  std::unique_ptr<IFichierLu> Ouvre(const std::string& chemin) override {
    auto fichier = posix_.Ouvre(chemin);
    const bool visee = fs::path(chemin).filename() == cible;
    return std::make_unique<TFichier>(std::move(fichier), visee ? limite : SIZE_MAX, vivants);
  }

 private:
  class TFichier : public IFichierLu {
   public:
    TFichier(std::unique_ptr<IFichierLu> reel, std::size_t limite, int& vivants)
        : reel_(std::move(reel)), reste_(limite), vivants_(vivants) {
      // The count goes up here and down in the destructor, through a reference to the opener's
      // member. The opener must therefore outlive the files it hands out.
      ++vivants_;
    }
    ~TFichier() override { --vivants_; }
    std::size_t Lit(char* tampon, std::size_t taille) override {
      // Tested before the real read, so the failure also comes in place of the end of the file:
      // when the limit equals the file's size, the read that would have returned 0 throws instead.
      if (reste_ == 0) throw ErreurDepuisErrno(EIO);
      // The request is cut to what is left of the limit. With 30 bytes left and a buffer of 4096,
      // at most 30 are read, and the call after those 30 throws.
      const std::size_t n = reel_->Lit(tampon, std::min(taille, reste_));
      // SIZE_MAX is left untouched so that it keeps meaning no limit, however much is read.
      if (reste_ != SIZE_MAX) reste_ -= n;
      return n;
    }
    void Ferme() override { reel_->Ferme(); }

   private:
    std::unique_ptr<IFichierLu> reel_;
    std::size_t reste_;
    int& vivants_;
  };

  TOuvreurFichiersPosix posix_;
};

struct CasLectureInterrompue : test::TCas {
  // Computes the limit from the text of b.pas, so a case can name a place in the source rather
  // than a fixed number of bytes.
  std::function<std::size_t(const std::string& source)> limite;
  std::size_t gardees;  // entries of b.pas appended before the failure
};

class LectureInterrompueTest : public ::testing::TestWithParam<CasLectureInterrompue> {};

// The first harvest fails inside b.pas; the second, with the same list and opener, must run to its
// end. This shows both what a failure keeps and that it leaves no state behind.
TEST_P(LectureInterrompueTest, KeepsWhatCameBeforeAndALaterHarvestReadsTheFileAgain) {
  TDossierTemporaire t;
  const std::string b = Source({"B1", "B2", "B3"});
  t.Ecrit("a.pas", Source({"A1", "A2"}));
  t.Ecrit("b.pas", b);
  t.Ecrit("sub/c.pas", Source({"C1"}));
  TOuvreurDefaillant ouvreur;
  ouvreur.cible = "b.pas";
  ouvreur.limite = GetParam().limite(b);
  TRecolte r;
  r.ouvreur = &ouvreur;
  // Taken before the harvest, as the baseline for the check that nothing stays open.
  const int descripteurs = DescripteursOuverts();

  r.Lance(t.Chemin());
  std::vector<std::string> attendues = {Entree("a.pas", "A1"), Entree("a.pas", "A2")};
  const char* routinesB[] = {"B1", "B2", "B3"};
  // Both entries of a.pas are expected, then the first gardees entries of b.pas: declarations read
  // whole before the failure are kept.
  for (std::size_t i = 0; i < GetParam().gardees; ++i)
    attendues.push_back(Entree("b.pas", routinesB[i]));
  EXPECT_THAT(EntreesDe(r.liste), ElementsAreArray(attendues));
  EXPECT_EQ(r.code, 5);
  EXPECT_EQ(r.message, "Erreur E/S 5") << "EIO is not a refused access";
  // sub/c.pas is missing from the names because the walk stops at b.pas and does not go on with
  // the rest of the tree.
  EXPECT_THAT(r.fichiers, ElementsAre("a.pas", "b.pas")) << "the failure ends the harvest";
  EXPECT_FALSE(r.fin);
  EXPECT_EQ(ouvreur.vivants, 0) << "the file is released";
  EXPECT_EQ(DescripteursOuverts(), descripteurs);
  // The failure must not leave the list inside an update, and the label below must show the number
  // of entries actually kept.
  EXPECT_FALSE(r.liste.EnMiseAJour());
  EXPECT_EQ(r.compte.texte_, std::to_string(attendues.size()));

  ouvreur.limite = SIZE_MAX;  // the disk works again: nothing of the failure is kept
  r.Lance(t.Chemin());
  EXPECT_TRUE(r.fin);
  // The full harvest adds six entries: two from a.pas, three from b.pas and one from c.pas. In the
  // case InsideADeclaration, the first run left 3 and the total is 9.
  EXPECT_EQ(r.liste.Count(), attendues.size() + 6);
  // c.pas comes last because a folder's own files are read before its subfolders.
  EXPECT_EQ(r.liste.EntryAt(r.liste.Count() - 1), Entree("c.pas", "C1"));
}

// Gives the number of bytes before the cut: the position of texte plus decalage. The text must
// occur in the source, as find is not checked.
std::size_t Apres(const std::string& source, const char* texte, std::size_t decalage) {
  return source.find(texte) + decalage;
}

// The last number is how many routines of b.pas survive. Cutting 5 bytes into "function B2" leaves
// B1 alone; cutting just before "function B3" leaves B1 and B2. At the end of the file all three
// are kept, though the read that would have found the end still fails.
INSTANTIATE_TEST_SUITE_P(
    Points, LectureInterrompueTest,
    ::testing::Values(
        CasLectureInterrompue{"AtTheFirstRead", [](const std::string&) { return std::size_t{0}; },
                              0},
        CasLectureInterrompue{"BeforeTheImplementationLine",
                              [](const std::string& s) { return Apres(s, "implementation", 4); },
                              0},
        CasLectureInterrompue{"InsideADeclaration",
                              [](const std::string& s) { return Apres(s, "function B2", 5); }, 1},
        CasLectureInterrompue{"RightAfterALineEnd",
                              [](const std::string& s) { return Apres(s, "function B3", 0); }, 2},
        CasLectureInterrompue{"AtTheEndOfTheFile", [](const std::string& s) { return s.size(); },
                              3}),
    test::NomDeCas());

// --- Sources that cannot be read, for real -----------------------------------

// A path of short names, longer than the host allows.
std::string CheminTropLong(const TDossierTemporaire& t, const char* nom) {
  // Each added name has 7 letters, so no single name is too long and the total length alone causes
  // the refusal. The loop stops once the path exceeds PATH_MAX, and the file name then lengthens
  // it further.
  std::string chemin = t.Chemin();
  while (chemin.size() <= PATH_MAX) chemin += "/dossier";
  return chemin + "/" + nom;
}

struct CasSourceIllisible : test::TCas {
  // Prepares the fault as well as naming it: some cases create a folder or a file in t before they
  // return the path.
  std::function<std::string(const TDossierTemporaire&)> chemin;
  int code;
  const char* message;
};

class SourceIllisibleTest : public ::testing::TestWithParam<CasSourceIllisible> {};

// Calls AnalyseFichier directly, without a walk, on a path that cannot be read. The list must come
// back with the entry it had, outside any update, and with no descriptor left open.
TEST_P(SourceIllisibleTest, ShowsTheHostsErrorAndReleasesEverything) {
  TDossierTemporaire t;
  const std::string chemin = GetParam().chemin(t);
  TOuvreurFichiersPosix ouvreur;
  TListeApi liste;
  // An entry from before the failure, with accented letters as single bytes, which must still be
  // alone in the list afterwards.
  liste.Append("d\xE9j\xE0 l\xE0");
  TEtiquetteTexte compte, derniere;
  const int descripteurs = DescripteursOuverts();
  try {
    AnalyseFichier(chemin, ouvreur, liste, compte, derniere);
    // Reached only if no error was raised. The path is cut to 200 characters because one case
    // makes it longer than PATH_MAX.
    ADD_FAILURE() << "no error for " << chemin.substr(0, 200);
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), GetParam().code);
    EXPECT_STREQ(e.what(), GetParam().message);
  }
  EXPECT_THAT(EntreesDe(liste), ElementsAre("d\xE9j\xE0 l\xE0"));
  EXPECT_FALSE(liste.EnMiseAJour());
  EXPECT_EQ(DescripteursOuverts(), descripteurs);
}

// The host's errors fall into a few codes. A missing file gives 2, while a path through a regular
// file, a name of over 300 characters and an overlong path all give 3. The folder gives 21 and the
// failed read 5, both with the general message that carries the number.
INSTANTIATE_TEST_SUITE_P(
    Faults, SourceIllisibleTest,
    ::testing::Values(
        // Opens as a regular file; its first read fails with EIO.
        CasSourceIllisible{"ProcessMemory",
                           [](const auto&) { return std::string("/proc/self/mem"); }, 5,
                           "Erreur E/S 5"},
        CasSourceIllisible{"Folder", [](const auto& t) { return t.Cree("Old.pas"); }, 21,
                           "Erreur E/S 21"},
        CasSourceIllisible{"Missing", [](const auto& t) { return t / "absent.pas"; }, 2,
                           "Fichier introuvable"},
        CasSourceIllisible{"ThroughAFile",
                           [](const auto& t) { return t.Ecrit("f.pas", "x") + "/u.pas"; }, 3,
                           "Nom de fichier incorrect"},
        CasSourceIllisible{"NameTooLong",
                           [](const auto& t) { return t / (std::string(300, 'n') + ".pas"); }, 3,
                           "Nom de fichier incorrect"},
        CasSourceIllisible{"PathLongerThanTheHostAllows",
                           [](const auto& t) { return CheminTropLong(t, "u.pas"); }, 3,
                           "Nom de fichier incorrect"}),
    test::NomDeCas());

// --- The tree changes between the listing and the open ----------------------

enum class Changement {
  // The two changes to a file are made from the hook on a.pas, the two changes to a folder from
  // the hook on sub.
  kSupprimeFichier,
  kFichierDevientDossier,
  kSupprimeDossier,
  kDossierDevientFichier
};

struct CasChangement : test::TCas {
  Changement changement;
  int code;  // 0: the harvest goes on to its end
  const char* message;
  // The names handed to OnFichier, in order, including the one whose opening then fails.
  std::vector<std::string> fichiers;
};

class ChangementTest : public ::testing::TestWithParam<CasChangement> {};

// A file that was listed and has since vanished raises an error that ends the harvest, whereas a
// folder that has vanished is passed over and the walk goes on to z.
TEST_P(ChangementTest, AMissingFileEndsTheHarvestAMissingFolderIsSkipped) {
  TDossierTemporaire t;
  t.Ecrit("a.pas", Source({"A"}));
  t.Ecrit("b.pas", Source({"B"}));
  t.Ecrit("sub/s.pas", Source({"S"}));
  t.Ecrit("z/z.pas", Source({"Z"}));
  TRecolte r;
  const Changement changement = GetParam().changement;
  // Acting while a.pas is being handled puts the change after the listing of the root and before
  // the open of b.pas.
  r.avantFichier = [&](const std::string& nom) {  // b.pas is listed already
    if (fs::path(nom).filename() != "a.pas") return;
    if (changement == Changement::kSupprimeFichier) fs::remove(t / "b.pas");
    if (changement == Changement::kFichierDevientDossier) {
      // The file has to go first, since a folder cannot be created under a name that is still in
      // use.
      fs::remove(t / "b.pas");
      t.Cree("b.pas");
    }
  };
  r.surDossier = [&](const std::string& nom) {  // reported, not yet listed
    if (fs::path(nom).filename() != "sub") return;
    if (changement == Changement::kSupprimeDossier) fs::remove_all(nom);
    if (changement == Changement::kDossierDevientFichier) {
      fs::remove_all(nom);
      // The new file is named sub, at the path already reported as a folder. Its text would give
      // an entry if it were read, and the count below would show it.
      t.Ecrit("sub", Source({"NotASource"}));
    }
  };

  r.Lance(t.Chemin());
  EXPECT_EQ(r.code, GetParam().code);
  EXPECT_EQ(r.message, GetParam().message);
  EXPECT_EQ(r.fin, GetParam().code == 0);
  EXPECT_THAT(r.fichiers, ElementsAreArray(GetParam().fichiers));
  // Each source declares one routine, so entries match files, less the one that failed.
  // FileDeleted has 2 names and 1 entry; FolderDeleted has 3 names and 3 entries.
  EXPECT_EQ(r.liste.Count(), GetParam().fichiers.size() - (GetParam().code != 0 ? 1 : 0));
  EXPECT_FALSE(r.liste.EnMiseAJour());
}

// In both folder cases s.pas is absent from the names but z.pas is there, with code 0 and an empty
// message.
INSTANTIATE_TEST_SUITE_P(Changes, ChangementTest,
                         ::testing::Values(CasChangement{"FileDeleted",
                                                         Changement::kSupprimeFichier,
                                                         2,
                                                         "Fichier introuvable",
                                                         {"a.pas", "b.pas"}},
                                           CasChangement{"FileReplacedByAFolder",
                                                         Changement::kFichierDevientDossier,
                                                         21,
                                                         "Erreur E/S 21",
                                                         {"a.pas", "b.pas"}},
                                           CasChangement{"FolderDeleted",
                                                         Changement::kSupprimeDossier,
                                                         0,
                                                         "",
                                                         {"a.pas", "b.pas", "z.pas"}},
                                           CasChangement{"FolderReplacedByAFile",
                                                         Changement::kDossierDevientFichier,
                                                         0,
                                                         "",
                                                         {"a.pas", "b.pas", "z.pas"}}),
                         test::NomDeCas());

// --- Too many open files during a deep walk ----------------------------------

// racine/d/d/.../d, 100 levels below the root, with f.pas at every level
// (declaring F0 to F100) and z/z.pas after the chain.
class ProfondEpuiseTest : public ::testing::Test {
 protected:
  static constexpr int kNiveaux = 100;
  // The level at which the tests take the descriptors, far enough from both ends that there are
  // entries before it and folders left after it.
  static constexpr int kNiveauEpuise = 60;

  // Level 0 is the root itself, so the loop writes 101 files, the last one below 100 folders named
  // d.
  void SetUp() override {
    std::string relatif;
    for (int niveau = 0; niveau <= kNiveaux; ++niveau) {
      std::string routine = "F";
      routine += std::to_string(niveau);
      // Source takes plain char pointers, so the name is kept in a local string that outlives the
      // call.
      t_.Ecrit(relatif + "f.pas", Source({routine.c_str()}));
      relatif += "d/";
    }
    // z sorts after d, so its file is reached only once the whole chain has been walked.
    t_.Ecrit("z/z.pas", Source({"Z"}));
  }

  // The level of a folder of the chain.
  int Niveau(const std::string& dossier) const {
    // Drops the root's path and counts the separators left: the root gives 0 and root/d/d gives 2.
    // This needs a root path without a trailing separator.
    const std::string_view dessous = std::string_view(dossier).substr(t_.Chemin().size());
    return static_cast<int>(std::count(dessous.begin(), dessous.end(), '/'));
  }

  TDossierTemporaire t_;
};

// The descriptors run out just before the f.pas of level 60 is opened. The 60 files of levels 0 to
// 59 are already in the list and must stay there.
TEST_F(ProfondEpuiseTest, AFileThatCannotBeOpenedEndsTheHarvestWithCodeFour) {
  TRecolte r;
  const int descripteurs = DescripteursOuverts();
  int plusOuverts = 0;
  // Owned by the test and not by the hook, so the descriptors stay taken after the hook returns,
  // when the file is opened.
  std::unique_ptr<TDescripteursEpuises> epuises;
  r.avantFichier = [&](const std::string& nom) {
    // Measured before the descriptors are taken, so the maximum reflects what the walk itself
    // holds open at each level.
    plusOuverts = std::max(plusOuverts, DescripteursOuverts());
    if (Niveau(fs::path(nom).parent_path()) == kNiveauEpuise) {
      epuises = Epuise();
      // In a lambda, ASSERT_TRUE leaves the lambda and not the test; the harvest goes on and the
      // checks after it still run.
      ASSERT_TRUE(epuises->Epuises());
    }
  };
  r.Lance(t_.Chemin());
  // Gives the descriptors back before the checks and before the second harvest, both of which may
  // need some.
  epuises.reset();
  EXPECT_EQ(r.code, 4);
  EXPECT_EQ(r.message, "Trop de fichiers ouverts");
  EXPECT_FALSE(r.fin);
  EXPECT_EQ(r.liste.Count(), std::size_t{kNiveauEpuise});
  EXPECT_EQ(r.liste.EntryAt(kNiveauEpuise - 1), Entree("f.pas", "F59"));
  // The count before each file equals the one before the walk, so the listings of the parent
  // folders keep no descriptor open, however deep the walk goes.
  EXPECT_EQ(plusOuverts, descripteurs) << "a walk holds no descriptor while it goes down";
  EXPECT_FALSE(r.liste.EnMiseAJour());

  r.avantFichier = nullptr;  // descriptors are back: the whole tree is read
  r.Lance(t_.Chemin());
  EXPECT_TRUE(r.fin);
  // The first run left 60 entries. The second adds 101 from levels 0 to 100 and one from z.pas,
  // 162 in all, which is 60 + 100 + 2.
  EXPECT_EQ(r.liste.Count(), std::size_t{kNiveauEpuise + kNiveaux + 2});
  EXPECT_EQ(DescripteursOuverts(), descripteurs);
}

// No folder is taken for empty for want of descriptors: the walk ends
// there, with the entries before it, as a file that cannot be opened does.
TEST_F(ProfondEpuiseTest, AFolderThatCannotBeListedForWantOfDescriptorsEndsTheHarvest) {
  TRecolte r;
  std::unique_ptr<TDescripteursEpuises> epuises;
  // OnDossier comes before the folder is listed, so here it is the listing of level 60 that finds
  // no descriptor, and not the opening of a file.
  r.surDossier = [&](const std::string& nom) {
    if (Niveau(nom) != kNiveauEpuise) return;
    epuises = Epuise();
    ASSERT_TRUE(epuises->Epuises());
  };
  r.Lance(t_.Chemin());
  epuises.reset();
  EXPECT_EQ(r.code, 4);
  EXPECT_EQ(r.message, "Trop de fichiers ouverts");
  EXPECT_FALSE(r.fin);
  // An ASSERT because the next line reads entry 59, which must exist.
  ASSERT_EQ(r.liste.Count(), std::size_t{kNiveauEpuise});
  EXPECT_EQ(r.liste.EntryAt(kNiveauEpuise - 1), Entree("f.pas", "F59"));
  EXPECT_EQ(r.dossiers.size(), std::size_t{kNiveauEpuise})
      << "levels 1 to 60: nothing after the folder that could not be listed";
  EXPECT_FALSE(r.liste.EnMiseAJour());
}

// --- List files ----------------------------------------------------------------

struct CasSauvegarde : test::TCas {
  // Called before the descriptors are taken, so a case can still create files or folders while it
  // prepares its path.
  std::function<std::string(const TDossierTemporaire&)> chemin;
  bool epuise;          // descriptors exhausted during the save
  const char* message;  // "%s" stands for the path
};

// Puts the path in place of the first "%s", two characters long. A message without it is returned
// unchanged.
std::string AvecChemin(const char* message, const std::string& chemin) {
  std::string texte = message;
  const std::size_t s = texte.find("%s");
  if (s != std::string::npos) texte.replace(s, 2, chemin);
  return texte;
}

class SauvegardeTest : public ::testing::TestWithParam<CasSauvegarde> {};

// Each case tries to save 100 entries to a path that cannot be written. Besides the message, the
// old list must keep its exact bytes and the folder must hold no leftover.
TEST_P(SauvegardeTest, FailsWithItsMessageAndLeavesWhatWasThereWhole) {
  TDossierTemporaire t;
  const std::string ancien = "ancienne liste\r\n";
  const std::string existant = t.Ecrit("Vorsil.txt", ancien);
  const std::string chemin = GetParam().chemin(t);
  TListeApi liste;
  for (int i = 0; i < 100; ++i) liste.Append("Unit u.pas; function F; external 'k';");
  const std::string message =
      MessageSansDescripteurs(GetParam().epuise, [&] { SauveListe(liste, chemin); });
  EXPECT_EQ(message, AvecChemin(GetParam().message, chemin));
  EXPECT_EQ(LitFichier(existant), ancien);
  // Valgrind checks its own descriptor limit after the kernel has made the
  // file, so only there can a refused temporary file be left behind.
  if (GetParam().epuise && test::SousValgrind()) return;
  // At most two names may remain: Vorsil.txt and, in the case ToAFolder, the folder dossier.txt
  // that the case itself made. In byte order a capital V comes before a small d, so Vorsil.txt is
  // expected first.
  std::vector<std::string> restes;
  for (const auto& e : fs::directory_iterator(t.Chemin())) restes.push_back(e.path().filename());
  std::sort(restes.begin(), restes.end());
  EXPECT_EQ(restes.front(), "Vorsil.txt") << "no temporary file is left";
  EXPECT_LE(restes.size(), 2u);
}

// The literal is split because a hexadecimal escape takes every hexadecimal digit that follows:
// written together, the e of "er" would become part of \xE9. The list entries of the loading test
// are split for the same reason.
const char kImpossibleCreer[] =
    "Impossible de cr\xE9"
    "er le fichier %s";

// One message covers every cause. In the first case the path is that of the old list itself, so
// the check of its bytes shows that a refused save does not empty its target.
INSTANTIATE_TEST_SUITE_P(
    Faults, SauvegardeTest,
    ::testing::Values(
        CasSauvegarde{"OverAFileWithNoDescriptorLeft",
                      [](const auto& t) { return t / "Vorsil.txt"; }, true, kImpossibleCreer},
        CasSauvegarde{"ToAFolder", [](const auto& t) { return t.Cree("dossier.txt"); }, false,
                      kImpossibleCreer},
        CasSauvegarde{"ThroughAFile", [](const auto& t) { return t / "Vorsil.txt/liste.txt"; },
                      false, kImpossibleCreer},
        CasSauvegarde{"NameTooLong", [](const auto& t) { return t / std::string(300, 'n'); }, false,
                      kImpossibleCreer},
        CasSauvegarde{"PathLongerThanTheHostAllows",
                      [](const auto& t) { return CheminTropLong(t, "l.txt"); }, false,
                      kImpossibleCreer}),
    test::NomDeCas());

struct CasChargement : test::TCas {
  std::function<std::string(const TDossierTemporaire&)> chemin;
  bool epuise;
  const char* message;
};

class ChargementTest : public ::testing::TestWithParam<CasChargement> {};

// Loading must fail before it touches the list: both the entry already there and the capacity have
// to be found unchanged.
TEST_P(ChargementTest, FailsWithItsMessageAndLeavesTheList) {
  TDossierTemporaire t;
  const std::string chemin = GetParam().chemin(t);
  TListeApi liste;
  // An explicit capacity, so that a list cleared or rebuilt during the failed load would show even
  // if its entry were put back.
  liste.SetCapacity(1000);
  liste.Append(
      "gard\xE9"
      "e");
  const std::string message =
      MessageSansDescripteurs(GetParam().epuise, [&] { ChargeListe(liste, chemin); });
  EXPECT_EQ(message, AvecChemin(GetParam().message, chemin));
  EXPECT_THAT(EntreesDe(liste), ElementsAre("gard\xE9"
                                            "e"));
  EXPECT_EQ(liste.Capacity(), 1000u);
}

// A failure to open names the path, while a failure to read gives a message without it.
// /proc/self/mem opens normally, so it reaches the second kind.
INSTANTIATE_TEST_SUITE_P(
    Faults, ChargementTest,
    ::testing::Values(
        // Opens as a regular file; its first read fails with EIO.
        CasChargement{"ProcessMemory", [](const auto&) { return std::string("/proc/self/mem"); },
                      false, "Erreur de lecture du flux"},
        CasChargement{"NoDescriptorLeft", [](const auto& t) { return t.Ecrit("l.txt", "a\r\n"); },
                      true, "Impossible d'ouvrir le fichier %s"},
        CasChargement{"PathLongerThanTheHostAllows",
                      [](const auto& t) { return CheminTropLong(t, "l.txt"); }, false,
                      "Impossible d'ouvrir le fichier %s"}),
    test::NomDeCas());

// --- A tree 10,000 folders deep -------------------------------------------------

// An endless chain of folders in memory: the folder at level L is the root
// followed by L times "/d", and holds ".", "..", "f.pas" and the folder "d".
// Keeps no path; counts the listings open at once.
class TListageChaine : public ISystemeListage {
 public:
  // The root is kept for its length, from which Ouvre works out the level of a folder.
  explicit TListageChaine(std::string racine) : racine_(std::move(racine)) {}

  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override {
    // The same four entries serve at any depth, which makes the chain endless: the walk stops
    // through its own limit and not for want of folders.
    std::vector<TEntreeDossier> entrees;
    for (const TEntreeDossier& e : {TEntreeDossier{".", kRepertoire},
                                    {"..", kRepertoire},
                                    {"f.pas", 0},
                                    {"d", kRepertoire}}) {
      // Applies the caller's pattern and attribute mask, so files and folders can be asked for
      // separately, as on a real system.
      if (CorrespondMotif(motif, e.nom) && PasseMasque(e.attributs, masque)) entrees.push_back(e);
    }
    // The listing is given the counter ouverts and has already been counted when the maximum is
    // taken on the next line.
    auto listage = std::make_unique<test::TListageOuvert>(std::move(entrees), ouverts);
    plusOuverts = std::max(plusOuverts, ouverts);
    // Each level adds the two characters "/d". For the root "/racine", of 7 characters,
    // "/racine/d/d" has 11, and (11 - 7) / 2 gives level 2.
    niveauLePlusBas = std::max(niveauLePlusBas, (dossier.size() - racine_.size()) / 2);
    return listage;
  }
  // Each level is a folder of its own.
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override {
    // The length of the path serves as the identity. It grows by two at each level, so no folder
    // of the chain can be mistaken for one of its parents.
    return TIdentiteDossier{0, dossier.size()};
  }

  int ouverts = 0, plusOuverts = 0;
  std::size_t niveauLePlusBas = 0;

 private:
  std::string racine_;
};

// Every source file holds the same unit.
class TOuvreurUnique : public IOuvreurFichiers {
 public:
  // The path is ignored, and each open gives a new file that starts at position 0.
  std::unique_ptr<IFichierLu> Ouvre(const std::string&) override {
    return std::make_unique<TFichier>();
  }

 private:
  class TFichier : public IFichierLu {
   public:
    std::size_t Lit(char* tampon, std::size_t taille) override {
      const std::string_view source = "implementation\nfunction F; external 'k';\n";
      // Hands out the 41 bytes of the source in pieces no larger than the buffer. With a buffer of
      // 16 the calls return 16, 16, 9 and then 0, which marks the end.
      const std::size_t n = std::min(taille, source.size() - pos_);
      std::memcpy(tampon, source.data() + pos_, n);
      pos_ += n;
      return n;
    }
    void Ferme() override {}

   private:
    std::size_t pos_ = 0;
  };
};

// Walks down to the scanner's own limit. The deepest path has over 20,000 characters, more than a
// Linux path may have, hence the folders and files in memory.
TEST(Profondeur, TheScannerHarvestsTenThousandLevelsAndReportsTheNext) {
  const std::string racine = "/racine";
  TListageChaine chaine(racine);
  TOuvreurUnique ouvreur;
  TListeApi liste;
  TEtiquetteTexte compte, derniere;
  TScruteDossier scrute(chaine);
  scrute.Dossier = racine;
  scrute.Filtre = "*.pas";
  std::size_t dossiers = 0;
  std::string dernierFichier, dernierDossier;
  bool fin = false;
  scrute.OnFichier = [&](TScruteDossier&, std::string nom) {
    AnalyseFichier(nom, ouvreur, liste, compte, derniere);
    // The name is moved only after AnalyseFichier has used it.
    dernierFichier = std::move(nom);
  };
  scrute.OnDossier = [&](TScruteDossier&, std::string nom) {
    ++dossiers;
    dernierDossier = std::move(nom);
  };
  scrute.OnFinExecute = [&](TScruteDossier&) { fin = true; };
  // The numbers below rest on this default, so the test stops here if it is different.
  ASSERT_EQ(scrute.MaxPenetration, 10000);
  scrute.Execute();

  // Builds the path of level 10,000, the deepest folder that is walked: the last file lies in it
  // and the last reported folder just below it.
  std::string chemin = racine;
  for (int niveau = 0; niveau < 10000; ++niveau) chemin += "/d";
  EXPECT_TRUE(fin);
  EXPECT_EQ(liste.Count(), 10001u) << "one file on each of the levels 0 to 10,000";
  EXPECT_EQ(dernierFichier, chemin + "/f.pas");
  // The root is not reported as a subfolder, so the count runs over levels 1 to 10,001.
  EXPECT_EQ(dossiers, 10001u);
  EXPECT_EQ(dernierDossier, chemin + "/d") << "level 10,001 is reported, not walked";
  EXPECT_EQ(chaine.niveauLePlusBas, 10000u);
  // The listing of a parent stays open while its subfolder is walked, so levels 0 to 10,000 are
  // open together at the bottom. All of them must be closed by the end.
  EXPECT_EQ(chaine.plusOuverts, 10001) << "one listing for each folder on the path";
  EXPECT_EQ(chaine.ouverts, 0);
}

}  // namespace
}  // namespace vorsil
