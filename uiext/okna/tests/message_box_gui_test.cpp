// The message box on a display (under Xvfb): without its template the box
// fails and its text goes to standard error, and through the application
// base the answer says so; the buttons of a Yes/No box answer with their
// ids and the check box adds its bit.
#include <functional>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/module.h"
#include "platform/resource_formats.h"
#include "platform/window/dialog.h"
#include "platform/window/id_map.h"
#include "uiext/okna/message_box.h"
#include "uiext/win_app.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

namespace {

plat::DialogTemplate Predloga() {
  using plat::ControlKind;
  plat::DialogTemplate d;
  d.cx = 186;
  d.cy = 62;
  d.controls = {{ControlKind::Picture, 8, 7, 7, 21, 20, 0x41, u""},
                {ControlKind::Static, 9, 35, 7, 144, 8, 0x201, u""},
                {ControlKind::CheckBox, 10, 35, 20, 144, 10, 0x1, u"&Ne spra\u0161uj"},
                {ControlKind::Button, IDOK, 7, 41, 50, 14, 0x1, u"V redu"},
                {ControlKind::Button, IDCANCEL, 64, 41, 50, 14, 0x1, u"Prekli\u010di"},
                {ControlKind::Button, IDYES, 7, 41, 50, 14, 0x1, u"&Da"},
                {ControlKind::Button, IDNO, 64, 41, 50, 14, 0x1, u"&Ne"}};
  return d;
}

class Skatla : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::okna::NastaviVirPredlog([this] { return plat::okna::VirPredlog{&m_modul, 0x0424}; });
  }
  void TearDown() override { plat::okna::NastaviVirPredlog(nullptr); }
  plat::MemoryModule m_modul;
};

// Runs `korak` on the box once it is up, inside its modal loop.
int Prikazi(const char16_t* besedilo, UINT vrsta, std::function<void(wxDialog&)> korak, BOOL* oznaceno = nullptr) {
  CMessageBox skatla;
  wxTheApp->CallAfter([korak] {
    for (wxWindow* okno : wxTopLevelWindows) {
      if (auto* d = dynamic_cast<wxDialog*>(okno); d && d->IsModal()) korak(*d);
    }
  });
  const int id = skatla.Prikazi(besedilo, u"Bralko", vrsta);
  if (oznaceno) *oznaceno = skatla.m_bOznaceno;
  return id;
}

wxWindow* Kontrola(wxDialog& d, UINT id) { return d.FindWindow(*plat::okna::Preslikava().ObstojeciWxId(id)); }

void Klikni(wxWindow* gumb) {
  wxCommandEvent klik(wxEVT_BUTTON, gumb->GetId());
  klik.SetEventObject(gumb);
  gumb->GetEventHandler()->ProcessEvent(klik);
}

TEST_F(Skatla, WithoutItsTemplateTheBoxFailsAndTheTextIsNotLost) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Prikazi(u"Datoteke ni.", MB_OK, [](wxDialog&) {}), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Datoteke ni."), std::string::npos);
}

TEST_F(Skatla, ButtonsAnswerWithTheirIdsAndOnlyTheSetsButtonsShow) {
  m_modul.AddResource(5, IDD_SPOROCILO, 0x0424, plat::EncodeDialog(Predloga()));
  BOOL oznaceno = FALSE;
  const int da = Prikazi(u"Kon\u010dam?", MB_YESNO | MB_NE_SPRASUJ, [](wxDialog& d) {
    EXPECT_TRUE(Kontrola(d, IDYES)->IsShown());
    EXPECT_TRUE(Kontrola(d, IDNO)->IsShown());
    EXPECT_FALSE(Kontrola(d, IDOK)->IsShown());
    EXPECT_FALSE(Kontrola(d, IDCANCEL)->IsShown());
    EXPECT_TRUE(Kontrola(d, IDC_NE_SPRASUJ)->IsShown());
    EXPECT_EQ(static_cast<wxStaticText*>(Kontrola(d, IDC_BESEDILO_SPOROCILA))->GetLabelText(),
              wxString::FromUTF8("Kon\xC4\x8D" "am?"));
    static_cast<wxCheckBox*>(Kontrola(d, IDC_NE_SPRASUJ))->SetValue(true);
    Klikni(Kontrola(d, IDYES));
  }, &oznaceno);
  EXPECT_EQ(da, IDYES);
  EXPECT_TRUE(oznaceno);

  // Without the bit the check box stays hidden; No answers IDNO.
  EXPECT_EQ(Prikazi(u"Kon\u010dam?", MB_YESNO, [](wxDialog& d) {
              EXPECT_FALSE(Kontrola(d, IDC_NE_SPRASUJ)->IsShown());
              Klikni(Kontrola(d, IDNO));
            }),
            IDNO);
  // The close box of an OK box is IDCANCEL.
  EXPECT_EQ(Prikazi(u"", MB_OK, [](wxDialog& d) { d.Close(); }), IDCANCEL);
}

}  // namespace
