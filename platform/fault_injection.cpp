/*
 * Keeps one fault slot per call kind for each thread; the test functions arm or clear slots, and
 * TakeFault, called at the start of a platform call, counts down the skips, then fires once and
 * disarms.
 */
#include "platform/fault_injection.h"

#include "platform/last_error.h"

namespace plat {

namespace {

struct Fault {
  bool armed = false;
  int skip = 0;
  DWORD error = 0;
};

thread_local Fault t_faults[static_cast<int>(CallKind::Count)];

}  // namespace

namespace test {

void FailNextCall(CallKind kind, DWORD error, int skip) {
  Fault& f = t_faults[static_cast<int>(kind)];
  f.armed = true;
  // A negative skip counts as zero.
  f.skip = skip < 0 ? 0 : skip;
  f.error = error;
}

void FailNextAllocation(int skip) { FailNextCall(CallKind::Allocate, ERROR_NOT_ENOUGH_MEMORY, skip); }

void ClearFaults() {
  for (Fault& f : t_faults) f = Fault{};
}

}  // namespace test

namespace detail {

bool TakeFault(CallKind kind) {
  Fault& f = t_faults[static_cast<int>(kind)];
  if (!f.armed) return false;
  if (f.skip > 0) {
    --f.skip;
    return false;
  }
  f.armed = false;
  SetLastError(f.error);
  return true;
}

}  // namespace detail
}  // namespace plat
