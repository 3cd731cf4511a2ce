// The project's pixel buffer, as the bars and their image lists work on
// pictures: rows of blue, green, red and alpha bytes (32 bits) or of blue,
// green and red (24 bits), top row first, each row `korak` bytes long
// (padded as the caller asked). The six filters of the tool bars' hot and
// disabled images walk it row by row, so no padding byte is ever mixed
// into a pixel and nothing outside the buffer is read or written; and the
// bundles' pictures are decoded into it (PNG with libpng, JPEG with
// libjpeg). No toolkit.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/resource_formats.h"
#include "platform/types.h"

struct SlikovniMedpomnilnik {
  int sirina = 0;
  int visina = 0;
  int bitov = 32;           // 32 or 24
  std::size_t korak = 0;    // bytes per row, at least sirina * bitov / 8
  std::vector<BYTE> bajti;  // visina * korak

  // A buffer of that size filled with zeros, rows padded to a multiple of
  // `poravnava` bytes (1: no padding). Empty for a side below 1 or a depth
  // other than 24 and 32.
  static SlikovniMedpomnilnik Ustvari(int sirina, int visina, int bitov, std::size_t poravnava = 4);
  bool Prazen() const { return sirina <= 0 || visina <= 0; }
  BYTE* Vrstica(int y) { return bajti.data() + static_cast<std::size_t>(y) * korak; }
  const BYTE* Vrstica(int y) const { return bajti.data() + static_cast<std::size_t>(y) * korak; }
};

// One pixel of the disabled filter (blue, green, red in place) and one
// byte of the hot filter, exactly as the bars compute them.
void OnemogocenPiksel(BYTE& modra, BYTE& zelena, BYTE& rdeca);
BYTE VrociBajt(BYTE c);

// The filters: the destination takes the source's filtered pixels; both
// must have the same size, depth and stride (false otherwise, and nothing
// is written). Alpha is copied; the key-colour variants copy pixels of the
// key colour (192, 192, 192) unchanged. Padding bytes are copied as they
// are.
bool PretvoriOnemogoceno32(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj);
bool PretvoriOnemogoceno24(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj);
bool PretvoriOnemogoceno24K(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj);
bool PretvoriVroce32(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj);
bool PretvoriVroce24(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj);
bool PretvoriVroce24K(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj);

// A 24-bit copy of a 32-bit buffer (alpha dropped, rows padded to 4) and a
// 32-bit copy of a 24-bit one (opaque; with `kljuc` the key colour becomes
// transparent black).
SlikovniMedpomnilnik V24(const SlikovniMedpomnilnik& vir);
SlikovniMedpomnilnik V32(const SlikovniMedpomnilnik& vir, bool kljuc);

// Decoding: a PNG (8-bit RGBA gives 32 bits, RGB 24, others converted to
// those) or a JPEG (24 bits). A damaged or truncated file gives false with
// a short reason, never an exit of the process (libjpeg's own error
// handler would end it).
bool DekodirajPng(std::span<const BYTE> datoteka, SlikovniMedpomnilnik* slika, std::string* napaka = nullptr);
bool DekodirajJpeg(std::span<const BYTE> datoteka, SlikovniMedpomnilnik* slika, std::string* napaka = nullptr);
// A picture of a bundle (its format and bytes).
bool DekodirajSliko(const plat::Picture& slika, SlikovniMedpomnilnik* izid, std::string* napaka = nullptr);
// A PNG file of a 32- or 24-bit buffer (the bundle compiler's strips).
bool KodirajPng(const SlikovniMedpomnilnik& slika, std::vector<BYTE>* datoteka);
