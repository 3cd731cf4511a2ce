/*
 * Checks the UTF-16 character helpers and their code page 1250 byte forms: lowercasing and case
 * folding, the white-space, digit, punctuation, letter and upper-case classes, case-insensitive
 * comparison, search, and the number reader with its conversion to signed values. Table rows pin
 * chosen units. Loops over all 65536 units or all 256 bytes check rules such as stable
 * lowercasing, classes that do not overlap, and byte forms that agree with mapping the byte to its
 * unit. The number reader returns a magnitude with sign and overflow flags, which
 * PredznacenoStevilo and PredznacenoStevilo32 turn into clamped signed values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "base/characters.h"
#include "base/codepage.h"

namespace {

// Passed as a count, the largest size_t lets the terminator end the work instead of the count.
constexpr std::size_t VSE = std::numeric_limits<std::size_t>::max();

// Formats a unit as U+ followed by four hex digits for failure messages. Eight bytes hold the six
// characters of U+FFFF plus the terminator.
std::string Hex(char16_t znak) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(znak));
  return buf;
}

// ---------------------------------------------------------------- case

TEST(MalaCrka, SimpleLowerCaseOfUnits) {
  struct Case {
    char16_t znak, mala;
  };
  // Units that belong to no case pair, the markers among them, map to themselves, as the identity
  // rows show.
  const Case cases[] = {
      {u'A', u'a'},         {u'Z', u'z'},         {u'a', u'a'},         {u'1', u'1'},
      {u'@', u'@'},         {u'[', u'['},         {0x010C, 0x010D},     {0x0160, 0x0161},
      {0x017D, 0x017E},     {0x0106, 0x0107},     {0x0110, 0x0111},     {0x00C0, 0x00E0},
      {0x00DE, 0x00FE},     {0x00D7, 0x00D7},     {0x0178, 0x00FF},     {0x0130, 0x0069},
      {0x212A, 0x006B},     {0x2126, 0x03C9},     {0x03A3, 0x03C3},     {0x0401, 0x0451},
      {0x10A0, 0x2D00},     {0x1E9E, 0x00DF},     {0xFF21, 0xFF41},     {0x01C4, 0x01C6},
      {0x01C5, 0x01C6},     {0x01D1, 0x01D2},     {0x24B6, 0x24D0},     {0x2160, 0x2170},
      {0xE005, 0xE005},     {0xE004, 0xE004},     {0xD800, 0xD800},     {0xFFFF, 0xFFFF},
      {0x0000, 0x0000},
  };
  // Each failure names the input unit, because a table row is not otherwise reported.
  for (const Case& c : cases) EXPECT_EQ(MalaCrka(c.znak), c.mala) << Hex(c.znak);
}

TEST(MalaCrka, FoldAddsTheTwoExtraFolds) {
  EXPECT_EQ(ZnakBrezVelikosti(0x01D1), 0x01D2);
  EXPECT_EQ(ZnakBrezVelikosti(0x01D2), 0x01D2);
  // ZnakBrezVelikosti also maps the marker 0xE005 to 0xE004, which MalaCrka leaves alone. The loop
  // checks that every other marker folds to itself.
  EXPECT_EQ(ZnakBrezVelikosti(0xE005), 0xE004);
  EXPECT_EQ(ZnakBrezVelikosti(0xE004), 0xE004);
  for (char16_t z = 0xE000; z <= 0xE007; ++z) {
    if (z != 0xE005) {
      EXPECT_EQ(ZnakBrezVelikosti(z), z) << Hex(z);
    }
  }
  EXPECT_EQ(ZnakBrezVelikosti(u'Č'), u'č');
  EXPECT_EQ(ZnakBrezVelikosti(u'q'), u'q');
}

TEST(MalaCrka, LowerCaseIsStable) {
  // The counter is unsigned rather than char16_t because a char16_t can never exceed 0xFFFF, so z
  // <= 0xFFFF would never turn false. Lowercasing twice must equal lowercasing once, so no unit
  // lowercases to a unit that would change again.
  for (unsigned z = 0; z <= 0xFFFF; ++z) {
    char16_t m = MalaCrka(static_cast<char16_t>(z));
    // ASSERT ends the test at the first failing unit instead of reporting thousands.
    ASSERT_EQ(MalaCrka(m), m) << Hex(static_cast<char16_t>(z));
  }
}

TEST(MalaCrka, CodePage1250Bytes) {
  struct Case {
    unsigned char bajt, mali;
  };
  const Case cases[] = {
      {'A', 'a'},   {'Z', 'z'},   {'a', 'a'},   {'0', '0'},   {0xC8, 0xE8}, {0xE8, 0xE8},
      {0x8A, 0x9A}, {0x8E, 0x9E}, {0xC6, 0xE6}, {0xD0, 0xF0}, {0xA3, 0xB3}, {0xA5, 0xB9},
      {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8F, 0x9F},
      {0xC0, 0xE0}, {0xDE, 0xFE}, {0xDF, 0xDF}, {0xD7, 0xD7}, {0x80, 0x80}, {0x81, 0x81},
      {0xA0, 0xA0}, {0x00, 0x00},
  };
  for (const Case& c : cases) {
    // MalaCrkaCp1250 returns a char, which may be signed, so it is cast to unsigned char before it
    // is compared with the table's byte values.
    EXPECT_EQ(static_cast<unsigned char>(MalaCrkaCp1250(static_cast<char>(c.bajt))), c.mali)
        << int{c.bajt};
  }
}

TEST(MalaCrka, CodePage1250FollowsTheUnits) {
  for (int b = 0; b < 256; ++b) {
    char bajt = static_cast<char>(b);
    char16_t znak = ZnakIzCp1250(static_cast<unsigned char>(b));
    // The expected byte is found through UTF-16: map the byte to its unit, lowercase the unit, map
    // it back. When the lowercase unit has no byte in the code page, BajtCp1250 gives -1 and the
    // byte is expected to stay as it is.
    int pricakovan = BajtCp1250(MalaCrka(znak));
    if (pricakovan < 0) pricakovan = b;
    EXPECT_EQ(static_cast<unsigned char>(MalaCrkaCp1250(bajt)), pricakovan) << b;
    // For every byte, each class test must give the same answer on the byte as on the byte's unit.
    EXPECT_EQ(JePresledekCp1250(bajt), JePresledek(znak)) << b;
    EXPECT_EQ(JeStevkaCp1250(bajt), JeStevka(znak)) << b;
    EXPECT_EQ(JeLociloCp1250(bajt), JeLocilo(znak)) << b;
  }
}

// ---------------------------------------------------------------- classes

TEST(RazrediZnakov, WhiteSpaceDigitsAndPunctuation) {
  struct Case {
    char16_t znak;
    bool presledek, stevka, locilo;
  };
  const Case cases[] = {
      // white space
      {u' ', true, false, false},
      {u'\t', true, false, false},
      {u'\n', true, false, false},
      {u'\v', true, false, false},
      {u'\f', true, false, false},
      {u'\r', true, false, false},
      {0x0085, true, false, false},
      {0x00A0, true, false, false},
      {0x1680, true, false, false},
      {0x2000, true, false, false},
      {0x2007, true, false, false},
      {0x200A, true, false, false},
      {0x2028, true, false, false},
      {0x2029, true, false, false},
      {0x202F, true, false, false},
      {0x205F, true, false, false},
      {0x3000, true, false, false},
      // invisible, not white space
      {0x001F, false, false, false},
      {0x200B, false, false, false},
      {0xFEFF, false, false, false},
      {0x00AD, false, false, false},
      {0x0000, false, false, false},
      // digits are "0" to "9" only
      {u'0', false, true, false},
      {u'5', false, true, false},
      {u'9', false, true, false},
      {0x0660, false, false, false},
      {0x0966, false, false, false},
      {0xFF10, false, false, false},
      {0x00B2, false, false, true},
      {0x00BD, false, false, true},
      {0x2460, false, false, true},
      // punctuation and symbols
      {u'.', false, false, true},
      {u',', false, false, true},
      {u'!', false, false, true},
      {u'?', false, false, true},
      {u'-', false, false, true},
      {u'(', false, false, true},
      {u'"', false, false, true},
      {u'\'', false, false, true},
      {u'$', false, false, true},
      {u'+', false, false, true},
      {u'^', false, false, true},
      {u'`', false, false, true},
      {u'|', false, false, true},
      {u'~', false, false, true},
      {0x00A7, false, false, true},
      {0x00AB, false, false, true},
      {0x00B0, false, false, true},
      {0x00D7, false, false, true},
      {0x2013, false, false, true},
      {0x201E, false, false, true},
      {0x2026, false, false, true},
      {0x20AC, false, false, true},
      {0x3002, false, false, true},
      // letters, marks, private use, surrogates
      {u'a', false, false, false},
      {u'Z', false, false, false},
      {0x010C, false, false, false},
      {0x017E, false, false, false},
      {0x00B5, false, false, false},
      {0x0301, false, false, false},
      {0x24B6, false, false, false},
      {0x2160, false, false, false},
      {0x4E00, false, false, false},
      {0xE008, false, false, false},
      {0xF8FF, false, false, false},
      {0xD800, false, false, false},
      {0xDFFF, false, false, false},
      {0xFFFF, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JePresledek(c.znak), c.presledek) << Hex(c.znak);
    EXPECT_EQ(JeStevka(c.znak), c.stevka) << Hex(c.znak);
    EXPECT_EQ(JeLocilo(c.znak), c.locilo) << Hex(c.znak);
  }
}

TEST(RazrediZnakov, NoBreakSpaceIsWhiteSpace) {
  EXPECT_TRUE(JePresledek(0x00A0));
  EXPECT_TRUE(JePresledekCp1250(static_cast<char>(0xA0)));
}

TEST(RazrediZnakov, MarkersAreInNoClass) {
  // Every unit from 0xE000 to 0xE007 is a marker and belongs to none of the classes.
  for (char16_t z = 0xE000; z <= 0xE007; ++z) {
    EXPECT_TRUE(JeOznaka(z));
    EXPECT_FALSE(JePresledek(z)) << Hex(z);
    EXPECT_FALSE(JeStevka(z)) << Hex(z);
    EXPECT_FALSE(JeLocilo(z)) << Hex(z);
    EXPECT_FALSE(JeCrka(z)) << Hex(z);
    EXPECT_FALSE(JeVelika(z)) << Hex(z);
  }
  // The units just below and just above the range show that both of its ends are exact.
  EXPECT_FALSE(JeOznaka(0xDFFF));
  EXPECT_FALSE(JeOznaka(0xE008));
}

TEST(RazrediZnakov, ClassesDoNotOverlap) {
  for (unsigned z = 0; z <= 0xFFFF; ++z) {
    char16_t c = static_cast<char16_t>(z);
    // Each bool adds as 0 or 1, so a sum above 1 means the unit sits in two of the three classes.
    int razredov = JePresledek(c) + JeStevka(c) + JeLocilo(c);
    ASSERT_LE(razredov, 1) << Hex(c);
  }
}

TEST(RazrediZnakov, LettersAndUpperCase) {
  struct Primer {
    char16_t znak;
    bool crka, velika;
  } const primeri[] = {
      {u'a', true, false},   {u'Z', true, true},     {u'\u010D', true, false},
      {u'\u010C', true, true}, {u'\u0161', true, false}, {u'\u0160', true, true},
      {u'\u00E9', true, false}, {u'\u00C9', true, true}, {u'\u03A9', true, true},
      {u'\u05D0', true, false}, {u'\u24B6', true, true}, {u'1', false, false},
      {u'-', false, false},  {u' ', false, false},    {u'\u00A0', false, false},
      {u'|', false, false},
  };
  for (const Primer& c : primeri) {
    EXPECT_EQ(JeCrka(c.znak), c.crka) << Hex(c.znak);
    EXPECT_EQ(JeVelika(c.znak), c.velika) << Hex(c.znak);
  }
  // Letters are never white space, digits or punctuation.
  for (unsigned z = 0; z <= 0xFFFF; ++z) {
    const char16_t c = static_cast<char16_t>(z);
    // The loop covers every unit, so any letter that is also reported as white space, a digit or
    // punctuation fails the test.
    if (JeCrka(c)) {
      ASSERT_FALSE(JePresledek(c) || JeStevka(c) || JeLocilo(c)) << Hex(c);
    }
  }
}

TEST(RazrediZnakov, CodePage1250Bytes) {
  struct Case {
    unsigned char bajt;
    bool presledek, stevka, locilo;
  };
  const Case cases[] = {
      {0x20, true, false, false},  {0x09, true, false, false},  {0xA0, true, false, false},
      {'0', false, true, false},   {'9', false, true, false},   {'.', false, false, true},
      {0x80, false, false, true},  {0x84, false, false, true},  {0x85, false, false, true},
      {0x96, false, false, true},  {0xA7, false, false, true},  {0xB0, false, false, true},
      {0xE8, false, false, false}, {0xC8, false, false, false}, {0xB5, false, false, false},
      {0x81, false, false, false}, {0x00, false, false, false}, {'a', false, false, false},
  };
  // Each byte's classes must match its row. 0xE8 and 0xC8, the letters č and Č in the code page
  // test, are in none.
  for (const Case& c : cases) {
    char b = static_cast<char>(c.bajt);
    EXPECT_EQ(JePresledekCp1250(b), c.presledek) << int{c.bajt};
    EXPECT_EQ(JeStevkaCp1250(b), c.stevka) << int{c.bajt};
    EXPECT_EQ(JeLociloCp1250(b), c.locilo) << int{c.bajt};
  }
}

// ---------------------------------------------------------------- compare

TEST(PrimerjajBrezVelikosti, Utf16Texts) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    std::size_t n;
    std::int64_t rezultat;
  };
  // The sign of the result gives the order. Its size is one more than the index of the first unit
  // that differs: "Abc" and "abd" fold to "abc" and "abd", which first differ at index 2, so the
  // result is -3. A shorter text ends in its terminator, so "abc" against "ab" also differs at
  // index 2 and gives 3.
  const Case cases[] = {
      {u"Abc", u"abd", VSE, -3},
      {u"abd", u"ABC", VSE, 3},
      {u"abc", u"ab", VSE, 3},
      {u"ab", u"abc", VSE, -3},
      {u"ab", u"ab", 1, 0},
      {u"ab", u"ac", 1, 0},
      {u"ab", u"AC", 2, -2},
      {u"ab", u"xy", 0, 0},
      {u"", u"", VSE, 0},
      {u"", u"a", VSE, -1},
      {u"ŠKOLJKA Čaše", u"školjka čaŠE", VSE, 0},
      {u"\u01D1", u"\u01D2", VSE, 0},
      {u"x\uE005", u"X\uE004", VSE, 0},
      {u"\uE004", u"\uE000", VSE, 1},
      {u"\uE000", u"\uE005", VSE, -1},
      {u"\u0130", u"i", VSE, 0},
      {u"\u212A", u"K", VSE, 0},
      {u"\u00DF", u"ss", VSE, 1},
      {u"\uFF21", u"a", VSE, 1},
      {u"\u00C0", u"b", VSE, 1},
      {u"a\0x", u"a\0y", 3, 0},
      {u"WinSta0", u"winsta0", VSE, 0},
  };
  // The count caps how many units are compared, but a terminator in both texts ends the comparison
  // first, so "a\0x" and "a\0y" are equal even with a count of 3. Folded units compare as unsigned
  // numbers: 0x00C0 folds to 0x00E0, which lies above 'b', so that row gives 1.
  for (const Case& c : cases) {
    EXPECT_EQ(PrimerjajBrezVelikosti(c.a, c.b, c.n), c.rezultat)
        << std::u16string(c.a).size() << " " << c.n;
    // With no count given, the two-argument form must behave as an unlimited count.
    if (c.n == VSE) {
      EXPECT_EQ(PrimerjajBrezVelikosti(c.a, c.b), c.rezultat);
    }
  }
}

TEST(PrimerjajBrezVelikosti, CodePage1250Texts) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t n;
    std::int64_t rezultat;
  };
  // Bytes are folded with MalaCrkaCp1250 and then compared as signed char values. Byte 0xE8 is
  // therefore a negative value below 'a', and the terminator 0 lies above byte 0x80, so the empty
  // text sorts after that byte.
  const Case cases[] = {
      {"Abc", "abd", VSE, -3},
      {"abc", "ab", VSE, 3},
      {"ab", "ab", 1, 0},
      {"\xC8", "\xE8", VSE, 0},                                  // Č and č
      {"\x8A" "KOLJKA \xC8" "A\x8A" "E", "\x9A" "koljka \xE8" "a\x9A" "e", VSE, 0},
      {"\x8E" "ABA", "\x9E" "aba", VSE, 0},                      // Ž and ž
      {"\xA3\xA5\xBC", "\xB3\xB9\xBE", VSE, 0},                  // Ł Ą Ľ
      {"\xE8", "a", VSE, -1},                                    // 0xE8 is negative
      {"a", "\xC8", VSE, 1},
      {"\xE8", "\xE6", VSE, 1},                                  // č after ć
      {"z", "\x9E", VSE, 1},                                     // ž before ASCII
      {"", "\x80", VSE, 1},                                      // the terminator is 0
      {"ab", "AC", 2, -2},
      {"ab", "xy", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrimerjajBrezVelikosti(c.a, c.b, c.n), c.rezultat) << c.a << " / " << c.b;
  }
}

TEST(PrimerjajBrezVelikosti, EveryByteEqualsItselfAndItsCase) {
  // The loop starts at 1 because byte 0 would make an empty text. Each byte must equal both itself
  // and its MalaCrkaCp1250 form.
  for (int b = 1; b < 256; ++b) {
    char x[2] = {static_cast<char>(b), 0};
    char y[2] = {MalaCrkaCp1250(x[0]), 0};
    EXPECT_EQ(PrimerjajBrezVelikosti(x, x, VSE), 0) << b;
    EXPECT_EQ(PrimerjajBrezVelikosti(x, y, VSE), 0) << b;
  }
}

// ---------------------------------------------------------------- search

TEST(NajdiZnak, WithAndWithoutCase) {
  struct Case {
    const char16_t* besedilo;
    char16_t znak;
    std::size_t n;
    int brez;    // NajdiZnakBrezVelikosti: index found, -1 for none
    int tocno;   // NajdiZnak
  };
  // A search stops at the terminator, even inside the count, and searching for 0 finds nothing
  // rather than the terminator. The case-free search folds both the text and the sought unit, so
  // the markers 0xE004 and 0xE005 find each other while 0xE000 matches neither.
  const Case cases[] = {
      {u"abcČd", u'č', VSE, 3, -1},
      {u"abcčd", u'č', VSE, 3, 3},
      {u"abc", u'B', 3, 1, -1},
      {u"abcabc", u'c', 6, 2, 2},
      {u"abc", u'c', 2, -1, -1},
      {u"ab\0c", u'c', 4, -1, -1},
      {u"ab\0c", u'c', VSE, -1, -1},
      {u"abc", 0, VSE, -1, -1},
      {u"x\uE004", 0xE005, VSE, 1, -1},
      {u"x\uE005", 0xE004, VSE, 1, -1},
      {u"x\uE000", 0xE004, VSE, -1, -1},
      {u"\u01D2", 0x01D1, VSE, 0, -1},
      {u"", u'a', VSE, -1, -1},
      {u"a", u'a', 0, -1, -1},
  };
  for (const Case& c : cases) {
    const char16_t* brez = NajdiZnakBrezVelikosti(c.besedilo, c.znak, c.n);
    const char16_t* tocno = NajdiZnak(c.besedilo, c.znak, c.n);
    // A miss shows as -1, and a hit as the found pointer's offset from the start of the text.
    EXPECT_EQ(brez ? brez - c.besedilo : -1, c.brez) << Hex(c.znak);
    EXPECT_EQ(tocno ? tocno - c.besedilo : -1, c.tocno) << Hex(c.znak);
  }
  // Given a writable text, both searches return a writable pointer, so the found unit can be
  // changed in place.
  char16_t spremenljiv[] = u"xyz";
  *NajdiZnak(spremenljiv, u'y', VSE) = u'Y';
  *NajdiZnakBrezVelikosti(spremenljiv, u'z', VSE) = u'Z';
  EXPECT_EQ(std::u16string(spremenljiv), u"xYZ");
}

// ---------------------------------------------------------------- numbers

struct Branje {
  // The magnitude that was read. The sign is reported only through the flags.
  std::uint64_t vrednost;
  // M marks a leading minus and P an overflow, as the table rows show.
  BYTE zastavice;
  int porabljeno;  // units up to the end of the last digit
};

// One text, read by both the 64-bit and the 32-bit reader, with the result each must give.
struct NumberCase {
  const char16_t* besedilo;
  std::size_t n;
  int osnova;
  Branje b64, b32;
};

// Short names keep the flag columns of the tables narrow.
constexpr BYTE M = ST_MINUS;
constexpr BYTE P = ST_PREKORACITEV;

// Base 0 takes the base from the text: a leading 0x or 0X gives 16, a leading 0 gives 8, and
// anything else gives 10. So "017" reads as 15 and "08" stops after the 0. When no hex digit
// follows "0x", as in "0x" or "0xg", only the 0 is read. When nothing is read, the end points at
// the start of the text, even if blanks or a sign came first.
const NumberCase kStevila[] = {
    // signs, blanks and the bases
    {u"  -12", VSE, 10, {12, M, 5}, {12, M, 5}},
    {u"+7", VSE, 10, {7, 0, 2}, {7, 0, 2}},
    {u"\t\n 7", VSE, 10, {7, 0, 4}, {7, 0, 4}},
    {u"\u00A0" u"12", VSE, 10, {12, 0, 3}, {12, 0, 3}},
    {u"\u3000" u"-3", VSE, 0, {3, M, 3}, {3, M, 3}},
    {u"12 34", VSE, 10, {12, 0, 2}, {12, 0, 2}},
    {u"19a", VSE, 10, {19, 0, 2}, {19, 0, 2}},
    {u"19a", VSE, 16, {0x19A, 0, 3}, {0x19A, 0, 3}},
    {u"1F", VSE, 16, {31, 0, 2}, {31, 0, 2}},
    {u"0x1F", VSE, 0, {31, 0, 4}, {31, 0, 4}},
    {u"0X1f", VSE, 0, {31, 0, 4}, {31, 0, 4}},
    {u"-0x10", VSE, 0, {16, M, 5}, {16, M, 5}},
    {u"017", VSE, 0, {15, 0, 3}, {15, 0, 3}},
    {u"08", VSE, 0, {0, 0, 1}, {0, 0, 1}},
    {u"0", VSE, 0, {0, 0, 1}, {0, 0, 1}},
    {u"0x", VSE, 0, {0, 0, 1}, {0, 0, 1}},
    {u"0xg", VSE, 0, {0, 0, 1}, {0, 0, 1}},
    {u"42", VSE, 0, {42, 0, 2}, {42, 0, 2}},
    {u"777", VSE, 8, {511, 0, 3}, {511, 0, 3}},
    {u"778", VSE, 8, {63, 0, 2}, {63, 0, 2}},
    {u"0x10", VSE, 8, {0, 0, 1}, {0, 0, 1}},
    {u"101", VSE, 2, {5, 0, 3}, {5, 0, 3}},
    {u"zz", VSE, 36, {1295, 0, 2}, {1295, 0, 2}},
    {u"Zz!", VSE, 36, {1295, 0, 2}, {1295, 0, 2}},
    // "0x" with base 16: the 32-bit form skips it, the 64-bit form stops at "x"
    {u"0x1F", VSE, 16, {0, 0, 1}, {31, 0, 4}},
    {u"0X1f", VSE, 16, {0, 0, 1}, {31, 0, 4}},
    {u"-0x1F", VSE, 16, {0, M, 2}, {31, M, 5}},
    {u"0x", VSE, 16, {0, 0, 1}, {0, 0, 1}},
    {u"0x1F", VSE, 10, {0, 0, 1}, {0, 0, 1}},
    // overflow: the value reached is kept and every digit is consumed
    {u"99999999999999999999", VSE, 10, {9999999999999999999u, P, 20}, {999999999, P, 20}},
    {u"-99999999999999999999x", VSE, 10, {9999999999999999999u, M | P, 21},
     {999999999, M | P, 21}},
    {u"18446744073709551615", VSE, 10, {18446744073709551615u, 0, 20}, {1844674407, P, 20}},
    {u"18446744073709551616", VSE, 10, {1844674407370955161u, P, 20}, {1844674407, P, 20}},
    {u"FFFFFFFFFFFFFFFF", VSE, 16, {0xFFFFFFFFFFFFFFFFu, 0, 16}, {0xFFFFFFFF, P, 16}},
    {u"1FFFFFFFFFFFFFFFF", VSE, 16, {0x1FFFFFFFFFFFFFFFu, P, 17}, {0x1FFFFFFF, P, 17}},
    {u"4294967295", VSE, 10, {4294967295u, 0, 10}, {4294967295u, 0, 10}},
    {u"4294967296", VSE, 10, {4294967296u, 0, 10}, {429496729, P, 10}},
    {u"-9223372036854775808", VSE, 10, {9223372036854775808u, M, 20},
     {922337203, M | P, 20}},
    // markers end the reading
    {u"\uE001" u"5", VSE, 10, {0, 0, 0}, {0, 0, 0}},
    {u" \uE000" u"5", VSE, 10, {0, 0, 0}, {0, 0, 0}},
    {u"-\uE002" u"5", VSE, 10, {0, M, 0}, {0, M, 0}},
    {u"12\uE003" u"34", VSE, 10, {12, 0, 2}, {12, 0, 2}},
    {u"\uE007", VSE, 0, {0, 0, 0}, {0, 0, 0}},
    // nothing to read
    {u"", VSE, 10, {0, 0, 0}, {0, 0, 0}},
    {u"   ", VSE, 10, {0, 0, 0}, {0, 0, 0}},
    {u"-", VSE, 10, {0, M, 0}, {0, M, 0}},
    {u"+", VSE, 10, {0, 0, 0}, {0, 0, 0}},
    {u"- 5", VSE, 10, {0, M, 0}, {0, M, 0}},
    {u"abc", VSE, 10, {0, 0, 0}, {0, 0, 0}},
    {u"\uFF11", VSE, 10, {0, 0, 0}, {0, 0, 0}},
    // the count limits the text
    {u"12345", 3, 10, {123, 0, 3}, {123, 0, 3}},
    {u"12345", 0, 10, {0, 0, 0}, {0, 0, 0}},
    {u"  12", 2, 10, {0, 0, 0}, {0, 0, 0}},
    {u"-12", 1, 10, {0, M, 0}, {0, M, 0}},
    {u"0x1F", 1, 0, {0, 0, 1}, {0, 0, 1}},
    {u"0x1F", 2, 0, {0, 0, 1}, {0, 0, 1}},
    {u"0x1F", 3, 0, {1, 0, 3}, {1, 0, 3}},
    {u"0x1F", 1, 16, {0, 0, 1}, {0, 0, 1}},
    {u"12\0" u"34", VSE, 10, {12, 0, 2}, {12, 0, 2}},
    // bases the reader does not know
    {u"11", VSE, 1, {0, 0, 0}, {0, 0, 0}},
    {u"11", VSE, 37, {0, 0, 0}, {0, 0, 0}},
    {u"11", VSE, -2, {0, 0, 0}, {0, 0, 0}},
};

TEST(PretvoriVStevilo, Table) {
  for (const NumberCase& c : kStevila) {
    // The trace names the row by its index, found by subtracting the table's start from the row's
    // address.
    SCOPED_TRACE(testing::Message() << "text #" << (&c - kStevila) << " base " << c.osnova
                                    << " n " << c.n);
    // The flags start at 0xFF, so the check proves that the reader sets them outright rather than
    // only adding bits.
    BYTE z = 0xFF;
    // The end pointer starts null, so the check proves that the reader writes it.
    const char16_t* konec = nullptr;
    // On overflow the reader keeps the value reached before the digit that does not fit and goes
    // on over the remaining digits. In "18446744073709551616" the 64-bit form stops at
    // 1844674407370955161 and the 32-bit form at 1844674407, because the next digit overflows
    // each. Both still end after all 20 digits.
    EXPECT_EQ(PretvoriVStevilo(c.besedilo, c.n, c.osnova, z, &konec), c.b64.vrednost);
    EXPECT_EQ(z, c.b64.zastavice);
    EXPECT_EQ(konec - c.besedilo, c.b64.porabljeno);
    z = 0xFF;
    // The same call without an end pointer must give the same value and flags.
    EXPECT_EQ(PretvoriVStevilo(c.besedilo, c.n, c.osnova, z), c.b64.vrednost);
    EXPECT_EQ(z, c.b64.zastavice);

    z = 0xFF;
    konec = nullptr;
    EXPECT_EQ(PretvoriVStevilo32(c.besedilo, c.n, c.osnova, z, &konec), c.b32.vrednost);
    EXPECT_EQ(z, c.b32.zastavice);
    EXPECT_EQ(konec - c.besedilo, c.b32.porabljeno);
  }
}

// ---------------------------------------------------------------- signs

TEST(PredznacenoStevilo, Table) {
  constexpr std::int64_t MAX64 = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t MIN64 = std::numeric_limits<std::int64_t>::min();
  constexpr std::int32_t MAX32 = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t MIN32 = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::uint64_t vrednost;
    BYTE zastavice;
    std::int64_t s64;
    std::int32_t s32;
  };
  // The magnitude takes its sign from M and is clamped to the signed range, and P gives the limit
  // on that side whatever the value. So 9223372036854775808 clamps to MAX64 without M and is
  // exactly MIN64 with it. In the same way, the 32-bit form clamps 2147483648 to MAX32, or to
  // MIN32 with M.
  const Case cases[] = {
      {0, 0, 0, 0},
      {5, 0, 5, 5},
      {5, M, -5, -5},
      {1, M, -1, -1},
      {0, M, 0, 0},
      {2147483647, 0, 2147483647, MAX32},
      {2147483647, M, -2147483647, -MAX32},
      {2147483648u, 0, 2147483648, MAX32},
      {2147483648u, M, -2147483648LL, MIN32},
      {2147483649u, M, -2147483649LL, MIN32},
      {4294967295u, 0, 4294967295LL, MAX32},
      {4294967295u, M, -4294967295LL, MIN32},
      {9223372036854775807u, 0, MAX64, MAX32},
      {9223372036854775807u, M, -MAX64, MIN32},
      {9223372036854775808u, 0, MAX64, MAX32},
      {9223372036854775808u, M, MIN64, MIN32},
      {9223372036854775809u, M, MIN64, MIN32},
      {18446744073709551615u, 0, MAX64, MAX32},
      {18446744073709551615u, M, MIN64, MIN32},
      {0, P, MAX64, MAX32},
      {123, P, MAX64, MAX32},
      {123, M | P, MIN64, MIN32},
      {0xFF, 0xFC, 0xFF, 0xFF},  // other bits are ignored
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PredznacenoStevilo(c.vrednost, c.zastavice), c.s64)
        << c.vrednost << " " << int{c.zastavice};
    EXPECT_EQ(PredznacenoStevilo32(c.vrednost, c.zastavice), c.s32)
        << c.vrednost << " " << int{c.zastavice};
  }
}

TEST(PredznacenoStevilo, ReadFromText) {
  struct Case {
    const char16_t* besedilo;
    int osnova;
    std::int64_t s64;
    std::int32_t s32;
  };
  const Case cases[] = {
      {u"-5", 10, -5, -5},
      {u"-1", 10, -1, -1},
      {u" +42", 10, 42, 42},
      {u"-0", 10, 0, 0},
      {u"-9223372036854775808", 10, std::numeric_limits<std::int64_t>::min(),
       std::numeric_limits<std::int32_t>::min()},
      {u"-9223372036854775809", 10, std::numeric_limits<std::int64_t>::min(),
       std::numeric_limits<std::int32_t>::min()},
      {u"9223372036854775807", 10, std::numeric_limits<std::int64_t>::max(),
       std::numeric_limits<std::int32_t>::max()},
      {u"99999999999999999999", 10, std::numeric_limits<std::int64_t>::max(),
       std::numeric_limits<std::int32_t>::max()},
      {u"-99999999999999999999", 10, std::numeric_limits<std::int64_t>::min(),
       std::numeric_limits<std::int32_t>::min()},
      {u"-2147483648", 10, -2147483648LL, std::numeric_limits<std::int32_t>::min()},
      {u"2147483647", 10, 2147483647, 2147483647},
      {u"-0x80000000", 0, -2147483648LL, std::numeric_limits<std::int32_t>::min()},
      {u"0x7FFFFFFF", 16, 0, 2147483647},
  };
  for (const Case& c : cases) {
    BYTE z = 0;
    // With base 16 the 64-bit reader stops "0x7FFFFFFF" at the x, so that row expects 0 here and
    // 2147483647 from the 32-bit reader.
    std::uint64_t v = PretvoriVStevilo(c.besedilo, VSE, c.osnova, z);
    EXPECT_EQ(PredznacenoStevilo(v, z), c.s64);
    // The flags are not reset between the two reads, because the reader overwrites them, as the
    // table test checks.
    std::uint32_t v32 = PretvoriVStevilo32(c.besedilo, VSE, c.osnova, z);
    EXPECT_EQ(PredznacenoStevilo32(v32, z), c.s32);
  }
}

TEST(PredznacenoStevilo, LowBitsForAnUnsignedSlot) {
  struct Case {
    const char16_t* besedilo;
    std::uint32_t dword;
  };
  // The sign is applied in 64 bits and the low 32 bits are kept. "-5" becomes -5, and so
  // 0xFFFFFFFB. "4294967296" overflows the 32-bit reader and clamps to MAX64, keeping 0xFFFFFFFF.
  // "-4294967296" clamps to MIN64, whose low 32 bits are 0.
  const Case cases[] = {
      {u"0xFFFFFFFF", 0xFFFFFFFFu}, {u"4294967295", 0xFFFFFFFFu}, {u"-5", 0xFFFFFFFBu},
      {u"-1", 0xFFFFFFFFu},         {u"4294967296", 0xFFFFFFFFu}, {u"-4294967296", 0},
      {u"17", 17},
  };
  for (const Case& c : cases) {
    BYTE z = 0;
    std::uint32_t v = PretvoriVStevilo32(c.besedilo, VSE, 0, z);
    EXPECT_EQ(static_cast<std::uint32_t>(PredznacenoStevilo(v, z)), c.dword);
  }
}

}  // namespace

TEST(SestaviZnak, LetterAndCombiningMark) {
  const struct {
    char16_t crka, oznaka, izid;
  } primeri[] = {
      {u'i', 0x0301, u'\u00ED'}, {u'E', 0x0300, u'\u00C8'}, {u'o', 0x0302, u'\u00F4'},
      {u'u', 0x0308, u'\u00FC'}, {u'r', 0x0301, u'\u0155'}, {u'c', 0x0301, u'\u0107'},
      {u'c', 0x030C, u'\u010D'}, {u'Z', 0x030C, u'\u017D'},
      // No precomposed letter in the table: the mark stands alone.
      {u'a', 0x030C, 0}, {u'k', 0x0301, 0}, {u'a', 0x0311, 0}, {u'a', u'b', 0},
  };
  // SestaviZnak joins a letter and a combining mark into one precomposed unit, and gives 0 when it
  // has no such pair.
  for (const auto& p : primeri) EXPECT_EQ(SestaviZnak(p.crka, p.oznaka), p.izid) << int(p.crka);
  EXPECT_TRUE(JeMehkiVezaj(0x00AD));
  // 0x0301 is accepted as a combining mark, while 0x0370 is not.
  EXPECT_TRUE(JeKombiniranaOznaka(0x0301));
  EXPECT_FALSE(JeKombiniranaOznaka(0x0370));
}
