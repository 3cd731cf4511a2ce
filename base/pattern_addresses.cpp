#include "base/pattern_addresses.h"

// The UTF-16 recognisers the text normaliser builds.
template class RRegElNaslovIPv4P<char16_t, RRegElMaskaP<char16_t>>;
template class RRegElTelefonskaStevilkaP<char16_t, RRegElMaskaP<char16_t>,
                                         RRegElPresledekP<char16_t>>;

// The 8-bit recognisers of the tokenizer's pattern set.
template class RRegElNaslovIPv4P<char, RRegElMaskaSGML>;
template class RRegElTelefonskaStevilkaP<char, RRegElMaskaSGML, RRegElPresledekSGML>;
template class RRegElNaslovDNSP<char, RRegElMaskaSGML>;
template class RRegElNaslovURLP<char, RRegElMaskaSGML, RRegElNizSGML>;
template class RRegElNaslovEPostaP<char, RRegElMaskaSGML>;
template class RRegElSmeskoP<char, RRegElMaskaSGML>;
template class RRegElKemijskaSpojinaP<char, RRegElMaskaSGML, RRegElNizSGML>;
