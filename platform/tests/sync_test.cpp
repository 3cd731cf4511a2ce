/*
 * Tests the platform's Windows-style synchronization objects (events, mutexes, semaphores,
 * waitable timers, threads and folder change notifications) through their HANDLEs and the wait
 * functions. Helper threads block on an object while the main thread polls test::WaitingThreads
 * until the expected number are waiting, and only then signals, so each release is tested against
 * threads that are really blocked. Every wait that could hang is bounded by kLimit, and a failed
 * Until turns a hang into a failed assertion. test::FailNextCall makes the next call of one kind
 * fail with a chosen error, and OpenHandleCount shows that failed creations leave no handle
 * behind.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/fault_injection.h"
#include "platform/handles.h"
#include "platform/last_error.h"
#include "platform/sync.h"
#include "platform/utf8.h"

namespace {

using namespace plat;

// Generous limits: the tests never depend on them unless something hangs.
constexpr DWORD kLimit = 30000;

// Spins until the condition holds (false after the generous limit).
template <class F>
bool Until(F condition) {
  // The deadline is fixed once, and the loop yields instead of sleeping, so a condition that turns
  // true is seen promptly.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimit);
  while (!condition()) {
    // Past the deadline it returns false without testing the condition again.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

// Waits for exactly n blocked threads, not at least n, so it also detects waiters leaving.
bool WaitersReach(HANDLE h, std::size_t n) {
  return Until([&] { return test::WaitingThreads(h) == n; });
}

// Threads that each wait once on `object`; `done` counts the successes.
struct Waiters {
  // Threads start at once and the destructor joins them all. Leaving a Waiters' scope therefore
  // waits until every thread has been released or has sat out kLimit.
  Waiters(HANDLE object, int n) {
    for (int i = 0; i < n; ++i) {
      threads.emplace_back([this, object] {
        // A timed-out or failed wait does not count toward done.
        if (WaitForSingleObject(object, kLimit) == WAIT_OBJECT_0) ++done;
      });
    }
  }
  ~Waiters() {
    for (auto& t : threads) t.join();
  }
  std::vector<std::thread> threads;
  std::atomic<int> done{0};
};

TEST(SyncEvents, AutoResetLetsOneWaiterThroughAndManualLetsAll) {
  for (BOOL manual : {FALSE, TRUE}) {
    SCOPED_TRACE(manual);
    HANDLE e = CreateEvent(manual, FALSE);
    ASSERT_NE(e, nullptr);
    {
      Waiters w(e, 3);
      // Signalling only after all three are blocked means none of them can arrive late and find
      // the event already set.
      ASSERT_TRUE(WaitersReach(e, 3));
      ASSERT_TRUE(SetEvent(e));
      if (manual) {
        ASSERT_TRUE(Until([&] { return w.done == 3; }));
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);  // still signalled
      } else {
        // Auto reset: one waiter is released and the event is reset in the same step, so the other
        // two keep waiting.
        ASSERT_TRUE(Until([&] { return w.done == 1; }));
        EXPECT_EQ(test::WaitingThreads(e), 2u);
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);  // taken by the one waiter
        // Two more signals release the remaining waiters, so the Waiters destructor does not sit
        // out kLimit joining them.
        ASSERT_TRUE(SetEvent(e));
        ASSERT_TRUE(SetEvent(e));
      }
    }
    EXPECT_TRUE(CloseHandle(e));
  }
}

TEST(SyncEvents, PulseReleasesOnlyTheThreadsWaitingNow) {
  for (BOOL manual : {FALSE, TRUE}) {
    SCOPED_TRACE(manual);
    HANDLE e = CreateEvent(manual, FALSE);
    // Pulsing with nobody waiting leaves the event unsignalled, unlike SetEvent.
    ASSERT_TRUE(PulseEvent(e));  // nobody waits: nothing is kept
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    {
      Waiters w(e, 2);
      ASSERT_TRUE(WaitersReach(e, 2));
      ASSERT_TRUE(PulseEvent(e));
      // A manual pulse frees both waiters and an automatic one frees only one of them; either way
      // the event ends unsignalled.
      ASSERT_TRUE(WaitersReach(e, manual ? 0 : 1));
      EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
      if (!manual) {
        // The second waiter is still counted as waiting, so this pulse frees it before the joins.
        ASSERT_TRUE(PulseEvent(e));
      }
    }
    EXPECT_TRUE(CloseHandle(e));
  }
}

TEST(SyncMutex, ReentrantForItsOwnerOnly) {
  HANDLE m = CreateMutex(FALSE);
  // Each successful wait by the owner adds one hold, so two waits need two releases.
  ASSERT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  ASSERT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  std::thread([m] {
    // Another thread can neither acquire the held mutex nor release it.
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_TIMEOUT);
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  }).join();
  EXPECT_TRUE(ReleaseMutex(m));
  // After one of two releases the mutex is still owned, so another thread still times out.
  std::thread([m] { EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_TIMEOUT); }).join();
  EXPECT_TRUE(ReleaseMutex(m));
  // A third release, with no holds left, fails like a non-owner's.
  EXPECT_FALSE(ReleaseMutex(m));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);

  // Created with TRUE, the mutex is owned by the creating thread from the start.
  HANDLE owned = CreateMutex(TRUE);
  std::thread([owned] { EXPECT_EQ(WaitForSingleObject(owned, 0), WAIT_TIMEOUT); }).join();
  EXPECT_TRUE(ReleaseMutex(owned));
  EXPECT_TRUE(CloseHandle(owned));
  EXPECT_TRUE(CloseHandle(m));
}

TEST(SyncMutex, OwnerEndingWithoutReleaseAbandonsItToTheWaiter) {
  HANDLE m = CreateMutex(FALSE);
  HANDLE taken = CreateEvent(TRUE, FALSE);
  HANDLE gate = CreateEvent(TRUE, FALSE);
  std::thread owner([&] {
    ASSERT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    // Two holds, so the test also shows that the waiter does not inherit the count.
    ASSERT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // held twice
    SetEvent(taken);
    WaitForSingleObject(gate, kLimit);
  });
  ASSERT_EQ(WaitForSingleObject(taken, kLimit), WAIT_OBJECT_0);
  DWORD result = 0;
  std::thread waiter([&] {
    result = WaitForSingleObject(m, kLimit);
    if (result == WAIT_ABANDONED_0) {
      // Owned once, like any other acquisition.
      EXPECT_TRUE(ReleaseMutex(m));
      EXPECT_FALSE(ReleaseMutex(m));
    }
  });
  // The owner ends only after the waiter is blocked, so the abandonment goes to a thread that was
  // waiting at that moment.
  ASSERT_TRUE(WaitersReach(m, 1));
  SetEvent(gate);
  owner.join();
  waiter.join();
  EXPECT_EQ(result, WAIT_ABANDONED_0);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // the abandonment was reported once
  EXPECT_TRUE(ReleaseMutex(m));

  // Nobody waiting: the next wait reports it, through a multiple wait too.
  std::thread([m] { WaitForSingleObject(m, 0); }).join();
  HANDLE e = CreateEvent(FALSE, FALSE);
  HANDLE both[2] = {e, m};
  // Index 1 is the mutex, and the unsignalled event at 0 does not satisfy the wait, so
  // WAIT_ABANDONED_0 + 1 comes back.
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_ABANDONED_0 + 1);
  EXPECT_TRUE(ReleaseMutex(m));
  for (HANDLE h : {m, taken, gate, e}) EXPECT_TRUE(CloseHandle(h));
}

TEST(SyncWait, AnyTakesTheFirstSignalledObject) {
  // Auto-reset events: the first is unsignalled and the other two are signalled.
  HANDLE e[3] = {CreateEvent(FALSE, FALSE), CreateEvent(FALSE, TRUE), CreateEvent(FALSE, TRUE)};
  // The lowest signalled index wins and its auto-reset event is consumed, so repeated waits return
  // 1, then 2, then time out.
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_TIMEOUT);
  // With a 20 ms timeout nothing is signalled either, so the wait times out after waiting.
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 20), WAIT_TIMEOUT);
  for (HANDLE h : e) EXPECT_TRUE(CloseHandle(h));
}

TEST(SyncWait, AllTakesNothingUntilEverythingIsSignalled) {
  HANDLE m = CreateMutex(TRUE);  // held by this thread
  HANDLE e = CreateEvent(FALSE, FALSE);
  HANDLE both[2] = {m, e};
  DWORD result = 0;
  std::thread waiter([&] {
    // Returns only once the mutex and the event can both be taken together.
    result = WaitForMultipleObjects(2, both, TRUE, kLimit);
    if (result == WAIT_OBJECT_0) ReleaseMutex(m);
  });
  // The waiter is counted on the event as well as on the mutex it cannot have yet.
  ASSERT_TRUE(WaitersReach(e, 1));
  ASSERT_TRUE(SetEvent(e));
  // The event alone does not satisfy the waiter, so it stays signalled.
  std::thread([&] {
    HANDLE only_e = e;
    EXPECT_EQ(test::WaitingThreads(e), 1u);
    EXPECT_EQ(WaitForMultipleObjects(1, &only_e, TRUE, 0), WAIT_OBJECT_0);
  }).join();
  ASSERT_TRUE(SetEvent(e));
  // Releasing the mutex completes the set: the waiter takes both at once and releases the mutex
  // afterwards.
  ASSERT_TRUE(ReleaseMutex(m));
  waiter.join();
  EXPECT_EQ(result, WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);  // consumed with the mutex
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_TRUE(CloseHandle(m));
  EXPECT_TRUE(CloseHandle(e));
}

TEST(SyncWait, BadArgumentsAndInjectedFaultsFail) {
  // A kernel object of a kind that cannot be waited on, put into the handle table like any other.
  struct Plain : KernelObject {};
  HANDLE plain = InsertHandle(std::make_shared<Plain>());
  HANDLE e = CreateEvent(TRUE, TRUE);
  HANDLE twice[2] = {e, e};
  HANDLE many[MAXIMUM_WAIT_OBJECTS + 1];
  for (HANDLE& h : many) h = e;
  // The failing cases: zero handles, a null array, one handle over the maximum, one handle twice
  // in a wait for all, and an object that cannot be waited on.
  struct Case {
    DWORD count;
    const HANDLE* handles;
    BOOL all;
    DWORD error;
  } cases[] = {
      {0, twice, FALSE, ERROR_INVALID_PARAMETER},
      {1, nullptr, FALSE, ERROR_INVALID_PARAMETER},
      {MAXIMUM_WAIT_OBJECTS + 1, many, FALSE, ERROR_INVALID_PARAMETER},
      {2, twice, TRUE, ERROR_INVALID_PARAMETER},
      {1, &plain, FALSE, ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    // Clearing the last error first proves that each error comes from this call.
    SetLastError(0);
    EXPECT_EQ(WaitForMultipleObjects(c.count, c.handles, c.all, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // Exactly MAXIMUM_WAIT_OBJECTS handles, even repeated ones, are accepted when waiting for any.
  EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, many, FALSE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  // The next call of the Wait kind fails, and the code passed here becomes the last error.
  test::FailNextCall(CallKind::Wait, 1234);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), 1234u);
  test::FailNextCall(CallKind::Signal, 5);
  // An injected Signal failure leaves the manual event as it was: signalled.
  EXPECT_FALSE(ResetEvent(e));
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);  // unchanged
  test::FailNextCall(CallKind::Allocate, 8);
  EXPECT_EQ(CreateMutex(FALSE), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  // An existing handle of the wrong kind is refused as an invalid handle.
  EXPECT_FALSE(SetEvent(plain));  // not an event
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(e));
  EXPECT_TRUE(CloseHandle(plain));
}

TEST(SyncSemaphore, CountsDownAndRefusesToPassItsMaximum) {
  // An initial count of 2 above a maximum of 1 is refused.
  EXPECT_EQ(CreateSemaphore(2, 1), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  HANDLE s = CreateSemaphore(1, 2);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);
  LONG previous = -1;
  // A count of 0 plus 2 reaches the maximum of 2; previous receives the count before the release,
  // 0.
  EXPECT_TRUE(ReleaseSemaphore(s, 2, &previous));
  EXPECT_EQ(previous, 0);
  // One more would make 3, over the maximum, so nothing is added.
  EXPECT_FALSE(ReleaseSemaphore(s, 1, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
  // A release of zero is refused as well.
  EXPECT_FALSE(ReleaseSemaphore(s, 0, nullptr));
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  // Two waits use up the count of 2 set by the release; the third times out.
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(CloseHandle(s));
}

LONGLONG UtcNow() {
  auto since_1970 = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Microseconds times 10 gives 100-nanosecond units. A fixed offset then puts the value on the
  // scale of absolute due times and of the times passed to completion routines.
  return since_1970.count() * 10 + 116444736000000000;
}

TEST(SyncTimer, ExpiresAfterItsDueTimeUntilCancelled) {
  HANDLE t = CreateWaitableTimer(FALSE);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);  // never armed
  // Negative due times are relative, in 100-ns units, as the one-minute comment below shows:
  // 600000000 × 100 ns = 60 s. Here −20 × 10000 is 20 ms.
  ASSERT_TRUE(SetWaitableTimer(t, -20 * 10000, 0, nullptr, nullptr));
  EXPECT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);  // auto reset, single expiry

  // One second (10000000 units) in the past on the absolute scale, so the timer expires at once.
  ASSERT_TRUE(SetWaitableTimer(t, UtcNow() - 10000000, 0, nullptr, nullptr));  // a past time
  EXPECT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);
  // Sixty seconds ahead on the absolute scale.
  ASSERT_TRUE(SetWaitableTimer(t, UtcNow() + 600000000, 0, nullptr, nullptr));
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);

  ASSERT_TRUE(SetWaitableTimer(t, -1, 0, nullptr, nullptr));
  ASSERT_TRUE(CancelWaitableTimer(t));
  // The wait below timing out shows that whatever the 100-ns arming did was dropped by cancelling
  // and re-arming.
  ASSERT_TRUE(SetWaitableTimer(t, -600000000, 0, nullptr, nullptr));  // one minute
  EXPECT_EQ(WaitForSingleObject(t, 30), WAIT_TIMEOUT);
  ASSERT_TRUE(CancelWaitableTimer(t));

  // Each of the three waits consumes one expiry of the auto-reset timer, which the period brings
  // back.
  ASSERT_TRUE(SetWaitableTimer(t, -1, 1, nullptr, nullptr));  // every millisecond
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);
  ASSERT_TRUE(CancelWaitableTimer(t));
  // A negative period is refused.
  EXPECT_FALSE(SetWaitableTimer(t, -1, -1, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(CloseHandle(t));

  HANDLE manual = CreateWaitableTimer(TRUE);
  // The most negative relative time lies so far ahead that it does not expire during the test.
  ASSERT_TRUE(SetWaitableTimer(manual, INT64_MIN, 0, nullptr, nullptr));  // never, in effect
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  // A due time of 0 expires without delay.
  ASSERT_TRUE(SetWaitableTimer(manual, 0, 0, nullptr, nullptr));
  EXPECT_EQ(WaitForSingleObject(manual, kLimit), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);  // stays signalled
  ASSERT_TRUE(SetWaitableTimer(manual, -600000000, 0, nullptr, nullptr));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);  // arming unsignals
  EXPECT_TRUE(CloseHandle(manual));
}

// Filled in by Record and read by the test thread, so each field is atomic.
struct Calls {
  std::atomic<int> count{0};
  std::atomic<DWORD> thread{0};
  std::atomic<LONGLONG> time{0};
};

void Record(void* argument, DWORD low, DWORD high) {
  auto* calls = static_cast<Calls*>(argument);
  calls->thread = GetCurrentThreadId();
  // The routine gets the expiry time split into 32-bit halves; high is shifted up and joined with
  // low.
  calls->time = static_cast<LONGLONG>((static_cast<ULONGLONG>(high) << 32) | low);
  ++calls->count;
}

TEST(SyncTimer, CompletionRoutineRunsOnTheArmingThreadInAnAlertableWait) {
  Calls calls;
  HANDLE t = CreateWaitableTimer(FALSE);
  const LONGLONG before = UtcNow();
  ASSERT_TRUE(SetWaitableTimer(t, -1, 0, &Record, &calls));
  // A wait that is not alertable sees the expiry but runs no routine.
  EXPECT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);  // not alertable
  // Routines are queued to the arming thread, so another thread's alertable sleep runs none and
  // returns 0.
  std::thread([] { EXPECT_EQ(SleepEx(0, TRUE), 0u); }).join();  // another thread
  EXPECT_EQ(calls.count, 0);
  // An alertable sleep on the arming thread runs the queued routine and returns
  // WAIT_IO_COMPLETION.
  EXPECT_EQ(SleepEx(kLimit, TRUE), WAIT_IO_COMPLETION);
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(calls.thread, GetCurrentThreadId());
  EXPECT_GE(calls.time, before);
  EXPECT_LE(calls.time, UtcNow());
  // The queue is empty afterwards, so the routine ran only once.
  EXPECT_EQ(SleepEx(0, TRUE), 0u);

  // A routine that comes due during an alertable wait ends the wait.
  HANDLE never = CreateEvent(TRUE, FALSE);
  ASSERT_TRUE(SetWaitableTimer(t, -20 * 10000, 0, &Record, &calls));
  EXPECT_EQ(WaitForSingleObjectEx(never, kLimit, TRUE), WAIT_IO_COMPLETION);
  EXPECT_EQ(calls.count, 2);

  // Cancelling drops a routine still queued.
  ASSERT_TRUE(SetWaitableTimer(t, -1, 0, &Record, &calls));
  // Waiting first makes sure the timer has expired and queued its routine before it is cancelled.
  EXPECT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);
  ASSERT_TRUE(CancelWaitableTimer(t));
  EXPECT_EQ(SleepEx(0, TRUE), 0u);
  EXPECT_EQ(calls.count, 2);
  EXPECT_TRUE(CloseHandle(t));
  EXPECT_TRUE(CloseHandle(never));
}

TEST(SyncTimer, ATimerArmedByAnEndedThreadNeverRunsItsRoutine) {
  Calls calls;
  HANDLE t = CreateWaitableTimer(FALSE);
  // The arming thread ends with the timer set one minute ahead and Record attached.
  std::thread([&] { ASSERT_TRUE(SetWaitableTimer(t, -600000000, 0, &Record, &calls)); }).join();
  // Cancelled with the thread: nothing is left to expire.
  ASSERT_TRUE(SetWaitableTimer(t, -1, 0, nullptr, nullptr));
  EXPECT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);
  EXPECT_EQ(calls.count, 0);
  EXPECT_TRUE(CloseHandle(t));
}

struct Gate {
  // Manual reset and unsignalled, so the thread waits until the test sets it.
  HANDLE event = CreateEvent(TRUE, FALSE);
  std::atomic<DWORD> id{0};
};

DWORD ExitWith(void* parameter) {
  auto* gate = static_cast<Gate*>(parameter);
  // Records the id the thread sees, to compare with the one CreateThread reports.
  gate->id = GetCurrentThreadId();
  WaitForSingleObject(gate->event, kLimit);
  // 42 becomes the thread's exit code.
  return 42;
}

TEST(SyncThread, ExitCodeIsStillActiveUntilTheThreadEnds) {
  Gate gate;
  DWORD id = 0;
  HANDLE t = CreateThread(1, &ExitWith, &gate, &id);  // a tiny stack is rounded up
  ASSERT_NE(t, nullptr);
  EXPECT_NE(id, 0u);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(t, &code));
  // GetExitCodeThread gives STILL_ACTIVE while the thread runs.
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);
  SetEvent(gate.event);
  EXPECT_EQ(WaitForSingleObject(t, kLimit), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);  // stays signalled
  ASSERT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(gate.id, id);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_TRUE(CloseHandle(t));

  // An event handle is not a thread.
  EXPECT_FALSE(GetExitCodeThread(gate.event, &code));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(gate.event));
}

TEST(SyncThread, CreationFailuresLeaveNoHandle) {
  // The handle count before the failures, to show that they leave none open.
  const std::size_t open = OpenHandleCount();
  // Non-zero, so the test can see a failed creation writing 0 into id.
  DWORD id = 7;
  test::FailNextCall(CallKind::CreateThread, 8);
  EXPECT_EQ(CreateThread(0, &ExitWith, nullptr, &id), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(id, 0u);
  // A null start routine is refused.
  EXPECT_EQ(CreateThread(0, nullptr, nullptr, &id), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(OpenHandleCount(), open);
}

TEST(SyncThread, AThreadNotMadeHereIsSignalledWhenItEnds) {
  HANDLE self = nullptr;
  HANDLE gate = CreateEvent(TRUE, FALSE);
  std::atomic<bool> opened{false};
  std::thread t([&] {
    self = OpenCurrentThread(FALSE);
    opened = true;
    WaitForSingleObject(gate, kLimit);
  });
  // self is read only after opened is seen true; the atomic store after the assignment publishes
  // the handle.
  ASSERT_TRUE(Until([&] { return opened.load(); }));
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(WaitForSingleObject(self, 0), WAIT_TIMEOUT);
  SetEvent(gate);
  // The handle becomes signalled when the thread ends, before join is called.
  EXPECT_EQ(WaitForSingleObject(self, kLimit), WAIT_OBJECT_0);
  t.join();
  DWORD code = 1;
  EXPECT_TRUE(GetExitCodeThread(self, &code));
  // A thread not started by CreateThread reports exit code 0.
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(CloseHandle(self));
  EXPECT_TRUE(CloseHandle(gate));
}

class SyncChangeNotification : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lyr_notify_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::string command = "rm -rf '" + root_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  // With no name it returns the temporary folder itself.
  std::u16string Path(const std::string& name = "") const {
    return Utf16FromUtf8(name.empty() ? root_ : root_ + "/" + name);
  }
  void Touch(const std::string& name) const {
    int fd = open((root_ + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    close(fd);
  }
  std::string root_;
};

TEST_F(SyncChangeNotification, SignalsAChangeUntilTheNextIsRequested) {
  HANDLE n = FindFirstChangeNotification(Path().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  ASSERT_NE(n, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WaitForSingleObject(n, 0), WAIT_TIMEOUT);
  Touch("a");
  EXPECT_EQ(WaitForSingleObject(n, kLimit), WAIT_OBJECT_0);
  // A satisfied wait does not reset the notification, so it stays signalled.
  EXPECT_EQ(WaitForSingleObject(n, 0), WAIT_OBJECT_0);
  // Only FindNextChangeNotification rearms it for the next change.
  ASSERT_TRUE(FindNextChangeNotification(n));
  EXPECT_EQ(WaitForSingleObject(n, 0), WAIT_TIMEOUT);
  ASSERT_EQ(unlink((root_ + "/a").c_str()), 0);
  // Removing the file is also a file-name change.
  EXPECT_EQ(WaitForSingleObject(n, kLimit), WAIT_OBJECT_0);
  EXPECT_TRUE(FindCloseChangeNotification(n));
}

TEST_F(SyncChangeNotification, SubtreeCoversNewFoldersAndTheFilterSelects) {
  HANDLE tree = FindFirstChangeNotification(
      Path().c_str(), TRUE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
  HANDLE top = FindFirstChangeNotification(Path().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  ASSERT_NE(tree, INVALID_HANDLE_VALUE);
  ASSERT_NE(top, INVALID_HANDLE_VALUE);
  // Creating a folder is a folder-name change, seen by the subtree watch.
  ASSERT_EQ(mkdir((root_ + "/sub").c_str(), 0755), 0);
  EXPECT_EQ(WaitForSingleObject(tree, kLimit), WAIT_OBJECT_0);
  ASSERT_TRUE(FindNextChangeNotification(tree));
  // The new folder is watched as well, so a file created inside it signals the tree handle.
  Touch("sub/f");
  EXPECT_EQ(WaitForSingleObject(tree, kLimit), WAIT_OBJECT_0);
  // A folder is no file name, and sub/f lies below the folder watched.
  EXPECT_EQ(WaitForSingleObject(top, 100), WAIT_TIMEOUT);
  EXPECT_TRUE(FindCloseChangeNotification(tree));
  EXPECT_TRUE(FindCloseChangeNotification(top));
}

TEST_F(SyncChangeNotification, BadFoldersAndFiltersFail) {
  Touch("file");
  // A missing folder, a path naming a file, a filter of 0 or 0x80 and an empty path each fail with
  // their own error.
  struct Case {
    std::u16string path;
    DWORD filter;
    DWORD error;
  } cases[] = {
      {Path("missing"), FILE_NOTIFY_CHANGE_FILE_NAME, ERROR_FILE_NOT_FOUND},
      {Path("file"), FILE_NOTIFY_CHANGE_FILE_NAME, ERROR_PATH_NOT_FOUND},
      {Path(), 0, ERROR_INVALID_PARAMETER},
      {Path(), 0x80, ERROR_INVALID_PARAMETER},
      {u"", FILE_NOTIFY_CHANGE_FILE_NAME, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindFirstChangeNotification(c.path.c_str(), FALSE, c.filter), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  HANDLE e = CreateEvent(FALSE, FALSE);
  // A handle from CreateEvent is not a change notification, so closing or rearming it as one
  // fails.
  EXPECT_FALSE(FindCloseChangeNotification(e));
  EXPECT_FALSE(FindNextChangeNotification(e));
  EXPECT_TRUE(CloseHandle(e));
}

}  // namespace
