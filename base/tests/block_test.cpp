/*
 * Tests for the heap helpers, which allocate, resize, reuse and free blocks on the heap returned
 * by DajKopico(), copy UTF-16 text and copy bytes. Heap block counts taken before and after a
 * sequence show that freeing leaves no block behind, and a forced allocation failure shows that a
 * failed resize keeps the old block.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "base/block.h"
#include "platform/fault_injection.h"
#include "platform/heap.h"

namespace {

TEST(Blok, PrilagodiBlokAllocatesResizesAndFrees) {
  const std::size_t blokov = plat::HeapBlockCount(DajKopico());
  // A null block with size 0 gives null and allocates nothing, so the block count stays as it was.
  EXPECT_EQ(PrilagodiBlok(nullptr, 0), nullptr);
  EXPECT_EQ(plat::HeapBlockCount(DajKopico()), blokov);

  auto* p = static_cast<char*>(PrilagodiBlok(nullptr, 4));
  std::memcpy(p, "abc", 4);
  p = static_cast<char*>(PrilagodiBlok(p, 4096));
  EXPECT_STREQ(p, "abc");
  plat::test::FailNextAllocation();
  EXPECT_EQ(PrilagodiBlok(p, 1 << 20), nullptr);
  EXPECT_STREQ(p, "abc");  // still valid after a failed resize
  // Size 0 frees the block and returns null, which brings the count back to its starting value.
  EXPECT_EQ(PrilagodiBlok(p, 0), nullptr);
  EXPECT_EQ(plat::HeapBlockCount(DajKopico()), blokov);
}

TEST(Blok, ZagotoviBlokKeepsABlockThatIsLargeEnough) {
  auto* p = static_cast<char*>(PrilagodiBlok(nullptr, 64));
  std::memcpy(p, "vsebina", 8);
  EXPECT_EQ(ZagotoviBlok(p, 32), p);
  EXPECT_STREQ(p, "vsebina");
  void* vecji = ZagotoviBlok(p, 1000);
  EXPECT_NE(vecji, nullptr);
  // A block that is too small is replaced by one of exactly the requested size.
  EXPECT_EQ(plat::HeapSize(DajKopico(), vecji), 1000u);
  SprostiBlok(vecji);
  SprostiBlok(nullptr);
}

TEST(Blok, PodvojiBesediloCopiesUpToTheTerminator) {
  char16_t* prazno = PodvojiBesedilo(u"abc", 0);
  ASSERT_NE(prazno, nullptr);
  EXPECT_EQ(plat::HeapSize(DajKopico(), prazno), 0u);
  SprostiBlok(prazno);

  char16_t* kopija = PodvojiBesedilo(u"ab", 10);
  ASSERT_NE(kopija, nullptr);
  // The copy is allocated at the requested count of units, so 10 units make 20 bytes, even though
  // only "ab" and its terminator are written.
  EXPECT_EQ(plat::HeapSize(DajKopico(), kopija), 20u);
  EXPECT_EQ(std::u16string(kopija), u"ab");
  SprostiBlok(kopija);

  char16_t* odrezana = PodvojiBesedilo(u"abcdef", 3);
  // At 3 units no terminator fits, so the string is built with an explicit length.
  EXPECT_EQ(std::u16string(odrezana, 3), u"abc");
  SprostiBlok(odrezana);
}

TEST(Blok, KopirajPomnilnikCopiesEverySize) {
  char izvor[32], cilj[32];
  for (int i = 0; i < 32; ++i) izvor[i] = static_cast<char>(i + 1);
  for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 8u, 17u}) {
    std::memset(cilj, 0, sizeof cilj);
    EXPECT_EQ(KopirajPomnilnik(cilj, izvor, n), cilj);
    EXPECT_EQ(std::memcmp(cilj, izvor, n), 0);
    // The byte after the n copied ones is still zero, so no more than n bytes were written.
    EXPECT_EQ(cilj[n], 0);
  }
  int* k = nullptr;
  int x = 0;
  EXPECT_EQ(*NastaviKazalec(&k, &x), &x);
}

}  // namespace
