// The parser's annotation text: the bracketed description of a clause's
// phrase structure that the phrase and clause rules write member by member
// and that the search, the clause completion and the sense scoring read.
//
//   list     node ("," node)*
//   node     "(" mark label attribute-letters ":" content ")"
//            (the completion may turn the ":" of "PR4" and "OSZ" into ";")
//   content  list | leaf | "{" literal "}" leaf | "()"
//   leaf     ["{" hex-entry ";" [hex ("," hex)*] "}"] "[" dec ("," dec)* "]" ["<" hex-tag ">"]
//
// Texts are 8-bit (CP1250) and kept with their lengths: an append writes no
// NUL. An append that does not fit is refused whole; nothing is ever cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "language/lexicon/lexicon.h"

// The most positions `BeriPolozaje` reads from one node.
inline constexpr std::int32_t LN_NAJVEC_POLOZAJEV_VOZLISCA = 2000;
// A clause output built from several candidates (characters, NUL included).
inline constexpr std::size_t LN_BESEDILO_IZHODA = 60000;

// Features of a noun phrase or member as the readers fill them; "-" unset.
enum LnUjemanjeIndeks : std::size_t {
  LN_UJ_OSEBA = 0,     // "p", "d", "t" ("t" also for every noun)
  LN_UJ_STEVILO = 1,   // "e", "d", "m"
  LN_UJ_SPOL = 2,      // "m", "z", "s"
  LN_UJ_VRSTA = 5,     // "o" personal pronoun, "s" pronoun noun, "n" noun or adjective, "p" pronoun-adjective
  LN_UJ_ZIVOST = 6,    // "d" animate, "n" not
  LN_UJ_DODATNA = 7,   // one further tag letter of the head
};
struct T_UJEMANJE {
  char crke[8];
};

// ---- writing -----------------------------------------------------------------------------

// Appends `n` bytes at `*dolzina` of a buffer of `kapaciteta` characters
// (room for a NUL is always kept). False, and nothing written, when the
// length before is above `kapaciteta` - 2 or the bytes do not fit.
// Inline: the rules append short literals at every step, whose length
// the compiler then knows.
inline bool PripniBesedilo(char* besedilo, std::uint64_t* dolzina, std::uint64_t kapaciteta,
                           const char* dodatek, std::size_t n) {
  if (!besedilo || !dolzina || kapaciteta < 2) return false;
  const std::uint64_t d = *dolzina;
  if (d > kapaciteta - 2 || n > kapaciteta - 1 - d) return false;
  if (n) std::memcpy(besedilo + d, dodatek, n);
  *dolzina = d + n;
  return true;
}
// The same for a NUL-terminated literal.
inline bool PripniBesedilo(char* besedilo, std::uint64_t* dolzina, std::uint64_t kapaciteta,
                           const char* dodatek) {
  return PripniBesedilo(besedilo, dolzina, kapaciteta, dodatek, std::strlen(dodatek));
}
// Puts `ovoj` in front of what was written from `od`: the text from `od`
// moves right by its length. False, nothing changed, when it does not fit
// or `od` is past the length.
bool OviBesedilo(char* besedilo, std::uint64_t* dolzina, std::uint64_t kapaciteta,
                 std::uint64_t od, const char* ovoj);

// ---- vocabulary --------------------------------------------------------------------------

// 1 for one of the 51 node labels (three characters, not ended).
bool JeOznakaVozlisca(const char* oznaka);
// 1 for a node mark: "-", "0", "*", "+", "=", "1" to "9".
bool JeZnamkaVozlisca(char znamka);
// 1 when the `n` bytes are one list of nodes by the grammar above, with
// known labels and marks (nodes nested at most 200 deep).
bool JeVeljavenOpis(const char* besedilo, std::size_t n);

// ---- reading ------------------------------------------------------------------------------

// The word positions of the leaves under the node at `besedilo` (its "("),
// at most LN_NAJVEC_POLOZAJEV_VOZLISCA into `polozaji`. Returns the count.
std::int32_t BeriPolozaje(const char* besedilo, std::int32_t* polozaji);
// Features of a "DSF" member group; the count of characters from its "("
// to just past its ")", or -1 for a node of another label.
std::int32_t BeriZnacilkeClena(const char* besedilo, T_UJEMANJE* znacilke, LnZbirka0* zbirka);
// Features of a noun ("SFR") or adjective ("PFR") phrase: 0 when read (or
// when nothing more can be read), -1 when the node cannot give them.
std::int32_t BeriZnacilkeFraze(const char* besedilo, T_UJEMANJE* znacilke, LnZbirka0* zbirka);
// 1 when the text holds (outside starred nodes) a "CLN" node with letter
// "i", or a leaf whose first extra value is one of the lexicon's special
// header values.
std::int32_t ImaPosebnoGeslo(const char* besedilo, LnZbirka0* zbirka);

// ---- sense scoring ------------------------------------------------------------------------

// Scores the feature lists of a finished clause annotation by the
// relations its structure makes, rewrites every related list in place
// with the best feature first (same values, same length) and returns the
// reading's score; 0 when the text makes more than 59 relatable lists or
// a list holds more than 100 features.
// `kljuc`: 0, or a number one caller uses alone for the life of one
// lexicon (the parser's scorer has one): a text without "DST" parts scored
// with the key of the call before is walked on from where the two texts
// stop agreeing, as the search's readings mostly share their beginnings.
std::int32_t OceniPomene(LnZbirka0* zbirka, char* besedilo, std::uint64_t kljuc = 0);
