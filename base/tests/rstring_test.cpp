/*
 * Tests the string templates RNizU, RNizA and RNizF. Capacity always counts the terminator.
 * Appending grows the buffer in steps of 128, while setting and formatting fit it exactly. The
 * tests also cover reading from the string's own buffer, formats in error, code-page conversions
 * and reading string-table resources. RNizTest clears injected allocation failures in TearDown, so
 * a FailNextAllocation cannot leak into the next test. PreberiVirTest builds an in-memory module
 * with two string-table blocks before each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/rstring.h"
#include "platform/fault_injection.h"
#include "platform/module.h"

namespace {

using namespace std::literals;

class RNizTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }
};

TEST_F(RNizTest, NewStringsAndTheirCapacities) {
  RNizU prazen;
  EXPECT_EQ(prazen.Kapaciteta(), 1u);
  EXPECT_EQ(prazen.Dolzina(), 0u);
  EXPECT_EQ(prazen[0], 0);
  RNizF fonemi;
  EXPECT_EQ(fonemi.Kapaciteta(), 1u);
  // A requested capacity of 40 gives 41, which leaves room for the terminator.
  RNizA s_kapaciteto(std::uint64_t{40});
  EXPECT_EQ(s_kapaciteto.Kapaciteta(), 41u);

  // Only the first three characters are taken, and the buffer fits them exactly.
  RNizU besedilo(u"abcdef", 3);
  EXPECT_EQ(besedilo.Pogled(), u"abc");
  EXPECT_EQ(besedilo.Kapaciteta(), 4u);
  RNizU dolg(u"x");
  for (int i = 0; i < 50; ++i) dolg.DodajZnak(u'y');
  RNizU kopija(dolg);
  EXPECT_EQ(kopija.Pogled(), dolg.Pogled());
  // A copy is fitted to its length, 51 characters plus the terminator, and does not take the
  // source's appending slack.
  EXPECT_EQ(kopija.Kapaciteta(), 52u);
}

TEST_F(RNizTest, RezervirajExactAndRounded) {
  struct Korak {
    std::uint64_t n;
    bool natancno;
    std::uint64_t kapaciteta;
  };
  // Rounded reserves give the smallest multiple of 128 above n and never shrink, so 5 after 256
  // stays at 256. Exact reserves give n + 1 and can shrink the buffer.
  const Korak koraki[] = {{1, false, 128}, {127, false, 128}, {128, false, 256},
                          {5, false, 256}, {299, true, 300}, {5, true, 6}};
  RNizU niz;
  for (const Korak& k : koraki) {
    EXPECT_EQ(niz.Rezerviraj(k.n, k.natancno), 0);
    EXPECT_EQ(niz.Kapaciteta(), k.kapaciteta) << k.n;
  }
  RNizA deset("0123456789");
  // Shrinking below the text truncates it and writes the terminator at the new end.
  deset.Rezerviraj(3, true);
  EXPECT_EQ(deset.Pogled(), "012");
  EXPECT_EQ(deset.Kapaciteta(), 4u);
  EXPECT_EQ(deset[3], 0);
}

TEST_F(RNizTest, AppendingGrowsInStepsOf128) {
  RNizU niz;
  for (int i = 0; i < 200; ++i) niz.Dodaj(u"a");
  EXPECT_EQ(niz.Dolzina(), 200u);
  EXPECT_EQ(niz.Kapaciteta(), 256u);
  RNizA a;
  for (int i = 0; i < 127; ++i) a.DodajZnak('z');
  EXPECT_EQ(a.Kapaciteta(), 128u);
  // The 128th character needs a 129th element for the terminator, so the buffer goes to 256.
  a.DodajZnak('z');
  EXPECT_EQ(a.Kapaciteta(), 256u);
}

TEST_F(RNizTest, NastaviStopsAtTheTerminatorAndNeverShrinks) {
  RNizU niz(std::uint64_t{100});
  // Copying stops at the embedded zero, so two characters are taken, and the capacity of 101 is
  // kept.
  EXPECT_EQ(niz.Nastavi(u"ab\0cd", 5), 2u);
  EXPECT_EQ(niz.Kapaciteta(), 101u);
  EXPECT_EQ(niz.Nastavi(u"abcdefgh", 4), 4u);
  EXPECT_EQ(niz.Pogled(), u"abcd");
  RNizU majhen;
  majhen.Nastavi(u"dolgo besedilo");
  EXPECT_EQ(majhen.Kapaciteta(), 15u);
  majhen.Nastavi(niz);
  EXPECT_EQ(majhen.Pogled(), u"abcd");
  EXPECT_EQ(majhen.Kapaciteta(), 15u);
  // Setting a string from itself leaves its text intact.
  majhen.Nastavi(majhen);
  EXPECT_EQ(majhen.Pogled(), u"abcd");
  EXPECT_EQ(majhen.Dodaj(u"xyz", 0), 4u);
  // The count of 9 is cut short by the zero after "xy", so only two characters are added.
  EXPECT_EQ(majhen.Dodaj(u"xy\0z", 9), 6u);
  EXPECT_EQ(majhen.Pogled(), u"abcdxy");
}

TEST_F(RNizTest, SourcesInsideTheOwnBufferSurviveAMove) {
  RNizA niz("abcdefgh");
  ASSERT_EQ(niz.Kapaciteta(), 9u);
  // The buffer grows while its own text is the source, and the text is still copied whole.
  niz.Dodaj(niz.Podatki());  // the buffer moves while the source is read
  EXPECT_EQ(niz.Pogled(), "abcdefghabcdefgh");
  niz.Nastavi(niz.Podatki() + 4, 3);
  EXPECT_EQ(niz.Pogled(), "efg");
  niz.Dodaj(niz.Podatki() + 1, 2);
  EXPECT_EQ(niz.Pogled(), "efgfg");
  niz.Oblikuj("%s-%s", niz.Podatki(), niz.Podatki() + 3);
  EXPECT_EQ(niz.Pogled(), "efgfg-fg");
  std::uint64_t dolzina = niz.Dolzina();
  niz.DodajOblikovano("[%s]", niz.Podatki());
  EXPECT_EQ(niz.Pogled(), "efgfg-fg[efgfg-fg]");
  // The result is the old text, the brackets and the old text again: 8 * 2 + 2 = 18.
  EXPECT_EQ(niz.Dolzina(), dolzina * 2 + 2);
}

TEST_F(RNizTest, OblikujFitsTheBufferToTheResult) {
  RNizU niz;
  std::u16string tristo(300, u'x');
  // Formatting fits the buffer to the result, so 300 characters need 301 elements. A shorter
  // result later shrinks the buffer to 2.
  EXPECT_EQ(niz.Oblikuj(u"%s", tristo.c_str()), 300u);
  EXPECT_EQ(niz.Kapaciteta(), 301u);
  EXPECT_EQ(niz[300], 0);
  EXPECT_EQ(niz.Oblikuj(u"%d", 7), 1u);
  EXPECT_EQ(niz.Kapaciteta(), 2u);
  // Builds an already-formatted string through the Oblikovano tag.
  RNizOP<char16_t> op(Oblikovano, u"%s=%I32u", u"n", 5u);
  EXPECT_EQ(op.Pogled(), u"n=5");
}

TEST_F(RNizTest, DodajOblikovanoGrowsLikeAppending) {
  struct Primer {
    std::uint64_t zacetek;   // length before
    std::uint64_t kapaciteta;
    std::uint64_t dodano;    // formatted length
    std::uint64_t koncna;
  };
  const Primer primeri[] = {
      {0, 1, 0, 1},        // nothing to add
      {0, 1, 1, 128},      // would fill the buffer exactly
      {0, 1, 300, 512},    // room 1, then 256, then 512
      {10, 128, 50, 128},  // fits
      {10, 128, 118, 256}, // fills exactly
      {0, 301, 300, 301},
  };
  for (const Primer& p : primeri) {
    // Constructing with kapaciteta - 1 yields exactly kapaciteta elements.
    RNizU niz(std::uint64_t{p.kapaciteta - 1});
    niz.Nastavi(std::u16string(p.zacetek, u'a').c_str());
    ASSERT_EQ(niz.Kapaciteta(), p.kapaciteta);
    std::u16string dodatek(p.dodano, u'b');
    EXPECT_EQ(niz.DodajOblikovano(u"%s", dodatek.c_str()), p.zacetek + p.dodano);
    // Growth follows the appending rule. Ten plus 118 gives 128 characters, which need 129
    // elements and so 256.
    EXPECT_EQ(niz.Kapaciteta(), p.koncna) << p.zacetek << "+" << p.dodano;
    EXPECT_EQ(niz.Pogled(), std::u16string(p.zacetek, u'a') + dodatek);
  }
}

TEST_F(RNizTest, AFormatInErrorLeavesNoHalfMadeText) {
  RNizU niz(u"ostane");
  // With the argument for %s missing, DodajOblikovano leaves the text and returns its old length,
  // while Oblikuj empties the string.
  EXPECT_EQ(niz.DodajOblikovano(u"%d %s", 1), 6u);
  EXPECT_EQ(niz.Pogled(), u"ostane");
  EXPECT_EQ(niz.Oblikuj(u"%d %s", 1), 0u);
  EXPECT_EQ(niz.Dolzina(), 0u);
  // The checked forms write the text anyway. After "1 %s" the length goes from 4 to 6, two more
  // units for the two-unit format.
  EXPECT_EQ(niz.OblikujPreverjeno(u"%d %s", 1), 4u);
  EXPECT_EQ(niz.Pogled(), u"1 %s");
  EXPECT_EQ(niz.DodajOblikovanoPreverjeno(u"%n"), 6u);
}

TEST_F(RNizTest, AnExhaustedHeapLosesNothing) {
  RNizU niz(u"vsebina");
  const char16_t* pred = niz.Podatki();
  plat::test::FailNextAllocation();
  // A failed reserve returns NAP_POMNILNIK and keeps both the buffer and its text.
  EXPECT_EQ(niz.Rezerviraj(500, false), NAP_POMNILNIK);
  EXPECT_EQ(niz.Podatki(), pred);
  EXPECT_EQ(niz.Pogled(), u"vsebina");

  plat::test::FailNextAllocation();
  // Dodaj returns the data pointer, and after a failed grow the text is unchanged.
  EXPECT_EQ(niz.Dodaj(u" in se več"), niz.Podatki());
  EXPECT_EQ(niz.Pogled(), u"vsebina");
  plat::test::FailNextAllocation();
  niz.Oblikuj(u"%s%s", u"dolgo", u"besedilo");
  EXPECT_EQ(niz.Pogled(), u"vsebina");
  plat::test::FailNextAllocation();
  niz.DodajOblikovano(u"%s", std::u16string(200, u'x').c_str());
  EXPECT_EQ(niz.Pogled(), u"vsebina");

  // A string whose first buffer could not be had is empty and usable.
  plat::test::FailNextAllocation();
  // A string whose first buffer failed still has capacity 1 and a terminator, and later writes
  // grow it.
  RNizU brez;
  EXPECT_EQ(brez.Dolzina(), 0u);
  EXPECT_EQ(brez.Kapaciteta(), 1u);
  EXPECT_EQ(brez[0], 0);
  brez.Nastavi(u"");
  brez.Dodaj(u"zdaj gre");
  EXPECT_EQ(brez.Pogled(), u"zdaj gre");
  RNizA izvor("x");
  plat::test::FailNextAllocation();
  // A copy whose buffer cannot be allocated comes out empty instead of failing.
  RNizA kopija(izvor);
  EXPECT_EQ(kopija.Dolzina(), 0u);
}

TEST_F(RNizTest, PrilagodiDolzinoAfterASystemCallWroteTheBuffer) {
  RNizU niz(std::uint64_t{20});
  const std::u16string_view zapisano = u"pot\0smet"sv;
  std::copy(zapisano.begin(), zapisano.end(), niz.Podatki());
  // Scans at most 20 units for a zero, finds one after "pot", and fits the buffer to 3 + 1.
  EXPECT_EQ(niz.PrilagodiDolzino(20), 3u);
  EXPECT_EQ(niz.Pogled(), u"pot");
  EXPECT_EQ(niz.Kapaciteta(), 4u);

  RNizA polno(std::uint64_t{3});
  std::copy_n("abcd", 4, polno.Podatki());  // fills all four elements
  // No zero lies within the four written units. The length becomes 4 and the buffer grows to 5 to
  // hold a terminator.
  EXPECT_EQ(polno.PrilagodiDolzino(1000), 4u);
  EXPECT_EQ(polno.Pogled(), "abcd");
  EXPECT_EQ(polno.Kapaciteta(), 5u);
  // A count below the text length truncates the text to that count.
  EXPECT_EQ(polno.PrilagodiDolzino(2), 2u);
  EXPECT_EQ(polno.Pogled(), "ab");
}

TEST_F(RNizTest, CodePageConversions) {
  EXPECT_EQ(RNizA(u"\u010D").Pogled(), "\xE8");
  // A character with no single-byte form becomes '?', and that '?' stays when the text is
  // converted back.
  RNizA a(u"Ljubljana, čez 5 € — ñ");
  EXPECT_EQ(a.Pogled(), "Ljubljana, \xE8" "ez 5 \x80 \x97 ?");
  EXPECT_EQ(a.Kapaciteta(), a.Dolzina() + 1);
  RNizU u(a.Podatki());
  EXPECT_EQ(u.Pogled(), u"Ljubljana, čez 5 € — ?");

  RNizU niz;
  // The count limits the bytes read, so only two source bytes become two characters.
  EXPECT_EQ(niz.NastaviIzKodneStrani("\x8E" "aba", 2, KS_1250), 2u);
  EXPECT_EQ(niz.Pogled(), u"Ža");
  // Two UTF-8 bytes form one character, and the count of 100 stops at the terminator, which gives
  // 3 characters.
  EXPECT_EQ(niz.NastaviIzKodneStrani("\xC5\xBE" "ep", 100, KS_UTF8), 3u);
  EXPECT_EQ(niz.Pogled(), u"žep");
  EXPECT_EQ(niz.NastaviIzKodneStrani("abc", 3, KS_ANSI), 3u);
  // The plain number 437 yields 0 and empties the string.
  EXPECT_EQ(niz.NastaviIzKodneStrani("abc", 3, 437), 0u);
  EXPECT_EQ(niz.Dolzina(), 0u);
}

class PreberiVirTest : public RNizTest {
 protected:
  void SetUp() override {
    const std::u16string_view blok1[] = {u"nič", u"ena"};
    // Block n holds ids (n - 1) * 16 to (n - 1) * 16 + 15, so block 2 starts at id 16.
    modul_.AddResource(plat::RT_STRING, 1, kSl, plat::BuildStringTableBlock(blok1));
    const std::u16string_view blok2[] = {u"šestnajst", u"sedemnajst", u"", u"z ničlo\0"sv};
    modul_.AddResource(plat::RT_STRING, 2, kSl, plat::BuildStringTableBlock(blok2));
  }
  static constexpr LANGID kSl = 0x0424;
  plat::MemoryModule modul_;
};

TEST_F(PreberiVirTest, ReadsEntriesOfTheRightBlock) {
  // Id 17 is entry 1 of block 2.
  EXPECT_EQ(RNizU(&modul_, 17, kSl).Pogled(), u"sedemnajst");
  EXPECT_EQ(RNizU(&modul_, 1, kSl).Pogled(), u"ena");
  EXPECT_EQ(RNizA(&modul_, 16, kSl).Pogled(), "\x9A" "estnajst");
  EXPECT_EQ(RNizU(&modul_, 19, kSl).Pogled(), u"z ničlo");  // a stored final zero is dropped
  RNizU niz(u"prej");
  // Each failing read returns 0 and empties the string. An empty entry, another language, an
  // absent block and a null module all fail this way.
  EXPECT_EQ(niz.PreberiVir(&modul_, 18, kSl), 0u);         // empty entry
  EXPECT_EQ(niz.PreberiVir(&modul_, 1, 0x0409), 0u);       // no fallback language
  EXPECT_EQ(niz.PreberiVir(&modul_, 40, kSl), 0u);         // no block
  EXPECT_EQ(niz.PreberiVir(nullptr, 1, kSl), 0u);
  EXPECT_EQ(niz.Dolzina(), 0u);
}

TEST_F(PreberiVirTest, MalformedBlocksReadAsMissingStrings) {
  // Entry 0 has length zero. Entry 1 claims more units than the block holds, so id 33 and the ids
  // after it in block 3 read as missing.
  std::vector<BYTE> predolg = {0, 0, 0xFF, 0x7F, 'a', 0};  // entry 1 claims 32767 units
  modul_.AddResource(plat::RT_STRING, 3, kSl, predolg);
  std::vector<BYTE> odrezan = {3, 0, 'a', 0, 'b'};          // entry 0 cut mid-unit
  modul_.AddResource(plat::RT_STRING, 4, kSl, odrezan);
  std::vector<BYTE> kratek = {0};                            // not even one length
  modul_.AddResource(plat::RT_STRING, 5, kSl, kratek);
  // Ids 33, 34 and 40 fall in block 3, id 48 in block 4, and ids 64 and 79 in block 5.
  for (UINT id : {33u, 34u, 40u, 48u, 64u, 79u}) {
    RNizU niz(u"x");
    EXPECT_EQ(niz.PreberiVir(&modul_, id, kSl), 0u) << id;
  }
}

}  // namespace
