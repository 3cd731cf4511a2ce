// SGML character entities in the language library's 8-bit text.
//
// That text is code page 1250 in which a character may also be written as an
// entity: "&", a name or "#" with a decimal number or "#x" with a
// hexadecimal one, then ";". One character of such text is one byte or one
// whole entity; positions count bytes. Everything here reads constant tables
// only and is safe on any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/result.h"

class RNizU;

struct T_ENTITETA {
  const char* ime;  // ASCII, zero-terminated
  char16_t znak;
};

inline constexpr std::size_t STEVILO_ENTITET = 1003;

// Row 0 is empty and never searched; rows 1 to STEVILO_ENTITET are sorted by
// name in byte order. Several names may share a code.
extern const T_ENTITETA TabelaEntitet[STEVILO_ENTITET + 1];

// For each UTF-16 unit the first row of TabelaEntitet with that code, 0 when
// no name has it: the name written for a character is the first of its names
// in byte order (U+0391 is "Agr", not "Alpha").
extern const std::array<std::uint16_t, 65536> IndeksEntitet;

// The code of the entity whose name is the first n bytes of ime (what lies
// between "&" and ";"), or 0 when there is none. Names are case-sensitive.
// "#" with a decimal or "#x"/"#X" with a hexadecimal number: blanks and a
// sign may come first, the digits end at the first byte that is no digit,
// and a value outside 1 to 0xFFFF is no entity.
char16_t DajZnakEntitete(const char* ime, std::size_t n);

// The character that begins at position p of the text, no byte at or after
// e being read; naslednji receives the position after it. An "&" that begins
// no known entity is the character "&" itself. Bytes from 0x80 up are read
// through code page 1250. At p >= e the result is 0 and naslednji = p.
char16_t ZnakNaprej(const char* besedilo, std::size_t p, std::size_t e, std::size_t& naslednji);
char16_t ZnakNaprej(const char* besedilo, std::size_t p, std::size_t e);

// The character that ends just before position p; zacetek receives its first
// position. For a known entity it reads what ZnakNaprej reads from its "&".
// At p == 0 or p > e the result is 0 and zacetek = p.
char16_t ZnakNazaj(const char* besedilo, std::size_t p, std::size_t e, std::size_t& zacetek);
char16_t ZnakNazaj(const char* besedilo, std::size_t p, std::size_t e);

// Decodes at most dolzina bytes of the text (up to its first zero byte;
// dolzina all ones for a zero-terminated text) into at most kapaciteta
// UTF-16 units and returns the number written. A terminating zero follows
// when there is room for it. Unlike ZnakNaprej, the ";" of an entity is
// looked for past another "&"; every other byte goes through code page 1250.
std::size_t DekodirajSgml(char16_t* izhod, std::size_t kapaciteta, const char* besedilo,
                          std::size_t dolzina);

// Sets niz to the decoding of the text (up to dolzina bytes or its first zero
// byte). NAP_POMNILNIK leaves the string as it was.
T_REZULTAT DodeliSgml(RNizU& niz, const char* besedilo, std::size_t dolzina);

// Whether DekodirajSgml gives the first dolzina bytes back unit for unit:
// all ASCII (no zero byte), and no "&" opens an entity.
bool SgmlKotJe(const char* besedilo, std::size_t dolzina);
