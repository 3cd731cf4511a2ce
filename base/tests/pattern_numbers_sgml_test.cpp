// The number recognisers over the real 8-bit SGML leaves, built with the
// tokenizer's sets: digits, signs, separators, bars and currencies written
// with entities, and texts that write them so. Spans count bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/pattern_numbers.h"
#include "base/pattern_sgml.h"

namespace {

// The text in a heap block of exactly its length, without a terminator, so
// that AddressSanitizer reports any read at or after the end.
bool Ujemi(RRegElementP<char>& el, std::string_view besedilo) {
  std::unique_ptr<char[]> t(new char[besedilo.empty() ? 1 : besedilo.size()]);
  if (!besedilo.empty()) std::memcpy(t.get(), besedilo.data(), besedilo.size());
  return el.Ujemi(t.get(), 0, besedilo.size(), 0);
}

#define STEVKE                                                              \
  "0&#x24ea;&#xff10;", "1&#x2460;&#x2474;&#x2776;&#x2780;&#x278a;&#xff11;", \
      "2&#x2461;&#x2475;&#x2777;&#x2781;&#x278b;&#xff12;",                  \
      "3&#x2462;&#x2476;&#x2778;&#x2782;&#x278c;&#xff13;",                  \
      "4&#x2463;&#x2477;&#x2779;&#x2783;&#x278d;&#xff14;",                  \
      "5&#x2464;&#x2478;&#x277a;&#x2784;&#x278e;&#xff15;",                  \
      "6&#x2465;&#x2479;&#x277b;&#x2785;&#x278f;&#xff16;",                  \
      "7&#x2466;&#x247a;&#x277c;&#x2786;&#x2790;&#xff17;",                  \
      "8&#x2467;&#x247b;&#x277d;&#x2787;&#x2791;&#xff18;",                  \
      "9&#x2468;&#x247c;&#x277e;&#x2788;&#x2792;&#xff19;"
#define PREDZNAKI "+-&minus;&plusmn;&mnplus;"
#define SKUPINE ".&#x066c;"
#define DECIMALNA ",&#x066b;"
#define CRTE "/&divide;&#x2215;"

using M = RRegElMaskaSGML;

struct Recognisers {
  RRegElCeliStevnik10P<char, M> celo{STEVKE};
  RRegElCeliStevnik10LTP<char, M> zdruzeno{STEVKE, SKUPINE};
  RRegElRimskiStevnikP<char, M> rimsko{
      "Ii&#x2160;&#x2170;",         "Vv&#x2164;&#x2174;", "Xx&#x2169;&#x2179;",
      "Ll&#x216c;&#x217c;",         "Cc&#x216d;&#x217d;", "Dd&#x216e;&#x217e;",
      "Mm&#x216f;&#x217f;&#x2180;", "&#x2181;",           "&#x2182;"};
  RRegElUlomekP<char, M> ulomek{STEVKE, SKUPINE, CRTE};
  RRegElRacionalnoSteviloP<char, M, RRegElPresledekSGML> racionalno{PREDZNAKI, STEVKE, SKUPINE,
                                                                    CRTE};
  RRegElDecimalnoSteviloP<char, M> decimalno{PREDZNAKI, STEVKE, SKUPINE,
                                             DECIMALNA, "eE",   "+-&minus;"};
  RRegElMonetarnoSteviloP<char, M, RRegElVejitevNizovP<char, RRegElNizSGML>> denar{
      PREDZNAKI, "&curren;\0&euro;\0$\0US$\0AU$\0CA$\0&pound;\0GB&pound;\0&yen;\0JP&yen;\0&cent;\0",
      STEVKE, SKUPINE, DECIMALNA};
};

enum class Vrsta { Celo, Zdruzeno, Rimsko, Ulomek, Racionalno, Decimalno, Denar };

// What each kind reports in a, b and c:
//   Celo        value, overflow
//   Zdruzeno    value, grouped, index of the separator (-1 none)
//   Rimsko      value
//   Ulomek      numerator, denominator, index of the bar
//   Racionalno  whole part, numerator, denominator (0 for a part not read)
//   Decimalno   whole part, decimals, exponent
//   Denar       index of the currency, whole part, decimals
struct Primer {
  Vrsta vrsta;
  std::string_view besedilo;
  std::uint64_t konec;  // 0: no match
  std::uint64_t a, b;
  std::int64_t c;
};

const Primer PRIMERI[] = {
    // Integers: entity digits of every kind, numeric references, no letters.
    {Vrsta::Celo, "&#x2460;&#x2461;&#x2462;", 24, 123, 0, 0},
    {Vrsta::Celo, "&#x2474;&#x2475;x", 16, 12, 0, 0},
    {Vrsta::Celo, "&#x2776;&#x2781;&#x278a;", 24, 121, 0, 0},
    {Vrsta::Celo, "&#xff10;7", 9, 7, 0, 0},
    {Vrsta::Celo, "&#9312;&#49;", 12, 11, 0, 0},  // decimal references of "1" and U+2460
    {Vrsta::Celo, "&#x24ea;", 8, 0, 0, 0},
    {Vrsta::Celo, "&#x2469;", 0, 0, 0, 0},  // circled ten is no digit
    {Vrsta::Celo, "o1", 0, 0, 0, 0},
    {Vrsta::Celo, "l", 0, 0, 0, 0},
    {Vrsta::Celo, "1O", 1, 1, 0, 0},
    {Vrsta::Celo, "&#x24ea;18446744073709551616", 28, UINT64_MAX, 1, 0},
    // Grouped integers: both separators, never mixed; a group written with
    // an entity digit is longer than three bytes and ends the grouping.
    {Vrsta::Zdruzeno, "1.234.567", 9, 1234567, 1, 0},
    {Vrsta::Zdruzeno, "1&#x066c;234&#x066c;567", 23, 1234567, 1, 1},
    {Vrsta::Zdruzeno, "1.234&#x066c;567", 5, 1234, 1, 0},
    {Vrsta::Zdruzeno, "1.&#x2461;34", 1, 1, 0, -1},
    {Vrsta::Zdruzeno, "&#x2460;.234", 8, 1, 0, -1},  // a first group of 8 bytes
    {Vrsta::Zdruzeno, "12.34", 2, 12, 0, -1},
    {Vrsta::Zdruzeno, "1234.567", 4, 1234, 0, -1},
    // Roman numerals in letters and in the numeral characters.
    {Vrsta::Rimsko, "MCMXCIV", 7, 1994, 0, 0},
    {Vrsta::Rimsko, "&#x216f;&#x216d;&#x216f;", 24, 1900, 0, 0},
    {Vrsta::Rimsko, "&#x2160;&#x2164;", 16, 4, 0, 0},
    {Vrsta::Rimsko, "x&#x2170;v", 10, 14, 0, 0},
    {Vrsta::Rimsko, "&#x2182;&#x2181;M", 17, 16000, 0, 0},
    {Vrsta::Rimsko, "&#x2163;", 0, 0, 0, 0},  // ROMAN NUMERAL FOUR is in no set
    // Fractions with the three bars.
    {Vrsta::Ulomek, "3/4", 3, 3, 4, 0},
    {Vrsta::Ulomek, "1&divide;2", 10, 1, 2, 1},
    {Vrsta::Ulomek, "&#x2462;&#x2215;&#x2463;", 24, 3, 4, 2},
    {Vrsta::Ulomek, "1.000/3", 7, 1000, 3, 0},
    {Vrsta::Ulomek, "1/", 0, 0, 0, 0},
    {Vrsta::Ulomek, "1&frasl;2", 0, 0, 0, 0},  // U+2044 is no bar here
    // Rational numbers: signs as entities, mixed numbers over any blank.
    {Vrsta::Racionalno, "&minus;3/4", 10, 0, 3, 4},
    {Vrsta::Racionalno, "2 &#x2462;/4", 12, 2, 3, 4},
    {Vrsta::Racionalno, "2&nbsp;1/2", 10, 2, 1, 2},
    {Vrsta::Racionalno, "&plusmn;5", 9, 5, 0, 0},
    {Vrsta::Racionalno, "5 x", 1, 5, 0, 0},
    {Vrsta::Racionalno, "&minus;", 0, 0, 0, 0},
    // Decimal numbers: both decimal separators, exponents with entity signs.
    {Vrsta::Decimalno, "3,14", 4, 3, 14, 0},
    {Vrsta::Decimalno, "&#x2462;&#x066b;&#x2460;&#x2463;", 32, 3, 14, 0},
    {Vrsta::Decimalno, "1.234,5", 7, 1234, 5, 0},
    {Vrsta::Decimalno, "2,5e&minus;3", 12, 2, 5, 3},
    {Vrsta::Decimalno, "1E+&#xff15;", 11, 1, 0, 5},
    {Vrsta::Decimalno, "&mnplus;,5", 10, 0, 5, 0},
    {Vrsta::Decimalno, "1e5", 1, 1, 0, 0},
    {Vrsta::Decimalno, "e+5", 0, 0, 0, 0},
    // Amounts of money: the currency before the amount, first of the list.
    {Vrsta::Denar, "&euro;12,50", 11, 1, 12, 50},
    {Vrsta::Denar, "&#x20ac;12", 10, 1, 12, 0},
    {Vrsta::Denar, "&#8364;12", 9, 1, 12, 0},
    {Vrsta::Denar,
     "\x80"
     "12",
     3, 1, 12, 0},  // the euro's byte in code page 1250
    {Vrsta::Denar, "$5", 2, 2, 5, 0},
    {Vrsta::Denar, "US$1.000", 8, 3, 1000, 0},
    {Vrsta::Denar, "&pound;3", 8, 6, 3, 0},
    {Vrsta::Denar, "GB&pound;3", 10, 7, 3, 0},
    {Vrsta::Denar, "&minus;&yen;100", 15, 8, 100, 0},
    {Vrsta::Denar, "JP&yen;&#x2464;", 15, 9, 5, 0},
    {Vrsta::Denar, "&cent;50", 8, 10, 50, 0},
    {Vrsta::Denar, "&curren;,5", 10, 0, 0, 5},
    {Vrsta::Denar, "&euro;", 0, 0, 0, 0},
    {Vrsta::Denar, "12&euro;", 0, 0, 0, 0},
};

TEST(RegNumbersSgml, TheTokenizersSetsOverTheSgmlLeaves) {
  Recognisers r;  // one of each throughout: nothing of a match may leak into the next
  RRegElementP<char>* const elementi[] = {&r.celo,       &r.zdruzeno,  &r.rimsko, &r.ulomek,
                                          &r.racionalno, &r.decimalno, &r.denar};
  ASSERT_EQ(vzorci::StanjeDelov(r.celo, r.zdruzeno, r.rimsko, r.ulomek, r.racionalno, r.decimalno,
                                r.denar),
            REZ_V_REDU);
  for (const Primer& p : PRIMERI) {
    RRegElementP<char>& el = *elementi[static_cast<int>(p.vrsta)];
    ASSERT_EQ(Ujemi(el, p.besedilo), p.konec != 0) << p.besedilo;
    if (p.konec == 0) {
      EXPECT_EQ(el.m_Zacetek, 1u) << p.besedilo;
      EXPECT_EQ(el.m_Konec, 0u) << p.besedilo;
      continue;
    }
    EXPECT_EQ(el.m_Zacetek, 0u) << p.besedilo;
    EXPECT_EQ(el.m_Konec, p.konec) << p.besedilo;
    std::uint64_t a = 0, b = 0;
    std::int64_t c = 0;
    switch (p.vrsta) {
      case Vrsta::Celo:
        a = r.celo.m_Vrednost;
        b = r.celo.m_Prekoracitev;
        break;
      case Vrsta::Zdruzeno:
        a = r.zdruzeno.m_Vrednost;
        b = r.zdruzeno.m_Zdruzeno;
        c = r.zdruzeno.m_Locilo.m_Indeks;
        break;
      case Vrsta::Rimsko:
        a = r.rimsko.m_Vrednost;
        break;
      case Vrsta::Ulomek:
        a = r.ulomek.m_Stevec.m_Vrednost;
        b = r.ulomek.m_Imenovalec.m_Vrednost;
        c = r.ulomek.m_Crta.m_Indeks;
        break;
      case Vrsta::Racionalno:
        a = r.racionalno.m_CeliDel.m_Vrednost;
        b = r.racionalno.m_Ulomek.m_Stevec.m_Vrednost;
        c = static_cast<std::int64_t>(r.racionalno.m_Ulomek.m_Imenovalec.m_Vrednost);
        break;
      case Vrsta::Decimalno:
        a = r.decimalno.m_CeliDel.m_Vrednost;
        b = r.decimalno.m_Decimalke.m_Vrednost;
        c = static_cast<std::int64_t>(r.decimalno.m_Eksponent.m_Vrednost);
        break;
      case Vrsta::Denar:
        a = static_cast<std::uint64_t>(r.denar.m_Valuta.Zmagovalec());
        b = r.denar.m_CeliDel.m_Vrednost;
        c = static_cast<std::int64_t>(r.denar.m_Decimalke.m_Vrednost);
        break;
    }
    EXPECT_EQ(a, p.a) << p.besedilo;
    EXPECT_EQ(b, p.b) << p.besedilo;
    EXPECT_EQ(c, p.c) << p.besedilo;
  }
}

// The parts that read a sign, a separator or a bar written as an entity
// span the whole entity.
TEST(RegNumbersSgml, PartsSpanWholeEntities) {
  Recognisers r;
  ASSERT_TRUE(Ujemi(r.decimalno, "&minus;1&#x066c;000&#x066b;5e&minus;2"));
  EXPECT_EQ(r.decimalno.m_Predznak.m_Konec, 7u);
  EXPECT_EQ(r.decimalno.m_Predznak.m_Indeks, 2);
  EXPECT_EQ(r.decimalno.m_CeliDel.m_Zacetek, 7u);
  EXPECT_EQ(r.decimalno.m_CeliDel.m_Konec, 19u);
  EXPECT_EQ(r.decimalno.m_CeliDel.m_Vrednost, 1000u);
  EXPECT_EQ(r.decimalno.m_DecimalnoLocilo.m_Zacetek, 19u);
  EXPECT_EQ(r.decimalno.m_DecimalnoLocilo.m_Konec, 27u);
  EXPECT_EQ(r.decimalno.m_DecimalnoLocilo.m_Indeks, 1);
  EXPECT_EQ(r.decimalno.m_PredznakEksponenta.m_Zacetek, 29u);
  EXPECT_EQ(r.decimalno.m_PredznakEksponenta.m_Konec, 36u);
  EXPECT_EQ(r.decimalno.m_Konec, 37u);

  ASSERT_TRUE(Ujemi(r.denar, "&plusmn;GB&pound;1,5"));
  EXPECT_EQ(r.denar.m_Predznak.m_Indeks, 3);
  EXPECT_EQ(r.denar.m_Valuta.m_Zacetek, 8u);
  EXPECT_EQ(r.denar.m_Valuta.m_Konec, 17u);
  EXPECT_EQ(r.denar.m_Konec, 20u);

  ASSERT_TRUE(Ujemi(r.racionalno, "1&nbsp;&nbsp;3&divide;4"));
  EXPECT_EQ(r.racionalno.m_Ulomek.m_Zacetek, 13u);
  EXPECT_EQ(r.racionalno.m_Ulomek.m_Crta.m_Zacetek, 14u);
  EXPECT_EQ(r.racionalno.m_Ulomek.m_Crta.m_Konec, 22u);
  EXPECT_EQ(r.racionalno.m_Konec, 23u);
}

#undef STEVKE
#undef PREDZNAKI
#undef SKUPINE
#undef DECIMALNA
#undef CRTE

}  // namespace
