// The talking head's textures, painted from the feature layout shared with
// the mesh: the face with open or with closed eyes (opaque), one mouth per
// viseme (opaque only around the mouth, transparent elsewhere) and the
// hair (transparent below its hairline fringe).
#pragma once

#include "tools/head/viseme_table.h"
#include "uiext/pixels.h"

namespace glava {

inline constexpr int kVelikostObraza = 512;

// The face texture, 24 bits, with the mouth of viseme 0 (`mirujoca`).
SlikovniMedpomnilnik NarisiObraz(bool zaprteOci, const OblikaUst& mirujoca, int velikost = kVelikostObraza);
// A mouth texture, 32 bits, laid over the face texture by its alpha.
SlikovniMedpomnilnik NarisiUsta(const OblikaUst& oblika, int velikost = kVelikostObraza);
// The hair texture, 32 bits: u runs round the head, v from below the
// hairline (0; the hairline at kLasisceV) to the crown (1); it repeats
// across u.
SlikovniMedpomnilnik NarisiLase(int sirina = 512, int visina = 256);

}  // namespace glava
