// The shared table of morphosyntactic tags. Every tag of the language
// library is held once, as 19 characters and a NUL in a 20-byte slot of one
// process-wide array, and is referred to by the byte offset of its slot.
// The first slot whose first byte is NUL ends the table. Slots are never
// moved or removed, so a reference stays valid for the life of the process.
//
// Position 0 of a tag is the category letter, 1 to 17 are attributes and 18
// a mark; "-" means "not set" everywhere.
#pragma once

#include <cstddef>

#include "base/threads.h"
#include "platform/types.h"

inline constexpr std::size_t LN_VELIKOST_TABELE_OZNAK = 220000;
inline constexpr std::size_t LN_DOLZINA_OZNAKE = 19;
inline constexpr std::size_t LN_REZA_OZNAKE = 20;
// At most 10999 tags: one byte after the last must stay free for the end.
inline constexpr std::size_t LN_NAJVEC_OZNAK = (LN_VELIKOST_TABELE_OZNAK - 1) / LN_REZA_OZNAKE;
// The low 30 bits of a reference index the table; bits 30 and 31 belong to
// the sentence analyser's marks.
inline constexpr DWORD LN_MASKA_OZNAKE = 0x3FFFFFFF;

// The neutral tag: nothing set.
inline constexpr char LN_PRIVZETA_OZNAKA[] = "-------------------";

// The process-wide table. The library load fills it; afterwards it only
// grows through DodajOznako.
extern char LnTabelaOznak[LN_VELIKOST_TABELE_OZNAK];

// The reference of a tag after it is filled out with "-" to 19 characters
// (a longer text is cut at 19; null counts as empty). A missing tag is
// appended; 0 when it is missing and the table is full. The search and the
// write happen under `zaklep` (no lock when null), so a tag is never added
// twice.
DWORD DodajOznako(char* tabela, RNevarenOdsek* zaklep, const char* oznaka);

// The text at the low 30 bits of the reference when they lie inside the
// table, else the first slot's. Takes no lock: a slot is written before its
// reference is handed out.
const char* DajOznako(const char* tabela, DWORD referenca);

// Empties the table (its first byte ends it).
void IzprazniTabeloOznak(char* tabela);
// Makes the neutral tag the table's only tag.
void PostaviPrivzetoOznako(char* tabela);
// Number of tags before the end mark.
std::size_t SteviloOznak(const char* tabela);

// The category number of a tag's first letter: S 1, G 2, P 3, R 4, Z 5, D 6,
// V 7, L 8, M 9, K 10, O 11, E 12; any other letter -1.
int KategorijaOznake(char crka);

// Slots 0 to 9 of the values bind the variable digits "0" to "9" of a tag
// pattern; slot 10 holds the value of the mark at position 18; "-" unbound.
inline constexpr std::size_t LN_STEVILO_SPREMENLJIVK = 11;

// 1 when the tag fits the pattern, binding the pattern's digits to the
// tag's letters and the marks Y g h l m n o y to slot 10 of the values;
// 0 when it does not (bindings made before the conflict stay). Both texts
// are read as 19 characters, filled out with "-" where they end early.
int UjemiOznako(const char* oznaka, const char* vzorec, char* vrednosti);

// Rewrites a tag in place to the second reading of a multi-word expression;
// 1 when a rule applied, 0 when none did or the lexicon's source language is
// German, English, French or Albanian. A text shorter than 19 characters is
// left alone (0).
int PrepisiOznako(char* oznaka, int izvorniJezik);
