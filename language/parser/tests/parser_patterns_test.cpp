// Multi-word patterns: literal and analysis elements, tag templates with
// shared variables, the unit's label and flags, government records, the
// order of a position's units and the sentence's end.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "language/parser/annotation.h"
#include "language/parser/parser.h"
#include "tagged_text.h"
#include "test_lexicon.h"

namespace {

struct Element {
  const char* besedilo;
  std::int32_t oznaka = -1;
  std::int32_t geslo = 0;  // -1 a literal word
};

T_LNVZORECAN Vzorec(const char* ime, std::vector<Element> elementi) {
  T_LNVZORECAN v{};
  std::strncpy(v.ime, ime, sizeof v.ime - 1);
  v.stevilo = static_cast<std::int32_t>(elementi.size());
  for (std::size_t e = 0; e < elementi.size() && e < 5; ++e) {
    std::strncpy(v.besedila[e], elementi[e].besedilo, sizeof v.besedila[e] - 1);
    v.oznake[e] = elementi[e].oznaka;
    v.gesla[e] = elementi[e].geslo;
  }
  for (std::size_t e = elementi.size(); e < 5; ++e) v.oznake[e] = -1;
  return v;
}

class PatternTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZagotoviTabeloBesed();
    NapolniStandardno(zbirka_);
    parser_ = std::make_unique<LnAnalizaSL>(&zbirka_);
    ASSERT_EQ(parser_->Stanje(), 0);
  }

  // Loads the description; the sentence is its first `besed` tokens (all
  // when -1). Matches every pattern at every position of it.
  void Isci(const char* opis, std::vector<T_LNVZORECAN> vzorci, std::int32_t besed = -1) {
    std::string napaka;
    // A fresh container each time: the builder appends.
    vhod_ = std::make_unique<LnPodatkiBesedila>();
    besedilo_.clear();
    ASSERT_TRUE(SestaviOznacenoBesedilo(zbirka_, opis, vhod_.get(), &besedilo_, &napaka)) << napaka;
    vzorci_ = std::move(vzorci);
    LnAnaliza1& p = *parser_;
    p.m_pBesedilo = besedilo_.c_str();
    p.m_pVhod = vhod_.get();
    p.m_PrvaBeseda = 0;
    p.m_SteviloBesed = besed < 0 ? vhod_->m_SteviloBesed : besed;
    p.m_pStavki[LN_CELA_POVED].prvaBeseda = 0;
    p.m_pStavki[LN_CELA_POVED].koncnaBeseda = p.m_SteviloBesed;
    p.m_pVzorci = vzorci_.data();
    p.m_SteviloVzorcev = static_cast<std::int32_t>(vzorci_.size());
    p.m_SteviloEnot = 0;
    for (std::int32_t w = 0; w < p.m_SteviloBesed; ++w) {
      p.m_pStavki[LN_CELA_POVED].zacetekEnot[w] = p.m_SteviloEnot;
      p.PoisciVzorce(w);
    }
  }

  std::int32_t Analiza(std::int32_t zeton, std::int32_t i) const {
    return vhod_->m_BesedaPrvaAnaliza[zeton] + i;
  }
  const T_ENOTA& Enota(std::int32_t i) const { return parser_->m_pEnote[i]; }
  std::string Razred(std::int32_t i) const { return Enota(i).razred; }

  LnTestnaZbirka zbirka_;
  std::unique_ptr<LnAnalizaSL> parser_;
  std::unique_ptr<LnPodatkiBesedila> vhod_;
  std::string besedilo_;
  std::vector<T_LNVZORECAN> vzorci_;
};

TEST_F(PatternTest, LiteralElementOnlyMatchesAWordWithoutAnalyses) {
  const auto v = Vzorec("LOC------------v", {{"na", -1, -1}, {"S???m"}});
  Isci("na\nmizi miza+Sozem\n", {v});
  ASSERT_EQ(parser_->m_SteviloEnot, 1);
  EXPECT_EQ(Razred(0), "LOC------------v");
  EXPECT_EQ(Enota(0).zacetek, 0);
  EXPECT_EQ(Enota(0).steviloElementov, 2);
  EXPECT_EQ(Enota(0).steviloBesed, 2);
  EXPECT_EQ(Enota(0).analize[0], -1);
  EXPECT_EQ(Enota(0).analize[1], Analiza(1, 0));
  EXPECT_EQ(Enota(0).frazna, 1);

  Isci("na na+Dm\nmizi miza+Sozem\n", {v});  // the tagger knew "na"
  EXPECT_EQ(parser_->m_SteviloEnot, 0);
  Isci("Na\nmizi miza+Sozem\n", {v});  // literal words keep their case
  EXPECT_EQ(parser_->m_SteviloEnot, 0);
  Isci("na\nmizi miza+Sozet\n", {v});  // case letter 4 differs
  EXPECT_EQ(parser_->m_SteviloEnot, 0);
}

TEST_F(PatternTest, VariablesBindAcrossElementsAndFillTheName) {
  // Adjective gender at 3 and noun gender at 2 must agree; the name takes
  // the gender as its first agreement letter, and an unbound digit is "-".
  const auto v = Vzorec("JED1-2", {{"P??1"}, {"S?1"}});
  Isci("lepa lep+Ppnzei\nmiza miza+Sozei\n", {v});
  ASSERT_EQ(parser_->m_SteviloEnot, 1);
  EXPECT_EQ(Razred(0), "JEDz--");
  Isci("lepi lep+Ppnmei\nmiza miza+Sozei\n", {v});
  EXPECT_EQ(parser_->m_SteviloEnot, 0);
}

TEST_F(PatternTest, EntryTagAndRejectedAnalyses) {
  const DWORD miza = zbirka_.Geslo("miza", "S");
  const std::int32_t oznaka = static_cast<std::int32_t>(zbirka_.DodajOznako("Sozet"));
  Isci("mize miza+Sozer !miza+Sozet miza+Sozmi\n",
       {Vzorec("JED", {{"", oznaka, static_cast<std::int32_t>(miza)}}),
        Vzorec("SAM", {{"", -1, 0}})});  // names nothing: matches nothing
  EXPECT_EQ(parser_->m_SteviloEnot, 0);  // the only Sozet reading is rejected
  Isci("mize miza+Sozer miza+Sozet miza+Sozmi\n",
       {Vzorec("JED", {{"", oznaka, static_cast<std::int32_t>(miza)}})});
  ASSERT_EQ(parser_->m_SteviloEnot, 1);
  EXPECT_EQ(Enota(0).analize[0], Analiza(0, 1));
}

TEST_F(PatternTest, UnitsOfAPositionLongestFirstThenByAnalysis) {
  Isci("v v+Dm\nhiši hiša+Sozem\n",
       {Vzorec("PRE", {{"D"}}), Vzorec("PZV", {{"D"}, {"S"}}), Vzorec("CLE", {{"?"}})});
  ASSERT_EQ(parser_->m_SteviloEnot, 4);
  EXPECT_EQ(Razred(0), "PZV");
  EXPECT_EQ(Enota(0).steviloBesed, 2);
  EXPECT_EQ(Razred(1), "PRE");
  EXPECT_EQ(Razred(2), "CLE");
  EXPECT_EQ(Razred(3), "CLE");  // position 1's unit
  EXPECT_EQ(Enota(3).zacetek, 1);
}

TEST_F(PatternTest, NoPatternRunsPastTheSentence) {
  // Three elements do not start with two words left.
  Isci("v v+Dm\nhiši hiša+Sozem\n", {Vzorec("XXX", {{"?"}, {"?"}, {"?"}})});
  EXPECT_EQ(parser_->m_SteviloEnot, 0);
  // A reading spanning the sentence's last words leaves the next element
  // nothing to match, though the container goes on.
  Isci("na na_mestu+Rsn^2\nmestu mesto+Sosem\nin in+Vp\n",
       {Vzorec("PRS", {{"R"}, {"V"}})}, 2);
  EXPECT_EQ(parser_->m_SteviloEnot, 0);
  Isci("na na_mestu+Rsn^2\nmestu mesto+Sosem\nin in+Vp\n", {Vzorec("PRS", {{"R"}, {"V"}})});
  ASSERT_EQ(parser_->m_SteviloEnot, 1);
  EXPECT_EQ(Enota(0).steviloBesed, 3);
  // Nor does the last element's reading make a unit wider than the sentence.
  Isci("je biti+Gp-ste-n\nna na_mestu+Rsn^2\nmestu mesto+Sosem\n",
       {Vzorec("GOS", {{"G"}, {"R"}})}, 2);
  EXPECT_EQ(parser_->m_SteviloEnot, 0);
}

TEST_F(PatternTest, PhraseAndClauseStartFlags) {
  struct Primer {
    const char* ime;
    std::int32_t frazna, zacetna;
  } primeri[] = {
      {"PRV------------o-s", 1, 0}, {"PRV------------o-p", 0, 0}, {"PRV------------o----r", 1, 1},
      {"PRS------------v", 1, 1},   {"PRS------------o-q", 0, 0}, {"JED------------r", 1, 1},
      {"JED------------e", 1, 1},   {"JED------------o", 1, 0},   {"DXD", 1, 0},
      {"VEZ------------v", 1, 1},   {"VEZ------------o", 0, 1},   {"LOC------------v", 1, 0},
      {"LOC------------vx", 0, 0},  {"CLE", 1, 0},                {"VPR", 0, 1},
      {"GOS", 0, 0},                {"PCP", 1, 0},                {"SCP", 1, 0},
  };
  for (const Primer& p : primeri) {
    Isci("kje kje+Rsn\n", {Vzorec(p.ime, {{"R"}})});
    ASSERT_EQ(parser_->m_SteviloEnot, 1) << p.ime;
    EXPECT_EQ(Enota(0).frazna, p.frazna) << p.ime;
    EXPECT_EQ(Enota(0).zacetnaStavka, p.zacetna) << p.ime;
    EXPECT_EQ(Enota(0).imaVladanje, 0) << p.ime;
  }
}

TEST_F(PatternTest, GovernmentRecordOfTheVerb) {
  const DWORD dati = zbirka_.Geslo("dati", "G");
  const DWORD iti = zbirka_.Geslo("iti", "G");
  T_LNVLADANJE v{};
  v.prva = 0x20;
  v.stevilo = 15;  // more than the arrays hold
  v.drugiBajti[0] = 3;
  zbirka_.m_Vladanja[dati] = v;
  zbirka_.m_Vladanja[iti] = v;
  zbirka_.Znacilka(0x3c, 'c', 0x3);
  Isci("dal dati+Gp-d-em{3c}\nje biti+Gp-ste-n\nšel iti+Gp-d-em\n",
       {Vzorec("GOS", {{"G??d"}}), Vzorec("GND", {{"G??s"}, {"G??d"}})});
  ASSERT_EQ(parser_->m_SteviloEnot, 3);
  const T_ENOTA& prva = Enota(0);  // "dal": element 0's verb
  EXPECT_EQ(Razred(0), "GOS");
  EXPECT_EQ(prva.imaVladanje, 1);
  EXPECT_EQ(prva.vladanje.stevilo, 10u);
  EXPECT_EQ(prva.vladanje.drugiBajti[0], 3);
  EXPECT_EQ(prva.zastaviceZnacilke, 3);
  // "je šel": the last element's verb, which has no extra value; its flags
  // are not the previous unit's.
  const T_ENOTA& druga = Enota(1);
  EXPECT_EQ(Razred(1), "GND");
  EXPECT_EQ(druga.imaVladanje, 1);
  EXPECT_EQ(druga.zastaviceZnacilke, 0);
  EXPECT_EQ(Razred(2), "GOS");  // "šel" alone
  // Without a record the unit stays, without government.
  zbirka_.m_Vladanja.clear();
  Isci("dal dati+Gp-d-em{3c}\n", {Vzorec("GOS", {{"G"}})});
  ASSERT_EQ(parser_->m_SteviloEnot, 1);
  EXPECT_EQ(Enota(0).imaVladanje, 0);
  EXPECT_EQ(Enota(0).zastaviceZnacilke, 0);
}

// Which classes ask the lexicon for their verb's government record.
TEST_F(PatternTest, ClassesThatTakeAGovernmentRecord) {
  T_LNVLADANJE v{};
  v.stevilo = 1;
  v.drugiBajti[0] = 3;
  zbirka_.m_Vladanja[zbirka_.Geslo("dati", "G")] = v;
  struct Primer {
    const char* ime;
    std::int32_t vladanje;
  } primeri[] = {
      {"GOS", 1}, {"GVE", 1}, {"GDE", 1}, {"GPR", 1}, {"GND", 1}, {"GNL", 1},
      {"GPO", 0}, {"GSE", 0}, {"GNE", 0}, {"GDB", 0},
      {"PRV------------o-p", 1}, {"PRV------------o-s", 0},  // predicative only
      {"PRS------------o-q", 1}, {"PRS------------o", 0},
      {"VEZ------------v----v", 1}, {"VEZ------------v", 0},  // first part of a two-part one
      {"JED", 0},
  };
  for (const Primer& c : primeri) {
    Isci("dal dati+Gp-d-em\n", {Vzorec(c.ime, {{"G"}})});
    ASSERT_EQ(parser_->m_SteviloEnot, 1) << c.ime;
    EXPECT_EQ(Enota(0).imaVladanje, c.vladanje) << c.ime;
    EXPECT_EQ(Enota(0).vladanje.stevilo, c.vladanje ? 1u : 0u) << c.ime;
  }
}

TEST_F(PatternTest, StopsAtTheUnitLimit) {
  std::vector<T_LNVZORECAN> vzorci(60, Vzorec("CLE", {{"?"}, {"?"}}));
  std::string opis;
  // 8 x 8 analyses per pair and position: far more than 7000 units.
  for (int w = 0; w < 300; ++w) {
    opis += "x";
    for (int a = 0; a < 8; ++a) opis += " x" + std::to_string(a) + "+Rsn";
    opis += "\n";
  }
  Isci(opis.c_str(), vzorci);
  EXPECT_EQ(parser_->m_SteviloEnot, LN_NAJVEC_ENOT);
}

// Units as the matcher makes them are what the phrase rules read: the
// name's variables give the agreement letters, its tail the attribute
// letters, and the phrase comes out as the rules write it.
TEST_F(PatternTest, UnitsFeedThePhraseRules) {
  auto list = [&](std::int32_t w) {
    const T_LNANALIZABESEDE& a = vhod_->m_Analize[vhod_->m_BesedaPrvaAnaliza[w]];
    char h[64];
    std::snprintf(h, sizeof h, "{%x;}[%d]<%x>", a.geslo, w, a.oznaka & LN_OZNAKA_ODMIK);
    return std::string(h);
  };
  struct Primer {
    const char* opis;
    std::vector<T_LNVZORECAN> vzorci;
    std::string besedilo;  // "{k}" the leaf of word k
  };
  const Primer primeri[] = {
      // "12 let": a literal number, then its noun (gender, number, case and
      // the second number letter from the tag).
      {"12\nlet leto+Sosmr\n",
       {Vzorec("PCP-------------g", {{"12", -1, -1}}), Vzorec("SCP123--2", {{"S?123"}})},
       "(-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga:{12}[0]))),(-JED:(-SAMm:{1})))))"},
      // "lepa hiša": the adjective's group is wrapped into the noun phrase.
      {"lepa lep+Ppnzei\nhiša hiša+Sozei\n",
       {Vzorec("PRV123---------o", {{"P??123"}}), Vzorec("JED123--2------s-", {{"S?123"}})},
       "(-SFR:(-DSF:(-PFR:(-DPF:(-PRVo:{0}))),(-JED:(-SAMe:{1}))"},
  };
  for (const Primer& c : primeri) {
    ASSERT_NO_FATAL_FAILURE(Isci(c.opis, c.vzorci));
    ASSERT_EQ(parser_->m_SteviloEnot, 2) << c.opis;
    T_STANJE_ANALIZE_S s{};
    for (std::int32_t u = 0; u < 2; ++u) {
      ASSERT_EQ(Enota(u).zacetek, u) << c.opis;
      ASSERT_EQ(Enota(u).frazna, 1) << c.opis;
      ASSERT_EQ(parser_->DodajFrazniClen(u, &s), 1) << c.opis << " unit " << u;
    }
    std::string pricakovano = c.besedilo;
    for (const char* k : {"{0}", "{1}"}) {
      const std::size_t i = pricakovano.find(k);
      if (i != std::string::npos) pricakovano.replace(i, 3, list(k[1] - '0'));
    }
    const std::string t(s.besedilo, s.dolzina);
    EXPECT_EQ(t, pricakovano) << c.opis;
    const std::string zaprto = t + std::string(s.oklepaji > 0 ? s.oklepaji : 0, ')');
    EXPECT_TRUE(JeVeljavenOpis(zaprto.data(), zaprto.size())) << zaprto;
  }
}

// The first elements are read once and made again only when a pattern's
// first element, count or kind changed: a search with other patterns of
// the same count finds what a fresh parser finds.
TEST_F(PatternTest, FirstElementsReadAgainWhenThePatternsChange) {
  struct Primer {
    const char* opis;
    std::vector<T_LNVZORECAN> prej, potem;
  };
  const char* lepaMiza = "lepa lep+Ppnzei\nmiza miza+Sozei\n";
  const std::vector<Primer> primeri = {
      // another first letter
      {lepaMiza, {Vzorec("JED", {{"S?"}})}, {Vzorec("PRV", {{"P?"}})}},
      // another second letter
      {lepaMiza, {Vzorec("JED", {{"Pa"}})}, {Vzorec("PRV", {{"Pp"}})}},
      // fewer elements: a pattern of three fits nowhere in two words
      {lepaMiza, {Vzorec("JED", {{"P"}, {"S"}, {"S"}})}, {Vzorec("JED", {{"P"}, {"S"}})}},
      // a literal element after one of no entry, tag or fixed letter
      // (the fields read are equal; only the kind differs)
      {"na\nmizi miza+Sozem\n", {Vzorec("LOC", {{"??"}, {"S"}})}, {Vzorec("LOC", {{"na", -1, -1}, {"S"}})}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.potem[0].ime);
    Isci(p.opis, p.prej);
    Isci(p.opis, p.potem);
    std::vector<std::string> dobljeno;
    for (std::int32_t i = 0; i < parser_->m_SteviloEnot; ++i) dobljeno.push_back(Razred(i));
    parser_ = std::make_unique<LnAnalizaSL>(&zbirka_);
    Isci(p.opis, p.potem);
    std::vector<std::string> sveze;
    for (std::int32_t i = 0; i < parser_->m_SteviloEnot; ++i) sveze.push_back(Razred(i));
    EXPECT_FALSE(sveze.empty());
    EXPECT_EQ(dobljeno, sveze);
  }
}

// The patterns that may start at a word are found by their first
// element's entry or letters, and walked in the patterns' order: units of
// equal span and first analysis keep that order.
TEST_F(PatternTest, PatternsAreWalkedInTheirOrderWhateverFindsThem) {
  const std::int32_t lep = static_cast<std::int32_t>(zbirka_.Geslo("lep", "P"));
  const auto poCrkah = Vzorec("PRVa", {{"P"}});
  const auto poGeslu = Vzorec("PRVb", {{"", -1, lep}});
  const auto poObojem = Vzorec("PRVc", {{"Pp", -1, lep}});
  const auto dobesedni = Vzorec("LOC", {{"na", -1, -1}});
  const char* opis = "lepa lep+Ppnzei\nna\n";
  struct Primer {
    std::vector<T_LNVZORECAN> vzorci;
    std::vector<std::string> razredi;
  };
  const std::vector<Primer> primeri = {
      {{poCrkah, poGeslu, dobesedni, poObojem}, {"PRVa", "PRVb", "PRVc", "LOC"}},
      {{poObojem, dobesedni, poGeslu, poCrkah}, {"PRVc", "PRVb", "PRVa", "LOC"}},
      {{dobesedni, poGeslu, poCrkah}, {"PRVb", "PRVa", "LOC"}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.razredi.front());
    Isci(opis, p.vzorci);
    std::vector<std::string> razredi;
    for (std::int32_t i = 0; i < parser_->m_SteviloEnot; ++i) razredi.push_back(Razred(i));
    EXPECT_EQ(razredi, p.razredi);
  }
}

}  // namespace
