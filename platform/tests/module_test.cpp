/*
 * Checks that memory-module resource blocks are found only by exact type, id and language, the
 * last errors of a miss and of a null module, and the layout of a string table block.
 */
#include <gtest/gtest.h>

#include "platform/last_error.h"
#include "platform/module.h"

namespace {

TEST(Module, FindsBlocksByTypeIdAndLanguageWithoutFallback) {
  plat::MemoryModule m;
  m.AddResource(plat::RT_STRING, 1, 0x0424, {1, 2, 3});
  std::span<const BYTE> block;
  ASSERT_TRUE(plat::FindResourceBlock(&m, plat::RT_STRING, 1, 0x0424, &block));
  EXPECT_EQ(block.size(), 3u);
  EXPECT_FALSE(plat::FindResourceBlock(&m, plat::RT_STRING, 1, 0x0409, &block));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_FALSE(plat::FindResourceBlock(nullptr, plat::RT_STRING, 1, 0x0424, &block));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_HANDLE);
}

TEST(Module, StringTableBlockHasSixteenCountedEntries) {
  const std::u16string_view entries[] = {u"", u"ab"};
  auto block = plat::BuildStringTableBlock(entries);
  // Each of the sixteen entries is a 2-byte count followed by its characters: 16 × 2 + 2 × 2 = 36,
  // with entry 1's count at byte 2 and 'a', 'b' at 4 and 6.
  ASSERT_EQ(block.size(), 16 * 2 + 4u);
  EXPECT_EQ(block[2], 2);
  EXPECT_EQ(block[4], 'a');
  EXPECT_EQ(block[6], 'b');
}

}  // namespace
