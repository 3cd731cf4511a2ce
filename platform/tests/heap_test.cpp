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

TEST_F(HeapTest, WalkVisitsEveryBlockOnceUnderTheLock) {
  void* a = plat::HeapAlloc(heap_, 10);
  void* b = plat::HeapAlloc(heap_, 200);
  ASSERT_TRUE(plat::HeapLock(heap_));
  // The holder of the lock may still allocate.
  void* c = plat::HeapAlloc(heap_, 0);
  plat::HeapEntry entry;
  std::size_t seen = 0, bytes = 0;
  bool found[3] = {};
  while (plat::HeapWalk(heap_, &entry)) {
    ++seen;
    bytes += entry.size;
    EXPECT_TRUE(entry.in_use);
    found[0] |= entry.data == a;
    found[1] |= entry.data == b;
    found[2] |= entry.data == c;
  }
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_NO_MORE_ITEMS);
  ASSERT_TRUE(plat::HeapUnlock(heap_));
  EXPECT_EQ(seen, 3u);
  EXPECT_EQ(bytes, 210u);
  EXPECT_TRUE(found[0] && found[1] && found[2]);

  HANDLE empty = plat::HeapCreate();
  plat::HeapEntry none;
  EXPECT_FALSE(plat::HeapWalk(empty, &none));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_NO_MORE_ITEMS);
  plat::HeapDestroy(empty);
  EXPECT_FALSE(plat::HeapWalk(nullptr, &none));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_HANDLE);
}

}  // namespace
