// The process-wide data of the language library and their load at the
// library's start: the tag table, the compiled dictionary, the preloaded
// image of the lexicon data file; then, through the load's extension, the
// dictionaries and caches that the lexicon classes prepare. Everything here
// is filled once, on the thread that starts the library, before any
// analysis object exists, and only read afterwards.
#pragma once

#include <cstdint>

#include "base/file.h"
#include "language/common/analysis_settings.h"
#include "platform/types.h"

// Load phases.
inline constexpr int LN_FAZA_NENALOZENO = 0;
inline constexpr int LN_FAZA_NALAGANJE = 1;
inline constexpr int LN_FAZA_NALOZENO = 2;

// What the lexicon classes and the user dictionaries add to the load. The
// plain form of this class only checks that a lexicon could be opened.
class LnRazsiritevNalaganja {
 public:
  virtual ~LnRazsiritevNalaganja();

  // The lexicon data file holds a compiled dictionary and stands at its
  // first byte: the shipped (type-1) dictionary reads it from there. What
  // it returns does not matter: the ".TXT" files are not read either way.
  // The plain form reads it (LnPreberiPrviSlovarIzZbirke,
  // language/lexicon/user_dictionaries.h).
  virtual void PreberiSlovarIzZbirke(const T_ZJTNASTAVITVE* nastavitve, RDatoteka* datoteka);

  // With the tag table and the image in place (LnSlikaZbirke): builds the
  // temporary lexicon over the settings and checks its state, prepares the
  // frequent-word cache (its records cleared before the look-ups write
  // them), loads the shipped dictionary from its ".TXT" files unless it came
  // from the file, loads the user's dictionary and prepares the ending
  // table; 0, or -1 when the lexicon cannot be opened. The plain form opens
  // and checks the file, then loads the dictionaries without a lexicon
  // (LnPreberiUporabniskeSlovarje, language/lexicon/user_dictionaries.h, which an
  // override calls with its temporary lexicon).
  virtual int PripraviPodatke(const T_ZJTNASTAVITVE* nastavitve, bool slovarIzZbirke);

  // Frees everything the two above made, whatever the phase the load
  // reached; also when nothing was made, and when called twice.
  virtual void Sprosti();
};

// Sets the extension the next loads and stops use (null: the lexicon
// classes' own, LnRazsiritevZbirk). The object must outlive its use.
void LnNastaviRazsiritevNalaganja(LnRazsiritevNalaganja* razsiritev);

// The extension of the lexicon classes (language/lexicon/lexicon.h), which the load
// uses unless another is set.
LnRazsiritevNalaganja* LnRazsiritevZbirk();

// The load at the library's start. Returns 0, or -1 when the lexicon cannot
// be used (the library starts all the same). Without the file the tag table
// holds only the neutral tag; with a wrong magic or version, a file cut
// short or whose sections lie outside it (PreveriMejeZbirke), or a tag
// block that is refused, it is empty.
int ZJTNaloziPodatke(const T_ZJTNASTAVITVE* nastavitve);

// The part of the load after the file is open, over any open file (the
// whole load without a disk when the preload option is set). The file is
// closed on return.
int ZJTNaloziIzDatoteke(const T_ZJTNASTAVITVE* nastavitve, RDatoteka* datoteka);

// The library's global release: the phase becomes 0, the extension frees
// its part, both user dictionaries are emptied (whatever their load
// reached) and the image is freed. Safe in any phase, so a failed load
// leaves nothing behind and a later start can load again. Returns 0.
int SprostiSlovarje();

int LnFazaNalaganja();
// The preloaded image of the lexicon data file: null and 0 when there is
// none. Read-only; shared by every lexicon object.
const BYTE* LnSlikaZbirke();
std::uint64_t LnVelikostSlikeZbirke();
// Before the lexicon file is rewritten in place: a mapped image becomes
// private memory at the same address. False when it could not (the file
// must then stay as it is).
bool LnOdklopiSlikoOdDatoteke();
