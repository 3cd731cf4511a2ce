// Deep copies of every element class, also when memory runs out part way;
// the tag copy; the owning list and its copies.
#include "synthesis/model/elements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fault_injection.h"
#include "synthesis/model/element_text.h"
#include "synthesis/model/notifier.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

const T_LYRFONEM kKode[] = {FON_m, FON_a_N, FON_MEJA_ZLOGA, FON_m, FON_a};

// One filled element of every class.
std::vector<std::unique_ptr<RLyrElement>> VsiRazredi() {
  std::vector<std::unique_ptr<RLyrElement>> v;
  auto zapis = std::make_unique<RLyrElZvocniZapis>(1, 2);
  zapis->Vzorci.Dodaj(-5);
  zapis->Vzorci.Dodaj(300);
  v.push_back(std::move(zapis));
  auto zvok = std::make_unique<RLyrElZvokFonema>(123.5f, 3, 4);
  for (int i = 0; i < 200; ++i) zvok->Vzorci.Dodaj(static_cast<T_LYRVZOREC16M>(i * 7));
  zvok->Tocke.Dodaj(10);
  zvok->Tocke.Dodaj(133);
  v.push_back(std::move(zvok));
  v.push_back(std::make_unique<RLyrElFonem>(FON_a_ND, 110.0f, 85.0f, 5, 6));
  v.push_back(std::make_unique<RLyrElZlog>(6, 7));
  v.push_back(std::make_unique<RLyrElStavek>(1, 8, 8));
  v.push_back(std::make_unique<RLyrElBesednaVrsta>("Sozei", 9, 9));
  v.push_back(std::make_unique<RLyrElIzgovarjava>(kKode, 5, 10, 10));
  v.push_back(std::make_unique<RLyrElTon>(1.25f, 0.5f, 11, 11));
  v.push_back(std::make_unique<RLyrElGlasnost>(0.75f, 12, 12));
  v.push_back(std::make_unique<RLyrElHitrost>(1.5f, 13, 13));
  v.push_back(std::make_unique<RLyrElJezik>(0x424, 14, 14));
  v.push_back(std::make_unique<RLyrElPremor>(250.0f, 15, 15));
  v.push_back(std::make_unique<RLyrElAktiven>(1, 16, 16));
  v.push_back(std::make_unique<RLyrElPoudarek>(1, 17, 17));
  v.push_back(std::make_unique<RLyrElBeriLocila>(0, 18, 18));
  v.push_back(std::make_unique<RLyrElCrkovanje>(1, 19, 19));
  auto blok = std::make_unique<RLyrElBinBlok>(20, 20);
  const BYTE bajti[] = {1, 2, 3, 250};
  blok->Blok.Pisi(bajti, sizeof bajti);
  blok->Blok.Premakni(1, 0);
  v.push_back(std::move(blok));
  v.push_back(std::make_unique<RLyrElZaznamek>(u"oznaka ena", 10, 21, 21));
  v.push_back(std::make_unique<RLyrElBesedilo>(u"Dober dan.", 10, 22, 32));
  v.push_back(std::make_unique<RLyrElLocilo>(u",", 1, 2, 33, 34));
  auto beseda = std::make_unique<RLyrElBeseda>(u"mama", 4, 35, 39);
  beseda->Analiza = 4711;
  KopirajOznako(beseda->Oznaka, "Sozei");
  beseda->Oblika.Nastavi(u"m\u00E1|ma");
  beseda->Fonemi.Nastavi(kKode, 5);
  beseda->VirOblike = VIR_LEKSIKON;
  beseda->VirFonemov = VIR_NAGLASI;
  v.push_back(std::move(beseda));
  return v;
}

TEST(Podvoji, EveryClassCopiesEveryFieldDeeply) {
  auto elementi = VsiRazredi();
  ASSERT_EQ(elementi.size(), 21u);
  for (auto& e : elementi) {
    const std::string opis = OpisiElement(*e);
    std::unique_ptr<RLyrElement> kopija(e->Podvoji());
    ASSERT_NE(kopija, nullptr) << opis;
    EXPECT_EQ(typeid(*kopija), typeid(*e)) << opis;
    // The original goes first: a copy that shared a buffer would read
    // freed memory under the sanitizer.
    e.reset();
    EXPECT_EQ(OpisiElement(*kopija), opis);
  }
}

TEST(Podvoji, RunningOutOfMemoryGivesNullNeverAHalfCopy) {
  for (auto& e : VsiRazredi()) {
    const std::string opis = OpisiElement(*e);
    // Each allocation of the copy fails in turn until one copy succeeds.
    for (int preskok = 0;; ++preskok) {
      ASSERT_LT(preskok, 10) << opis;
      plat::test::FailNextAllocation(preskok);
      std::unique_ptr<RLyrElement> kopija(e->Podvoji());
      // A fault still armed fires within preskok + 1 more calls.
      bool cakajoc = false;
      for (int i = 0; i <= preskok && !cakajoc; ++i) {
        cakajoc = plat::detail::TakeFault(plat::CallKind::Allocate);
      }
      plat::test::ClearFaults();
      const bool sprozeno = !cakajoc;
      if (kopija) {
        EXPECT_EQ(OpisiElement(*kopija), opis);
        if (sprozeno) continue;  // the fault hit something the copy could do without
        break;
      }
      EXPECT_TRUE(sprozeno) << opis;
    }
  }
}

TEST(RLyrElBesednaVrsta, TagIsAlwaysTerminated) {
  // 20 bytes without a NUL: the 19 first are kept.
  const char dolga[20] = {'S', 'o', 'z', 'e', 'i', 'x', 'x', 'x', 'x', 'x',
                          'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'Q'};
  RLyrElBesednaVrsta v(dolga, 0, 0);
  EXPECT_EQ(std::strlen(v.Oznaka), 19u);
  EXPECT_EQ(std::string(v.Oznaka), std::string(dolga, 19));
  RLyrElBesednaVrsta kratka("S", 0, 0);
  EXPECT_STREQ(kratka.Oznaka, "S");
  EXPECT_EQ(kratka.Oznaka[19], 0);
  RLyrElBesednaVrsta brez(nullptr, 0, 0);
  EXPECT_STREQ(brez.Oznaka, "-------------------");
}

TEST(RLyrElIzgovarjava, CopiesUpToCountOrFirstZero) {
  const T_LYRFONEM kode[] = {FON_k, FON_a, 0, FON_t};
  EXPECT_EQ(RLyrElIzgovarjava(kode, 4, 0, 0).Fonemi.Dolzina(), 2u);
  EXPECT_EQ(RLyrElIzgovarjava(kode, 1, 0, 0).Fonemi.Dolzina(), 1u);
  EXPECT_EQ(RLyrElIzgovarjava(nullptr, 4, 0, 0).Fonemi.Dolzina(), 0u);
}

TEST(JeOznakaRimskegaStevila, KFirstAndRSixth) {
  EXPECT_TRUE(JeOznakaRimskegaStevila("Kgz--r-------------"));
  EXPECT_FALSE(JeOznakaRimskegaStevila("Kgz--a-------------"));
  EXPECT_FALSE(JeOznakaRimskegaStevila("Sgz--r-------------"));
  EXPECT_FALSE(JeOznakaRimskegaStevila("K"));
  EXPECT_FALSE(JeOznakaRimskegaStevila(nullptr));
}

// Counts its own deletions, to see who owns it.
struct Stevec : RLyrElement {
  explicit Stevec(int* izbrisani) : m_Izbrisani(izbrisani) {}
  ~Stevec() override { ++*m_Izbrisani; }
  int* m_Izbrisani;
};

TEST(RLyrSeznamElementov, OwnsItsElements) {
  int izbrisani = 0;
  {
    RLyrSeznamElementov s;
    auto* prvi = s.DodajElement(new Stevec(&izbrisani));
    auto* drugi = s.DodajElement(new Stevec(&izbrisani));
    s.DodajElement(new Stevec(&izbrisani));
    s.Odstrani(prvi);
    EXPECT_EQ(izbrisani, 1);
    // Taken out first, the element outlives its node.
    RLyrElement* ziv = s.Izloci(drugi);
    EXPECT_EQ(izbrisani, 1);
    EXPECT_EQ(s.Stevilo(), 1u);
    delete ziv;
    EXPECT_EQ(izbrisani, 2);
    s.DodajElement(new Stevec(&izbrisani));
  }
  EXPECT_EQ(izbrisani, 4);  // the destructor deleted the last two
}

TEST(RLyrSeznamElementov, InsertsBeforeAndAfter) {
  RLyrSeznamElementov s;
  auto* b = s.DodajElement(new RLyrElZlog(2, 2));
  s.VstaviElementPred(new RLyrElZlog(1, 1), b);
  s.VstaviElementZa(new RLyrElZlog(3, 3), b);
  s.VstaviElementZa(new RLyrElZlog(4, 4), nullptr);
  std::vector<std::uint64_t> z;
  for (auto* v = s.Prvi(); v; v = v->Naslednji) z.push_back(v->Vrednost->Zacetek);
  EXPECT_EQ(z, (std::vector<std::uint64_t>{1, 2, 3, 4}));
  // No node: the element is deleted, not leaked.
  plat::test::FailNextAllocation();
  RLyrSeznamElementov prazen;
  EXPECT_EQ(prazen.DodajElement(new RLyrElZlog(5, 5)), nullptr);
  plat::test::ClearFaults();
}

TEST(DodajKopije, AppendsCopiesInOrder) {
  RLyrSeznamElementov izvor, cilj;
  EXPECT_EQ(cilj.DodajKopije(izvor), REZ_V_REDU);
  EXPECT_TRUE(cilj.Prazen());
  for (auto& e : VsiRazredi()) izvor.DodajElement(e.release());
  cilj.DodajElement(new RLyrElZlog(0, 0));
  ASSERT_EQ(cilj.DodajKopije(izvor), REZ_V_REDU);
  ASSERT_EQ(cilj.Stevilo(), 22u);
  auto* c = cilj.Prvi()->Naslednji;
  for (auto* i = izvor.Prvi(); i; i = i->Naslednji, c = c->Naslednji) {
    EXPECT_NE(c->Vrednost, i->Vrednost);
    EXPECT_EQ(OpisiElement(*c->Vrednost), OpisiElement(*i->Vrednost));
  }
}

TEST(DodajKopije, OutOfMemoryIsReportedAndNothingIsHalfAppended) {
  RLyrSeznamElementov izvor;
  for (auto& e : VsiRazredi()) izvor.DodajElement(e.release());
  for (int preskok : {0, 1, 5, 20, 40}) {
    RLyrSeznamElementov cilj;
    cilj.DodajElement(new RLyrElZlog(0, 0));
    plat::test::FailNextAllocation(preskok);
    const T_REZULTAT r = cilj.DodajKopije(izvor);
    plat::test::ClearFaults();
    if (r == REZ_V_REDU) {
      EXPECT_EQ(cilj.Stevilo(), 22u);
    } else {
      EXPECT_EQ(r, LYR_NAPAKA_POMNILNIK);
      EXPECT_EQ(cilj.Stevilo(), 1u) << preskok;
    }
    for (auto* v = cilj.Prvi(); v; v = v->Naslednji) EXPECT_NE(v->Vrednost, nullptr);
  }
}

TEST(RLyrElBeseda, EmptyWordAndNotifierLookUps) {
  RLyrElBeseda w(u"miza", 4, 3, 7);
  EXPECT_EQ(w.Besedilo.Pogled(), u"miza");
  EXPECT_EQ(w.Analiza, 0);
  EXPECT_STREQ(w.Oznaka, "-------------------");
  EXPECT_TRUE(w.Oblika.Prazen());
  EXPECT_TRUE(w.Fonemi.Prazen());
  // The base notifier has no entry: nothing changes.
  RLyrObvestilnik n;
  EXPECT_EQ(w.PoisciObliko(&n), LYR_NI_VNOSA);
  EXPECT_EQ(w.PoisciFoneme(&n), LYR_NI_VNOSA);
  EXPECT_EQ(w.VirOblike, VIR_NI);
  EXPECT_EQ(w.VirFonemov, VIR_NI);
  EXPECT_EQ(n.Hitrost.Faktor, 1.0f);
  EXPECT_EQ(n.Glasnost.Faktor, 1.0f);
  EXPECT_EQ(n.Frekvenca, 16000u);
}

// A notifier that knows every word.
struct Slovar : RLyrObvestilnik {
  T_REZULTAT DajObliko(RNizU& o, const char16_t*, std::uint64_t, const char* oznaka) override {
    zadnjaOznaka = oznaka;
    o.Nastavi(u"m\u00EDza");
    return REZ_V_REDU;
  }
  T_REZULTAT DajFoneme(RNizF& f, const char16_t*, std::uint64_t, const char*) override {
    f.Nastavi(kKode, 2);
    return REZ_V_REDU;
  }
  std::string zadnjaOznaka;
};

TEST(RLyrElBeseda, WordOfAnAnalysisTakesTheNotifiersAnswers) {
  Slovar n;
  // Without a lexicon collection the tag stays open and no entry text is
  // read; the notifier answers both.
  RLyrElBeseda w(nullptr, 17, 0xFFFFFFFFu, 5, &n, u"miza", 4, 0, 4);
  EXPECT_EQ(w.Analiza, 17);
  EXPECT_STREQ(w.Oznaka, "-------------------");
  EXPECT_EQ(n.zadnjaOznaka, "-------------------");
  EXPECT_EQ(w.Oblika.Pogled(), u"m\u00EDza");
  EXPECT_EQ(w.VirOblike, VIR_OBVESTILNIK);
  EXPECT_EQ(w.Fonemi.Dolzina(), 2u);
  EXPECT_EQ(w.VirFonemov, VIR_OBVESTILNIK);
}

}  // namespace
