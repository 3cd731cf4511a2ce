#include "platform/clock.h"

#include <atomic>
#include <ctime>

namespace plat {

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<std::uint64_t> g_fixedTime{0};
}  // namespace

std::uint64_t GetSystemTimeAsFileTime() {
  if (g_fixed.load(std::memory_order_acquire)) return g_fixedTime.load(std::memory_order_relaxed);
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // Times before 1970 cannot come from a running clock; clamp rather than wrap.
  if (ts.tv_sec < 0) return kFileTimeOfUnixEpoch;
  return kFileTimeOfUnixEpoch + static_cast<std::uint64_t>(ts.tv_sec) * 10000000u +
         static_cast<std::uint64_t>(ts.tv_nsec) / 100u;
}

namespace test {
void SetSystemTime(std::optional<std::uint64_t> cas) {
  g_fixedTime.store(cas.value_or(0), std::memory_order_relaxed);
  g_fixed.store(cas.has_value(), std::memory_order_release);
}
}  // namespace test

}  // namespace plat
