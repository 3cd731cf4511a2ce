/*
 * Tests the SGML-aware leaves of the pattern matcher: mask, string, white space, word end and
 * start, any character and one given character. Each treats a named entity, a decimal or
 * hexadecimal reference and a single byte of the same character as one character. Every check
 * reads an element's span fields. A success spans from the start to the end, a failure at p leaves
 * {p+1, p}, and a reset element holds {1, 0}. Texts live in exact-size heap blocks so that
 * over-reads are caught. Later tests arm allocation faults, build sequences, repetitions and
 * alternations over the leaves, and run one templated recogniser over UTF-16 leaves and SGML
 * leaves.
 */
#include "base/pattern_sgml.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fault_injection.h"

namespace {

using namespace std::string_view_literals;
using Razpon = std::pair<std::uint64_t, std::uint64_t>;

// Packs both span fields into one pair so EXPECT_EQ compares start and end together and prints
// both on failure.
template <class T>
Razpon Span(const RRegElementP<T>& el) {
  return {el.m_Zacetek, el.m_Konec};
}

// The reset span has its start above its end, so it differs from a zero-width match at 0, which
// would be {0, 0}.
constexpr Razpon PONASTAVLJEN{1, 0};

// The span of a failure at p.
Razpon Padel(std::uint64_t p) { return {p + 1, p}; }

// The text in a heap block of exactly its length, without a terminator, so
// that AddressSanitizer reports any read at or after the end.
template <class T>
class Tocno {
 public:
  // An empty view still gets a one-unit block, but N stays 0, so that unit is never inside the
  // text. The copy is skipped for empty input, so memcpy never receives the data pointer of an
  // empty view.
  explicit Tocno(std::basic_string_view<T> besedilo)
      : m_Enote(new T[besedilo.empty() ? 1 : besedilo.size()]), m_N(besedilo.size()) {
    if (!besedilo.empty()) std::memcpy(m_Enote.get(), besedilo.data(), besedilo.size() * sizeof(T));
  }
  const T* Podatki() const { return m_Enote.get(); }
  // Length in code units (bytes for char, 16-bit units for char16_t), passed as the end bound.
  std::uint64_t N() const { return m_N; }

 private:
  // Owns the block, which makes Tocno non-copyable; the leaves only borrow the pointer during a
  // call.
  std::unique_ptr<T[]> m_Enote;
  std::uint64_t m_N;
};
using TocnoA = Tocno<char>;
using TocnoU = Tocno<char16_t>;

// Asks an element at p with the text's own end.
template <class T>
bool Ujemi(RRegElementP<T>& el, const Tocno<T>& t, std::uint64_t p, std::uint32_t zast = 0) {
  // Passes the text's own length as the end bound e, so any read at or beyond e lands outside the
  // block. Flags default to 0: case kept, line feed not white space.
  return el.Ujemi(t.Podatki(), p, t.N(), zast);
}

class PatternSgmlTest : public ::testing::Test {
 protected:
  // Clears any armed allocation fault after each test so a fault that was never triggered cannot
  // hit a later test.
  void TearDown() override { plat::test::ClearFaults(); }
};

// BV turns on case folding in every leaf that compares characters, including the extra folds such
// as U+01D1 to U+01D2.
constexpr std::uint32_t BV = REG_BREZ_VELIKOSTI;
// With LF a line feed counts as white space, whether it is a byte or a reference; without it, it
// does not.
constexpr std::uint32_t LF = REG_LF_FF_PRESLEDEK;

// ------------------------------------------------------------ common states

TEST(SgmlLeaves, ResetStateAndFailureOutsideTheText) {
  RRegElMaskaSGML maska("&scaron;");
  RRegElNizSGML niz("&scaron;a");
  RRegElPresledekSGML presledek;
  RRegElPoljubenZnakSGML poljuben;
  RRegElZnakSGML znak("&scaron;");
  RRegElKonecBesedeSGML konec;
  // A negated word end built over white space with no extra characters; the third argument is the
  // negation flag.
  RRegElKonecBesedeSGML nikonec(REG_LOCI_PRESLEDEK, nullptr, 1);
  // Collects every leaf behind the base type so the same reset and out-of-range checks run on
  // each.
  RRegElementP<char>* listi[] = {&maska, &niz, &presledek, &poljuben, &znak, &konec, &nikonec};
  // Ten bytes: the entity in [0, 8), "a" in [8, 9) and a blank in [9, 10).
  TocnoA t("&scaron;a ");
  for (RRegElementP<char>* l : listi) {
    EXPECT_EQ(Span(*l), PONASTAVLJEN);
    EXPECT_FALSE(l->Ujema());
    // Beyond the end nothing matches, negated or not, and nothing is read.
    EXPECT_FALSE(Ujemi(*l, t, t.N() + 1));
    // A failed call still writes a span, the failure form for that position.
    EXPECT_EQ(Span(*l), Padel(t.N() + 1));
    // Here p+1 would wrap to 0, so the exact failure span cannot be predicted this way; the test
    // asks only that start exceeds end, the mark of a failure.
    EXPECT_FALSE(l->Ujemi(t.Podatki(), UINT64_MAX, t.N(), 0));
    EXPECT_GT(l->m_Zacetek, l->m_Konec);
    // A null text has nothing to match.
    EXPECT_FALSE(l->Ujemi(nullptr, 0, 4, 0));
    // The failure span uses the position asked, 0, even though the length passed was 4.
    EXPECT_EQ(Span(*l), Padel(0));
  }
  // At the end of the text every character-reading leaf fails.
  for (RRegElementP<char>* l : {static_cast<RRegElementP<char>*>(&maska),
                                static_cast<RRegElementP<char>*>(&niz),
                                static_cast<RRegElementP<char>*>(&presledek),
                                static_cast<RRegElementP<char>*>(&poljuben),
                                static_cast<RRegElementP<char>*>(&znak)}) {
    // The word-end leaves are left out here because they are zero width and may hold at the end of
    // the text.
    EXPECT_FALSE(Ujemi(*l, t, t.N()));
    EXPECT_EQ(Span(*l), Padel(t.N()));
  }

  // The whole 8-byte entity is one character. Dolzina is end minus start, 8, and m_Indeks 0 is the
  // matched character's place in the decoded set.
  EXPECT_TRUE(Ujemi(maska, t, 0));
  EXPECT_EQ(Span(maska), Razpon(0, 8));
  EXPECT_EQ(maska.Dolzina(), 8u);
  EXPECT_EQ(maska.m_Indeks, 0);
  // Ponastavi restores the reset span and also sets the index back to -1.
  maska.Ponastavi();
  EXPECT_EQ(Span(maska), PONASTAVLJEN);
  EXPECT_EQ(maska.m_Indeks, -1);
  // A failure clears the index of an earlier match.
  ASSERT_TRUE(Ujemi(maska, t, 0));
  // At 8 the text holds "a", which is not in the set.
  EXPECT_FALSE(Ujemi(maska, t, 8));
  EXPECT_EQ(maska.m_Indeks, -1);
  EXPECT_TRUE(Ujemi(niz, t, 0));
  // The string is the entity plus "a", so it spans 8 + 1 = 9 bytes.
  EXPECT_EQ(Span(niz), Razpon(0, 9));
  EXPECT_TRUE(Ujemi(presledek, t, 9));
  EXPECT_EQ(Span(presledek), Razpon(9, 10));
  presledek.Ponastavi();
  EXPECT_EQ(Span(presledek), PONASTAVLJEN);
}

// -------------------------------------------------------------------- mask

TEST(SgmlLeaves, Mask) {
  struct Primer {
    const char* opis;
    const char* mnozica;
    BYTE zanikano;
    std::string_view besedilo;
    std::uint32_t zast;
    std::uint64_t konec;  // 0: no match
    // Place of the matched character in the decoded set, counted in characters; -1 for no match
    // and for every negated match.
    std::int64_t indeks;
  };
  // konec 0 encodes a failure. Example: the set "&alpha;&beta;&gamma;" decodes to three
  // characters, so "&gamma;" has index 2 and ends at 7. With the flag 1 the set "&deg;" rejects
  // "&#176;", but "&scaron;x" is accepted as its whole 8-byte entity.
  const Primer primeri[] = {
      {"named entity in set and text", "&deg;", 0, "&deg;", 0, 5, 0},
      {"decimal entity of the same character", "&deg;", 0, "&#176;", 0, 6, 0},
      {"hexadecimal entity", "&deg;", 0, "&#xB0;C", 0, 6, 0},
      {"the byte of the same character", "&deg;", 0, "\xB0", 0, 1, 0},
      {"no other character", "&deg;", 0, "&ordm;", 0, 0, -1},
      {"the ampersand alone is no degree", "&deg;", 0, "&deg", 0, 0, -1},
      {"digit five", "0123456789", 0, "5", 0, 1, 5},
      {"digit five as an entity", "0123456789", 0, "&#53;", 0, 5, 5},
      {"index counts characters, not bytes", "&alpha;&beta;&gamma;", 0, "&gamma;", 0, 7, 2},
      {"byte in a set of entities", "&#97;&#98;", 0, "b", 0, 1, 1},
      {"case kept across forms", "&Scaron;", 0, "&scaron;", 0, 0, -1},
      {"entity folded to entity", "&Scaron;", 0, "&scaron;", BV, 8, 0},
      {"entity folded to byte", "&Scaron;", 0, "\x9A", BV, 1, 0},
      {"byte folded to entity", "\x8A", 0, "&#353;", BV, 6, 0},
      {"ASCII folded through an entity", "abc", 0, "&#66;", BV, 5, 1},
      {"extra fold U+01D1 to U+01D2", "&#x1D2;", 0, "&#x1D1;", BV, 7, 0},
      {"extra fold needs the flag", "&#x1D2;", 0, "&#x1D1;", 0, 0, -1},
      {"extra fold U+E005 to U+E004", "x&#xE004;", 0, "&#xE005;", BV, 8, 1},
      {"ampersand entity", "a&amp;b", 0, "&amp;", 0, 5, 1},
      {"bare ampersand is the same character", "a&amp;b", 0, "& x", 0, 1, 1},
      // An unknown name in the set is its bytes: "&", "b", "o", ... ";".
      {"unknown name in the set", "&bogus;", 0, "o", 0, 1, 2},
      {"unknown name in the text is its ampersand", "&", 0, "&bogus;", 0, 1, 0},
      {"reference out of range is its ampersand", "&", 0, "&#65601;", 0, 1, 0},
      {"negated, in the set", "&deg;", 1, "&#176;", 0, 0, -1},
      {"negated takes a whole entity", "&deg;", 1, "&scaron;x", 0, 8, -1},
      {"empty set", "", 0, "a", 0, 0, -1},
      {"null set", nullptr, 0, "&amp;", 0, 0, -1},
      {"negated empty set takes anything", nullptr, 1, "&#xE000;", 0, 8, -1},
      {"zero byte is never in a set", "ab", 0, "\0"sv, 0, 0, -1},
      {"zero byte is outside a negated set", "ab", 1, "\0"sv, 0, 1, -1},
  };
  for (const Primer& p : primeri) {
    // A fresh mask per case, so no index or span carries over from the previous row.
    RRegElMaskaSGML maska(p.mnozica, p.zanikano);
    // Construction must succeed, so a wrong result below is about matching and not about
    // allocation.
    ASSERT_EQ(maska.Stanje(), REZ_V_REDU) << p.opis;
    TocnoA t(p.besedilo);
    EXPECT_EQ(Ujemi(maska, t, 0, p.zast), p.konec != 0) << p.opis;
    EXPECT_EQ(maska.m_Indeks, p.indeks) << p.opis;
    EXPECT_EQ(Span(maska), p.konec != 0 ? Razpon(0, p.konec) : Padel(0)) << p.opis;
  }
}

TEST(SgmlLeaves, TextEndingInsideAnEntity) {
  // The end cuts "&deg;": what is left is an ampersand and letters.
  TocnoA t("x&deg;");
  RRegElMaskaSGML stopinja("&deg;");
  RRegElMaskaSGML amp("&");
  RRegElNizSGML niz("&deg;");
  RRegElNizSGML zacetek("&de");
  RRegElPoljubenZnakSGML poljuben;
  // With the cut entity, only "&" counts as a character. The degree mask and the full string fail,
  // while the ampersand mask and the any-character leaf take the single byte [1, 2).
  for (std::uint64_t e = 2; e < t.N(); ++e) {
    EXPECT_FALSE(stopinja.Ujemi(t.Podatki(), 1, e, 0)) << e;
    EXPECT_TRUE(amp.Ujemi(t.Podatki(), 1, e, 0)) << e;
    EXPECT_EQ(Span(amp), Razpon(1, 2)) << e;
    EXPECT_FALSE(niz.Ujemi(t.Podatki(), 1, e, 0)) << e;
    EXPECT_TRUE(poljuben.Ujemi(t.Podatki(), 1, e, 0)) << e;
    EXPECT_EQ(Span(poljuben), Razpon(1, 2)) << e;
  }
  // "&de" is no complete entity, so it stands for its three bytes; with end 5 it matches them as
  // [1, 4).
  EXPECT_TRUE(zacetek.Ujemi(t.Podatki(), 1, 5, 0));
  EXPECT_EQ(Span(zacetek), Razpon(1, 4));
  // With the full length the entity is complete and the degree mask spans [1, 6).
  EXPECT_TRUE(stopinja.Ujemi(t.Podatki(), 1, t.N(), 0));
  EXPECT_EQ(Span(stopinja), Razpon(1, 6));
}

// ------------------------------------------------------------------ string

TEST(SgmlLeaves, String) {
  struct Primer {
    const char* opis;
    std::string_view niz;
    // Length limit for the pattern text in bytes, or REG_BREZ_MEJE for none. Example: 5 on
    // "&deg;C" keeps "&deg;", which matches the first five bytes of "&deg;F".
    std::uint64_t n;
    std::string_view besedilo;
    std::uint64_t p;
    std::uint32_t zast;
    bool ujema;
    std::uint64_t konec;
  };
  // A successful row spans [p, konec). The empty string matches with zero width at any p up to the
  // text length (3 in "abc"), but not beyond it.
  const Primer primeri[] = {
      {"euro as named entity", "&euro;", REG_BREZ_MEJE, "&euro;", 0, 0, true, 6},
      {"euro as decimal entity", "&euro;", REG_BREZ_MEJE, "&#8364;", 0, 0, true, 7},
      {"euro as hexadecimal entity", "&euro;", REG_BREZ_MEJE, "&#x20AC;5", 0, 0, true, 8},
      {"euro as its byte", "&euro;", REG_BREZ_MEJE, "\x80", 0, 0, true, 1},
      {"euro is no EUR", "&euro;", REG_BREZ_MEJE, "EUR", 0, 0, false, 0},
      {"dollar as byte", "$", REG_BREZ_MEJE, "$5", 0, 0, true, 1},
      {"dollar as named entity", "$", REG_BREZ_MEJE, "&dollar;5", 0, 0, true, 8},
      {"dollar in the middle", "$", REG_BREZ_MEJE, "US&#36;", 2, 0, true, 7},
      {"mixed forms", "&deg;C", REG_BREZ_MEJE, "\xB0&#67;", 0, 0, true, 6},
      {"case kept", "&Scaron;ola", REG_BREZ_MEJE, "&scaron;OLA", 0, 0, false, 0},
      {"case folded", "&Scaron;ola", REG_BREZ_MEJE, "&scaron;OLA", 0, BV, true, 11},
      {"case folded to bytes", "&Scaron;ola", REG_BREZ_MEJE, "\x9Aola", 0, BV, true, 4},
      {"byte string folded to entities", "\x8A" "OLA", REG_BREZ_MEJE, "&scaron;ola", 0, BV, true,
       11},
      {"extra fold U+01D1", "&#x1D2;", REG_BREZ_MEJE, "&#x1D1;", 0, BV, true, 7},
      {"extra fold U+E005", "&#xE004;", REG_BREZ_MEJE, "&#xE005;", 0, BV, true, 8},
      {"extra fold needs the flag", "&#xE004;", REG_BREZ_MEJE, "&#xE005;", 0, 0, false, 0},
      {"length counts bytes", "&deg;C", 5, "&deg;F", 0, 0, true, 5},
      {"a length inside an entity keeps bytes", "&deg;C", 3, "&de", 0, 0, true, 3},
      {"length up to the first zero byte", "ab\0cd"sv, REG_BREZ_MEJE, "abx", 0, 0, true, 2},
      {"unknown name matches its bytes", "&bogus;", REG_BREZ_MEJE, "&bogus;", 0, 0, true, 7},
      {"unknown name after an encoded ampersand", "&bogus;", REG_BREZ_MEJE, "&amp;bogus;", 0, 0,
       true, 11},
      {"text runs out", "abc", REG_BREZ_MEJE, "ab", 0, 0, false, 0},
      {"zero byte in the text", "ab", REG_BREZ_MEJE, "a\0b"sv, 0, 0, false, 0},
      {"empty string", "", REG_BREZ_MEJE, "abc", 1, 0, true, 1},
      {"empty string at the end", "", REG_BREZ_MEJE, "abc", 3, 0, true, 3},
      {"empty string beyond the end", "", REG_BREZ_MEJE, "abc", 4, 0, false, 0},
  };
  for (const Primer& p : primeri) {
    // Copied into std::string so c_str keeps the embedded zero of the "ab\0cd" row, where decoding
    // stops.
    const std::string niz(p.niz);
    RRegElNizSGML list(niz.c_str(), p.n);
    ASSERT_EQ(list.Stanje(), REZ_V_REDU) << p.opis;
    TocnoA t(p.besedilo);
    EXPECT_EQ(Ujemi(list, t, p.p, p.zast), p.ujema) << p.opis;
    EXPECT_EQ(Span(list), p.ujema ? Razpon(p.p, p.konec) : Padel(p.p)) << p.opis;
  }
  // The string is decoded once; a null text is the empty string.
  RRegElNizSGML evro("&euro;&#37;");
  // m_Niz holds the decoded UTF-16 text: two characters for the 11 input bytes.
  EXPECT_EQ(evro.m_Niz.Pogled(), u"\u20AC%");
  // A null pattern gives an empty decoded string whatever length is passed.
  RRegElNizSGML prazen(nullptr, 5);
  EXPECT_TRUE(prazen.m_Niz.Prazen());
}

// ------------------------------------------------------------- white space

TEST(SgmlLeaves, WhiteSpace) {
  struct Primer {
    std::string_view besedilo;
    BYTE zanikano;
    std::uint32_t zast;
    std::uint64_t konec;  // 0: no match
  };
  // konec 0 encodes a failure. "&nbsp" lacks its ";", so it is an ampersand: not white space,
  // while a negated leaf takes one byte. Negation flips white space only: "&#10;" negated without
  // LF takes all 5 bytes, but fails with LF.
  const Primer primeri[] = {
      {" ", 0, 0, 1},
      {"\t", 0, 0, 1},
      {"&nbsp;", 0, 0, 6},
      {"&#160;", 0, 0, 6},
      {"\xA0", 0, 0, 1},
      {"&ensp;", 0, 0, 6},
      {"&#32;", 0, 0, 5},
      {"a", 0, 0, 0},
      {"&amp;", 0, 0, 0},
      {"&nbsp", 0, 0, 0},  // no ";": an ampersand
      {"\n", 0, 0, 0},
      {"\n", 0, LF, 1},
      {"&#10;", 0, 0, 0},
      {"&#10;", 0, LF, 5},
      {"&#12;", 0, LF | BV, 5},
      {"&#xE000;", 0, LF, 0},
      {"\0"sv, 0, 0, 0},
      {" ", 1, 0, 0},
      {"&nbsp;", 1, 0, 0},
      {"a", 1, 0, 1},
      {"&scaron;", 1, 0, 8},
      {"&nbsp", 1, 0, 1},
      {"&#10;", 1, 0, 5},
      {"&#10;", 1, LF, 0},
      {"\0"sv, 1, 0, 1},
  };
  for (const Primer& p : primeri) {
    RRegElPresledekSGML presledek(p.zanikano);
    TocnoA t(p.besedilo);
    // Builds the failure message from the text and its options, since the rows have no
    // description.
    const std::string opis = std::string(p.besedilo) + " negated " +
                             std::to_string(p.zanikano) + " flags " + std::to_string(p.zast);
    EXPECT_EQ(Ujemi(presledek, t, 0, p.zast), p.konec != 0) << opis;
    EXPECT_EQ(Span(presledek), p.konec != 0 ? Razpon(0, p.konec) : Padel(0)) << opis;
  }
}

// ----------------------------------------------------------- word boundaries

TEST(SgmlLeaves, EndAndStartOfWord) {
  struct Primer {
    const char* opis;
    // Bit set of separator classes, read as in the descriptions: 1 white space, 2 punctuation, 4
    // digits.
    std::uint64_t razredi;
    // Extra separator characters in SGML form; each may also appear in the text as a byte or an
    // entity.
    const char* dodatni;
    std::string_view besedilo;
    std::uint64_t p;
    std::uint32_t zast;
    bool konec, zacetek;
  };
  // A word ends where a non-separator is followed by a separator or by the text end, and starts in
  // the mirror case. The empty text has neither. In "ab&#44;" at 7 the comma before the position
  // is itself a separator, so no word ends there.
  const Primer primeri[] = {
      {"letter, then blank", 1, nullptr, "ab cd", 2, 0, true, false},
      {"blank, then letter", 1, nullptr, "ab cd", 3, 0, false, true},
      {"inside a word", 1, nullptr, "ab cd", 1, 0, false, false},
      {"letter, then comma", 1, nullptr, "ab,cd", 2, 0, false, false},
      {"end of the text after a word", 1, nullptr, "ab cd", 5, 0, true, false},
      {"position 0", 1, nullptr, "ab", 0, 0, false, true},
      {"empty text", 1, nullptr, "", 0, 0, false, false},
      {"between two blanks", 1, nullptr, "a  b", 2, 0, false, false},
      {"entity letter, then entity blank", 1, nullptr, "&scaron;&nbsp;x", 8, 0, true, false},
      {"entity blank, then entity letter", 1, nullptr, "&nbsp;&scaron;", 6, 0, false, true},
      {"letter, then numeric blank", 1, nullptr, "a&#32;", 1, 0, true, false},
      {"after an entity at the end", 1, nullptr, "x&scaron;", 9, 0, true, false},
      {"zero byte separates", 1, nullptr, "a\0b"sv, 1, 0, true, false},
      {"LF is white space here without the flag", 1, nullptr, "a\nb", 1, 0, true, false},
      {"punctuation class", 2, nullptr, "ab,cd", 2, 0, true, false},
      {"punctuation as an entity before", 2, nullptr, "ab&#44;", 7, 0, false, false},
      {"punctuation class, blank is no separator", 2, nullptr, "ab cd", 2, 0, false, false},
      {"digit class", 4, nullptr, "ab1", 2, 0, true, false},
      {"all classes", 7, nullptr, "ab&mdash;", 2, 0, true, false},
      {"extra character", 1, "&ndash;/", "ab&#x2013;", 2, 0, true, false},
      {"extra character as a byte", 1, "&ndash;/", "ab/c", 2, 0, true, false},
      {"extra character with case", 1, "x", "aXb", 1, 0, false, false},
      {"extra character folded", 1, "x", "aXb", 1, BV, true, false},
  };
  // Each row drives four leaves. The negated ones must give the opposite answer, and a zero-width
  // match spans {p, p}.
  for (const Primer& p : primeri) {
    TocnoA t(p.besedilo);
    RRegElKonecBesedeSGML konec(p.razredi, p.dodatni);
    RRegElZacetekBesedeSGML zacetek(p.razredi, p.dodatni);
    RRegElKonecBesedeSGML nikonec(p.razredi, p.dodatni, 1);
    RRegElZacetekBesedeSGML nizacetek(p.razredi, p.dodatni, 1);
    EXPECT_EQ(Ujemi(konec, t, p.p, p.zast), p.konec) << p.opis;
    EXPECT_EQ(Span(konec), p.konec ? Razpon(p.p, p.p) : Padel(p.p)) << p.opis;
    EXPECT_EQ(Ujemi(nikonec, t, p.p, p.zast), !p.konec) << p.opis;
    EXPECT_EQ(Span(nikonec), !p.konec ? Razpon(p.p, p.p) : Padel(p.p)) << p.opis;
    EXPECT_EQ(Ujemi(zacetek, t, p.p, p.zast), p.zacetek) << p.opis;
    EXPECT_EQ(Ujemi(nizacetek, t, p.p, p.zast), !p.zacetek) << p.opis;
  }
  // The tokenizer's leaf: white space only, nothing extra, not negated.
  RRegElKonecBesedeSGML privzeti;
  EXPECT_EQ(privzeti.m_Razredi, REG_LOCI_PRESLEDEK);
  EXPECT_TRUE(privzeti.m_Dodatni.Prazen());
  EXPECT_EQ(privzeti.m_Zanikano, 0);
  // Zero width: the span stays empty, so a repetition never counts it.
  TocnoA t("ab ");
  // In "ab " position 2 follows a letter and precedes a blank, so the word end holds.
  EXPECT_TRUE(Ujemi(privzeti, t, 2));
  EXPECT_TRUE(privzeti.Ujema());
  // Sodeluje is false although Ujema is true, because the matched span is empty.
  EXPECT_FALSE(privzeti.Sodeluje());
}

// ----------------------------------------------------------- any character

TEST(SgmlLeaves, AnyCharacter) {
  struct Primer {
    std::string_view besedilo;
    std::uint64_t p;
    std::uint64_t konec;  // 0: no match
  };
  // From an "&", one character runs up to the next ";". A blank, a no-break space byte, another
  // "&", a zero byte or the text end stops that scan, and then only the "&" byte is taken. In
  // "&a&b;" at 2 the run is "&b;", ending at 5.
  const Primer primeri[] = {
      {"a", 0, 1},
      {"\xE8", 0, 1},            // a byte from 0x80 up
      {"&foo;x", 0, 5},          // unknown name: still one character
      {"&amp;", 0, 5},
      {"&#65601;", 0, 8},        // no entity for ZnakNaprej, one character here
      {"&;", 0, 2},
      {"& x;", 0, 1},            // a blank ends the scan
      {"&a\tb;", 0, 1},
      {"&ab\xA0" "c;", 0, 1},    // so does a no-break space byte
      {"&a&b;", 0, 1},           // another ampersand
      {"&a&b;", 2, 5},
      {"&a\0b;"sv, 0, 1},        // a zero byte
      {"&", 0, 1},               // the last byte
      {"x&ab", 1, 2},            // the text ends before any ";"
      {"\0"sv, 0, 0},
      {"a", 1, 0},
  };
  // One leaf serves every row, since each call overwrites its span on success and on failure
  // alike.
  RRegElPoljubenZnakSGML poljuben;
  for (const Primer& p : primeri) {
    TocnoA t(p.besedilo);
    EXPECT_EQ(Ujemi(poljuben, t, p.p), p.konec != 0) << p.besedilo << " at " << p.p;
    EXPECT_EQ(Span(poljuben), p.konec != 0 ? Razpon(p.p, p.konec) : Padel(p.p))
        << p.besedilo << " at " << p.p;
  }
}

// -------------------------------------------------------- one character

TEST(SgmlLeaves, OneGivenCharacter) {
  struct Primer {
    const char* znak;
    std::string_view besedilo;
    std::uint32_t zast;
    std::uint64_t konec;  // 0: no match
  };
  // Only the first decoded character of the constructor text is used, so "&scaron;abc" behaves
  // like "&scaron;". An empty or null text yields no character and never matches.
  const Primer primeri[] = {
      {"&scaron;", "&scaron;", 0, 8},
      {"&scaron;", "\x9A", 0, 1},
      {"&scaron;", "&Scaron;", 0, 0},
      {"&scaron;", "&Scaron;", BV, 8},
      {"&scaron;abc", "&#353;", 0, 6},  // only the first character counts
      {"a", "ab", 0, 1},
      {"a", "b", 0, 0},
      {"&", "&amp;", 0, 5},
      {"", "\0"sv, 0, 0},        // no character: never matches
      {nullptr, "a", 0, 0},
  };
  for (const Primer& p : primeri) {
    RRegElZnakSGML znak(p.znak);
    TocnoA t(p.besedilo);
    EXPECT_EQ(Ujemi(znak, t, 0, p.zast), p.konec != 0) << (p.znak ? p.znak : "null");
    EXPECT_EQ(Span(znak), p.konec != 0 ? Razpon(0, p.konec) : Padel(0))
        << (p.znak ? p.znak : "null");
  }
}

// ------------------------------------------------------- allocation failure

TEST_F(PatternSgmlTest, LeafWhoseTextFindsNoRoomNeverMatches) {
  // Whichever allocation fails, a leaf either holds its whole decoded text
  // or matches nothing: never a shorter string or a smaller set.
  TocnoA t("&scaron;ola,");
  // Records that at least one round really hit a failed allocation; otherwise the test would only
  // check the normal path.
  bool kdajNapaka = false;
  // Each round arms FailNextAllocation with a different count and clears faults right after
  // construction, so only construction can fail.
  for (int preskok = 0; preskok < 4; ++preskok) {
    plat::test::FailNextAllocation(preskok);
    RRegElNizSGML niz("&scaron;ola");
    plat::test::ClearFaults();
    if (JeNapaka(niz.Stanje())) {
      kdajNapaka = true;
      EXPECT_FALSE(Ujemi(niz, t, 0)) << preskok;
      // At 11 the text holds ",", so a leaf that lost its text must not behave as the empty
      // string, which would match there.
      EXPECT_FALSE(Ujemi(niz, t, 11)) << preskok;
    } else {
      // "&scaron;ola" decodes to four characters, so a whole string has length 4, not 11.
      EXPECT_EQ(niz.m_Niz.Dolzina(), 4u);
      EXPECT_TRUE(Ujemi(niz, t, 0)) << preskok;
    }

    plat::test::FailNextAllocation(preskok);
    // A negated mask whose set was lost must not take every character. The whole one accepts the
    // entity at 0 because it is outside "xyz".
    RRegElMaskaSGML maska("xyz", 1);
    plat::test::ClearFaults();
    if (JeNapaka(maska.Stanje())) {
      kdajNapaka = true;
      EXPECT_FALSE(Ujemi(maska, t, 0)) << preskok;
    } else {
      EXPECT_EQ(maska.m_Mnozica.Dolzina(), 3u);
      EXPECT_TRUE(Ujemi(maska, t, 0)) << preskok;
    }

    plat::test::FailNextAllocation(preskok);
    // No classes, only "," as an extra separator. At 11 a letter is followed by the comma, so an
    // intact word end holds there.
    RRegElKonecBesedeSGML konec(0, ",", 0);
    RRegElKonecBesedeSGML nikonec(0, ",", 1);
    plat::test::ClearFaults();
    if (JeNapaka(konec.Stanje())) {
      kdajNapaka = true;
      EXPECT_FALSE(Ujemi(konec, t, 11)) << preskok;
    } else {
      EXPECT_TRUE(Ujemi(konec, t, 11)) << preskok;
    }
    if (JeNapaka(nikonec.Stanje())) {
      kdajNapaka = true;
      // At 0 nothing precedes the position, so the negated word end would hold if intact; a failed
      // one must still refuse it.
      EXPECT_FALSE(Ujemi(nikonec, t, 0)) << preskok;
    }
  }
  EXPECT_TRUE(kdajNapaka);
}

// ------------------------------------------------- leaves in the combinators

TEST(SgmlCombinators, SequenceRepetitionAndAlternationOverEntities) {
  // Digits, an optional blank, then a unit from a list: the first unit of
  // the list that matches wins ("&deg;" before "&deg;C" would stop at the
  // degree sign, so the longer one comes first).
  RRegElMaskaSGML stevka("0123456789");
  // At least one digit; the blank repetition below allows at most one, as the "25  &deg;" row
  // shows.
  RRegElPonavljanjeP<char> stevke(&stevka, 1);
  RRegElPresledekSGML presledek;
  RRegElPonavljanjeP<char> presledki(&presledek, 0, 1);
  // Entries are separated by zero bytes, and the list ends where an empty entry would begin,
  // giving four entries.
  RRegElVejitevNizovP<char, RRegElNizSGML> enote("&deg;C\0&deg;\0&euro;\0%\0");
  ASSERT_EQ(enote.Stanje(), REZ_V_REDU);
  ASSERT_EQ(enote.Stevilo(), 4u);
  RRegElKonecBesedeSGML konec;
  RRegElZaporedjeP<char> kolicina(&stevke, &presledki, &enote, &konec);

  struct Primer {
    std::string_view besedilo;
    std::uint64_t konec;  // 0: no match
    std::int64_t enota;
    std::uint64_t stevke;
  };
  // Example: "2&#53;&nbsp;&#176;C" has digits in [0, 6), the blank in [6, 12) and the unit in [12,
  // 19). Then the word end holds at the text end.
  const Primer primeri[] = {
      {"25&deg;C", 8, 0, 2},
      {"2&#53;&nbsp;&#176;C", 19, 0, 6},   // digits and blank as entities
      {"25\xB0" "C dan", 4, 0, 2},         // the degree sign as its byte
      {"25 &deg;", 8, 1, 2},
      {"7&#x20AC;", 9, 2, 1},
      {"99 &percnt;", 11, 3, 2},
      {"25&deg;Cx", 0, -1, 0},             // no word end after the unit
      {"25&deg;,", 0, -1, 0},              // a comma is no separator here
      {"&deg;C", 0, -1, 0},
      {"25  &deg;", 0, -1, 0},             // one blank at most
      {"25&dega;", 0, -1, 0},
  };
  for (const Primer& p : primeri) {
    TocnoA t(p.besedilo);
    EXPECT_EQ(Ujemi(kolicina, t, 0), p.konec != 0) << p.besedilo;
    if (p.konec != 0) {
      EXPECT_EQ(Span(kolicina), Razpon(0, p.konec)) << p.besedilo;
      EXPECT_EQ(enote.Zmagovalec(), p.enota) << p.besedilo;
      EXPECT_EQ(Span(stevke), Razpon(0, p.stevke)) << p.besedilo;
    } else {
      // A failed sequence leaves no part matched.
      EXPECT_EQ(Span(kolicina), Padel(0)) << p.besedilo;
      // After a failed sequence the parts are in the reset state, not in the failure state.
      EXPECT_EQ(Span(stevke), PONASTAVLJEN) << p.besedilo;
      EXPECT_EQ(Span(enote), PONASTAVLJEN) << p.besedilo;
    }
  }
  // Without case, through the whole tree.
  RRegElVejitevNizovP<char, RRegElNizSGML> kratice("&scaron;t\0&ccaron;l\0");
  RRegElZaporedjeP<char> kratica(&kratice, &konec);
  // Without folding "&Scaron;T" differs from the entry "&scaron;t"; with BV the flag reaches the
  // leaves through the sequence.
  EXPECT_FALSE(Ujemi(kratica, TocnoA("&Scaron;T "), 0));
  EXPECT_TRUE(Ujemi(kratica, TocnoA("&Scaron;T "), 0, BV));
  EXPECT_EQ(Span(kratica), Razpon(0, 9));
  EXPECT_TRUE(Ujemi(kratica, TocnoA("\xC8L"), 0, BV));
  // The byte text matches the second entry, so the winner index is 1.
  EXPECT_EQ(kratice.Zmagovalec(), 1);
}

TEST(SgmlCombinators, HeapTreeOfSgmlLeavesIsReleased) {
  // LeakSanitizer checks that UniciOtroke releases every leaf.
  auto* crke = new RRegElPonavljanjeP<char>(new RRegElMaskaSGML("&scaron;&ccaron;&zcaron;abc"), 1);
  auto* locilo = new RRegElVejitevP<char>;
  locilo->Dodaj(new RRegElNizSGML("&ndash;"));
  locilo->Dodaj(new RRegElVejitevNizovP<char, RRegElNizSGML>("-\0/\0"));
  auto* presledki = new RRegElPonavljanjeP<char>(new RRegElPresledekSGML, 0);
  // The tree holds raw pointers to heap children. UniciOtroke deletes them, and the root itself
  // still needs its own delete afterwards.
  RRegElementP<char>* koren = new RRegElZaporedjeP<char>(
      crke, presledki, locilo, new RRegElPoljubenZnakSGML, new RRegElKonecBesedeSGML);
  struct Primer {
    std::string_view besedilo;
    std::uint64_t konec;  // 0: no match
  };
  // Example: letters "&scaron;a" in [0, 9), the blank in [9, 15), "&ndash;" in [15, 22), and
  // "&foo;" as one character in [22, 27). The word end holds before the final blank. "ab-cd" fails
  // because no word ends after "c".
  const Primer primeri[] = {
      {"&scaron;a&nbsp;&ndash;&foo; x", 27}, {"ab/c", 4}, {"ab-&amp;", 8}, {"ab+c", 0}, {"ab-cd", 0},
  };
  for (const Primer& p : primeri) {
    TocnoA t(p.besedilo);
    EXPECT_EQ(Ujemi(*koren, t, 0), p.konec != 0) << p.besedilo;
    if (p.konec != 0) {
      EXPECT_EQ(koren->m_Konec, p.konec) << p.besedilo;
    }
  }
  koren->UniciOtroke();
  delete koren;
}

// ---------------------------------------------- one recogniser, two text forms

// A signed measure: an optional sign, digits, optional blanks and a unit
// from a list. Written once over the character type and the leaf types, as
// the recognisers are; it reads its parts only through the element
// operations and their fields.
template <class T, class M, class P, class A>
class RMera : public RRegElementP<T> {
 public:
  // The repetitions take the addresses of m_Stevka and m_Presledek, which are declared, and so
  // constructed, before them.
  RMera(const T* predznaki, const T* stevke, const T* enote)
      : m_Predznak(predznaki),
        m_Stevka(stevke),
        m_Stevke(&m_Stevka, 1),
        m_Presledki(&m_Presledek),
        m_Enota(enote) {}

  // The sign is optional: when it fails, digits start at p. Each following part starts at the
  // previous part's m_Konec.
  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    std::uint64_t konec = p;
    if (m_Predznak.Ujemi(besedilo, p, e, zastavice)) konec = m_Predznak.m_Konec;
    if (!m_Stevke.Ujemi(besedilo, konec, e, zastavice) ||
        !m_Presledki.Ujemi(besedilo, m_Stevke.m_Konec, e, zastavice) ||
        !m_Enota.Ujemi(besedilo, m_Presledki.m_Konec, e, zastavice)) {
      // Resetting comes first because the base Ponastavi also resets this element's span. Neuspeh
      // then writes the failure span, which the reverse order would overwrite.
      Ponastavi();
      return this->Neuspeh(p);
    }
    return this->Uspeh(p, m_Enota.m_Konec);
  }
  // Resets every part, then the element's own span, so no part keeps a span from an earlier call.
  void Ponastavi() override {
    m_Predznak.Ponastavi();
    m_Stevke.Ponastavi();
    m_Presledki.Ponastavi();
    m_Enota.Ponastavi();
    RRegElementP<T>::Ponastavi();
  }

  // Public so the test can read the sign index and the winning unit after a call.
  M m_Predznak;
  M m_Stevka;
  RRegElPonavljanjeP<T> m_Stevke;
  P m_Presledek;
  RRegElPonavljanjeP<T> m_Presledki;
  A m_Enota;
};

using MeraU = RMera<char16_t, RRegElMaskaP<char16_t>, RRegElPresledekP<char16_t>,
                    RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>>>;
using MeraSgml = RMera<char, RRegElMaskaSGML, RRegElPresledekSGML,
                       RRegElVejitevNizovP<char, RRegElNizSGML>>;

TEST(SgmlRecogniser, SameBodyOverUtf16AndSgmlText) {
  MeraU siroka(u"+-\u2212", u"0123456789", u"\u00B0C\0km\0\u20AC\0");
  // The same patterns in SGML form. "&minus;" is the sign's third entry, matching U+2212 in the
  // UTF-16 list.
  MeraSgml sgml("+-&minus;", "0123456789", "&deg;C\0km\0&euro;\0");
  struct Primer {
    std::u16string_view siroko;
    std::string_view sgml;
    bool ujema;
    std::int64_t predznak, enota;
    std::uint64_t konec;  // end in the SGML text
  };
  // Example: "&minus;12&nbsp;&deg;C" is sign 7, digits 2, blank 6 and unit 6 bytes, ending at 21,
  // with sign index 2. In failing rows every index is -1 even where the sign matched, because the
  // failure resets all parts.
  const Primer primeri[] = {
      {u"\u221212 \u00B0C", "&minus;12&nbsp;&deg;C", true, 2, 0, 21},
      {u"-5km", "-&#53;km", true, 1, 1, 8},
      {u"7\u20AC", "7\x80", true, -1, 2, 2},
      {u"7 \u20AC", "7 &euro;", true, -1, 2, 8},
      {u"+km", "+km", false, -1, -1, 0},
      {u"12 \u00B0F", "12 &deg;F", false, -1, -1, 0},
  };
  for (const Primer& p : primeri) {
    TocnoU ts(p.siroko);
    TocnoA ta(p.sgml);
    EXPECT_EQ(Ujemi(siroka, ts, 0), p.ujema) << p.sgml;
    EXPECT_EQ(Ujemi(sgml, ta, 0), p.ujema) << p.sgml;
    EXPECT_EQ(sgml.m_Predznak.m_Indeks, p.predznak) << p.sgml;
    EXPECT_EQ(siroka.m_Predznak.m_Indeks, p.predznak) << p.sgml;
    EXPECT_EQ(sgml.m_Enota.Zmagovalec(), p.enota) << p.sgml;
    EXPECT_EQ(siroka.m_Enota.Zmagovalec(), p.enota) << p.sgml;
    if (p.ujema) {
      EXPECT_EQ(Span(sgml), Razpon(0, p.konec)) << p.sgml;
      // The UTF-16 text is built to end with the unit, so its span covers the whole text.
      EXPECT_EQ(Span(siroka), Razpon(0, ts.N())) << p.sgml;
    }
  }
}

}  // namespace
