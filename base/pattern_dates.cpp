#include "base/pattern_dates.h"

// The UTF-16 recognisers the text normaliser builds.
template class RRegElDatumP<char16_t, RRegElMaskaP<char16_t>, RRegElPresledekP<char16_t>>;
template class RRegElCasP<char16_t, RRegElMaskaP<char16_t>>;
