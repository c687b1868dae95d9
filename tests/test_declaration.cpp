// Reading a declaration (kind, name, library, imported name), splitting an
// entry into its unit and declaration, and the JSON form of an entry: on
// a table of real shapes and on every entry of the prepared list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Declaration.h"
#include "EntreeJson.h"
#include "OutilsTest.h"
#include "PartiesEntree.h"

namespace vorsil {
namespace {

using namespace std::string_literals;
// Short forms of the two kinds, so that a row of the table below can give its kind in one letter.
constexpr auto F = TDeclaration::TGenre::kFunction;
constexpr auto P = TDeclaration::TGenre::kProcedure;
// An empty optional, not an empty string: a row that uses it expects the field to be absent, and a
// reader that returned "" there would fail the comparison.
const std::optional<std::string> kAucun;

// One declaration and the four things read from it. The test compares the fields one by one, so a
// row has to state the absent ones too.
struct CasDeclaration : test::TCas {
  // The constructor lets a row be written as one flat list with its name first. The two optionals
  // take a plain literal, a std::string or kAucun. A literal stops at its first NUL, so a value
  // with a NUL inside needs the s suffix, as in "_q\0x"s, which keeps all four bytes.
  CasDeclaration(const char* n, std::string t, TDeclaration::TGenre g, std::string no,
                 std::optional<std::string> b, std::optional<std::string> i)
      : TCas(n),
        texte(std::move(t)),
        genre(g),
        routine(std::move(no)),
        bibliotheque(std::move(b)),
        nomImporte(std::move(i)) {}
  std::string texte;
  TDeclaration::TGenre genre;
  std::string routine;
  // For a string constant, its value without the quotes; for an identifier, the word in the case
  // it was written in; for anything that does not reduce to one constant, the source text, quotes
  // included.
  std::optional<std::string> bibliotheque;
  // Follows the same rule as the library. A declaration that imports by index leaves it absent.
  std::optional<std::string> nomImporte;
};

class LitDeclarationTest : public ::testing::TestWithParam<CasDeclaration> {};

// Each field is checked on its own, so one run shows every field of a row that differs. Comparing
// the optionals checks presence as well as value.
TEST_P(LitDeclarationTest, GivesKindNameLibraryAndImportedName) {
  const CasDeclaration& cas = GetParam();
  const auto lue = LitDeclaration(cas.texte);
  // Has to end the test here, because the lines below dereference the result.
  ASSERT_TRUE(lue.has_value()) << cas.texte;
  EXPECT_EQ(NomDuGenre(lue->genre), NomDuGenre(cas.genre));
  EXPECT_EQ(lue->nom, cas.routine);
  EXPECT_EQ(lue->bibliotheque, cas.bibliotheque);
  EXPECT_EQ(lue->nomImporte, cas.nomImporte);
}

// The rows fix where constants are joined and where the source is kept. Character codes are
// decoded in each base: #107#51#50 gives "k32", and #$41#%1000010#&103 gives 65, 66, 67, so "ABC".
// #$20AC is 8364, more than a byte holds, so that name stays as written. Pieces joined by + or
// touching become one string, but 'a' 'b' and 'a' #66, set apart by a space, stay as source text.
// Comments around a value are dropped, while a {$ELSE} between two strings is kept with them.
INSTANTIATE_TEST_SUITE_P(
    Table, LitDeclarationTest,
    ::testing::Values(
        CasDeclaration{"library constant and name",
                       "function MoveFileA; external kernel32 name 'MoveFileA';", F, "MoveFileA",
                       "kernel32", "MoveFileA"},
        CasDeclaration{"library string and index",
                       "function GetSysColor(i: Integer): DWORD; stdcall; external 'user32.dll' "
                       "index 12;",
                       F, "GetSysColor", "user32.dll", kAucun},
        CasDeclaration{"external alone", "procedure Beep; external;", P, "Beep", kAucun, kAucun},
        CasDeclaration{"external at the very end", "procedure Beep; external", P, "Beep", kAucun,
                       kAucun},
        CasDeclaration{"calling convention before",
                       "procedure x(p: PChar); cdecl; external libc name 'x';", P, "x", "libc",
                       "x"},
        CasDeclaration{"name without library", "function y: Integer; external name 'y';", F, "y",
                       kAucun, "y"},
        CasDeclaration{"split by comments",
                       "function {a} Lire (* b *) (f: Integer) : Integer; {$IFDEF W} stdcall; "
                       "{$ENDIF} external {c} 'k' (* d *) name {e} 'Lire_';",
                       F, "Lire", "k", "Lire_"},
        CasDeclaration{"a line comment hides the rest",
                       "function Z; // external kernel32 name 'Z';", F, "Z", kAucun, kAucun},
        CasDeclaration{"comment after the directive",
                       "function Process32First; external kernel32 name 'Process32First'; //ANSI",
                       F, "Process32First", "kernel32", "Process32First"},
        CasDeclaration{"over several lines",
                       "function\n  Lire\r\n  (a: Integer): Integer;\n  external\n  'k';", F,
                       "Lire", "k", kAucun},
        CasDeclaration{
            "odd spacing and case",
            "FUNCTION\tCreateFileW ( a : PWideChar ) :THandle;StdCall;EXTERNAL  Kernel32   "
            "NAME   'CreateFileW'  ;",
            F, "CreateFileW", "Kernel32", "CreateFileW"},
        CasDeclaration{
            "imported name as an expression",
            "function MsiAdvertiseProductEx; external msilib name 'MsiAdvertiseProductEx' "
            "+ AWSuffix;",
            F, "MsiAdvertiseProductEx", "msilib", "'MsiAdvertiseProductEx' + AWSuffix"},
        CasDeclaration{"string pieces are joined",
                       "function WNetRestoreConnection; external mpr name 'WNetRestoreConnection' "
                       "+'A'{+ AWSuffix};",
                       F, "WNetRestoreConnection", "mpr", "WNetRestoreConnectionA"},
        CasDeclaration{"doubled quote and character code",
                       "procedure q; external 'it''s' name 'a'#66;", P, "q", "it's", "aB"},
        CasDeclaration{"index without its number (cut line)",
                       "function spears(x: ArbFloat): ArbFloat; {$IFDEF Needsstdcall} stdcall; "
                       "{$ENDIF} {ok 21 oktober 1993}      external 'TpNumLib'  index",
                       F, "spears", "TpNumLib", kAucun},
        CasDeclaration{"delayed after the name", "function d; external 'lib' name 'dd' delayed;", F,
                       "d", "lib", "dd"},
        CasDeclaration{"the word only inside a name is no directive",
                       "procedure pd_external(pd:tabstractprocdef);", P, "pd_external", kAucun,
                       kAucun},
        CasDeclaration{"a parameter named external is no directive",
                       "procedure r(external: Integer; b: Byte); external 'k';", P, "r", "k",
                       kAucun},
        CasDeclaration{"a result type is no directive",
                       "function t: external; external 'k' name 'u';", F, "t", "k", "u"},
        CasDeclaration{"varargs before",
                       "function lua_pushfstring(L: Plua_State; const fmt: PChar): PChar; "
                       "cdecl; varargs; external LUA_NAME;",
                       F, "lua_pushfstring", "LUA_NAME", kAucun},
        CasDeclaration{"bytes above 127 are part of the name",
                       "procedure MoveFile\xC9t\xE9; external;", P, "MoveFile\xC9t\xE9", kAucun,
                       kAucun},
        CasDeclaration{"escaped and dotted names", "procedure &End.Ici; external;", P, "End.Ici",
                       kAucun, kAucun},
        CasDeclaration{"comment left open", "function o; external 'k' { name 'x';", F, "o", "k",
                       kAucun},
        CasDeclaration{"no semicolon before external",
                       "procedure atexit(prc:TCleanup); cdecl external name 'atexit';", P, "atexit",
                       kAucun, "atexit"},
        CasDeclaration{"a calling convention of its own then external",
                       "function __pipe_call(sysnr:TSysParam):TSysResult; oldfpccall external "
                       "name 'FPC_DOSYS0';",
                       F, "__pipe_call", kAucun, "FPC_DOSYS0"},
        CasDeclaration{"external right after the result type",
                       "function sqlite_version: PChar external External_library name "
                       "'sqlite_libversion';",
                       F, "sqlite_version", "External_library", "sqlite_libversion"},
        CasDeclaration{"external right after a result type after parameters",
                       "function GetRawInputDeviceInfoA(hDevice: HANDLE; pcbSize: PUINT): UINT "
                       "external 'user32' name 'GetRawInputDeviceInfoA';",
                       F, "GetRawInputDeviceInfoA", "user32", "GetRawInputDeviceInfoA"},
        CasDeclaration{"a modifier list in brackets",
                       "function setjmp(var S : jmp_buf) : longint;[external name 'FPC_SETJMP'];",
                       F, "setjmp", kAucun, "FPC_SETJMP"},
        CasDeclaration{"a modifier list with more after it",
                       "procedure p; [external 'k' name 'q', public];", P, "p", "k", "q"},
        CasDeclaration{"names of two branches side by side are kept as written",
                       "function snprintf(str: Pcchar; size: size_t; format: Pcchar): cint; cdecl; "
                       "varargs; external LIB_NAME Name {$IFDEF MSWINDOWS}'_snprintf'{$ELSE}"
                       "'snprintf'{$ENDIF};",
                       F, "snprintf", "LIB_NAME", "'_snprintf'{$ELSE}'snprintf'"},
        CasDeclaration{"a name and a library of two branches",
                       "function getenv( const name : Pchar ): PChar; cdecl; external "
                       "{$IFDEF __GPC__}name 'getenv'{$ELSE} 'MSVCRT.DLL'{$ENDIF};",
                       F, "getenv", kAucun, "'getenv'{$ELSE} 'MSVCRT.DLL'"},
        CasDeclaration{"library strings side by side are kept as written",
                       "procedure p; external 'a' 'b';", P, "p", "'a' 'b'", kAucun},
        CasDeclaration{"a string and a code apart are two constants",
                       "procedure p; external 'a' #66;", P, "p", "'a' #66", kAucun},
        CasDeclaration{"character codes alone in every base",
                       "procedure q; external #107#51#50 name #$41#%1000010#&103;", P, "q", "k32",
                       "ABC"},
        CasDeclaration{"a code beyond one byte is kept as written",
                       "procedure q; external 'k' name 'a'#$20AC;", P, "q", "k", "'a'#$20AC"},
        CasDeclaration{"constants joined by + around a code",
                       "procedure q; external 'k' name #$5F + 'q'#0'x';", P, "q", "k", "_q\0x"s},
        CasDeclaration{"text a heading ran into is no directive",
                       "function pointer is set, and the function returns NULL, a place holder "
                       "for the external entity",
                       F, "pointer", kAucun, kAucun},
        CasDeclaration{"a word after the name is no directive",
                       "Function simply defined as external work without generating autoload", F,
                       "simply", kAucun, kAucun},
        CasDeclaration{"a dotted result type named external is no directive",
                       "function t: a.external; external 'k';", F, "t", "k", kAucun}),
    test::NomDeCas());

// The name sits in its own inner braces because it initialises the TCas base; the text after it is
// the first member of the row itself.
struct CasIllisible : test::TCas {
  const char* texte;
};

class DeclarationIllisibleTest : public ::testing::TestWithParam<CasIllisible> {};

// Such a text must give no declaration at all, not one with empty fields. A missing external
// directive is no reason for that: the table above has headings without one that still read, with
// both optional fields absent.
TEST_P(DeclarationIllisibleTest, GivesNothing) {
  EXPECT_FALSE(LitDeclaration(GetParam().texte).has_value()) << GetParam().texte;
}

// What is missing in each row is a kind or a name. The kind has to be a word of its own, so
// "functionFoo" is none, and a name inside a comment does not count, so "procedure {Beep;
// external;}" is a kind with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Table, DeclarationIllisibleTest,
    ::testing::Values(CasIllisible{{"empty"}, ""}, CasIllisible{{"kind alone"}, "function"},
                      CasIllisible{{"kind then a comment only"}, "procedure {Beep; external;}"},
                      CasIllisible{{"glued to the kind"}, "functionFoo; external;"},
                      CasIllisible{{"another keyword"}, "constructor Create; external;"},
                      CasIllisible{{"no name"}, "function(a: Integer); external;"},
                      CasIllisible{{"a number as name"}, "procedure 12; external;"}),
    test::NomDeCas());

// An empty unite means that the entry must not split. The declaration of such a row is not
// compared and is left as "".
struct CasParties : test::TCas {
  const char* entree;
  std::optional<std::string> unite;
  std::string declaration;
};

class PartiesEntreeTest : public ::testing::TestWithParam<CasParties> {};

// Compares first whether the entry splits at all, then the two parts.
TEST_P(PartiesEntreeTest, SplitsUnitAndDeclaration) {
  const auto parties = PartiesEntree(GetParam().entree);
  ASSERT_EQ(parties.has_value(), GetParam().unite.has_value());
  // Rows that expect no split end here. Past this point the assertion above has shown that the
  // expected unit is present too, so both dereferences below hold.
  if (!parties) return;
  EXPECT_EQ(parties->unite, *GetParam().unite);
  EXPECT_EQ(parties->declaration, GetParam().declaration);
}

// The cut cannot be taken at the first "; ", since a file name may hold one: "Unit a; b.pas;
// function C; external;" gives the unit "a; b". Nor can it be looked for from the extension, since
// "Unit a; function C; external; x.pas; y" gives "a" and keeps ".pas" in the declaration. In each
// row that splits, the declaration starts at its function or procedure keyword, whatever its case,
// and .pas, .pp or .p is dropped from the unit.
INSTANTIATE_TEST_SUITE_P(
    Table, PartiesEntreeTest,
    ::testing::Values(CasParties{{"harvested"},
                                 "Unit jwawinbase.pas; function A; external;",
                                 "jwawinbase",
                                 "function A; external;"},
                      CasParties{{"upper case extension"},
                                 "Unit WINDOWS.PAS; procedure B; external;",
                                 "WINDOWS",
                                 "procedure B; external;"},
                      CasParties{{"a file name holding a separator"},
                                 "Unit a; b.pas; function C; external;",
                                 "a; b",
                                 "function C; external;"},
                      CasParties{{"a .pp unit"},
                                 "Unit commctrl.pp; function ImageList_Remove; external;",
                                 "commctrl",
                                 "function ImageList_Remove; external;"},
                      CasParties{{"a .p unit and a keyword in capitals"},
                                 "Unit x; y.P; PROCEDURE B; external;",
                                 "x; y",
                                 "PROCEDURE B; external;"},
                      CasParties{{"a keyword in mixed case"},
                                 "Unit a; b.Pas; Function C; external;",
                                 "a; b",
                                 "Function C; external;"},
                      CasParties{{"no extension"},
                                 "Unit a; function C; external; x.pas; y",
                                 "a",
                                 "function C; external; x.pas; y"},
                      CasParties{
                          {"not an entry of a harvest"}, "function C; external;", kAucun, ""},
                      CasParties{{"no separator"}, "Unit a.pas function C", kAucun, ""}),
    test::NomDeCas());

// The entry is given as raw bytes and the JSON as the exact text expected, so the order of the
// keys and the lack of spaces are part of what is checked.
struct CasJson : test::TCas {
  std::string entree;
  std::string json;
};

class EntreeJsonTest : public ::testing::TestWithParam<CasJson> {};

TEST_P(EntreeJsonTest, WritesTheEntryAndItsFields) {
  EXPECT_EQ(EntreeJson(GetParam().entree), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EntreeJsonTest,
    ::testing::Values(
        CasJson{
            {"every field"},
            "Unit jwawinbase.pas; function CreateFileW; external kernel32 name 'CreateFileW';",
            R"({"entry":"Unit jwawinbase.pas; function CreateFileW; external kernel32 name 'CreateFileW';",)"
            R"("unit":"jwawinbase","kind":"function","name":"CreateFileW","library":"kernel32",)"
            R"("imported_name":"CreateFileW"})"},
        CasJson{{"fields the declaration lacks are null"},
                "Unit b.pas; procedure Beep; external;",
                R"({"entry":"Unit b.pas; procedure Beep; external;","unit":"b","kind":"procedure",)"
                R"("name":"Beep","library":null,"imported_name":null})"},
        CasJson{{"not an entry of a harvest"},
                "texte libre",
                R"({"entry":"texte libre","unit":null,"kind":null,"name":null,"library":null,)"
                R"("imported_name":null})"},
        CasJson{{"windows-1252 bytes as utf-8"},
                "Unit \xC9t\xE9.pas; procedure P; external '\x80';",
                "{\"entry\":\"Unit \xC3\x89t\xC3\xA9.pas; procedure P; external '\xE2\x82\xAC';\","
                "\"unit\":\"\xC3\x89t\xC3\xA9\",\"kind\":\"procedure\",\"name\":\"P\",\"library\":"
                "\"\xE2\x82\xAC\",\"imported_name\":null}"},
        CasJson{
            {"quotes backslashes and controls escaped"},
            "Unit a.pas; procedure P; external 'a\"b\\c'; \t\x1b\x7f\x81\x9d",
            R"({"entry":"Unit a.pas; procedure P; external 'a\"b\\c'; \t\u001b\u007f\u0081\u009d",)"
            R"("unit":"a","kind":"procedure","name":"P","library":"a\"b\\c","imported_name":null})"}),
    test::NomDeCas());

#ifdef VORSIL_LISTE_PREPAREE
// A plain reading of a declaration for the checks below, written apart
// from the reader: the text with its comments dropped (strings kept
// whole), split into words, quoted strings and single symbols.
std::vector<std::string> MotsSimples(std::string_view texte) {
  // The words keep the order and the case of the text, and strings keep their quotes, which is how
  // ChampsSimples tells a string from an identifier.
  std::vector<std::string> mots;
  for (std::size_t i = 0; i < texte.size();) {
    const char c = texte[i];
    std::size_t fin = i + 1;
    if (c == '{') {
      // A comment left open runs to the end of the text: find gives npos, min brings it down to
      // the last index, and the + 1 makes it the size. For "a{b" that is min(npos, 2) + 1 = 3.
      fin = std::min(texte.find('}', i), texte.size() - 1) + 1;
    } else if (texte.substr(i, 2) == "(*") {
      // The search starts after the opening pair, so that the star in "(*)" does not close the
      // comment it opened. With no closing pair, size - 2 + 2 again gives the end of the text.
      fin = std::min(texte.find("*)", i + 2), texte.size() - 2) + 2;
    } else if (texte.substr(i, 2) == "//") {
      // Drops everything that remains, which fits the caller: it passes text from a single line of
      // the list.
      fin = texte.size();
    } else if (c == '\'') {
      // The string ends at the very next quote, with no care for doubled ones. 'it''s' therefore
      // comes out as two words, 'it' and 's', which ChampsSimples reports as "?" instead of a
      // wrong value.
      fin = std::min(texte.find('\'', i + 1), texte.size() - 1) + 1;
      mots.emplace_back(texte.substr(i, fin - i));
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      // The casts matter: the classification functions of <cctype> are undefined for negative
      // values, which bytes above 127 are where char is signed.
      while (fin < texte.size() &&
             (std::isalnum(static_cast<unsigned char>(texte[fin])) || texte[fin] == '_'))
        ++fin;
      mots.emplace_back(texte.substr(i, fin - i));
    } else if (static_cast<unsigned char>(c) > ' ') {
      // Spaces and control characters give no word. Compared as unsigned, a byte above 127 is kept
      // as a symbol; as a signed char it would be negative and vanish.
      mots.emplace_back(1, c);
    }
    // In every branch fin is greater than i, so the loop moves forward even on unclosed comments
    // and strings.
    i = fin;
  }
  return mots;
}

// Compares without regard to case, but only the word is raised: attendu must be given in capitals
// or it never matches. The sizes are compared first, which keeps std::equal from reading past the
// end of attendu.
bool Egal(const std::string& mot, const char* attendu) {
  return mot.size() == std::strlen(attendu) &&
         std::equal(mot.begin(), mot.end(), attendu, [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         });
}

// What the plain reading gives after `external` at mots[k]: the library
// and the imported name when each is one quoted string alone (quotes
// dropped), "?" when it is something else, none when absent.
std::pair<std::optional<std::string>, std::optional<std::string>> ChampsSimples(
    const std::vector<std::string>& mots, std::size_t k) {
  // Also true past the last word, so it has to be asked before motCle or any other use of mots[j].
  // The "]" and "," are there for modifier lists such as [external 'k' name 'q', public].
  auto fin = [&](std::size_t j) {
    return j >= mots.size() || mots[j] == ";" || mots[j] == "]" || mots[j] == ",";
  };
  // Indexes without a bounds check: call it only where fin(j) is false.
  auto motCle = [&](std::size_t j) {
    return Egal(mots[j], "NAME") || Egal(mots[j], "INDEX") || Egal(mots[j], "DELAYED");
  };
  // Reads one value and moves j, taken by reference, to the word that stopped it: the end of the
  // directive or the next keyword. The calls below rely on this to go on from there.
  auto valeur = [&](std::size_t& j) -> std::optional<std::string> {
    const std::size_t debut = j;
    while (!fin(j) && !motCle(j)) ++j;
    // Nothing stood before the stop, as for the library in "external name 'y'".
    if (j == debut) return std::nullopt;
    // One word is not enough, it must also be quoted: kernel32 is a single word too, but an
    // identifier, and gives "?".
    if (j == debut + 1 && mots[debut].front() == '\'') {
      return mots[debut].substr(1, mots[debut].size() - 2);
    }
    return "?";
  };
  std::size_t j = k + 1;
  std::pair<std::optional<std::string>, std::optional<std::string>> champs;
  // Whatever stands before the first keyword is the library, since it has no keyword of its own.
  champs.first = valeur(j);
  // Here mots[j] can only be a keyword, because valeur stops at nothing else but the end. For
  // external 'lib' name 'dd' delayed; the library is lib, NAME then takes dd, and DELAYED finds no
  // value before the ";" that ends the loop.
  while (!fin(j)) {
    const bool nom = Egal(mots[j], "NAME");
    // Steps over the keyword. Without it valeur would stop on the same word each time and the loop
    // would never end.
    ++j;
    // Read for INDEX and DELAYED as well, though the result is then dropped, because the call is
    // what carries j past the value.
    const auto v = valeur(j);
    if (nom) champs.second = v;
  }
  return champs;
}

// Whether mots[k], the word external, follows what ends a heading: ";",
// "[", or a calling convention.
bool SuitEnTeteSimple(const std::vector<std::string>& mots, std::size_t k) {
  // k is unsigned, so k - 1 would wrap round to a huge index.
  if (k == 0) return false;
  const std::string& avant = mots[k - 1];
  // Anything else before the word leaves it out of the check. That covers a parameter named
  // external, which follows "(" or ";" depending on its place, only in the first case, and also a
  // directive right after a result type, as in "PChar external", which the table above tests
  // instead.
  for (const char* c : {";", "[", "CDECL", "STDCALL", "PASCAL", "SAFECALL", "REGISTER", "VARARGS",
                        "OLDFPCCALL", "MWPASCAL"}) {
    if (Egal(avant, c)) return true;
  }
  return false;
}

#endif

// Every entry of the list made from the Free Pascal sources reads with a
// unit, a kind and a name; and where the plain reading finds a library or
// an imported name after `external`, the fields give one, the same string
// when it is one quoted string alone.
TEST(ListePreparee, EveryEntryGivesAUnitAKindANameAndItsDirectivesFields) {
#ifndef VORSIL_LISTE_PREPAREE
  // Shows up as skipped in the results, so a build without the list is not mistaken for one that
  // checked it.
  GTEST_SKIP() << "the prepared list is not built (VORSIL_PREPARED_LIST=OFF or a cross build)";
#else
  // Opened in binary so that the bytes arrive unchanged on every platform; a CR before the line
  // end is then removed by hand below.
  std::ifstream liste(VORSIL_LISTE_PREPAREE, std::ios::binary);
  ASSERT_TRUE(liste) << VORSIL_LISTE_PREPAREE;
  std::string ligne;
  // avecChamps counts the entries where the plain reading found a library or an imported name,
  // that is, those where the comparison had something to compare.
  std::size_t lues = 0, avecChamps = 0;
  while (std::getline(liste, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const auto parties = PartiesEntree(ligne);
    // Ends the whole test at the first entry that does not split, since the next lines dereference
    // the parts. The checks on empty names let the run go on.
    ASSERT_TRUE(parties.has_value()) << ligne;
    EXPECT_FALSE(parties->unite.empty()) << ligne;
    const auto declaration = LitDeclaration(parties->declaration);
    ASSERT_TRUE(declaration.has_value()) << ligne;
    EXPECT_FALSE(declaration->nom.empty()) << ligne;
    ++lues;
    const std::vector<std::string> mots = MotsSimples(parties->declaration);
    // Starts at 2 because words 0 and 1 are the kind and the name, so a routine itself called
    // external is not taken for the directive.
    for (std::size_t k = 2; k < mots.size(); ++k) {
      if (!Egal(mots[k], "EXTERNAL") || !SuitEnTeteSimple(mots, k)) continue;
      const auto [bibliotheque, nomImporte] = ChampsSimples(mots, k);
      if (bibliotheque || nomImporte) ++avecChamps;
      // Presence must agree even when the plain reading gave "?": it could not work out the value,
      // but it did see that something was there.
      EXPECT_EQ(declaration->bibliotheque.has_value(), bibliotheque.has_value()) << ligne;
      EXPECT_EQ(declaration->nomImporte.has_value(), nomImporte.has_value()) << ligne;
      // "?" stands for a value that is not one quoted string, such as an identifier or a joined
      // expression, so there is no text to compare with.
      if (bibliotheque && *bibliotheque != "?") {
        EXPECT_EQ(declaration->bibliotheque, bibliotheque) << ligne;
      }
      if (nomImporte && *nomImporte != "?") {
        EXPECT_EQ(declaration->nomImporte, nomImporte) << ligne;
      }
      // Only the first external that follows the end of a heading is compared, so an entry adds at
      // most one to avecChamps.
      break;
    }
  }
  // An empty file would run no check in the loop and pass, hence this floor on the number of
  // entries read.
  EXPECT_GT(lues, 1000u) << "the prepared list is nearly empty";
  // Keeps the comparison from passing because it hardly ever ran: of 1001 entries, more than 500
  // must have given a field.
  EXPECT_GT(avecChamps, lues / 2) << "the plain reading found too few fields to check";
#endif
}

}  // namespace
}  // namespace vorsil
