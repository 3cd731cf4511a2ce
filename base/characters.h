// Character and text helpers: comparison and search without regard to case,
// reading numbers from text, and the white-space, digit and punctuation
// classes, for UTF-16 units and for 8-bit text in code page 1250.
//
// Case and classes come from the library's own tables (generated from the
// Unicode data by tools/gen_char_tables.py); the process locale is never
// consulted. The private-use units U+E000 to U+E007 are the system's in-text
// markers: never white space, digits or punctuation, and they stop number
// reading.
//
// Texts are a pointer and a maximum count; a text also ends at its first
// zero element, whichever comes first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Marker characters of the system's texts.
inline constexpr char16_t ZNAK_OZNAKA_PRVA = 0xE000;
inline constexpr char16_t ZNAK_OZNAKA_ZADNJA = 0xE007;

constexpr bool JeOznaka(char16_t znak) {
  return znak >= ZNAK_OZNAKA_PRVA && znak <= ZNAK_OZNAKA_ZADNJA;
}

// The simple lower case of a UTF-16 unit (the unit itself when it has none).
char16_t MalaCrka(char16_t znak);

// The fold used by every comparison without case: U+01D2 for U+01D1,
// U+E004 for U+E005, otherwise the lower case.
char16_t ZnakBrezVelikosti(char16_t znak);

// Classes of a UTF-16 unit; all false for U+E000 to U+E007.
// White space: the Unicode White_Space characters (U+0009 to U+000D, U+0020,
// U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F,
// U+3000).
bool JePresledek(char16_t znak);
// Decimal digit: "0" to "9".
bool JeStevka(char16_t znak);
// Punctuation: printable, neither letter, digit nor white space (Unicode
// punctuation, symbols and other numbers such as superscripts).
bool JeLocilo(char16_t znak);
// Letter: the Unicode letters (L*) and the circled letters, as a C
// library's iswalpha. Upper case: a unit with a lower case of its own, as
// iswupper.
bool JeCrka(char16_t znak);
bool JeVelika(char16_t znak);

// Text copied from web pages and documents: the soft hyphen (U+00AD) is no
// character of a word, and a combining mark (U+0300 to U+036F) belongs to
// the letter before it.
inline bool JeMehkiVezaj(char16_t znak) { return znak == 0x00AD; }
inline bool JeKombiniranaOznaka(char16_t znak) { return znak >= 0x0300 && znak <= 0x036F; }
// The precomposed letter of a letter and a combining mark, or 0 when there
// is none in the table: grave, acute, circumflex and diaeresis on the
// vowels a, e, i, o, u (the accents of a written Slovene form), acute on r
// and c, caron on c, s, z (both cases).
char16_t SestaviZnak(char16_t crka, char16_t oznaka);

// Code page 1250: the lower case of a byte and its classes, those of the
// byte's UTF-16 unit (so 0xA0, the no-break space, is white space).
char MalaCrkaCp1250(char bajt);
bool JePresledekCp1250(char bajt);
bool JeStevkaCp1250(char bajt);
bool JeLociloCp1250(char bajt);

// Comparison without case: 0 when the folded texts are equal up to n units
// or up to a common terminator; otherwise i + 1 when a's folded unit at the
// first difference i is the greater, -(i + 1) when it is the smaller. Folded
// UTF-16 units compare as unsigned numbers; a text that ends earlier is the
// smaller.
std::int64_t PrimerjajBrezVelikosti(const char16_t* a, const char16_t* b, std::size_t n);
std::int64_t PrimerjajBrezVelikosti(const char16_t* a, const char16_t* b);
// 8-bit text: each byte lower-cased (MalaCrkaCp1250), the lower-cased bytes
// compared as signed 8-bit values (so bytes from 0x80 up sort before ASCII).
std::int64_t PrimerjajBrezVelikosti(const char* a, const char* b, std::size_t n);

// The first of the first n units (up to the text's terminator) whose fold
// equals the fold of znak, or null. The terminator is not searched: a zero
// znak is never found.
const char16_t* NajdiZnakBrezVelikosti(const char16_t* besedilo, char16_t znak, std::size_t n);
inline char16_t* NajdiZnakBrezVelikosti(char16_t* besedilo, char16_t znak, std::size_t n) {
  return const_cast<char16_t*>(
      NajdiZnakBrezVelikosti(static_cast<const char16_t*>(besedilo), znak, n));
}
// The same, with units compared exactly.
const char16_t* NajdiZnak(const char16_t* besedilo, char16_t znak, std::size_t n);
inline char16_t* NajdiZnak(char16_t* besedilo, char16_t znak, std::size_t n) {
  return const_cast<char16_t*>(NajdiZnak(static_cast<const char16_t*>(besedilo), znak, n));
}

// Flag bits of number reading.
inline constexpr BYTE ST_MINUS = 0x01;          // a "-" was read
inline constexpr BYTE ST_PREKORACITEV = 0x02;   // the magnitude did not fit

// Reads an unsigned number from at most n units of text: white space (not
// the markers) is skipped, an optional "+" or "-" is read into ST_MINUS, then
// the digits of the base ("0" to "9", then "A" to "Z" or "a" to "z" for 10 to
// 35). Base 0 takes the base from the text: "0x" or "0X" gives 16, another
// leading "0" gives 8, anything else 10. The magnitude is returned without
// the sign (see PredznacenoStevilo). A magnitude that does not fit sets
// ST_PREKORACITEV, keeps the value reached and goes on consuming digits.
// A base other than 0 and 2 to 36 reads nothing and returns 0.
//
// konec, when given, receives the position after the last digit consumed,
// or the start of the text when no digit was read.
//
// The 64-bit form reads "0x" with base 16 as the digit 0 and stops at "x";
// the 32-bit form skips an optional "0x" or "0X" with base 16.
std::uint64_t PretvoriVStevilo(const char16_t* besedilo, std::size_t n, int osnova,
                               BYTE& zastavice, const char16_t** konec = nullptr);
std::uint32_t PretvoriVStevilo32(const char16_t* besedilo, std::size_t n, int osnova,
                                 BYTE& zastavice, const char16_t** konec = nullptr);

// 8-bit text in code page 1250: white space is JePresledekCp1250 (so the
// no-break space 0xA0 too), and with base 16 an optional "0x" or "0X" after
// the sign is skipped, as in PretvoriVStevilo32; the magnitude is 64-bit.
std::uint64_t PretvoriVStevilo(const char* besedilo, std::size_t n, int osnova, BYTE& zastavice,
                               const char** konec = nullptr);

// The signed value of a number read by PretvoriVStevilo or PretvoriVStevilo32
// and its flags: the magnitude negated when ST_MINUS is set, saturating at
// the limits of the result type; ST_PREKORACITEV gives the maximum, or the
// minimum with ST_MINUS. Every reading of a signed number from text goes
// through these.
std::int64_t PredznacenoStevilo(std::uint64_t vrednost, BYTE zastavice);
std::int32_t PredznacenoStevilo32(std::uint64_t vrednost, BYTE zastavice);
