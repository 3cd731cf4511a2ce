#include "platform/tick.h"

#include <atomic>
#include <ctime>

namespace plat {
namespace {

// A pointer, so that any thread may read the tick while a test swaps it.
std::atomic<test::TickSource> g_Vir{nullptr};

ULONGLONG MonotonUra() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000u +
         static_cast<ULONGLONG>(ts.tv_nsec) / 1000000u;
}

}  // namespace

ULONGLONG GetTickCount64() {
  test::TickSource vir = g_Vir.load(std::memory_order_acquire);
  return vir ? vir() : MonotonUra();
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

namespace test {

TickSource SetTickSource(TickSource source) {
  return g_Vir.exchange(source, std::memory_order_acq_rel);
}

}  // namespace test
}  // namespace plat
