// Millisecond tick counts of a monotonic clock.
#pragma once

#include "platform/types.h"

namespace plat {

// Milliseconds since an arbitrary fixed point; never goes back.
ULONGLONG GetTickCount64();

// The low 32 bits of GetTickCount64: wraps about every 49.7 days.
DWORD GetTickCount();

namespace test {

using TickSource = ULONGLONG (*)();

// Replaces the clock behind both tick counts for the whole process;
// nullptr restores the real one. Returns the source that was in use.
TickSource SetTickSource(TickSource source);

}  // namespace test
}  // namespace plat
