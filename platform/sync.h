// Waitable kernel objects over POSIX threads: events, mutexes, semaphores,
// waitable timers, threads and folder-change notifications, all entered in
// the handle table, and the waits on one or several of them.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace plat {

inline constexpr DWORD INFINITE = 0xFFFFFFFF;

inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_ABANDONED_0 = 0x80;
inline constexpr DWORD WAIT_IO_COMPLETION = 0xC0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// Exit code of a thread that has not ended.
inline constexpr DWORD STILL_ACTIVE = 259;

inline constexpr DWORD ERROR_NOT_OWNER = 288;
inline constexpr DWORD ERROR_TOO_MANY_POSTS = 298;

// Events. An auto-reset event lets one waiter through and resets itself.
HANDLE CreateEvent(BOOL manual_reset, BOOL initial_state);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Lets the threads waiting at this moment through (all of them for a
// manual-reset event, one for an auto-reset event) and leaves the event
// unsignalled.
BOOL PulseEvent(HANDLE event);

// Re-entrant mutex. When its owner thread ends without releasing it, the
// next wait that takes it reports WAIT_ABANDONED_0 + index.
HANDLE CreateMutex(BOOL initial_owner);
// ERROR_NOT_OWNER when the calling thread does not hold it.
BOOL ReleaseMutex(HANDLE mutex);

HANDLE CreateSemaphore(LONG initial_count, LONG maximum_count);
// ERROR_TOO_MANY_POSTS when the count would pass the maximum.
BOOL ReleaseSemaphore(HANDLE semaphore, LONG release_count, LONG* previous_count);

// Waitable timers. The completion routine gets the expiry time (UTC, in
// 100-nanosecond units since 1 January 1601) split into its low and high
// halves; it runs on the thread that armed the timer, and only while that
// thread waits alertably.
using PTIMERAPCROUTINE = void (*)(void* argument, DWORD time_low, DWORD time_high);
HANDLE CreateWaitableTimer(BOOL manual_reset);
// due_time in 100-nanosecond units: negative is a delay from now, positive
// an absolute UTC time since 1601 (a time already past expires at once).
// period in milliseconds, 0 for a single expiry. Arming unsignals the timer.
BOOL SetWaitableTimer(HANDLE timer, LONGLONG due_time, LONG period, PTIMERAPCROUTINE routine,
                      void* argument);
// Stops the timer and drops completion routines still queued for it.
BOOL CancelWaitableTimer(HANDLE timer);

// Threads. The routine's result is the exit code; the thread object is
// signalled when the thread has ended. Closing the handle does not stop the
// thread. A stack size of 0 is the default.
using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);
HANDLE CreateThread(std::size_t stack_size, LPTHREAD_START_ROUTINE routine, void* parameter,
                    DWORD* thread_id);
// STILL_ACTIVE while the thread runs.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exit_code);
DWORD GetCurrentThreadId();
// A new handle to the calling thread, signalled when it ends.
HANDLE OpenCurrentThread(BOOL inheritable);

// Waits. The result is WAIT_OBJECT_0 + index, WAIT_ABANDONED_0 + index,
// WAIT_TIMEOUT, WAIT_IO_COMPLETION (alertable waits that ran completion
// routines) or WAIT_FAILED with the last error set. Waiting for all takes
// every object at once, when all are signalled together.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
DWORD WaitForSingleObjectEx(HANDLE object, DWORD milliseconds, BOOL alertable);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL wait_all,
                             DWORD milliseconds);
DWORD WaitForMultipleObjectsEx(DWORD count, const HANDLE* objects, BOOL wait_all,
                               DWORD milliseconds, BOOL alertable);
// 0, or WAIT_IO_COMPLETION when an alertable sleep ran completion routines.
DWORD SleepEx(DWORD milliseconds, BOOL alertable);

// Folder-change notifications.
inline constexpr DWORD FILE_NOTIFY_CHANGE_FILE_NAME = 0x001;
inline constexpr DWORD FILE_NOTIFY_CHANGE_DIR_NAME = 0x002;
inline constexpr DWORD FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x004;
inline constexpr DWORD FILE_NOTIFY_CHANGE_SIZE = 0x008;
inline constexpr DWORD FILE_NOTIFY_CHANGE_LAST_WRITE = 0x010;
inline constexpr DWORD FILE_NOTIFY_CHANGE_LAST_ACCESS = 0x020;
inline constexpr DWORD FILE_NOTIFY_CHANGE_CREATION = 0x040;
inline constexpr DWORD FILE_NOTIFY_CHANGE_SECURITY = 0x100;

// Signalled by the first change that passes the filter; stays signalled
// until FindNextChangeNotification. INVALID_HANDLE_VALUE on failure.
HANDLE FindFirstChangeNotification(const char16_t* path, BOOL watch_subtree, DWORD filter);
BOOL FindNextChangeNotification(HANDLE notification);
BOOL FindCloseChangeNotification(HANDLE notification);

namespace test {

// How many waits are blocked on the object now (0 for an unknown handle),
// so that a test can know a thread is waiting without sleeping.
std::size_t WaitingThreads(HANDLE object);

}  // namespace test
}  // namespace plat
