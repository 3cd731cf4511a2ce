// Opening the lexicon data file: the file of the two languages in the base
// folder of the settings record (or the preloaded image of it), the check
// of its header, the header values, and the tag block at the start of the
// library. Everything read is outside input: counts and lengths are bounded
// by what they fill, and a damaged file gives a refusal, never a crash.
#pragma once

#include <cstdint>

#include "base/file.h"
#include "language/common/analysis_settings.h"
#include "language/lexicon/lexicon_format.h"
#include "platform/lexicon_file_problem.h"
#include "platform/types.h"

// States of a lexicon over the data file.
inline constexpr int LN_STANJE_PREVERJANJE = -1;  // while checking
inline constexpr int LN_STANJE_NI_DATOTEKE = -2;  // no file (or the image cannot be attached)
inline constexpr int LN_STANJE_MAGIJA = -3;       // wrong magic
inline constexpr int LN_STANJE_RAZLICICA = -4;    // wrong version or language index
inline constexpr int LN_STANJE_ODDELEK = -7;      // a required section offset is 0
inline constexpr int LN_STANJE_MEJE = -8;         // cut short, or a section outside the file

// What the header check gives the lexicon object.
struct T_LNGLAVAZBIRKE {
  DWORD zastavice;
  DWORD odmiki[LN_STEVILO_ODDELKOV];
  DWORD steviloVrednosti;  // at most 49
  DWORD vrednosti[LN_NAJVEC_VREDNOSTI_GLAVE];  // zero beyond the count
};

// Opens the lexicon data file of the two language indexes in the settings'
// base folder through a buffered disk file, or attaches the image when both
// it and its size are nonzero, and checks the header. Returns the state
// (0 or LN_STANJE_*). On 0 *datoteka is the open file, which the caller
// owns; otherwise it is null and nothing stays open. *glava is cleared
// before anything is read, so a failure leaves it zero.
int OdpriZbirko(const T_ZJTNASTAVITVE* nastavitve, int izvorniJezik, int ciljniJezik,
                const void* slika, std::uint64_t velikostSlike, RDatoteka** datoteka,
                T_LNGLAVAZBIRKE* glava);

// The header check of an open file: magic, version, the two language
// indexes, the required section offsets, the sections' bounds
// (PreveriMejeZbirke), then the header values. The state as above; *glava
// is cleared first.
int PreveriGlavo(RDatoteka* datoteka, int izvorniJezik, int ciljniJezik, T_LNGLAVAZBIRKE* glava);

// The bounds of the sections of an open file whose magic and version are
// right (platform/lexicon_file_problem.h): every offset inside the file,
// every count of the load within its section.
T_LNMEJE PreveriMejeZbirke(RDatoteka* datoteka);

// Reads the tag block at `odmik` into a table of LN_VELIKOST_TABELE_OZNAK
// bytes and unscrambles it. 0, or -1 when the block is refused: its length
// is 0, larger than the table, or not 20 bytes per tag and one for the end
// mark; the bytes are not all there; a slot begins with NUL or does not end
// with one; the last byte is not NUL. A refused block leaves the table
// empty.
int PreberiBlokOznak(RDatoteka* datoteka, DWORD odmik, char* tabela);

// Writes the tags of a table up to its end mark as a tag block: u32 n and
// the n bytes scrambled (the table itself is not touched). 0 or an error.
T_REZULTAT ZapisiBlokOznak(RTokPodatkov* tok, const char* tabela);

// Reads exactly n bytes at an absolute position; false when they are not
// all there.
bool BeriNa(RDatoteka* datoteka, std::uint64_t polozaj, void* cilj, std::uint64_t n);
// A little-endian u32 at the position; false (and *vrednost 0) when short.
bool BeriU32Na(RDatoteka* datoteka, std::uint64_t polozaj, DWORD* vrednost);

inline DWORD U32IzBajtov(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 |
         static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[3]) << 24;
}
