#include "base/progress.h"

#include <limits>

#include "platform/tick.h"

RKazalnikNapredka::~RKazalnikNapredka() = default;

void RKazalnikNapredka::Obvesti1(ULONGLONG) {}
void RKazalnikNapredka::Obvesti2(ULONGLONG) {}
void RKazalnikNapredka::NastaviObseg(LONGLONG, LONGLONG) {}
void RKazalnikNapredka::NastaviPolozaj(LONGLONG) {}
void RKazalnikNapredka::Obvesti5(BYTE) {}
bool RKazalnikNapredka::JePrekinjeno() { return false; }

namespace {

using Siroko = __int128;
using SirokoBrez = unsigned __int128;

// Both differences and their product can exceed 64 bits for any 64-bit
// inputs; in 128 bits unsigned they cannot. A position below the range
// stays at the slice start; one beyond it may reach past the slice end and
// saturates where 64 bits end.
LONGLONG PreslikajPolozaj(LONGLONG polozaj, LONGLONG min, LONGLONG max,
                          LONGLONG zacetek, LONGLONG konec) {
  if (polozaj <= min) return zacetek;
  const SirokoBrez odmik = static_cast<SirokoBrez>(Siroko{polozaj} - min);
  const SirokoBrez obseg = static_cast<SirokoBrez>(Siroko{max} - min);
  const SirokoBrez sirina =
      konec > zacetek ? static_cast<SirokoBrez>(Siroko{konec} - zacetek) : 0;
  const SirokoBrez kolicnik = odmik * sirina / obseg;
  const SirokoBrez prostor =
      static_cast<SirokoBrez>(Siroko{std::numeric_limits<LONGLONG>::max()} - zacetek);
  if (kolicnik >= prostor) return std::numeric_limits<LONGLONG>::max();
  // The quotient may exceed 2^63 when the slice starts below zero.
  return static_cast<LONGLONG>(Siroko{zacetek} + static_cast<Siroko>(kolicnik));
}

}  // namespace

void RGlobalniKazalnikNapredka::Obvesti1(ULONGLONG vrednost) {
  if (m_pZunanji) m_pZunanji->Obvesti1(vrednost);
}

void RGlobalniKazalnikNapredka::Obvesti2(ULONGLONG vrednost) {
  if (m_pZunanji) m_pZunanji->Obvesti2(vrednost);
}

void RGlobalniKazalnikNapredka::NastaviObseg(LONGLONG min, LONGLONG max) {
  m_Min = min;
  m_Max = max;
}

void RGlobalniKazalnikNapredka::NastaviPolozaj(LONGLONG polozaj) {
  if (m_Max <= m_Min) return;
  const LONGLONG preslikan =
      PreslikajPolozaj(polozaj, m_Min, m_Max, m_ZacetekRezine, m_KonecRezine);
  if (m_pZunanji) m_pZunanji->NastaviPolozaj(preslikan);
}

void RGlobalniKazalnikNapredka::Obvesti5(BYTE vrednost) {
  if (m_pZunanji) m_pZunanji->Obvesti5(vrednost);
}

bool RGlobalniKazalnikNapredka::JePrekinjeno() {
  return m_pZunanji ? m_pZunanji->JePrekinjeno() : false;
}

void RCasKazalnikNapredka::Obvesti1(ULONGLONG) {}
void RCasKazalnikNapredka::Obvesti2(ULONGLONG) {}
void RCasKazalnikNapredka::Obvesti5(BYTE) {}
bool RCasKazalnikNapredka::JePrekinjeno() { return false; }
void RCasKazalnikNapredka::NovObseg(LONGLONG, LONGLONG) {}
void RCasKazalnikNapredka::Prikazi() {}

void RCasKazalnikNapredka::NastaviObseg(LONGLONG min, LONGLONG max) {
  m_Min = min;
  m_Max = max;
  NovObseg(min, max);
}

void RCasKazalnikNapredka::NastaviPolozaj(LONGLONG polozaj) {
  ULONGLONG zdaj;
  if (polozaj == m_Min || polozaj == m_Max) {
    zdaj = plat::GetTickCount();
  } else {
    if (polozaj == m_ZadnjiPolozaj) return;
    zdaj = plat::GetTickCount();
    // Across a wrap of the 32-bit tick the 64-bit difference is huge, so
    // the next position redraws instead of being held back.
    if (zdaj - m_ZadnjiPrikaz < m_Interval) return;
  }
  m_ZadnjiPrikaz = zdaj;
  m_ZadnjiPolozaj = polozaj;
  Prikazi();
}
