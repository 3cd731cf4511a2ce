// The reader's string operations over UTF-16 strings and string
// resources: a resource string used as a checked format, a resource
// string appended in the user's default language, and a signed number
// read from text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/format.h"
#include "base/rstring.h"

// Loads string `id` of the module in `jezik` and formats the arguments
// with it into `niz`, replacing what it held. The format comes from a
// file anyone may put beside the program: only conversions the arguments
// satisfy are formatted, the rest shows as it stands. A missing string
// leaves `niz` empty. Returns the new length.
std::uint64_t OblikujVirSeznam(RNizU& niz, HMODULE modul, UINT id, LANGID jezik,
                               std::span<const ArgOblike> argumenti);
template <class... A>
std::uint64_t OblikujVir(RNizU& niz, HMODULE modul, UINT id, LANGID jezik, const A&... argumenti) {
  const ArgOblike seznam[] = {ArgOblike(argumenti)..., ArgOblike(0)};
  return OblikujVirSeznam(niz, modul, id, jezik, std::span<const ArgOblike>(seznam, sizeof...(A)));
}

// Appends string `id` of the module in the user's default language. A
// missing table, an entry of length 0, or an entry (or one before it)
// whose length runs past the block appends nothing; a last NUL is
// dropped. Returns the new length.
std::uint64_t DodajVir(RNizU& niz, HMODULE modul, UINT id);

// Reads a number from at most `n` units of text (up to a NUL): white space
// (JePresledek: U+00A0 counts, the markers U+E000 to U+E007 do not and
// stop the reading) is skipped, a sign read into bit 0 of the flags, then
// the digits of the base (0: "0x" gives 16, another "0" 8, else 10; with
// 16 an optional "0x" is skipped). A magnitude that does not fit keeps
// the value reached, sets bit 1 and the digits are still read. Any other
// base is used as given (1 reads only zeros, above 36 every letter is a
// digit); a negative base reads no digit. Returns the magnitude.
std::uint64_t PretvoriVPredznacenoStevilo(const char16_t* besedilo, std::size_t n, int osnova,
                                          BYTE* zastavice);
