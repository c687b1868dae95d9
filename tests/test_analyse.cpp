// The declaration extractor: which lines become entries, the order of its
// calls, its messages and its clean-up on failure.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnalyseFichier.h"
#include "Chemins.h"
#include "EInOutError.h"
#include "EListeErreur.h"
#include "EntreesListe.h"
#include "FichiersMemoire.h"
#include "ListeApi.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using ::testing::ElementsAre;
using namespace std::string_literals;

// Records every call of the extractor on the list and the two labels, and
// the opens and closes of the files.
class TJournal : public IListeOperations, public IOuvreurFichiers {
 public:
  // Stands in for a screen label. It writes to the journal's own list of calls, so label changes
  // and list calls share one sequence and their relative order can be checked. It holds only a
  // reference to the journal and must not outlive it, which holds as both labels are members of
  // it.
  class TEtiquette : public IEtiquette {
   public:
    TEtiquette(TJournal& j, std::string nom) : j_(j), nom_(std::move(nom)) {}
    // The text is copied into texte_ first: the view may not outlast the call, and a std::string
    // can be joined to the journal line where a string_view could not.
    void SetText(std::string_view texte) override {
      texte_ = texte;
      j_.appels.push_back(nom_ + " = " + texte_);
    }
    void Repaint() override { j_.appels.push_back(nom_ + " repeint"); }
    std::string texte_;

   private:
    TJournal& j_;
    std::string nom_;
  };

  // Like the other forwarding methods, it notes the call before passing it on, so a call that
  // throws still leaves its trace. That is how a failed opening shows up as "ouvre" in the
  // expected sequences.
  void BeginUpdate() override {
    appels.push_back("debut lot");
    liste.BeginUpdate();
  }
  void EndUpdate() override {
    appels.push_back("fin lot");
    liste.EndUpdate();
  }
  void Append(std::string_view entree) override {
    appels.push_back("ajout");
    liste.Append(entree);
  }
  // Reading the count is noted too, because the extractor must ask for it after the append to show
  // the new total. Noting it from a const method is why appels is mutable.
  std::size_t Count() const override {
    appels.push_back("compte");
    return liste.Count();
  }
  // If the in-memory opener throws, no wrapper is built and "ferme" can never be noted. Otherwise
  // the wrapper takes ownership of the opened file and reports its closing to this journal.
  std::unique_ptr<IFichierLu> Ouvre(const std::string& chemin) override {
    appels.push_back("ouvre");
    auto f = fichiers.Ouvre(chemin);
    return std::make_unique<TFerme>(std::move(f), *this);
  }

  // The journal passes itself twice, as the opener of files and as the list, so one object sees
  // both kinds of call.
  void Analyse(const std::string& chemin) { AnalyseFichier(chemin, *this, *this, label1, label2); }

  // The real list behind the journal. Tests that fill or read it directly, as with j.liste.Append,
  // leave no trace in appels.
  TListeApi liste;
  test::TFichiersMemoire fichiers;
  mutable std::vector<std::string> appels;
  TEtiquette label1{*this, "Label1"};
  TEtiquette label2{*this, "Label2"};

 private:
  // Wraps an opened file so that its explicit closing is noted. Reads pass through unrecorded,
  // which keeps the expected sequences independent of how many blocks the extractor reads.
  class TFerme : public IFichierLu {
   public:
    TFerme(std::unique_ptr<IFichierLu> f, TJournal& j) : f_(std::move(f)), j_(j) {}
    std::size_t Lit(char* t, std::size_t n) override { return f_->Lit(t, n); }
    void Ferme() override {
      j_.appels.push_back("ferme");
      f_->Ferme();
    }

   private:
    std::unique_ptr<IFichierLu> f_;
    TJournal& j_;
  };
};

using test::EntreesDe;

// One source text and the declarations expected from it. The lines are written without the "Unit
// Exemple.pas; " prefix, which the test adds to each.
struct CasSource : test::TCas {
  std::string source;
  std::vector<std::string> lignes;  // the lines kept, in order
};

class ExtractionTest : public ::testing::TestWithParam<CasSource> {};

// The source is stored under a path with a folder, so the expected prefix also proves that the
// folder is left out of the entries. Each row ends by checking that no file stays open and that
// the list has left its batch, including rows that keep nothing.
TEST_P(ExtractionTest, KeepsExactlyTheExternalDeclarationsOfTheImplementation) {
  TJournal j;
  const std::string chemin = std::string("src") + kSeparateur + "Exemple.pas";
  j.fichiers.fichiers[chemin].octets = GetParam().source;
  j.Analyse(chemin);
  std::vector<std::string> attendues;
  for (const auto& l : GetParam().lignes) attendues.push_back("Unit Exemple.pas; " + l);
  EXPECT_EQ(EntreesDe(j.liste), attendues);
  EXPECT_EQ(j.fichiers.ouverts, 0);
  EXPECT_FALSE(j.liste.EnMiseAJour());
}

// Begins in the first column with a lower-case keyword and contains "external", so in the rows
// using it only its place after a valid "implementation" line decides whether it is kept.
const std::string kDecl = "function Foo(A: Integer): Integer; stdcall; external 'bar.dll';";

// Some literals are shaped by the language. "\x1A" is cut from the "function" after it because the
// f would be read as another hexadecimal digit, and the row with binary bytes needs the s suffix,
// without which the string would stop at its first zero byte. In the CR LF row, "func\rtion A;
// exter\rnal;" becomes "function A; external;", and the last declaration has no line end yet still
// counts.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtractionTest,
    ::testing::Values(
        CasSource{"AnExternalRoutineAfterImplementationIsKept",
                  "unit x;\ninterface\nimplementation\n" + kDecl + "\nend.\n",
                  {kDecl}},
        CasSource{"NothingBeforeImplementationIsKept", kDecl + "\ninterface\n" + kDecl + "\n", {}},
        CasSource{"ImplementationInAnotherCaseDoesNotStartTheSection",
                  "Implementation\n" + kDecl + "\nIMPLEMENTATION\n" + kDecl + "\n",
                  {}},
        CasSource{"AnIndentedImplementationDoesNotStartTheSection",
                  " implementation\n" + kDecl + "\n\timplementation\n" + kDecl + "\n",
                  {}},
        CasSource{"TheSectionStartsAtTheFirstUnindentedImplementation",
                  " implementation\n" + kDecl + "\nimplementation\nprocedure P; external;\n",
                  {"procedure P; external;"}},
        CasSource{"ImplementationFollowedByMoreLettersStartsTheSection",
                  "implementationXYZ\nprocedure P; external;\n",
                  {"procedure P; external;"}},
        CasSource{"ImplementationInsideACommentStartsTheSection",
                  "{ implementation }\n(*\nimplementation notes *)\nfunction F; external;\n",
                  {"function F; external;"}},
        CasSource{
            "TheImplementationLineItselfIsNotKept", "implementation function F; external;\n", {}},
        CasSource{"LaterImplementationLinesAreOrdinaryLines",
                  "implementation\nimplementation\nfunction F; external;\n",
                  {"function F; external;"}},
        CasSource{"IndentedOrCapitalisedDeclarationsAreNotKept",
                  "implementation\n  function A; external;\n\tprocedure B; external;\nFunction C; "
                  "external;\n"
                  "class function D; external;\nPROCEDURE E; external;\n",
                  {}},
        CasSource{"LongerWordsThanFunctionAndProcedureAreKept",
                  "implementation\nfunctional; external\nprocedures external\n",
                  {"functional; external", "procedures external"}},
        CasSource{"ExternalCountsInLowerCaseEvenInAComment",
                  "implementation\nfunction A; External 'x';\nfunction B; // external\nprocedure "
                  "C; {EXTERNAL}\n",
                  {"function B; // external"}},
        CasSource{"ExternalInsideALongerWordCounts",
                  "implementation\nprocedure P; weakexternal;\n",
                  {"procedure P; weakexternal;"}},
        CasSource{"ExternalOnTheNextLineIsNotSeen",
                  "implementation\nfunction A(B: Integer)\n  : Integer; external;\n",
                  {}},
        CasSource{"BlanksAndTabsAreKept",
                  "implementation\nfunction A; external;  \t// c\n",
                  {"function A; external;  \t// c"}},
        CasSource{"ConditionalBlocksAreIgnored",
                  "implementation\n{$IFDEF X}\nfunction A; external;\n{$ENDIF}\n",
                  {"function A; external;"}},
        CasSource{"CrLfEndsALineAndALoneCrIsDropped",
                  "implementation\r\nfunc\rtion A; exter\rnal;\r\nprocedure B; external;",
                  {"function A; external;", "procedure B; external;"}},
        CasSource{"CtrlZAtALinesStartEndsTheFile",
                  "implementation\nfunction A; external;\n\x1A"
                  "function B; external;\n",
                  {"function A; external;"}},
        CasSource{"CtrlZInsideALineStays",
                  "implementation\nfunction A\x1A; external;\n",
                  {"function A\x1A; external;"}},
        CasSource{"ALongLineIsKeptWhole",
                  "implementation\nfunction " + std::string(5000, 'x') + " external;\n",
                  {"function " + std::string(5000, 'x') + " external;"}},
        CasSource{"BinaryBytesAreKept",
                  "implementation\n\0\xFF\nfunction \0\xE9 external\n"s,
                  {"function \0\xE9 external"s}},
        CasSource{"AnEmptyFileKeepsNothing", "", {}}),
    test::NomDeCas());

// For each declaration the append comes before the count, so Label1 reads 1 and then 2, and both
// texts are set before either label is repainted. ElementsAre compares the whole sequence, so an
// extra, missing or moved call fails the test.
TEST(Analyse, CallsComeInTheirOrder) {
  TJournal j;
  j.fichiers.fichiers["u.pas"].octets =
      "implementation\nfunction A; external;\nprocedure B; external;\n";
  j.Analyse("u.pas");
  EXPECT_THAT(j.appels, ElementsAre("debut lot", "ouvre", "ajout", "compte", "Label1 = 1",
                                    "Label2 = Unit u.pas; function A; external;", "Label1 repeint",
                                    "Label2 repeint", "ajout", "compte", "Label1 = 2",
                                    "Label2 = Unit u.pas; procedure B; external;", "Label1 repeint",
                                    "Label2 repeint", "ferme", "fin lot"));
}

// Ten entries are already there, so the first run shows 11 rather than 1. Running the same file
// again appends an equal entry at index 11 beside the one at index 10: duplicates are not merged.
TEST(Analyse, CountIsThatOfTheWholeListAndFilesAppendAgain) {
  TJournal j;
  for (int i = 0; i < 10; ++i) j.liste.Append("deja");
  j.fichiers.fichiers["u.pas"].octets = "implementation\nfunction A; external;\n";
  j.Analyse("u.pas");
  EXPECT_EQ(j.label1.texte_, "11");
  j.Analyse("u.pas");
  EXPECT_EQ(j.label1.texte_, "12");
  EXPECT_EQ(j.liste.EntryAt(10), j.liste.EntryAt(11));
}

// With no "implementation" line nothing is appended, and then the count is not read and the labels
// are not touched either. The batch still opens and closes around the file.
TEST(Analyse, NoEntryLeavesTheLabelsAndStillEndsTheBatch) {
  TJournal j;
  j.fichiers.fichiers["u.pas"].octets = "unit u;\n";
  j.Analyse("u.pas");
  EXPECT_THAT(j.appels, ElementsAre("debut lot", "ouvre", "ferme", "fin lot"));
}

// The dot in the folder "b.c" must not confuse the search for the name, and the capitals of
// "Unit.Pas" are kept as given.
TEST(Analyse, FileNamePartIsTakenAfterTheLastSeparator) {
  TJournal j;
  const std::string chemin = std::string("a") + kSeparateur + "b.c" + kSeparateur + "Unit.Pas";
  j.fichiers.fichiers[chemin].octets = "implementation\nfunction A; external;\n";
  j.fichiers.fichiers["seul.pas"].octets = "implementation\nfunction A; external;\n";
  j.Analyse(chemin);
  j.Analyse("seul.pas");
  EXPECT_THAT(EntreesDe(j.liste), ElementsAre("Unit Unit.Pas; function A; external;",
                                              "Unit seul.pas; function A; external;"));
}

// An entry is one line of the list, so a line end taken from the file name would split it. Each LF
// or CR becomes one "?", in the entry and in Label2 alike, while the file itself is still opened
// under its unchanged name.
TEST(Analyse, AFileNameHoldingALineEndStillGivesOneEntryPerDeclaration) {
  TJournal j;
  j.fichiers.fichiers["a\nb\r.pas"].octets = "implementation\nfunction A; external;\n";
  j.Analyse("a\nb\r.pas");
  EXPECT_THAT(EntreesDe(j.liste), ElementsAre("Unit a?b?.pas; function A; external;"));
  EXPECT_EQ(j.label2.texte_, "Unit a?b?.pas; function A; external;");
}

// The batch begins before the opening, so the error must pass through code that ends it: "fin lot"
// is still expected. There is no "ferme", since no file was obtained.
TEST(Analyse, MissingFileRaisesCodeTwoInsideTheBatch) {
  TJournal j;
  try {
    j.Analyse("absent.pas");
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), 2);
    EXPECT_STREQ(e.what(), "Fichier introuvable");
  }
  EXPECT_THAT(j.appels, ElementsAre("debut lot", "ouvre", "fin lot"));
}

TEST(Analyse, ReadFailureKeepsWhatWasAppendedAndReleasesTheFile) {
  TJournal j;
  const std::string source = "implementation\nfunction A; external;\nfunction B; external;\n";
  // The first line takes 15 bytes and the first declaration 22 with its line end, 37 together. A
  // failure at 40 therefore falls three bytes into the second declaration: A is complete and
  // appended, and the beginning of B must not become an entry.
  j.fichiers.fichiers["u.pas"] = {source, 0, 40};
  EXPECT_THROW(j.Analyse("u.pas"), EInOutError);
  EXPECT_THAT(EntreesDe(j.liste), ElementsAre("Unit u.pas; function A; external;"));
  EXPECT_EQ(j.fichiers.ouverts, 0);
  EXPECT_EQ(j.appels.back(), "fin lot");
  EXPECT_FALSE(j.liste.EnMiseAJour());
  EXPECT_EQ(j.label1.texte_, "1");

  j.fichiers.fichiers["u.pas"].echecApres = SIZE_MAX;  // nothing of the failure is kept
  j.Analyse("u.pas");
  // One entry kept from the failed run plus two from the complete one.
  EXPECT_EQ(j.liste.Count(), 3u);
}

TEST(Analyse, AFailedAppendEndsTheExtractionTheSameWay) {
  TJournal j;
  // "Unit u.pas; function A; external;" is 33 bytes long, so the first entry fits in 40 and the
  // second, just as long, does not. The error thus comes from the list while the file is open, and
  // the file must be closed and the batch ended all the same.
  j.liste.SetCapacity(40);
  j.fichiers.fichiers["u.pas"].octets =
      "implementation\nfunction A; external;\nfunction B; external;\n";
  try {
    j.Analyse("u.pas");
    FAIL() << "no error";
  } catch (const EListeErreur& e) {
    EXPECT_STREQ(e.what(), "Erreur d'insertion de ligne RichEdit");
  }
  EXPECT_EQ(j.liste.Count(), 1u);
  EXPECT_EQ(j.fichiers.ouverts, 0);
  EXPECT_FALSE(j.liste.EnMiseAJour());
}

struct CasMessage : test::TCas {
  int code;
  const char* message;
};

class MessageTest : public ::testing::TestWithParam<CasMessage> {};

TEST_P(MessageTest, CodeChoosesTheMessage) {
  // The expected text is made a std::string so that the characters are compared and not two
  // pointers. The temporary exception lives until the end of the whole expression, so the pointer
  // from what() is still valid during the comparison.
  EXPECT_EQ(EInOutError(GetParam().code).what(), std::string(GetParam().message));
  EXPECT_EQ(EInOutError(GetParam().code).Code(), GetParam().code);
}

// Accented letters are written as single bytes, such as \xE9, so the messages are compared byte
// for byte whatever the encoding of the source. A code without a message of its own, 0 included,
// has its number put into the generic one: 32 gives "Erreur E/S 32".
INSTANTIATE_TEST_SUITE_P(
    Table, MessageTest,
    ::testing::Values(
        CasMessage{"Code2SaysFileNotFound", 2, "Fichier introuvable"},
        CasMessage{"Code3SaysBadFileName", 3, "Nom de fichier incorrect"},
        CasMessage{"Code4SaysTooManyOpenFiles", 4, "Trop de fichiers ouverts"},
        CasMessage{"Code5SaysAccessDenied", 5, "Acc\xE8s au fichier refus\xE9"},
        CasMessage{"Code8SaysOutOfMemory", 8, "M\xE9moire insuffisante"},
        CasMessage{"Code100SaysReadPastTheEnd", 100, "Lecture au-del\xE0 de la fin de fichier"},
        CasMessage{"Code101SaysDiskFull", 101, "Disque plein"},
        CasMessage{"Code106SaysBadNumericInput", 106, "Saisie num\xE9rique incorrecte"},
        CasMessage{"Code32GetsTheGenericMessage", 32, "Erreur E/S 32"},
        CasMessage{"Code21GetsTheGenericMessage", 21, "Erreur E/S 21"},
        CasMessage{"Code0GetsTheGenericMessage", 0, "Erreur E/S 0"}),
    test::NomDeCas());

}  // namespace
}  // namespace vorsil
