// The system clock as the library reads it: 100-nanosecond units since
// 1 January 1601, UTC. Tests can fix it.
#pragma once

#include <cstdint>
#include <optional>

namespace plat {

std::uint64_t GetSystemTimeAsFileTime();

// 100-nanosecond units from 1601-01-01 to 1970-01-01.
inline constexpr std::uint64_t kFileTimeOfUnixEpoch = 116444736000000000ull;

namespace test {
// Makes the clock answer `cas` until it is cleared with std::nullopt.
void SetSystemTime(std::optional<std::uint64_t> cas);
}  // namespace test

}  // namespace plat
