// The diphone unit generator: which halves make each unit, where the unit
// goes, missing diphones, the set of the output rate, opening and closing,
// and the output-rate choice.
#include "synthesis/generator/generator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/fault_injection.h"
#include "platform/utf8.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/voice/voice_writer.h"

namespace {

// A diphone whose halves say where they came from: the first half's samples
// are 100 a + b, the second half's -(100 a + b).
T_LYRPISANDIFON Oznacen(std::uint8_t a, std::uint8_t b, std::uint32_t n = 4) {
  T_LYRPISANDIFON d = PreprostDifon(a, b, n, 0, static_cast<std::int16_t>(100 * a + b));
  d.Druga.Vzorci.assign(n, static_cast<std::int16_t>(-(100 * a + b)));
  return d;
}

// Every pair of the codes given, marked.
std::vector<T_LYRPISANDIFON> Pari(const std::vector<std::uint8_t>& kode) {
  std::vector<T_LYRPISANDIFON> v;
  for (std::uint8_t a : kode)
    for (std::uint8_t b : kode) v.push_back(Oznacen(a, b));
  return v;
}

// A voice file in a folder of its own, removed with the fixture.
class Glas {
 public:
  explicit Glas(const RLyrPisecGlasa& p) {
    static int stevec = 0;
    m_Mapa = std::filesystem::temp_directory_path() /
             ("lyr_gen_" + std::to_string(::getpid()) + "_" + std::to_string(stevec++));
    std::filesystem::create_directories(m_Mapa);
    m_Pot = (m_Mapa / "Lyrovec.lyr").string();
    EXPECT_EQ(p.Zapisi(Pot().c_str()), REZ_V_REDU);
  }
  ~Glas() { std::filesystem::remove_all(m_Mapa); }
  std::u16string Pot() const { return plat::Utf16FromUtf8(m_Pot); }

 private:
  std::filesystem::path m_Mapa;
  std::string m_Pot;
};

struct Generator {
  explicit Generator(const RLyrPisecGlasa& p) : glas(p) {
    gen.Pot.Nastavi(glas.Pot().c_str());
    odprt = gen.Odpri();
  }
  ~Generator() { gen.Zapri(); }
  Glas glas;
  RLyrStGenerator gen;
  T_REZULTAT odprt;
};

RLyrPisecGlasa Nabor(const std::vector<T_LYRPISANDIFON>& difoni, std::uint32_t frekvenca = 16000) {
  RLyrPisecGlasa p;
  p.DodajFormat(frekvenca);
  p.DodajNabor(difoni);
  return p;
}

void Dodaj(RLyrPoved& poved, RLyrElement* e) { ASSERT_NE(poved.Elementi.DodajElement(e), nullptr); }

RLyrElFonem* Fonem(T_LYRFONEM f, std::uint64_t od) { return new RLyrElFonem(f, 100.0f, 80.0f, od, od + 1); }

std::vector<RLyrElement*> Elementi(RLyrPoved& poved) {
  std::vector<RLyrElement*> v;
  for (auto* n = poved.Elementi.Prvi(); n; n = n->Naslednji) v.push_back(n->Vrednost);
  return v;
}

// The first and last sample of a unit: the halves it was made of.
std::pair<int, int> Izvor(const RLyrElement* e) {
  const auto* z = dynamic_cast<const RLyrElZvokFonema*>(e);
  if (!z || z->Vzorci.Stevilo() == 0) return {0, 0};
  return {z->Vzorci[0], z->Vzorci[z->Vzorci.Stevilo() - 1]};
}

T_REZULTAT Pozeni(RLyrStGenerator& gen, RLyrPoved& poved, RLyrObvestilnik* obv = nullptr) {
  EXPECT_EQ(gen.NastaviVhod(&poved, obv), REZ_V_REDU);
  return gen.Obdelaj();
}

TEST(Generator, EachPhonemeTakesTheHalvesAroundIt) {
  Generator g(Nabor(Pari({59, 1, 4})));
  ASSERT_EQ(g.odprt, REZ_V_REDU);
  EXPECT_EQ(g.gen.Izbrani(), nullptr);  // none until a sentence is walked

  // 59 1 (syllable, word, clause between) 4, and no pause at the end.
  RLyrPoved poved;
  Dodaj(poved, Fonem(59, 0));
  Dodaj(poved, Fonem(1, 1));
  Dodaj(poved, new RLyrElZlog(2, 2));
  Dodaj(poved, new RLyrElBeseda(u"x", 2, 2, 3));
  Dodaj(poved, new RLyrElStavek(0, 2, 2));
  Dodaj(poved, Fonem(4, 2));
  ASSERT_EQ(Pozeni(g.gen, poved), REZ_V_REDU);
  EXPECT_NE(g.gen.Izbrani(), nullptr);

  const auto e = Elementi(poved);
  ASSERT_EQ(e.size(), 9u);
  // The sentence starts after a pause: (59, 59) then (59, 1).
  EXPECT_EQ(Izvor(e[1]), std::make_pair(-5959, 5901));
  EXPECT_EQ(Izvor(e[3]), std::make_pair(-5901, 104));
  // The last phoneme ends into a pause.
  EXPECT_EQ(Izvor(e[8]), std::make_pair(-104, 459));
  // Every phoneme is followed by its unit, with its range.
  for (std::size_t i : {0u, 2u, 7u}) {
    const auto* z = dynamic_cast<const RLyrElZvokFonema*>(e[i + 1]);
    ASSERT_NE(z, nullptr) << i;
    EXPECT_EQ(z->Zacetek, e[i]->Zacetek);
    EXPECT_EQ(z->Konec, e[i]->Konec);
    EXPECT_EQ(z->Vzorci.Stevilo(), 8u);
  }
}

TEST(Generator, JoinedHalvesShiftTheSecondMarks) {
  RLyrStGenerator::T_POLOVICA a, b;
  a.Fonem = 4;
  a.Perioda = 40.0f;
  b.Perioda = 30.0f;
  const std::uint64_t tockeA[] = {20, 60}, tockeB[] = {10, 50};
  a.Tocke = {tockeA, 2};
  b.Tocke = {tockeB, 2};
  std::vector<T_LYRVZOREC16M> vzorciA(100), vzorciB(80);
  vzorciB[0] = 7;
  a.Vzorci = {vzorciA.data(), vzorciA.size()};
  b.Vzorci = {vzorciB.data(), vzorciB.size()};
  RLyrElZvokFonema izhod(0.0f, 0, 0);
  ASSERT_EQ(RLyrStGenerator::ZdruziPolovici(a, b, izhod), REZ_V_REDU);
  EXPECT_FLOAT_EQ(izhod.Perioda, 35.0f);
  ASSERT_EQ(izhod.Vzorci.Stevilo(), 180u);
  EXPECT_EQ(izhod.Vzorci[100], 7);
  ASSERT_EQ(izhod.Tocke.Stevilo(), 4u);
  const std::uint64_t pricakovane[] = {20, 60, 110, 150};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(izhod.Tocke[i], pricakovane[i]);
}

TEST(Generator, MissingDiphoneOrRateStopsTheSentence) {
  // No (1, 59): the first unit is made, the second phoneme's is not.
  std::vector<T_LYRPISANDIFON> v = {Oznacen(59, 59), Oznacen(59, 1), Oznacen(1, 1)};
  Generator g(Nabor(v));
  ASSERT_EQ(g.odprt, REZ_V_REDU);
  {
    RLyrPoved poved;
    Dodaj(poved, Fonem(1, 0));
    Dodaj(poved, Fonem(1, 1));
    EXPECT_EQ(Pozeni(g.gen, poved), LYR_NI_DIFONA);
    const auto e = Elementi(poved);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_NE(dynamic_cast<RLyrElZvokFonema*>(e[1]), nullptr);
    EXPECT_EQ(g.gen.Trenutni->Vrednost, e[2]);  // left where it failed
  }
  // A code outside the index is a missing diphone, not a read past it.
  {
    RLyrPoved poved;
    Dodaj(poved, Fonem(130, 0));
    EXPECT_EQ(Pozeni(g.gen, poved), LYR_NI_DIFONA);
  }
  // No set at the output rate.
  {
    RLyrObvestilnik obv;
    obv.Frekvenca = 22050;
    RLyrPoved poved;
    Dodaj(poved, Fonem(1, 0));
    EXPECT_EQ(Pozeni(g.gen, poved, &obv), LYR_NI_DIFONA);
    EXPECT_EQ(g.gen.Izbrani(), nullptr);
    EXPECT_EQ(Elementi(poved).size(), 1u);
  }
}

TEST(Generator, SynthesisesFromTheSetOfTheOutputRate) {
  RLyrPisecGlasa p;
  p.DodajFormat(16000);
  p.DodajNabor({PreprostDifon(59, 59, 3)});
  p.DodajFormat(22050);
  p.DodajNabor({PreprostDifon(59, 59, 5)});
  Generator g(p);
  ASSERT_EQ(g.odprt, REZ_V_REDU);
  for (auto [frekvenca, vzorcev] : {std::pair{16000u, 6u}, {22050u, 10u}}) {
    RLyrObvestilnik obv;
    obv.Frekvenca = frekvenca;
    RLyrPoved poved;
    Dodaj(poved, Fonem(59, 0));
    ASSERT_EQ(Pozeni(g.gen, poved, &obv), REZ_V_REDU);
    EXPECT_EQ(static_cast<const RLyrElZvokFonema*>(Elementi(poved)[1])->Vzorci.Stevilo(), vzorcev);
  }
}

TEST(Generator, MemoryRunningOutLinksNoHalfUnit) {
  Generator g(Nabor(Pari({59, 1})));
  ASSERT_EQ(g.odprt, REZ_V_REDU);
  int neuspelih = 0;
  for (int preskok = 0; preskok < 6; ++preskok) {
    RLyrPoved poved;
    Dodaj(poved, Fonem(1, 0));
    Dodaj(poved, Fonem(1, 1));
    ASSERT_EQ(g.gen.NastaviVhod(&poved, nullptr), REZ_V_REDU);
    plat::test::FailNextAllocation(preskok);
    const T_REZULTAT r = g.gen.Obdelaj();
    plat::test::ClearFaults();
    if (r == REZ_V_REDU) continue;
    ++neuspelih;
    EXPECT_EQ(r, LYR_NAPAKA_POMNILNIK);
    // Every unit linked in is whole; the phoneme that failed has none.
    for (RLyrElement* e : Elementi(poved)) {
      if (auto* z = dynamic_cast<RLyrElZvokFonema*>(e)) {
        EXPECT_EQ(z->Vzorci.Stevilo(), 8u);
      }
    }
    EXPECT_NE(dynamic_cast<RLyrElFonem*>(g.gen.Trenutni->Vrednost), nullptr);
  }
  EXPECT_GE(neuspelih, 2);
}

TEST(Generator, OpenAndClose) {
  // The default path is the voice file of the engine's folder.
  {
    RLyrStGenerator gen;
    const std::u16string pot(gen.Pot.Podatki());
    EXPECT_EQ(pot.substr(pot.size() - 11), u"Lyrovec.lyr");
  }
  // A missing file: the open's error, nothing loaded.
  {
    RLyrStGenerator gen;
    gen.Pot.Nastavi(u"/nonexistent/Lyrovec.lyr");
    EXPECT_TRUE(JeNapaka(gen.Odpri()));
    EXPECT_EQ(gen.Nabori().Stevilo(), 0u);
    EXPECT_EQ(gen.IzberiFrekvenco(16000), 0u);
  }
  // A file without a 16-bit mono set.
  {
    RLyrPisecGlasa p;
    p.DodajFormat(16000, 8, 1);
    p.DodajNabor({PreprostDifon(1, 2)});
    Generator g(p);
    EXPECT_EQ(g.odprt, LYR_NI_GLASOVNIH_PODATKOV);
  }
  // Zapri drops the sets and the selection; Odpri loads them again.
  Generator g(Nabor(Pari({59, 1})));
  ASSERT_EQ(g.odprt, REZ_V_REDU);
  RLyrPoved poved;
  Dodaj(poved, Fonem(1, 0));
  ASSERT_EQ(Pozeni(g.gen, poved), REZ_V_REDU);
  EXPECT_EQ(g.gen.Zapri(), REZ_V_REDU);
  EXPECT_EQ(g.gen.Nabori().Stevilo(), 0u);
  EXPECT_EQ(g.gen.Izbrani(), nullptr);
  EXPECT_EQ(g.gen.Odpri(), REZ_V_REDU);
  EXPECT_EQ(g.gen.Nabori().Stevilo(), 1u);
}

TEST(Generator, OutputRateChoice) {
  struct Primer {
    std::uint64_t zelena;
    std::vector<std::uint32_t> nabori;
    std::uint64_t izbrana;
  };
  const Primer primeri[] = {
      {22050, {16000, 11025}, 11025}, {44100, {16000, 22050}, 22050},
      {12000, {16000, 8000}, 8000},   {16000, {22050}, 22050},
      {8000, {16000, 11025}, 16000},  {16000, {11025, 16000}, 16000},
  };
  for (const Primer& p : primeri) {
    RLyrPisecGlasa pisec;
    for (std::uint32_t f : p.nabori) {
      pisec.DodajFormat(f);
      pisec.DodajNabor({PreprostDifon(59, 59)});
    }
    Generator g(pisec);
    ASSERT_EQ(g.odprt, REZ_V_REDU);
    EXPECT_EQ(g.gen.IzberiFrekvenco(p.zelena), p.izbrana) << p.zelena;
  }
  RLyrStGenerator prazen;
  EXPECT_EQ(prazen.IzberiFrekvenco(16000), 0u);
}

TEST(Generator, RateQuestionDuringReloads) {
  Generator g(Nabor(Pari({59, 1})));
  ASSERT_EQ(g.odprt, REZ_V_REDU);
  std::atomic<bool> konec{false};
  std::thread vprasanja([&] {
    while (!konec) {
      const std::uint64_t f = g.gen.IzberiFrekvenco(22050);
      EXPECT_TRUE(f == 0 || f == 16000) << f;
    }
  });
  for (int i = 0; i < 30; ++i) {
    g.gen.Zapri();
    EXPECT_EQ(g.gen.Odpri(), REZ_V_REDU);
  }
  konec = true;
  vprasanja.join();
}

}  // namespace

namespace {

TEST(Generator, SentencesDuringReloads) {
  // One thread speaks while another reloads the voice: a walk either finds
  // the set and cuts whole units from it, or finds none; it never reads a
  // set that is being freed (the sanitizer build would see that).
  Generator g(Nabor(Pari({59, 1, 4})));
  ASSERT_EQ(g.odprt, REZ_V_REDU);
  std::atomic<bool> konec{false};
  std::atomic<int> celih{0};
  std::thread govor([&] {
    while (!konec) {
      RLyrPoved poved;
      for (T_LYRFONEM f : {1, 4, 1, 4}) poved.Elementi.DodajElement(Fonem(f, 0));
      const T_REZULTAT r = Pozeni(g.gen, poved);
      if (r == LYR_NI_DIFONA) continue;
      EXPECT_EQ(r, REZ_V_REDU);
      const auto e = Elementi(poved);
      ASSERT_EQ(e.size(), 8u);
      // The unit of the second phoneme (4 after 1, before 1): (1, 4)'s
      // second half, then (4, 1)'s first.
      EXPECT_EQ(Izvor(e[3]), std::make_pair(-104, 401));
      ++celih;
    }
  });
  for (int i = 0; i < 200 || celih < 20; ++i) {
    g.gen.Zapri();
    EXPECT_EQ(g.gen.Odpri(), REZ_V_REDU);
    if (i > 100000) break;
  }
  konec = true;
  govor.join();
  EXPECT_GE(celih, 20);
}

}  // namespace
