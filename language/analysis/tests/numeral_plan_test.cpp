#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "language/analysis/numeral_plan.h"

namespace {

// "key+tag" with the tag's trailing '-' dropped, so that the table below
// reads as the tags are written.
std::vector<std::string> Nacrt(std::int64_t stevilo, const char* oznaka) {
  std::vector<T_BESEDASTEVNIKA> besede(LN_NAJVEC_BESED_STEVNIKA);
  const std::size_t n = NacrtujStevnik(stevilo, oznaka, besede.data(), besede.size());
  std::vector<std::string> izid;
  for (std::size_t i = 0; i < n; ++i) {
    const T_BESEDASTEVNIKA& b = besede[i];
    EXPECT_EQ(std::strlen(b.oznaka), LN_DOLZINA_OZNAKE) << b.kljuc;
    std::string oznaka(b.oznaka);
    oznaka.erase(oznaka.find_last_not_of('-') + 1);
    izid.push_back(std::string(b.kljuc) + "+" + oznaka);
  }
  return izid;
}

struct Primer {
  std::int64_t stevilo;
  const char* oznaka;
  std::vector<std::string> besede;
};

TEST(NumeralPlanTest, WordsKeysAndTags) {
  const Primer primeri[] = {
      {0, "Kgmeib", {"ni&ccaron;'0+Kgmeib"}},
      {0, "Kvmeib", {"ni&ccaron;ti'0+Kvmeib"}},
      {-5, "Kgmeib", {"minus+Somei", "pet'5+Kgmeib"}},
      {105, "Kgmeib", {"sto'100+Kgmetb", "pet'5+Kgmeib"}},
      {200, "Kvzerb", {"dvestoti'200+Kvzerb"}},
      {11, "Kvzerb", {"enajsti'11+Kvzerb"}},
      {21, "Kvmerbd--nei", {"enaindvajseti'21+Kvmerbd--nei"}},
      {44, "Kgmeib", {"&scaron;tiriin&scaron;tirideset'44+Kgmeib"}},
      // The 10^3 word alone, completed with the asked number, case and form.
      {1000, "Kgmeib", {"tiso&ccaron;'1000+Kgmeib"}},
      {1000, "Kgmerb", {"tiso&ccaron;'1000+Kgmerb"}},
      // A scale ordinal takes the gender of the tag.
      {1000, "Kvzerb", {"tiso&ccaron;i'1000+Kvzerb"}},
      {3000000, "Kvseib", {"trije'3+Kgmmtb", "milijonti'1000000+Kvseib"}},
      {1001, "Kgmeib", {"tiso&ccaron;'1000+Kgmeib", "en'1+Kgmeib"}},
      {2021, "Kgmeib", {"dva'2+Kgmdtb", "tiso&ccaron;'1000+Kgmeib", "enaindvajset'21+Kgmeib"}},
      // Before the last 10^3 word the accusative, whatever was asked.
      {3000, "Kgmerb", {"trije'3+Kgmmtb", "tiso&ccaron;'1000+Kgmerb"}},
      {123456,
       "Kgmeib",
       {"sto'100+Kgmetb", "triindvajset'23+Kgmetb", "tiso&ccaron;'1000+Kgmeib",
        "&scaron;tiristo'400+Kgmetb", "&scaron;estinpetdeset'56+Kgmeib"}},
      {1000000, "Kgmeib", {"milijon+Somei"}},
      {2000000, "Kgmeib", {"dva'2+Kgmdib", "milijon+Somdi"}},
      // Five and more in the nominative take the genitive plural.
      {5000000, "Kgmeib", {"pet'5+Kgmeib", "milijon+Sommr"}},
      {5000000, "Kgmerb", {"pet'5+Kgmerb", "milijon+Sommr"}},
      {3000000, "Kgmedb", {"trije'3+Kgmmdb", "milijon+Sommd"}},
      {5000000, "Kvmeib", {"pet'5+Kgmetb", "milijonti'1000000+Kvmeib"}},
      {300000000, "Kgmeib", {"tristo'300+Kgmeib", "milijon+Sommr"}},
      // A feminine scale word gives its gender to the words before it.
      {2000000000, "Kgmeib", {"dva'2+Kgzdib", "milijarda+Sozdi"}},
      {2005000000, "Kgmeib", {"dva'2+Kgzdtb", "milijarda+Sozdt", "pet'5+Kgmeib",
                              "milijon+Sommr"}},
      // A scale noun before further groups agrees with its accusative
      // numeral: "tri milijone pet".
      {3000005, "Kgmetb", {"trije'3+Kgmmtb", "milijon+Sommt", "pet'5+Kgmetb"}},
      {std::numeric_limits<std::int64_t>::min(),
       "Kgmeib",
       {"minus+Somei", "devet'9+Kgmetb", "trilijon+Sommr", "dvesto'200+Kgmetb",
        "triindvajset'23+Kgzetb", "bilijarda+Sozmr", "tristo'300+Kgmetb",
        "dvainsedemdeset'72+Kgmetb", "bilijon+Sommr", "&scaron;estintrideset'36+Kgzetb",
        "milijarda+Sozmr", "osemsto'800+Kgmetb", "&scaron;tiriinpetdeset'54+Kgmetb",
        "milijon+Sommr", "sedemsto'700+Kgmetb", "petinsedemdeset'75+Kgmetb",
        "tiso&ccaron;'1000+Kgmeib", "osemsto'800+Kgmetb", "osem'8+Kgmeib"}},
      // The ordinal keys of the scale words as the lexicon writes them.
      {1000000000000000000, "Kvmeib", {"trilijonti'100000000000000000+Kvmeib"}},
      {1000000000000000, "Kvmeib", {"bilijardti'100000000000000+Kvmeib"}},
  };
  for (const Primer& p : primeri) {
    EXPECT_EQ(Nacrt(p.stevilo, p.oznaka), p.besede) << p.stevilo << " " << p.oznaka;
  }
}

TEST(NumeralPlanTest, TheTagIsReadAsNineteenLetters) {
  // Null is all '-': a cardinal whose case the words before a scale word
  // take from it unchanged.
  EXPECT_EQ(Nacrt(7, nullptr), std::vector<std::string>{"sedem'7+"});
  EXPECT_EQ(Nacrt(2000000, nullptr), (std::vector<std::string>{"dva'2+Kgmd-b", "milijon+Somd"}));
  // A longer tag is cut at 19 letters.
  EXPECT_EQ(Nacrt(7, "Kgmeib-------------XYZ"), std::vector<std::string>{"sedem'7+Kgmeib"});
}

TEST(NumeralPlanTest, WritesNoMoreWordsThanItHasRoomFor) {
  std::vector<T_BESEDASTEVNIKA> besede(4);
  std::memset(besede.data(), 0x5A, besede.size() * sizeof besede[0]);
  EXPECT_EQ(NacrtujStevnik(std::numeric_limits<std::int64_t>::min(), "Kgmeib", besede.data(), 3), 3u);
  EXPECT_STREQ(besede[2].kljuc, "trilijon");
  EXPECT_EQ(besede[3].kljuc[0], 0x5A);
  EXPECT_EQ(NacrtujStevnik(5, "Kgmeib", nullptr, 10), 0u);
}

}  // namespace
