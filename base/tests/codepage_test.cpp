/*
 * Tests for the code page 1250 and 1252 tables and the whole-text converters. Every byte maps to a
 * UTF-16 unit and back; bytes with no letter of their own map to the unit of the same value. A
 * unit outside the page gives -1 from BajtCp1250 and '?' from BajtCp1250AliVprasaj.
 */
#include <gtest/gtest.h>

#include "base/codepage.h"

namespace {

TEST(KodnaStran1250, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    char16_t znak = ZnakIzCp1250(static_cast<unsigned char>(b));
    EXPECT_EQ(BajtCp1250(znak), b) << b;
  }
}

TEST(KodnaStran1250, KnownLettersAndUndefinedBytes) {
  struct Case {
    unsigned char bajt;
    char16_t znak;
  };
  const Case cases[] = {
      {0xE8, u'č'}, {0xC8, u'Č'}, {0x9A, u'š'}, {0x8A, u'Š'}, {0x9E, u'ž'}, {0x8E, u'Ž'},
      {0xE6, u'ć'}, {0xF0, u'đ'}, {0x80, u'€'}, {0xA0, u'\u00A0'}, {0x41, u'A'},
      {0x81, u'\u0081'}, {0x83, u'\u0083'}, {0x88, u'\u0088'}, {0x90, u'\u0090'},
      {0x98, u'\u0098'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZnakIzCp1250(c.bajt), c.znak) << int{c.bajt};
    EXPECT_EQ(BajtCp1250(c.znak), c.bajt) << int{c.bajt};
  }
  EXPECT_EQ(BajtCp1250(u'漢'), -1);
  EXPECT_EQ(BajtCp1250AliVprasaj(u'ä'), static_cast<char>(0xE4));
  EXPECT_EQ(BajtCp1250AliVprasaj(u'ñ'), '?');
}

TEST(KodnaStran1252, DiffersFromLatin1OnlyInTheC1Row) {
  EXPECT_EQ(ZnakIzCp1252(0x80), u'€');
  EXPECT_EQ(ZnakIzCp1252(0x8A), u'Š');
  EXPECT_EQ(ZnakIzCp1252(0x93), u'“');
  EXPECT_EQ(ZnakIzCp1252(0x9F), u'Ÿ');
  EXPECT_EQ(ZnakIzCp1252(0x81), u'\u0081');
  EXPECT_EQ(ZnakIzCp1252(0xE8), u'è');
  EXPECT_EQ(ZnakIzCp1252(0xA0), u'\u00A0');
  EXPECT_EQ(ZnakIzCp1252(0x7F), u'\u007F');
}

TEST(KodnaStran1250, ConvertsWholeTexts) {
  const char16_t besedilo[] = u"Žabe čakajo € ñ";
  // The buffer has room beyond the 15 converted bytes; the converters take an explicit count, and
  // the result is built with that length.
  char bajti[16];
  Utf16VCp1250(besedilo, 15, bajti);
  EXPECT_EQ(std::string(bajti, 15), "\x8E" "abe \xE8" "akajo \x80 ?");
  char16_t nazaj[15];
  // The ñ became '?' on the way out, so it comes back as '?'.
  Cp1250VUtf16(bajti, 15, nazaj);
  EXPECT_EQ(std::u16string(nazaj, 15), u"Žabe čakajo € ?");
}

}  // namespace
