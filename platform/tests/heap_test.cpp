#include <cstring>

#include <gtest/gtest.h>

#include "platform/fault_injection.h"
#include "platform/heap.h"
#include "platform/last_error.h"

namespace {

class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override { heap_ = plat::HeapCreate(); }
  void TearDown() override {
    plat::test::ClearFaults();
    plat::HeapDestroy(heap_);
  }
  HANDLE heap_ = nullptr;
};

TEST_F(HeapTest, ReallocKeepsContentsAndDestroyFreesEverything) {
  ASSERT_NE(heap_, nullptr);
  auto* p = static_cast<char*>(plat::HeapAlloc(heap_, 10));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "abcdefghi", 10);
  p = static_cast<char*>(plat::HeapReAlloc(heap_, p, 5000));
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, "abcdefghi");
  EXPECT_EQ(plat::HeapSize(heap_, p), 5000u);
  plat::HeapAlloc(heap_, 1);
  plat::HeapAlloc(heap_, 0);
  EXPECT_EQ(plat::HeapBlockCount(heap_), 3u);
  EXPECT_TRUE(plat::HeapFree(heap_, p));
  EXPECT_EQ(plat::HeapBlockCount(heap_), 2u);
  // The remaining blocks go with the heap (the sanitizer build checks).
}

TEST_F(HeapTest, InjectedAllocationFailureKeepsTheOldBlock) {
  auto* p = static_cast<char*>(plat::HeapAlloc(heap_, 4));
  std::memcpy(p, "xyz", 4);
  plat::test::FailNextAllocation();
  plat::SetLastError(0);
  EXPECT_EQ(plat::HeapReAlloc(heap_, p, 100), nullptr);
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_STREQ(p, "xyz");
  plat::test::FailNextAllocation(/*skip=*/1);
  EXPECT_NE(plat::HeapAlloc(heap_, 1), nullptr);
  EXPECT_EQ(plat::HeapAlloc(heap_, 1), nullptr);
  EXPECT_NE(plat::HeapAlloc(heap_, 1), nullptr);
}

TEST_F(HeapTest, RefusesImpossibleSizesAndForeignBlocks) {
  EXPECT_EQ(plat::HeapAlloc(heap_, SIZE_MAX - 8), nullptr);
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_FALSE(plat::HeapFree(nullptr, nullptr));
  EXPECT_EQ(plat::HeapAlloc(nullptr, 1), nullptr);
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_HANDLE);
}

}  // namespace
