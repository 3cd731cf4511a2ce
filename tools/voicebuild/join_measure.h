// What a voice's diphone set sounds like where its halves meet, over every
// context the generator can make: clicks at each join (inside a unit, where
// the second half of (p, c) meets the first half of (c, n), and between
// units, where the two halves of one diphone meet), and how far the
// spectral envelope jumps at the joins inside vowels against the inside of
// one recording.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "synthesis/voice/voice_data.h"

namespace voicebuild {

// A click: a step of more than kJoinClickStep that is also more than
// kJoinClickRatio times the largest step within kJoinAroundSeconds either
// side of it.
inline constexpr int kJoinClickStep = 500;
inline constexpr double kJoinClickRatio = 3.0;
inline constexpr double kJoinAroundSeconds = 0.010;

// Whether the end of `a` meeting the start of `b` clicks; `ratio` gets the
// step against the largest one around it.
bool ClicksAtJoin(const RPogledTabele<T_LYRVZOREC16M>& a, const RPogledTabele<T_LYRVZOREC16M>& b,
                  std::size_t around, double* ratio = nullptr);

struct JoinFigures {
  long inner_joins = 0, inner_clicks = 0;  // distinct (p, c) x (c, n) meetings
  long unit_joins = 0, unit_clicks = 0;    // one per diphone
  double worst_ratio = 0;
  std::string worst;                       // "p-c-n" of the worst inner join
  std::vector<std::string> clicking_codes; // codes c whose units click inside, with counts
  // Spectral envelope (LPC, gain removed), RMS difference in dB over
  // 100 Hz to 5 kHz: across the joins inside vowel units, and between
  // neighbouring windows one period apart inside the halves.
  long vowel_joins = 0;
  double envelope_join_median = 0, envelope_inside_median = 0;
};

// Measures every distinct join of the set's index over the codes 1 to 59.
JoinFigures MeasureJoins(const T_NABORDIFONOV& set);

std::string DescribeJoins(const JoinFigures& f);

// The LPC envelope of x[0, n) (Hann window, order `order`), in dB at `bins`
// frequencies evenly from 100 Hz to 5 kHz; empty when the window is silent.
std::vector<double> LpcEnvelope(const float* x, std::size_t n, double rate, int order = 18, int bins = 64);

// RMS difference of two envelopes after removing their mean difference.
double EnvelopeDistance(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace voicebuild
