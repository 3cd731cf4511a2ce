// Helpers of one analysis run: where the next chunk of the caller's UTF-16
// text ends, and its conversion into the 8-bit text (code page 1250 with
// SGML entities) the language library analyses, with the caller's marked
// spans carried into that text; and the formatting of 8-bit strings.
//
// The conversion writes into buffers the analysis object owns and reuses
// from chunk to chunk: its 8-bit text and its span table.
#pragma once

#include <cstdint>

#include "base/containers.h"
#include "base/result.h"
#include "base/rstring.h"
#include "language/common/span_records.h"

// The work of one analyser call is bounded: a chunk ends after this many
// characters looked at, word ends or sentence ends.
inline constexpr std::uint64_t ZJT_ODSEK_ZNAKOV = 5000;
inline constexpr std::uint64_t ZJT_ODSEK_BESED = 1000;
inline constexpr std::uint64_t ZJT_ODSEK_POVEDI = 50;

// Paragraph modes of NajdiKonecOdseka.
inline constexpr std::uint32_t ZJT_ODSTAVEK_VRSTICA = 0;        // every line feed ends a chunk
inline constexpr std::uint32_t ZJT_ODSTAVEK_PRAZNA_VRSTICA = 1; // an empty line ends a chunk
inline constexpr std::uint32_t ZJT_ODSTAVEK_BREZ = 2;           // line feeds end nothing

// Span positions and 8-bit text lengths stay within this bound so that every
// position, moved and grown by entities, fits the span record's 32 bits.
inline constexpr std::uint64_t ZJT_NAJVECJI_ODMIK = std::uint64_t{1} << 29;

// Where the chunk that begins at `zacetek` ends (exclusive), for the range
// [zacetek, konec) of a NUL-terminated text that `zacetek` lies within. The
// chunk ends at a line break as the paragraph mode says (modes above 2 count
// as 2), else after the last sentence end or word end looked at, else where
// the walk stopped. A U+0012 ... U+0013 stretch is never cut and may run
// past `konec`. The result is above `zacetek` unless the range is empty or
// the text ends at `zacetek`; a null text gives `zacetek`.
std::uint64_t NajdiKonecOdseka(const char16_t* besedilo, std::uint64_t zacetek,
                               std::uint64_t konec, std::uint32_t nacin);

// Fills the span table with the caller's spans that overlap the chunk
// [zacetek, konec), in their order, with starts relative to the chunk (in
// UTF-16 units) and tags cut to 19 characters, then the closing record.
// Returns the number of spans before the closing record. Empty or reversed
// spans are left out, and so are spans that begin ZJT_NAJVECJI_ODMIK units
// or more into the chunk; starts before the chunk and ends past it are kept
// within ZJT_NAJVECJI_ODMIK of the chunk start. `elementi` may be null.
//
// When the table cannot grow it holds only the closing record (or nothing,
// when it has no block at all: a reader also stops at its count), the
// result is 0 and `stanje`, when given, receives NAP_POMNILNIK; else
// REZ_V_REDU.
std::uint64_t PripraviDolocenRazrez(RDinTabela<T_DoLoCeNiRaZrEz>& razrezi,
                                    const T_ZJTRAZREZ* elementi, std::uint64_t stevilo,
                                    std::uint64_t zacetek, std::uint64_t konec,
                                    T_REZULTAT* stanje = nullptr);

// Converts the chunk [zacetek, konec) of the text, up to a NUL, into
// `izhod` and returns its length in bytes. Units 1 to 35 and 39 to 127
// stay bytes; every other unit, surrogate halves one by one, becomes one
// entity: its name from the base library's entity table, else "&#x" with
// its code in lower-case hexadecimal and ";". So every unit is exactly one
// character of the 8-bit text. The span table is filled as by
// PripraviDolocenRazrez and its starts and lengths are then in bytes of the
// result. The text is NUL-terminated and `zacetek` lies within it; `konec`
// all ones converts up to the NUL.
//
// The result is at most ZJT_NAJVECJI_ODMIK bytes: the conversion stops
// before the unit that would pass it. When the buffer cannot be had the
// text is empty, the span table holds only the closing record and the
// result is 0. `stanje`, when given, receives NAP_POMNILNIK when the text
// or the span table could not be had, else REZ_V_REDU.
std::uint64_t PretvoriVSgml(RNizA& izhod, RDinTabela<T_DoLoCeNiRaZrEz>& razrezi,
                            const char16_t* besedilo, std::uint64_t zacetek,
                            std::uint64_t konec, const T_ZJTRAZREZ* elementi,
                            std::uint64_t stevilo, T_REZULTAT* stanje = nullptr);

// Appends printf-style text (a format of the program itself) to the string
// and returns the string's new length; a format in error appends nothing.
template <class... A>
std::uint64_t DodajFormatirano(RNizA& niz, const char* oblika, const A&... argumenti) {
  niz.DodajOblikovano(oblika, argumenti...);
  return niz.Dolzina();
}

// Replaces the string's text by the formatted text and returns its length;
// a format in error leaves the string empty. When the heap has no room
// either helper leaves the string as it was.
template <class... A>
std::uint64_t FormatirajNiz(RNizA& niz, const char* oblika, const A&... argumenti) {
  niz.Oblikuj(oblika, argumenti...);
  return niz.Dolzina();
}
