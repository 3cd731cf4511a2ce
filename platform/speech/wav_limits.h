// How much a WAV stream may take. Apart from the stream so that the limit
// can be tested at its edge without writing gigabytes.
#pragma once

#include <cstdint>

namespace plat::speech {

// The largest size a WAV header can say: 32 bits, short of 0xFFFFFFFF
// ("unknown") and a little room for the pad byte.
inline constexpr std::uint64_t kMostWavSize = 0xFFFFFFF0ull;

// Whether a stream whose data starts at byte `dataStart` and has taken
// `taken` bytes may take `more`. A file gets its header's sizes written,
// so its RIFF size must stay within 32 bits. An output that cannot be
// sought (a pipe, /dev/null) never gets them: its sizes stay "unknown",
// which readers take as "to the end of the stream", and it takes any
// amount, as a stream of audio has no end of its own.
constexpr bool WavDataFits(std::uint64_t dataStart, std::uint64_t taken, std::uint64_t more, bool sizesWritten) {
  if (!sizesWritten) return true;
  return dataStart <= kMostWavSize && taken <= kMostWavSize - dataStart && more <= kMostWavSize - dataStart - taken;
}

}  // namespace plat::speech
