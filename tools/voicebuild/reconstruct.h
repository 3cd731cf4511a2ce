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

// y[n] = e[n] + sum a_k y[n-k]; sample n takes the first frame whose time is
// at or after its own. Throws GroupError when the filter does not stay
// bounded.
Waveform Reconstruct(const GroupDiphone& diphone);

// Moves each mark from `first` to `last` (indices, inclusive) by at most a
// tenth of its period to where the period it starts matches the period
// before it best, so that the marks sit at one phase of their periods.
// Marks of stretches that do not repeat (voiceless, silent) stay. Returns
// how many marks moved by a sample or more.
std::size_t AlignMarks(Waveform& w, std::size_t first, std::size_t last);

// The same waveform at another rate (libsoxr, high quality), marks scaled.
Waveform Resample(const Waveform& in, std::uint32_t rate);

// Writes 16-bit mono WAV (for listening); false when it cannot.
bool WriteWav(const char* path, std::uint32_t rate, const std::vector<std::int16_t>& samples);

}  // namespace voicebuild
