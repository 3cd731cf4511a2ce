// Test helpers: bundles made in memory or in a scratch folder, a scratch
// registry, an injected locale, and an application object whose windows
// are fakes that record what the base asks of them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "platform/utf8.h"
#include "uiext/izdelek_app.h"

namespace test_svezenj {

namespace fs = std::filesystem;

// The strings a bundle of the application base carries; an empty text
// leaves the string out.
struct Nizi {
  std::u16string naslov = u"Bralko";
  std::u16string ime;      // 28427
  std::u16string opomba;   // 28428
  std::u16string izbira = u"Izbira";
  std::u16string oProgramu = u"O programu";
};

// Builds a bundle with one translation and two string-table blocks. Block ids follow id / 16 + 1,
// and slot i holds string (block - 1) * 16 + i. For example, 28424 / 16 + 1 = 1777, whose slots 8,
// 11 and 12 are strings 28424, 28427 and 28428. Likewise 0xE000 / 16 + 1 puts the title in slot 0
// of block 3585.
inline std::vector<BYTE> Svezenj(LANGID jezik, WORD stran, const Nizi& n) {
  plat::BundleWriter w;
  w.AddTranslation(jezik, stran);
  // Slots that are never assigned stay as empty views.
  std::u16string_view blok[16];
  blok[8] = n.izbira;
  blok[9] = u"Ponastavi";
  blok[10] = u"Res?";
  blok[11] = n.ime;
  blok[12] = n.opomba;
  blok[13] = n.oProgramu;
  w.AddResource(plat::RT_STRING, 28424 / 16 + 1, jezik, plat::BuildStringTableBlock(blok));
  std::u16string_view naslov[1] = {n.naslov};
  w.AddResource(plat::RT_STRING, 0xE000 / 16 + 1, jezik, plat::BuildStringTableBlock(naslov));
  std::vector<BYTE> datoteka;
  // A failed write only marks the test failed; the possibly partial bytes are still returned.
  EXPECT_TRUE(w.Write(&datoteka));
  return datoteka;
}

// Truncates any existing file; write errors are not checked.
inline void Zapisi(const fs::path& pot, const std::vector<BYTE>& bajti) {
  std::ofstream out(pot, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bajti.data()), static_cast<std::streamsize>(bajti.size()));
}

// A scratch folder with its own registry and locale for each test.
class Mapa : public ::testing::Test {
 protected:
  // Each test gets a fresh folder from mkdtemp, which fills in the XXXXXX part; if it fails,
  // ASSERT_NE ends SetUp early. The registry is pointed into that folder and the HKLM and HKCU
  // overrides are cleared. The system locale file path is set here, but the file only exists once
  // NastaviSistemskiJezik writes it.
  void SetUp() override {
    char vzorec[] = "/tmp/lyr-uiext-XXXXXX";
    ASSERT_NE(mkdtemp(vzorec), nullptr);
    m_Koren = vzorec;
    fs::create_directories(m_Koren / "prog");
    setenv("LYR_REGISTRY_DIR", (m_Koren / "reg").c_str(), 1);
    unsetenv("LYR_REGISTRY_HKLM");
    unsetenv("LYR_REGISTRY_HKCU");
    NastaviJezik("sl_SI.UTF-8");
    plat::test::SetSystemLocaleFile((m_Koren / "locale").string());
  }
  // Undoes what SetUp did: the locale hooks are cleared before the folder they point into is
  // removed.
  void TearDown() override {
    plat::test::SetLocaleEnvironment(nullptr);
    plat::test::SetSystemLocaleFile({});
    unsetenv("LYR_REGISTRY_DIR");
    fs::remove_all(m_Koren);
  }

  // The user's LANG (the other variables unset).
  void NastaviJezik(std::string lang) {
    // The lambda captures lang by value, so the hook stays valid after this call returns.
    plat::test::SetLocaleEnvironment([lang](const char* ime) -> std::optional<std::string> {
      if (std::string(ime) == "LANG") return lang;
      return std::nullopt;
    });
  }
  void NastaviSistemskiJezik(const std::string& lang) {
    // Replaces the whole file with a single LANG line.
    std::ofstream(m_Koren / "locale") << "LANG=" << lang << "\n";
  }

  fs::path Prog() const { return m_Koren / "prog"; }
  std::u16string PotModula() const { return (Prog() / "bralko").u16string(); }

  fs::path m_Koren;
};

// The system menu of a fake window.
class Meni : public SistemskiMeni {
 public:
  struct Postavka {
    UINT id;  // 0 for a separator
    std::u16string besedilo;
    bool kljukica;
  };
  void DodajLocilo() override { postavke.push_back({0, u"", false}); }
  void DodajPostavko(UINT id, const std::u16string& besedilo, bool kljukica) override {
    postavke.push_back({id, besedilo, kljukica});
  }
  // Later checkmark changes go into this map, not into postavke, so the state at insertion and the
  // later changes can be checked separately.
  void NastaviKljukico(UINT id, bool kljukica) override { kljukice[id] = kljukica; }
  std::vector<Postavka> postavke;
  std::map<UINT, bool> kljukice;
};

class Okno : public OknoAplikacije {
 public:
  explicit Okno(HWND rocaj) : rocaj_(rocaj) {}
  HWND Rocaj() const override { return rocaj_; }
  SistemskiMeni* DajSistemskiMeni() override { return &meni; }
  // Every call is appended in order, so both disable and enable calls and their sequence can be
  // checked.
  void EnableModeless(bool omogoci) override { nemodalna.push_back(omogoci); }
  Meni meni;
  std::vector<bool> nemodalna;

 private:
  HWND rocaj_;
};

// Records every box and answers with a set button.
class Skatla : public OknoSporocila {
 public:
  int Prikazi(OknoAplikacije* lastnik, const std::u16string& besedilo, const std::u16string& napis,
              UINT vrsta) override {
    // The owner is recorded before medPrikazom runs, and the text, caption and type after it. A
    // callback therefore sees lastniki one entry longer than the other vectors.
    lastniki.push_back(lastnik ? lastnik->Rocaj() : nullptr);
    if (medPrikazom) medPrikazom();
    besedila.push_back(besedilo);
    napisi.push_back(napis);
    vrste.push_back(vrsta);
    return odgovor;
  }
  std::vector<std::u16string> besedila, napisi;
  std::vector<UINT> vrste;
  std::vector<HWND> lastniki;
  std::function<void()> medPrikazom;  // runs while the box is up
  int odgovor = IDOK;
};

class Aplikacija : public CIzdelekWinApp {
 public:
  Aplikacija() : CIzdelekWinApp(u"Bralko") { m_pOknoSporocila = &skatla; }
  bool DajVerzijo(const T_VERZIJA** verzija) override {
    // The static storage keeps the returned pointer valid after the call.
    static constexpr T_VERZIJA kVerzija = {0x02040000, u"2.4"};
    *verzija = &kVerzija;
    return true;
  }
  BOOL PonastaviOpozorila() override {
    ++ponastavitev;
    return TRUE;
  }
  std::int16_t GetKeyState(int tipka) const override {
    auto it = tipke.find(tipka);
    // A key marked true returns 0x8000, which is negative as int16_t. Missing keys and keys marked
    // false return 0.
    return it != tipke.end() && it->second ? static_cast<std::int16_t>(0x8000) : 0;
  }
  OknoAplikacije* PoisciOkno(HWND rocaj) const override {
    // Returns the first window with a matching handle, or nullptr if none matches. The windows in
    // okna are not owned by this object.
    for (OknoAplikacije* o : okna) {
      if (o->Rocaj() == rocaj) return o;
    }
    return nullptr;
  }
  Skatla skatla;
  int ponastavitev = 0;
  std::map<int, bool> tipke;
  std::vector<OknoAplikacije*> okna;
};

}  // namespace test_svezenj
