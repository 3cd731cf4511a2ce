// The phrase-structure analysis of a clause: the clause search with its
// alternatives and limits, the phrase search and its store, the scoring and
// order of readings, the write-back and the clause text.
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "language/parser/annotation.h"
#include "language/parser/parser.h"
#include "tagged_text.h"
#include "test_lexicon.h"

namespace {

// A parser whose clause rule and completion a test sets: by default every
// unit is a member "(=JED:[w])" and every reading is kept as "(=STC:...)".
class ProbniParser : public LnAnalizaSL {
 public:
  using LnAnalizaSL::LnAnalizaSL;
  std::function<std::int32_t(std::int32_t, T_STANJE_ANALIZE*)> clen;
  std::function<std::int32_t(T_STANJE_ANALIZE*, T_RAZCLEMBA*)> konec;
  std::function<void(std::int32_t, std::int32_t, T_STANJE_ANALIZE*, const T_FRAZA*)> vzorec;
  std::int32_t klicevKonca = 0;

  std::int32_t DodajVzorcniClen(std::int32_t stavek, std::int32_t kon, T_STANJE_ANALIZE* s,
                                const T_FRAZA* f) override {
    if (!vzorec) return LnAnalizaSL::DodajVzorcniClen(stavek, kon, s, f);
    vzorec(stavek, kon, s, f);
    return 0;
  }

  std::int32_t DodajStavcniClen(std::int32_t u, T_STANJE_ANALIZE* s) override {
    if (clen) return clen(u, s);
    const std::string t = std::string(s->dolzina ? "," : "") + "(=JED:[" +
                          std::to_string(m_pEnote[u].zacetek + m_PrvaBeseda) + "])";
    ++s->steviloClenov;
    return PripniBesedilo(s->besedilo, &s->dolzina, LN_BESEDILO_STAVKA, t.c_str()) ? 1 : 0;
  }
  std::int32_t DopolniStavek(T_STANJE_ANALIZE* s) override {
    ++klicevKonca;
    T_RAZCLEMBA& r = m_pRazclembe[m_IndeksFraz[LN_INDEKS_RAZCLEMB]];
    if (konec) return konec(s, &r);
    std::snprintf(r.besedilo, LN_BESEDILO_STAVKA, "(=STC:%.*s)", static_cast<int>(s->dolzina), s->besedilo);
    return 2;
  }
};

// Asks to stop from the n-th question on and counts the questions.
class Ustavi : public RKazalnikNapredka {
 public:
  explicit Ustavi(int od) : od_(od) {}
  bool JePrekinjeno() override { return ++vprasanj >= od_; }
  int vprasanj = 0;

 private:
  int od_;
};

class StructureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&nastavitve_, 0, sizeof nastavitve_);
    nastavitve_.velikost = ZJT_VELIKOST_NASTAVITEV;
    ZagotoviTabeloBesed();
    NapolniStandardno(zbirka_);
  }
  void Nalozi(const std::string& opis) {
    std::string napaka;
    vhod_ = std::make_unique<LnPodatkiBesedila>();
    izhod_ = std::make_unique<LnPodatkiBesedila>();
    besedilo_.clear();
    ASSERT_TRUE(SestaviOznacenoBesedilo(zbirka_, opis.c_str(), vhod_.get(), &besedilo_, &napaka)) << napaka;
    ASSERT_EQ(izhod_->Kopiraj(*vhod_), 0);
    if (!p_) p_ = std::make_unique<ProbniParser>(&zbirka_);
    ASSERT_EQ(p_->Stanje(), 0);
    p_->m_pBesedilo = besedilo_.c_str();
    p_->m_pVhod = vhod_.get();
    p_->m_pIzhod = izhod_.get();
    p_->m_PrvaBeseda = 0;
    p_->m_SteviloBesed = vhod_->m_SteviloBesed;
    p_->m_SteviloEnot = 0;
    p_->m_SteviloFraz = 0;
    p_->m_UporabljenoZnakov = 1;
    p_->m_UporabljenoStevil = 1;
    p_->m_KorakiFraz = 0;
    p_->m_ShranjenoIskanje = {};
    T_STAVEK& cela = p_->m_pStavki[LN_CELA_POVED];
    cela.prvaBeseda = 0;
    cela.koncnaBeseda = vhod_->m_SteviloBesed;
    for (std::int32_t i = 0; i < LN_NAJVEC_POLOZAJEV; ++i) {
      cela.zacetekEnot[i] = 0;
      cela.polozajPred[i] = i;
      p_->m_IndeksFraz[i] = 0;
    }
    T_STAVEK& c = p_->m_pStavki[0];
    c.prvaBeseda = 0;
    c.koncnaBeseda = vhod_->m_SteviloBesed;
    c.zacetekZVeznikom = 0;
    c.stanje = 0;
    c.opis = 0;
    c.steviloStruktur = 0;
    p_->m_SteviloStavkov = 1;
  }
  // A unit of one word at w with the word's analysis k; units must be
  // made in the order of their words.
  std::int32_t Enota(std::int32_t w, const std::string& razred, std::int32_t k = 0, bool frazna = false) {
    const std::int32_t i = p_->m_SteviloEnot++;
    T_ENOTA& u = p_->m_pEnote[i];
    u = {};
    u.zacetek = w;
    u.steviloBesed = 1;
    u.steviloElementov = 1;
    u.frazna = frazna ? 1 : 0;
    u.analize[0] = vhod_->m_BesedaSteviloAnaliz[w] ? vhod_->m_BesedaPrvaAnaliza[w] + k : -1;
    std::string r = razred;
    r.resize(sizeof u.razred - 1, '-');
    std::memcpy(u.razred, r.data(), r.size());
    T_STAVEK& cela = p_->m_pStavki[LN_CELA_POVED];
    if (i == 0 || p_->m_pEnote[i - 1].zacetek != w) {
      for (std::int32_t p = w; p < LN_NAJVEC_POLOZAJEV; ++p) cela.zacetekEnot[p] = i;
    }
    return i;
  }
  std::string Izhod(std::int32_t stavek = 0) const {
    const std::int32_t o = p_->m_pStavki[stavek].opis;
    return o > 0 ? std::string(izhod_->m_Besedilo + o) : std::string();
  }
  // "w w w ... ." as a tagged text: each word with two readings.
  static std::string Besede(int n, bool pika = true) {
    std::string t;
    for (int i = 0; i < n; ++i) t += "hiša hiša+Sozei hiša+Sozet\n";
    if (pika) t += ".\n";
    return t;
  }

  T_ZJTNASTAVITVE nastavitve_;
  LnTestnaZbirka zbirka_{&nastavitve_};
  std::unique_ptr<LnPodatkiBesedila> vhod_, izhod_;
  std::string besedilo_;
  std::unique_ptr<ProbniParser> p_;
};

TEST_F(StructureTest, ClauseWithStatusGivesNothing) {
  Nalozi(Besede(2));
  for (int w = 0; w < 3; ++w) Enota(w, "JED");
  p_->m_pStavki[0].stanje = LN_STAVEK_NEZNANA_BESEDA;
  EXPECT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
  EXPECT_EQ(p_->klicevKonca, 0);
  EXPECT_EQ(Izhod(), "");
}

TEST_F(StructureTest, EveryWayThroughTheClauseIsAReading) {
  // Two units at each of two words: four readings, each a full walk.
  Nalozi(Besede(2, false));
  Enota(0, "JED", 0);
  Enota(0, "JED", 1);
  Enota(1, "JED", 0);
  Enota(1, "JED", 1);
  ASSERT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
  EXPECT_EQ(p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB], 4);
  EXPECT_EQ(p_->m_pStavki[0].steviloStruktur, 4);
  const std::string r = "(-POV:(=STC:(=JED:[0]),(=JED:[1])))";
  EXPECT_EQ(Izhod(), "*" + r + "&" + r + "&" + r + "&" + r);
  EXPECT_TRUE(JeVeljavenOpis(r.c_str(), r.size()));
  // The first reading took each word's first analysis; all four used every
  // analysis, so all are compatible.
  for (int w = 0; w < 2; ++w) {
    EXPECT_EQ(vhod_->m_BesedaIzbranaAnaliza[w], 0);
    for (int k = 0; k < 2; ++k) {
      EXPECT_TRUE(vhod_->m_Analize[vhod_->m_BesedaPrvaAnaliza[w] + k].oznaka & LN_OZNAKA_ZDRUZLJIVA);
    }
  }
}

TEST_F(StructureTest, ReadingsOrderedByScoreStablyWithEmptyTextsLast) {
  // Readings in the order found get these texts and completion scores.
  struct Primer {
    const char* besedilo;
    std::int64_t tocke;
  };
  const std::vector<Primer> primeri = {
      {"(=STC:(=JED:[0]))", 5},   // a
      {"", 0},                    // empty: stays after a
      {"(-STC:(=JED:[0]))", 0},   // "-" beats "=" by 10,000,000
      {"(=STC:(=JED:[0]))", 5},   // same as a: after a
      {"(=STC:(=JED:[0]))", -3},  // below the empty one
  };
  Nalozi("hiša hiša+Sozei\n");
  for (int i = 0; i < 5; ++i) Enota(0, "JED");
  std::vector<std::int32_t> vrstniRed;
  int n = 0;
  p_->konec = [&](T_STANJE_ANALIZE*, T_RAZCLEMBA* r) {
    const Primer& pr = primeri[static_cast<std::size_t>(n++)];
    std::strcpy(r->besedilo, pr.besedilo);
    r->tocke = pr.tocke;
    return 2;
  };
  ASSERT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
  ASSERT_EQ(p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB], 5);
  EXPECT_EQ(Izhod(),
            "*(-POV:(-STC:(=JED:[0])))&(-POV:(=STC:(=JED:[0])))&(-POV:(=STC:(=JED:[0])))"
            "&(-POV:(=STC:(=JED:[0])))");
  // The chosen one gives the next clause its description only when it is
  // not "STC".
  EXPECT_EQ(p_->m_ShranjenoIskanje.opis[0], 0);
  // The top mark "-" itself: 10,000,000, and 100,000 as any "-" node.
  EXPECT_EQ(p_->OceniRazclembo(0, "(-STC:(=JED:[0]))", 17) - p_->OceniRazclembo(0, "(=STC:(=JED:[0]))", 17),
            10100000);
}

TEST_F(StructureTest, TenReadingsKeptAndMarked) {
  // Twelve units of one word, each its own analysis: the two last found
  // (equal scores) fall out, and their analyses stay unmarked.
  std::string t = "hiša";
  for (int k = 0; k < 12; ++k) t += " hiša+Sozei";
  Nalozi(t + "\n");
  for (int k = 0; k < 12; ++k) Enota(0, "JED", k);
  ASSERT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
  EXPECT_EQ(p_->m_pStavki[0].steviloStruktur, 10);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ((vhod_->m_Analize[k].oznaka & LN_OZNAKA_ZDRUZLJIVA) != 0, k < 10) << k;
  }
}

TEST_F(StructureTest, PreferredExtraValueFromTheChosenLeaf) {
  Nalozi("hiša hiša+Sozei{3c,40}\n");
  Enota(0, "JED");
  p_->konec = [&](T_STANJE_ANALIZE*, T_RAZCLEMBA* r) {
    std::strcpy(r->besedilo, "(=STC:(=JED:{1;40,3c}[0]))");
    return 2;
  };
  ASSERT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
  EXPECT_EQ(vhod_->m_BesedaPrednostnaVrednost[0], 0x40);
}

TEST_F(StructureTest, UnexpressedSubjectDoublesEveryReading) {
  Nalozi(Besede(1, false));
  Enota(0, "JED");
  // The previous clause's chosen reading: a description and agreement.
  std::memcpy(p_->m_ShranjenoIskanje.opis, "g-n-g", 5);
  std::memcpy(p_->m_ShranjenoIskanje.ujemanje, "ze-p--------", 12);
  ASSERT_EQ(p_->AnalizirajStrukturo(0, 1, 0), 0);
  ASSERT_EQ(p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB], 2);
  const std::string a = p_->m_pRazclembe[0].besedilo, b = p_->m_pRazclembe[1].besedilo;
  EXPECT_EQ(a, "(=STC:(-OSB:(-SFR:(-DSF:(-JED:(-NOZnezp:[0]))))),(=JED:[0]))");
  EXPECT_EQ(b, "(=STC:(=JED:[0]))");
  EXPECT_EQ(p_->m_pRazclembe[0].stanje.pravila[0], 2);
  EXPECT_TRUE(JeVeljavenOpis(a.c_str(), a.size()));
  // A previous description with letter 4 "v" asks for no subject.
  Nalozi(Besede(1, false));
  Enota(0, "JED");
  std::memcpy(p_->m_ShranjenoIskanje.opis, "g-n-v", 5);
  ASSERT_EQ(p_->AnalizirajStrukturo(0, 1, 0), 0);
  EXPECT_EQ(p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB], 1);
}

TEST_F(StructureTest, ObjectAndSayingRequests) {
  Nalozi(Besede(1, false));
  Enota(0, "JED");
  ASSERT_EQ(p_->AnalizirajStrukturo(0, 0, 3), 0);
  // The LYR member, the PR4 member (Slovene switch 13), and the plain reading.
  ASSERT_EQ(p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB], 3);
  EXPECT_STREQ(p_->m_pRazclembe[0].besedilo, "(=STC:(-LYR:(-ZBR:())),(=JED:[0]))");
  EXPECT_STREQ(p_->m_pRazclembe[1].besedilo, "(=STC:(-PR4:(-ZBR:())),(=JED:[0]))");
  EXPECT_STREQ(p_->m_pRazclembe[2].besedilo, "(=STC:(=JED:[0]))");
  EXPECT_EQ(p_->m_pRazclembe[0].stanje.zastaviceStavka & 0x48, 0x48);
  // The LYR reading scores 1,000,000 more and is chosen; the next clause
  // learns that.
  EXPECT_EQ(p_->m_ShranjenoIskanje.crka, 'g');
}

TEST_F(StructureTest, ModeTwoOnlyAsks) {
  Nalozi(Besede(1, false));
  Enota(0, "JED");
  EXPECT_EQ(p_->AnalizirajStrukturo(0, 2, 0), 1);
  EXPECT_EQ(Izhod(), "");
  p_->konec = [](T_STANJE_ANALIZE*, T_RAZCLEMBA*) { return 0; };
  EXPECT_EQ(p_->AnalizirajStrukturo(0, 2, 0), 0);
}

TEST_F(StructureTest, OpenConstructionCannotEnd) {
  Nalozi(Besede(1, false));
  Enota(0, "JED");
  for (const std::uint8_t z : {0x00, 0x04, 0x80, 0x84, 0x01, 0x40}) {
    p_->clen = [z](std::int32_t, T_STANJE_ANALIZE* s) {
      s->zveza = z;
      return 1;
    };
    ASSERT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
    EXPECT_EQ(p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB], (z == 0 || z == 4 || z == 0x80 || z == 0x84) ? 1 : 0)
        << int{z};
  }
}

// ---- limits ------------------------------------------------------------------------------------

// 100 nouns, two units each: 2^100 ways, of which the completion keeps
// only the first (else the candidate limit would end the search first).
void KeepFirst(ProbniParser& p) {
  p.konec = [&p](T_STANJE_ANALIZE*, T_RAZCLEMBA* r) {
    std::strcpy(r->besedilo, "(=STC:(=JED:[0]))");
    return p.klicevKonca == 1 ? 2 : 0;
  };
}

TEST_F(StructureTest, StepLimitLeavesTheClauseWithoutReadings) {
  // The search stops past 200,000 steps and keeps nothing.
  Nalozi(Besede(100, false));
  for (int w = 0; w < 100; ++w) {
    Enota(w, "JED", 0);
    Enota(w, "JED", 1);
  }
  KeepFirst(*p_);
  ASSERT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
  EXPECT_EQ(p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB], 0);
  EXPECT_EQ(p_->m_pStavki[0].steviloStruktur, 0);
  EXPECT_EQ(Izhod(), "");
  EXPECT_GT(p_->m_NajvecKorakovStavkov, 200000);
  EXPECT_LT(p_->m_NajvecKorakovStavkov, 200010);
}

TEST_F(StructureTest, CandidateLimit) {
  // Eleven words of two units: 2048 readings, of which 1999 are kept.
  Nalozi(Besede(11, false));
  for (int w = 0; w < 11; ++w) {
    Enota(w, "JED", 0);
    Enota(w, "JED", 1);
  }
  ASSERT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
  EXPECT_EQ(p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB], LN_NAJVEC_RAZCLEMB - 1);
  EXPECT_EQ(p_->m_pStavki[0].steviloStruktur, 10);
}

TEST_F(StructureTest, StopIsAskedEvery64Steps) {
  Nalozi(Besede(100, false));
  for (int w = 0; w < 100; ++w) {
    Enota(w, "JED", 0);
    Enota(w, "JED", 1);
  }
  KeepFirst(*p_);
  Ustavi ustavi(3);
  nastavitve_.napredek = &ustavi;
  ASSERT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
  nastavitve_.napredek = nullptr;
  EXPECT_EQ(ustavi.vprasanj, 3);
  EXPECT_EQ(p_->m_Ustavljeno, 1);
  EXPECT_EQ(p_->m_KorakiStavkov, 0x70000001);
  EXPECT_EQ(p_->m_NajvecKorakovStavkov, 0x70000001);
  EXPECT_EQ(p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB], 0);
}

TEST_F(StructureTest, LongSentenceAndCommasOnly) {
  // 300 positions: no analysis at all.
  Nalozi(Besede(300, false));
  Enota(0, "JED");
  p_->m_pStavki[0].koncnaBeseda = 300;
  EXPECT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
  EXPECT_EQ(p_->klicevKonca, 0);
  // A text of only commas, without units: no reading, no phrase.
  std::string vejice;
  for (int i = 0; i < 200; ++i) vejice += ",\n";
  Nalozi(vejice);
  EXPECT_EQ(p_->AnalizirajStrukturo(0, 0, 0), 0);
  EXPECT_EQ(p_->klicevKonca, 0);
  T_STANJE_ANALIZE_S s{};
  for (int w = 0; w < 200; ++w) p_->IsciFraze(LN_CELA_POVED, w, w, &s, 0);
  EXPECT_EQ(p_->m_SteviloFraz, 0);
}

// ---- the record of dead ends -------------------------------------------------------------------

// A search run with the record of dead ends must leave what the full walk
// leaves: the step counts, the readings with their units, and the unit each
// position chose last. Each row runs twice on a fresh parser, with the
// record and without it. Two units a word (or three); each appends
// "(=JED:[w])" and as many letters as its row gives it, so a walk's states
// at a word differ by the room left in the buffer; a word whose units
// refuse (all, or after a text of even length) makes the ways into it dead
// ends; a unit of two words leaves a position inside it that the steps
// skip; the completion keeps every n-th reading.
TEST_F(StructureTest, DeadEndsMetAgainGiveWhatTheFullWalkGives) {
  struct Primer {
    const char* ime;
    int besed;
    std::vector<int> crke;  // letters added by the unit of each index at a word
    int zavrnjena;          // the word whose units refuse, -1 none
    bool poSodi;            // only after a text of even length
    int dvobesedna;         // the word whose last unit spans two words, -1 none
    int vsakaTa;            // the completion keeps every n-th reading, 0 none
  };
  const std::vector<Primer> primeri = {
      {"dead ends of equal states", 14, {0, 0}, 13, false, -1, 0},
      {"dead ends past the step limit", 40, {0, 0}, 39, false, -1, 0},
      {"readings beside dead ends", 10, {0, 1, 2}, 9, true, -1, 7},
      // Long members fill the 5000-letter buffer: the ways with many of
      // them end early, those with few reach the end.
      {"the room decides", 14, {2, 700}, -1, false, -1, 5},
      {"the room decides, a unit of two words", 14, {2, 700}, -1, false, 4, 3},
      {"a unit of two words before a refusal", 16, {0, 3}, 15, false, 6, 0},
  };
  struct Izid {
    std::int32_t koraki = 0, najvec = 0, slepih = 0;
    std::vector<std::string> besedila;
    std::vector<std::int32_t> enote;
  };
  for (const Primer& pr : primeri) {
    Izid izid[2];
    for (int z = 0; z < 2; ++z) {
      p_.reset();
      Nalozi(Besede(pr.besed, false));
      std::vector<std::int32_t> prva;
      for (int w = 0; w < pr.besed; ++w) {
        prva.push_back(p_->m_SteviloEnot);
        for (std::size_t k = 0; k < pr.crke.size(); ++k) {
          const std::int32_t u = Enota(w, "JED", static_cast<std::int32_t>(k % 2));
          if (w == pr.dvobesedna && k + 1 == pr.crke.size()) p_->m_pEnote[u].steviloBesed = 2;
        }
      }
      p_->m_ZapomniSlepe = z == 0;
      ProbniParser& p = *p_;
      p_->clen = [&p, &pr, &prva](std::int32_t u, T_STANJE_ANALIZE* s) {
        const std::int32_t w = p.m_pEnote[u].zacetek;
        if (w == pr.zavrnjena && (!pr.poSodi || s->dolzina % 2 == 0)) return 0;
        const std::string t = std::string(s->dolzina ? "," : "") + "(=JED:[" + std::to_string(w) + "])" +
                              std::string(static_cast<std::size_t>(pr.crke[static_cast<std::size_t>(u - prva[static_cast<std::size_t>(w)])]), 'x');
        ++s->steviloClenov;
        return PripniBesedilo(s->besedilo, &s->dolzina, LN_BESEDILO_STAVKA, t.c_str()) ? 1 : 0;
      };
      p_->konec = [&p, &pr](T_STANJE_ANALIZE* s, T_RAZCLEMBA* r) {
        std::snprintf(r->besedilo, LN_BESEDILO_STAVKA, "(=STC:%.*s)", static_cast<int>(s->dolzina), s->besedilo);
        return pr.vsakaTa > 0 && p.klicevKonca % pr.vsakaTa == 0 ? 2 : 0;
      };
      ASSERT_EQ(p_->AnalizirajStrukturo(0, 2, 0), pr.vsakaTa > 0 ? 1 : 0) << pr.ime;
      Izid& i = izid[z];
      i.koraki = p_->m_KorakiStavkov;
      i.najvec = p_->m_NajvecKorakovStavkov;
      i.slepih = p_->m_SlepihPoti;
      for (std::int32_t j = 0; j < p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB]; ++j) {
        const T_RAZCLEMBA& r = p_->m_pRazclembe[j];
        i.besedila.emplace_back(r.besedilo);
        for (int w = 0; w < pr.besed; ++w) i.enote.push_back(r.enote[w]);
      }
      for (int w = 0; w < pr.besed; ++w) i.enote.push_back(p_->m_pStavki[0].izbranaEnota[w]);
    }
    EXPECT_GT(izid[0].slepih, 0) << pr.ime;
    EXPECT_EQ(izid[1].slepih, 0) << pr.ime;
    EXPECT_EQ(izid[0].koraki, izid[1].koraki) << pr.ime;
    EXPECT_EQ(izid[0].najvec, izid[1].najvec) << pr.ime;
    EXPECT_EQ(izid[0].besedila, izid[1].besedila) << pr.ime;
    EXPECT_EQ(izid[0].enote, izid[1].enote) << pr.ime;
  }
}

// A stored phrase's step writes the units of its words: the chosen unit of
// a later word may be the phrase's, and a dead end met again must write it
// again. Word 0's first and last units leave equal states, the middle one
// an open construction that takes no phrase; at word 2 a plain unit, then
// one that starts a phrase over words 2 and 3; word 4 refuses every unit.
// The search's last unit at word 3 is the phrase's (its first), not the
// plain walk's last.
TEST_F(StructureTest, DeadEndWritesThePhraseUnitsAgain) {
  for (int z = 0; z < 2; ++z) {
    p_.reset();
    Nalozi(Besede(5, false));
    for (int k = 0; k < 3; ++k) Enota(0, "JED", k % 2);
    Enota(1, "JED");
    Enota(2, "JED");
    const std::int32_t fraza = Enota(2, "JED", 1, true);
    const std::int32_t prva3 = Enota(3, "JED");
    const std::int32_t zadnja3 = Enota(3, "JED", 1);
    Enota(4, "JED");
    T_STAVEK& cela = p_->m_pStavki[LN_CELA_POVED];
    cela.izbranaEnota[2] = fraza;
    cela.izbranaEnota[3] = prva3;
    T_STANJE_ANALIZE_S f{};
    f.dolzina = 1;
    f.besedilo[0] = 'x';
    ASSERT_EQ(p_->ShraniFrazo(LN_CELA_POVED, 2, 4, &f, 0), 0);
    for (std::int32_t p = 3; p < LN_NAJVEC_POLOZAJEV; ++p) p_->m_IndeksFraz[p] = p_->m_SteviloFraz;
    ProbniParser& p = *p_;
    p_->clen = [&p](std::int32_t u, T_STANJE_ANALIZE* s) {
      if (p.m_pEnote[u].zacetek == 4) return 0;
      if (u == 1) s->zveza = 0x01;
      ++s->steviloClenov;
      return PripniBesedilo(s->besedilo, &s->dolzina, LN_BESEDILO_STAVKA, ",(=JED:[x])") ? 1 : 0;
    };
    p_->vzorec = [&p](std::int32_t stavek, std::int32_t konec, T_STANJE_ANALIZE* s, const T_FRAZA*) {
      T_STANJE_ANALIZE k = *s;
      if (PripniBesedilo(k.besedilo, &k.dolzina, LN_BESEDILO_STAVKA, ",(=FRA:[x])")) {
        p.IsciStavcneRazclembe(stavek, konec, &k);
      }
    };
    p_->m_ZapomniSlepe = z == 0;
    p_->m_SlepeOdKoraka = 0;
    ASSERT_EQ(p_->AnalizirajStrukturo(0, 2, 0), 0);
    EXPECT_EQ(p_->m_SlepihPoti > 0, z == 0);
    EXPECT_EQ(p_->m_pStavki[0].izbranaEnota[3], prva3) << (z == 0 ? "with the record" : "walked");
    EXPECT_NE(prva3, zadnja3);
  }
}

// The search takes the stored phrases of a position by their first unit
// from a table made for the search; without it, it reads every phrase of
// the position. Both must offer the same phrases in the same order: the
// store's order, first units interleaved; not a phrase whose first unit
// stands at the word before; not one past a phrase of another start (the
// position's phrases end there).
TEST_F(StructureTest, PhrasesByFirstUnitAsTheStoreGivesThem) {
  Nalozi(Besede(5, false));
  const std::int32_t a0 = Enota(0, "JED", 0, true);
  Enota(0, "JED");
  const std::int32_t p1a = Enota(1, "JED", 0, true);
  const std::int32_t p1b = Enota(1, "JED", 1, true);
  Enota(1, "JED");
  const std::int32_t a2 = Enota(2, "JED");
  const std::int32_t a3 = Enota(3, "JED");
  Enota(4, "JED");
  T_STAVEK& cela = p_->m_pStavki[LN_CELA_POVED];
  cela.izbranaEnota[2] = a2;
  cela.izbranaEnota[3] = a3;
  struct Shrani {
    std::int32_t prva, konec;
  };
  T_STANJE_ANALIZE_S f{};
  for (const Shrani& h : std::vector<Shrani>{{p1a, 3}, {p1b, 4}, {p1a, 2}, {p1a, 5}, {a0, 3}, {p1b, 3}, {p1a, 3}}) {
    cela.izbranaEnota[1] = h.prva;
    ASSERT_EQ(p_->ShraniFrazo(LN_CELA_POVED, 1, h.konec, &f, 0), 0);
  }
  // The sixth starts at word 2 for the search: the seventh is not read.
  p_->m_pFraze[5].zacetek = 2;
  p_->m_IndeksFraz[0] = 0;
  p_->m_IndeksFraz[1] = 0;
  for (std::int32_t p = 2; p < LN_NAJVEC_POLOZAJEV; ++p) p_->m_IndeksFraz[p] = p == 2 ? 5 : 7;
  T_STAVEK& c = p_->m_pStavki[0];
  for (std::int32_t p = 0; p < LN_NAJVEC_POLOZAJEV; ++p) {
    c.polozajPred[p] = p;
    c.zacetekEnot[p] = cela.zacetekEnot[p];
  }
  std::vector<std::pair<std::int32_t, std::ptrdiff_t>> ponujene;
  ProbniParser& p = *p_;
  p_->vzorec = [&](std::int32_t, std::int32_t, T_STANJE_ANALIZE* s, const T_FRAZA* fr) {
    ponujene.emplace_back(static_cast<std::int32_t>(s->steviloClenov), fr - p.m_pFraze);
  };
  std::vector<std::pair<std::int32_t, std::ptrdiff_t>> zTabelo, brez;
  for (const bool tabela : {true, false}) {
    ponujene.clear();
    T_STANJE_ANALIZE s{};
    s.besedilo = c.besedilo;
    p_->PreberiEnote();
    p_->m_ZnaneEnote = tabela;
    p_->m_KorakiStavkov = 0;
    p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB] = 0;
    p_->IsciStavcneRazclembe(0, 0, &s);
    p_->m_ZnaneEnote = false;
    (tabela ? zTabelo : brez) = ponujene;
  }
  const std::vector<std::pair<std::int32_t, std::ptrdiff_t>> pricakovane = {{1, 0}, {1, 2}, {1, 3}, {1, 1}};
  EXPECT_EQ(zTabelo, pricakovane);
  EXPECT_EQ(brez, pricakovane);
}

// A reading that takes a multi-word analysis is kept only when its text
// confirms it; the search skips the check only when none of its units
// holds one, so a search without one before must not leave that decided.
TEST_F(StructureTest, UnconfirmedMultiWordAnalysisRefusesTheReading) {
  for (const bool potrjena : {true, false}) {
    p_.reset();
    Nalozi(Besede(2, false));
    Enota(0, "JED");
    Enota(1, "JED");
    ASSERT_EQ(p_->AnalizirajStrukturo(0, 2, 0), 1);
    Nalozi("hip hip+Somei na_hip+Rsn=42^2\nbo biti+Gp-ste-n\n");
    const std::int32_t u = Enota(0, "PRS", 1);
    p_->m_pEnote[u].steviloBesed = 2;
    ProbniParser& p = *p_;
    p_->konec = [&p, potrjena](T_STANJE_ANALIZE*, T_RAZCLEMBA* r) {
      std::strcpy(r->besedilo, potrjena ? "(=STC:(=PRS:[0,1]))" : "(=STC:(=PRS:[5]))");
      p.PotrdiVecbesedne(r->besedilo);
      return 2;
    };
    EXPECT_EQ(p_->AnalizirajStrukturo(0, 2, 0), potrjena ? 1 : 0);
  }
}

// ---- the phrase search -------------------------------------------------------------------------

const std::string kLepa = "PRVzei---------o-p-----";
const std::string kHisa = "JEDzei--e------s-";
const std::string kZelo = "PRS------------o-p---o";

TEST_F(StructureTest, PhraseSearchStoresTheCompletePhrases) {
  Nalozi("zelo zelo+Rsn\nlepa lep+Ppnzei\nhiša hiša+Sozei\n");
  Enota(0, kZelo, 0, true);
  Enota(1, kLepa, 0, true);
  Enota(2, kHisa, 0, true);
  T_STANJE_ANALIZE_S s{};
  for (int w = 0; w < 3; ++w) {
    p_->m_IndeksFraz[w] = p_->m_SteviloFraz;
    p_->m_IndeksFraz[LN_INDEKS_FRAZ_POLOZAJA] = 0;
    p_->IsciFraze(LN_CELA_POVED, w, w, &s, 0);
  }
  // From each start the phrases that may end, longest first: "zelo lepa
  // hiša", "zelo lepa" and "zelo" (an adjective or adverb group alone in
  // the nominative may end), "lepa hiša", "lepa", "hiša".
  std::vector<std::string> fraze;
  for (int i = 0; i < p_->m_SteviloFraz; ++i) {
    const T_FRAZA& f = p_->Fraza(i);
    fraze.push_back(std::to_string(f.zacetek) + "-" + std::to_string(f.konec) + ":" +
                    std::to_string(f.steviloEnot));
    EXPECT_EQ(p_->m_pStevila[f.prvaEnota], f.zacetek) << i;  // unit i sits at word i here
  }
  EXPECT_EQ(fraze, (std::vector<std::string>{"0-3:3", "0-2:2", "0-1:1", "1-3:2", "1-2:1", "2-3:1"}));
  EXPECT_EQ(p_->m_IndeksFraz[1], 3);
}

TEST_F(StructureTest, PhraseSearchLimits) {
  // 100 nouns in a row that each may start and end a phrase: at most 150
  // phrases from one start, and the step counter bounds the rest.
  std::string t;
  for (int i = 0; i < 100; ++i) t += "hiša hiša+Sozei\n";
  Nalozi(t);
  for (int w = 0; w < 100; ++w) Enota(w, kHisa, 0, true);
  T_STANJE_ANALIZE_S s{};
  for (int w = 0; w < 100; ++w) {
    p_->m_IndeksFraz[w] = p_->m_SteviloFraz;
    p_->m_IndeksFraz[LN_INDEKS_FRAZ_POLOZAJA] = 0;
    p_->IsciFraze(LN_CELA_POVED, w, w, &s, 0);
    EXPECT_LE(p_->m_SteviloFraz - p_->m_IndeksFraz[w], 150);
  }
  EXPECT_LE(p_->m_NajvecKorakovFraz, 100001);
}

}  // namespace

namespace {

// ---- the score of a reading's text ---------------------------------------------------------------

TEST_F(StructureTest, ScoreTable) {
  // The clause "Ali prideš ?" (last word "?") and the same with ".": the
  // score of each text over the "=" top mark's, alone.
  struct Primer {
    const char* besedilo;
    std::int64_t vprasanje, izjava;
  };
  const Primer primeri[] = {
      // A question description with "(-VPRs": 20,000,000 on "?", else -10,000,000.
      {"(=STAg-n-----:(-VPRs:[0]))", 20000000 + 100000, -10000000 + 100000},
      {"(=STAg-n-----:(-VPRp:[0]))", 10100000 + 100000, -10000000 + 100000},
      // Letter 9 "v" wants "!".
      {"(=STAg-n-v---:(=JED:[0]))", -10000000, -10000000},
      // A reflexive verb construction with a starred "PVD".
      {"(=STAg-n-----:(*PVD:(-GSE:[0])))", -800000 + 510000 + 10000000 + 100000,
       -800000 + 510000 + 10000000 + 100000},
      // An argument with slot digit 1, twice: the second adds 100,000.
      {"(=STC:(1POD:[0]),(1POD:[1]))", 300000 * 2 + 100000 + 10000 * 2,
       300000 * 2 + 100000 + 10000 * 2 + 100000},
      // A list of two positions in a core node.
      {"(=STC:(0JED:[0,1]))", 20000000 + 220000, 20000000 + 220000 + 100000},
      // The unexpressed subject of a Slovene clause.
      {"(=STC:(-NOZnezp:[0]))", -500000, -500000 + 100000},
  };
  Nalozi("Ali ali+Vd\nprideš priti+Gvpsdez\n?\n");
  for (const Primer& p : primeri) {
    EXPECT_EQ(p_->OceniRazclembo(0, p.besedilo, std::strlen(p.besedilo)), p.vprasanje) << p.besedilo;
  }
  Nalozi("Ali ali+Vd\nprideš priti+Gvpsdez\n.\n");
  for (const Primer& p : primeri) {
    EXPECT_EQ(p_->OceniRazclembo(0, p.besedilo, std::strlen(p.besedilo)), p.izjava) << p.besedilo;
  }
}

}  // namespace

namespace {

// ---- the subordinate-clause pass ---------------------------------------------------------------

T_LNVZORECAN Vzorec(const char* ime, const char* element, std::int32_t geslo) {
  T_LNVZORECAN v{};
  std::strncpy(v.ime, ime, sizeof v.ime - 1);
  v.stevilo = 1;
  std::strncpy(v.besedila[0], element, sizeof v.besedila[0] - 1);
  v.oznake[0] = -1;
  v.gesla[0] = geslo;
  for (int e = 1; e < 5; ++e) v.oznake[e] = -1;
  return v;
}

class SubordinateTest : public StructureTest {
 protected:
  // Clauses as [first, end) word ranges of the loaded sentence; units from
  // patterns: every word with an analysis, and "," "." "&quot;" literally.
  void Stavki(const std::vector<std::pair<int, int>>& meje) {
    vzorci_ = {Vzorec("XXX", "?", 0), Vzorec("LOC", ",", -1), Vzorec("LOC", ".", -1),
               Vzorec("LOC", "&quot;", -1)};
    p_->m_pVzorci = vzorci_.data();
    p_->m_SteviloVzorcev = static_cast<std::int32_t>(vzorci_.size());
    for (std::size_t i = 0; i < meje.size(); ++i) {
      T_STAVEK& c = p_->m_pStavki[i];
      c.prvaBeseda = meje[i].first;
      c.koncnaBeseda = meje[i].second;
      c.zacetekZVeznikom = 0;
      c.stanje = 0;
      c.steviloStruktur = 0;
      c.opis = 0;
    }
    p_->m_SteviloStavkov = static_cast<std::int32_t>(meje.size());
  }
  // Each try the pass makes: the clause's end and the request texts.
  struct Poskus {
    std::int32_t stavek, konec;
    bool lyr, pr4;
    bool operator==(const Poskus&) const = default;
  };
  void Belezi(std::function<bool(const Poskus&)> sprejmi) {
    p_->konec = [this, sprejmi](T_STANJE_ANALIZE* s, T_RAZCLEMBA* r) {
      const std::string t(s->besedilo, s->dolzina);
      const Poskus po{p_->m_TrenutniStavek, p_->m_pStavki[p_->m_TrenutniStavek].koncnaBeseda,
                      t.find("(-LYR") != std::string::npos, t.find("(-PR4") != std::string::npos};
      if (poskusi_.empty() || !(poskusi_.back() == po)) poskusi_.push_back(po);
      std::snprintf(r->besedilo, LN_BESEDILO_STAVKA, "(=STC:%s)", t.c_str());
      return sprejmi(po) ? 2 : 0;
    };
  }
  std::vector<T_LNVZORECAN> vzorci_;
  std::vector<Poskus> poskusi_;
};

TEST_F(SubordinateTest, NoPatternsNoStructure) {
  Nalozi("Vem vedeti+Gp\n,\nda da+Vd\npride priti+Gp\n.\n");
  Stavki({{0, 1}, {1, 5}});
  p_->m_SteviloVzorcev = 0;
  EXPECT_EQ(p_->AnalizirajOdvisnike(), 0);
  EXPECT_EQ(p_->klicevKonca, 0);
  EXPECT_EQ(p_->m_SteviloEnot, 0);
}

TEST_F(SubordinateTest, JoinFirstThenAloneWithTheBorderRequests) {
  // "Vem, da pride.": the whole first; refused, clause 0 alone with both
  // request bits (", da"): the LYR and the PR4 readings come first.
  Nalozi("Vem vedeti+Gp\n,\nda da+Vd\npride priti+Gp\n.\n");
  Stavki({{0, 1}, {1, 5}});
  Belezi([](const Poskus& p) { return p.konec != 5; });
  ASSERT_EQ(p_->AnalizirajOdvisnike(), 0);
  ASSERT_GE(poskusi_.size(), 4u);
  EXPECT_EQ(poskusi_[0], (Poskus{0, 5, false, false}));
  EXPECT_EQ(poskusi_[1], (Poskus{0, 1, true, false}));
  EXPECT_EQ(poskusi_[2], (Poskus{0, 1, false, true}));
  EXPECT_EQ(poskusi_[3], (Poskus{0, 1, false, false}));
  EXPECT_EQ(p_->m_pStavki[0].koncnaBeseda, 1);
  EXPECT_EQ(p_->m_SteviloStavkov, 2);
  EXPECT_GT(p_->m_pStavki[0].steviloStruktur, 0);
}

TEST_F(SubordinateTest, BorderWords) {
  struct Primer {
    const char* besedilo;
    std::vector<std::pair<int, int>> meje;
    int stavek, naslednji, zahteve;
  };
  const Primer primeri[] = {
      {"Vem vedeti+Gp\n,\nda da+Vd\npride priti+Gp\n", {{0, 1}, {1, 4}}, 0, 1, 3},
      {"To to+Zk\n,\nkar kar+Zv\nvem vedeti+Gp\n", {{0, 1}, {1, 4}}, 0, 1, 1},
      {"Vprašal vprašati+Gp\n,\nkdo kdo+Zv\npride priti+Gp\n", {{0, 1}, {1, 4}}, 0, 1, 2},
      {"Hiša hiša+So\n,\nki ki+Zv\nstoji stati+Gp\n", {{0, 1}, {1, 4}}, 0, 1, 0},
      // A conjunction cut: "da" opens the clause itself.
      {"Vem vedeti+Gp\nda da+Vd\npride priti+Gp\n", {{0, 1}, {1, 3}}, 0, 1, 3},
      // ", če" after a clause that began with ", kje": bit 1 from the previous.
      {"Vem vedeti+Gp\n,\nkje kje+Rz\n,\nče če+Vd\n", {{0, 1}, {1, 3}, {3, 5}}, 2, 3, 2},
      // A quotation mark opens a later clause.
      {"Rekel reči+Gp\n&quot;\nPridem priti+Gp\n", {{0, 1}, {1, 3}}, 1, 2, 2},
  };
  for (const Primer& pr : primeri) {
    Nalozi(pr.besedilo);
    Stavki(pr.meje);
    p_->m_pStavki[1].zacetekZVeznikom = std::string(pr.besedilo).find("Vem vedeti+Gp\nda") == 0;
    EXPECT_EQ(p_->ZahteveMeje(pr.stavek, pr.naslednji), pr.zahteve) << pr.besedilo;
  }
}

TEST_F(SubordinateTest, JoinedClausesBecomeOne) {
  // Eleven clauses of one word: the first try joins clause 0 with nine;
  // accepted, the joined records go and the last clause stays apart.
  std::string t;
  std::vector<std::pair<int, int>> meje;
  for (int i = 0; i < 11; ++i) {
    t += "hiša hiša+Sozei\n";
    meje.push_back({i, i + 1});
  }
  Nalozi(t);
  Stavki(meje);
  Belezi([](const Poskus&) { return true; });
  ASSERT_EQ(p_->AnalizirajOdvisnike(), 0);
  ASSERT_FALSE(poskusi_.empty());
  EXPECT_EQ(poskusi_[0], (Poskus{0, 10, false, false}));
  EXPECT_EQ(p_->m_SteviloStavkov, 2);
  EXPECT_EQ(p_->m_pStavki[0].koncnaBeseda, 10);
  EXPECT_EQ(p_->m_pStavki[1].prvaBeseda, 10);
  EXPECT_GT(p_->m_pStavki[1].steviloStruktur, 0);
}

TEST_F(SubordinateTest, ClauseWithStatusIsNeitherTriedNorJoined) {
  Nalozi("hiša hiša+Sozei\n,\nhiša hiša+Sozei\nhiša hiša+Sozei\n");
  Stavki({{0, 1}, {1, 2}, {2, 4}});
  p_->m_pStavki[1].stanje = LN_STAVEK_LOCILA;
  Belezi([](const Poskus&) { return true; });
  ASSERT_EQ(p_->AnalizirajOdvisnike(), 0);
  EXPECT_EQ(poskusi_, (std::vector<Poskus>{{0, 1, false, false}, {2, 4, false, false}}));
  EXPECT_EQ(p_->m_SteviloStavkov, 3);
}

TEST_F(SubordinateTest, LongSentenceGetsNothing) {
  std::string t;
  for (int i = 0; i < 300; ++i) t += "hiša hiša+Sozei\n";
  Nalozi(t);
  Stavki({{0, 150}, {150, 300}});
  Belezi([](const Poskus&) { return true; });
  ASSERT_EQ(p_->AnalizirajOdvisnike(), 0);
  EXPECT_EQ(p_->m_SteviloEnot, 0);
  EXPECT_TRUE(poskusi_.empty());
}

}  // namespace

namespace {

// The scoring walk takes up the walk of the reading before where both texts
// agree: each score must be a fresh parser's. The row changes the clause
// label alone, the tail, a list cut short at the end, and where the first
// "DST" lies for a starred "PVD" to read.
TEST_F(StructureTest, EachScoreIsAFreshParsersScore) {
  const std::string osb = "(1OSB:(-SFR:(-DSF:(-JED:(-SAMe:[0]))))),(0PVD:(-GGL:[1]))";
  const std::string pdo = ",(-PDO-:(-PZV:(-PRE:[2]),(-SFR:(-DSF:(-JED:(-SAMd:[3]))))))";
  const std::vector<std::string> besedila = {
      "(=STAg-n-----:" + osb + pdo + ")",
      "(=STAr-n-----:" + osb + pdo + ")",
      "(-STAg-n-----:" + osb + pdo + pdo + ")",
      "(=STAg-n-----:" + osb + ",(-PDOc:(-PRF:(-PRSo:[2,3]))))",
      "(=STAg-n-----:" + osb + ",(-PDOc:(-PRF:(-PRSo:[2,3",
      "(=STAg-n-----:" + osb + ",(-PDOc:(-PRF:(-PRSo:[2,3,4]))))",
      "(=STAg-n-----:" + osb + ",(*PVD:(-GSE:[4])),(2DST:[5]))",
      "(=STAg-n-----:" + osb + ",(*PVD:(-GSE:[4])))",
      "(=STAg-n-----:" + osb + ",(*PVD:(-GSE:[4])),(-NOZnezp:[5]))",
      "(=STAg-n-g---:" + osb + ",(*PVD:(-GSE:[4])),(-NOZnezp:[5]))",
      "(=STC:(+XLEa:[0]),(0JED:[1,2]),(1POD:[3]),(1POD:[4]))",
      "(=STC:(+XLEa:[0]),(0JED:[1,2]),(1POD:[3]))",
      "(=STAg-n-----:" + osb + pdo,
      // A prepositional phrase without a noun of its own: the look for
      // its "JED" reads on into the next member.
      "(=STAg-n-----:" + osb + ",(-PDO-:(-PZV:(-PRE:[2]))),(2PR4:(-SFR:(-DSF:(-JED:(-SAMd:[3]))))))",
      "(=STAg-n-----:" + osb + ",(-PDO-:(-PZV:(-PRE:[2]))),(2PR4:(-SFR:(-DSF:(-JED:(-SAMe:[3]))))))",
  };
  Nalozi("Ali ali+Vd\nprideš priti+Gvpsdez\n.\n");
  std::vector<std::int64_t> zapored;
  for (const std::string& t : besedila) zapored.push_back(p_->OceniRazclembo(0, t.c_str(), t.size()));
  for (std::size_t i = 0; i < besedila.size(); ++i) {
    p_.reset();
    Nalozi("Ali ali+Vd\nprideš priti+Gvpsdez\n.\n");
    EXPECT_EQ(zapored[i], p_->OceniRazclembo(0, besedila[i].c_str(), besedila[i].size())) << besedila[i];
  }
}

}  // namespace
