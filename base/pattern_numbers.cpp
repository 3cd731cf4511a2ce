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

// The 8-bit recognisers over the SGML leaves: those of the tokenizer's
// pattern set and the parts they are made of.
template class RRegElCeliStevnik10P<char, RRegElMaskaSGML>;
template class RRegElCeliStevnik10LTP<char, RRegElMaskaSGML>;
template class RRegElRimskiStevnikP<char, RRegElMaskaSGML>;
template class RRegElUlomekP<char, RRegElMaskaSGML>;
template class RRegElRacionalnoSteviloP<char, RRegElMaskaSGML, RRegElPresledekSGML>;
template class RRegElDecimalnoSteviloP<char, RRegElMaskaSGML>;
template class RRegElMonetarnoSteviloP<char, RRegElMaskaSGML,
                                       RRegElVejitevNizovP<char, RRegElNizSGML>>;
