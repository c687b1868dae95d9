// The folder scanner on an in-memory listing: order of events and pumps,
// patterns, depth, the properties' lifetimes, failures and re-entry, and
// each folder read once for all its passes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Chemins.h"
#include "DossierLu.h"
#include "ListageLu.h"
#include "ListageMemoire.h"
#include "OutilsTest.h"
#include "ScruteDossier.h"

namespace vorsil {
namespace {

using test::TListageMemoire;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// "a/b/c" with the host's separator.
std::string P(std::string chemin) {
  // Tests write their paths with '/'. Where kSeparateur is '/' as well, the loop leaves the text
  // as it was.
  for (char& c : chemin) {
    if (c == '/') c = kSeparateur;
  }
  return chemin;
}

// A scanner over a memory tree whose events and pumps go to one journal.
class ScruteTest : public ::testing::Test {
 protected:
  // The pump goes in through the constructor, while the four events are properties that a test may
  // replace or clear later. The lambdas all hold `this`, so pumps and events land in one journal
  // in the order the scanner makes them, which lets a test compare the full sequence.
  ScruteTest() : scrute(arbre, [this] { journal.push_back("pompe"); }) {
    scrute.OnFichier = [this](TScruteDossier&, std::string nom) {
      journal.push_back("fichier " + nom);
    };
    scrute.OnDossier = [this](TScruteDossier&, std::string nom) {
      journal.push_back("dossier " + nom);
    };
    scrute.OnExecute = [this](TScruteDossier&) { journal.push_back("debut"); };
    scrute.OnFinExecute = [this](TScruteDossier&) { journal.push_back("fin"); };
  }

  // A tree rooted at "S": a source, an include and two folders at the top,
  // a subfolder below Core, one source in each folder.
  void ArbreExemple() {
    // Core is added ahead of Alpha.pas, yet a scan reports the files of S first: folders are taken
    // in a pass of their own, after the passes for the patterns.
    arbre.Repertoire("S", "Core");
    arbre.Fichier("S", "Alpha.pas");
    arbre.Fichier("S", "Defs.inc");
    arbre.Repertoire("S", "Gui");
    arbre.Repertoire(P("S/Core"), "Sys");
    arbre.Fichier(P("S/Core"), "Beta.pas");
    arbre.Fichier(P("S/Core/Sys"), "Omega.pas");
    arbre.Fichier(P("S/Gui"), "Gamma.pas");
  }

  // Keeps the file events in the order raised and cuts the 8 characters of "fichier ", so "fichier
  // S/Alpha.pas" gives "S/Alpha.pas". Duplicates stay, as some tests count on them.
  std::vector<std::string> Fichiers() const {
    std::vector<std::string> f;
    for (const auto& e : journal) {
      if (e.rfind("fichier ", 0) == 0) f.push_back(e.substr(8));
    }
    return f;
  }

  // The scanner is built on the tree and its callbacks write to the journal. Members are built in
  // declaration order and destroyed in reverse, so scrute must stay last for both to outlive it.
  TListageMemoire arbre;
  std::vector<std::string> journal;
  TScruteDossier scrute;
};

// Builds a second scanner, because the fixture's constructor has already set the events of its
// own. The last check passes only when all four events are empty, since a single set one makes the
// || true.
TEST_F(ScruteTest, DefaultsAreThoseOfTheComponent) {
  TListageMemoire vide;
  TScruteDossier neuf(vide);
  EXPECT_EQ(neuf.Dossier, std::string(kRacine));
  EXPECT_EQ(neuf.Filtre, "*.*");
  EXPECT_TRUE(neuf.SousDossier);
  EXPECT_EQ(neuf.MaxPenetration, 10000);
  EXPECT_FALSE(neuf.OnFichier || neuf.OnDossier || neuf.OnExecute || neuf.OnFinExecute);
}

TEST_F(ScruteTest, AWalkOneLevelDeepGivesTheExactSequenceOfEvents) {
  ArbreExemple();
  scrute.Dossier = P("S/");
  scrute.Filtre = "*.pas;*.inc";
  scrute.MaxPenetration = 1;
  scrute.Execute();
  // An entry met in a file pass pumps before its event; a subfolder raises its event, is walked,
  // then pumps. S/Core/Sys lies at depth 2, past the limit of 1, so it is named but its Omega.pas
  // is not listed. The two pumps in a row close Sys, then Core.
  EXPECT_THAT(journal, ElementsAreArray(std::vector<std::string>{
                           "debut",
                           "pompe",
                           "fichier " + P("S/Alpha.pas"),
                           "pompe",
                           "fichier " + P("S/Defs.inc"),
                           "dossier " + P("S/Core"),
                           "pompe",
                           "fichier " + P("S/Core/Beta.pas"),
                           "dossier " + P("S/Core/Sys"),
                           "pompe",
                           "pompe",
                           "dossier " + P("S/Gui"),
                           "pompe",
                           "fichier " + P("S/Gui/Gamma.pas"),
                           "pompe",
                           "fin",
                       }));
  // A count above 0 here would mean that a listing opened during the walk was not closed.
  EXPECT_EQ(arbre.ouverts, 0);
  EXPECT_EQ(scrute.Dossier, P("S/")) << "a scan never changes a property";
}

TEST_F(ScruteTest, RootWithOrWithoutTrailingSeparatorGivesTheSamePaths) {
  ArbreExemple();
  scrute.Dossier = "S";
  scrute.Execute();
  const auto sans = journal;
  journal.clear();
  scrute.Dossier = std::string("S") + kSeparateur;
  scrute.Execute();
  // Compares the full journals, so a doubled separator in any path, or one pump more or less,
  // would show.
  EXPECT_EQ(journal, sans);
  EXPECT_THAT(Fichiers(), ElementsAre(P("S/Alpha.pas"), P("S/Defs.inc"), P("S/Core/Beta.pas"),
                                      P("S/Core/Sys/Omega.pas"), P("S/Gui/Gamma.pas")));
}

TEST_F(ScruteTest, RootGivesOneSeparatorAfterIt) {
  const std::string racine(kRacine);
  std::string sans = racine;
  // The tree files its entries under folder names with no trailing separator, so the last
  // character of kRacine is dropped for the setup. The scan itself gets kRacine whole and must not
  // add a second separator after it.
  sans.pop_back();
  arbre.Fichier(sans, "a.pas");
  arbre.Repertoire(sans, "sub");
  arbre.Fichier(sans + kSeparateur + "sub", "b.pas");
  scrute.Dossier = racine;
  scrute.Execute();
  EXPECT_THAT(Fichiers(), ElementsAre(racine + "a.pas", racine + "sub" + kSeparateur + "b.pas"));
}

// With an empty Dossier the separator is still put before the pattern, so the searches start at
// the separator. The second search, "*.*", is the subfolder pass, which does not use Filtre.
TEST_F(ScruteTest, EmptyRootListsSearchPathsFromTheSeparator) {
  scrute.Dossier = "";
  scrute.Filtre = "*.pas";
  scrute.Execute();
  EXPECT_THAT(arbre.recherches, ElementsAre(std::string(1, kSeparateur) + "*.pas",
                                            std::string(1, kSeparateur) + "*.*"));
}

// The first initialiser of each case goes to the base TCas, the others to these fields in order.
struct CasFiltre : test::TCas {
  const char* filtre;
  std::vector<std::string> recherches;  // patterns opened in the root
};

// ScruteTest is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class FiltreTest : public ScruteTest, public ::testing::WithParamInterface<CasFiltre> {};

TEST_P(FiltreTest, SplitsAtEverySemicolonAndTrimsNothing) {
  // Nothing is put in the tree: the searches are recorded even when they find no entry, and they
  // are all that is compared.
  scrute.Dossier = "R";
  scrute.Filtre = GetParam().filtre;
  scrute.Execute();
  std::vector<std::string> attendues;
  for (const auto& motif : GetParam().recherches) attendues.push_back(P("R/") + motif);
  attendues.push_back(P("R/*.*"));  // the subfolder pass
  EXPECT_EQ(arbre.recherches, attendues);
}

// A filter with n semicolons gives n + 1 patterns, empty ones included. Thus ";" searches "R/"
// twice before the subfolder pass, and "" searches it once.
INSTANTIATE_TEST_SUITE_P(
    Motifs, FiltreTest,
    ::testing::Values(CasFiltre{"OnePatternIsOneSearch", "*.pas", {"*.pas"}},
                      CasFiltre{"TwoPatternsAreTwoSearches", "*.pas;*.inc", {"*.pas", "*.inc"}},
                      CasFiltre{"ALeadingSemicolonGivesAnEmptyPattern", ";*.pas", {"", "*.pas"}},
                      CasFiltre{"ATrailingSemicolonGivesAnEmptyPattern", "*.pas;", {"*.pas", ""}},
                      CasFiltre{"AnEmptyFilterIsOneEmptyPattern", "", {""}},
                      CasFiltre{"ALoneSemicolonIsTwoEmptyPatterns", ";", {"", ""}},
                      CasFiltre{
                          "BlanksAroundASemicolonStay", "*.pas ; *.inc", {"*.pas ", " *.inc"}}),
    test::NomDeCas());

// a.pas matches both "*.pas" and "*", and each pattern is a separate pass with no check for names
// already seen. Both passes over R end before sub is entered, so its c.pas comes last, again
// twice.
TEST_F(ScruteTest, FileMatchingTwoPatternsIsReportedTwiceAndFilesComeBeforeSubfolders) {
  arbre.Repertoire("R", "sub");
  arbre.Fichier("R", "a.pas");
  arbre.Fichier(P("R/sub"), "c.pas");
  scrute.Dossier = "R";
  scrute.Filtre = "*.pas;*";
  scrute.Execute();
  EXPECT_THAT(Fichiers(),
              ElementsAre(P("R/a.pas"), P("R/a.pas"), P("R/sub/c.pas"), P("R/sub/c.pas")));
}

// The file pass meets four entries and pumps for each, but only a.pas raises an event. In the
// subfolder pass "." and ".." cost nothing, since a walk into them would lead back to R or its
// parent; Old.pas gives its event and one pump. That makes 4 + 1 = 5 pumps.
TEST_F(ScruteTest, DotEntriesAndFoldersInTheFilePassCostAPumpButNoEvent) {
  arbre.Repertoire("R", ".", kCache);
  arbre.Repertoire("R", "..", kCache);
  arbre.Repertoire("R", "Old.pas");
  arbre.Fichier("R", "a.pas");
  scrute.Dossier = "R";
  scrute.Filtre = "*.*";
  scrute.Execute();
  EXPECT_THAT(journal,
              ElementsAre("debut", "pompe", "pompe", "pompe", "pompe", "fichier " + P("R/a.pas"),
                          "dossier " + P("R/Old.pas"), "pompe", "fin"));
}

TEST_F(ScruteTest, HiddenAndSystemEntriesAreReportedAndWalked) {
  arbre.Fichier("R", "h.pas", kCache | kSysteme);
  arbre.Repertoire("R", "cache", kCache | kSysteme);
  arbre.Fichier(P("R/cache"), "x.pas");
  // The entry carries the folder flag as well, so a check of that flag alone would take it for a
  // subfolder.
  arbre.Fichier("R", "label", kNomDeVolume | kRepertoire);
  scrute.Dossier = "R";
  scrute.Filtre = "*.pas";
  scrute.Execute();
  EXPECT_THAT(Fichiers(), ElementsAre(P("R/h.pas"), P("R/cache/x.pas")));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "dossier " + P("R/label")), 0)
      << "the subfolder pass passes over volume labels";
}

// `max` and `sousDossier` are set on the scanner; the two lists hold the paths expected, in order,
// written with '/' and passed through P before they are compared.
struct CasProfondeur : test::TCas {
  std::int32_t max;
  bool sousDossier;
  std::vector<std::string> fichiers;
  std::vector<std::string> dossiers;
};

class ProfondeurTest : public ScruteTest, public ::testing::WithParamInterface<CasProfondeur> {};

TEST_P(ProfondeurTest, WalksLevelsUpToTheLimitAndReportsTheNextOne) {
  // R/f0.pas, R/A/f1.pas, R/A/B/f2.pas, R/A/B/C/f3.pas
  arbre.Fichier("R", "f0.pas");
  // A single chain of folders with one file at each level, so the last file reported tells how
  // deep the walk went.
  arbre.Repertoire("R", "A");
  arbre.Fichier(P("R/A"), "f1.pas");
  arbre.Repertoire(P("R/A"), "B");
  arbre.Fichier(P("R/A/B"), "f2.pas");
  arbre.Repertoire(P("R/A/B"), "C");
  arbre.Fichier(P("R/A/B/C"), "f3.pas");
  scrute.Dossier = "R";
  scrute.MaxPenetration = GetParam().max;
  scrute.SousDossier = GetParam().sousDossier;
  scrute.Execute();
  std::vector<std::string> dossiers, fichiers;
  for (const auto& f : GetParam().fichiers) fichiers.push_back(P(f));
  for (const auto& d : GetParam().dossiers) dossiers.push_back(P(d));
  std::vector<std::string> vus;
  for (const auto& e : journal) {
    if (e.rfind("dossier ", 0) == 0) vus.push_back(e.substr(8));
  }
  EXPECT_EQ(Fichiers(), fichiers);
  EXPECT_EQ(vus, dossiers);
}

// The root is depth 0, and a folder is listed when its depth is at most the limit; its event comes
// from its parent's pass, so one level more is named than listed. With 1, R and R/A are listed and
// R/A/B is only named. A negative limit removes the check, and without subfolders the walk acts as
// with 0.
INSTANTIATE_TEST_SUITE_P(
    Niveaux, ProfondeurTest,
    ::testing::Values(
        CasProfondeur{"DepthZeroListsTheRootAndNamesItsFolders", 0, true, {"R/f0.pas"}, {"R/A"}},
        CasProfondeur{
            "DepthOneGoesOneLevelDown", 1, true, {"R/f0.pas", "R/A/f1.pas"}, {"R/A", "R/A/B"}},
        CasProfondeur{"DepthTwoGoesTwoLevelsDown",
                      2,
                      true,
                      {"R/f0.pas", "R/A/f1.pas", "R/A/B/f2.pas"},
                      {"R/A", "R/A/B", "R/A/B/C"}},
        CasProfondeur{"MinusOneHasNoLimit",
                      -1,
                      true,
                      {"R/f0.pas", "R/A/f1.pas", "R/A/B/f2.pas", "R/A/B/C/f3.pas"},
                      {"R/A", "R/A/B", "R/A/B/C"}},
        CasProfondeur{"AnyNegativeDepthHasNoLimit",
                      -7,
                      true,
                      {"R/f0.pas", "R/A/f1.pas", "R/A/B/f2.pas", "R/A/B/C/f3.pas"},
                      {"R/A", "R/A/B", "R/A/B/C"}},
        CasProfondeur{
            "WithoutSubfoldersALargeDepthStaysAtTheRoot", 10000, false, {"R/f0.pas"}, {"R/A"}},
        CasProfondeur{"WithoutSubfoldersNoLimitStaysAtTheRoot", -1, false, {"R/f0.pas"}, {"R/A"}}),
    test::NomDeCas());

TEST_F(ScruteTest, MaxPenetrationIsReadAtEveryFolder) {
  // MaxPenetration is read at each folder: a change made by a callback
  // applies to the folders entered after it.
  arbre.Repertoire("R", "A");
  arbre.Repertoire("R", "B");
  arbre.Fichier(P("R/A"), "a.pas");
  arbre.Fichier(P("R/B"), "b.pas");
  scrute.Dossier = "R";
  // The event for R/B comes after R/A has been walked and before R/B is entered. Setting the limit
  // to 0 there shuts out R/B, which is at depth 1, while a.pas has already been reported.
  scrute.OnDossier = [](TScruteDossier& s, std::string nom) {
    if (nom == P("R/B")) s.MaxPenetration = 0;
  };
  scrute.Execute();
  EXPECT_THAT(Fichiers(), ElementsAre(P("R/A/a.pas")));
}

TEST_F(ScruteTest, RootPatternsAndDescendAreReadOncePerScan) {
  ArbreExemple();
  scrute.Dossier = "S";
  scrute.Filtre = "*.pas";
  // The first folder event, for S/Core, changes all three properties while most of the tree is
  // still ahead. The walk goes on below S with "*.pas" because it works from the values taken at
  // the start.
  scrute.OnDossier = [](TScruteDossier& s, std::string) {
    s.Dossier = "ailleurs";
    s.Filtre = "*.inc";
    s.SousDossier = false;
  };
  scrute.Execute();
  EXPECT_THAT(Fichiers(), ElementsAre(P("S/Alpha.pas"), P("S/Core/Beta.pas"),
                                      P("S/Core/Sys/Omega.pas"), P("S/Gui/Gamma.pas")));
  // The callback's new value is still there after the scan: the scanner does not put back the
  // properties it started with.
  EXPECT_EQ(scrute.Filtre, "*.inc");
}

TEST_F(ScruteTest, UnsetEventsAreNotRaisedButThePumpStillRuns) {
  ArbreExemple();
  scrute.Dossier = "S";
  scrute.OnFichier = nullptr;
  scrute.OnDossier = nullptr;
  scrute.Execute();
  EXPECT_EQ(journal.front(), "debut");
  EXPECT_EQ(journal.back(), "fin");
  // 8 entries in the file listings ("*.*" lists folders too), 3 subfolders.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "pompe"), 8 + 3);
}

// A folder that cannot be found acts like an empty one: no exception, no pump, and the end event
// is still raised.
TEST_F(ScruteTest, MissingRootGivesOnlyTheStartAndTheEnd) {
  scrute.Dossier = "nulle-part";
  scrute.Execute();
  EXPECT_THAT(journal, ElementsAre("debut", "fin"));
}

TEST_F(ScruteTest, ACallbackMayReplaceItsOwnEventWhileItRuns) {
  ArbreExemple();
  scrute.Dossier = "S";
  int appels = 0;
  // Assigning to a std::function destroys the callable it held, here the one still running, so the
  // scanner must not run the callback straight from the property. The tree has five files: the
  // first adds 1, the other four reach the new callback and add 100 each, giving 401.
  scrute.OnFichier = [&](TScruteDossier& s, std::string) {
    ++appels;
    s.OnFichier = [&](TScruteDossier&, std::string) { appels += 100; };
  };
  scrute.Execute();
  EXPECT_EQ(appels, 1 + 4 * 100);
}

TEST_F(ScruteTest, AnExceptionFromACallbackEndsTheScanWithEveryListingClosed) {
  ArbreExemple();
  scrute.Dossier = "S";
  // Omega.pas is the deepest file, so the throw comes while the walk is inside S, S/Core and
  // S/Core/Sys. Unwinding must close the listings of every level, and the end event is not raised.
  scrute.OnFichier = [this](TScruteDossier&, std::string nom) {
    journal.push_back("fichier " + nom);
    if (nom == P("S/Core/Sys/Omega.pas")) throw std::runtime_error("arret");
  };
  EXPECT_THROW(scrute.Execute(), std::runtime_error);
  EXPECT_EQ(journal.back(), "fichier " + P("S/Core/Sys/Omega.pas"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "fin"), 0);
  EXPECT_EQ(arbre.ouverts, 0);
  EXPECT_EQ(scrute.Filtre, "*.*");
}

TEST_F(ScruteTest, ExceptionsFromTheStartAndEndEvents) {
  ArbreExemple();
  scrute.Dossier = "S";
  scrute.OnExecute = [](TScruteDossier&) { throw std::runtime_error("debut"); };
  EXPECT_THROW(scrute.Execute(), std::runtime_error);
  // The throwing callback took the place of the one that writes "debut", so even a single pump
  // would make the journal non-empty.
  EXPECT_TRUE(journal.empty()) << "the walk never started";

  scrute.OnExecute = nullptr;
  scrute.OnFinExecute = [](TScruteDossier&) { throw std::runtime_error("fin"); };
  EXPECT_THROW(scrute.Execute(), std::runtime_error);
  EXPECT_EQ(Fichiers().size(), 5u) << "the walk ran whole before the end event";
}

// The inner scan runs whole, with its own start and end, between the event for S/Core and the walk
// into it. The outer one then carries on with S and "*.pas", although Dossier and Filtre now hold
// the inner values. `fait` limits this to the first folder event; without it each later one would
// start another scan of I.
TEST_F(ScruteTest, ExecuteFromACallbackRunsAWholeInnerScan) {
  ArbreExemple();
  arbre.Fichier("I", "inner.pas");
  scrute.Dossier = "S";
  scrute.Filtre = "*.pas";
  bool fait = false;
  scrute.OnDossier = [&](TScruteDossier& s, std::string nom) {
    journal.push_back("dossier " + nom);
    if (fait) return;
    fait = true;
    s.Dossier = "I";
    s.Filtre = "*";
    s.Execute();
  };
  scrute.Execute();
  const std::vector<std::string> attendu = {
      "debut",
      "pompe",
      "fichier " + P("S/Alpha.pas"),
      "dossier " + P("S/Core"),
      "debut",
      "pompe",
      "fichier " + P("I/inner.pas"),
      "fin",
      "pompe",
      "fichier " + P("S/Core/Beta.pas"),
      "dossier " + P("S/Core/Sys"),
      "pompe",
      "fichier " + P("S/Core/Sys/Omega.pas"),
      "pompe",
      "pompe",
      "dossier " + P("S/Gui"),
      "pompe",
      "fichier " + P("S/Gui/Gamma.pas"),
      "pompe",
      "fin",
  };
  EXPECT_EQ(journal, attendu);
}

TEST_F(ScruteTest, AFolderAlreadyWalkedListsAsEmptyWhereverALinkLeadsToIt) {
  arbre.Fichier("m", "m.pas");
  arbre.Repertoire("m", "A");
  arbre.Repertoire("m", "B");
  arbre.Fichier(P("m/A"), "a.pas");
  arbre.Lien(P("m/A"), "toB", P("m/B"));
  arbre.Fichier(P("m/B"), "b.pas");
  arbre.Lien(P("m/B"), "toA", P("m/A"));
  arbre.Lien(P("m/B"), "racine", "m");
  scrute.Dossier = "m";
  scrute.Filtre = "*.pas";
  scrute.OnDossier = [this](TScruteDossier&, std::string nom) {
    journal.push_back("dossier " + nom);
  };
  scrute.Execute();
  EXPECT_THAT(Fichiers(), ElementsAre(P("m/m.pas"), P("m/A/a.pas"), P("m/A/toB/b.pas")));
  std::vector<std::string> dossiers;
  for (const auto& e : journal) {
    if (e.rfind("dossier ", 0) == 0) dossiers.push_back(e.substr(8));
  }
  EXPECT_THAT(dossiers,
              ElementsAre(P("m/A"), P("m/A/toB"), P("m/A/toB/toA"), P("m/A/toB/racine"), P("m/B")));
}

// When S/Gui is announced, the outer scan has walked S, Core and Sys. With a shared record the
// inner scan would find S already done and list nothing. It gives all four files instead, and its
// visit to S/Gui does not stop the outer scan from reporting Gamma.pas afterwards, hence the two
// in a row.
TEST_F(ScruteTest, ANestedScanKeepsARecordOfItsOwn) {
  ArbreExemple();
  scrute.Dossier = "S";
  scrute.Filtre = "*.pas";
  bool fait = false;
  scrute.OnDossier = [&](TScruteDossier& s, std::string nom) {
    // `fait` also covers the inner scan, which meets S/Gui itself and would otherwise start a
    // further scan from there.
    if (fait || nom != P("S/Gui")) return;
    fait = true;
    s.Dossier = "S";  // walked by the outer scan already
    s.Execute();
  };
  scrute.Execute();
  EXPECT_THAT(Fichiers(),
              ElementsAre(P("S/Alpha.pas"), P("S/Core/Beta.pas"), P("S/Core/Sys/Omega.pas"),
                          P("S/Alpha.pas"), P("S/Core/Beta.pas"), P("S/Core/Sys/Omega.pas"),
                          P("S/Gui/Gamma.pas"), P("S/Gui/Gamma.pas")));
}

// A host that reads each folder once: every question of a visit is
// answered from one reading of the memory tree. A pass or an identity asked
// of it on its own is a fault.
class TLectureUnique : public ISystemeListage {
 public:
  explicit TLectureUnique(TListageMemoire& arbre) : arbre_(arbre) {}
  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned) override {
    // ADD_FAILURE records the fault without leaving the function, so a value must still be
    // returned; an empty listing lets the scan run to its end.
    ADD_FAILURE() << "a pass listed on its own: " << dossier << " " << motif;
    return std::make_unique<TListageLu>(std::vector<TEntreeDossier>{});
  }
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override {
    ADD_FAILURE() << "an identity asked on its own: " << dossier;
    return std::nullopt;
  }
  std::unique_ptr<IDossierLu> LitDossier(const std::string& dossier) override {
    lus.push_back(dossier);
    std::vector<TEntreeDossier> entrees;
    // One listing with "*.*" takes in files and folders alike. Its entries are copied to a vector,
    // from which TDossierLu then serves the passes without going back to the tree.
    const std::unique_ptr<IListage> tout = arbre_.Ouvre(dossier, "*.*", 63);
    TEntreeDossier e;
    while (tout->Suivant(e)) entrees.push_back(e);
    return std::make_unique<TDossierLu>(arbre_.Identite(dossier), std::move(entrees));
  }

  std::vector<std::string> lus;  // each folder read, in order

 private:
  // Held by reference, so the tree must outlive this object.
  TListageMemoire& arbre_;
};

TEST_F(ScruteTest, EachFolderIsReadOnceForAllItsPassesAndGivesTheSameEvents) {
  ArbreExemple();
  arbre.Fichier(P("S/Gui"), "Vue.inc");
  // The link leads back to S, which can only be told once its identity is known. S/Gui/retour is
  // therefore among the folders read, though it adds no file.
  arbre.Lien(P("S/Gui"), "retour", "S");  // read for its identity, then empty
  // Runs the same scan on the host it is given and returns its pumps and events, so that two hosts
  // can be compared on equal terms.
  auto evenements = [&](ISystemeListage& systeme) {
    std::vector<std::string> e;
    TScruteDossier s(systeme, [&] { e.push_back("pompe"); });
    s.Dossier = "S";
    s.Filtre = "*.pas;*.inc";
    s.OnFichier = [&](TScruteDossier&, std::string nom) { e.push_back("fichier " + nom); };
    s.OnDossier = [&](TScruteDossier&, std::string nom) { e.push_back("dossier " + nom); };
    s.Execute();
    return e;
  };
  const std::vector<std::string> parPasse = evenements(arbre);
  TLectureUnique unique(arbre);
  EXPECT_EQ(evenements(unique), parPasse);
  // Two patterns and the subfolder pass make up to three passes over a folder, yet each path
  // appears here once.
  EXPECT_THAT(unique.lus,
              ElementsAre("S", P("S/Core"), P("S/Core/Sys"), P("S/Gui"), P("S/Gui/retour")));
  // Guards the comparison above, which two empty journals would also satisfy: a file of the second
  // pattern in a subfolder must be there.
  EXPECT_THAT(parPasse, ::testing::Contains("fichier " + P("S/Gui/Vue.inc")));
}

}  // namespace
}  // namespace vorsil
