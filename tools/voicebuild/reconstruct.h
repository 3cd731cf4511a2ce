// The waveform of a recorded diphone: its LPC residual run through the
// frames' all-pole filters, with the frames' times as pitch marks; and the
// change of its sample rate.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/voicebuild/group_file.h"

namespace voicebuild {

struct Waveform {
  std::uint32_t rate = 0;
  std::vector<float> samples;
  std::vector<double> marks;  // frame times in samples, ascending
  std::size_t mid_mark = 0;   // the mark at the boundary of the two sounds
};

// The outer ends of a diphone whose frames' filters are bent towards a
// phone's common envelope: `start` for its first sound, `end` for its
// second (reflection coefficients, one per order; empty: none).
struct EdgeEnvelopes {
  std::vector<double> start, end;
};

// How many frames at an outer end take the common envelope in full, and
// over how many more it gives way to the recording's own.
inline constexpr std::size_t kEdgeFullFrames = 3;
inline constexpr std::size_t kEdgeBlendFrames = 3;

// y[n] = e[n] + sum a_k y[n-k]; sample n takes the first frame whose time is
// at or after its own. Throws GroupError when the filter does not stay
// bounded. With `edges`, the frames at the outer ends take the common
// envelopes (never the frames beside the boundary frame).
Waveform Reconstruct(const GroupDiphone& diphone, const EdgeEnvelopes* edges = nullptr);

// Reflection coefficients of the all-pole filter y[n] = e[n] + sum a_k
// y[n-k], and back. Empty when the filter is not stable.
std::vector<double> ReflectionFromFilter(const float* a, std::size_t order);
std::vector<float> FilterFromReflection(const std::vector<double>& k);

// Moves each mark from `first` to `last` (indices, inclusive) by at most a
// sixth of its period to where the period it starts matches the period
// before it best, so that the marks sit at one phase of their periods.
// Marks of stretches that do not repeat (voiceless, silent) stay. Returns
// how many marks moved by a sample or more.
std::size_t AlignMarks(Waveform& w, std::size_t first, std::size_t last);

// The same waveform at another rate (libsoxr, high quality), marks scaled.
Waveform Resample(const Waveform& in, std::uint32_t rate);

// Writes 16-bit mono WAV (for listening); false when it cannot.
bool WriteWav(const char* path, std::uint32_t rate, const std::vector<std::int16_t>& samples);

}  // namespace voicebuild
