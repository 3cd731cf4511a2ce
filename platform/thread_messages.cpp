#include "platform/thread_messages.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "platform/fault_injection.h"
#include "platform/last_error.h"
#include "platform/sync.h"

namespace plat::svc {

namespace {

struct Queue {
  std::mutex lock;
  std::condition_variable arrived;
  std::deque<MSG> messages;
};

struct Registry {
  std::mutex lock;
  std::map<DWORD, std::shared_ptr<Queue>> queues;
};

Registry& registry() {
  static Registry* r = new Registry;  // never destroyed: threads may end during exit
  return *r;
}

// Owns the calling thread's queue and takes it out of the registry when the
// thread ends, so that posting to an ended thread fails.
struct OwnQueue {
  std::shared_ptr<Queue> queue;
  DWORD id = 0;
  ~OwnQueue() {
    if (!queue) return;
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.queues.erase(id);
  }
};

thread_local OwnQueue t_queue;

Queue* CurrentQueue() {
  if (!t_queue.queue) {
    auto queue = std::make_shared<Queue>();
    const DWORD id = GetCurrentThreadId();
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.queues[id] = queue;
    t_queue.queue = std::move(queue);
    t_queue.id = id;
  }
  return t_queue.queue.get();
}

bool InRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

}  // namespace

BOOL PostThreadMessage(DWORD thread_id, UINT message, WPARAM w, LPARAM l) {
  if (detail::TakeFault(CallKind::Signal)) return FALSE;
  std::shared_ptr<Queue> queue;
  {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    auto it = r.queues.find(thread_id);
    if (it != r.queues.end()) queue = it->second;
  }
  if (!queue) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  {
    std::lock_guard guard(queue->lock);
    queue->messages.push_back(MSG{message, w, l});
  }
  queue->arrived.notify_all();
  return TRUE;
}

BOOL PeekMessage(MSG* message, UINT first, UINT last, UINT remove) {
  Queue* queue;
  try {
    queue = CurrentQueue();
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  std::lock_guard guard(queue->lock);
  for (auto it = queue->messages.begin(); it != queue->messages.end(); ++it) {
    if (!InRange(it->message, first, last)) continue;
    if (message) *message = *it;
    if (remove & PM_REMOVE) queue->messages.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL GetMessage(MSG* message, UINT first, UINT last) {
  if (!message) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (detail::TakeFault(CallKind::Wait)) return -1;
  Queue* queue;
  try {
    queue = CurrentQueue();
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return -1;
  }
  std::unique_lock guard(queue->lock);
  for (;;) {
    for (auto it = queue->messages.begin(); it != queue->messages.end(); ++it) {
      if (!InRange(it->message, first, last)) continue;
      *message = *it;
      queue->messages.erase(it);
      return message->message == WM_QUIT ? FALSE : TRUE;
    }
    queue->arrived.wait(guard);
  }
}

}  // namespace plat::svc
