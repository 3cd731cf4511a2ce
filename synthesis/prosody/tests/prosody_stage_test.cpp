// The prosody stage's frame: loading the block, the sentence tables, word
// classes, the step order with progress and cancellation, pause elements,
// and blocks that are zeroed or hold values that are not numbers.
#include "synthesis/prosody/prosody_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "synthesis/prosody/tests/prosody_fixture.h"

namespace {

using namespace prozodija_test;

TEST(ProzodijaOdpri, LoadsTheBlockOfTheFile) {
  RLyrStProzodija s;
  Model m = Model::Nevtralen();
  m.F(mp::kReferencnoTrajanje, 321.0f).U8(mp::kIntonacija, 1);
  ASSERT_EQ(Nalozi(s, m), REZ_V_REDU);
  EXPECT_EQ(std::memcmp(s.Model, m.b, LYR_VELIKOST_MODELA), 0);

  // A file without "PRO" zeroes the block.
  RLyrPisecGlasa p;
  p.DodajFormat(16000);
  const std::string ime = ::testing::TempDir() + "lyr_prosody_nopro_" + std::to_string(::getpid()) + ".lyr";
  ASSERT_EQ(p.Zapisi(plat::Utf16FromUtf8(ime).c_str()), REZ_V_REDU);
  s.Pot.Nastavi(plat::Utf16FromUtf8(ime).c_str());
  EXPECT_EQ(s.Odpri(), LYR_NI_GLASOVNIH_PODATKOV);
  EXPECT_EQ(s.Model[mp::kIntonacija], 0);
  std::remove(ime.c_str());

  // A missing file is the open's error.
  s.Pot.Nastavi(u"/nonexistent/Lyrovec.lyr");
  EXPECT_TRUE(JeNapaka(s.Odpri()));
}

// A block that holds what no voice means (bytes of 0xFF read as NaN, a
// negative duration or pause) refuses the voice; the zeros a short block
// leaves do not.
TEST(ProzodijaOdpri, RefusesABlockWithValuesOutOfRange) {
  struct Primer {
    const char* ime;
    std::size_t odmik;
    float vrednost;
    T_REZULTAT rezultat;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Primer primeri[] = {
      {"rate scale NaN", mp::kHitrost, nan, LYR_POKVARJENI_GLASOVNI_PODATKI},
      {"duration infinite", mp::Zapis(7) + mp::kZapisTrajanja, std::numeric_limits<float>::infinity(),
       LYR_POKVARJENI_GLASOVNI_PODATKI},
      {"pitch negative", mp::Zapis(3) + mp::kZapisVisine + 8, -100.0f, LYR_POKVARJENI_GLASOVNI_PODATKI},
      {"pause negative", mp::kPremori + 4 * 2, -1.0f, LYR_POKVARJENI_GLASOVNI_PODATKI},
      {"contour NaN", mp::kKonture + 20, nan, LYR_POKVARJENI_GLASOVNI_PODATKI},
      {"rate scale 0", mp::kHitrost, 0.0f, REZ_V_REDU},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    RLyrStProzodija s;
    Model m = Model::Nevtralen();
    m.F(p.odmik, p.vrednost).U8(mp::kIntonacija, 1);
    EXPECT_EQ(Nalozi(s, m), p.rezultat);
    if (p.rezultat != REZ_V_REDU) {
      EXPECT_EQ(s.Model[mp::kIntonacija], 0) << "the block is zeroed";
    }
  }
  // The 0xFF bytes of a damaged copy.
  RLyrStProzodija s;
  Model m = Model::Nevtralen();
  std::memset(m.b, 0xFF, 504);
  EXPECT_EQ(Nalozi(s, m), LYR_POKVARJENI_GLASOVNI_PODATKI);
}

TEST(ProzodijaTabele, SyllablesWordsAndDomains) {
  // v "@ + m | "e: s t O (a preposition joins the next word), a syllable
  // of consonants only taking in the next, a word ending at a comma on a
  // syllable without a vowel, a second clause.
  Poved p;
  p.Stavek().Besedo("v \"@", "Dpet").Besedo("m | \"e: s | t O");
  p.Dodaj(new RLyrElHitrost(1.5f, 0, 0)).Dodaj(new RLyrElTon(1.2f, 0.8f, 0, 0));
  p.Dodaj(new RLyrElPoudarek(1, 0, 0)).Besedo("p s | \"i: | s t");
  p.Locilo(2).Stavek().Besedo("k r | t", "Rsn").Locilo(3);

  RLyrStProzodija s;
  ASSERT_EQ(s.NastaviVhod(&p.p, nullptr), REZ_V_REDU);
  ASSERT_EQ(s.ZgradiTabele(), REZ_V_REDU);

  struct Z { std::uint64_t prvi, konec; std::int64_t jedro; int naglasen; };
  const Z zlogi[] = {
      {0, 2, 1, 1},     // v "@
      {2, 5, 3, 1},     // m "e: s (m has no vowel: taken into the next)
      {5, 7, 6, 0},     // t O
      {7, 10, 9, 1},    // p s "i:
      {10, 12, -1, 0},  // s t, closed by the comma without a nucleus
      {12, 13, -1, 0},  // the comma's pause
      {13, 15, 14, 0},  // k r: without a vowel r is the nucleus
      {15, 16, -1, 0},  // t, closed by the full stop
      {16, 17, -1, 0},  // the full stop's pause
  };
  ASSERT_EQ(s.Zlogi.Stevilo(), std::size(zlogi));
  for (std::size_t i = 0; i < std::size(zlogi); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.Zlogi[i].Prvi, zlogi[i].prvi);
    EXPECT_EQ(s.Zlogi[i].Konec, zlogi[i].konec);
    EXPECT_EQ(s.Zlogi[i].Jedro, zlogi[i].jedro);
    EXPECT_EQ(s.Zlogi[i].Naglasen, zlogi[i].naglasen);
  }
  ASSERT_EQ(s.Fonemi.Stevilo(), 17u);

  ASSERT_EQ(s.Besede.Stevilo(), 5u);
  const T_LYRPROBESEDA& vMesto = s.Besede[0];
  EXPECT_EQ(vMesto.Prvi, 0u);
  EXPECT_EQ(vMesto.Konec, 3u);
  EXPECT_EQ(vMesto.Naglaseni, 1);  // the later stressed syllable
  EXPECT_STREQ(vMesto.Oznaka, "Sometn");
  const T_LYRPROBESEDA& psist = s.Besede[1];
  EXPECT_EQ(psist.Naglaseni, 3);
  EXPECT_FLOAT_EQ(psist.Hitrost, 1.5f);
  EXPECT_FLOAT_EQ(psist.Ton, 1.2f);
  EXPECT_FLOAT_EQ(psist.Razpon, 0.8f);
  EXPECT_EQ(psist.Poudarek, 1);
  EXPECT_EQ(s.Besede[2].RazredLocila, 2);
  EXPECT_FLOAT_EQ(s.Besede[2].Hitrost, 1.5f);
  EXPECT_FLOAT_EQ(s.Besede[2].Ton, 1.0f);
  EXPECT_EQ(s.Besede[2].Poudarek, 0);

  // Flags: sentence and domain ends up to the first and last real word.
  struct B { int zp, zo, ko, kp; };
  const B zastavice[] = {{1, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 1, 1, 1}, {0, 0, 1, 1}};
  for (std::size_t i = 0; i < std::size(zastavice); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.Besede[i].ZacetekPovedi, zastavice[i].zp);
    EXPECT_EQ(s.Besede[i].ZacetekObmocja, zastavice[i].zo);
    EXPECT_EQ(s.Besede[i].KonecObmocja, zastavice[i].ko);
    EXPECT_EQ(s.Besede[i].KonecPovedi, zastavice[i].kp);
  }
  ASSERT_EQ(s.Obmocja.Stevilo(), 2u);
  EXPECT_EQ(s.Obmocja[0].Prvi, 0u);
  EXPECT_EQ(s.Obmocja[0].Konec, 3u);
  EXPECT_EQ(s.Obmocja[1].Prvi, 3u);
  EXPECT_EQ(s.Obmocja[1].Konec, 5u);
}

TEST(ProzodijaTabele, MarksOpeningAClauseEndTheClauseBefore) {
  // The analyser's clause marker stands before the comma that ends the
  // clause before it; a clause of marks only is left empty.
  Poved p;
  p.Stavek().Besedo("m \"a").Stavek().Locilo(2).Besedo("t \"a").Stavek().Locilo(11).Stavek().Locilo(3);
  RLyrStProzodija s;
  ASSERT_EQ(s.NastaviVhod(&p.p, nullptr), REZ_V_REDU);
  ASSERT_EQ(s.ZgradiTabele(), REZ_V_REDU);
  ASSERT_EQ(s.Obmocja.Stevilo(), 4u);
  const std::uint64_t meje[][2] = {{0, 2}, {2, 4}, {4, 5}, {5, 5}};
  for (std::size_t d = 0; d < 4; ++d) {
    EXPECT_EQ(s.Obmocja[d].Prvi, meje[d][0]) << d;
    EXPECT_EQ(s.Obmocja[d].Konec, meje[d][1]) << d;
  }
  EXPECT_EQ(TipKonture(&s.Besede[1]), 2);
  EXPECT_EQ(s.Besede[1].KonecObmocja, 1);
  EXPECT_EQ(s.Besede[2].ZacetekObmocja, 1);
}

TEST(ProzodijaTabele, ClassesAndAccentTypesByMode) {
  // ma | "a: (class 2, long stressed vowel, open syllable),
  // "a | ma (class 1, short, open), "a m | ma (class 1, closed),
  // ma | ma | "a | ma (four syllables, class 1, open).
  struct Primer {
    const char* zapis;
    int razred;
    int tipi[6];  // accent modes 0 to 5
  };
  const Primer primeri[] = {
      {"m a | \"a:", 2, {1, 1, 1, 2, 1, 0}},
      {"\"a | m a", 1, {2, 1, 1, 2, 1, 0}},
      {"\"a m | m a", 1, {2, 2, 1, 2, 2, 0}},
      {"m a | m a | \"a m | m a", 1, {2, 2, 1, 2, 1, 0}},
      {"m a | m a", 1, {2, 2, 1, 2, 2, 0}},  // no stress
  };
  for (const Primer& pr : primeri) {
    for (BYTE nacin = 0; nacin < 6; ++nacin) {
      SCOPED_TRACE(std::string(pr.zapis) + " mode " + std::to_string(nacin));
      Poved p;
      p.Stavek().Besedo(pr.zapis);
      RLyrStProzodija s;
      s.Model[mp::kNacinNaglasa] = nacin;
      ASSERT_EQ(s.NastaviVhod(&p.p, nullptr), REZ_V_REDU);
      ASSERT_EQ(s.ZgradiTabele(), REZ_V_REDU);
      ASSERT_EQ(s.RazvrstiBesede(), REZ_V_REDU);
      EXPECT_EQ(s.Besede[0].Razred, pr.razred);
      EXPECT_EQ(s.Besede[0].TipNaglasa, pr.tipi[nacin]);
    }
  }
}

TEST(ProzodijaPremori, APauseBecomesPunctuationSyllableAndPausePhoneme) {
  Poved p;
  p.Stavek().Besedo("m \"a:");
  p.Dodaj(new RLyrElPremor(250.0f, 7, 9)).Besedo("t a");
  p.Dodaj(new RLyrElPremor(1e30f, 10, 10));
  p.Dodaj(new RLyrElPremor(std::numeric_limits<float>::quiet_NaN(), 11, 11));
  RLyrStProzodija s;
  ASSERT_EQ(s.NastaviVhod(&p.p, nullptr), REZ_V_REDU);
  ASSERT_EQ(s.PretvoriPremore(), REZ_V_REDU);

  std::vector<RLyrElement*> el;
  for (auto* n = p.p.Elementi.Prvi(); n; n = n->Naslednji) el.push_back(n->Vrednost);
  ASSERT_EQ(el.size(), 18u);
  auto* l = dynamic_cast<RLyrElLocilo*>(el[5]);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Razred, 1);
  EXPECT_EQ(l->Besedilo.Dolzina(), 0u);
  EXPECT_EQ(l->Zacetek, 7u);
  EXPECT_EQ(l->Konec, 9u);
  EXPECT_NE(dynamic_cast<RLyrElZlog*>(el[6]), nullptr);
  auto* f = dynamic_cast<RLyrElFonem*>(el[7]);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Fonem, FON_PREMOR);
  EXPECT_FLOAT_EQ(f->Trajanje, 250.0f);
  EXPECT_EQ(f->Visina, 0.0f);
  EXPECT_EQ(f->Zacetek, 7u);
  // Lengths from outside stay bounded.
  EXPECT_FLOAT_EQ(dynamic_cast<RLyrElFonem*>(el[14])->Trajanje, LYR_NAJDALJSE_TRAJANJE);
  EXPECT_EQ(dynamic_cast<RLyrElFonem*>(el[17])->Trajanje, 0.0f);
  for (RLyrElement* e : el) EXPECT_EQ(dynamic_cast<RLyrElPremor*>(e), nullptr);
}

// A sentence with a bit of everything the steps treat.
void Primer(Poved& p) {
  p.Stavek().Besedo("v \"@", "Dpet").Besedo("m | \"e: s | t O").Locilo(2);
  p.Dodaj(new RLyrElHitrost(3.0f, 0, 0)).Dodaj(new RLyrElPoudarek(1, 0, 0));
  p.Stavek().Besedo("k \"a j", "Zv").Besedo("d \"E | l a S").Locilo(4);
  p.Dodaj(new RLyrElPremor(300.0f, 0, 0));
}

TEST(ProzodijaObdelaj, ElevenStepsOfProgressWhateverTheContourSelect) {
  for (BYTE izbira : {0, 1, 2, 3}) {
    SCOPED_TRACE(izbira);
    Poved p;
    Primer(p);
    Obvestilnik o;
    RLyrStProzodija s;
    s.Model[mp::kIntonacija] = izbira;
    ASSERT_EQ(s.NastaviVhod(&p.p, &o), REZ_V_REDU);
    ASSERT_EQ(s.Obdelaj(), REZ_V_REDU);
    EXPECT_EQ(o.od, 0);
    EXPECT_EQ(o.do_, 11);
    ASSERT_EQ(o.polozaji.size(), 12u);
    for (LONGLONG i = 0; i < 12; ++i) EXPECT_EQ(o.polozaji[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(s.Fonemi.Stevilo(), 0u);  // tables freed
    EXPECT_EQ(s.Trenutni, nullptr);
  }
}

TEST(ProzodijaObdelaj, StopsWhenTheNotifierAsks) {
  // Stop at every question in turn: each ends with the cancel code and
  // the progress stops where the step was.
  Poved p0;
  Primer(p0);
  Obvestilnik vsi;
  {
    RLyrStProzodija s;
    s.Model[mp::kIntonacija] = 1;
    ASSERT_EQ(s.NastaviVhod(&p0.p, &vsi), REZ_V_REDU);
    ASSERT_EQ(s.Obdelaj(), REZ_V_REDU);
  }
  for (long n = 0; n < vsi.vprasanj; ++n) {
    SCOPED_TRACE(n);
    Poved p;
    Primer(p);
    Obvestilnik o;
    o.dovoljeno = n;
    RLyrStProzodija s;
    s.Model[mp::kIntonacija] = 1;
    ASSERT_EQ(s.NastaviVhod(&p.p, &o), REZ_V_REDU);
    EXPECT_EQ(s.Obdelaj(), LYR_PREKINJENO);
    EXPECT_LT(o.polozaji.back(), 11);
    EXPECT_EQ(s.Zlogi.Stevilo(), 0u);
  }
}

// Every duration and pitch a block can give is a finite number within the
// bounds, whatever the block holds.
void PreveriMeje(RLyrPoved& p) {
  for (RLyrElFonem* f : Fonemi(p)) {
    EXPECT_TRUE(std::isfinite(f->Trajanje));
    EXPECT_GE(f->Trajanje, 0.0f);
    EXPECT_LE(f->Trajanje, LYR_NAJDALJSE_TRAJANJE);
    EXPECT_TRUE(std::isfinite(f->Visina));
    EXPECT_GE(f->Visina, 0.0f);
    EXPECT_LE(f->Visina, LYR_NAJVISJI_TON);
  }
}

TEST(ProzodijaObdelaj, ZeroedAndNonFiniteBlocksGiveBoundedValues) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<std::pair<std::string, Model>> bloki;
  bloki.push_back({"zeroed", Model{}});
  for (float v : {nan, inf, -inf, 1e30f, -1.0f, 0.0f}) {
    // Every float field v, the modes on, records of plain values.
    Model m;
    for (std::size_t o = 0; o + 4 <= LYR_VELIKOST_MODELA; o += 4) m.F(o, v);
    for (std::size_t o : {mp::kNacinTrajanj, mp::kNacinNaglasa, mp::kIntonacija}) m.U8(o, 1);
    m.F(mp::kEksponent, v).F(mp::kUtez, v).F(mp::kReferencnoTrajanje, v);
    for (std::size_t o = mp::kKonture; o < mp::kKonture + 120; o += 4) m.F(o, v);
    for (std::size_t o = mp::kPolozajniToni; o < mp::kPolozajniToni + 36; o += 4) m.F(o, v);
    for (std::size_t o = mp::kMejeTona; o < mp::kMejeTona + 16; o += 4) m.F(o, v);
    bloki.push_back({"every field " + std::to_string(v), m});
  }
  {
    // Huge minimums and offsets; a rate scale of 0.
    Model m = Model::Nevtralen();
    m.Zapisi(0xFFFFFFFFu, {80, 90, 100, 110}, {100, 110, 120, 130}).F(mp::kHitrost, 0.0f);
    for (std::size_t o = mp::kNaglasi; o < mp::kNaglasi + 44; o += 4) m.I(o, INT32_MAX);
    m.I(mp::kKoncniNaglas, INT32_MIN).U8(mp::kNacinTrajanj, 0).U8(mp::kIntonacija, 1);
    bloki.push_back({"huge", m});
  }
  std::mt19937 g(7);
  for (int i = 0; i < 20; ++i) {
    Model m;
    for (BYTE& b : m.b) b = static_cast<BYTE>(g());
    m.U8(mp::kIntonacija, 1).U8(mp::kNacinTrajanj, static_cast<BYTE>(i % 3));
    bloki.push_back({"random " + std::to_string(i), m});
  }
  for (auto& [ime, m] : bloki) {
    SCOPED_TRACE(ime);
    for (float hitrost : {1.0f, 0.0f, nan, inf, 1e-30f}) {
      Poved p;
      Primer(p);
      RLyrObvestilnik o;
      o.Hitrost.Faktor = hitrost;
      RLyrStProzodija s;
      std::memcpy(s.Model, m.b, LYR_VELIKOST_MODELA);
      ASSERT_EQ(s.NastaviVhod(&p.p, &o), REZ_V_REDU);
      ASSERT_EQ(s.Obdelaj(), REZ_V_REDU);
      PreveriMeje(p.p);
    }
  }
}

TEST(ProzodijaObdelaj, ElementsOutsideWordsAndOddCodesAreSafe) {
  // Phonemes before any syllable or word, a code without a record, a
  // punctuation mark without its pause, class 255 and 99 punctuation, an
  // empty clause, a word without phonemes.
  Poved p;
  p.Fonem(FON_a).Zlog().Fonem(FON_m).Stavek().Stavek();
  p.Dodaj(new RLyrElLocilo(u"x", 1, 99, 0, 1)).Dodaj(new RLyrElLocilo(u"x", 1, 255, 0, 1));
  p.Besedo("m \"a").Fonem(128).Fonem(0).Beseda().Locilo(3);
  Model m = Model::Nevtralen();
  m.Zapisi(10, {50, 60, 70, 80}, {100, 110, 120, 130}).U8(mp::kIntonacija, 1).U8(mp::kNacinTrajanj, 1);
  RLyrStProzodija s;
  std::memcpy(s.Model, m.b, LYR_VELIKOST_MODELA);
  ASSERT_EQ(s.NastaviVhod(&p.p, nullptr), REZ_V_REDU);
  ASSERT_EQ(s.Obdelaj(), REZ_V_REDU);
  PreveriMeje(p.p);
}

}  // namespace
