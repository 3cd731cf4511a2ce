/*
 * Exercises the thread and synchronization wrappers: events, the mutex RNevarenOdsek, the guards
 * RCakalnik and RMultiCakalnik, timers, threads, the timer thread RCasovnaPast, the folder watcher
 * and semaphores. Threads run through the helper Nit, which takes its body as a std::function.
 * plat::test::FailNextCall makes the next platform call of a kind fail with a chosen last error,
 * so each mapping from a failure to a T_REZULTAT can be checked. plat::OpenHandleCount and
 * plat::HeapBlockCount are compared before and after to show that handles and heap blocks are
 * given back. Where a step must happen while another thread is blocked, CakajciDosezejo polls
 * until that thread really waits.
 */
#include "base/threads.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "base/block.h"
#include "platform/fault_injection.h"
#include "platform/handles.h"
#include "platform/heap.h"
#include "platform/last_error.h"
#include "platform/sync.h"
#include "platform/utf8.h"

namespace {

// Generous limits: the tests never depend on them unless something hangs.
constexpr DWORD kLimit = 30000;

// A thread running a given function.
class Nit : public RNit {
 public:
  explicit Nit(std::function<DWORD(void*)> telo) : telo_(std::move(telo)) {}
  // Waits up to kLimit before the base destructor runs. A body that still uses locals captured by
  // reference thus normally ends before they go out of scope.
  ~Nit() override { Cakaj(kLimit); }
  // Entry point of the thread after RNit::Zacni. The argument given to Zacni reaches the body
  // unchanged, and the body's return value becomes the exit code.
  DWORD Izvajaj(void* argument) override { return telo_(argument); }

 private:
  std::function<DWORD(void*)> telo_;
};

// Runs `telo` on a thread of its own and waits for its end.
DWORD NaNiti(std::function<DWORD(void*)> telo) {
  // Any step that fails is recorded as a test failure, but the exit code read is still returned.
  // Bodies that return a bool therefore yield 1 when their check held.
  Nit nit(std::move(telo));
  EXPECT_EQ(nit.Zacni(), REZ_V_REDU);
  EXPECT_EQ(nit.Cakaj(kLimit), REZ_V_REDU);
  DWORD koda = 0;
  EXPECT_EQ(nit.DajIzhodnoKodo(&koda), REZ_V_REDU);
  return koda;
}

bool CakajciDosezejo(const RSinhronizator& objekt, std::size_t n) {
  // Polls the platform's count of threads blocked on the object's handle until it equals n
  // exactly, yielding between checks. It gives up with false after kLimit milliseconds.
  auto konec = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimit);
  while (plat::test::WaitingThreads(objekt.Rocaj()) != n) {
    if (std::chrono::steady_clock::now() > konec) return false;
    std::this_thread::yield();
  }
  return true;
}

// Milliseconds since 1 January 1601, UTC.
LONGLONG ZdajMs() {
  auto od1970 = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // The constant is the span from 1601 to 1970 in milliseconds, moving the system clock's epoch to
  // the one this function reports.
  return od1970.count() + 11644473600000;
}

// ---- events ----------------------------------------------------------------

TEST(RDogodek, ZeroWaitFollowsTheResetMode) {
  // Each case gives the creation flags and the results of two zero waits. SPROZEN starts the event
  // set, and only ROCNA_PONASTAVITEV keeps it set after a successful wait.
  struct Primer {
    int zastavice;
    T_REZULTAT prvic;
    T_REZULTAT drugic;
  } primeri[] = {
      {0, NAP_CAS_POTEKEL, NAP_CAS_POTEKEL},
      {RDogodek::ROCNA_PONASTAVITEV, NAP_CAS_POTEKEL, NAP_CAS_POTEKEL},
      {RDogodek::SPROZEN, REZ_V_REDU, NAP_CAS_POTEKEL},
      {RDogodek::SPROZEN | RDogodek::ROCNA_PONASTAVITEV, REZ_V_REDU, REZ_V_REDU},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.zastavice);
    RDogodek d(p.zastavice);
    EXPECT_EQ(d.Cakaj(0), p.prvic);
    EXPECT_EQ(d.Cakaj(0), p.drugic);
    // Setting and then resetting leaves the event clear in both modes before the pulse is tried.
    EXPECT_EQ(d.Sprosti(), REZ_V_REDU);
    EXPECT_EQ(d.Ponastavi(), REZ_V_REDU);
    EXPECT_EQ(d.Cakaj(0), NAP_CAS_POTEKEL);
    EXPECT_EQ(d.Utripni(), REZ_V_REDU);  // nobody waits: nothing is kept
    EXPECT_EQ(d.Cakaj(0), NAP_CAS_POTEKEL);
  }
}

TEST(RDogodek, WakesAWaitingThreadAndPulsesOnlyWaiters) {
  RDogodek tja(0), nazaj(0);
  // A ping-pong of 100 rounds over two auto-reset events. Each side sets one event and waits on
  // the other, so no round can be skipped and no set is left over.
  Nit nit([&](void*) -> DWORD {
    for (int i = 0; i < 100; ++i) {
      if (tja.Cakaj(kLimit) != REZ_V_REDU) return 1;
      if (nazaj.Sprosti() != REZ_V_REDU) return 2;
    }
    return 0;
  });
  ASSERT_EQ(nit.Zacni(), REZ_V_REDU);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(tja.Sprosti(), REZ_V_REDU);
    ASSERT_EQ(nazaj.Cakaj(kLimit), REZ_V_REDU);
  }
  ASSERT_EQ(nit.Cakaj(kLimit), REZ_V_REDU);
  DWORD koda = 9;
  EXPECT_EQ(nit.DajIzhodnoKodo(&koda), REZ_V_REDU);
  // An exit code of 0 means no wait or set failed in the body; 1 or 2 would name the failed step.
  EXPECT_EQ(koda, 0u);

  RDogodek rocni(RDogodek::ROCNA_PONASTAVITEV);
  std::atomic<int> spuscenih{0};
  // Both threads wait on a manual-reset event, and each one that gets through adds itself to the
  // count. The total shows how many threads a single pulse let go.
  Nit a([&](void*) -> DWORD { return rocni.Cakaj(kLimit) == REZ_V_REDU ? ++spuscenih : 0; });
  Nit b([&](void*) -> DWORD { return rocni.Cakaj(kLimit) == REZ_V_REDU ? ++spuscenih : 0; });
  ASSERT_EQ(a.Zacni(), REZ_V_REDU);
  ASSERT_EQ(b.Zacni(), REZ_V_REDU);
  // The pulse must come only after both threads block, since a pulse with no waiter leaves nothing
  // behind.
  ASSERT_TRUE(CakajciDosezejo(rocni, 2));
  EXPECT_EQ(rocni.Utripni(), REZ_V_REDU);
  EXPECT_EQ(a.Cakaj(kLimit), REZ_V_REDU);
  EXPECT_EQ(b.Cakaj(kLimit), REZ_V_REDU);
  EXPECT_EQ(spuscenih, 2);
  // After the pulse the event is clear again, even though it uses manual reset.
  EXPECT_EQ(rocni.Cakaj(0), NAP_CAS_POTEKEL);
}

TEST(RDogodek, FailuresMapTheLastErrorOrTheDefault) {
  // Failing the allocation makes event creation fail, leaving a null handle on which every call
  // reports NAP_NEVELJAVEN_ROCAJ.
  plat::test::FailNextCall(plat::CallKind::Allocate, 8);
  RDogodek neustvarjen(0);
  EXPECT_EQ(neustvarjen.Rocaj(), nullptr);
  EXPECT_EQ(neustvarjen.Cakaj(0), NAP_NEVELJAVEN_ROCAJ);
  EXPECT_EQ(neustvarjen.Sprosti(), NAP_NEVELJAVEN_ROCAJ);

  RDogodek d(0);
  // Each case pairs a call with the kind of platform call it makes and with the result expected
  // when that call fails with no last error.
  struct Primer {
    std::function<T_REZULTAT()> klic;
    plat::CallKind vrsta;
    T_REZULTAT privzeto;
  } primeri[] = {
      {[&] { return d.Sprosti(); }, plat::CallKind::Signal, NAP_SPROSCANJE},
      {[&] { return d.Utripni(); }, plat::CallKind::Signal, NAP_PULZ},
      {[&] { return d.Ponastavi(); }, plat::CallKind::Signal, NAP_PONASTAVLJANJE},
      {[&] { return d.Cakaj(0); }, plat::CallKind::Wait, NAP_CAKANJE},
  };
  for (const Primer& p : primeri) {
    plat::test::FailNextCall(p.vrsta, 0);  // no last error: the default
    EXPECT_EQ(p.klic(), p.privzeto);
    // With last error 5 the same call must report NAP_DOSTOP instead.
    plat::test::FailNextCall(p.vrsta, 5);
    EXPECT_EQ(p.klic(), NAP_DOSTOP);
  }

  // The event is created auto-reset and already set, then wrapped by its handle, so the first zero
  // wait succeeds.
  HANDLE rocaj = plat::CreateEvent(FALSE, TRUE);
  RDogodek prevzet(rocaj);
  EXPECT_EQ(prevzet.Cakaj(0), REZ_V_REDU);
}

// ---- mutexes -------------------------------------------------------------

TEST(RNevarenOdsek, ReentrantForItsOwnerAndExclusiveForOthers) {
  RNevarenOdsek odsek;
  // First acquisition by this thread. The guard below takes the mutex a second time, which an
  // owning thread is allowed to do.
  ASSERT_EQ(odsek.Cakaj(CAKAJ_NESKONCNO), REZ_V_REDU);
  {
    RCakalnik znova(&odsek);
    EXPECT_TRUE(znova.Drzi());
  }
  // Runs one zero wait on another thread; the body returns 1 when that wait timed out.
  auto poskusi = [&] { return NaNiti([&](void*) -> DWORD { return odsek.Cakaj(0) == NAP_CAS_POTEKEL; }); };
  EXPECT_EQ(poskusi(), 1u);  // still held once
  // A thread that does not own the mutex cannot release it.
  EXPECT_EQ(NaNiti([&](void*) -> DWORD { return odsek.Sprosti() == NAP_SPROSCANJE; }), 1u);
  // Of the two acquisitions, the guard already released one, so this release is the last one that
  // succeeds.
  EXPECT_EQ(odsek.Sprosti(), REZ_V_REDU);
  EXPECT_EQ(odsek.Sprosti(), NAP_SPROSCANJE);  // not held any more

  // Four threads count under the lock; each increment is a read and a write.
  long stevec = 0;
  // Each pass reads the counter, yields, then writes it back. Without the lock, a yield between
  // the read and the write would lose increments, so a total of exactly 8000 shows the lock kept
  // the other threads out.
  auto stej = [&](void*) -> DWORD {
    for (int i = 0; i < 2000; ++i) {
      RCakalnik c(&odsek);
      if (!c.Drzi()) return 1;
      long v = stevec;
      std::this_thread::yield();
      stevec = v + 1;
    }
    return 0;
  };
  Nit n1(stej), n2(stej), n3(stej), n4(stej);
  for (Nit* n : {&n1, &n2, &n3, &n4}) ASSERT_EQ(n->Zacni(), REZ_V_REDU);
  for (Nit* n : {&n1, &n2, &n3, &n4}) {
    ASSERT_EQ(n->Cakaj(kLimit), REZ_V_REDU);
    DWORD koda = 9;
    EXPECT_EQ(n->DajIzhodnoKodo(&koda), REZ_V_REDU);
    EXPECT_EQ(koda, 0u);
  }
  EXPECT_EQ(stevec, 4 * 2000);
}

TEST(RNevarenOdsek, AnOwnerThatEndedHoldingItAbandonsItToTheNextWaiter) {
  RNevarenOdsek odsek;
  // Nobody waiting when the owner ends.
  EXPECT_EQ(NaNiti([&](void*) -> DWORD { return static_cast<DWORD>(odsek.Cakaj(0)); }), 0u);
  // The thread before took the mutex and ended without releasing it; its exit code 0 shows its
  // wait returned REZ_V_REDU. This acquisition reports REZ_NI_DELA for the abandoned mutex but
  // does own it.
  EXPECT_EQ(odsek.Cakaj(0), REZ_NI_DELA);
  EXPECT_EQ(odsek.Cakaj(0), REZ_V_REDU);  // now owned twice, no longer abandoned
  EXPECT_EQ(odsek.Sprosti(), REZ_V_REDU);
  EXPECT_EQ(odsek.Sprosti(), REZ_V_REDU);

  // A guard blocked on it when the owner ends gets it with the note.
  RDogodek drzi(RDogodek::ROCNA_PONASTAVITEV), koncaj(RDogodek::ROCNA_PONASTAVITEV);
  // The owner takes the mutex, signals this through drzi, then waits on koncaj, so it holds the
  // mutex until the test lets it end.
  Nit lastnik([&](void*) -> DWORD {
    odsek.Cakaj(CAKAJ_NESKONCNO);
    drzi.Sprosti();
    koncaj.Cakaj(kLimit);
    return 0;
  });
  ASSERT_EQ(lastnik.Zacni(), REZ_V_REDU);
  ASSERT_EQ(drzi.Cakaj(kLimit), REZ_V_REDU);
  T_REZULTAT dobljeno = REZ_V_REDU;
  // The guard blocks in its constructor until the owner ends. Its result is stored so the main
  // thread can check it.
  Nit naslednji([&](void*) -> DWORD {
    RCakalnik c(&odsek);
    dobljeno = c.DajRezultat();
    return c.Drzi() ? 0 : 1;
  });
  ASSERT_EQ(naslednji.Zacni(), REZ_V_REDU);
  // The owner must end only after the guard blocks, so that the abandoned mutex passes to a
  // waiter.
  ASSERT_TRUE(CakajciDosezejo(odsek, 1));
  ASSERT_EQ(koncaj.Sprosti(), REZ_V_REDU);
  ASSERT_EQ(naslednji.Cakaj(kLimit), REZ_V_REDU);
  // Abandonment is reported as REZ_NI_DELA, and the guard still counts itself as holding the mutex
  // because that result is not an error.
  EXPECT_EQ(dobljeno, REZ_NI_DELA);
  EXPECT_EQ(odsek.Cakaj(0), REZ_V_REDU);  // the guard released it
  EXPECT_EQ(odsek.Sprosti(), REZ_V_REDU);
}

// ---- guards --------------------------------------------------------------

class StetiDogodek : public RDogodek {
 public:
  // The event is created set and auto-reset. Sprosti is virtual, so the count sees every release a
  // guard makes.
  StetiDogodek() : RDogodek(RDogodek::SPROZEN) {}
  T_REZULTAT Sprosti() override {
    ++sprostitev;
    return RDogodek::Sprosti();
  }
  int sprostitev = 0;
};

TEST(RCakalnik, ReleasesOncePerAcquisitionAndNothingAfterAFailedWait) {
  StetiDogodek d;
  {
    // The guard's wait consumes the set state, so a second zero wait times out while the guard
    // lives.
    RCakalnik c(&d);
    EXPECT_TRUE(c.Drzi());
    EXPECT_EQ(c.DajRezultat(), REZ_V_REDU);
    EXPECT_EQ(d.Cakaj(0), NAP_CAS_POTEKEL);  // taken by the guard
  }
  // Leaving the scope released the event exactly once.
  EXPECT_EQ(d.sprostitev, 1);

  // The guard's wait fails with last error 6, which maps to NAP_NEVELJAVEN_ROCAJ. The guard then
  // holds nothing, and its destructor releases nothing.
  plat::test::FailNextCall(plat::CallKind::Wait, 6);
  {
    RCakalnik c(&d);
    EXPECT_FALSE(c.Drzi());
    EXPECT_EQ(c.DajRezultat(), NAP_NEVELJAVEN_ROCAJ);
  }
  EXPECT_EQ(d.sprostitev, 1);

  // A release that fails is not retried: it would fail for ever.
  {
    RCakalnik c(&d);
    // The failure is armed after the guard has acquired, so it hits the release in the guard's
    // destructor.
    plat::test::FailNextCall(plat::CallKind::Signal, 5);
  }
  // Sprosti was called once more, but its SetEvent failed.
  EXPECT_EQ(d.sprostitev, 2);
  EXPECT_EQ(d.Cakaj(0), NAP_CAS_POTEKEL);  // the failed release left it taken

  // A null object is rejected without any wait.
  RCakalnik nic(nullptr);
  EXPECT_FALSE(nic.Drzi());
  EXPECT_EQ(nic.DajRezultat(), NAP_NEVELJAVEN_PARAMETER);
}

TEST(RMultiCakalnik, HoldsAllTogetherOrTheFirstAvailable) {
  RNevarenOdsek a, b;
  RSinhronizator* oba[2] = {&a, &b};
  RDogodek imaB(RDogodek::ROCNA_PONASTAVITEV), spusti(RDogodek::ROCNA_PONASTAVITEV);
  // This thread holds b until spusti is set, so b stays busy for the next two guards.
  Nit drugi([&](void*) -> DWORD {
    b.Cakaj(CAKAJ_NESKONCNO);
    imaB.Sprosti();
    spusti.Cakaj(kLimit);
    b.Sprosti();
    return 0;
  });
  ASSERT_EQ(drugi.Zacni(), REZ_V_REDU);
  ASSERT_EQ(imaB.Cakaj(kLimit), REZ_V_REDU);
  {
    // Waiting for all with a zero timeout cannot get b, so it times out and holds nothing.
    RMultiCakalnik m(oba, 2, 1, 0);
    EXPECT_EQ(m.DajRezultat(), NAP_CAS_POTEKEL);
    EXPECT_FALSE(m.Drzi(0));
  }
  // a was not taken alone while b was busy.
  EXPECT_EQ(NaNiti([&](void*) -> DWORD { return a.Cakaj(0) == REZ_V_REDU && a.Sprosti() == REZ_V_REDU; }), 1u);
  {
    // Waiting for any takes the first free object, a, and only that one.
    RMultiCakalnik m(oba, 2, 0, 0);
    EXPECT_EQ(m.DajRezultat(), REZ_V_REDU);
    EXPECT_TRUE(m.Drzi(0));
    EXPECT_FALSE(m.Drzi(1));
  }
  // Lets the other thread release b and end.
  ASSERT_EQ(spusti.Sprosti(), REZ_V_REDU);
  {
    // With both objects free, waiting for all holds both, and Drzi beyond the last index reports
    // false.
    RMultiCakalnik m(oba, 2, 1, kLimit);
    EXPECT_EQ(m.DajRezultat(), REZ_V_REDU);
    EXPECT_TRUE(m.Drzi(0));
    EXPECT_TRUE(m.Drzi(1));
    EXPECT_FALSE(m.Drzi(2));
  }
  // Both released by the guard.
  EXPECT_EQ(NaNiti([&](void*) -> DWORD { return a.Cakaj(0) == REZ_V_REDU && b.Cakaj(0) == REZ_V_REDU; }), 1u);
  {
    // The thread before took a and b and ended still holding them. The guard holds both anyway and
    // releases them when it leaves.
    RMultiCakalnik m(oba, 2, 1, 0);
    EXPECT_EQ(m.DajRezultat(), REZ_NI_DELA);  // both abandoned by that thread
    EXPECT_TRUE(m.Drzi(1));
  }
  // The guard released a when it left its scope, so this thread no longer owns it.
  EXPECT_EQ(a.Sprosti(), NAP_SPROSCANJE);

  RSinhronizator* prazen[1] = {nullptr};
  // A null entry, a count of zero and a null array are each rejected before any allocation or
  // wait.
  EXPECT_EQ(RMultiCakalnik(prazen, 1).DajRezultat(), NAP_NEVELJAVEN_PARAMETER);
  EXPECT_EQ(RMultiCakalnik(oba, 0).DajRezultat(), NAP_NEVELJAVEN_PARAMETER);
  EXPECT_EQ(RMultiCakalnik(nullptr, 2).DajRezultat(), NAP_NEVELJAVEN_PARAMETER);
}

// ---- timers --------------------------------------------------------------

TEST(RCasomer, ExpiresAfterItsDelayAtOnceOrAtAnAbsoluteTime) {
  RCasomer c;
  // A negative value is a delay in milliseconds from now, here one minute.
  EXPECT_EQ(c.NastaviZamik(-60000), REZ_V_REDU);
  EXPECT_EQ(c.Cakaj(0), NAP_CAS_POTEKEL);
  EXPECT_EQ(c.Sprosti(), REZ_V_REDU);  // the one-minute delay gives way
  EXPECT_EQ(c.Cakaj(kLimit), REZ_V_REDU);
  EXPECT_EQ(c.Cakaj(0), NAP_CAS_POTEKEL);  // auto reset

  EXPECT_EQ(c.NastaviZamik(-20), REZ_V_REDU);
  EXPECT_EQ(c.Cakaj(kLimit), REZ_V_REDU);
  // A positive value is an absolute time in milliseconds since 1601, as ZdajMs gives. A time one
  // second ago expires at once.
  EXPECT_EQ(c.NastaviZamik(ZdajMs() - 1000), REZ_V_REDU);
  EXPECT_EQ(c.Cakaj(kLimit), REZ_V_REDU);
  EXPECT_EQ(c.NastaviZamik(ZdajMs() + 60000), REZ_V_REDU);
  EXPECT_EQ(c.Cakaj(0), NAP_CAS_POTEKEL);

  EXPECT_EQ(c.NastaviZamik(-20), REZ_V_REDU);
  // Cancelling the 20 ms delay means the timer does not expire within 100 ms.
  EXPECT_EQ(c.Preklici(), REZ_V_REDU);
  EXPECT_EQ(c.Cakaj(100), NAP_CAS_POTEKEL);

  // t x 10000 must fit in 64 bits.
  EXPECT_EQ(c.NastaviZamik(INT64_MAX / 10000 + 1), NAP_NEVELJAVEN_PARAMETER);
  // INT64_MIN is below the lowest allowed value, minus INT64_MAX / 10000.
  EXPECT_EQ(c.NastaviZamik(INT64_MIN), NAP_NEVELJAVEN_PARAMETER);

  // Arming, setting and cancelling all count as Signal calls for fault injection. With no last
  // error, each gives its own default code.
  plat::test::FailNextCall(plat::CallKind::Signal, 0);
  EXPECT_EQ(c.NastaviZamik(-1), NAP_NASTAVITEV_CASOVNIKA);
  plat::test::FailNextCall(plat::CallKind::Signal, 0);
  EXPECT_EQ(c.Sprosti(), NAP_SPROSCANJE);
  plat::test::FailNextCall(plat::CallKind::Signal, 0);
  EXPECT_EQ(c.Preklici(), NAP_USTAVLJANJE);

  EXPECT_EQ(c.Zapri(), REZ_V_REDU);
  // A second close finds no handle and reports REZ_NI_DELA.
  EXPECT_EQ(c.Zapri(), REZ_NI_DELA);
}

class ZapisniCasomer : public RCasomer {
 public:
  // Records each call from the timer's completion routine: how many there were, the time passed in
  // and the thread it ran on.
  void Sprozen(LONGLONG cas) override {
    ++klicev;
    zadnjiCas = cas;
    nit = plat::GetCurrentThreadId();
  }
  int klicev = 0;
  LONGLONG zadnjiCas = 0;
  DWORD nit = 0;
};

TEST(RCasomer, SprozenRunsOnTheArmingThreadWhileItWaitsAlertably) {
  ZapisniCasomer c;
  // Times passed to Sprozen are in 100-nanosecond units since 1601, hence milliseconds times
  // 10000. The bounds below allow one millisecond either way.
  const LONGLONG prej = ZdajMs() * 10000;
  ASSERT_EQ(c.Sprosti(), REZ_V_REDU);
  // The timer expires and the wait succeeds, but the completion routine is queued to this thread
  // and runs only in an alertable wait.
  ASSERT_EQ(c.Cakaj(kLimit), REZ_V_REDU);  // not alertable: no call yet
  EXPECT_EQ(c.klicev, 0);
  // An alertable sleep runs the queued routine and returns WAIT_IO_COMPLETION at once.
  EXPECT_EQ(plat::SleepEx(kLimit, TRUE), plat::WAIT_IO_COMPLETION);
  EXPECT_EQ(c.klicev, 1);
  EXPECT_EQ(c.nit, plat::GetCurrentThreadId());
  EXPECT_GE(c.zadnjiCas, prej - 10000);
  EXPECT_LE(c.zadnjiCas, (ZdajMs() + 1) * 10000);

  // A timer closed with its call still queued is never called.
  auto* zacasen = new ZapisniCasomer;
  ASSERT_EQ(zacasen->Sprosti(), REZ_V_REDU);
  ASSERT_EQ(zacasen->Cakaj(kLimit), REZ_V_REDU);
  // Deleting closes the timer, and closing cancels it, which drops the queued routine.
  delete zacasen;
  // A return of zero means the sleep ended without running any routine.
  EXPECT_EQ(plat::SleepEx(0, TRUE), 0u);
}

// ---- threads -------------------------------------------------------------

TEST(RNit, ExitCodeIdentifierAndClosingLeaveTheThreadAlone) {
  RDogodek vrata(RDogodek::ROCNA_PONASTAVITEV);
  std::atomic<DWORD> znotraj{0};
  std::atomic<void*> dobljen{nullptr};
  Nit nit([&](void* argument) -> DWORD {
    znotraj = plat::GetCurrentThreadId();
    dobljen = argument;
    vrata.Cakaj(kLimit);
    return 0xC0DE;
  });
  int argument = 0;
  // The argument pointer and a stack size of 0x200000 are passed to the new thread.
  ASSERT_EQ(nit.Zacni(&argument, 0x200000), REZ_V_REDU);
  EXPECT_NE(nit.DajIdentifikator(), 0u);
  DWORD koda = 0;
  EXPECT_EQ(nit.DajIzhodnoKodo(&koda), REZ_V_REDU);
  // A running thread reports STILL_ACTIVE as its exit code.
  EXPECT_EQ(koda, plat::STILL_ACTIVE);
  EXPECT_EQ(nit.Cakaj(0), NAP_CAS_POTEKEL);
  // Neither stopping nor releasing is supported for a thread.
  EXPECT_EQ(nit.Prekini(), NAP_NI_PODPRTO);  // and the thread runs on
  EXPECT_EQ(nit.Sprosti(), NAP_NI_PODPRTO);

  HANDLE kopija = nullptr;
  // The duplicate keeps the thread reachable after this object closes its own handle.
  ASSERT_EQ(nit.Podvoji(0, &kopija), REZ_V_REDU);
  const DWORD identifikator = nit.DajIdentifikator();
  // Closing clears the identifier and the handle, but it does not stop the thread.
  EXPECT_EQ(nit.Zapri(), REZ_V_REDU);
  EXPECT_EQ(nit.DajIdentifikator(), 0u);
  EXPECT_EQ(nit.DajIzhodnoKodo(&koda), NAP_NEVELJAVEN_ROCAJ);
  // A null output pointer is rejected.
  EXPECT_EQ(nit.DajIzhodnoKodo(nullptr), NAP_NEVELJAVEN_PARAMETER);

  // The duplicated handle and the saved identifier are attached as the object's own.
  nit.Pripni(kopija, identifikator);
  EXPECT_EQ(nit.DajIdentifikator(), identifikator);
  EXPECT_EQ(nit.Cakaj(0), NAP_CAS_POTEKEL);  // closing did not stop it
  ASSERT_EQ(vrata.Sprosti(), REZ_V_REDU);
  ASSERT_EQ(nit.Cakaj(CAKAJ_NESKONCNO), REZ_V_REDU);
  EXPECT_EQ(nit.DajIzhodnoKodo(&koda), REZ_V_REDU);
  EXPECT_EQ(koda, 0xC0DEu);
  // The body saw the same identifier reported from outside, and the pointer passed to Zacni.
  EXPECT_EQ(znotraj, identifikator);
  EXPECT_EQ(dobljen, &argument);

  // Detaching hands the handle back and clears the identifier; closing the handle is then up to
  // the caller.
  HANDLE odpet = nit.Odpni();
  EXPECT_EQ(odpet, kopija);
  EXPECT_EQ(nit.DajIdentifikator(), 0u);
  EXPECT_TRUE(plat::CloseHandle(odpet));
}

TEST(RNit, RestartingClosesTheEarlierHandleAndFailuresFreeTheStartRecord) {
  // Counts are taken before any thread starts, to show that restarts and failures give everything
  // back.
  const std::size_t rocajev = plat::OpenHandleCount();
  const std::size_t blokov = plat::HeapBlockCount(DajKopico());
  Nit nit([](void* argument) -> DWORD { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(argument)); });
  // Each restart closes the finished thread's handle before creating the next thread, and each
  // exit code is that run's own argument.
  for (std::uintptr_t i = 1; i <= 3; ++i) {
    ASSERT_EQ(nit.Zacni(reinterpret_cast<void*>(i), 0), REZ_V_REDU);
    ASSERT_EQ(nit.Cakaj(kLimit), REZ_V_REDU);
    DWORD koda = 0;
    EXPECT_EQ(nit.DajIzhodnoKodo(&koda), REZ_V_REDU);
    EXPECT_EQ(koda, i);
  }
  // Only the last thread's handle is still open.
  EXPECT_EQ(plat::OpenHandleCount(), rocajev + 1);

  // If thread creation fails with no last error, the result is NAP_USTVARJANJE and the object is
  // left with neither a handle nor an identifier.
  plat::test::FailNextCall(plat::CallKind::CreateThread, 0);
  EXPECT_EQ(nit.Zacni(), NAP_USTVARJANJE);
  EXPECT_FALSE(nit.ImaRocaj());
  EXPECT_EQ(nit.DajIdentifikator(), 0u);
  // With last error 8, the same failure reports NAP_POMNILNIK.
  plat::test::FailNextCall(plat::CallKind::CreateThread, 8);
  EXPECT_EQ(nit.Zacni(), NAP_POMNILNIK);
  // Here the start record itself cannot be allocated, and the result is again NAP_POMNILNIK.
  plat::test::FailNextAllocation();
  EXPECT_EQ(nit.Zacni(), NAP_POMNILNIK);
  // Every failed start freed its record and closed the earlier handle.
  EXPECT_EQ(plat::OpenHandleCount(), rocajev);
  EXPECT_EQ(plat::HeapBlockCount(DajKopico()), blokov);
}

TEST(RNit, ZacniInPocakajReturnsOnceTheBodyRuns) {
  RDogodek vrata(RDogodek::ROCNA_PONASTAVITEV);
  std::atomic<DWORD> vrednost{99};
  Nit nit([&](void* argument) -> DWORD {
    // The argument is the start record. The body copies it before setting the event, because the
    // record is freed once the event is set.
    T_ZAGONNITI zapis = *static_cast<T_ZAGONNITI*>(argument);
    vrednost = zapis.Vrednost;
    plat::SetEvent(zapis.Dogodek);
    vrata.Cakaj(kLimit);
    return 0;
  });
  const std::size_t rocajev = plat::OpenHandleCount();
  ASSERT_EQ(nit.ZacniInPocakaj(), REZ_V_REDU);
  // The body ran before ZacniInPocakaj returned and read Vrednost as 0.
  EXPECT_EQ(vrednost, 0u);
  EXPECT_EQ(nit.Cakaj(0), NAP_CAS_POTEKEL);  // it runs, it has not ended
  // The start event was closed when the call returned, so only the thread's handle is new.
  EXPECT_EQ(plat::OpenHandleCount(), rocajev + 1);  // the start event is gone
  ASSERT_EQ(vrata.Sprosti(), REZ_V_REDU);
  EXPECT_EQ(nit.Cakaj(kLimit), REZ_V_REDU);

  // A body that never reports does not leave the caller waiting for ever.
  Nit tiha([](void*) -> DWORD { return 5; });
  // This body never sets the event, but the wait also ends when the thread ends.
  EXPECT_EQ(tiha.ZacniInPocakaj(), REZ_V_REDU);
  EXPECT_EQ(tiha.Cakaj(kLimit), REZ_V_REDU);

  plat::test::FailNextCall(plat::CallKind::CreateThread, 0);
  EXPECT_EQ(tiha.ZacniInPocakaj(), NAP_USTVARJANJE);
  // When the wait itself fails, the thread has still been started, so it can be waited on
  // afterwards.
  plat::test::FailNextCall(plat::CallKind::Wait, 0);
  EXPECT_EQ(tiha.ZacniInPocakaj(), NAP_CAKANJE);
  EXPECT_EQ(tiha.Cakaj(kLimit), REZ_V_REDU);
}

// ---- timer threads -------------------------------------------------------

class Past : public RCasovnaPast {
 public:
  ~Past() override { Cakaj(kLimit); }
  // Counts its runs and returns 7, which becomes the thread's exit code.
  DWORD Sprozi(void*) override {
    ++sprozenj;
    return 7;
  }
  std::atomic<int> sprozenj{0};
};

DWORD IzhodnaKoda(RNit& nit) {
  EXPECT_EQ(nit.Cakaj(kLimit), REZ_V_REDU);
  DWORD koda = 0;
  EXPECT_EQ(nit.DajIzhodnoKodo(&koda), REZ_V_REDU);
  return koda;
}

TEST(RCasovnaPast, RunsItsActionWhenTheTimerExpiresUnlessStopped) {
  Past past;
  // The thread waits on the object's own timer; arming that timer for 10 ms lets it run Sprozi and
  // end.
  ASSERT_EQ(past.Zacni(), REZ_V_REDU);
  ASSERT_EQ(past.Casomer().NastaviZamik(-10), REZ_V_REDU);
  EXPECT_EQ(IzhodnaKoda(past), 7u);
  EXPECT_EQ(past.sprozenj, 1);

  ASSERT_EQ(past.Zacni(), REZ_V_REDU);  // clears the stop flag of a run before
  ASSERT_EQ(past.Casomer().NastaviZamik(-60000), REZ_V_REDU);
  // Ustavi sets the stop flag and fires the timer at once, in place of the one-minute delay. The
  // thread wakes, cancels the timer and ends with 0xFFFFFFFF without calling Sprozi.
  ASSERT_EQ(past.Ustavi(), REZ_V_REDU);
  EXPECT_EQ(IzhodnaKoda(past), 0xFFFFFFFFu);
  EXPECT_EQ(past.sprozenj, 1);
  // The thread consumed the expiry from Ustavi and cancelled the timer, so nothing is left to
  // expire.
  EXPECT_EQ(past.Casomer().Cakaj(0), NAP_CAS_POTEKEL);

  ASSERT_EQ(past.Zacni(), REZ_V_REDU);
  // Firing the timer directly, with no stop flag set, runs Sprozi.
  ASSERT_EQ(past.Casomer().Sprosti(), REZ_V_REDU);
  EXPECT_EQ(IzhodnaKoda(past), 7u);
  EXPECT_EQ(past.sprozenj, 2);
}

class PastSpodletelegaCakanja : public Past {
 public:
  DWORD Izvajaj(void* argument) override {
    // Runs on the thread itself just before the base body, so the body's wait on the timer is the
    // call that fails.
    plat::test::FailNextCall(plat::CallKind::Wait, 0);
    return Past::Izvajaj(argument);
  }
};

TEST(RCasovnaPast, AFailedWaitEndsTheThreadWithTheError) {
  PastSpodletelegaCakanja past;
  ASSERT_EQ(past.Zacni(), REZ_V_REDU);
  // The result of the failed wait becomes the exit code, and Sprozi never runs.
  EXPECT_EQ(IzhodnaKoda(past), static_cast<DWORD>(NAP_CAKANJE));
  EXPECT_EQ(past.sprozenj, 0);
}

// ---- folder watcher and semaphores ---------------------------------------

TEST(RNadzornikImenika, ReportsAChangeAndClosesToNoHandle) {
  char vzorec[] = "/tmp/lyr_nadzor_XXXXXX";
  // mkdtemp replaces the X's with a unique name and creates the directory.
  ASSERT_NE(mkdtemp(vzorec), nullptr);
  const std::string imenik = vzorec;
  RNadzornikImenika n;
  // With nothing open, closing reports REZ_NI_DELA.
  EXPECT_EQ(n.Zapri(), REZ_NI_DELA);
  ASSERT_EQ(n.Odpri(plat::Utf16FromUtf8(imenik).c_str(), 0, plat::FILE_NOTIFY_CHANGE_FILE_NAME),
            REZ_V_REDU);
  // No change has happened yet, so the zero wait times out.
  EXPECT_EQ(n.Cakaj(0), NAP_CAS_POTEKEL);
  // Creating a file is a file-name change, which sets the watcher.
  int fd = open((imenik + "/nova").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(n.Cakaj(kLimit), REZ_V_REDU);
  // Sprosti re-arms the watcher, so it stays clear until the next change.
  EXPECT_EQ(n.Sprosti(), REZ_V_REDU);
  EXPECT_EQ(n.Cakaj(0), NAP_CAS_POTEKEL);
  EXPECT_EQ(n.Zapri(), REZ_V_REDU);
  // Closing leaves INVALID_HANDLE_VALUE as the handle, and a second close reports REZ_NI_DELA.
  EXPECT_EQ(n.Rocaj(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(n.Zapri(), REZ_NI_DELA);

  // A missing directory fails with NAP_NI_DATOTEKE and leaves no handle.
  EXPECT_EQ(n.Odpri(plat::Utf16FromUtf8(imenik + "/ni").c_str(), 1,
                    plat::FILE_NOTIFY_CHANGE_FILE_NAME),
            NAP_NI_DATOTEKE);
  EXPECT_EQ(n.Rocaj(), INVALID_HANDLE_VALUE);
  // Removes the temporary directory and the file created in it.
  EXPECT_EQ(std::system(("rm -rf '" + imenik + "'").c_str()), 0);
}

TEST(SprostiSemafor, ReleasesOneCountUpToTheMaximum) {
  // The semaphore starts at count 0 with a maximum of 1.
  HANDLE s = plat::CreateSemaphore(0, 1);
  EXPECT_EQ(SprostiSemafor(s), REZ_V_REDU);
  // A second release would go past the maximum, so it fails with NAP_SPROSCANJE.
  EXPECT_EQ(SprostiSemafor(s), NAP_SPROSCANJE);  // past the maximum
  // The one release made the semaphore available.
  EXPECT_EQ(plat::WaitForSingleObject(s, 0), plat::WAIT_OBJECT_0);
  EXPECT_TRUE(plat::CloseHandle(s));
  // A closed handle gives NAP_NEVELJAVEN_ROCAJ.
  EXPECT_EQ(SprostiSemafor(s), NAP_NEVELJAVEN_ROCAJ);
}

}  // namespace
