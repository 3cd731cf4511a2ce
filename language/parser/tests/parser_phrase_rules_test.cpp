// The phrase-level rules of numbers and dates: the exact annotation texts
// of a number phrase and of dates in parts and in one token.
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

class PhraseRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZagotoviTabeloBesed();
    NapolniStandardno(zbirka_);
  }
  void Nalozi(const char* opis) {
    std::string napaka;
    vhod_ = std::make_unique<LnPodatkiBesedila>();
    besedilo_.clear();
    ASSERT_TRUE(SestaviOznacenoBesedilo(zbirka_, opis, vhod_.get(), &besedilo_, &napaka)) << napaka;
    p_ = std::make_unique<LnAnalizaSL>(&zbirka_);
    ASSERT_EQ(p_->Stanje(), 0);
    p_->m_pBesedilo = besedilo_.c_str();
    p_->m_pVhod = vhod_.get();
    p_->m_PrvaBeseda = 0;
    p_->m_SteviloBesed = vhod_->m_SteviloBesed;
    p_->m_SteviloEnot = 0;
    s_ = std::make_unique<T_STANJE_ANALIZE_S>();
    std::memset(s_.get(), 0, sizeof *s_);
  }
  std::int32_t Dodaj(std::int32_t w, const char* razred) {
    const std::int32_t i = p_->m_SteviloEnot++;
    T_ENOTA& u = p_->m_pEnote[i];
    u = {};
    u.zacetek = w;
    u.steviloBesed = 1;
    u.steviloElementov = 1;
    u.analize[0] = vhod_->m_BesedaSteviloAnaliz[w] ? vhod_->m_BesedaPrvaAnaliza[w] : -1;
    std::strncpy(u.razred, razred, sizeof u.razred - 1);
    return p_->DodajFrazniClen(i, s_.get());
  }
  std::string Besedilo() const {
    EXPECT_TRUE(JeVeljavenOpis(s_->besedilo, s_->dolzina));
    return std::string(s_->besedilo, s_->dolzina);
  }
  std::string List(std::int32_t w) const {
    const T_LNANALIZABESEDE& a = vhod_->m_Analize[vhod_->m_BesedaPrvaAnaliza[w]];
    return "{" + Hex(a.geslo) + ";}[" + std::to_string(w) + "]<" + Hex(a.oznaka & LN_OZNAKA_ODMIK) + ">";
  }

  LnTestnaZbirka zbirka_;
  std::unique_ptr<LnPodatkiBesedila> vhod_;
  std::string besedilo_;
  std::unique_ptr<LnAnalizaSL> p_;
  std::unique_ptr<T_STANJE_ANALIZE_S> s_;
};

TEST_F(PhraseRulesTest, NumberAndItsNoun) {
  Nalozi("12\nlet leto+Sosmr\n");
  ASSERT_EQ(Dodaj(0, "PCP-------------g"), 1);
  ASSERT_EQ(Dodaj(1, "SCPm-m--r-------"), 1);
  EXPECT_EQ(Besedilo(), "(-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga:{12}[0]))),(-JED:(-SAMr:" + List(1) + ")))))");
  EXPECT_EQ(s_->koncano, 1);
  EXPECT_EQ(Dodaj(1, "SCP"), 0);  // finished
  // A numeral with its value in the lemma would give "(-STVgb:{...}".
  Nalozi("12\nlet leto+Sosmr\n");
  EXPECT_EQ(Dodaj(1, "SCP"), 0);  // no number before it
}

TEST_F(PhraseRulesTest, DateInOneToken) {
  Nalozi("3.4.2005\n");
  ASSERT_EQ(Dodaj(0, "DXT"), 1);
  EXPECT_EQ(Besedilo(), "(-PDOc:(-XLEa:{a,a03,ad,a-2005}[0]))");
  EXPECT_EQ(s_->koncano, 1);
  for (const char* t : {"3.13.2005\n", "3.0.2005\n", "3..2005\n", "3.4\n", "123.4.2005\n"}) {
    ASSERT_NO_FATAL_FAILURE(Nalozi(t));
    EXPECT_EQ(Dodaj(0, "DXT"), 0) << t;
  }
  Nalozi("24-12-1999\n");
  ASSERT_EQ(Dodaj(0, "DXT"), 1);
  EXPECT_EQ(Besedilo(), "(-PDOc:(-XLEa:{a,a24,al,a-1999}[0]))");
}

TEST_F(PhraseRulesTest, DateInParts) {
  // "3. aprila 2005": day (the token without its last character), month
  // letter d, year (token a of the unit).
  Nalozi("3.\naprila april+Somer\n2005\n");
  ASSERT_EQ(Dodaj(0, "DXD------------b"), 1);
  ASSERT_EQ(Dodaj(1, "DXM------------ad"), 1);
  ASSERT_EQ(Dodaj(2, "DXL------------a--a"), 1);
  EXPECT_EQ(Besedilo(), "(-PDOc:(-XLEa:{a,a03,bd,a-2005}[0,1,2]))");
  EXPECT_EQ(s_->tocke, 10000000);
  // A day of three digits is refused before anything is kept.
  Nalozi("123.\n");
  EXPECT_EQ(Dodaj(0, "DXD------------b"), 0);
  Nalozi("12345678901234567890.\n");
  EXPECT_EQ(Dodaj(0, "DXD------------b"), 0);
  // A year whose token lies outside the unit.
  Nalozi("2005\n");
  EXPECT_EQ(Dodaj(0, "DXL------------a--c"), 0);
}

TEST_F(PhraseRulesTest, OpenRangeEnd) {
  Nalozi("2005\n");
  ASSERT_EQ(Dodaj(0, "DXE------------a5"), 1);
  EXPECT_EQ(Besedilo(), "(-PDOc:(-XLEb:{a5-}[0]))");
  EXPECT_EQ(s_->koncano, 2);
  Nalozi("2005\n");
  ASSERT_EQ(Dodaj(0, "DXE------------b5"), 1);
  EXPECT_EQ(Besedilo(), "(-PDOc:(-XLEb:{a-5}[0]))");
  EXPECT_EQ(s_->vrsta, 4);
}

}  // namespace
