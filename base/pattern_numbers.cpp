#include "base/pattern_numbers.h"

// The UTF-16 recognisers the text normaliser builds.
template class RRegElCeliStevnik10P<char16_t, RRegElMaskaP<char16_t>>;
template class RRegElCeliStevnik10LTP<char16_t, RRegElMaskaP<char16_t>>;
template class RRegElRimskiStevnikP<char16_t, RRegElMaskaP<char16_t>>;
template class RRegElUlomekP<char16_t, RRegElMaskaP<char16_t>>;
template class RRegElRacionalnoSteviloP<char16_t, RRegElMaskaP<char16_t>,
                                        RRegElPresledekP<char16_t>>;
template class RRegElDecimalnoSteviloP<char16_t, RRegElMaskaP<char16_t>>;
template class RRegElMonetarnoSteviloP<char16_t, RRegElMaskaP<char16_t>,
                                       RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>>>;
