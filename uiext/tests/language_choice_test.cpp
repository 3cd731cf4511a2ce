// The choice of the UI-language bundle: the wanted language, the bundles
// present, the user's and the system's languages; broken files, the order
// of several bundles of one language, the program's own resources, and
// the language command with its restart note.
#include <gtest/gtest.h>

#include "platform/com/registry.h"
#include "uiext/tests/bundle_fixture.h"

namespace {

using namespace test_svezenj;

// Fixture helpers that write bundles into the program directory, store or read the wanted UI
// language in the profile, and start an Aplikacija; each test writes its files and profile value
// before calling Zacni.
class Izbira : public Mapa {
 protected:
  // Writes Prog()/"Bralko<ime>.zjv" with code page 1250; without a given name it uses "Jezik
  // <ime>", so "SL" gives file BralkoSL.zjv named "Jezik SL". The name is widened byte by byte, so
  // only ASCII names come out as written.
  void Svezenj(const char* ime, LANGID jezik, Nizi nizi = {}) {
    if (nizi.ime.empty()) nizi.ime = u"Jezik " + std::u16string(ime, ime + std::strlen(ime));
    Zapisi(Prog() / (std::string("Bralko") + ime + ".zjv"), test_svezenj::Svezenj(jezik, 1250, nizi));
  }
  static void ZeleniJezik(DWORD jezik) {
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
    // after a failed write.
    ASSERT_TRUE(plat::Profile(kRegistrskiKljuc, u"Bralko").WriteProfileInt(u"ZMFC", u"UILanguage", static_cast<int>(jezik)));
  }
  static UINT ZapisaniJezik() {
    // Falls back to 1024 when nothing is stored, which lets a test tell an unwritten choice from
    // any language written.
    return plat::Profile(kRegistrskiKljuc, u"Bralko").GetProfileInt(u"ZMFC", u"UILanguage", 1024);
  }
  void Zacni(Aplikacija& app) {
    // The module path is set before InitInstance, which is where these tests expect the bundles to
    // be read.
    app.NastaviPotModula(PotModula());
    ASSERT_TRUE(app.InitInstance());
  }
  // The entry whose module is the resource module, or null.
  static const _RESOURCEDLL* Izbrani(const Aplikacija& app) {
    for (const _RESOURCEDLL& e : app.m_aResourceDLLs) {
      // Null modules are skipped so an unloaded entry cannot match a null resource handle.
      if (e.module && e.module == AfxGetResourceHandle()) return &e;
    }
    return nullptr;
  }
};

TEST_F(Izbira, WantedLanguageBundlesAndUserLanguageDecide) {
  struct Primer {
    const char* opis;
    std::optional<DWORD> zeleni;
    std::vector<std::pair<const char*, LANGID>> svezenji;
    const char* lang;
    LANGID izbran;
  };
  // A stored language wins only when its bundle exists; otherwise the user's locale is used, then
  // English. A stored 0x0424 with only 0x0024 present matches on the primary language (the low 10
  // bits). A stored 0x0024 has no sublanguage, so that pass is skipped.
  const Primer primeri[] = {
      {"Slovene user, nothing stored", {}, {{"SL", 0x0424}, {"EN", 0x0409}}, "sl_SI.UTF-8", 0x0424},
      {"German user takes English", {}, {{"SL", 0x0424}, {"EN", 0x0409}}, "de_DE.UTF-8", 0x0409},
      {"C locale is English", {}, {{"SL", 0x0424}, {"EN", 0x0409}}, "C", 0x0409},
      {"only a German bundle", {}, {{"DE", 0x0407}}, "sl_SI.UTF-8", 0x0407},
      {"stored English over a Slovene user", 0x0409, {{"SL", 0x0424}, {"EN", 0x0409}}, "sl_SI.UTF-8", 0x0409},
      {"stored language missing: the user's", 0x0407, {{"SL", 0x0424}, {"EN", 0x0409}}, "sl_SI.UTF-8", 0x0424},
      {"primary-language pass", 0x0424, {{"A", 0x0024}, {"EN", 0x0409}}, "de_DE.UTF-8", 0x0024},
      {"no sublanguage: no primary pass", 0x0024, {{"SL", 0x0424}, {"EN", 0x0409}}, "de_DE.UTF-8", 0x0409},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.opis);
    // The directory and registry are emptied for each case so no earlier bundle or stored choice
    // leaks into the next.
    for (const auto& f : fs::directory_iterator(Prog())) fs::remove(f.path());
    fs::remove_all(m_Koren / "reg");
    for (const auto& [ime, jezik] : p.svezenji) Svezenj(ime, jezik);
    if (p.zeleni) ZeleniJezik(*p.zeleni);
    NastaviJezik(p.lang);
    Aplikacija app;
    Zacni(app);
    const _RESOURCEDLL* izbran = Izbrani(app);
    ASSERT_NE(izbran, nullptr);
    EXPECT_EQ(izbran->language, p.izbran);
    EXPECT_EQ(app.m_wUILanguage, p.izbran);
    EXPECT_EQ(app.m_wUICodePage, 1250);
    // Every readable bundle is listed, not only the chosen one.
    EXPECT_EQ(app.m_aResourceDLLs.size(), p.svezenji.size());
    app.ExitInstance();
  }
}

TEST_F(Izbira, LastBundleByNameOfTheWantedLanguageWins) {
  // Made in reverse name order, so that the directory's own order would
  // give the other one.
  Nizi z, a;
  z.naslov = u"Zadnji";
  a.naslov = u"Prvi";
  Svezenj("Z", 0x0424, z);
  Svezenj("A", 0x0424, a);
  ZeleniJezik(0x0424);
  Aplikacija app;
  Zacni(app);
  ASSERT_EQ(app.m_aResourceDLLs.size(), 2u);
  // Entries are sorted by name, so A comes first, yet the application name comes from Z, the last
  // by name.
  EXPECT_EQ(fs::path(app.m_aResourceDLLs[0].path).filename(), "BralkoA.zjv");
  EXPECT_EQ(app.m_pszAppName, u"Zadnji");
  // Both of the wanted language stay loaded.
  EXPECT_NE(app.m_aResourceDLLs[0].module, nullptr);
  EXPECT_NE(app.m_aResourceDLLs[1].module, nullptr);
  app.ExitInstance();
}

TEST_F(Izbira, BrokenFilesAreSkippedSilently) {
  std::vector<BYTE> dober = test_svezenj::Svezenj(0x0424, 1250, {});
  // Each of the five broken entries (cut, lying count, half a translation pair, not a bundle, a
  // directory) must be dropped without a message box, leaving only EN.
  Zapisi(Prog() / "BralkoA.zjv", std::vector<BYTE>(dober.begin(), dober.begin() + 40));  // cut
  std::vector<BYTE> lazniv = dober;
  lazniv[12] = 0xFF;  // resource count beyond the file
  Zapisi(Prog() / "BralkoB.zjv", lazniv);
  plat::BundleWriter kratek;
  kratek.SetTranslationValue({0x24, 0x04});  // half a pair
  std::vector<BYTE> dvaBajta;
  ASSERT_TRUE(kratek.Write(&dvaBajta));
  Zapisi(Prog() / "BralkoC.zjv", dvaBajta);
  Zapisi(Prog() / "BralkoD.zjv", {'n', 'o', 't'});
  fs::create_directory(Prog() / "BralkoE.zjv");
  Svezenj("EN", 0x0409);
  Aplikacija app;
  Zacni(app);
  ASSERT_EQ(app.m_aResourceDLLs.size(), 1u);
  EXPECT_EQ(app.m_aResourceDLLs[0].language, 0x0409);
  EXPECT_EQ(app.m_wUILanguage, 0x0409);
  EXPECT_TRUE(app.skatla.besedila.empty());
  app.ExitInstance();
}

TEST_F(Izbira, BundleWithoutItsNameIsListedUnderTheSystemsName) {
  Nizi brez;
  brez.ime = u"";
  Zapisi(Prog() / "BralkoSL.zjv", test_svezenj::Svezenj(0x0424, 1250, brez));
  Aplikacija app;
  Zacni(app);
  ASSERT_EQ(app.m_aResourceDLLs.size(), 1u);
  // With an empty name in the bundle, the entry takes the system's name for its language.
  EXPECT_EQ(app.m_aResourceDLLs[0].name, u"Slovenian");
  app.ExitInstance();
}

TEST_F(Izbira, WithoutBundlesTheOwnResourcesServe) {
  struct Primer {
    const char* opis;
    std::vector<BYTE> prevodi;
    const char* sistem;
    LANGID jezik;
  };
  // With several pairs the system's UI language is tried first, then the user's, then the first
  // pair; a lone value without its pair leaves the language at 1024.
  const Primer primeri[] = {
      {"one pair", {0x24, 0x04, 0xE2, 0x04}, "", 0x0424},
      {"several: the system's UI language", {0x07, 0x04, 0xE4, 0x04, 0x09, 0x04, 0xE4, 0x04}, "en_US.UTF-8", 0x0409},
      {"several: the user's", {0x07, 0x04, 0xE4, 0x04, 0x24, 0x04, 0xE2, 0x04}, "fr_FR", 0x0424},
      {"several: neither, the first", {0x0C, 0x04, 0xE4, 0x04, 0x05, 0x04, 0xE2, 0x04}, "it_IT", 0x040C},
      {"a value without a pair", {0x24, 0x04}, "", 1024},
  };
  NastaviJezik("de_DE.UTF-8");
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.opis);
    NastaviSistemskiJezik(p.sistem);
    if (std::string(p.opis) == "several: the user's") NastaviJezik("sl_SI.UTF-8");
    plat::BundleWriter w;
    w.SetTranslationValue(p.prevodi);
    std::u16string_view naslov[1] = {u"Lastni"};
    // String ids are stored in blocks of 16 numbered from 1, so string 0xE000 is the first entry
    // of block 0xE000/16+1.
    w.AddResource(plat::RT_STRING, 0xE000 / 16 + 1, 0x0424, plat::BuildStringTableBlock(naslov));
    std::vector<BYTE> lastni;
    ASSERT_TRUE(w.Write(&lastni));
    Aplikacija app;
    ASSERT_TRUE(app.NastaviLastneVire(lastni, PotModula()));
    Zacni(app);
    EXPECT_EQ(app.m_wUILanguage, p.jezik);
    EXPECT_EQ(AfxGetResourceHandle(), app.m_hInstance);
    // The code page is the user's locale's, whatever the pairs say.
    EXPECT_EQ(app.m_wUICodePage, std::string(p.opis) == "several: the user's" ? 1250 : 1252);
    // The version information is that of the module's path.
    DWORD rocaj = 0;
    // The version data read through the module path is expected to be 8 bytes larger than the pair
    // bytes, so the own resources really stand behind that path.
    EXPECT_EQ(plat::GetFileVersionInfoSizeW(PotModula().c_str(), &rocaj), 8 + p.prevodi.size());
    app.ExitInstance();
    NastaviJezik("de_DE.UTF-8");
  }
}

TEST_F(Izbira, LanguageCommandShowsTheRestartNoteOldAndNew) {
  Nizi sl, en, brez;
  sl.opomba = u"Ob naslednjem zagonu.";
  en.opomba = u"At the next start.";
  Svezenj("SL", 0x0424, sl);
  Svezenj("EN", 0x0409, en);
  Svezenj("XX", 0x0407, brez);  // without a note
  Aplikacija app;
  Zacni(app);
  // Items are numbered in name order, each 16 ids apart: EN is +0, SL +16, XX +32.
  ASSERT_EQ(app.m_aResourceDLLs.size(), 3u);  // EN, SL, XX by name
  ASSERT_EQ(app.m_wUILanguage, 0x0424);

  app.OnCmdMsg(ID_JEZIK_PRVI + 0);  // English
  ASSERT_EQ(app.skatla.besedila.size(), 1u);
  // The note joins the current language's text with the new one's, separated by a blank line.
  EXPECT_EQ(app.skatla.besedila[0], u"Ob naslednjem zagonu.\n\nAt the next start.");
  EXPECT_EQ(app.skatla.vrste[0], MB_ICONINFORMATION);
  EXPECT_EQ(ZapisaniJezik(), 0x0409u);

  app.OnCmdMsg(ID_JEZIK_PRVI + 2 * 16 + 5);  // the low bits are ignored
  ASSERT_EQ(app.skatla.besedila.size(), 2u);
  // XX has no note, so only the current language's note is shown.
  EXPECT_EQ(app.skatla.besedila[1], u"Ob naslednjem zagonu.");
  EXPECT_EQ(ZapisaniJezik(), 0x0407u);

  // The language in use: no box, but the choice is written.
  app.OnCmdMsg(ID_JEZIK_PRVI + 16);
  EXPECT_EQ(app.skatla.besedila.size(), 2u);
  EXPECT_EQ(ZapisaniJezik(), 0x0424u);

  // An item beyond the bundles does nothing.
  app.OnCmdMsg(ID_JEZIK_PRVI + 3 * 16);
  EXPECT_EQ(ZapisaniJezik(), 0x0424u);
  app.ExitInstance();
}

// With items 16 ids apart, item 13 lands on 0xDFF0 and item 14 on 0xE000, which lies beyond the
// command range and must be refused by both OnCmdMsg and PreTranslateMessage.
TEST_F(Izbira, FifteenthBundleGetsAnItemOutsideTheCommandRange) {
  for (int i = 0; i < 15; ++i) {
    char ime[8];
    // Zero-padded names keep the name order equal to the creation order, so item i carries
    // language 0x0401+i.
    std::snprintf(ime, sizeof ime, "%02d", i);
    Svezenj(ime, static_cast<LANGID>(0x0401 + i));
  }
  Aplikacija app;
  Zacni(app);
  ASSERT_EQ(app.m_aResourceDLLs.size(), 15u);
  Okno okno(reinterpret_cast<HWND>(1));
  EXPECT_TRUE(app.DodajVSistemskiMeni(&okno));
  std::vector<UINT> jeziki;
  for (const Meni::Postavka& p : okno.meni.postavke) {
    // The about and reset-warnings items share the menu and are left out, so only language items
    // are counted.
    if (p.id >= ID_JEZIK_PRVI && p.id != ID_APP_ABOUT && p.id != ID_PONASTAVI_OPOZORILA) jeziki.push_back(p.id);
  }
  ASSERT_EQ(jeziki.size(), 15u);
  EXPECT_EQ(jeziki[13], 0xDFF0u);
  EXPECT_EQ(jeziki[14], 0xE000u);
  EXPECT_FALSE(app.OnCmdMsg(0xE000));
  MSG s{};
  s.message = WM_SYSCOMMAND;
  s.wParam = 0xE000;
  EXPECT_FALSE(app.PreTranslateMessage(&s));
  s.wParam = 0xDFF0;
  // Through the system menu, item 13 is accepted and stores 0x0401+13.
  EXPECT_TRUE(app.PreTranslateMessage(&s));
  EXPECT_EQ(ZapisaniJezik(), 0x0401u + 13);
  app.ExitInstance();
}

}  // namespace
