#include "base/pattern_dates.h"

// The UTF-16 recognisers the text normaliser builds and the 8-bit ones of
// the tokenizer's pattern set.
template class RRegElDatumP<char16_t, RRegElMaskaP<char16_t>, RRegElPresledekP<char16_t>>;
template class RRegElCasP<char16_t, RRegElMaskaP<char16_t>>;
template class RRegElDatumP<char, RRegElMaskaSGML, RRegElPresledekSGML>;
template class RRegElCasP<char, RRegElMaskaSGML>;
template class RRegElKotP<char, RRegElMaskaSGML>;
