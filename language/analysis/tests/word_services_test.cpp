// The word services over a small lexicon written here: entry texts, forms,
// word analyses, lemma-and-tag look-ups, the numeral list's bounds, and word
// division.
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "language/analysis/analysis_interface.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_writer.h"
#include "language/lexicon/tag_table.h"
#include "platform/fault_injection.h"
#include "platform/utf8.h"

namespace {

enum { kPet, kDevet, kOsem, kDolga, kGesel };
enum { bBrezLojtre, bPrazna, bDveLojtri, bPet };

// Forms much longer than any word: the numeral list's bounds are reached
// with a few of them.
const std::string kDevetica(1023, 'd');
const std::string kOsmica(1500, 'o');
// 257 characters when decoded; "&scaron;" is the 255th.
const std::string kDolgaOblika = std::string(254, 'x') + "&scaron;yy";

T_ZLZVSEBINA Leksikon() {
  T_ZLZVSEBINA v;
  v.besedila = {"brez lojtre", "#prazna", "a#b#p&scaron;", "p\"et#p&eacute;t"};
  v.gesla.resize(kGesel);
  const char* leme[kGesel] = {"pet'5", "devet'9", "osem'8", "dolga"};
  for (int i = 0; i < kGesel; ++i) {
    v.gesla[i].besedilo = leme[i];
    v.gesla[i].paradigma = i;
  }
  v.paradigme.resize(kGesel);
  v.paradigme[kPet].lema = "pet";
  v.paradigme[kPet].oblike = {{3, "", {"Kgmeib", "Kgmetb"}}, {3, "ih", {"Kgmerb"}}};
  v.paradigme[kDevet].lema = "devet";
  v.paradigme[kDevet].oblike = {{0, kDevetica, {"Kg"}}};
  v.paradigme[kOsem].lema = "osem";
  v.paradigme[kOsem].oblike = {{0, kOsmica, {"Kg"}}};
  v.paradigme[kDolga].lema = "dolga";
  v.paradigme[kDolga].oblike = {{0, kDolgaOblika, {"Sozei"}}};
  v.besede = {
      {"pet", {{kPet, "Kgmeib", bPet, {}}, {kPet, "Kgmetb", bPet, {}}}},
      {"petih", {{kPet, "Kgmerb", -1, {}}}},
      {"devet", {{kDevet, "Kgmeib", -1, {}}}},
      {"osem", {{kOsem, "Kgmeib", -1, {}}}},
      {"dolga", {{kDolga, "Sozei", -1, {}}}},
  };
  return v;
}

// Entry texts no data file can hold (they are at most 255 bytes there).
class DolgaBesedila : public LnZbirka2SLSL {
 public:
  static constexpr DWORD kPrvo = 0x70000000;
  using LnZbirka2SLSL::LnZbirka2SLSL;
  const char* DajGeslo(DWORD besedilo) override {
    if (besedilo >= kPrvo && besedilo - kPrvo < m_Besedila.size())
      return m_Besedila[besedilo - kPrvo].c_str();
    return LnZbirka2SLSL::DajGeslo(besedilo);
  }
  std::vector<std::string> m_Besedila;
};

class WordServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char vzorec[] = "/tmp/lyr_besede_XXXXXX";
    ASSERT_NE(::mkdtemp(vzorec), nullptr);
    m_Mapa = vzorec;
    const std::u16string mapa = plat::Utf16FromUtf8(m_Mapa + "/");
    ASSERT_EQ(m_Pisec.ZapisiDatoteko(Leksikon(), plat::Utf16FromUtf8(m_Mapa + "/LYSLSL.ZLZ").c_str()),
              0)
        << m_Pisec.Napaka();
    ASSERT_EQ(ZJTZacni(nullptr, mapa.c_str(), 1), REZ_V_REDU);
    ASSERT_EQ(ZJTUstvariZbirko(&m_Objekt), REZ_V_REDU);
    m_Analize.assign(ZJT_NAJVEC_ANALIZ + 1, T_LNANALIZABESEDE{});
  }
  void TearDown() override {
    plat::test::ClearFaults();
    ZJTSprosti(m_Objekt);
    ZJTKoncaj();
    std::filesystem::remove_all(m_Mapa);
  }

  DWORD Geslo(int i) const { return m_Pisec.OdmikGesla(static_cast<std::size_t>(i)); }
  DWORD Besedilo(int i) const { return m_Pisec.OdmikBesedila(static_cast<std::size_t>(i)); }
  DWORD Oznaka(const char* t) const {
    std::string o(t);
    o.resize(LN_DOLZINA_OZNAKE, '-');
    return m_Pisec.Oznaka(o);
  }
  DolgaBesedila& ZamenjajZbirko(std::vector<std::string> besedila) {
    delete m_Objekt->m_pZbirka;
    auto* z = new DolgaBesedila(&m_Objekt->m_Nastavitve);
    z->m_Besedila = std::move(besedila);
    m_Objekt->m_pZbirka = z;
    return *z;
  }

  std::string m_Mapa;
  LnPisecZbirke m_Pisec;
  RZJTZbirka* m_Objekt = nullptr;
  std::vector<T_LNANALIZABESEDE> m_Analize;
};

constexpr char16_t kStraza = 0xBEEF;
constexpr char kStrazaA = 0x5A;

// A buffer of the service's size with guard units behind it.
struct ZapisU {
  std::vector<char16_t> b = std::vector<char16_t>(ZJT_DOLZINA_ZAPISA + 8, kStraza);
  char16_t* Podatki() { return b.data(); }
  std::u16string Besedilo() const { return b.data(); }
  bool Cel() const {
    for (std::size_t i = ZJT_DOLZINA_ZAPISA; i < b.size(); ++i)
      if (b[i] != kStraza) return false;
    return true;
  }
};

TEST_F(WordServicesTest, PronunciationIsThePartBeforeTheLastHash) {
  std::vector<char> izhod(ZJT_DOLZINA_IZGOVORJAVE + 8, kStrazaA);
  EXPECT_EQ(ZJTDajFonetskiZapis(m_Objekt, Besedilo(bPet), izhod.data()), REZ_V_REDU);
  EXPECT_STREQ(izhod.data(), "p\"et");
  EXPECT_EQ(ZJTDajFonetskiZapis(m_Objekt, Besedilo(bDveLojtri), izhod.data()), REZ_V_REDU);
  EXPECT_STREQ(izhod.data(), "a#b");
  // No '#': an empty pronunciation; an empty one before the '#': none.
  EXPECT_EQ(ZJTDajFonetskiZapis(m_Objekt, Besedilo(bBrezLojtre), izhod.data()), REZ_V_REDU);
  EXPECT_STREQ(izhod.data(), "");
  std::strcpy(izhod.data(), "prej");
  EXPECT_EQ(ZJTDajFonetskiZapis(m_Objekt, Besedilo(bPrazna), izhod.data()),
            ZJT_NAPAKA_NI_IZGOVORJAVE);
  EXPECT_EQ(ZJTDajFonetskiZapis(m_Objekt, 0, izhod.data()), ZJT_NAPAKA_NI_IZGOVORJAVE);
  EXPECT_STREQ(izhod.data(), "prej");
}

TEST_F(WordServicesTest, PronunciationIsCutAt256BytesWithoutNul) {
  ZamenjajZbirko({std::string(255, 'a') + "#w", std::string(256, 'b') + "#w",
                  std::string(300, 'c') + "#w"});
  struct Primer {
    DWORD besedilo;
    std::string izgovorjava;  // what the buffer's 256 bytes begin with
    bool nul;
  };
  const Primer primeri[] = {
      {DolgaBesedila::kPrvo, std::string(255, 'a'), true},
      {DolgaBesedila::kPrvo + 1, std::string(256, 'b'), false},
      {DolgaBesedila::kPrvo + 2, std::string(256, 'c'), false},
  };
  for (const Primer& p : primeri) {
    std::vector<char> izhod(ZJT_DOLZINA_IZGOVORJAVE + 8, kStrazaA);
    ASSERT_EQ(ZJTDajFonetskiZapis(m_Objekt, p.besedilo, izhod.data()), REZ_V_REDU);
    EXPECT_EQ(std::string(izhod.data(), p.izgovorjava.size()), p.izgovorjava);
    if (p.nul) {
      EXPECT_EQ(izhod[p.izgovorjava.size()], 0);
    }
    for (std::size_t i = ZJT_DOLZINA_IZGOVORJAVE; i < izhod.size(); ++i)
      ASSERT_EQ(izhod[i], kStrazaA) << "written past 256 bytes, text " << p.besedilo;
  }
}

TEST_F(WordServicesTest, WrittenFormIsThePartAfterTheLastHash) {
  ZapisU izhod;
  EXPECT_EQ(ZJTDajPisniZapis(m_Objekt, Besedilo(bDveLojtri), izhod.Podatki()), REZ_V_REDU);
  EXPECT_EQ(izhod.Besedilo(), u"pš");
  EXPECT_EQ(ZJTDajPisniZapis(m_Objekt, Besedilo(bPet), izhod.Podatki()), REZ_V_REDU);
  EXPECT_EQ(izhod.Besedilo(), u"pét");
  EXPECT_EQ(ZJTDajPisniZapis(m_Objekt, Besedilo(bBrezLojtre), izhod.Podatki()), REZ_V_REDU);
  EXPECT_EQ(izhod.Besedilo(), u"");
  EXPECT_EQ(ZJTDajPisniZapis(m_Objekt, 0, izhod.Podatki()), ZJT_NAPAKA_NI_ZAPISA);

  // Longer than the buffer: whole characters up to 255 and a NUL.
  std::string dolgo = "p#";
  for (int i = 0; i < 300; ++i) dolgo += "&scaron;";
  ZamenjajZbirko({dolgo});
  ASSERT_EQ(ZJTDajPisniZapis(m_Objekt, DolgaBesedila::kPrvo, izhod.Podatki()), REZ_V_REDU);
  EXPECT_EQ(izhod.Besedilo(), std::u16string(ZJT_DOLZINA_ZAPISA - 1, u'š'));
  EXPECT_TRUE(izhod.Cel());
}

TEST_F(WordServicesTest, FormsOfAnEntryWithTheirAnalyses) {
  const char* oblika = nullptr;
  T_LNANALIZABESEDE analiza{};
  ASSERT_EQ(TvoriObliko(m_Objekt, Geslo(kPet), Oznaka("Kgmerb"), &oblika, &analiza), REZ_V_REDU);
  EXPECT_STREQ(oblika, "petih");
  EXPECT_EQ(analiza.geslo, Geslo(kPet));
  EXPECT_EQ(analiza.oznaka, Oznaka("Kgmerb"));
  EXPECT_EQ(analiza.steviloBesed, 1u);

  ZapisU izhod;
  ASSERT_EQ(ZJTTvoriObliko(m_Objekt, Geslo(kPet), Oznaka("Kgmetb"), izhod.Podatki(), &analiza),
            REZ_V_REDU);
  EXPECT_EQ(izhod.Besedilo(), u"pet");
  EXPECT_EQ(analiza.besedila[0], Besedilo(bPet));
  // A form longer than the buffer keeps its first 255 characters, the
  // entity at the edge whole (appended: a temporary joined with "+" is
  // moved, where GCC 12 sees a false overflow when it optimises).
  ASSERT_EQ(ZJTTvoriObliko(m_Objekt, Geslo(kDolga), Oznaka("Sozei"), izhod.Podatki(), nullptr),
            REZ_V_REDU);
  EXPECT_EQ(izhod.Besedilo(), std::u16string(254, u'x').append(u"š"));
  EXPECT_TRUE(izhod.Cel());

  // No paradigm, no form for the tag: the caller keeps what it had.
  analiza.geslo = 77;
  EXPECT_EQ(ZJTTvoriObliko(m_Objekt, 0, Oznaka("Kgmeib"), izhod.Podatki(), &analiza),
            ZJT_NAPAKA_NI_LEME);
  EXPECT_EQ(ZJTTvoriObliko(m_Objekt, Geslo(kPet), Oznaka("Sozei"), izhod.Podatki(), &analiza),
            ZJT_NAPAKA_NI_OBLIKE);
  EXPECT_EQ(analiza.geslo, 77u);
  EXPECT_EQ(izhod.Besedilo(), std::u16string(254, u'x').append(u"š"));
}

TEST_F(WordServicesTest, FormWithoutScratchRecordsHasAClearedAnalysis) {
  const DWORD geslo = Geslo(kPet);
  const DWORD oznaka = Oznaka("Kgmerb");
  const char* oblika = nullptr;
  T_LNANALIZABESEDE analiza{};
  analiza.geslo = 77;
  analiza.oznaka = 88;
  T_REZULTAT r = 0;
  T_LNANALIZABESEDE drugic{};
  T_REZULTAT r2 = 0;
  // The scratch records are kept by each thread once allocated: a new
  // thread allocates them at its first form, whatever tests ran before.
  std::thread([&] {
    plat::test::FailNextAllocation();
    r = TvoriObliko(m_Objekt, geslo, oznaka, &oblika, &analiza);
    plat::test::ClearFaults();
    r2 = TvoriObliko(m_Objekt, geslo, oznaka, nullptr, &drugic);
  }).join();
  ASSERT_EQ(r, REZ_V_REDU);
  EXPECT_STREQ(oblika, "petih");
  EXPECT_EQ(analiza.geslo, 0u);
  EXPECT_EQ(analiza.oznaka, 0u);
  // The failure is not kept: the next form on that thread has its analysis.
  ASSERT_EQ(r2, REZ_V_REDU);
  EXPECT_EQ(drugic.geslo, geslo);
  EXPECT_EQ(drugic.oznaka, oznaka);
}

TEST_F(WordServicesTest, AnalysesOfAWordFillZeroedRecords) {
  // Records as a caller may hand them in: never initialised.
  std::memset(static_cast<void*>(m_Analize.data()), 0x5A,
              m_Analize.size() * sizeof(T_LNANALIZABESEDE));
  // The length ends the word: "pet" of "petih".
  EXPECT_EQ(ZJTAnalizirajBesedo(m_Objekt, u"petih", 3, m_Analize.data()), 2);
  EXPECT_EQ(m_Analize[0].geslo, Geslo(kPet));
  EXPECT_EQ(m_Analize[0].oznaka, Oznaka("Kgmeib"));
  EXPECT_EQ(m_Analize[0].besedila[0], Besedilo(bPet));
  EXPECT_EQ(m_Analize[1].oznaka, Oznaka("Kgmetb"));
  for (std::size_t i = 0; i < ZJT_NAJVEC_ANALIZ; ++i) EXPECT_EQ(m_Analize[i].vecZnacilk, nullptr);
  EXPECT_EQ(m_Analize[2].geslo, 0u);
  EXPECT_EQ(m_Analize[ZJT_NAJVEC_ANALIZ - 1].geslo, 0u);
  EXPECT_EQ(static_cast<unsigned char>(m_Analize[ZJT_NAJVEC_ANALIZ].geslo & 0xFF), 0x5Au)
      << "written past 256 records";

  EXPECT_EQ(ZJTAnalizirajBesedo(m_Objekt, u"neznana", 100, m_Analize.data()), 0);
  EXPECT_EQ(m_Analize[0].geslo, 0u);
}

TEST_F(WordServicesTest, LemmaAndTagLookUp) {
  std::uint32_t geslo = 0, oznaka = 0;
  EXPECT_EQ(ZJTPoisciLemoOznako(m_Objekt, u"pet'5+Kgmetb", &geslo, &oznaka), REZ_V_REDU);
  EXPECT_EQ(geslo, Geslo(kPet));
  EXPECT_EQ(oznaka, Oznaka("Kgmetb"));
  for (const char16_t* kljuc : {u"pet'6+Kgmeib", u"neznana+Sozei", u"pet'5", u""}) {
    EXPECT_EQ(ZJTPoisciLemoOznako(m_Objekt, kljuc, &geslo, &oznaka), ZJT_NAPAKA_NI_LEME);
  }
}

TEST_F(WordServicesTest, TheLemmaOfAnEntry) {
  std::vector<char16_t> lema(ZJT_DOLZINA_ZAPISA, kStraza);
  ASSERT_EQ(ZJTDajLemo(m_Objekt, Geslo(kDolga), u"dolga", 5, lema.data()), REZ_V_REDU);
  EXPECT_EQ(std::u16string(lema.data()), u"dolga");
  // A number's entry keeps its value after the lemma.
  ASSERT_EQ(ZJTDajLemo(m_Objekt, Geslo(kPet), nullptr, 0, lema.data()), REZ_V_REDU);
  EXPECT_EQ(std::u16string(lema.data()), u"pet'5");
  // No entry, and a guessed reading without a lemma, have none.
  EXPECT_EQ(ZJTDajLemo(m_Objekt, 0, u"pet", 3, lema.data()), ZJT_NAPAKA_NI_LEME);
  EXPECT_EQ(lema[0], u'\0');
  EXPECT_EQ(ZJTDajLemo(m_Objekt, LN_GESLO_UGIBANO | LN_GESLO_BREZ_LEME, u"xyz", 3, lema.data()),
            ZJT_NAPAKA_NI_LEME);
  EXPECT_EQ(ZJTDajLemo(nullptr, Geslo(kPet), nullptr, 0, lema.data()), NAP_NEVELJAVEN_PARAMETER);
  EXPECT_EQ(ZJTDajLemo(m_Objekt, Geslo(kPet), nullptr, 0, nullptr), NAP_NEVELJAVEN_PARAMETER);
}

// The numeral list of a number whose words are the fixture's long forms.
struct Seznam {
  std::vector<char16_t> b = std::vector<char16_t>(ZJT_DOLZINA_STEVNIKA + 8, kStraza);
  // The words up to the empty one or the end of the 4096 units.
  std::vector<std::u16string> Besede(bool* prazna) const {
    std::vector<std::u16string> besede;
    std::size_t u = 0;
    *prazna = false;
    while (u < ZJT_DOLZINA_STEVNIKA) {
      std::u16string beseda;
      while (u < ZJT_DOLZINA_STEVNIKA && b[u] != 0) beseda.push_back(b[u++]);
      if (u == ZJT_DOLZINA_STEVNIKA) {
        ADD_FAILURE() << "a word without its NUL";
        break;
      }
      ++u;
      if (beseda.empty()) {
        *prazna = true;
        break;
      }
      besede.push_back(beseda);
    }
    return besede;
  }
  bool Cel() const {
    for (std::size_t i = ZJT_DOLZINA_STEVNIKA; i < b.size(); ++i)
      if (b[i] != kStraza) return false;
    return true;
  }
};

TEST_F(WordServicesTest, NumeralListStaysWithin4096Units) {
  const std::u16string devet(kDevetica.begin(), kDevetica.end());
  const std::u16string osem(kOsmica.begin(), kOsmica.end());
  struct Primer {
    std::int64_t stevilo;
    std::vector<std::u16string> besede;
    bool prazna;  // the list ends with the empty word
  };
  const Primer primeri[] = {
      // Four words of 1023 units and their NULs fill the list: no room for
      // the empty word.
      {9009009009, {devet, devet, devet, devet}, false},
      // The third word does not fit: the list ends before it.
      {8008008, {osem, osem}, true},
      // The scale words are not in this lexicon: only what it knows.
      {-5, {u"pet"}, true},
  };
  for (const Primer& p : primeri) {
    Seznam seznam;
    ASSERT_EQ(ZJTTvoriStevnik(m_Objekt, p.stevilo, "Kgmeib", m_Analize.data(), seznam.b.data()),
              REZ_V_REDU);
    bool prazna = false;
    EXPECT_EQ(seznam.Besede(&prazna), p.besede) << p.stevilo;
    EXPECT_EQ(prazna, p.prazna) << p.stevilo;
    EXPECT_TRUE(seznam.Cel()) << p.stevilo;
  }
}

TEST_F(WordServicesTest, NumeralRecordsFollowTheWords) {
  std::memset(static_cast<void*>(m_Analize.data()), 0x5A,
              m_Analize.size() * sizeof(T_LNANALIZABESEDE));
  ASSERT_EQ(TvoriStevnik(m_Objekt, 505, "Kgmerb", m_Analize.data()), REZ_V_REDU);
  // "petsto" is unknown here; "pet" is inflected and carries its analysis.
  EXPECT_EQ(m_Analize[0].geslo, Geslo(kPet));
  EXPECT_EQ(m_Analize[0].oznaka, Oznaka("Kgmerb"));
  EXPECT_EQ(m_Analize[1].geslo, 0u);
  EXPECT_EQ(m_Analize[1].oznaka, 0xFFFFFFFFu);
  EXPECT_EQ(m_Analize[2].geslo, 0u);
  EXPECT_STREQ(m_Objekt->m_Besedilo.Podatki(), "petih");

  // A form the lexicon has no analysis for keeps its entry and its tag, so
  // that the records stay in step with the words.
  ASSERT_EQ(TvoriStevnik(m_Objekt, 9009, "Kgmeib", m_Analize.data()), REZ_V_REDU);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m_Analize[i].geslo, Geslo(kDevet)) << i;
    EXPECT_EQ(m_Analize[i].oznaka, Oznaka("Kg")) << i;
    EXPECT_EQ(m_Analize[i].steviloBesed, 1u) << i;
  }
  EXPECT_EQ(m_Analize[2].geslo, 0u);
}

TEST_F(WordServicesTest, BadArgumentsGetACode) {
  ZapisU zapis;
  char izgovorjava[ZJT_DOLZINA_IZGOVORJAVE];
  Seznam seznam;
  EXPECT_EQ(ZJTDajPisniZapis(nullptr, Besedilo(bPet), zapis.Podatki()), NAP_NEVELJAVEN_PARAMETER);
  EXPECT_EQ(ZJTDajFonetskiZapis(m_Objekt, Besedilo(bPet), nullptr), NAP_NEVELJAVEN_PARAMETER);
  EXPECT_EQ(ZJTTvoriStevnik(nullptr, 5, "Kgmeib", m_Analize.data(), seznam.b.data()),
            NAP_NEVELJAVEN_PARAMETER);
  EXPECT_EQ(ZJTTvoriStevnik(m_Objekt, 5, "Kgmeib", nullptr, seznam.b.data()),
            NAP_NEVELJAVEN_PARAMETER);
  EXPECT_EQ(ZJTAnalizirajBesedo(m_Objekt, u"pet", 3, nullptr), NAP_NEVELJAVEN_PARAMETER);
  EXPECT_EQ(ZJTPoisciLemoOznako(m_Objekt, nullptr, nullptr, nullptr), ZJT_NAPAKA_NI_LEME);

  // An object whose lexicon is not open knows no text, form or word.
  RZJTZbirka zaprt;
  EXPECT_EQ(ZJTDajPisniZapis(&zaprt, Besedilo(bPet), zapis.Podatki()), ZJT_NAPAKA_NI_ZAPISA);
  EXPECT_EQ(ZJTDajFonetskiZapis(&zaprt, Besedilo(bPet), izgovorjava), ZJT_NAPAKA_NI_IZGOVORJAVE);
  EXPECT_EQ(ZJTTvoriObliko(&zaprt, Geslo(kPet), Oznaka("Kgmeib"), zapis.Podatki(), nullptr),
            ZJT_NAPAKA_LEKSIKON);
  EXPECT_EQ(ZJTTvoriStevnik(&zaprt, 5, "Kgmeib", m_Analize.data(), seznam.b.data()), REZ_V_REDU);
  EXPECT_EQ(seznam.b[0], 0);
  EXPECT_EQ(m_Analize[0].geslo, 0u);
}

TEST(WordDivisionServiceTest, DividesWordsAndRefusesCharactersWithoutACode) {
  struct Primer {
    const char16_t* beseda;
    std::uint64_t dolzina;
    std::int32_t izid;
    std::vector<BYTE> maske;
  };
  const Primer primeri[] = {
      {u"sestra", 100, 2, {0, 2, 1, 0, 0, 0}},
      {u"Miza", 100, 1, {0, 1, 0, 0}},
      // The length ends the word before its NUL.
      {u"mizami", 4, 1, {0, 1, 0, 0}},
      {u"", 100, 0, {}},
      {u"mi中", 100, -1, {}},
  };
  for (const Primer& p : primeri) {
    std::vector<BYTE> izhod(16, 0xEE);
    EXPECT_EQ(ZJTDeliBesedilo(p.beseda, izhod.data(), p.dolzina), p.izid);
    if (p.izid < 0) continue;
    const std::vector<BYTE> del(izhod.begin(), izhod.begin() + static_cast<long>(p.maske.size()));
    EXPECT_EQ(del, p.maske);
    EXPECT_EQ(izhod[p.maske.size()], 0xEE) << "written past the word";
  }
  EXPECT_EQ(ZJTDeliBesedilo(nullptr, nullptr, 5), -1);
}

}  // namespace
