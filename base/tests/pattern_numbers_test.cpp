#include "base/pattern_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fault_injection.h"

namespace {

using Razpon = std::pair<std::uint64_t, std::uint64_t>;
constexpr Razpon PONASTAVLJEN{1, 0};
constexpr std::int64_t NI = -1;  // no index; a part that took no part

template <class T>
Razpon Span(const RRegElementP<T>& el) {
  return {el.m_Zacetek, el.m_Konec};
}

// The text in a heap block of exactly its length, without a terminator, so
// that AddressSanitizer reports any read at or after the end.
template <class T>
class Tocno {
 public:
  explicit Tocno(std::basic_string_view<T> besedilo)
      : m_Enote(new T[besedilo.size()]), m_N(besedilo.size()) {
    if (!besedilo.empty()) std::memcpy(m_Enote.get(), besedilo.data(), besedilo.size() * sizeof(T));
  }
  const T* Podatki() const { return m_Enote.get(); }
  std::uint64_t N() const { return m_N; }

 private:
  std::unique_ptr<T[]> m_Enote;
  std::uint64_t m_N;
};

template <class T>
bool Ujemi(RRegElementP<T>& el, std::basic_string_view<T> besedilo, std::uint64_t p = 0,
           std::uint32_t zast = 0) {
  Tocno<T> t(besedilo);
  return el.Ujemi(t.Podatki(), p, t.N(), zast);
}

std::string Izpis(std::u16string_view s) {
  std::string r;
  for (char16_t c : s) {
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "<%04X>", unsigned(c));
      r += b;
    }
  }
  return r;
}

using M = RRegElMaskaP<char16_t>;
using Celo = RRegElCeliStevnik10P<char16_t, M>;
using Zdruzeno = RRegElCeliStevnik10LTP<char16_t, M>;
using Rimsko = RRegElRimskiStevnikP<char16_t, M>;
using Ulomek = RRegElUlomekP<char16_t, M>;
using Racionalno = RRegElRacionalnoSteviloP<char16_t, M, RRegElPresledekP<char16_t>>;
using Decimalno = RRegElDecimalnoSteviloP<char16_t, M>;
using Monetarno =
    RRegElMonetarnoSteviloP<char16_t, M, RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>>>;

class PatternNumbersTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }
};

// ------------------------------------------------------------------ integer

TEST(RegInteger, ReadsDigitsAndTheirLookAlikes) {
  struct Primer {
    std::u16string_view besedilo;
    std::uint64_t konec;  // 0: no match
    std::uint64_t vrednost;
    BYTE prekoracitev;
  };
  const Primer primeri[] = {
      {u"007x", 3, 7, 0},
      {u"\u2460\u2461\u2462", 3, 123, 0},  // circled
      {u"\uFF11\uFF10", 2, 10, 0},         // full-width
      {u"\u2474\u2781\u278A\u2778", 4, 1213, 0},
      {u"lO1", 3, 101, 0},  // letters that look like digits
      {u"o", 1, 0, 0},
      {u"x1", 0, 0, 0},
      {u"", 0, 0, 0},
      {u"\u2469", 0, 0, 0},  // circled ten is no digit
      {u"18446744073709551615", 20, UINT64_MAX, 0},
      // Past 2^64 - 1: the match stays, the value is marked.
      {u"18446744073709551621", 20, UINT64_MAX, 1},
      {u"123456789012345678901234567890", 30, UINT64_MAX, 1},
  };
  Celo celo;  // one element throughout: nothing of a match may leak into the next
  for (const Primer& p : primeri) {
    EXPECT_EQ(Ujemi<char16_t>(celo, p.besedilo), p.konec != 0) << Izpis(p.besedilo);
    EXPECT_EQ(Span(celo), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << Izpis(p.besedilo);
    EXPECT_EQ(celo.m_Vrednost, p.vrednost) << Izpis(p.besedilo);
    EXPECT_EQ(celo.m_Prekoracitev, p.prekoracitev) << Izpis(p.besedilo);
  }

  // At an inner position, and never past the end given.
  EXPECT_TRUE(Ujemi<char16_t>(celo, u"ab12", 2));
  EXPECT_EQ(Span(celo), Razpon(2, 4));
  Tocno<char16_t> t(u"12345");
  EXPECT_TRUE(celo.Ujemi(t.Podatki(), 0, 3, 0));
  EXPECT_EQ(celo.m_Vrednost, 123u);
  EXPECT_FALSE(celo.Ujemi(t.Podatki(), 4, 3, 0));
  EXPECT_EQ(Span(celo), Razpon(5, 4));
  EXPECT_FALSE(celo.Ujemi(nullptr, 0, 5, 0));

  // The sets are the caller's: with the plain digits the letters are no digits.
  Celo ascii(u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9");
  EXPECT_TRUE(Ujemi<char16_t>(ascii, u"1lO"));
  EXPECT_EQ(Span(ascii), Razpon(0, 1));
  EXPECT_FALSE(Ujemi<char16_t>(ascii, u"O1"));
  // A character in two sets counts as the lower digit.
  Celo dvojno(u"0", u"1x", u"2x", u"3", u"4", u"5", u"6", u"7", u"8", u"9");
  EXPECT_TRUE(Ujemi<char16_t>(dvojno, u"x2"));
  EXPECT_EQ(dvojno.m_Vrednost, 12u);
}

TEST(RegInteger, RangeChecksRefuseAnOverflowedValue) {
  // 2^64 + 5 and 2^64 + 1 would wrap to 5 and 1 and pass every check below.
  Celo celo;
  ASSERT_TRUE(Ujemi<char16_t>(celo, u"18446744073709551621"));
  EXPECT_EQ(celo.m_Prekoracitev, 1);
  EXPECT_FALSE(celo.VrednostPod(60));
  EXPECT_FALSE(celo.VrednostMed(1, 31));
  EXPECT_FALSE(celo.VrednostMed(0, UINT64_MAX));

  // A number given its role carries its mark along.
  Celo vloga;
  vloga.Prevzemi(celo);
  EXPECT_EQ(Span(vloga), Razpon(0, 20));
  EXPECT_FALSE(vloga.VrednostPod(256));

  ASSERT_TRUE(Ujemi<char16_t>(celo, u"18446744073709551617"));
  EXPECT_FALSE(celo.VrednostPod(256));
  ASSERT_TRUE(Ujemi<char16_t>(celo, u"59"));
  EXPECT_EQ(celo.m_Prekoracitev, 0);  // a new match clears the mark
  EXPECT_TRUE(celo.VrednostPod(60));
  EXPECT_TRUE(celo.VrednostMed(59, 59));
  ASSERT_TRUE(Ujemi<char16_t>(celo, u"60"));
  EXPECT_FALSE(celo.VrednostPod(60));
  EXPECT_TRUE(celo.VrednostMed(1, 60));

  ASSERT_TRUE(Ujemi<char16_t>(celo, u"99999999999999999999"));
  celo.Ponastavi();
  EXPECT_EQ(Span(celo), PONASTAVLJEN);
  EXPECT_EQ(celo.m_Vrednost, 0u);
  EXPECT_EQ(celo.m_Prekoracitev, 0);

  Zdruzeno z;
  ASSERT_TRUE(Ujemi<char16_t>(z, u"18.446.744.073.709.551.621"));
  EXPECT_FALSE(z.VrednostPod(60));
  ASSERT_TRUE(Ujemi<char16_t>(z, u"1.000"));
  EXPECT_TRUE(z.VrednostMed(1000, 1000));
}

// ---------------------------------------------------------- grouped integer

TEST(RegGroupedInteger, JoinsGroupsOfThreeAfterOneSeparator) {
  struct Primer {
    std::u16string_view besedilo;
    std::uint64_t konec;  // 0: no match
    std::uint64_t vrednost, stevk;
    BYTE zdruzeno, prekoracitev;
    Razpon locilo;  // the last separator taken
    std::int64_t indeks;
    Razpon skupina;  // the last group taken
  };
  const Primer primeri[] = {
      {u"12.345.678", 10, 12345678, 8, 1, 0, {6, 7}, 0, {7, 10}},
      // A short group, or a different separator, ends the grouping.
      {u"1.234.56", 5, 1234, 4, 1, 0, {1, 2}, 0, {2, 5}},
      {u"1.234\u066C567", 5, 1234, 4, 1, 0, {1, 2}, 0, {2, 5}},
      {u"1\u066C234\u066C567", 9, 1234567, 7, 1, 0, {5, 6}, 1, {6, 9}},
      // A first group of four or more takes no groups.
      {u"1234.567", 4, 1234, 4, 0, 0, PONASTAVLJEN, NI, {0, 4}},
      {u"12.5", 2, 12, 2, 0, 0, PONASTAVLJEN, NI, {0, 2}},
      {u"1.2345", 1, 1, 1, 0, 0, PONASTAVLJEN, NI, {0, 1}},  // no going back for 12345
      {u"123.", 3, 123, 3, 0, 0, PONASTAVLJEN, NI, {0, 3}},
      {u"1.234.", 5, 1234, 4, 1, 0, {1, 2}, 0, {2, 5}},
      {u"\u2460.\uFF12\u2462\u2779", 5, 1234, 4, 1, 0, {1, 2}, 0, {2, 5}},
      {u".5", 0, 0, 0, 0, 0, PONASTAVLJEN, NI, PONASTAVLJEN},
      {u"18.446.744.073.709.551.615", 26, UINT64_MAX, 20, 1, 0, {22, 23}, 0, {23, 26}},
      {u"18.446.744.073.709.551.616", 26, UINT64_MAX, 20, 1, 1, {22, 23}, 0, {23, 26}},
      {u"999.999.999.999.999.999.999", 27, UINT64_MAX, 21, 1, 1, {23, 24}, 0, {24, 27}},
      {u"99999999999999999999999.123", 23, UINT64_MAX, 23, 0, 1, PONASTAVLJEN, NI, {0, 23}},
  };
  Zdruzeno z;  // one element throughout: a stale separator would show
  for (const Primer& p : primeri) {
    const std::string ime = Izpis(p.besedilo);
    EXPECT_EQ(Ujemi<char16_t>(z, p.besedilo), p.konec != 0) << ime;
    EXPECT_EQ(Span(z), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << ime;
    EXPECT_EQ(z.m_Vrednost, p.vrednost) << ime;
    EXPECT_EQ(z.m_SteviloStevk, p.stevk) << ime;
    EXPECT_EQ(z.m_Zdruzeno, p.zdruzeno) << ime;
    EXPECT_EQ(z.m_Prekoracitev, p.prekoracitev) << ime;
    EXPECT_EQ(Span(z.m_Locilo), p.locilo) << ime;
    EXPECT_EQ(z.m_Locilo.m_Indeks, p.indeks) << ime;
    EXPECT_EQ(Span(z.m_Stevilo), p.skupina) << ime;
  }
}

// ------------------------------------------------------------ Roman numeral

TEST(RegRomanNumeral, ReadsUntilALetterBreaksARule) {
  struct Primer {
    std::u16string_view besedilo;
    std::uint64_t konec;  // 0: no match
    std::uint64_t vrednost;
  };
  const Primer primeri[] = {
      {u"XIV", 3, 14},
      {u"MCMXCIV", 7, 1994},
      {u"CDXLIV", 6, 444},
      {u"XLIX", 4, 49},
      {u"mmxxiv", 6, 2024},
      {u"\u2179\u2170\u2174", 3, 14},     // the small Roman numeral characters
      {u"\u2182\u2181\u2180", 3, 16000},  // 10000, 5000, 1000
      {u"\u2180\u2182", 2, 9000},         // 1000 before 10000
      // A leading run of the first letter has no limit; any other run stops at three.
      {u"IIII", 4, 4},
      {u"MMMM", 4, 4000},
      {u"XIIII", 4, 13},
      {u"CXXXX", 4, 130},
      // A subtraction the rules do not allow ends the numeral before it.
      {u"IIX", 2, 2},
      {u"VX", 1, 5},
      {u"IC", 1, 1},
      {u"IVX", 2, 4},
      {u"A", 0, 0},
      {u"4", 0, 0},
      {u"", 0, 0},
  };
  Rimsko r;
  for (const Primer& p : primeri) {
    EXPECT_EQ(Ujemi<char16_t>(r, p.besedilo), p.konec != 0) << Izpis(p.besedilo);
    EXPECT_EQ(Span(r), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << Izpis(p.besedilo);
    EXPECT_EQ(r.m_Vrednost, p.vrednost) << Izpis(p.besedilo);
    EXPECT_EQ(r.m_Prekoracitev, 0) << Izpis(p.besedilo);
  }

  // The set of the ones given, the fixed sets for the rest; flags reach the letters.
  Rimsko velike(u"I");
  EXPECT_FALSE(Ujemi<char16_t>(velike, u"iv"));
  EXPECT_TRUE(Ujemi<char16_t>(velike, u"Iv"));
  EXPECT_EQ(velike.m_Vrednost, 4u);
  EXPECT_TRUE(Ujemi<char16_t>(velike, u"iv", 0, REG_BREZ_VELIKOSTI));
  EXPECT_EQ(velike.m_Vrednost, 4u);
}

// ----------------------------------------------------------------- fraction

TEST(RegFraction, NeedsAllThreePartsOrKeepsNone) {
  struct Primer {
    std::u16string_view besedilo;
    std::uint64_t konec;  // 0: no match
    std::uint64_t stevec, imenovalec;
    std::int64_t crta;
  };
  const Primer primeri[] = {
      {u"3/4", 3, 3, 4, 0},        {u"3/", 0, 0, 0, NI},  // after a match: nothing of it may stay
      {u"1.000/3", 7, 1000, 3, 0}, {u"3\u00F74", 3, 3, 4, 1}, {u"12\u22157", 4, 12, 7, 2},
      {u"3/4/5", 3, 3, 4, 0},      {u"/4", 0, 0, 0, NI},      {u"3 / 4", 0, 0, 0, NI},
  };
  Ulomek u;
  for (const Primer& p : primeri) {
    const std::string ime = Izpis(p.besedilo);
    EXPECT_EQ(Ujemi<char16_t>(u, p.besedilo), p.konec != 0) << ime;
    EXPECT_EQ(Span(u), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << ime;
    EXPECT_EQ(u.m_Stevec.m_Vrednost, p.stevec) << ime;
    EXPECT_EQ(u.m_Imenovalec.m_Vrednost, p.imenovalec) << ime;
    EXPECT_EQ(u.m_Crta.m_Indeks, p.crta) << ime;
    if (p.konec == 0) {
      EXPECT_EQ(Span(u.m_Stevec), PONASTAVLJEN) << ime;
      EXPECT_EQ(Span(u.m_Crta), PONASTAVLJEN) << ime;
      EXPECT_EQ(Span(u.m_Imenovalec), PONASTAVLJEN) << ime;
    }
  }
}

// ---------------------------------------------------------- rational number

TEST(RegRationalNumber, WholePartFractionOrMixedNumber) {
  struct Primer {
    std::u16string_view besedilo;
    std::uint32_t zast;
    std::uint64_t konec;  // 0: no match
    std::int64_t predznak;
    Razpon celi, ulomek;
  };
  const Primer primeri[] = {
      {u"3 1/2", 0, 5, NI, {0, 1}, {2, 5}},
      {u"3   1/2", 0, 7, NI, {0, 1}, {4, 7}},
      {u"1.000\u00A03/4", 0, 9, NI, {0, 5}, {6, 9}},
      // White space with no fraction after it is not taken.
      {u"3 x", 0, 1, NI, {0, 1}, PONASTAVLJEN},
      {u"3 ", 0, 1, NI, {0, 1}, PONASTAVLJEN},
      {u"7", 0, 1, NI, {0, 1}, PONASTAVLJEN},
      {u"-3/4", 0, 4, 1, PONASTAVLJEN, {1, 4}},
      {u"1/2 3", 0, 3, NI, PONASTAVLJEN, {0, 3}},
      {u"\u22123 1/2", 0, 6, 2, {1, 2}, {3, 6}},
      {u"\u00B12", 0, 2, 3, {1, 2}, PONASTAVLJEN},
      // LF is white space only when the flags say so.
      {u"3\n1/2", 0, 1, NI, {0, 1}, PONASTAVLJEN},
      {u"3\n1/2", REG_LF_FF_PRESLEDEK, 5, NI, {0, 1}, {2, 5}},
      {u"-", 0, 0, NI, PONASTAVLJEN, PONASTAVLJEN},
      {u"x", 0, 0, NI, PONASTAVLJEN, PONASTAVLJEN},
  };
  Racionalno r(REG_PREDZNAKI);
  for (const Primer& p : primeri) {
    const std::string ime = Izpis(p.besedilo);
    EXPECT_EQ(Ujemi<char16_t>(r, p.besedilo, 0, p.zast), p.konec != 0) << ime;
    EXPECT_EQ(Span(r), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << ime;
    EXPECT_EQ(r.m_Predznak.m_Indeks, p.predznak) << ime;
    EXPECT_EQ(Span(r.m_CeliDel), p.celi) << ime;
    EXPECT_EQ(Span(r.m_Ulomek), p.ulomek) << ime;
  }
  ASSERT_TRUE(Ujemi<char16_t>(r, u"-12 3/16"));
  EXPECT_EQ(r.m_CeliDel.m_Vrednost, 12u);
  EXPECT_EQ(r.m_Ulomek.m_Stevec.m_Vrednost, 3u);
  EXPECT_EQ(r.m_Ulomek.m_Imenovalec.m_Vrednost, 16u);
  EXPECT_EQ(Span(r.m_Ulomek.m_Imenovalec), Razpon(6, 8));
}

// ----------------------------------------------------------- decimal number

TEST(RegDecimalNumber, WholePartDecimalsAndExponent) {
  constexpr std::uint64_t NIC = UINT64_MAX;  // the part took no part
  struct Primer {
    std::u16string_view besedilo;
    std::uint64_t konec;  // 0: no match
    std::int64_t predznak;
    std::uint64_t celi;
    Razpon decimalke;
    std::uint64_t decimalkeVrednost;
    std::int64_t predznakEksponenta;
    std::uint64_t eksponent;
  };
  const Primer primeri[] = {
      {u"42", 2, NI, 42, PONASTAVLJEN, NIC, NI, NIC},
      {u",5", 2, NI, NIC, {1, 2}, 5, NI, NIC},
      {u"+,5", 3, 0, NIC, {2, 3}, 5, NI, NIC},
      {u"1,", 1, NI, 1, PONASTAVLJEN, NIC, NI, NIC},
      {u"1e+5", 4, NI, 1, PONASTAVLJEN, NIC, 0, 5},
      {u"1e5", 1, NI, 1, PONASTAVLJEN, NIC, NI, NIC},  // the exponent's sign is required
      {u"1e+", 1, NI, 1, PONASTAVLJEN, NIC, NI, NIC},
      {u"-1.234,56e\u22123", 12, 1, 1234, {7, 9}, 56, 2, 3},
      {u"1,5E-10x", 7, NI, 1, {2, 3}, 5, 1, 10},
      {u"1.234.56", 5, NI, 1234, PONASTAVLJEN, NIC, NI, NIC},
      {u"\u2460\u066B\u2464", 3, NI, 1, {2, 3}, 5, NI, NIC},
      {u"3,007", 5, NI, 3, {2, 5}, 7, NI, NIC},
      {u"e+5", 0, NI, NIC, PONASTAVLJEN, NIC, NI, NIC},
      {u",", 0, NI, NIC, PONASTAVLJEN, NIC, NI, NIC},
      {u"-", 0, NI, NIC, PONASTAVLJEN, NIC, NI, NIC},
  };
  Decimalno d(REG_PREDZNAKI);
  for (const Primer& p : primeri) {
    const std::string ime = Izpis(p.besedilo);
    EXPECT_EQ(Ujemi<char16_t>(d, p.besedilo), p.konec != 0) << ime;
    EXPECT_EQ(Span(d), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << ime;
    EXPECT_EQ(d.m_Predznak.m_Indeks, p.predznak) << ime;
    EXPECT_EQ(d.m_CeliDel.Sodeluje(), p.celi != NIC) << ime;
    if (p.celi != NIC) {
      EXPECT_EQ(d.m_CeliDel.m_Vrednost, p.celi) << ime;
    }
    EXPECT_EQ(Span(d.m_Decimalke), p.decimalke) << ime;
    EXPECT_EQ(d.m_DecimalnoLocilo.Sodeluje(), p.decimalkeVrednost != NIC) << ime;
    if (p.decimalkeVrednost != NIC) {
      EXPECT_EQ(d.m_Decimalke.m_Vrednost, p.decimalkeVrednost) << ime;
    }
    EXPECT_EQ(d.m_PredznakEksponenta.m_Indeks, p.predznakEksponenta) << ime;
    EXPECT_EQ(d.m_OznakaEksponenta.Sodeluje(), p.eksponent != NIC) << ime;
    EXPECT_EQ(d.m_Eksponent.Sodeluje(), p.eksponent != NIC) << ime;
    if (p.eksponent != NIC) {
      EXPECT_EQ(d.m_Eksponent.m_Vrednost, p.eksponent) << ime;
    }
  }

  // Every integer of the number marks its own overflow.
  ASSERT_TRUE(Ujemi<char16_t>(d, u"1,99999999999999999999e+99999999999999999999"));
  EXPECT_EQ(d.m_CeliDel.m_Prekoracitev, 0);
  EXPECT_EQ(d.m_Decimalke.m_Prekoracitev, 1);
  EXPECT_EQ(d.m_Eksponent.m_Prekoracitev, 1);
  EXPECT_EQ(d.m_Konec, 44u);
}

// ---------------------------------------------------------- amount of money

TEST(RegMoneyAmount, CurrencyBeforeTheAmount) {
  constexpr std::uint64_t NIC = UINT64_MAX;
  struct Primer {
    std::u16string_view besedilo;
    std::uint32_t zast;
    std::uint64_t konec;  // 0: no match
    std::int64_t predznak, valuta;
    Razpon valutaRazpon;
    std::uint64_t celi;
    BYTE zdruzeno;
    std::uint64_t decimalke;
  };
  const Primer primeri[] = {
      {u"$5", 0, 2, NI, 2, {0, 1}, 5, 0, NIC},
      {u"-$5", 0, 3, 1, 2, {1, 2}, 5, 0, NIC},
      {u"US$1.000,50", 0, 11, NI, 3, {0, 3}, 1000, 1, 50},
      {u"\u20AC,50", 0, 4, NI, 1, {0, 1}, NIC, 0, 50},
      {u"GB\u00A33", 0, 4, NI, 7, {0, 3}, 3, 0, NIC},
      {u"\u00A33", 0, 2, NI, 6, {0, 1}, 3, 0, NIC},
      {u"JP\u00A5100", 0, 6, NI, 9, {0, 3}, 100, 0, NIC},
      {u"\u00A25", 0, 2, NI, 10, {0, 1}, 5, 0, NIC},
      {u"$\uFF11\u2460", 0, 3, NI, 2, {0, 1}, 11, 0, NIC},
      {u"$5,x", 0, 2, NI, 2, {0, 1}, 5, 0, NIC},
      {u"us$5", REG_BREZ_VELIKOSTI, 4, NI, 3, {0, 3}, 5, 0, NIC},
      {u"us$5", 0, 0, NI, NI, PONASTAVLJEN, NIC, 0, NIC},
      // No currency after the amount, no white space, no amount without digits.
      {u"5$", 0, 0, NI, NI, PONASTAVLJEN, NIC, 0, NIC},
      {u"5 \u20AC", 0, 0, NI, NI, PONASTAVLJEN, NIC, 0, NIC},
      {u"$ 5", 0, 0, NI, NI, PONASTAVLJEN, NIC, 0, NIC},
      {u"$", 0, 0, NI, NI, PONASTAVLJEN, NIC, 0, NIC},
      {u"\u00A4-5", 0, 0, NI, NI, PONASTAVLJEN, NIC, 0, NIC},
      {u"-5", 0, 0, NI, NI, PONASTAVLJEN, NIC, 0, NIC},
  };
  Monetarno m(REG_PREDZNAKI);
  for (const Primer& p : primeri) {
    const std::string ime = Izpis(p.besedilo);
    EXPECT_EQ(Ujemi<char16_t>(m, p.besedilo, 0, p.zast), p.konec != 0) << ime;
    EXPECT_EQ(Span(m), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << ime;
    EXPECT_EQ(m.m_Predznak.m_Indeks, p.predznak) << ime;
    EXPECT_EQ(m.m_Valuta.Zmagovalec(), p.valuta) << ime;
    EXPECT_EQ(Span(m.m_Valuta), p.valutaRazpon) << ime;
    EXPECT_EQ(m.m_CeliDel.Sodeluje(), p.celi != NIC) << ime;
    if (p.celi != NIC) {
      EXPECT_EQ(m.m_CeliDel.m_Vrednost, p.celi) << ime;
    }
    EXPECT_EQ(m.m_CeliDel.m_Zdruzeno, p.zdruzeno) << ime;
    EXPECT_EQ(m.m_Decimalke.Sodeluje(), p.decimalke != NIC) << ime;
    if (p.decimalke != NIC) {
      EXPECT_EQ(m.m_Decimalke.m_Vrednost, p.decimalke) << ime;
    }
  }

  // The caller's own list. The first string that matches wins and is not
  // given up when the amount fails behind it.
  Monetarno lastne(u"-", u"EU\0EUR\0");
  ASSERT_TRUE(Ujemi<char16_t>(lastne, u"EU5"));
  EXPECT_EQ(lastne.m_Valuta.Zmagovalec(), 0);
  EXPECT_FALSE(Ujemi<char16_t>(lastne, u"EUR5"));
}

// ------------------------------------------------------ construction failure

TEST_F(PatternNumbersTest, RecogniserMissingASetNeverMatches) {
  // Whichever allocation fails, the recogniser either has all its sets or
  // matches nothing: never a number read with a digit missing.
  int napak = 0;
  bool zadnjiCel = false;
  for (int preskok = 0; preskok < 300; ++preskok) {
    plat::test::FailNextAllocation(preskok);
    Monetarno m(REG_PREDZNAKI);
    Decimalno d(REG_PREDZNAKI);
    plat::test::ClearFaults();
    const bool cel = !JeNapaka(m.Stanje()) && !JeNapaka(d.Stanje());
    if (!cel) ++napak;
    EXPECT_EQ(Ujemi<char16_t>(m, u"$9.876,5"), !JeNapaka(m.Stanje())) << preskok;
    if (m.Ujema()) {
      EXPECT_EQ(m.m_Konec, 8u) << preskok;
    }
    EXPECT_EQ(Ujemi<char16_t>(d, u"9.876,5e-4"), !JeNapaka(d.Stanje())) << preskok;
    if (d.Ujema()) {
      EXPECT_EQ(d.m_Konec, 10u) << preskok;
    }
    zadnjiCel = cel;
  }
  EXPECT_GT(napak, 0);
  EXPECT_TRUE(zadnjiCel);
}

// ------------------------------------------- 8-bit leaves plug in the same way

// One character of the stand-in 8-bit text: "&...;" is one character of
// all its bytes, as an entity is; anything else one byte.
std::uint64_t KonecZnaka(const char* b, std::uint64_t p, std::uint64_t e) {
  if (b[p] == '&')
    for (std::uint64_t q = p + 1; q < e; ++q)
      if (b[q] == ';') return q + 1;
  return p + 1;
}

class RMaska8 : public RRegElementP<char> {
 public:
  explicit RMaska8(const char* mnozica) {
    const std::string s = mnozica ? mnozica : "";
    for (std::uint64_t i = 0; i < s.size();) {
      const std::uint64_t j = KonecZnaka(s.data(), i, s.size());
      m_Znaki.emplace_back(s.substr(i, j - i));
      i = j;
    }
  }
  bool Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e, std::uint32_t) override {
    m_Indeks = -1;
    if (!besedilo || p >= e) return Neuspeh(p);
    const std::uint64_t q = KonecZnaka(besedilo, p, e);
    const std::string znak(besedilo + p, q - p);
    for (std::size_t i = 0; i < m_Znaki.size(); ++i)
      if (m_Znaki[i] == znak) {
        m_Indeks = static_cast<std::int64_t>(i);
        return Uspeh(p, q);
      }
    return Neuspeh(p);
  }
  void Ponastavi() override {
    RRegElementP<char>::Ponastavi();
    m_Indeks = -1;
  }
  std::int64_t m_Indeks = -1;
  BYTE m_Zanikano = 0;

 private:
  std::vector<std::string> m_Znaki;
};

class RPresledek8 : public RRegElementP<char> {
 public:
  explicit RPresledek8(BYTE zanikano) : m_Zanikano(zanikano) {}
  bool Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e, std::uint32_t) override {
    if (!besedilo || p >= e || (besedilo[p] == ' ') == (m_Zanikano != 0)) return Neuspeh(p);
    return Uspeh(p, p + 1);
  }
  BYTE m_Zanikano;
};

class RNiz8 : public RRegElementP<char> {
 public:
  RNiz8(const char* niz, std::uint64_t n) : m_Niz(niz, n) {}
  bool Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e, std::uint32_t) override {
    if (!besedilo || p > e || e - p < m_Niz.size() ||
        std::memcmp(besedilo + p, m_Niz.data(), m_Niz.size()) != 0)
      return Neuspeh(p);
    return Uspeh(p, p + m_Niz.size());
  }

 private:
  std::string m_Niz;
};

// The digit sets of the 8-bit side: the digit 2 may also be written "&#50;".
#define STEVKE8 "0", "1", "2&#50;", "3", "4", "5", "6", "7", "8", "9"
#define STEVKE16 u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"

TEST(RegNumbers8Bit, OneBodyServesBothTextForms) {
  RRegElCeliStevnik10P<char, RMaska8> celo8(STEVKE8);
  RRegElCeliStevnik10LTP<char, RMaska8> zdruzeno8(STEVKE8, ".");
  RRegElRimskiStevnikP<char, RMaska8> rimsko8("I", "V", "X", "L", "C", "D", "M", "", "");
  RRegElUlomekP<char, RMaska8> ulomek8(STEVKE8, ".", "/");
  RRegElRacionalnoSteviloP<char, RMaska8, RPresledek8> racionalno8("+-", STEVKE8, ".", "/");
  RRegElDecimalnoSteviloP<char, RMaska8> decimalno8("+-", STEVKE8, ".", ",", "eE", "+-");
  RRegElMonetarnoSteviloP<char, RMaska8, RRegElVejitevNizovP<char, RNiz8>> monetarno8(
      "+-", "$\0EUR\0", STEVKE8, ".", ",");

  Celo celo16(STEVKE16);
  Zdruzeno zdruzeno16(STEVKE16, u".");
  Rimsko rimsko16(u"I", u"V", u"X", u"L", u"C", u"D", u"M", u"", u"");
  Ulomek ulomek16(STEVKE16, u".", u"/");
  Racionalno racionalno16(u"+-", STEVKE16, u".", u"/");
  Decimalno decimalno16(u"+-", STEVKE16, u".", u",", u"eE", u"+-");
  Monetarno monetarno16(u"+-", u"$\0EUR\0", STEVKE16, u".", u",");

  RRegElementP<char>* ozki[] = {&celo8,       &zdruzeno8,  &rimsko8,   &ulomek8,
                                &racionalno8, &decimalno8, &monetarno8};
  RRegElementP<char16_t>* siroki[] = {&celo16,       &zdruzeno16,  &rimsko16,   &ulomek16,
                                      &racionalno16, &decimalno16, &monetarno16};
  const std::string_view besedila[] = {
      "-1.234,56e-3", "3 1/2", "$1.000,50", "-EUR5", "MCMXCIV", "12/5", "1.234.56",
      "1e5",          "x",     "",          "-",     "12 x",    "IIX",  "007",
  };
  for (std::string_view b : besedila) {
    const std::u16string siroko(b.begin(), b.end());
    for (std::size_t i = 0; i < std::size(ozki); ++i) {
      EXPECT_EQ(Ujemi<char>(*ozki[i], b), Ujemi<char16_t>(*siroki[i], siroko)) << b << " " << i;
      EXPECT_EQ(Span(*ozki[i]), Span(*siroki[i])) << b << " " << i;
    }
    EXPECT_EQ(celo8.m_Vrednost, celo16.m_Vrednost) << b;
    EXPECT_EQ(zdruzeno8.m_Vrednost, zdruzeno16.m_Vrednost) << b;
    EXPECT_EQ(rimsko8.m_Vrednost, rimsko16.m_Vrednost) << b;
    EXPECT_EQ(Span(racionalno8.m_Ulomek), Span(racionalno16.m_Ulomek)) << b;
    EXPECT_EQ(Span(decimalno8.m_Eksponent), Span(decimalno16.m_Eksponent)) << b;
    EXPECT_EQ(monetarno8.m_Valuta.Zmagovalec(), monetarno16.m_Valuta.Zmagovalec()) << b;
  }

  // A digit written as an entity counts with all its bytes: as a group it
  // is longer than three and ends the grouping.
  EXPECT_TRUE(Ujemi<char>(celo8, "&#50;&#50;"));
  EXPECT_EQ(Span(celo8), Razpon(0, 10));
  EXPECT_EQ(celo8.m_Vrednost, 22u);
  EXPECT_TRUE(Ujemi<char>(zdruzeno8, "1.&#50;34"));
  EXPECT_EQ(Span(zdruzeno8), Razpon(0, 1));
  EXPECT_EQ(zdruzeno8.m_Vrednost, 1u);
  EXPECT_TRUE(Ujemi<char>(zdruzeno8, "1&#50;.345"));
  EXPECT_EQ(Span(zdruzeno8), Razpon(0, 6));
  EXPECT_EQ(zdruzeno8.m_SteviloStevk, 6u);
  EXPECT_EQ(zdruzeno8.m_Zdruzeno, 0);
  EXPECT_TRUE(Ujemi<char>(decimalno8, "1,&#50;5"));
  EXPECT_EQ(Span(decimalno8), Razpon(0, 8));
  EXPECT_EQ(decimalno8.m_Decimalke.m_Vrednost, 25u);
}

#undef STEVKE8
#undef STEVKE16

}  // namespace
