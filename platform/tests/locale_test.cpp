// The user's and the system's languages from locale names: the variables'
// order, the table's languages, the system's settings file, and the
// answers in Windows' forms.
#include "platform/locale.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/last_error.h"

namespace {

namespace fs = std::filesystem;

class Jezik : public ::testing::Test {
 protected:
  void SetUp() override {
    char vzorec[] = "/tmp/lyr-locale-XXXXXX";
    ASSERT_NE(mkdtemp(vzorec), nullptr);
    m_Mapa = vzorec;
    plat::test::SetSystemLocaleFile((m_Mapa / "locale").string());
  }
  void TearDown() override {
    plat::test::SetLocaleEnvironment(nullptr);
    plat::test::SetSystemLocaleFile({});
    fs::remove_all(m_Mapa);
  }
  void Okolje(std::map<std::string, std::string> v) {
    plat::test::SetLocaleEnvironment([v](const char* ime) -> std::optional<std::string> {
      auto it = v.find(ime);
      if (it == v.end()) return std::nullopt;
      return it->second;
    });
  }
  fs::path m_Mapa;
};

TEST_F(Jezik, UserLanguageFromTheEnvironment) {
  struct Primer {
    std::map<std::string, std::string> okolje;
    LANGID jezik;
    WORD stran;
  };
  const Primer primeri[] = {
      {{{"LANG", "sl_SI.UTF-8"}}, 0x0424, 1250},
      {{{"LANG", "en_GB.UTF-8"}}, 0x0409, 1252},
      {{{"LANG", "de_DE.UTF-8"}}, 0x0407, 1252},
      {{{"LANG", "de_AT@euro"}}, 0x0407, 1252},
      {{{"LANG", "C"}}, 0x0409, 1252},
      {{{"LANG", "C.UTF-8"}}, 0x0409, 1252},
      {{{"LANG", "POSIX"}}, 0x0409, 1252},
      {{}, 0x0409, 1252},
      {{{"LANG", "xx_YY"}}, 0x0409, 1252},
      {{{"LANG", "ru_RU.UTF-8"}}, 0x0419, 1251},
      // LC_ALL before LC_MESSAGES before LANG; an empty one does not count.
      {{{"LC_ALL", "sl_SI"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, 0x0424, 1250},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "sl_SI"}}, 0x0407, 1252},
      {{{"LC_CTYPE", "de_DE"}, {"LANG", "sl_SI"}}, 0x0424, 1250},
  };
  for (const Primer& p : primeri) {
    Okolje(p.okolje);
    EXPECT_EQ(plat::GetUserDefaultLangID(), p.jezik) << plat::UserLocaleName();
    EXPECT_EQ(plat::GetUserDefaultAnsiCodePage(), p.stran) << plat::UserLocaleName();
  }
}

TEST_F(Jezik, SystemLanguageFromItsSettingsFile) {
  Okolje({{"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(plat::GetSystemDefaultUILanguage(), 0x0407);  // no file: the user's
  std::ofstream(m_Mapa / "locale") << "# set by the installer\n  LANG=\"sl_SI.UTF-8\"\nLANGUAGE=en\n";
  EXPECT_EQ(plat::GetSystemDefaultUILanguage(), 0x0424);
  EXPECT_EQ(plat::GetUserDefaultLangID(), 0x0407);
}

TEST(JezikovniDel, TheLanguagePartOfAnIdIsItsPrimaryLanguages) {
  const std::pair<LANGID, const char*> primeri[] = {
      {0x0424, "sl"}, {0x0409, "en"}, {0x0809, "en"}, {0x0C07, "de"}, {0x0024, "sl"}, {1024, ""}, {0x7F7F, ""}};
  for (const auto& [jezik, del] : primeri) EXPECT_EQ(plat::LocaleLanguagePart(jezik), del) << jezik;
}

TEST_F(Jezik, AnswersInThePlatformsForms) {
  Okolje({{"LANG", "sl_SI.UTF-8"}});
  char16_t b[10];
  ASSERT_EQ(plat::GetLocaleInfoW(plat::LOCALE_USER_DEFAULT, plat::LOCALE_ILANGUAGE, b, 10), 5);
  EXPECT_EQ(std::u16string(b), u"0424");
  ASSERT_EQ(plat::GetLocaleInfoW(plat::LOCALE_USER_DEFAULT, plat::LOCALE_IDEFAULTANSICODEPAGE, b, 10), 5);
  EXPECT_EQ(std::u16string(b), u"1250");
  EXPECT_EQ(plat::GetLocaleInfoW(plat::LOCALE_USER_DEFAULT, plat::LOCALE_ILANGUAGE, nullptr, 0), 5);
  EXPECT_EQ(plat::GetLocaleInfoW(plat::LOCALE_USER_DEFAULT, plat::LOCALE_ILANGUAGE, b, 4), 0);
  EXPECT_EQ(plat::GetLastError(), 122u);
  EXPECT_EQ(plat::GetLocaleInfoW(plat::LOCALE_USER_DEFAULT, 0x77, b, 10), 0);
  EXPECT_EQ(plat::GetLastError(), 87u);

  const std::pair<DWORD, std::u16string> imena[] = {
      {0x0424, u"Slovenian"}, {0x0409, u"English (United States)"}, {0x0024, u"Slovenian"},
      {0x0407, u"German (Germany)"}, {0x7F7F, u"Unknown language"}};
  for (const auto& [jezik, ime] : imena) {
    char16_t buf[64];
    EXPECT_EQ(plat::VerLanguageNameW(jezik, buf, 64), ime.size());
    EXPECT_EQ(std::u16string(buf), ime);
  }
  char16_t kratko[4];
  EXPECT_EQ(plat::VerLanguageNameW(0x0424, kratko, 4), 9u);
  EXPECT_EQ(std::u16string(kratko), u"Slo");
}

}  // namespace
