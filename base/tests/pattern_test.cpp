/*
 * Exercises the pattern elements: counted text comparison, a saturating multiply-and-add, the leaf
 * elements (mask, string, blank) and the combinators (sequence, alternation, alternation of
 * strings, repetition), over char16_t and char text. Each element keeps its last span in m_Zacetek
 * and m_Konec. A match at p records the matched range, a failure at p records {p+1, p}, and a
 * reset records {1, 0}. Parents pass one text, end and flag word down to their children and reset
 * them on failure. Texts sit in heap blocks of exact size, so a sanitizer catches any read past
 * the end. Allocation faults are armed through the platform test hooks, and the fixture clears
 * them after each test.
 */
#include "base/pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fault_injection.h"

namespace {

using Razpon = std::pair<std::uint64_t, std::uint64_t>;

// Turns an element's recorded span into a pair, so that EXPECT_EQ can compare it and print it
// whole.
template <class T>
Razpon Span(const RRegElementP<T>& el) {
  return {el.m_Zacetek, el.m_Konec};
}

// The span of an element that has never matched or has just been reset. Its start lies after its
// end, like a failure span, but it names no position.
constexpr Razpon PONASTAVLJEN{1, 0};

// The text in a heap block of exactly its length, without a terminator, so
// that AddressSanitizer reports any read at or after the end.
template <class T>
class Tocno {
 public:
  // Allocates exactly size() units and no terminator. memcpy is skipped for an empty view because
  // the view's data pointer may then be null.
  explicit Tocno(std::basic_string_view<T> besedilo)
      : m_Enote(new T[besedilo.size()]), m_N(besedilo.size()) {
    if (!besedilo.empty()) std::memcpy(m_Enote.get(), besedilo.data(), besedilo.size() * sizeof(T));
  }
  const T* Podatki() const { return m_Enote.get(); }
  // The element is given this length as its end e, so it never needs a terminator to stop.
  std::uint64_t N() const { return m_N; }

 private:
  // Owns the copied units, which are freed with the Tocno object.
  std::unique_ptr<T[]> m_Enote;
  std::uint64_t m_N;
};
using TocnoU = Tocno<char16_t>;

// Asks an element at p with the text's own end.
template <class T>
bool Ujemi(RRegElementP<T>& el, const Tocno<T>& t, std::uint64_t p, std::uint32_t zast = 0) {
  // Passes the block's own length as the end, so every element is bounded by the text it was
  // given. The flags default to none.
  return el.Ujemi(t.Podatki(), p, t.N(), zast);
}

// Clearing faults after every test means that a fault armed but never consumed cannot make an
// allocation fail in a later test.
class PatternTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }
};

// ------------------------------------------------------- counted comparison

TEST(PrimerjajOdseka, WalksUpToCountsAndTerminators) {
  // Two counted texts and the expected results of the exact and the case-folded comparison.
  struct Primer {
    std::u16string_view a;
    std::uint64_t na;
    std::u16string_view b;
    std::uint64_t nb;
    std::int64_t tocno, brezVelikosti;
  };
  using namespace std::string_view_literals;
  // The expected value is one more than the index of the first differing position, negative when a
  // is smaller. Reaching a count or a zero unit counts as an end. For "abc"/"abd" they differ at
  // index 2, giving -3. For "ab\0xy"/"ab" both end at index 2, giving 0.
  const Primer primeri[] = {
      {u"abc", 3, u"abd", 3, -3, -3},
      {u"abc", 3, u"ab", 2, 3, 3},
      {u"ab", 2, u"abc", 3, -3, -3},
      {u"ab\0xy"sv, 5, u"ab", 2, 0, 0},
      {u"abc", 3, u"abc", 3, 0, 0},
      {u"abX", 3, u"abx", 3, -3, 0},
      {u"abx", 3, u"abY", 3, 3, -3},
      {u"\u01D1", 1, u"\u01D2", 1, -1, 0},
      {u"\uE005", 1, u"\uE004", 1, 1, 0},
      // A common terminator ends both texts: what lies behind is no text.
      {u"ab\0x"sv, 4, u"ab\0y"sv, 4, 0, 0},
      // A text that ends earlier is the smaller.
      {u"a\0"sv, 2, u"ab", 2, -2, -2},
      {u"ab", 2, u"a\0"sv, 2, 2, 2},
      {u"", 0, u"", 0, 0, 0},
      {u"", 0, u"a", 1, -1, -1},
      {u"a", 1, u"", 0, 1, 1},
      // Units compare unsigned.
      {u"\uFFFF", 1, u"a", 1, 1, 1},
      // Only the first na units of a count: the rest of b decides.
      {u"abc", 2, u"abc", 3, -3, -3},
      {u"abc", 2, u"ab\0"sv, 3, 0, 0},
  };
  // Each text is copied to an exact block, so a read past its count fails under the sanitizer
  // instead of passing silently.
  for (const Primer& p : primeri) {
    Tocno<char16_t> a(p.a), b(p.b);
    EXPECT_EQ(PrimerjajOdseka(a.Podatki(), p.na, b.Podatki(), p.nb), p.tocno)
        << std::string(p.a.begin(), p.a.end()) << " / " << std::string(p.b.begin(), p.b.end());
    EXPECT_EQ(PrimerjajOdsekaBrezVelikosti(a.Podatki(), p.na, b.Podatki(), p.nb), p.brezVelikosti)
        << std::string(p.a.begin(), p.a.end()) << " / " << std::string(p.b.begin(), p.b.end());
  }
  // A null text behaves as an empty one whatever its count: null against "a" gives -1, as ""
  // against "a" does, and two nulls compare equal.
  EXPECT_EQ(PrimerjajOdseka(nullptr, 5, u"a", 1), -1);
  EXPECT_EQ(PrimerjajOdseka(u"a", 1, nullptr, 5), 1);
  EXPECT_EQ(PrimerjajOdsekaBrezVelikosti(nullptr, 5, nullptr, 5), 0);
}

// ------------------------------------------------------------ overflow helper

TEST(PomnoziInPristej, SaturatesAndRemembersOverflow) {
  // The inputs v, f and d, the overflow flag before the call, the expected saturated result and
  // the flag after the call.
  struct Primer {
    std::uint64_t v, f, d;
    BYTE pred;
    std::uint64_t rezultat;
    BYTE po;
  };
  // 1844674407370955161*10+5 is exactly UINT64_MAX, so it fits and the flag stays 0. Adding 6 goes
  // one past, and 1844674407370955162*10 overflows in the product itself.
  const Primer primeri[] = {
      {12, 10, 3, 0, 123, 0},
      {1844674407370955161u, 10, 5, 0, UINT64_MAX, 0},
      {1844674407370955161u, 10, 6, 0, UINT64_MAX, 1},  // the addition overflows
      {1844674407370955162u, 10, 0, 0, UINT64_MAX, 1},  // the product overflows
      {UINT64_MAX, 1, 0, 0, UINT64_MAX, 0},
      {5, 10, 0, 1, UINT64_MAX, 1},  // once overflowed, always the largest value
  };
  // prek is an in-out flag. Overflow sets it, nothing clears it, and a set flag forces UINT64_MAX
  // even for 5*10.
  for (const Primer& p : primeri) {
    BYTE prek = p.pred;
    EXPECT_EQ(PomnoziInPristej(p.v, p.f, p.d, prek), p.rezultat) << p.v << " " << p.d;
    EXPECT_EQ(prek, p.po) << p.v << " " << p.d;
  }
  // Reading 2^64 digit by digit: the value does not come back into range.
  BYTE prek = 0;
  std::uint64_t v = 0;
  // Each digit multiplies by ten and adds. After the digits of 2^64, the trailing zeros keep the
  // result at the maximum with the flag still set.
  for (char c : std::string("18446744073709551616000")) v = PomnoziInPristej(v, 10, c - '0', prek);
  EXPECT_EQ(prek, 1);
  EXPECT_EQ(v, UINT64_MAX);
}

// ------------------------------------------------------------------ leaves

TEST(RegLeaves, ResetStateAndFailureSpans) {
  RRegElMaskaP<char16_t> maska(u"a");
  RRegElNizP<char16_t> niz(u"ab");
  RRegElPresledekP<char16_t> presledek;
  RRegElementP<char16_t>* listi[] = {&maska, &niz, &presledek};
  // The positions are 0 to 3 and the end is 4. Only position 2 is a blank, and only position 0 is
  // an 'a'.
  TocnoU t(u"ab x");
  for (RRegElementP<char16_t>* l : listi) {
    EXPECT_EQ(Span(*l), PONASTAVLJEN);
    EXPECT_FALSE(l->Ujema());
    // Fail at 3 ("x" fits none of them): start after end.
    EXPECT_FALSE(Ujemi(*l, t, 3));
    // A failure at p records {p+1, p}. Here p is 3, so the span is {4, 3}.
    EXPECT_EQ(Span(*l), Razpon(4, 3));
    // At the end of the text every leaf fails.
    EXPECT_FALSE(Ujemi(*l, t, 4));
    EXPECT_EQ(Span(*l), Razpon(5, 4));
    // A position beyond the end fails without reading.
    EXPECT_FALSE(Ujemi(*l, t, 9));
    EXPECT_EQ(Span(*l), Razpon(10, 9));
    // At the largest position p+1 would wrap, so only start-after-end is required of the failure
    // span.
    EXPECT_FALSE(l->Ujemi(t.Podatki(), UINT64_MAX, 4, 0));
    EXPECT_GT(l->m_Zacetek, l->m_Konec);
    // A null text has nothing to match.
    EXPECT_FALSE(l->Ujemi(nullptr, 0, 4, 0));
  }
  // The successes follow: one unit for the mask, two for the string, and the blank at 2.
  EXPECT_TRUE(Ujemi(maska, t, 0));
  EXPECT_EQ(Span(maska), Razpon(0, 1));
  EXPECT_EQ(maska.Dolzina(), 1u);
  maska.Ponastavi();
  EXPECT_EQ(Span(maska), PONASTAVLJEN);
  // Reset also returns the set index to -1, not just the span.
  EXPECT_EQ(maska.m_Indeks, -1);
  EXPECT_TRUE(Ujemi(niz, t, 0));
  EXPECT_EQ(Span(niz), Razpon(0, 2));
  EXPECT_TRUE(Ujemi(presledek, t, 2));
  EXPECT_EQ(Span(presledek), Razpon(2, 3));
}

TEST(RegLeaves, Mask) {
  // Each case gives a set, a negation flag, a one-unit text, flags, the expected answer and the
  // expected index in the set. The index is -1 whenever there is no match and for every negated
  // match.
  struct Primer {
    const char* opis;
    const char16_t* mnozica;
    BYTE zanikano;
    std::u16string_view besedilo;
    std::uint32_t zast;
    bool ujema;
    std::int64_t indeks;
  };
  using namespace std::string_view_literals;
  // The index is that of the first set unit equal to the text unit, after folding both sides when
  // the case flag is given. "a.a" gives 0 for 'a'. A zero unit is never a member, so only a
  // negated set accepts it.
  const Primer primeri[] = {
      {"digit five", u"0123456789", 0, u"5", 0, true, 5},
      {"not in the set", u"0123456789", 0, u"x", 0, false, -1},
      {"negated, not in the set", u"0123456789", 1, u"x", 0, true, -1},
      {"negated, in the set", u"0123456789", 1, u"7", 0, false, -1},
      {"empty set", u"", 0, u"a", 0, false, -1},
      {"null set", nullptr, 0, u"a", 0, false, -1},
      {"negated empty set takes anything", u"", 1, u"\uE000", 0, true, -1},
      {"case kept", u"abc", 0, u"B", 0, false, -1},
      {"case folded", u"abc", 0, u"B", REG_BREZ_VELIKOSTI, true, 1},
      {"folded set side too", u"ABC", 0, u"c", REG_BREZ_VELIKOSTI, true, 2},
      {"extra fold U+01D1", u"\u01D2", 0, u"\u01D1", REG_BREZ_VELIKOSTI, true, 0},
      {"extra fold U+E005", u"x\uE004", 0, u"\uE005", REG_BREZ_VELIKOSTI, true, 1},
      {"extra fold needs the flag", u"\u01D2", 0, u"\u01D1", 0, false, -1},
      {"negated folded", u"abc", 1, u"A", REG_BREZ_VELIKOSTI, false, -1},
      {"first of repeated characters", u"a.a", 0, u"a", 0, true, 0},
      {"zero unit is never in a set", u"ab", 0, u"\0"sv, 0, false, -1},
      {"zero unit is outside a negated set", u"ab", 1, u"\0"sv, 0, true, -1},
      {"the LF flag means nothing here", u"\n", 0, u"\n", REG_LF_FF_PRESLEDEK, true, 0},
  };
  for (const Primer& p : primeri) {
    // A fresh mask for each case. The span is {0, 1} on a match and the failure span {1, 0}
    // otherwise.
    RRegElMaskaP<char16_t> maska(p.mnozica, p.zanikano);
    TocnoU t(p.besedilo);
    EXPECT_EQ(Ujemi(maska, t, 0, p.zast), p.ujema) << p.opis;
    EXPECT_EQ(maska.m_Indeks, p.indeks) << p.opis;
    EXPECT_EQ(Span(maska), p.ujema ? Razpon(0, 1) : Razpon(1, 0)) << p.opis;
  }
  // A failure clears the index of an earlier match.
  RRegElMaskaP<char16_t> maska(u"ab");
  TocnoU t(u"bx");
  ASSERT_TRUE(Ujemi(maska, t, 0));
  EXPECT_EQ(maska.m_Indeks, 1);
  EXPECT_FALSE(Ujemi(maska, t, 1));
  EXPECT_EQ(maska.m_Indeks, -1);
}

TEST(RegLeaves, MaskAnswersAsItsSetAtEveryAsk) {
  // A mask remembers its answers for characters below 256: asked again, in
  // either case mode, it must still answer as a walk of its set. Sets with
  // letters above 255 that fold onto Latin ones, and one whose Latin letter
  // sits past index 253.
  std::u16string dolga(300, u'\u0400');
  dolga += u"qZ";
  const std::u16string mnozice[] = {u"0123456789", u"abcK\u00E9", u"\u212A\u017F\u00C9x",
                                    dolga};
  for (const std::u16string& mnozica : mnozice) {
    for (BYTE zanikano = 0; zanikano < 2; ++zanikano) {
      // One mask object serves both rounds, so answers it remembered in the first round are
      // checked against the walk in the second.
      RRegElMaskaP<char16_t> maska(mnozica.c_str(), zanikano);
      for (int krog = 0; krog < 2; ++krog) {
        for (char16_t c = 0; c < 300; ++c) {
          for (std::uint32_t zast : {0u, REG_BREZ_VELIKOSTI}) {
            // The reference answer comes from walking the set directly. A match is a found index
            // unless the mask is negated, which inverts it.
            const std::int64_t indeks =
                vzorci::IndeksVMnozici(mnozica.c_str(), mnozica.size(), c, zast);
            const bool ujema = (indeks >= 0) != (zanikano != 0);
            TocnoU t(std::u16string_view(&c, 1));
            ASSERT_EQ(Ujemi(maska, t, 0, zast), ujema) << int(c) << " " << zast << " " << krog;
            // On a match the mask must report the same first index as the walk. On no match it
            // must report -1.
            ASSERT_EQ(maska.m_Indeks, ujema ? indeks : -1) << int(c) << " " << zast;
          }
        }
      }
    }
  }
}

TEST(RegLeaves, String) {
  // Each case gives a string and its count (REG_BREZ_MEJE for none), a text, a start, flags, the
  // expected answer and the expected end.
  struct Primer {
    const char* opis;
    const char16_t* niz;
    std::uint64_t n;
    std::u16string_view besedilo;
    std::uint64_t p;
    std::uint32_t zast;
    bool ujema;
    std::uint64_t konec;
  };
  using namespace std::string_view_literals;
  // A zero unit ends the string before its count runs out: "a\0b" with count 3 is just "a", so it
  // ends at 1 in "ax". An empty string matches zero-width at any position up to and including the
  // end (3), but not at 4.
  const Primer primeri[] = {
      {"inside the text", u"abc", REG_BREZ_MEJE, u"xabcd", 1, 0, true, 4},
      {"at the end", u"abc", REG_BREZ_MEJE, u"xabc", 1, 0, true, 4},
      {"the text ends first", u"abc", REG_BREZ_MEJE, u"xab", 1, 0, false, 0},
      {"differs", u"abc", REG_BREZ_MEJE, u"abd", 0, 0, false, 0},
      {"case kept", u"abc", REG_BREZ_MEJE, u"ABC", 0, 0, false, 0},
      {"case folded", u"abc", REG_BREZ_MEJE, u"ABC", 0, REG_BREZ_VELIKOSTI, true, 3},
      {"U+01D2 takes U+01D1 folded", u"\u01D2", REG_BREZ_MEJE, u"\u01D1", 0, REG_BREZ_VELIKOSTI,
       true, 1},
      {"U+01D2 exact", u"\u01D2", REG_BREZ_MEJE, u"\u01D1", 0, 0, false, 0},
      {"U+E004 takes U+E005 folded", u"\uE004", REG_BREZ_MEJE, u"\uE005", 0, REG_BREZ_VELIKOSTI,
       true, 1},
      {"U+E004 exact", u"\uE004", REG_BREZ_MEJE, u"\uE005", 0, 0, false, 0},
      {"counted length", u"abc", 2, u"abx", 0, 0, true, 2},
      {"length up to the first zero", u"a\0b", 3, u"ax", 0, 0, true, 1},
      {"empty string", u"", REG_BREZ_MEJE, u"abc", 1, 0, true, 1},
      {"empty string at the end", u"", REG_BREZ_MEJE, u"abc", 3, 0, true, 3},
      {"empty string beyond the end", u"", REG_BREZ_MEJE, u"abc", 4, 0, false, 0},
      {"null string is empty", nullptr, 5, u"abc", 0, 0, true, 0},
      {"a zero unit in the text", u"ab", REG_BREZ_MEJE, u"a\0"sv, 0, 0, false, 0},
  };
  for (const Primer& p : primeri) {
    RRegElNizP<char16_t> niz(p.niz, p.n);
    TocnoU t(p.besedilo);
    EXPECT_EQ(Ujemi(niz, t, p.p, p.zast), p.ujema) << p.opis;
    // On a match the span runs from p to the expected end. On failure it is {p+1, p}.
    EXPECT_EQ(Span(niz), p.ujema ? Razpon(p.p, p.konec) : Razpon(p.p + 1, p.p)) << p.opis;
  }
}

TEST(RegLeaves, WhiteSpace) {
  struct Primer {
    char16_t znak;
    BYTE zanikano;
    std::uint32_t zast;
    bool ujema;
  };
  // Flag words 2 and 3 make LF and FF count as blanks. Flag 1 changes nothing for a space.
  // Negation inverts every answer, so LF under flag 2 is rejected. The private-use units tested
  // are never blanks.
  const Primer primeri[] = {
      {u' ', 0, 0, true},   {u'\t', 0, 0, true},  {u'\r', 0, 0, true},   {0x00A0, 0, 0, true},
      {0x3000, 0, 0, true}, {u'a', 0, 0, false},  {u'\n', 0, 0, false},  {u'\f', 0, 0, false},
      {u'\n', 0, 2, true},  {u'\f', 0, 2, true},  {0xE000, 0, 2, false}, {0xE007, 0, 0, false},
      {u' ', 1, 0, false},  {u'a', 1, 0, true},   {u'\n', 1, 0, true},   {u'\n', 1, 2, false},
      {u'\f', 1, 0, true},  {0xE003, 1, 0, true}, {u' ', 0, 1, true},    {u'\n', 0, 3, true},
  };
  for (const Primer& p : primeri) {
    RRegElPresledekP<char16_t> presledek(p.zanikano);
    // The single unit is copied into its own exact block, so the blank test cannot read a
    // neighbour.
    const char16_t enota[1] = {p.znak};
    TocnoU t(std::u16string_view(enota, 1));
    EXPECT_EQ(Ujemi(presledek, t, 0, p.zast), p.ujema)
        << std::hex << unsigned(p.znak) << " negated " << int(p.zanikano) << " flags " << p.zast;
  }
}

TEST_F(PatternTest, LeafWhoseTextFindsNoRoomNeverMatches) {
  // Whichever allocation fails, a leaf either holds its whole text or
  // matches nothing: never a shorter string or a smaller set.
  TocnoU t(u"abc");
  // Each round arms a fault with a different count before constructing. Faults are cleared before
  // matching, so only construction is affected.
  for (int preskok = 0; preskok < 4; ++preskok) {
    plat::test::FailNextAllocation(preskok);
    RRegElNizP<char16_t> niz(u"abc");
    plat::test::ClearFaults();
    if (JeNapaka(niz.Stanje())) {
      // Even at the end of the text, where an empty string would match zero-width, a leaf left in
      // error must refuse.
      EXPECT_FALSE(Ujemi(niz, t, 0)) << preskok;
      EXPECT_FALSE(Ujemi(niz, t, 3)) << preskok;
    } else {
      EXPECT_EQ(niz.m_Niz.Dolzina(), 3u);
      EXPECT_TRUE(Ujemi(niz, t, 0)) << preskok;
    }
    plat::test::FailNextAllocation(preskok);
    // The negated mask matters here. A negated empty set takes anything (see the Mask test), so a
    // mask that lost its set must still refuse 'a' rather than accept it.
    RRegElMaskaP<char16_t> maska(u"xyz", 1);
    plat::test::ClearFaults();
    if (JeNapaka(maska.Stanje())) {
      EXPECT_FALSE(Ujemi(maska, t, 0)) << preskok;
    } else {
      EXPECT_EQ(maska.m_Mnozica.Dolzina(), 3u);
      EXPECT_TRUE(Ujemi(maska, t, 0)) << preskok;
    }
  }
}

// -------------------------------------------------------------- combinators

TEST(RegCombinators, SequenceTakesChildrenInTurn) {
  // The sequence takes a null-terminated list of children. Four are counted, so the null itself is
  // not a child.
  RRegElMaskaP<char16_t> crka(u"ab");
  RRegElNizP<char16_t> prazen(u"");
  RRegElPresledekP<char16_t> presledek;
  RRegElNizP<char16_t> konec(u"xy");
  RRegElZaporedjeP<char16_t> zap(&crka, &prazen, &presledek, &konec, nullptr);
  EXPECT_EQ(zap.Stevilo(), 4u);
  EXPECT_EQ(Span(zap), PONASTAVLJEN);

  // '-' is at 0, 'b' at 1, ' ' at 2, "xy" at 3 and 4, and '-' at 5. Starting at 1, each child
  // begins where the previous one ended, and the sequence spans 1 to 5.
  TocnoU t(u"-b xy-");
  EXPECT_TRUE(Ujemi(zap, t, 1));
  EXPECT_EQ(Span(zap), Razpon(1, 5));
  EXPECT_EQ(Span(crka), Razpon(1, 2));
  EXPECT_EQ(Span(prazen), Razpon(2, 2));  // zero width, still matched
  EXPECT_TRUE(prazen.Ujema());
  // The empty child at 2 reports Ujema true while Sodeluje is false for its zero-width span.
  EXPECT_FALSE(prazen.Sodeluje());
  EXPECT_EQ(Span(presledek), Razpon(2, 3));
  EXPECT_EQ(Span(konec), Razpon(3, 5));

  // Resetting a sequence also resets every child's span, not only its own.
  zap.Ponastavi();
  for (RRegElementP<char16_t>* el :
       {static_cast<RRegElementP<char16_t>*>(&zap), static_cast<RRegElementP<char16_t>*>(&crka),
        static_cast<RRegElementP<char16_t>*>(&prazen),
        static_cast<RRegElementP<char16_t>*>(&presledek),
        static_cast<RRegElementP<char16_t>*>(&konec)})
    EXPECT_EQ(Span(*el), PONASTAVLJEN);
}

TEST(RegCombinators, FailedSequenceResetsEveryChild) {
  RRegElMaskaP<char16_t> prvi(u"a");
  RRegElMaskaP<char16_t> drugi(u"b");
  RRegElMaskaP<char16_t> tretji(u"c");
  RRegElZaporedjeP<char16_t> zap(&prvi, &drugi, &tretji);
  // The third child matched on an earlier call; it is reset too.
  TocnoU t(u"axcabc");
  EXPECT_TRUE(Ujemi(tretji, t, 2));
  EXPECT_FALSE(Ujemi(zap, t, 0));
  EXPECT_EQ(Span(zap), Razpon(1, 0));
  EXPECT_EQ(Span(prvi), PONASTAVLJEN);
  EXPECT_EQ(Span(drugi), PONASTAVLJEN);
  EXPECT_EQ(Span(tretji), PONASTAVLJEN);
  EXPECT_EQ(prvi.m_Indeks, -1);

  // At 3, "abc" fits the three children, spanning 3 to 6.
  EXPECT_TRUE(Ujemi(zap, t, 3));
  EXPECT_EQ(Span(zap), Razpon(3, 6));
  // Running out of text is a failure like any other.
  EXPECT_FALSE(zap.Ujemi(t.Podatki(), 3, 5, 0));
  EXPECT_EQ(Span(zap), Razpon(4, 3));
  EXPECT_EQ(Span(prvi), PONASTAVLJEN);
}

TEST(RegCombinators, SequenceConstructionAndEmptySequence) {
  RRegElMaskaP<char16_t> a(u"a");
  RRegElMaskaP<char16_t> b(u"b");
  // A null pointer ends the list; what follows it is not taken.
  RRegElZaporedjeP<char16_t> zap(&a, nullptr, &b);
  EXPECT_EQ(zap.Stevilo(), 1u);
  EXPECT_EQ(zap.Otrok(0), &a);
  EXPECT_EQ(zap.Otrok(1), nullptr);
  // A null first argument leaves the list empty. Adding a null child is refused with
  // NAP_NEVELJAVEN_PARAMETER rather than ignored.
  RRegElZaporedjeP<char16_t> brezPrvega(nullptr, &a);
  EXPECT_EQ(brezPrvega.Stevilo(), 0u);
  EXPECT_EQ(brezPrvega.Dodaj(nullptr), NAP_NEVELJAVEN_PARAMETER);

  TocnoU t(u"ab");
  // An empty sequence matches zero-width anywhere up to the end, and fails beyond it like any
  // element.
  RRegElZaporedjeP<char16_t> prazno;
  EXPECT_TRUE(Ujemi(prazno, t, 2));
  EXPECT_EQ(Span(prazno), Razpon(2, 2));
  EXPECT_TRUE(Ujemi(prazno, t, 0));
  EXPECT_EQ(Span(prazno), Razpon(0, 0));
  EXPECT_FALSE(Ujemi(prazno, t, 3));
  EXPECT_EQ(Span(prazno), Razpon(4, 3));

  // Children are taken in the order they were added, so after b and a the sequence wants "ba", not
  // "ab".
  EXPECT_EQ(prazno.Dodaj(&b), REZ_V_REDU);
  EXPECT_EQ(prazno.Dodaj(&a), REZ_V_REDU);
  EXPECT_FALSE(Ujemi(prazno, t, 0));
  EXPECT_TRUE(Ujemi(prazno, TocnoU(u"ba"), 0));
  EXPECT_EQ(prazno.m_Konec, 2u);
}

// A failed allocation during construction leaves the sequence in NAP_POMNILNIK, and it refuses
// "ab" although both children would fit.
TEST_F(PatternTest, CollectionMissingAChildNeverMatches) {
  RRegElMaskaP<char16_t> a(u"a");
  RRegElMaskaP<char16_t> b(u"b");
  plat::test::FailNextAllocation();
  RRegElZaporedjeP<char16_t> zap(&a, &b);
  EXPECT_EQ(zap.Stanje(), NAP_POMNILNIK);
  EXPECT_FALSE(Ujemi(zap, TocnoU(u"ab"), 0));

  // Without a fault, adding a child succeeds.
  RRegElVejitevP<char16_t> vej;
  EXPECT_EQ(vej.Dodaj(&a), REZ_V_REDU);
  plat::test::FailNextAllocation();
  RRegElVejitevP<char16_t> druga;
  // The error from the first failed Dodaj stays in Stanje after a later Dodaj succeeds, and the
  // alternation then refuses even text its remaining child would take.
  EXPECT_EQ(druga.Dodaj(&a), NAP_POMNILNIK);
  EXPECT_EQ(druga.Dodaj(&b), REZ_V_REDU);
  EXPECT_EQ(druga.Stanje(), NAP_POMNILNIK);
  EXPECT_FALSE(Ujemi(druga, TocnoU(u"b"), 0));
}

TEST(RegCombinators, AlternationTakesTheFirstMatch) {
  RRegElNizP<char16_t> ab(u"ab");
  RRegElMaskaP<char16_t> crka(u"abc");
  RRegElNizP<char16_t> abc(u"abc");
  // The children are the string "ab", the mask over "abc" and the string "abc", in that order. No
  // winner is recorded before the first ask.
  RRegElVejitevP<char16_t> vej;
  for (RRegElementP<char16_t>* o :
       {static_cast<RRegElementP<char16_t>*>(&ab), static_cast<RRegElementP<char16_t>*>(&crka),
        static_cast<RRegElementP<char16_t>*>(&abc)})
    ASSERT_EQ(vej.Dodaj(o), REZ_V_REDU);
  EXPECT_EQ(vej.Zmagovalec(), -1);

  TocnoU t(u"abc");
  // The string wins although a later child is longer; the children after the
  // winner are reset.
  EXPECT_TRUE(Ujemi(abc, t, 0));
  EXPECT_TRUE(Ujemi(vej, t, 0));
  EXPECT_EQ(Span(vej), Razpon(0, 2));
  EXPECT_EQ(vej.Zmagovalec(), 0);
  EXPECT_EQ(Span(crka), PONASTAVLJEN);
  EXPECT_EQ(Span(abc), PONASTAVLJEN);

  // At "bc" the string fails and the mask wins.
  EXPECT_TRUE(Ujemi(vej, t, 1));
  EXPECT_EQ(Span(vej), Razpon(1, 2));
  EXPECT_EQ(vej.Zmagovalec(), 1);
  EXPECT_EQ(Span(ab), Razpon(2, 1));
  EXPECT_EQ(crka.m_Indeks, 1);

  // Reset touches only the alternation's own span.
  vej.Ponastavi();
  EXPECT_EQ(Span(vej), PONASTAVLJEN);
  EXPECT_EQ(Span(crka), Razpon(1, 2));
  EXPECT_EQ(vej.Zmagovalec(), -1);

  // When no child fits, the alternation records {p+1, p}. With no children at all it never
  // matches.
  EXPECT_FALSE(Ujemi(vej, TocnoU(u"x"), 0));
  EXPECT_EQ(Span(vej), Razpon(1, 0));
  RRegElVejitevP<char16_t> prazna;
  EXPECT_FALSE(Ujemi(prazna, t, 0));
}

TEST(RegCombinators, AlternationOfStrings) {
  // Each case gives a list of zero-terminated strings, a text, flags, the expected end (0 for no
  // match) and the expected winner index.
  struct Primer {
    const char* opis;
    std::u16string_view seznam;
    std::u16string_view besedilo;
    std::uint32_t zast;
    std::uint64_t konec;  // 0: no match
    std::int64_t zmagovalec;
  };
  using namespace std::string_view_literals;
  // The first string in list order that fits wins, not the longest: with "ab" before "abc", "abc"
  // ends at 2. In "US$5", "$" fails at 'U' and "US$", the second string, wins with end 3.
  const Primer primeri[] = {
      {"shorter first wins", u"ab\0abc\0"sv, u"abc", 0, 2, 0},
      {"longer first wins", u"abc\0ab\0"sv, u"abc", 0, 3, 0},
      {"later string", u"ab\0abc\0"sv, u"abx", 0, 2, 0},
      {"second of three", u"$\0US$\0\u00A3\0"sv, u"US$5", 0, 3, 1},
      {"case kept", u"usd\0eur\0"sv, u"EUR", 0, 0, -1},
      {"case folded", u"usd\0eur\0"sv, u"EUR", REG_BREZ_VELIKOSTI, 3, 1},
      {"no string fits", u"ab\0cd\0"sv, u"x", 0, 0, -1},
      {"text too short for all", u"abc\0"sv, u"ab", 0, 0, -1},
      {"empty list", u""sv, u"ab", 0, 0, -1},
  };
  for (const Primer& p : primeri) {
    // The view keeps its embedded zeros, and the appended zero plus the c_str terminator end the
    // list with an empty string. The empty case therefore yields no strings at all.
    const std::u16string seznam = std::u16string(p.seznam) + u'\0';
    RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>> vej(seznam.c_str());
    EXPECT_EQ(vej.Stanje(), REZ_V_REDU);
    TocnoU t(p.besedilo);
    EXPECT_EQ(Ujemi(vej, t, 0, p.zast), p.konec != 0) << p.opis;
    if (p.konec != 0) {
      EXPECT_EQ(Span(vej), Razpon(0, p.konec)) << p.opis;
    }
    EXPECT_EQ(vej.Zmagovalec(), p.zmagovalec) << p.opis;
  }
  // A null list gives no strings. Niz past the last index gives null, and Niz(1) holds the second
  // string as its own text.
  RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>> brez(nullptr);
  EXPECT_EQ(brez.Stevilo(), 0u);
  RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>> vej(u"ab\0cd\0");
  ASSERT_EQ(vej.Stevilo(), 2u);
  EXPECT_EQ(vej.Niz(1)->m_Niz.Pogled(), u"cd");
  EXPECT_EQ(vej.Niz(2), nullptr);
}

TEST_F(PatternTest, AlternationOfStringsWithoutRoomMatchesNothing) {
  TocnoU t(u"cd");
  bool kdajNapaka = false;
  // A fault is armed at each of 12 counts during construction. A construction in error must hold
  // no strings at all, while one that succeeds must hold all three, with "cd" winning at index 1.
  for (int preskok = 0; preskok < 12; ++preskok) {
    plat::test::FailNextAllocation(preskok);
    RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>> vej(u"ab\0cd\0ef\0");
    plat::test::ClearFaults();
    if (JeNapaka(vej.Stanje())) {
      kdajNapaka = true;
      EXPECT_EQ(vej.Stevilo(), 0u) << preskok;
      EXPECT_FALSE(Ujemi(vej, t, 0)) << preskok;
    } else {
      ASSERT_EQ(vej.Stevilo(), 3u) << preskok;
      EXPECT_TRUE(Ujemi(vej, t, 0)) << preskok;
      EXPECT_EQ(vej.Zmagovalec(), 1) << preskok;
    }
  }
  // At least one count must have hit an allocation, or the loop proved nothing about the error
  // path.
  EXPECT_TRUE(kdajNapaka);
}

TEST(RegCombinators, RepetitionLongestWithoutBacktracking) {
  // Each case gives a minimum, a maximum, a greedy flag, a text, a start, the expected answer and
  // the expected end, over a child that takes one 'a'.
  struct Primer {
    const char* opis;
    std::uint64_t najmanj, najvec;
    BYTE pozresno;
    std::u16string_view besedilo;
    std::uint64_t p;
    bool ujema;
    std::uint64_t konec;
  };
  // Greedy rounds stop at the maximum or at the first failure. Non-greedy rounds stop once the
  // minimum is met: with a minimum of 2, the match ends at 2 in "aaaa". A minimum above the
  // maximum can never be met.
  const Primer primeri[] = {
      {"as many as there are", 0, REG_BREZ_MEJE, 1, u"aaab", 0, true, 3},
      {"none is enough", 0, REG_BREZ_MEJE, 1, u"baaa", 0, true, 0},
      {"at the end of the text", 0, REG_BREZ_MEJE, 1, u"aa", 2, true, 2},
      {"up to the maximum", 0, 2, 1, u"aaaa", 0, true, 2},
      {"maximum zero", 0, 0, 1, u"aaaa", 0, true, 0},
      {"minimum met", 3, REG_BREZ_MEJE, 1, u"aaab", 0, true, 3},
      {"minimum missed", 4, REG_BREZ_MEJE, 1, u"aaab", 0, false, 0},
      {"minimum above maximum", 3, 2, 1, u"aaaa", 0, false, 0},
      {"not greedy stops at the minimum", 2, REG_BREZ_MEJE, 0, u"aaaa", 0, true, 2},
      {"not greedy, minimum zero", 0, REG_BREZ_MEJE, 0, u"aaaa", 1, true, 1},
      {"not greedy, minimum missed", 5, REG_BREZ_MEJE, 0, u"aaaa", 0, false, 0},
      {"beyond the end", 0, REG_BREZ_MEJE, 1, u"aa", 3, false, 0},
  };
  for (const Primer& p : primeri) {
    RRegElMaskaP<char16_t> a(u"a");
    RRegElPonavljanjeP<char16_t> pon(&a, p.najmanj, p.najvec);
    // A new repetition is greedy. Each case then sets its own mode.
    EXPECT_EQ(pon.m_Pozresno, 1);
    pon.m_Pozresno = p.pozresno;
    TocnoU t(p.besedilo);
    EXPECT_EQ(Ujemi(pon, t, p.p), p.ujema) << p.opis;
    EXPECT_EQ(Span(pon), p.ujema ? Razpon(p.p, p.konec) : Razpon(p.p + 1, p.p)) << p.opis;
    // A failure within the text must leave the child reset. The case beyond the end is skipped
    // here.
    if (!p.ujema && p.p <= t.N()) {
      EXPECT_EQ(Span(a), PONASTAVLJEN) << p.opis;
    }
  }

  // The repetition takes every "a", so the "a" the sequence wants next is
  // gone: no second try with one fewer.
  RRegElMaskaP<char16_t> a(u"a");
  RRegElPonavljanjeP<char16_t> vse(&a);
  RRegElNizP<char16_t> zadnji(u"a");
  RRegElZaporedjeP<char16_t> zap(&vse, &zadnji);
  EXPECT_FALSE(Ujemi(zap, TocnoU(u"aaa"), 0));
  // With at most two rounds, the repetition leaves the third 'a' for the string, and the sequence
  // spans 0 to 3.
  RRegElPonavljanjeP<char16_t> dva(&a, 0, 2);
  RRegElZaporedjeP<char16_t> omejeno(&dva, &zadnji);
  EXPECT_TRUE(Ujemi(omejeno, TocnoU(u"aaa"), 0));
  EXPECT_EQ(Span(omejeno), Razpon(0, 3));
}

TEST(RegCombinators, RepetitionOfAnEmptyMatchIsNotCounted) {
  // Each round of the empty string ends where it began. Such a round is not counted, so a minimum
  // of 1 fails and the child is left reset.
  RRegElNizP<char16_t> prazen(u"");
  RRegElPonavljanjeP<char16_t> pon(&prazen);
  TocnoU t(u"ab");
  EXPECT_TRUE(Ujemi(pon, t, 1));
  EXPECT_EQ(Span(pon), Razpon(1, 1));
  pon.m_Najmanj = 1;
  EXPECT_FALSE(Ujemi(pon, t, 1));
  EXPECT_EQ(Span(pon), Razpon(2, 1));
  EXPECT_EQ(Span(prazen), PONASTAVLJEN);

  // A child that sometimes matches empty: the rounds before it count.
  RRegElMaskaP<char16_t> b(u"b");
  RRegElPonavljanjeP<char16_t> bji(&b);
  RRegElZaporedjeP<char16_t> zap(&bji);
  RRegElPonavljanjeP<char16_t> zunanja(&zap, 1);
  // The first round of the sequence takes "bb" (0 to 2). The next one matches empty at 2 and is
  // not counted, so one counted round meets the minimum. In "xbb" the only round is empty, so the
  // minimum fails.
  EXPECT_TRUE(Ujemi(zunanja, TocnoU(u"bbx"), 0));
  EXPECT_EQ(Span(zunanja), Razpon(0, 2));
  EXPECT_FALSE(Ujemi(zunanja, TocnoU(u"xbb"), 0));

  // A repetition without a child matches zero-width. Resetting it and releasing its children with
  // no child present still leaves it in the reset state.
  RRegElPonavljanjeP<char16_t> brezOtroka(nullptr);
  EXPECT_TRUE(Ujemi(brezOtroka, t, 0));
  EXPECT_EQ(Span(brezOtroka), Razpon(0, 0));
  brezOtroka.Ponastavi();
  brezOtroka.UniciOtroke();
  EXPECT_EQ(Span(brezOtroka), PONASTAVLJEN);
}

TEST(RegCombinators, FlagsReachEveryPart) {
  RRegElNizP<char16_t> beseda(u"ab");
  RRegElPresledekP<char16_t> presledek;
  RRegElPonavljanjeP<char16_t> presledki(&presledek, 1);
  RRegElMaskaP<char16_t> crka(u"c");
  RRegElZaporedjeP<char16_t> zap(&beseda, &presledki, &crka);
  // "ab" needs case folding for "AB". The blanks need the LF flag to pass the '\n' at 3 and reach
  // 'C'. The 'c' mask needs folding again. Only both flags together carry the match to the end:
  // the blanks span 2 to 5 and the whole sequence 0 to 6.
  TocnoU t(u"AB \n C");
  EXPECT_FALSE(Ujemi(zap, t, 0, 0));
  EXPECT_FALSE(Ujemi(zap, t, 0, REG_BREZ_VELIKOSTI));  // LF stops the blanks
  EXPECT_FALSE(Ujemi(zap, t, 0, REG_LF_FF_PRESLEDEK));
  EXPECT_TRUE(Ujemi(zap, t, 0, REG_BREZ_VELIKOSTI | REG_LF_FF_PRESLEDEK));
  EXPECT_EQ(Span(zap), Razpon(0, 6));
  EXPECT_EQ(Span(presledki), Razpon(2, 5));
}

TEST(RegCombinators, HeapTreeIsReleasedThroughUniciOtroke) {
  // digits, then "." or ",", then digits: built on the heap and owned by no
  // one but the tree; LeakSanitizer checks that everything goes.
  auto* stevke = new RRegElPonavljanjeP<char16_t>(new RRegElMaskaP<char16_t>(u"0123456789"), 1);
  auto* locilo = new RRegElVejitevP<char16_t>;
  locilo->Dodaj(new RRegElNizP<char16_t>(u"."));
  locilo->Dodaj(new RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>>(u",\0;\0"));
  auto* decimalke =
      new RRegElPonavljanjeP<char16_t>(new RRegElMaskaP<char16_t>(u"0123456789"), 1, 2);
  // The root sequence holds the three parts, and through them every leaf, as its only owner.
  RRegElementP<char16_t>* koren = new RRegElZaporedjeP<char16_t>(stevke, locilo, decimalke);

  struct Primer {
    std::u16string_view besedilo;
    std::uint64_t konec;  // 0: no match
  };
  // In "12,5x", "12" is followed by ',' and "5", ending at 4. In "3.1416" the decimals stop at
  // their maximum of two, also ending at 4. "12," lacks decimals, ",5" lacks leading digits, and
  // ':' is no separator.
  const Primer primeri[] = {
      {u"12,5x", 4}, {u"3.1416", 4}, {u"7;25", 4}, {u"12,", 0}, {u",5", 0}, {u"1:5", 0},
  };
  for (const Primer& p : primeri) {
    TocnoU t(p.besedilo);
    EXPECT_EQ(Ujemi(*koren, t, 0), p.konec != 0);
    if (p.konec != 0) {
      EXPECT_EQ(Span(*koren), Razpon(0, p.konec));
    } else {
      // On each failure the root resets the children it reached.
      EXPECT_EQ(Span(*stevke), PONASTAVLJEN);
      EXPECT_EQ(Span(*locilo), PONASTAVLJEN);
    }
  }
  // Releasing through the root frees the whole tree below it and leaves the root with no children.
  // The root itself is then deleted directly.
  koren->UniciOtroke();
  EXPECT_EQ(static_cast<RRegElZaporedjeP<char16_t>*>(koren)->Stevilo(), 0u);
  delete koren;
}

// --------------------------------------------- one recogniser, two text forms

// An 8-bit leaf of the tests: one byte of a set, enough to show that the
// combinators and a recogniser take leaves of either text form.
class RBajtMaska : public RRegElementP<char> {
 public:
  // A null set is taken as an empty one.
  explicit RBajtMaska(const char* mnozica) : m_Mnozica(mnozica ? mnozica : "") {}
  // The index is cleared first, so every failure path leaves -1. A null text, a position at or
  // past the end, or a zero byte fails before anything is read, and the result comes back through
  // Neuspeh and Uspeh so the span is recorded.
  bool Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e, std::uint32_t) override {
    m_Indeks = -1;
    if (!besedilo || p >= e || besedilo[p] == 0) return Neuspeh(p);
    // find gives the first occurrence, matching the first-index rule of the char16_t mask.
    const std::size_t i = m_Mnozica.find(besedilo[p]);
    if (i == std::string::npos) return Neuspeh(p);
    m_Indeks = static_cast<std::int64_t>(i);
    return Uspeh(p, p + 1);
  }
  // Both the base span and the set index are cleared.
  void Ponastavi() override {
    RRegElementP<char>::Ponastavi();
    m_Indeks = -1;
  }
  std::int64_t m_Indeks = -1;
  std::string m_Mnozica;
};

// A signed whole number: an optional sign and one digit or more. One
// constructor for both forms: the sets as text of the element's own type.
template <class T, class M>
class RPredznacenoStevilo : public RRegElementP<T> {
 public:
  // The repetition refers to m_Stevka, which is declared before m_Stevke and so is constructed
  // first. It asks for at least one digit.
  RPredznacenoStevilo(const T* predznaki, const T* stevke)
      : m_Predznak(predznaki), m_Stevka(stevke), m_Stevke(&m_Stevka, 1) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    // The sign is optional. If the sign element matches, the digits start at its end; otherwise
    // they start at p.
    std::uint64_t konec = p;
    if (m_Predznak.Ujemi(besedilo, p, e, zastavice)) konec = m_Predznak.m_Konec;
    if (!m_Stevke.Ujemi(besedilo, konec, e, zastavice)) {
      // A missing digit must also reset the sign element, so "+" alone leaves the sign's index at
      // -1.
      Ponastavi();
      return this->Neuspeh(p);
    }
    return this->Uspeh(p, m_Stevke.m_Konec);
  }
  void Ponastavi() override {
    m_Predznak.Ponastavi();
    m_Stevke.Ponastavi();
    RRegElementP<T>::Ponastavi();
  }

  M m_Predznak;
  M m_Stevka;
  RRegElPonavljanjeP<T> m_Stevke;
};

TEST(RegRecogniser, OneBodyServesBothTextForms) {
  // The wide form has a third sign, U+2212, at set index 2. The narrow form knows only '+' and
  // '-'.
  RPredznacenoStevilo<char16_t, RRegElMaskaP<char16_t>> sirok(u"+-\u2212", u"0123456789");
  RPredznacenoStevilo<char, RBajtMaska> ozek("+-", "0123456789");
  struct Primer {
    std::string_view besedilo;
    std::uint64_t konec;  // 0: no match
    std::int64_t predznak;
  };
  // "-12x" takes '-' (sign index 1) and two digits, ending at 3. "7" has no sign. "+", "x1" and ""
  // have no digit at the right place.
  const Primer primeri[] = {
      {"-12x", 3, 1}, {"7", 1, -1}, {"+", 0, -1}, {"x1", 0, -1}, {"", 0, -1},
  };
  for (const Primer& p : primeri) {
    // Each byte of the ASCII case text becomes one char16_t unit, so both forms see the same
    // positions.
    const std::u16string siroko(p.besedilo.begin(), p.besedilo.end());
    TocnoU ts(siroko);
    Tocno<char> to(p.besedilo);
    EXPECT_EQ(Ujemi(sirok, ts, 0), p.konec != 0) << p.besedilo;
    EXPECT_EQ(Ujemi(ozek, to, 0), p.konec != 0) << p.besedilo;
    // Both forms must record the same span, on failure as well as on success.
    EXPECT_EQ(Span(sirok), Span(ozek)) << p.besedilo;
    if (p.konec != 0) {
      EXPECT_EQ(sirok.m_Konec, p.konec) << p.besedilo;
    }
    EXPECT_EQ(sirok.m_Predznak.m_Indeks, p.predznak) << p.besedilo;
    EXPECT_EQ(ozek.m_Predznak.m_Indeks, p.predznak) << p.besedilo;
  }
  TocnoU minus(u"\u22125");
  EXPECT_TRUE(Ujemi(sirok, minus, 0));
  EXPECT_EQ(sirok.m_Predznak.m_Indeks, 2);

  // The combinators over 8-bit text.
  RBajtMaska a("a");
  RBajtMaska b("b");
  RRegElZaporedjeP<char> zap(&a, &b);
  RRegElPonavljanjeP<char> pon(&zap);
  RRegElVejitevP<char> vej;
  vej.Dodaj(&pon);
  Tocno<char> t(std::string_view("ababax"));
  // Repetition of "ab" inside an alternation: two rounds reach 4. The third round takes 'a' at 4
  // but fails on 'x', so the sequence resets 'a' and the repetition keeps only the completed
  // rounds.
  EXPECT_TRUE(Ujemi(vej, t, 0));
  EXPECT_EQ(Span(vej), Razpon(0, 4));
  EXPECT_EQ(Span(a), PONASTAVLJEN);  // the third round failed at "x"
}

}  // namespace
