// Threads as waitable objects. Every thread that uses the layer has a record
// kept in a POSIX thread-specific slot; the slot's destructor runs after the
// thread's C++ thread-local objects are gone, and there the thread ends for
// the layer: its mutexes are abandoned and its thread object is signalled.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <new>

#include "platform/fault_injection.h"
#include "platform/last_error.h"
#include "platform/sync_internal.h"

namespace plat {
namespace detail {

class ThreadObject : public SyncObject {
 public:
  bool IsSignalledFor(const ThreadRec*) const override { return ended; }
  bool ended = false;
  DWORD exit_code = STILL_ACTIVE;
};

namespace {

// A smaller stack is rounded up to this (the sanitizers need room).
constexpr std::size_t kMinStack = 256 * 1024;

void EndThread(void* record) {
  auto* rec = static_cast<ThreadRec*>(record);
  std::shared_ptr<ThreadObject> object;  // released after the lock
  {
    std::lock_guard guard(SyncLock());
    AbandonMutexes(rec);
    ForgetTimersOf(rec);
    rec->apcs.clear();
    if (rec->object) {
      rec->object->exit_code = rec->exit_code;
      rec->object->ended = true;
      rec->object->WakeWaiters();
    }
    object = std::move(rec->object);
  }
  delete rec;
}

struct Key {
  pthread_key_t key;
  bool valid;
};

const Key& ThreadKey() {
  static const Key key = [] {
    Key k{};
    k.valid = pthread_key_create(&k.key, &EndThread) == 0;
    return k;
  }();
  return key;
}

DWORD NewThreadId() {
  static std::atomic<DWORD> last{0};
  DWORD id;
  do {
    id = last.fetch_add(4, std::memory_order_relaxed) + 4;
  } while (id == 0);
  return id;
}

ThreadRec* NewRecord() {
  try {
    auto* rec = new ThreadRec;
    rec->id = NewThreadId();
    return rec;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

struct StartBlock {
  ThreadRec* rec;
  LPTHREAD_START_ROUTINE routine;
  void* parameter;
};

void* StartThread(void* argument) {
  auto* block = static_cast<StartBlock*>(argument);
  ThreadRec* rec = block->rec;
  LPTHREAD_START_ROUTINE routine = block->routine;
  void* parameter = block->parameter;
  delete block;
  const Key& key = ThreadKey();
  bool keyed = key.valid && pthread_setspecific(key.key, rec) == 0;
  rec->exit_code = routine(parameter);
  if (!keyed) EndThread(rec);  // no slot destructor will do it
  return nullptr;
}

}  // namespace

ThreadRec* CurrentThread() {
  const Key& key = ThreadKey();
  if (!key.valid) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (auto* rec = static_cast<ThreadRec*>(pthread_getspecific(key.key))) return rec;
  ThreadRec* rec = NewRecord();
  if (!rec) return nullptr;
  if (pthread_setspecific(key.key, rec) != 0) {
    delete rec;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return rec;
}

bool StartHelperThread(void* (*routine)(void*), void* argument) {
  pthread_attr_t attr;
  int err = pthread_attr_init(&attr);
  if (err == 0) {
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    err = pthread_create(&thread, &attr, routine, argument);
    pthread_attr_destroy(&attr);
  }
  if (err != 0) {
    SetLastErrorFromErrno(err, Direction::None);
    return false;
  }
  return true;
}

}  // namespace detail

using namespace detail;

HANDLE CreateThread(std::size_t stack_size, LPTHREAD_START_ROUTINE routine, void* parameter,
                    DWORD* thread_id) {
  if (thread_id) *thread_id = 0;
  if (TakeFault(CallKind::CreateThread)) return nullptr;
  if (!routine) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!ThreadKey().valid) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  if (stack_size > SIZE_MAX - page) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }

  ThreadRec* rec = NewRecord();
  if (!rec) return nullptr;
  auto* block = new (std::nothrow) StartBlock{rec, routine, parameter};
  std::shared_ptr<ThreadObject> object;
  try {
    if (block) object = std::make_shared<ThreadObject>();
  } catch (const std::bad_alloc&) {
  }
  if (!object) {
    delete block;
    delete rec;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  rec->object = object;
  HANDLE handle = InsertHandle(object);
  if (!handle) {
    delete block;
    delete rec;
    return nullptr;
  }

  pthread_attr_t attr;
  int err = pthread_attr_init(&attr);
  if (err == 0) {
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (stack_size != 0) {
      std::size_t size = stack_size < kMinStack ? kMinStack : stack_size;
      size = (size + page - 1) / page * page;
      err = pthread_attr_setstacksize(&attr, size);
    }
    // The identifier is known before the thread runs, so its body may use it.
    const DWORD id = rec->id;
    if (err == 0) {
      if (thread_id) *thread_id = id;
      pthread_t thread;
      err = pthread_create(&thread, &attr, &StartThread, block);
    }
    pthread_attr_destroy(&attr);
  }
  if (err != 0) {
    if (thread_id) *thread_id = 0;
    delete block;
    delete rec;
    CloseHandle(handle);
    SetLastErrorFromErrno(err, Direction::None);
    return nullptr;
  }
  return handle;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exit_code) {
  std::shared_ptr<ThreadObject> object = LookupHandleAs<ThreadObject>(thread);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!exit_code) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard guard(SyncLock());
  *exit_code = object->exit_code;
  return TRUE;
}

DWORD GetCurrentThreadId() {
  ThreadRec* rec = CurrentThread();
  return rec ? rec->id : 0;
}

HANDLE OpenCurrentThread(BOOL inheritable) {
  ThreadRec* rec = CurrentThread();
  if (!rec) return nullptr;
  std::shared_ptr<ThreadObject> object;
  {
    // Only this thread sets its object; the lock orders it with EndThread's reads.
    std::lock_guard guard(SyncLock());
    object = rec->object;
  }
  if (!object) {
    try {
      object = std::make_shared<ThreadObject>();
    } catch (const std::bad_alloc&) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    std::lock_guard guard(SyncLock());
    rec->object = object;
  }
  return InsertHandle(std::move(object), inheritable != 0);
}

}  // namespace plat
