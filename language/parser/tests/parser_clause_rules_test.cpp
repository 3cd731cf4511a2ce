// The clause-level rules: per unit class the answer, the exact annotation
// text and the state it leaves, over one-word units of a small sentence.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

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
