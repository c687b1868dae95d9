// The vorsil command-line tool, run as a process: harvest output, exit
// codes, messages and the search over list files and standard input.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "DossierTemporaire.h"
#include "FichierListe.h"
#include "FichiersNonReguliers.h"
#include "OutilsTest.h"
#include "PanneMemoire.h"

namespace vorsil {
namespace {

using test::LitFichier;
using test::TDossierTemporaire;
using namespace std::string_literals;

// Runs the built vorsil program through the shell and checks its exit code and the exact bytes of
// its two outputs, which TResultat carries. Lance gives it a file as standard input;
// LanceSurTerminal gives it a pseudo-terminal, because colours, escaping and the default list
// depend on one. Most tests are tables whose rows hold the arguments and the expected result. Rows
// may contain placeholders such as "%s", "%l" or "%t", replaced once the temporary folder exists.
// A harvest returns 1 when it fails under way and 2 when it cannot start; a search returns 1 when
// nothing matches and 2 on an error.
struct TResultat {
  int code;
  std::string sortie;
  std::string erreurs;
};

// Runs vorsil with `arguments` (already quoted for the shell) and `entree`
// on its standard input, for at most 60 s. Its standard output goes to a
// file read back, or where `redirection` says (">/dev/full", ">&-"). The
// shell runs `avant` first (a limit such as "ulimit -v 100000").
TResultat Lance(const std::string& arguments, const std::string& entree = "",
                const std::string& redirection = "", const std::string& avant = "true") {
  // A folder for this run alone, apart from the one the test works on, so that the captured files
  // never turn up in a harvested tree.
  TDossierTemporaire t;
  t.Ecrit("entree", entree);
  // With a redirection of its own the run creates no "sortie" file, and the `sortie` field then
  // holds the "<absent>" that LitFichier gives for a missing file.
  const std::string sortie = redirection.empty() ? " >" + (t / "sortie") : " " + redirection;
  // `avant` runs in the same shell that `exec` then replaces, so a limit, an exported variable or
  // a change of folder set there holds for the tool. A run stopped by `timeout` after 60 s returns
  // 124, so a hang shows as a wrong exit code.
  const std::string commande = avant + "; exec timeout 60 " + VORSIL_EXE + " " + arguments + " <" +
                               (t / "entree") + sortie + " 2>" + (t / "erreurs");
  const int etat = std::system(commande.c_str());
  // -1 stands for a run ended by a signal, which no test expects as a code. The two files are read
  // before the temporary folder goes out of scope.
  return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, LitFichier(t / "sortie"),
          LitFichier(t / "erreurs")};
}

// Single quotes make the shell take spaces, dollar signs, semicolons and line feeds as plain text,
// and keep an empty string as an argument. This holds for text without a single quote of its own.
std::string Q(const std::string& s) {
  return "'" + s + "'";
}

class OutilTest : public ::testing::Test {
 protected:
  // The three files cover a source at the root with LF line ends, one in a subfolder with CR LF,
  // and a text file. The text file holds a declaration as well, so it would show in the output if
  // the harvest read files by content and not by extension.
  OutilTest() {
    t.Ecrit("src/a.pas", "unit a;\nimplementation\nfunction MoveFileA; external 'k';\n");
    t.Ecrit("src/sub/b.pas", "implementation\r\nprocedure Beep; external;\r\n");
    t.Ecrit("src/sub/c.txt", "implementation\nprocedure Ignore; external;\n");
  }
  TDossierTemporaire t;
};

TEST_F(OutilTest, HarvestWritesTheListFileToStandardOutputOrAFile) {
  // An entry names the file without its folder and ends with CR LF, whatever line ends the source
  // uses. The folder's own files come before those of its subfolders.
  const std::string attendu =
      "Unit a.pas; function MoveFileA; external 'k';\r\nUnit b.pas; procedure Beep; external;\r\n";
  const TResultat r = Lance("harvest " + Q(t / "src"));
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, attendu);
  EXPECT_EQ(r.erreurs, "") << "no progress when standard error is not a terminal";
  // The slash at the end of the folder must not change the result, and -o must put in the file the
  // same bytes that standard output gets.
  EXPECT_EQ(Lance("harvest " + Q(t / "src/") + " -o " + Q(t / "l.txt")).code, 0);
  EXPECT_EQ(LitFichier(t / "l.txt"), attendu);
}

TEST_F(OutilTest, HarvestFailureKeepsTheEntriesFoundSoFar) {
  t.Ecrit("src/z/d.pas", "implementation\nfunction Z; external;\n");
  // A dangling link that matches fails to open: code 2, and the walk ends
  // there, before sub/b.pas and z/d.pas.
  ASSERT_EQ(::symlink("nulle-part", (t / "src/sub/absent.pas").c_str()), 0);
  const TResultat r = Lance("harvest " + Q(t / "src"));
  // The code is 1 although an entry was written: partial output does not count as success.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.sortie, "Unit a.pas; function MoveFileA; external 'k';\r\n");
  EXPECT_THAT(r.erreurs, ::testing::HasSubstr("absent.pas: Fichier introuvable"));
}

// Finding nothing is a success for a harvest, whereas a search that finds nothing returns 1.
TEST_F(OutilTest, HarvestOfAFolderWithoutSourcesIsEmpty) {
  const TResultat r = Lance("harvest " + Q(t.Cree("vide")));
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "");
}

struct CasDossier : test::TCas {
  std::function<std::string(const TDossierTemporaire&)> dossier;
  const char* message;  // "%s" stands for the folder
};

class DossierRefuseTest : public ::testing::TestWithParam<CasDossier> {};

// A folder the harvest cannot start from is named, exit 2, and nothing is
// written: neither the output file nor standard output.
TEST_P(DossierRefuseTest, IsNamedAndNothingIsWritten) {
  TDossierTemporaire t;
  const std::string dossier = GetParam().dossier(t);
  std::string attendu = GetParam().message;
  // The message must contain "%s", since replace would throw on a position that was not found.
  // This is why the row for an empty name also ends with it: there it is replaced by nothing.
  attendu.replace(attendu.find("%s"), 2, dossier);
  TResultat r = Lance("harvest " + Q(dossier) + " -o " + Q(t / "l.txt"));
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.erreurs, "vorsil: " + attendu + "\n");
  // "<absent>" is how LitFichier reports a file that does not exist, so this proves that the
  // output file was not even created, which an empty file would not.
  EXPECT_EQ(LitFichier(t / "l.txt"), "<absent>");
  r = Lance("harvest " + Q(dossier));
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.sortie, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DossierRefuseTest,
    ::testing::Values(
        CasDossier{"Empty", [](const auto&) { return std::string(); }, "Nom de dossier vide%s"},
        CasDossier{"Missing", [](const auto& t) { return t / "nulle-part"; },
                   "Dossier introuvable : %s"},
        CasDossier{"AFile", [](const auto& t) { return t.Ecrit("a.pas", "implementation\n"); },
                   "Dossier introuvable : %s"},
        CasDossier{"ALinkToNothing",
                   [](const auto& t) {
                     // EXPECT and not ASSERT, because ASSERT contains a plain `return` and does
                     // not compile in a lambda that returns a value.
                     EXPECT_EQ(::symlink("absent", (t / "lien").c_str()), 0);
                     return t / "lien";
                   },
                   "Dossier introuvable : %s"}),
    test::NomDeCas());

TEST_F(OutilTest, SaveFailureIsReported) {
  const TResultat r = Lance("harvest " + Q(t / "src") + " -o " + Q(t / "absent/l.txt"));
  // 1 and not 2: the folder to harvest is valid, and the failure comes when the list is saved.
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.erreurs, ::testing::HasSubstr("Impossible de créer le fichier"));
}

struct CasUsage : test::TCas {
  const char* arguments;
  int code;
};

class UsageTest : public ::testing::TestWithParam<CasUsage> {};

TEST_P(UsageTest, BadArgumentsPrintTheUsage) {
  const TResultat r = Lance(GetParam().arguments);
  EXPECT_EQ(r.code, GetParam().code);
  // Help that was asked for goes to standard output with code 0. After a wrong command line the
  // same text goes to standard error, so that it does not mix with output sent to a file.
  const std::string& texte = r.code == 0 ? r.sortie : r.erreurs;
  EXPECT_THAT(texte, ::testing::HasSubstr("Usage :"));
}

// The names a, b, c and inc need not exist. A wrong command line must be refused with the usage
// before any folder is looked for, or the message would be about a missing folder instead.
INSTANTIATE_TEST_SUITE_P(
    Table, UsageTest,
    ::testing::Values(
        CasUsage{"NoArgumentIsAnError", "", 2}, CasUsage{"AnUnknownCommandIsAnError", "inconnu", 2},
        CasUsage{"HarvestWithoutAFolderIsAnError", "harvest", 2},
        CasUsage{"HarvestWithTwoFoldersIsAnError", "harvest a b", 2},
        CasUsage{"AnOutputOptionWithoutAFileIsAnError", "harvest a -o", 2},
        CasUsage{"SearchWithoutAWordIsAnError", "search", 2},
        CasUsage{"SearchWithThreeArgumentsIsAnError", "search a b c", 2},
        CasUsage{"TheShortHelpSucceeds", "-h", 0}, CasUsage{"TheLongHelpSucceeds", "--help", 0},
        CasUsage{"HelpWithAnArgumentIsAnError", "-h extra", 2},
        CasUsage{"HelpBeforeACommandIsAnError", "--help harvest", 2},
        CasUsage{"AnUnknownHarvestOptionIsAnError", "harvest -x a", 2},
        CasUsage{"HarvestWithTwoFoldersAroundDashesIsAnError", "harvest a -- b", 2},
        CasUsage{"HarvestWithOnlyDashesIsAnError", "harvest --", 2},
        CasUsage{"AnUnknownSearchOptionIsAnError", "search -x a", 2},
        CasUsage{"SearchWithOnlyDashesIsAnError", "search --", 2},
        CasUsage{"AnUnknownColourWordIsAnError", "search --color=maybe a", 2},
        CasUsage{"TheColourOptionWithoutAWordIsAnError", "search --color", 2},
        CasUsage{"UnitsAndJsonTogetherAreAnError", "search --units --json a", 2},
        CasUsage{"TheWordOptionTwiceIsAnError", "search -w --word a", 2},
        CasUsage{"TheColourOptionTwiceIsAnError", "search --color=never --color=always a", 2},
        CasUsage{"SearchWithThreeOperandsAroundAnOptionIsAnError", "search a b -w c", 2},
        CasUsage{"AnIncludeFolderWithoutTheCompleteHarvestIsAnError", "harvest -I inc a", 2},
        CasUsage{"AnIncludeOptionWithoutAFolderIsAnError", "harvest --all a -I", 2},
        CasUsage{"TheCompleteHarvestOptionTwiceIsAnError", "harvest --all --all a", 2}),
    test::NomDeCas());

// The complete harvest of a unit, its include folder and a .pp unit, with
// a missing include named on standard error; the same bytes on every
// number of threads; the default harvest of the same tree unchanged.
TEST(OutilComplet, HarvestAllKeepsEveryExternalRoutineOnceAndNamesWhatItCouldNotInclude) {
  TDossierTemporaire t;
  // Two comments in this unit look alike: "{$i func.inc}" includes a file, while "{$I+}" is a
  // compiler switch and must not be reported as a missing include. The external clause of
  // GetTickCount is on a line of its own and must be joined to its declaration.
  t.Ecrit("src/win/windows.pp",
          "unit windows;\ninterface\n{$i func.inc}\n{$I+}\n{$i absent.inc}\n"
          "function GetTickCount: DWORD; stdcall;\n  external 'kernel32';\nimplementation\nend.\n");
  // func.inc is in neither the unit's folder nor the harvested tree, so it is found through -I
  // alone. It declares CreateFileA twice, the second time inside a condition, and the list must
  // keep one.
  t.Ecrit("inc/func.inc",
          "function CreateFileA(lpFileName: LPCSTR): HANDLE; stdcall; external 'kernel32' name "
          "'CreateFileA';\n{$ifdef x}function CreateFileA(lpFileName: LPCSTR): HANDLE; stdcall; "
          "external 'kernel32' name 'CreateFileA';{$endif}\n");
  t.Ecrit("src/a.pas", "unit a;\nimplementation\nfunction MoveFileA; external 'k';\n");
  // A routine from an include file is listed under the unit that includes it, windows.pp, and not
  // under func.inc. It comes before GetTickCount, as the include does in the source.
  const std::string attendu =
      "Unit a.pas; function MoveFileA; external 'k';\r\n"
      "Unit windows.pp; function CreateFileA(lpFileName: LPCSTR): HANDLE; stdcall; external "
      "'kernel32' name 'CreateFileA';\r\n"
      "Unit windows.pp; function GetTickCount: DWORD; stdcall; external 'kernel32';\r\n";
  // Files finish in an unpredictable order when several threads read them, so the output has to be
  // put back in the order of the walk to be the same for 1 and for 8.
  for (const char* travaux : {"1", "8"}) {
    const TResultat r =
        Lance("harvest --all -I " + Q(t / "inc") + " --jobs " + travaux + " " + Q(t / "src"));
    // The missing include is named on standard error but does not make the harvest fail.
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, attendu) << travaux;
    EXPECT_EQ(r.erreurs, "vorsil: " + (t / "src/win/windows.pp") +
                             ": fichier inclus introuvable : absent.inc\n");
  }
  // Without --all, windows.pp contributes nothing and no missing include is looked for.
  EXPECT_EQ(Lance("harvest " + Q(t / "src")).sortie,
            "Unit a.pas; function MoveFileA; external 'k';\r\n");
}

TEST_F(OutilTest, SearchPrintsTheMatchesEachWithOneLf) {
  // The three lines end with CR LF, LF and CR alone. Each must be seen as a line of its own, and
  // each match is printed with one LF in place of its own ending.
  const std::string liste =
      t.Ecrit("l.txt", "Unit a.pas; MoveFileA\r\nUnit b.pas; Beep\nUnit c.pas; REMOVE\r");
  TResultat r = Lance("search move " + Q(liste));
  EXPECT_EQ(r.code, 0);
  // The search ignores case and looks inside words: "move" is found in MoveFileA and in REMOVE.
  EXPECT_EQ(r.sortie, "Unit a.pas; MoveFileA\nUnit c.pas; REMOVE\n");
  r = Lance("search nothing " + Q(liste));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.sortie, "");
  r = Lance("search beep -", "x\r\nUnit b.pas; Beep");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.sortie, "Unit b.pas; Beep\n");
  // The `s` suffix makes a std::string that keeps the NUL in the middle; a plain literal would
  // stop at "Be". With no file named, the list is read from standard input, as it is with "-"
  // above.
  r = Lance("search beep", "Unit b.pas; Be\0ep"s);
  EXPECT_EQ(r.sortie, "Unit b.pas; Beep\n") << "NUL dropped as a load drops it";
  // An empty text matches no line, so the result is 1, as for a text that is not found, and not
  // the whole list.
  r = Lance("search ''", "a");
  EXPECT_EQ(r.code, 1);
}

TEST_F(OutilTest, SearchOfAMissingFileIsAnError) {
  const TResultat r = Lance("search move " + Q(t / "absent.txt"));
  // 2 tells a script that the search could not be done, where 1 means that it was done and found
  // nothing.
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.erreurs,
              ::testing::HasSubstr("Impossible d'ouvrir le fichier " + (t / "absent.txt")));
}

struct CasChemin : test::TCas {
  std::string fichier;  // bytes of a file name
  std::string montre;   // how the message shows it
};

class CheminDansMessageTest : public ::testing::TestWithParam<CasChemin> {};

// Only the program's own text goes through the Windows-1252 table: a
// path's bytes go out as they are, its control characters escaped.
TEST_P(CheminDansMessageTest, ShowsThePathsBytesAndEscapesControls) {
  TDossierTemporaire t;
  const CasChemin& cas = GetParam();
  // The file is never created: the failure to open it is enough to have its name printed in the
  // message.
  TResultat r = Lance("search x " + Q(t / cas.fichier));
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.erreurs,
            "vorsil: Impossible d'ouvrir le fichier " + t.Chemin() + "/" + cas.montre + "\n");
  // The harvest names the source file that ended it.
  ASSERT_EQ(::symlink("absent", (t / (cas.fichier + ".pas")).c_str()), 0);
  // The same name with ".pas" is now a dangling link, so the harvest fails on it and its message
  // shows the path by the other route.
  r = Lance("harvest " + Q(t.Chemin()));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.erreurs, "vorsil: " + t.Chemin() + "/" + cas.montre + ".pas: Fichier introuvable\n");
}

// The byte 0x9B is a control when it stands alone but part of a character inside a valid UTF-8
// sequence, so escaping has to follow the sequences. In E2 80 9B it is kept; in E2 9B the third
// byte is missing, so 9B is escaped and E2 kept. C2 9B is valid but encodes the control U+009B, so
// both bytes are escaped. C1 never begins a valid sequence and does not shield the byte after it.
INSTANTIATE_TEST_SUITE_P(
    Table, CheminDansMessageTest,
    ::testing::Values(CasChemin{"Utf8", "d\xC3\xA9j\xC3\xA0", "d\xC3\xA9j\xC3\xA0"},
                      CasChemin{"Latin1", "d\xE9j\xE0", "d\xE9j\xE0"},
                      CasChemin{"Escape", "a\x1b]0;titre\x07z", "a\\x1b]0;titre\\x07z"},
                      CasChemin{"CrLfTab", "a\rb\nc\td", "a\\rb\\nc\\td"},
                      CasChemin{"C1Control",
                                "a\xC2\x9B"
                                "31mb",
                                "a\\xc2\\x9b31mb"},
                      CasChemin{"Delete",
                                "a\x7F"
                                "b",
                                "a\\x7fb"},
                      CasChemin{"C1ByteAlone",
                                "a\x9B"
                                "31mb",
                                "a\\x9b31mb"},
                      CasChemin{"C1ByteAfterLatin1", "\xE9\x9B", "\xE9\\x9b"},
                      CasChemin{"C1ByteAfterAnOverlongLead", "\xC1\x9B", "\xC1\\x9b"},
                      CasChemin{"C1ByteEndingATruncatedSequence", "\xE2\x9B", "\xE2\\x9b"},
                      CasChemin{"Utf8WhoseLastByteIsInTheC1Range", "a\xE2\x80\x9B\xC3\x9B",
                                "a\xE2\x80\x9B\xC3\x9B"}),
    test::NomDeCas());

TEST_F(OutilTest, OwnTextIsConvertedToUtf8) {
  const TResultat r = Lance("harvest " + Q(t / "src") + " -o " + Q(t / "absent/l.txt"));
  // The whole line is compared, with the accent as the UTF-8 bytes C3 A9. The literal is split
  // after them because the e of "er" is a hexadecimal digit and would be read as part of the
  // escape.
  EXPECT_EQ(r.erreurs,
            "vorsil: Impossible de cr\xC3\xA9"
            "er le fichier " +
                (t / "absent/l.txt") + "\n");
}

TEST_F(OutilTest, DashAsOutputIsStandardOutput) {
  const TResultat r = Lance("harvest " + Q(t / "src") + " -o -");
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_THAT(r.sortie, ::testing::StartsWith("Unit a.pas;"));
  // The tool inherits the current folder of the test, so a file wrongly created under the name "-"
  // would be found here.
  EXPECT_EQ(LitFichier("-"), "<absent>");
}

TEST_F(OutilTest, AnEmptyFileNameIsAnError) {
  // Standard input holds a matching line on purpose: if the empty name were taken for no name at
  // all, the search would succeed and print it.
  const TResultat r = Lance("search move ''", "Unit a.pas; MoveFileA\r\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(r.erreurs, "vorsil: Nom de fichier vide\n");
}

struct CasSortieRatee : test::TCas {
  const char* arguments;  // "%s" stands for the sources, "%l" for a list file
  const char* redirection;
  int code;
};

// OutilTest already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class SortieRateeTest : public OutilTest, public ::testing::WithParamInterface<CasSortieRatee> {};

// Output that cannot be written is a failure: harvest 1, search and the
// help 2 (their code for an error), with the message on standard error.
TEST_P(SortieRateeTest, FailsWithItsCode) {
  std::string arguments = GetParam().arguments;
  if (const auto i = arguments.find("%s"); i != std::string::npos) {
    arguments.replace(i, 2, Q(t / "src"));
  }
  if (const auto i = arguments.find("%l"); i != std::string::npos) {
    // The list file is written when a row asks for it, so the harvest rows find in the temporary
    // folder just what the fixture put there.
    arguments.replace(i, 2, Q(t.Ecrit("l.txt", "Unit a.pas; MoveFileA\r\n")));
  }
  const TResultat r = Lance(arguments, "", GetParam().redirection);
  EXPECT_EQ(r.code, GetParam().code);
  EXPECT_THAT(r.erreurs, ::testing::HasSubstr("Erreur \xC3\xA0 l'enregistrement du flux"));
}

// Writing to /dev/full fails as on a disk without space, and ">&-" starts the program with
// standard output closed. The first failure may not appear until buffered output is flushed, so
// success can be reported only after that. The row with -o gives the device as a file name, which
// covers the saving of a file as well.
INSTANTIATE_TEST_SUITE_P(
    Table, SortieRateeTest,
    ::testing::Values(CasSortieRatee{"HarvestIntoAFullDisk", "harvest %s", ">/dev/full", 1},
                      CasSortieRatee{"HarvestIntoAClosedOutput", "harvest %s", ">&-", 1},
                      CasSortieRatee{"HarvestToAFullDevice", "harvest %s -o /dev/full", "", 1},
                      CasSortieRatee{"SearchIntoAFullDisk", "search move %l", ">/dev/full", 2},
                      CasSortieRatee{"SearchIntoAClosedOutput", "search move %l", ">&-", 2},
                      CasSortieRatee{"HelpIntoAFullDisk", "--help", ">/dev/full", 2},
                      CasSortieRatee{"HelpIntoAClosedOutput", "--help", ">&-", 2}),
    test::NomDeCas());

class ListeNonReguliereTest : public ::testing::TestWithParam<test::CasFichierNonRegulier> {};

// Search reads a regular file only; the others would block or never end.
TEST_P(ListeNonReguliereTest, IsRefusedAtOnce) {
  TDossierTemporaire t;
  const std::string chemin = GetParam().chemin(t);
  // Opening a FIFO that has no writer blocks, and some devices never come to an end. If the tool
  // tried to read one, the time limit in Lance would end the run with another code instead of
  // holding up the test program.
  const TResultat r = Lance("search x " + Q(chemin));
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.erreurs, "vorsil: Impossible d'ouvrir le fichier " + chemin + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, ListeNonReguliereTest,
                         ::testing::ValuesIn(test::FichiersNonReguliers({
                             {"Folder", [](const auto& t) { return t.Chemin(); }},
                         })),
                         test::NomDeCas());

TEST_F(OutilTest, DoubleDashEndsTheOptions) {
  t.Ecrit("arbre/-o/a.pas", "implementation\nprocedure Tiret; external;\n");
  // The tool is started from inside "arbre" so that the folder can be given as the bare "-o". Any
  // longer path to it would not begin with a dash and would not test anything.
  TResultat r = Lance("harvest -- -o", "", "", "cd " + Q(t / "arbre"));
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "Unit a.pas; procedure Tiret; external;\r\n");
  // Options before the double dash still count, here --jobs with its value. What follows it is the
  // folder, even though it reads like an option.
  r = Lance("harvest --jobs 2 -- -o", "", "", "cd " + Q(t / "arbre"));
  EXPECT_EQ(r.sortie, "Unit a.pas; procedure Tiret; external;\r\n") << r.erreurs;
  const std::string liste =
      t.Ecrit("l.txt", "Unit a.pas; procedure x; external;\r\nUnit -w.pas; y\r\n");
  // After the double dash "-w" is the text to find. It occurs in the name of the second unit and
  // not in the first line; taken as an option it would leave the list's path as the text.
  r = Lance("search -- -w " + Q(liste));
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "Unit -w.pas; y\n");
  r = Lance("search -- --units " + Q(liste));
  EXPECT_EQ(r.code, 1) << "--units after -- is a text like any other";
}

// A list of the shapes --word, --units and --json tell apart.
const std::string kListeOptions =
    "Unit jwawinbase.pas; function MoveFileA; external kernel32 name 'MoveFileA';\r\n"
    "Unit jwawinbase.pas; function MoveFileExA; external kernel32 name 'MoveFileExA';\r\n"
    "Unit movefile.pas; procedure Copie; external;\r\n"
    "Unit windows.pas; function movefilea(a: PChar): BOOL; stdcall; external 'kernel32.dll';\r\n"
    "Unit jwawinbase.pas; function MoveFileWithProgressA; external kernel32;\r\n"
    "Unit \xC9t\xE9.pas; procedure MoveFile\xC9; external 'k' index 3;\r\n"
    "aaaa MoveFileA\r\n"
    "xaaay abab\r\n";

struct CasOptions : test::TCas {
  const char* arguments;  // before the list file
  int code;
  std::string sortie;
};

class OptionsRechercheTest : public ::testing::TestWithParam<CasOptions> {};

TEST_P(OptionsRechercheTest, PrintWhatTheOptionsAskFor) {
  TDossierTemporaire t;
  const std::string liste = t.Ecrit("l.txt", kListeOptions);
  const TResultat r = Lance(std::string(GetParam().arguments) + " " + Q(liste));
  EXPECT_EQ(r.code, GetParam().code) << r.erreurs;
  EXPECT_EQ(r.sortie, GetParam().sortie);
  EXPECT_EQ(r.erreurs, "");
}

// A few rows need a second look. \xC9 and \xE9 are one letter in two cases, but folding covers
// ASCII alone, so "movefile\xE9" finds nothing. A match on a line without a unit prints nothing
// under --units and still returns 0. For colours, "aa" occurs in "aaaa" at 0, 1 and 2, and these
// overlapping matches become one run, whereas the two "ab" of "abab" merely touch and keep a run
// each.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsRechercheTest,
    ::testing::Values(
        CasOptions{"word: the routine of that name, any case, not the text inside another",
                   "search -w MOVEFILEA", 0,
                   "Unit jwawinbase.pas; function MoveFileA; external kernel32 name 'MoveFileA';\n"
                   "Unit windows.pas; function movefilea(a: PChar): BOOL; stdcall; external "
                   "'kernel32.dll';\n"},
        CasOptions{"word: a unit of that name is not a routine", "search --word movefile", 1, ""},
        CasOptions{"word: only ASCII letters fold", "search -w movefile\xE9", 1, ""},
        CasOptions{"word: an option after the text", "search MoveFileExA -w", 0,
                   "Unit jwawinbase.pas; function MoveFileExA; external kernel32 name "
                   "'MoveFileExA';\n"},
        CasOptions{"units: once each, in list order, without .pas", "search --units movefile", 0,
                   "jwawinbase\nmovefile\nwindows\n\xC9t\xE9\n"},
        CasOptions{"units with word", "search --units -w movefilea", 0, "jwawinbase\nwindows\n"},
        CasOptions{"units: an entry without a unit prints none", "search --units aaaa", 0, ""},
        CasOptions{"json: every field, null where the declaration gives none",
                   "search --json Copie", 0,
                   R"({"entry":"Unit movefile.pas; procedure Copie; external;","unit":"movefile",)"
                   R"("kind":"procedure","name":"Copie","library":null,"imported_name":null})"
                   "\n"},
        CasOptions{"json: windows-1252 bytes as utf-8", "search --json -w movefile\xC9", 0,
                   "{\"entry\":\"Unit \xC3\x89t\xC3\xA9.pas; procedure MoveFile\xC3\x89; external "
                   "'k' index 3;\",\"unit\":\"\xC3\x89t\xC3\xA9\",\"kind\":\"procedure\",\"name\":"
                   "\"MoveFile\xC3\x89\",\"library\":\"k\",\"imported_name\":null}\n"},
        CasOptions{"color always: every occurrence, any case", "search --color=always movefilea", 0,
                   "Unit jwawinbase.pas; function \x1b[1;31mMoveFileA\x1b[0m; external kernel32 "
                   "name '\x1b[1;31mMoveFileA\x1b[0m';\n"
                   "Unit windows.pas; function \x1b[1;31mmovefilea\x1b[0m(a: PChar): BOOL; "
                   "stdcall; external 'kernel32.dll';\n"
                   "aaaa \x1b[1;31mMoveFileA\x1b[0m\n"},
        CasOptions{"color always: overlapping occurrences are one run", "search --color always aa",
                   0,
                   "\x1b[1;31maaaa\x1b[0m MoveFileA\n"
                   "x\x1b[1;31maaa\x1b[0my abab\n"},
        CasOptions{"color always: occurrences side by side", "search --color always AB", 0,
                   "xaaay \x1b[1;31mab\x1b[0m\x1b[1;31mab\x1b[0m\n"},
        CasOptions{"color auto off a terminal", "search --color=auto -w copie", 0,
                   "Unit movefile.pas; procedure Copie; external;\n"},
        CasOptions{"color never", "search --color=never -w copie", 0,
                   "Unit movefile.pas; procedure Copie; external;\n"},
        CasOptions{"color always leaves units uncoloured", "search --color=always --units copie", 0,
                   "movefile\n"}),
    test::NomDeCas());

// Runs vorsil with a new pseudo-terminal as standard input, and as
// standard output too when `sortieTerminal` (what it shows is then the
// output, byte for byte: the terminal is raw). `frappe`, when given, is
// typed on the terminal first, which then keeps its line rules (Ctrl-D
// ends the input). `programme` is the path of the executable, `avant` as
// in Lance.
TResultat LanceSurTerminal(const std::string& programme, const std::string& arguments,
                           bool sortieTerminal, const std::string& avant = "true",
                           const std::string& frappe = "") {
  TDossierTemporaire t;
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test program.
  const int maitre = ::posix_openpt(O_RDWR | O_NOCTTY);
  EXPECT_GE(maitre, 0);
  EXPECT_EQ(::grantpt(maitre), 0);
  EXPECT_EQ(::unlockpt(maitre), 0);
  const std::string esclave = ::ptsname(maitre);
  // This descriptor is used to set the terminal up before the tool starts. It also stays open
  // until the output has been read: with one slave end open, the master reports "nothing more for
  // now" once it is empty, and not a hang-up.
  const int garde = ::open(esclave.c_str(), O_RDWR | O_NOCTTY);
  termios reglages{};
  EXPECT_EQ(::tcgetattr(garde, &reglages), 0);
  // In raw mode the terminal passes bytes through unchanged; otherwise it would turn each LF of
  // the output into CR LF. When something is typed, the line rules have to stay on, because they
  // are what makes Ctrl-D end the input.
  if (frappe.empty()) {
    ::cfmakeraw(&reglages);
    EXPECT_EQ(::tcsetattr(garde, TCSANOW, &reglages), 0);
  } else {
    // Typed before the program starts: the bytes wait in the terminal until standard input is
    // read.
    EXPECT_EQ(::write(maitre, frappe.data(), frappe.size()), static_cast<ssize_t>(frappe.size()));
  }
  const std::string sortie = sortieTerminal ? esclave : t / "sortie";
  const std::string commande = avant + "; exec timeout 60 " + programme + " " + arguments + " <" +
                               esclave + " >" + sortie + " 2>" + (t / "erreurs");
  const int etat = std::system(commande.c_str());
  std::string montre = sortieTerminal ? "" : LitFichier(sortie);
  // Nothing reads the master while the tool runs, so the output of a case must fit in the
  // terminal's buffer, or the tool would block until its time limit. Reading without blocking then
  // stops when the buffer is empty.
  if (sortieTerminal) {
    ::fcntl(maitre, F_SETFL, O_NONBLOCK);
    char tampon[4096];
    for (ssize_t n; (n = ::read(maitre, tampon, sizeof tampon)) > 0;) montre.append(tampon, n);
  }
  ::close(garde);
  ::close(maitre);
  return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, montre, LitFichier(t / "erreurs")};
}

struct CasCouleurTerminal : test::TCas {
  const char* environnement;
  const char* option;
  bool colore;
};

class CouleurTerminalTest : public ::testing::TestWithParam<CasCouleurTerminal> {};

TEST_P(CouleurTerminalTest, ColoursOnATerminalUnlessNoColorIsSet) {
  TDossierTemporaire t;
  const std::string liste = t.Ecrit("l.txt", "Unit b.pas; procedure Beep; external;\r\n");
  // The environment part is passed as `avant`, so the variable is set or removed in the very shell
  // that becomes the tool, whatever the test program itself has inherited.
  const TResultat r =
      LanceSurTerminal(VORSIL_EXE, std::string(GetParam().option) + " beep " + Q(liste), true,
                       GetParam().environnement);
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, GetParam().colore ? "Unit b.pas; procedure \x1b[1;31mBeep\x1b[0m; external;\n"
                                        : "Unit b.pas; procedure Beep; external;\n");
}

// NO_COLOR counts when it holds something: set but empty, it is as if not set. An explicit
// --color=always prevails over it, while "auto" behaves like giving no option.
INSTANTIATE_TEST_SUITE_P(
    Table, CouleurTerminalTest,
    ::testing::Values(CasCouleurTerminal{"auto by default", "unset NO_COLOR", "search", true},
                      CasCouleurTerminal{"auto", "unset NO_COLOR", "search --color=auto", true},
                      CasCouleurTerminal{"no color set", "export NO_COLOR=1", "search", false},
                      CasCouleurTerminal{"no color set but empty", "export NO_COLOR=", "search",
                                         true},
                      CasCouleurTerminal{"always despite no color", "export NO_COLOR=1",
                                         "search --color=always", true},
                      CasCouleurTerminal{"never", "unset NO_COLOR", "search --color=never", false}),
    test::NomDeCas());

// A unit whose file name and declaration hold bytes a terminal obeys: an
// OSC title, a blink, a C1 CSI alone; and a Windows-1252 letter.
const std::string kNomHostile = "\x1b]0;PWNED\x07.pas";
const std::string kDeclarationHostile = "function F\xE9; external 'k\x1b[5mblink\x9b';";
const std::string kEntreeHostile = "Unit " + kNomHostile + "; " + kDeclarationHostile;
// Each control becomes a backslash, an x and two hexadecimal digits, written as plain text. The
// \xE9 is a letter and goes out as its raw byte.
const std::string kEntreeEchappee =
    "Unit \\x1b]0;PWNED\\x07.pas; function F\xE9; external 'k\\x1b[5mblink\\x9b';";

// JSON escapes every control wherever it goes: a terminal and a file are
// given the same line.
const std::string kJsonHostile = R"({"entry":"Unit \u001b]0;PWNED\u0007.pas; function F)"
                                 "\xC3\xA9"
                                 R"(; external 'k\u001b[5mblink)"
                                 "\xE2\x80\xBA"
                                 R"(';","unit":"\u001b]0;PWNED\u0007","kind":"function","name":"F)"
                                 "\xC3\xA9"
                                 R"(","library":"k\u001b[5mblink)"
                                 "\xE2\x80\xBA"
                                 R"(","imported_name":null})"
                                 "\n";

struct CasSortieHostile : test::TCas {
  const char* arguments;  // "%l" stands for the list, "%s" for the sources
  std::string terminal;   // what a terminal is given
  std::string ailleurs;   // what a file is given
};

class SortieHostileTest : public ::testing::TestWithParam<CasSortieHostile> {};

// On a terminal, what comes from the list or the sources has its controls
// escaped as paths in messages are; to a file or a pipe, the bytes are as
// they are.
TEST_P(SortieHostileTest, IsEscapedOnATerminalAndKeptElsewhere) {
  TDossierTemporaire t;
  const std::string liste = t.Ecrit("l.txt", kEntreeHostile + "\r\n");
  // The same file name and declaration as in the list, this time as a real source, so that a
  // harvest must produce the entry that the search rows read from l.txt.
  t.Ecrit("src/" + kNomHostile, "implementation\nfunction F\xE9; external 'k\x1b[5mblink\x9b';\n");
  std::string arguments = GetParam().arguments;
  if (const auto i = arguments.find("%l"); i != std::string::npos)
    arguments.replace(i, 2, Q(liste));
  if (const auto i = arguments.find("%s"); i != std::string::npos) {
    arguments.replace(i, 2, Q(t / "src"));
  }
  // Standard input is a terminal both times; standard output alone changes, so this shows that the
  // output decides about escaping.
  for (const bool surTerminal : {true, false}) {
    const TResultat r = LanceSurTerminal(VORSIL_EXE, arguments, surTerminal);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, surTerminal ? GetParam().terminal : GetParam().ailleurs)
        << (surTerminal ? "on a terminal" : "to a file");
  }
  const std::string tube = "timeout 60 " + std::string(VORSIL_EXE) + " " + arguments +
                           " </dev/null 2>/dev/null | cat >" + Q(t / "tube");
  // The status of a pipeline is that of its last command, so this 0 speaks for `cat` alone. What
  // the tool did is checked through the file.
  ASSERT_EQ(std::system(tube.c_str()), 0);
  EXPECT_EQ(LitFichier(t / "tube"), GetParam().ailleurs) << "through a pipe";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SortieHostileTest,
    ::testing::Values(CasSortieHostile{"search", "search --color=never blink %l",
                                       kEntreeEchappee + "\n", kEntreeHostile + "\n"},
                      CasSortieHostile{
                          "search in colour", "search --color=always blink %l",
                          "Unit \\x1b]0;PWNED\\x07.pas; function F\xE9; external 'k\\x1b[5m"
                          "\x1b[1;31mblink\x1b[0m\\x9b';\n",
                          "Unit " + kNomHostile +
                              "; function F\xE9; external 'k\x1b[5m"
                              "\x1b[1;31mblink\x1b[0m\x9b';\n"},
                      CasSortieHostile{"units", "search --units blink %l", "\\x1b]0;PWNED\\x07\n",
                                       "\x1b]0;PWNED\x07\n"},
                      CasSortieHostile{"json, escaped everywhere", "search --json blink %l",
                                       kJsonHostile, kJsonHostile},
                      CasSortieHostile{"harvest to standard output", "harvest %s",
                                       kEntreeEchappee + "\r\n", kEntreeHostile + "\r\n"}),
    test::NomDeCas());

// A copy of the tool in a folder of its own, to put a prepared list
// beside it or not.
class ListeDuProgrammeTest : public ::testing::Test {
 protected:
  ListeDuProgrammeTest() : programme(t.Cree("bin") + "/vorsil-copie") {
    // A real copy and not a link, because the tool looks for the list beside the program that a
    // link leads to. Beside VORSIL_EXE itself a prepared list may or may not exist, which would
    // make the second test depend on the build.
    std::filesystem::copy_file(VORSIL_EXE, programme);
  }
  // Must stay declared before `programme`, whose initialiser creates the "bin" folder in it:
  // members are initialised in the order of their declaration.
  TDossierTemporaire t;
  const std::string programme;
};

TEST_F(ListeDuProgrammeTest, OnATerminalTheSearchReadsThePreparedListBesideTheProgram) {
  t.Ecrit("bin/Vorsil.txt",
          "Unit a.pas; function MoveFileA; external;\r\nUnit b.pas; procedure Beep; external;\r\n");
  // No list is named, and standard input is a terminal while standard output is a file. It is the
  // input that makes the search turn to Vorsil.txt.
  TResultat r = LanceSurTerminal(Q(programme), "search move", false);
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "Unit a.pas; function MoveFileA; external;\n");
  // Through a link, the list is the one beside the program itself.
  ASSERT_EQ(::symlink(programme.c_str(), (t / "lien").c_str()), 0);
  r = LanceSurTerminal(Q(t / "lien"), "search -w beep", false);
  EXPECT_EQ(r.sortie, "Unit b.pas; procedure Beep; external;\n") << r.erreurs;
  // From a pipe, or with "-", standard input is read as before.
  r = Lance("search move", "Unit c.pas; function MoveFileW; external;\r\n");
  EXPECT_EQ(r.sortie, "Unit c.pas; function MoveFileW; external;\n");
  // The typed line ends with LF before the \x04, because Ctrl-D means end of input when it comes
  // at the start of a line; after other characters it would just hand over what was typed.
  // Vorsil.txt also has a "move" line, so reading the wrong source would show.
  r = LanceSurTerminal(Q(programme), "search move -", false, "true",
                       "Unit z.pas; function MoveZ; external;\n\x04");
  EXPECT_EQ(r.sortie, "Unit z.pas; function MoveZ; external;\n")
      << "'-' is standard input even on a terminal";
}

TEST_F(ListeDuProgrammeTest, WithoutAPreparedListTheMessageSaysWhatToDo) {
  // Nothing was put beside the copy, so the message must give the full path where the list was
  // expected. Waiting for someone to type a list would end at the time limit instead.
  const TResultat r = LanceSurTerminal(Q(programme), "search move", false);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(r.erreurs,
            "vorsil: Aucune liste pr\xC3\xA9par\xC3\xA9"
            "e dans le dossier du programme : " +
                (t / "bin/Vorsil.txt") +
                "\nvorsil: nommez le FICHIER de la liste, ou - pour lire l'entr\xC3\xA9"
                "e standard\n");
}

struct CasLecteurParti : test::TCas {
  const char* arguments;  // "%s" stands for the sources, "%l" for a list file
};

class LecteurPartiTest : public OutilTest, public ::testing::WithParamInterface<CasLecteurParti> {};

// A reader that closes the pipe after one byte: the program ends without
// a word and with success, as the reader had what it wanted.
TEST_P(LecteurPartiTest, EndsQuietly) {
  std::string declarations = "implementation\n";
  std::string liste;
  // About 55 bytes an entry times 20000 makes more than a megabyte, far above the 64 KiB that a
  // Linux pipe usually holds. The tool is therefore still writing when `head` leaves, and cannot
  // finish into the buffer unnoticed. The JSON row keeps the numbers that contain "P1", which are
  // 11111 of them.
  for (int i = 0; i < 20000; ++i) {
    declarations += "procedure P" + std::to_string(i) + "; external 'bibliotheque';\n";
    liste += "Unit a.pas; procedure P" + std::to_string(i) + "; external 'bibliotheque';\r\n";
  }
  t.Ecrit("gros/a.pas", declarations);
  std::string arguments = GetParam().arguments;
  if (const auto i = arguments.find("%s"); i != std::string::npos) {
    arguments.replace(i, 2, Q(t / "gros"));
  }
  if (const auto i = arguments.find("%l"); i != std::string::npos) {
    arguments.replace(i, 2, Q(t.Ecrit("l.txt", liste)));
  }
  // The pipeline gives the status of `head`, so the tool's own code is written to a file by the
  // `echo` inside the braces. That file is not the pipe, so the code is recorded even though the
  // reader has gone.
  const std::string commande = "{ timeout 60 " + std::string(VORSIL_EXE) + " " + arguments +
                               " </dev/null 2>" + Q(t / "erreurs") + "; echo $? >" + Q(t / "code") +
                               "; } | head -c1 >/dev/null";
  ASSERT_EQ(std::system(commande.c_str()), 0);
  EXPECT_EQ(LitFichier(t / "code"), "0\n");
  EXPECT_EQ(LitFichier(t / "erreurs"), "");
}

INSTANTIATE_TEST_SUITE_P(Table, LecteurPartiTest,
                         ::testing::Values(CasLecteurParti{{"harvest"}, "harvest %s"},
                                           CasLecteurParti{{"search"}, "search bibliotheque %l"},
                                           CasLecteurParti{{"json"}, "search --json P1 %l"}),
                         test::NomDeCas());

// --word and --units over the whole prepared list agree with a reading of
// its own: a pattern on each line for the routine's name, the file name up
// to "; " for the unit, less its ".pas", ".pp" or ".p".
class ListePrepareeOutilTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ListePrepareeOutilTest, WordAndUnitsAgreeWithAPlainReadingOfEachLine) {
#ifndef VORSIL_LISTE_PREPAREE
  GTEST_SKIP() << "the prepared list is not built (VORSIL_PREPARED_LIST=OFF or a cross build)";
#else
  const std::string texte = GetParam();
  // The name must directly follow the keyword and its blanks, and be followed by a character that
  // cannot continue a name, or by the end of the line: "movefile" does not match "MoveFileA". The
  // text goes into the pattern unescaped, so the texts below are made of letters alone.
  const std::regex declare("^Unit [^;]*; (function|procedure)[ \\t]+" + texte + "([^A-Za-z0-9_]|$)",
                           std::regex::icase);
  std::string lignes, unites;
  std::set<std::string> vues;
  std::istringstream liste(LitFichier(VORSIL_LISTE_PREPAREE));
  for (std::string ligne; std::getline(liste, ligne);) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (std::regex_search(ligne, declare)) lignes += ligne + "\n";
    std::string plie = ligne;
    // The cast to unsigned char is needed because the list holds bytes above 0x7F, and
    // std::toupper is undefined for the negative values they would give as plain char.
    for (char& c : plie) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string cherche = texte;
    for (char& c : cherche) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // --units without -w takes a line that contains the text anywhere, so this is a different and
    // wider test than the regular expression above.
    if (plie.find(cherche) == std::string::npos) continue;
    // 5 is the length of "Unit ". In "Unit a.pas; x" the separator is at 10, so 10 - 5 = 5
    // characters are taken: "a.pas".
    std::string unite = ligne.substr(5, ligne.find("; ") - 5);
    for (const std::string extension : {".pas", ".pp", ".p"}) {
      // Strictly greater, so that a file named just ".pas" keeps its name instead of becoming
      // empty. At most one extension is taken off.
      if (unite.size() > extension.size() &&
          unite.compare(unite.size() - extension.size(), extension.size(), extension) == 0) {
        unite.resize(unite.size() - extension.size());
        break;
      }
    }
    // The set serves to recognise units already seen; the output string keeps them in the order of
    // the list, as the tool prints them.
    if (vues.insert(unite).second) unites += unite + "\n";
  }
  ASSERT_NE(unites, "") << "the text must be in the list for the check to mean something";
  TResultat r = Lance("search -w " + texte + " " + Q(VORSIL_LISTE_PREPAREE));
  EXPECT_EQ(r.sortie, lignes);
  // A text may occur in the list without being the full name of a routine. Then `lignes` is empty
  // and the expected code is 1, although --units with the same text finds something.
  EXPECT_EQ(r.code, lignes.empty() ? 1 : 0) << r.erreurs;
  r = Lance("search --units " + texte + " " + Q(VORSIL_LISTE_PREPAREE));
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, unites);
#endif
}

// The text itself becomes the name of the test. GoogleTest accepts letters, digits and underscores
// there and wants no name twice, which a new text has to respect.
INSTANTIATE_TEST_SUITE_P(Textes, ListePrepareeOutilTest,
                         ::testing::Values("MoveFileA", "movefile", "CreateFileW", "getprocaddress",
                                           "iconv", "Beep", "exp"),
                         [](const auto& info) { return std::string(info.param); });

struct CasCompletion : test::TCas {
  std::vector<std::string> mots;  // the command line, the last word being completed; "%t" a folder
  std::string propose;            // what the completion offers, sorted, one a line
};

class CompletionTest : public ::testing::TestWithParam<CasCompletion> {};

// The bash completion, sourced as the shell does, on a folder that holds
// the folder "dA" and the files "dB.txt" and "l.txt".
TEST_P(CompletionTest, OffersWhatTheCommandLineTakesThere) {
  TDossierTemporaire t;
  t.Cree("dA");
  t.Ecrit("dB.txt", "");
  t.Ecrit("l.txt", "");
  std::string mots;
  for (std::string mot : GetParam().mots) {
    // The folder's path is known once the test runs, so the table writes "%t" in its place. One
    // replacement a word is enough here; the expected text below can hold several, hence its loop.
    if (const auto i = mot.find("%t"); i != std::string::npos) mot.replace(i, 2, t.Chemin());
    mots += Q(mot) + " ";
  }
  std::string propose = GetParam().propose;
  for (std::size_t i; (i = propose.find("%t")) != std::string::npos;) {
    propose.replace(i, 2, t.Chemin());
  }
  // Does by hand what bash does on a Tab: fills COMP_WORDS with the words and COMP_CWORD with the
  // index of the one being completed, counted from 0, then calls the function and reads COMPREPLY.
  // Sorting in the C locale makes the order that of the bytes, so "--help" comes before "-h" and
  // "harvest" on every machine.
  const std::string script = "source " + Q(VORSIL_COMPLETION) + "; COMP_WORDS=(" + mots +
                             "); COMP_CWORD=" + std::to_string(GetParam().mots.size() - 1) +
                             "; _vorsil; for m in \"${COMPREPLY[@]}\"; do echo \"$m\"; done | "
                             "LC_ALL=C sort >" +
                             Q(t / "propose");
  // std::system uses `sh`, which may know neither arrays nor `source`, so bash is started by name.
  ASSERT_EQ(std::system(("bash -c " + Q(script)).c_str()), 0);
  EXPECT_EQ(LitFichier(t / "propose"), propose);
}

// Bash normally splits words at "=", so "--color=a" reaches the completion as the three words
// "--color", "=" and "a". The rows give them that way, and the completion has to count them as one
// option when it works out whether the text or the list file comes next.
INSTANTIATE_TEST_SUITE_P(
    Table, CompletionTest,
    ::testing::Values(
        CasCompletion{"the commands", {"vorsil", ""}, "--help\n-h\nharvest\nsearch\n"},
        CasCompletion{"a command begun", {"vorsil", "s"}, "search\n"},
        CasCompletion{"search options",
                      {"vorsil", "search", "--"},
                      "--\n--color=\n--json\n--units\n--word\n"},
        CasCompletion{
            "colour values after =", {"vorsil", "search", "--color", "=", "a"}, "always\nauto\n"},
        CasCompletion{"colour values after a space",
                      {"vorsil", "search", "--color", ""},
                      "always\nauto\nnever\n"},
        CasCompletion{"nothing for the text", {"vorsil", "search", "-w", ""}, ""},
        CasCompletion{"list files after the text",
                      {"vorsil", "search", "--color", "=", "never", "x", "%t/"},
                      "%t/dA\n%t/dB.txt\n%t/l.txt\n"},
        CasCompletion{"nothing after the list file", {"vorsil", "search", "x", "l.txt", ""}, ""},
        CasCompletion{"after -- a dash is the text", {"vorsil", "search", "--", "-"}, ""},
        CasCompletion{"after -- a dashed text then the file",
                      {"vorsil", "search", "--", "-w", "%t/l"},
                      "%t/l.txt\n"},
        CasCompletion{"harvest options",
                      {"vorsil", "harvest", "-"},
                      "--\n--all\n--include\n--jobs\n-I\n-o\n"},
        CasCompletion{"include folders", {"vorsil", "harvest", "--all", "-I", "%t/d"}, "%t/dA\n"},
        CasCompletion{"the folder after an include folder",
                      {"vorsil", "harvest", "--all", "--include", "%t", "%t/d"},
                      "%t/dA\n"},
        CasCompletion{"harvest folders only", {"vorsil", "harvest", "%t/d"}, "%t/dA\n"},
        CasCompletion{"harvest output file", {"vorsil", "harvest", "-o", "%t/l"}, "%t/l.txt\n"},
        CasCompletion{
            "nothing after the folder", {"vorsil", "harvest", "%t", "--jobs", "2", "%t/d"}, ""}),
    test::NomDeCas());

// The rows name how their list is made, so that a 64 MB list is built only
// by the test that reads it, not by every test program that starts.
struct CasLectureListe : test::TCas {
  std::size_t longueur;  // a matching line of that many bytes, then a short one
  int lignesCr;          // or that many lines ended by CR alone
};

// The list's bytes and what `search ok` prints for them.
struct TListeAttendue {
  std::string liste;
  std::string trouvee;
};

// A list with one matching line of `taille` bytes, then a short one.
TListeAttendue LigneLongue(std::size_t taille) {
  // The match stands at the very end of the long line, so it is missed if the line is cut
  // anywhere, and a line printed in part differs from what is expected.
  const std::string longue = "Unit a.pas; " + std::string(taille, 'a') + "ok";
  return {longue + "\r\nUnit z.pas; ok\r\n", longue + "\nUnit z.pas; ok\n"};
}

// `lignes` lines ended by CR alone, every other one matching.
TListeAttendue LignesFiniesParCr(int lignes) {
  TListeAttendue cas;
  for (int i = 0; i < lignes; ++i) {
    // For i = 0 the line is "Unit u.pas; ok 0", for i = 1 "Unit u.pas; no 1". Alternating them
    // shows whether two lines were run together, since a line without a match would then be
    // printed along with its neighbour.
    const std::string ligne =
        "Unit u.pas; " + std::string(i % 2 == 0 ? "ok " : "no ") + std::to_string(i);
    cas.liste += ligne + "\r";
    if (i % 2 == 0) cas.trouvee += ligne + "\n";
  }
  return cas;
}

TListeAttendue ListeDuCas(const CasLectureListe& cas) {
  // The number of CR lines chooses the kind of list; the length is used when that number is 0.
  return cas.lignesCr > 0 ? LignesFiniesParCr(cas.lignesCr) : LigneLongue(cas.longueur);
}

class LectureListeTest : public ::testing::TestWithParam<CasLectureListe> {};

// The list read from a file and from a pipe (which hands it over in small
// pieces) gives the same lines: a line far longer than any read, and lines
// whose ends are CR alone, are each found whole.
TEST_P(LectureListeTest, GivesEachLineWholeFromAFileAndFromAPipe) {
  TDossierTemporaire t;
  const TListeAttendue attendue = ListeDuCas(GetParam());
  const std::string liste = t.Ecrit("l.txt", attendue.liste);
  for (const std::string& source :
       {"timeout 60 " + std::string(VORSIL_EXE) + " search ok " + Q(liste),
        "cat " + Q(liste) + " | timeout 60 " + std::string(VORSIL_EXE) + " search ok"}) {
    const std::string commande = source + " >" + Q(t / "sortie") + " 2>" + Q(t / "erreurs");
    const int etat = std::system(commande.c_str());
    // In the second command the status is that of vorsil, the last program of the pipeline, so
    // this check holds for both sources.
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << source;
    EXPECT_EQ(LitFichier(t / "erreurs"), "") << source;
    const std::string sortie = LitFichier(t / "sortie");
    // Compared without printing them: the lines can be megabytes long.
    EXPECT_TRUE(sortie == attendue.trouvee)
        << source << ": " << sortie.size() << " bytes instead of " << attendue.trouvee.size()
        << ", " << std::count(sortie.begin(), sortie.end(), '\n') << " lines instead of "
        << std::count(attendue.trouvee.begin(), attendue.trouvee.end(), '\n');
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LectureListeTest,
    ::testing::Values(CasLectureListe{{"a 64 MB line"}, std::size_t{64} << 20, 0},
                      CasLectureListe{{"lines ended by CR alone"}, 0, 200000}),
    test::NomDeCas());

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves a huge range of addresses when a program starts, which a limit on
// virtual memory refuses. The tool would then stop before reaching the code under test. GCC
// defines this macro when compiling with -fsanitize=address.
constexpr bool kSousAsan = true;
#else
constexpr bool kSousAsan = false;
#endif

// A line longer than the memory the program may take: the French message
// at the command's boundary, the command's failure code.
TEST(OutilMemoire, RunningOutOfMemoryIsReportedInFrench) {
  if (kSousAsan) GTEST_SKIP() << "AddressSanitizer cannot run under a memory limit";
  if (test::SousValgrind()) GTEST_SKIP() << "Valgrind cannot run the tool under a memory limit";
  TDossierTemporaire t;
  // 200u << 20 is 209,715,200 bytes. `ulimit -v` below counts in KiB, so 150000 allows 153,600,000
  // bytes in all: enough to start the tool, but not to hold this one line.
  const std::string ligne(200u << 20, 'x');
  t.Ecrit("l.txt", ligne);
  // The long text is the name of a routine here, so the harvest has to hold it too and meets the
  // same limit while reading the source.
  t.Ecrit("src/a.pas", "implementation\nfunction " + ligne + " external;\n");
  const std::string limite = "ulimit -v 150000";
  TResultat r = Lance("search y " + Q(t / "l.txt"), "", "", limite);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.erreurs, "vorsil: M\xC3\xA9moire insuffisante\n");
  r = Lance("harvest " + Q(t / "src"), "", "", limite);
  // The same message as for the search, but with the harvest's own failure code: 1, where the
  // search gives 2.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.erreurs, "vorsil: M\xC3\xA9moire insuffisante\n");
}

}  // namespace
}  // namespace vorsil
