// The Linux folder listing on real trees: order, patterns, attributes, the
// dot entries, folder links and link cycles, and the walk it gives; the
// folder read once for all passes against the listing of each pass, with the
// types of the listing and without them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include "ArbreAleatoire.h"
#include "DossierTemporaire.h"
#include "EListageEchoue.h"
#include "ListageDossierPosix.h"
#include "OutilsTest.h"
#include "PannesDescripteurs.h"
#include "ScruteDossier.h"

namespace vorsil {
namespace {

using test::TDossierTemporaire;
using ::testing::ElementsAre;

// Builds small real trees in temporary folders and compares the names, attributes and walks that
// the Linux listing gives with the expected ones. Liste and Vide drain a listing until Suivant
// returns false, and small helpers reduce the entries to what a test compares. The walks go
// through TScruteDossier, whose callbacks record files and folders in the order reported. The
// later tests read a folder once with LitDossier and hold each pass on it against TParPasse, which
// serves as the reference. LectureUniqueTest runs its tests with the types of the listing and
// without them.
std::vector<TEntreeDossier> Liste(const std::string& dossier, const std::string& motif,
                                  unsigned masque = 63) {
  TSystemeListagePosix systeme;
  auto listage = systeme.Ouvre(dossier, motif, masque);
  std::vector<TEntreeDossier> entrees;
  TEntreeDossier e;
  while (listage->Suivant(e)) entrees.push_back(e);
  return entrees;
}

std::vector<std::string> Noms(const std::vector<TEntreeDossier>& entrees) {
  std::vector<std::string> noms;
  for (const auto& e : entrees) noms.push_back(e.nom);
  return noms;
}

unsigned AttributsDe(const std::vector<TEntreeDossier>& entrees, const std::string& nom) {
  for (const auto& e : entrees) {
    if (e.nom == nom) return e.attributs;
  }
  // 999 equals none of the attribute values expected in these tests, so an entry missing from the
  // listing fails the comparison instead of passing for a plain file, whose value is 0.
  return 999;
}

// "B.pas" and "b.pas" fold to the same name, so their bytes decide: B (0x42) comes before b
// (0x62). "_x.pas" comes last because names fold to upper case: _ is 0x5F, above C (0x43), whereas
// it would come before a lower-case a (0x61).
TEST(ListagePosix, SortsByFoldedNameThenByBytesWithDotEntries) {
  TDossierTemporaire t;
  for (const char* nom : {"b.pas", "B.pas", "a.pas", "C.pas", "_x.pas"}) t.Ecrit(nom, "");
  EXPECT_THAT(Noms(Liste(t.Chemin(), "*.*")),
              ElementsAre(".", "..", "a.pas", "B.pas", "b.pas", "C.pas", "_x.pas"));
}

TEST(ListagePosix, PatternsAndAttributes) {
  TDossierTemporaire t;
  t.Ecrit("unit.PAS", "");
  t.Ecrit(".cache.pas", "");
  t.Ecrit("notes.txt", "");
  t.Cree("Old.pas");
  t.Cree(".git");
  const auto pas = Liste(t.Chemin(), "*.pas");
  // The pattern ignores case, so "unit.PAS" is found by "*.pas". A folder whose name matches is
  // listed like a file, and a leading dot does not keep an entry out as long as the mask lets
  // hidden entries through.
  EXPECT_THAT(Noms(pas), ElementsAre(".cache.pas", "Old.pas", "unit.PAS"));
  EXPECT_EQ(AttributsDe(pas, ".cache.pas"), unsigned{kCache});
  EXPECT_EQ(AttributsDe(pas, "Old.pas"), unsigned{kRepertoire});
  EXPECT_EQ(AttributsDe(pas, "unit.PAS"), 0u);
  const auto tout = Liste(t.Chemin(), "*.*", 22);
  // The leading dot makes an entry hidden, so "." and ".git" carry both attributes, while
  // "Old.pas" above is a folder and nothing more.
  EXPECT_EQ(AttributsDe(tout, "."), unsigned{kCache | kRepertoire});
  EXPECT_EQ(AttributsDe(tout, ".git"), unsigned{kCache | kRepertoire});
  EXPECT_THAT(Noms(Liste(t.Chemin(), "*.*", 0)), ElementsAre("notes.txt", "unit.PAS"))
      << "mask 0 passes over hidden entries and folders";
  EXPECT_TRUE(Liste(t.Chemin(), "").empty());
  EXPECT_TRUE(Liste(t.Chemin(), "x/*").empty());
}

// A missing folder, a plain file in place of a folder and a name too long for the system all give
// an empty listing without an exception. Running out of descriptors is treated differently: see
// ListageSansDescripteur below.
TEST(ListagePosix, UnlistableFoldersAreEmpty) {
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("f.pas", "");
  EXPECT_TRUE(Liste(t / "absent", "*.*").empty());
  EXPECT_TRUE(Liste(fichier, "*.*").empty());
  // A name of 5000 bytes is beyond the 255 that Linux file systems commonly allow and beyond the
  // 4096 of a whole path, so the system refuses it before looking for anything.
  EXPECT_TRUE(Liste(t.Chemin() + "/" + std::string(5000, 'x'), "*.*").empty());
}

TEST(ListagePosix, LinkToAFolderIsAFolderAndALinkCycleIsNotWalkedAgain) {
  TDossierTemporaire t;
  t.Ecrit("r/a/u.pas", "");
  t.Ecrit("autre/v.pas", "");
  ASSERT_EQ(::symlink((t / "r").c_str(), (t / "r/a/boucle").c_str()), 0);
  ASSERT_EQ(::symlink((t / "autre").c_str(), (t / "r/lien").c_str()), 0);
  // A link to nothing cannot be followed to learn its kind. It must still be reported as a file,
  // so that a harvest meets it and can say that it does not open.
  ASSERT_EQ(::symlink("nulle-part", (t / "r/casse.pas").c_str()), 0);
  EXPECT_EQ(AttributsDe(Liste(t / "r/a", "*.*"), "boucle"), unsigned{kRepertoire});

  TSystemeListagePosix systeme;
  TScruteDossier scrute(systeme);
  std::vector<std::string> fichiers, dossiers;
  scrute.Dossier = t / "r";
  scrute.Filtre = "*.pas";
  scrute.OnFichier = [&](TScruteDossier&, std::string nom) { fichiers.push_back(nom); };
  scrute.OnDossier = [&](TScruteDossier&, std::string nom) { dossiers.push_back(nom); };
  scrute.Execute();
  // "boucle" leads back to r, which is already being walked, so it is reported as a folder but not
  // entered, and casse.pas does not come up a second time. The files of r come before those of its
  // subfolders, which follow in name order.
  EXPECT_THAT(fichiers, ElementsAre(t / "r/casse.pas", t / "r/a/u.pas", t / "r/lien/v.pas"));
  EXPECT_THAT(dossiers, ElementsAre(t / "r/a", t / "r/a/boucle", t / "r/lien"));
}

// The bytes 0xE9 and 0xFF 0xFE do not form UTF-8 here. The listing must hand them on as they are,
// because a converted name would no longer open the file.
TEST(ListagePosix, NamesThatAreNotUtf8PassUnchanged) {
  TDossierTemporaire t;
  t.Ecrit("caf\xE9.pas", "");
  t.Ecrit("\xFF\xFE.pas", "");
  EXPECT_THAT(Noms(Liste(t.Chemin(), "*.pas")), ElementsAre("caf\xE9.pas", "\xFF\xFE.pas"));
}

// --- Folder links: each real folder is walked once per scan ------------------

// The files a "*.pas" scan of `racine` reports, and the folders, each with
// `prefixe` taken off the front.
struct TRecolteLiens {
  std::vector<std::string> fichiers, dossiers;
};

TRecolteLiens ScruteFichiers(const std::string& racine, const std::string& prefixe) {
  TSystemeListagePosix systeme;
  TScruteDossier scrute(systeme);
  TRecolteLiens r;
  auto relatif = [&](const std::string& nom) {
    // A name that does not begin with prefixe is kept whole, so that a wrong root shows up in the
    // comparison. With prefixe ".", the name "./a/f.pas" becomes "/a/f.pas", which makes walks
    // from different roots comparable.
    return nom.rfind(prefixe, 0) == 0 ? nom.substr(prefixe.size()) : nom;
  };
  scrute.Dossier = racine;
  scrute.Filtre = "*.pas";
  scrute.OnFichier = [&](TScruteDossier&, std::string nom) { r.fichiers.push_back(relatif(nom)); };
  scrute.OnDossier = [&](TScruteDossier&, std::string nom) { r.dossiers.push_back(relatif(nom)); };
  scrute.Execute();
  return r;
}

// The target is stored as given and is resolved from the folder that holds the link, not from the
// current one: "../B" in m/A/toB means m/B. A failed ASSERT leaves this helper only; the calling
// test goes on.
void Lien(const TDossierTemporaire& t, const char* cible, const char* lien) {
  ASSERT_EQ(::symlink(cible, (t / lien).c_str()), 0) << lien;
}

struct CasLiens : test::TCas {
  std::function<void(const TDossierTemporaire&)> arbre;
  const char* racine;                           // below the temporary folder
  std::vector<std::string> fichiers, dossiers;  // below the root, with "/" first
};

class LiensTest : public ::testing::TestWithParam<CasLiens> {};

TEST_P(LiensTest, EachRealFolderIsWalkedOnceAndReportedWherverALinkLeads) {
  const CasLiens& cas = GetParam();
  TDossierTemporaire t;
  cas.arbre(t);
  // The root serves both as the folder to scan and as the prefix to take off, so the expected
  // paths in the table begin with the slash that follows it.
  const TRecolteLiens r = ScruteFichiers(t / cas.racine, t / cas.racine);
  EXPECT_EQ(r.fichiers, cas.fichiers);
  EXPECT_EQ(r.dossiers, cas.dossiers);
}

INSTANTIATE_TEST_SUITE_P(Walk, LiensTest,
                         ::testing::Values(CasLiens{"FoldersLinkedToEachOther",
                                                    [](const auto& t) {
                                                      t.Ecrit("m/A/a.pas", "");
                                                      t.Ecrit("m/B/b.pas", "");
                                                      // The walk enters A, then B through toB, where toA
                                                      // leads back to A and is not entered. When the walk
                                                      // reaches m/B itself, that folder has already been
                                                      // read under /A/toB, so "/B" is reported without its
                                                      // file and b.pas appears once.
                                                      Lien(t, "../B", "m/A/toB");
                                                      Lien(t, "../A", "m/B/toA");
                                                    },
                                                    "m",
                                                    {"/A/a.pas", "/A/toB/b.pas"},
                                                    {"/A", "/A/toB", "/A/toB/toA", "/B"}},
                                           CasLiens{"LinkToTheRootsParent",
                                                    [](const auto& t) {
                                                      t.Ecrit("P/p.pas", "");
                                                      t.Ecrit("P/root/r.pas", "");
                                                      // "up" leads to P, above the root, and P is walked
                                                      // because it is a folder not seen yet. The entry
                                                      // "root" inside it is the starting folder again, so
                                                      // "/up/root" is reported and r.pas is not repeated.
                                                      Lien(t, "..", "P/root/up");
                                                    },
                                                    "P/root",
                                                    {"/r.pas", "/up/p.pas"},
                                                    {"/up", "/up/root"}},
                                           CasLiens{"LinkIntoAFolderWhoseLinkLeadsBack",
                                                    [](const auto& t) {
                                                      t.Ecrit("x/y/y.pas", "");
                                                      t.Cree("root");
                                                      Lien(t, "../x/y", "root/L");
                                                      // The ".." is resolved from the real folder x/y, so
                                                      // "up" is x and not the parent of the link root/L.
                                                      // Inside x, the folder y is the one already entered
                                                      // through L.
                                                      Lien(t, "..", "x/y/up");
                                                    },
                                                    "root",
                                                    {"/L/y.pas"},
                                                    {"/L", "/L/up", "/L/up/y"}},
                                           CasLiens{"RootReachedThroughALink",
                                                    [](const auto& t) {
                                                      t.Ecrit("reel/s/f.pas", "");
                                                      // The scan starts from R, a link, so the root must
                                                      // be known by the folder it leads to. Otherwise
                                                      // "ici" and "haut", which both resolve to reel,
                                                      // would be entered and f.pas would be found again.
                                                      Lien(t, "reel", "R");
                                                      Lien(t, "..", "reel/s/haut");
                                                      Lien(t, ".", "reel/ici");
                                                    },
                                                    "R",
                                                    {"/s/f.pas"},
                                                    {"/ici", "/s", "/s/haut"}}),
                         test::NomDeCas{});

TEST(ListagePosix, AbsoluteRelativeAndDotRootsGiveTheSameWalk) {
  TDossierTemporaire t;
  t.Ecrit("P/root/a/f.pas", "");
  t.Ecrit("P/g.pas", "");
  Lien(t, "..", "P/root/up");
  Lien(t, "../root", "P/root/a/retour");
  // The current folder belongs to the whole process, so it is remembered here and put back after
  // the two relative scans. The checks come after that, when the three results are complete.
  const std::string ici = std::filesystem::current_path();
  const TRecolteLiens absolu = ScruteFichiers(t / "P/root", t / "P/root");
  ASSERT_EQ(::chdir(t.Chemin().c_str()), 0);
  const TRecolteLiens relatif = ScruteFichiers("P/root", "P/root");
  ASSERT_EQ(::chdir((t / "P/root").c_str()), 0);
  const TRecolteLiens point = ScruteFichiers(".", ".");
  ASSERT_EQ(::chdir(ici.c_str()), 0);
  // "up" leads to P, which adds g.pas to the walk. The relative roots must give these same paths,
  // so recognising a folder already walked cannot depend on how its path is spelled.
  EXPECT_THAT(absolu.fichiers, ElementsAre("/a/f.pas", "/up/g.pas"));
  EXPECT_EQ(relatif.fichiers, absolu.fichiers);
  EXPECT_EQ(point.fichiers, absolu.fichiers);
  EXPECT_EQ(relatif.dossiers, absolu.dossiers);
  EXPECT_EQ(point.dossiers, absolu.dossiers);
}

// --- One reading of the folder for every pass ---------------------------------

// The Linux listing with every folder listed pass by pass, as the scanner
// asks when its host cannot read a folder once.
class TParPasse : public ISystemeListage {
 public:
  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override {
    return hote_.Ouvre(dossier, motif, masque);
  }
  // Passed on as well, so that a scan through this class still has the identities of folders and
  // the two walks can be compared on trees with link cycles.
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override {
    return hote_.Identite(dossier);
  }

 private:
  // Built with the default setting whatever the parameter of the test, so both runs of
  // LectureUniqueTest are compared with the same reference.
  TSystemeListagePosix hote_;
};

// Uses the listing up: afterwards it has nothing more to give. Callers may pass `*lu->Ouvre(...)`
// directly, since the returned pointer lives until the end of the full expression.
std::vector<TEntreeDossier> Vide(IListage& listage) {
  std::vector<TEntreeDossier> entrees;
  TEntreeDossier e;
  while (listage.Suivant(e)) entrees.push_back(e);
  return entrees;
}

std::vector<std::pair<std::string, unsigned>> NomsEtAttributs(
    const std::vector<TEntreeDossier>& entrees) {
  std::vector<std::pair<std::string, unsigned>> r;
  for (const auto& e : entrees) r.emplace_back(e.nom, e.attributs);
  return r;
}

// Binding a Unix socket to a path creates the socket file, and closing the descriptor leaves that
// file in place, so the listing finds it after this function returns.
void Prise(const std::string& chemin) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  // Strictly less, because the copy below takes the final zero as well: a path of size n needs n +
  // 1 bytes of sun_path.
  ASSERT_LT(chemin.size(), sizeof adresse.sun_path);
  std::memcpy(adresse.sun_path, chemin.c_str(), chemin.size() + 1);
  EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
  ::close(s);
}

// A listing with its types (as most file systems give them) or without
// them (every entry asked of the system, as on a file system that gives
// none).
struct CasTypes : test::TCas {
  bool typesDuListage;
};

class LectureUniqueTest : public ::testing::TestWithParam<CasTypes> {};

TEST_P(LectureUniqueTest, EveryKindOfEntryHasTheAttributesOfThePassByPassListing) {
  TDossierTemporaire t;
  const std::string d = t.Cree("d");
  t.Ecrit("d/f.pas", "");
  t.Cree("d/.cache");
  t.Cree("d/dossier.pas");
  Lien(t, "dossier.pas", "d/vers-dossier");
  Lien(t, "f.pas", "d/vers-fichier.pas");
  Lien(t, "nulle-part", "d/casse.pas");
  // A link to itself can never be resolved. Like the dangling link, it must end up as an entry
  // with attributes 0, and not as a folder or a failure.
  Lien(t, "boucle.pas", "d/boucle.pas");
  Lien(t, "..", "d/.parent");
  ASSERT_EQ(::mkfifo((t / "d/tube.pas").c_str(), 0600), 0);
  Prise(t / "d/prise.pas");

  TSystemeListagePosix systeme(GetParam().typesDuListage);
  const auto lu = systeme.LitDossier(d);
  // Being a folder comes from what a link leads to, being hidden from the link's own name:
  // ".parent" leads to a folder and begins with a dot, so it has both. The FIFO and the socket
  // have attributes 0, like a regular file.
  const std::vector<std::pair<std::string, unsigned>> attendu = {{".", kCache | kRepertoire},
                                                                 {"..", kCache | kRepertoire},
                                                                 {".cache", kCache | kRepertoire},
                                                                 {".parent", kCache | kRepertoire},
                                                                 {"boucle.pas", 0},
                                                                 {"casse.pas", 0},
                                                                 {"dossier.pas", kRepertoire},
                                                                 {"f.pas", 0},
                                                                 {"prise.pas", 0},
                                                                 {"tube.pas", 0},
                                                                 {"vers-dossier", kRepertoire},
                                                                 {"vers-fichier.pas", 0}};
  EXPECT_EQ(NomsEtAttributs(Vide(*lu->Ouvre("*.*", 63))), attendu);
  // Each pass, on the folder read once, is what that pass lists alone.
  TParPasse parPasse;
  // These pairs vary the mask under one pattern, the case of the pattern ("?.PAS" against f.pas),
  // and patterns that match nothing. Each pair is opened on the same `lu`, so one pass must not
  // use up or change what the next one reads.
  for (const auto& [motif, masque] : std::vector<std::pair<std::string, unsigned>>{
           {"*.pas", 63}, {"*.*", 22}, {"*.*", 0}, {"?.PAS", 2}, {"", 63}, {"x/*", 63}}) {
    SCOPED_TRACE(motif + " " + std::to_string(masque));
    EXPECT_EQ(NomsEtAttributs(Vide(*lu->Ouvre(motif, masque))),
              NomsEtAttributs(Vide(*parPasse.Ouvre(d, motif, masque))));
  }
  EXPECT_EQ(lu->Identite(), parPasse.Identite(d));
  EXPECT_TRUE(lu->Identite().has_value());
  // The identity reached through the link is that of the folder itself. This equality is what lets
  // a scan notice that two paths lead to one folder.
  EXPECT_EQ(systeme.LitDossier(t / "d/vers-dossier")->Identite(),
            parPasse.Identite(d + "/dossier.pas"));
}

TEST_P(LectureUniqueTest, AFolderThatCannotBeReadHasNoEntriesAndNoIdentity) {
  TDossierTemporaire t;
  t.Ecrit("f.pas", "");
  Lien(t, "nulle-part", "casse");
  TSystemeListagePosix systeme(GetParam().typesDuListage);
  for (const std::string& chemin :
       {t / "absent", t / "f.pas", t / "casse", t.Chemin() + "/" + std::string(5000, 'x')}) {
    // Cuts the path in the trace to 200 characters, as one of these paths is over 5000 characters
    // long.
    SCOPED_TRACE(chemin.substr(0, 200));
    // LitDossier returns an object even for a folder that cannot be read. The failure shows as an
    // identity without a value and as listings that end at once, so a caller needs no null check.
    const auto lu = systeme.LitDossier(chemin);
    EXPECT_FALSE(lu->Identite().has_value());
    EXPECT_TRUE(Vide(*lu->Ouvre("*.*", 63)).empty());
  }
}

// A folder that cannot be opened for want of descriptors is no empty
// folder: both ways of reading it fail with code 4, naming it.
struct CasSansDescripteur : test::TCas {
  std::function<void(TSystemeListagePosix&, const std::string&)> lit;
};

class ListageSansDescripteur : public ::testing::TestWithParam<CasSansDescripteur> {};

TEST_P(ListageSansDescripteur, FailsWithCodeFourNamingTheFolder) {
  TDossierTemporaire t;
  t.Ecrit("d/f.pas", "");
  TSystemeListagePosix systeme;
  // Met once before: the undefined-behaviour sanitizer's first check of a
  // dynamic type needs a descriptor of its own.
  GetParam().lit(systeme, t / "d");
  try {
    throw EListageEchoue("", 4);
  } catch (const EListageEchoue& e) {
    static_cast<void>(e.Code());
    static_cast<void>(e.what());
    static_cast<void>(e.Dossier());
  }
  // These values stay 0 and empty when nothing is thrown, so a folder wrongly taken for empty
  // fails the three checks at the end.
  int code = 0;
  std::string message, dossier;
  {
    // The shortage is confined to this block. The checks come after it, since reporting a failure
    // or opening a file may itself need a descriptor.
    const test::TDescripteursEpuises epuises;
    if (!epuises.Epuises()) GTEST_SKIP() << "descriptors not exhausted";
    try {
      GetParam().lit(systeme, t / "d");
    } catch (const EListageEchoue& e) {
      code = e.Code();
      message = e.what();
      dossier = e.Dossier();
    }
  }
  EXPECT_EQ(code, 4);
  EXPECT_EQ(message, "Trop de fichiers ouverts");
  EXPECT_EQ(dossier, t / "d");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListageSansDescripteur,
    ::testing::Values(CasSansDescripteur{{"read_once_for_every_pass"},
                                         [](TSystemeListagePosix& s, const std::string& d) {
                                           s.LitDossier(d);
                                         }},
                      CasSansDescripteur{{"one_pass"},
                                         [](TSystemeListagePosix& s, const std::string& d) {
                                           // The listing is dropped without a call to Suivant, so
                                           // the exception has to come from Ouvre itself and not
                                           // from the first entry asked for.
                                           s.Ouvre(d, "*.pas", 63);
                                         }}),
    test::NomDeCas());

// The walk of random trees (links to folders and files, dangling and
// looping links, FIFOs, hidden folders) reads each folder once and gives,
// event by event, the walk of the listing pass by pass.
TEST_P(LectureUniqueTest, RandomTreesGiveTheWalkOfThePassByPassListing) {
  // Files and folders go into one list, marked F or D, so the comparison covers the order in which
  // the two kinds alternate and not just the two sets of names.
  auto marche = [](ISystemeListage& systeme, const std::string& racine) {
    TScruteDossier scrute(systeme);
    std::vector<std::string> evenements;
    scrute.Dossier = racine;
    // Two patterns, so that a folder is listed for more than one pass and the single reading is
    // truly reused.
    scrute.Filtre = "*.pas;*.inc";
    scrute.OnFichier = [&](TScruteDossier&, std::string nom) { evenements.push_back("F " + nom); };
    scrute.OnDossier = [&](TScruteDossier&, std::string nom) { evenements.push_back("D " + nom); };
    scrute.Execute();
    return evenements;
  };
  // std::mt19937 gives the same numbers for the same seed on every platform, so the seed in the
  // trace is enough to replay a failure. The size asked of the tree goes from 20 for seed 0 to 59
  // for seed 39.
  for (unsigned graine = 0; graine < 40; ++graine) {
    SCOPED_TRACE("seed " + std::to_string(graine));
    TDossierTemporaire t;
    test::TOuvreurEnPanne ouvreur;
    std::mt19937 aleatoire(graine);
    test::TArbreAleatoire arbre(
        t.Cree("src"), [&] { return aleatoire() % 256; }, ouvreur);
    arbre.Construit(20 + graine % 60);
    TSystemeListagePosix systeme(GetParam().typesDuListage);
    TParPasse parPasse;
    const std::vector<std::string> attendu = marche(parPasse, t / "src");
    EXPECT_EQ(marche(systeme, t / "src"), attendu);
    // Two walks with no events would be equal too. This makes sure that the tree gave the
    // comparison something to compare.
    EXPECT_GT(attendu.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Lecture, LectureUniqueTest,
                         ::testing::Values(CasTypes{"types_of_the_listing", true},
                                           CasTypes{"every_type_asked", false}),
                         test::NomDeCas{});

}  // namespace
}  // namespace vorsil
