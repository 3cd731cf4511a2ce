#include "language/tagger/tagger.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/progress.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"
#include "language/tagger/word_shape.h"
#include "language/text/tokenizer.h"
#include "platform/fault_injection.h"
#include "tagger_fixture.h"

namespace {

using Oznake = std::vector<std::string>;

struct Zeton {
  Zeton(const char* b, std::int32_t v = 0) : besedilo(b), vrsta(v) {}  // NOLINT: lists of words
  Zeton(std::string b) : besedilo(std::move(b)) {}                     // NOLINT
  std::string besedilo;
  std::int32_t vrsta = 0;
};

using P = std::vector<std::vector<Zeton>>;

// A container filled as the tokenizer fills it: the tokens of each sentence
// separated by blanks in the text, one clause per sentence, a token of one
// mark a punctuation token.
class Vsebnik {
 public:
  explicit Vsebnik(const P& povedi, std::int32_t besed = LN_ZMOGLJIVOST_BESED,
                   std::int32_t analiz = LN_ZMOGLJIVOST_ANALIZ) {
    EXPECT_EQ(p.NastaviZmogljivosti(LN_ZMOGLJIVOST_POVEDI, LN_ZMOGLJIVOST_STAVKOV, besed, analiz,
                                    LN_ZMOGLJIVOST_BESEDILA),
              REZ_V_REDU);
    for (const auto& poved : povedi) {
      const std::int32_t prva = p.m_SteviloBesed;
      for (const Zeton& z : poved) {
        if (!besedilo.empty()) besedilo += ' ';
        const std::int32_t b = p.m_SteviloBesed;
        p.m_BesedaZacetek[b] = static_cast<std::int32_t>(besedilo.size());
        p.m_BesedaDolzina[b] = static_cast<std::int32_t>(z.besedilo.size());
        p.m_BesedaLocilo[b] = z.besedilo.size() == 1 && std::strchr(".,;:!?", z.besedilo[0]);
        p.m_BesedaVrsta[b] = z.vrsta;
        besedilo += z.besedilo;
        EXPECT_EQ(p.DodajBesedo(), REZ_V_REDU);
      }
      p.m_StavekPrvaBeseda[p.m_SteviloStavkov] = prva;
      p.m_StavekSteviloBesed[p.m_SteviloStavkov] = p.m_SteviloBesed - prva;
      p.DodajStavek();
      p.m_PovedPrviStavek[p.m_SteviloPovedi] = p.m_SteviloStavkov - 1;
      p.m_PovedSteviloStavkov[p.m_SteviloPovedi] = 1;
      p.DodajPoved();
    }
  }

  LnPodatkiBesedila p;
  std::string besedilo;
};

// Records for AnalizirajBesedo, their feature arrays freed at the end.
struct Zapisi {
  explicit Zapisi(std::size_t n) : a(n) {}
  ~Zapisi() {
    for (auto& z : a) PocistiAnalizo(z);
  }
  std::vector<T_LNANALIZABESEDE> a;
};

Oznake Seznam(const char* const* s) {
  Oznake o;
  for (; *s; ++s) o.emplace_back(*s);
  return o;
}

Oznake Sestavi(std::initializer_list<Oznake> deli) {
  Oznake o;
  for (const Oznake& d : deli) o.insert(o.end(), d.begin(), d.end());
  return o;
}

class OznacevalnikTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(z_.Zbirka(), nullptr); }

  Oznake Analiziraj(const char* beseda, std::int32_t prostor = 400) {
    Zapisi z(static_cast<std::size_t>(prostor));
    const std::int32_t n = o_.AnalizirajBesedo(beseda, z.a.data(), prostor, 0);
    Oznake t;
    for (std::int32_t i = 0; i < n; ++i) t.push_back(z_.Oznaka(z.a[i].oznaka));
    return t;
  }

  Oznake OznakeBesede(const LnPodatkiBesedila& p, std::int32_t b) {
    Oznake t;
    for (std::int32_t i = 0; i < p.m_BesedaSteviloAnaliz[b]; ++i) {
      t.push_back(z_.Oznaka(p.m_Analize[p.m_BesedaPrvaAnaliza[b] + i].oznaka));
    }
    return t;
  }

  // Cuts the text into `besed` tokens and tags them.
  void RazreziInOznaci(LnPodatkiBesedila& p, const char* t, std::int32_t besed) {
    LnRezalnikSL rezalnik(z_.Zbirka());
    ASSERT_EQ(rezalnik.Stanje(), 0);
    ASSERT_EQ(rezalnik.Razrezi(&p, t, -1, -1, 0, nullptr), REZ_V_REDU);
    ASSERT_EQ(p.m_SteviloBesed, besed);
    ASSERT_EQ(o_.Oznaci(&p, t, nullptr), REZ_V_REDU);
    PreveriRazpone(p);
  }

  // Every token's analyses lie inside the counted ones, none shared.
  static void PreveriRazpone(const LnPodatkiBesedila& p) {
    ASSERT_LE(p.m_SteviloAnaliz, p.m_KapacitetaAnaliz);
    ASSERT_LT(p.m_SteviloBesed, p.m_KapacitetaBesed);
    std::vector<int> uporabljeno(static_cast<std::size_t>(p.m_SteviloAnaliz));
    for (std::int32_t b = 0; b < p.m_SteviloBesed; ++b) {
      for (std::int32_t i = 0; i < p.m_BesedaSteviloAnaliz[b]; ++i) {
        const std::int32_t a = p.m_BesedaPrvaAnaliza[b] + i;
        ASSERT_GE(a, 0);
        ASSERT_LT(a, p.m_SteviloAnaliz);
        EXPECT_EQ(uporabljeno[static_cast<std::size_t>(a)]++, 0) << a;
      }
    }
  }

  TestnaZbirka z_{ZbirkaOznacevalnika()};
  LnOznacevalnikSL o_{z_.Zbirka()};
};

// ---- word shapes ---------------------------------------------------------------------

TEST(OblikaBesede, CountsCharactersOfEachShape) {
  struct Primer {
    const char* beseda;
    std::int32_t velike, zVeliko, male;
  } primeri[] = {
      {"ABC", 3, 0, 0}, {"&Scaron;KODA", 5, 0, 0}, {"Abc", 0, 3, 0},     {"&Scaron;ola", 0, 4, 0},
      {"abc", 0, 0, 3}, {"&scaron;ola", 0, 0, 4},  {"A", 1, 1, 0},       {"a1", 0, 0, 0},
      {"", 0, 0, 0},    {"A&B", 0, 0, 0},          {"AB&amp;", 0, 0, 0}, {"x&euro;", 0, 0, 2},
  };
  for (const Primer& p : primeri) {
    EXPECT_EQ(DolzinaVelikeBesede(p.beseda, -1), p.velike) << p.beseda;
    EXPECT_EQ(DolzinaZVelikoZacetnico(p.beseda), p.zVeliko) << p.beseda;
    EXPECT_EQ(DolzinaMaleBesede(p.beseda), p.male) << p.beseda;
  }
  // A limit counts only what begins before it.
  EXPECT_EQ(DolzinaVelikeBesede("ABComa", 3), 3);
  EXPECT_EQ(DolzinaVelikeBesede("AB&Scaron;x", 3), 3);
  EXPECT_EQ(DolzinaVelikeBesede("ABC", 0), 0);
  EXPECT_EQ(DolzinaVelikeBesede(nullptr, -1), 0);
}

// ---- one word ------------------------------------------------------------------------

TEST_F(OznacevalnikTest, CardinalsTakeTheListOfTheirLastDigits) {
  const Oznake ednina = Seznam(LnOznacevalnikSL::kEdnina);
  const Oznake dvojina = Seznam(LnOznacevalnikSL::kDvojina);
  const Oznake mnozina = Seznam(LnOznacevalnikSL::kMnozina);
  const Oznake pet = Seznam(LnOznacevalnikSL::kPetInVec);
  struct Primer {
    const char* stevilo;
    const Oznake& seznam;
  } primeri[] = {
      {"1", ednina},    {"2", dvojina},    {"4", mnozina},  {"5", pet},
      {"11", pet},      {"21", pet},       {"101", ednina}, {"2004", mnozina},
      {"102", dvojina}, {"1.001", ednina}, {"1.000", pet},  {"1.002.003", mnozina},
      {"0", pet},       {"01", pet},
  };
  for (const Primer& p : primeri) EXPECT_EQ(Analiziraj(p.stevilo), p.seznam) << p.stevilo;
  EXPECT_EQ(Analiziraj("5."), Seznam(LnOznacevalnikSL::kVrstilni));
  EXPECT_EQ(Analiziraj("5.").size(), 56u);
}

TEST_F(OznacevalnikTest, NumbersInitialsAndRomanOrdinals) {
  struct Primer {
    const char* beseda;
    Oznake oznake;
  } primeri[] = {
      {"3x", {"Rro"}},
      {"3,14", {"Kg---a"}},
      {"3,1416", {"Kg---a"}},
      // Numbers of any length of decimals, signed, with an exponent or a
      // mixed number are read as numbers, not left without an analysis.
      {"3,14159", {"Kg---a"}},
      {"1,5e3", {"Kg---a"}},
      {"&minus;12", {"Kg---a"}},
      {"+5", {"Kg---a"}},
      {"2 1/2", {"Kg---a"}},
      {"-", {}},
      {"-x", {}},
      {"1.000,25", {"Kg---a"}},
      {"3/4", {"Kg---a"}},
      {"-5", {"Kg---a"}},
      {"-5,25", {"Kg---a"}},
      {"-5,2", {"Kg---a"}},
      // Amounts with their currency sign.
      {"&euro;12,50", {"Oo"}},
      {"&dollar;5", {"Oo"}},
      {"12,50&euro;", {"Oo"}},
      {"&euro;", {}},
      // Telephone numbers in groups.
      {"041-123-456", {"Ot"}},
      {"01/234-56-78", {"Ot"}},
      {"386-1-234-5678", {"Ot"}},
      {"234-56-78", {"Ot"}},
      {"1990-2000", {}},
      {"1-2-3", {}},
      {"10:30", {"Or"}},
      {"9.30", {"Or"}},
      {"123:30", {}},
      {"12.5.2004", {"Od"}},
      {"1/3/04", {"Od"}},
      {"12-05-2004", {"Od"}},
      {"12-05/2004", {}},
      // Year first, and day and month alone.
      {"2021-03-05", {"Od"}},
      {"2021.3.5", {"Od"}},
      {"5.3.", {"Od"}},
      {"05.03.", {"Od"}},
      {"2021-03/05", {}},
      {"XIV.", {"Kv---r"}},
      {"X.V.", {}},
      {"J.", {"Oi", "Om", "Ox"}},
      {"V.", {"Oi", "Om", "Kv---r", "Ox"}},
      {"&Scaron;.", {"Oi", "Om", "Ox"}},
      {"-", {}},
  };
  for (const Primer& p : primeri) EXPECT_EQ(Analiziraj(p.beseda), p.oznake) << p.beseda;
}

TEST_F(OznacevalnikTest, RewriteRulesFindUnknownSloveneForms) {
  struct Primer {
    const char* beseda;
    Oznake oznake;
  } primeri[] = {
      {"stricom", {"Someo---e---------l", "Sommd---m---------l"}},
      {"stricov", {"Sommr---m---------l"}},
      {"stricoma", {"Somdd---d---------l", "Somdo---d---------l"}},
      {"kotem", {"Someo---e---------s"}},
      {"delu", {"Gpdr-emt------n---n"}},
      {"h&ccaron;erima", {"Sozdd---d---------n", "Sozdo---d---------n"}},
      {"delame", {"Gppspmz-n-----n---n"}},
      {"delave", {"Gppspdz-n-----n---n"}},
      {"nedela", {"Gppste--d-----n---n"}},
      {"delama", {"Gppspd--n-----n---n"}},
      {"Lukota", {"Smmer---e---------n"}},
      {"Jankata", {"Simer---e---------n", "Simet---e---------n"}},
      {"konc", {"Somei---e---------n"}},
      {"bratin", {"Psomein-----------u"}},
      {"XYZ",
       {"Szmei---e---------x", "Szmet--ne---------x", "Szmer---e---------x", "Szmed---e---------x",
        "Szmem---e---------x", "Szmeo---e---------x"}},
      {"X", {}},
      {"stricim", {}},
  };
  for (const Primer& p : primeri) EXPECT_EQ(Analiziraj(p.beseda), p.oznake) << p.beseda;

  // Only the Slovene tagger rewrites.
  TestnaZbirka nemska(ZbirkaOznacevalnika(1));
  LnOznacevalnikDE de(nemska.Zbirka());
  Zapisi z(10);
  EXPECT_EQ(de.AnalizirajBesedo("stricom", z.a.data(), 10, 0), 0);
}

TEST_F(OznacevalnikTest, OutputRoomIsNeverPassed) {
  Zapisi z(60);
  EXPECT_EQ(o_.AnalizirajBesedo("5.", z.a.data(), 0, 0), -1);
  EXPECT_EQ(o_.AnalizirajBesedo("5.", z.a.data(), 10, 0), 10);
  EXPECT_EQ(o_.AnalizirajBesedo("V.", z.a.data(), 3, 0), 3);
  EXPECT_EQ(o_.AnalizirajBesedo("XYZ", z.a.data(), 4, 0), 4);
  EXPECT_EQ(o_.AnalizirajBesedo("stricem", z.a.data(), 1, 0), 1);
  // With the candidate flag only the lexicon answers.
  EXPECT_EQ(o_.AnalizirajBesedo("5.", z.a.data(), 60, 1), 0);
  EXPECT_EQ(o_.AnalizirajBesedo("stricem", z.a.data(), 60, 1), 2);
  std::int32_t i = 58;
  EXPECT_EQ(o_.OznakeVrstilnegaStevnika("5.", z.a.data(), 60, 1, &i), 1);
  EXPECT_EQ(i, 60);
}

TEST_F(OznacevalnikTest, OtherLanguagesKeepTheBaseRules) {
  TestnaZbirka angleska(ZbirkaOznacevalnika(2));
  ASSERT_NE(angleska.Zbirka(), nullptr);
  LnOznacevalnikEN en(angleska.Zbirka());
  struct Primer {
    const char* beseda;
    Oznake oznake;
  } primeri[] = {
      {"1", {"Kg-e-a"}},   {"7", {"Kg-m-a"}}, {"1,000", {"Kg-m-a"}}, {"3.5", {"Kg---a"}},
      {"5th", {"Kv---a"}}, {"12.", {}},       {"10:30", {"Or"}},     {"10.30", {"Kg---a"}},
  };
  for (const Primer& p : primeri) {
    Zapisi z(40);
    const std::int32_t n = en.AnalizirajBesedo(p.beseda, z.a.data(), 40, 0);
    Oznake t;
    for (std::int32_t i = 0; i < n; ++i) t.push_back(angleska.Oznaka(z.a[i].oznaka));
    EXPECT_EQ(t, p.oznake) << p.beseda;
  }

  // Unknown English words get the fallback readings.
  Vsebnik v(P{{"cats", "cat"}});
  ASSERT_EQ(en.Oznaci(&v.p, v.besedilo.c_str(), nullptr), REZ_V_REDU);
  auto oznake = [&](std::int32_t b) {
    Oznake t;
    for (std::int32_t i = 0; i < v.p.m_BesedaSteviloAnaliz[b]; ++i) {
      t.push_back(angleska.Oznaka(v.p.m_Analize[v.p.m_BesedaPrvaAnaliza[b] + i].oznaka));
    }
    return t;
  };
  EXPECT_EQ(oznake(0),
            (Oznake{"P-o---------------x", "Sd-e----e---------x", "Sd-m----m---------x"}));
  EXPECT_EQ(oznake(1), (Oznake{"P-o---------------x", "Sd-e----e---------x"}));

  // The German ordinals.
  TestnaZbirka nemska(ZbirkaOznacevalnika(1));
  LnOznacevalnikDE de(nemska.Zbirka());
  Zapisi z(40);
  ASSERT_EQ(de.AnalizirajBesedo("5.", z.a.data(), 40, 0), 32);
  EXPECT_EQ(nemska.Oznaka(z.a[31].oznaka), "Kv-mtad");
}

// ---- the walk over a container ------------------------------------------------------------

TEST_F(OznacevalnikTest, ThreeNumberTokensMakeADate) {
  Vsebnik v(P{{"12.", "5.", "2004"}});
  ASSERT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), REZ_V_REDU);
  PreveriRazpone(v.p);
  const Oznake vrstilni = Seznam(LnOznacevalnikSL::kVrstilni);
  EXPECT_EQ(OznakeBesede(v.p, 0), Sestavi({{"Od"}, vrstilni}));
  EXPECT_EQ(OznakeBesede(v.p, 1), vrstilni);
  EXPECT_EQ(OznakeBesede(v.p, 2), Seznam(LnOznacevalnikSL::kMnozina));
  EXPECT_EQ(v.p.m_SteviloAnaliz, 1 + 56 + 56 + 18);

  const T_LNANALIZABESEDE& datum = v.p.m_Analize[v.p.m_BesedaPrvaAnaliza[0]];
  EXPECT_EQ(datum.steviloBesed, 3u);
  EXPECT_EQ(datum.geslo, 0u);
  EXPECT_EQ(z_.Oznaka(datum.oznake[0]), "Kvmeta---d");
  EXPECT_EQ(z_.Oznaka(datum.oznake[1]), "Kvmeta---d");
  EXPECT_EQ(z_.Oznaka(datum.oznake[2]), "Kgmmia");
  // The date's own analysis and the ordinals after it are one token's.
  EXPECT_EQ(v.p.m_Analize[v.p.m_BesedaPrvaAnaliza[0] + 1].steviloBesed, 1u);

  for (const auto& povedi :
       std::vector<P>{{{"12.", "5.", "204"}}, {{"12", "5.", "2004"}}, {{"123.", "5.", "2004"}}}) {
    Vsebnik w(povedi);
    ASSERT_EQ(o_.Oznaci(&w.p, w.besedilo.c_str(), nullptr), REZ_V_REDU);
    EXPECT_NE(OznakeBesede(w.p, 0).front(), "Od") << w.besedilo;
  }
}

TEST_F(OznacevalnikTest, AContractionBecomesTokensOfItsParts) {
  Vsebnik v(P{{"Gre", "nanj", "."}, {"Tudi", "stricem", "."}});
  ASSERT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), REZ_V_REDU);
  PreveriRazpone(v.p);

  ASSERT_EQ(v.p.m_SteviloBesed, 7);
  EXPECT_EQ(v.p.m_StavekPrvaBeseda[0], 0);
  EXPECT_EQ(v.p.m_StavekSteviloBesed[0], 4);
  EXPECT_EQ(v.p.m_StavekPrvaBeseda[1], 4);
  EXPECT_EQ(v.p.m_StavekSteviloBesed[1], 3);
  // Both parts stand where the word stood.
  EXPECT_EQ(v.p.m_BesedaZacetek[1], 4);
  EXPECT_EQ(v.p.m_BesedaZacetek[2], 4);
  EXPECT_EQ(v.p.m_BesedaDolzina[2], 4);
  EXPECT_EQ(v.p.m_BesedaLocilo[3], 1);
  EXPECT_EQ(v.p.m_BesedaZacetek[5], 16);

  T_LNSKRCENKA skrcenke[LN_NAJVEC_SKRCENK];
  ASSERT_EQ(z_.Zbirka()->PoisciSkrcenko("nanj", skrcenke), 2);
  EXPECT_EQ(OznakeBesede(v.p, 1), Oznake{"Dpet"});
  EXPECT_EQ(v.p.m_Analize[v.p.m_BesedaPrvaAnaliza[1]].besedila[0], skrcenke[0].geslo);
  EXPECT_EQ(OznakeBesede(v.p, 2), (Oznake{"Zotmet--n-s------e", "Zotset--n-s------e"}));
  for (std::int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(v.p.m_Analize[v.p.m_BesedaPrvaAnaliza[2] + i].besedila[0], LN_GESLO_UGIBANO);
  }
  // The tokens behind it moved with their analyses.
  EXPECT_EQ(OznakeBesede(v.p, 5), (Oznake{"Someo---e", "Sommd---m"}));
  EXPECT_TRUE(OznakeBesede(v.p, 6).empty());
}

// "ena" is a row of the contraction table whose first part is the word
// itself: it adds no token, and only where the text goes on with "od" does
// its reading ("one of") come first.
TEST_F(OznacevalnikTest, ARowWhoseFirstPartIsTheWordAddsNoToken) {
  Vsebnik v(P{{"Ena", "od", "njih", "."}, {"Ena", "je", "."}, {"ena", "."}});
  ASSERT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), REZ_V_REDU);
  PreveriRazpone(v.p);
  ASSERT_EQ(v.p.m_SteviloBesed, 9);
  EXPECT_EQ(v.p.m_StavekSteviloBesed[0], 4);
  EXPECT_EQ(v.p.m_StavekPrvaBeseda[1], 4);
  EXPECT_EQ(OznakeBesede(v.p, 0), (Oznake{"Kgzeib", "Zn-mdi----p"}));
  EXPECT_EQ(OznakeBesede(v.p, 1), Oznake{"Dper"});
  EXPECT_EQ(OznakeBesede(v.p, 4), (Oznake{"Zn-mdi----p", "Kgzeib"}));
  EXPECT_EQ(OznakeBesede(v.p, 7), (Oznake{"Zn-mdi----p", "Kgzeib"}));
  for (std::int32_t t = 0; t < v.p.m_SteviloBesed; ++t) {
    for (std::int32_t i = 0; i < v.p.m_BesedaSteviloAnaliz[t]; ++i) {
      EXPECT_EQ(v.p.m_Analize[v.p.m_BesedaPrvaAnaliza[t] + i].steviloBesed, 1u) << t;
    }
  }
}

TEST_F(OznacevalnikTest, TagsWhatTheTokenizerCut) {
  LnPodatkiBesedila p;
  ASSERT_NO_FATAL_FAILURE(RazreziInOznaci(p, "Rojen je 12. 5. 2004 ob 10:30. Stric gre nanj.", 12));
  EXPECT_EQ(OznakeBesede(p, 2), Sestavi({{"Od"}, Seznam(LnOznacevalnikSL::kVrstilni)}));
  EXPECT_EQ(p.m_Analize[p.m_BesedaPrvaAnaliza[2]].steviloBesed, 3u);
  EXPECT_EQ(OznakeBesede(p, 4), Seznam(LnOznacevalnikSL::kMnozina));
  EXPECT_EQ(OznakeBesede(p, 6), (Oznake{"Or", "Or"}));
  // "nanj" became two tokens of the second sentence.
  ASSERT_EQ(p.m_SteviloBesed, 13);
  EXPECT_EQ(p.m_StavekPrvaBeseda[1], 8);
  EXPECT_EQ(p.m_StavekSteviloBesed[1], 5);
  EXPECT_EQ(OznakeBesede(p, 10), Oznake{"Dpet"});
  EXPECT_EQ(OznakeBesede(p, 11).size(), 2u);
  EXPECT_EQ(p.m_BesedaLocilo[12], 1);
}

// Text copied from pages and documents: a soft hyphen is no letter of the
// word, a combining caron makes "č" of "c", an accent on a vowel is left out.
TEST_F(OznacevalnikTest, SoftHyphensAndCombiningMarksStayInTheirWord) {
  LnPodatkiBesedila p;
  ASSERT_NO_FATAL_FAILURE(RazreziInOznaci(p, "Stri&shy;cem de&#x301;la hc&#x30c;erma.", 4));
  EXPECT_EQ(OznakeBesede(p, 0), (Oznake{"Someo---e", "Sommd---m"}));
  EXPECT_EQ(OznakeBesede(p, 1), Oznake{"Gppste--n-----n"});
  EXPECT_EQ(OznakeBesede(p, 2), (Oznake{"Sozdd---d", "Sozdo---d"}));
  EXPECT_EQ(p.m_BesedaLocilo[3], 1);
}

TEST_F(OznacevalnikTest, AContractionStaysWholeWhenNoTokenSlotCanBeHad) {
  // Two tokens in room for three: the split must grow the arrays.
  for (bool napaka : {true, false}) {
    Vsebnik v(P{{"nanj", "."}}, 3);
    ASSERT_EQ(v.p.m_KapacitetaBesed, 3);
    if (napaka) plat::test::FailNextAllocation();
    ASSERT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), REZ_V_REDU);
    plat::test::ClearFaults();
    PreveriRazpone(v.p);
    EXPECT_EQ(v.p.m_SteviloBesed, napaka ? 2 : 3);
    EXPECT_EQ(v.p.m_StavekSteviloBesed[0], napaka ? 2 : 3);
    EXPECT_EQ(OznakeBesede(v.p, 0), napaka ? Oznake{} : Oznake{"Dpet"});
    EXPECT_EQ(v.p.m_BesedaLocilo[v.p.m_SteviloBesed - 1], 1);
  }
}

TEST_F(OznacevalnikTest, KindsSpansAndUnknownWords) {
  const std::string dolg(LN_NAJDALJSI_ZETON, 'a');
  Vsebnik v(P{{
      {"www.primer.si", 1},         // 0
      {"10:30", 30},                // 1
      {"H2O", 42},                  // 2
      {"CO", 42},                   // 3
      {":-)", 9},                   // 4
      {"ana@primer.si", 3},         // 5
      {"x", ~0},                    // 6
      {"stricem", ~1},              // 7: no record for it
      {"programiranja"},            // 8
      {"str&iacute;cem"},           // 9
      {"rock&rsquo;n&rsquo;roll"},  // 10
      {dolg},                       // 11
      {"."},                        // 12
  }});
  T_DoLoCeNiRaZrEz razrezi[2] = {};
  razrezi[0].zacetek = 0;
  razrezi[0].dolzina = 1;
  std::strcpy(razrezi[0].oznaka, "Oo");
  ASSERT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), razrezi), REZ_V_REDU);
  PreveriRazpone(v.p);
  EXPECT_EQ(OznakeBesede(v.p, 0), Oznake{"Onu"});
  EXPECT_EQ(OznakeBesede(v.p, 1), (Oznake{"Or", "Or"}));
  EXPECT_EQ(OznakeBesede(v.p, 2), Oznake{"Of"});
  EXPECT_EQ(OznakeBesede(v.p, 3).size(), 6u);  // short and read already: no "Of"
  EXPECT_EQ(OznakeBesede(v.p, 4), Oznake{"Os"});
  EXPECT_EQ(OznakeBesede(v.p, 5), Oznake{"One"});
  EXPECT_EQ(OznakeBesede(v.p, 6), Oznake{"Oo"});
  EXPECT_EQ(OznakeBesede(v.p, 7), (Oznake{"Someo---e", "Sommd---m"}));
  // Guessed by its ending, marked as a guess.
  EXPECT_EQ(OznakeBesede(v.p, 8), Oznake{"Soser---e---------x"});
  EXPECT_NE(v.p.m_Analize[v.p.m_BesedaPrvaAnaliza[8]].geslo & LN_GESLO_UGIBANO, 0u);
  EXPECT_EQ(OznakeBesede(v.p, 9), (Oznake{"Someo---e", "Sommd---m"}));
  EXPECT_EQ(OznakeBesede(v.p, 10), Oznake{"Somei---e"});
  EXPECT_TRUE(OznakeBesede(v.p, 11).empty());
  EXPECT_TRUE(OznakeBesede(v.p, 12).empty());
}

TEST_F(OznacevalnikTest, SpellingVariantsByLevel) {
  auto oznaci = [&](const P& povedi, std::int32_t b) {
    Vsebnik v(povedi);
    EXPECT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), REZ_V_REDU);
    PreveriRazpone(v.p);
    return OznakeBesede(v.p, b);
  };
  auto& ravni = z_.Nastavitve().neznaneBesede;
  // All levels 0: none.
  EXPECT_TRUE(oznaci(P{{"ljepa"}}, 0).empty());
  ravni[LN_NEZNANA_MALA][LN_NEZNANA_BREZ_ANALIZ] = 1;
  EXPECT_EQ(oznaci(P{{"ljepa"}}, 0), (Oznake{"Pkozei------------y", "Pkomdi------------y"}));
  // A word with readings keeps a variant's reading only when it has the
  // same tag.
  EXPECT_EQ(oznaci(P{{"djela"}}, 0), Oznake{"Gppste--n-----n"});
  ravni[LN_NEZNANA_MALA][LN_NEZNANA_Z_ANALIZAMI] = 1;
  EXPECT_EQ(oznaci(P{{"djela"}}, 0), Oznake{"Gppste--n-----n"});
  // Level 2 deletes letters too: "dela".
  ravni[LN_NEZNANA_MALA][LN_NEZNANA_Z_ANALIZAMI] = 2;
  EXPECT_EQ(oznaci(P{{"djela"}}, 0), (Oznake{"Gppste--n-----n", "Gppste--n-----n---Y"}));
  // A capital: at a clause's start and elsewhere by their own pairs.
  ravni[LN_NEZNANA_NA_ZACETKU][LN_NEZNANA_BREZ_ANALIZ] = 1;
  EXPECT_EQ(oznaci(P{{"Ljepa", "ljepa"}}, 0).size(), 2u);
  EXPECT_TRUE(oznaci(P{{"ljepa", "Ljepa"}}, 1).empty());

  // No room left for a candidate's readings.
  Vsebnik v(P{{"djela"}}, LN_ZMOGLJIVOST_BESED, 1);
  ASSERT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), REZ_V_REDU);
  EXPECT_EQ(OznakeBesede(v.p, 0), Oznake{"Gppste--n-----n"});
}

TEST_F(OznacevalnikTest, TheAnalysisCapacityIsNeverPassed) {
  // 18 + 56 + 18 readings in room for 60: the last tokens first.
  Vsebnik v(P{{"1", "5.", "2"}}, LN_ZMOGLJIVOST_BESED, 60);
  ASSERT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), REZ_V_REDU);
  PreveriRazpone(v.p);
  EXPECT_EQ(v.p.m_SteviloAnaliz, 60);
  EXPECT_EQ(v.p.m_BesedaSteviloAnaliz[2], 18);
  EXPECT_EQ(v.p.m_BesedaSteviloAnaliz[1], 42);
  EXPECT_EQ(v.p.m_BesedaSteviloAnaliz[0], 0);

  // A date with no room left for it.
  Vsebnik d(P{{"12.", "5.", "2004"}}, LN_ZMOGLJIVOST_BESED, 56 + 56 + 18);
  ASSERT_EQ(o_.Oznaci(&d.p, d.besedilo.c_str(), nullptr), REZ_V_REDU);
  PreveriRazpone(d.p);
  EXPECT_EQ(OznakeBesede(d.p, 0), Seznam(LnOznacevalnikSL::kVrstilni));

  // A contraction whose parts find no room.
  Vsebnik s(P{{"nanj", "stricem"}}, LN_ZMOGLJIVOST_BESED, 2);
  ASSERT_EQ(o_.Oznaci(&s.p, s.besedilo.c_str(), nullptr), REZ_V_REDU);
  PreveriRazpone(s.p);
  EXPECT_EQ(s.p.m_SteviloBesed, 3);
  EXPECT_TRUE(OznakeBesede(s.p, 0).empty());

  // A second run over the same container starts afresh.
  ASSERT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), REZ_V_REDU);
  EXPECT_EQ(v.p.m_SteviloAnaliz, 60);
}

class Ustavi : public RKazalnikNapredka {
 public:
  explicit Ustavi(int ob) : ob_(ob) {}
  bool JePrekinjeno() override { return ++klicev_ >= ob_; }
  void NastaviObseg(LONGLONG min, LONGLONG max) override {
    min_ = min;
    max_ = max;
  }
  void NastaviPolozaj(LONGLONG p) override { polozaji_.push_back(p); }

  int ob_;
  int klicev_ = 0;
  LONGLONG min_ = -1, max_ = -1;
  std::vector<LONGLONG> polozaji_;
};

TEST_F(OznacevalnikTest, AStopKeepsWhatWasDone) {
  Vsebnik v(P{{"stricem", "5.", "2"}});
  ASSERT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), REZ_V_REDU);
  const std::int32_t prej = v.p.m_SteviloAnaliz;

  // Asked before anything: the container as it was.
  Ustavi takoj(1);
  z_.Nastavitve().napredek = &takoj;
  EXPECT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), LN_USTAVLJEN_OZNACEVALNIK);
  EXPECT_EQ(LN_USTAVLJEN_OZNACEVALNIK, 0x00B00001);
  EXPECT_EQ(v.p.m_SteviloAnaliz, prej);

  // At the third poll: the last token is done.
  Ustavi kasneje(3);
  z_.Nastavitve().napredek = &kasneje;
  EXPECT_EQ(o_.Oznaci(&v.p, v.besedilo.c_str(), nullptr), LN_USTAVLJEN_OZNACEVALNIK);
  z_.Nastavitve().napredek = nullptr;
  EXPECT_EQ(kasneje.min_, 0);
  EXPECT_EQ(kasneje.max_, 3);
  EXPECT_EQ(kasneje.polozaji_, (std::vector<LONGLONG>{0, 0}));
  EXPECT_EQ(v.p.m_SteviloAnaliz, 18);
  EXPECT_EQ(v.p.m_BesedaSteviloAnaliz[2], 18);
  EXPECT_EQ(v.p.m_BesedaSteviloAnaliz[1], 0);
}

TEST_F(OznacevalnikTest, ABatchReportsEachItemInItsSlice) {
  Vsebnik a(P{{"stricem", "5."}});
  Vsebnik b(P{{"2", "3", "4"}});
  LnPodatkiBesedila* podatki[] = {&a.p, &b.p};
  const char* besedila[] = {a.besedilo.c_str(), b.besedilo.c_str()};
  Ustavi zunanji(1000);
  z_.Nastavitve().napredek = &zunanji;
  EXPECT_EQ(o_.OznaciVec(2, podatki, besedila, nullptr), REZ_V_REDU);
  EXPECT_EQ(z_.Nastavitve().napredek, &zunanji);
  EXPECT_EQ(zunanji.max_, 200);
  EXPECT_EQ(zunanji.polozaji_, (std::vector<LONGLONG>{0, 0, 50, 100, 100, 133, 166}));
  EXPECT_EQ(OznakeBesede(b.p, 2), Seznam(LnOznacevalnikSL::kMnozina));

  // A stop ends the batch.
  Ustavi ustavi(2);
  z_.Nastavitve().napredek = &ustavi;
  EXPECT_EQ(o_.OznaciVec(2, podatki, besedila, nullptr), LN_USTAVLJEN_OZNACEVALNIK);
  EXPECT_EQ(ustavi.klicev_, 2);
  z_.Nastavitve().napredek = nullptr;
  EXPECT_EQ(o_.OznaciVec(0, nullptr, nullptr, nullptr), REZ_V_REDU);
}

TEST_F(OznacevalnikTest, BadArgumentsAreRefused) {
  EXPECT_EQ(o_.Stanje(), 0);
  EXPECT_EQ(o_.Oznaci(nullptr, "", nullptr), NAP_NEVELJAVEN_PARAMETER);
  LnOznacevalnikSL brez(nullptr);
  EXPECT_NE(brez.Stanje(), 0);
  Vsebnik v(P{{"stricem"}});
  EXPECT_EQ(brez.Oznaci(&v.p, v.besedilo.c_str(), nullptr), NAP_NEVELJAVEN_PARAMETER);
  // Tokens outside the text get nothing.
  EXPECT_EQ(o_.Oznaci(&v.p, nullptr, nullptr), REZ_V_REDU);
  EXPECT_EQ(v.p.m_SteviloAnaliz, 0);
  EXPECT_EQ(o_.Oznaci(&v.p, "abc", nullptr), REZ_V_REDU);
  EXPECT_EQ(v.p.m_SteviloAnaliz, 0);
  // A container never reset has nothing to tag.
  LnPodatkiBesedila prazen;
  EXPECT_EQ(o_.Oznaci(&prazen, "", nullptr), REZ_V_REDU);
}

}  // namespace
