// Questions about one character of the language library's 8-bit text, and
// the conversions of a word between raw code page 1250 and entity form.
//
// A character of that text is one byte or one entity: "&", a name, ";".
// These helpers know entities by their "&" and ";" and by the library's own
// small table LnZnakiEntitet; they never consult the base library's large
// entity table. Texts are zero-terminated. No state, no allocation; safe on
// any thread.
#pragma once

#include <cstddef>

struct T_LNZNAKENTITETE {
  unsigned char znak;  // code page 1250
  const char* ime;     // without "&" and ";"
};

inline constexpr std::size_t LN_STEVILO_ZNAKOV_ENTITET = 61;

// Searched from the first row in both directions; the first match wins.
extern const T_LNZNAKENTITETE LnZnakiEntitet[LN_STEVILO_ZNAKOV_ENTITET];

// The length of the name of row `vrstica` when the text (just behind an "&")
// begins with that name followed by ";", else 0 (also for a row out of range).
std::size_t PrimerjajImeEntitete(const char* besedilo, std::size_t vrstica);

// Writes the entity form of a raw code-page-1250 word: blanks, digits and
// ASCII letters stay, a byte of LnZnakiEntitet becomes its entity, any other
// byte stays. At most kapaciteta bytes are written, the terminator included,
// and only whole characters. Returns the length of the whole entity form
// without the terminator; a result >= kapaciteta means it did not fit.
std::size_t KodirajZnake(const char* beseda, char* izhod, std::size_t kapaciteta);

// Writes the raw code-page-1250 form of an entity-form word: each entity of
// LnZnakiEntitet becomes its byte; any other "&" and byte stays. Output and
// result as for KodirajZnake.
std::size_t DekodirajZnake(const char* beseda, char* izhod, std::size_t kapaciteta);

// In place: "&" + letter + "acute;", "grave;" or "circ;" becomes the letter
// alone. Returns the new length.
std::size_t OdstraniNaglase(char* beseda);

// In place: capitalises the first letter ("a" to "z", after one leading "&"
// too) unless the word begins with a symbol entity such as "&euro;".
void VelikaZacetnica(char* beseda);

// In place: "A" to "Z" outside entities become small; inside an entity only
// the byte after the "&" is lowered ("&Scaron;" gives "&scaron;").
void PretvoriVMale(char* beseda);

// Classes of one character handed as its own string (an entity closed by
// its ";", "..." as one string).
inline constexpr int LN_RAZRED_OZNACENO = 0;      // a span marked in advance (0x12)
inline constexpr int LN_RAZRED_PRESLEDEK = 1;     // white space
inline constexpr int LN_RAZRED_CRKA = 2;          // letter or digit
inline constexpr int LN_RAZRED_LOCILO = 3;        // punctuation or other
inline constexpr int LN_RAZRED_PIKA = 4;          // a full stop
inline constexpr int LN_RAZRED_KONEC_POVEDI = 5;  // a sentence end
int RazredZnaka(const char* znak);

// 1 when the character at the text is a small letter: "a" to "z", or an
// entity of class 2 whose name begins with one; else 0.
int JeMalaCrka(const char* besedilo);

// 1 when the first byte, or the byte after a leading "&", is "A" to "Z".
int JeVelikaCrka(const char* besedilo);

// The 7-bit letter code of word division (the national variant of ASCII in
// which the Slovene and Croatian letters take the places of "@[\]^`{|}~");
// other Latin letters with diacritics fold onto their base letter. Units
// below 128 stay; anything else gives 0.
char PretvoriVKodoCrke(char16_t znak);
