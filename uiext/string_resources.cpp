// The reader's string operations over resources and number text.
#include "uiext/string_resources.h"

#include "base/characters.h"
#include "platform/resource_bundle.h"

std::uint64_t OblikujVirSeznam(RNizU& niz, HMODULE modul, UINT id, LANGID jezik,
                               std::span<const ArgOblike> argumenti) {
  RNizU oblika;
  oblika.PreberiVir(modul, id, jezik);
  return niz.OblikujSeznam(oblika.Podatki(), argumenti, NacinOblike::Preverjeno);
}

std::uint64_t DodajVir(RNizU& niz, HMODULE modul, UINT id) {
  std::span<const BYTE> blok;
  if (id > 0xFFFF || !modul ||
      !plat::FindResourceBlock(modul, plat::RT_STRING, static_cast<WORD>(id / 16 + 1),
                               plat::LANG_USER_DEFAULT, &blok)) {
    return niz.Dolzina();
  }
  std::size_t mesto = 0;
  std::size_t dolzina = 0;
  for (UINT i = 0; i <= id % 16; ++i) {
    if (blok.size() - mesto < 2) return niz.Dolzina();
    dolzina = static_cast<std::size_t>(blok[mesto] | (blok[mesto + 1] << 8));
    mesto += 2;
    // A length running past the block appends nothing.
    if ((blok.size() - mesto) / 2 < dolzina) return niz.Dolzina();
    if (i < id % 16) mesto += dolzina * 2;
  }
  if (dolzina == 0) return niz.Dolzina();
  const char16_t zadnji = static_cast<char16_t>(blok[mesto + 2 * (dolzina - 1)] |
                                                (blok[mesto + 2 * (dolzina - 1) + 1] << 8));
  if (zadnji == 0) --dolzina;
  RNizU del;
  if (dolzina > 0) {
    // The block need not be aligned for char16_t: copy unit by unit.
    del.Rezerviraj(dolzina, true);
    for (std::size_t k = 0; k < dolzina; ++k)
      del.DodajZnak(static_cast<char16_t>(blok[mesto + 2 * k] | (blok[mesto + 2 * k + 1] << 8)));
    niz.Dodaj(del.Podatki(), del.Dolzina());
  }
  return niz.Dolzina();
}

std::uint64_t PretvoriVPredznacenoStevilo(const char16_t* besedilo, std::size_t n, int osnova,
                                          BYTE* zastavice) {
  BYTE z = 0;
  std::uint64_t vrednost = 0;
  std::size_t i = 0;
  auto znak = [&](std::size_t k) -> char16_t { return k < n ? besedilo[k] : u'\0'; };
  if (!besedilo || n == 0 || osnova < 0) {
    if (zastavice) *zastavice = 0;
    return 0;
  }
  while (znak(i) != 0 && JePresledek(znak(i))) ++i;
  if (znak(i) == u'+') {
    ++i;
  } else if (znak(i) == u'-') {
    z |= 0x01;
    ++i;
  }
  const bool x = znak(i) == u'0' && (znak(i + 1) == u'x' || znak(i + 1) == u'X');
  if (osnova == 0) {
    if (x) {
      osnova = 16;
      i += 2;
    } else if (znak(i) == u'0') {
      osnova = 8;
      ++i;
    } else {
      osnova = 10;
    }
  } else if (osnova == 16 && x) {
    i += 2;
  }
  const std::uint64_t osn = static_cast<std::uint64_t>(osnova);
  const std::uint64_t meja = ~std::uint64_t{0} / osn;
  const std::uint64_t ostanek = ~std::uint64_t{0} % osn;
  for (;; ++i) {
    const char16_t c = znak(i);
    std::uint64_t stevka;
    if (c >= u'0' && c <= u'9') stevka = c - u'0';
    else if (c >= u'A' && c <= u'Z') stevka = c - u'A' + 10u;
    else if (c >= u'a' && c <= u'z') stevka = c - u'a' + 10u;
    else break;
    if (stevka >= osn) break;
    if (vrednost < meja || (vrednost == meja && stevka <= ostanek)) {
      vrednost = vrednost * osn + stevka;
    } else {
      z |= 0x02;
    }
  }
  if (zastavice) *zastavice = z;
  return vrednost;
}
