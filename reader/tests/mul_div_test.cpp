// The scaling helper: exact through the wide product, rounded down, signed
// arguments widened with their sign, the limits held.
#include <gtest/gtest.h>

#include <cstdint>

#include "reader/mul_div.h"

namespace {

TEST(MnoziDeli64, ScalesThroughTheWideProduct) {
  constexpr std::uint64_t kNajvec = UINT64_MAX;
  struct Primer {
    std::uint64_t a, b, c, izid;
  } primeri[] = {
      {32767, 5000, 0x7FFF, 5000},        // the longest blink pause
      {16384, 5000, 0x7FFF, 2500},        // 81,920,000 / 32767 = 2500.07 -> 2500
      {0, 5000, 0x7FFF, 0},
      {640, 500, 1000, 320},              // a splitter column
      {kNajvec, kNajvec, kNajvec, kNajvec},  // the product needs 128 bits
      {1ull << 40, 1ull << 40, 1ull << 30, 1ull << 50},
      {kNajvec, 2, 1, kNajvec},           // a quotient past 64 bits is held at the top
      {7, 3, 0, 0},                       // no division by zero
  };
  for (const Primer& p : primeri) EXPECT_EQ(MnoziDeli64(p.a, p.b, p.c), p.izid) << p.a << " " << p.b << " " << p.c;
}

TEST(MnoziDeli64, SignedArgumentsAreWidenedWithTheirSign) {
  const int minus = -1;
  EXPECT_EQ(MnoziDeli64(minus, 1, 1), UINT64_MAX);
  EXPECT_EQ(MnoziDeli64(minus, 2, 2), UINT64_MAX);  // (2^64 - 1) x 2 / 2
  EXPECT_EQ(MnoziDeli64(-2, 1, 2), UINT64_MAX / 2);
}

}  // namespace
