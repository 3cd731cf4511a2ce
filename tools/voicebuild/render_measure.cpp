/*
 * Renders a text through the engine's stages into one sample buffer, cutting it into one unit per
 * phoneme with that unit's output pitch marks and the prosody's targets, then measures the buffer.
 * RenderText fills a Rendering. MeasureRendering writes each unit's measured fields in place, and
 * DescribeUnits, DescribeSentences and MeasureProsody read those fields, so it must run before
 * them. EstimateF0's normalised autocorrelation is the one pitch measure behind the unit frames,
 * the voiced starts of voiceless units and the sentence tracker. Quantile and Rms are the shared
 * statistics.
 */
#include "tools/voicebuild/render_measure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "language/analysis/analysis_interface.h"
#include "platform/file_problem.h"
#include "platform/lexicon_file_problem.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/g2p/g2p_stage.h"
#include "synthesis/generator/generator.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/prosody/prosody_stage.h"
#include "synthesis/waveform/tdpsola.h"

namespace voicebuild {
namespace {

// Turns an engine result that JeNapaka flags into an exception whose message is `what` plus the
// code in hex, so every step of RenderText fails the same way.
void Check(T_REZULTAT r, const std::string& what) {
  if (JeNapaka(r)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(r));
    throw std::runtime_error(what + " (" + code + ")");
  }
}

// The unit's phoneme carries a pitch that the waveform should show: a vowel
// or a voiced sonorant (voiced obstruents are too weakly periodic to judge).
bool Pitched(std::uint8_t code) {
  const char* c = RazrediFonema(code);
  if (!c) return false;
  // The && chain stops at the first mismatch, so a class string shorter than three characters is
  // never read past its terminator.
  return c[0] == 'V' || (c[0] == 'C' && c[1] == 'z' && c[2] == 'z');
}

// Linear interpolation between neighbouring order statistics. `v` is taken by value, so sorting
// leaves the caller's vector alone. Example: {1,2,3,4} at q 0.5 gives at 1.5, lo 1, hi 2, so 2 +
// (3-2)*0.5 = 2.5. Empty input gives 0, and every summary figure below relies on that.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = q * double(v.size() - 1);
  const std::size_t lo = static_cast<std::size_t>(at);
  const std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

// Zero samples give 0 rather than dividing by zero.
double Rms(const std::int16_t* x, std::size_t n) {
  double e = 0;
  for (std::size_t i = 0; i < n; ++i) e += double(x[i]) * x[i];
  return n ? std::sqrt(e / double(n)) : 0;
}

// Picks the units that MeasureRendering checks for voicing carried over from a pitched unit before
// them.
bool Voiceless(std::uint8_t code) {
  const char* c = RazrediFonema(code);
  return c && c[0] == 'C' && c[2] == 'n';
}

// How long the start of a voiceless unit still repeats near the pitched
// unit before it: frames of 2.5 target periods, one period apart, from the
// unit's start, until the first without a clear period between 0.6 and 2
// times `hz` (the recording's pitch may lie far from the target). Gives
// the voiced length (ms) and the median |error| of those frames against
// `hz` (semitones). A frame 20 dB under the pitched unit (`before`) is a
// closure's murmur, not voicing.
std::pair<double, double> VoicedStart(const std::int16_t* x, std::size_t n, const std::int16_t* before,
                                      std::size_t before_n, double rate, double hz) {
  // The target period in samples, at least 2. Example: 16000 Hz at a 100 Hz target gives 160, so
  // frames of w = 400 samples, stepped 160 apart.
  const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(rate / hz));
  const std::size_t w = period * 5 / 2;
  const double level = Rms(before, before_n);
  std::vector<double> errors;
  std::size_t voiced = 0;
  for (std::size_t s = 0; s + w <= n; s += period) {
    // 0.1 times the pitched unit's RMS is 20 dB under it.
    if (Rms(x + s, w) < 0.1 * level) break;
    const double f = EstimateF0(x + s, w, rate, hz * 0.6, hz * 2, 0.6);
    // The first frame without a clear period ends the count, so only a voiced stretch that is
    // unbroken from the unit's start is measured.
    if (f <= 0) break;
    // Each accepted frame adds one period (its hop), not its full width.
    voiced += period;
    errors.push_back(std::fabs(12 * std::log2(f / hz)));
  }
  // With no voiced frame the error list is empty and the median is 0.
  return {1000.0 * double(voiced) / rate, Quantile(errors, 0.5)};
}


}  // namespace

Rendering RenderText(const std::string& voice, const std::string& lexicon_dir, const std::string& text,
                     float rate) {
  Rendering out;
  const std::u16string voice16 = plat::Utf16FromUtf8(voice);
  auto prosody = std::make_unique<RLyrStProzodija>();
  auto generator = std::make_unique<RLyrStGenerator>();
  auto psola = std::make_unique<RLyrStTDPSOLA>();
  // Both model stages are given the voice's path before their Odpri calls below open them.
  prosody->Pot.Nastavi(voice16.c_str());
  generator->Pot.Nastavi(voice16.c_str());
  // The file named with why it failed: what is wrong with it as a file,
  // else with its content.
  const std::string problem = plat::DataFileProblem(voice);
  // When DataFileProblem finds nothing wrong with the file as a file, the message blames its
  // content and names which part is missing.
  auto named = [&](const char* part) {
    return voice + ", which " +
           (problem.empty() ? std::string("holds no usable ") + part + " (it is cut, damaged or not a voice data file)"
                            : problem);
  };
  Check(prosody->Odpri(), "no prosody model in " + named("prosody model"));
  Check(generator->Odpri(), "no diphone set in " + named("diphone set"));
  psola->Odpri();
  RLyrObvestilnik notifier;
  // The output rate is the generator's choice for the default frequency, not necessarily 16000 Hz,
  // and every sample-based length below uses it.
  notifier.Frekvenca = generator->IzberiFrekvenco(LYR_PRIVZETA_FREKVENCA);
  notifier.Hitrost.Faktor = rate;
  out.rate = static_cast<std::uint32_t>(notifier.Frekvenca);

  // The library reads the folder's LYSLSL.ZLZ: a failure names that file.
  std::string lexicon = lexicon_dir.empty() ? "." : lexicon_dir;
  // An empty folder becomes "./", so the file named in messages is ./LYSLSL.ZLZ. ZJTZacni itself
  // still receives `lexicon_dir` as given.
  if (lexicon.back() != '/') lexicon += '/';
  lexicon += "LYSLSL.ZLZ";
  std::string lexicon_problem = LnZakajZbirkaNi(lexicon);
  // LnZakajZbirkaNi gives an empty reason when it sees nothing wrong with the file, so a generic
  // one stands in for the message.
  if (lexicon_problem.empty())
    lexicon_problem = "cannot be used (it is cut, damaged or not a compiled lexicon of this engine)";
  const std::string lexicon_named = lexicon + ", which " + lexicon_problem;
  const T_REZULTAT started = ZJTZacni(nullptr, plat::Utf16FromUtf8(lexicon_dir).c_str(), 1);
  Check(started, "no lexicon in " + lexicon_named);
  // Declared only after the start has been checked, so ZJTKoncaj runs on every later exit,
  // including a throw from any Check, and never after a failed start. The analyser and g2p are
  // declared after it and so are destroyed before it.
  struct Ender {
    ~Ender() { ZJTKoncaj(); }
  } ender;
  auto analyser = std::make_unique<RLyrAnalizator>();
  RLyrStGraFon g2p;
  Check(analyser->Odpri(), "no analyser over " + lexicon_named);
  Check(g2p.Odpri(), "no grapheme-to-phoneme conversion");
  const std::u16string text16 = plat::Utf16FromUtf8(text);
  analyser->Besedilo.Nastavi(text16.data(), text16.size());
  // One pass per sentence until the analyser reports the end of the text. `sentence` is the index
  // stored in each unit.
  for (int sentence = 0;; ++sentence) {
    RLyrPoved poved;
    const T_REZULTAT r = analyser->Analiziraj(&poved, &notifier);
    if (r == LYR_KONEC_BESEDILA) break;
    Check(r, "the analysis failed");
    Check(g2p.NastaviVhod(&poved, &notifier), "grapheme-to-phoneme failed");
    Check(g2p.Obdelaj(), "grapheme-to-phoneme failed");
    // The same sentence object goes through prosody, generator and waveform stages in this order,
    // each fed and then run before the next.
    RLyrStopnja* stages[] = {prosody.get(), generator.get(), psola.get()};
    const char* names[] = {"prosody", "the generator", "the waveform stage"};
    for (int s = 0; s < 3; ++s) {
      Check(stages[s]->NastaviVhod(&poved, &notifier), std::string(names[s]) + " failed");
      Check(stages[s]->Obdelaj(), std::string(names[s]) + " failed");
    }
    // Recorded before this sentence's samples are appended, so it is the sentence's first sample.
    out.sentence_starts.push_back(out.samples.size());
    std::string word;
    const RLyrElFonem* phoneme = nullptr;
    bool after_sound = false;
    // Text elements set the current word and phoneme elements the current phoneme; each sound
    // record then appends its samples to a unit carrying both.
    for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji) {
      const RLyrElement* e = v->Vrednost;
      if (auto* b = dynamic_cast<const RLyrElBesedilo*>(e)) {
        word = plat::Utf8FromUtf16(std::u16string(b->Besedilo.Podatki(), b->Besedilo.Dolzina()));
        after_sound = false;
      } else if (auto* f = dynamic_cast<const RLyrElFonem*>(e)) {
        phoneme = f;
        after_sound = false;
      } else if (auto* z = dynamic_cast<const RLyrElZvocniZapis*>(e)) {
        // Further pieces of one silence follow the first directly.
        if (!after_sound || out.units.empty()) {
          RenderedUnit u;
          u.sentence = sentence;
          u.word = word;
          if (phoneme) {
            u.code = phoneme->Fonem;
            const char* s = ZapisFonema(phoneme->Fonem);
            u.symbol = s ? s : "?";
            u.target_ms = phoneme->Trajanje;
            u.target_hz = phoneme->Visina;
          }
          u.start = out.samples.size();
          out.units.push_back(u);
        }
        RenderedUnit& u = out.units.back();
        if (auto* zf = dynamic_cast<const RLyrElZvokFonema*>(z))
          for (std::uint64_t k = 0; k < zf->Tocke.Stevilo(); ++k)
            u.marks.push_back(out.samples.size() + static_cast<std::size_t>(zf->Tocke[k]));
        out.samples.insert(out.samples.end(), z->Vzorci.Podatki(), z->Vzorci.Podatki() + z->Vzorci.Stevilo());
        // Recomputed after every piece, so merged pieces count together in the unit's length.
        u.length = out.samples.size() - u.start;
        after_sound = true;
      } else {
        // Any other element ends a run of sounds, so the next sound starts a new unit.
        after_sound = false;
      }
    }
  }
  // The stages are closed before returning; ZJTKoncaj follows when `ender` goes out of scope.
  g2p.Zapri();
  analyser->Zapri();
  psola->Zapri();
  generator->Zapri();
  prosody->Zapri();
  return out;
}

double EstimateF0(const std::int16_t* x, std::size_t n, double rate, double fmin, double fmax, double threshold,
                  double* strength) {
  if (strength) *strength = 0;
  // Too few samples or an empty or inverted search range yields 0, meaning unvoiced.
  if (n < 8 || fmin <= 0 || fmax <= fmin) return 0;
  double mean = 0;
  for (std::size_t i = 0; i < n; ++i) mean += x[i];
  mean /= double(n);
  std::vector<double> s(n);
  // Removing the mean keeps a DC offset from raising every lag's correlation.
  for (std::size_t i = 0; i < n; ++i) s[i] = x[i] - mean;
  // Example: 16000 Hz, 50-400 Hz, n 640 gives lo 40 and hi min(320, 640-213) = 320. The floor of 2
  // keeps lag lo-1 at 1 or more.
  const std::size_t lo = std::max<std::size_t>(2, static_cast<std::size_t>(std::floor(rate / fmax)));
  // At least a third of the frame must overlap at the longest lag.
  const std::size_t hi = std::min(static_cast<std::size_t>(std::ceil(rate / fmin)), n - n / 3);
  if (hi <= lo + 2) return 0;
  // Sized hi+2 so that r[hi+1] exists for the neighbour test at hi; lags lo-1 and hi+1 are
  // computed only for that test.
  std::vector<double> r(hi + 2, 0.0);
  for (std::size_t t = lo - 1; t <= hi + 1 && t < n; ++t) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i + t < n; ++i) {
      xy += s[i] * s[i + t];
      xx += s[i] * s[i];
      yy += s[i + t] * s[i + t];
    }
    // Correlation over the overlap, normalised by both parts' energies; a silent part gives 0.
    r[t] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
  }
  double best = -1;
  for (std::size_t t = lo; t <= hi; ++t) best = std::max(best, r[t]);
  // The best peak decides voicing; the lag returned is the first near-best peak, not necessarily
  // the best one.
  if (best < threshold) return 0;
  for (std::size_t t = lo; t <= hi; ++t) {
    // Scanning from the shortest lag, the first local maximum within 10 % of the best is taken. If
    // the best lies on a slope at the range's edge and no lag qualifies, the result is 0.
    if (r[t] >= 0.9 * best && r[t] >= r[t - 1] && r[t] >= r[t + 1]) {
      // A parabola through the peak and its neighbours.
      const double a = r[t - 1], b = r[t], c = r[t + 1];
      const double d = a - 2 * b + c;
      // For a concave peak (d < 0) the vertex offset is clamped to half a lag. Example: a 0.7, b
      // 0.9, c 0.8 gives d -0.3 and shift 0.5*(-0.1)/(-0.3) = +0.17, so the lag is t + 0.17.
      const double shift = d < 0 ? std::clamp(0.5 * (a - c) / d, -0.5, 0.5) : 0.0;
      // The strength is the correlation at the integer lag, not at the refined vertex.
      if (strength) *strength = b;
      return rate / (double(t) + shift);
    }
  }
  return 0;
}

RenderFigures MeasureRendering(Rendering& r) {
  RenderFigures f;
  const double rate = r.rate;
  std::vector<double> joins, insides, levels, ratios, period_steps, voiced_starts, voiced_start_errors;
  int frames = 0, voiced = 0;
  for (std::size_t k = 0; k < r.units.size(); ++k) {
    RenderedUnit& u = r.units[k];
    ++f.units;
    const std::int16_t* x = r.samples.data() + u.start;
    // Every neighbour difference inside the unit goes into `insides`, whose 99th percentile is
    // reported beside the join jumps.
    for (std::size_t i = 1; i < u.length; ++i) {
      const int j = std::abs(int(x[i]) - int(x[i - 1]));
      u.inside_max = std::max(u.inside_max, j);
      insides.push_back(j);
    }
    f.largest_inside_jump = std::max(f.largest_inside_jump, u.inside_max);
    // A join is judged only where this unit and the one before both hold samples and the unit does
    // not start the buffer, so x[-1] is the previous unit's last sample.
    if (k > 0 && u.length > 0 && u.start > 0 && r.units[k - 1].length > 0) {
      u.jump_before = std::abs(int(x[0]) - int(x[-1]));
      joins.push_back(u.jump_before);
      // Five milliseconds each side: 80 samples at 16000 Hz.
      const std::size_t near = r.rate / 200;
      const std::size_t from = u.start > near ? u.start - near : 1;
      const std::size_t to = std::min(r.samples.size(), u.start + near);
      // Starting at 1 keeps i-1 in range; the jump across the join itself is left out, so it is
      // compared only with its surroundings.
      for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i)
        if (i != u.start) u.around_max = std::max(u.around_max, std::abs(int(r.samples[i]) - int(r.samples[i - 1])));
      // A floor of 1 avoids dividing by zero when the surroundings are flat.
      const double ratio = double(u.jump_before) / std::max(1, u.around_max);
      f.worst_join_ratio = std::max(f.worst_join_ratio, ratio);
      // Both conditions are needed: a large ratio inside near-silence, or a large jump among large
      // ones, is not counted.
      if (ratio > 1.5 && u.jump_before > 1000) ++f.clicks;
      f.largest_join_jump = std::max(f.largest_join_jump, u.jump_before);
      const RenderedUnit& p = r.units[k - 1];
      if (Pitched(u.code) && Pitched(p.code) && u.target_hz > 0 && p.target_hz > 0) {
        // One target period either side of the join.
        const std::size_t w = std::max<std::size_t>(8, static_cast<std::size_t>(rate / u.target_hz));
        if (u.length >= w && p.length >= w) {
          // x - w is the previous unit's last w samples, in range because that unit holds at least
          // w samples and units are contiguous in the buffer.
          const double a = Rms(x - w, w), b = Rms(x, w);
          // Both sides must exceed an RMS of 30, so near-silence does not produce huge dB steps.
          if (a > 30 && b > 30) {
            u.level_step_db = 20 * std::log10(b / a);
            u.level_step_valid = true;
            levels.push_back(std::fabs(u.level_step_db));
          }
        }
      }
    }
    // Output length over target length in samples. Example: an 80 ms target at 16000 Hz is 1280
    // samples, so a 1408-sample unit gives 1.1. Pauses are left out.
    if (u.target_ms > 0 && u.code != FON_PREMOR) ratios.push_back(double(u.length) / (u.target_ms * rate / 1000));
    if (k > 0 && Voiceless(u.code) && Pitched(r.units[k - 1].code) && r.units[k - 1].target_hz > 0) {
      ++f.voiceless_after_voiced;
      const RenderedUnit& p = r.units[k - 1];
      std::tie(u.voiced_start_ms, u.voiced_start_st) =
          VoicedStart(x, u.length, r.samples.data() + p.start, p.length, rate, p.target_hz);
      voiced_starts.push_back(u.voiced_start_ms);
      // Units without voicing still count in the duration quantiles with 0 ms but add no pitch
      // error.
      if (u.voiced_start_ms > 0) voiced_start_errors.push_back(u.voiced_start_st);
    }

    // The rest needs a pitched phoneme with a target and at least two output marks.
    if (!Pitched(u.code) || u.target_hz <= 0 || u.marks.size() < 2) continue;
    const char* classes = RazrediFonema(u.code);
    // Beside a pause the voice sets in or dies away: that is no step.
    const bool by_pause = k == 0 || k + 1 == r.units.size() || r.units[k - 1].code == FON_PREMOR ||
                          r.units[k + 1].code == FON_PREMOR;
    // Period steps are taken only in vowels with at least four marks.
    if (classes && classes[0] == 'V' && u.marks.size() >= 4 && !by_pause) {
      double last = 0;
      for (std::size_t m = 1; m < u.marks.size(); ++m) {
        // Marks past the unit's end belong to the next unit's stretch and stop the scan.
        if (u.marks[m] > u.start + u.length) break;
        // Each mark-to-mark span is one output period; a step counts only between two periods both
        // above an RMS of 30, and the unit keeps its largest.
        const double level = Rms(r.samples.data() + u.marks[m - 1], u.marks[m] - u.marks[m - 1]);
        if (m > 1 && level > 30 && last > 30)
          u.period_step_db = std::max(u.period_step_db, std::fabs(20 * std::log10(level / last)));
        last = level;
      }
      // A unit with no qualifying step still adds 0 to the median.
      period_steps.push_back(u.period_step_db);
    }
    ++f.pitched_units;
    // Between the first and last output mark the unit is at the target
    // period (outside them TD-PSOLA keeps the recording's head and tail).
    const std::size_t a = std::max(u.marks.front(), u.start);
    const std::size_t b = std::min(u.marks.back(), u.start + u.length);
    const double period = rate / u.target_hz;
    // Units shorter than 2.5 target periods between their marks are counted as pitched but not
    // measured.
    if (b <= a || double(b - a) < 2.5 * period) continue;
    ++f.long_units;
    // Frames of three target periods, one period apart; an octave either
    // way (and a bit) is searched, so pitch doubled or halved shows.
    const std::size_t w = static_cast<std::size_t>(std::ceil(3 * period));
    const std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(period));
    std::vector<double> found;
    // When the marked stretch is shorter than one frame, a single frame covers all of it and the
    // break below ends the loop.
    for (std::size_t s = a; s + std::min(w, b - a) <= b; s += hop) {
      const std::size_t n = std::min(w, b - a);
      ++u.frames;
      ++frames;
      // The 2.2 factor reaches beyond an octave each way, so a doubled or halved pitch is still
      // found and shows as about ±12 semitones.
      const double hz = EstimateF0(r.samples.data() + s, n, rate, u.target_hz / 2.2, u.target_hz * 2.2, 0.5);
      if (hz > 0) {
        ++u.voiced_frames;
        ++voiced;
        found.push_back(hz);
        // Example: 110 Hz against a 100 Hz target gives 12*log2(1.1) = 1.65 semitones, which
        // counts as an off frame.
        f.frame_errors.push_back(12 * std::log2(hz / u.target_hz));
        if (std::fabs(f.frame_errors.back()) > 1.5) ++u.off_frames;
      }
      if (n < w) break;
    }
    if (!found.empty()) {
      ++f.measured_units;
      u.measured_hz = Quantile(found, 0.5);
    }
  }
  std::vector<double> abs_errors;
  for (double e : f.frame_errors) abs_errors.push_back(std::fabs(e));
  f.median_abs_error_st = Quantile(abs_errors, 0.5);
  f.p90_abs_error_st = Quantile(abs_errors, 0.9);
  std::size_t off = 0;
  // Counts the frames more than 1.5 semitones off, for their share of all voiced frames.
  for (double e : abs_errors) off += e > 1.5;
  f.off_frame_share = abs_errors.empty() ? 0 : double(off) / double(abs_errors.size());
  f.median_error_st = Quantile(f.frame_errors, 0.5);
  f.voiced_frame_share = frames ? double(voiced) / frames : 0;
  f.p99_join_jump = Quantile(joins, 0.99);
  f.p99_inside_jump = Quantile(insides, 0.99);
  f.median_abs_level_step_db = Quantile(levels, 0.5);
  f.median_period_step_db = Quantile(period_steps, 0.5);
  // The largest values need the empty checks, because max_element on an empty vector would be
  // dereferenced.
  f.largest_period_step_db = period_steps.empty() ? 0 : *std::max_element(period_steps.begin(), period_steps.end());
  f.largest_abs_level_step_db = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
  f.voiced_start_ms_median = Quantile(voiced_starts, 0.5);
  f.voiced_start_ms_p90 = Quantile(voiced_starts, 0.9);
  f.voiced_start_st_median = Quantile(voiced_start_errors, 0.5);
  f.median_duration_ratio = Quantile(ratios, 0.5);
  f.duration_ratio_p5 = Quantile(ratios, 0.05);
  f.duration_ratio_p95 = Quantile(ratios, 0.95);
  return f;
}

std::string DescribeRenderFigures(const RenderFigures& f) {
  char buf[1024];
  // The percentage beside the median error converts semitones to a frequency ratio: 0.5 semitone
  // gives 2^(0.5/12) - 1, about 2.9 %. Text beyond the buffer is cut off by snprintf.
  std::snprintf(buf, sizeof buf,
                "%d units, %d pitched (vowels and voiced sonorants), %d long enough to measure, %d of them measured; %.0f %% "
                "of their frames voiced\n"
                "pitch error against the targets: median |error| %.2f semitones (%.1f %%), signed median %+.2f, "
                "90th percentile %.2f, %.1f %% of frames over 1.5 semitones off\n"
                "largest sample jump at joins %d, inside units %d; 99th percentile %.0f and %.0f\n"
                "joins jumping over 1.5 times the largest jump within 5 ms around them: %d (worst %.1f times)\n"
                "level step at voiced joins: median %.1f dB, largest %.1f dB; between periods of a vowel: median %.1f "
                "dB, largest %.1f dB\n"
                "duration output/target: median %.2f, 5th-95th percentile %.2f-%.2f\n"
                "voiceless units after a pitched one: %d; voicing at their start median %.1f ms, 90th percentile "
                "%.1f ms, %.1f semitones (median) off the pitched unit's target\n",
                f.units, f.pitched_units, f.long_units, f.measured_units, 100 * f.voiced_frame_share, f.median_abs_error_st,
                100 * (std::pow(2.0, f.median_abs_error_st / 12) - 1), f.median_error_st, f.p90_abs_error_st,
                100 * f.off_frame_share,
                f.largest_join_jump, f.largest_inside_jump, f.p99_join_jump, f.p99_inside_jump, f.clicks, f.worst_join_ratio,
                f.median_abs_level_step_db, f.largest_abs_level_step_db, f.median_period_step_db,
                f.largest_period_step_db, f.median_duration_ratio,
                f.duration_ratio_p5, f.duration_ratio_p95, f.voiceless_after_voiced, f.voiced_start_ms_median,
                f.voiced_start_ms_p90, f.voiced_start_st_median);
  return buf;
}

std::string DescribeSentences(const Rendering& r) {
  std::string text;
  for (std::size_t n = 0; n < r.sentence_starts.size(); ++n) {
    std::string words, last_word;
    std::vector<double> targets, measured;
    std::vector<const RenderedUnit*> pitched;
    // Reads measured_hz, so it shows nothing unless MeasureRendering has run on this rendering.
    for (const RenderedUnit& u : r.units) {
      if (u.sentence != int(n)) continue;
      if (u.word != last_word) {
        // A word (its first byte a letter, a digit or the start of a
        // multi-byte letter such as "č") takes a space; punctuation none.
        const unsigned char first = u.word.empty() ? 0 : static_cast<unsigned char>(u.word[0]);
        // A byte of 0x80 or more is the lead byte of a multi-byte UTF-8 character.
        if (!words.empty() && (std::isalnum(first) || first >= 0x80)) words += ' ';
        words += u.word;
        last_word = u.word;
      }
      if (u.measured_hz > 0) {
        targets.push_back(u.target_hz);
        measured.push_back(u.measured_hz);
        pitched.push_back(&u);
      }
    }
    // Sentences with fewer than three measured units get no line.
    if (pitched.size() < 3) continue;
    const double t_med = Quantile(targets, 0.5), m_med = Quantile(measured, 0.5);
    const std::size_t k = pitched.size();
    // The end is the mean of the last two measured units, for target and measured alike, compared
    // with each side's own median.
    const double t_end = 0.5 * (pitched[k - 1]->target_hz + pitched[k - 2]->target_hz);
    const double m_end = 0.5 * (pitched[k - 1]->measured_hz + pitched[k - 2]->measured_hz);
    const std::size_t from = r.sentence_starts[n];
    // The tracked range runs to the next sentence's start or the buffer's end, so it includes any
    // closing pause.
    const std::size_t to = n + 1 < r.sentence_starts.size() ? r.sentence_starts[n + 1] : r.samples.size();
    const std::vector<double> tracked = TrackPitch(r.samples.data() + from, to - from, r.rate);
    char line[200];
    std::snprintf(line, sizeof line, ": median %.0f Hz, the end %+.1f semitones (target %+.1f), tracked %+.1f\n",
                  m_med, 12 * std::log2(m_end / m_med), 12 * std::log2(t_end / t_med), TrackedEnd(tracked));
    text += "  " + words + line;
  }
  return text;
}

namespace {

bool StressedVowel(std::uint8_t code) {
  const char* c = RazrediFonema(code);
  return c && c[0] == 'V' && (c[1] == 'c' || c[1] == 'a');
}
bool Vowel(std::uint8_t code) {
  const char* c = RazrediFonema(code);
  return c && c[0] == 'V';
}

}  // namespace

std::vector<double> TrackPitch(const std::int16_t* x, std::size_t n, double rate, std::vector<std::size_t>* at) {
  std::vector<double> hz;
  // Example: at 16000 Hz the hop is 160 samples (10 ms) and the frame 640 (40 ms).
  const std::size_t hop = static_cast<std::size_t>(rate / 100), w = static_cast<std::size_t>(rate / 25);
  for (std::size_t s = 0; s + w <= n; s += hop) {
    // An RMS of 328 is 32768 times 0.01, i.e. -40 dBFS. Skipped frames leave no entry, so without
    // `at` an index does not give a time.
    if (Rms(x + s, w) < 328) continue;
    const double f = EstimateF0(x + s, w, rate, 50, 400, 0.5);
    if (f <= 0) continue;
    hz.push_back(f);
    if (at) at->push_back(s + w / 2);
  }
  return hz;
}

double TrackedEnd(const std::vector<double>& hz) {
  // Fewer than ten voiced frames give 0, which reads as a level end.
  if (hz.size() < 10) return 0;
  const std::vector<double> last(hz.end() - 5, hz.end());
  // Example: a last-five median of 90 Hz against an overall median of 120 Hz gives 12*log2(0.75),
  // about -5 semitones.
  return 12 * std::log2(Quantile(last, 0.5) / Quantile(hz, 0.5));
}

ProsodyFigures MeasureProsody(const Rendering& r) {
  ProsodyFigures f;
  const double rate = r.rate;
  std::vector<double> all;
  // Marks, per kind, that no sentence of that kind has set its extreme yet.
  bool first[3] = {true, true, true};
  std::size_t sound = 0;
  int vowels = 0;
  for (std::size_t n = 0; n < r.sentence_starts.size(); ++n) {
    std::vector<const RenderedUnit*> measured;
    std::vector<double> targets, hz;
    std::string mark;
    std::vector<double> accents;  // the highest stressed vowel of each word
    std::string word;
    std::size_t word_length = 0;
    int word_vowels = 0;
    // Words with fewer than three vowels are skipped. Example: 3 vowels over 8000 samples at 16000
    // Hz gives 6 syllables a second.
    auto close_word = [&]() {
      if (word_vowels >= 3 && word_length > 0) {
        const double sps = word_vowels / (double(word_length) / rate);
        if (sps > f.fastest_word_sps) {
          f.fastest_word_sps = sps;
          f.fastest_word = word;
        }
      }
      word_length = 0;
      word_vowels = 0;
    };
    const RenderedUnit* previous = nullptr;
    for (const RenderedUnit& u : r.units) {
      if (u.sentence != int(n)) continue;
      // The last punctuation-like word in the sentence is kept, and that decides whether it is a
      // question.
      if (!u.word.empty() && !std::isalnum(static_cast<unsigned char>(u.word[0])) &&
          static_cast<unsigned char>(u.word[0]) < 0x80)
        mark = u.word;
      if (!previous || u.word != previous->word) {
        close_word();
        word = u.word;
        // A word whose accent slot is still -1 (no measured stressed vowel) is dropped when the
        // next word opens, so only words with a peak remain apart from possibly the last.
        if (!accents.empty() && accents.back() < 0) accents.pop_back();
        accents.push_back(-1);
      }
      previous = &u;
      // Pauses and units without a phoneme (code 0) do not count as sound for the pace figures.
      if (u.code != FON_PREMOR && u.code != 0) {
        sound += u.length;
        word_length += u.length;
        if (Vowel(u.code)) {
          ++vowels;
          ++word_vowels;
        }
      }
      if (u.measured_hz > 0) {
        measured.push_back(&u);
        targets.push_back(u.target_hz);
        hz.push_back(u.measured_hz);
        if (StressedVowel(u.code)) accents.back() = std::max(accents.back(), u.measured_hz);
      }
    }
    close_word();
    // The sentence's sound without its closing pause, tracked as a
    // listener's pitch tracker would: short final vowels at a low voice's
    // lowest pitch are too short for the units' own measure.
    const std::size_t from = r.sentence_starts[n];
    std::size_t to = n + 1 < r.sentence_starts.size() ? r.sentence_starts[n + 1] : r.samples.size();
    // Walks from the last unit back: pauses of this sentence pull `to` back to their start, units
    // of later sentences are passed over, and the first non-pause unit of this sentence stops the
    // walk.
    for (auto it = r.units.rbegin(); it != r.units.rend(); ++it)
      if (it->sentence == int(n) && it->code == FON_PREMOR && it->start >= from) to = std::min(to, it->start);
      else if (it->sentence == int(n)) break;
    std::vector<std::size_t> at;
    const std::vector<double> tracked = TrackPitch(r.samples.data() + from, to - from, rate, &at);
    all.insert(all.end(), tracked.begin(), tracked.end());
    // Sentences with fewer than three measured units or ten tracked frames add to the range but
    // get no end figure.
    if (measured.size() < 3 || tracked.size() < 10) continue;
    const double t_med = Quantile(targets, 0.5);
    // The end: the pitch of the last vowel (the last syllable's nucleus
    // carries the end of the melody; after it the recording's own
    // transition into a consonant keeps its recorded pitch), as the unit's
    // own measure found it between its output marks, or where that is too
    // short (a low voice's short final vowel at its lowest), the tracker's
    // frames inside it; against the sentence's median.
    double last = 0, last_target = 0;
    // The walk goes back to earlier vowels only while nothing has been found for the ones after
    // them.
    for (auto it = r.units.rbegin(); it != r.units.rend() && last <= 0; ++it) {
      if (it->sentence != int(n) || !Vowel(it->code)) continue;
      last_target = it->target_hz;
      if (it->measured_hz > 0) {
        last = it->measured_hz;
        break;
      }
      std::vector<double> inside;
      for (std::size_t k = 0; k < at.size(); ++k)
        if (from + at[k] >= it->start && from + at[k] < it->start + it->length &&
            std::fabs(std::log2(tracked[k] / std::max(it->target_hz, 1.0f))) < 0.9)
          inside.push_back(tracked[k]);
      if (!inside.empty()) last = Quantile(inside, 0.5);
      // Failing that, the whole vowel as one frame, within half an octave
      // of its target: a low voice's last vowel before the pause holds two
      // or three new periods between the recording's head and its decay
      // (Kelvo's "reka." at 54 Hz), too few for frames of 40 ms, and they
      // repeat only weakly across the whole vowel.
      if (last <= 0)
        last = EstimateF0(r.samples.data() + it->start, it->length, rate, it->target_hz / 1.4, it->target_hz * 1.4, 0.2);
    }
    if (last <= 0) continue;
    // Measured against the median of the units' own measures, not of the tracker.
    const double end = 12 * std::log2(last / Quantile(hz, 0.5));
    const bool question = mark.find('?') != std::string::npos;
    // A question whose melody the prosody let fall asks for a word.
    const bool falls = last_target < t_med;
    const int kind = !question ? 0 : falls ? 2 : 1;
    double& figure = kind == 0 ? f.statement_end_max_st : kind == 1 ? f.yes_no_end_min_st : f.wh_end_max_st;
    // Yes/no questions keep their lowest end and the other kinds their highest; the first sentence
    // of a kind sets the figure outright.
    if (first[kind] || (kind == 1 ? end < figure : end > figure)) figure = end;
    first[kind] = false;
    (kind == 0 ? f.statements : kind == 1 ? f.yes_no : f.wh)++;
    f.ends.push_back(end);
    f.kinds.push_back(kind);
    // Accent steps are counted only in statements.
    if (kind != 0) continue;
    std::vector<double> peaks;
    for (double a : accents)
      if (a > 0) peaks.push_back(a);
    // Each pair of successive word peaks is one step, counted down when the later peak is lower.
    for (std::size_t i = 1; i < peaks.size(); ++i) {
      ++f.accent_steps;
      if (peaks[i] < peaks[i - 1]) ++f.accent_steps_down;
    }
  }
  f.syllables_per_second = sound ? vowels / (double(sound) / rate) : 0;
  // Example: a 95th percentile of 200 Hz over a 5th of 100 Hz gives 12 semitones.
  if (!all.empty()) f.f0_range_st = 12 * std::log2(Quantile(all, 0.95) / Quantile(all, 0.05));
  return f;
}

std::string DescribeProsody(const ProsodyFigures& f) {
  char buf[768];
  std::snprintf(buf, sizeof buf,
                "intonation: F0 range (5th-95th percentile) %.1f semitones; %d statements ending at most %+.1f st "
                "against their median; %d yes/no questions ending at least %+.1f st; %d questions with a question "
                "word ending at most %+.1f st; accents of statements lower than the one before: %d of %d\n"
                "pace: %.2f syllables a second without pauses; fastest word of three syllables or more %.1f a second "
                "(%s)\n",
                f.f0_range_st, f.statements, f.statement_end_max_st, f.yes_no, f.yes_no_end_min_st, f.wh,
                f.wh_end_max_st, f.accent_steps_down, f.accent_steps, f.syllables_per_second, f.fastest_word_sps,
                f.fastest_word.c_str());
  std::string text = buf;
  text += "sentence ends (semitones against each sentence's median):";
  for (std::size_t i = 0; i < f.ends.size(); ++i) {
    // Kinds print as "." for statements, "?" for yes/no and "wh?" for questions with a question
    // word.
    std::snprintf(buf, sizeof buf, " %s %+.1f", f.kinds[i] == 0 ? "." : f.kinds[i] == 1 ? "?" : "wh?", f.ends[i]);
    text += buf;
  }
  return text + "\n";
}

std::string DescribeUnits(const Rendering& r) {
  std::string text = "sentence\tword\tphoneme\tstart\ttarget_ms\tout_ms\ttarget_hz\tmeasured_hz\terror_st\tvoiced/frames"
                     "\toff_frames\tjump_before\taround_max\tinside_max\tperiod_step_db\tlevel_step_db"
                     "\tvoiced_start_ms\n";
  char line[256];
  for (const RenderedUnit& u : r.units) {
    // Units without a measure or a target show an error of 0.
    const double err = u.measured_hz > 0 && u.target_hz > 0 ? 12 * std::log2(u.measured_hz / u.target_hz) : 0;
    // Sentences are numbered from 1 here, while unit fields are 0-based.
    std::snprintf(line, sizeof line, "%d\t%s\t%s\t%zu\t%.1f\t%.1f\t%.1f\t%.1f\t%+.2f\t%d/%d\t%d\t%d\t%d\t%d\t%.1f\t",
                  u.sentence + 1,
                  u.word.c_str(), u.symbol.c_str(), u.start, u.target_ms, 1000.0 * double(u.length) / r.rate, u.target_hz,
                  u.measured_hz, err, u.voiced_frames, u.frames, u.off_frames, u.jump_before, u.around_max, u.inside_max, u.period_step_db);
    text += line;
    // Joins without a valid level step leave that column empty but keep its tab.
    if (u.level_step_valid) {
      std::snprintf(line, sizeof line, "%+.1f", u.level_step_db);
      text += line;
    }
    std::snprintf(line, sizeof line, "\t%.1f\n", u.voiced_start_ms);
    text += line;
  }
  return text;
}

}  // namespace voicebuild
