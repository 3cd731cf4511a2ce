// The reader's scaling helper: a x b / c without overflow in the product.
#pragma once

#include <cstdint>

// Unsigned 64-bit a x b / c through a 128-bit product, rounded down. A
// signed 32-bit argument is widened with its sign (so -1 is 2^64 - 1). A
// quotient above 2^64 - 1 gives 2^64 - 1; c = 0 gives 0 rather than a
// division fault (a splitter whose two columns have no width).
std::uint64_t MnoziDeli64(std::uint64_t a, std::uint64_t b, std::uint64_t c);
