// The engine settings as its sheet reads and writes them, over a scratch
// registry and strings made in memory: the option list (defaults, stored
// values, options whose string is missing), descriptions, the defaults
// button, the analyser's buttons and the lexicon's preloading.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/settings/settings_model.h"
#include "platform/module.h"

namespace {

namespace fs = std::filesystem;

// Language id under which every string block is registered and then looked up, so the module
// lookups in these tests only find strings when both sides pass this same value.
constexpr LANGID kJezik = 0x0424;

// Each test gets its own scratch registry under a fresh temporary directory, and an application
// object whose registry key and profile name place its profile values there.
class NastavitveTonjaka : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern has to be a writable array,
    // not a literal.
    char vzorec[] = "/tmp/lyr-tonjak-nast-XXXXXX";
    ASSERT_NE(mkdtemp(vzorec), nullptr);
    m_Koren = vzorec;
    setenv("LYR_REGISTRY_DIR", (m_Koren / "reg").c_str(), 1);
    unsetenv("LYR_REGISTRY_HKLM");
    unsetenv("LYR_REGISTRY_HKCU");
    m_App.m_pszRegistryKey = u"Zarvik\\Lyrovec";
    m_App.m_pszProfileName = u"Tonjak";
  }
  // The variable is unset before the directory goes, so nothing run later points at a removed
  // registry.
  void TearDown() override {
    unsetenv("LYR_REGISTRY_DIR");
    fs::remove_all(m_Koren);
  }

  // The seven option strings, the rows in `brez` left out.
  static std::unique_ptr<plat::MemoryModule> Viri(std::set<int> brez = {}) {
    // Each entry is a label, a line feed, then a description; entry i is the string of option row
    // i.
    static const std::u16string nizi[] = {u"Rimske\nRimske številke.", u"Datumi\nDatumi.", u"Meseci\nMeseci z imeni.",
                                          u"Ure\nUre.",       u"Naslovi\nNaslovi.",        u"Telefon\nŠtevilke.",
                                          u"Denar\nZneski."};
    // A string-table block holds sixteen strings, and an empty view leaves that slot without a
    // string. Row i goes to slot i, which matches id IDS_BRALNA_MOZNOST + i only when that id
    // starts a block. For example, row 3 lands in block IDS_BRALNA_MOZNOST / 16 + 1, slot 3.
    std::array<std::u16string_view, 16> blok{};
    // Indexes the seven-entry array nizi, so kBralnihMoznosti must not exceed seven.
    for (int i = 0; i < kBralnihMoznosti; ++i) {
      if (!brez.count(i)) blok[static_cast<std::size_t>(i)] = nizi[i];
    }
    auto viri = std::make_unique<plat::MemoryModule>();
    viri->AddResource(plat::RT_STRING, IDS_BRALNA_MOZNOST / 16 + 1, kJezik, plat::BuildStringTableBlock(blok));
    return viri;
  }

  // The default of -7 is neither 0 nor 1, so a value that was never written reads back as
  // static_cast<UINT>(-7) instead of passing for a stored one.
  UINT Vrednost(const char16_t* ime, int privzeto = -7) const {
    return m_App.GetProfileInt(kOdsekBranja, ime, privzeto);
  }

  fs::path m_Koren;
  CWinApp m_App;
};

// Vrstice and Kljukice project the list onto its rows and its ticks, so whole lists compare in one
// assertion.
std::vector<int> Vrstice(const std::vector<PostavkaMoznosti>& p) {
  std::vector<int> v;
  for (const auto& x : p) v.push_back(x.vrstica);
  return v;
}
std::vector<bool> Kljukice(const std::vector<PostavkaMoznosti>& p) {
  std::vector<bool> v;
  for (const auto& x : p) v.push_back(x.oznacena);
  return v;
}

// Row 2, the months by name, is the only option that defaults to unchecked.
TEST_F(NastavitveTonjaka, WithoutValuesEveryOptionButMonthsByNameIsCheckedAndDefaultsRestoreExactlyThat) {
  const auto viri = Viri();
  std::vector<PostavkaMoznosti> postavke = PreberiMoznosti(m_App, viri.get(), kJezik);
  ASSERT_EQ(postavke.size(), 7u);
  EXPECT_EQ(postavke[0].oznaka, u"Rimske") << "the label is the text before the line feed";
  EXPECT_EQ(Kljukice(postavke), (std::vector<bool>{true, true, false, true, true, true, true}));
  // Some unchecked, one checked, then the defaults button.
  postavke[0].oznacena = postavke[4].oznacena = false;
  postavke[2].oznacena = true;
  // The defaults button resets every tick, both the ones cleared and the one set, not only those
  // that were changed.
  PrivzeteKljukice(&postavke);
  EXPECT_EQ(Kljukice(postavke), (std::vector<bool>{true, true, false, true, true, true, true}));

  // Applying writes every shown option, and the engine reads the same
  // names with the same defaults.
  postavke[1].oznacena = false;
  // Each shown option is written as 0 or 1, so the dates' cleared box stores 0.
  ZapisiMoznosti(m_App, postavke);
  EXPECT_EQ(Vrednost(u"BeriDatume"), 0u);
  EXPECT_EQ(Vrednost(u"BeriMesecePoimensko"), 0u);
  EXPECT_EQ(Vrednost(u"BeriMonetarneZapise"), 1u);
  EXPECT_EQ(Kljukice(PreberiMoznosti(m_App, viri.get(), kJezik)),
            (std::vector<bool>{true, false, false, true, true, true, true}));
}

// Any stored value other than 0 ticks its box, including 5 and -1; only 0 clears it.
TEST_F(NastavitveTonjaka, StoredValuesOtherThanZeroCheckTheirOption) {
  const auto viri = Viri();
  m_App.WriteProfileInt(kOdsekBranja, u"BeriRimskaStevila", 0);
  m_App.WriteProfileInt(kOdsekBranja, u"BeriMesecePoimensko", 5);
  m_App.WriteProfileInt(kOdsekBranja, u"BeriUre", -1);
  EXPECT_EQ(Kljukice(PreberiMoznosti(m_App, viri.get(), kJezik)),
            (std::vector<bool>{false, true, true, true, true, true, true}));
}

// A missing string drops that option from the list, while the others keep their original row
// numbers. Writing covers only the listed rows, so BeriUre keeps its stored 0 even though every
// shown box is ticked.
TEST_F(NastavitveTonjaka, AnOptionWithoutItsStringIsLeftOutAndKeepsItsValue) {
  // Without 0x6C03 six options, and applying leaves "BeriUre" alone.
  const auto brezUr = Viri({3});
  m_App.WriteProfileInt(kOdsekBranja, u"BeriUre", 0);
  std::vector<PostavkaMoznosti> postavke = PreberiMoznosti(m_App, brezUr.get(), kJezik);
  EXPECT_EQ(Vrstice(postavke), (std::vector<int>{0, 1, 2, 4, 5, 6}));
  for (auto& p : postavke) p.oznacena = true;
  ZapisiMoznosti(m_App, postavke);
  EXPECT_EQ(Vrednost(u"BeriUre"), 0u);
  EXPECT_EQ(Vrednost(u"BeriMesecePoimensko"), 1u);

  // Without 0x6C01 the months option is second, and the defaults leave it
  // unchecked (its own default, not the dates').
  const auto brezDatumov = Viri({1});
  // Position 1 now holds row 2, and defaults are looked up by row number rather than by position.
  postavke = PreberiMoznosti(m_App, brezDatumov.get(), kJezik);
  ASSERT_GE(postavke.size(), 2u);
  EXPECT_EQ(postavke[1].vrstica, 2);
  EXPECT_EQ(postavke[1].oznaka, u"Meseci");
  EXPECT_FALSE(PrivzetoOznacena(postavke[1].vrstica));

  // No strings at all: an empty list, nothing written.
  plat::MemoryModule prazen;
  // Both a module with no strings and a null module give an empty list.
  EXPECT_TRUE(PreberiMoznosti(m_App, &prazen, kJezik).empty());
  EXPECT_TRUE(PreberiMoznosti(m_App, nullptr, kJezik).empty());
}

// Cases: no line feed gives an empty description; later line feeds stay in the description; a
// leading line feed gives an empty label; percent signs and ampersands pass through literally.
TEST_F(NastavitveTonjaka, DescriptionIsTheTextAfterTheFirstLineFeed) {
  struct Primer {
    std::u16string niz;
    std::u16string oznaka, opis;
  };
  const Primer primeri[] = {
      {u"Ure\nZapisi časa.", u"Ure", u"Zapisi časa."},
      {u"Ure", u"Ure", u""},
      {u"Ure\nEna.\nDve.", u"Ure", u"Ena.\nDve."},
      {u"\nSamo opis.", u"", u"Samo opis."},
      {u"Ure 100% & %s\n%d %s", u"Ure 100% & %s", u"%d %s"},
  };
  for (const Primer& p : primeri) {
    std::array<std::u16string_view, 16> blok{};
    // Only slot 3 is filled, so the list has a single item and the description is asked for by row
    // 3.
    blok[3] = p.niz;
    plat::MemoryModule viri;
    viri.AddResource(plat::RT_STRING, IDS_BRALNA_MOZNOST / 16 + 1, kJezik, plat::BuildStringTableBlock(blok));
    const std::vector<PostavkaMoznosti> postavke = PreberiMoznosti(m_App, &viri, kJezik);
    ASSERT_EQ(postavke.size(), 1u);
    EXPECT_EQ(postavke[0].oznaka, p.oznaka);
    EXPECT_EQ(OpisMoznosti(&viri, kJezik, 3), p.opis);
  }
  const auto viri = Viri({2});
  // A missing string, a row past the last one (7) and a negative row all give an empty
  // description.
  EXPECT_EQ(OpisMoznosti(viri.get(), kJezik, 2), u"") << "a missing string describes nothing";
  EXPECT_EQ(OpisMoznosti(viri.get(), kJezik, 7), u"");
  EXPECT_EQ(OpisMoznosti(viri.get(), kJezik, -1), u"");
  EXPECT_FALSE(PrivzetoOznacena(7));
}

TEST_F(NastavitveTonjaka, AnalyserButtonFollowsTheModeAndApplyingWritesItBack) {
  EXPECT_EQ(GumbAnalizatorja(m_App), IDC_POPOLNA_ANALIZA) << "no value";
  // Only the stored value 1 selects the quick analysis; no value, 0, 2 and -1 all select the full
  // one.
  const std::pair<int, UINT> primeri[] = {{0, IDC_POPOLNA_ANALIZA}, {1, IDC_HITRA_ANALIZA}, {2, IDC_POPOLNA_ANALIZA},
                                         {-1, IDC_POPOLNA_ANALIZA}};
  for (const auto& [vrednost, gumb] : primeri) {
    m_App.WriteProfileInt(kOdsekBranja, u"Analizator", vrednost);
    EXPECT_EQ(GumbAnalizatorja(m_App), gumb) << vrednost;
  }
  m_App.WriteProfileInt(kOdsekBranja, u"Analizator", 1);
  // Reading the button and writing it back stores the same mode again.
  ZapisiAnalizator(m_App, GumbAnalizatorja(m_App));
  EXPECT_EQ(Vrednost(u"Analizator"), 1u) << "applying without a change writes 1 again";
  ZapisiAnalizator(m_App, IDC_POPOLNA_ANALIZA);
  EXPECT_EQ(Vrednost(u"Analizator"), 0u);
}

// The lexicon flag lives in kOdsekSlovarja, so Vrednost, which reads kOdsekBranja, finds no value
// there and returns its -7 default.
TEST_F(NastavitveTonjaka, LexiconPreloadingIsItsOwnSection) {
  EXPECT_FALSE(SlovarVPomnilniku(m_App));
  ZapisiSlovarVPomnilniku(m_App, true);
  EXPECT_TRUE(SlovarVPomnilniku(m_App));
  EXPECT_EQ(m_App.GetProfileInt(kOdsekSlovarja, u"SlovarVPomnilniku", 0), 1u);
  EXPECT_EQ(Vrednost(u"SlovarVPomnilniku"), static_cast<UINT>(-7)) << "not in the reading section";
  ZapisiSlovarVPomnilniku(m_App, false);
  EXPECT_FALSE(SlovarVPomnilniku(m_App));
}

}  // namespace
