// The main window shown as the program was asked to start it: FormShow
// runs for every show command, so the labels lose their design-time texts
// and the load dialog starts in the program's folder.

#include <gtest/gtest.h>

#include <string>

#include "Chemins.h"
#include "OutilsTest.h"
#include "Texte.h"
#include "win32/VorsilUnit1.h"
#include "win32/VorsilUnitAide.h"

namespace vorsil::win32 {
namespace {

struct CasAffichage : test::TCas {
  int commande;
};

class FenetresDemarrage : public ::testing::TestWithParam<CasAffichage> {
 protected:
  void TearDown() override {
    ::DestroyWindow(form1.Hwnd());
    ::DestroyWindow(aide.Hwnd());
    MSG m;  // the window's end asks the loop to end: not this test's loop
    while (::PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  static std::string DossierDeCeProgramme() {
    std::wstring chemin(32768, L'\0');
    chemin.resize(::GetModuleFileNameW(nullptr, chemin.data(), 32768));
    return vorsil::DossierDuProgramme(CheminHote(chemin));
  }

  TFormAide aide;
  TForm1 form1{aide};
};

TEST_P(FenetresDemarrage, FormShowRunsWhateverTheShowCommand) {
  aide.CreeFenetre();
  form1.CreeFenetre();
  ASSERT_EQ(form1.Label1.Texte(), "Label1");
  form1.Montre(GetParam().commande);
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
  EXPECT_EQ(form1.Label1.Texte(), "");
  EXPECT_EQ(form1.Label2.Texte(), "");
  EXPECT_EQ(form1.Logique().OpenDialog2.InitialDir, DossierDeCeProgramme());
}

INSTANTIATE_TEST_SUITE_P(
    Commandes, FenetresDemarrage,
    ::testing::Values(CasAffichage{{"normal"}, SW_SHOWNORMAL},
                      CasAffichage{{"maximised"}, SW_SHOWMAXIMIZED},
                      CasAffichage{{"minimised"}, SW_SHOWMINIMIZED},
                      CasAffichage{{"minimised without activation"}, SW_SHOWMINNOACTIVE},
                      CasAffichage{{"shown without activation"}, SW_SHOWNOACTIVATE}),
    test::NomDeCas{});

}  // namespace
}  // namespace vorsil::win32
