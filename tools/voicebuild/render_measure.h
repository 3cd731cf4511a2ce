// Renders a text through the whole back end (sentence analysis,
// grapheme-to-phoneme conversion, prosody, diphone units, TD-PSOLA) with a
// voice and measures the result against what the prosody asked for: the
// pitch of every voiced unit by autocorrelation against its phoneme's
// target, each unit's length against its target duration, and the sample
// jumps and level steps where units meet against the jumps inside them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voicebuild {

// One phoneme's unit in the output, with the targets the prosody gave it.
struct RenderedUnit {
  int sentence = 0;
  std::string word;         // the word or punctuation mark the phoneme belongs to
  std::uint8_t code = 0;    // phoneme code
  std::string symbol;       // its notation
  float target_ms = 0;      // the prosody's duration
  float target_hz = 0;      // the prosody's pitch (0: none)
  std::size_t start = 0;    // first sample in the rendering
  std::size_t length = 0;   // samples (silence pieces of one pause counted together)
  std::vector<std::size_t> marks;  // output pitch marks, absolute; empty when cross-faded
  // Measured.
  double measured_hz = 0;   // median of the unit's frames; 0 when none was voiced
  int frames = 0;           // frames measured
  int voiced_frames = 0;    // frames whose autocorrelation peak was clear
  int off_frames = 0;       // voiced frames more than 1.5 semitones off the target
  int jump_before = 0;      // sample jump where this unit meets the one before
  int inside_max = 0;       // largest jump between two samples of this unit
  int around_max = 0;       // largest jump within 5 ms either side of the join, the join left out
  double period_step_db = 0; // largest level change between neighbouring output periods (voiced units)
  double level_step_db = 0; // level after minus before the join (voiced joins only)
  bool level_step_valid = false;
  // A voiceless unit after a pitched one: how long its start still repeats
  // at about the pitched unit's target (the recording's voicing carried
  // over the boundary), and that voicing's pitch against the target.
  double voiced_start_ms = 0;
  double voiced_start_st = 0;  // median |error|, semitones (0: none voiced)
};

struct Rendering {
  std::uint32_t rate = 0;
  std::vector<std::int16_t> samples;
  std::vector<RenderedUnit> units;
  std::vector<std::size_t> sentence_starts;  // first sample of each sentence
};

// The figures over a rendering.
struct RenderFigures {
  int units = 0;
  int pitched_units = 0;             // voiced phonemes with a pitch target and marks
  int long_units = 0;                // of those, long enough to measure (2.5 periods)
  int measured_units = 0;            // of those, with at least one voiced frame
  std::vector<double> frame_errors;  // semitones, measured minus target, per voiced frame
  double median_abs_error_st = 0;    // median |error| over the voiced frames
  double median_error_st = 0;        // signed median
  double p90_abs_error_st = 0;
  double off_frame_share = 0;        // frames more than 1.5 semitones off their target
  double voiced_frame_share = 0;     // voiced frames / frames of pitched units
  int largest_join_jump = 0;         // where two units with samples meet
  int largest_inside_jump = 0;       // between samples of one unit
  double p99_join_jump = 0;
  double p99_inside_jump = 0;
  // Joins that jump further than 1.5 times the largest jump within 5 ms
  // around them (and by more than 1000): steps the ear hears as clicks.
  int clicks = 0;
  double worst_join_ratio = 0;  // the largest jump at a join / the largest around it
  // Inside a vowel unit the level should change smoothly; a step between
  // neighbouring periods shows where two recordings of unequal level meet.
  double median_period_step_db = 0;   // over vowel units not beside a pause, each unit's largest step
  double largest_period_step_db = 0;
  double median_abs_level_step_db = 0;  // voiced-to-voiced joins
  double largest_abs_level_step_db = 0;
  // Voiceless units after a pitched unit, and the voicing at their start
  // (it keeps the recording's pitch: no pitch marks there).
  int voiceless_after_voiced = 0;
  double voiced_start_ms_median = 0, voiced_start_ms_p90 = 0;
  double voiced_start_st_median = 0;  // over the units with a voiced start
  double median_duration_ratio = 0;  // output length / target, units with a target
  double duration_ratio_p5 = 0, duration_ratio_p95 = 0;
};

// Intonation and pace over a rendering, from the measured pitch of its
// units: what a listener hears of the melody and the tempo.
struct ProsodyFigures {
  double f0_range_st = 0;        // 5th to 95th percentile of the tracked pitch
  int statements = 0, yes_no = 0, wh = 0;
  double statement_end_max_st = 0;  // the highest end of a statement against its median (aim: <= -3)
  double yes_no_end_min_st = 0;     // the lowest end of a yes/no question (aim: >= +4)
  double wh_end_max_st = 0;         // the highest end of a question with a question word (aim: < 0)
  int accent_steps = 0, accent_steps_down = 0;  // successive accents of statements, and those lower
  double syllables_per_second = 0;  // vowels over the sound without pauses
  double fastest_word_sps = 0;      // of words of three syllables or more
  std::string fastest_word;
  std::vector<double> ends;  // each measured sentence's end (st), in order; kinds 0 statement, 1 yes/no, 2 wh
  std::vector<int> kinds;
};
ProsodyFigures MeasureProsody(const Rendering& r);

// The pitch of `n` samples in 40 ms frames 10 ms apart, as a listener's
// pitch tracker sees it: frames over -40 dBFS whose autocorrelation finds
// a period between 50 and 400 Hz. Measures any voice the same way.
// `at`, when given, receives each voiced frame's centre (samples).
std::vector<double> TrackPitch(const std::int16_t* x, std::size_t n, double rate,
                               std::vector<std::size_t>* at = nullptr);
// The end of a tracked sentence against its median, in semitones: the
// median of its last five voiced frames.
double TrackedEnd(const std::vector<double>& hz);
std::string DescribeProsody(const ProsodyFigures& f);

// Renders `text` (UTF-8) with the voice file at `voice` over the lexicon
// in `lexicon_dir`, at the generator's choice for 16000 Hz and the
// speaking rate's factor `rate` (1 the voice's own pace). Throws
// std::runtime_error naming the step that failed.
Rendering RenderText(const std::string& voice, const std::string& lexicon_dir, const std::string& text,
                     float rate = 1.0f);

// The fundamental frequency of `n` samples by normalised autocorrelation,
// searched between `fmin` and `fmax` Hz: the shortest lag whose peak comes
// within 10 % of the best one (so a period is not taken for two). 0 when
// the best peak is below `threshold`. `strength` receives the peak.
double EstimateF0(const std::int16_t* x, std::size_t n, double rate, double fmin, double fmax, double threshold,
                  double* strength = nullptr);

// Measures every unit in place and returns the figures.
RenderFigures MeasureRendering(Rendering& r);

// The figures as a few lines of text.
std::string DescribeRenderFigures(const RenderFigures& f);

// One line per sentence: its words, then how far the pitch of its last
// two measured units lies from the sentence's median, target and measured
// (semitones): statements should end low, questions high.
std::string DescribeSentences(const Rendering& r);

// One line per unit: sentence, word, phoneme, target and output duration,
// target and measured pitch, error, joins.
std::string DescribeUnits(const Rendering& r);

}  // namespace voicebuild
