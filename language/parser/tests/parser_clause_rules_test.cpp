// The clause-level rules: per unit class the answer, the exact annotation
// text and the state it leaves, over one-word units of a small sentence.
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

std::string Hex(DWORD v) {
  char h[16];
  std::snprintf(h, sizeof h, "%x", v);
  return h;
}

class ClauseRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZagotoviTabeloBesed();
    NapolniStandardno(zbirka_);
    std::string napaka;
    ASSERT_TRUE(SestaviOznacenoBesedilo(zbirka_,
                                        "bere brati+Gp-ste-n\n"
                                        "lep lep+Ppnmein\n"
                                        "kdo kdo+Zv-meiz\n"
                                        "12\n"
                                        "in in+Vp\n",
                                        &vhod_, &besedilo_, &napaka))
        << napaka;
    p_ = std::make_unique<LnAnalizaSL>(&zbirka_);
    ASSERT_EQ(p_->Stanje(), 0);
    p_->m_pBesedilo = besedilo_.c_str();
    p_->m_pVhod = &vhod_;
    p_->m_PrvaBeseda = 0;
    p_->m_SteviloBesed = vhod_.m_SteviloBesed;
    p_->m_pStavki[0].prvaBeseda = 0;
    p_->m_pStavki[0].koncnaBeseda = vhod_.m_SteviloBesed;
    p_->m_pStavki[LN_CELA_POVED].koncnaBeseda = vhod_.m_SteviloBesed;
    Novo();
  }
  void Novo() {
    stanje_ = {};
    stanje_.besedilo = p_->m_pStavki[0].besedilo;
    stanje_.okvirA = &p_->m_pStavki[0].okvirA;
    stanje_.okvirB = &p_->m_pStavki[0].okvirB;
  }
  // A unit of word w (its first analysis, or a literal) with the label.
  std::int32_t Enota(std::int32_t w, const char* razred) {
    const std::int32_t i = p_->m_SteviloEnot++;
    T_ENOTA& u = p_->m_pEnote[i];
    u = {};
    u.zacetek = w;
    u.steviloBesed = 1;
    u.steviloElementov = 1;
    u.analize[0] = vhod_.m_BesedaSteviloAnaliz[w] ? vhod_.m_BesedaPrvaAnaliza[w] : -1;
    std::strncpy(u.razred, razred, sizeof u.razred - 1);
    return i;
  }
  std::int32_t Dodaj(std::int32_t w, const char* razred) {
    return p_->DodajStavcniClen(Enota(w, razred), &stanje_);
  }
  std::string Besedilo() const { return std::string(stanje_.besedilo, stanje_.dolzina); }
  // Leaf of word w with its first analysis's entry and tag.
  std::string List(std::int32_t w) const {
    const T_LNANALIZABESEDE& a = vhod_.m_Analize[vhod_.m_BesedaPrvaAnaliza[w]];
    return "{" + Hex(a.geslo) + ";}[" + std::to_string(w) + "]<" + Hex(a.oznaka & LN_OZNAKA_ODMIK) + ">";
  }

  LnTestnaZbirka zbirka_;
  LnPodatkiBesedila vhod_;
  std::string besedilo_;
  std::unique_ptr<LnAnalizaSL> p_;
  T_STANJE_ANALIZE stanje_{};
};

// Labels: class, twelve agreement letters, attribute letters L1...
TEST_F(ClauseRulesTest, OneRowPerClass) {
  struct Primer {
    std::int32_t beseda;
    const char* razred;
    std::int32_t odgovor;
    std::string besedilo;
  };
  const Primer primeri[] = {
      {0, "GOS------------", 1, "(0PVD:(-GGL:" + List(0) + "))"},
      {0, "GPO--------------b", 1, "(*PVD:(-GPO:[0]))"},
      {0, "GPO--------------z", 0, ""},  // auxiliary kind letter unknown
      {0, "GVE------------", 1, "(0PVD:(-GGL:" + List(0) + "))"},
      {0, "GVE------------b", 1, "(*PVD:(-GPO:" + List(0) + "))"},
      {0, "GDE------------t", 1, "(0PVD:(-GGL:" + List(0) + "))"},
      {0, "GDB------------d", 1, "(*PVD:(*GPO:" + List(0) + "))"},
      {0, "GSE------------e", 1, "(*PVD:(-GSE:[0]))"},
      {0, "GSE------------x", 0, ""},
      {0, "GNE------------", 1, "(*PVD:(-GGL:[0]))"},
      {0, "GPT------------", 0, ""},  // no predicate yet
      {0, "GDX------------", 0, ""},  // no participle
      {0, "GPR------------", 0, ""},  // no government record
      {1, "PRV------------o-p", 1, "(0POD:(-PFR:(-DPF:(-PRVo:" + List(1) + "))))"},
      {1, "PRV------------o-s", 0, ""},  // not predicative
      {1, "PRS------------o-q", 1, "(0PDOo:(-PRF:(-PRSo:" + List(1) + ")))"},
      {1, "CLK------------o", 1, "(-CLE:" + List(1) + ")"},
      {1, "CLK------------b", 1, ""},
      {1, "CLK------------e", 0, ""},
      {2, "VPRme----------o", 1, "(-OSB:(-VPRoo:" + List(2) + "))"},
      {2, "VPRmm----------o", 1, "(-OSB:(-VPRom:" + List(2) + "))"},
      {2, "VPR--r---------pz", 1, "(-VPRpr:" + List(2) + ")"},
      {2, "VPR------------vz", 1, "(*VPRvz:" + List(2) + ")"},
      {2, "MED------------", 1, "(-MED:" + List(2) + ")"},
      {3, "PDX------------caa", 1, "(-PDOc:(-XLEa:{12}[3]))"},
      {3, "PDX------------cbaa-x", 1, "(-PDOc:(-XLEb:{1,a-}[3]))"},
      {3, "PDX------------cac", 0, ""},  // names a token outside the unit
      {4, "VEZ------------zor-", 1, "(-VEZor-:" + List(4) + ")"},
      {4, "LOC------------k", 1, "(-LOCk:[4])"},
      {4, "LOC------------vx", 1, "(-LOCx:[4])"},
      {4, "LOC------------vz", 0, ""},  // only for language 1
      {4, "XYZ", 0, ""},
  };
  for (const Primer& c : primeri) {
    Novo();
    EXPECT_EQ(Dodaj(c.beseda, c.razred), c.odgovor) << c.razred;
    if (c.odgovor) {
      EXPECT_EQ(Besedilo(), c.besedilo) << c.razred;
      if (!c.besedilo.empty()) {
        EXPECT_TRUE(JeVeljavenOpis(stanje_.besedilo, stanje_.dolzina)) << c.razred;
      }
    }
  }
}

// The rows that take a unit only after another member (or with a
// government record): a sequence of units and the whole text it leaves.
TEST_F(ClauseRulesTest, RowsAfterAnotherMember) {
  struct Korak {
    std::int32_t beseda;
    const char* razred;
  };
  struct Primer {
    const char* ime;
    std::vector<Korak> koraki;  // all accepted but the last, whose answer is `odgovor`
    std::int32_t odgovor;
    std::string besedilo;
  };
  const Primer primeri[] = {
      // "hočem brati": an infinitive unit; "(-GND" + its letter, last analysis.
      {"GND", {{0, "GND------------n"}}, 1, "(0PVD:(-GNDn:" + List(0) + "))"},
      // GNP writes positions only and leaves the verb letter upper case,
      // which GNL then takes (in lower case) with its first analysis.
      {"GNP GNL", {{0, "GNP------------n"}, {0, "GNL------------"}}, 1,
       "(*PVD:(-GNPn:[0])),(0PVD:(-GNLn:" + List(0) + "))"},
      {"GNL alone", {{0, "GNL------------"}}, 0, ""},
      {"GND twice", {{0, "GND------------n"}, {0, "GND------------n"}}, 0, ""},
      // An auxiliary gives a predicate kind; a participle unit may follow.
      {"GPO GPT", {{0, "GPO--------------b"}, {0, "GPT------------"}}, 1,
       "(*PVD:(-GPO:[0])),(*PVD:(-GPT:" + List(0) + "))"},
      {"GPO GPT GPT", {{0, "GPO--------------b"}, {0, "GPT------------"}, {0, "GPT------------"}}, 0, ""},
      // "Kje je bil?": a comma-free "y" punctuation needs one member and an
      // adverbial before it.
      {"PRS LOCy", {{1, "PRS------------o-q"}, {4, "LOC------------vy"}}, 1,
       "(0PDOo:(-PRF:(-PRSo:" + List(1) + "))),(*LOCy:[4])"},
      {"LOCy first", {{4, "LOC------------vy"}}, 0, ""},
      {"GOS LOCy", {{0, "GOS------------"}, {4, "LOC------------vy"}}, 0, ""},  // no adverbial
  };
  for (const Primer& c : primeri) {
    Novo();
    for (std::size_t k = 0; k + 1 < c.koraki.size(); ++k) {
      ASSERT_EQ(Dodaj(c.koraki[k].beseda, c.koraki[k].razred), 1) << c.ime << " step " << k;
    }
    EXPECT_EQ(Dodaj(c.koraki.back().beseda, c.koraki.back().razred), c.odgovor) << c.ime;
    if (c.odgovor) {
      EXPECT_EQ(Besedilo(), c.besedilo) << c.ime;
      EXPECT_TRUE(JeVeljavenOpis(stanje_.besedilo, stanje_.dolzina)) << c.ime;
    }
  }

  // GNP and GNL keep the verb letter: "N", then "n".
  Novo();
  ASSERT_EQ(Dodaj(0, "GNP------------n"), 1);
  EXPECT_EQ(stanje_.crkaGlagola, 'N');
  ASSERT_EQ(Dodaj(0, "GNL------------"), 1);
  EXPECT_EQ(stanje_.crkaGlagola, 'n');

  // GND with a government record: the record goes into frame B; a required
  // infinitive companion (kind 14, not optional) refuses the unit.
  T_LNVLADANJE v{};
  v.stevilo = 1;
  v.drugiBajti[0] = 3;
  Novo();
  T_ENOTA& gnd = p_->m_pEnote[Enota(0, "GND------------n")];
  gnd.imaVladanje = 1;
  gnd.vladanje = v;
  gnd.zastaviceZnacilke = 1;
  ASSERT_EQ(p_->DodajStavcniClen(p_->m_SteviloEnot - 1, &stanje_), 1);
  EXPECT_EQ(stanje_.zastavicaOkvirja, 1);
  EXPECT_EQ(stanje_.okvirB->drugiBajti[0], 3);
  EXPECT_EQ(stanje_.zastaviceEnote, 8);
  Novo();
  gnd.vladanje.drugiBajti[0] = 14;
  EXPECT_EQ(p_->DodajStavcniClen(p_->m_SteviloEnot - 1, &stanje_), 0);

  // GPR: the reflexive-possessive verb takes frame A with its record, the
  // frames having swapped.
  Novo();
  T_ENOTA& gpr = p_->m_pEnote[Enota(0, "GPR------------")];
  gpr.imaVladanje = 1;
  gpr.vladanje = v;
  gpr.vladanje.drugiBajti[0] = 4;
  T_LNVLADANJE* const a = stanje_.okvirA;
  T_LNVLADANJE* const b = stanje_.okvirB;
  ASSERT_EQ(p_->DodajStavcniClen(p_->m_SteviloEnot - 1, &stanje_), 1);
  EXPECT_EQ(Besedilo(), "(0PVD:(-GPR:" + List(0) + "))");
  EXPECT_EQ(stanje_.okvirA, b);
  EXPECT_EQ(stanje_.okvirB, a);
  EXPECT_EQ(stanje_.okvirA->drugiBajti[0], 4);
  EXPECT_EQ(stanje_.okvirKopiran, 1);
  EXPECT_EQ(stanje_.crkaGlagola, 'r');
  EXPECT_EQ(stanje_.crkaOblike, 'r');
  EXPECT_EQ(p_->DodajStavcniClen(p_->m_SteviloEnot - 1, &stanje_), 0);  // verb letter set

  // GDX: the participle of the verb the reading took ("je bil | bral").
  const DWORD bere = vhod_.m_Analize[vhod_.m_BesedaPrvaAnaliza[0]].geslo;
  Novo();
  stanje_.vrstaPovedka = 1;
  stanje_.deleznik = bere;
  ASSERT_EQ(Dodaj(0, "GDX------------"), 1);
  EXPECT_EQ(Besedilo(), "(*PVD:(*GPT:" + List(0) + "))");
  EXPECT_EQ(stanje_.deleznik, 0u);
  Novo();
  stanje_.vrstaPovedka = 1;
  stanje_.deleznik = bere + 1;  // another verb's participle
  EXPECT_EQ(Dodaj(0, "GDX------------"), 0);
}

TEST_F(ClauseRulesTest, StateAfterTheRules) {
  ASSERT_EQ(Dodaj(1, "PRV------------o-p"), 1);
  EXPECT_EQ(stanje_.tocke, -40000);  // no predicate yet
  EXPECT_EQ(stanje_.povedkovne, 0x81);
  Novo();
  ASSERT_EQ(Dodaj(0, "GOS------------"), 1);
  EXPECT_EQ(stanje_.vrstaPovedka, 1);
  EXPECT_EQ(stanje_.vrstniRed, 1);
  EXPECT_EQ(stanje_.pravila[1], 1);
  EXPECT_EQ(Dodaj(0, "GOS------------"), 0);  // a second finite verb
  Novo();
  ASSERT_EQ(Dodaj(1, "CLK------------o"), 1);
  EXPECT_EQ(stanje_.zveza, 0x41);
  Novo();
  ASSERT_EQ(Dodaj(2, "VPRme----------o"), 1);
  EXPECT_EQ(stanje_.pravila[0], 1);
  EXPECT_EQ(stanje_.ujemanje[3], 't');
  Novo();
  ASSERT_EQ(Dodaj(0, "GSE------------e"), 1);
  ASSERT_EQ(Dodaj(0, "GSE------------e"), 1);
  EXPECT_EQ(stanje_.povratne, 0x05);
  EXPECT_EQ(Dodaj(0, "GSE------------e"), 0);
  EXPECT_EQ(Besedilo(), "(*PVD:(-GSE:[0])),(*PVD:(-GSE:[0]))");
  Novo();
  ASSERT_EQ(Dodaj(4, "VEZ------------zor-"), 1);
  EXPECT_EQ(stanje_.veznaCrka, 'r');
  EXPECT_EQ(stanje_.pravila[0], 3);
  Novo();
  ASSERT_EQ(Dodaj(2, "MED------------"), 1);
  EXPECT_EQ(stanje_.zveza, 0x80);
  ASSERT_EQ(Dodaj(4, "LOC------------k"), 1);
  EXPECT_EQ(stanje_.zveza, 0x84);
  EXPECT_EQ(Besedilo(), "(-MED:" + List(2) + "),(-LOCk:[4])");
}

// The token a number object names may be empty: it gives no text, and
// dropping its last character takes nothing.
TEST_F(ClauseRulesTest, EmptyTokenIsNoText) {
  vhod_.m_BesedaDolzina[3] = 0;
  EXPECT_EQ(Dodaj(3, "PDX------------caa"), 1);
  EXPECT_EQ(Besedilo(), "(-PDOc:(-XLEa:{}[3]))");
  Novo();
  EXPECT_EQ(Dodaj(3, "PDX------------cbaa-x"), 1);
  EXPECT_EQ(Besedilo(), "(-PDOc:(-XLEb:{,a-}[3]))");
}

TEST_F(ClauseRulesTest, FullTextRefusesTheUnit) {
  stanje_.dolzina = LN_BESEDILO_STAVKA - 2;
  EXPECT_EQ(Dodaj(4, "LOC------------k"), 0);
  // ",(-LOCk:[4])" is 12 characters; 4999 may be written.
  Novo();
  stanje_.dolzina = 4988;
  EXPECT_EQ(Dodaj(4, "LOC------------k"), 0);
  Novo();
  stanje_.dolzina = 4900;
  EXPECT_EQ(Dodaj(4, "LOC------------k"), 1);
  EXPECT_EQ(stanje_.dolzina, 4912u);
}

}  // namespace
