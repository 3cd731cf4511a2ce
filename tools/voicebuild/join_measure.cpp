// Clicks and envelope jumps at every join of a diphone set (see the
// header).
#include "tools/voicebuild/join_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "synthesis/model/phonemes.h"

namespace voicebuild {

namespace {

// Returns 0 for an empty vector and averages the two middle values for an even count, so [1, 3, 5,
// 7] gives 4.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

bool IsVowel(std::uint64_t code) {
  // A code counts as a vowel when its class string starts with 'V'; a null string counts as not a
  // vowel.
  const char* c = RazrediFonema(static_cast<T_LYRFONEM>(code));
  return c && c[0] == 'V';
}

// The envelope of `n` samples of `v` from `from`, or empty when the half is
// too short for it.
std::vector<double> Envelope(const RPogledTabele<T_LYRVZOREC16M>& v, std::size_t from, std::size_t n,
                             double rate) {
  // Windows shorter than 16 samples, or running past the end of the half, give no envelope.
  // Callers read that as no measurement, not as an error.
  if (n < 16 || from + n > v.Stevilo()) return {};
  std::vector<float> x(n);
  for (std::size_t i = 0; i < n; ++i) x[i] = v[from + i];
  return LpcEnvelope(x.data(), n, rate);
}

}  // namespace

bool ClicksAtJoin(const RPogledTabele<T_LYRVZOREC16M>& a, const RPogledTabele<T_LYRVZOREC16M>& b,
                  std::size_t around, double* ratio) {
  // `ratio` is zeroed first, so it reads 0 when either side is empty.
  if (ratio) *ratio = 0;
  if (a.Stevilo() == 0 || b.Stevilo() == 0) return false;
  // The step across the join is compared with the largest sample-to-sample step inside the last
  // `around` samples of `a` and the first `around` samples of `b`. The join's own step is left out
  // of that largest step. For example, a step of 1200 against a largest neighbouring step of 300
  // clicks: 1200 > 500 and 1200 > 900, giving a ratio of 4.
  const int step = std::abs(int(a[a.Stevilo() - 1]) - int(b[0]));
  int most = 0;
  for (std::size_t i = a.Stevilo() - std::min<std::size_t>(a.Stevilo(), around) + 1; i < a.Stevilo(); ++i)
    most = std::max(most, std::abs(int(a[i]) - int(a[i - 1])));
  for (std::size_t i = 1; i < std::min<std::size_t>(b.Stevilo(), around); ++i)
    most = std::max(most, std::abs(int(b[i]) - int(b[i - 1])));
  // The floor of 1 keeps the ratio finite when both sides are flat.
  if (ratio) *ratio = double(step) / std::max(most, 1);
  return step > kJoinClickStep && step > kJoinClickRatio * most;
}

std::vector<double> LpcEnvelope(const float* x, std::size_t n, double rate, int order, int bins) {
  if (n <= static_cast<std::size_t>(order) + 1) return {};
  std::vector<double> w(n);
  // The Hann window is sampled at half-sample offsets, so its first and last weights are small but
  // not zero.
  for (std::size_t i = 0; i < n; ++i) w[i] = x[i] * (0.5 - 0.5 * std::cos(2 * M_PI * (double(i) + 0.5) / double(n)));
  std::vector<double> r(static_cast<std::size_t>(order) + 1, 0.0);
  for (int k = 0; k <= order; ++k)
    for (std::size_t i = static_cast<std::size_t>(k); i < n; ++i) r[static_cast<std::size_t>(k)] += w[i] * w[i - static_cast<std::size_t>(k)];
  // The negated comparison also rejects a NaN energy. Silent or near-silent windows give no
  // envelope.
  if (!(r[0] > 1e-3)) return {};
  r[0] *= 1.0 + 1e-9;  // a little white noise keeps the recursion stable
  // Levinson-Durbin: a[0] = 1, A(z) = 1 + sum a_k z^-k.
  std::vector<double> a(static_cast<std::size_t>(order) + 1, 0.0), t;
  a[0] = 1;
  double e = r[0];
  for (int m = 1; m <= order; ++m) {
    double acc = r[static_cast<std::size_t>(m)];
    for (int k = 1; k < m; ++k) acc += a[static_cast<std::size_t>(k)] * r[static_cast<std::size_t>(m - k)];
    // `k` is the reflection coefficient of step m, and `e` is the prediction error left after it.
    // A non-positive error means the recursion has lost stability, and no envelope is returned.
    const double k = -acc / e;
    t = a;
    for (int j = 1; j < m; ++j) a[static_cast<std::size_t>(j)] = t[static_cast<std::size_t>(j)] + k * t[static_cast<std::size_t>(m - j)];
    a[static_cast<std::size_t>(m)] = k;
    e *= 1 - k * k;
    if (!(e > 0)) return {};
  }
  std::vector<double> env(static_cast<std::size_t>(bins));
  for (int b = 0; b < bins; ++b) {
    // Bins run linearly from 100 Hz to 5 kHz, so with 64 bins the second bin is 100 + 4900/63,
    // about 177.8 Hz.
    const double f = 100.0 + (5000.0 - 100.0) * b / (bins - 1);
    const double om = 2 * M_PI * f / rate;
    double re = 0, im = 0;
    for (int k = 0; k <= order; ++k) {
      re += a[static_cast<std::size_t>(k)] * std::cos(om * k);
      im -= a[static_cast<std::size_t>(k)] * std::sin(om * k);
    }
    // The value is the all-pole model's power spectrum e/|A|² in dB. It still holds the gain e,
    // which EnvelopeDistance cancels by removing the mean difference.
    env[static_cast<std::size_t>(b)] = 10 * std::log10(e / std::max(re * re + im * im, 1e-12));
  }
  return env;
}

double EnvelopeDistance(const std::vector<double>& a, const std::vector<double>& b) {
  // -1 means "not comparable", for an empty or size-mismatched envelope. A constant offset, such
  // as b = a + 3 dB everywhere, gives 0.
  if (a.empty() || a.size() != b.size()) return -1;
  double mean = 0;
  for (std::size_t i = 0; i < a.size(); ++i) mean += a[i] - b[i];
  mean /= double(a.size());
  double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i) s += (a[i] - b[i] - mean) * (a[i] - b[i] - mean);
  return std::sqrt(s / double(a.size()));
}

JoinFigures MeasureJoins(const T_NABORDIFONOV& set) {
  JoinFigures f;
  const double rate = double(set.Frekvenca);
  // The click neighbourhood is 10 ms, for example 160 samples at 16 kHz.
  const std::size_t around = static_cast<std::size_t>(kJoinAroundSeconds * rate);
  constexpr std::uint64_t kNone = LYR_NI_DIFONA_V_KAZALU;
  const std::uint64_t count = set.Difoni.Stevilo();
  std::unordered_set<std::uint64_t> inner, units;
  std::map<std::uint64_t, long> by_code;
  // Per half: the envelope of its outer end (two periods) and of the two
  // periods one period further in.
  struct Ends {
    std::vector<double> outer, inside;
  };
  std::unordered_map<std::uint64_t, Ends> ends;  // 2 x diphone + which half
  // Envelopes are cached under the key 2 × diphone + half, so each half is analysed once however
  // many contexts use it.
  auto ends_of = [&](std::uint64_t d, int which) -> const Ends& {
    const std::uint64_t key = 2 * d + static_cast<std::uint64_t>(which);
    if (auto it = ends.find(key); it != ends.end()) return it->second;
    const T_LYRPOLOVICA& h = which ? set.Difoni[d].Druga : set.Difoni[d].Prva;
    Ends e;
    // The window is two periods, with the period floored at 40 samples. A half shorter than three
    // periods gets no envelopes. With p = 100 and a second half of 1000 samples, the outer window
    // starts at 800 and the inside window at 700.
    const std::size_t p = static_cast<std::size_t>(std::lround(std::max(h.Perioda, 40.0f)));
    const std::size_t n = h.Vzorci.Stevilo(), w = 2 * p;
    if (n >= w + p) {
      // The outer end of a second half is its last samples, of a first
      // half its first.
      e.outer = Envelope(h.Vzorci, which ? n - w : 0, w, rate);
      e.inside = Envelope(h.Vzorci, which ? n - w - p : p, w, rate);
    }
    return ends.emplace(key, std::move(e)).first->second;
  };
  std::vector<double> jumps, insides;
  std::unordered_set<std::uint64_t> inside_done;
  for (std::uint64_t c = 1; c < LYR_STEVILO_FONEMOV; ++c) {
    for (std::uint64_t p = 1; p < LYR_STEVILO_FONEMOV; ++p) {
      // `a` is the diphone (p, c) and `b` is (c, n). An unused index cell or an out-of-range entry
      // skips that context.
      const std::uint64_t a = set.Kazalo[p][c];
      if (a == kNone || a >= count) continue;
      for (std::uint64_t n = 1; n < LYR_STEVILO_FONEMOV; ++n) {
        const std::uint64_t b = set.Kazalo[c][n];
        if (b == kNone || b >= count) continue;
        // A diphone's own halves are measured once, and only when it appears as some `b` after a
        // valid `a`.
        if (units.insert(b).second) {
          ++f.unit_joins;
          if (ClicksAtJoin(set.Difoni[b].Prva.Vzorci, set.Difoni[b].Druga.Vzorci, around)) ++f.unit_clicks;
        }
        // The key a × count + b is unique per pair, so each meeting of a's second half with b's
        // first half is counted once across all contexts.
        if (!inner.insert(a * count + b).second) continue;
        const RPogledTabele<T_LYRVZOREC16M>&x = set.Difoni[a].Druga.Vzorci, &y = set.Difoni[b].Prva.Vzorci;
        if (x.Stevilo() == 0 || y.Stevilo() == 0) continue;
        ++f.inner_joins;
        double ratio = 0;
        if (ClicksAtJoin(x, y, around, &ratio)) {
          ++f.inner_clicks;
          ++by_code[c];
        }
        if (ratio > f.worst_ratio) {
          f.worst_ratio = ratio;
          f.worst = std::string(ZapisFonema(static_cast<T_LYRFONEM>(p))) + "-" +
                    ZapisFonema(static_cast<T_LYRFONEM>(c)) + "-" + ZapisFonema(static_cast<T_LYRFONEM>(n));
        }
        if (!IsVowel(c)) continue;
        // References into an unordered_map stay valid through later inserts, so `ea` survives the
        // call that creates `eb`.
        const Ends &ea = ends_of(a, 1), &eb = ends_of(b, 0);
        const double j = EnvelopeDistance(ea.outer, eb.outer);
        if (j < 0) continue;
        ++f.vowel_joins;
        jumps.push_back(j);
        // The key 2a + 1 names a's second half and 2b names b's first half. Each half adds at most
        // one inside distance, whatever number of joins it takes part in.
        for (auto [d, e] : {std::pair{2 * a + 1, &ea}, {2 * b, &eb}}) {
          if (!inside_done.insert(d).second) continue;
          const double i = EnvelopeDistance(e->outer, e->inside);
          if (i >= 0) insides.push_back(i);
        }
      }
    }
  }
  // std::map keeps the codes ascending, so the report lists them in code order.
  for (const auto& [c, k] : by_code)
    f.clicking_codes.push_back(std::string(ZapisFonema(static_cast<T_LYRFONEM>(c))) + " " + std::to_string(k));
  f.envelope_join_median = Median(jumps);
  f.envelope_inside_median = Median(insides);
  return f;
}

std::string DescribeJoins(const JoinFigures& f) {
  char line[512];
  // The fixed buffer truncates the text rather than overflowing if a long `worst` name makes it
  // exceed 512 bytes.
  std::snprintf(line, sizeof line,
                "joins inside units: %ld, clicks %ld (%.1f %%), worst %.1f x around (%s)\n"
                "joins between units: %ld, clicks %ld\n"
                "envelope at vowel joins: %ld joins, median jump %.2f dB, inside a recording %.2f dB (%.2f x)\n",
                f.inner_joins, f.inner_clicks, f.inner_joins ? 100.0 * double(f.inner_clicks) / double(f.inner_joins) : 0.0,
                f.worst_ratio, f.worst.c_str(), f.unit_joins, f.unit_clicks, f.vowel_joins, f.envelope_join_median,
                f.envelope_inside_median,
                f.envelope_inside_median > 0 ? f.envelope_join_median / f.envelope_inside_median : 0.0);
  std::string s = line;
  if (!f.clicking_codes.empty()) {
    s += "clicking inside the units of:";
    for (const std::string& c : f.clicking_codes) s += " " + c;
    s += "\n";
  }
  return s;
}

}  // namespace voicebuild
