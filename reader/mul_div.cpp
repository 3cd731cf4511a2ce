#include "reader/mul_div.h"

#include <limits>

std::uint64_t MnoziDeli64(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  if (c == 0) return 0;
  const unsigned __int128 kolicnik = static_cast<unsigned __int128>(a) * b / c;
  if (kolicnik > std::numeric_limits<std::uint64_t>::max()) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(kolicnik);
}
