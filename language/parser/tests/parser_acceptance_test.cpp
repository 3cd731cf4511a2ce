// Clause acceptance, the pattern rule and the clause scorer, each over
// states and phrases set by hand: the Slovene label table, the clause
// without a predicate, the continuations a stored phrase starts, and the
// scorer's checks, the unexpressed subject and the stored text.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "language/parser/annotation.h"
#include "language/parser/parser.h"
#include "test_lexicon.h"

namespace {

// A parser that can record the label the acceptance hands to the scorer
// (and still score it), and the readings that reach the clause's end.
class ZapisniParser : public LnAnalizaSL {
 public:
  using LnAnalizaSL::LnAnalizaSL;
  bool samoOznaka = false;  // record the label, do not score
  std::vector<std::string> oznake;
  std::function<std::int32_t(T_STANJE_ANALIZE*)> konec;  // the clause's end, when set

  std::int32_t DopolniStavekZOznako(T_STANJE_ANALIZE* s, const char* oznaka) override {
    oznake.emplace_back(oznaka);
    return samoOznaka ? 7 : LnAnalizaSL::DopolniStavekZOznako(s, oznaka);
  }
  std::int32_t DopolniStavek(T_STANJE_ANALIZE* s) override {
    return konec ? konec(s) : LnAnalizaSL::DopolniStavek(s);
  }
};

class AcceptanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&nastavitve_, 0, sizeof nastavitve_);
    nastavitve_.velikost = ZJT_VELIKOST_NASTAVITEV;
    p_ = std::make_unique<ZapisniParser>(&zbirka_);
    ASSERT_EQ(p_->Stanje(), 0);
    T_STAVEK& c = p_->m_pStavki[0];
    c.prvaBeseda = 0;
    c.koncnaBeseda = 4;
    c.zacetekZVeznikom = 0;
    c.stanje = 0;
    for (auto& e : c.izbranaEnota) e = -1;
    for (std::int32_t i = 0; i < LN_NAJVEC_POLOZAJEV; ++i) c.polozajPred[i] = i;
    std::memset(&c.okvirA, 0, sizeof c.okvirA);
    std::memset(&c.okvirB, 0, sizeof c.okvirB);
    p_->m_TrenutniStavek = 0;
    p_->m_SteviloStavkov = 1;
    p_->m_IndeksFraz[LN_INDEKS_RAZCLEMB] = 0;
    Pocisti();
  }
  // A fresh state over clause 0's buffer and frames.
  void Pocisti() {
    T_STAVEK& c = p_->m_pStavki[0];
    s_ = {};
    s_.besedilo = c.besedilo;
    s_.okvirA = &c.okvirA;
    s_.okvirB = &c.okvirB;
    std::memset(s_.ujemanje, '-', sizeof s_.ujemanje);
    std::memset(s_.dodatneCrke, '-', sizeof s_.dodatneCrke);
  }
  void Besedilo(const std::string& t) {
    std::memcpy(s_.besedilo, t.data(), t.size());
    s_.dolzina = t.size();
  }
  // A verb's agreement: number, gender, person into letters 1, 0 and 3.
  void Povedek(char stevilo, char spol, char oseba) {
    s_.ujemanje[1] = stevilo;
    s_.ujemanje[0] = spol;
    s_.ujemanje[3] = oseba;
  }
  // Frame A with these (slot number, kind, flags) companions.
  void OkvirA(std::vector<std::tuple<int, int, std::uint32_t>> mesta, std::uint32_t zastavice = 0) {
    T_LNVLADANJE& o = p_->m_pStavki[0].okvirA;
    o = {};
    o.prva = zastavice;
    for (const auto& [st, vrsta, z] : mesta) {
      o.prviBajti[o.stevilo] = static_cast<std::uint8_t>(st);
      o.drugiBajti[o.stevilo] = static_cast<std::uint8_t>(vrsta);
      o.prveBesede[o.stevilo] = z;
      ++o.stevilo;
    }
    s_.okvirKopiran = 1;
  }
  // Each text's answer when the texts are scored one after another on
  // this parser; each must be the answer of a fresh parser.
  std::vector<std::string> VrstaKotSveze(const std::vector<std::string>& besedila,
                                         const std::function<std::string(const std::string&)>& oceni) {
    std::vector<std::string> zapored;
    for (const std::string& t : besedila) zapored.push_back(oceni(t));
    for (std::size_t i = 0; i < besedila.size(); ++i) {
      SetUp();
      EXPECT_EQ(zapored[i], oceni(besedila[i])) << besedila[i];
    }
    return zapored;
  }
  std::string Resitev() const { return p_->m_pRazclembe[0].besedilo; }
  std::int64_t Tocke() const { return p_->m_pRazclembe[0].tocke; }
  std::int32_t Oceni(const char* oznaka = "(-STAg-n-ps-vt-------:") {
    return p_->DopolniStavekZOznako(&s_, oznaka);
  }

  T_ZJTNASTAVITVE nastavitve_;
  LnTestnaZbirka zbirka_{&nastavitve_};
  std::unique_ptr<ZapisniParser> p_;
  T_STANJE_ANALIZE s_{};
};

// ---- the clause without a predicate ----------------------------------------------------------

TEST_F(AcceptanceTest, ClauseWithoutPredicate) {
  const std::string np = "(-SVPo:(-SFR:(-DSF:(-JED:(-OSZ-est:[3])))))";
  Besedilo(np);
  s_.steviloClenov = 1;
  s_.pravila[0] = 1;  // a subject
  s_.tocke = 500;
  EXPECT_EQ(p_->SprejmiBrezPovedka(&s_), 2);
  const std::string pricakovano = "(-STC:(-SVPo:(-SFR:(-DSF:(-JED:(-OSZnest:[3])))))";
  EXPECT_EQ(Resitev(), pricakovano + ")");
  EXPECT_TRUE(JeVeljavenOpis(Resitev().c_str(), Resitev().size()));
  std::string kopija = Resitev();
  EXPECT_EQ(Tocke(), 500 + OceniPomene(&zbirka_, kopija.data()));

  // A pending verb refuses; two members, a conjunction or phrase flag 64
  // leave it to the table.
  s_.deleznik = 9;
  EXPECT_EQ(p_->SprejmiBrezPovedka(&s_), 0);
  s_.deleznik = 0;
  s_.steviloClenov = 2;
  EXPECT_EQ(p_->SprejmiBrezPovedka(&s_), -1);
  s_.steviloClenov = 1;
  s_.veznaCrka = 'd';
  EXPECT_EQ(p_->SprejmiBrezPovedka(&s_), -1);
  s_.veznaCrka = 0;
  s_.zastaviceStavka = 64;
  EXPECT_EQ(p_->SprejmiBrezPovedka(&s_), -1);

  // An adverbial alone, but not "PDOy" nor with a closure count; an
  // interjection alone.
  Pocisti();
  s_.steviloClenov = 1;
  s_.pravila[7] = 1;
  Besedilo("(-PDOy:(-PRF:(-PRSo:[1])))");
  EXPECT_EQ(p_->SprejmiBrezPovedka(&s_), 0);
  Besedilo("(-PDOo:(-PRF:(-PRSo:[1])))");
  EXPECT_EQ(p_->SprejmiBrezPovedka(&s_), 2);
  s_.zaprtja = 1;
  EXPECT_EQ(p_->SprejmiBrezPovedka(&s_), 0);
  Pocisti();
  s_.steviloClenov = 1;
  s_.zveza = 0x80;
  Besedilo("(-MED:[0])");
  EXPECT_EQ(p_->SprejmiBrezPovedka(&s_), 2);
  EXPECT_EQ(Resitev(), "(-STC:(-MED:[0]))");
}

// ---- the Slovene decision table --------------------------------------------------------------

TEST_F(AcceptanceTest, SloveneLabelTable) {
  struct Primer {
    const char* ime;
    std::function<void(T_STANJE_ANALIZE&)> nastavi;
    const char* oznaka;  // null: refused
  };
  // Rule bytes: [0] role, [1] predicate mark, [2] A, [3] B, [4] C, [5] D, [6] negation.
  const std::vector<Primer> primeri = {
      {"z: predicate, form p", [](auto& s) { s.povratne = 0x80; s.pravila[1] = 1; s.vrstaPovedka = 3; },
       "(-STAg-n-zr-vt-------:"},
      {"z: predicate, other form", [](auto& s) { s.povratne = 0x80; s.pravila[1] = 1; s.vrstaPovedka = 1; },
       "(-STAg-n-zs-vt-------:"},
      {"z: no auxiliary", [](auto& s) { s.povratne = 0x80; s.pravila[3] = 2; }, nullptr},
      {"z: auxiliary and B 2", [](auto& s) { s.povratne = 0x80; s.pravila[2] = 1; s.pravila[3] = 2; s.vrstaPovedka = 3; },
       "(-STAg-npzr-tt-------:"},
      {"z: and e", [](auto& s) { s.povratne = 0x81; s.pravila[2] = 1; s.pravila[3] = 2; }, nullptr},
      {"A, B 1, C", [](auto& s) { s.pravila[2] = 1; s.pravila[3] = 1; s.pravila[4] = 2; s.vrstaPovedka = 1; },
       "(-STAg-nppe-vt-------:"},
      {"A, B 1, C, form p", [](auto& s) { s.pravila[2] = 1; s.pravila[3] = 1; s.pravila[4] = 2; s.vrstaPovedka = 3; },
       nullptr},
      {"A, B 1", [](auto& s) { s.pravila[2] = 2; s.pravila[3] = 1; s.vrstaPovedka = 3; }, "(-STAg-nppr-vt-------:"},
      {"A, B 1 with the b letter", [](auto& s) { s.pravila[2] = 2; s.pravila[3] = 1 | 0x40; s.vrstaPovedka = 1; },
       "(-STAg-nppp-vt-------:"},
      {"A 1, B 1, form g", [](auto& s) { s.pravila[2] = 1; s.pravila[3] = 1; s.vrstaPovedka = 4; },
       "(-STAg-npgs-vt-------:"},
      {"B 1 alone, a role", [](auto& s) { s.pravila[3] = 1; s.pravila[0] = 1; s.steviloClenov = 2; },
       "(-STAg-nbpp-vt-------:"},
      {"B 1 alone, no role", [](auto& s) { s.pravila[3] = 1; s.steviloClenov = 2; }, "(-STAg-n-pp-vt-------:"},
      {"B 1 alone, relative", [](auto& s) { s.pravila[3] = 1; s.pravila[0] = 1; s.oziralnaCrka = 'r'; s.steviloClenov = 2; },
       "(-STAg-n-pr-vt-------:"},
      {"B 1 alone, a question", [](auto& s) { s.pravila[3] = 1; s.vprasalnaCrka = 'p'; }, nullptr},
      {"A, B 2", [](auto& s) { s.pravila[2] = 1; s.pravila[3] = 2; s.vrstaPovedka = 1; }, "(-STAg-npps-tt-------:"},
      {"A, B 2 and e", [](auto& s) { s.pravila[2] = 1; s.pravila[3] = 2; s.povratne = 1; }, nullptr},
      {"B 2, a role", [](auto& s) { s.pravila[3] = 2; s.pravila[0] = 1; s.steviloClenov = 2; },
       "(-STAg-nbpp-tt-------:"},
      {"D 2", [](auto& s) { s.pravila[5] = 2; s.pravila[3] = 2; s.steviloClenov = 2; }, "(-STAg-npv--tt-------:"},
      {"finite verb: the general label", [](auto& s) { s.pravila[1] = 1; s.pravila[0] = 1; s.vrstaPovedka = 1; s.steviloClenov = 2; },
       "(-STAg-n-ps-vt-------:"},
      {"number and negation", [](auto& s) { s.pravila[2] = 1; s.pravila[3] = 2; s.zastaviceEnote = 2; s.pravila[6] = 1; },
       "(-STAg-nppsntn-------:"},
  };
  p_->samoOznaka = true;
  for (const Primer& pr : primeri) {
    SCOPED_TRACE(pr.ime);
    T_STANJE_ANALIZE s = s_;
    pr.nastavi(s);
    p_->oznake.clear();
    const std::int32_t r = p_->DopolniStavek(&s);
    if (!pr.oznaka) {
      EXPECT_EQ(r, 0);
      EXPECT_TRUE(p_->oznake.empty());
    } else {
      EXPECT_EQ(r, 7);
      ASSERT_EQ(p_->oznake.size(), 1u);
      EXPECT_EQ(p_->oznake[0], pr.oznaka);
    }
  }
}

// ---- the clause scorer -----------------------------------------------------------------------

TEST_F(AcceptanceTest, StoredReadingAndUnexpressedSubject) {
  // "Pridem." : the verb's first person singular gives the subject.
  Besedilo("(0PVD:(-GGL:[0]))");
  Povedek('e', 'm', 'p');
  s_.tocke = 1000;
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev(), "(=STAg-n-ps-vt-------:(0PVD:(-GGL:[0])),(1OSB:(-SFR:(-DSF:(-JED:(-NOZnemp:[0]))))))");
  EXPECT_TRUE(JeVeljavenOpis(Resitev().c_str(), Resitev().size()));
  EXPECT_EQ(Tocke(), 1000);

  // With a subject (role 1) none is added, and a question is type "v".
  s_.pravila[0] = 1;
  s_.vprasalnaCrka = 1;
  Besedilo("(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[0]))))),(0PVD:(-GGL:[1]))");
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev(), "(=STAv-n-ps-vt-------:(1OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[0]))))),(0PVD:(-GGL:[1])))");

  // A question cannot be a relative clause.
  s_.veznaCrka = 'r';
  EXPECT_EQ(Oceni(), 0);
}

TEST_F(AcceptanceTest, ConjunctionLetterAndItsGuard) {
  s_.pravila[0] = 1;
  s_.veznaCrka = 'd';
  Povedek('e', 'm', 't');
  // "da" as "(-VEZodd:" gives its last letter.
  Besedilo("(-VEZoda:[0]),(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[1]))))),(0PVD:(-GGL:[2]))");
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev().substr(0, 8), "(=STAdan");
  // No "(-VEZ" at all, or one at the text's end: the letter stays "-".
  Besedilo("(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[1]))))),(0PVD:(-GGL:[2]))");
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev().substr(0, 8), "(=STAd-n");
  Besedilo("(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[1]))))),(0PVD:(-GGL:[2])),(-VEZo:[3])");
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev().substr(0, 8), "(=STAd-n");
}

TEST_F(AcceptanceTest, NounPhrasesAgreeingWithTheVerb) {
  s_.pravila[0] = 1;
  Povedek('e', 'm', 't');
  const std::string osb = "(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[0]))))),(0PVD:(-GGL:[1]))";
  Besedilo(osb + ",(-PDOo:(-SFR:(-DSF:(-JED:(-OSZnemt:[2]))))),(-PDOo:(-SFR:(-DSF:(-JED:(-OSZnzmt:[3])))))");
  ASSERT_EQ(Oceni(), 1);
  const std::string r = Resitev();
  // The subject's own stays, the agreeing one is marked, the other is not.
  EXPECT_NE(r.find("(1OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[0]"), std::string::npos) << r;
  EXPECT_NE(r.find("(-OSZnemt;[2]"), std::string::npos) << r;
  EXPECT_NE(r.find("(-OSZnzmt:[3]"), std::string::npos) << r;
  EXPECT_TRUE(JeVeljavenOpis(r.c_str(), r.size()));
}

TEST_F(AcceptanceTest, FunctionDigitsAndTheirRejections) {
  s_.pravila[0] = 1;
  Povedek('e', 'm', 't');
  const std::string osb = "(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[0]))))),(0PVD:(-GGL:[1]))";
  const std::string np = "(-SFR:(-DSF:(-JED:(-OSZnzet:[2]))))";
  Besedilo(osb + ",(-PR4:" + np + "),(-PR3:(-SFR:(-DSF:(-JED:(-OSZnzet:[3])))))");
  ASSERT_EQ(Oceni(), 1);
  EXPECT_NE(Resitev().find("(2PR4:"), std::string::npos);
  EXPECT_NE(Resitev().find("(3PR3:"), std::string::npos);
  // A genitive object needs negation; under it an accusative is marked.
  Besedilo(osb + ",(-PR2:" + np + ")");
  EXPECT_EQ(Oceni(), 0);
  s_.pravila[6] = 1;
  ASSERT_EQ(Oceni(), 1);
  EXPECT_NE(Resitev().find("(2PR2:"), std::string::npos);
  Besedilo(osb + ",(-PR4:" + np + ")");
  ASSERT_EQ(Oceni(), 1);
  EXPECT_NE(Resitev().find("(2PR4;"), std::string::npos);
  s_.pravila[6] = 0;
  // Locative adverbials of letter "l" or "y" refuse; two members of one
  // digit must both be noun phrases.
  Besedilo(osb + ",(-PDOl:(-PRF:(-PRSo:[2])))");
  EXPECT_EQ(Oceni(), 0);
  Besedilo(osb + ",(-PR4:" + np + "),(-PRD:(-ZBR:()))");
  EXPECT_EQ(Oceni(), 0);
  // A relative clause needs its pronoun's function ("ki mu ..."), which
  // goes into letter 6 of the label.
  s_.veznaCrka = 'r';
  s_.pravila[0] = 0;
  Besedilo("(-VEZorr:[0]),(0PVD:(-GGL:[1])),(-PR3:(-SFR:(-DSF:(-JED:(-OSZnzet:[3])))))");
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev().substr(0, 8), "(=STAr3n");
  Besedilo("(-VEZorr:[0]),(0PVD:(-GGL:[1])),(-PR3:(-SFR:(-DSF:(-JED:(-SAMe:[3])))))");
  EXPECT_EQ(Oceni(), 0);
}

TEST_F(AcceptanceTest, GovernmentFrameSlots) {
  s_.pravila[0] = 1;
  Povedek('e', 'm', 't');
  const std::string osb = "(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[0]))))),(0PVD:(-GGL:[1]))";
  const std::string pr4 = ",(-PR4:(-SFR:(-DSF:(-JED:(-OSZnzet:[2])))))";
  // Subject (kind 1) and one required object slot 2 of kind 5.
  OkvirA({{1, 1, 0}, {2, 5, 0}});
  Besedilo(osb + pr4);
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev().find("ZBR"), std::string::npos);
  // Two objects for the one slot.
  Besedilo(osb + pr4 + pr4);
  EXPECT_EQ(Oceni(), 0);
  // No object: the slot gets a placeholder and costs 1,000,000.
  Besedilo(osb);
  s_.tocke = 0;
  ASSERT_EQ(Oceni(), 1);
  EXPECT_NE(Resitev().find(",(2PR4:(-ZBR:()))"), std::string::npos) << Resitev();
  EXPECT_EQ(Tocke(), -1000000);
  // An optional slot is left alone.
  OkvirA({{1, 1, 0}, {2, 5, 1}});
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev().find("ZBR"), std::string::npos);
  // A subject slot that is not the first rejects the unexpressed subject.
  s_.pravila[0] = 0;
  OkvirA({{2, 5, 0}, {1, 1, 0}});
  Besedilo("(0PVD:(-GGL:[1]))" + pr4);
  EXPECT_EQ(Oceni(), 0);
  // A verb without a subject slot gets none and wants the third person
  // neuter singular ("Dežuje.").
  OkvirA({{0, 3, 1}});
  Povedek('e', 's', 't');
  Besedilo("(0PVD:(-GGL:[1]))");
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev().find("OSB"), std::string::npos);
  Povedek('e', 'm', 't');
  EXPECT_EQ(Oceni(), 0);
}

TEST_F(AcceptanceTest, ReflexiveAndQuestionMarks) {
  s_.pravila[0] = 1;
  Povedek('e', 'm', 't');
  const std::string osb = "(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[0]))))),(0PVD:(-GGL:[1]))";
  Besedilo(osb + ",(*PVD:(-GSE:[2]))");
  // "se" with a verb whose frame is not reflexive: a passive (level "t").
  OkvirA({{1, 1, 0}, {2, 5, 0}});
  s_.povratne = 1;
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev().substr(0, 22), "(=STAg-n-ps-tt-------:");
  // A reflexive verb keeps it; a verb that must be reflexive requires it.
  OkvirA({{1, 1, 0}}, 8);
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev().substr(0, 22), "(=STAg-n-ps-vt-------:");
  s_.povratne = 0;
  EXPECT_EQ(Oceni(), 0);
  // After a clause with "LYR": a question whose answer the next clause
  // asks for gains 100,000,000; an indirect question needs its
  // interrogative word, and a clause that is a question by its word order
  // alone gains nothing (", kot mnogi mislijo" is no question).
  const struct {
    int red, crka;
    std::string besedilo;
    std::int64_t tocke;
  } vprasanja[] = {
      {2, 0, osb, 100000000},
      {0, 1, osb, 0},
      {0, 1, "(-PDO-:(-PRF:(-VPRro:[3]))),(0PVD:(-GGL:[1]))", 11000000},
  };
  for (const auto& v : vprasanja) {
    Pocisti();
    s_.pravila[0] = 1;
    s_.vrstniRed = static_cast<std::uint8_t>(v.red);
    s_.vprasalnaCrka = static_cast<std::uint8_t>(v.crka);
    s_.zahteve = 8;
    Besedilo(v.besedilo);
    ASSERT_EQ(Oceni(), 1) << v.besedilo;
    EXPECT_EQ(Tocke(), v.tocke) << v.besedilo;
    EXPECT_EQ(Resitev()[7], v.tocke ? 'o' : 'n') << v.besedilo;
  }
}

// A nominative complement ("PR1", or a predicative "POD" of the pattern
// rule) needs a verb whose government names it, when the clause's verb
// has one: "Če želite spremeniti geslo" is no "geslo" in the nominative.
TEST_F(AcceptanceTest, NominativeComplementNeedsItsSlot) {
  s_.pravila[0] = 1;
  Povedek('e', 'm', 't');
  const std::string osb = "(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[0]))))),(0PVD:(-GGL:[1]))";
  for (const char* clen : {",(-PR1:(-SFR:(-DSF:(-JED:(-SAMe:[2])))))", ",(-POD:(-PFR:(-DPF:(-PRVo:[2]))))"}) {
    Besedilo(osb + clen);
    OkvirA({{1, 1, 0}, {2, 5, 1}});
    EXPECT_EQ(Oceni(), 0) << clen;
    OkvirA({{1, 1, 0}, {2, 2, 1}});
    EXPECT_EQ(Oceni(), 1) << clen;
    // A verb without a government is not judged.
    p_->m_pStavki[0].okvirA = {};
    s_.okvirKopiran = 0;
    EXPECT_EQ(Oceni(), 1) << clen;
  }
}

// The scorer keeps what it found in the text of the reading before (the
// search's readings share their beginnings): each answer must be the one a
// fresh parser gives, whatever came before. The texts share beginnings that
// end inside a label, are cut short, and gain or lose the members checked.
TEST_F(AcceptanceTest, EachReadingIsScoredAsByAFreshParser) {
  const std::string osb = "(-OSB:(-SFR:(-DSF:(-JED:(-OSZnemt:[0]))))),(0PVD:(-GGL:[1]))";
  const std::string np = "(-SFR:(-DSF:(-JED:(-OSZnzet:[2]))))";
  const std::vector<std::string> besedila = {
      osb + ",(-PR1:(-SFR:(-DSF:(-JED:(-SAMe:[2])))))",
      osb + ",(-PR4:" + np + ")",
      osb,
      osb + ",(-PR1:(-SFR:(-DSF:(-JED:(-SAMe:[2])))))",
      osb + ",(-POD:(-PFR:(-DPF:(-PRVo:[2]))))",
      osb + ",(-PR4:" + np + "),(-PR3:(-SFR:(-DSF:(-JED:(-OSZnzet:[3])))))",
      osb + ",(-PR4:" + np + "),(-PDOl:(-PRF:(-PRSo:[3])))",
      osb + ",(-PR4:" + np + ")",
      // A member with a special entry refuses; one before the change keeps
      // its answer, one cut short at the end may close in the next text.
      osb + ",(-CLNi:[2]),(-PR4:" + np + ")",
      osb + ",(-CLNi:[2]),(-PR3:" + np + ")",
      osb + ",(-CLNa:[2]),(-PR3:" + np + ")",
      osb + ",(-CLNa:[2]),(-PDOo:(-PRF:(-PRSo:[3]",
      osb + ",(-CLNa:[2]),(-PDOo:(-PRF:(-PRSo:[3])))",
      osb + ",(-CLNa:[2]),(-PDOo:(-PRF:(-PRSo:[3]))),(-CLNi:[4])",
      osb + ",(-PDOo:(-PRF:(-PRSo:[3]",
      osb + ",(-PDOo:(-PRF:(-PRSo:[3]),(-CLNi:[4])))",
      "(-VEZoda:[0]),(0PVD:(-GGL:[1])),(-PDL:" + np + ")",
      "(-VEZodd:[0]),(0PVD:(-GGL:[1]))",
      "(-VEZo",
      "",
  };
  auto oceni = [&](const std::string& t) {
    s_.pravila[0] = 1;
    s_.veznaCrka = t.rfind("(-VEZ", 0) == 0 ? 'd' : 0;
    Povedek('e', 'm', 't');
    OkvirA({{1, 1, 0}, {2, 5, 1}});
    Besedilo(t);
    const std::int32_t odgovor = Oceni();
    return std::to_string(odgovor) + " " + (odgovor ? Resitev() : "");
  };
  const std::vector<std::string> zapored = VrstaKotSveze(besedila, oceni);
  // The texts chosen reach both answers.
  EXPECT_EQ(zapored[0][0], '0');
  EXPECT_EQ(zapored[1][0], '1');
  EXPECT_EQ(zapored[8][0], '0');
  EXPECT_EQ(zapored[10][0], '1');
  EXPECT_EQ(zapored[15][0], '0');
}

// The count of nodes left open (step 12) is taken from the members' walk
// where the steps before changed only letters: a ")" too many before the
// member the walk resumes at, a value the members leave open that the
// unexpressed subject's positions close, a node left open, a "]" the
// subject's agreement letters replace.
TEST_F(AcceptanceTest, OpenNodesAreCountedAsByAFreshParser) {
  const std::string glagol = "(0PVD:(-GGL:[1]))";
  const std::vector<std::string> besedila = {
      glagol,
      glagol + "),(-PR3:[2])",
      glagol + "),(-PR3:[2]),(-PDOo:[3])",
      glagol + ",(-PR3:[2",
      glagol + ",(-PR3:[2]",
      glagol + ",(-PR3:(-SFR:[2])",
      glagol + ",(-PR3:(-SFR:[2]),(-PDOo:[3])",
      glagol + ",(-PR3:(-SFR:[2]),(-PDOo:[3]))",
      glagol + ",(-PR3:(-SFR:[2]),(-PDOo:[3])))",
      glagol,
      // The subject's letters written over the "]" of a short label.
      "(-OSB:(-SFR:(-DSF:(-JED:(-STS:[0]))))," + glagol,
      "(-OSB:(-SFR:(-DSF:(-JED:(-STSmet:[0]))))," + glagol,
  };
  auto oceni = [&](const std::string& t) {
    s_.pravila[0] = t.rfind("(-OSB:", 0) == 0 ? 1 : 0;  // else the scorer adds a subject
    Povedek('e', 'm', 't');
    OkvirA({{1, 1, 0}, {3, 4, 1}});
    Besedilo(t);
    const std::int32_t odgovor = Oceni();
    return std::to_string(odgovor) + " " + (odgovor ? Resitev() : "");
  };
  const std::vector<std::string> zapored = VrstaKotSveze(besedila, oceni);
  // A ")" too many refuses; so does a value the subject's positions close
  // (the count then runs below 0); a node left open is closed.
  EXPECT_EQ(zapored[0][0], '1');
  EXPECT_EQ(zapored[1][0], '0');
  EXPECT_EQ(zapored[3][0], '0');
  EXPECT_EQ(zapored[4][0], '1');
  EXPECT_EQ(zapored[8][0], '0');
  EXPECT_EQ(zapored[10][0], '0');
  EXPECT_EQ(zapored[11][0], '1');
}

TEST_F(AcceptanceTest, OpenInterrogativeSubjectIsClosed) {
  s_.pravila[0] = 1;
  s_.vprasalnaCrka = 0;
  Besedilo("(-OSB:(-VPRom:[0]),(0PVD:(-GGL:[1]))");
  ASSERT_EQ(Oceni(), 1);
  EXPECT_EQ(Resitev(), "(=STAg-n-ps-vt-------:(1OSB:(-VPRom:[0]),(0PVD:(-GGL:[1]))))");
  EXPECT_TRUE(JeVeljavenOpis(Resitev().c_str(), Resitev().size()));
}

// ---- the pattern rule ------------------------------------------------------------------------

class PatternRuleTest : public AcceptanceTest {
 protected:
  void SetUp() override {
    AcceptanceTest::SetUp();
    p_->konec = [this](T_STANJE_ANALIZE* s) {
      konci_.push_back({std::string(s->besedilo, s->dolzina), *s});
      return 0;
    };
  }
  // A stored phrase over words [0, 2) with this text and agreement.
  T_FRAZA Fraza(const std::string& besedilo, const char* ujemanje, std::int16_t oklepaji = 0) {
    T_FRAZA f{};
    f.zacetek = 0;
    f.konec = 2;
    f.besedilo = p_->m_UporabljenoZnakov;
    std::memcpy(p_->m_pZnaki + f.besedilo, besedilo.c_str(), besedilo.size() + 1);
    p_->m_UporabljenoZnakov += static_cast<std::int32_t>(besedilo.size()) + 1;
    std::memset(f.ujemanje, '-', sizeof f.ujemanje);
    std::memcpy(f.ujemanje, ujemanje, std::strlen(ujemanje));
    std::memset(f.zunanjeUjemanje, '-', sizeof f.zunanjeUjemanje);
    f.oklepaji = oklepaji;
    return f;
  }
  std::vector<std::string> Besedila() const {
    std::vector<std::string> v;
    for (const auto& k : konci_) v.push_back(k.first);
    return v;
  }
  void Uporabi(const T_FRAZA& f) {
    konci_.clear();
    p_->m_KorakiStavkov = 0;
    p_->DodajVzorcniClen(0, 4, &s_, &f);
  }
  std::vector<std::pair<std::string, T_STANJE_ANALIZE>> konci_;
};

TEST_F(PatternRuleTest, NounPhraseAsSubjectOrObject) {
  const std::string np = "(-SFR:(-DSF:(-JED:(-OSZnemt:[0]";
  // A complete nominative phrase: subject or predicative nominative.
  T_FRAZA f = Fraza(np, "m-i", 4);
  f.skupina = 0x01;
  f.samostalniske = 0x02;
  Uporabi(f);
  ASSERT_EQ(konci_.size(), 2u);
  EXPECT_EQ(konci_[0].first, "(-OSB:" + np + ")))))");
  EXPECT_EQ(konci_[0].second.pravila[0], 4);
  EXPECT_EQ(konci_[0].second.ujemanje[0], 'm');
  EXPECT_EQ(konci_[0].second.steviloClenov, 1);
  EXPECT_EQ(konci_[1].first, "(-PR1:" + np + ")))))");
  EXPECT_EQ(konci_[1].second.zastaviceStavka, 1);
  // Accusative: an object, which sets its flag; the flag byte may block it.
  std::memcpy(p_->m_pZnaki + f.besedilo, np.c_str(), np.size());
  f.ujemanje[2] = 't';
  Uporabi(f);
  // An object first makes the reading end twice, the second time as a
  // question.
  ASSERT_EQ(konci_.size(), 2u);
  EXPECT_EQ(konci_[0].first, "(-PR4:" + np + ")))))");
  EXPECT_EQ(konci_[0].second.zastaviceStavka, 8);
  EXPECT_EQ(konci_[0].second.vprasalnaCrka, 0);
  EXPECT_EQ(konci_[1].second.vprasalnaCrka, 1);
  s_.odprteVloge = 8;
  Uporabi(f);
  EXPECT_TRUE(konci_.empty());
  s_.odprteVloge = 0;
  // Dative, genitive; members already in the text get a ",".
  Besedilo("(0PVD:(-GGL:[3]))");
  s_.steviloClenov = 1;
  f.ujemanje[2] = 'd';
  Uporabi(f);
  ASSERT_EQ(konci_.size(), 1u);
  EXPECT_EQ(konci_[0].first, "(0PVD:(-GGL:[3])),(-PR3:" + np + ")))))");
  EXPECT_EQ(konci_[0].second.vrstniRed, 0);
  // A phrase that is not complete takes no noun role.
  f.samostalniske = 0;
  Uporabi(f);
  EXPECT_TRUE(konci_.empty());
}

TEST_F(PatternRuleTest, LiteralDateAndRequirements) {
  const std::string datum = "(-PDOc:(-XLEa:{a,a03,ad,a-2005}[0,1,2]))";
  T_FRAZA f = Fraza(datum, "");
  f.koncano = 1;
  Uporabi(f);
  ASSERT_EQ(Besedila(), std::vector<std::string>{datum});
  EXPECT_EQ(konci_[0].second.pravila[7], 1);  // an adverbial member
  // Requirement 1: only the clause's first member.
  f.vrsta = 1;
  s_.steviloClenov = 1;
  Besedilo("(0PVD:(-GGL:[3]))");
  Uporabi(f);
  EXPECT_TRUE(konci_.empty());
  // A text that would pass 4998 characters adds nothing.
  f.vrsta = 0;
  Besedilo("(0PVD:(-GGL:[3]))" + std::string(4998 - 17 - 1 - datum.size() + 1, ' '));
  Uporabi(f);
  EXPECT_TRUE(konci_.empty());
  Besedilo("(0PVD:(-GGL:[3]))" + std::string(4998 - 17 - 1 - datum.size(), ' '));
  Uporabi(f);
  ASSERT_EQ(konci_.size(), 1u);
  EXPECT_EQ(konci_[0].first.size(), 4998u);
}

TEST_F(PatternRuleTest, PrepositionalPhraseBySenseKinds) {
  // "v hiši" with the preposition's senses 0x41 (place "k"), 0x42 (time
  // "c"), 0x43 (place again) and 0x44 (left out, "x").
  zbirka_.Znacilka(0x41, 'k', 0);
  zbirka_.Znacilka(0x42, 'c', 0);
  zbirka_.Znacilka(0x43, 'k', 0);
  zbirka_.Znacilka(0x44, 'x', 0);
  const std::string pp = "(-PZV:(-PRE:{a;41,42,43,44}[0]),(-SFR:(-DSF:(-JED:(-SAMe:[1]))";
  T_FRAZA f = Fraza(pp, "--m", 3);
  f.skupina = 0x01 | 0x08;
  f.samostalniske = 0x02;
  Uporabi(f);
  ASSERT_EQ(Besedila(), (std::vector<std::string>{
                            "(-PDOk:(-PZV:(-PRE:{a;41,43}[0]),(-SFR:(-DSF:(-JED:(-SAMe:[1]))))))",
                            "(-PDOc:(-PZV:(-PRE:{a;42}[0]),(-SFR:(-DSF:(-JED:(-SAMe:[1]))))))"}));
  for (const std::string& t : Besedila()) EXPECT_TRUE(JeVeljavenOpis(t.c_str(), t.size())) << t;
}
// Noun phrases of time: an accusative one of a calendar noun, and a
// genitive one with a determiner or adjective, are adverbials of time; the
// unit of a time noun by its pattern (0x800) gives nothing else, as the
// common noun's unit over the same words gives the objects and subjects.
TEST_F(PatternRuleTest, NounPhrasesOfTime) {
  const std::string tistega = "(-SFR:(-DSF:(-PFR:(-DPF:(-PRVo:{1;}[0]))),(-JED:(-SAMe:{2;}[1]";
  const std::string dne = "(-SFR:(-DSF:(-JED:(-SAMe:{2;}[1]";
  const std::string konec = ")))))";
  struct Primer {
    const char* ime;
    const std::string& besedilo;
    char sklon;
    std::uint16_t zastavice;
    std::vector<std::string> clenovi;
  };
  const std::vector<Primer> primeri = {
      {"genitive with a determiner, pattern unit", tistega, 'r', 0x02 | 0x180 | 0x800, {"(-PDOc:" + tistega + konec}},
      {"genitive with a determiner, by senses", tistega, 'r', 0x02 | 0x180,
       {"(-PDOc:" + tistega + konec, "(-PR2:" + tistega + konec}},
      {"bare genitive, pattern unit", dne, 'r', 0x02 | 0x180 | 0x800, {}},
      {"bare genitive, by senses", dne, 'r', 0x02 | 0x180, {"(-PR2:" + dne + konec}},
      // A month's bare genitive is an adverbial too ("Volitve bodo junija.").
      {"bare genitive of a month", dne, 'r', 0x02 | 0x180 | 0x800 | 0x1000, {"(-PDOc:" + dne + konec}},
      {"genitive of a common noun", tistega, 'r', 0x02, {"(-PR2:" + tistega + konec}},
      {"accusative, pattern unit", dne, 't', 0x02 | 0x180 | 0x800, {"(-PDOc:" + dne + konec}},
      {"nominative, pattern unit", tistega, 'i', 0x02 | 0x180 | 0x800, {}},
      {"phrase not complete", tistega, 'r', 0x180 | 0x800, {}},
  };
  for (const Primer& pr : primeri) {
    Pocisti();
    T_FRAZA f = Fraza(pr.besedilo, "m-", 4);
    f.ujemanje[2] = pr.sklon;
    f.skupina = 0x01;
    f.samostalniske = pr.zastavice;
    Uporabi(f);
    std::vector<std::string> clenovi;
    for (const std::string& t : Besedila()) {
      if (clenovi.empty() || clenovi.back() != t) clenovi.push_back(t);
    }
    EXPECT_EQ(clenovi, pr.clenovi) << pr.ime;
    for (const std::string& t : clenovi) EXPECT_TRUE(JeVeljavenOpis(t.c_str(), t.size())) << pr.ime << ": " << t;
  }
}
}  // namespace
