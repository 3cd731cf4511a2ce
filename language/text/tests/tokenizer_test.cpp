#include "language/text/tokenizer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "base/containers.h"
#include "base/pattern.h"
#include "base/progress.h"
#include "language/common/analysis_settings.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_writer.h"
#include "language/lexicon/tests/lexicon_fixture.h"
#include "platform/fault_injection.h"

namespace {

// A lexicon of the given source language over a small image: the tokenizer
// asks it only for the language and the settings record.
class Zbirka {
 public:
  explicit Zbirka(std::int32_t jezik) {
    std::memset(&m_Nastavitve, 0, sizeof m_Nastavitve);
    m_Nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
    T_ZLZVSEBINA v = TriBesedeGole();
    v.izvorniJezik = static_cast<DWORD>(jezik);
    LnPisecZbirke pisec;
    EXPECT_EQ(pisec.Sestavi(v, &m_Slika), 0) << pisec.Napaka();
    m_Zbirka = std::make_unique<LnZbirka2>(&m_Nastavitve, jezik, 0, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, m_Slika.data(), m_Slika.size());
    EXPECT_EQ(m_Zbirka->Stanje(), 0);
  }

  T_ZJTNASTAVITVE m_Nastavitve;
  std::vector<BYTE> m_Slika;
  std::unique_ptr<LnZbirka2> m_Zbirka;
};

// Stops once it has been asked `meja` times.
class Ustavitev : public RKazalnikNapredka {
 public:
  explicit Ustavitev(int meja) : m_Meja(meja) {}
  bool JePrekinjeno() override { return ++m_Vprasanj >= m_Meja; }

  int m_Meja;
  int m_Vprasanj = 0;
};

// The container as text: each sentence in brackets, its tokens between
// "|", a kind other than 0 in braces. Checks on the way that every
// sentence has one clause and the clauses cover every token in order.
std::string Opis(const LnPodatkiBesedila& p, const char* besedilo) {
  std::string izid;
  std::int32_t naslednja = 0;
  for (std::int32_t s = 0; s < p.m_SteviloPovedi; ++s) {
    EXPECT_EQ(p.m_PovedSteviloStavkov[s], 1);
    const std::int32_t k = p.m_PovedPrviStavek[s];
    EXPECT_EQ(k, s);
    EXPECT_EQ(p.m_StavekPrvaBeseda[k], naslednja);
    izid += "[";
    for (std::int32_t i = 0; i < p.m_StavekSteviloBesed[k]; ++i) {
      const std::int32_t b = p.m_StavekPrvaBeseda[k] + i;
      if (i) izid += "|";
      izid.append(besedilo + p.m_BesedaZacetek[b], p.m_BesedaDolzina[b]);
      // Appended in place: GCC 12 sees a false overflow in a joined
      // temporary when it optimises.
      if (p.m_BesedaVrsta[b] != 0) izid.append("{").append(std::to_string(p.m_BesedaVrsta[b])).append("}");
    }
    izid += "]";
    naslednja = p.m_StavekPrvaBeseda[k] + p.m_StavekSteviloBesed[k];
  }
  EXPECT_EQ(p.m_SteviloStavkov, p.m_SteviloPovedi);
  EXPECT_EQ(naslednja, p.m_SteviloBesed) << "tokens outside sentences";
  return izid;
}

struct Primer {
  std::int32_t jezik;
  const char* besedilo;
  const char* pricakovano;
};

std::ostream& operator<<(std::ostream& os, const Primer& p) {
  return os << p.jezik << ": " << p.besedilo;
}

class TokenizerCases : public ::testing::TestWithParam<Primer> {};

// One tokenizer per language and one container for the whole table: the
// pattern set and the container's 40000 analysis records are slow to make.
LnRezalnikSL& RezalnikZaJezik(std::int32_t jezik) {
  struct Par {
    Zbirka zbirka;
    LnRezalnikSL rezalnik{zbirka.m_Zbirka.get()};
    explicit Par(std::int32_t j) : zbirka(j) {}
  };
  static std::map<std::int32_t, std::unique_ptr<Par>> rezalniki;
  std::unique_ptr<Par>& par = rezalniki[jezik];
  if (!par) par = std::make_unique<Par>(jezik);
  return par->rezalnik;
}

TEST_P(TokenizerCases, CutsIntoSentencesAndTokens) {
  const Primer& primer = GetParam();
  LnRezalnikSL& rezalnik = RezalnikZaJezik(primer.jezik);
  ASSERT_EQ(rezalnik.Stanje(), 0);
  static LnPodatkiBesedila p;
  ASSERT_EQ(rezalnik.Razrezi(&p, primer.besedilo, -1, -1, 0, nullptr), REZ_V_REDU);
  EXPECT_EQ(Opis(p, primer.besedilo), primer.pricakovano);
}

constexpr std::int32_t SL = LN_JEZIK_SLOVENSKI;

INSTANTIATE_TEST_SUITE_P(
    Table, TokenizerCases,
    ::testing::Values(
        // Abbreviations: list A keeps the sentence, list B ends it.
        Primer{SL, "Pri&scaron;el je dr. Zdravnik.", "[Pri&scaron;el|je|dr.|Zdravnik|.]"},
        Primer{SL, "Tako je bilo itd. Potem", "[Tako|je|bilo|itd.][Potem]"},
        Primer{SL, "Tako je bilo itd.", "[Tako|je|bilo|itd.]"},
        Primer{SL, "Dal sem ga. Potem", "[Dal|sem|ga.|Potem]"},
        Primer{SL, "Dal sem ga.", "[Dal|sem|ga|.]"}, Primer{SL, "kal. Potem", "[kal.|Potem]"},
        Primer{SL, "Kal. Potem", "[Kal|.][Potem]"}, Primer{SL, "DR. Novak", "[DR.|Novak]"},
        // Initials, ordinals and dots inside words.
        Primer{SL, "J. Zdravnik", "[J.|Zdravnik]"}, Primer{SL, "I. Zdravnik", "[I.|Zdravnik]"},
        Primer{SL, "Rojen je 5. maja.", "[Rojen|je|5.|maja|.]"},
        Primer{SL, "am 5. Mai", "[am|5|.][Mai]"},
        Primer{LN_JEZIK_NEMSKI, "am 5. Mai", "[am|5.|Mai]"}, Primer{SL, "d.o.o. je", "[d.o.o.|je]"},
        // Addresses keep their kind before the full stop that ends the
        // sentence, and before other closing marks.
        Primer{SL, "www.primer.si.", "[www.primer.si{1}|.]"},
        Primer{SL, "Pi&scaron;i ana@primer.si.", "[Pi&scaron;i|ana@primer.si{3}|.]"},
        Primer{SL, "Ve&ccaron; na https://www.gov.si. Hvala",
               "[Ve&ccaron;|na|https://www.gov.si{1}|.][Hvala]"},
        Primer{SL, "Pi&scaron;ite janez.novak@example.si. Hvala",
               "[Pi&scaron;ite|janez.novak@example.si{3}|.][Hvala]"},
        Primer{SL, "Glej www.gov.si, kjer", "[Glej|www.gov.si{1}|,|kjer]"},
        Primer{SL, "Ali na www.gov.si?", "[Ali|na|www.gov.si{1}|?]"},
        Primer{SL, "Stre&zcaron;nik 10.0.0.1.", "[Stre&zcaron;nik|10.0.0.1{2}|.]"},
        Primer{SL, "www.gov.si.. da", "[www.gov.si|.][.][da]"},
        // A web address needs a host with a dot: "W" is the watt.
        Primer{SL, "Mo&ccaron; je 100 W", "[Mo&ccaron;|je|100{11}|W]"},
        Primer{SL, "w ww www W", "[w|ww|www|W]"},
        Primer{SL, "WWW.GOV.SI in www.arnes.si", "[WWW.GOV.SI{1}|in|www.arnes.si{1}]"},
        // Initials are the capital letters of the alphabet, written as a
        // byte or an entity.
        Primer{SL, "&Ccaron;. Novak", "[&Ccaron;.|Novak]"},
        Primer{SL, "&Scaron;. Kos in &Zcaron;. Zupan", "[&Scaron;.|Kos|in|&Zcaron;.|Zupan]"},
        Primer{SL, "&#268;. Novak", "[&#268;.|Novak]"},
        Primer{SL, "&Cacute;. &Dstrok;uki&cacute;", "[&Cacute;.|&Dstrok;uki&cacute;]"},
        Primer{SL, "je &ccaron;. Novak", "[je|&ccaron;|.][Novak]"},
        Primer{SL, "&Ccaron;&Scaron;. Novak", "[&Ccaron;&Scaron;|.][Novak]"},
        // After a number a capital letter is a unit: its full stop ends the
        // sentence.
        Primer{SL, "Ima 60 W. Potem", "[Ima|60{11}|W|.][Potem]"},
        Primer{SL, "Je 230&nbsp;V. Dr. Novak", "[Je|230{11}|V|.][Dr.|Novak]"},
        Primer{SL, "Leta 1995, J. Novak", "[Leta|1995|,|J.|Novak]"},
        Primer{SL, "Ima 1,5 A. Potem", "[Ima|1,5{11}|A|.][Potem]"},
        // So does that of "g", "l" and "t", units there; "g." stays the title.
        Primer{SL, "Dodaj 200 g. Nato", "[Dodaj|200{11}|g|.][Nato]"},
        // Any white space before the capital: a line break, two blanks, a tab.
        Primer{SL, "Dodaj 200 g.\nNato", "[Dodaj|200{11}|g|.][Nato]"},
        Primer{SL, "Dodaj 200 g.  Nato", "[Dodaj|200{11}|g|.][Nato]"},
        Primer{SL, "Kupi 2 l.\tPotem", "[Kupi|2{11}|l|.][Potem]"},
        Primer{SL, "Tehta 3 t.\r\nTovornjak", "[Tehta|3{11}|t|.][Tovornjak]"},
        Primer{SL, "Dodaj 5 g.&nbsp;Nato", "[Dodaj|5{11}|g|.][Nato]"},
        Primer{SL, "Kupi 5 l.\nmleka", "[Kupi|5{11}|l.|mleka]"},
        // The text's end too (the sentence analyser cuts at a line break).
        Primer{SL, "Dodaj 200 g.", "[Dodaj|200{11}|g|.]"},
        Primer{SL, "Dodaj 200 g. \n", "[Dodaj|200{11}|g|.]"},
        Primer{SL, "Kupi 5 l. mleka", "[Kupi|5{11}|l.|mleka]"},
        Primer{SL, "Je g. Novak", "[Je|g.|Novak]"},
        // "med" and "dent" after "dr." are abbreviations; "med" alone is a word.
        Primer{SL, "dr. med. Janez", "[dr.|med.|Janez]"},
        Primer{SL, "Dr. dent. med. Ana", "[Dr.|dent.|med.|Ana]"},
        Primer{SL, "je med. Potem", "[je|med|.][Potem]"},
        Primer{SL, "odr. med. Potem", "[odr.|med|.][Potem]"},
        Primer{SL, "Za&zcaron;eni program.EXE zdaj", "[Za&zcaron;eni|program.EXE|zdaj]"},
        Primer{SL, "od 2-3 let", "[od|2-3|let]"},
        // A Roman ordinal of any length keeps its dot; so does the "c" of a
        // road before its house number.
        Primer{SL, "v XVIII. stoletju", "[v|XVIII.|stoletju]"},
        Primer{SL, "Vladal je Ludvik XVIII. Potem", "[Vladal|je|Ludvik|XVIII|.][Potem]"},
        Primer{SL, "na Slovenski c. 15", "[na|Slovenski|c.|15{11}]"},
        Primer{SL, "to&ccaron;ka c. Nato", "[to&ccaron;ka|c|.][Nato]"},
        // Units after numbers.
        Primer{SL, "10km", "[10|km]"}, Primer{SL, "10kmh", "[10kmh]"},
        Primer{SL, "10mm.", "[10|mm|.]"}, Primer{SL, "25&euro;", "[25|&euro;]"},
        Primer{SL, "-5km", "[-5|km]"},
        // Apostrophes and hyphens by language.
        Primer{SL, "SMS-ja", "[SMS-ja]"}, Primer{SL, "SMS-jevega", "[SMS|-|jevega]"},
        Primer{3, "SMS-ja", "[SMS|-|ja]"}, Primer{LN_JEZIK_ALBANSKI, "SMS-i dhe", "[SMS-i|dhe]"},
        Primer{LN_JEZIK_ANGLESKI, "boys' toys", "[boys'|toys]"},
        Primer{LN_JEZIK_ANGLESKI, "don't", "[don't]"},
        Primer{LN_JEZIK_ANGLESKI, "rock' n", "[rock|'|n]"},
        Primer{LN_JEZIK_FRANCOSKI, "l'homme", "[l'|homme]"},
        // Sentence ends.
        Primer{SL, "Hej!!", "[Hej|!][!]"},
        Primer{SL, "Kaj&hellip; ni&ccaron;", "[Kaj|&hellip;][ni&ccaron;]"},
        Primer{SL, "Ja... ne", "[Ja|...][ne]"}, Primer{SL, "a\fb", "[a|\f][b]"},
        Primer{SL,
               "ab\x12skrito\x13"
               "cd",
               "[ab|cd]"},
        // An unclosed run leaves out only its 0x12; an unclosed entity is
        // one character up to the blank.
        Primer{SL,
               "ab\x12"
               "cd",
               "[ab|cd]"},
        Primer{SL, "AT&T je", "[AT&T|je]"},
        // What the recognisers keep whole, with their kinds.
        Primer{SL, "Glej https://www.example.com/novice.",
               "[Glej|https://www.example.com/novice{1}|.]"},
        Primer{SL, "Glej primer.com danes", "[Glej|primer.com{1}|danes]"},
        Primer{SL, "Pi&scaron;i na ana@primer.si danes", "[Pi&scaron;i|na|ana@primer.si{3}|danes]"},
        Primer{SL, "naslov 192.168.0.1 je", "[naslov|192.168.0.1{2}|je]"},
        Primer{SL, "Super :-) res", "[Super|:-){9}|res]"},
        Primer{SL, "3/4 litra", "[3/4{10}|litra]"},
        Primer{SL, "te&ccaron;aj 1,0875 evra", "[te&ccaron;aj|1,0875{11}|evra]"},
        Primer{SL, "ob 12:30 uri", "[ob|12:30{30}|uri]"},
        Primer{SL, "kislina H2SO4 je", "[kislina|H2SO4{42}|je]"},
        // Addresses that begin with a lower-case letter, also where an
        // entity stands in the first run of letters or right after it.
        Primer{SL, "glej mailto:ana@primer.si danes", "[glej|mailto:ana@primer.si{1}|danes]"},
        Primer{SL, "glej ftp://ftp.arnes.si/pub danes", "[glej|ftp://ftp.arnes.si/pub{1}|danes]"},
        Primer{SL, "pi&scaron;i jan_ez@arnes.si danes", "[pi&scaron;i|jan_ez@arnes.si{3}|danes]"},
        Primer{SL, "glej www&#46;gov.si danes", "[glej|www&#46;gov.si{1}|danes]"},
        Primer{SL, "pi&scaron;i ana&#64;primer.si danes", "[pi&scaron;i|ana&#64;primer.si{3}|danes]"},
        Primer{SL, "&scaron;ola.si in &#x77;ww.gov.si", "[&scaron;ola.si|in|&#x77;ww.gov.si{1}]"},
        // Upper-case starts: formulas of three characters or more, addresses
        // in capitals, a word before a line end.
        Primer{SL, "NaCl in Uub ter He", "[NaCl{42}|in|Uub{42}|ter|He]"},
        Primer{SL, "Na+ in Fe2O3 ter CO", "[Na+{42}|in|Fe2O3{42}|ter|CO]"},
        Primer{SL, "Glej HTTP://WWW.GOV.SI/ ali ANA@PRIMER.SI danes",
               "[Glej|HTTP://WWW.GOV.SI/{1}|ali|ANA@PRIMER.SI{3}|danes]"},
        Primer{SL, "Dober dan\nJanez", "[Dober|dan|Janez]"},
        // Nothing to cut.
        Primer{SL, "   \t ", ""}, Primer{SL, "", ""}));

class TokenizerTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }

  Zbirka m_Zbirka{SL};
  LnRezalnikSL m_Rezalnik{m_Zbirka.m_Zbirka.get()};
  LnPodatkiBesedila m_P;
};

TEST_F(TokenizerTest, MarkedSpansAreTokensOfTheirIndexClippedToTheText) {
  const char* besedilo = "abcdef";
  T_DoLoCeNiRaZrEz razrezi[3] = {{2, 2, "Sometn"}, {4, 100, "Sometn"}, {0, 0, ""}};
  ASSERT_EQ(m_Rezalnik.Razrezi(&m_P, besedilo, -1, -1, 7, razrezi), REZ_V_REDU);
  EXPECT_EQ(Opis(m_P, besedilo), "[ab|cd{-1}|ef{-2}]");
  EXPECT_EQ(m_P.m_Moznosti, 7u);

  // A span that began in the previous chunk counts from the text's start.
  T_DoLoCeNiRaZrEz prej[2] = {{-3, 5, "Sometn"}, {0, 0, ""}};
  ASSERT_EQ(m_Rezalnik.Razrezi(&m_P, besedilo, -1, -1, 0, prej), REZ_V_REDU);
  EXPECT_EQ(Opis(m_P, besedilo), "[ab{-1}|cdef]");

  // Cut short by the length, the text is never read past it.
  const std::vector<char> kratko(besedilo, besedilo + 3);
  T_DoLoCeNiRaZrEz cez[2] = {{1, 50, "Sometn"}, {0, 0, ""}};
  ASSERT_EQ(m_Rezalnik.Razrezi(&m_P, kratko.data(), 3, -1, 0, cez), REZ_V_REDU);
  EXPECT_EQ(Opis(m_P, besedilo), "[a|bc{-1}]");
}

TEST_F(TokenizerTest, TokensArePunctuationOnlyForMarks) {
  const char* besedilo = "Da, ne.";
  ASSERT_EQ(m_Rezalnik.Razrezi(&m_P, besedilo, -1, -1, 0, nullptr), REZ_V_REDU);
  ASSERT_EQ(m_P.m_SteviloBesed, 4);
  const std::int32_t locila[] = {0, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m_P.m_BesedaLocilo[i], locila[i]) << i;
    EXPECT_EQ(m_P.m_BesedaSteviloAnaliz[i], 0);
  }
}

TEST_F(TokenizerTest, ClauseLimitAndLengthEndTheCutting) {
  const char* besedilo = "Ena. Dve. Tri.";
  ASSERT_EQ(m_Rezalnik.Razrezi(&m_P, besedilo, -1, 1, 0, nullptr), REZ_V_REDU);
  EXPECT_EQ(Opis(m_P, besedilo), "[Ena|.]");
  ASSERT_EQ(m_Rezalnik.Razrezi(&m_P, besedilo, 7, -1, 0, nullptr), REZ_V_REDU);
  EXPECT_EQ(Opis(m_P, besedilo), "[Ena|.][Dv]");
}

TEST_F(TokenizerTest, StopAtAFullStopKeepsWhatWasClosed) {
  Ustavitev ustavitev(3);  // the start, the first full stop, then stop
  m_Zbirka.m_Nastavitve.napredek = &ustavitev;
  const char* besedilo = "Prva. Druga. Tretja.";
  EXPECT_EQ(m_Rezalnik.Razrezi(&m_P, besedilo, -1, -1, 0, nullptr), LN_USTAVLJEN_REZALNIK);
  EXPECT_EQ(Opis(m_P, besedilo), "[Prva|.]");
  EXPECT_EQ(ustavitev.m_Vprasanj, 3);

  // Asked to stop before the reset: the container keeps the earlier run.
  Ustavitev takoj(1);
  m_Zbirka.m_Nastavitve.napredek = &takoj;
  EXPECT_EQ(m_Rezalnik.Razrezi(&m_P, "Drugo.", -1, -1, 0, nullptr), LN_USTAVLJEN_REZALNIK);
  EXPECT_EQ(Opis(m_P, besedilo), "[Prva|.]");
}

TEST_F(TokenizerTest, BatchCutsEachTextAndStopsWithTheOuterIndicator) {
  LnPodatkiBesedila drugi, tretji;
  LnPodatkiBesedila* podatki[] = {&m_P, &drugi, &tretji};
  const char* besedila[] = {"Ena. Dve.", "Tri", "&Scaron;tiri."};
  const std::int64_t najvec[] = {1, -1, -1};
  const std::int64_t moznosti[] = {0x100000005, 6, 7};
  ASSERT_EQ(m_Rezalnik.RazreziVec(3, podatki, besedila, nullptr, najvec, moznosti, nullptr),
            REZ_V_REDU);
  EXPECT_EQ(Opis(m_P, besedila[0]), "[Ena|.]");
  EXPECT_EQ(m_P.m_Moznosti, 5u);
  EXPECT_EQ(Opis(drugi, besedila[1]), "[Tri]");

  // The stop reaches through the sub-range indicator: the first text's
  // full stops ask it, the second text is never cut.
  Ustavitev ustavitev(3);
  m_Zbirka.m_Nastavitve.napredek = &ustavitev;
  EXPECT_EQ(m_Rezalnik.RazreziVec(3, podatki, besedila, nullptr, nullptr, nullptr, nullptr),
            LN_USTAVLJEN_REZALNIK);
  EXPECT_EQ(Opis(m_P, besedila[0]), "[Ena|.]");
  EXPECT_EQ(Opis(drugi, besedila[1]), "[Tri]");
  EXPECT_EQ(m_Zbirka.m_Nastavitve.napredek, &ustavitev);
  EXPECT_EQ(m_Rezalnik.RazreziVec(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            REZ_V_REDU);
}

TEST_F(TokenizerTest, ContainerFailuresEndTheRunWithTheirCode) {
  // A failed reset.
  plat::test::FailNextAllocation();
  EXPECT_EQ(m_Rezalnik.Razrezi(&m_P, "Dan.", -1, -1, 0, nullptr), LN_NAPAKA_POMNILNIK);
  plat::test::ClearFaults();

  // The 2000th token cannot be taken in: the run ends there instead of
  // writing the next token over it. The reset before keeps every array.
  std::string besede;
  for (int i = 0; i < 2100; ++i) besede += "a ";
  ASSERT_EQ(m_Rezalnik.Razrezi(&m_P, "", -1, -1, 0, nullptr), REZ_V_REDU);
  plat::test::FailNextAllocation();
  EXPECT_EQ(m_Rezalnik.Razrezi(&m_P, besede.c_str(), -1, -1, 0, nullptr), LN_NAPAKA_POMNILNIK);
  EXPECT_EQ(m_P.m_SteviloBesed, LN_ZMOGLJIVOST_BESED - 1);
  EXPECT_EQ(m_P.m_SteviloPovedi, 0);
  plat::test::ClearFaults();

  // The 100th clause likewise.
  std::string povedi;
  for (int i = 0; i < 150; ++i) povedi += "Ab. ";
  ASSERT_EQ(m_Rezalnik.Razrezi(&m_P, "", -1, -1, 0, nullptr), REZ_V_REDU);
  plat::test::FailNextAllocation();
  EXPECT_EQ(m_Rezalnik.Razrezi(&m_P, povedi.c_str(), -1, -1, 0, nullptr), LN_NAPAKA_POMNILNIK);
  EXPECT_EQ(m_P.m_SteviloStavkov, LN_ZMOGLJIVOST_STAVKOV - 1);
  EXPECT_EQ(m_P.m_SteviloPovedi, LN_ZMOGLJIVOST_STAVKOV - 1);
  plat::test::ClearFaults();

  // Without a container nothing is cut.
  EXPECT_EQ(m_Rezalnik.Razrezi(nullptr, "Dan.", -1, -1, 0, nullptr), NAP_NEVELJAVEN_PARAMETER);
}

TEST_F(TokenizerTest, TokenizerIsReadyOnlyWithItsWholePatternSet) {
  // How many allocations the construction makes: those of a large skip it
  // leaves over.
  constexpr int kVelik = 1000000;
  plat::test::FailNextAllocation(kVelik);
  { LnRezalnikSL rezalnik(m_Zbirka.m_Zbirka.get()); }
  int ostalo = 0;
  while (!zbirke::DodelitevZavrnjena()) ++ostalo;
  const int dodelitev = kVelik - ostalo;
  ASSERT_GT(dodelitev, 0);

  // They fail in turn (every 13th; the set's own tests try each).
  const char* besedilo = "ob 12:30 na https://a.com";
  int neuspehov = 0;
  for (int preskok = 0; preskok < dodelitev; preskok += 13) {
    plat::test::FailNextAllocation(preskok);
    LnRezalnikSL rezalnik(m_Zbirka.m_Zbirka.get());
    plat::test::ClearFaults();
    if (rezalnik.Stanje() != 0) {
      ++neuspehov;
      EXPECT_EQ(rezalnik.Razrezi(&m_P, besedilo, -1, -1, 0, nullptr), LN_NAPAKA_POMNILNIK);
      continue;
    }
    // A tokenizer that says it is ready cuts as a whole one does.
    ASSERT_EQ(rezalnik.Razrezi(&m_P, besedilo, -1, -1, 0, nullptr), REZ_V_REDU);
    EXPECT_EQ(Opis(m_P, besedilo), "[ob|12:30{30}|na|https://a.com{1}]") << preskok;
  }
  EXPECT_GT(neuspehov, 0);
}

// Steps of the recognisers and of the address scan while the text is cut.
std::uint64_t KorakovRezanja(LnRezalnikSL& rezalnik, LnPodatkiBesedila& p, const std::string& t) {
  std::atomic<std::uint64_t> koraki{0};
  vzorci::g_pStevecKorakov.store(&koraki);
  EXPECT_EQ(rezalnik.Razrezi(&p, t.c_str(), static_cast<std::int32_t>(t.size()), -1, 0, nullptr),
            REZ_V_REDU);
  vzorci::g_pStevecKorakov.store(nullptr);
  return koraki.load();
}

TEST_F(TokenizerTest, CuttingLongRunsWithoutWordsIsLinear) {
  // Runs the cutting goes through mark by mark while a recogniser or the
  // address scan would read on to the run's end from every mark: ten
  // times the run must take about ten times the steps, not a hundred.
  struct Tek {
    const char* enota;
    const char* konec;  // after the run: what makes every match fail
  };
  const Tek teki[] = {{".", ""},     {"a-", ""},     {"_", ""},     {"-", "#"},   {"a_", ""},
                      {"a/", "^"},   {"w/", "^"},    {"a?", ""},    {"a#", ""},   {"1a.", ""},
                      {"a.a-", "#"}, {"a.", "#"},    {"a@", ""},    {"A.", "^"},  {"1.", "^"},
                      {"1,", ""},    {":", ""},      {"/", ""},     {"a@a.", "^"}, {"&#x2e;", ""},
                      {"a&#x2d;_", ""}, {"http://a-", ""}, {"|", "#"},
                      {"&#124;", "#"}};
  for (const Tek& tek : teki) {
    std::string malo, veliko;
    for (int i = 0; i < 200; ++i) malo += tek.enota;
    for (int i = 0; i < 2000; ++i) veliko += tek.enota;
    malo += tek.konec;
    veliko += tek.konec;
    const std::uint64_t a = KorakovRezanja(m_Rezalnik, m_P, malo);
    const std::uint64_t b = KorakovRezanja(m_Rezalnik, m_P, veliko);
    EXPECT_GT(a, 0u) << tek.enota;
    EXPECT_LT(b, 12 * a) << tek.enota << tek.konec << ": " << a << " then " << b;
  }
}

TEST_F(TokenizerTest, RememberingChangesNoToken) {
  // Random texts of the pieces of addresses, numbers and runs, cut with
  // and without what the recognisers and the address scan remember.
  static const char* const kKosi[] = {"a",  "b",  "w",  "W",    "1",        "9",       ".",
                                      ".",  "-",  "_",  "@",    "/",        "?",       "#",
                                      ":",  " ",  " ",  "si",   "com",      "http://", ",",
                                      "A.", "O",  ")",  "&amp;", "&#x2e;",  "&Ccaron;", ":-)",
                                      "H2", "12", "3/", "\f",  "&hellip;", "d.o.o",   "'",
                                      "|",  "8",  "(",  "P"};
  LnRezalnikSL sveze(m_Zbirka.m_Zbirka.get());
  sveze.m_Pomni = false;
  LnPodatkiBesedila drugi;
  std::mt19937 rng(1212);
  for (int poskus = 0; poskus < 600; ++poskus) {
    std::string t;
    const int kosov = 1 + static_cast<int>(rng() % 60);
    for (int i = 0; i < kosov; ++i) t += kKosi[rng() % std::size(kKosi)];
    ASSERT_EQ(m_Rezalnik.Razrezi(&m_P, t.c_str(), -1, -1, 0, nullptr), REZ_V_REDU);
    ASSERT_EQ(sveze.Razrezi(&drugi, t.c_str(), -1, -1, 0, nullptr), REZ_V_REDU);
    ASSERT_EQ(Opis(m_P, t.c_str()), Opis(drugi, t.c_str())) << t;
  }
}

TEST_F(TokenizerTest, WithoutALexiconNoLanguageRuleApplies) {
  LnRezalnikSL rezalnik(nullptr);
  ASSERT_EQ(rezalnik.Stanje(), 0);
  const char* besedilo = "SMS-ja dr. Novak";
  ASSERT_EQ(rezalnik.Razrezi(&m_P, besedilo, -1, -1, 0, nullptr), REZ_V_REDU);
  EXPECT_EQ(Opis(m_P, besedilo), "[SMS|-|ja|dr.|Novak]");
}

}  // namespace
