// The language library run as the engine runs it: started over a lexicon
// folder, one analyser, a text analysed in a parser mode. For each word
// token: its span, the readings the analysis kept (the chosen one first)
// and every reading the lexicon has for the form.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/accuracy/scoring.h"

class RZJTAnalizator;

namespace accuracy {

class AnalysisRun {
 public:
  // Throws GoldError when the folder has no usable lexicon. One at a time:
  // the library is started and stopped with it.
  explicit AnalysisRun(const std::string& lexicon_dir);
  AnalysisRun(const AnalysisRun&) = delete;
  AnalysisRun& operator=(const AnalysisRun&) = delete;
  ~AnalysisRun();

  // Mode 0 (full), 1 (clauses only) or 3 (without the subordinate clauses).
  // Throws GoldError when the analysis fails.
  std::vector<AnalysedWord> Analyse(const std::string& utf8_text, unsigned mode);

 private:
  RZJTAnalizator* analyser_ = nullptr;
};

}  // namespace accuracy

namespace accuracy {

// Every sentence of `gold` analysed alone in `mode` and scored.
Tally ScoreGold(AnalysisRun& run, const std::vector<GoldSentence>& gold, unsigned mode);

}  // namespace accuracy
