#include "language/tagger/word_shape.h"

#include "language/common/character_helpers.h"

namespace {

// The byte length of the character at the text: an entity through its ";",
// else one byte.
std::int32_t DolzinaZnaka(const char* t, bool* entiteta) {
  *entiteta = false;
  if (t[0] != '&') return 1;
  for (std::int32_t i = 1; t[i]; ++i) {
    if (t[i] == ';') {
      *entiteta = true;
      return i + 1;
    }
  }
  return 1;
}

enum class Oblika { Velika, Mala };

bool Ustreza(const char* t, bool entiteta, Oblika oblika) {
  // A lone "&" is no letter, whatever follows it.
  if (t[0] == '&' && !entiteta) return false;
  return oblika == Oblika::Velika ? JeVelikaCrka(t) != 0 : JeMalaCrka(t) != 0;
}

// Characters from the first one on, each of the shape asked for (the first
// one's shape given apart); 0 when one is not.
std::int32_t Dolzina(const char* beseda, std::int32_t meja, Oblika prva, Oblika ostale) {
  if (beseda == nullptr) return 0;
  std::int32_t znakov = 0;
  for (std::int32_t i = 0; beseda[i] && (meja < 0 || i < meja);) {
    bool entiteta;
    const std::int32_t d = DolzinaZnaka(beseda + i, &entiteta);
    if (!Ustreza(beseda + i, entiteta, znakov == 0 ? prva : ostale)) return 0;
    ++znakov;
    i += d;
  }
  return znakov;
}

}  // namespace

std::int32_t DolzinaVelikeBesede(const char* beseda, std::int32_t meja) {
  return Dolzina(beseda, meja, Oblika::Velika, Oblika::Velika);
}

std::int32_t DolzinaZVelikoZacetnico(const char* beseda) {
  return Dolzina(beseda, -1, Oblika::Velika, Oblika::Mala);
}

std::int32_t DolzinaMaleBesede(const char* beseda) {
  return Dolzina(beseda, -1, Oblika::Mala, Oblika::Mala);
}
