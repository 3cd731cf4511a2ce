// The writer of the lexicon data file: the other half of the format that
// the library reads. It takes the lexicon as records that refer to each
// other by index and to tags by their text, lays out every section, turns
// indexes into offsets and tag texts into references into the tag block it
// writes, and scrambles what the format scrambles. Lexicon compilers and
// tests use it; the running system only reads.
//
// Sections are written in this order after the 188-byte header: tag block,
// texts, feature records, paradigms, entries, word trie, lemma trie, header
// values, the reserved section and the compiled dictionary. The first slot
// of the tag block is always the neutral tag, so that a reference 0 (also
// the answer of a full tag table) reads as "nothing set". docs/lexicon-format.md
// describes the layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/lexicon/lexicon_format.h"
#include "platform/types.h"

// A 32-bit field whose meaning the format leaves open: a plain number, or a
// reference that the writer resolves (a record by its index, -1 for none,
// which is written as 0; a tag by its text).
struct T_ZLZVREDNOST {
  enum class Vrsta : std::uint8_t { Stevilo, Geslo, Paradigma, Znacilka, Besedilo, Oznaka };
  Vrsta vrsta = Vrsta::Stevilo;
  std::int64_t stevilo = 0;  // the number, or the index
  std::string oznaka;        // the tag text

  static T_ZLZVREDNOST Stevilo(DWORD v) { return {Vrsta::Stevilo, v, {}}; }
  static T_ZLZVREDNOST Geslo(int i) { return {Vrsta::Geslo, i, {}}; }
  static T_ZLZVREDNOST Paradigma(int i) { return {Vrsta::Paradigma, i, {}}; }
  static T_ZLZVREDNOST Znacilka(int i) { return {Vrsta::Znacilka, i, {}}; }
  static T_ZLZVREDNOST Besedilo(int i) { return {Vrsta::Besedilo, i, {}}; }
  static T_ZLZVREDNOST Oznaka(std::string t) { return {Vrsta::Oznaka, 0, std::move(t)}; }
};

// One analysis of a word form in the word trie.
struct T_ZLZANALIZA {
  int geslo = -1;              // entry index; -1 none
  std::string oznaka;          // tag text
  int besedilo = -1;           // text index; written with header flag bit 0
  std::vector<int> znacilke;   // feature indexes, at most 255
};

// A word form (entity text) with its analyses. Forms that give the same
// character codes (case is not kept) are one trie entry: their analyses are
// joined in the order given.
struct T_ZLZBESEDA {
  std::string oblika;
  std::vector<T_ZLZANALIZA> analize;
};

// One item of a component list: two bytes and three words.
struct T_ZLZKOMPONENTA {
  BYTE a = 0, b = 0;
  T_ZLZVREDNOST c, d, e;
};

struct T_ZLZBESEDAIZRAZA {
  int geslo = -1;             // entry index of the word
  DWORD velikaZacetnica = 0;  // 1: the word must begin with a capital
  std::string vzorec;         // tag pattern (digits are variables)
};

struct T_ZLZVARIANTA {
  int geslo = -1;
  std::vector<int> znacilke;
};

// An expression of several words, stored with its first word's entry.
struct T_ZLZIZRAZ {
  int izraz = -1;                       // entry index of the expression
  std::string predloga;                 // tag template
  std::vector<int> znacilke;
  std::vector<T_ZLZBESEDAIZRAZA> besede;  // 1 to 40, the first word included
  std::vector<T_ZLZVARIANTA> variante;  // a variant list is written when not empty
};

struct T_ZLZGESLO {
  BYTE znake = 0;    // entry marks 0 to 7
  BYTE razred = 0;   // entry class 0 to 3
  bool zDodatkom = false;
  BYTE dodatek = 0;
  T_ZLZVREDNOST dodatnaBeseda;
  int paradigma = -1;     // written with header flag bit 2
  std::string besedilo;   // lemma, possibly "+" and more; at most 255 bytes
  // A component list or expressions, never both.
  bool zKomponentami = false;
  T_ZLZVREDNOST prva, druga;
  std::vector<T_ZLZKOMPONENTA> komponente;  // at most 10
  std::vector<T_ZLZIZRAZ> izrazi;
};

// A form group of an inflection table: keep `ohrani` characters of the
// previous form (at first the lemma) and append the suffix (7-bit
// characters, may be empty); the form has these tags.
struct T_ZLZOBLIKA {
  BYTE ohrani = 0;
  std::string pripona;
  std::vector<std::string> oznake;  // 1 to 255
};

struct T_ZLZDELSESTAVLJENKE {
  int paradigma = -1;
  DWORD velikaZacetnica = 0;
  std::string predloga;
};

struct T_ZLZPAR {
  T_ZLZVREDNOST prva, druga;
};

struct T_ZLZPARADIGMA {
  BYTE vrsta = LN_PARADIGMA_TABELA;
  std::string lema;
  std::vector<T_ZLZOBLIKA> oblike;              // inflection table
  std::string predloga;                         // compound: its tag template
  std::vector<T_ZLZDELSESTAVLJENKE> deli;       // compound: its parts
  std::vector<T_ZLZPAR> pari;                   // pair list; the first value inflects
  DWORD zastavice = 0;                          // phrase: bit 12 never inflects
  int pregibnaParadigma = -1;                   // phrase: its inflecting word
  std::vector<T_ZLZKOMPONENTA> komponente;      // phrase: at most 10
};

struct T_ZLZZNACILKA {
  BYTE b0 = 0;
  T_ZLZVREDNOST u1;
  BYTE b5 = 0;
  T_ZLZVREDNOST u6, u10;
  T_ZLZVREDNOST u14;                  // written with header flag bit 3
  std::vector<T_ZLZVREDNOST> seznam;  // at most 255
  std::vector<T_ZLZPAR> pari;         // at most 255
  std::string besedilo;               // written with header flag bit 1
};

// A key of the lemma trie: the category letter of the part of speech, the
// lemma text and the paradigm it finds.
struct T_ZLZLEMA {
  char kategorija = 'S';
  std::string lema;
  int paradigma = -1;
};

// The compiled user dictionary. Offsets are byte offsets into the pool of
// NUL-terminated strings, -1 for none (written as 0xFFFFFFFF).
struct T_ZLZSLOVAR {
  struct Par {
    std::int32_t kljuc, vrednost;
  };
  struct GE {
    T_ZLZVREDNOST geslo, oznaka;
    std::int32_t kljuc, vrednost;
  };
  struct ZV {
    std::int32_t stevilo;
    T_ZLZVREDNOST postavke[10];  // five pairs of entry and tag
    std::int32_t besedilo, oznaka;
  };
  struct SI {
    BYTE bajt;
    std::int32_t kljuc, vrednost;
  };
  struct SK {
    std::int32_t prvaBeseda, steviloBesed, prviRezultat, steviloRezultatov;
  };
  struct SKBeseda {
    std::int32_t natancno, besedilo;
  };
  struct SKRezultat {
    std::int32_t vrsta, stevka;
    T_ZLZVREDNOST vrednost;
  };
  struct AN {
    char ime[24];
    std::int32_t stevilo;
    char besedila[5][20];
    T_ZLZVREDNOST oznake[5], gesla[5];
    std::int32_t vrednosti[5];
  };
  std::string niz;
  std::vector<Par> st, be;
  std::vector<GE> ge;
  std::vector<ZV> zv;
  std::vector<SI> si;
  std::vector<SK> sk;
  std::vector<SKBeseda> skBesede;
  std::vector<SKRezultat> skRezultati;
  std::vector<AN> an;
};

struct T_ZLZVSEBINA {
  DWORD zastavice = LN_ZLZ_ANALIZE_Z_BESEDILOM | LN_ZLZ_ZNACILKE_Z_BESEDILOM |
                    LN_ZLZ_GESLA_S_PARADIGMO | LN_ZLZ_SESTO_POLJE_ZNACILK;
  DWORD izvorniJezik = 0;
  DWORD ciljniJezik = 0;
  // Tags placed first, in this order, after the neutral tag; the others
  // follow in the order the sections use them.
  std::vector<std::string> oznake;
  std::vector<T_ZLZBESEDA> besede;
  std::vector<T_ZLZGESLO> gesla;
  std::vector<T_ZLZPARADIGMA> paradigme;
  std::vector<T_ZLZZNACILKA> znacilke;
  std::vector<T_ZLZLEMA> leme;
  std::vector<std::string> besedila;  // phonetic text, "#", written text
  std::vector<DWORD> vrednostiGlave;  // none: offset 0
  std::vector<BYTE> rezervirano;      // the section at 184; none: offset 0
  std::optional<T_ZLZSLOVAR> slovar;
  // A subtree of the word trie with at most this many forms (1 to 127)
  // becomes one node of suffixes; the same for the lemma trie below its root.
  std::size_t besedVVedru = 16;
  std::size_t lemVVedru = 8;
};

class LnPisecZbirke {
 public:
  // The file's bytes. 0, or -1 when the content cannot be written (a
  // reason in Napaka(); nothing is given out then).
  int Sestavi(const T_ZLZVSEBINA& vsebina, std::vector<BYTE>* izhod);
  // Sestavi, then a new file of that name (any existing one is replaced).
  // 0, -1 for the content, -2 when the file cannot be written.
  int ZapisiDatoteko(const T_ZLZVSEBINA& vsebina, const char16_t* ime);

  const std::string& Napaka() const { return m_Napaka; }

  // After a successful Sestavi: the tags in slot order, a tag's reference
  // (0xFFFFFFFF when it is not in the table), the relative offsets of
  // records and the absolute offsets of the sections.
  const std::vector<std::string>& Oznake() const { return m_Oznake; }
  DWORD Oznaka(std::string_view oznaka) const;
  DWORD OdmikGesla(std::size_t i) const { return Odmik(m_Gesla, i); }
  DWORD OdmikParadigme(std::size_t i) const { return Odmik(m_Paradigme, i); }
  DWORD OdmikZnacilke(std::size_t i) const { return Odmik(m_Znacilke, i); }
  DWORD OdmikBesedila(std::size_t i) const { return Odmik(m_Besedila, i); }
  DWORD OdmikOddelka(int oddelek) const { return m_Oddelki[oddelek]; }

 private:
  friend class LnGradnikZbirke;
  static DWORD Odmik(const std::vector<DWORD>& odmiki, std::size_t i) {
    return i < odmiki.size() ? odmiki[i] : 0;
  }

  std::string m_Napaka;
  std::vector<std::string> m_Oznake;
  std::vector<DWORD> m_Gesla, m_Paradigme, m_Znacilke, m_Besedila;
  DWORD m_Oddelki[LN_STEVILO_ODDELKOV] = {};
};
