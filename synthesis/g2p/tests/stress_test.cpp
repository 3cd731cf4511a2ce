// The stress guesser: its lists in the order the searches rely on, the
// searches, and the choice of syllable.
#include "synthesis/g2p/stress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Obrni(std::u16string s) { return std::u16string(s.rbegin(), s.rend()); }

TEST(SeznamiNaglasa, AreSortedAsTheirSearchesRequire) {
  std::size_t n = 0;
  const char16_t* const* f = FunkcijskeBesede(&n);
  ASSERT_EQ(n, 72u);
  for (std::size_t i = 1; i < n; ++i) EXPECT_LT(std::u16string(f[i - 1]), std::u16string(f[i])) << i;
  const T_LYRNAGLASNICA* p = Predpone(&n);
  ASSERT_EQ(n, 22u);
  for (std::size_t i = 1; i < n; ++i)
    EXPECT_LT(std::u16string(p[i - 1].Besedilo), std::u16string(p[i].Besedilo)) << i;
  const T_LYRNAGLASNICA* s = Pripone(&n);
  ASSERT_EQ(n, 143u);
  for (std::size_t i = 1; i < n; ++i)
    EXPECT_LT(Obrni(s[i - 1].Besedilo), Obrni(s[i].Besedilo)) << i;
  // Every entry is found by its own search.
  for (std::size_t i = 0; i < 72; ++i) {
    std::u16string w = f[i];
    EXPECT_TRUE(JeFunkcijskaBeseda(w.c_str(), w.size())) << i;
  }
}

TEST(SeznamiNaglasa, Searches) {
  EXPECT_TRUE(JeFunkcijskaBeseda(u"am|pak", 6));
  EXPECT_TRUE(JeFunkcijskaBeseda(u"\u010De|prav", 7));
  EXPECT_FALSE(JeFunkcijskaBeseda(u"ampa", 4));
  EXPECT_FALSE(JeFunkcijskaBeseda(u"ampaki", 6));
  EXPECT_FALSE(JeFunkcijskaBeseda(u"", 0));
  std::int64_t c = 99;
  EXPECT_TRUE(NajdiPredpono(u"pri|je|ten", 10, &c));
  EXPECT_EQ(c, 1);
  EXPECT_TRUE(NajdiPredpono(u"an|ti|ka", 8, &c));
  EXPECT_EQ(c, 0);
  EXPECT_FALSE(NajdiPredpono(u"ku|ha", 5, &c));
  EXPECT_TRUE(NajdiPripono(u"ma|ma", 5, &c));
  EXPECT_EQ(c, -1);
  EXPECT_TRUE(NajdiPripono(u"u\u010Di|te|lji", 10, &c));  // "elji"
  EXPECT_EQ(c, -2);
  EXPECT_FALSE(NajdiPripono(u"ku|hu", 5, &c));
  EXPECT_FALSE(NajdiPripono(u"", 0, &c));
}

std::u16string Naglasi(const std::u16string& s) {
  RNizU f;
  f.Nastavi(s.c_str(), s.size());
  EXPECT_EQ(DolociNaglas(f), 0);
  return std::u16string(f.Podatki(), f.Dolzina());
}

TEST(DolociNaglas, ChoosesTheSyllable) {
  struct {
    std::u16string vhod, izhod;
  } const primeri[] = {
      {u"ma|ma", u"m\u00E1|ma"},               // suffix "ma": the first
      {u"tak", u"t\u00E1k"},                   // one syllable
      {u"pri|je|ten", u"pri|j\u00E9|ten"},     // prefix "pri" 1
      {u"am|pak", u"\u00E1m|pak"},             // function word
      {u"m\u00E0|ma", u"m\u00E0|ma"},          // accented: unchanged
      {u"ku|hi|nja", u"ku|h\u00ED|nja"},       // default: next to last
      {u"smrt", u"sm\u0155t"},                 // no vowel: r
      {u"vrt|nar", u"v\u0155t|nar"},           // r in the chosen syllable
      {u"MA|MA ne", u"m\u00E1|ma n\u00E9"},    // lowered, each word
      {u"\u0259", u"\uE001"},
      {u"", u""},
      {u"pst", u"pst"},                        // nothing to stress
  };
  for (const auto& p : primeri) {
    EXPECT_EQ(Naglasi(p.vhod), p.izhod) << std::string(p.vhod.begin(), p.vhod.end());
  }
}

}  // namespace
