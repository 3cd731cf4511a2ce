#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/entities.h"
#include "language/analysis/run_helpers.h"
#include "platform/fault_injection.h"

namespace {

constexpr std::uint64_t kDoKonca = std::numeric_limits<std::uint64_t>::max();

T_ZJTRAZREZ Razrez(std::uint64_t zacetek, std::uint64_t konec, const char* oznaka = "Somei") {
  T_ZJTRAZREZ r{};
  r.zacetek = zacetek;
  r.konec = konec;
  std::memcpy(r.oznaka, oznaka, strnlen(oznaka, sizeof r.oznaka - 1));
  return r;
}

struct Razpon {
  std::int32_t zacetek;
  std::int32_t dolzina;
  bool operator==(const Razpon&) const = default;
};

std::vector<Razpon> Razponi(const RDinTabela<T_DoLoCeNiRaZrEz>& t, std::uint64_t n) {
  std::vector<Razpon> v;
  for (std::uint64_t i = 0; i < n; ++i) v.push_back({t[i].zacetek, t[i].dolzina});
  return v;
}

bool JeZakljucni(const T_DoLoCeNiRaZrEz& r) {
  const T_DoLoCeNiRaZrEz nic{};
  return std::memcmp(&r, &nic, sizeof r) == 0;
}

class RunHelpersTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }

  // Converts and checks what must hold after every conversion: the result is
  // the text's length, and the table holds the spans and the closing record.
  std::string Pretvori(std::u16string_view besedilo, std::uint64_t zacetek = 0,
                       std::uint64_t konec = kDoKonca,
                       const std::vector<T_ZJTRAZREZ>& elementi = {}) {
    m_Besedilo.assign(besedilo);  // NUL-terminated
    T_REZULTAT stanje = -1;
    const std::uint64_t n = PretvoriVSgml(m_Izhod, m_Razrezi, m_Besedilo.c_str(), zacetek, konec,
                                          elementi.data(), elementi.size(), &stanje);
    EXPECT_EQ(stanje, REZ_V_REDU);
    EXPECT_EQ(n, m_Izhod.Dolzina());
    EXPECT_EQ(m_Izhod[n], 0);
    EXPECT_GE(m_Razrezi.Stevilo(), 1u);
    if (m_Razrezi.Stevilo() > 0) {
      EXPECT_TRUE(JeZakljucni(m_Razrezi[m_Razrezi.Stevilo() - 1]));
    }
    return std::string(m_Izhod.Pogled());
  }

  std::vector<Razpon> Razponi() const {
    return ::Razponi(m_Razrezi, m_Razrezi.Stevilo() > 0 ? m_Razrezi.Stevilo() - 1 : 0);
  }

  std::u16string m_Besedilo;
  RNizA m_Izhod;
  RDinTabela<T_DoLoCeNiRaZrEz> m_Razrezi;
};

// ---------------------------------------------------------------------------
// Chunk ends

struct PrimerOdseka {
  const char* ime;
  std::u16string besedilo;
  std::uint64_t zacetek;
  std::uint64_t konec;  // kDoKonca: the whole text
  std::uint32_t nacin;
  std::uint64_t pricakovano;
};

TEST(ChunkEnd, EndsAtLineBreaksSentenceAndWordEnds) {
  const std::u16string vrstici = u"Ena. Dva\ntri stiri pet";  // LF at 8, blank at 12
  const PrimerOdseka primeri[] = {
      {"mode 0: first character of the next line", u"Prva vrstica\n  Druga", 0, kDoKonca,
       ZJT_ODSTAVEK_VRSTICA, 15},
      {"mode 0: skipped blanks stay in the range", u"ab\n    cd", 0, 5, ZJT_ODSTAVEK_VRSTICA, 5},
      {"mode 0: U+E000 is no blank", u"ab\n\uE000cd", 0, kDoKonca, ZJT_ODSTAVEK_VRSTICA, 3},
      {"mode 1: one line feed ends nothing", u"Ena.\nDva.", 0, kDoKonca,
       ZJT_ODSTAVEK_PRAZNA_VRSTICA, 9},
      {"mode 1: an empty line ends the chunk", u"Ena\n \t\nDva", 0, kDoKonca,
       ZJT_ODSTAVEK_PRAZNA_VRSTICA, 7},
      {"mode 1: stopped at the range end, cut at the line feed", vrstici, 0, 14,
       ZJT_ODSTAVEK_PRAZNA_VRSTICA, 8},
      {"mode 1: the line feed that begins the chunk is no cut", vrstici, 8, 14,
       ZJT_ODSTAVEK_PRAZNA_VRSTICA, 13},
      {"mode 2: line feeds ignored, cut after the sentence end", u"Ena.\nDva. Tri", 0, 11,
       ZJT_ODSTAVEK_BREZ, 9},
      {"a mode above 2 counts as 2", u"Ena.\nDva. Tri", 0, 11, 7, 9},
      {"only the first mark of ?! counts", u"Kaj?! Res", 0, 7, ZJT_ODSTAVEK_BREZ, 4},
      {"a run of full stops", u"Tako... Res", 0, 9, ZJT_ODSTAVEK_VRSTICA, 5},
      {"a full stop in a marked stretch is no sentence end", u"ab \u0012x.y\u0013 cd ef", 0, 13,
       ZJT_ODSTAVEK_BREZ, 12},
      {"cut before a marked stretch that crosses the range end", u"ab \u0012cd ef\u0013 gh", 0, 5,
       ZJT_ODSTAVEK_BREZ, 3},
      {"a marked stretch is never cut", u"ab \u0012cd ef\u0013 gh", 3, 5, ZJT_ODSTAVEK_BREZ, 10},
      {"a marked stretch left open ends at the text's end", u"ab\u0012cd ef", 0, 4,
       ZJT_ODSTAVEK_BREZ, 8},
      {"the text ends at the range end", u"Ena. Dva", 0, 8, ZJT_ODSTAVEK_BREZ, 8},
      {"the text ends before the range end", u"Ena. Dva", 0, 100, ZJT_ODSTAVEK_BREZ, 8},
      {"cut after the last word end", u"ena dva tri", 0, 9, ZJT_ODSTAVEK_BREZ, 8},
      {"no mark, no blank: the stop position", u"abcdef", 0, 3, ZJT_ODSTAVEK_BREZ, 3},
      {"a range in the middle", u"Ena. Dva. Tri. Stiri", 5, 16, ZJT_ODSTAVEK_BREZ, 14},
      {"an empty range", u"abc", 2, 2, ZJT_ODSTAVEK_BREZ, 2},
      {"a start at the text's end", u"abc", 3, 10, ZJT_ODSTAVEK_BREZ, 3},
  };
  for (const PrimerOdseka& p : primeri) {
    SCOPED_TRACE(p.ime);
    EXPECT_EQ(NajdiKonecOdseka(p.besedilo.c_str(), p.zacetek, p.konec, p.nacin), p.pricakovano);
  }
  EXPECT_EQ(NajdiKonecOdseka(nullptr, 4, 10, 0), 4u);
}

TEST(ChunkEnd, WorkOfOneChunkIsBounded) {
  const std::u16string crke(6000, u'a');
  EXPECT_EQ(NajdiKonecOdseka(crke.c_str(), 0, crke.size(), ZJT_ODSTAVEK_BREZ), 5000u);
  EXPECT_EQ(NajdiKonecOdseka(crke.c_str(), 100, crke.size(), ZJT_ODSTAVEK_BREZ), 5100u);

  std::u16string povedi;
  for (int i = 0; i < 60; ++i) povedi += u"a.";
  EXPECT_EQ(NajdiKonecOdseka(povedi.c_str(), 0, povedi.size(), ZJT_ODSTAVEK_BREZ), 100u);

  std::u16string besede;
  for (int i = 0; i < 1100; ++i) besede += u"a ";
  EXPECT_EQ(NajdiKonecOdseka(besede.c_str(), 0, besede.size(), ZJT_ODSTAVEK_BREZ), 2000u);

  // A marked stretch is skipped whole, its characters counted as looked at.
  const std::u16string dolgo = u"a \u0012" + std::u16string(4990, u'x') + u"\u0013b cdefghijk";
  EXPECT_EQ(NajdiKonecOdseka(dolgo.c_str(), 0, dolgo.size(), ZJT_ODSTAVEK_BREZ), 4996u);
}

TEST(ChunkEnd, EveryChunkMovesOn) {
  // A line feed followed by a long line in mode 1: each chunk ends at the
  // line feed it found, and the next one, beginning there, must not end there.
  std::u16string besedilo = u"Ena\n" + std::u16string(6000, u'b') + u"\ncd";
  for (std::uint32_t nacin = 0; nacin <= 2; ++nacin) {
    SCOPED_TRACE(nacin);
    std::uint64_t p = 0, odsekov = 0;
    while (p < besedilo.size() && odsekov < 100) {
      const std::uint64_t k = NajdiKonecOdseka(besedilo.c_str(), p, besedilo.size(), nacin);
      ASSERT_GT(k, p);
      p = k;
      ++odsekov;
    }
    EXPECT_EQ(p, besedilo.size());
  }
}

// ---------------------------------------------------------------------------
// Marked spans of a chunk

TEST(ChunkSpans, CopiesTheSpansThatOverlapTheChunk) {
  std::vector<T_ZJTRAZREZ> elementi = {
      Razrez(5, 10),                           // ends at the chunk start
      Razrez(12, 12),                          // empty
      Razrez(15, 13),                          // reversed
      Razrez(20, 25),                          // begins at the chunk end
      Razrez(8, 14, "Kgmeib"),                 // begins before the chunk
      Razrez(11, 19, "Somei--ne-s-------x"),  // overlaps the next one
      Razrez(12, 30, "Ggnn"),                  // runs past the chunk end
  };
  std::strcpy(elementi[6].oznaka, "0123456789012345678");
  elementi[6].oznaka[19] = 'X';  // no NUL: the tag is cut at 19 characters

  RDinTabela<T_DoLoCeNiRaZrEz> t;
  T_REZULTAT stanje = -1;
  const std::uint64_t n = PripraviDolocenRazrez(t, elementi.data(), elementi.size(), 10, 20, &stanje);
  EXPECT_EQ(stanje, REZ_V_REDU);
  ASSERT_EQ(n, 3u);
  ASSERT_EQ(t.Stevilo(), 4u);
  EXPECT_EQ(Razponi(t, n), (std::vector<Razpon>{{-2, 6}, {1, 8}, {2, 18}}));
  EXPECT_EQ(std::memcmp(t[0].oznaka, "Kgmeib\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20), 0);
  EXPECT_STREQ(t[1].oznaka, "Somei--ne-s-------x");
  EXPECT_STREQ(t[2].oznaka, "0123456789012345678");
  EXPECT_TRUE(JeZakljucni(t[3]));

  // The table is emptied for the next chunk; no items gives only the closing record.
  EXPECT_EQ(PripraviDolocenRazrez(t, nullptr, 5, 0, 10), 0u);
  ASSERT_EQ(t.Stevilo(), 1u);
  EXPECT_TRUE(JeZakljucni(t[0]));
}

TEST(ChunkSpans, FarPositionsStayWithinTheBound) {
  const auto meja = static_cast<std::int32_t>(ZJT_NAJVECJI_ODMIK);
  const std::vector<T_ZJTRAZREZ> elementi = {
      Razrez(0, kDoKonca),                            // the whole text and more
      Razrez(10 + ZJT_NAJVECJI_ODMIK, kDoKonca),      // beyond anything converted
      Razrez(10 + ZJT_NAJVECJI_ODMIK - 1, kDoKonca),  // just within
  };
  RDinTabela<T_DoLoCeNiRaZrEz> t;
  const std::uint64_t n = PripraviDolocenRazrez(t, elementi.data(), elementi.size(), 10, kDoKonca);
  ASSERT_EQ(n, 2u);
  EXPECT_EQ(Razponi(t, n), (std::vector<Razpon>{{-10, meja + 10}, {meja - 1, 1}}));

  const T_ZJTRAZREZ dalec = Razrez(0, 20);
  PripraviDolocenRazrez(t, &dalec, 1, kDoKonca - 5, kDoKonca);
  EXPECT_EQ(t.Stevilo(), 1u);  // ends long before the chunk
  const T_ZJTRAZREZ prej = Razrez(0, kDoKonca);
  ASSERT_EQ(PripraviDolocenRazrez(t, &prej, 1, kDoKonca - 5, kDoKonca), 1u);
  EXPECT_EQ(t[0].zacetek, -meja);
  EXPECT_EQ(t[0].dolzina, meja + 5);
}

// ---------------------------------------------------------------------------
// Conversion into 8-bit text

TEST_F(RunHelpersTest, ConvertsUnitsToBytesOrEntities) {
  struct Primer {
    std::u16string vhod;
    std::string izhod;
  };
  const Primer primeri[] = {
      {u"Dober dan, 12:30!", "Dober dan, 12:30!"},
      // The library's words hold the Slovene letters as entities, never as
      // their code-page bytes.
      {u"čšž ČŠŽ", "&ccaron;&scaron;&zcaron; &Ccaron;&Scaron;&Zcaron;"},
      {u"5 € in 3 $", "5 &euro; in 3 &dollar;"},
      {u"50% & več", "50&percnt; &amp; ve&ccaron;"},
      {u"\"'#<>", "\"'#<>"},
      {u"\u00A0\u2026\u00B0", "&nbsp;&hellip;&deg;"},
      {u"\u0001\u001F\u007F", "\x01\x1F\x7F"},
      {u"\u0080\u4E00\uFFFF", "&#x80;&#x4e00;&#xffff;"},
      {u"\u0100\uE000", "&Amacr;&schwagrave;"},
      // Surrogates one unit at a time, paired or not.
      {u"\U0001F600", "&#xd83d;&#xde00;"},
      {u"a\xD800" u"b\xDC00", "a&#xd800;b&#xdc00;"},
      {u"", ""},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(std::string(p.izhod));
    EXPECT_EQ(Pretvori(p.vhod), p.izhod);
  }
}

TEST_F(RunHelpersTest, ConvertsTheChunkUpToANul) {
  EXPECT_EQ(Pretvori(u"ena dva tri", 4, 7), "dva");
  EXPECT_EQ(Pretvori(std::u16string(u"ab\0cd", 5), 0, 5), "ab");
  EXPECT_EQ(Pretvori(u"abc", 2, 1), "");
  EXPECT_EQ(PretvoriVSgml(m_Izhod, m_Razrezi, nullptr, 0, 10, nullptr, 0), 0u);
  EXPECT_EQ(m_Izhod.Dolzina(), 0u);

  // The buffer is reused: a shorter chunk replaces the text and keeps it.
  Pretvori(std::u16string(1000, u'\u010D'));
  const std::uint64_t kapaciteta = m_Izhod.Kapaciteta();
  EXPECT_GT(kapaciteta, 8000u);
  EXPECT_EQ(Pretvori(u"Čas"), "&Ccaron;as");
  EXPECT_EQ(m_Izhod.Kapaciteta(), kapaciteta);
}

TEST_F(RunHelpersTest, DecodingGivesTheUnitsBack) {
  std::u16string vse;
  for (char32_t c = 1; c < 0x10000; c += (c < 0x300 ? 1 : 97)) vse += static_cast<char16_t>(c);
  const std::string besedilo = Pretvori(vse);
  for (const char b : besedilo) ASSERT_TRUE(b > 0) << "only ASCII bytes";
  std::u16string nazaj(vse.size() + 1, u'\0');
  ASSERT_EQ(DekodirajSgml(nazaj.data(), nazaj.size(), besedilo.c_str(), besedilo.size()),
            vse.size());
  nazaj.resize(vse.size());
  EXPECT_EQ(nazaj, vse);
}

TEST_F(RunHelpersTest, SpansMoveAndGrowWithEntities) {
  // Č a s blank 1 2 : 3 0
  const std::u16string cas = u"Čas 12:30";
  EXPECT_EQ(Pretvori(cas, 0, kDoKonca, {Razrez(4, 9), Razrez(0, 3), Razrez(0, 1), Razrez(1, 2)}),
            "&Ccaron;as 12:30");
  EXPECT_EQ(Razponi(), (std::vector<Razpon>{{11, 5}, {0, 10}, {0, 8}, {8, 1}}));
  EXPECT_STREQ(m_Razrezi[0].oznaka, "Somei");

  // Entities inside, at the edges and overlapping spans, in a chunk that
  // begins after the text's start.
  const std::u16string besedilo = u"xx€a€b€";  // the chunk is "€a€b€"
  EXPECT_EQ(Pretvori(besedilo, 2, kDoKonca,
                     {Razrez(2, 3), Razrez(3, 6), Razrez(4, 7), Razrez(1, 4), Razrez(6, 7),
                      Razrez(5, 6)}),
            "&euro;a&euro;b&euro;");
  EXPECT_EQ(Razponi(), (std::vector<Razpon>{{0, 6}, {6, 8}, {7, 13}, {-1, 8}, {14, 6}, {13, 1}}));
}

TEST_F(RunHelpersTest, SpansBeyondTheConvertedText) {
  // A span running past the chunk end keeps the units beyond it as units;
  // a span past a NUL is not moved by what was never converted.
  Pretvori(u"Čas 12:30", 0, 4, {Razrez(2, 9), Razrez(3, 6)});
  EXPECT_EQ(m_Izhod.Dolzina(), 11u);
  EXPECT_EQ(Razponi(), (std::vector<Razpon>{{9, 7}, {10, 3}}));

  Pretvori(std::u16string(u"Č\0ab", 4), 0, 4, {Razrez(0, 4), Razrez(2, 4)});
  EXPECT_EQ(Razponi(), (std::vector<Razpon>{{0, 11}, {9, 2}}));
}

TEST_F(RunHelpersTest, ExhaustedHeapLeavesADefinedResult) {
  const std::vector<T_ZJTRAZREZ> elementi = {Razrez(1, 3)};
  const std::u16string besedilo = u"Čas 12:30";
  T_REZULTAT stanje = REZ_V_REDU;

  // The span table cannot be had: the text is converted, no spans given.
  plat::test::FailNextAllocation();
  EXPECT_EQ(PretvoriVSgml(m_Izhod, m_Razrezi, besedilo.c_str(), 0, kDoKonca, elementi.data(), 1,
                          &stanje),
            16u);
  EXPECT_EQ(stanje, NAP_POMNILNIK);
  EXPECT_EQ(m_Razrezi.Stevilo(), 0u);
  EXPECT_EQ(std::string(m_Izhod.Pogled()), "&Ccaron;as 12:30");

  // The text cannot grow: nothing converted, the span table closed at once.
  plat::test::ClearFaults();
  Pretvori(u"a");
  plat::test::FailNextAllocation();
  EXPECT_EQ(PretvoriVSgml(m_Izhod, m_Razrezi, std::u16string(200, u'a').c_str(), 0, kDoKonca,
                          elementi.data(), 1, &stanje),
            0u);
  EXPECT_EQ(stanje, NAP_POMNILNIK);
  EXPECT_EQ(m_Izhod.Dolzina(), 0u);
  ASSERT_EQ(m_Razrezi.Stevilo(), 1u);
  EXPECT_TRUE(JeZakljucni(m_Razrezi[0]));
}

// ---------------------------------------------------------------------------
// Formatting into 8-bit strings

TEST(Formatting, ReplacesAndAppends) {
  RNizA niz("staro");
  EXPECT_EQ(FormatirajNiz(niz, "%s+%s", "mo&ccaron;i", "G*"), 14u);
  EXPECT_STREQ(niz.Podatki(), "mo&ccaron;i+G*");
  EXPECT_EQ(DodajFormatirano(niz, " %d'%I64d", -5, std::int64_t{2021}), 22u);
  EXPECT_STREQ(niz.Podatki(), "mo&ccaron;i+G* -5'2021");

  const std::string dolgo(300, 'x');
  EXPECT_EQ(DodajFormatirano(niz, "%s", dolgo.c_str()), 322u);
  EXPECT_EQ(niz.Pogled().substr(22), dolgo);
  EXPECT_EQ(FormatirajNiz(niz, "%d", 7), 1u);
  EXPECT_STREQ(niz.Podatki(), "7");
}

}  // namespace
