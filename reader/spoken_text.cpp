// The handed text's line ends and the offsets' positions.
#include "reader/spoken_text.h"

namespace bralko {

namespace {

bool Visoki(char16_t z) { return z >= 0xD800 && z <= 0xDBFF; }
bool Nizki(char16_t z) { return z >= 0xDC00 && z <= 0xDFFF; }

}  // namespace

std::u16string ZdruziKonceVrstic(std::u16string besedilo) {
  std::size_t pisi = 0;
  for (std::size_t beri = 0; beri < besedilo.size(); ++beri) {
    if (besedilo[beri] == u'\r' && beri + 1 < besedilo.size() && besedilo[beri + 1] == u'\n') continue;
    besedilo[pisi++] = besedilo[beri];
  }
  besedilo.resize(pisi);
  return besedilo;
}

long PolozajOdmika(std::u16string_view besedilo, unsigned long odmik) {
  long polozaj = 0;
  std::size_t i = 0;
  while (i < besedilo.size() && i < odmik) {
    const bool par = Visoki(besedilo[i]) && i + 1 < besedilo.size() && Nizki(besedilo[i + 1]);
    // An offset inside a pair stays at the pair.
    if (par && i + 1 == odmik) break;
    i += par ? 2 : 1;
    ++polozaj;
  }
  if (odmik > besedilo.size()) polozaj += static_cast<long>(odmik - besedilo.size());
  return polozaj;
}

}  // namespace bralko
