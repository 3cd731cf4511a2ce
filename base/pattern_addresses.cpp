#include "base/pattern_addresses.h"

// The UTF-16 recognisers the text normaliser builds; the others read 8-bit
// text only and are made over the 8-bit leaves where they are used.
template class RRegElNaslovIPv4P<char16_t, RRegElMaskaP<char16_t>>;
template class RRegElTelefonskaStevilkaP<char16_t, RRegElMaskaP<char16_t>,
                                         RRegElPresledekP<char16_t>>;
