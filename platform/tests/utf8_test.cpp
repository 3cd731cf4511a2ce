#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace {

TEST(Utf8, RoundTripsAndReplacesIllFormedInput) {
  const std::u16string text = u"Čas ž€ \U0001F600";
  EXPECT_EQ(plat::Utf16FromUtf8(plat::Utf8FromUtf16(text)), text);
  EXPECT_EQ(plat::Utf8FromUtf16(u"\u010D"), "\xC4\x8D");
  EXPECT_EQ(plat::Utf8FromUtf16(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
  EXPECT_EQ(plat::Utf16FromUtf8("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(plat::Utf16FromUtf8("\xC0\xAF"), u"\uFFFD");  // an overlong "/" stays no slash
}

TEST(Utf8, PathsUseForwardSlashes) {
  EXPECT_EQ(plat::PathFromUtf16(u"data\\slovar\\lex.bin"), "data/slovar/lex.bin");
}

}  // namespace
