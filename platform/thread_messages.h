// A small per-thread message queue for the services stand-in: control
// messages posted to a service thread by its identifier. A thread gets its
// queue with its first PeekMessage or GetMessage, and loses it when it ends.
// Kept private to the services (namespace plat::svc) until the layer has a
// general window-message core.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace plat::svc {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;

struct MSG {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;
inline constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;

// Fails with 1444 when the thread has no queue (never made one, or ended).
BOOL PostThreadMessage(DWORD thread_id, UINT message, WPARAM w, LPARAM l);
// Makes the calling thread's queue; whether a message in [first, last]
// waits (0 and 0: any message), taking it with PM_REMOVE.
BOOL PeekMessage(MSG* message, UINT first, UINT last, UINT remove);
// Waits for a message in [first, last] and takes it: 0 for WM_QUIT, 1 for
// any other, -1 on failure.
BOOL GetMessage(MSG* message, UINT first, UINT last);

}  // namespace plat::svc
