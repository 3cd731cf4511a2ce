// The phoneme map: the project's own file, and the rows it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "synthesis/model/phonemes.h"
#include "synthesis/voice/voice_data.h"
#include "tools/voicebuild/phoneme_map.h"

namespace voicebuild {
namespace {

PhonemeMap ProjectMap() {
  std::ifstream in(LYR_VOICE_MAP);
  return ReadPhonemeMap(in);
}

TEST(PhonemeMap, TheProjectsMapServesEveryCode) {
  const PhonemeMap m = ProjectMap();
  EXPECT_EQ(m.phones.size(), 59u);
  EXPECT_EQ(m.phones.at(FON_PREMOR).source, "#");
  EXPECT_EQ(m.phones.at(FON_a_ND).source, "a:");
  EXPECT_DOUBLE_EQ(m.phones.at(FON_SVA).duration_scale, 0.6);
  EXPECT_DOUBLE_EQ(m.phones.at(FON_a).duration_scale, 1.0);
  ASSERT_TRUE(m.near.count("#"));
  EXPECT_EQ(m.near.at("#"), std::vector<std::string>{"_"});
  // Every neighbour and every source is a phone the databases record.
  const std::set<std::string> phones{"#", "_", "a", "a:", "b", "c", "ch", "ch*", "c~", "d", "dz", "dz~", "d~", "e",
                                     "e:", "f", "g", "h", "i", "i:", "j", "k", "l", "m", "n", "n*", "n~", "o", "o:",
                                     "p", "r", "r~", "r~*", "s", "s~", "t", "t~", "u", "u:", "v", "z", "z~"};
  for (const auto& [code, c] : m.phones) EXPECT_TRUE(phones.count(c.source)) << code;
  for (const auto& [p, list] : m.near) {
    EXPECT_TRUE(phones.count(p)) << p;
    for (const std::string& n : list) EXPECT_TRUE(phones.count(n)) << p << " " << n;
  }
}

TEST(PhonemeMap, WritesTheBaseCodesThenTheLongVowelsThenOtherExtras) {
  const std::vector<unsigned> codes = WrittenCodes(ProjectMap());
  std::vector<unsigned> base;
  for (unsigned c = 1; c < 60; ++c)
    if (NadomestniFonem(static_cast<T_LYRFONEM>(c)) == c) base.push_back(c);
  ASSERT_EQ(base.size(), 29u);
  ASSERT_GE(codes.size(), 29u + 5u);
  EXPECT_TRUE(std::equal(base.begin(), base.end(), codes.begin()));
  const std::vector<unsigned> long_vowels(codes.begin() + 29, codes.begin() + 34);
  EXPECT_EQ(long_vowels, (std::vector<unsigned>{FON_a_ND, FON_E_ND, FON_i_ND, FON_O_ND, FON_u_ND}));
  const std::vector<unsigned> others(codes.begin() + 34, codes.end());
  EXPECT_EQ(others, (std::vector<unsigned>{FON_dz, FON_dZ, FON_G, FON_N, FON_w, FON_W, FON_U}));
}

std::string FullMap(const std::string& extra_rows, unsigned leave_out = 0) {
  std::string s;
  for (unsigned c = 1; c < 60; ++c)
    if (c != leave_out) s += std::to_string(c) + " " + ZapisFonema(static_cast<T_LYRFONEM>(c)) + " a\n";
  return s + extra_rows;
}

TEST(PhonemeMap, CommentsAndThePausePhone) {
  std::istringstream in("# head\n" + FullMap("near #   _\n59 _ #   # the pause\n", 59));
  const PhonemeMap m = ReadPhonemeMap(in);
  EXPECT_EQ(m.phones.at(59).source, "#");
  EXPECT_EQ(m.near.at("#"), std::vector<std::string>{"_"});
}

TEST(PhonemeMap, RefusesRowsThatCannotBeRight) {
  const std::string cases[] = {
      FullMap("", 7),                 // a code without a row
      FullMap("1 a a\n"),             // a second row
      FullMap("7 tS c\n", 7),         // the symbol of another code
      FullMap("60 x a\n"),            // no such code
      FullMap("x1 a a\n"),            // not a number
      FullMap("18 @ e x0\n", 18),     // a scale of nothing
      FullMap("18 @ e 0.6\n", 18),    // a scale without its x
      FullMap("18 @ e x0.6 extra\n", 18),
      FullMap("1 a\n", 1),            // no source
      FullMap("near a\n"),            // no neighbours
      FullMap("near a e\nnear a o\n"),
  };
  for (const std::string& text : cases) {
    std::istringstream in(text);
    EXPECT_THROW(ReadPhonemeMap(in), MapError) << text.substr(text.size() > 40 ? text.size() - 40 : 0);
  }
}

}  // namespace
}  // namespace voicebuild
