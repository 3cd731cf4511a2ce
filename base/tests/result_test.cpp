/*
 * Tests how system error numbers become Rezultat codes. PretvoriNapako maps each listed number to
 * its code, maps zero to success and maps any other number to the default that the caller passes.
 * NapakaSistema does the same for the platform's last error, except that a zero last error gives
 * the caller's failure code.
 */
#include <gtest/gtest.h>

#include "base/result.h"
#include "platform/last_error.h"

namespace {

TEST(PretvoriNapako, TranslatesEveryListedNumber) {
  struct Case {
    DWORD napaka;
    std::uint32_t koda;
  };
  const Case cases[] = {
      {1, 0x80000043},          {2, 0x80000045},          {3, 0x80000046},
      {4, 0x80000047},          {5, 0x80000042},          {6, 0x80000038},
      {8, 0x80000006},          {19, 0x80000048},         {21, 0x80000049},
      {22, 0x80000043},         {23, 0x80000044},         {27, 0x8000004B},
      {29, 0x80000005},         {30, 0x80000004},         {32, 0x8000004A},
      {33, 0x8000004C},         {39, 0x8000004D},         {50, 0x80000043},
      {52, 0x8000003C},         {87, 0x80000003},         {123, 0x80000039},
      {183, 0x8000003C},        {259, 0x8000001A},        {1055, 0x8000004C},
      {1056, 0x80000055},       {1057, 0x8000003D},       {1059, 0x8000003B},
      {1060, 0x8000003A},       {1065, 0x80000037},       {1069, 0x80000056},
      {1072, 0x80000053},       {1073, 0x8000003C},       {1444, 0x80000059},
      {1814, 0x8000005A},       {10061, 0x80000063},      {12002, 0x80000023},
      {12007, 0x80000014},      {0x8009000C, 0x8000005C}, {0x8009000E, 0x80000006},
      {0x8009000F, 0x8000003C}, {0x80090016, 0x8000005E}, {0x80090019, 0x8000005D},
      {0x8009001A, 0x8000005E},
  };
  // Streaming c.napaka names the input number of any case that fails.
  for (const Case& c : cases) {
    EXPECT_EQ(PretvoriNapako(c.napaka, NAP_BRANJE), Rezultat(c.koda)) << c.napaka;
  }
  // The named constant must equal the raw code from the table.
  EXPECT_EQ(PretvoriNapako(12002, NAP_BRANJE), NAP_CAS_POTEKEL);
}

TEST(PretvoriNapako, ZeroIsSuccessAndUnlistedNumbersGiveTheDefault) {
  // The checks cover a failure default, a non-failure default and success as the default.
  for (T_REZULTAT privzeto : {NAP_ODPIRANJE, REZ_NI_DELA, REZ_V_REDU}) {
    EXPECT_EQ(PretvoriNapako(0, privzeto), 0);
    for (DWORD neznana : {7u, 1450u, 0x80090000u, 0xFFFFFFFFu, plat::kErrnoBase + 18}) {
      EXPECT_EQ(PretvoriNapako(neznana, privzeto), privzeto) << neznana;
    }
  }
}

TEST(NapakaSistema, AFailureWithoutLastErrorNeverReadsAsSuccess) {
  // A zero last error yields the failure code that was passed in, so a failed call is never read
  // as success.
  plat::SetLastError(0);
  EXPECT_EQ(NapakaSistema(NAP_ZAPIRANJE), NAP_ZAPIRANJE);
  plat::SetLastError(2);
  EXPECT_EQ(NapakaSistema(NAP_ODPIRANJE), NAP_NI_DATOTEKE);
  plat::SetLastError(7);
  EXPECT_EQ(NapakaSistema(NAP_ODPIRANJE), NAP_ODPIRANJE);
}

}  // namespace
