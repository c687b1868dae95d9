// The window's logic through fake shells: the components' settings, each
// command and its dialog, the messages that name a file as the dialog
// showed it, the boundary, the commands run inside the event pump of a
// build, and a close asked for during a build.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>

#include "Chemins.h"
#include "CoquilleFactice.h"
#include "DescriptionFenetre.h"
#include "DossierTemporaire.h"
#include "EInOutError.h"
#include "EntreesListe.h"
#include "ExecuteCommande.h"
#include "FichiersMemoire.h"
#include "ListageMemoire.h"
#include "LogiqueFenetre.h"
#include "Messages.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using TEntrees = std::vector<std::string>;

// "a/b/c" with the host's separator.
std::string P(std::string chemin) {
  // On a host whose separator is already a slash, the loop leaves the path as it was, so the tests
  // can write one form of path for both kinds of host.
  for (char& c : chemin) {
    if (c == '/') c = kSeparateur;
  }
  return chemin;
}

// The declarations sit between "implementation" and "end.", each on its own CR LF line. With an
// empty list the result is still a whole unit, which is how a test gets a source that yields no
// entry.
std::string Source(const TEntrees& declarations) {
  std::string source = "unit u;\r\ninterface\r\nimplementation\r\n";
  for (const std::string& d : declarations) source += d + "\r\n";
  return source + "end.\r\n";
}

// Unite puts this text both in the source and in the expected entry, so the two cannot drift apart
// when the declaration's form changes.
std::string Declaration(const std::string& nom) {
  return "function " + nom + ": BOOL; external 'k';";
}

// The bytes a saved list should hold: every entry is followed by CR LF, the last one too, and no
// entries give an empty string.
std::string Texte(const TEntrees& entrees) {
  std::string texte;
  for (const std::string& e : entrees) texte += e + "\r\n";
  return texte;
}

// Keeps the order of the parts and any duplicates, since the tests compare lists position by
// position. An empty part adds nothing.
TEntrees Joint(std::initializer_list<TEntrees> parties) {
  TEntrees tout;
  for (const TEntrees& p : parties) tout.insert(tout.end(), p.begin(), p.end());
  return tout;
}

// A window's logic over fake shells, a source tree in memory and a
// temporary folder for list files.
class LogiqueTest : public ::testing::Test {
 protected:
  LogiqueTest()
      : coquille{dialogue, boite, label1, label2, pompe, aide},
        logique(coquille, arbre, fichiers) {}

  // `fichier` in folder `dossier` (under "S") with one entry per name.
  TEntrees Unite(const std::string& dossier, const std::string& fichier, const TEntrees& noms) {
    // The two vectors grow side by side: one becomes the source, the other the entries a build
    // should give. For a.pas and "A1" the entry is "Unit a.pas; function A1: BOOL; external 'k';".
    TEntrees declarations, entrees;
    for (const std::string& nom : noms) {
      declarations.push_back(Declaration(nom));
      entrees.push_back("Unit " + fichier + "; " + Declaration(nom));
    }
    // A source has to be registered twice: here so that the folder walk lists it, and below so
    // that its bytes can be opened. A file that is listed but has no bytes is how a test makes the
    // opening fail.
    arbre.Fichier(P(dossier), fichier);
    fichiers.fichiers[P(dossier + "/" + fichier)].octets = Source(declarations);
    return entrees;
  }

  // S/f1.pas .. S/f5.pas, two entries each; their entries.
  TEntrees ArbreDeCinq() {
    // For i = 1 this gives f1.pas with F1_1 and F1_2, so the five files give ten entries, in file
    // order. The tests that act in the middle of a build rely on two entries per file.
    TEntrees entrees;
    for (int i = 1; i <= 5; ++i) {
      const std::string n = std::to_string(i);
      for (const std::string& e : Unite("S", "f" + n + ".pas", {"F" + n + "_1", "F" + n + "_2"})) {
        entrees.push_back(e);
      }
    }
    return entrees;
  }

  void Recolte(const std::string& dossier) {
    dialogue.Repond(P(dossier + "/sans.txt"));
    logique.ButtonErtablissementDeLaListeClick();
  }

  TEntrees Liste() const { return test::EntreesDe(logique.RichEdit1.Liste()); }
  TEntrees Resultats() const { return test::EntreesDe(logique.RichEdit2.Liste()); }

  test::TListageMemoire arbre;
  test::TFichiersMemoire fichiers;
  test::TDialogueFactice dialogue;
  test::TBoiteFactice boite;
  test::TEtiquetteFactice label1, label2;
  test::TPompeFactice pompe;
  test::TAideFactice aide;
  // Members are built in the order of their declaration, so the fakes must stay above coquille,
  // which is made from them, and coquille, arbre and fichiers above logique, which receives all
  // three.
  TCoquille coquille;
  TLogiqueFenetre logique;
  test::TDossierTemporaire dossier;
};

// -- Settings ----------------------------------------------------------------

// What each command's dialog shows the first time: its kind, the name it
// proposes, its filter, its default extension and its starting folder.
struct CasPremierDialogue : test::TCas {
  std::function<void(TLogiqueFenetre&)> clic;
  TReglagesDialogue::TGenre genre;
  const char* filtre;
  const char* propose;  // the file name
  std::string dossier;
};

class PremierDialogueTest : public LogiqueTest,
                            public ::testing::WithParamInterface<CasPremierDialogue> {};

TEST_P(PremierDialogueTest, ShowsWhatTheUserFirstSees) {
  const CasPremierDialogue& cas = GetParam();
  dialogue.Annule();
  cas.clic(logique);
  ASSERT_EQ(dialogue.vus.size(), 1u);
  const test::TDialogueFactice::TVu& vu = dialogue.vus[0];
  EXPECT_EQ(vu.genre, cas.genre);
  EXPECT_EQ(vu.fileName, cas.propose);
  EXPECT_EQ(vu.filter, cas.filtre);
  EXPECT_EQ(vu.filterIndex, 1);
  EXPECT_EQ(vu.defaultExt, "txt");
  EXPECT_EQ(vu.initialDir, cas.dossier);
}

constexpr const char* kListes = "TXT|*.txt|RTF|*.rtf|DOC|*.doc|Tous|*.*";
#ifdef _WIN32
const std::string kSourcesHote = "c:\\program files\\borland";
#else
const std::string kSourcesHote = "/usr/share/fpcsrc";
#endif

INSTANTIATE_TEST_SUITE_P(
    Dialogues, PremierDialogueTest,
    ::testing::Values(
        CasPremierDialogue{"build",
                           [](TLogiqueFenetre& l) { l.ButtonErtablissementDeLaListeClick(); },
                           TReglagesDialogue::TGenre::kOuverture, "Tous|*.*", "sans", kSourcesHote},
        CasPremierDialogue{"save", [](TLogiqueFenetre& l) { l.BitBtnAuverLaListeClick(); },
                           TReglagesDialogue::TGenre::kEnregistrement, kListes, "Vorsil.txt", ""},
        CasPremierDialogue{"load", [](TLogiqueFenetre& l) { l.BitBtnChargerUneListeClick(); },
                           TReglagesDialogue::TGenre::kOuverture, kListes, "", ""}),
    test::NomDeCas{});

// A build takes the Pascal sources of the chosen folder at every depth,
// and no other file.
TEST_F(LogiqueTest, BuildTakesEveryPascalSourceAtAnyDepthAndNothingElse) {
  std::string profond = "S";
  for (int i = 0; i < 40; ++i) {
    arbre.Repertoire(P(profond), "d");
    profond += "/d";
  }
  const TEntrees haut = Unite("S", "haut.pas", {"H"});
  const TEntrees bas = Unite(profond, "bas.pas", {"B"});
  Unite("S", "notes.txt", {"N"});
  Recolte("S");
  EXPECT_THAT(Liste(), ElementsAreArray(Joint({haut, bas})));
  EXPECT_TRUE(boite.messages.empty());
}

TEST_F(LogiqueTest, FormShowSetsTheLoadDialogsFolderAndEmptiesTheLabels) {
  logique.FormShow(P("/opt/vorsil"));
  EXPECT_EQ(logique.OpenDialog2.InitialDir, P("/opt/vorsil"));
  EXPECT_EQ(label1.texte, "");
  EXPECT_EQ(label2.texte, "");
  EXPECT_TRUE(boite.messages.empty());
}

// Each dialog proposes, at its next use, the name and the filter entry
// chosen last; a cancel keeps what it proposed.
struct CasDialogue : test::TCas {
  // A pointer to a member rather than to an object, because the cases are made before the
  // fixture's logique exists. The test applies it to its own instance.
  TReglagesDialogue TLogiqueFenetre::*dialogue;
  std::function<void(TLogiqueFenetre&)> clic;
};

// LogiqueTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class DialogueTest : public LogiqueTest, public ::testing::WithParamInterface<CasDialogue> {};

TEST_P(DialogueTest, ProposesTheLastChoiceAtItsNextUse) {
  const CasDialogue& cas = GetParam();
  TReglagesDialogue& reglages = logique.*cas.dialogue;
  // The starting name differs by case: "sans" for the build, "Vorsil.txt" for the save and an
  // empty name for the load.
  const std::string avant = reglages.FileName;
  dialogue.Annule();
  cas.clic(logique);
  EXPECT_EQ(reglages.FileName, avant);

  // The test does not write this file, so in the load case the chosen name has no file behind it.
  // The dialog must propose it next time all the same.
  const std::string chemin = dossier / "choisi.txt";
  dialogue.Repond(chemin, chemin, 4);
  cas.clic(logique);
  // The third click is cancelled so that it does nothing but show what the dialog now proposes,
  // and so that the check at the end covers a cancel after a choice.
  dialogue.Annule();
  cas.clic(logique);
  // One record per opening: index 0 is the untouched proposal, index 1 the one after a cancel, and
  // index 2 the one after the choice of chemin with filter entry 4.
  ASSERT_EQ(dialogue.vus.size(), 3u);
  EXPECT_EQ(dialogue.vus[0].fileName, avant);
  EXPECT_EQ(dialogue.vus[2].fileName, chemin);
  EXPECT_EQ(dialogue.vus[2].filterIndex, 4);
  EXPECT_EQ(reglages.FileName, chemin);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogues, DialogueTest,
    ::testing::Values(CasDialogue{"build", &TLogiqueFenetre::OpenDialog1,
                                  [](TLogiqueFenetre& l) {
                                    l.ButtonErtablissementDeLaListeClick();
                                  }},
                      CasDialogue{"save", &TLogiqueFenetre::SaveDialog1,
                                  [](TLogiqueFenetre& l) { l.BitBtnAuverLaListeClick(); }},
                      CasDialogue{"load", &TLogiqueFenetre::OpenDialog2,
                                  [](TLogiqueFenetre& l) { l.BitBtnChargerUneListeClick(); }}),
    test::NomDeCas{});

// -- Build ----------------------------------------------------------------

TEST_F(LogiqueTest, BuildWalksTheFolderOfTheChosenPathAndAppends) {
  logique.RichEdit1.Liste().Append("avant");
  const TEntrees a = Unite("S", "a.pas", {"A1", "A2"});
  const TEntrees c = Unite("S/sous", "c.pas", {"C1"});
  arbre.Repertoire("S", "sous");
  arbre.Fichier("S", "lisez.txt");
  Recolte("S");
  EXPECT_EQ(logique.ScruteDossier1.Dossier, P("S/"));
  EXPECT_THAT(Liste(), ElementsAreArray(Joint({{"avant"}, a, c})));
  EXPECT_EQ(label1.texte, "4");
  EXPECT_EQ(label2.texte, c.back());
  EXPECT_TRUE(boite.messages.empty());
  EXPECT_EQ(logique.Recoltes(), 0);
}

TEST_F(LogiqueTest, CancelledBuildChangesNothing) {
  Unite("S", "a.pas", {"A1"});
  dialogue.Annule();
  logique.ButtonErtablissementDeLaListeClick();
  EXPECT_TRUE(Liste().empty());
  EXPECT_EQ(logique.ScruteDossier1.Dossier, std::string(kRacine));
  // Counts the texts given to the label, so even setting the same text again would fail here.
  EXPECT_EQ(label1.textes, 0);
  EXPECT_EQ(label2.textes, 0);
}

// The labels during a build over S/a.pas (three entries), S/T/b.pas (none)
// and S/U/d.pas (one), on a clock that moves only when a row says so: they
// paint at most once a frame, across files as within one; a text left
// pending is painted at the first end of a file or turn of the pump after
// the frame's end, at the end of the build, and before a command run
// inside the pump. The pump's turns: 1 before a.pas, 2 before b.pas, 3
// after T, 4 before d.pas, 5 after U.
struct CasCadenceLabels : test::TCas {
  bool imageParLecture;  // every reading of the clock is a frame later
  int pompeAvecImage;    // a frame passes inside this turn of the pump; 0: none
  int pompeCommande;     // a search runs at this turn; 0: none
  TEntrees comptes;      // what Label1 painted
};

class CadenceLabelsTest : public LogiqueTest,
                          public ::testing::WithParamInterface<CasCadenceLabels> {};

TEST_P(CadenceLabelsTest, PaintsAtMostOnceAFrameAndNeverLeavesAPendingTextBehind) {
  const CasCadenceLabels& cas = GetParam();
  Unite("S", "a.pas", {"A1", "A2", "A3"});
  arbre.Repertoire(P("S"), "T");
  arbre.Repertoire(P("S"), "U");
  Unite("S/T", "b.pas", {});
  const TEntrees d = Unite("S/U", "d.pas", {"D1"});
  std::chrono::steady_clock::time_point instant{std::chrono::hours(1)};
  logique.SetHorloge([&] {
    if (cas.imageParLecture) instant += TEtiquetteStatut::kImage;
    return instant;
  });
  pompe.quand = [&] {
    if (pompe.tours == cas.pompeAvecImage) instant += TEtiquetteStatut::kImage;
    return pompe.tours == cas.pompeCommande;
  };
  pompe.action = [this] { logique.BitBtnChercheUnitClick("A2"); };
  Recolte("S");
  EXPECT_EQ(pompe.tours, 5);
  EXPECT_THAT(label1.peints, ElementsAreArray(cas.comptes));
  EXPECT_EQ(label2.peints.back(), d.back());
  // Every text sent to a label was painted: none is set without a paint.
  EXPECT_EQ(label1.textes, static_cast<int>(label1.peints.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Labels, CadenceLabelsTest,
    ::testing::Values(
        CasCadenceLabels{{"a frame passes at every reading"}, true, 0, 0, {"1", "2", "3", "4"}},
        CasCadenceLabels{{"the clock stands still"}, false, 0, 0, {"1", "4"}},
        CasCadenceLabels{{"a frame ends before the end of b.pas"}, false, 2, 0, {"1", "3", "4"}},
        CasCadenceLabels{{"a frame ends before the pump of d.pas"}, false, 3, 0, {"1", "3", "4"}},
        CasCadenceLabels{{"a command runs in the pump of d.pas"}, false, 0, 4, {"1", "3", "4"}}),
    test::NomDeCas{});

TEST_F(LogiqueTest, ASourceThatCannotBeOpenedEndsTheBuildWithItsMessage) {
  const TEntrees a = Unite("S", "a.pas", {"A1"});
  arbre.Fichier("S", "b.pas");  // listed, but cannot be opened
  Unite("S", "c.pas", {"C1"});
  Recolte("S");
  EXPECT_THAT(boite.messages, ElementsAre(MessageEntreeSortie(2)));
  EXPECT_THAT(Liste(), ElementsAreArray(a));
  EXPECT_EQ(label1.peints.back(), "1");
  EXPECT_EQ(logique.Recoltes(), 0);
}

// -- Save, load, clear, search ---------------------------------------------

TEST_F(LogiqueTest, SaveWritesTheListAndChangesNothingElse) {
  logique.RichEdit1.Liste().Append("un");
  logique.RichEdit2.Liste().Append("r");
  const std::string chemin = dossier / "l.txt";
  dialogue.Repond(chemin);
  logique.BitBtnAuverLaListeClick();
  EXPECT_EQ(test::LitFichier(chemin), "un\r\n");
  EXPECT_THAT(Resultats(), ElementsAre("r"));
  EXPECT_EQ(label1.textes, 0);
  EXPECT_TRUE(boite.messages.empty());
}

TEST_F(LogiqueTest, LoadReplacesTheListAndShowsTheCountAfterACancelToo) {
  logique.RichEdit1.Liste().Append("ancienne");
  // Puts a selection in place first, so that the checks on the caret and the selection below show
  // that the load resets them.
  logique.RichEdit1.SelectionneTout();
  // Mixes a lone LF, a CR LF and a last line without an end. Each of the three must become an
  // entry.
  const std::string chemin = dossier.Ecrit("l.txt", "a\nb\r\nc");
  dialogue.Repond(chemin);
  logique.BitBtnChargerUneListeClick();
  EXPECT_THAT(Liste(), ElementsAre("a", "b", "c"));
  EXPECT_EQ(logique.RichEdit1.Liste().Capacity(), TListeApi::kCapaciteChargee);
  EXPECT_EQ(label1.texte, "3" + std::string(messages::kMethodes));
  EXPECT_EQ(label2.textes, 0);
  EXPECT_EQ(logique.RichEdit1.Curseur(), 0u);
  EXPECT_FALSE(logique.RichEdit1.ASelection());

  logique.ButtonEffacerLaListeClick();
  EXPECT_TRUE(Liste().empty());
  EXPECT_EQ(label1.texte, "3" + std::string(messages::kMethodes));  // a clear keeps it
  // A cancelled load still refreshes the label from the list as it stands. The clear left "3" on
  // screen, and the cancel turns it into "0".
  dialogue.Annule();
  logique.BitBtnChargerUneListeClick();
  EXPECT_EQ(label1.texte, "0" + std::string(messages::kMethodes));
  EXPECT_TRUE(boite.messages.empty());
}

// A list-file failure names the file as the dialog showed it, which may
// differ from the bytes the file system was given.
struct CasEchecFichier : test::TCas {
  bool sauve;
  std::string_view message;  // the path follows it at once
};

class EchecFichierTest : public LogiqueTest,
                         public ::testing::WithParamInterface<CasEchecFichier> {};

TEST_P(EchecFichierTest, NamesTheFileAsTheDialogShowedIt) {
  const CasEchecFichier& cas = GetParam();
  logique.RichEdit1.Liste().Append("a");
  label1.SetText("avant");
  // Both the save and the load fail because the folder "absent" does not exist. The two spellings
  // are the same name in two encodings: \xC3\xA9 in UTF-8 is \xE9 in Windows-1252.
  const std::string hote = dossier / "absent/d\xC3\xA9j\xC3\xA0.txt";  // UTF-8 bytes
  const std::string affiche = dossier / "absent/d\xE9j\xE0.txt";       // Windows-1252
  dialogue.Repond(hote, affiche);
  if (cas.sauve) {
    logique.BitBtnAuverLaListeClick();
  } else {
    logique.BitBtnChargerUneListeClick();
  }
  EXPECT_THAT(boite.messages, ElementsAre(std::string(cas.message) + affiche));
  EXPECT_THAT(Liste(), ElementsAre("a"));
  EXPECT_EQ(label1.texte, "avant");  // a failed load shows no count
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, EchecFichierTest,
    ::testing::Values(CasEchecFichier{"save", true, messages::kImpossibleCreer},
                      CasEchecFichier{"load", false, messages::kImpossibleOuvrir}),
    test::NomDeCas{});

TEST_F(LogiqueTest, SearchFillsTheResultsPaneFromTheStart) {
  logique.RichEdit1.Liste().RemplaceTexte("Unit a; MoveFileA\r\nUnit b; Copy\r\nUnit c; move");
  logique.RichEdit2.Liste().Append("ancien");
  logique.RichEdit2.SelectionneTout();
  // The second round gives the same two lines, which shows that a search replaces the earlier
  // results instead of adding to them. "MOVE" finds both "MoveFileA" and "move", so case does not
  // count.
  for (int fois = 0; fois < 2; ++fois) {
    logique.BitBtnChercheUnitClick("MOVE");
    EXPECT_THAT(Resultats(), ElementsAre("Unit a; MoveFileA", "Unit c; move"));
  }
  EXPECT_EQ(logique.RichEdit2.Curseur(), 0u);
  EXPECT_FALSE(logique.RichEdit2.ASelection());
  // An empty search text gives no results rather than every line, and it clears those of the
  // search before.
  logique.BitBtnChercheUnitClick("");
  EXPECT_TRUE(Resultats().empty());
  EXPECT_EQ(label1.textes, 0);
}

// The results the pane's capacity holds are shown, each with its CR LF, and
// the first that does not fit gives the append's error.
TEST_F(LogiqueTest, SearchBeyondTheResultsCapacityKeepsWhatFitsAndSaysSo) {
  logique.RichEdit1.Liste().RemplaceTexte("Unit a; Move1\r\nUnit b; Move22\r\nUnit c; Move3\r\n");
  // The first line takes 13 + 2 characters and the second 14 + 2, which makes exactly 31. The
  // third would need 15 more, so it is the one refused.
  logique.RichEdit2.Liste().SetCapacity(31);  // "Unit a; Move1\r\n" and "Unit b; Move22\r\n"
  logique.BitBtnChercheUnitClick("move");
  EXPECT_EQ(logique.RichEdit2.Liste().Text(), "Unit a; Move1\r\nUnit b; Move22\r\n");
  EXPECT_THAT(boite.messages, ElementsAre(std::string(messages::kInsertionLigne)));
  // Emptied so that the last check sees just the messages of the second search.
  boite.messages.clear();
  logique.RichEdit2.Liste().SetCapacity(TListeApi::kCapaciteChargee);
  logique.BitBtnChercheUnitClick("move");
  EXPECT_EQ(logique.RichEdit2.Liste().Text(),
            "Unit a; Move1\r\nUnit b; Move22\r\nUnit c; Move3\r\n");
  EXPECT_TRUE(boite.messages.empty());
}

TEST_F(LogiqueTest, HelpShowsTheHelpWindowEachTime) {
  logique.BitBtn1Click();
  logique.BitBtn1Click();
  EXPECT_EQ(aide.montrees, 2);
}

// -- The buttons' clicks -------------------------------------------------------

struct CasClic : test::TCas {
  const char* bouton;
  std::string trace;  // the dialogs shown, then the panes' counts and the help window's shows
};

class ClicTest : public LogiqueTest, public ::testing::WithParamInterface<CasClic> {
 protected:
  std::string Trace() const {
    std::string trace;
    for (const test::TDialogueFactice::TVu& vu : dialogue.vus) {
      trace += vu.genre == TReglagesDialogue::TGenre::kOuverture ? "open " : "save ";
      trace += vu.fileName + "; ";
    }
    return trace + "list " + std::to_string(Liste().size()) + ", results " +
           std::to_string(Resultats().size()) + ", help " + std::to_string(aide.montrees);
  }
};

// Each button's click, bound by name as the shells bind it, runs that
// button's command: the dialogs cancel, so only the command's own mark
// shows. The search reads the text as it is when the button is clicked.
TEST_P(ClicTest, EachButtonRunsItsOwnCommand) {
  logique.RichEdit1.Liste().Append("Unit a; Beep");
  logique.RichEdit1.Liste().Append("Unit b; Move");
  std::string recherche = "at binding";
  const std::function<void()> clic = logique.Clic(GetParam().bouton, [&] { return recherche; });
  recherche = "beep";
  clic();
  EXPECT_EQ(Trace(), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Boutons, ClicTest,
    ::testing::Values(
        CasClic{{"build"}, "ButtonErtablissementDeLaListe", "open sans; list 2, results 0, help 0"},
        CasClic{{"save"}, "BitBtnAuverLaListe", "save Vorsil.txt; list 2, results 0, help 0"},
        CasClic{{"search"}, "BitBtnChercheUnit", "list 2, results 1, help 0"},
        CasClic{{"load"}, "BitBtnChargerUneListe", "open ; list 2, results 0, help 0"},
        CasClic{{"clear"}, "ButtonEffacerLaListe", "list 0, results 0, help 0"},
        CasClic{{"help"}, "BitBtn1", "list 2, results 0, help 1"}),
    test::NomDeCas{});

TEST_F(LogiqueTest, EveryButtonOfTheTableHasAClickAndNothingElseHasOne) {
  for (const description::TControle& c : description::kControles) {
    const bool bouton =
        c.genre == description::TGenre::kBouton || c.genre == description::TGenre::kBoutonAide;
    if (bouton) {
      EXPECT_NO_THROW(logique.Clic(c.nom, [] { return std::string(); })) << c.nom;
    } else {
      EXPECT_THROW(logique.Clic(c.nom, [] { return std::string(); }), std::out_of_range) << c.nom;
    }
  }
}

// -- The boundary -------------------------------------------------------------

struct CasFrontiere : test::TCas {
  std::function<void()> leve;
  std::string message;
};

class FrontiereTest : public ::testing::TestWithParam<CasFrontiere> {};

TEST_P(FrontiereTest, ShowsWhatACommandRaisesAndLetsNothingThrough) {
  test::TBoiteFactice boite;
  bool apres = false;
  // Starts as true, the opposite of what is expected, so the check below passes only if
  // ExecuteCommande really returned false.
  bool fini = true;
  EXPECT_NO_THROW(fini = ExecuteCommande(boite, [&] {
                    GetParam().leve();
                    apres = true;
                  }));
  EXPECT_FALSE(apres);
  EXPECT_FALSE(fini);
  EXPECT_THAT(boite.messages, ElementsAre(GetParam().message));
}

// The cases differ in where the text comes from: the list error's own message with its accented
// byte unchanged, a text made from the I/O code, and fixed texts for the rest. An exception with
// an empty message gets the fixed text, so the box does not come up blank, and the thrown 42 needs
// a handler that does not rely on std::exception.
INSTANTIATE_TEST_SUITE_P(
    Erreurs, FrontiereTest,
    ::testing::Values(
        CasFrontiere{"list error", [] { throw EListeErreur("Erreur \xE0 lire"); },
                     "Erreur \xE0 lire"},
        CasFrontiere{"I/O error", [] { throw EInOutError(32); }, MessageEntreeSortie(32)},
        CasFrontiere{"out of memory", [] { throw std::bad_alloc(); },
                     std::string(messages::kMemoireInsuffisante)},
        CasFrontiere{"exception without a message", [] { throw std::runtime_error(""); },
                     std::string(messages::kErreurInattendue)},
        CasFrontiere{"not an exception", [] { throw 42; },
                     std::string(messages::kErreurInattendue)}),
    test::NomDeCas{});

TEST(Frontiere, ACommandThatEndsWellShowsNothing) {
  test::TBoiteFactice boite;
  int fois = 0;
  EXPECT_TRUE(ExecuteCommande(boite, [&] { ++fois; }));
  EXPECT_EQ(fois, 1);
  EXPECT_TRUE(boite.messages.empty());
}

// Out of memory again while the box is shown: the box is given up, and
// still nothing goes through.
TEST(Frontiere, ABoxThatFailsLetsNothingThroughEither) {
  class TBoiteSansMemoire : public IBoiteErreur {
   public:
    int essais = 0;
    void Montre(std::string_view) override {
      ++essais;
      throw std::bad_alloc();
    }
  } boite;
  bool fini = true;
  EXPECT_NO_THROW(fini = ExecuteCommande(boite, [] { throw std::bad_alloc(); }));
  EXPECT_FALSE(fini);
  // One attempt: the failure of the box does not lead to a second try at showing it.
  EXPECT_EQ(boite.essais, 1);
}

// -- Commands inside the event pump of a build ------------------------------

struct CasPendant : test::TCas {
  // Runs inside the pump once the list holds 4 entries (two files of five).
  std::function<void(TLogiqueFenetre&, test::TDialogueFactice&, const std::string& dossier)>
      commande;
  // The list at the end, from the five files' entries (`deux` first, `reste` after).
  std::function<TEntrees(const TEntrees& deux, const TEntrees& reste, const TEntrees& g)> final;
  bool resultats;  // the results pane holds `deux`
  bool sauve;      // pendant.txt holds `deux`
  bool echec;      // the error box shows that pendant.txt cannot be created
};

class PendantTest : public LogiqueTest, public ::testing::WithParamInterface<CasPendant> {};

TEST_P(PendantTest, RunsAtOnceOnTheListAsItStands) {
  const CasPendant& cas = GetParam();
  const TEntrees cinq = ArbreDeCinq();
  const TEntrees g = Unite("G", "g.pas", {"G1"});
  const TEntrees deux(cinq.begin(), cinq.begin() + 4), reste(cinq.begin() + 4, cinq.end());
  dossier.Ecrit("charge.txt", "X\r\nY\r\n");
  pompe.quand = [this] { return logique.RichEdit1.Liste().Count() >= 4; };
  pompe.action = [this, &cas] { cas.commande(logique, dialogue, dossier.Chemin()); };
  Recolte("S");
  EXPECT_FALSE(pompe.action);  // it ran
  EXPECT_THAT(Liste(), ElementsAreArray(cas.final(deux, reste, g)));
  EXPECT_THAT(Resultats(), ElementsAreArray(cas.resultats ? deux : TEntrees{}));
  if (cas.sauve) {
    EXPECT_EQ(test::LitFichier(dossier / "pendant.txt"), Texte(deux));
  }
  const std::string absent = dossier / "absent/l.txt";
  EXPECT_THAT(
      boite.messages,
      ElementsAreArray(cas.echec ? TEntrees{std::string(messages::kImpossibleCreer) + absent}
                                 : TEntrees{}));
  EXPECT_EQ(label1.peints.back(), std::to_string(Liste().size()));
  EXPECT_EQ(logique.Recoltes(), 0);
}

// Shared by the cases whose command reads the list without changing it. The third parameter is
// unused but needed to match the type of `final`.
const auto kSansChangement = [](const TEntrees& deux, const TEntrees& reste, const TEntrees&) {
  return Joint({deux, reste});
};

INSTANTIATE_TEST_SUITE_P(
    Commandes, PendantTest,
    ::testing::Values(
        CasPendant{"save writes what was gathered",
                   [](TLogiqueFenetre& l, test::TDialogueFactice& dialogue, const std::string& d) {
                     dialogue.Repond(d + "/pendant.txt");
                     l.BitBtnAuverLaListeClick();
                   },
                   kSansChangement, false, true, false},
        CasPendant{"failed save, the build goes on",
                   [](TLogiqueFenetre& l, test::TDialogueFactice& dialogue, const std::string& d) {
                     dialogue.Repond(d + "/absent/l.txt");
                     l.BitBtnAuverLaListeClick();
                   },
                   kSansChangement, false, false, true},
        CasPendant{"clear, the build goes on",
                   [](TLogiqueFenetre& l, test::TDialogueFactice&, const std::string&) {
                     // Drops the four entries gathered so far. The outer build goes on into the
                     // emptied list, so just the later six remain.
                     l.ButtonEffacerLaListeClick();
                   },
                   [](const TEntrees&, const TEntrees& reste, const TEntrees&) { return reste; },
                   false, false, false},
        CasPendant{"load, the build appends after",
                   [](TLogiqueFenetre& l, test::TDialogueFactice& dialogue, const std::string& d) {
                     // The two loaded lines take the place of the four gathered ones, and the
                     // build appends its remaining six after them.
                     dialogue.Repond(d + "/charge.txt");
                     l.BitBtnChargerUneListeClick();
                   },
                   [](const TEntrees&, const TEntrees& reste, const TEntrees&) {
                     return Joint({{"X", "Y"}, reste});
                   },
                   false, false, false},
        CasPendant{"search sees what was gathered",
                   [](TLogiqueFenetre& l, test::TDialogueFactice&, const std::string&) {
                     // Matches the start of "Unit f1.pas" and "Unit f2.pas" whatever the case, so
                     // the results are the four entries present then. Those added later do not
                     // join them.
                     l.BitBtnChercheUnitClick("unit f");
                   },
                   kSansChangement, true, false, false},
        CasPendant{"second build runs whole inside",
                   [](TLogiqueFenetre& l, test::TDialogueFactice& dialogue, const std::string&) {
                     // The inner build finishes before the outer one resumes, so the entry of
                     // g.pas lands between the second and the third file of "S".
                     dialogue.Repond(P("G/sans.txt"));
                     l.ButtonErtablissementDeLaListeClick();
                   },
                   [](const TEntrees& deux, const TEntrees& reste, const TEntrees& g) {
                     return Joint({deux, g, reste});
                   },
                   false, false, false}),
    test::NomDeCas{});

// A close asked for during a build waits for the outermost build's end;
// commands still run meanwhile.
TEST_F(LogiqueTest, ACloseDuringABuildComesAfterTheOutermostBuild) {
  const TEntrees cinq = ArbreDeCinq();
  Unite("G", "g.pas", {"G1"});
  EXPECT_TRUE(logique.FormCloseQuery());  // no build: at once
  int fermetures = 0;
  std::size_t entreesALaFermeture = 0;
  logique.OnFermeture = [&] {
    ++fermetures;
    entreesALaFermeture = logique.RichEdit1.Liste().Count();
  };
  bool fermeePendant = true;
  pompe.quand = [this] { return logique.RichEdit1.Liste().Count() >= 4; };
  pompe.action = [&] {
    fermeePendant = logique.FormCloseQuery();
    dialogue.Repond(P("G/sans.txt"));  // a nested build does not close
    logique.ButtonErtablissementDeLaListeClick();
    EXPECT_EQ(fermetures, 0);
    logique.BitBtnChercheUnitClick("F1_");
  };
  Recolte("S");
  EXPECT_FALSE(fermeePendant);
  EXPECT_EQ(fermetures, 1);
  EXPECT_EQ(entreesALaFermeture, cinq.size() + 1);
  EXPECT_EQ(Resultats().size(), 2u);
  Recolte("G");  // the close was carried out once, not left pending
  EXPECT_EQ(fermetures, 1);
}

}  // namespace
}  // namespace vorsil
