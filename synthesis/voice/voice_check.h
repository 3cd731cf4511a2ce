// Inspection of voice data files for the voice tool and its tests: the
// check of a file and the model block's fields as text.
#pragma once

#include <string>
#include <vector>

#include "synthesis/voice/voice_data.h"

struct T_LYRPOROCILOGLASU {
  std::string Besedilo;  // the report, one finding a line
  int Napak = 0;         // findings that make the file unusable or wrong
  int Opozoril = 0;      // findings the engine copes with
};

// Checks a file image: its chunks, the sets' formats and rates, the
// coverage of all pairs of codes 1 to 59 after substitution (with the
// missing pairs of phonemes that are nobody's substitute), the pitch marks
// and periods, and the model block's invariants.
T_LYRPOROCILOGLASU PreveriGlas(const std::vector<BYTE>& datoteka);

// The model block's fields, one a line.
std::string IzpisiModel(const BYTE (&model)[LYR_VELIKOST_MODELA]);
