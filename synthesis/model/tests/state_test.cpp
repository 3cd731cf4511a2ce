// The state's defaults, its copy and its update rules; the sentence.
#include "synthesis/model/state.h"

#include <gtest/gtest.h>

#include "synthesis/model/element_text.h"
#include "synthesis/model/phonemes.h"

namespace {

// Every member described, to compare states whole.
std::string Opis(const RLyrStanjeElementov& s) {
  std::string o;
  for (const RLyrElement* e :
       {static_cast<const RLyrElement*>(&s.Polozaj), static_cast<const RLyrElement*>(&s.Crkovanje),
        static_cast<const RLyrElement*>(&s.BeriLocila), static_cast<const RLyrElement*>(&s.Jezik),
        static_cast<const RLyrElement*>(&s.Poudarek), static_cast<const RLyrElement*>(&s.Hitrost),
        static_cast<const RLyrElement*>(&s.Glasnost), static_cast<const RLyrElement*>(&s.Ton),
        static_cast<const RLyrElement*>(&s.Izgovarjava),
        static_cast<const RLyrElement*>(&s.BesednaVrsta),
        static_cast<const RLyrElement*>(&s.Stavek), static_cast<const RLyrElement*>(&s.Beseda),
        static_cast<const RLyrElement*>(&s.Locilo), static_cast<const RLyrElement*>(&s.Zlog),
        static_cast<const RLyrElement*>(&s.Fonem)}) {
    o += OpisiElement(*e) + "\n";
  }
  return o;
}

RLyrElBeseda Beseda() {
  RLyrElBeseda w(u"mama", 4, 10, 14);
  w.Analiza = 9;
  KopirajOznako(w.Oznaka, "Sozei");
  w.Oblika.Nastavi(u"m\u00E1|ma");
  const T_LYRFONEM f[] = {FON_m, FON_a_N, FON_m, FON_a};
  w.Fonemi.Nastavi(f, 4);
  w.VirOblike = VIR_LEKSIKON;
  w.VirFonemov = VIR_OBVESTILNIK;
  return w;
}

TEST(RLyrStanjeElementov, Defaults) {
  RLyrStanjeElementov s;
  EXPECT_EQ(s.Hitrost.Faktor, 1.0f);
  EXPECT_EQ(s.Glasnost.Faktor, 1.0f);
  EXPECT_EQ(s.Ton.Sredina, 1.0f);
  EXPECT_EQ(s.Ton.Razpon, 1.0f);
  EXPECT_STREQ(s.BesednaVrsta.Oznaka, "-------------------");
  EXPECT_STREQ(s.Beseda.Oznaka, "-------------------");
  EXPECT_EQ(s.Locilo.Razred, 255);
  EXPECT_EQ(s.Fonem.Fonem, 128u);
  EXPECT_EQ(s.Crkovanje.Vklopljen, 0);
  EXPECT_TRUE(s.Izgovarjava.Fonemi.Prazen());
}

TEST(RLyrStanjeElementov, PosodobiRecordsEachKindInItsMember) {
  RLyrStanjeElementov s;
  const T_LYRFONEM kode[] = {FON_k, FON_a, FON_t};
  RLyrElHitrost h(2.0f, 1, 2);
  RLyrElGlasnost g(0.5f, 2, 3);
  RLyrElTon t(1.5f, 0.8f, 3, 4);
  RLyrElCrkovanje c(1, 4, 5);
  RLyrElBeriLocila b(1, 5, 6);
  RLyrElPoudarek p(1, 6, 7);
  RLyrElJezik j(0x424, 7, 8);
  RLyrElIzgovarjava i(kode, 3, 8, 9);
  RLyrElBesednaVrsta v("S", 9, 10);
  RLyrElStavek st(1, 10, 10);
  RLyrElLocilo l(u"?", 1, 4, 11, 12);
  RLyrElZlog z(12, 13);
  RLyrElFonem f(FON_a, 100.0f, 60.0f, 13, 14);
  for (const RLyrElement* e : std::initializer_list<const RLyrElement*>{
           &h, &g, &t, &c, &b, &p, &j, &i, &v, &st, &l, &z, &f}) {
    s.Posodobi(e);
    EXPECT_EQ(s.Polozaj.Zacetek, e->Zacetek);
    EXPECT_EQ(s.Polozaj.Konec, e->Konec);
  }
  EXPECT_EQ(OpisiElement(s.Hitrost), OpisiElement(h));
  EXPECT_EQ(OpisiElement(s.Glasnost), OpisiElement(g));
  EXPECT_EQ(OpisiElement(s.Ton), OpisiElement(t));
  EXPECT_EQ(OpisiElement(s.Crkovanje), OpisiElement(c));
  EXPECT_EQ(OpisiElement(s.BeriLocila), OpisiElement(b));
  EXPECT_EQ(OpisiElement(s.Poudarek), OpisiElement(p));
  EXPECT_EQ(OpisiElement(s.Jezik), OpisiElement(j));
  EXPECT_EQ(OpisiElement(s.Izgovarjava), OpisiElement(i));
  EXPECT_EQ(OpisiElement(s.BesednaVrsta), OpisiElement(v));
  EXPECT_EQ(OpisiElement(s.Stavek), OpisiElement(st));
  EXPECT_EQ(OpisiElement(s.Locilo), OpisiElement(l));
  EXPECT_EQ(OpisiElement(s.Zlog), OpisiElement(z));
  EXPECT_EQ(OpisiElement(s.Fonem), OpisiElement(f));
}

TEST(RLyrStanjeElementov, OtherElementsMoveOnlyThePosition) {
  RLyrStanjeElementov s;
  const std::string pred = Opis(s);
  RLyrElPremor premor(100.0f, 5, 5);
  RLyrElZaznamek zaznamek(u"x", 1, 6, 6);
  RLyrElBesedilo besedilo(u"abc", 3, 7, 10);
  RLyrElZvokFonema zvok(80.0f, 11, 12);
  for (const RLyrElement* e : std::initializer_list<const RLyrElement*>{
           &premor, &zaznamek, &besedilo, &zvok}) {
    s.Posodobi(e);
    EXPECT_EQ(s.Polozaj.Zacetek, e->Zacetek);
  }
  RLyrStanjeElementov nov;
  nov.Posodobi(&zvok);
  EXPECT_EQ(Opis(s), Opis(nov));
  s.Posodobi(nullptr);
  EXPECT_EQ(Opis(s), Opis(nov));
  EXPECT_NE(Opis(s), pred);
}

// Classes of the caller's own: one derived from a member's class is
// recorded in that member, one derived only from the element moves the
// position; the same on the second meeting, when the class is remembered.
class PosebenFonem : public RLyrElFonem {
 public:
  using RLyrElFonem::RLyrElFonem;
};
class PosebnaOznaka : public RLyrElement {
 public:
  using RLyrElement::RLyrElement;
};

TEST(RLyrStanjeElementov, DerivedClassesGoWhereTheirBaseGoes) {
  for (int krog = 0; krog < 2; ++krog) {
    RLyrStanjeElementov s;
    PosebenFonem f(FON_t, 90.0f, 50.0f, 3, 4);
    s.Posodobi(&f);
    EXPECT_EQ(OpisiElement(s.Fonem), OpisiElement(RLyrElFonem(FON_t, 90.0f, 50.0f, 3, 4)));
    PosebnaOznaka o(5, 6);
    RLyrStanjeElementov pricakovano;
    pricakovano.Kopiraj(s);
    pricakovano.Polozaj = RLyrElement(5, 6);
    s.Posodobi(&o);
    EXPECT_EQ(Opis(s), Opis(pricakovano));
  }
}

TEST(RLyrStanjeElementov, AWordIsRecordedWithoutItsForm) {
  RLyrStanjeElementov s;
  s.Beseda.Oblika.Nastavi(u"prej");
  s.Beseda.VirOblike = VIR_PRETVORBA;
  const RLyrElBeseda w = Beseda();
  s.Posodobi(&w);
  EXPECT_EQ(s.Beseda.Besedilo.Pogled(), u"mama");
  EXPECT_EQ(s.Beseda.Analiza, 9);
  EXPECT_STREQ(s.Beseda.Oznaka, "Sozei");
  EXPECT_EQ(s.Beseda.Fonemi.Dolzina(), 4u);
  EXPECT_EQ(s.Beseda.VirFonemov, VIR_OBVESTILNIK);
  EXPECT_EQ(s.Beseda.Oblika.Pogled(), u"prej");
  EXPECT_EQ(s.Beseda.VirOblike, VIR_PRETVORBA);
  EXPECT_EQ(s.Beseda.Zacetek, 10u);
}

TEST(RLyrStanjeElementov, KopirajAndPonastavi) {
  RLyrStanjeElementov a;
  const T_LYRFONEM kode[] = {FON_k, FON_a, FON_t};
  RLyrElIzgovarjava i(kode, 3, 1, 1);
  const RLyrElBeseda w = Beseda();
  RLyrElHitrost h(3.0f, 2, 2);
  a.Posodobi(&i);
  a.Posodobi(&w);
  a.Posodobi(&h);
  a.Beseda.Oblika.Nastavi(u"oblika");
  RLyrStanjeElementov b;
  b.Beseda.Oblika.Nastavi(u"ostane");
  b.Kopiraj(a);
  ASSERT_EQ(b.Izgovarjava.Fonemi.Dolzina(), 3u);
  EXPECT_EQ(b.Izgovarjava.Fonemi[2], FON_t);
  EXPECT_EQ(b.Izgovarjava.Fonemi[3], 0u);
  EXPECT_EQ(b.Beseda.Oblika.Pogled(), u"ostane");
  b.Beseda.Oblika.Nastavi(u"oblika");
  EXPECT_EQ(Opis(b), Opis(a));
  b.Ponastavi();
  EXPECT_EQ(Opis(b), Opis(RLyrStanjeElementov()));
}

TEST(RLyrPoved, OwnsItsElements) {
  auto* p = new RLyrPoved;
  p->Elementi.DodajElement(new RLyrElBeseda(u"a", 1, 0, 1));
  p->Elementi.DodajElement(new RLyrElLocilo(u".", 1, 3, 1, 2));
  EXPECT_STREQ(p->Stanje.BesednaVrsta.Oznaka, "-------------------");
  delete p;  // the sanitizer checks that both elements went with it
}

}  // namespace
