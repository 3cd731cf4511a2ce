// The per-sentence driver: its modes, the maximum, the commit of clauses,
// stops in the middle, the batch form, and the analysis objects' progress
// adapter; and the compact description the parser's tests are built from.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "language/analysis/progress_adapter.h"
#include "language/parser/parser.h"
#include "platform/fault_injection.h"
#include "tagged_text.h"
#include "test_lexicon.h"

namespace {

// Counts the rule hooks the passes reach.
class ZapisovalniParser : public LnAnalizaSL {
 public:
  using LnAnalizaSL::LnAnalizaSL;
  // Each hook returns 0 so the driver carries on; the counters only show which passes reached a
  // sentence, and ModesChooseThePasses reads a nonzero count as that pass having run.
  std::int32_t RazdvoumiStavek() override {
    ++stavki;
    return 0;
  }
  // Counted with the triple hook below so a test can tell whether the disambiguation pass ran in a
  // given mode.
  std::int32_t RazdvoumiPar(std::int32_t) override {
    ++pari;
    return 0;
  }
  std::int32_t RazdvoumiTrojico(std::int32_t) override {
    ++trojice;
    return 0;
  }
  // With ustaviPriOpisu set, each description raises m_Ustavljeno as a search asked to stop would;
  // the driver still finishes and reports LN_USTAVLJEN_ANALIZATOR at the end of the call.
  std::int32_t OpisiStavek(std::int32_t) override {
    ++opisi;
    if (ustaviPriOpisu) m_Ustavljeno = 1;
    // The count is raised before the comparison, so neuspelOpis 0 never fails and neuspelOpis 2
    // fails the second description, which for kTriPovedi is the second sentence's.
    return opisi == neuspelOpis ? -1 : 0;
  }
  void Pocisti() { stavki = pari = trojice = opisi = 0; }

  int stavki = 0, pari = 0, trojice = 0, opisi = 0;
  int neuspelOpis = 0;          // this call of OpisiStavek fails
  bool ustaviPriOpisu = false;  // stands in for a search asked to stop
};

// Asks to stop from the n-th poll on, and records ranges and positions.
class Kazalnik : public RKazalnikNapredka {
 public:
  // ustaviPri 0 means the indicator never asks to stop.
  explicit Kazalnik(int ustaviPri = 0) : m_UstaviPri(ustaviPri) {}
  // Polls are counted only when a stop point is set; from poll m_UstaviPri on every poll answers
  // true. Example: Kazalnik(7) answers false for polls 1 to 6 and true from the seventh.
  bool JePrekinjeno() override { return m_UstaviPri > 0 && ++m_Pozivi >= m_UstaviPri; }
  // Ranges and positions are kept in call order so tests can compare whole sequences.
  void NastaviObseg(LONGLONG min, LONGLONG max) override { obsegi.push_back({min, max}); }
  void NastaviPolozaj(LONGLONG p) override { polozaji.push_back(p); }

  std::vector<std::pair<LONGLONG, LONGLONG>> obsegi;
  std::vector<LONGLONG> polozaji;

 private:
  int m_UstaviPri;
  int m_Pozivi = 0;
};

// Three sentences separated by "==" lines; each line is a token followed by its analyses as
// lemma+tag. Tests rely on the first token "Pride" having two analyses.
const char* const kTriPovedi =
    "Pride priti+Gvpste--n iti+Gvpste--n\n"
    "domov domov+Rsn\n"
    "hitro hitro+Rsn hiter+Pdoseit\n"
    ".\n"
    "==\n"
    "Pojdi iti+Gvvde\n"
    "!\n"
    "==\n"
    "Dober dober+Pdomeid\n"
    "dan dan+Somei\n"
    ".\n";

class DriverTest : public ::testing::Test {
 protected:
  // Settings are zeroed first so no progress indicator is set and every option is 0; only the size
  // field is filled in. zbirka_ keeps the address of nastavitve_, so later changes to the settings
  // reach parsers built afterwards.
  void SetUp() override {
    ZagotoviTabeloBesed();
    std::memset(&nastavitve_, 0, sizeof nastavitve_);
    nastavitve_.velikost = ZJT_VELIKOST_NASTAVITEV;
    NapolniStandardno(zbirka_);
    // A multi-word pattern, so that the subordinate-clause pass has work.
    zbirka_.m_Vzorci.resize(1);
  }
  // Clears any injected allocation fault that a test left unconsumed, so it cannot fail the next
  // test.
  void TearDown() override { plat::test::ClearFaults(); }

  // Rebuilds vhod_ and besedilo_ from a compact description; on failure the builder's error text
  // is printed.
  void Nalozi(const char* opis) {
    std::string napaka;
    ASSERT_TRUE(SestaviOznacenoBesedilo(zbirka_, opis, &vhod_, &besedilo_, &napaka)) << napaka;
  }
  // najvec -1 places no limit on sentences and nacin 0 runs every pass; MaximumNumberOfSentences
  // shows that any negative maximum parses all sentences.
  T_REZULTAT Analiziraj(LnAnaliza& p, std::int32_t najvec = -1, std::uint32_t nacin = 0) {
    return p.Analiziraj(besedilo_.c_str(), &vhod_, &izhod_, najvec, nacin);
  }
  // The tags of a token's analyses in the output, in their order.
  std::vector<std::string> Oznake(std::int32_t zeton) {
    // Walks the token's analyses from m_BesedaPrvaAnaliza for m_BesedaSteviloAnaliz entries.
    std::vector<std::string> o;
    for (std::int32_t i = 0; i < izhod_.m_BesedaSteviloAnaliz[zeton]; ++i) {
      const T_LNANALIZABESEDE& a = izhod_.m_Analize[izhod_.m_BesedaPrvaAnaliza[zeton] + i];
      // The tag index is the bits under LN_OZNAKA_ODMIK; trailing dashes are dropped, so a tag
      // written with padding compares equal to its short form.
      std::string t = zbirka_.DajOznako(a.oznaka & LN_OZNAKA_ODMIK);
      t.erase(t.find_last_not_of('-') + 1);
      // Any flag bit left above the tag index appends "!marked", so a test expecting plain tags
      // also checks that no flag survived the commit.
      if (a.oznaka & ~LN_OZNAKA_ODMIK) t += "!marked";
      o.push_back(t);
    }
    return o;
  }

  // Declared before zbirka_ so it exists when zbirka_ is built with its address; members are
  // initialised in declaration order.
  T_ZJTNASTAVITVE nastavitve_;
  LnTestnaZbirka zbirka_{&nastavitve_};
  // Shared by every case of a test; each Analiziraj writes izhod_ afresh.
  LnPodatkiBesedila vhod_, izhod_;
  std::string besedilo_;
};

TEST_F(DriverTest, ModesChooseThePasses) {
  // Per mode, the expected passes: mode 1 runs none, 2 only disambiguation, 3 disambiguation and
  // the sentence hooks, and 0 and 7 run all three.
  struct Primer {
    std::uint32_t nacin;
    bool razdvoumi, odvisniki, stavcni;
  } primeri[] = {
      {0, true, true, true},    {1, false, false, false}, {2, true, false, false},
      {3, true, false, true},   {7, true, true, true},
  };
  Nalozi(kTriPovedi);
  for (const Primer& pr : primeri) {
    // A new parser per mode, so its counters and m_SteviloFraz start from this case alone.
    ZapisovalniParser p(&zbirka_);
    // The case stops here unless the parser reports state 0.
    ASSERT_EQ(p.Stanje(), 0);
    // Phrases left from an earlier sentence: the subordinate-clause pass
    // starts the store afresh.
    p.m_SteviloFraz = 5;
    EXPECT_EQ(Analiziraj(p, -1, pr.nacin), REZ_V_REDU) << pr.nacin;
    EXPECT_EQ(p.pari > 0, pr.razdvoumi) << pr.nacin;
    EXPECT_EQ(p.trojice > 0, pr.razdvoumi) << pr.nacin;
    EXPECT_EQ(p.m_SteviloFraz == 0, pr.odvisniki) << pr.nacin;
    EXPECT_EQ(p.stavki > 0, pr.stavcni) << pr.nacin;
    EXPECT_EQ(p.opisi > 0, pr.stavcni) << pr.nacin;
    // Every mode commits every sentence.
    ASSERT_EQ(izhod_.m_SteviloPovedi, 3) << pr.nacin;
    // Every sentence gets at least one clause record.
    EXPECT_GE(izhod_.m_SteviloStavkov, 3) << pr.nacin;
    // Clause records are contiguous: each sentence's first clause is the sum of the earlier
    // sentences' clause counts. Example: counts 1, 2, 1 give first clauses 0, 1, 3 and a total of
    // 4.
    std::int32_t stavki = 0;
    for (std::int32_t s = 0; s < 3; ++s) {
      EXPECT_EQ(izhod_.m_PovedPrviStavek[s], stavki);
      stavki += izhod_.m_PovedSteviloStavkov[s];
    }
    EXPECT_EQ(stavki, izhod_.m_SteviloStavkov);
    // Both analyses of "Pride" reach the output in input order, whatever the mode.
    EXPECT_EQ(Oznake(0), (std::vector<std::string>{"Gvpste--n", "Gvpste--n"})) << pr.nacin;
  }
}

// The description reads the committed readings, so the driver describes a
// clause after its commit and the output's clause record carries it.
TEST_F(DriverTest, ClausesAreDescribedFromTheirCommittedReadings) {
  Nalozi(
      "sem biti+Gvpspe--n\n.\n==\n"
      "Janez janez+Simei\ndela delati+Gppste--n-----n\n.\n==\n"
      "pes pes+Somei\nlaja lajati+Gpvste--n\n.\n");
  // With LN_NACIN_SAMO_STAVKI no clause gets a description; without subordinate clauses the first
  // two sentences get one and the third gets none.
  for (std::uint32_t nacin : {LN_NACIN_BREZ_ODVISNIKOV, LN_NACIN_SAMO_STAVKI}) {
    LnAnalizaSL p(&zbirka_);
    ASSERT_EQ(Analiziraj(p, -1, nacin), REZ_V_REDU);
    ASSERT_EQ(izhod_.m_SteviloStavkov, 3);
    std::vector<std::string> opisi;
    for (std::int32_t c = 0; c < 3; ++c) {
      // m_StavekOpis is an offset into the output's m_Besedilo; 0 stands for no description.
      const std::int32_t o = izhod_.m_StavekOpis[c];
      opisi.push_back(o == 0 ? "" : izhod_.m_Besedilo + o);
    }
    if (nacin == LN_NACIN_SAMO_STAVKI) {
      EXPECT_EQ(opisi, (std::vector<std::string>{"", "", ""}));
    } else {
      EXPECT_EQ(opisi,
                (std::vector<std::string>{"(GPSDTpe-;PP[0];OZ[])", "(GPSNTtem;PS[1];OS[0])", ""}));
    }
  }
}

TEST_F(DriverTest, PunctuationClauseIsCommittedWithoutClausePasses) {
  // Two punctuation tokens in one sentence: no clause hook runs, yet the sentence is committed.
  Nalozi(". \n , \n");
  ZapisovalniParser p(&zbirka_);
  EXPECT_EQ(Analiziraj(p), REZ_V_REDU);
  EXPECT_EQ(p.stavki, 0);
  EXPECT_EQ(p.opisi, 0);
  EXPECT_EQ(p.pari, 0);
  ASSERT_EQ(izhod_.m_SteviloPovedi, 1);
  EXPECT_GE(izhod_.m_PovedSteviloStavkov[0], 1);
  // The punctuation statistic counts one per committed clause of that sentence.
  EXPECT_EQ(p.m_Statistika[LN_STAT_LOCILA], izhod_.m_PovedSteviloStavkov[0]);
}

TEST_F(DriverTest, OneWordOptionKeepsPassesAwayFromOneWordSentences) {
  Nalozi("Pojdi iti+Gvvde\n");
  for (DWORD moznost : {0u, 1u}) {
    // Set before the parser is built; option 1 skips the sentence hook and the subordinate-clause
    // reset of m_SteviloFraz for a one-word sentence, but its single description still runs.
    nastavitve_.moznosti[ZJT_MOZNOST_ENE_BESEDE] = moznost;
    ZapisovalniParser p(&zbirka_);
    p.m_SteviloFraz = 5;
    EXPECT_EQ(Analiziraj(p), REZ_V_REDU);
    EXPECT_EQ(p.stavki > 0, moznost == 0) << moznost;
    EXPECT_EQ(p.m_SteviloFraz == 0, moznost == 0) << moznost;
    EXPECT_EQ(p.opisi, 1) << moznost;
    EXPECT_EQ(izhod_.m_SteviloPovedi, 1);
  }
}

TEST_F(DriverTest, MaximumNumberOfSentences) {
  struct Primer {
    std::int32_t najvec;
    std::int32_t povedi;
  } primeri[] = {{-1, 3}, {-7, 3}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 3}};
  Nalozi(kTriPovedi);
  for (const Primer& pr : primeri) {
    ZapisovalniParser p(&zbirka_);
    EXPECT_EQ(Analiziraj(p, pr.najvec), REZ_V_REDU) << pr.najvec;
    EXPECT_EQ(izhod_.m_SteviloPovedi, pr.povedi) << pr.najvec;
    // The clause total must end at the last committed sentence's last clause, or be 0 when none
    // was committed.
    const std::int32_t stavki =
        pr.povedi == 0 ? 0
                       : izhod_.m_PovedPrviStavek[pr.povedi - 1] +
                             izhod_.m_PovedSteviloStavkov[pr.povedi - 1];
    EXPECT_EQ(izhod_.m_SteviloStavkov, stavki) << pr.najvec;
  }
  // The maximum reached while a search had been asked to stop.
  ZapisovalniParser p(&zbirka_);
  // Even when the maximum ends the loop after one sentence, a stop raised during that sentence is
  // still reported.
  p.ustaviPriOpisu = true;
  EXPECT_EQ(Analiziraj(p, 1), LN_USTAVLJEN_ANALIZATOR);
  EXPECT_EQ(izhod_.m_SteviloPovedi, 1);
}

TEST_F(DriverTest, EmptyInputAndBadArguments) {
  Nalozi("");
  ZapisovalniParser p(&zbirka_);
  EXPECT_EQ(Analiziraj(p), REZ_V_REDU);
  EXPECT_EQ(izhod_.m_SteviloPovedi, 0);
  EXPECT_EQ(izhod_.m_SteviloStavkov, 0);
  // The same container as input and output, a null input or a null output each give -1.
  EXPECT_EQ(p.Analiziraj("", &vhod_, &vhod_, -1, 0), -1);
  EXPECT_EQ(p.Analiziraj("", nullptr, &izhod_, -1, 0), -1);
  EXPECT_EQ(p.Analiziraj("", &vhod_, nullptr, -1, 0), -1);

  // The output cannot be had.
  Nalozi(kTriPovedi);
  LnPodatkiBesedila nov;
  // The next allocation is made to fail, and the call into the fresh container nov returns -1.
  plat::test::FailNextAllocation();
  EXPECT_EQ(p.Analiziraj(besedilo_.c_str(), &vhod_, &nov, -1, 0), -1);
}

TEST_F(DriverTest, FailedDescriptionKeepsEarlierSentences) {
  Nalozi(kTriPovedi);
  ZapisovalniParser p(&zbirka_);
  // The second description fails: the call returns -1 while the first sentence stays committed
  // with both analyses of its first token.
  p.neuspelOpis = 2;
  EXPECT_EQ(Analiziraj(p), -1);
  EXPECT_EQ(izhod_.m_SteviloPovedi, 1);
  EXPECT_EQ(Oznake(0).size(), 2u);
}

TEST_F(DriverTest, SearchStopIsReportedAtTheEnd) {
  Nalozi(kTriPovedi);
  ZapisovalniParser p(&zbirka_);
  p.ustaviPriOpisu = true;
  // All three sentences finish although each description asked to stop; the stop is reported only
  // once the call returns.
  EXPECT_EQ(Analiziraj(p), LN_USTAVLJEN_ANALIZATOR);
  EXPECT_EQ(izhod_.m_SteviloPovedi, 3);
  // The next call starts with the flag cleared.
  p.ustaviPriOpisu = false;
  EXPECT_EQ(Analiziraj(p), REZ_V_REDU);
}

// Polls: at the start, before the sentences, once per sentence, at the end.
TEST_F(DriverTest, StopInTheMiddleKeepsFinishedSentences) {
  // Polls in order: 1 at the start, 2 before the sentences, 3 to 5 one per sentence, 6 at the end.
  // A stop at poll 1 leaves the output untouched, a stop at poll 4 keeps one finished sentence, a
  // stop at 6 keeps all three but still reports it, and poll 7 is never reached.
  struct Primer {
    int poziv;
    T_REZULTAT izid;
    std::int32_t povedi;  // -1: the output was not touched
  } primeri[] = {
      {1, LN_USTAVLJEN_ANALIZATOR, -1}, {2, LN_USTAVLJEN_ANALIZATOR, 0},
      {3, LN_USTAVLJEN_ANALIZATOR, 0},  {4, LN_USTAVLJEN_ANALIZATOR, 1},
      {5, LN_USTAVLJEN_ANALIZATOR, 2},  {6, LN_USTAVLJEN_ANALIZATOR, 3},
      {7, REZ_V_REDU, 3},               {0, REZ_V_REDU, 3},
  };
  Nalozi(kTriPovedi);
  for (const Primer& pr : primeri) {
    Kazalnik k(pr.poziv);
    // k lives only for one iteration, so the pointer is replaced each time and cleared after the
    // loop.
    nastavitve_.napredek = &k;
    ZapisovalniParser p(&zbirka_);
    // A fresh output per case, so the poll-1 case can check that m_Besedilo was never set.
    LnPodatkiBesedila izhod;
    EXPECT_EQ(p.Analiziraj(besedilo_.c_str(), &vhod_, &izhod, -1, LN_NACIN_BREZ_ODVISNIKOV),
              pr.izid)
        << pr.poziv;
    if (pr.povedi < 0) {
      EXPECT_EQ(izhod.m_Besedilo, nullptr) << pr.poziv;
      continue;
    }
    EXPECT_EQ(izhod.m_SteviloPovedi, pr.povedi) << pr.poziv;
    // The finished sentences are whole: their clauses and analyses are in.
    if (pr.povedi > 0) {
      const std::int32_t s = pr.povedi - 1;
      EXPECT_EQ(izhod.m_SteviloStavkov,
                izhod.m_PovedPrviStavek[s] + izhod.m_PovedSteviloStavkov[s]);
      // The first token of kTriPovedi has two analyses, so a count of 2 shows the first sentence
      // was committed in full.
      EXPECT_EQ(izhod.m_BesedaSteviloAnaliz[0], 2);
    }
  }
  nastavitve_.napredek = nullptr;
}

TEST_F(DriverTest, ReportsRangeAndPositions) {
  Nalozi(kTriPovedi);
  Kazalnik k;
  nastavitve_.napredek = &k;
  ZapisovalniParser p(&zbirka_);
  EXPECT_EQ(Analiziraj(p), REZ_V_REDU);
  nastavitve_.napredek = nullptr;
  // The range runs to 3, the number of sentences, and four positions are recorded for this run.
  EXPECT_EQ(k.obsegi, (std::vector<std::pair<LONGLONG, LONGLONG>>{{0, 3}}));
  EXPECT_EQ(k.polozaji, (std::vector<LONGLONG>{0, 0, 1, 2}));
}

TEST_F(DriverTest, BatchStopsAtTheItemAskedToStop) {
  Nalozi(
      "Pojdi iti+Gvvde\n"
      "!\n");
  // Five items share one text and one input, each with its own output.
  constexpr int kN = 5;
  LnPodatkiBesedila izhodi[kN];
  const char* besedila[kN];
  LnPodatkiBesedila* vhodi[kN];
  LnPodatkiBesedila* izhodiK[kN];
  for (int i = 0; i < kN; ++i) {
    besedila[i] = besedilo_.c_str();
    vhodi[i] = &vhod_;
    izhodiK[i] = &izhodi[i];
  }
  // Four polls an item: the seventh is item 2's poll for its sentence.
  Kazalnik k(7);
  nastavitve_.napredek = &k;
  ZapisovalniParser p(&zbirka_);
  EXPECT_EQ(p.AnalizirajVec(kN, besedila, vhodi, izhodiK, nullptr, LN_NACIN_BREZ_ODVISNIKOV),
            LN_USTAVLJEN_ANALIZATOR);
  nastavitve_.napredek = nullptr;
  EXPECT_EQ(izhodi[0].m_SteviloPovedi, 1);
  EXPECT_EQ(izhodi[1].m_SteviloPovedi, 0);
  for (int i = 2; i < kN; ++i) EXPECT_EQ(izhodi[i].m_Besedilo, nullptr) << i;
  // The outer indicator gets the whole batch's range and each item's
  // positions in its slice of 100.
  EXPECT_EQ(k.obsegi, (std::vector<std::pair<LONGLONG, LONGLONG>>{{0, 500}}));
  EXPECT_EQ(k.polozaji, (std::vector<LONGLONG>{0, 0, 100}));
  // The settings' indicator is current again.
  EXPECT_EQ(p.TrenutniNapredek(), nullptr);

  // Per-item maxima; each output holds exactly its item's maximum of the one available sentence.
  const std::int32_t najvec[kN] = {0, 1, 0, 1, 0};
  EXPECT_EQ(p.AnalizirajVec(kN, besedila, vhodi, izhodiK, najvec, 0), REZ_V_REDU);
  for (int i = 0; i < kN; ++i) EXPECT_EQ(izhodi[i].m_SteviloPovedi, najvec[i]) << i;
  // An empty batch with null arrays succeeds.
  EXPECT_EQ(p.AnalizirajVec(0, nullptr, nullptr, nullptr, nullptr, 0), REZ_V_REDU);
  // An item without containers fails the batch there.
  izhodiK[1] = nullptr;
  EXPECT_EQ(p.AnalizirajVec(kN, besedila, vhodi, izhodiK, nullptr, 0), -1);
}

// ---- the commit -------------------------------------------------------------------------

class CommitTest : public DriverTest {
 protected:
  // Copies the input into the output, then zeroes the clause count and every token's analysis
  // count so ZapisiStavek writes into an empty output. Clause 0 spans all tokens, with opis 7 so
  // the test can see the value written to m_StavekOpis.
  void Pripravi(LnAnaliza1& p, std::int32_t strukture) {
    // The output as the driver leaves it before the first clause.
    ASSERT_EQ(izhod_.Kopiraj(vhod_), 0);
    izhod_.m_SteviloStavkov = 0;
    for (std::int32_t t = 0; t < izhod_.m_SteviloBesed; ++t) izhod_.m_BesedaSteviloAnaliz[t] = 0;
    p.m_pBesedilo = besedilo_.c_str();
    p.m_pVhod = &vhod_;
    p.m_pIzhod = &izhod_;
    p.m_PrvaBeseda = 0;
    p.m_SteviloBesed = vhod_.m_SteviloBesed;
    T_STAVEK& s = p.m_pStavki[0];
    std::memset(&s, 0, sizeof s);
    s.koncnaBeseda = vhod_.m_SteviloBesed;
    s.steviloStruktur = strukture;
    s.opis = 7;
  }
  // Reads the input, not the output: true when any analysis of the token still carries a flag bit
  // above the tag index. After a commit the tests expect false for every token.
  bool Oznacena(std::int32_t zeton) {
    for (std::int32_t i = 0; i < vhod_.m_BesedaSteviloAnaliz[zeton]; ++i) {
      if (vhod_.m_Analize[vhod_.m_BesedaPrvaAnaliza[zeton] + i].oznaka & ~LN_OZNAKA_ODMIK) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(CommitTest, WritesSurvivingAnalysesChosenFirst) {
  Nalozi(
      "pes pes+Somei *pes+Somer{3c,40,41,42,43,44} !pes+Sozei pes+Somed-------------x "
      "~pes+Somet\n"
      "neki neki+Somei-------------x\n"
      ".\n");
  LnAnalizaSL p(&zbirka_);
  Pripravi(p, 0);
  ASSERT_EQ(p.ZapisiStavek(0), 0);
  ASSERT_EQ(izhod_.m_SteviloStavkov, 1);
  EXPECT_EQ(izhod_.m_StavekPrvaBeseda[0], 0);
  // The clause covers all three tokens, the full stop included.
  EXPECT_EQ(izhod_.m_StavekSteviloBesed[0], 3);
  EXPECT_EQ(izhod_.m_StavekOpis[0], 7);
  EXPECT_EQ(Oznake(0), (std::vector<std::string>{"Somer", "Somei", "Somet"}));
  // An unknown word's guessed readings are not written.
  EXPECT_EQ(Oznake(1), std::vector<std::string>{});
  // The full stop has no analyses to write.
  EXPECT_EQ(Oznake(2), std::vector<std::string>{});
  for (std::int32_t t = 0; t < 3; ++t) EXPECT_FALSE(Oznacena(t)) << t;
  // The copy has an array of its own.
  const T_LNANALIZABESEDE& kopija = izhod_.m_Analize[izhod_.m_BesedaPrvaAnaliza[0]];
  EXPECT_EQ(DajZnacilko(kopija, 5), 0x44u);
  EXPECT_NE(kopija.vecZnacilk, vhod_.m_Analize[1].vecZnacilk);
}

TEST_F(CommitTest, WithStructuresOnlyCompatibleAnalysesAreWritten) {
  // With one structure only the '~' readings are written, the chosen "*~" first; the rejected "!~"
  // and the plain reading are left out.
  Nalozi("pes pes+Somei ~pes+Somer *~pes+Sozei !~pes+Somet\n");
  LnAnalizaSL p(&zbirka_);
  Pripravi(p, 1);
  ASSERT_EQ(p.ZapisiStavek(0), 0);
  EXPECT_EQ(Oznake(0), (std::vector<std::string>{"Sozei", "Somer"}));
  EXPECT_FALSE(Oznacena(0));
}

TEST_F(CommitTest, FullOutputTakesNoMoreAnalyses) {
  Nalozi("pes pes+Somei pes+Somer pes+Sozei\nmed med+Somei\n");
  LnAnalizaSL p(&zbirka_);
  Pripravi(p, 0);
  // With room for two analyses, the first token's third reading and every reading of the second
  // token are dropped without an error. The capacity is restored at the end of the test.
  izhod_.m_KapacitetaAnaliz = 2;  // as if the array held two
  ASSERT_EQ(p.ZapisiStavek(0), 0);
  EXPECT_EQ(izhod_.m_SteviloAnaliz, 2);
  EXPECT_EQ(Oznake(0).size(), 2u);
  EXPECT_EQ(Oznake(1).size(), 0u);
  EXPECT_FALSE(Oznacena(0));
  izhod_.m_KapacitetaAnaliz = LN_ZMOGLJIVOST_ANALIZ;
}

// ---- the progress adapter ------------------------------------------------------------

struct Dogodki {
  std::vector<T_ZJTDOGODEK> seznam;
  // Byte ORed into the value of every stop query; the adapter reads it as the answer.
  BYTE odgovor = 0;
};

// Copies each event as it arrives; only a stop query is answered.
void Zabelezi(T_ZJTDOGODEK* d) {
  auto* z = static_cast<Dogodki*>(d->uporabniskiPodatki);
  z->seznam.push_back(*d);
  if (d->koda == ZJT_DOGODEK_USTAVI) d->vrednost |= z->odgovor;
}

TEST(ProgressAdapter, WithoutCallbackNothingHappens) {
  RZJTKazalnikNapredka k;
  EXPECT_FALSE(k.JePrekinjeno());
  k.Obvesti1(1);
  k.Obvesti2(2);
  k.Obvesti5(3);
  k.NastaviObseg(0, 10);
  k.NastaviPolozaj(10);
  EXPECT_EQ(k.m_Dogodek.koda, 0u);
  // Without a callback every call is a no-op, the event code stays 0 and the display interval
  // keeps its default of 500.
  EXPECT_EQ(k.m_Interval, 500u);
}

TEST(ProgressAdapter, PassesEveryOperationAsAnEvent) {
  Dogodki z;
  RZJTKazalnikNapredka k;
  k.NastaviFunkcijo(Zabelezi, &z);
  k.NastaviUporabniskoVrednost(0xABCDEF);
  k.Obvesti1(7);
  k.Obvesti2(8);
  k.Obvesti5(0x33);
  k.NastaviObseg(0, 1000);
  k.NastaviPolozaj(0);
  // Positions 0 and 1000 go through, the latter as the range's maximum despite the interval; after
  // m_ZadnjiPrikaz is zeroed, 600 goes through as well.
  k.NastaviPolozaj(500);  // within 500 ms of the last display: held back
  k.NastaviPolozaj(1000);
  k.m_ZadnjiPrikaz = 0;   // as if the interval had passed
  k.NastaviPolozaj(600);
  struct Pricakovano {
    DWORD koda;
    ULONGLONG vrednost;
  } pricakovano[] = {{2, 7}, {1, 8}, {5, 0x33}, {3, 0}, {4, 0}, {4, 1000}, {4, 600}};
  ASSERT_EQ(z.seznam.size(), std::size(pricakovano));
  for (std::size_t i = 0; i < z.seznam.size(); ++i) {
    EXPECT_EQ(z.seznam[i].koda, pricakovano[i].koda) << i;
    // Only the low byte of the Obvesti5 event is compared.
    EXPECT_EQ(z.seznam[i].vrednost & (i == 2 ? 0xFF : ~0ull), pricakovano[i].vrednost) << i;
    EXPECT_EQ(z.seznam[i].uporabniskiPodatki, &z);
    EXPECT_EQ(z.seznam[i].uporabniskaVrednost, 0xABCDEFu);
  }
  // The range event carries its maximum as the second value.
  EXPECT_EQ(z.seznam[3].drugaVrednost, 1000u);
}

TEST(ProgressAdapter, StopQueryClearsTheByteAndReadsTheAnswer) {
  Dogodki z;
  RZJTKazalnikNapredka k;
  k.NastaviFunkcijo(Zabelezi, &z);
  // A stop query clears the low byte before calling back, so 0x1FF reaches the callback as 0x100
  // and the answer byte alone decides the result.
  k.m_Dogodek.vrednost = 0x1FF;
  EXPECT_FALSE(k.JePrekinjeno());
  ASSERT_EQ(z.seznam.size(), 1u);
  EXPECT_EQ(z.seznam[0].koda, ZJT_DOGODEK_USTAVI);
  EXPECT_EQ(z.seznam[0].vrednost, 0x100u);
  z.odgovor = 1;
  EXPECT_TRUE(k.JePrekinjeno());
  // Without a callback the query answers false again.
  k.NastaviFunkcijo(nullptr, nullptr);
  EXPECT_FALSE(k.JePrekinjeno());
}

TEST_F(DriverTest, AdapterStopsTheParser) {
  Nalozi(kTriPovedi);
  Dogodki z;
  z.odgovor = 1;
  RZJTKazalnikNapredka k;
  k.NastaviFunkcijo(Zabelezi, &z);
  nastavitve_.napredek = &k;
  ZapisovalniParser p(&zbirka_);
  EXPECT_EQ(Analiziraj(p), LN_USTAVLJEN_ANALIZATOR);
  nastavitve_.napredek = nullptr;
  // The adapter answers stop at the parser's first poll, so exactly one event, the stop query, is
  // recorded.
  ASSERT_EQ(z.seznam.size(), 1u);
  EXPECT_EQ(z.seznam[0].koda, ZJT_DOGODEK_USTAVI);
}

// ---- the compact description --------------------------------------------------------

TEST_F(DriverTest, CompactDescriptionBuildsTheContainer) {
  Nalozi(
      "# a comment\n"
      "Vem vedeti+Gvpspe--n *~vedeti+Gvpspe--d=1a{3c,4d}\n"
      ",\n"
      "\n"
      "v_trenutku v_trenutku+R^2 !v+Dt\n"
      "--\n"
      "Xyz\n"
      "==\n"
      "==\n"
      "\"\n");
  // Comment and blank lines are skipped, tokens are joined by single spaces and the underscore in
  // "v_trenutku" stays in the text.
  EXPECT_EQ(besedilo_, "Vem , v_trenutku Xyz \"");
  ASSERT_EQ(vhod_.m_SteviloBesed, 5);
  // Token starts and lengths follow from the single-space join: "v_trenutku" starts at 6 and runs
  // 10, so "Xyz" starts at 17.
  const std::int32_t zacetki[5] = {0, 4, 6, 17, 21};
  const std::int32_t dolzine[5] = {3, 1, 10, 3, 1};
  const std::int32_t locila[5] = {0, 1, 0, 0, 1};
  const std::int32_t analiz[5] = {2, 0, 2, 0, 0};
  for (int t = 0; t < 5; ++t) {
    EXPECT_EQ(vhod_.m_BesedaZacetek[t], zacetki[t]) << t;
    EXPECT_EQ(vhod_.m_BesedaDolzina[t], dolzine[t]) << t;
    EXPECT_EQ(vhod_.m_BesedaLocilo[t], locila[t]) << t;
    EXPECT_EQ(vhod_.m_BesedaSteviloAnaliz[t], analiz[t]) << t;
  }
  // '*' marks the chosen analysis, here index 1 of the first token.
  EXPECT_EQ(vhod_.m_BesedaIzbranaAnaliza[0], 1);
  const T_LNANALIZABESEDE& a = vhod_.m_Analize[1];
  // The hex value after '=' gives the entry and the brace list gives features in order; '~' adds
  // LN_OZNAKA_ZDRUZLJIVA to the tag.
  EXPECT_EQ(a.geslo, 0x1au);
  EXPECT_EQ(a.oznaka, zbirka_.DodajOznako("Gvpspe--d") | LN_OZNAKA_ZDRUZLJIVA);
  EXPECT_EQ(DajZnacilko(a, 0), 0x3cu);
  EXPECT_EQ(DajZnacilko(a, 1), 0x4du);
  // Without '=', the entry comes from the lemma and the tag's first letter.
  EXPECT_EQ(vhod_.m_Analize[0].geslo, zbirka_.Geslo("vedeti", "G"));
  const T_LNANALIZABESEDE& b = vhod_.m_Analize[vhod_.m_BesedaPrvaAnaliza[2]];
  // "^2" makes the analysis span two words; its key uses the lemma with the underscore as a space.
  EXPECT_EQ(b.steviloBesed, 2u);
  EXPECT_EQ(b.geslo, zbirka_.DodajKljuc("v trenutku+R*"));
  // '!' sets LN_OZNAKA_ZAVRNJENA on that analysis.
  EXPECT_NE(vhod_.m_Analize[vhod_.m_BesedaPrvaAnaliza[2] + 1].oznaka & LN_OZNAKA_ZAVRNJENA, 0u);
  // Sentences are the clause records; "--" puts two in one sentence.
  ASSERT_EQ(vhod_.m_SteviloStavkov, 3);
  // "--" starts clause 1 at "Xyz", the fourth token, inside the first sentence.
  EXPECT_EQ(vhod_.m_StavekPrvaBeseda[1], 3);
  EXPECT_EQ(vhod_.m_StavekSteviloBesed[1], 1);
  // The two consecutive "==" lines make no empty sentence; the second sentence starts at clause 2.
  ASSERT_EQ(vhod_.m_SteviloPovedi, 2);
  EXPECT_EQ(vhod_.m_PovedSteviloStavkov[0], 2);
  EXPECT_EQ(vhod_.m_PovedPrviStavek[1], 2);

  std::string napaka;
  // An analysis without '+', an unclosed brace and a non-hex value after '=' are each rejected
  // with an error message.
  EXPECT_FALSE(SestaviOznacenoBesedilo(zbirka_, "pes pes\n", &vhod_, &besedilo_, &napaka));
  EXPECT_FALSE(napaka.empty());
  EXPECT_FALSE(SestaviOznacenoBesedilo(zbirka_, "pes pes+S{3c\n", &vhod_, &besedilo_, &napaka));
  EXPECT_FALSE(SestaviOznacenoBesedilo(zbirka_, "pes pes+S=xyz\n", &vhod_, &besedilo_, &napaka));
}

}  // namespace
