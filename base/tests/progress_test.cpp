/*
 * Tests three progress indicators: a base class whose methods do nothing, a forwarding indicator
 * that maps positions from its own range into a slice of an outer indicator, and a timed indicator
 * that limits redraws. Zapisnik acts as the outer indicator and records each notification and
 * position that reaches it, and Risar records each redraw. The forwarding tests set the slice
 * fields before calling NastaviObseg and then NastaviPolozaj. The timed tests swap the platform
 * tick source for a hand-set counter in SetUp and restore it in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "base/progress.h"
#include "platform/tick.h"

namespace {

// The two extremes drive range widths and products past what 64 bits can hold.
constexpr LONGLONG kMin = std::numeric_limits<LONGLONG>::min();
constexpr LONGLONG kMax = std::numeric_limits<LONGLONG>::max();

// Outer indicator that records what reaches it.
struct Zapisnik : RKazalnikNapredka {
  // The offsets let one vector show which method ran and with what value, so Obvesti1(7) records
  // 1007.
  void Obvesti1(ULONGLONG v) override { obvestila.push_back(1000 + v); }
  void Obvesti2(ULONGLONG v) override { obvestila.push_back(2000 + v); }
  void Obvesti5(BYTE v) override { obvestila.push_back(5000 + v); }
  void NastaviPolozaj(LONGLONG p) override { polozaji.push_back(p); }
  // Returns the flag live, so a test can raise a stop request at any moment and see it through
  // every indicator that forwards to this one.
  bool JePrekinjeno() override { return prekinjeno; }

  std::vector<ULONGLONG> obvestila;
  std::vector<LONGLONG> polozaji;
  bool prekinjeno = false;
};

TEST(RKazalnikNapredka, EmptyFormsDoNothingAndDoNotStop) {
  // Held through an RElement pointer, which shows the plain RKazalnikNapredka can be made on its
  // own and deleted through that base.
  std::unique_ptr<RElement> e = std::make_unique<RKazalnikNapredka>();
  auto* k = static_cast<RKazalnikNapredka*>(e.get());
  k->Obvesti1(1);
  k->Obvesti2(2);
  k->NastaviObseg(0, 10);
  k->NastaviPolozaj(5);
  k->Obvesti5(5);
  EXPECT_FALSE(k->JePrekinjeno());
}

struct Preslikava {
  // A range min..max, a slice zacetek..konec, the position set, and the position expected at the
  // outer indicator.
  LONGLONG min, max, zacetek, konec, polozaj, pricakovan;
};

// Lets gtest print a failing case as its ranges and position instead of raw bytes.
void PrintTo(const Preslikava& p, std::ostream* os) {
  *os << p.min << ".." << p.max << " slice " << p.zacetek << ".." << p.konec
      << " at " << p.polozaj;
}

class Mapping : public ::testing::TestWithParam<Preslikava> {};

// The expected value is zacetek + (polozaj - min) * (konec - zacetek) / (max - min), rounded down.
// For 0..10 into 0..142 at 5 that gives 5 * 142 / 10 = 71.
TEST_P(Mapping, ForwardsThePositionMappedIntoTheSlice) {
  const Preslikava& p = GetParam();
  Zapisnik zunanji;
  RGlobalniKazalnikNapredka k(&zunanji);
  // The slice fields are set first, because NastaviObseg and NastaviPolozaj read them.
  k.m_ZacetekRezine = p.zacetek;
  k.m_KonecRezine = p.konec;
  k.NastaviObseg(p.min, p.max);
  k.NastaviPolozaj(p.polozaj);
  // Exactly one position must be forwarded for one NastaviPolozaj.
  ASSERT_EQ(zunanji.polozaji.size(), 1u);
  EXPECT_EQ(zunanji.polozaji[0], p.pricakovan);
}

// For the wide cases, 0..2 into kMin..kMax at 1 gives kMin + (2^64 - 1) / 2 rounded down, which is
// kMin + 2^63 - 1 = -1. For 0..1 into 10..20 at kMax, 10 + kMax * 10 does not fit, so the result
// is kMax.
INSTANTIATE_TEST_SUITE_P(
    RGlobalniKazalnikNapredka, Mapping,
    ::testing::Values(
        Preslikava{0, 10, 0, 142, 5, 71},
        Preslikava{0, 7, 100, 200, 3, 142},     // 300/7 rounds down
        Preslikava{0, 7, 100, 200, 0, 100},     // the ends of the range hit
        Preslikava{0, 7, 100, 200, 7, 200},     // the ends of the slice
        Preslikava{10, 20, -100, -50, 15, -75},
        Preslikava{0, 10, 200, 100, 5, 200},    // a reversed slice stays at its start
        Preslikava{0, 10, 50, 50, 9, 50},
        Preslikava{0, 10, 0, 100, 20, 200},     // beyond the range the line goes on
        Preslikava{0, 10, 0, 100, -5, 0},       // below the range: the slice start
        Preslikava{0, 10, 30, 100, kMin, 30},
        // Differences and products beyond 64 bits.
        Preslikava{kMin, kMax, kMin, kMax, kMin, kMin},
        Preslikava{kMin, kMax, kMin, kMax, kMax, kMax},
        Preslikava{kMin, kMax, kMin, kMax, 0, 0},
        Preslikava{kMin, kMax, 0, 1000, kMax - 1, 999},
        Preslikava{0, 2, kMin, kMax, 1, -1},
        Preslikava{0, 3, 0, kMax, 1, kMax / 3},
        Preslikava{0, kMax, 0, kMax, kMax / 2, kMax / 2},
        Preslikava{0, kMax, -5, kMax, kMax - 1, kMax - 2},
        // Beyond the range where 64 bits end: saturates.
        Preslikava{0, 1, 0, kMax, kMax, kMax},
        Preslikava{0, 1, 10, 20, kMax, kMax},
        Preslikava{kMin, kMin + 1, kMax - 1, kMax, kMax, kMax}));

// With no range set, or with min not below max, no position is forwarded at all.
TEST(RGlobalniKazalnikNapredka, AnEmptyOrReversedRangeForwardsNothing) {
  Zapisnik zunanji;
  RGlobalniKazalnikNapredka k(&zunanji);
  k.m_ZacetekRezine = 0;
  k.m_KonecRezine = 100;
  k.NastaviPolozaj(3);  // no range set yet

  // Covers equal bounds, zero width, a reversed range and the widest reversed range.
  const LONGLONG obsegi[][2] = {{5, 5}, {0, 0}, {10, 0}, {kMax, kMin}};
  for (const auto& o : obsegi) {
    k.NastaviObseg(o[0], o[1]);
    for (LONGLONG p : {o[0], o[1], LONGLONG{0}, LONGLONG{7}}) k.NastaviPolozaj(p);
  }
  EXPECT_TRUE(zunanji.polozaji.empty());
}

// Notifications pass on unchanged, and the stop request is read from the outer indicator on each
// call.
TEST(RGlobalniKazalnikNapredka, PassesNotificationsAndTheStopRequestOn) {
  Zapisnik zunanji;
  RGlobalniKazalnikNapredka k(&zunanji);
  k.Obvesti1(7);
  k.Obvesti2(8);
  k.Obvesti5(9);
  EXPECT_EQ(zunanji.obvestila, (std::vector<ULONGLONG>{1007, 2008, 5009}));
  EXPECT_FALSE(k.JePrekinjeno());
  zunanji.prekinjeno = true;
  EXPECT_TRUE(k.JePrekinjeno());
}

// A null outer indicator turns every call into a no-op and never reports a stop.
TEST(RGlobalniKazalnikNapredka, WithoutAnOuterIndicatorNothingHappens) {
  RGlobalniKazalnikNapredka k(nullptr);
  k.m_ZacetekRezine = 0;
  k.m_KonecRezine = 10;
  k.NastaviObseg(0, 10);
  k.NastaviPolozaj(5);
  k.Obvesti1(1);
  k.Obvesti2(2);
  k.Obvesti5(3);
  EXPECT_FALSE(k.JePrekinjeno());
}

// A call that runs two phases maps each into its own slice of the caller's
// indicator; the second phase nests a sub-task of its own.
TEST(RGlobalniKazalnikNapredka, PhasesAndNestedSubTasksShareTheOuterRange) {
  Zapisnik klicatelj;
  RGlobalniKazalnikNapredka klic(&klicatelj);
  klic.m_ZunanjiMin = 0;
  klic.m_ZunanjiMax = 1000;

  // The first phase maps 0..4 into 0..400, so positions 0 to 4 give 0, 100, 200, 300 and 400.
  klic.m_ZacetekRezine = 0;
  klic.m_KonecRezine = 400;
  klic.NastaviObseg(0, 4);
  for (LONGLONG i = 0; i <= 4; ++i) klic.NastaviPolozaj(i);

  klic.m_ZacetekRezine = 400;
  // The second phase takes the rest of the outer range, 400..1000, for its own range 0..100.
  klic.m_KonecRezine = klic.m_ZunanjiMax;
  klic.NastaviObseg(0, 100);
  {
    // The outer indicator of pod is klic itself, so each position from pod passes through both
    // mappings.
    RGlobalniKazalnikNapredka pod(&klic);
    pod.m_ZacetekRezine = 50;
    pod.m_KonecRezine = 100;
    pod.NastaviObseg(0, 10);
    pod.NastaviPolozaj(0);
    // Position 5 maps to 75 in klic's 0..100, and klic maps that to 400 + 75 * 600 / 100 = 850.
    pod.NastaviPolozaj(5);
    pod.NastaviPolozaj(10);

    // The stop raised on the outermost indicator reaches pod through klic.
    klicatelj.prekinjeno = true;
    EXPECT_TRUE(pod.JePrekinjeno());
  }
  EXPECT_EQ(klicatelj.polozaji,
            (std::vector<LONGLONG>{0, 100, 200, 300, 400, 700, 850, 1000}));
}

// The tick a test sets by hand.
ULONGLONG g_Ura = 0;
// Stands in for the platform tick while a test runs.
ULONGLONG LaznaUra() { return g_Ura; }

struct Risar : RCasKazalnikNapredka {
  void NovObseg(LONGLONG min, LONGLONG max) override {
    obsegi.push_back({min, max});
  }
  void Prikazi() override {
    // Copies m_ZadnjiPolozaj and m_ZadnjiPrikaz as they are at draw time, which shows both fields
    // are updated before Prikazi runs.
    prikazi.push_back(m_ZadnjiPolozaj);
    ure.push_back(m_ZadnjiPrikaz);
  }

  std::vector<std::vector<LONGLONG>> obsegi;
  std::vector<LONGLONG> prikazi;
  std::vector<ULONGLONG> ure;
};

class RCasKazalnikNapredkaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Ura = 0;
    // SetTickSource returns the source it replaces, which TearDown puts back.
    prejsnja_ = plat::test::SetTickSource(&LaznaUra);
  }
  void TearDown() override { plat::test::SetTickSource(prejsnja_); }

  // Sets the position at the given tick; true when it redrew.
  bool Pri(ULONGLONG ura, LONGLONG polozaj) {
    g_Ura = ura;
    const std::size_t prej = r_.prikazi.size();
    r_.NastaviPolozaj(polozaj);
    // A redraw is detected by the record growing by one.
    return r_.prikazi.size() != prej;
  }

  plat::test::TickSource prejsnja_ = nullptr;
  Risar r_;
};

TEST_F(RCasKazalnikNapredkaTest, StartsEmptyAndReportsEachNewRange) {
  // The default interval is 500 ticks, and the last drawn position starts at -1, which lies
  // outside any range that starts at 0.
  EXPECT_EQ(r_.m_Interval, 500u);
  EXPECT_EQ(r_.m_ZadnjiPrikaz, 0u);
  EXPECT_EQ(r_.m_ZadnjiPolozaj, -1);
  EXPECT_FALSE(r_.JePrekinjeno());
  // Each call reports the new bounds through NovObseg and stores them in m_Min and m_Max.
  r_.NastaviObseg(0, 100);
  r_.NastaviObseg(-3, 3);
  EXPECT_EQ(r_.obsegi, (std::vector<std::vector<LONGLONG>>{{0, 100}, {-3, 3}}));
  EXPECT_EQ(r_.m_Min, -3);
  EXPECT_EQ(r_.m_Max, 3);
}

// Min and max always redraw. An inner position redraws only if it differs from the last drawn one
// and at least m_Interval ticks have passed since the last redraw. So 1499 - 1000 = 499 does not
// redraw and 1500 - 1000 = 500 does.
TEST_F(RCasKazalnikNapredkaTest, RedrawsTheEndsAlwaysAndInsideAtMostOncePerInterval) {
  r_.NastaviObseg(0, 100);
  EXPECT_TRUE(Pri(1000, 0));
  EXPECT_TRUE(Pri(1000, 0));     // an end every time
  EXPECT_FALSE(Pri(1000, 1));    // inside, no time has passed
  EXPECT_FALSE(Pri(1499, 2));
  EXPECT_TRUE(Pri(1500, 2));
  EXPECT_FALSE(Pri(9000, 2));    // the same inner position never twice in a row
  EXPECT_TRUE(Pri(9000, 3));
  EXPECT_FALSE(Pri(9100, 4));
  EXPECT_TRUE(Pri(9100, 100));
  EXPECT_TRUE(Pri(9100, 100));
  EXPECT_EQ(r_.prikazi, (std::vector<LONGLONG>{0, 0, 2, 3, 100, 100}));
  EXPECT_EQ(r_.ure, (std::vector<ULONGLONG>{1000, 1000, 1500, 9000, 9100, 9100}));
}

TEST_F(RCasKazalnikNapredkaTest, TheIntervalIsAdjustable) {
  r_.NastaviObseg(0, 100);
  // With a zero interval, only the rule against repeating the same position still holds back a
  // redraw.
  r_.m_Interval = 0;
  EXPECT_TRUE(Pri(5, 1));
  EXPECT_TRUE(Pri(5, 2));
  EXPECT_FALSE(Pri(5, 2));
}

TEST_F(RCasKazalnikNapredkaTest, AfterTheTickWrapsTheNextInnerPositionRedraws) {
  r_.NastaviObseg(0, 100);
  // Only the low 32 bits of the tick are kept. After the wrap, 0x10 is below the stored 0xFFFFFF00
  // and the position redraws; then 0x20 - 0x10 = 16 falls short of the interval.
  EXPECT_TRUE(Pri(0xFFFF'FF00ull, 10));
  EXPECT_EQ(r_.m_ZadnjiPrikaz, 0xFFFF'FF00ull);
  EXPECT_TRUE(Pri(0x1'0000'0010ull, 11));  // the 32-bit count reads 0x10
  EXPECT_EQ(r_.m_ZadnjiPrikaz, 0x10u);
  EXPECT_FALSE(Pri(0x1'0000'0020ull, 12));
}

}  // namespace
