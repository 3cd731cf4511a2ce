// The analyse call over an analyser whose analysis is a few lines of test
// code, and the result writer over containers built by hand.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "language/analysis/analysis_interface.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/tag_table.h"
#include "platform/fault_injection.h"

namespace {

using namespace std::string_view_literals;

// ---------------------------------------------------------------------------
// Containers by hand

struct Analiza {
  std::uint32_t geslo;
  std::uint32_t oznaka;
  std::uint32_t besed = 1;
  std::vector<std::uint32_t> vrednosti = {};
};

// One chunk's container A and its sentence table.
class Odsek {
 public:
  // Room enough for these chunks; the levels grow as tokens come.
  Odsek() {
    EXPECT_EQ(m_A.NastaviZmogljivosti(4, 4, 4, 64, 256), REZ_V_REDU);
  }

  // A token at byte (here: character) `zacetek` of the chunk.
  Odsek& Beseda(std::int32_t zacetek, std::int32_t dolzina, std::vector<Analiza> analize = {},
                bool locilo = false) {
    const std::int32_t t = m_A.m_SteviloBesed;
    m_A.m_BesedaZacetek[t] = zacetek;
    m_A.m_BesedaDolzina[t] = dolzina;
    m_A.m_BesedaLocilo[t] = locilo ? 1 : 0;
    m_A.m_BesedaVrsta[t] = 0;
    m_A.m_BesedaPrvaAnaliza[t] = m_A.m_SteviloAnaliz;
    m_A.m_BesedaSteviloAnaliz[t] = static_cast<std::int32_t>(analize.size());
    m_A.m_BesedaIzbranaAnaliza[t] = 0;
    for (const Analiza& a : analize) {
      T_LNANALIZABESEDE& z = m_A.m_Analize[m_A.m_SteviloAnaliz++];
      PocistiAnalizo(z);
      z.geslo = a.geslo;
      z.oznaka = a.oznaka;
      z.steviloBesed = a.besed;
      z.besedila[0] = a.geslo + 100;
      for (std::uint32_t v : a.vrednosti) EXPECT_EQ(DodajZnacilko(z, v), REZ_V_REDU);
    }
    EXPECT_EQ(m_A.DodajBesedo(), REZ_V_REDU);
    return *this;
  }
  Odsek& Locilo(std::int32_t zacetek) { return Beseda(zacetek, 1, {}, true); }

  Odsek& Stavek(std::int32_t prva, std::int32_t stevilo, std::int32_t opis = 0) {
    const std::int32_t c = m_A.m_SteviloStavkov;
    m_A.m_StavekPrvaBeseda[c] = prva;
    m_A.m_StavekSteviloBesed[c] = stevilo;
    m_A.m_StavekOpis[c] = opis;
    EXPECT_EQ(m_A.DodajStavek(), REZ_V_REDU);
    return *this;
  }

  Odsek& Poved(std::uint64_t prvi, std::uint64_t konec) {
    EXPECT_EQ(m_Povedi.Dodaj(T_INTERVAL{prvi, konec}), REZ_V_REDU);
    return *this;
  }

  T_REZULTAT Dodaj(LnZbirka2SLSL* zbirka, std::uint64_t zacetek, T_ZJTREZULTAT* rezultat) const {
    return DodajRezultat(zbirka, zacetek, m_A, m_Povedi, rezultat);
  }

 private:
  LnPodatkiBesedila m_A;
  RDinTabela<T_INTERVAL> m_Povedi;
};

// The record's content, to compare whole.
struct Slika {
  std::vector<std::vector<std::uint64_t>> povedi, stavki, besede, analize;
  std::vector<std::uint32_t> vrednosti;
  bool operator==(const Slika&) const = default;
};

Slika Posnemi(const T_ZJTREZULTAT& r) {
  Slika s;
  for (std::uint64_t i = 0; i < r.steviloPovedi; ++i)
    s.povedi.push_back({r.povedi[i].prviStavek, r.povedi[i].konecStavkov});
  for (std::uint64_t i = 0; i < r.steviloStavkov; ++i)
    s.stavki.push_back({r.stavki[i].prvaBeseda, r.stavki[i].konecBesed, r.stavki[i].zastavice});
  for (std::uint64_t i = 0; i < r.steviloBesed; ++i) {
    const T_ZJTBESEDA& w = r.besede[i];
    s.besede.push_back({w.zacetek, w.konec, w.prvaAnaliza, w.konecAnaliz, w.zastavice});
  }
  for (std::uint64_t i = 0; i < r.steviloAnaliz; ++i) {
    const T_ZJTANALIZA& a = r.analize[i];
    s.analize.push_back(
        {a.geslo, a.oznaka, a.besedilo, a.steviloBesed, a.prvaVrednost, a.konecVrednosti});
  }
  s.vrednosti.assign(r.vrednosti, r.vrednosti + r.steviloVrednosti);
  return s;
}

std::vector<std::uint32_t> Zastavice(const T_ZJTREZULTAT& r) {
  std::vector<std::uint32_t> v;
  for (std::uint64_t i = 0; i < r.steviloBesed; ++i) v.push_back(r.besede[i].zastavice);
  return v;
}

class ResultRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ZJTUstvariRezultat(&m_R), REZ_V_REDU); }
  void TearDown() override {
    plat::test::ClearFaults();
    ZJTSprostiRezultat(&m_R);
  }

  T_ZJTREZULTAT m_R;
};

constexpr std::uint32_t L = ZJT_BESEDA_LOCILO;
constexpr std::uint32_t B = ZJT_BESEDA_BREZ_ANALIZE;

// Two chunks appended one after the other: every index of the second
// continues where the first one's arrays ended, and positions move by the
// chunk start. The analysis of "Hvala" has more extra values than its
// record holds, so they come from its array too.
TEST_F(ResultRecordTest, TwoAppendsContinueTheIndices) {
  Odsek prvi;
  prvi.Beseda(0, 5, {{1, 20, 1, {7, 8}}, {2, 40}})
      .Beseda(6, 3, {{3, 60, 1, {9}}})
      .Locilo(9)
      .Stavek(0, 3, 12)
      .Poved(0, 1);
  Odsek drugi;
  drugi.Beseda(0, 5, {{4, 80, 1, {1, 2, 3, 4, 5, 6, 7}}}).Locilo(5).Stavek(0, 2).Poved(0, 1);

  ASSERT_EQ(prvi.Dodaj(nullptr, 0, &m_R), REZ_V_REDU);
  ASSERT_EQ(drugi.Dodaj(nullptr, 11, &m_R), REZ_V_REDU);

  Slika pricakovana;
  pricakovana.povedi = {{0, 1}, {1, 2}};
  pricakovana.stavki = {{0, 3, ZJT_STAVEK_OPISAN}, {3, 5, 0}};
  pricakovana.besede = {{0, 5, 0, 2, B},   {6, 9, 2, 3, B},     {9, 10, 3, 3, L},
                        {11, 16, 3, 4, B}, {16, 17, 4, 4, L}};
  pricakovana.analize = {{1, 20, 101, 1, 0, 2},
                         {2, 40, 102, 1, 2, 2},
                         {3, 60, 103, 1, 2, 3},
                         {4, 80, 104, 1, 3, 10}};
  pricakovana.vrednosti = {7, 8, 9, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(Posnemi(m_R), pricakovana);
}

// A word without analyses gets the empty range where the analyses of the
// last earlier word with some end (where the chunk's analyses begin when
// there is none); the other words' ranges are untouched by it.
TEST_F(ResultRecordTest, AWordWithoutAnalysesGetsAnEmptyRangeAtTheEndOfThePreviousOne) {
  ASSERT_EQ(Odsek().Beseda(0, 1, {{1, 20}, {2, 20}, {3, 20}}).Dodaj(nullptr, 0, &m_R),
            REZ_V_REDU);

  Odsek odsek;
  odsek.Beseda(0, 2).Beseda(3, 2, {{4, 20}, {5, 20}}).Beseda(6, 2).Locilo(8).Beseda(9, 2, {{6, 20}});
  ASSERT_EQ(odsek.Dodaj(nullptr, 2, &m_R), REZ_V_REDU);

  std::vector<std::vector<std::uint64_t>> obsegi;
  for (std::uint64_t i = 1; i < m_R.steviloBesed; ++i)
    obsegi.push_back({m_R.besede[i].prvaAnaliza, m_R.besede[i].konecAnaliz});
  EXPECT_EQ(obsegi, (std::vector<std::vector<std::uint64_t>>{
                        {3, 3}, {3, 5}, {5, 5}, {5, 5}, {5, 6}}));
}

// Bit 1 (no analysis from the lexicon) stays only on words none of whose
// analyses is known: a guess ("x" last) does not count, a multi-word
// analysis counts for every word it spans, and one that claims to span
// more words than the chunk has ends at its last word.
TEST_F(ResultRecordTest, TheNoAnalysisFlagFollowsKnownAnalysesAndTheirSpans) {
  LnZbirka2SLSL zbirka(nullptr);
  const std::uint32_t znana = zbirka.DodajOznako("Sometn");
  const std::uint32_t ugibana = zbirka.DodajOznako("Sometn------------x");
  ASSERT_NE(znana, ugibana);

  struct Primer {
    const char* ime;
    std::vector<Analiza> prva;  // of the first of three words
    std::vector<std::uint32_t> zastavice;
  };
  const std::vector<Primer> primeri = {
      {"a known word", {{1, znana}}, {0, B, B, L}},
      {"a guess only", {{1, ugibana}}, {B, B, B, L}},
      {"a guess and a known reading", {{1, ugibana}, {1, znana}}, {0, B, B, L}},
      {"three words", {{1, znana, 3}}, {0, 0, 0, L}},
      {"a guessed expression", {{1, ugibana, 3}}, {B, B, B, L}},
      {"past the chunk's end", {{1, znana, 40}}, {0, 0, 0, L}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    ASSERT_EQ(ZJTPocistiRezultat(&m_R), REZ_V_REDU);
    // The punctuation mark ends the chunk here, so a span past it runs past
    // every token the chunk has.
    Odsek odsek;
    odsek.Beseda(0, 2, p.prva).Beseda(3, 2).Beseda(6, 2).Locilo(8);
    ASSERT_EQ(odsek.Dodaj(&zbirka, 0, &m_R), REZ_V_REDU);
    EXPECT_EQ(Zastavice(m_R), p.zastavice);
  }

  // Without a lexicon nothing is cleared.
  ASSERT_EQ(ZJTPocistiRezultat(&m_R), REZ_V_REDU);
  ASSERT_EQ(Odsek().Beseda(0, 2, {{1, znana, 2}}).Beseda(3, 2).Dodaj(nullptr, 0, &m_R),
            REZ_V_REDU);
  EXPECT_EQ(Zastavice(m_R), (std::vector<std::uint32_t>{B, B}));
}

// Whichever of the five arrays cannot grow, the append fails with the
// out-of-memory code and the record reads exactly as before; the same
// append succeeds once the heap gives the room.
TEST_F(ResultRecordTest, AnArrayThatCannotGrowLeavesTheRecordAsItWas) {
  Odsek odsek;
  odsek.Beseda(0, 3, {{1, 20, 2, {5, 6}}}).Beseda(4, 3).Locilo(7).Stavek(0, 3, 1).Poved(0, 1);
  ASSERT_EQ(odsek.Dodaj(nullptr, 0, &m_R), REZ_V_REDU);
  const Slika prej = Posnemi(m_R);

  // An array that grew in an earlier try keeps its block and needs no
  // allocation: from the second try on, the first allocation is that of
  // the array that failed before, and the second that of the next one.
  for (int polje = 0; polje < 5; ++polje) {
    SCOPED_TRACE(polje);
    plat::test::FailNextAllocation(polje == 0 ? 0 : 1);
    EXPECT_EQ(odsek.Dodaj(nullptr, 8, &m_R), ZJT_NAPAKA_POMNILNIK);
    plat::test::ClearFaults();
    EXPECT_EQ(Posnemi(m_R), prej);
  }

  ASSERT_EQ(odsek.Dodaj(nullptr, 8, &m_R), REZ_V_REDU);
  EXPECT_EQ(m_R.steviloBesed, 6u);
  EXPECT_EQ(m_R.besede[3].zacetek, 8u);
  EXPECT_EQ(m_R.vrednosti[3], 6u);
}

// ---------------------------------------------------------------------------
// Tags

TEST(PrimerjajOznaki, ComparesPositionByPositionWithDashesOpen) {
  struct Primer {
    const char* a;
    const char* b;
    int rezultat;
  };
  const Primer primeri[] = {
      {"Sozetn-------------", "Sozetn-------------", 0},
      {"Sozetn----------s--", "So-e-n---------d---", 0},  // differ only under '-'
      {"Sozetn-------------", "Sozeln-------------", 5},
      {"Sozeln-------------", "Sozetn-------------", -5},
      {"So", "So-----------------", 0},  // '-' matches the padding NUL
      {"So", "Som", -3},
      {"Som", "So", 3},
      {"", "", 0},
      {"S\xE8", "Sa", -2},  // bytes compare signed
  };
  for (const Primer& p : primeri) {
    EXPECT_EQ(PrimerjajOznaki(p.a, p.b), p.rezultat) << p.a << " / " << p.b;
  }
}

// A short tag is never read past its NUL (the heap checker would see it).
TEST(PrimerjajOznaki, ReadsAShortTagOnlyUpToItsEnd) {
  const auto kratka = std::make_unique<char[]>(3);
  std::memcpy(kratka.get(), "Sm", 3);
  EXPECT_EQ(PrimerjajOznaki(kratka.get(), "Sm-----------------"), 0);
  EXPECT_EQ(PrimerjajOznaki("Smn----------------", kratka.get()), 3);
  EXPECT_EQ(PrimerjajOznaki(nullptr, "---"), 0);
}

TEST(ZJTDajOznako, GivesTheLexiconsTextOrTheNoTagCode) {
  RZJTZbirka objekt;
  const char* besedilo = "?";
  EXPECT_EQ(ZJTDajOznako(&objekt, 0, &besedilo), ZJT_NAPAKA_NI_OZNAKE);  // no lexicon
  EXPECT_EQ(besedilo, nullptr);

  auto zbirka = std::make_unique<LnZbirka2SLSL>(nullptr);
  const std::uint32_t oznaka = zbirka->DodajOznako("Ggnd");
  objekt.m_pZbirka = zbirka.get();
  ASSERT_EQ(ZJTDajOznako(&objekt, oznaka, &besedilo), REZ_V_REDU);
  EXPECT_STREQ(besedilo, "Ggnd---------------");
  // The slot after the table's last tag holds no text.
  const auto konec = static_cast<std::uint32_t>(SteviloOznak(LnTabelaOznak) * LN_REZA_OZNAKE);
  EXPECT_EQ(ZJTDajOznako(&objekt, konec, &besedilo), ZJT_NAPAKA_NI_OZNAKE);
  EXPECT_EQ(ZJTDajOznako(&objekt, oznaka, nullptr), NAP_NEVELJAVEN_PARAMETER);
  objekt.m_pZbirka = nullptr;
}

// ---------------------------------------------------------------------------
// The analyse call

// An analyser without components: its analysis cuts the 8-bit text at
// blanks, makes ".", "!", "?" and "," tokens of their own, ends a sentence
// (one clause) after ".", "!" or "?", and gives every word one analysis.
// It stops after as many sentences as it is allowed, polls the progress
// indicator like a component and remembers how it was called.
class TestniAnalizator : public RZJTAnalizator {
 public:
  struct Klic {
    std::string besedilo;
    std::int64_t najvecPovedi;
    std::vector<T_DoLoCeNiRaZrEz> razrezi;
  };

  T_REZULTAT Analiziraj(const char* besedilo, std::uint64_t dolzina, std::uint32_t,
                        std::int64_t najvecPovedi, const T_DoLoCeNiRaZrEz* razrezi) override {
    Klic klic{std::string(besedilo, dolzina), najvecPovedi, {}};
    for (const T_DoLoCeNiRaZrEz* r = razrezi; r && r->dolzina != 0; ++r) klic.razrezi.push_back(*r);
    m_Klici.push_back(klic);

    RKazalnikNapredka* napredek = m_Nastavitve.napredek;
    if (napredek) {
      napredek->NastaviObseg(0, 1000);
      napredek->NastaviPolozaj(0);
      if (napredek->JePrekinjeno()) return ZJT_USTAVLJENO;
    }
    if (m_Klici.size() == m_NapakaPriKlicu) return m_Napaka;

    m_Povedi.NastaviStevilo(0);
    EXPECT_EQ(m_Rezultat.NastaviZmogljivosti(4, 4, 16, 256, 1024), REZ_V_REDU);
    LnPodatkiBesedila& a = m_Rezultat;
    std::int32_t prvaBeseda = 0;
    auto zakljuci = [&] {
      if (a.m_SteviloBesed == prvaBeseda) return;
      const std::int32_t c = a.m_SteviloStavkov;
      a.m_StavekPrvaBeseda[c] = prvaBeseda;
      a.m_StavekSteviloBesed[c] = a.m_SteviloBesed - prvaBeseda;
      a.m_StavekOpis[c] = 0;
      EXPECT_EQ(a.DodajStavek(), REZ_V_REDU);
      EXPECT_EQ(m_Povedi.Dodaj(T_INTERVAL{std::uint64_t(c), std::uint64_t(c) + 1}), REZ_V_REDU);
      prvaBeseda = a.m_SteviloBesed;
    };
    auto dovoljeno = [&] {
      return m_PrezriOmejitev || najvecPovedi < 0 ||
             m_Povedi.Stevilo() < static_cast<std::uint64_t>(najvecPovedi);
    };
    const auto n = static_cast<std::int32_t>(dolzina);
    for (std::int32_t p = 0; p < n && dovoljeno();) {
      const char c = besedilo[p];
      if (c == ' ' || c == '\n' || c == '\t') {
        ++p;
        continue;
      }
      const bool locilo = std::strchr(".!?,", c) != nullptr;
      std::int32_t k = p + 1;
      while (!locilo && k < n && !std::strchr(" \n\t.!?,", besedilo[k])) ++k;
      const std::int32_t t = a.m_SteviloBesed;
      a.m_BesedaZacetek[t] = p;
      a.m_BesedaDolzina[t] = k - p;
      a.m_BesedaLocilo[t] = locilo ? 1 : 0;
      a.m_BesedaPrvaAnaliza[t] = a.m_SteviloAnaliz;
      a.m_BesedaSteviloAnaliz[t] = locilo ? 0 : 1;
      if (!locilo) {
        T_LNANALIZABESEDE& z = a.m_Analize[a.m_SteviloAnaliz++];
        PocistiAnalizo(z);
        z.geslo = static_cast<std::uint32_t>(t + 1);
        z.steviloBesed = 1;
      }
      EXPECT_EQ(a.DodajBesedo(), REZ_V_REDU);
      if (c == '.' || c == '!' || c == '?') zakljuci();
      p = k;
    }
    if (dovoljeno()) zakljuci();
    return REZ_V_REDU;
  }

  std::vector<Klic> m_Klici;
  std::size_t m_NapakaPriKlicu = 0;  // 1 for the first call; 0 never
  T_REZULTAT m_Napaka = REZ_V_REDU;
  bool m_PrezriOmejitev = false;
};

class AnalyseCallTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ZJTUstvariRezultat(&m_R), REZ_V_REDU); }
  void TearDown() override {
    plat::test::ClearFaults();
    ZJTSprostiRezultat(&m_R);
  }

  T_REZULTAT Analiziraj(std::u16string_view besedilo, std::uint64_t zacetek = 0,
                        std::uint64_t konec = UINT64_MAX, std::int64_t najvec = -1,
                        std::vector<T_ZJTRAZREZ> razrezi = {}) {
    m_Besedilo.assign(besedilo);  // NUL-terminated behind the view's end
    T_ZJTVHOD vhod{};
    vhod.besedilo = m_Besedilo.c_str();
    vhod.zacetek = zacetek;
    vhod.konec = konec;
    vhod.razrezi = razrezi.empty() ? nullptr : razrezi.data();
    vhod.steviloRazrezov = razrezi.size();
    vhod.najvecPovedi = najvec;
    vhod.uporabniskaVrednost = 77;
    return ZJTAnalizirajBesedilo(&m_Objekt, &m_R, &vhod);
  }

  std::vector<std::string> Besedila() const {
    std::vector<std::string> v;
    for (const auto& k : m_Objekt.m_Klici) v.push_back(k.besedilo);
    return v;
  }

  // Each word's [start, end) in the caller's text.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> Polozaji() const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> v;
    for (std::uint64_t i = 0; i < m_R.steviloBesed; ++i)
      v.emplace_back(m_R.besede[i].zacetek, m_R.besede[i].konec);
    return v;
  }

  TestniAnalizator m_Objekt;
  T_ZJTREZULTAT m_R;
  std::u16string m_Besedilo;
};

using Obsegi = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

TEST_F(AnalyseCallTest, AnEmptyRangeAnalysesNothing) {
  struct Primer {
    std::u16string_view besedilo;
    std::uint64_t zacetek, konec;
  };
  const Primer primeri[] = {
      {u"Dober dan.", 5, 2},  // end below start
      {u"Dober dan.", 4, 4},
      {u"Dober\0dan."sv, 5, 10},  // a NUL at the start
  };
  for (const Primer& p : primeri) {
    EXPECT_EQ(Analiziraj(p.besedilo, p.zacetek, p.konec), REZ_V_REDU);
    EXPECT_TRUE(m_Objekt.m_Klici.empty());
    EXPECT_EQ(m_R.steviloBesed, 0u);
    EXPECT_EQ(m_R.steviloPovedi, 0u);
  }
}

// The range is the caller's [start, end), shortened to the first NUL; the
// words' positions are those of the caller's text.
TEST_F(AnalyseCallTest, TheRangeEndsAtItsEndOrAtTheFirstNul) {
  ASSERT_EQ(Analiziraj(u"Ena dva.\0Tri."sv, 4, 13), REZ_V_REDU);
  EXPECT_EQ(Besedila(), (std::vector<std::string>{"dva."}));
  EXPECT_EQ(Polozaji(), (Obsegi{{4, 7}, {7, 8}}));

  ASSERT_EQ(ZJTPocistiRezultat(&m_R), REZ_V_REDU);
  m_Objekt.m_Klici.clear();
  ASSERT_EQ(Analiziraj(u"Ena dva tri.", 0, 7), REZ_V_REDU);
  EXPECT_EQ(Besedila(), (std::vector<std::string>{"Ena ", "dva"}));
  EXPECT_EQ(Polozaji(), (Obsegi{{0, 3}, {4, 7}}));
}

// Every unit of the caller's text is one character of the 8-bit text, so
// the words after an entity keep the caller's positions; the caller's spans
// reach the analyser in bytes of the chunk.
TEST_F(AnalyseCallTest, PositionsAfterEntitiesAreThoseOfTheCallersText) {
  T_ZJTRAZREZ razrez{};
  razrez.zacetek = 9;
  razrez.konec = 10;
  std::strcpy(razrez.oznaka, "Kg---a");
  ASSERT_EQ(Analiziraj(u">> Čaj € 5.", 3, UINT64_MAX, -1, {razrez}), REZ_V_REDU);

  ASSERT_EQ(m_Objekt.m_Klici.size(), 1u);
  const TestniAnalizator::Klic& klic = m_Objekt.m_Klici[0];
  EXPECT_EQ(klic.besedilo, "&Ccaron;aj &euro; 5.");
  ASSERT_EQ(klic.razrezi.size(), 1u);
  EXPECT_EQ(klic.razrezi[0].zacetek, 18);
  EXPECT_EQ(klic.razrezi[0].dolzina, 1);
  EXPECT_STREQ(klic.razrezi[0].oznaka, "Kg---a");
  EXPECT_EQ(Polozaji(), (Obsegi{{3, 6}, {7, 8}, {9, 10}, {10, 11}}));
  EXPECT_EQ(m_Objekt.m_DolzinaOdseka, 8u);
}

// The budget counts sentences over all chunks: a chunk without a sentence
// costs nothing, the rest of the budget is what the next chunk may give,
// and a chunk that gives more than it may ends the budget rather than
// turning it into "no limit". Every line is a chunk here.
TEST_F(AnalyseCallTest, TheSentenceBudgetSpansTheChunks) {
  struct Primer {
    std::int64_t najvec;
    bool prezri;  // the analyser gives what it finds, whatever it may
    std::vector<std::int64_t> dovoljeno;  // the budget each call was given
    std::uint64_t povedi;
  };
  const Primer primeri[] = {
      {1, false, {1, 1}, 1},
      {2, false, {2, 2, 1}, 2},
      {-1, false, {-1, -1, -1, -1}, 4},
      {-7, false, {-1, -1, -1, -1}, 4},
      {0, false, {}, 0},
      {2, true, {2, 2, 1}, 3},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.najvec);
    ASSERT_EQ(ZJTPocistiRezultat(&m_R), REZ_V_REDU);
    m_Objekt.m_Klici.clear();
    m_Objekt.m_PrezriOmejitev = p.prezri;
    ASSERT_EQ(Analiziraj(u"   \nPrva.\nDruga. Tretja.\nČetrta.", 0, UINT64_MAX, p.najvec),
              REZ_V_REDU);
    std::vector<std::int64_t> dovoljeno;
    for (const auto& k : m_Objekt.m_Klici) dovoljeno.push_back(k.najvecPovedi);
    EXPECT_EQ(dovoljeno, p.dovoljeno);
    EXPECT_EQ(m_R.steviloPovedi, p.povedi);
  }
}

// An error or a stop of the analyser ends the call with its code; what
// earlier chunks appended stays, the chunk in progress adds nothing, and
// the object's progress indicator is its own again.
TEST_F(AnalyseCallTest, AnErrorOrAStopEndsTheCallAndKeepsTheEarlierChunks) {
  RZJTKazalnikNapredka svoj;
  for (const T_REZULTAT koda : {ZJT_NAPAKA_ANALIZA, ZJT_NAPAKA_REZANJE, ZJT_USTAVLJENO}) {
    SCOPED_TRACE(koda);
    ASSERT_EQ(ZJTPocistiRezultat(&m_R), REZ_V_REDU);
    m_Objekt.m_Klici.clear();
    m_Objekt.m_Nastavitve.napredek = &svoj;
    m_Objekt.m_NapakaPriKlicu = 2;
    m_Objekt.m_Napaka = koda;
    EXPECT_EQ(Analiziraj(u"Ena.\nDva.\nTri."), koda);
    EXPECT_EQ(m_Objekt.m_Klici.size(), 2u);
    EXPECT_EQ(m_R.steviloPovedi, 1u);
    EXPECT_EQ(Polozaji(), (Obsegi{{0, 3}, {3, 4}}));
    EXPECT_EQ(m_Objekt.m_Nastavitve.napredek, &svoj);
  }
}

// A conversion that cannot have its memory is an error, never an empty
// chunk that passes for success.
TEST_F(AnalyseCallTest, AConversionWithoutMemoryIsAnError) {
  plat::test::FailNextAllocation();
  EXPECT_EQ(Analiziraj(u"Dober dan."), ZJT_NAPAKA_POMNILNIK);
  EXPECT_TRUE(m_Objekt.m_Klici.empty());
  EXPECT_EQ(m_R.steviloBesed, 0u);
}

// The caller's callback sees the whole range, the user value of the input
// with every event and positions within the range; answering "stop" ends
// the call with the stop code.
struct Opazovalec {
  std::vector<T_ZJTDOGODEK> dogodki;
  int ustaviPriVprasanju = 0;  // 1 the first question; 0 never
  int vprasanj = 0;
};

void Dogodek(T_ZJTDOGODEK* d) {
  auto* o = static_cast<Opazovalec*>(d->uporabniskiPodatki);
  o->dogodki.push_back(*d);
  if (d->koda == ZJT_DOGODEK_USTAVI && ++o->vprasanj == o->ustaviPriVprasanju) d->vrednost |= 1;
}

TEST_F(AnalyseCallTest, TheCallbackFollowsTheRangeAndCanStopIt) {
  Opazovalec opazovalec;
  opazovalec.ustaviPriVprasanju = 2;
  ASSERT_EQ(ZJTNastaviNapredek(&m_Objekt, Dogodek, &opazovalec), REZ_V_REDU);
  RKazalnikNapredka* const prej = m_Objekt.m_Nastavitve.napredek;

  EXPECT_EQ(Analiziraj(u"xx Ena.\nDva.\nTri.", 3), ZJT_USTAVLJENO);
  EXPECT_EQ(m_Objekt.m_Klici.size(), 2u);
  EXPECT_EQ(m_R.steviloPovedi, 1u);
  EXPECT_EQ(m_Objekt.m_Nastavitve.napredek, prej);

  ASSERT_FALSE(opazovalec.dogodki.empty());
  const T_ZJTDOGODEK& obseg = opazovalec.dogodki.front();
  EXPECT_EQ(obseg.koda, ZJT_DOGODEK_OBSEG);
  EXPECT_EQ(obseg.vrednost, 3u);
  EXPECT_EQ(obseg.drugaVrednost, 17u);
  for (const T_ZJTDOGODEK& d : opazovalec.dogodki) {
    EXPECT_EQ(d.uporabniskaVrednost, 77u);
    if (d.koda == ZJT_DOGODEK_POLOZAJ) {
      EXPECT_GE(d.vrednost, 3u);
      EXPECT_LE(d.vrednost, 17u);
    }
  }
}

}  // namespace
