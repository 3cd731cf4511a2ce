// Events, mutexes, semaphores and the waits on them.
#include <algorithm>
#include <chrono>
#include <new>

#include "platform/fault_injection.h"
#include "platform/last_error.h"
#include "platform/sync_internal.h"

namespace plat {
namespace detail {

// The lock under which this file reads and changes object state, waiter lists, APC queues and each
// thread's current waiter.
std::mutex& SyncLock() {
  // Never destroyed: helper threads may still wait on it while the process ends.
  static std::mutex* lock = new std::mutex;
  return *lock;
}

// One blocked wait, entered in the waiters list of each of its objects. The thread that satisfies
// it sets result and done under the lock before notifying cv, so the waiting thread reads the
// outcome only after it wakes holding the lock.
struct Waiter {
  ThreadRec* thread;
  SyncObject* const* objects;
  DWORD count;
  bool all;
  bool alertable;
  std::condition_variable cv;
  bool done = false;
  DWORD result = WAIT_TIMEOUT;
};

namespace {

// Marks that no taken object was abandoned; real indexes stay below MAXIMUM_WAIT_OBJECTS.
constexpr DWORD kNone = 0xFFFFFFFF;

// Under the lock: takes what the wait asks for when it can be had now.
bool TrySatisfy(Waiter* w) {
  // A wait on no objects, as SleepEx makes, is never satisfied; it ends only by timeout or by an
  // APC.
  if (w->count == 0) return false;
  // Every object is checked before any is taken, so nothing is taken unless all can be taken
  // together. The result names the lowest abandoned index: with abandoned mutexes at 1 and 3 it is
  // WAIT_ABANDONED_0 + 1.
  if (w->all) {
    for (DWORD i = 0; i < w->count; ++i) {
      if (!w->objects[i]->IsSignalledFor(w->thread)) return false;
    }
    DWORD abandoned = kNone;
    for (DWORD i = 0; i < w->count; ++i) {
      if (w->objects[i]->Acquire(w->thread) && abandoned == kNone) abandoned = i;
    }
    w->result = abandoned == kNone ? WAIT_OBJECT_0 : WAIT_ABANDONED_0 + abandoned;
  } else {
    // Only the first signalled object in handle order is taken: with objects 0 and 2 signalled the
    // result is WAIT_OBJECT_0 and object 2 is left alone.
    DWORD i = 0;
    while (i < w->count && !w->objects[i]->IsSignalledFor(w->thread)) ++i;
    if (i == w->count) return false;
    w->result = (w->objects[i]->Acquire(w->thread) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
  }
  w->done = true;
  return true;
}

void Detach(Waiter* w) {
  // std::erase tolerates lists that never got the waiter, which happens when registration fails
  // partway.
  for (DWORD i = 0; i < w->count; ++i) std::erase(w->objects[i]->waiters, w);
}

}  // namespace

void SyncObject::WakeWaiters() {
  std::size_t i = 0;
  while (i < waiters.size()) {
    Waiter* w = waiters[i];
    // i is not advanced after a success because Detach removes waiters[i] and the next waiter
    // moves into that slot. Each success may use up the signal (an auto-reset event, a semaphore
    // count), so later waiters are tested against the reduced state.
    if (TrySatisfy(w)) {
      Detach(w);  // removes waiters[i]
      w->cv.notify_one();
    } else {
      ++i;
    }
  }
}

void AlertThread(ThreadRec* thread) {
  // Only an alertable wait is woken; its loop in Wait then sees the queued APC and leaves.
  if (thread->waiter && thread->waiter->alertable) thread->waiter->cv.notify_one();
}

void DropApcs(ThreadRec* thread, const void* source) {
  std::erase_if(thread->apcs, [source](const Apc& a) { return a.source == source; });
}

// ---- mutexes -------------------------------------------------------------

class MutexObject : public SyncObject {
 public:
  // Taking the lock and disowning keeps the owner thread's owned list from pointing at a destroyed
  // mutex.
  ~MutexObject() override {
    std::lock_guard guard(SyncLock());
    Disown();
  }

  bool IsSignalledFor(const ThreadRec* thread) const override {
    return owner == nullptr || owner == thread;
  }

  // Returns whether the mutex was abandoned. Re-entry by the owner only raises count; a first take
  // puts the mutex at the head of the thread's owned list and clears the flag, so only the first
  // taker after abandonment hears of it.
  bool Acquire(ThreadRec* thread) override {
    if (owner == thread) {
      ++count;
      return false;
    }
    owner = thread;
    count = 1;
    next = thread->owned;
    prev = nullptr;
    if (next) next->prev = this;
    thread->owned = this;
    bool was_abandoned = abandoned;
    abandoned = false;
    return was_abandoned;
  }

  // Leaves the owner's list and becomes free.
  void Disown() {
    if (!owner) return;
    if (prev) prev->next = next;
    else owner->owned = next;
    if (next) next->prev = prev;
    prev = next = nullptr;
    owner = nullptr;
    count = 0;
  }

  ThreadRec* owner = nullptr;
  std::uint64_t count = 0;
  bool abandoned = false;
  MutexObject* prev = nullptr;
  MutexObject* next = nullptr;
};

// Each pass unlinks the head, so the loop ends when the list is empty. Disown leaves abandoned
// alone, so setting it afterwards survives until the next Acquire.
void AbandonMutexes(ThreadRec* thread) {
  while (MutexObject* m = thread->owned) {
    m->Disown();
    m->abandoned = true;
    m->WakeWaiters();
  }
}

namespace {

// ---- events and semaphores -----------------------------------------------

class EventObject : public SyncObject {
 public:
  EventObject(bool manual_reset, bool initial) : manual(manual_reset), signalled(initial) {}
  bool IsSignalledFor(const ThreadRec*) const override { return signalled; }
  bool Acquire(ThreadRec*) override {
    // An auto-reset event is cleared by the one wait that takes it, so WakeWaiters lets only one
    // waiter through; a manual-reset event stays signalled and lets all through.
    if (!manual) signalled = false;
    return false;
  }
  bool manual;
  bool signalled;
};

class SemaphoreObject : public SyncObject {
 public:
  SemaphoreObject(LONG initial, LONG maximum) : count(initial), max(maximum) {}
  bool IsSignalledFor(const ThreadRec*) const override { return count > 0; }
  bool Acquire(ThreadRec*) override {
    // IsSignalledFor is checked first, so count stays at or above zero; a release of 3 lets up to
    // three waiters through.
    --count;
    return false;
  }
  LONG count;
  LONG max;
};

template <class T, class... Args>
HANDLE CreateObject(Args... args) {
  if (TakeFault(CallKind::Allocate)) return nullptr;
  std::shared_ptr<T> object;
  try {
    // A failed allocation becomes a null handle with ERROR_NOT_ENOUGH_MEMORY.
    object = std::make_shared<T>(args...);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return InsertHandle(std::move(object));
}

template <class T>
std::shared_ptr<T> Lookup(HANDLE handle) {
  std::shared_ptr<T> object = LookupHandleAs<T>(handle);
  // An unknown handle and a handle of another kind both give ERROR_INVALID_HANDLE.
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

template <class F>
BOOL ChangeEvent(HANDLE handle, F change) {
  if (TakeFault(CallKind::Signal)) return FALSE;
  std::shared_ptr<EventObject> event = Lookup<EventObject>(handle);
  if (!event) return FALSE;
  std::lock_guard guard(SyncLock());
  // The change runs under the lock, so no wait sees PulseEvent's event between its set and its
  // reset.
  change(*event);
  return TRUE;
}

// ---- waits ---------------------------------------------------------------

DWORD RunApcs(ThreadRec* self, std::unique_lock<std::mutex>& lock) {
  // The lock is dropped around each routine so that a routine may itself call these functions;
  // APCs queued while one runs are run too before returning.
  while (!self->apcs.empty()) {
    Apc apc = self->apcs.front();
    self->apcs.pop_front();
    lock.unlock();
    apc.routine(apc.argument, apc.time_low, apc.time_high);
    lock.lock();
  }
  return WAIT_IO_COMPLETION;
}

DWORD Wait(DWORD count, const HANDLE* handles, bool all, DWORD milliseconds, bool alertable) {
  using Clock = std::chrono::steady_clock;
  // The deadline is fixed once, so spurious wakeups do not lengthen a timed wait.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);

  // Keeps the objects alive for the wait; released after the lock below.
  std::shared_ptr<SyncObject> held[MAXIMUM_WAIT_OBJECTS];
  SyncObject* objects[MAXIMUM_WAIT_OBJECTS];
  for (DWORD i = 0; i < count; ++i) {
    held[i] = Lookup<SyncObject>(handles[i]);
    if (!held[i]) return WAIT_FAILED;
    objects[i] = held[i].get();
  }
  if (all) {
    // One object twice cannot be taken "at once".
    for (DWORD i = 0; i < count; ++i) {
      for (DWORD j = i + 1; j < count; ++j) {
        if (objects[i] == objects[j]) {
          SetLastError(ERROR_INVALID_PARAMETER);
          return WAIT_FAILED;
        }
      }
    }
  }
  ThreadRec* self = CurrentThread();
  if (!self) return WAIT_FAILED;

  Waiter w{self, objects, count, all, alertable, {}, false, WAIT_TIMEOUT};
  std::unique_lock lock(SyncLock());
  // Pending APCs come before the objects: the result is WAIT_IO_COMPLETION even when an object is
  // signalled.
  if (alertable && !self->apcs.empty()) return RunApcs(self, lock);
  if (TrySatisfy(&w)) return w.result;
  // A zero timeout only polls and never enters any waiters list.
  if (milliseconds == 0) return WAIT_TIMEOUT;

  try {
    // push_back may throw partway; Detach then removes the entries already made.
    for (DWORD i = 0; i < count; ++i) objects[i]->waiters.push_back(&w);
  } catch (const std::bad_alloc&) {
    Detach(&w);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return WAIT_FAILED;
  }
  // Lets AlertThread find this wait.
  self->waiter = &w;
  bool alerted = false;
  while (!w.done) {
    if (alertable && !self->apcs.empty()) {
      alerted = true;
      break;
    }
    if (milliseconds == INFINITE) {
      w.cv.wait(lock);
    } else if (w.cv.wait_until(lock, deadline) == std::cv_status::timeout && !w.done) {
      break;
    }
  }
  self->waiter = nullptr;
  // A satisfied wait was already removed from the lists by WakeWaiters.
  if (w.done) return w.result;
  // Detaching under the lock before returning keeps wakers from touching w after this frame ends.
  Detach(&w);
  if (alerted) return RunApcs(self, lock);
  return WAIT_TIMEOUT;
}

DWORD CheckedWait(DWORD count, const HANDLE* handles, BOOL all, DWORD milliseconds,
                  BOOL alertable) {
  if (TakeFault(CallKind::Wait)) return WAIT_FAILED;
  // Accepts 1 to MAXIMUM_WAIT_OBJECTS handles; only SleepEx reaches Wait with zero.
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  return Wait(count, handles, all != 0, milliseconds, alertable != 0);
}

}  // namespace
}  // namespace detail

using namespace detail;

HANDLE CreateEvent(BOOL manual_reset, BOOL initial_state) {
  return CreateObject<EventObject>(manual_reset != 0, initial_state != 0);
}

BOOL SetEvent(HANDLE event) {
  return ChangeEvent(event, [](EventObject& e) {
    e.signalled = true;
    e.WakeWaiters();
  });
}

BOOL ResetEvent(HANDLE event) {
  return ChangeEvent(event, [](EventObject& e) { e.signalled = false; });
}

BOOL PulseEvent(HANDLE event) {
  return ChangeEvent(event, [](EventObject& e) {
    // Only the waiters registered now can take the signal.
    e.signalled = true;
    e.WakeWaiters();
    e.signalled = false;
  });
}

HANDLE CreateMutex(BOOL initial_owner) {
  ThreadRec* self = nullptr;
  // The calling thread is looked up before the object is made, so an unknown thread creates
  // nothing.
  if (initial_owner && !(self = CurrentThread())) return nullptr;
  HANDLE handle = CreateObject<MutexObject>();
  if (handle && self) {
    std::shared_ptr<MutexObject> mutex = LookupHandleAs<MutexObject>(handle);
    std::lock_guard guard(SyncLock());
    mutex->Acquire(self);
  }
  return handle;
}

BOOL ReleaseMutex(HANDLE handle) {
  if (TakeFault(CallKind::Signal)) return FALSE;
  std::shared_ptr<MutexObject> mutex = Lookup<MutexObject>(handle);
  if (!mutex) return FALSE;
  ThreadRec* self = CurrentThread();
  if (!self) return FALSE;
  std::lock_guard guard(SyncLock());
  if (mutex->owner != self) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  // Each recursive take needs its own release: a mutex taken twice frees and wakes waiters only on
  // the second.
  if (--mutex->count == 0) {
    mutex->Disown();
    mutex->WakeWaiters();
  }
  return TRUE;
}

HANDLE CreateSemaphore(LONG initial_count, LONG maximum_count) {
  if (maximum_count <= 0 || initial_count < 0 || initial_count > maximum_count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateObject<SemaphoreObject>(initial_count, maximum_count);
}

BOOL ReleaseSemaphore(HANDLE handle, LONG release_count, LONG* previous_count) {
  if (TakeFault(CallKind::Signal)) return FALSE;
  if (release_count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<SemaphoreObject> semaphore = Lookup<SemaphoreObject>(handle);
  if (!semaphore) return FALSE;
  std::lock_guard guard(SyncLock());
  // Written as max - count, which cannot overflow while 0 <= count <= max: with max 5 and count 4
  // only a release of 1 passes.
  if (release_count > semaphore->max - semaphore->count) {
    SetLastError(ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  if (previous_count) *previous_count = semaphore->count;
  semaphore->count += release_count;
  semaphore->WakeWaiters();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  return CheckedWait(1, &object, FALSE, milliseconds, FALSE);
}

DWORD WaitForSingleObjectEx(HANDLE object, DWORD milliseconds, BOOL alertable) {
  return CheckedWait(1, &object, FALSE, milliseconds, alertable);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL wait_all,
                             DWORD milliseconds) {
  return CheckedWait(count, objects, wait_all, milliseconds, FALSE);
}

DWORD WaitForMultipleObjectsEx(DWORD count, const HANDLE* objects, BOOL wait_all,
                               DWORD milliseconds, BOOL alertable) {
  return CheckedWait(count, objects, wait_all, milliseconds, alertable);
}

namespace test {

std::size_t WaitingThreads(HANDLE object) {
  std::shared_ptr<SyncObject> sync = LookupHandleAs<SyncObject>(object);
  if (!sync) return 0;
  std::lock_guard guard(SyncLock());
  return sync->waiters.size();
}

}  // namespace test

DWORD SleepEx(DWORD milliseconds, BOOL alertable) {
  DWORD r = Wait(0, nullptr, false, milliseconds, alertable != 0);
  // A sleep that times out reports 0.
  return r == WAIT_TIMEOUT ? 0 : r;
}

}  // namespace plat
