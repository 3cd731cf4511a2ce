// A JPEG file of a 24- or 32-bit pixel buffer (alpha dropped), for the
// head's opaque textures.
#pragma once

#include <vector>

#include "uiext/pixels.h"

// Quality 1 to 100. False for an empty or inconsistent buffer.
[[nodiscard]] bool KodirajJpeg(const SlikovniMedpomnilnik& slika, int kakovost, std::vector<BYTE>* datoteka);
