// Test hooks that make the next call of a kind fail, so that the failure
// paths of the code above the platform layer can be exercised.
// Faults are per thread: a test arms them on the thread that makes the call.
#pragma once

#include "platform/types.h"

namespace plat {

enum class CallKind {
  Allocate,
  CloseHandle,
  DuplicateHandle,
  Open,
  Read,
  Write,
  Seek,
  Flush,
  Lock,
  Wait,
  Signal,
  CreateThread,
  ModuleFileName,
  MapFile,
  Count
};

namespace test {

// The call of `kind` after `skip` successful ones fails with `error`.
// An error of 0 makes the call fail without setting a last error.
void FailNextCall(CallKind kind, DWORD error, int skip = 0);

// The allocation after `skip` successful ones fails.
void FailNextAllocation(int skip = 0);

// Disarms every pending fault of this thread.
void ClearFaults();

}  // namespace test

namespace detail {

// True when an armed fault fires for this call; the fault's error is then
// the last error, and the caller reports a failure.
bool TakeFault(CallKind kind);

}  // namespace detail
}  // namespace plat
