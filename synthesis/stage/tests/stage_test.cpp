// The walk of a sentence: range and positions reported, cancellation, a
// failing element, elements replaced during the walk; reset and open.
#include "synthesis/stage/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "synthesis/model/element_text.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

// Records what a stage reports; asks to stop at the given stop question.
struct Zapisnik : RLyrObvestilnik {
  void NastaviObseg(LONGLONG min, LONGLONG max) override {
    obseg = std::to_string(min) + ".." + std::to_string(max);
  }
  void NastaviPolozaj(LONGLONG p) override { polozaji.push_back(p); }
  bool JePrekinjeno() override { return ++vprasanj == ustaviPri; }

  std::string obseg;
  std::vector<LONGLONG> polozaji;
  int vprasanj = 0;
  int ustaviPri = 0;  // 0: never
};

void NapolniPoved(RLyrPoved& p) {
  p.Elementi.DodajElement(new RLyrElBeseda(u"Dober", 5, 0, 5));
  p.Elementi.DodajElement(new RLyrElLocilo(u",", 1, 2, 5, 6));
  p.Elementi.DodajElement(new RLyrElBeseda(u"dan!!", 5, 7, 12));
}

std::vector<std::string> Opisi(const RLyrSeznamElementov& s) {
  std::vector<std::string> v;
  for (auto* n = s.Prvi(); n; n = n->Naslednji) v.push_back(OpisiElement(*n->Vrednost));
  return v;
}

TEST(Obdelaj, ReportsTheRangeAndEveryElementsPositions) {
  RLyrPoved p;
  NapolniPoved(p);
  RLyrStopnja s;
  Zapisnik z;
  ASSERT_EQ(s.NastaviVhod(&p, &z), REZ_V_REDU);
  EXPECT_EQ(s.Obdelaj(), REZ_V_REDU);
  EXPECT_EQ(z.obseg, "0..12");
  EXPECT_EQ(z.polozaji, (std::vector<LONGLONG>{0, 5, 5, 6, 7, 12}));
  EXPECT_EQ(s.Trenutni, nullptr);
  // The state has seen every element.
  EXPECT_EQ(s.Stanje.Polozaj.Konec, 12u);
  EXPECT_EQ(s.Stanje.Beseda.Besedilo.Pogled(), u"dan!!");
  EXPECT_EQ(s.Stanje.Locilo.Razred, 2);
}

TEST(Obdelaj, EmptySentenceAndNoNotifier) {
  RLyrPoved prazna;
  RLyrStopnja s;
  Zapisnik z;
  s.NastaviVhod(&prazna, &z);
  EXPECT_EQ(s.Obdelaj(), REZ_V_REDU);
  EXPECT_EQ(z.obseg, "0..0");
  EXPECT_TRUE(z.polozaji.empty());

  RLyrPoved p;
  NapolniPoved(p);
  s.NastaviVhod(&p, nullptr);
  EXPECT_EQ(s.Obdelaj(), REZ_V_REDU);
  EXPECT_EQ(s.Stanje.Polozaj.Konec, 12u);
  EXPECT_EQ(s.NastaviVhod(nullptr, nullptr), NAP_NEVELJAVEN_PARAMETER);
}

TEST(Obdelaj, CancelsBeforeAnElementAndLeavesTheRestAsItWas) {
  for (int ustavi : {1, 2, 3}) {
    RLyrPoved p;
    NapolniPoved(p);
    const auto pred = Opisi(p.Elementi);
    RLyrStopnja s;
    Zapisnik z;
    z.ustaviPri = ustavi;
    s.NastaviVhod(&p, &z);
    EXPECT_EQ(s.Obdelaj(), LYR_PREKINJENO);
    EXPECT_EQ(Opisi(p.Elementi), pred);
    // Each element handled reported its start and end; the stopped one
    // only its start.
    EXPECT_EQ(z.polozaji.size(), static_cast<std::size_t>(2 * (ustavi - 1) + 1));
    ASSERT_NE(s.Trenutni, nullptr);
  }
}

// A stage that turns every word into a syllable marker and fails at "dan!!".
struct Menjalec : RLyrStopnja {
  T_REZULTAT ObdelajElement() override {
    auto* w = dynamic_cast<RLyrElBeseda*>(Trenutni->Vrednost);
    if (w && w->Besedilo.Pogled() == u"dan!!" && napakaPri) return NAP_BRANJE;
    if (!w) return RLyrStopnja::ObdelajElement();
    T_VOZEL* naslednji = Trenutni->Naslednji;
    Elementi->Izloci(Trenutni);
    RLyrElement* zlog = new RLyrElZlog(w->Zacetek, w->Konec);
    Elementi->VstaviElementPred(zlog, naslednji);
    Stanje.Posodobi(zlog);
    delete w;
    Trenutni = naslednji;
    return REZ_V_REDU;
  }
  bool napakaPri = false;
};

TEST(Obdelaj, OverridesReplaceElementsAndFailuresStopTheWalk) {
  RLyrPoved p;
  NapolniPoved(p);
  Menjalec m;
  Zapisnik z;
  m.NastaviVhod(&p, &z);
  EXPECT_EQ(m.Obdelaj(), REZ_V_REDU);
  EXPECT_EQ(Opisi(p.Elementi),
            (std::vector<std::string>{"Zlog 0-5", "Locilo 5-6 \",\" razred=2", "Zlog 7-12"}));
  EXPECT_EQ(z.polozaji, (std::vector<LONGLONG>{0, 5, 5, 6, 7, 12}));

  RLyrPoved q;
  NapolniPoved(q);
  m.napakaPri = true;
  z.polozaji.clear();
  m.NastaviVhod(&q, &z);
  EXPECT_EQ(m.Obdelaj(), NAP_BRANJE);
  // The failing element's end is not reported.
  EXPECT_EQ(z.polozaji, (std::vector<LONGLONG>{0, 5, 5, 6, 7}));
}

TEST(RLyrStopnja, PonastaviAndTheStartState) {
  RLyrPoved p;
  NapolniPoved(p);
  p.Stanje.Hitrost.Faktor = 2.0f;
  RLyrStopnja s;
  RLyrObvestilnik n;
  s.NastaviVhod(&p, &n);
  EXPECT_EQ(s.Stanje.Hitrost.Faktor, 2.0f);
  EXPECT_EQ(s.Trenutni, p.Elementi.Prvi());
  EXPECT_EQ(s.Obdelaj(), REZ_V_REDU);
  EXPECT_EQ(s.Ponastavi(), REZ_V_REDU);
  EXPECT_EQ(s.Trenutni, nullptr);
  EXPECT_EQ(s.Elementi, nullptr);
  EXPECT_EQ(s.Obvestilnik, nullptr);
  EXPECT_EQ(s.Stanje.Hitrost.Faktor, 1.0f);
  EXPECT_EQ(OpisiElement(s.Stanje.Beseda), OpisiElement(RLyrStanjeElementov().Beseda));
  EXPECT_EQ(s.Odpri(), REZ_V_REDU);
  EXPECT_EQ(s.Zapri(), REZ_V_REDU);
}

TEST(RLyrStopnjaZbr, OpenWithoutTheLanguageLibraryFails) {
  RLyrStopnjaZbr s;
  EXPECT_TRUE(JeNapaka(s.Odpri()));
  EXPECT_EQ(s.Zbirka, nullptr);
  EXPECT_EQ(s.Zapri(), REZ_V_REDU);
}

}  // namespace
