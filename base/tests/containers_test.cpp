/*
 * Tests for the heap-backed containers: a growable array of plain values, an array and a
 * single-object holder that construct and destroy their elements, and stack, list and sorted-list
 * types that take nodes from a pool kept on a heap of their own. Nodes are made with NovVozel,
 * linked with Dodaj, Vstavi or VstaviPred, unlinked with Odstrani or Odvzemi, and returned to the
 * pool with SprostiVozel, which a subclass can override to free a payload. Forced allocation
 * failures check that refused requests leave a container as it was, and heap block counts check
 * that freed nodes are reused.
 */
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/containers.h"
#include "base/system.h"
#include "platform/fault_injection.h"
#include "platform/heap.h"

namespace {

class ContainersTest : public ::testing::Test {
 protected:
  // Clearing faults after each test keeps an unused forced failure from hitting the next test.
  void TearDown() override { plat::test::ClearFaults(); }
};

// A plain record whose fresh value is not all zeros.
struct Zapis {
  // A default of 7 rather than 0 lets a test tell a constructed record from zero-filled memory.
  int kljuc = 7;
  int oznaka = 0;
};
static_assert(std::is_trivially_copyable_v<Zapis>);

// --- RDinTabela -------------------------------------------------------------

TEST_F(ContainersTest, DinTabelaGrowthRules) {
  struct Primer {
    const char* opis;
    std::uint64_t zacetna;  // exact capacity before the call
    std::uint64_t stevilo;  // count before the call
    std::uint64_t n;
    bool natancno;
    std::uint64_t kapaciteta;
    std::uint64_t novoStevilo;
  };
  // Without the exact flag, a request that does not fit is rounded up to the next multiple of 128
  // above it. So 256 on capacity 200 gives (256 / 128 + 1) * 128 = 384, and 128 on capacity 128
  // gives 256, while 127 fits in 128 and nothing moves. With the flag the capacity becomes exactly
  // n, cutting the count if needed, and 0 frees the block.
  const Primer primeri[] = {
      {"one on empty rounds to 128", 0, 0, 1, false, 128, 0},
      {"zero on empty still rounds", 0, 0, 0, false, 128, 0},
      {"at the capacity grows a step", 128, 0, 128, false, 256, 0},
      {"127 below 128 allocates nothing", 128, 50, 127, false, 128, 50},
      {"256 on 200 rounds to 384", 200, 0, 256, false, 384, 0},
      {"exact is taken as it is", 0, 0, 5, true, 5, 0},
      {"exact shrink below the count cuts it", 256, 200, 100, true, 100, 100},
      {"exact zero frees the block", 128, 40, 0, true, 0, 0},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.opis);
    RDinTabela<std::uint64_t> tabela;
    ASSERT_EQ(tabela.Rezerviraj(p.zacetna, true), REZ_V_REDU);
    // Each filled place holds i * 3, so the checks below can tell kept values from fresh zeros.
    for (std::uint64_t i = 0; i < p.zacetna; ++i) tabela[i] = i * 3;
    tabela.NastaviStevilo(p.stevilo);
    EXPECT_EQ(tabela.Rezerviraj(p.n, p.natancno), REZ_V_REDU);
    EXPECT_EQ(tabela.Kapaciteta(), p.kapaciteta);
    EXPECT_EQ(tabela.Stevilo(), p.novoStevilo);
    // The data pointer is null exactly when the capacity is 0.
    EXPECT_EQ(tabela.Podatki() == nullptr, p.kapaciteta == 0);
    // What was there survives the move.
    for (std::uint64_t i = 0; i < std::min(p.zacetna, p.kapaciteta); ++i)
      ASSERT_EQ(tabela[i], i * 3) << i;
    // New places in a uint64_t array must read as 0.
    for (std::uint64_t i = p.zacetna; i < p.kapaciteta; ++i) ASSERT_EQ(tabela[i], 0u) << i;
  }
}

TEST_F(ContainersTest, DinTabelaAppendsAndInitialisesNewPlaces) {
  RDinTabela<Zapis> tabela;
  for (int i = 0; i < 300; ++i) ASSERT_EQ(tabela.Dodaj(Zapis{i, -i}), REZ_V_REDU);
  EXPECT_EQ(tabela.Stevilo(), 300u);
  // 300 appends grow the capacity by 128 each time the count reaches it, ending at 384.
  EXPECT_EQ(tabela.Kapaciteta(), 384u);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(tabela[i].kljuc, i);
  // Places beyond the count hold fresh records.
  EXPECT_EQ(tabela[383].kljuc, 7);
  // A count past the capacity is cut to the capacity.
  tabela.NastaviStevilo(1000);
  EXPECT_EQ(tabela.Stevilo(), 384u);
}

TEST_F(ContainersTest, DinTabelaRefusalLeavesTheArrayAsItWas) {
  RDinTabela<std::uint64_t> tabela;
  ASSERT_EQ(tabela.Rezerviraj(10, true), REZ_V_REDU);
  tabela[9] = 99;
  tabela.NastaviStevilo(10);
  const std::uint64_t* blok = tabela.Podatki();

  plat::test::FailNextAllocation();
  EXPECT_EQ(tabela.Rezerviraj(500, false), NAP_POMNILNIK);
  plat::test::FailNextAllocation();
  EXPECT_EQ(tabela.Rezerviraj(3, true), NAP_POMNILNIK);
  // Rounding must not wrap round to a tiny block, nor the byte count.
  EXPECT_EQ(tabela.Rezerviraj(UINT64_MAX, false), NAP_POMNILNIK);
  EXPECT_EQ(tabela.Rezerviraj(UINT64_MAX / 4, true), NAP_POMNILNIK);
  // After four refusals, the block, capacity, count and contents are all unchanged.
  EXPECT_EQ(tabela.Podatki(), blok);
  EXPECT_EQ(tabela.Kapaciteta(), 10u);
  EXPECT_EQ(tabela.Stevilo(), 10u);
  EXPECT_EQ(tabela[9], 99u);

  tabela.NastaviStevilo(0);
  for (int i = 0; i < 10; ++i) tabela.Dodaj(i);
  // A failed append leaves the count at 10, and the next append, without a forced failure,
  // succeeds.
  plat::test::FailNextAllocation();
  EXPECT_EQ(tabela.Dodaj(10), NAP_POMNILNIK);
  EXPECT_EQ(tabela.Stevilo(), 10u);
  EXPECT_EQ(tabela.Dodaj(10), REZ_V_REDU);
  EXPECT_EQ(tabela.Stevilo(), 11u);
}

// --- RTabela and RKazalec ---------------------------------------------------

// An element that owns storage of its own: it must be made and ended.
struct SZaporedjem {
  RDinTabela<int> vzorci;
  int oznaka = 5;
};

TEST_F(ContainersTest, TabelaMakesValueInitialisedElementsAndFreesOnce) {
  RTabela<Zapis> tabela;
  // Freeing an empty table reports REZ_NIC_DODELJENO rather than success, so a second Sprosti can
  // be told apart from the first.
  EXPECT_EQ(tabela.Sprosti(), REZ_NIC_DODELJENO);
  ASSERT_EQ(tabela.Ustvari(4), REZ_V_REDU);
  EXPECT_EQ(tabela.Stevilo(), 4u);
  // Elements are value-initialised: Zapis keeps its defaults of 7 and 0, and a uint64_t element
  // becomes 0.
  EXPECT_EQ(tabela[3].kljuc, 7);
  EXPECT_EQ(tabela[3].oznaka, 0);
  EXPECT_EQ(tabela.Sprosti(), REZ_V_REDU);
  EXPECT_EQ(tabela.Sprosti(), REZ_NIC_DODELJENO);
  EXPECT_EQ(tabela.Stevilo(), 0u);

  RTabela<std::uint64_t> stevila;
  ASSERT_EQ(stevila.Ustvari(3), REZ_V_REDU);
  EXPECT_EQ(stevila[2], 0u);
  // A new array replaces the old without leaking it; 0 empties.
  ASSERT_EQ(stevila.Ustvari(2), REZ_V_REDU);
  EXPECT_EQ(stevila.Stevilo(), 2u);
  ASSERT_EQ(stevila.Ustvari(0), REZ_V_REDU);
  EXPECT_EQ(stevila.Podatki(), nullptr);
  EXPECT_EQ(stevila.Sprosti(), REZ_NIC_DODELJENO);

  // SZaporedjem owns an array, so the table has to run each element's constructor and destructor.
  RTabela<SZaporedjem> zapletena;
  ASSERT_EQ(zapletena.Ustvari(3), REZ_V_REDU);
  EXPECT_EQ(zapletena[1].oznaka, 5);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(zapletena[i].vzorci.Dodaj(i), REZ_V_REDU);
  // Leaving the scope ends every element (the sanitizer build checks).
}

TEST_F(ContainersTest, TabelaRefusalLeavesTheTableAsItWas) {
  RTabela<Zapis> tabela;
  ASSERT_EQ(tabela.Ustvari(2), REZ_V_REDU);
  tabela[0].oznaka = 42;
  const Zapis* podatki = tabela.Podatki();
  plat::test::FailNextAllocation();
  EXPECT_EQ(tabela.Ustvari(8), NAP_POMNILNIK);
  // This count times sizeof(Zapis) passes UINT64_MAX, so the byte size would wrap. Both this count
  // and UINT64_MAX are refused.
  EXPECT_EQ(tabela.Ustvari(UINT64_MAX / sizeof(Zapis) + 1), NAP_POMNILNIK);
  EXPECT_EQ(tabela.Ustvari(UINT64_MAX), NAP_POMNILNIK);
  EXPECT_EQ(tabela.Podatki(), podatki);
  EXPECT_EQ(tabela.Stevilo(), 2u);
  EXPECT_EQ(tabela[0].oznaka, 42);
}

TEST_F(ContainersTest, KazalecOwnsOneRecord) {
  RKazalec<Zapis> kazalec;
  // A fresh holder already owns a constructed record.
  ASSERT_NE(kazalec.Kazalec(), nullptr);
  EXPECT_EQ(kazalec->kljuc, 7);
  kazalec->oznaka = 3;

  // A failed Ustvari keeps the old record. A successful one replaces it with a fresh record, so
  // oznaka is back to 0.
  plat::test::FailNextAllocation();
  EXPECT_EQ(kazalec.Ustvari(), NAP_POMNILNIK);
  EXPECT_EQ((*kazalec).oznaka, 3);
  ASSERT_EQ(kazalec.Ustvari(), REZ_V_REDU);
  EXPECT_EQ(kazalec->oznaka, 0);

  EXPECT_EQ(kazalec.Sprosti(), REZ_V_REDU);
  EXPECT_EQ(kazalec.Kazalec(), nullptr);
  EXPECT_EQ(kazalec.Sprosti(), REZ_NIC_DODELJENO);

  // When the allocation fails during construction the holder is left empty, and a later Ustvari
  // makes its record.
  plat::test::FailNextAllocation();
  RKazalec<SZaporedjem> brez;
  EXPECT_EQ(brez.Kazalec(), nullptr);
  EXPECT_EQ(brez.Sprosti(), REZ_NIC_DODELJENO);
  ASSERT_EQ(brez.Ustvari(), REZ_V_REDU);
  ASSERT_EQ(brez->vzorci.Dodaj(1), REZ_V_REDU);
}

// --- Node pools -------------------------------------------------------------

template <class Zbirka>
void PreveriZalogo() {
  Zbirka zbirka;
  ASSERT_NE(zbirka.Kopica(), nullptr);
  // A new pool has its heap but no blocks yet.
  EXPECT_EQ(plat::HeapBlockCount(zbirka.Kopica()), 0u);
  for (int i = 0; i < 64; ++i) ASSERT_NE(zbirka.Dodaj(zbirka.NovVozel(i)), nullptr);
  // 64 nodes fill one block, and the 65th needs a second.
  EXPECT_EQ(plat::HeapBlockCount(zbirka.Kopica()), 1u);
  ASSERT_NE(zbirka.Dodaj(zbirka.NovVozel(64)), nullptr);
  EXPECT_EQ(plat::HeapBlockCount(zbirka.Kopica()), 2u);
  EXPECT_EQ(zbirka.Stevilo(), 65u);

  // Released nodes are reused: cycling never grows the pool.
  zbirka.Pocisti();
  EXPECT_EQ(zbirka.Stevilo(), 0u);
  EXPECT_EQ(zbirka.Prvi(), nullptr);
  // At most 100 nodes are in use at a time, which fits in the 128 nodes of two blocks, so a block
  // count still at 2 shows that released nodes are reused.
  for (int krog = 0; krog < 1000; ++krog) {
    for (int i = 0; i < 100; ++i) zbirka.Dodaj(zbirka.NovVozel(i));
    for (int i = 0; i < 100; ++i) zbirka.Odvzemi();
    // A node made and released at once goes back to the pool without ever being linked.
    zbirka.SprostiVozel(zbirka.NovVozel());
  }
  EXPECT_EQ(plat::HeapBlockCount(zbirka.Kopica()), 2u);
  EXPECT_EQ(zbirka.Stevilo(), 0u);
}

TEST_F(ContainersTest, PoolGrowsBy64NodesAndReusesFreedOnes) {
  PreveriZalogo<RSklad<int>>();
  PreveriZalogo<RSeznam<int>>();
}

TEST_F(ContainersTest, StackPushesAndPopsAtTheTop) {
  RSklad<int> sklad;
  // Pushing a null node does nothing and returns null, and popping an empty stack does nothing.
  EXPECT_EQ(sklad.Dodaj(nullptr), nullptr);
  sklad.Odvzemi();  // empty: nothing happens
  for (int i = 1; i <= 3; ++i) sklad.Dodaj(sklad.NovVozel(i));
  RSklad<int>::T_VOZEL* sredina = sklad.Prvi()->Naslednji;
  EXPECT_EQ(sredina->Vrednost, 2);
  // Vstavi links a node after the one given, or on top when given null. So 3, 2, 1 becomes 3, 2,
  // 20, 1, and then 4, 3, 2, 20, 1.
  sklad.Vstavi(sklad.NovVozel(20), sredina);
  sklad.Vstavi(sklad.NovVozel(4), nullptr);
  std::vector<int> vrstni;
  while (sklad.Prvi()) {
    vrstni.push_back(sklad.Prvi()->Vrednost);
    sklad.Odvzemi();
  }
  EXPECT_EQ(vrstni, (std::vector<int>{4, 3, 2, 20, 1}));
  EXPECT_EQ(sklad.Stevilo(), 0u);
}

// The list's contents walking forwards and backwards.
template <class Seznam>
std::pair<std::vector<int>, std::vector<int>> Vsebina(const Seznam& seznam) {
  std::pair<std::vector<int>, std::vector<int>> v;
  for (auto* n = seznam.Prvi(); n; n = n->Naslednji) v.first.push_back(n->Vrednost);
  // Walking back from Zadnji checks the Prejsnji links as well, so a link set in only one
  // direction shows up as a mismatch.
  for (auto* n = seznam.Zadnji(); n; n = n->Prejsnji) v.second.push_back(n->Vrednost);
  return v;
}

TEST_F(ContainersTest, ListLinksAtBothEndsAndInTheMiddle) {
  RSeznam<int> seznam;
  // Dodaj appends at the end and Vstavi with null puts a node first. VstaviPred with null puts a
  // node last. Otherwise Vstavi links after the given node and VstaviPred before it.
  auto* a = seznam.Dodaj(seznam.NovVozel(1));
  auto* b = seznam.Dodaj(seznam.NovVozel(2));
  seznam.Dodaj(seznam.NovVozel(3));
  auto* d = seznam.Vstavi(seznam.NovVozel(4), nullptr);
  EXPECT_EQ(Vsebina(seznam).first, (std::vector<int>{4, 1, 2, 3}));
  EXPECT_EQ(Vsebina(seznam).second, (std::vector<int>{3, 2, 1, 4}));
  auto* e = seznam.VstaviPred(seznam.NovVozel(5), nullptr);
  EXPECT_EQ(seznam.Zadnji(), e);
  seznam.Vstavi(seznam.NovVozel(6), e);
  seznam.VstaviPred(seznam.NovVozel(7), d);
  seznam.Vstavi(seznam.NovVozel(8), a);
  seznam.VstaviPred(seznam.NovVozel(9), b);
  // 7 went before 4, 8 after 1, 9 before 2 and 6 after 5, which gives this order.
  EXPECT_EQ(Vsebina(seznam).first, (std::vector<int>{7, 4, 1, 8, 9, 2, 3, 5, 6}));
  EXPECT_EQ(Vsebina(seznam).second, (std::vector<int>{6, 5, 3, 2, 9, 8, 1, 4, 7}));
  EXPECT_EQ(seznam.Stevilo(), 9u);

  seznam.Odstrani(b);
  seznam.Odstrani(seznam.Zadnji());
  // Odvzemi removes the first node, here 7, after 2 and then 6 were removed.
  seznam.Odvzemi();
  EXPECT_EQ(Vsebina(seznam).first, (std::vector<int>{4, 1, 8, 9, 3, 5}));
  EXPECT_EQ(Vsebina(seznam).second, (std::vector<int>{5, 3, 9, 8, 1, 4}));
  EXPECT_EQ(seznam.Stevilo(), 6u);

  seznam.Pocisti();
  EXPECT_EQ(seznam.Prvi(), nullptr);
  EXPECT_EQ(seznam.Zadnji(), nullptr);
  EXPECT_EQ(seznam.Stevilo(), 0u);

  // Removing the only node clears both ends.
  auto* edini = seznam.Dodaj(seznam.NovVozel(1));
  seznam.Odstrani(edini);
  EXPECT_EQ(seznam.Prvi(), nullptr);
  EXPECT_EQ(seznam.Zadnji(), nullptr);
  EXPECT_EQ(seznam.Stevilo(), 0u);
  seznam.Odvzemi();  // empty: nothing happens
  seznam.Odstrani(nullptr);
  EXPECT_EQ(seznam.Stevilo(), 0u);
}

// A list that owns the objects its pointers point to.
class RLastniskiSeznam : public RSeznam<std::vector<int>*> {
 public:
  // Calling Pocisti here lets the overriding SprostiVozel run for the remaining nodes. Once a base
  // destructor is running, virtual calls resolve to the base's own version.
  ~RLastniskiSeznam() override { Pocisti(); }
  void SprostiVozel(V* vozel) override {
    // The node is checked before its payload is deleted, because a null node can be passed. The
    // base then returns the node to the pool.
    if (vozel) delete vozel->Vrednost;
    // Counts every call, including one made with a null node.
    ++sproscenih;
    RSeznam::SprostiVozel(vozel);
  }
  int sproscenih = 0;
};

// A payload that owns storage: made with NovVozel(), ended with the node.
struct Nabor {
  RTabela<int> tabela;
  std::uint64_t hitrost = 0;
};

TEST_F(ContainersTest, ReleasedNodesEndTheirPayload) {
  {
    RLastniskiSeznam seznam;
    for (int i = 0; i < 5; ++i) seznam.Dodaj(seznam.NovVozel(new std::vector<int>(100, i)));
    // Odstrani and Odvzemi each pass their node through SprostiVozel, so two payloads are deleted
    // here, and Pocisti deletes the other three.
    seznam.Odstrani(seznam.Prvi()->Naslednji);
    seznam.Odvzemi();
    EXPECT_EQ(seznam.sproscenih, 2);
    seznam.Pocisti();
    EXPECT_EQ(seznam.sproscenih, 5);
    seznam.Dodaj(seznam.NovVozel(new std::vector<int>(3)));
    // The destructor deletes the last one (the sanitizer build checks).
  }
  RSeznam<Nabor> nabori;
  // Such a payload cannot be copied into a node, only made in it.
  EXPECT_EQ(nabori.NovVozel(Nabor{}), nullptr);
  for (int i = 0; i < 3; ++i) {
    // NovVozel() with no argument constructs the payload inside the node, so hitrost starts at 0.
    auto* vozel = nabori.NovVozel();
    ASSERT_NE(vozel, nullptr);
    EXPECT_EQ(vozel->Vrednost.hitrost, 0u);
    ASSERT_EQ(vozel->Vrednost.tabela.Ustvari(50), REZ_V_REDU);
    nabori.Dodaj(vozel);
  }
  nabori.Odvzemi();
}

// --- Sorted list ------------------------------------------------------------

class RUrejeniZapisi : public RUrejenSeznam<Zapis> {
 public:
  // Only kljuc decides the order, so records with equal keys compare as 0.
  int Primerjaj(const Zapis& a, const Zapis& b) override {
    return a.kljuc < b.kljuc ? -1 : a.kljuc > b.kljuc ? 1 : 0;
  }
  // This overload hides the base Dodaj, so the using line below brings the base form back for node
  // arguments.
  V* Dodaj(int kljuc, int oznaka) { return RUrejenSeznam::Dodaj(NovVozel(Zapis{kljuc, oznaka})); }
  using RUrejenSeznam::Dodaj;
  std::vector<std::pair<int, int>> Vsebina() const {
    std::vector<std::pair<int, int>> v;
    for (V* n = Prvi(); n; n = n->Naslednji) v.emplace_back(n->Vrednost.kljuc, n->Vrednost.oznaka);
    return v;
  }
};

TEST_F(ContainersTest, SortedListPlacesEqualKeysByItsRule) {
  RUrejeniZapisi seznam;
  seznam.Dodaj(3, 0);
  seznam.Dodaj(5, 0);
  seznam.Dodaj(1, 0);
  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(seznam.Vsebina(), (P{{1, 0}, {3, 0}, {5, 0}}));

  // Unique insertion returns the node already there, at the end or inside.
  for (int kljuc : {3, 5, 1}) {
    auto* nov = seznam.NovVozel(Zapis{kljuc, 9});
    // With a key already present, VstaviUrejeno links nothing and returns the node already there,
    // so the caller still owns nov and must release it.
    auto* dobljen = seznam.VstaviUrejeno(nov);
    ASSERT_NE(dobljen, nov);
    EXPECT_EQ(dobljen->Vrednost.kljuc, kljuc);
    EXPECT_EQ(dobljen->Vrednost.oznaka, 0);
    seznam.SprostiVozel(nov);
  }
  EXPECT_EQ(seznam.Stevilo(), 3u);

  // A new equal key goes after the old ones, except at the last key.
  seznam.Dodaj(3, 1);
  seznam.Dodaj(3, 2);
  // An equal key goes after its equals, except that a key equal to the last node's goes before it,
  // so 5 with oznaka 1 lands ahead of the 5 that was last.
  seznam.Dodaj(5, 1);
  seznam.Dodaj(1, 1);
  EXPECT_EQ(seznam.Vsebina(), (P{{1, 0}, {1, 1}, {3, 0}, {3, 1}, {3, 2}, {5, 1}, {5, 0}}));

  seznam.Dodaj(0, 0);
  seznam.Dodaj(9, 0);
  seznam.Dodaj(4, 0);
  auto* nov = seznam.NovVozel(Zapis{2, 0});
  // A key not yet present is linked, and the node given is returned.
  EXPECT_EQ(seznam.VstaviUrejeno(nov), nov);
  EXPECT_EQ(seznam.Vsebina(),
            (P{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {5, 1}, {5, 0}, {9, 0}}));
  EXPECT_EQ(seznam.Stevilo(), 11u);
  EXPECT_EQ(seznam.Zadnji()->Vrednost.kljuc, 9);
}

TEST_F(ContainersTest, SortedListSearchStopsAtAGreaterKey) {
  RUrejeniZapisi seznam;
  for (int kljuc : {2, 4, 6, 8}) seznam.Dodaj(kljuc, kljuc * 10);
  // Najdi walks from the given node in the chosen direction and gives null once it passes the key:
  // forwards at a greater key, as 5 stops at 6, and backwards at a smaller one.
  auto* najden = seznam.Najdi(seznam.Prvi(), Zapis{6, 0}, true);
  ASSERT_NE(najden, nullptr);
  EXPECT_EQ(najden->Vrednost.oznaka, 60);
  EXPECT_EQ(seznam.Najdi(seznam.Prvi(), Zapis{5, 0}, true), nullptr);
  EXPECT_EQ(seznam.Najdi(seznam.Prvi(), Zapis{9, 0}, true), nullptr);
  // Backwards the walk ends at a smaller key.
  auto* nazaj = seznam.Najdi(seznam.Zadnji(), Zapis{2, 0}, false);
  ASSERT_NE(nazaj, nullptr);
  EXPECT_EQ(nazaj->Vrednost.oznaka, 20);
  EXPECT_EQ(seznam.Najdi(seznam.Zadnji(), Zapis{3, 0}, false), nullptr);
  // Walking backwards from the first node, the search meets 2, which is smaller than 6, and stops
  // at once.
  EXPECT_EQ(seznam.Najdi(seznam.Prvi(), Zapis{6, 0}, false), nullptr);
  // A null start finds nothing.
  EXPECT_EQ(seznam.Najdi(nullptr, Zapis{2, 0}, true), nullptr);
}

// --- Address check and failures ---------------------------------------------

TEST_F(ContainersTest, ContainsAnswersForTheContainersOwnBlocks) {
  RSeznam<Zapis> seznam;
  RSeznam<Zapis> drug;
  auto* vozel = seznam.Dodaj(seznam.NovVozel(Zapis{1, 1}));
  auto* prost = seznam.NovVozel();
  // A released node stays inside the pool's block, so Vsebuje still counts it.
  seznam.SprostiVozel(prost);
  auto* tuj = drug.Dodaj(drug.NovVozel());
  int lokalna = 0;

  // Before the library knows the system, nothing can be ruled out.
  if (DajRazlicicoOS() == 0) {
    // While DajRazlicicoOS() is 0, Vsebuje rules nothing out, not even a local variable.
    EXPECT_TRUE(seznam.Vsebuje(&lokalna));
  }

  ASSERT_EQ(ZacniKnjiznico(), REZ_V_REDU);
  EXPECT_TRUE(seznam.Vsebuje(vozel));
  EXPECT_TRUE(seznam.Vsebuje(&vozel->Vrednost.oznaka));
  EXPECT_TRUE(seznam.Vsebuje(&vozel->Prejsnji));
  EXPECT_TRUE(seznam.Vsebuje(prost));
  EXPECT_FALSE(seznam.Vsebuje(&lokalna));
  EXPECT_FALSE(seznam.Vsebuje(tuj));
  EXPECT_FALSE(seznam.Vsebuje(nullptr));
  // One past the block's last node is outside.
  const auto* blok = reinterpret_cast<const char*>(seznam.Prvi());
  // The first node starts a block of 64 nodes, so the block's last byte is inside and the byte
  // after it is not.
  EXPECT_FALSE(seznam.Vsebuje(blok + 64 * sizeof(RSeznam<Zapis>::T_VOZEL)));
  EXPECT_TRUE(seznam.Vsebuje(blok + 64 * sizeof(RSeznam<Zapis>::T_VOZEL) - 1));
  EXPECT_TRUE(drug.Vsebuje(tuj));
  // Pairs with the ZacniKnjiznico above.
  KoncajKnjiznico();
}

TEST_F(ContainersTest, ExhaustedHeapGivesNoNodes) {
  RSklad<int> sklad;
  plat::test::FailNextAllocation();
  // The pool cannot grow. NovVozel then gives null, and Dodaj and Vstavi pass that null on without
  // changing the stack.
  EXPECT_EQ(sklad.PovecajZalogo(), NAP_POMNILNIK);
  plat::test::FailNextAllocation();
  auto* vozel = sklad.NovVozel(1);
  EXPECT_EQ(vozel, nullptr);
  EXPECT_EQ(sklad.Dodaj(vozel), nullptr);
  EXPECT_EQ(sklad.Vstavi(nullptr, nullptr), nullptr);
  EXPECT_EQ(sklad.Stevilo(), 0u);
  // The failed attempts kept no heap block, and the next request, which is not failed, works.
  EXPECT_EQ(plat::HeapBlockCount(sklad.Kopica()), 0u);
  ASSERT_NE(sklad.Dodaj(sklad.NovVozel(2)), nullptr);
  EXPECT_EQ(sklad.Prvi()->Vrednost, 2);

  // A container whose heap could not be made stays empty and safe.
  plat::test::FailNextAllocation();
  // The forced failure hits the heap the container makes when it is constructed, so Kopica() is
  // null and every later request is refused.
  RUrejeniZapisi brez;
  EXPECT_EQ(brez.Kopica(), nullptr);
  EXPECT_EQ(brez.PovecajZalogo(), NAP_POMNILNIK);
  EXPECT_EQ(brez.NovVozel(), nullptr);
  EXPECT_EQ(brez.Dodaj(1, 1), nullptr);
  EXPECT_EQ(brez.VstaviUrejeno(nullptr), nullptr);
  EXPECT_EQ(brez.VstaviPred(nullptr, nullptr), nullptr);
  EXPECT_EQ(brez.Stevilo(), 0u);
  ASSERT_EQ(ZacniKnjiznico(), REZ_V_REDU);
  // Even after ZacniKnjiznico, a container without a heap contains nothing.
  EXPECT_FALSE(brez.Vsebuje(&brez));
  KoncajKnjiznico();
}

}  // namespace
