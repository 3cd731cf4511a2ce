// The sentence analyser of the engine: it takes a request as the speech
// platform gives it, a list of text fragments each with its speaking
// state, and turns it into the analyser's text, pending state elements and
// forced spans before the analysis thread starts.
//
// The buffer holds the texts of the fragments one after the other, as the
// client's text reads with its markup taken out: an element that says no
// word (a bookmark, a state change, a pause) leaves the words around it as
// they would be without it, their sentence and their readings too. Where a
// gap in the source separates two texts neither of which has white space
// at its edge, one blank keeps their words apart. The elements' ranges are
// positions in this buffer; the writer maps the positions of its events
// back to the client's offsets through the texts' runs (RLyrOdsekiBesedila).
#pragma once

#include "language/common/span_records.h"
#include "platform/speech/speech_api.h"
#include "synthesis/analysis/sentence_analyser.h"

// Where each text of a request stands in the analysed buffer and in the
// client's text: runs in the order of both, which only grow.
class RLyrOdsekiBesedila {
 public:
  struct T_ODSEK {
    std::uint64_t Besedilo;  // its start in the buffer
    std::uint64_t Izvor;     // its start in the client's text
    std::uint64_t Dolzina;   // its length in both
  };

  // The client's offset of a range that starts or ends at buffer position
  // p. A position between two runs (a blank put between them) is the end
  // of the run before it. Without runs the positions are the client's.
  std::uint64_t IzvorZacetka(std::uint64_t p) const;
  std::uint64_t IzvorKonca(std::uint64_t p) const;
  // A client's offset at or after the start of run i in the buffer:
  // within the run; at its end; in the gap after it (markup between two
  // texts, the blanks the markup reader drops), the start of the next run.
  std::uint64_t VBesedilo(std::uint64_t izvor, std::uint64_t i) const;

  RDinTabela<T_ODSEK> Odseki;
};

class RLyrAnalizatorMS : public RLyrAnalizator {
 public:
  // Builds Besedilo, its runs, the forced spans and where long silences
  // end sentences, and sets Polozaj; Ponastavi has emptied them. The
  // pending elements are made as the analysis comes near them
  // (DopolniCakajoce), so a request holds those of a few sentences, not of
  // all its markup: the fragments must stay as they are until the request
  // ends. 0; LYR_PREKINJENO when a given indicator asks to stop;
  // LYR_NAPAKA_POMNILNIK when the text or a span cannot be had;
  // NAP_NEVELJAVEN_PARAMETER when a text would start before the end of the
  // text before it (overlapping or backward offsets). On failure the
  // caller resets the analyser.
  T_REZULTAT PretvoriFragmente(DWORD zastavice, const SPVTEXTFRAG* fragment,
                               RKazalnikNapredka* kazalnik = nullptr);
  // Makes the pending elements of the fragments that begin at or before
  // `polozaj` in the buffer. 0; LYR_NAPAKA_POMNILNIK when an element cannot
  // be had.
  T_REZULTAT DopolniCakajoce(std::uint64_t polozaj) override;
  void Ponastavi() override;

  // Where the making of pending elements stands: the next fragment, how
  // many texts' runs it has passed, and what the last fragment said, to
  // see what changes. A copy of it and of the pending elements lets the
  // analysis go on from the same place again.
  struct T_PRETVORBA {
    const SPVTEXTFRAG* Fragment = nullptr;
    std::uint64_t Odsekov = 0;
    LANGID Jezik = 0;
    LONG Poudarek = 0;
    LONG Hitrost = 0;
    ULONG Glasnost = 100;
    LONG Sredina = 0;
    LONG Razpon = 0;
    SPPARTOFSPEECH Vrsta = SPPS_Unknown;
  };
  T_PRETVORBA Pretvorba;

  // The texts' runs of the converted request.
  RLyrOdsekiBesedila Odseki;
  // A silence at least this long (ms) ends the sentence before it, as a
  // sentence's end would; a shorter one leaves the sentence whole. The
  // engine sets it from its voice's pause after a full stop.
  float PremorKonca = 600.0f;
};

// Whether an element says no word and changes none: a bookmark, a change
// of emphasis, rate, volume, pitch or language, a part-of-speech hint. The
// words around such an element read as they would without it.
bool JeNemElement(const RLyrElement& e);

// Around the normaliser: takes the elements it need not see (silent
// markup, pauses) out of a sentence into `neme`, and puts them back, each
// before the first element that starts at or after its end. 0, or
// LYR_NAPAKA_POMNILNIK when a node cannot be had.
T_REZULTAT IzlociNeme(RLyrSeznamElementov& elementi, RLyrSeznamElementov& neme);
T_REZULTAT VrniNeme(RLyrSeznamElementov& elementi, RLyrSeznamElementov& neme);

// The tag of a forced span for a context category (without regard to
// case): 19 characters, '-' where nothing is said, or for "msd_..." the
// rest of the name in code page 1250, cut to 19 characters. False (the tag
// all '-') for no category, an unknown one or an empty "msd_".
bool OznakaKategorije(const WCHAR* kategorija, char (&oznaka)[ZJT_DOLZINA_OZNAKE]);
