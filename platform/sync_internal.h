// Shared machinery of the waitable objects (not for callers outside
// platform/). All state of every waitable object is guarded by one lock.
// A wait registers itself with the objects it waits on; whoever makes an
// object signalled hands it to the registered waiters in arrival order, so
// that an auto-reset object lets exactly one waiter through.
//
// Rule: a shared_ptr to a waitable object is never released while the lock
// is held, since some objects take the lock (or join a thread that does)
// when they are destroyed.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/handles.h"
#include "platform/sync.h"

namespace plat::detail {

std::mutex& SyncLock();

struct ThreadRec;
struct Waiter;
class MutexObject;
class ThreadObject;

class SyncObject : public KernelObject {
 public:
  // Both under the lock.
  virtual bool IsSignalledFor(const ThreadRec* thread) const = 0;
  // Takes the signal for `thread`; true when it was an abandoned mutex.
  virtual bool Acquire(ThreadRec* thread) {
    (void)thread;
    return false;
  }

  // Under the lock: hands the signal to waiters in arrival order.
  void WakeWaiters();

  std::vector<Waiter*> waiters;
};

struct Apc {
  PTIMERAPCROUTINE routine;
  void* argument;
  DWORD time_low;
  DWORD time_high;
  const void* source;  // the timer, so that cancelling can drop it
};

// One per thread that used the layer; lives until the thread ends.
struct ThreadRec {
  DWORD id = 0;
  DWORD exit_code = 0;
  std::shared_ptr<ThreadObject> object;  // set when a handle to the thread exists
  MutexObject* owned = nullptr;          // list of mutexes this thread holds
  std::deque<Apc> apcs;                  // under the lock
  Waiter* waiter = nullptr;              // the wait in progress, under the lock
};

// The calling thread's record, made on first use; null when out of memory.
ThreadRec* CurrentThread();

// Under the lock: wakes the thread's alertable wait so it runs its APCs.
void AlertThread(ThreadRec* thread);

// Under the lock, at a thread's end: the mutexes it holds are abandoned.
void AbandonMutexes(ThreadRec* thread);

// Under the lock, at a thread's end: timers armed by it with a completion
// routine are cancelled and forget the thread.
void ForgetTimersOf(ThreadRec* thread);

// Under the lock: drops APCs queued by `source` on `thread`.
void DropApcs(ThreadRec* thread, const void* source);

// Starts a detached helper thread that never uses the layer's thread
// records; false with the last error set.
bool StartHelperThread(void* (*routine)(void*), void* argument);

}  // namespace plat::detail
