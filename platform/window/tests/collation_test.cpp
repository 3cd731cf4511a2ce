// The collation of sorted lists: each marked letter sorts with its own
// base letter (the marks and the case decide only between otherwise equal
// texts), and Slovene puts č, š and ž after c, s and z.
#include <gtest/gtest.h>

#include "platform/utf8.h"
#include "platform/window/property_sheet.h"

namespace {

using plat::okna::PrimerjajPoJeziku;

TEST(Razvrscanje, EachMarkedLetterSortsWithItsOwnBase) {
  struct Primer {
    std::u16string a, b;
    LANGID jezik;
    int izid;
  };
  const Primer primeri[] = {
      {u"Rom\u00e2n\u0103", u"Romanz", 0x0409, -1},   // â as a, then ă with a, before z
      {u"\u0130stanbul", u"Ankara", 0x0409, 1},       // İ with i, after A
      {u"\u0130stanbul", u"Izmir", 0x0409, -1},       // ... and before Iz
      {u"\u0189a", u"e", 0x0409, -1},                 // Ɖ with d (its lower case ɖ past the table)
      {u"\u018Aa", u"e", 0x0409, -1},                 // Ɗ with d
      {u"\u0253a", u"c", 0x0409, -1},                 // ɓ with b, as Ɓ
      {u"\u0257a", u"e", 0x0409, -1},                 // ɗ with d, as Ɗ
      {u"\u0256z", u"\u0189a", 0x0409, 1},            // ɖ and Ɖ alike: the next letter decides
      {u"\u2c65", u"b", 0x0409, -1},                  // ⱥ with a, as Ⱥ
      {u"\u01FEa", u"p", 0x0409, -1},                 // Ǿ through ø to o
      {u"\u0218tefan", u"Tudor", 0x0409, -1},         // Ș with S
      {u"\u021bara", u"ua", 0x0409, -1},              // ț with t
      {u"\u0178a", u"Za", 0x0409, -1},                // Ÿ with Y, not with Ź
      {u"\u0101", u"b", 0x0409, -1},                  // ā with a
      {u"\u0142a", u"m", 0x0409, -1},                 // ł with l
      {u"\u0159ez", u"s", 0x0409, -1},                // ř with r
      {u"\u00e9", u"e", 0x0409, 1},                   // equal letters: the mark after
      {u"\u010da", u"cb", 0x0409, -1},                // English: č with c
      {u"cz", u"\u010da", 0x0424, -1},                // Slovene: č after every c
      {u"\u010dz", u"d", 0x0424, -1},                 // ... and before d
      {u"\u0161", u"\u015b", 0x0424, 1},              // ś is an s, š its own letter
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(plat::Utf8FromUtf16(p.a) + " " + std::to_string(p.jezik));
    EXPECT_EQ(PrimerjajPoJeziku(p.a, p.b, p.jezik), p.izid);
    EXPECT_EQ(PrimerjajPoJeziku(p.b, p.a, p.jezik), -p.izid);
  }
}

}  // namespace
