#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/tick.h"

namespace {

ULONGLONG g_Lazna = 0;
ULONGLONG LaznaUra() { return g_Lazna; }

TEST(Tick, RealClockIsMonotonicInMilliseconds) {
  const ULONGLONG prej = plat::GetTickCount64();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const ULONGLONG potem = plat::GetTickCount64();
  EXPECT_GE(potem - prej, 30u);
  EXPECT_LT(potem - prej, 60u * 60u * 1000u);  // milliseconds, not micro- or nanoseconds
}

TEST(Tick, SourceCanBeReplacedAndTheShortCountWraps) {
  EXPECT_EQ(plat::test::SetTickSource(&LaznaUra), nullptr);
  g_Lazna = 0x1'0000'0010ull;
  EXPECT_EQ(plat::GetTickCount64(), 0x1'0000'0010ull);
  EXPECT_EQ(plat::GetTickCount(), 0x10u);
  g_Lazna = 0xFFFF'FFFFull;
  EXPECT_EQ(plat::GetTickCount(), 0xFFFF'FFFFu);

  EXPECT_EQ(plat::test::SetTickSource(nullptr), &LaznaUra);
  EXPECT_NE(plat::GetTickCount64(), 0xFFFF'FFFFull);
}

}  // namespace
