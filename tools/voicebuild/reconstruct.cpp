#include "tools/voicebuild/reconstruct.h"

#include <soxr.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace voicebuild {

Waveform Reconstruct(const GroupDiphone& d) {
  Waveform w;
  w.rate = d.rate;
  const std::size_t n = d.residual.size();
  const std::size_t order = d.order;
  w.samples.assign(n, 0.0f);
  std::vector<double> y(n, 0.0);
  std::size_t frame = 0;
  const std::size_t frames = d.times.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / d.rate;
    while (frame + 1 < frames && d.times[frame] < t) ++frame;
    const float* a = d.coefficients.data() + frame * order;
    double v = d.residual[i];
    const std::size_t k_max = std::min(order, i);
    for (std::size_t k = 1; k <= k_max; ++k) v += a[k - 1] * y[i - k];
    // A filter that runs away would only make noise of the whole diphone.
    if (!std::isfinite(v) || std::fabs(v) > 1e7) throw GroupError("LPC filter does not stay bounded");
    y[i] = v;
    w.samples[i] = static_cast<float>(v);
  }
  w.marks.reserve(frames);
  for (float t : d.times) w.marks.push_back(static_cast<double>(t) * d.rate);
  w.mid_mark = d.mid_frame;
  return w;
}

Waveform Resample(const Waveform& in, std::uint32_t rate) {
  if (rate == in.rate) return in;
  Waveform out;
  out.rate = rate;
  const double ratio = static_cast<double>(rate) / in.rate;
  const std::size_t length = static_cast<std::size_t>(std::llround(in.samples.size() * ratio));
  out.samples.assign(length, 0.0f);
  std::size_t done = 0;
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  const soxr_error_t error = soxr_oneshot(in.rate, rate, 1, in.samples.data(), in.samples.size(), nullptr,
                                          out.samples.data(), length, &done, &io, &quality, nullptr);
  if (error) throw GroupError(std::string("resampling failed: ") + error);
  out.samples.resize(done);
  out.marks.reserve(in.marks.size());
  for (double m : in.marks) out.marks.push_back(m * ratio);
  out.mid_mark = in.mid_mark;
  return out;
}

bool WriteWav(const char* path, std::uint32_t rate, const std::vector<std::int16_t>& samples) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  std::fwrite(samples.data(), 2, samples.size(), f);
  return std::fclose(f) == 0;
}

}  // namespace voicebuild
