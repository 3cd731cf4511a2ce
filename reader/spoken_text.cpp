// The handed text's line ends and the offsets' positions.
#include "reader/spoken_text.h"

#include <algorithm>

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
  return PolozajiOdmikov(besedilo).Polozaj(odmik);
}

PolozajiOdmikov::PolozajiOdmikov(std::u16string_view besedilo) {
  for (std::size_t i = 0; i + 1 < besedilo.size(); ++i) {
    if (Visoki(besedilo[i]) && Nizki(besedilo[i + 1])) m_aDrugeEnote.push_back(++i);
  }
}

long PolozajiOdmikov::Polozaj(unsigned long odmik) const {
  // Every pair whose second unit lies before the offset, or at it (an
  // offset inside a pair is the pair's position), counts one unit less.
  const auto pari = std::upper_bound(m_aDrugeEnote.begin(), m_aDrugeEnote.end(), std::size_t{odmik}) -
                    m_aDrugeEnote.begin();
  return static_cast<long>(odmik) - static_cast<long>(pari);
}

}  // namespace bralko
