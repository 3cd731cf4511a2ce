/*
 * Checks the library's start and stop counting, the module-name query with its length passed in
 * and out, and the time helpers. The time helpers count time in milliseconds as a Julian day
 * number times kMsNaDan plus the time of day, and split such a value back into calendar fields.
 * The clock is driven through plat::test::SetSystemTime and failures through
 * plat::test::FailNextCall, so each case has a fixed outcome instead of one read from the machine.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/system.h"
#include "platform/clock.h"
#include "platform/fault_injection.h"
#include "platform/module.h"

namespace {

TEST(Knjiznica, StartAndStopAreCounted) {
  // Stopping with nothing started reports REZ_NI_DELA. Two starts need two stops, and a third stop
  // finds the count back at zero and reports REZ_NI_DELA again.
  EXPECT_EQ(KoncajKnjiznico(), REZ_NI_DELA);
  EXPECT_EQ(ZacniKnjiznico(), REZ_V_REDU);
  EXPECT_EQ(ZacniKnjiznico(), REZ_V_REDU);
  EXPECT_EQ(DajRazlicicoOS() >> 16, 3u);  // reports the NT family
  EXPECT_EQ(KoncajKnjiznico(), REZ_V_REDU);
  EXPECT_EQ(KoncajKnjiznico(), REZ_V_REDU);
  EXPECT_EQ(KoncajKnjiznico(), REZ_NI_DELA);
  EXPECT_TRUE(JeInteraktivnaPostaja());
}

TEST(Knjiznica, DajImeModulaNamesTheProgramAndCutsToTheBuffer) {
  char16_t ime[4096];
  DWORD dolzina = 4096;
  // A null module stands for the running program. dolzina goes in as the buffer size in characters
  // and comes back as the length written, without the terminating zero at ime[dolzina].
  ASSERT_EQ(DajImeModula(nullptr, ime, &dolzina), REZ_V_REDU);
  std::u16string pot(ime, dolzina);
  EXPECT_EQ(pot[0], u'/');
  EXPECT_NE(pot.find(u"base_system_tests"), std::u16string::npos);
  EXPECT_EQ(ime[dolzina], 0);

  char16_t kratko[5];
  dolzina = 5;
  // Five characters of room hold four of the path plus the terminator, so the name is cut to its
  // first four characters and the call still succeeds.
  EXPECT_EQ(DajImeModula(nullptr, kratko, &dolzina), REZ_V_REDU);
  EXPECT_EQ(dolzina, 4u);
  EXPECT_EQ(std::u16string(kratko, 4), pot.substr(0, 4));
  EXPECT_EQ(kratko[4], 0);

  plat::MemoryModule brezDatoteke;
  dolzina = 4096;
  // A module held only in memory has no file name, so the call fails with NAP_IME_MODULA and
  // reports a length of zero.
  EXPECT_EQ(DajImeModula(&brezDatoteke, ime, &dolzina), NAP_IME_MODULA);
  EXPECT_EQ(dolzina, 0u);
  // The next module-name query fails with last error 5, which must come back as NAP_DOSTOP, not
  // the default NAP_IME_MODULA.
  plat::test::FailNextCall(plat::CallKind::ModuleFileName, 5);
  dolzina = 4096;
  EXPECT_EQ(DajImeModula(nullptr, ime, &dolzina), NAP_DOSTOP);
}

TEST(Cas, TrenutniCasFollowsTheSystemClock) {
  // 2000-01-01 00:00 UTC in 100-nanosecond units since 1601.
  constexpr std::uint64_t k2000 = 125911584000000000ull;
  plat::test::SetSystemTime(k2000);
  // At midnight on 2000-01-01 the result is exactly Julian day 2451545 times the milliseconds in a
  // day.
  EXPECT_EQ(TrenutniCas(), 2451545LL * kMsNaDan);
  plat::test::SetSystemTime(k2000 + 12345678);  // 1234.5678 ms later
  // 12345678 hundred-nanosecond units are 1234.5678 ms. The fraction is dropped, not rounded, so
  // 1234 is added.
  EXPECT_EQ(TrenutniCas(), 2451545LL * kMsNaDan + 1234);
  // Passing no time gives back the real clock.
  plat::test::SetSystemTime(std::nullopt);
  // The real clock: after 2026 and before 2100.
  EXPECT_GT(TrenutniCas(), 2461042LL * kMsNaDan);
  EXPECT_LT(TrenutniCas(), 2488070LL * kMsNaDan);
}

TEST(Cas, JulianDaysToDates) {
  struct Primer {
    std::int32_t J;
    int dan, mesec, leto;
  };
  // The cases include the leap day of 2000, the non-leap 1900 where 28 February is followed
  // directly by 1 March, and day 1721426, which gives 1 January of year 1.
  const Primer primeri[] = {
      {2305814, 1, 1, 1601},  {2451545, 1, 1, 2000},  {2451545 + 59, 29, 2, 2000},
      {2451545 + 60, 1, 3, 2000}, {2451604 + 365, 28, 2, 2001}, {2415079, 28, 2, 1900},
      {2415080, 1, 3, 1900},  {1721426, 1, 1, 1},     {2440588, 1, 1, 1970},
      {2461022, 12, 12, 2025}, {2488069, 31, 12, 2099},
  };
  for (const Primer& p : primeri) {
    BYTE dan = 0, mesec = 0;
    std::int32_t leto = 0;
    PretvoriJulijanskiDan(p.J, &dan, &mesec, &leto);
    EXPECT_EQ(dan, p.dan) << p.J;
    EXPECT_EQ(mesec, p.mesec) << p.J;
    EXPECT_EQ(leto, p.leto) << p.J;
  }
  std::int32_t leto = 0;
  // Null day and month pointers are skipped, and only the year is written.
  PretvoriJulijanskiDan(2451545, nullptr, nullptr, &leto);
  EXPECT_EQ(leto, 2000);
}

TEST(Cas, RazstaviCasSplitsDateAndTimeOfDay) {
  // Julian day 2451545 plus 12:34:56.789, counted in milliseconds of the day.
  const std::int64_t cas = 2451545LL * kMsNaDan + ((12 * 60 + 34) * 60 + 56) * 1000 + 789;
  BYTE dan, mesec, ura, minuta, sekunda;
  std::int32_t leto;
  WORD ms;
  RazstaviCas(cas, &dan, &mesec, &leto, &ura, &minuta, &sekunda, &ms);
  EXPECT_EQ(dan, 1);
  EXPECT_EQ(mesec, 1);
  EXPECT_EQ(leto, 2000);
  EXPECT_EQ(ura, 12);
  EXPECT_EQ(minuta, 34);
  EXPECT_EQ(sekunda, 56);
  EXPECT_EQ(ms, 789);
  ura = 99;
  // Only the fields asked for are written; the other pointers are null.
  RazstaviCas(cas, nullptr, nullptr, nullptr, &ura, nullptr, nullptr, nullptr);
  EXPECT_EQ(ura, 12);
  // A default RDatum holds time zero.
  EXPECT_EQ(RDatum().m_Cas, 0);
}

}  // namespace
