// User dictionaries: entries that the lexicon data file does not hold.
//
// A dictionary has seven sections, each a table in memory:
//   ST  key text -> value text
//   BE  key text -> value text
//   GE  lexicon entry (and tag) -> value text
//   ZV  a sequence of up to five analysed words -> replacement text and tag
//   SI  integer key -> integer value
//   SK  a fixed word sequence -> a list of results (tags, lemmas)
//   AN  the parser's multi-word patterns (188-byte records)
// Strings live in one pool of NUL-terminated 8-bit strings (code page 1250
// with entities) and the tables refer to them by byte offset, -1 for none.
//
// The library keeps two process-wide dictionaries: the shipped one (type 1,
// read-only) from the compiled block of the lexicon data file or else from
// the ".TXT" section files of the base folder, and the user's own (type 2,
// sections ST, BE and GE) from the ".DIC" section files of the data folder.
// Both are loaded once at the library's start and only read afterwards,
// without a lock; the lexicon classes answer their dictionary questions
// through them. docs/lexicon-format.md describes the files and the block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/file.h"
#include "language/common/analysis_settings.h"
#include "platform/types.h"

class LnPodatkiBesedila;

// What the dictionaries ask of a lexicon while they read and add entries.
// The lexicon classes hand in an object of this interface over themselves;
// this base is also the answer of "no lexicon": keys are never found, tags
// go to the shared tag table.
class LnZbirkaZaSlovar {
 public:
  virtual ~LnZbirkaZaSlovar();

  // The entry and tag of a text made of a lemma, "+" and a tag: 0 with both
  // places filled (the tag -1 when the tag part has "*"), or -1.
  virtual int PoisciLemoOznako(const char* besedilo, DWORD* geslo, std::int32_t* oznaka);
  // Find or add a tag in the shared tag table: its reference.
  virtual DWORD DodajOznako(const char* oznaka);
  // The text of a tag reference.
  virtual const char* DajOznako(DWORD oznaka);
  // The entry's text into the buffer (always terminated): 0, or -1.
  virtual int DajBesediloGesla(DWORD geslo, char* besedilo, int velikost);
  // The language indexes that name the section files (0 "SL").
  virtual int IzvorniJezik();
  virtual int CiljniJezik();
};

// The sections, in the order the shipped dictionary reads its files.
enum class LnOddelekSlovarja : int { ST, BE, GE, ZV, SI, SK, AN };

// States and types.
inline constexpr std::int32_t LN_SLOVAR_NENALOZEN = -99;
inline constexpr std::int32_t LN_SLOVAR_NALAGANJE = -1;
inline constexpr std::int32_t LN_SLOVAR_NALOZEN = 0;
inline constexpr std::int32_t LN_SLOVAR_BREZ_TIPA = 0;
inline constexpr std::int32_t LN_SLOVAR_PRILOZEN = 1;     // shipped, read-only
inline constexpr std::int32_t LN_SLOVAR_UPORABNIKOV = 2;  // the user's

// Initial capacities of a dictionary read from section files; ST, BE and GE
// grow by LN_RAST_SLOVARJA entries, the others never grow.
inline constexpr std::int32_t LN_KAPACITETA_ST = 500;
inline constexpr std::int32_t LN_KAPACITETA_BE = 500;
inline constexpr std::int32_t LN_KAPACITETA_GE = 500;
inline constexpr std::int32_t LN_KAPACITETA_ZV = 1200;
inline constexpr std::int32_t LN_KAPACITETA_SI = 3000;
inline constexpr std::int32_t LN_KAPACITETA_SK = 500;
inline constexpr std::int32_t LN_KAPACITETA_BESED_SK = 1000;
inline constexpr std::int32_t LN_KAPACITETA_REZULTATOV_SK = 2000;
inline constexpr std::int32_t LN_KAPACITETA_AN = 1000;
inline constexpr std::int32_t LN_RAST_SLOVARJA = 500;

// Keys and values of ST, BE and GE keep this many bytes; fields and lines of
// ZV, SK and AN are read into buffers of one more.
inline constexpr std::size_t LN_NAJDALJSE_POLJE = 4095;
// The paths kept for rewriting, in UTF-16 units with the terminator.
inline constexpr std::size_t LN_DOLZINA_POTI = 1024;

// A ZV entry and an AN pattern have at most five items.
inline constexpr int LN_NAJVEC_POSTAVK = 5;

// One item of a ZV entry: a lexicon entry and a tag reference (-1 any tag).
struct T_LNPOSTAVKAZV {
  DWORD geslo;
  std::int32_t oznaka;
};

// The five items of a ZV entry (40 bytes in the compiled block).
struct T_LNPOSTAVKEZV {
  T_LNPOSTAVKAZV p[LN_NAJVEC_POSTAVK];
};
static_assert(sizeof(T_LNPOSTAVKEZV) == 40);

// A pattern of the parser (section AN).
struct T_LNVZORECAN {
  char ime[24];          // NUL-terminated, at most 23 characters
  std::int32_t stevilo;  // items, 1 to 5
  char besedila[LN_NAJVEC_POSTAVK][20];  // item texts, NUL-terminated, at most 19 characters
  std::int32_t oznake[LN_NAJVEC_POSTAVK];  // tag references, -1 none
  std::int32_t gesla[LN_NAJVEC_POSTAVK];   // entries: 0 none, -1 a literal item
  std::int32_t vrednosti[LN_NAJVEC_POSTAVK];  // 0 from the loader
};
static_assert(sizeof(T_LNVZORECAN) == 188);

// SK result kinds.
inline constexpr std::int32_t LN_SK_NIC = 0;
inline constexpr std::int32_t LN_SK_OZNAKA = 1;  // value: a tag reference
inline constexpr std::int32_t LN_SK_LEMA = 2;    // value: a lexicon entry

// The tables. Every array has `kapaciteta` entries, the first `stevilo` in
// use.
struct T_LNTABELAPAROV {  // ST, BE
  std::int32_t stevilo, kapaciteta;
  std::int32_t* kljuci;
  std::int32_t* vrednosti;
};
struct T_LNTABELAGE {
  std::int32_t stevilo, kapaciteta;
  DWORD* gesla;
  std::int32_t* oznake;  // -1 any tag
  std::int32_t* kljuci;  // -1 none (always none in the shipped dictionary)
  std::int32_t* vrednosti;
};
struct T_LNTABELAZV {
  std::int32_t stevilo, kapaciteta;
  std::int32_t* steviloPostavk;
  T_LNPOSTAVKEZV* postavke;
  std::int32_t* besedila;
  std::int32_t* oznake;  // offset of the result's tag text
};
struct T_LNTABELASI {
  std::int32_t stevilo, kapaciteta;
  BYTE* bajti;  // not used by the look-up
  std::int32_t* kljuci;
  std::int32_t* vrednosti;
};
struct T_LNTABELASK {
  std::int32_t stevilo, kapaciteta;
  std::int32_t* prvaBeseda;
  std::int32_t* steviloBesed;
  std::int32_t* prviRezultat;
  std::int32_t* steviloRezultatov;
};
struct T_LNBESEDESK {
  std::int32_t stevilo, kapaciteta;
  std::int32_t* natancno;  // 1: compared with exact case
  std::int32_t* besedila;
};
struct T_LNREZULTATISK {
  std::int32_t stevilo, kapaciteta;
  std::int32_t* vrste;      // LN_SK_*
  std::int32_t* stevke;     // the character after the kind letter minus "0"
  std::int32_t* vrednosti;  // tag reference (kind 1), entry (kind 2), else 0
};
struct T_LNTABELAAN {
  std::int32_t stevilo, kapaciteta;
  T_LNVZORECAN* vzorci;
};

class LnUporabniskiSlovar {
 public:
  LnUporabniskiSlovar();
  virtual ~LnUporabniskiSlovar();
  LnUporabniskiSlovar(const LnUporabniskiSlovar&) = delete;
  LnUporabniskiSlovar& operator=(const LnUporabniskiSlovar&) = delete;

  // Frees the pool and every table: counts and capacities 0, state -99,
  // type 0. The paths and stamps stay.
  void Izprazni();

  // Loads the dictionary of type 1 (the ".TXT" files of the base folder:
  // ST, BE, GE, ZV, SK, AN) or 2 (the ".DIC" files of the data folder: ST,
  // BE, GE). Each file is opened once, for reading, shared for reading; a
  // missing one is skipped. The lexicon (null: none) resolves GE, ZV, SK
  // and AN keys. 0 loaded; -1 type not 1 or 2; -2 already loaded (the
  // dictionary is left as it was); -3 out of memory (emptied); -5 the pool
  // could not grow (state stays -1).
  int PreberiDatoteke(const T_ZJTNASTAVITVE* nastavitve, LnZbirkaZaSlovar* zbirka, int tip);

  // Reads one section from an open file into its table (its count first set
  // to 0; strings of earlier reads stay in the pool). With `leSpremenjeno`
  // an ST, BE or GE file whose last-write time equals the stamp kept from
  // the last read is not read again. 0; -5 the pool could not grow; -1 for
  // SI, which has no file, or a table without capacity; ZV, SK and AN
  // ignore the flag.
  int PreberiOddelek(LnOddelekSlovarja oddelek, RDatoteka* tok, LnZbirkaZaSlovar* zbirka,
                     bool leSpremenjeno);

  // Reads the compiled block at the file's position; the dictionary becomes
  // type 1. 0; -2 already loaded (left as it was); -3 out of memory; -4 the block is damaged
  // (a count beyond the bytes left, an offset outside the pool, a pool
  // without its final NUL, an item count or word range out of bounds). On
  // -3 and -4 the dictionary is left empty (state -99, type 1).
  int PreberiIzZbirke(RDatoteka* tok);

  // Writes the compiled block at the stream's position: 0; -1 unless the
  // dictionary is type 1; -2 when a write failed. The pool is never
  // changed in place, so readers on other threads are not disturbed.
  int ZapisiVZbirko(RTokPodatkov* tok);

  // Adds or replaces one entry of ST or BE (key and value) or of GE (a
  // lexicon entry with any tag, and a value) and rewrites the section file:
  // the file is opened exclusively (OdpriSPonovitvami with retries), read
  // again when another process changed it, and replaced by a new file
  // renamed over it. 0 written; 1 the file could not be opened or written,
  // the entry is changed in memory only; -1 a type-1 dictionary, a table
  // that cannot grow, or ZV/SI/SK/AN; -2 the key, -3 the value could not
  // be stored; -4 (GE) the lexicon has no text for the entry; -6 a key or
  // value that the line syntax cannot hold (a byte below 32, the section's
  // separator in the key, a key beginning with "$", more than 4095 bytes,
  // null); a negative result of the re-read.
  int DodajVnos(LnOddelekSlovarja oddelek, const char* kljuc, const char* vrednost,
                LnZbirkaZaSlovar* zbirka);
  int DodajVnos(DWORD geslo, const char* vrednost, LnZbirkaZaSlovar* zbirka);

  // Look-ups; returned strings point into the pool.
  // The value of the first entry whose key equals the text, else null.
  const char* PoisciST(const char* kljuc) const;
  const char* PoisciBE(const char* kljuc) const;
  // The value of the first entry with that (non-zero) entry whose tag is
  // -1 or equal (tags compare by their low 30 bits), else null.
  const char* PoisciGE(DWORD geslo, DWORD oznaka) const;
  // The first ZV entry whose items match the analyses of the tokens from
  // position `polozaj` of clause `stavek` on: the number of tokens matched
  // (0 none), its text in `besedilo` (cut to the buffer's size, always
  // terminated when the size is not 0) and its tag in `oznaka`, which must
  // hold 20 bytes.
  int PoisciZV(const LnPodatkiBesedila* podatki, int stavek, int polozaj, char* besedilo,
               std::size_t velikostBesedila, char* oznaka, LnZbirkaZaSlovar* zbirka) const;
  // The value of the first SI entry with that key, else 0.
  std::int32_t PoisciSI(std::int32_t kljuc) const;
  // The first SK entry whose words equal the token texts (in `besedilo`, the
  // analysed 8-bit text) from position `polozaj` of clause `stavek` on: its
  // number of results (0 none) and its kinds, digits and values.
  int PoisciSK(const char* besedilo, const LnPodatkiBesedila* podatki, int stavek, int polozaj,
               const std::int32_t** vrste, const std::int32_t** stevke,
               const std::int32_t** vrednosti) const;
  // The AN patterns and their number.
  int DajAN(const T_LNVZORECAN** vzorci) const;

  std::int32_t Stanje() const { return m_Stanje; }
  std::int32_t Tip() const { return m_Tip; }
  // The kept path of an ST, BE or GE file ("" when none).
  const char16_t* Pot(LnOddelekSlovarja oddelek) const;

  // Read-only views for tests and checks.
  const char* Niz() const { return m_Niz; }
  std::int32_t NizUporabljeno() const { return m_NizUporabljeno; }
  const T_LNTABELAPAROV& ST() const { return m_ST; }
  const T_LNTABELAPAROV& BE() const { return m_BE; }
  const T_LNTABELAGE& GE() const { return m_GE; }
  const T_LNTABELAZV& ZV() const { return m_ZV; }
  const T_LNTABELASI& SI() const { return m_SI; }
  const T_LNTABELASK& SK() const { return m_SK; }
  const T_LNBESEDESK& BesedeSK() const { return m_BesedeSK; }
  const T_LNREZULTATISK& RezultatiSK() const { return m_RezultatiSK; }
  const T_LNTABELAAN& AN() const { return m_AN; }

 private:
  friend class LnBralnikSlovarja;

  // The string's offset in the pool, -1 when the pool cannot grow.
  std::int32_t DodajNiz(const char* niz, std::size_t dolzina);
  const char* Besedilo(std::int32_t odmik) const;
  bool ImaKapaciteto() const;
  int Rezerviraj(int tip);
  void ZgradiPoti(const char16_t* mapa, LnZbirkaZaSlovar* zbirka, const char16_t* koncnica);
  int PreberiPare(T_LNTABELAPAROV& t, char locilo, RDatoteka* tok);
  int PreberiGE(RDatoteka* tok, LnZbirkaZaSlovar* zbirka);
  int PreberiZV(RDatoteka* tok, LnZbirkaZaSlovar* zbirka);
  int PreberiSK(RDatoteka* tok, LnZbirkaZaSlovar* zbirka);
  int PreberiAN(RDatoteka* tok, LnZbirkaZaSlovar* zbirka);
  int Dodaj(LnOddelekSlovarja oddelek, const char* kljuc, DWORD geslo, const char* vrednost,
            LnZbirkaZaSlovar* zbirka);
  bool PrepisiDatoteko(LnOddelekSlovarja oddelek);

  std::int32_t m_Stanje;
  std::int32_t m_Tip;
  char16_t m_PotST[LN_DOLZINA_POTI];
  char16_t m_PotBE[LN_DOLZINA_POTI];
  char16_t m_PotGE[LN_DOLZINA_POTI];
  std::int64_t m_CasST, m_CasBE, m_CasGE;
  std::int32_t m_NizUporabljeno, m_NizKapaciteta;
  char* m_Niz;
  T_LNTABELAPAROV m_ST, m_BE;
  T_LNTABELAGE m_GE;
  T_LNTABELAZV m_ZV;
  T_LNTABELASI m_SI;
  T_LNTABELASK m_SK;
  T_LNBESEDESK m_BesedeSK;
  T_LNREZULTATISK m_RezultatiSK;
  T_LNTABELAAN m_AN;
};

// Opens a section file through the buffered file. With `ponovi`: read and
// write, not shared, created when missing, up to 10 attempts with a pause of
// 0 to 90 ms (in steps of 10) after each failed one; a file that another
// process replaced while this one waited for it counts as a failed attempt.
// Without: one attempt to read an existing file, others may read. 0
// opened, -1 not.
int OdpriSPonovitvami(RMedFizDatoteka* datoteka, const char16_t* pot, bool ponovi);

// ---- the process-wide dictionaries ------------------------------------------

// The shipped (type-1) and the user's (type-2) dictionary, made on first
// use; the library's lock beside them is LnZaklepOznak (language/lexicon/tag_lock.h).
// Never null.
LnUporabniskiSlovar* LnPrviSlovar();
LnUporabniskiSlovar* LnDrugiSlovar();

// The load's steps for the dictionaries (language/lexicon/lexicon_load.h calls the
// first from the default PreberiSlovarIzZbirke and the second from the
// default PripraviPodatke; an extension that overrides either calls them
// itself, with its temporary lexicon as `zbirka`):
// - the lexicon data file holds a compiled block and stands at it: the
//   type-1 dictionary reads it (the result of PreberiIzZbirke);
int LnPreberiPrviSlovarIzZbirke(RDatoteka* datoteka);
// - the type-1 dictionary from its ".TXT" files unless `slovarIzZbirke`
//   (then nothing is read for it, whatever the block gave), then the type-2
//   dictionary from its ".DIC" files. 0, or the first negative result.
int LnPreberiUporabniskeSlovarje(const T_ZJTNASTAVITVE* nastavitve, LnZbirkaZaSlovar* zbirka,
                                 bool slovarIzZbirke);
// The dictionaries' part of the library's release (SprostiSlovarje): empties
// both, whatever state their load reached, so that a later start loads them
// again.
void LnSprostiUporabniskeSlovarje();

// True when the bytes are a compiled block that PreberiIzZbirke accepts in
// full; the lexicon writer checks what it writes with it.
bool LnBlokSlovarjaJeBerljiv(const BYTE* blok, std::size_t velikost);
