// The phonetic notation: every symbol of the inventory, longest match first,
// unknown symbols, white space, and the class letters.
#include "synthesis/model/phonemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<T_LYRFONEM> Preberi(const char* zapis) {
  std::vector<T_LYRFONEM> kode;
  const char* p = zapis;
  while (*p) {
    const T_LYRFONEM f = PreberiFonem(p, &p);
    if (f == FON_NIC) break;
    kode.push_back(f);
  }
  return kode;
}

std::vector<T_LYRFONEM> Preberi(const char16_t* zapis) {
  std::vector<T_LYRFONEM> kode;
  const char16_t* p = zapis;
  while (*p) {
    const T_LYRFONEM f = PreberiFonem(p, &p);
    if (f == FON_NIC) break;
    kode.push_back(f);
  }
  return kode;
}

TEST(PreberiFonem, EverySymbolReadsAsItsCode) {
  struct {
    const char* simbol;
    T_LYRFONEM koda;
  } const tabela[] = {
      {"?", 128}, {"_", 59},   {"|", 129},   {"\"a:", 3},  {"\"a", 2},   {"a", 1},
      {"b_n", 5}, {"b_f", 6},  {"b", 4},     {"dz", 8},    {"dZ", 10},   {"d_l", 12},
      {"d_n", 13}, {"d", 11},  {"\"e:", 14}, {"\"E:", 17}, {"\"E", 16},  {"E", 15},
      {"\"@", 19}, {"@", 18},  {"f", 20},    {"g", 21},    {"x", 22},    {"G", 23},
      {"\"i:", 26}, {"\"i", 25}, {"i", 24},  {"I", 28},    {"j", 27},    {"k", 29},
      {"l'", 31}, {"l", 30},   {"F", 33},    {"m", 32},    {"N", 35},    {"n'", 36},
      {"n", 34},  {"\"o:", 37}, {"\"O:", 40}, {"\"O", 39}, {"O", 38},    {"p_n", 42},
      {"p_f", 43}, {"p", 41},  {"r", 44},    {"s", 45},    {"S", 46},    {"ts", 7},
      {"tS", 9},  {"t_l", 48}, {"t_n", 49},  {"t", 47},    {"\"u:", 52}, {"\"u", 51},
      {"u", 50},  {"w", 54},   {"W", 55},    {"U", 56},    {"v", 53},    {"z", 57},
      {"Z", 58},  {"$", 135},  {"+", 136},   {"=", 137},   {"*", 139},
  };
  for (const auto& v : tabela) {
    const char* konec = nullptr;
    EXPECT_EQ(PreberiFonem(v.simbol, &konec), v.koda) << v.simbol;
    EXPECT_EQ(*konec, 0) << v.simbol;
    const std::u16string siroko(v.simbol, v.simbol + std::string(v.simbol).size());
    const char16_t* k16 = nullptr;
    EXPECT_EQ(PreberiFonem(siroko.c_str(), &k16), v.koda) << v.simbol;
    EXPECT_EQ(*k16, 0) << v.simbol;
    // Every code of the inventory writes back as the symbol read.
    if (v.koda < LYR_STEVILO_FONEMOV || v.koda == 128 || v.koda == 129) {
      EXPECT_STREQ(ZapisFonema(v.koda), v.simbol);
    }
  }
  // Every phoneme and the pause has a symbol.
  for (T_LYRFONEM f = 1; f < LYR_STEVILO_FONEMOV; ++f) EXPECT_NE(ZapisFonema(f), nullptr) << f;
}

TEST(PreberiFonem, LongerSymbolsBeforeTheirPrefixesAndUnknownSymbols) {
  using K = std::vector<T_LYRFONEM>;
  EXPECT_EQ(Preberi("na_p"), (K{34, 1, 59, 41}));
  EXPECT_EQ(Preberi("tsts"), (K{7, 7}));
  EXPECT_EQ(Preberi("t s"), (K{47, 45}));
  EXPECT_EQ(Preberi("b_nb"), (K{5, 4}));
  EXPECT_EQ(Preberi("\"a:\"aa"), (K{3, 2, 1}));
  // An unknown symbol is 128 and the reading goes on one character later.
  EXPECT_EQ(Preberi("%a"), (K{128, 1}));
  EXPECT_EQ(Preberi("a\x9a" "b"), (K{1, 128, 4}));
  // A stress mark before no vowel is unknown; what follows reads as usual.
  EXPECT_EQ(Preberi("\"k"), (K{128, 29}));
  // White space (the no-break space too) is skipped; trailing space ends.
  EXPECT_EQ(Preberi(" \t m\xA0i  "), (K{32, 24}));
  EXPECT_EQ(Preberi(u"m\u00A0i"), (K{32, 24}));
  // A marker is no white space: it is an unknown character.
  EXPECT_EQ(Preberi(u"m\uE000i"), (K{32, 128, 24}));
  // At the end: code 0, nothing consumed.
  const char* p = "  ";
  EXPECT_EQ(PreberiFonem(p, &p), FON_NIC);
  EXPECT_EQ(*p, 0);
}

TEST(DodajFonetskiZapis, AppendsCodesAndLeavesPatternClassesOut) {
  RNizF f;
  f.DodajZnak(FON_m);
  EXPECT_EQ(DodajFonetskiZapis(f, "\"a:|m$a+%"), 6u);
  const T_LYRFONEM pricakovano[] = {FON_m, FON_a_ND, FON_MEJA_ZLOGA, FON_m, FON_a, FON_NEZNAN};
  ASSERT_EQ(f.Dolzina(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f[i], pricakovano[i]) << i;
  EXPECT_EQ(f[6], 0u);
  EXPECT_EQ(DodajFonetskiZapis(f, u"_"), 7u);
  EXPECT_EQ(f[6], FON_PREMOR);
}

TEST(RazrediFonema, InventoryClassLetters) {
  EXPECT_STREQ(RazrediFonema(FON_NIC), "----");
  EXPECT_STREQ(RazrediFonema(FON_a_ND), "Va--");
  EXPECT_STREQ(RazrediFonema(FON_W), "Cznd");
  EXPECT_STREQ(RazrediFonema(FON_PREMOR), "L---");
  EXPECT_EQ(RazrediFonema(60), nullptr);
  EXPECT_EQ(RazrediFonema(FON_NEZNAN), nullptr);
  for (T_LYRFONEM f = 1; f < LYR_STEVILO_FONEMOV; ++f) {
    const char* r = RazrediFonema(f);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r).size(), 4u) << f;
    EXPECT_TRUE(JeFonemInventarja(f));
  }
  EXPECT_FALSE(JeFonemInventarja(0));
  EXPECT_FALSE(JeFonemInventarja(128));
  EXPECT_FALSE(JeFonemInventarja(135));
}

}  // namespace
