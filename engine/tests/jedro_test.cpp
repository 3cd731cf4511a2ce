// The engine object without the language data: its creation fails and
// leaves nothing behind; the hand-over of sentences from the analysis
// thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/jedro.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

TEST(JedroBrezSlovarja, CreationFailsAtTheAnalyserAndLeavesNoObject) {
  ASSERT_EQ(plat::ThisComModule().CanUnloadNow(), S_OK);
  void* objekt = reinterpret_cast<void*>(1);
  EXPECT_EQ(plat::ComCreateInstance<CJedro>(nullptr, IID_ISpTTSEngine, &objekt), LYR_E_ANALIZATOR);
  EXPECT_EQ(objekt, nullptr);
  // No object holds the library; the sanitizer sees whatever it opened.
  EXPECT_EQ(plat::ThisComModule().CanUnloadNow(), S_OK);
}

}  // namespace

namespace {

// A thread that hands over `n` sentences (sentence i holds one element at
// i) and then ends with `izid`; `pocakaj` of them yield first, so the
// consumer is sometimes ahead and sometimes behind.
class Proizvajalec : public RLyrNitAnalizatorMS {
 public:
  Proizvajalec(std::uint64_t n, T_REZULTAT izid) : m_N(n), m_Izid(izid) {}
  DWORD Izvajaj(void*) override {
    for (std::uint64_t i = 0; i < m_N; ++i) {
      auto* p = new RLyrPoved;
      p->Elementi.DodajElement(new RLyrElZlog(i, i + 1));
      if (i % 3 == 0) std::this_thread::yield();
      if (JeNapaka(DodajPoved(p))) delete p;
    }
    Koncaj(m_Izid);
    return 0;
  }

 private:
  std::uint64_t m_N;
  T_REZULTAT m_Izid;
};

TEST(NitAnalizatorja, HandsEverySentenceOverInOrderAndTellsHowItEnded) {
  struct Primer {
    std::uint64_t n;
    T_REZULTAT izid;  // how the analysis ends
    T_REZULTAT konec;  // what the consumer sees after the last sentence
  } primeri[] = {
      {0, LYR_KONEC_BESEDILA, LYR_KONEC_BESEDILA},
      {2000, LYR_KONEC_BESEDILA, LYR_KONEC_BESEDILA},
      {300, LYR_PREKINJENO, LYR_KONEC_BESEDILA},
      // A failed analysis is not the end of the text.
      {300, LYR_NAPAKA_POMNILNIK, LYR_NAPAKA_POMNILNIK},
  };
  for (const Primer& p : primeri) {
    for (int krog = 0; krog < 3; ++krog) {
      Proizvajalec nit(p.n, p.izid);
      ASSERT_EQ(nit.Zacni(nullptr, 0), REZ_V_REDU);
      RLyrPoved poved;
      std::uint64_t i = 0;
      T_REZULTAT r;
      while ((r = nit.DajPoved(i, poved)) == REZ_V_REDU) {
        ASSERT_NE(poved.Elementi.Prvi(), nullptr);
        ASSERT_EQ(poved.Elementi.Prvi()->Vrednost->Zacetek, i);
        ASSERT_EQ(poved.Elementi.Prvi()->Naslednji, nullptr);  // the copy replaced the last
        ++i;
      }
      EXPECT_EQ(r, p.konec);
      EXPECT_EQ(i, p.n);
      // The sentences before the one before the last asked for are gone;
      // that one is still there, and none past the end.
      if (p.n) {
        EXPECT_EQ(nit.Hramba().Povedi, 1u);
        EXPECT_EQ(nit.DajPoved(p.n - 1, poved), REZ_V_REDU);
        EXPECT_EQ(poved.Elementi.Prvi()->Vrednost->Zacetek, p.n - 1);
      }
      EXPECT_EQ(nit.DajPoved(p.n + 5, poved), p.konec);
      EXPECT_EQ(nit.Ustavi(), REZ_V_REDU);
      EXPECT_EQ(nit.Zapri(), REZ_V_REDU);
      EXPECT_EQ(nit.Povedi.Stevilo(), 0u);
    }
  }
}

}  // namespace
