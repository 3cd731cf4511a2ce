// The rebar's band layout records: written from the bands in order and
// applied back position by position over what the layout needs of a rebar.
#include "uiext/band_layout.h"

namespace {

void ZapisiDword(BYTE* p, UINT v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

UINT PreberiDword(const BYTE* p) {
  return static_cast<UINT>(p[0]) | static_cast<UINT>(p[1]) << 8 | static_cast<UINT>(p[2]) << 16 |
         static_cast<UINT>(p[3]) << 24;
}

}  // namespace

bool ZapisiPostavitevPasov(const PasoviVrstice& vrstica, std::span<BYTE, kPostavitevPasov> zapis) {
  const UINT n = vrstica.SteviloPasov();
  for (UINT i = 0; i < n; ++i) {
    if (i == kNajvecPasov) return false;  // the owner keeps room for three
    PodatkiPasu pas;
    if (!vrstica.PreberiPas(i, &pas)) return false;
    BYTE* p = zapis.data() + i * kZapisPasu;
    ZapisiDword(p, kZapisPasu);
    ZapisiDword(p + 4, pas.id);
    ZapisiDword(p + 8, pas.cx);
    ZapisiDword(p + 12, pas.slog);
  }
  return true;
}

bool PreberiPostavitevPasov(PasoviVrstice& vrstica, std::span<const BYTE> zapis) {
  const UINT n = vrstica.SteviloPasov();
  std::size_t kazalec = 0;
  for (UINT i = 0; i < n; ++i) {
    const std::size_t ostane = zapis.size() - kazalec;
    if (ostane < 4) return false;
    const std::size_t velikost = PreberiDword(zapis.data() + kazalec);
    // A record shorter than its four fields would have them read past
    // itself (and past the buffer); a size of 0 would never move on.
    if (ostane < velikost || velikost < kZapisPasu) return false;
    PodatkiPasu pas;
    const bool prazno = velikost > kZapisPasu;
    if (!prazno) {
      const BYTE* p = zapis.data() + kazalec;
      pas.id = PreberiDword(p + 4);
      pas.cx = PreberiDword(p + 8);
      pas.slog = PreberiDword(p + 12);
      const int polozaj = vrstica.IdVPolozaj(pas.id);
      if (polozaj < 0) {
        kazalec += velikost;  // the band at this position stays as it is
        continue;
      }
      if (static_cast<UINT>(polozaj) != i && !vrstica.PremakniPas(static_cast<UINT>(polozaj), i)) return false;
    }
    if (!vrstica.NastaviPas(i, prazno ? PodatkiPasu{} : pas, prazno)) return false;
    kazalec += velikost;
  }
  return true;
}
