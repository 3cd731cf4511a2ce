// The layout of the lexicon data file: its name, header fields, flag bits
// and the character codes of the word trie. The readers and the writer
// (lexicon_writer.h) share these; docs/lexicon-format.md describes the
// whole file.
#pragma once

#include <cstddef>

#include "base/rstring.h"
#include "platform/types.h"

inline constexpr DWORD LN_ZLZ_MAGIJA = 0x3F4A98CD;
inline constexpr DWORD LN_ZLZ_RAZLICICA = 16;

// Header: 128 reserved bytes, then u32 fields at these absolute positions.
inline constexpr DWORD LN_ZLZ_VELIKOST_GLAVE = 188;
inline constexpr DWORD LN_ZLZ_MAGIJA_NA = 128;
inline constexpr DWORD LN_ZLZ_RAZLICICA_NA = 132;
inline constexpr DWORD LN_ZLZ_ZASTAVICE_NA = 136;
inline constexpr DWORD LN_ZLZ_IZVORNI_JEZIK_NA = 140;
inline constexpr DWORD LN_ZLZ_CILJNI_JEZIK_NA = 144;
inline constexpr DWORD LN_ZLZ_ODMIKI_NA = 148;

// The ten section offsets from 148 on, by index.
inline constexpr int LN_ODDELEK_OZNAKE = 0;      // tag block (required)
inline constexpr int LN_ODDELEK_SLOVAR = 1;      // compiled dictionary, 0 = none
inline constexpr int LN_ODDELEK_BESEDE = 2;      // word trie (required)
inline constexpr int LN_ODDELEK_PARADIGME = 3;   // paradigms (required)
inline constexpr int LN_ODDELEK_GESLA = 4;       // entries (required)
inline constexpr int LN_ODDELEK_ZNACILKE = 5;    // feature records (required)
inline constexpr int LN_ODDELEK_LEME = 6;        // lemma trie (required)
inline constexpr int LN_ODDELEK_BESEDILA = 7;    // texts
inline constexpr int LN_ODDELEK_VREDNOSTI = 8;   // header values, 0 = none
inline constexpr int LN_ODDELEK_REZERVIRANO = 9; // not read
inline constexpr int LN_STEVILO_ODDELKOV = 10;

// Header flag bits.
inline constexpr DWORD LN_ZLZ_ANALIZE_Z_BESEDILOM = 0x01;  // trie analyses carry a text reference
inline constexpr DWORD LN_ZLZ_ZNACILKE_Z_BESEDILOM = 0x02; // feature records end with a text
inline constexpr DWORD LN_ZLZ_GESLA_S_PARADIGMO = 0x04;    // entries carry a paradigm reference
inline constexpr DWORD LN_ZLZ_SESTO_POLJE_ZNACILK = 0x08;  // feature records: a sixth fixed field

// At most this many header values are read; a larger count counts as 49.
inline constexpr DWORD LN_NAJVEC_VREDNOSTI_GLAVE = 49;

// Word trie node: flags byte.
inline constexpr BYTE LN_VOZEL_OTROCI = 0x80;   // a child table follows
inline constexpr BYTE LN_VOZEL_STEVKE = 0x10;   // the child table has 42 entries
inline constexpr BYTE LN_VOZEL_LIST = 0x01;     // with a child table: one leaf entry after it
inline constexpr BYTE LN_VOZEL_STEVILO = 0x7F;  // without one: the number of leaf entries
inline constexpr int LN_OTROCI_CRK = 32;
inline constexpr int LN_OTROCI_S_STEVKAMI = 42;
// Leaf entry: info byte.
inline constexpr BYTE LN_LIST_ZNACILKE = 0x80;  // each analysis brings its features
inline constexpr BYTE LN_LIST_STEVILO = 0x7F;   // 0: a u16 count follows
// A suffix byte is the character code plus this, then scrambled with key A.
inline constexpr BYTE LN_PREMIK_PRIPONE = 95;

// Entry record: flags byte.
inline constexpr BYTE LN_GESLO_ZNAKE = 0x07;
inline constexpr BYTE LN_GESLO_RAZRED = 0x18;
inline constexpr int LN_GESLO_RAZRED_PREMIK = 3;
inline constexpr BYTE LN_GESLO_KOMPONENTE = 0x20;
inline constexpr BYTE LN_GESLO_VECBESEDNO = 0x40;
inline constexpr BYTE LN_GESLO_DODATEK = 0x80;
// Multi-word record: word count byte.
inline constexpr BYTE LN_IZRAZ_BESEDE = 0x7F;
inline constexpr BYTE LN_IZRAZ_VARIANTE = 0x80;
// An expression has at most as many words as an analysis record holds.
inline constexpr int LN_NAJVEC_BESED_IZRAZA = 40;
// A component list has at most 10 items.
inline constexpr int LN_NAJVEC_KOMPONENT = 10;

// Paradigm kinds.
inline constexpr BYTE LN_PARADIGMA_TABELA = 0;
inline constexpr BYTE LN_PARADIGMA_SESTAVLJENKA = 1;
inline constexpr BYTE LN_PARADIGMA_PARI = 2;
inline constexpr BYTE LN_PARADIGMA_ZVEZA = 3;
// The last byte of a form suffix.
inline constexpr BYTE LN_PRIPONA_KONEC = 0x80;

// Lemma trie node: flags byte; bit 7 a child table of 16 entries, indexed
// by the low four bits of the key byte; bits 0 to 6 the candidates.
inline constexpr BYTE LN_LEMA_OTROCI = 0x80;
inline constexpr BYTE LN_LEMA_STEVILO = 0x7F;
inline constexpr int LN_OTROCI_LEME = 16;

// The longest word the word trie is asked for, in bytes.
inline constexpr std::size_t LN_NAJDALJSA_BESEDA = 100;

// Language codes by language index, 0 to 10.
inline constexpr int LN_STEVILO_JEZIKOV = 11;
extern const char* const LnKodeJezikov[LN_STEVILO_JEZIKOV];

// The file name: the folder (ending with its separator), "LY", the codes of
// the two languages and ".ZLZ", with "1" before the extension when asked.
// False for a language index out of range or when memory ran out.
bool ImeZbirke(const char16_t* mapa, int izvorniJezik, int ciljniJezik, bool zEnko, RNizU* ime);

// The character codes of a word of entity text for the word trie: "a" to
// "z" and "A" to "Z" 2 to 27, "&scaron;" 28, "'" 29, "-" 30, "&ccaron;" 31,
// "&zcaron;" 1 (either case of the entity's first letter), a blank, any
// other "&", ";", ".", "(" and ")" 32, "0" to "9" 33 to 42. Returns the
// number of codes, or -1 for any other byte or when more than `kapaciteta`
// codes would be needed.
int PretvoriVKode(const char* beseda, BYTE* kode, std::size_t kapaciteta);
inline constexpr BYTE LN_KODA_PRESLEDEK = 32;  // the highest code that needs no digit table
