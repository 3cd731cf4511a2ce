// The entry check of the clause search and the clause-node label.
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "language/parser/parser.h"
#include "tagged_text.h"
#include "test_lexicon.h"

namespace {

// Records the label the completion is asked for.
class Zajemalnik : public LnAnalizaSL {
 public:
  using LnAnalizaSL::LnAnalizaSL;
  std::int32_t DopolniStavekZOznako(T_STANJE_ANALIZE*, const char* oznaka) override {
    zadnja = oznaka;
    return 1;
  }
  std::string zadnja;
};

class EntryCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZagotoviTabeloBesed();
    NapolniStandardno(zbirka_);
  }
  void Nalozi(const char* opis) {
    std::string napaka;
    ASSERT_TRUE(SestaviOznacenoBesedilo(zbirka_, opis, &vhod_, &besedilo_, &napaka)) << napaka;
    p_ = std::make_unique<Zajemalnik>(&zbirka_);
    ASSERT_EQ(p_->Stanje(), 0);
    p_->m_pBesedilo = besedilo_.c_str();
    p_->m_pVhod = &vhod_;
    p_->m_PrvaBeseda = 0;
    p_->m_SteviloBesed = vhod_.m_SteviloBesed;
    p_->m_TrenutniStavek = 0;
    T_STAVEK& st = p_->m_pStavki[0];
    st.prvaBeseda = 0;
    st.koncnaBeseda = vhod_.m_SteviloBesed;
    p_->m_pStavki[LN_CELA_POVED].prvaBeseda = 0;
    p_->m_pStavki[LN_CELA_POVED].koncnaBeseda = vhod_.m_SteviloBesed;
    p_->m_SteviloEnot = 0;
    // One unit a word, of its first analysis.
    for (std::int32_t w = 0; w < vhod_.m_SteviloBesed; ++w) {
      T_ENOTA& u = p_->m_pEnote[p_->m_SteviloEnot];
      u = {};
      u.zacetek = w;
      u.steviloBesed = 1;
      u.steviloElementov = 1;
      u.analize[0] = vhod_.m_BesedaPrvaAnaliza[w];
      p_->m_pStavki[LN_CELA_POVED].zacetekEnot[w] = p_->m_SteviloEnot;
      st.izbranaEnota[w] = p_->m_SteviloEnot;
      ++p_->m_SteviloEnot;
    }
    stanje_ = {};
    stanje_.okvirA = &st.okvirA;
    stanje_.okvirB = &st.okvirB;
  }
  std::int32_t Preveri(std::int32_t enota) {
    return p_->PreveriGeslo(p_->m_pEnote[enota].analize[0], &stanje_, enota);
  }
  void Vladanje(std::int32_t enota, const T_LNVLADANJE& v) {
    p_->m_pEnote[enota].imaVladanje = 1;
    p_->m_pEnote[enota].vladanje = v;
  }

  LnTestnaZbirka zbirka_;
  LnPodatkiBesedila vhod_;
  std::string besedilo_;
  std::unique_ptr<Zajemalnik> p_;
  T_STANJE_ANALIZE stanje_{};
};

TEST_F(EntryCheckTest, VerbsWithoutARecordAskForAForm) {
  Nalozi("mora morati+Gp-ste-n\npride priti+Gp-ste-n\nvidi videti+Gp-ste-n\n");
  EXPECT_EQ(Preveri(0), 0);
  EXPECT_EQ(stanje_.crkaOblike, 'n');
  EXPECT_EQ(stanje_.odprteVloge, 0x73);
  stanje_ = {};
  EXPECT_EQ(Preveri(1), 0);
  EXPECT_EQ(stanje_.crkaOblike, 'a');
  EXPECT_EQ(stanje_.odprteVloge, 0x73 | 0x08);
  // Held subject role against an open one.
  stanje_ = {};
  stanje_.zastaviceStavka = 0x01;
  EXPECT_EQ(Preveri(2), 1);
  stanje_ = {};
  stanje_.povedkovne = 0x02;
  EXPECT_EQ(Preveri(2), 1);
  EXPECT_EQ(p_->PreveriGeslo(-1, &stanje_, 2), 0);
}

TEST_F(EntryCheckTest, RecordGoesIntoTheActiveFrameOnce) {
  Nalozi("dal dati+Gp-d-em{3c}\nje biti+Gp-ste-n{3c}\n");
  T_LNVLADANJE v{};
  v.stevilo = 2;
  v.drugiBajti[0] = 1;
  v.drugiBajti[1] = 8;  // becomes 5 with the Slovene switch 13 on
  Vladanje(0, v);
  Vladanje(1, v);
  p_->m_pEnote[0].zastaviceZnacilke = 3;
  EXPECT_EQ(Preveri(0), 0);
  EXPECT_EQ(stanje_.okvirKopiran, 1);
  EXPECT_EQ(stanje_.okvirA->drugiBajti[1], 5);
  EXPECT_EQ(stanje_.odprteVloge, 0xff & ~0x08);
  EXPECT_EQ(stanje_.zastaviceEnote, 2);
  EXPECT_EQ(stanje_.zastaviceStavka & 0x200, 0x200);
  EXPECT_EQ(Preveri(1), -1);  // frame A is taken
  // Verb letter "r" uses frame B.
  stanje_.crkaGlagola = 'r';
  EXPECT_EQ(Preveri(1), 0);
  EXPECT_EQ(stanje_.zastavicaOkvirja, 1);
}

TEST_F(EntryCheckTest, CompanionKindsSetFormsAndRoles) {
  Nalozi("hoče hoteti+Gp-ste-n{3c}\n");
  T_LNVLADANJE v{};
  v.stevilo = 2;
  v.drugiBajti[0] = 1;
  v.drugiBajti[1] = 14;  // an infinitive
  Vladanje(0, v);
  EXPECT_EQ(Preveri(0), 0);
  EXPECT_EQ(stanje_.crkaOblike, 'n');
  EXPECT_EQ(stanje_.odprteVloge, 0);  // a form closes every role
  // Kind 18 closes role 0x80 and marks the frame.
  Nalozi("hoče hoteti+Gp-ste-n{3c}\n");
  v.drugiBajti[1] = 18;
  Vladanje(0, v);
  EXPECT_EQ(Preveri(0), 0);
  EXPECT_EQ(stanje_.odprteVloge, 0x7f);
  EXPECT_EQ(stanje_.okvirA->prva & 0x20, 0x20u);
  // No analysis extra value: the frame is taken, the answer -1.
  Nalozi("hoče hoteti+Gp-ste-n\n");
  Vladanje(0, v);
  EXPECT_EQ(Preveri(0), -1);
  EXPECT_EQ(stanje_.okvirKopiran, 1);
}

// An optional infinitive or supine ("hoditi: subj v+acc? sup?") leaves
// the verb's roles open until the form comes; the members before the verb
// are judged as by a form, since they may be the form's ("Kruh grem kupit").
TEST_F(EntryCheckTest, OptionalFormKeepsTheVerbsRoles) {
  T_LNVLADANJE v{};
  v.stevilo = 3;
  v.drugiBajti[0] = 1;
  v.drugiBajti[1] = 6;  // v+acc
  v.prveBesede[1] = 1;
  v.drugiBajti[2] = 15;  // a supine
  v.prveBesede[2] = 1;
  Nalozi("hodim hoditi+Gp-spe-n{3c}\n");
  Vladanje(0, v);
  stanje_.zastaviceStavka = 0x08;  // an accusative before the verb
  EXPECT_EQ(Preveri(0), 0);
  EXPECT_EQ(stanje_.crkaOblike, 'a');
  EXPECT_EQ(stanje_.odprteVloge & 0x08, 0x08);
  EXPECT_EQ(stanje_.cakaObliko, 1);
  // A required form takes every role at once.
  v.prveBesede[2] = 0;
  Nalozi("hodim hoditi+Gp-spe-n{3c}\n");
  Vladanje(0, v);
  stanje_.zastaviceStavka = 0x08;
  EXPECT_EQ(Preveri(0), 0);
  EXPECT_EQ(stanje_.odprteVloge, 0);
  EXPECT_EQ(stanje_.cakaObliko, 0);
  // Without a form, an accusative before the verb conflicts.
  v.stevilo = 2;
  Nalozi("hodim hoditi+Gp-spe-n{3c}\n");
  Vladanje(0, v);
  stanje_.zastaviceStavka = 0x08;
  EXPECT_EQ(Preveri(0), 1);
}

TEST_F(EntryCheckTest, WithoutASubjectKindRuleByteOneRefuses) {
  Nalozi("dežuje deževati+Gp-ste-n{3c}\n");
  T_LNVLADANJE v{};
  v.stevilo = 1;
  v.drugiBajti[0] = 3;
  Vladanje(0, v);
  EXPECT_EQ(Preveri(0), 0);
  EXPECT_EQ(stanje_.zastaviceStavka & 0x400, 0x400);
  Nalozi("dežuje deževati+Gp-ste-n{3c}\n");
  Vladanje(0, v);
  stanje_.pravila[0] = 1;
  EXPECT_EQ(Preveri(0), 1);
}

TEST_F(EntryCheckTest, RequiredCompanionMustStandInTheClause) {
  Nalozi("bati bati+Gp-ste-n{3c}\nse se+Zp\nboji bati+Gp-ste-n{3c}\n");
  const DWORD se = zbirka_.Geslo("se", "Z");
  T_LNVLADANJE v{};
  v.stevilo = 2;
  v.drugiBajti[0] = 1;
  v.drugiBajti[1] = 40;
  v.drugeBesede[1] = se;
  Vladanje(0, v);
  Vladanje(2, v);
  EXPECT_EQ(Preveri(0), 0);  // "se" stands after the unit
  stanje_ = {};
  stanje_.okvirA = &p_->m_pStavki[0].okvirA;
  EXPECT_EQ(Preveri(2), 0);  // and before it
  // An optional companion (flag bit 0) need not stand anywhere.
  v.drugeBesede[1] = 0x7777;
  Vladanje(2, v);
  stanje_ = {};
  stanje_.okvirA = &p_->m_pStavki[0].okvirA;
  EXPECT_EQ(Preveri(2), 1);  // at the clause's end, not before
  v.prveBesede[1] = 1;
  Vladanje(2, v);
  stanje_ = {};
  stanje_.okvirA = &p_->m_pStavki[0].okvirA;
  EXPECT_EQ(Preveri(2), 0);
  v.prveBesede[1] = 0;
  Vladanje(0, v);
  stanje_ = {};
  stanje_.okvirA = &p_->m_pStavki[0].okvirA;
  EXPECT_EQ(Preveri(0), 1);  // neither before nor after
}

TEST_F(EntryCheckTest, ClauseNodeLabels) {
  Nalozi("je biti+Gp-ste-n\n");
  struct Primer {
    std::uint8_t povedkovne, vrsta;
    std::uint8_t r1, r2, r3, r4, r5, r6, r7;
    std::uint8_t zastaviceEnote;
    std::uint8_t vprasalna;
    const char* oznaka;  // null: no label
  } primeri[] = {
      // predicative branch
      {0x80, 3, 1, 0, 1, 0, 0, 0, 0, 1, 0, "(-STAg-npprdvt-------:"},
      {0x80, 2, 1, 0, 1, 0, 0, 0, 0, 2, 0, "(-STAg-npppnvt-------:"},
      {0x80, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, "(-STAg-npps-vt-------:"},
      {0x80, 4, 1, 0, 1, 0, 1, 0, 0, 0, 0, "(-STAg-npgp-vt-------:"},
      {0x80, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, "(-STAg-nppp-vt-------:"},
      {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, "(-STAg-nbpsdvt-------:"},
      {0x80, 0, 1, 0, 5, 0, 5, 0, 1, 0, 0, "(-STAg-npprsvn-------:"},
      {0x80, 4, 1, 0, 1, 0, 0, 0, 0, 0, 0, nullptr},
      {0x80, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, nullptr},
      // verbal branch
      {0, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, "(-STAg-n-pr-vt-------:"},
      {0, 2, 1, 1, 0, 0, 0, 0, 0, 2, 0, "(-STAg-n-ppnvt-------:"},
      {0, 4, 1, 1, 0, 0, 0, 0, 0, 0, 0, "(-STAg-n-gs-vt-------:"},
      {0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, "(-STAg-n-ps-vn-------:"},
      {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, "(-STAg-n-v-dvt-------:"},
      {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 'k', nullptr},
      {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
  };
  for (const Primer& c : primeri) {
    T_STANJE_ANALIZE s{};
    s.povedkovne = c.povedkovne;
    s.vrstaPovedka = c.vrsta;
    const std::uint8_t r[7] = {c.r1, c.r2, c.r3, c.r4, c.r5, c.r6, c.r7};
    std::memcpy(s.pravila, r, sizeof r);
    s.zastaviceEnote = c.zastaviceEnote;
    s.vprasalnaCrka = c.vprasalna;
    p_->zadnja.clear();
    const std::int32_t odgovor = p_->OznakaStavka(&s);
    if (c.oznaka) {
      EXPECT_EQ(odgovor, 1) << c.oznaka;
      EXPECT_EQ(p_->zadnja, c.oznaka);
    } else {
      EXPECT_EQ(odgovor, 0);
      EXPECT_EQ(p_->zadnja, "");
    }
  }
}

}  // namespace
