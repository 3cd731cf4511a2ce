// A small Slovene lexicon for the look-up tests and the fuzz seed: words
// with "&scaron;", a numeral with its inflection table, nouns, a pronoun, an
// adjective and a noun that begin expressions of two and three words, two
// frequent words with five and six features, compounds, phrases, pair
// lists, two "biti" paradigms, a component list, feature records and a
// compiled shipped dictionary.
#pragma once

#include "language/lexicon/lexicon_writer.h"

// Indexes of the fixture's records, for the tests.
namespace iskanje {

enum Geslo {
  kPet, kSola, kJaz, kMinus, kDober, kDan, kDoberDan, kDoberDanVsem, kVarianta3, kVsem,
  kVarianta2, kGlagolski, kJe, kOna, kSe, kStevilo
};
enum Paradigma {
  pPet, pSola, pDober, pDan, pSestavljenka, pZanka, pZveza, pZvezaNepregibna, pPari, pZvezaPari,
  pBiti, pBitiBo, pDolga, pSestavljenkaZlomljena, pStevilo
};
enum Besedilo { bPet, bSola, bDober, bDan, bJaz };

}  // namespace iskanje

T_ZLZVSEBINA LeksikonZaIskanje();
