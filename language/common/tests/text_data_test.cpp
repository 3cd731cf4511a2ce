#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "language/common/analysis_record.h"
#include "language/common/text_data.h"
#include "platform/fault_injection.h"

namespace {

class TextDataTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }

  // The reset every stage of the system makes.
  static void Ponastavi(LnPodatkiBesedila& p) {
    ASSERT_EQ(p.NastaviZmogljivosti(100, 100, 2000, 40000, 50000), REZ_V_REDU);
  }

  // Writes a token in place and takes it in, as the tokenizer does.
  static T_REZULTAT Beseda(LnPodatkiBesedila& p, std::int32_t zacetek, std::int32_t dolzina,
                           std::int32_t vrsta = 0) {
    const std::int32_t i = p.m_SteviloBesed;
    p.m_BesedaZacetek[i] = zacetek;
    p.m_BesedaDolzina[i] = dolzina;
    p.m_BesedaLocilo[i] = 0;
    p.m_BesedaVrsta[i] = vrsta;
    p.m_BesedaSteviloAnaliz[i] = 2;
    p.m_BesedaPrvaAnaliza[i] = 2 * i;
    p.m_BesedaIzbranaAnaliza[i] = 1;
    p.m_BesedaPrednostnaVrednost[i] = 100 + i;
    return p.DodajBesedo();
  }

  static void Stavek(LnPodatkiBesedila& p, std::int32_t prva, std::int32_t stevilo,
                     std::int32_t opis = 0) {
    const std::int32_t i = p.m_SteviloStavkov;
    p.m_StavekPrvaBeseda[i] = prva;
    p.m_StavekSteviloBesed[i] = stevilo;
    p.m_StavekOpis[i] = opis;
    ASSERT_EQ(p.DodajStavek(), REZ_V_REDU);
  }

  static void Poved(LnPodatkiBesedila& p, std::int32_t prvi, std::int32_t stevilo,
                    std::int32_t razmerje = 0) {
    const std::int32_t i = p.m_SteviloPovedi;
    p.m_PovedPrviStavek[i] = prvi;
    p.m_PovedSteviloStavkov[i] = stevilo;
    p.m_PovedRazmerje[i] = razmerje;
    ASSERT_EQ(p.DodajPoved(), REZ_V_REDU);
  }
};

// An analysis with `n` features 1000, 1001, ...
T_LNANALIZABESEDE Analiza(std::uint32_t geslo, std::uint32_t n) {
  T_LNANALIZABESEDE a{};
  a.geslo = geslo;
  a.oznaka = geslo * 4;
  a.steviloBesed = 1;
  a.besedila[0] = geslo + 1;
  for (std::uint32_t i = 0; i < n; ++i) EXPECT_EQ(DodajZnacilko(a, 1000 + i), REZ_V_REDU);
  return a;
}

std::vector<std::uint32_t> Znacilke(const T_LNANALIZABESEDE& a) {
  std::vector<std::uint32_t> v;
  for (std::size_t i = 0; DajZnacilko(a, i) != 0; ++i) v.push_back(DajZnacilko(a, i));
  return v;
}

std::vector<std::uint32_t> Zaporedje(std::uint32_t n) {
  std::vector<std::uint32_t> v;
  for (std::uint32_t i = 0; i < n; ++i) v.push_back(1000 + i);
  return v;
}

// --- The analysis record ----------------------------------------------------

TEST_F(TextDataTest, FeatureListSpillsIntoTheOwnedArray) {
  for (std::uint32_t n : {0u, 1u, 4u, 5u, 6u, 9u}) {
    SCOPED_TRACE(n);
    T_LNANALIZABESEDE a = Analiza(1, n);
    EXPECT_EQ(SteviloZnacilk(a), n);
    EXPECT_EQ(Znacilke(a), Zaporedje(n));
    EXPECT_EQ(a.vecZnacilk != nullptr, n > LN_ZNACILK_V_ZAPISU);
    // Asking past the end answers 0 without reading past the list.
    EXPECT_EQ(DajZnacilko(a, n), 0u);
    EXPECT_EQ(DajZnacilko(a, n + 7), 0u);
    PocistiAnalizo(a);
    EXPECT_EQ(a.vecZnacilk, nullptr);
    EXPECT_EQ(a.geslo, 0u);
  }
  // A 0 cannot be stored: it would end the list.
  T_LNANALIZABESEDE a{};
  EXPECT_EQ(DodajZnacilko(a, 0), NAP_NEVELJAVEN_PARAMETER);
  EXPECT_EQ(SteviloZnacilk(a), 0u);
}

TEST_F(TextDataTest, FailedFeatureAppendKeepsTheList) {
  T_LNANALIZABESEDE a = Analiza(1, 6);
  plat::test::FailNextAllocation();
  EXPECT_EQ(DodajZnacilko(a, 77), LN_NAPAKA_POMNILNIK);
  EXPECT_EQ(Znacilke(a), Zaporedje(6));
  EXPECT_EQ(DodajZnacilko(a, 77), REZ_V_REDU);
  EXPECT_EQ(DajZnacilko(a, 6), 77u);
  SprostiZnacilke(a);
}

TEST_F(TextDataTest, RecordCopyOwnsItsOwnFeatures) {
  T_LNANALIZABESEDE izvor = Analiza(3, 8);
  izvor.gesla[2] = 9;
  T_LNANALIZABESEDE cilj = Analiza(4, 7);  // its old array must be freed
  ASSERT_EQ(KopirajAnalizo(cilj, izvor), REZ_V_REDU);
  EXPECT_NE(cilj.vecZnacilk, izvor.vecZnacilk);
  EXPECT_EQ(cilj.gesla[2], 9u);
  PocistiAnalizo(izvor);
  EXPECT_EQ(cilj.geslo, 3u);
  EXPECT_EQ(Znacilke(cilj), Zaporedje(8));

  // A plain struct copy shares the array; copying over it properly must
  // not free what the source still owns.
  T_LNANALIZABESEDE deljen = cilj;
  ASSERT_EQ(KopirajAnalizo(deljen, cilj), REZ_V_REDU);
  EXPECT_NE(deljen.vecZnacilk, cilj.vecZnacilk);
  EXPECT_EQ(Znacilke(cilj), Zaporedje(8));
  EXPECT_EQ(KopirajAnalizo(cilj, cilj), REZ_V_REDU);
  EXPECT_EQ(Znacilke(cilj), Zaporedje(8));

  // A failed copy leaves the target as it was.
  T_LNANALIZABESEDE drug = Analiza(5, 6);
  plat::test::FailNextAllocation();
  EXPECT_EQ(KopirajAnalizo(drug, cilj), LN_NAPAKA_POMNILNIK);
  EXPECT_EQ(drug.geslo, 5u);
  EXPECT_EQ(Znacilke(drug), Zaporedje(6));
  PocistiAnalizo(drug);
  PocistiAnalizo(deljen);
  PocistiAnalizo(cilj);
}

// --- Reset and text pool ----------------------------------------------------

TEST_F(TextDataTest, ResetGivesEmptyLevelsAndAnEmptyTextAtOffsetZero) {
  LnPodatkiBesedila p;
  EXPECT_EQ(p.m_Besedilo, nullptr);
  // Never reset: nothing can be appended.
  EXPECT_EQ(p.DodajNiz("x"), -1);
  Ponastavi(p);
  EXPECT_EQ(p.m_KapacitetaPovedi, 100);
  EXPECT_EQ(p.m_KapacitetaStavkov, 100);
  EXPECT_EQ(p.m_KapacitetaBesed, 2000);
  EXPECT_EQ(p.m_KapacitetaAnaliz, 40000);
  EXPECT_EQ(p.m_KapacitetaBesedila, 50000);
  EXPECT_EQ(p.m_DolzinaBesedila, 1);
  EXPECT_STREQ(p.m_Besedilo + 0, "");
  EXPECT_EQ(p.DodajNiz("ab"), 1);
  EXPECT_EQ(p.DodajNiz(""), 4);
  EXPECT_EQ(p.DodajNiz("*stavek"), 5);
  EXPECT_EQ(p.DodajNiz(nullptr), 0);
  EXPECT_STREQ(p.m_Besedilo + 1, "ab");
  EXPECT_STREQ(p.m_Besedilo + 5, "*stavek");
  EXPECT_EQ(p.m_DolzinaBesedila, 13);

  // A second reset empties everything again and clears the flags and kinds.
  ASSERT_EQ(Beseda(p, 0, 2, 9), REZ_V_REDU);
  p.m_BesedaLocilo[0] = 1;
  Stavek(p, 0, 1, 1);
  Poved(p, 0, 1, 5);
  p.m_SteviloAnaliz = 3;
  Ponastavi(p);
  EXPECT_EQ(p.m_SteviloBesed, 0);
  EXPECT_EQ(p.m_SteviloStavkov, 0);
  EXPECT_EQ(p.m_SteviloPovedi, 0);
  EXPECT_EQ(p.m_SteviloAnaliz, 0);
  EXPECT_EQ(p.m_DolzinaBesedila, 1);
  EXPECT_EQ(p.m_BesedaLocilo[0], 0);
  EXPECT_EQ(p.m_BesedaVrsta[0], 0);
  EXPECT_EQ(p.m_StavekOpis[0], 0);
  EXPECT_EQ(p.m_PovedRazmerje[0], 0);
  EXPECT_EQ(p.DodajNiz("c"), 1);
}

TEST_F(TextDataTest, TextPoolGrowsByTheStringAndTenThousandBytes) {
  LnPodatkiBesedila p;
  ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 1, 0, 10), REZ_V_REDU);
  EXPECT_EQ(p.DodajNiz("abcd"), 1);  // 5 + 1 < 10: fits
  EXPECT_EQ(p.m_KapacitetaBesedila, 10);
  EXPECT_EQ(p.DodajNiz("efgh"), 6);  // 5 + 6 is not below 10
  EXPECT_EQ(p.m_KapacitetaBesedila, 5 + 10 + 10000);
  EXPECT_STREQ(p.m_Besedilo + 1, "abcd");
  EXPECT_STREQ(p.m_Besedilo + 6, "efgh");

  const std::string dolg(20000, 'x');
  EXPECT_EQ(p.DodajNiz(dolg.c_str()), 11);
  EXPECT_EQ(p.m_KapacitetaBesedila, 20001 + 10015 + 10000);
  EXPECT_EQ(p.m_Besedilo + 11, dolg);

  // A pool that cannot grow keeps what it holds.
  const std::int32_t kapaciteta = p.m_KapacitetaBesedila;
  const std::string vecji(kapaciteta, 'y');
  plat::test::FailNextAllocation();
  EXPECT_EQ(p.DodajNiz(vecji.c_str()), -1);
  EXPECT_EQ(p.m_KapacitetaBesedila, kapaciteta);
  EXPECT_EQ(p.m_DolzinaBesedila, 20012);
  EXPECT_STREQ(p.m_Besedilo + 6, "efgh");
  EXPECT_EQ(p.DodajNiz(vecji.c_str()), 20012);
  EXPECT_EQ(p.m_Besedilo + 20012, vecji);
}

TEST_F(TextDataTest, BadCapacitiesStillLeaveRoomForTheFirstRecord) {
  LnPodatkiBesedila p;
  ASSERT_EQ(p.NastaviZmogljivosti(0, -5, 0, -1, 0), REZ_V_REDU);
  EXPECT_EQ(p.m_KapacitetaBesed, 1);
  EXPECT_EQ(p.m_KapacitetaAnaliz, 0);
  EXPECT_EQ(p.m_DolzinaBesedila, 1);
  EXPECT_EQ(Beseda(p, 0, 1), REZ_V_REDU);
  EXPECT_EQ(p.m_KapacitetaBesed, 101);
  Stavek(p, 0, 1);
  Poved(p, 0, 1);
  EXPECT_EQ(p.DodajNiz("ab"), 1);
}

// Every allocation of a reset may fail; the container then holds nothing of
// the previous run, and the next reset, even with the same capacities,
// makes it whole.
TEST_F(TextDataTest, FailedResetIsEmptyAndTheNextResetRecovers) {
  // Pool, analyses, 3 sentence, 3 clause and 8 token arrays.
  for (int preskoci = 0; preskoci < 16; ++preskoci) {
    SCOPED_TRACE(preskoci);
    LnPodatkiBesedila p;
    ASSERT_EQ(p.NastaviZmogljivosti(2, 2, 2, 4, 20), REZ_V_REDU);
    ASSERT_EQ(Beseda(p, 0, 1), REZ_V_REDU);
    Stavek(p, 0, 1);
    Poved(p, 0, 1);
    p.m_Analize[0] = Analiza(1, 7);
    p.m_SteviloAnaliz = 1;

    plat::test::FailNextAllocation(preskoci);
    EXPECT_EQ(p.NastaviZmogljivosti(3, 3, 3, 5, 30), LN_NAPAKA_POMNILNIK);
    plat::test::ClearFaults();
    EXPECT_EQ(p.m_SteviloBesed, 0);
    EXPECT_EQ(p.m_SteviloStavkov, 0);
    EXPECT_EQ(p.m_SteviloPovedi, 0);
    EXPECT_EQ(p.m_SteviloAnaliz, 0);

    ASSERT_EQ(p.NastaviZmogljivosti(3, 3, 3, 5, 30), REZ_V_REDU);
    EXPECT_EQ(p.m_KapacitetaBesed, 3);
    EXPECT_EQ(p.m_KapacitetaAnaliz, 5);
    EXPECT_EQ(p.m_KapacitetaBesedila, 30);
    EXPECT_EQ(p.m_Analize[4].geslo, 0u);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Beseda(p, i, 1), REZ_V_REDU);
    EXPECT_EQ(p.m_KapacitetaBesed, 103);
    Stavek(p, 0, 3);
    Poved(p, 0, 1);
    EXPECT_EQ(p.DodajNiz("ok"), 1);
  }
}

// With the same analysis capacity only the records in use lose their
// feature arrays; records beyond the count are left alone (and are still
// freed with the container when their writer named them).
TEST_F(TextDataTest, ResetWithTheSameAnalysisCapacityFreesUsedFeatureArrays) {
  LnPodatkiBesedila p;
  ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 1, 10, 10), REZ_V_REDU);
  p.m_Analize[0] = Analiza(11, 7);
  p.m_Analize[1] = Analiza(12, 2);
  p.m_Analize[2] = Analiza(13, 9);
  p.m_Analize[6] = Analiza(16, 8);  // written but never counted
  p.ZabeleziAnalize(7);
  p.m_SteviloAnaliz = 3;

  ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 1, 10, 10), REZ_V_REDU);
  EXPECT_EQ(p.m_SteviloAnaliz, 0);
  EXPECT_EQ(p.m_Analize[0].vecZnacilk, nullptr);
  EXPECT_EQ(p.m_Analize[2].vecZnacilk, nullptr);
  EXPECT_EQ(p.m_Analize[0].geslo, 11u);  // the records are not cleared
  EXPECT_EQ(p.m_Analize[6].geslo, 16u);
  EXPECT_EQ(Znacilke(p.m_Analize[6]), Zaporedje(8));

  // Another capacity gives fresh zero records; every old array goes.
  p.m_Analize[1] = Analiza(21, 6);
  p.m_SteviloAnaliz = 2;
  ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 1, 12, 10), REZ_V_REDU);
  for (std::int32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(p.m_Analize[i].geslo, 0u);
    EXPECT_EQ(p.m_Analize[i].vecZnacilk, nullptr);
  }
  // What is left at destruction is freed there (the leak check sees it).
  p.m_Analize[11] = Analiza(31, 12);
  p.ZabeleziAnalize(12);
  p.m_Analize[0] = Analiza(32, 6);
  p.m_SteviloAnaliz = 1;
}

// The container frees the arrays of the records below the highest count it
// has seen (and below a writer's mark) and never reads the rest of its
// analysis array: a pointer left there is not taken for an array (freeing
// it would be a fault the address checker reports).
TEST_F(TextDataTest, FeatureArraysAreFreedUpToTheHighestCountOnly) {
  std::uint32_t tuje[2] = {5, 0};
  {
    LnPodatkiBesedila p;
    ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 1, 40, 10), REZ_V_REDU);
    for (std::int32_t i = 0; i < 5; ++i) p.m_Analize[i] = Analiza(40 + i, 6 + i);
    p.m_SteviloAnaliz = 5;
    p.m_Analize[30].vecZnacilk = tuje;
  }
  {
    // After a reset the count is 0, yet a record written past the new
    // count and named by its writer still goes with the container.
    LnPodatkiBesedila p;
    ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 1, 40, 10), REZ_V_REDU);
    for (std::int32_t i = 0; i < 3; ++i) p.m_Analize[i] = Analiza(60 + i, 6);
    p.m_SteviloAnaliz = 3;
    ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 1, 40, 10), REZ_V_REDU);
    p.m_Analize[8] = Analiza(68, 7);
    p.ZabeleziAnalize(9);
    p.m_Analize[35].vecZnacilk = tuje;
    // A capacity change frees what the old array held up to its mark.
    ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 1, 20, 10), REZ_V_REDU);
    p.m_Analize[1] = Analiza(71, 8);
    p.m_SteviloAnaliz = 2;
    p.m_Analize[19].vecZnacilk = tuje;
  }
  EXPECT_EQ(tuje[0], 5u);
}

// --- Growth of the record levels ----------------------------------------------

TEST_F(TextDataTest, TheTwoThousandthTokenGrowsTheArraysFirst) {
  LnPodatkiBesedila p;
  Ponastavi(p);
  for (std::int32_t i = 0; i < 1999; ++i) ASSERT_EQ(Beseda(p, 3 * i, 2), REZ_V_REDU);
  EXPECT_EQ(p.m_KapacitetaBesed, 2000);
  ASSERT_EQ(Beseda(p, 3 * 1999, 2, ~4), REZ_V_REDU);
  EXPECT_EQ(p.m_KapacitetaBesed, 2100);
  EXPECT_EQ(p.m_SteviloBesed, 2000);
  // What was written survives the move; the new entries read as none.
  EXPECT_EQ(p.m_BesedaZacetek[0], 0);
  EXPECT_EQ(p.m_BesedaZacetek[1999], 3 * 1999);
  EXPECT_EQ(p.m_BesedaVrsta[1999], ~4);
  EXPECT_EQ(p.m_BesedaPrednostnaVrednost[1998], 100 + 1998);
  EXPECT_EQ(p.m_BesedaLocilo[2099], 0);
  EXPECT_EQ(p.m_BesedaPrednostnaVrednost[2000], 0);
}

TEST_F(TextDataTest, ClausesAndSentencesGrowByAHundred) {
  LnPodatkiBesedila p;
  Ponastavi(p);
  for (std::int32_t i = 0; i < 100; ++i) {
    Stavek(p, i, 1, i);
    Poved(p, i, 1, i);
  }
  EXPECT_EQ(p.m_KapacitetaStavkov, 200);
  EXPECT_EQ(p.m_KapacitetaPovedi, 200);
  EXPECT_EQ(p.m_SteviloStavkov, 100);
  EXPECT_EQ(p.m_SteviloPovedi, 100);
  EXPECT_EQ(p.m_StavekOpis[99], 99);
  EXPECT_EQ(p.m_PovedRazmerje[99], 99);
  EXPECT_EQ(p.m_StavekOpis[150], 0);
  EXPECT_EQ(p.m_PovedRazmerje[150], 0);
}

// A reset to a smaller capacity (the parser's copy of every sentence, then
// the full reset) keeps the arrays it has: the capacity is what was asked,
// growth within the arrays needs no allocation and clears what it adds,
// and arrays much larger than asked are given back.
TEST_F(TextDataTest, SmallerResetsKeepTheArrays) {
  LnPodatkiBesedila p;
  ASSERT_EQ(p.NastaviZmogljivosti(100, 100, 2000, 0, 10), REZ_V_REDU);
  const std::int32_t* besede = p.m_BesedaZacetek;
  const std::int32_t* stavki = p.m_StavekPrvaBeseda;
  for (std::int32_t i = 0; i < 3; ++i) ASSERT_EQ(Beseda(p, i, 1, 7), REZ_V_REDU);
  ASSERT_EQ(p.NastaviZmogljivosti(2, 2, 2, 0, 10), REZ_V_REDU);
  EXPECT_EQ(p.m_BesedaZacetek, besede);
  EXPECT_EQ(p.m_StavekPrvaBeseda, stavki);
  EXPECT_EQ(p.m_KapacitetaBesed, 2);
  EXPECT_EQ(p.m_KapacitetaStavkov, 2);
  EXPECT_EQ(p.m_BesedaVrsta[0], 0);
  {
    plat::test::FailNextAllocation(0);  // growth within the arrays allocates nothing
    ASSERT_EQ(Beseda(p, 4, 1, 7), REZ_V_REDU);
    ASSERT_EQ(Beseda(p, 5, 1, 7), REZ_V_REDU);
    plat::test::ClearFaults();
  }
  EXPECT_EQ(p.m_KapacitetaBesed, 102);
  EXPECT_EQ(p.m_BesedaVrsta[2], 0);  // written by the first run, cleared by the growth
  EXPECT_EQ(p.m_BesedaLocilo[101], 0);
  ASSERT_EQ(p.NastaviZmogljivosti(100, 100, 2000, 0, 10), REZ_V_REDU);
  EXPECT_EQ(p.m_BesedaZacetek, besede);
  EXPECT_EQ(p.m_KapacitetaBesed, 2000);
  // Beyond what it holds, a level is allocated anew; far below it, too.
  ASSERT_EQ(p.NastaviZmogljivosti(100, 100, 9000, 0, 10), REZ_V_REDU);
  EXPECT_EQ(p.m_KapacitetaBesed, 9000);
  p.m_BesedaLocilo[8999] = 1;
  ASSERT_EQ(p.NastaviZmogljivosti(100, 100, 30, 0, 10), REZ_V_REDU);
  EXPECT_EQ(p.m_KapacitetaBesed, 30);
  for (std::int32_t i = 0; i < 200; ++i) ASSERT_EQ(Beseda(p, i, 1), REZ_V_REDU);
  EXPECT_EQ(p.m_KapacitetaBesed, 230);
}

// A growth that fails at any of the level's arrays keeps the count and the
// capacity; the record written stays where it was, and the next call takes
// it in.
TEST_F(TextDataTest, FailedGrowthLeavesTheCountAndTheRecords) {
  for (int preskoci = 0; preskoci < 8; ++preskoci) {
    SCOPED_TRACE(preskoci);
    LnPodatkiBesedila p;
    ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 2, 0, 10), REZ_V_REDU);
    ASSERT_EQ(Beseda(p, 5, 3), REZ_V_REDU);
    plat::test::FailNextAllocation(preskoci);
    EXPECT_EQ(Beseda(p, 9, 4), LN_NAPAKA_POMNILNIK);
    EXPECT_EQ(p.m_SteviloBesed, 1);
    EXPECT_EQ(p.m_KapacitetaBesed, 2);
    EXPECT_EQ(p.DodajBesedo(), REZ_V_REDU);
    EXPECT_EQ(p.m_SteviloBesed, 2);
    EXPECT_EQ(p.m_KapacitetaBesed, 102);
    EXPECT_EQ(p.m_BesedaZacetek[0], 5);
    EXPECT_EQ(p.m_BesedaZacetek[1], 9);
    EXPECT_EQ(p.m_BesedaPrednostnaVrednost[1], 101);
  }
  for (int preskoci = 0; preskoci < 3; ++preskoci) {
    SCOPED_TRACE(preskoci);
    LnPodatkiBesedila p;
    ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 1, 0, 10), REZ_V_REDU);
    p.m_StavekPrvaBeseda[0] = 4;
    p.m_PovedPrviStavek[0] = 6;
    plat::test::FailNextAllocation(preskoci);
    EXPECT_EQ(p.DodajStavek(), LN_NAPAKA_POMNILNIK);
    plat::test::FailNextAllocation(preskoci);
    EXPECT_EQ(p.DodajPoved(), LN_NAPAKA_POMNILNIK);
    EXPECT_EQ(p.m_SteviloStavkov, 0);
    EXPECT_EQ(p.m_SteviloPovedi, 0);
    EXPECT_EQ(p.m_KapacitetaStavkov, 1);
    ASSERT_EQ(p.DodajStavek(), REZ_V_REDU);
    ASSERT_EQ(p.DodajPoved(), REZ_V_REDU);
    EXPECT_EQ(p.m_StavekPrvaBeseda[0], 4);
    EXPECT_EQ(p.m_PovedPrviStavek[0], 6);
  }
}

// --- Copy -------------------------------------------------------------------

TEST_F(TextDataTest, CopyTakesTheLevelsAndTheTextButNoAnalyses) {
  auto vir = std::make_unique<LnPodatkiBesedila>();
  LnPodatkiBesedila& izvor = *vir;
  Ponastavi(izvor);
  izvor.m_Moznosti = 0x15;
  for (std::int32_t i = 0; i < 3; ++i) ASSERT_EQ(Beseda(izvor, 2 * i, 1, i), REZ_V_REDU);
  izvor.m_BesedaLocilo[2] = 1;
  const std::int32_t opis = izvor.DodajNiz("*S-G");
  Stavek(izvor, 0, 3, opis);
  Poved(izvor, 0, 1, izvor.DodajNiz("S1"));
  for (std::int32_t i = 0; i < 6; ++i) izvor.m_Analize[i] = Analiza(i + 1, i == 3 ? 7 : 1);
  izvor.m_SteviloAnaliz = 6;

  LnPodatkiBesedila kopija;
  ASSERT_EQ(kopija.Kopiraj(izvor), 0);
  EXPECT_EQ(kopija.m_KapacitetaPovedi, 2);
  EXPECT_EQ(kopija.m_KapacitetaStavkov, 2);
  EXPECT_EQ(kopija.m_KapacitetaBesed, 4);
  EXPECT_EQ(kopija.m_KapacitetaAnaliz, 40000);
  EXPECT_EQ(kopija.m_KapacitetaBesedila, 50000);
  EXPECT_EQ(kopija.m_Moznosti, 0x15u);
  EXPECT_EQ(kopija.m_SteviloBesed, 3);
  EXPECT_EQ(kopija.m_SteviloStavkov, 1);
  EXPECT_EQ(kopija.m_SteviloPovedi, 1);
  EXPECT_EQ(kopija.m_SteviloAnaliz, 0);
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(kopija.m_BesedaZacetek[i], 2 * i);
    EXPECT_EQ(kopija.m_BesedaVrsta[i], i);
    EXPECT_EQ(kopija.m_BesedaSteviloAnaliz[i], 2);
    EXPECT_EQ(kopija.m_BesedaPrvaAnaliza[i], 2 * i);
    EXPECT_EQ(kopija.m_BesedaIzbranaAnaliza[i], 1);
    EXPECT_EQ(kopija.m_BesedaPrednostnaVrednost[i], 100 + i);
  }
  EXPECT_EQ(kopija.m_BesedaLocilo[2], 1);
  EXPECT_EQ(kopija.m_StavekSteviloBesed[0], 3);
  // The texts the records refer to came along.
  EXPECT_STREQ(kopija.m_Besedilo + kopija.m_StavekOpis[0], "*S-G");
  EXPECT_STREQ(kopija.m_Besedilo + kopija.m_PovedRazmerje[0], "S1");
  EXPECT_EQ(kopija.DodajNiz("x"), izvor.m_DolzinaBesedila);

  // The parser carries analyses over record by record, each with its own
  // feature array, so the copy outlives its source.
  for (std::int32_t i = 0; i < 6; ++i)
    ASSERT_EQ(KopirajAnalizo(kopija.m_Analize[i], izvor.m_Analize[i]), REZ_V_REDU);
  kopija.m_SteviloAnaliz = 6;
  vir.reset();
  EXPECT_EQ(Znacilke(kopija.m_Analize[3]), Zaporedje(7));
  EXPECT_EQ(kopija.m_Analize[5].geslo, 6u);

  // Copying again resets the copy and frees what it held.
  LnPodatkiBesedila prazen;
  ASSERT_EQ(kopija.Kopiraj(prazen), 0);
  EXPECT_EQ(kopija.m_SteviloAnaliz, 0);
}

TEST_F(TextDataTest, CopyOfAnEmptyContainerAndFailedCopies) {
  LnPodatkiBesedila prazen;
  Ponastavi(prazen);
  LnPodatkiBesedila kopija;
  ASSERT_EQ(kopija.Kopiraj(prazen), 0);
  EXPECT_EQ(kopija.m_KapacitetaPovedi, 1);
  EXPECT_EQ(kopija.m_KapacitetaStavkov, 1);
  EXPECT_EQ(kopija.m_KapacitetaBesed, 1);
  EXPECT_EQ(kopija.m_SteviloBesed, 0);
  EXPECT_EQ(kopija.m_DolzinaBesedila, 1);

  // Even a source that was never reset copies as empty.
  LnPodatkiBesedila nov;
  ASSERT_EQ(kopija.Kopiraj(nov), 0);
  EXPECT_EQ(kopija.m_SteviloPovedi, 0);
  EXPECT_EQ(kopija.DodajNiz("a"), 1);

  ASSERT_EQ(Beseda(prazen, 0, 4), REZ_V_REDU);
  plat::test::FailNextAllocation();
  EXPECT_EQ(kopija.Kopiraj(prazen), -1);
  EXPECT_EQ(kopija.m_SteviloBesed, 0);
  ASSERT_EQ(kopija.Kopiraj(prazen), 0);
  EXPECT_EQ(kopija.m_SteviloBesed, 1);
  EXPECT_EQ(kopija.m_BesedaDolzina[0], 4);
  EXPECT_EQ(kopija.Kopiraj(kopija), 0);
  EXPECT_EQ(kopija.m_SteviloBesed, 1);
}

// --- Byte positions to characters ---------------------------------------------

struct Odmik {
  std::int32_t zacetek;
  std::int32_t dolzina;
  bool operator==(const Odmik&) const = default;
};

void PrintTo(const Odmik& o, std::ostream* os) { *os << "(" << o.zacetek << ", " << o.dolzina << ")"; }

// Runs PopraviOdmike over the text in a block of exactly its size, so that
// any read past the NUL is caught.
std::vector<Odmik> Popravi(std::string_view besedilo, const std::vector<Odmik>& besede) {
  LnPodatkiBesedila p;
  EXPECT_EQ(p.NastaviZmogljivosti(1, 1, 1, 0, 10), REZ_V_REDU);
  for (const Odmik& b : besede) {
    p.m_BesedaZacetek[p.m_SteviloBesed] = b.zacetek;
    p.m_BesedaDolzina[p.m_SteviloBesed] = b.dolzina;
    EXPECT_EQ(p.DodajBesedo(), REZ_V_REDU);
  }
  auto blok = std::make_unique<char[]>(besedilo.size() + 1);
  std::memcpy(blok.get(), besedilo.data(), besedilo.size());
  blok[besedilo.size()] = 0;
  EXPECT_EQ(p.PopraviOdmike(blok.get()), 0);
  std::vector<Odmik> izid;
  for (std::int32_t i = 0; i < p.m_SteviloBesed; ++i)
    izid.push_back({p.m_BesedaZacetek[i], p.m_BesedaDolzina[i]});
  return izid;
}

TEST_F(TextDataTest, PositionsTurnIntoCharacters) {
  struct Primer {
    const char* opis;
    std::string_view besedilo;
    std::vector<Odmik> besede;
    std::vector<Odmik> izid;
  };
  const Primer primeri[] = {
      {"named entity in a word", "a&scaron;b c", {{0, 10}, {11, 1}}, {{0, 3}, {4, 1}}},
      {"plain bytes stay", "ab cd.", {{0, 2}, {3, 2}, {5, 1}}, {{0, 2}, {3, 2}, {5, 1}}},
      {"decimal and hexadecimal entities",
       "&#353;a &#x2160;",
       {{0, 7}, {8, 8}},
       {{0, 2}, {3, 1}}},
      {"several entities in one token",
       "&Scaron;&scaron;x &hellip;",
       {{0, 17}, {18, 8}},
       {{0, 3}, {4, 1}}},
      {"entity tokens between words",
       "a &laquo;b&raquo; &euro;",
       {{0, 1}, {2, 7}, {9, 1}, {10, 7}, {18, 6}},
       {{0, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}}},
      {"lone ampersand before a blank", "a & b", {{0, 1}, {2, 1}, {4, 1}}, {{0, 1}, {2, 1}, {4, 1}}},
      {"lone ampersand at the end", "ab&", {{0, 2}, {2, 1}}, {{0, 2}, {2, 1}}},
      {"ampersand and semicolon", "a&;b", {{0, 4}}, {{0, 4}}},
      {"unknown name counts byte by byte", "&foo; x", {{0, 5}, {6, 1}}, {{0, 5}, {6, 1}}},
      {"entity without its semicolon", "x &scaron", {{0, 1}, {2, 7}}, {{0, 1}, {2, 7}}},
      {"a second ampersand ends the name", "&amp&lt; y", {{0, 8}, {9, 1}}, {{0, 5}, {6, 1}}},
      {"empty token", "&scaron; a", {{8, 0}, {9, 1}}, {{1, 0}, {2, 1}}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(Popravi(p.besedilo, p.besede), p.izid);
  }
}

// Tokens the tokenizer never makes still give sane positions: one cut
// inside an entity keeps the characters it touches, positions beyond the
// text count a byte each, and tokens out of order are handled.
TEST_F(TextDataTest, PositionsOfOddTokensStaySane) {
  EXPECT_EQ(Popravi("&scaron;ab", {{3, 6}}), (std::vector<Odmik>{{0, 2}}));
  EXPECT_EQ(Popravi("&scaron;ab", {{3, 2}}), (std::vector<Odmik>{{0, 1}}));
  EXPECT_EQ(Popravi("a&scaron;", {{0, 20}, {12, 3}}), (std::vector<Odmik>{{0, 13}, {5, 3}}));
  EXPECT_EQ(Popravi("&scaron;a &scaron;b", {{10, 9}, {0, 9}}),
            (std::vector<Odmik>{{3, 2}, {0, 2}}));
  EXPECT_EQ(Popravi("&scaron;", {{-3, 11}, {0, -2}}), (std::vector<Odmik>{{-3, 4}, {0, -2}}));
  EXPECT_EQ(Popravi("", {{0, 1}, {2, 0}}), (std::vector<Odmik>{{0, 1}, {2, 0}}));

  LnPodatkiBesedila p;
  EXPECT_EQ(p.PopraviOdmike("a&amp;b"), 0);  // never reset: nothing to do
  ASSERT_EQ(p.NastaviZmogljivosti(1, 1, 1, 0, 10), REZ_V_REDU);
  p.m_BesedaZacetek[0] = 8;
  p.m_BesedaDolzina[0] = 1;
  ASSERT_EQ(p.DodajBesedo(), REZ_V_REDU);
  EXPECT_EQ(p.PopraviOdmike(nullptr), 0);
  EXPECT_EQ(p.m_BesedaZacetek[0], 8);
}

// --- Siblings -----------------------------------------------------------------

TEST_F(TextDataTest, SiblingHoldersFreeTheirArrays) {
  std::unique_ptr<RSgml> napake = std::make_unique<LnNapakeBesedila>();
  auto* n = static_cast<LnNapakeBesedila*>(napake.get());
  n->m_Polja[8] = static_cast<std::int32_t*>(std::malloc(16));
  std::unique_ptr<RSgml> prevod = std::make_unique<LnPrevodBesedila>();
  static_cast<LnPrevodBesedila*>(prevod.get())->m_Polja[0] =
      static_cast<std::int32_t*>(std::malloc(16));
  std::unique_ptr<RSgml> podatki = std::make_unique<LnPodatkiBesedila>();
  ASSERT_EQ(static_cast<LnPodatkiBesedila*>(podatki.get())->NastaviZmogljivosti(1, 1, 1, 1, 1),
            REZ_V_REDU);
  // Deleting through the base frees everything (the leak check sees it).
}

}  // namespace
