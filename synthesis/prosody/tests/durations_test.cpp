// The duration steps over hand-built model blocks: the record rules of the
// base durations and pitches, punctuation pauses at different rates, word
// compression, the rate, minimums, factors and final lengthening.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "synthesis/prosody/tests/prosody_fixture.h"

namespace {

using namespace prozodija_test;

// Loads the block and builds the tables of the sentence, up to the word
// classes.
void Pripravi(RLyrStProzodija& s, Poved& p, const Model& m, RLyrObvestilnik* o = nullptr) {
  ASSERT_EQ(Nalozi(s, m), REZ_V_REDU);
  ASSERT_EQ(s.NastaviVhod(&p.p, o), REZ_V_REDU);
  ASSERT_EQ(s.ZgradiTabele(), REZ_V_REDU);
  ASSERT_EQ(s.RazvrstiBesede(), REZ_V_REDU);
}

TEST(ProzodijaTrajanja, BaseDurationsAndPitchesFromTheRecords) {
  Model m = Model::Nevtralen();
  m.Zapisi(0, {10, 20, 30, 40}, {100, 200, 300, 400}).I(mp::kKoncniNaglas, 7);
  for (int i = 0; i < 3; ++i) {
    m.F(mp::kPolozajniToni + 12 * i, static_cast<float>(i + 1));          // x
    m.F(mp::kPolozajniToni + 12 * i + 4, 10.0f * static_cast<float>(i + 1));  // y
    m.F(mp::kPolozajniToni + 12 * i + 8, 50.0f + 10.0f * i);              // z
  }
  // The first and last real words take the sentence's first and last
  // places whether or not punctuation stands before or after them.
  for (int locila = 0; locila < 3; ++locila) {
    SCOPED_TRACE(testing::Message() << "punctuation variant " << locila);
    Poved p;
    p.Stavek();
    if (locila == 2) p.Locilo(8);
    p.Besedo("\"a: | m a").Besedo("\"E").Besedo("m a | \"a").Besedo("k a | m \"a: s");
    if (locila >= 1) p.Locilo(4);
    if (locila == 2) p.Locilo(8);
    RLyrStProzodija s;
    Pripravi(s, p, m);
    ASSERT_EQ(s.NastaviTrajanja(), REZ_V_REDU);

    struct F { float trajanje, visina; const char* zakaj; };
    const F pricakovano[] = {
        {10, 101, "stressed, class 1, stress on the first syllable: d0, p0 + x0"},
        {10, 0, "consonant before a vowel inside the word: d0, no pitch"},
        {30, 101, "unstressed after the stress in two syllables: d2, p0 + x0"},
        {40, 402, "stressed short, class 2: d3, p3 + x1"},
        {10, 22, "first consonant: d0, y1 + x1"},
        {10, 102, "unstressed before the stress, word ends in a vowel: d0"},
        {40, 402, "stressed short, class 2: d3, p3 + x1"},
        {10, 33, "first consonant of the last word: y2 + x2"},
        {20, 103, "unstressed before the stress, word ends in a consonant: d1"},
        {10, 0, "consonant before a vowel: d0"},
        {30, 310, "stressed long, class 2: d2, p2 + x2 and the final offset"},
        {10, 73, "last consonant: d0, z2 + x2"},
    };
    std::vector<const RLyrElFonem*> besedni;
    for (std::uint64_t i = 0; i < s.Fonemi.Stevilo(); ++i)
      if (s.Fonemi[i]->Fonem != FON_PREMOR) besedni.push_back(s.Fonemi[i]);
    ASSERT_EQ(besedni.size(), std::size(pricakovano));
    for (std::size_t i = 0; i < std::size(pricakovano); ++i) {
      SCOPED_TRACE(pricakovano[i].zakaj);
      EXPECT_FLOAT_EQ(besedni[i]->Trajanje, pricakovano[i].trajanje);
      EXPECT_FLOAT_EQ(besedni[i]->Visina, pricakovano[i].visina);
    }
  }
}

TEST(ProzodijaTrajanja, StressedVowelOfAClassOneWordNotOnItsFirstSyllable) {
  Model m = Model::Nevtralen();
  m.Zapisi(0, {10, 20, 30, 40}, {100, 200, 300, 400});
  Poved p;
  p.Stavek().Besedo("m a | m \"e: s | t O");  // alone: position 1, all zero
  RLyrStProzodija s;
  Pripravi(s, p, m);
  ASSERT_EQ(s.NastaviTrajanja(), REZ_V_REDU);
  // m d0; a before the stress in a word ending in a vowel d0; m d0; "e: d1;
  // s before t d1; t d0; O after the stress in three syllables d3.
  const float trajanja[] = {10, 10, 10, 20, 20, 10, 40};
  const float visine[] = {0, 100, 0, 200, 0, 0, 100};
  ASSERT_EQ(s.Fonemi.Stevilo(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(s.Fonemi[i]->Trajanje, trajanja[i]);
    EXPECT_FLOAT_EQ(s.Fonemi[i]->Visina, visine[i]);
  }
}

TEST(ProzodijaTrajanja, PunctuationPausesByRate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Primer {
    float obvestilnik, beseda, lestvica, premor;
  };
  const Primer primeri[] = {
      {1.0f, 1.0f, 1.0f, 200.0f},   // unscaled at exactly 1
      {2.0f, 1.0f, 1.0f, 80.0f},    // faster: 0.8 / 2
      {1.0f, 0.5f, 1.0f, 480.0f},   // slower: 1.2 / 0.5
      {1.0f, 1.0f, 2.0f, 80.0f},    // the block's rate scale counts too
      {0.0f, 1.0f, 1.0f, 200.0f},   // a rate of 0 scales nothing
      {nan, 1.0f, 1.0f, 200.0f},
      {1.0f, 1.0f, 0.0f, 200.0f},   // nor a zeroed rate scale
  };
  for (const Primer& pr : primeri) {
    SCOPED_TRACE(testing::Message() << pr.obvestilnik << " " << pr.beseda << " " << pr.lestvica);
    Model m = Model::Nevtralen();
    m.F(mp::kHitrost, pr.lestvica).F(mp::kPremoriHitreje, 0.8f).F(mp::kPremoriPocasneje, 1.2f);
    m.F(mp::kPremori + 4 * 3, 200.0f);
    Poved p;
    p.Stavek().Dodaj(new RLyrElHitrost(pr.beseda, 0, 0)).Locilo(3);
    RLyrObvestilnik o;
    o.Hitrost.Faktor = pr.obvestilnik;
    RLyrStProzodija s;
    Pripravi(s, p, m, &o);
    ASSERT_EQ(s.NastaviTrajanja(), REZ_V_REDU);
    EXPECT_FLOAT_EQ(s.Fonemi[0]->Trajanje, pr.premor);
  }
}

TEST(ProzodijaTrajanja, CompressionOfWords) {
  Model m = Model::Nevtralen();
  m.Zapisi(0, {25, 25, 25, 25}, {100, 100, 100, 100}).Zapis(FON_S, 0, {0, 0, 0, 0}, {0, 0, 0, 0});
  m.F(mp::kReferencnoTrajanje, 300.0f).F(mp::kEksponent, 0.5f).F(mp::kUtez, 0.5f);
  for (BYTE nacin : {0, 1, 2}) {
    SCOPED_TRACE(nacin);
    m.U8(mp::kNacinTrajanj, nacin);
    Poved p;
    p.Stavek().Besedo("m \"a t").Besedo("S").Locilo(3);
    RLyrStProzodija s;
    Pripravi(s, p, m);
    ASSERT_EQ(s.NastaviTrajanja(), REZ_V_REDU);
    ASSERT_EQ(s.StisniBesede(), REZ_V_REDU);
    // 75 ms against 300: ((300 / 75)^0.5 - 1) x 0.5 + 1 = 1.5, in mode 1 only.
    const float f = nacin == 1 ? 37.5f : 25.0f;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.Fonemi[i]->Trajanje, f);
    // A word that takes no time is left as it is.
    EXPECT_EQ(s.Fonemi[3]->Trajanje, 0.0f);
  }
}

TEST(ProzodijaTrajanja, RateDividesClampedToTwice) {
  struct Primer {
    BYTE nacin;
    float hitrost, pricakovano;
  };
  const Primer primeri[] = {
      {0, 5.0f, 10.0f},     // 25 / (2 x 1.25)
      {1, 5.0f, 10.0f},
      {0, 0.05f, 200.0f},   // 25 / (0.1 x 1.25)
      {0, 1.0f, 20.0f},
      {2, 5.0f, 25.0f},     // mode 2: no rate
      {3, 5.0f, 25.0f},
  };
  for (const Primer& pr : primeri) {
    SCOPED_TRACE(testing::Message() << int(pr.nacin) << " " << pr.hitrost);
    Model m = Model::Nevtralen();
    m.Zapisi(0, {25, 25, 25, 25}, {100, 100, 100, 100}).U8(mp::kNacinTrajanj, pr.nacin);
    m.F(mp::kHitrost, 1.25f);
    Poved p;
    p.Stavek().Dodaj(new RLyrElHitrost(2.0f, 0, 0)).Besedo("m \"a");
    RLyrObvestilnik o;
    o.Hitrost.Faktor = pr.hitrost / 2.0f;
    RLyrStProzodija s;
    Pripravi(s, p, m, &o);
    ASSERT_EQ(s.NastaviTrajanja(), REZ_V_REDU);
    ASSERT_EQ(s.UpostevajHitrost(), REZ_V_REDU);
    EXPECT_FLOAT_EQ(s.Fonemi[0]->Trajanje, pr.pricakovano);
    EXPECT_FLOAT_EQ(s.Fonemi[1]->Trajanje, pr.pricakovano);
  }
}

TEST(ProzodijaTrajanja, APauseTakesTheRateOnce) {
  // The pause of a mark follows the rate by the block's pause scales when
  // it is set; the rate step then divides the words' sounds, not the pause
  // again (which made pauses follow the square of the rate).
  struct Primer {
    BYTE nacin;
    float hitrost, glas, premor;
  };
  const Primer primeri[] = {
      {0, 1.0f, 25.0f, 300.0f},
      {0, 3.0f, 12.5f, 100.0f},      // sounds stop at twice as fast, the pause does not
      {1, 1.7321f, 25.0f / 1.7321f, 300.0f / 1.7321f},
      {0, 0.5774f, 25.0f / 0.5774f, 300.0f / 0.5774f},
      {0, 1.0f / 3.0f, 75.0f, 900.0f},
      {2, 2.0f, 25.0f, 150.0f},      // mode 2: the rate reaches only the pause
  };
  for (const Primer& pr : primeri) {
    SCOPED_TRACE(testing::Message() << int(pr.nacin) << " " << pr.hitrost);
    Model m = Model::Nevtralen();
    m.Zapisi(0, {25, 25, 25, 25}, {100, 100, 100, 100}).U8(mp::kNacinTrajanj, pr.nacin);
    m.F(mp::kPremoriHitreje, 1.0f).F(mp::kPremoriPocasneje, 1.0f);
    m.F(mp::kPremori + 4 * 3, 300.0f);
    Poved p;
    p.Stavek().Besedo("m \"a").Locilo(3);
    RLyrObvestilnik o;
    o.Hitrost.Faktor = pr.hitrost;
    RLyrStProzodija s;
    Pripravi(s, p, m, &o);
    ASSERT_EQ(s.NastaviTrajanja(), REZ_V_REDU);
    ASSERT_EQ(s.UpostevajHitrost(), REZ_V_REDU);
    ASSERT_EQ(s.Fonemi.Stevilo(), 3u);
    EXPECT_NEAR(s.Fonemi[0]->Trajanje, pr.glas, 1e-3f);
    EXPECT_NEAR(s.Fonemi[1]->Trajanje, pr.glas, 1e-3f);
    EXPECT_NEAR(s.Fonemi[2]->Trajanje, pr.premor, 1e-2f);
  }
}

TEST(ProzodijaTrajanja, MinimumsFactorsAndFinalLengthening) {
  Model m = Model::Nevtralen();
  m.Zapisi(30, {25, 25, 25, 25}, {100, 100, 100, 100}).Zapis(FON_t, 5, {25, 25, 25, 25}, {0, 0, 0, 0});
  m.F(mp::kMinimumSamoglasnikov, 2.0f).F(mp::kMinimumNezvocnikov, 1.0f);
  m.F(mp::kFaktorSamoglasnikov, 1.5f).F(mp::kFaktorNezvocnikov, 0.5f).F(mp::kKoncnoDaljsanje, 2.0f);
  m.F(mp::kPremori + 4 * 2, 100.0f);
  // "m a | t a" then a comma that ends the domain, then a last word.
  Poved p;
  p.Stavek().Besedo("m \"a | t a").Locilo(2).Stavek().Besedo("t \"a");
  RLyrStProzodija s;
  Pripravi(s, p, m);
  ASSERT_EQ(s.NastaviTrajanja(), REZ_V_REDU);
  ASSERT_EQ(s.OmejiTrajanja(), REZ_V_REDU);
  // Vowels: raised to 60, x 1.5 = 90; m raised to 30, x 0.5 = 15; t keeps
  // 25 (its minimum is 5), x 0.5 = 12.5. The last syllables of the
  // domain-final words, and the comma's pause (100 x 0.5), are doubled.
  const float pricakovano[] = {15, 90, 25, 180, 100, 25, 180};
  ASSERT_EQ(s.Fonemi.Stevilo(), std::size(pricakovano));
  for (std::size_t i = 0; i < std::size(pricakovano); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(s.Fonemi[i]->Trajanje, pricakovano[i]);
  }
}

}  // namespace
