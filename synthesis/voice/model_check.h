// The prosody model block's values checked: what the prosody stage would
// compute nonsense from (values that are no numbers, negative durations,
// pitches, pauses and factors).
#pragma once

#include <string>

#include "synthesis/voice/voice_data.h"

// Adds one line per finding to `porocilo` (when given): "error: ..." for a
// value the block must not hold, "warning: ..." for one the stage copes
// with. `strogo` also counts as errors the zeros a field must not hold to
// be useful (a rate scale, a lengthening factor); a short "PRO" chunk
// leaves zeros that the stage copes with, so loading is not strict.
// Returns the errors.
int PreveriModelProzodije(const BYTE (&model)[LYR_VELIKOST_MODELA], bool strogo, std::string* porocilo,
                          int* opozoril = nullptr);
