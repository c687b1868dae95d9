// The complete harvest's rule: every external routine of a unit and of the
// files it includes, over a tree built on disk.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DossierTemporaire.h"
#include "EtiquetteMuette.h"
#include "ListeApi.h"
#include "ListeSansDoublons.h"
#include "OutilsTest.h"
#include "Plateforme.h"
#include "RecolteArbre.h"
#include "RecolteComplete.h"

namespace vorsil {
namespace {

using test::TDossierTemporaire;
using ::testing::ElementsAreArray;

// A tree of files, the unit harvested, the entries it gives (without the
// "Unit u.pas; " prefix) and the warnings (genre letter + include name).
struct CasComplet : test::TCas {
  // The last two arguments default to empty, so a row that gives neither still states something:
  // no warning is expected, and no include folder is passed to the rule.
  CasComplet(const char* n, std::map<std::string, std::string> f, std::vector<std::string> e,
             std::vector<std::string> a = {}, std::vector<std::string> i = {})
      : TCas(n),
        fichiers(std::move(f)),
        entrees(std::move(e)),
        avertissements(std::move(a)),
        inclusions(std::move(i)) {}
  // Path under the temporary folder, mapped to the file's whole text. One of the paths must be
  // "u.pp" or "src/u.pas", since the test harvests no other unit.
  std::map<std::string, std::string> fichiers;
  // In the order the rule must append them. The comparison checks order and number, so an entry
  // expected twice is written twice.
  std::vector<std::string> entrees;
  // The first character is the kind: "igone.inc" is an include that was not found, "bself.inc" one
  // that leads back to itself.
  std::vector<std::string> avertissements;
  std::vector<std::string> inclusions;  // include folders, under the tree
};

// A list that keeps the entries and the warnings apart.
class TListeVue : public IListeOperations {
 public:
  void BeginUpdate() override {}
  void EndUpdate() override {}
  // The rule sends entries and warnings down the same channel, so this list has to tell them apart
  // before the test can compare each kind with its own column.
  void Append(std::string_view entree) override {
    // These are read only in the branch where the test below succeeded; for a plain entry they
    // hold nothing of use.
    TRecolteComplete::TAvertissement genre;
    std::string_view unite, nom;
    // A warning is stored as its kind's character followed by the include name. An entry loses its
    // prefix up to the first "; ": in "Unit u.pas; procedure A; external;" that is found at 10, so
    // the text kept starts at 12 and the later "; " stays. This relies on the prefix being there.
    if (TRecolteComplete::EstAvertissement(entree, genre, unite, nom))
      avertissements.push_back(std::string(1, static_cast<char>(genre)).append(nom));
    else
      entrees.emplace_back(entree.substr(entree.find("; ") + 2));
  }
  // Both vectors count, so a warning is one more element of the list as far as the rule can see.
  std::size_t Count() const override { return entrees.size() + avertissements.size(); }
  std::vector<std::string> entrees;
  std::vector<std::string> avertissements;
};

class RecolteComplete : public ::testing::TestWithParam<CasComplet> {};

TEST_P(RecolteComplete, FindsEachExternalRoutineOnceAsOneLine) {
  const CasComplet& cas = GetParam();
  TDossierTemporaire t;
  // The whole tree is on disk before the rule is built, so an include or a build file can be found
  // whatever its place in the map.
  for (const auto& [nom, texte] : cas.fichiers) t.Ecrit(nom, texte);
  auto listage = SystemeListageHote();
  auto ouvreur = OuvreurFichiersHote();
  std::vector<std::string> inclusions;
  // Rows name folders relative to the tree, whose place is known only now: "extra" becomes a full
  // path under the temporary folder.
  for (const std::string& i : cas.inclusions) inclusions.push_back(t / i);
  // The root of the tree is passed along with the user's folders. In the row with a build file,
  // src/Makefile.fpc leads to ../win/wininc, which is outside the unit's folder but still under
  // this root.
  TRecolteComplete regle(inclusions, t / "", *listage);
  TListeVue liste;
  TEtiquetteMuette compte, derniere;
  // A row that writes "u.pp" has it harvested from the top of the tree; otherwise the unit is the
  // one in src.
  const std::string unite = cas.fichiers.count("u.pp") ? "u.pp" : "src/u.pas";
  // The rule writes straight into the list, with no filter for duplicates between them. That is
  // why the row with the same entry in both halves of an $ifdef expects it twice.
  regle.Analyse(t / unite, *ouvreur, liste, compte, derniere);
  EXPECT_THAT(liste.entrees, ElementsAreArray(cas.entrees));
  // Entries and warnings are compared separately, so the order of a warning relative to the
  // entries around it is not checked.
  EXPECT_THAT(liste.avertissements, ElementsAreArray(cas.avertissements));
}

// Must stay equal to the path the test falls back on when a row has no "u.pp".
const std::string kU = "src/u.pas";

// Expected entries follow reading order, with an include expanded at its directive. In the nested
// row, two.inc gives Two and then pulls in four.inc, so Four comes before Three. In the loop row,
// self.inc is read once, its inner include of itself becomes a warning, and reading resumes in the
// unit with B.
INSTANTIATE_TEST_SUITE_P(
    Formes, RecolteComplete,
    ::testing::Values(
        CasComplet("interface section, stdcall, library and name",
                   {{kU,
                     "unit u;\ninterface\nfunction ImageList_Remove(himl:HIMAGELIST;i:cint):BOOL;"
                     " stdcall; external commctrldll name 'ImageList_Remove';\n"
                     "implementation\nend.\n"}},
                   {"function ImageList_Remove(himl:HIMAGELIST;i:cint):BOOL; stdcall; external "
                    "commctrldll name 'ImageList_Remove';"}),
        CasComplet("implementation section, keywords in any case",
                   {{kU,
                     "Unit u;\nIMPLEMENTATION\nPROCEDURE Beep; EXTERNAL;\n"
                     "Function Tick: DWord; CDecl; External 'c' Index 4;\n"}},
                   {"PROCEDURE Beep; EXTERNAL;",
                    "Function Tick: DWord; CDecl; External 'c' Index 4;"}),
        CasComplet("over several lines with comments dropped and blanks folded",
                   {{kU,
                     "function AccessCheck(pSecurityDescriptor:PSECURITY_DESCRIPTOR;\r\n"
                     "    ClientToken:HANDLE; { the token }\r\n\t\tDesiredAccess:DWORD)"
                     " : WINBOOL;\r\n  (* imported *) stdcall;\r\n  external 'advapi32'"
                     " // by name\r\n  name 'AccessCheck';\r\n"}},
                   {"function AccessCheck(pSecurityDescriptor:PSECURITY_DESCRIPTOR; "
                    "ClientToken:HANDLE; DesiredAccess:DWORD) : WINBOOL; stdcall; external "
                    "'advapi32' name 'AccessCheck';"}),
        CasComplet("no semicolon before external, overload and varargs",
                   {{kU,
                     "function printf(f: pchar): cint; cdecl external 'c' name 'printf';\n"
                     "procedure p(a: integer); overload; external 'x';\n"
                     "function sp(b: pchar): cint; cdecl; varargs; external clib;\n"
                     "function sq(b: pchar): cint; cdecl varargs external clib;\n"}},
                   {"function printf(f: pchar): cint; cdecl external 'c' name 'printf';",
                    "procedure p(a: integer); overload; external 'x';",
                    "function sp(b: pchar): cint; cdecl; varargs; external clib;",
                    "function sq(b: pchar): cint; cdecl varargs external clib;"}),
        CasComplet("external alone, then a directive after it",
                   {{kU, "procedure fpc_x; external name 'FPC_X'; deprecated;\nvar v: integer;\n"}},
                   {"procedure fpc_x; external name 'FPC_X'; deprecated;"}),
        CasComplet("the word in comments, strings and other code is no declaration",
                   {{kU,
                     "{ procedure A; external; }\n(* function B: integer; external; *)\n"
                     "// procedure C; external;\nconst s = 'procedure D; external;';\n"
                     "procedure E; begin external := 1; end;\n"
                     "type TP = procedure; cdecl;\nvar external: integer;\n"
                     "function TFoo.Bar: integer; begin end;\n"
                     "Function TProvider.External(AService: TService) : TProvider;\n"
                     "begin end;\n"}},
                   {}),
        CasComplet("a procedural parameter does not end the header",
                   {{kU,
                     "procedure qsort(b: pointer; cmp: function(a, b: pointer): cint; cdecl);"
                     " cdecl; external 'c';\n"}},
                   {"procedure qsort(b: pointer; cmp: function(a, b: pointer): cint; cdecl); cdecl;"
                    " external 'c';"}),
        CasComplet("the same entry twice in one unit is kept both times by the rule",
                   {{kU,
                     "{$ifdef a}procedure A; external;{$else}procedure A; external;{$endif}\n"}},
                   {"procedure A; external;", "procedure A; external;"}),
        CasComplet("include in the unit's folder, read where it stands",
                   {{kU, "procedure A; external;\n{$i inc.inc}\nprocedure C; external;\n"},
                    {"src/inc.inc", "procedure B; external;\n"}},
                   {"procedure A; external;", "procedure B; external;", "procedure C; external;"}),
        CasComplet("the three spellings, no extension, other letter case, nested",
                   {{kU, "{$I One.inc}{$include two}(*$i sub\\three.inc*)"},
                    {"src/one.inc", "procedure One; external;"},
                    {"src/two.inc", "procedure Two; external; {$i four.inc}"},
                    {"src/sub/three.inc", "procedure Three; external;"},
                    {"src/four.inc", "procedure Four; external;"}},
                   {"procedure One; external;", "procedure Two; external;",
                    "procedure Four; external;", "procedure Three; external;"}),
        CasComplet("an include folder given by the user",
                   {{kU, "{$i lib.inc}"}, {"extra/lib.inc", "function L: integer; external;"}},
                   {"function L: integer; external;"}, {}, {"extra"}),
        CasComplet("a folder the build file names",
                   {{kU, "{$i base.inc}"},
                    {"src/Makefile.fpc",
                     "[prerules]\nWININC=../win/wininc\n[rules]\n"
                     "\t$(COMPILER) -I$(WININC) u.pas\n"},
                    {"win/wininc/base.inc", "function CreateFileA: HANDLE; external 'k';"}},
                   {"function CreateFileA: HANDLE; external 'k';"}),
        CasComplet("a missing include and a loop are passed over, the rest read",
                   {{kU, "{$i gone.inc}procedure A; external;{$i self.inc}procedure B; external;"},
                    {"src/self.inc", "procedure S; external; {$i self.inc}"}},
                   {"procedure A; external;", "procedure S; external;", "procedure B; external;"},
                   {"igone.inc", "bself.inc"}),
        CasComplet("switches and macros are not includes",
                   {{kU, "{$I+}{$I-}{$i %DATE%}{$IFDEF X}{$INLINE ON}procedure A; external;"}},
                   {"procedure A; external;"}),
        CasComplet("a .pp unit", {{"u.pp", "unit u;\nprocedure P; cdecl; external 'c';\n"}},
                   {"procedure P; cdecl; external 'c';"})),
    test::NomDeCas());

TEST(RecolteCompleteSources, TakesPasPpAndPInAnyCaseOnly) {
  for (const char* oui : {"a.pas", "b.PP", "c.p", "d/e.Pas"})
    EXPECT_TRUE(TRecolteComplete::EstSourceUnite(oui)) << oui;
  // An include file is refused as a unit of its own: its routines are reported through the units
  // that include it. "pas" has no dot, and ".ppu" and ".pas~" only begin like an accepted
  // extension.
  for (const char* non : {"a.inc", "b.ppu", "c.pas~", "pas", "d.txt"})
    EXPECT_FALSE(TRecolteComplete::EstSourceUnite(non)) << non;
}

// The complete harvest through the engine: the same bytes on one thread
// and on eight, each entry once, the warnings in walk order.
TEST(RecolteCompleteArbre, GivesTheSameEntriesAndWarningsAtEveryNumberOfThreads) {
  TDossierTemporaire t;
  // Builds a path in one of the numbered folders: (3, "u13.pas") gives "d3/u13.pas".
  const auto chemin = [](int dossier, std::string_view nom) {
    std::string c = "d";
    c += std::to_string(dossier);
    c += '/';
    c += nom;
    return c;
  };
  // Spreads 40 pairs of units over five folders, eight pairs in each. For i = 13, d3 receives
  // u13.pas and v13.pp; both declare Own13, but only the first has includes.
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    std::string propre = "procedure Own";
    propre.append(n).append("; external;\n");
    // The first include exists and the second does not, so each u unit yields two entries and one
    // warning.
    t.Ecrit(chemin(i % 5, "u" + n + ".pas"), propre + "{$i common.inc}\n{$i lost" + n + ".inc}\n");
    t.Ecrit(chemin(i % 5, "v" + n + ".pp"), propre);
  }
  // One copy per folder, because the rule is given no include folders and must find the file
  // beside the unit.
  for (int d = 0; d < 5; ++d) t.Ecrit(chemin(d, "common.inc"), "procedure Shared; external;");
  // Holds a valid declaration, so a walk that ignored the filter would add an entry and break the
  // count below.
  t.Ecrit("d0/skip.txt", "procedure Not; external;");
  auto listage = SystemeListageHote();
  auto ouvreur = OuvreurFichiersHote();
  std::vector<std::string> resultats;
  // List, filter, warnings and rule are made afresh for each pass, so nothing found on one thread
  // can help or hide a result on eight.
  for (const unsigned travaux : {1u, 8u}) {
    TListeApi liste;
    std::vector<std::string> avertissements;
    // Stands between the harvest and the final list: new entries go on to the list, warnings go to
    // the callback instead.
    outil::TListeSansDoublons sans(liste,
                                   [&](std::string_view a) { avertissements.emplace_back(a); });
    TEtiquetteMuette compte, derniere;
    TRecolteComplete regle({}, t / "", *listage);
    // Initialised by position, so the values must keep the order of the context's members. The
    // context's function captures the rule by reference, which is why the rule is declared before
    // it.
    outil::TContexteRecolte contexte{
        *listage,
        *ouvreur,
        sans,
        compte,
        derniere,
        {},
        [&](const std::string& c, IOuvreurFichiers& o, IListeOperations& l, IEtiquette& e1,
            IEtiquette& e2) { regle.Analyse(c, o, l, e1, e2); },
        TRecolteComplete::kFiltre};
    outil::RecolteArbre(t / "", travaux, contexte);
    std::string tout;
    // Joins the entries and then the warnings, each in the order received, so that a difference in
    // order between the passes shows as well as one in content.
    for (std::size_t i = 0; i < liste.Count(); ++i) tout += std::string(liste.EntryAt(i)) + "\n";
    for (const std::string& a : avertissements) tout += a.substr(1) + "\n";
    resultats.push_back(tout);
    // Exact figures are checked on the one-thread pass alone; the comparison of the two texts at
    // the end extends them to eight threads.
    if (travaux == 1) {
      // Each u unit gives its own routine and Shared, each v unit only its own: 40 × 2 + 40 = 120.
      EXPECT_EQ(liste.Count(), 40u * 3)
          << "u and v entries are apart (unit name), Shared once per unit";
      // One lost include per u unit; the v units include nothing.
      EXPECT_EQ(avertissements.size(), 40u);
      EXPECT_EQ(std::string(liste.EntryAt(0)), "Unit u0.pas; procedure Own0; external;");
    }
  }
  EXPECT_EQ(resultats[0], resultats[1]);
}

TEST(RecolteCompleteSansDoublons, WritesTheSameBytesOnceAndCountsEveryEntryMet) {
  TListeApi liste;
  std::vector<std::string> avertissements;
  outil::TListeSansDoublons sans(liste,
                                 [&](std::string_view a) { avertissements.emplace_back(a); });
  // The next call passes the same bytes in two pieces and must be recognised as a repeat. The
  // third entry differs only in its unit name and must be kept.
  sans.Append("Unit a.pas; procedure A; external;");
  sans.AppendParties("Unit a.pas; ", "procedure A; external;");
  sans.Append("Unit b.pas; procedure A; external;");
  sans.Append(TRecolteComplete::Avertissement(TRecolteComplete::TAvertissement::kIntrouvable,
                                              "a.pas", "x.inc"));
  // Two entries reach the list, while the filter's own count is four: the repeat and the warning
  // are counted though neither is written.
  EXPECT_EQ(liste.Count(), 2u);
  EXPECT_EQ(sans.Count(), 4u);
  EXPECT_EQ(avertissements.size(), 1u);
}

}  // namespace
}  // namespace vorsil

namespace vorsil {
namespace {

// One spelling for one file, however an include path reaches it.
TEST(CheminReduit, DropsDotPartsAndEachDotDotWithThePartBeforeIt) {
  // The paths are plain text that this test does not create on disk. In "../x/../y.inc" the second
  // ".." removes x, but the leading one has no part before it and stays; in "a/b/../../c" the two
  // remove b and then a. Empty parts go too, from a doubled or a final slash.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"/r/rtl/win32/../inc/system.inc", "/r/rtl/inc/system.inc"},
      {"/r/./a//b.inc", "/r/a/b.inc"},
      {"../x/../y.inc", "../y.inc"},
      {"a/b/../../c", "c"},
      {"/r/a/", "/r/a"}};
  for (const auto& [chemin, attendu] : cas) EXPECT_EQ(CheminReduit(chemin), attendu) << chemin;
}

}  // namespace
}  // namespace vorsil
