#include "base/pattern_dates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/pattern_sgml.h"
#include "platform/fault_injection.h"

namespace {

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

// ASCII text in either form: positions are the same in both.
template <class T>
std::basic_string<T> Besedilo(std::string_view s) {
  return std::basic_string<T>(s.begin(), s.end());
}

template <class T>
bool Ujemi(RRegElementP<T>& el, std::string_view besedilo, std::uint32_t zast = 0) {
  const std::basic_string<T> b = Besedilo<T>(besedilo);
  Tocno<T> t(b);
  return el.Ujemi(t.Podatki(), 0, t.N(), zast);
}

// "s-e" for a match; "x" for the failed state at 0; "?" for anything else.
template <class T>
std::string Razpon(const RRegElementP<T>& el) {
  if (el.Ujema()) return std::to_string(el.m_Zacetek) + "-" + std::to_string(el.m_Konec);
  return el.m_Zacetek == 1 && el.m_Konec == 0 ? "x" : "?";
}

// A number in a role: "c-" when reset, "c<value>@s-e" when it took part
// ("!" after an overflowed value), "c?" otherwise.
template <class T, class M>
std::string Vloga(char c, const RRegElCeliStevnik10P<T, M>& s) {
  std::string r(1, c);
  if (s.m_Zacetek == 1 && s.m_Konec == 0 && s.m_Vrednost == 0 && s.m_Prekoracitev == 0)
    return r + "-";
  if (!s.Sodeluje()) return r + "?";
  r += std::to_string(s.m_Vrednost) + (s.m_Prekoracitev != 0 ? "!" : "");
  return r + "@" + std::to_string(s.m_Zacetek) + "-" + std::to_string(s.m_Konec);
}

// Asked at 0: a failed match shows as "x"; a return value that disagrees
// with the state as "!".
template <class E>
std::string Izid(bool ujema, const E& el) {
  if (ujema != el.Ujema()) return "!";
  return ujema ? Razpon(el) : (el.m_Zacetek == 1 && el.m_Konec == 0 ? "x" : "?");
}

template <class T, class M, class P>
std::string OpisDatuma(bool ujema, const RRegElDatumP<T, M, P>& d) {
  return Izid(ujema, d) + " " + std::to_string(d.m_NajdeniRed) + " " + Vloga('d', d.m_Dan) + " " +
         Vloga('m', d.m_Mesec) + " " + Vloga('y', d.m_Leto);
}

template <class T, class M>
std::string OpisCasa(bool ujema, const RRegElCasP<T, M>& c) {
  return Izid(ujema, c) + " " + Vloga('h', c.m_Ure) + " " + Vloga('m', c.m_Minute) + " " +
         Vloga('s', c.m_Sekunde) + " " + Vloga('f', c.m_DelecSekunde);
}

template <class T, class M>
std::string OpisKota(bool ujema, const RRegElKotP<T, M>& k) {
  return Izid(ujema, k) + " " + Vloga('d', k.m_Stopinje) + " " + Vloga('m', k.m_Minute) + " " +
         Vloga('s', k.m_Sekunde) + " " + Vloga('t', k.m_Rep);
}

// ---------------------------------------------------------------- the forms

using M16 = RRegElMaskaP<char16_t>;
using Datum16 = RRegElDatumP<char16_t, M16, RRegElPresledekP<char16_t>>;
using Cas16 = RRegElCasP<char16_t, M16>;
using M8 = RRegElMaskaSGML;
using P8 = RRegElPresledekSGML;
using Datum8 = RRegElDatumP<char, M8, P8>;
using Cas8 = RRegElCasP<char, M8>;
using Kot8 = RRegElKotP<char, M8>;

// The tokenizer's digit sets: the digits and their circled, parenthesised,
// dingbat and full-width look-alikes, no letters.
#define STEVKE8                                                             \
  "0&#x24ea;&#xff10;", "1&#x2460;&#x2474;&#x2776;&#x2780;&#x278a;&#xff11;", \
      "2&#x2461;&#x2475;&#x2777;&#x2781;&#x278b;&#xff12;",                  \
      "3&#x2462;&#x2476;&#x2778;&#x2782;&#x278c;&#xff13;",                  \
      "4&#x2463;&#x2477;&#x2779;&#x2783;&#x278d;&#xff14;",                  \
      "5&#x2464;&#x2478;&#x277a;&#x2784;&#x278e;&#xff15;",                  \
      "6&#x2465;&#x2479;&#x277b;&#x2785;&#x278f;&#xff16;",                  \
      "7&#x2466;&#x247a;&#x277c;&#x2786;&#x2790;&#xff17;",                  \
      "8&#x2467;&#x247b;&#x277d;&#x2787;&#x2791;&#xff18;",                  \
      "9&#x2468;&#x247c;&#x277e;&#x2788;&#x2792;&#xff19;"

class PatternDatesTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }
};

// -------------------------------------------------------------------- dates

constexpr std::uint64_t A = REG_DATUM_SAMODEJNO;
constexpr const char* NE = "x 0 d- m- y-";  // no date, every role reset

struct PrimerDatuma {
  std::uint64_t redi;  // the orders asked
  std::string_view besedilo;
  const char* opis;  // span, order found, day, month, year
};

const PrimerDatuma PRIMERI_DATUMOV[] = {
    // Day, month, year.
    {1, "31.12.1999", "0-10 1 d31@0-2 m12@3-5 y1999@6-10"},
    {1, "31 . 12 . 1999", "0-14 1 d31@0-2 m12@5-7 y1999@10-14"},
    {1, "31. 12 .1999 ", "0-12 1 d31@0-2 m12@4-6 y1999@8-12"},
    {1, "31/12/1999", "0-10 1 d31@0-2 m12@3-5 y1999@6-10"},
    {1, "01.02.0003x", "0-10 1 d1@0-2 m2@3-5 y3@6-10"},
    {1, "1.1.5", "0-5 1 d1@0-1 m1@2-3 y5@4-5"},
    {1, "31.12-1999", NE},  // the separators differ
    {1, "31.1.2000", "0-9 1 d31@0-2 m1@3-4 y2000@5-9"},
    {1, "31.4.2000", NE},
    {1, "30.4.2000", "0-9 1 d30@0-2 m4@3-4 y2000@5-9"},
    {1, "30.2.2000", NE},
    {1, "29.2.2001", "0-9 1 d29@0-2 m2@3-4 y2001@5-9"},  // no leap years
    {1, "0.1.2000", NE},
    {1, "1.0.2000", NE},
    {1, "1.13.2000", NE},
    {1, "31.12.", NE},
    {1, ".12.1999", NE},
    // Overflowed numbers are no day or month, even though their value is
    // all ones ("not given" to the day check) or would wrap to 1.
    {1, "18446744073709551617.1.2000", NE},
    {1, "18446744073709551615.1.2000", NE},
    {1, "1.18446744073709551617.2000", NE},
    {1, "1.1.99999999999999999999", "0-24 1 d1@0-1 m1@2-3 y18446744073709551615!@4-24"},
    // Month, day, year; year, month, day.
    {2, "12.31.1999", "0-10 2 d31@3-5 m12@0-2 y1999@6-10"},
    {2, "2.30.2000", NE},
    {2, "31.12.1999", NE},
    {4, "1999-12-31", "0-10 4 d31@8-10 m12@5-7 y1999@0-4"},
    {4, "2001-2-29", "0-9 4 d29@7-9 m2@5-6 y2001@0-4"},
    {4, "1999-6-31", NE},
    {4, "1999-12/31", NE},
    // Year and month, a closing separator taken.
    {8, "1999.12", "0-7 8 d- m12@5-7 y1999@0-4"},
    {8, "1999.12.", "0-8 8 d- m12@5-7 y1999@0-4"},
    {8, "1999 / 12 /x", "0-11 8 d- m12@7-9 y1999@0-4"},
    {8, "1999.12-", "0-7 8 d- m12@5-7 y1999@0-4"},
    {8, "1999.13", NE},
    {8, "1999.18446744073709551617", NE},
    // Month and year, no closing separator.
    {16, "12.1999", "0-7 16 d- m12@0-2 y1999@3-7"},
    {16, "12.1999.", "0-7 16 d- m12@0-2 y1999@3-7"},
    {16, "0.1999", NE},
    // Day and month; month and day.
    {32, "5.12.", "0-5 32 d5@0-1 m12@2-4 y-"},
    {32, "5.12", "0-4 32 d5@0-1 m12@2-4 y-"},
    {32, "5.12.1999", "0-5 32 d5@0-1 m12@2-4 y-"},
    {32, "29.2", "0-4 32 d29@0-2 m2@3-4 y-"},
    {32, "30.2", NE},
    {32, "31.4.", NE},
    {64, "12.5.", "0-5 64 d5@3-4 m12@0-2 y-"},
    {64, "4-30 -", "0-6 64 d30@2-4 m4@0-1 y-"},
    {64, "4-31", NE},
    // No single order code: nothing is tried. Bits above 31 do not count.
    {0, "31.12.1999", NE},
    {3, "31.12.1999", NE},
    {128, "31.12.1999", NE},
    {0x100000001, "31.12.1999", "0-10 1 d31@0-2 m12@3-5 y1999@6-10"},
    // The order found from the values.
    {A, "31.12.1999", "0-10 1 d31@0-2 m12@3-5 y1999@6-10"},
    {A, "12.31.1999", "0-10 2 d31@3-5 m12@0-2 y1999@6-10"},
    {A, "2000.12.30", "0-10 4 d30@8-10 m12@5-7 y2000@0-4"},
    {A, "13.13.13", NE},
    {A, "5.12.", "0-5 32 d5@0-1 m12@2-4 y-"},
    {A, "12.30", "0-5 64 d30@3-5 m12@0-2 y-"},
    {A, "12.2000", "0-7 16 d- m12@0-2 y2000@3-7"},
    {A, "2000.12", "0-7 8 d- m12@5-7 y2000@0-4"},
    {A, "2000.12.", "0-8 8 d- m12@5-7 y2000@0-4"},
    {A, "13.2000", NE},
    {A, "31.12-1999", "0-5 32 d31@0-2 m12@3-5 y-"},
    {A, "31.12.x", "0-6 32 d31@0-2 m12@3-5 y-"},
    {A, "18446744073709551617.1.2000", NE},
    // All ones read from the text is a number like any other: no day.
    {A, "1.18446744073709551615", "0-22 16 d- m1@0-1 y18446744073709551615@2-22"},
    {A | 1, "12.30.2000", "0-10 2 d30@3-5 m12@0-2 y2000@6-10"},
    {A | 1, "31.12.1999", "0-10 1 d31@0-2 m12@3-5 y1999@6-10"},
    {A | 32, "5.12.1999", "0-5 32 d5@0-1 m12@2-4 y-"},  // the order asked comes first
};

template <class T, class D>
void PreveriDatume(D& datum) {
  // One element throughout: nothing of a match may leak into the next.
  for (const PrimerDatuma& p : PRIMERI_DATUMOV) {
    datum.m_ZahtevaniRedi = p.redi;
    const bool ujema = Ujemi<T>(datum, p.besedilo);
    EXPECT_EQ(OpisDatuma(ujema, datum), p.opis) << p.besedilo << " orders " << p.redi;
  }
}

TEST(RegDate, ReadsDatesInBothTextForms) {
  Datum16 siroki(0);
  PreveriDatume<char16_t>(siroki);
  Datum8 ozki(0, STEVKE8, ".-/");
  PreveriDatume<char>(ozki);
}

TEST(RegDate, KeepsTheNumbersAndSeparatorsItRead) {
  Datum16 d(A);
  ASSERT_TRUE(Ujemi<char16_t>(d, "31-12 - 1999"));
  EXPECT_EQ(d.m_NajdeniRed, REG_DATUM_DML);
  EXPECT_EQ(Vloga('x', d.m_PrvoStevilo), "x31@0-2");
  EXPECT_EQ(Vloga('y', d.m_DrugoStevilo), "y12@3-5");
  EXPECT_EQ(Vloga('z', d.m_TretjeStevilo), "z1999@8-12");
  EXPECT_EQ(d.m_PrvoLocilo.m_Indeks, 1);  // which separator was written
  EXPECT_EQ(Razpon(d.m_DrugoLocilo), "6-7");
  EXPECT_EQ(Razpon(d.m_Presledki), "x");

  // Two numbers: no third; the second separator only when it closes the date.
  ASSERT_TRUE(Ujemi<char16_t>(d, "12/30"));
  EXPECT_EQ(d.m_PrvoLocilo.m_Indeks, 2);
  EXPECT_EQ(Razpon(d.m_DrugoLocilo), "x");
  EXPECT_EQ(Vloga('z', d.m_TretjeStevilo), "z-");
  ASSERT_TRUE(Ujemi<char16_t>(d, "12/30/x"));
  EXPECT_EQ(Razpon(d.m_DrugoLocilo), "5-6");
  EXPECT_EQ(Vloga('z', d.m_TretjeStevilo), "z-");

  // An order asked reads straight into the roles.
  d.m_ZahtevaniRedi = REG_DATUM_DML;
  ASSERT_TRUE(Ujemi<char16_t>(d, "31/12/1999"));
  EXPECT_EQ(d.m_PrvoLocilo.m_Indeks, 2);
  EXPECT_EQ(Vloga('x', d.m_PrvoStevilo), "x-");
  EXPECT_EQ(Vloga('y', d.m_DrugoStevilo), "y-");
  EXPECT_EQ(Vloga('z', d.m_TretjeStevilo), "z-");

  d.Ponastavi();
  EXPECT_EQ(OpisDatuma(false, d), NE);
  EXPECT_EQ(d.m_PrvoLocilo.m_Indeks, -1);
  EXPECT_EQ(Razpon(d.m_DrugoLocilo), "x");
}

TEST(RegDate, StaysWithinTheTextGiven) {
  Datum16 d(REG_DATUM_DML);
  const std::u16string b = u"x31.12.1999";
  Tocno<char16_t> t(b);
  EXPECT_TRUE(d.Ujemi(t.Podatki(), 1, t.N(), 0));
  EXPECT_EQ(OpisDatuma(true, d), "1-11 1 d31@1-3 m12@4-6 y1999@7-11");
  EXPECT_TRUE(d.Ujemi(t.Podatki(), 1, 9, 0));
  EXPECT_EQ(Vloga('y', d.m_Leto), "y19@7-9");
  EXPECT_TRUE(d.Ujemi(t.Podatki(), 1, 8, 0));
  EXPECT_EQ(Vloga('y', d.m_Leto), "y1@7-8");
  EXPECT_FALSE(d.Ujemi(t.Podatki(), 1, 7, 0));
  EXPECT_FALSE(d.Ujemi(t.Podatki(), 12, 11, 0));
  EXPECT_EQ(d.m_Zacetek, 13u);
  EXPECT_EQ(d.m_Konec, 12u);
  EXPECT_EQ(Vloga('d', d.m_Dan), "d-");
  EXPECT_FALSE(d.Ujemi(nullptr, 0, 10, 0));

  // LF between the numbers is white space only when the flags say so.
  EXPECT_FALSE(Ujemi<char16_t>(d, "31.\n12.1999"));
  EXPECT_TRUE(Ujemi<char16_t>(d, "31.\n12.1999", REG_LF_FF_PRESLEDEK));
  EXPECT_EQ(Vloga('m', d.m_Mesec), "m12@4-6");
}

TEST(RegDate, DigitsMayBeLookAlikes) {
  Datum16 siroki(REG_DATUM_DML);
  const std::u16string b = u"\u2462\uFF11.l2.2OOO";
  Tocno<char16_t> t(b);
  ASSERT_TRUE(siroki.Ujemi(t.Podatki(), 0, t.N(), 0));
  EXPECT_EQ(OpisDatuma(true, siroki), "0-10 1 d31@0-2 m12@3-5 y2000@6-10");

  // The 8-bit digits are written as entities and hold no letters; the text
  // may write any character as an entity, the spans count its bytes.
  Datum8 ozki(REG_DATUM_DML, STEVKE8, ".-");
  ASSERT_TRUE(Ujemi<char>(ozki, "&#x2462;&#xff11;.12.2000"));
  EXPECT_EQ(OpisDatuma(true, ozki), "0-24 1 d31@0-16 m12@17-19 y2000@20-24");
  ASSERT_TRUE(Ujemi<char>(ozki, "&#9314;1&#46;12&nbsp;.2000"));
  EXPECT_EQ(OpisDatuma(true, ozki), "0-26 1 d31@0-8 m12@13-15 y2000@22-26");
  EXPECT_FALSE(Ujemi<char>(ozki, "31.l2.2000"));
  EXPECT_FALSE(Ujemi<char>(ozki, "31/12/2000"));  // the tokenizer's separators are ".-"
}

// ---------------------------------------------------------------- times

constexpr const char* NI_CASA = "x h- m- s- f-";

struct PrimerCasa {
  std::string_view besedilo;
  const char* opis;  // span, hours, minutes, seconds, fraction
};

const PrimerCasa PRIMERI_CASOV[] = {
    {"12:30", "0-5 h12@0-2 m30@3-5 s- f-"},
    {"12:7", "0-4 h12@0-2 m7@3-4 s- f-"},
    {"12:59x", "0-5 h12@0-2 m59@3-5 s- f-"},
    {"12:60", NI_CASA},
    {"25:00", "0-5 h25@0-2 m0@3-5 s- f-"},
    {"123456:00", "0-9 h123456@0-6 m0@7-9 s- f-"},  // hours have no limit
    {"99999999999999999999:30", "0-23 h18446744073709551615!@0-20 m30@21-23 s- f-"},
    {"12:30:15", "0-8 h12@0-2 m30@3-5 s15@6-8 f-"},
    {"12:30:75", "0-5 h12@0-2 m30@3-5 s- f-"},
    {"12:30:", "0-5 h12@0-2 m30@3-5 s- f-"},
    {"12:30:15,5", "0-10 h12@0-2 m30@3-5 s15@6-8 f5@9-10"},
    {"12:30:15.999", "0-12 h12@0-2 m30@3-5 s15@6-8 f999@9-12"},
    {"12:30:15.1234", "0-8 h12@0-2 m30@3-5 s15@6-8 f-"},
    {"12:30:15,", "0-8 h12@0-2 m30@3-5 s15@6-8 f-"},
    {"12:30,5", "0-5 h12@0-2 m30@3-5 s- f-"},  // a fraction needs seconds
    {"12:", NI_CASA},
    {":30", NI_CASA},
    {"12.30", NI_CASA},
    {"", NI_CASA},
    // Minutes, seconds and fractions beyond 64 bits, some of which would wrap
    // into range (2^64 + 5).
    {"12:99999999999999999999", NI_CASA},
    {"12:18446744073709551621", NI_CASA},
    {"12:30:18446744073709551621", "0-5 h12@0-2 m30@3-5 s- f-"},
    {"12:30:15,18446744073709551621", "0-8 h12@0-2 m30@3-5 s15@6-8 f-"},
};

template <class T, class C>
void PreveriCase(C& cas) {
  for (const PrimerCasa& p : PRIMERI_CASOV) {
    const bool ujema = Ujemi<T>(cas, p.besedilo);
    EXPECT_EQ(OpisCasa(ujema, cas), p.opis) << p.besedilo;
  }
}

TEST(RegTime, ReadsTimesInBothTextForms) {
  Cas16 siroki;
  PreveriCase<char16_t>(siroki);
  Cas8 ozki(STEVKE8, ":", ".,");
  PreveriCase<char>(ozki);
}

TEST(RegTime, ColonShowsTheLastOneTaken) {
  Cas16 c;
  ASSERT_TRUE(Ujemi<char16_t>(c, "12:30:15"));
  EXPECT_EQ(Razpon(c.m_Dvopicje), "5-6");
  ASSERT_TRUE(Ujemi<char16_t>(c, "12:30:75"));
  EXPECT_EQ(Razpon(c.m_Dvopicje), "2-3");
  ASSERT_TRUE(Ujemi<char16_t>(c, "12:30:15,5"));
  EXPECT_EQ(c.m_LociloDelca.m_Indeks, 1);
  ASSERT_TRUE(Ujemi<char16_t>(c, "12:30:15.1234"));
  EXPECT_EQ(Razpon(c.m_LociloDelca), "x");
  c.Ponastavi();
  EXPECT_EQ(OpisCasa(false, c), NI_CASA);
  EXPECT_EQ(Razpon(c.m_Dvopicje), "x");

  // The tokenizer's fraction separators are the comma and the Arabic one.
  Cas8 ozki(STEVKE8, ":", ",&#x066b;");
  ASSERT_TRUE(Ujemi<char>(ozki, "12:30:15&#x066b;25"));
  EXPECT_EQ(OpisCasa(true, ozki), "0-18 h12@0-2 m30@3-5 s15@6-8 f25@16-18");
  ASSERT_TRUE(Ujemi<char>(ozki, "12:30:15.25"));
  EXPECT_EQ(OpisCasa(true, ozki), "0-8 h12@0-2 m30@3-5 s15@6-8 f-");
}

// ---------------------------------------------------------------- angles

constexpr const char* NI_KOTA = "x d- m- s- t-";

TEST(RegAngle, ReadsDegreesMinutesAndSeconds) {
  struct Primer {
    std::string_view besedilo;
    const char* opis;  // span, degrees, minutes, seconds, tail
  };
  const Primer primeri[] = {
      {"45", NI_KOTA},
      {"30'", "0-3 d- m30@0-2 s- t-"},
      {"45&deg;30", "0-9 d45@0-2 m- s- t30@7-9"},
      {"75'", NI_KOTA},
      {"60&quot;", NI_KOTA},
      {"45&deg;30'15&quot;", "0-18 d45@0-2 m30@7-9 s15@10-12 t-"},
      {"45&deg;30'15", "0-12 d45@0-2 m30@7-9 s- t15@10-12"},
      {"45&deg;30&quot;", "0-15 d45@0-2 m- s30@7-9 t-"},
      {"59'59&quot;", "0-11 d- m59@0-2 s59@3-5 t-"},
      {"10&quot;5", "0-9 d- m- s10@0-2 t5@8-9"},
      {"400&deg;", "0-8 d400@0-3 m- s- t-"},  // degrees have no limit
      // Minutes refused: no going back, the number is read as the tail.
      {"45&deg;75'", "0-9 d45@0-2 m- s- t75@7-9"},
      {"&deg;", NI_KOTA},
      {"'30", NI_KOTA},
      {"", NI_KOTA},
      {"18446744073709551621'", NI_KOTA},
      {"18446744073709551621&quot;", NI_KOTA},
  };
  Kot8 kot(STEVKE8, "&deg;", "'", "&quot;");
  for (const Primer& p : primeri) {
    const bool ujema = Ujemi<char>(kot, p.besedilo);
    EXPECT_EQ(OpisKota(ujema, kot), p.opis) << p.besedilo;
  }

  // The signs match whichever way the text writes them.
  ASSERT_TRUE(Ujemi<char>(kot, "45&#176;30"));
  EXPECT_EQ(OpisKota(true, kot), "0-10 d45@0-2 m- s- t30@8-10");

  ASSERT_TRUE(Ujemi<char>(kot, "45&deg;30'"));
  EXPECT_EQ(Razpon(kot.m_ZnakStopinj), "2-7");
  EXPECT_EQ(Razpon(kot.m_ZnakMinut), "9-10");
  EXPECT_EQ(Razpon(kot.m_ZnakSekund), "x");
  kot.Ponastavi();
  EXPECT_EQ(OpisKota(false, kot), NI_KOTA);
  EXPECT_EQ(Razpon(kot.m_ZnakStopinj), "x");
  EXPECT_FALSE(kot.Ujemi(nullptr, 0, 5, 0));
}

// ------------------------------------------------------ construction failure

TEST_F(PatternDatesTest, RecogniserMissingASetNeverMatches) {
  // Whichever allocation fails, the recogniser either has all its sets or
  // matches nothing: never a date read with a digit or separator missing.
  int napak = 0;
  bool zadnjiCel = false;
  for (int preskok = 0; preskok < 400; ++preskok) {
    plat::test::FailNextAllocation(preskok);
    Datum16 d(REG_DATUM_DML);
    Cas16 c;
    plat::test::ClearFaults();
    const bool cel = !JeNapaka(d.Stanje()) && !JeNapaka(c.Stanje());
    if (!cel) ++napak;
    EXPECT_EQ(Ujemi<char16_t>(d, "31/12/1999"), !JeNapaka(d.Stanje())) << preskok;
    EXPECT_EQ(Ujemi<char16_t>(c, "12:30:15,5"), !JeNapaka(c.Stanje())) << preskok;
    if (c.Ujema()) {
      EXPECT_EQ(c.m_Konec, 10u) << preskok;
    }
    zadnjiCel = cel;
  }
  EXPECT_GT(napak, 0);
  EXPECT_TRUE(zadnjiCel);
}

#undef STEVKE8

}  // namespace
