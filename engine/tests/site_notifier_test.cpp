// Phone identifiers to phoneme codes, the site notifier's poll and the
// look-up in the platform's user lexicon.
#include "engine/site_notifier.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/tests/fake_site.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

// Converts with a fresh RNizFMS, expects a zero result and returns the codes it holds as a vector.
std::vector<T_LYRFONEM> Kode(const char16_t* ids) {
  RNizFMS f;
  EXPECT_EQ(f.PretvoriFoneme(ids), 0);
  return {f.Podatki(), f.Podatki() + f.Dolzina()};
}

using V = std::vector<T_LYRFONEM>;

// Each expectation shows that a longer run of identifiers is matched as one code before its parts.
// An identifier with no row of its own gives 128, and "." gives 129.
TEST(PretvoriFoneme, LongestRowFirst) {
  EXPECT_EQ(Kode(u"a\u02C8\u02D0k"), (V{3, 29}));
  EXPECT_EQ(Kode(u"\u025B\u02C8"), (V{16}));
  EXPECT_EQ(Kode(u"e"), (V{128}));            // no plain e
  EXPECT_EQ(Kode(u"a.b"), (V{1, 129, 4}));
  EXPECT_EQ(Kode(u"t\u0361\u0283\u0004o\u02D0\u02C8"), (V{9, 59, 37}));
  // The t is matched alone, and the tie bar left over gives 128.
  EXPECT_EQ(Kode(u"t\u0361"), (V{47, 128}));  // a tie bar with nothing after it
  EXPECT_EQ(Kode(u""), V{});
  // A null string gives no codes, the same as an empty one.
  EXPECT_EQ(Kode(nullptr), V{});
  // Appends to what is there.
  RNizFMS f;
  // The second conversion adds to the first instead of replacing it.
  ASSERT_EQ(f.PretvoriFoneme(u"a"), 0);
  ASSERT_EQ(f.PretvoriFoneme(u"b"), 0);
  EXPECT_EQ(V(f.Podatki(), f.Podatki() + f.Dolzina()), (V{1, 4}));
}

// Code 17 gives 0x025B, the same identifier that the row "ɛˈ" turns into 16. Codes 0 and 128 have
// no identifier and give 0.
TEST(DajIdFona, FirstRowOfTheCode) {
  EXPECT_EQ(DajIdFona(17), 0x025B);
  EXPECT_EQ(DajIdFona(3), u'a');
  EXPECT_EQ(DajIdFona(59), 4);
  EXPECT_EQ(DajIdFona(0), 0);
  EXPECT_EQ(DajIdFona(128), 0);
  // Every phoneme of the inventory has an identifier.
  for (T_LYRFONEM k = 1; k <= 59; ++k) EXPECT_NE(DajIdFona(k), 0) << k;
}

// Each test gets its own FakeSite, and the fixture releases the reference when the test ends.
class Notifier : public ::testing::Test {
 protected:
  Notifier() : site(FakeSite::Make()) {}
  ~Notifier() override { site->Release(); }
  FakeSite* site;
};

// A skip action latches: JePrekinjeno stays true without asking the site again until PocistiSkok
// clears it. SkokStevilo keeps the site's count of -1, and Prekinjeno is not set.
TEST_F(Notifier, SkipIsLatchedUntilTheDriverHasDoneIt) {
  RLyrObvestilnikMS n(site);
  site->actions = {SPVES_SKIP};
  site->skip = -1;
  EXPECT_TRUE(n.JePrekinjeno());
  EXPECT_TRUE(n.SkokCaka);
  EXPECT_EQ(n.SkokStevilo, -1);
  EXPECT_FALSE(n.Prekinjeno);
  const int calls = site->actionCalls;
  EXPECT_TRUE(n.JePrekinjeno());
  EXPECT_TRUE(n.JePrekinjeno());
  EXPECT_EQ(site->actionCalls, calls);  // the site is not asked again
  n.PocistiSkok();
  EXPECT_FALSE(n.JePrekinjeno());
  EXPECT_EQ(site->actionCalls, calls + 1);
}

// Abort is not latched: each poll answers the site's current actions.
TEST_F(Notifier, AbortFollowsTheSiteOnEveryPoll) {
  RLyrObvestilnikMS n(site);
  site->actions = {SPVES_ABORT, SPVES_CONTINUE};
  EXPECT_TRUE(n.JePrekinjeno());
  EXPECT_FALSE(n.JePrekinjeno());
}

// Both factors start at 1.0. A rate of 10 gives 3.0 and a volume of 40 gives 0.4.
TEST_F(Notifier, RateAndVolumeDoNotInterrupt) {
  RLyrObvestilnikMS n(site);
  EXPECT_FLOAT_EQ(n.Hitrost.Faktor, 1.0f);
  EXPECT_FLOAT_EQ(n.Glasnost.Faktor, 1.0f);
  site->actions = {SPVES_RATE | SPVES_VOLUME};
  site->rate = 10;
  site->volume = 40;
  EXPECT_FALSE(n.JePrekinjeno());
  EXPECT_FLOAT_EQ(n.Hitrost.Faktor, 3.0f);
  EXPECT_FLOAT_EQ(n.Glasnost.Faktor, 0.4f);
  // Answers out of range are clamped.
  site->actions = {SPVES_RATE | SPVES_VOLUME};
  // The rate clamps to the 1/3 floor and the volume clamps to 1.0.
  site->rate = -1000;
  site->volume = 5000;
  EXPECT_FALSE(n.JePrekinjeno());
  EXPECT_FLOAT_EQ(n.Hitrost.Faktor, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(n.Glasnost.Faktor, 1.0f);
}

// When the site's queries fail, the skip count falls back to 0 and both factors stay at 1.0.
TEST_F(Notifier, FailedQuestionsUseDefinedValues) {
  RLyrObvestilnikMS n(site);
  site->failQueries = true;
  site->actions = {SPVES_SKIP | SPVES_RATE | SPVES_VOLUME};
  EXPECT_TRUE(n.JePrekinjeno());  // the skip is still taken, of 0 sentences
  EXPECT_EQ(n.SkokStevilo, 0);
  EXPECT_FLOAT_EQ(n.Hitrost.Faktor, 1.0f);
  EXPECT_FLOAT_EQ(n.Glasnost.Faktor, 1.0f);
}

// With no site, only the Prekinjeno flag decides the answer.
TEST(NotifierWithoutSite, AnswersItsStopFlag) {
  RLyrObvestilnikMS n(nullptr);
  EXPECT_FALSE(n.JePrekinjeno());
  n.Prekinjeno = true;
  EXPECT_TRUE(n.JePrekinjeno());
}

// Each process gets its own lexicon file in a temp folder. The file holds two pronunciations, one
// under language 1060 and one under 1033.
class UserLexicon : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("lyr_engine_lexicon_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ::setenv("LYR_USER_LEXICON", (dir_ / "lexicon.txt").c_str(), 1);
    ASSERT_TRUE(SUCCEEDED(plat::CoInitialize(nullptr)));
    ISpLexicon* lexicon = nullptr;
    ASSERT_EQ(plat::CoCreateInstance(CLSID_SpLexicon, nullptr, CLSCTX_ALL, IID_ISpLexicon,
                                     reinterpret_cast<void**>(&lexicon)), S_OK);
    const SPPHONEID avto[] = {u'a', 0x02C8, 0x02D0, u'w', u't', u'o', 0x02D0, 0x02C8, 0};
    ASSERT_EQ(lexicon->AddPronunciation(u"avto", 1060, SPPS_Noun, avto), S_OK);
    const SPPHONEID tja[] = {u't', u'j', u'a', 0};
    ASSERT_EQ(lexicon->AddPronunciation(u"tja", 1033, SPPS_Noun, tja), S_OK);  // another language
    lexicon->Release();
  }
  // Undoes SetUp in reverse order so that later tests see no lexicon file.
  void TearDown() override {
    plat::CoUninitialize();
    ::unsetenv("LYR_USER_LEXICON");
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

// A second OdpriSlovar is refused with LYR_SLOVAR_ZE_ODPRT and keeps the first lexicon pointer.
TEST_F(UserLexicon, PronunciationAgreesWithTheTag) {
  RLyrObvestilnikSlovar s;
  ASSERT_EQ(s.OdpriSlovar(), 0);
  ASSERT_NE(s.Leksikon, nullptr);
  ISpLexicon* prvi = s.Leksikon;
  EXPECT_EQ(s.OdpriSlovar(), LYR_SLOVAR_ZE_ODPRT);
  EXPECT_EQ(s.Leksikon, prvi);

  // The eight identifiers stored for "avto" become these four codes.
  const V avto{3, 54, 47, 37};
  RNizF f;
  // Only the first four characters of "avtomobil" are the word.
  ASSERT_EQ(s.DajFoneme(f, u"avtomobil", 4, "Sozei"), 0);
  EXPECT_EQ(V(f.Podatki(), f.Podatki() + f.Dolzina()), avto);
  // The capitalised spelling is found too.
  ASSERT_EQ(s.DajFoneme(f, u"Avto", 4, nullptr), 0);
  // These two tags are refused, unlike "Sozei" and a null tag.
  EXPECT_EQ(s.DajFoneme(f, u"avto", 4, "Gp"), LYR_NI_VNOSA);
  EXPECT_EQ(s.DajFoneme(f, u"avto", 4, "-------------------"), LYR_NI_VNOSA);
  // "tja" is stored under the other language, so it is not found here.
  EXPECT_EQ(s.DajFoneme(f, u"tja", 3, nullptr), LYR_NI_VNOSA);
  EXPECT_EQ(s.DajFoneme(f, u"miza", 4, nullptr), LYR_NI_VNOSA);
  EXPECT_EQ(s.ZapriSlovar(), 0);
  EXPECT_EQ(s.Leksikon, nullptr);
  // Once the lexicon is closed, every look-up finds no entry.
  EXPECT_EQ(s.DajFoneme(f, u"avto", 4, nullptr), LYR_NI_VNOSA);
}

}  // namespace
