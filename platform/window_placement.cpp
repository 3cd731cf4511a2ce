// The placement record and its fitting.
#include "platform/window_placement.h"

namespace {

// Little-endian: 0x01020304 is written as 04 03 02 01.
void Zapisi(BYTE* kam, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) kam[i] = static_cast<BYTE>(v >> (8 * i));
}

// The inverse of Zapisi: bytes 04 03 02 01 read back as 0x01020304.
std::uint32_t Preberi(const BYTE* od) {
  return static_cast<std::uint32_t>(od[0]) | static_cast<std::uint32_t>(od[1]) << 8 |
         static_cast<std::uint32_t>(od[2]) << 16 | static_cast<std::uint32_t>(od[3]) << 24;
}

// Sizes are taken in 64 bits, so a wide span cannot overflow LONG. With an area of 0..1000: a span
// of 900..1100 becomes 800..1000, a span of -50..150 becomes 0..200, and a span 1200 wide becomes
// 0..1000.
void Prilagodi(LONG& zacetek, LONG& konec, LONG obmocjeZacetek, LONG obmocjeKonec) {
  const std::int64_t sirina = std::int64_t{konec} - zacetek;
  if (std::int64_t{obmocjeKonec} - obmocjeZacetek < sirina) {
    zacetek = obmocjeZacetek;
    konec = obmocjeKonec;
  } else if (zacetek < obmocjeZacetek) {
    konec = static_cast<LONG>(obmocjeZacetek + sirina);
    zacetek = obmocjeZacetek;
  } else if (obmocjeKonec < konec) {
    zacetek = static_cast<LONG>(obmocjeKonec - sirina);
    konec = obmocjeKonec;
  }
}

}  // namespace

// Negative coordinates are stored as their two's-complement bits; PreberiPolozaj's cast to LONG
// restores them.
std::array<BYTE, kVelikostPolozaja> ZapisiPolozaj(const PolozajOkna& p) {
  std::array<BYTE, kVelikostPolozaja> b{};
  const std::uint32_t polja[11] = {p.length, p.flags, p.showCmd,
                                   static_cast<std::uint32_t>(p.minX), static_cast<std::uint32_t>(p.minY),
                                   static_cast<std::uint32_t>(p.maxX), static_cast<std::uint32_t>(p.maxY),
                                   static_cast<std::uint32_t>(p.left), static_cast<std::uint32_t>(p.top),
                                   static_cast<std::uint32_t>(p.right), static_cast<std::uint32_t>(p.bottom)};
  for (int i = 0; i < 11; ++i) Zapisi(b.data() + 4 * i, polja[i]);
  return b;
}

std::optional<PolozajOkna> PreberiPolozaj(std::span<const BYTE> v) {
  // Both the value's size and its first field, the length, must equal 44.
  if (v.size() != kVelikostPolozaja || Preberi(v.data()) != kVelikostPolozaja) return std::nullopt;
  auto polje = [&](int i) { return static_cast<LONG>(Preberi(v.data() + 4 * i)); };
  PolozajOkna p;
  p.length = kVelikostPolozaja;
  p.flags = static_cast<UINT>(polje(1));
  p.showCmd = static_cast<UINT>(polje(2));
  p.minX = polje(3);
  p.minY = polje(4);
  p.maxX = polje(5);
  p.maxY = polje(6);
  p.left = polje(7);
  p.top = polje(8);
  p.right = polje(9);
  p.bottom = polje(10);
  // A rectangle with zero or negative width or height is rejected.
  if (p.right <= p.left || p.bottom <= p.top) return std::nullopt;
  return p;
}

// The two axes are fitted independently of each other.
void PrilagodiObmocju(PolozajOkna& p, LONG levo, LONG zgoraj, LONG desno, LONG spodaj) {
  Prilagodi(p.left, p.right, levo, desno);
  Prilagodi(p.top, p.bottom, zgoraj, spodaj);
}
