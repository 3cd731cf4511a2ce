// Writes small group files in the recorded databases' layout: for the
// builder's tests, the reader's fuzz seeds and fixtures. Real databases
// come from Debian; nothing here is used to build a voice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voicebuild {

struct SourceDiphone {
  std::string name;                // "a-m"
  std::vector<float> times;        // frame times, seconds
  std::size_t order = 2;           // coefficients per frame
  std::vector<float> coefficients; // frames x order (zeros when short)
  std::uint32_t rate = 16000;
  std::vector<std::int16_t> residual;  // stored as mu-law
  std::uint32_t mid_frame = 0;
};

std::vector<std::uint8_t> MakeGroupImage(const std::vector<SourceDiphone>& diphones,
                                         const std::string& index_name = "test");

// G.711 mu-law of a linear sample.
std::uint8_t LinearToMuLaw(std::int16_t sample);

// A voiced test diphone: a pulse train of `period` samples through a
// one-pole filter (a decaying ring), `frames` pitch periods long, boundary
// at `mid`.
SourceDiphone PulseDiphone(const std::string& name, std::uint32_t rate, std::uint32_t period,
                           std::uint32_t frames, std::uint32_t mid, std::int16_t pulse = 8000);

}  // namespace voicebuild
