// Waitable timers. One helper thread, started with the first armed timer,
// sleeps until the earliest due time and expires the timers that are due.
// An absolute due time is turned into a delay when the timer is armed, so a
// later change of the system clock does not move it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <new>

#include "platform/fault_injection.h"
#include "platform/last_error.h"
#include "platform/sync_internal.h"

namespace plat {
namespace detail {

namespace {

using Clock = std::chrono::steady_clock;

// 100-nanosecond units between 1 January 1601 and 1 January 1970.
constexpr std::int64_t kEpochDifference = 116444736000000000;
// Longer delays are cut to about a hundred years, which keeps the clock
// arithmetic in range.
constexpr std::int64_t kMaxDelay = 100LL * 366 * 24 * 3600 * 10000000;

std::int64_t UtcNow() {
  auto since_1970 = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
      std::chrono::system_clock::now().time_since_epoch());
  return since_1970.count() + kEpochDifference;
}

class TimerObject;

struct TimerService {
  std::condition_variable wake;
  std::vector<TimerObject*> all;
  // Capacity kept at all.size(), so arming never allocates under the lock.
  std::vector<TimerObject*> armed;
  bool started = false;
};

TimerService& Service() {
  static TimerService* service = new TimerService;  // the helper thread outlives static destruction
  return *service;
}

class TimerObject : public SyncObject {
 public:
  explicit TimerObject(bool manual_reset) : manual(manual_reset) {}

  ~TimerObject() override {
    std::lock_guard guard(SyncLock());
    Disarm();
    if (armer) DropApcs(armer, this);
    std::erase(Service().all, this);
  }

  bool IsSignalledFor(const ThreadRec*) const override { return signalled; }
  bool Acquire(ThreadRec*) override {
    if (!manual) signalled = false;
    return false;
  }

  void Disarm() {
    if (!armed) return;
    std::erase(Service().armed, this);
    armed = false;
  }

  // Under the lock; false when the timer is no longer armed.
  bool Expire(Clock::time_point now) {
    signalled = true;
    if (routine && armer) {
      std::uint64_t time = static_cast<std::uint64_t>(UtcNow());
      Apc apc{routine, argument, static_cast<DWORD>(time), static_cast<DWORD>(time >> 32), this};
      // At most one routine per timer waits in the queue, so a thread that
      // never waits alertably does not collect them without bound.
      auto queued = std::find_if(armer->apcs.begin(), armer->apcs.end(),
                                 [this](const Apc& a) { return a.source == this; });
      try {
        if (queued != armer->apcs.end()) *queued = apc;
        else armer->apcs.push_back(apc);
        AlertThread(armer);
      } catch (const std::bad_alloc&) {
        // The routine is lost; the timer is still signalled.
      }
    }
    bool periodic = period.count() > 0;
    if (periodic) {
      while (deadline <= now) deadline += period;
    } else {
      Disarm();
    }
    WakeWaiters();
    return periodic;
  }

  const bool manual;
  bool signalled = false;
  bool armed = false;
  Clock::time_point deadline;
  std::chrono::milliseconds period{0};
  PTIMERAPCROUTINE routine = nullptr;
  void* argument = nullptr;
  ThreadRec* armer = nullptr;
};

void* ServiceMain(void*) {
  TimerService& s = Service();
  std::unique_lock lock(SyncLock());
  for (;;) {
    const Clock::time_point now = Clock::now();
    std::size_t i = 0;
    while (i < s.armed.size()) {
      TimerObject* t = s.armed[i];
      if (t->deadline <= now && !t->Expire(now)) continue;  // Expire removed it from armed[i]
      ++i;
    }
    if (s.armed.empty()) {
      s.wake.wait(lock);
    } else {
      Clock::time_point earliest = s.armed[0]->deadline;
      for (TimerObject* t : s.armed) earliest = std::min(earliest, t->deadline);
      s.wake.wait_until(lock, earliest);
    }
  }
}

}  // namespace

void ForgetTimersOf(ThreadRec* thread) {
  for (TimerObject* t : Service().all) {
    if (t->armer != thread) continue;
    // Nobody is left to run the routine.
    if (t->routine) t->Disarm();
    t->armer = nullptr;
  }
}

}  // namespace detail

using namespace detail;

HANDLE CreateWaitableTimer(BOOL manual_reset) {
  if (TakeFault(CallKind::Allocate)) return nullptr;
  std::shared_ptr<TimerObject> timer;
  try {
    timer = std::make_shared<TimerObject>(manual_reset != 0);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  bool listed = false;
  {
    TimerService& s = Service();
    std::lock_guard guard(SyncLock());
    try {
      s.armed.reserve(s.all.size() + 1);
      s.all.push_back(timer.get());
      listed = true;
    } catch (const std::bad_alloc&) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
  }
  if (!listed) return nullptr;  // the timer goes outside the lock
  return InsertHandle(std::move(timer));
}

BOOL SetWaitableTimer(HANDLE handle, LONGLONG due_time, LONG period, PTIMERAPCROUTINE routine,
                      void* argument) {
  if (TakeFault(CallKind::Signal)) return FALSE;
  std::shared_ptr<TimerObject> timer = LookupHandleAs<TimerObject>(handle);
  if (!timer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (period < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ThreadRec* self = CurrentThread();
  if (!self) return FALSE;

  std::int64_t delay;  // 100-nanosecond units
  if (due_time < 0) {
    delay = due_time == INT64_MIN ? INT64_MAX : -due_time;
  } else {
    delay = due_time - UtcNow();
    if (delay < 0) delay = 0;
  }
  if (delay > kMaxDelay) delay = kMaxDelay;
  const Clock::time_point deadline = Clock::now() + std::chrono::nanoseconds(delay * 100);

  TimerService& s = Service();
  std::lock_guard guard(SyncLock());
  if (!s.started) {
    if (!StartHelperThread(&ServiceMain, nullptr)) return FALSE;
    s.started = true;
  }
  if (!timer->armed) {
    s.armed.push_back(timer.get());  // within the reserved capacity
    timer->armed = true;
  }
  timer->signalled = false;
  timer->deadline = deadline;
  timer->period = std::chrono::milliseconds(period);
  timer->routine = routine;
  timer->argument = argument;
  // Routines queued for an earlier arming thread would outlive the timer's
  // record of that thread.
  if (timer->armer && timer->armer != self) DropApcs(timer->armer, timer.get());
  timer->armer = self;
  s.wake.notify_one();
  return TRUE;
}

BOOL CancelWaitableTimer(HANDLE handle) {
  if (TakeFault(CallKind::Signal)) return FALSE;
  std::shared_ptr<TimerObject> timer = LookupHandleAs<TimerObject>(handle);
  if (!timer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard guard(SyncLock());
  timer->Disarm();
  if (timer->armer) DropApcs(timer->armer, timer.get());
  return TRUE;
}

}  // namespace plat
