#include "tools/voicebuild/reconstruct.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace voicebuild {

std::vector<double> ReflectionFromFilter(const float* a, std::size_t order) {
  // A(z) = 1 + sum alpha_k z^-k with alpha_k = -a_k, stepped down.
  std::vector<double> alpha(order + 1), k(order + 1), t;
  for (std::size_t i = 1; i <= order; ++i) alpha[i] = -double(a[i - 1]);
  for (std::size_t m = order; m >= 1; --m) {
    k[m] = alpha[m];
    if (!(std::fabs(k[m]) < 1.0)) return {};
    t = alpha;
    for (std::size_t i = 1; i < m; ++i) alpha[i] = (t[i] - k[m] * t[m - i]) / (1 - k[m] * k[m]);
  }
  return std::vector<double>(k.begin() + 1, k.end());
}

std::vector<float> FilterFromReflection(const std::vector<double>& k) {
  const std::size_t order = k.size();
  std::vector<double> alpha(order + 1, 0.0), t;
  for (std::size_t m = 1; m <= order; ++m) {
    t = alpha;
    for (std::size_t i = 1; i < m; ++i) alpha[i] = t[i] + k[m - 1] * t[m - i];
    alpha[m] = k[m - 1];
  }
  std::vector<float> a(order);
  for (std::size_t i = 0; i < order; ++i) a[i] = static_cast<float>(-alpha[i + 1]);
  return a;
}

namespace {

// The frames' filters, those at the outer ends bent towards the common
// envelopes. Reflection coefficients mix without making a filter unstable.
std::vector<float> EdgeFilters(const GroupDiphone& d, const EdgeEnvelopes& e) {
  std::vector<float> c = d.coefficients;
  const std::size_t order = d.order, frames = d.times.size(), mid = d.mid_frame;
  auto bend = [&](std::size_t f, const std::vector<double>& target, double weight) {
    if (target.size() != order || weight <= 0) return;
    const std::vector<double> own = ReflectionFromFilter(d.coefficients.data() + f * order, order);
    if (own.empty()) return;
    std::vector<double> mixed(order);
    for (std::size_t i = 0; i < order; ++i) mixed[i] = (1 - weight) * own[i] + weight * target[i];
    const std::vector<float> a = FilterFromReflection(mixed);
    std::copy(a.begin(), a.end(), c.begin() + static_cast<long>(f * order));
  };
  auto weight = [](std::size_t from_end) {
    if (from_end < kEdgeFullFrames) return 1.0;
    const std::size_t j = from_end - kEdgeFullFrames + 1;
    return j > kEdgeBlendFrames ? 0.0 : 1.0 - double(j) / double(kEdgeBlendFrames + 1);
  };
  // Never the frames beside the boundary: the transition stays recorded.
  for (std::size_t f = 0; f + 1 < mid && f < frames; ++f) bend(f, e.start, weight(f));
  for (std::size_t f = mid + 2; f < frames; ++f) bend(f, e.end, weight(frames - 1 - f));
  return c;
}

}  // namespace

Waveform Reconstruct(const GroupDiphone& d, const EdgeEnvelopes* edges) {
  Waveform w;
  w.rate = d.rate;
  const std::size_t n = d.residual.size();
  const std::size_t order = d.order;
  w.samples.assign(n, 0.0f);
  std::vector<double> y(n, 0.0);
  std::size_t frame = 0;
  const std::size_t frames = d.times.size();
  const std::vector<float> bent = edges ? EdgeFilters(d, *edges) : std::vector<float>{};
  const float* filters = edges ? bent.data() : d.coefficients.data();
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / d.rate;
    while (frame + 1 < frames && d.times[frame] < t) ++frame;
    const float* a = filters + frame * order;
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

namespace {

// Normalised correlation of x[a, a + n) with x[b, b + n); 0 outside.
double Similarity(const std::vector<float>& x, std::size_t a, std::size_t b, std::size_t n) {
  if (a + n > x.size() || b + n > x.size()) return 0;
  double e = 0, e0 = 0, e1 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    e += double(x[a + i]) * x[b + i];
    e0 += double(x[a + i]) * x[a + i];
    e1 += double(x[b + i]) * x[b + i];
  }
  return e0 > 0 && e1 > 0 ? e / std::sqrt(e0 * e1) : 0;
}

}  // namespace

// The databases' marks wander by a few per cent of a period around the
// glottal pulse, some voices in an alternating pattern. TD-PSOLA lays the
// periods on its new marks as they are, so a mark off by a few samples
// shifts its whole period against its neighbours; at a bright vowel's
// formants that decorrelates neighbouring output periods, and a low voice
// came out with every other period alike, an octave under its target.
std::size_t AlignMarks(Waveform& w, std::size_t first, std::size_t last) {
  // Only marks that clearly repeat the period before them move.
  constexpr double kRepeats = 0.7;
  std::size_t moved = 0;
  auto& m = w.marks;
  for (std::size_t k = std::max<std::size_t>(first, 1); k < m.size() && k <= last; ++k) {
    const double d = m[k] - m[k - 1];
    if (!(d >= 8)) continue;
    const long half = std::lround(d / 2);
    const long before = std::lround(m[k - 1]) - half;
    const long at = std::lround(m[k]);
    if (before < 0 || at + half + 1 > static_cast<long>(w.samples.size())) continue;
    // A sixth of the period: Kelvo's "p-e:" has a mark 57 samples (an
    // eighth of its period) before its pulse, which a tenth left as it
    // was; TD-PSOLA then laid that period off beat (the vowel measured 6
    // semitones low).
    const long reach = std::max(1L, std::lround(d / 6));
    // Stay between the neighbouring marks whatever the search finds.
    const long lo = std::max(at - reach, std::lround(m[k - 1]) + half);
    const long hi = std::min(at + reach, k + 1 < m.size() ? std::lround(m[k + 1]) - half : at + reach);
    const std::size_t n = static_cast<std::size_t>(2 * half);
    double best = -1;
    long where = at;
    for (long c = lo; c <= hi; ++c) {
      if (c - half < 0 || static_cast<std::size_t>(c - half) + n > w.samples.size()) continue;
      const double r = Similarity(w.samples, static_cast<std::size_t>(before), static_cast<std::size_t>(c - half), n);
      if (r > best + 1e-9 || (std::fabs(r - best) <= 1e-9 && std::labs(c - at) < std::labs(where - at))) {
        best = r;
        where = c;
      }
    }
    // A best match at the edge of the search lies further off: moved there,
    // the mark would hold a phase of its own, which the marks after it
    // would then follow.
    if (best < kRepeats || where == at || where == lo || where == hi) continue;
    m[k] = double(where);
    ++moved;
  }
  return moved;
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
