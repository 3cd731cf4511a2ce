// The settings sheet and the library's page on a display (under Xvfb),
// over a template and strings made in memory and a scratch registry:
// without bundles the language controls are off and Apply sets only the
// picker (its system-menu check mark at once); the language in use is
// preselected and OK writes it even unchanged; the list is sorted by the
// UI language's collation with each item's data kept; the buttons' texts
// come from the strings, else stay the toolkit's.
#include <stdlib.h>

#include <filesystem>
#include <functional>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "platform/resource_formats.h"
#include "platform/window/dialog.h"
#include "platform/window/text.h"
#include "uiext/app_base.h"
#include "uiext/okna/program.h"
#include "uiext/okna/settings_sheet.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>

namespace {

namespace fs = std::filesystem;

constexpr char16_t kBesedila[8][16] = {u"< Nazaj", u"Naprej >", u"Kon\u010daj", u"V redu",
                                       u"Prekli\u010di", u"Zapri", u"&Uporabi", u"Pomo\u010d"};

// The page's template as the bundles hold it; the sheet's strings 28416
// to 28423 when asked.
void Polni(plat::MemoryModule& m, bool nizi) {
  using plat::ControlKind;
  plat::DialogTemplate d;
  d.caption = u"Splo\u0161no";
  d.cx = 220;
  d.cy = 110;
  d.controls = {{ControlKind::CheckBox, 8, 7, 7, 200, 10, 0, u"&Izbira"},
                {ControlKind::Static, 9, 7, 26, 200, 8, 0, u"&Jezik:"},
                {ControlKind::ComboBox, 10, 7, 37, 140, 60, 0x400, u""},
                {ControlKind::Static, 11, 7, 57, 200, 16, 0, u"Ob zagonu."},
                {ControlKind::Button, 12, 7, 80, 100, 14, 0, u"&Ponastavi"}};
  m.AddResource(plat::RT_DIALOG, IDD_NASTAVITVE_ZMFC, 0x0424, plat::EncodeDialog(d));
  std::u16string_view blok[16];
  blok[6] = u"Nastavitve";
  m.AddResource(plat::RT_STRING, 1, 0x0424, plat::BuildStringTableBlock(blok));
  if (!nizi) return;
  std::u16string_view sheet[16];
  for (int i = 0; i < 8; ++i) sheet[i] = kBesedila[i];
  m.AddResource(plat::RT_STRING, 28416 / 16 + 1, 0x0424, plat::BuildStringTableBlock(sheet));
}

class GlavnoOkno : public OknoAplikacije {
 public:
  HWND Rocaj() const override { return nullptr; }
  SistemskiMeni* DajSistemskiMeni() override { return &meni; }
  ModelSistemskegaMenija meni;
};

class List : public ::testing::Test {
 protected:
  void SetUp() override {
    char vzorec[] = "/tmp/lyr-sheet-XXXXXX";
    ASSERT_NE(mkdtemp(vzorec), nullptr);
    m_Mapa = vzorec;
    setenv("LYR_REGISTRY_DIR", m_Mapa.c_str(), 1);
    m_app.NastaviRegistrskiKljuc(u"Zarvik\\Lyrovec");
    m_app.m_wUILanguage = 0x0424;
    AfxSetResourceHandle(&m_modul);
    plat::okna::NastaviVirPredlog([this] { return plat::okna::VirPredlog{m_pModul, 0x0424}; });
  }
  void TearDown() override {
    plat::okna::NastaviVirPredlog(nullptr);
    AfxSetResourceHandle(nullptr);
    unsetenv("LYR_REGISTRY_DIR");
    fs::remove_all(m_Mapa);
  }
  void Bundle(const char16_t* ime, LANGID jezik, HMODULE modul = nullptr) {
    _RESOURCEDLL v;
    v.name = ime;
    v.language = jezik;
    v.module = modul;
    m_app.m_aResourceDLLs.push_back(v);
  }
  // Runs the sheet with the page; `korak` inside its modal loop.
  int Teci(std::function<void(CPropertySheetEx2&, CZMFCSettingsPP&)> korak, DWORD zastavice = 0) {
    CPropertySheetEx2 list(6);
    list.m_psh.dwFlags |= zastavice;
    CZMFCSettingsPP stran;
    list.AddPage(&stran);
    // The sheet ends also when a check inside gave up early.
    wxTheApp->CallAfter([&] {
      korak(list, stran);
      auto* dialog = dynamic_cast<wxDialog*>(list.Okno());
      if (dialog && dialog->IsModal()) list.OnCommand(IDCANCEL);
    });
    return list.DoModal();
  }
  wxComboBox* Jezik(CZMFCSettingsPP& stran) { return dynamic_cast<wxComboBox*>(stran.GetDlgItem(IDC_JEZIK)); }

  fs::path m_Mapa;
  plat::MemoryModule m_modul;
  plat::Module* m_pModul = &m_modul;
  CWinAppEx m_app{u"Preskus"};
};

TEST_F(List, WithoutBundlesTheLanguageIsOffAndApplySetsOnlyThePicker) {
  Polni(m_modul, true);
  GlavnoOkno glavno;
  glavno.meni.DodajPostavko(ID_IZBIRA_ZNAKOV, u"Izbira", true);
  m_app.m_pMainWnd = &glavno;
  ASSERT_TRUE(m_app.m_bEnableCharSelect);
  const int izid = Teci([&](CPropertySheetEx2& list, CZMFCSettingsPP& stran) {
    for (UINT id : {IDC_JEZIK_OZNAKA, IDC_JEZIK, IDC_JEZIK_OPOMBA}) EXPECT_FALSE(stran.GetDlgItem(id)->IsEnabled()) << id;
    EXPECT_TRUE(stran.GetDlgItem(IDC_IZBIRA_ZNAKOV)->IsEnabled());
    // The box unticked as a click leaves it.
    dynamic_cast<wxCheckBox*>(stran.GetDlgItem(IDC_IZBIRA_ZNAKOV))->SetValue(false);
    stran.OnCommand(IDC_IZBIRA_ZNAKOV);
    EXPECT_TRUE(list.GetDlgItem(ID_APPLY_NOW)->IsEnabled());
    list.OnCommand(ID_APPLY_NOW);
    // At once, while the sheet is still open.
    EXPECT_FALSE(m_app.m_bEnableCharSelect);
    EXPECT_FALSE(glavno.meni.Poisci(ID_IZBIRA_ZNAKOV)->kljukica);
    list.OnCommand(IDCANCEL);
  });
  m_app.m_pMainWnd = nullptr;
  EXPECT_EQ(izid, IDCANCEL);
  EXPECT_EQ(m_app.GetProfileInt(u"ZMFC", u"UILanguage", 0x7777), 0x7777u);
}

TEST_F(List, TheLanguageInUseIsPreselectedAndOkWritesItUnchanged) {
  Polni(m_modul, true);
  Bundle(u"Deutsch", 0x0407);
  Bundle(u"Sloven\u0161\u010dina", 0x0424, &m_modul);
  Bundle(u"English", 0x0409);
  const int izid = Teci([&](CPropertySheetEx2& list, CZMFCSettingsPP& stran) {
    wxComboBox* jezik = Jezik(stran);
    ASSERT_NE(jezik, nullptr);
    EXPECT_TRUE(jezik->IsEnabled());
    ASSERT_GE(jezik->GetSelection(), 0);
    EXPECT_EQ(plat::okna::IzWx(jezik->GetStringSelection()), u"Sloven\u0161\u010dina");
    EXPECT_EQ(plat::okna::PodatkiPostavke(*jezik, jezik->GetSelection()), 1u);
    EXPECT_FALSE(list.GetDlgItem(ID_APPLY_NOW)->IsEnabled());
    list.OnCommand(IDOK);
  });
  EXPECT_EQ(izid, IDOK);
  EXPECT_EQ(m_app.GetProfileInt(u"ZMFC", u"UILanguage", 0), 0x0424u);
}

TEST_F(List, TheListSortsByTheUiLanguageAndKeepsEachItemsData) {
  Polni(m_modul, true);
  Bundle(u"Deutsch", 0x0407);
  Bundle(u"\u010ce\u0161tina", 0x0405);
  Bundle(u"Cymraeg", 0x0452);
  struct Primer {
    LANGID jezik;
    std::vector<std::u16string> vrstni;
  };
  // Slovene puts č after c; English sorts Č with C (then e before y).
  const Primer primeri[] = {{0x0424, {u"Cymraeg", u"\u010ce\u0161tina", u"Deutsch"}},
                            {0x0409, {u"\u010ce\u0161tina", u"Cymraeg", u"Deutsch"}}};
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.jezik);
    m_app.m_wUILanguage = p.jezik;
    Teci([&](CPropertySheetEx2& list, CZMFCSettingsPP& stran) {
      wxComboBox* jezik = Jezik(stran);
      ASSERT_NE(jezik, nullptr);
      ASSERT_EQ(jezik->GetCount(), 3u);
      for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(plat::okna::IzWx(jezik->GetString(i)), p.vrstni[i]) << i;
        const std::size_t podatki = plat::okna::PodatkiPostavke(*jezik, static_cast<int>(i));
        ASSERT_LT(podatki, m_app.m_aResourceDLLs.size());
        EXPECT_EQ(m_app.m_aResourceDLLs[podatki].name, p.vrstni[i]) << i;
      }
      list.OnCommand(IDCANCEL);
    });
  }
}

// A sheet whose window is refused once: the refused DoModal leaves
// nothing behind, and the next one on the same object shows its page in a
// tab of its own (the sanitizer sees any use of the first try's panels).
class EnkratZavrnjen : public CPropertySheetEx2 {
 public:
  using CPropertySheetEx2::CPropertySheetEx2;
  int OnCreate() override { return zavrni-- > 0 ? -1 : CPropertySheetEx2::OnCreate(); }
  int zavrni = 1;
};

TEST_F(List, ARefusedDoModalLeavesNothingAndTheNextOneWorks) {
  Polni(m_modul, true);
  EnkratZavrnjen list(6);
  CZMFCSettingsPP stran;
  list.AddPage(&stran);
  EXPECT_EQ(list.DoModal(), -1);
  EXPECT_EQ(list.Okno(), nullptr);
  // The refused dialog and its panels are gone for good.
  wxTheApp->ProcessIdle();
  bool stranPokazana = false;
  wxTheApp->CallAfter([&] {
    stranPokazana = stran.Okno() && stran.Okno()->IsShownOnScreen() && stran.GetDlgItem(IDC_JEZIK);
    list.OnCommand(IDOK);
  });
  EXPECT_EQ(list.DoModal(), IDOK);
  EXPECT_TRUE(stranPokazana);
}

TEST_F(List, ButtonTextsComeFromTheStringsOrStayTheToolkits) {
  struct Primer {
    bool nizi;
    DWORD zastavice;
    std::vector<std::pair<UINT, std::u16string>> gumbi;
  };
  const Primer primeri[] = {
      {true, PSH_HASHELP,
       {{IDOK, kBesedila[3]}, {IDCANCEL, kBesedila[4]}, {ID_APPLY_NOW, kBesedila[6]}, {IDHELP, kBesedila[7]}}},
      {true, PSH_WIZARD,
       {{ID_WIZBACK, kBesedila[0]}, {ID_WIZNEXT, kBesedila[1]}, {ID_WIZFINISH, kBesedila[2]}, {IDCANCEL, kBesedila[5]}}},
      {false, PSH_HASHELP, {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}, {ID_APPLY_NOW, u"&Apply"}, {IDHELP, u"&Help"}}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(std::to_string(p.nizi) + " " + std::to_string(p.zastavice));
    plat::MemoryModule modul;
    Polni(modul, p.nizi);
    m_pModul = &modul;
    AfxSetResourceHandle(&modul);
    Teci(
        [&](CPropertySheetEx2& list, CZMFCSettingsPP&) {
          for (const auto& [id, besedilo] : p.gumbi) {
            wxWindow* gumb = list.GetDlgItem(id);
            ASSERT_NE(gumb, nullptr) << id;
            EXPECT_EQ(plat::okna::IzWx(gumb->GetLabel()), besedilo) << id;
          }
          list.OnCommand(IDCANCEL);
        },
        p.zastavice);
  }
  m_pModul = &m_modul;
}

}  // namespace
