// Message queues per thread and the window table of the process.
#include "platform/messages.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <vector>
#include <map>
#include <memory>
#include <mutex>

#include "platform/last_error.h"

namespace plat {

namespace {

constexpr DWORD kErrorInvalidWindowHandle = 1400;
constexpr DWORD kErrorAccessDenied = 5;

// A message sent from another thread: the sender waits for its result.
struct SentCall {
  // The sender and the target thread share this. done is read and written only under the target
  // queue's mutex, and the sender waits on answered until it is set.
  MSG message{};
  LRESULT result = 0;
  bool done = false;
};

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT interval;
  // An absolute time on NowMilliseconds' clock, compared with it directly.
  std::uint64_t due;  // milliseconds of the monotonic clock
};

std::uint64_t NowMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
}

// A queue belongs to one thread and is made the first time that thread uses messages. Every member
// below mutex is guarded by it. Posted messages, sent calls and quit keep descriptor readable, and
// timerDescriptor becomes readable when a timer falls due.
struct Queue {
  DWORD threadId = 0;
  std::vector<Timer> timers;
  int timerDescriptor = -1;  // readable once the earliest timer is due
  int pollDescriptor = -1;   // epoll over the two: what the UI loop polls
  std::mutex mutex;
  std::condition_variable arrived;
  std::condition_variable answered;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentCall>> sent;
  bool quit = false;
  int quitCode = 0;
  int descriptor = -1;
  // Mirrors whether the eventfd counter is non-zero, so Signal writes it at most once before
  // reading it back.
  bool signalled = false;

  // The descriptor follows whether anything waits. Caller holds the mutex.
  void Signal() {
    // Writes only on a change from idle to waiting and reads only on the opposite change, so the
    // counter stays at 0 or 1. If the write or read fails, signalled is left as it was and the
    // next call tries again.
    bool waiting = !posted.empty() || !sent.empty() || quit;
    if (waiting == signalled || descriptor < 0) return;
    std::uint64_t value = 1;
    if (waiting) {
      if (write(descriptor, &value, sizeof value) == sizeof value) signalled = true;
    } else {
      if (read(descriptor, &value, sizeof value) == sizeof value) signalled = false;
    }
  }

  // Sets the timer descriptor to the earliest due time (cleared when no
  // timer runs). Caller holds the mutex.
  void ArmTimers() {
    if (timerDescriptor < 0) return;
    std::uint64_t expirations;
    // Drains expirations that already fired so the descriptor stops being readable; on the
    // non-blocking descriptor the loop ends with -1 once none are left.
    while (read(timerDescriptor, &expirations, sizeof expirations) == sizeof expirations) {
    }
    // An all-zero value disarms, which is what an empty timer list needs.
    itimerspec when{};
    if (!timers.empty()) {
      std::uint64_t due = timers.front().due;
      for (const Timer& t : timers) due = std::min(due, t.due);
      // An absolute time already past fires at once.
      when.it_value.tv_sec = static_cast<time_t>(due / 1000);
      // The extra nanosecond keeps it_value non-zero, so a due of 5000 arms 5 s 1 ns and never
      // turns into a disarm.
      when.it_value.tv_nsec = static_cast<long>(due % 1000) * 1000000 + 1;
    }
    timerfd_settime(timerDescriptor, TFD_TIMER_ABSTIME, &when, nullptr);
  }

  // When the next timer falls due, or false with none.
  bool NextDue(std::uint64_t* due) const {
    if (timers.empty()) return false;
    *due = timers.front().due;
    for (const Timer& t : timers) *due = std::min(*due, t.due);
    return true;
  }
};

struct Window {
  WNDPROC procedure;
  void* userData;
  std::shared_ptr<Queue> queue;
};

// Where both this and a queue's mutex are held, this one is taken first, as the ThreadQueue
// destructor does.
std::mutex g_mutex;  // the two tables
// Weak pointers keep a thread's queue from outliving its thread. PostThreadMessageW fails once the
// queue is gone.
std::map<DWORD, std::weak_ptr<Queue>> g_queues;
std::map<std::uintptr_t, Window> g_windows;
// Each window takes the next even value, so a destroyed handle's value is not given to the next
// window.
std::uintptr_t g_nextWindow = 0x20000;

// Truncated to DWORD for message time stamps, so it wraps about every 49.7 days; timers use
// NowMilliseconds instead.
DWORD Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<DWORD>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The calling thread's queue, made on first use and gone with the thread.
struct ThreadQueue {
  std::shared_ptr<Queue> queue;
  // Runs at thread exit. It drops the thread's entry and windows, releases blocked senders with
  // result 0 and closes the descriptors. Senders still holding the Queue keep the object alive.
  ~ThreadQueue() {
    if (!queue) return;
    std::lock_guard guard(g_mutex);
    g_queues.erase(queue->threadId);
    for (auto it = g_windows.begin(); it != g_windows.end();) {
      it = it->second.queue == queue ? g_windows.erase(it) : std::next(it);
    }
    std::lock_guard queueGuard(queue->mutex);
    for (auto& call : queue->sent) call->done = true;
    queue->sent.clear();
    queue->answered.notify_all();
    for (int* d : {&queue->descriptor, &queue->timerDescriptor, &queue->pollDescriptor}) {
      if (*d >= 0) close(*d);
      *d = -1;
    }
    queue->timers.clear();
  }
};

thread_local ThreadQueue t_queue;

// If eventfd, timerfd or epoll fail, the descriptor stays -1 and the queue still works through its
// condition variables.
std::shared_ptr<Queue> OwnQueue() {
  if (!t_queue.queue) {
    auto queue = std::make_shared<Queue>();
    queue->threadId = GetCurrentThreadId();
    queue->descriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    queue->timerDescriptor = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    queue->pollDescriptor = epoll_create1(EPOLL_CLOEXEC);
    // Epoll watches both descriptors, so one descriptor covers messages and timers.
    for (int member : {queue->descriptor, queue->timerDescriptor}) {
      epoll_event event{};
      event.events = EPOLLIN;
      event.data.fd = member;
      if (member >= 0 && queue->pollDescriptor >= 0) {
        epoll_ctl(queue->pollDescriptor, EPOLL_CTL_ADD, member, &event);
      }
    }
    // The queue is published only once it is fully set up, so other threads never find one half
    // made.
    std::lock_guard guard(g_mutex);
    g_queues[queue->threadId] = queue;
    t_queue.queue = queue;
  }
  return t_queue.queue;
}

// Copies the entry out under the lock. The copied shared_ptr keeps the queue alive after the
// window is destroyed.
bool FindWindow(HWND window, Window* found) {
  std::lock_guard guard(g_mutex);
  auto it = g_windows.find(reinterpret_cast<std::uintptr_t>(window));
  if (it == g_windows.end()) return false;
  *found = it->second;
  return true;
}

// A null window matches every message, and a 0,0 range matches every message number.
bool Matches(const MSG& message, HWND window, UINT min, UINT max) {
  if (window && message.hwnd != window) return false;
  if (min == 0 && max == 0) return true;
  return message.message >= min && message.message <= max;
}

void Enqueue(Queue& queue, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard guard(queue.mutex);
  queue.posted.push_back(MSG{window, message, wParam, lParam, Now(), {0, 0}});
  queue.Signal();
  queue.arrived.notify_all();
}

// Runs the calls sent from other threads. Caller holds the queue's mutex
// (through `lock`), which is let go while a procedure runs.
void RunSentCalls(Queue& queue, std::unique_lock<std::mutex>& lock) {
  // The lock is let go during dispatch so the procedure can post, send or peek on this queue.
  // Calls that arrive meanwhile are picked up because the loop checks again. done is set after
  // relocking because the sender's wait reads it under the mutex.
  while (!queue.sent.empty()) {
    std::shared_ptr<SentCall> call = queue.sent.front();
    queue.sent.pop_front();
    queue.Signal();
    lock.unlock();
    call->result = DispatchMessageW(&call->message);
    lock.lock();
    call->done = true;
    queue.answered.notify_all();
  }
}

// Takes the first matching message; false when there is none.
bool Take(Queue& queue, MSG* message, HWND window, UINT min, UINT max, bool remove) {
  // Posted messages come first, in the order they were posted, then quit, then timers. So WM_QUIT
  // is returned only after every matching posted message.
  for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
    if (!Matches(*it, window, min, max)) continue;
    *message = *it;
    if (remove) {
      queue.posted.erase(it);
      queue.Signal();
    }
    return true;
  }
  // The window filter is ignored here; only the range decides whether quit is returned.
  if (queue.quit && Matches(MSG{nullptr, WM_QUIT, 0, 0, 0, {0, 0}}, nullptr, min, max)) {
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, Now(), {0, 0}};
    if (remove) {
      queue.quit = false;
      queue.Signal();
    }
    return true;
  }
  // Timers come last, each at most once per due time.
  std::uint64_t now = NowMilliseconds();
  for (Timer& timer : queue.timers) {
    // When the message is removed, the next due is now + interval, so missed ticks are not caught
    // up. A 100 ms timer checked 350 ms late gives one WM_TIMER. A peek that does not remove keeps
    // returning it.
    if (timer.due > now) continue;
    MSG tick{timer.window, WM_TIMER, timer.id, 0, static_cast<DWORD>(now), {0, 0}};
    if (!Matches(tick, window, min, max)) continue;
    *message = tick;
    if (remove) {
      timer.due = now + timer.interval;
      queue.ArmTimers();
    }
    return true;
  }
  return false;
}

}  // namespace

// The kernel thread id, which is the key of g_queues.
DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

// The window belongs to the calling thread's queue, which is created here if needed.
HWND CreateMessageWindow(WNDPROC procedure, void* userData) {
  std::shared_ptr<Queue> queue = OwnQueue();
  std::lock_guard guard(g_mutex);
  std::uintptr_t value = g_nextWindow;
  g_nextWindow += 2;
  g_windows[value] = Window{procedure, userData, queue};
  return reinterpret_cast<HWND>(value);
}

// Only the owning thread may destroy a window; a thread that never made a queue is refused as
// well. WM_DESTROY runs while the handle is still valid. Its posted messages and timers are
// dropped, and sent calls already queued for it later dispatch to 0.
BOOL DestroyWindow(HWND window) {
  Window found;
  if (!FindWindow(window, &found)) {
    SetLastError(kErrorInvalidWindowHandle);
    return FALSE;
  }
  if (found.queue != t_queue.queue) {
    SetLastError(kErrorAccessDenied);
    return FALSE;
  }
  if (found.procedure) found.procedure(window, WM_DESTROY, 0, 0);
  {
    std::lock_guard guard(g_mutex);
    g_windows.erase(reinterpret_cast<std::uintptr_t>(window));
  }
  std::lock_guard guard(found.queue->mutex);
  std::erase_if(found.queue->posted, [&](const MSG& m) { return m.hwnd == window; });
  std::erase_if(found.queue->timers, [&](const Timer& t) { return t.window == window; });
  found.queue->ArmTimers();
  found.queue->Signal();
  return TRUE;
}

BOOL IsWindow(HWND window) {
  Window found;
  return FindWindow(window, &found);
}

void* GetWindowUserData(HWND window) {
  Window found;
  return FindWindow(window, &found) ? found.userData : nullptr;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
  Window found;
  if (!FindWindow(window, &found)) return 0;
  if (processId) *processId = static_cast<DWORD>(getpid());
  return found.queue->threadId;
}

// A null window posts a thread message to the caller's own queue.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window) {
    Enqueue(*OwnQueue(), nullptr, message, wParam, lParam);
    return TRUE;
  }
  Window found;
  if (!FindWindow(window, &found)) {
    SetLastError(kErrorInvalidWindowHandle);
    return FALSE;
  }
  Enqueue(*found.queue, window, message, wParam, lParam);
  return TRUE;
}

// A thread that has never used messages has no queue, so posting to it fails.
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Queue> queue;
  {
    std::lock_guard guard(g_mutex);
    auto it = g_queues.find(threadId);
    if (it != g_queues.end()) queue = it->second.lock();
  }
  if (!queue) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Enqueue(*queue, nullptr, message, wParam, lParam);
  return TRUE;
}

// A flag, not a queued message: repeated calls leave one quit carrying the latest code.
void PostQuitMessage(int exitCode) {
  std::shared_ptr<Queue> queue = OwnQueue();
  std::lock_guard guard(queue->mutex);
  queue->quit = true;
  queue->quitCode = exitCode;
  queue->Signal();
  queue->arrived.notify_all();
}

// A call on the owner's thread runs the procedure directly. Otherwise the caller blocks until the
// owner runs sent calls in GetMessageW or PeekMessageW, or the owner exits, which gives 0.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window found;
  if (!FindWindow(window, &found)) {
    SetLastError(kErrorInvalidWindowHandle);
    return 0;
  }
  if (found.queue == t_queue.queue) {
    return found.procedure ? found.procedure(window, message, wParam, lParam) : 0;
  }
  auto call = std::make_shared<SentCall>();
  call->message = MSG{window, message, wParam, lParam, Now(), {0, 0}};
  std::unique_lock lock(found.queue->mutex);
  found.queue->sent.push_back(call);
  found.queue->Signal();
  found.queue->arrived.notify_all();
  found.queue->answered.wait(lock, [&] { return call->done; });
  return call->result;
}

// Returns 0 for WM_QUIT, -1 for bad arguments and non-zero otherwise. The wait is limited by the
// next timer's due time, so timers fire without anything being posted.
BOOL GetMessageW(MSG* message, HWND window, UINT min, UINT max) {
  if (!message) return -1;
  if (window && !IsWindow(window)) {
    SetLastError(kErrorInvalidWindowHandle);
    return -1;
  }
  std::shared_ptr<Queue> queue = OwnQueue();
  std::unique_lock lock(queue->mutex);
  while (true) {
    RunSentCalls(*queue, lock);
    if (Take(*queue, message, window, min, max, true)) return message->message != WM_QUIT;
    std::uint64_t due;
    if (queue->NextDue(&due)) {
      std::uint64_t now = NowMilliseconds();
      queue->arrived.wait_for(lock, std::chrono::milliseconds(due > now ? due - now : 0));
    } else {
      queue->arrived.wait(lock);
    }
  }
}

// Never blocks, but it runs sent calls before looking.
BOOL PeekMessageW(MSG* message, HWND window, UINT min, UINT max, UINT remove) {
  if (!message) return FALSE;
  std::shared_ptr<Queue> queue = OwnQueue();
  std::unique_lock lock(queue->mutex);
  RunSentCalls(*queue, lock);
  return Take(*queue, message, window, min, max, (remove & PM_REMOVE) != 0);
}

// Runs the procedure on the calling thread. Thread messages and windows that are gone give 0.
LRESULT DispatchMessageW(const MSG* message) {
  if (!message || !message->hwnd) return 0;
  Window found;
  if (!FindWindow(message->hwnd, &found) || !found.procedure) return 0;
  return found.procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

int GetMessageQueueDescriptor() {
  std::shared_ptr<Queue> queue = OwnQueue();
  return queue->pollDescriptor >= 0 ? queue->pollDescriptor : queue->descriptor;
}

// The interval is at least 10 ms. A timer with the same window and id is replaced and restarted.
// Id 0 is stored as 0 but reported as 1, so SetTimer(w, 0, 5) returns 1 and ticks every 10 ms.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse) {
  Window found;
  if (!FindWindow(window, &found)) {
    SetLastError(kErrorInvalidWindowHandle);
    return 0;
  }
  if (found.queue != t_queue.queue) {
    SetLastError(kErrorAccessDenied);
    return 0;
  }
  UINT interval = std::max<UINT>(elapse, 10);
  std::lock_guard guard(found.queue->mutex);
  auto& timers = found.queue->timers;
  std::erase_if(timers, [&](const Timer& t) { return t.window == window && t.id == id; });
  timers.push_back(Timer{window, id, interval, NowMilliseconds() + interval});
  found.queue->ArmTimers();
  found.queue->arrived.notify_all();
  return id == 0 ? 1 : id;
}

// Unlike SetTimer this works from any thread. It returns false without setting an error when no
// such timer exists.
BOOL KillTimer(HWND window, UINT_PTR id) {
  Window found;
  if (!FindWindow(window, &found)) {
    SetLastError(kErrorInvalidWindowHandle);
    return FALSE;
  }
  std::lock_guard guard(found.queue->mutex);
  std::size_t removed = std::erase_if(found.queue->timers, [&](const Timer& t) {
    return t.window == window && t.id == id;
  });
  found.queue->ArmTimers();
  return removed ? TRUE : FALSE;
}

}  // namespace plat
