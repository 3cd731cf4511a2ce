// The lexicon objects: every question the tokenizer, the tagger, the sentence
// analyser and the analysis interface ask about words. `LnZbirka` is the
// interface (every operation has a harmless default), `LnZbirka0` keeps what
// all lexicons share (settings, the process-wide tag table and frequent-word
// cache, the ending table, header values), `LnZbirka2` answers over the
// lexicon data file (docs/lexicon-format.md) and `LnZbirka2SLSL` is the
// Slovene-Slovene lexicon wired to the process-wide data.
//
// Texts crossing this interface are 8-bit entity text ("&scaron;"),
// NUL-terminated. Returned texts live in the object's buffers and stay valid
// until the next call that writes the same buffer. One lexicon object is used
// by one thread at a time; several objects share the read-only process-wide
// data and add tags under the tag lock.
//
// The data file is outside input: every reference and count read from it is
// checked against the file and against what it fills, and a damaged file
// gives empty answers, never a read or write out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/file.h"
#include "base/threads.h"
#include "language/common/analysis_record.h"
#include "language/common/analysis_settings.h"
#include "language/lexicon/lexicon_file.h"
#include "language/lexicon/lexicon_format.h"
#include "language/lexicon/lexicon_load.h"
#include "language/lexicon/user_dictionaries.h"
#include "platform/types.h"

class LnPodatkiBesedila;
class LnZbirka;

// Entry identifiers. 1 to 0x7FFFFFFF are lexicon entries (offsets into the
// entry section); bit 31 alone marks a reading guessed from row (low bits)
// of the ending table; bits 31 and 30 a reading without lemma.
inline constexpr DWORD LN_GESLO_UGIBANO = 0x80000000u;
inline constexpr DWORD LN_GESLO_BREZ_LEME = 0x40000000u;
// Contractions are numbered from 1 with bit 31 set; the number is also the
// text reference of the contracted form (DajGeslo). 0x80000000 itself is
// the empty text.

// The frequent-word cache: the analyses of 100 frequent words, ready in a
// pool of 8000 records.
inline constexpr std::size_t LN_POGOSTIH_BESED = 100;
inline constexpr std::size_t LN_POGOSTIH_ANALIZ = 8000;
extern const char* const LnPogosteBesede[LN_POGOSTIH_BESED];

// Buffers of a lexicon object.
inline constexpr std::size_t LN_VELIKOST_LEME = 512;
inline constexpr std::size_t LN_VELIKOST_ZNACILKE = 512;
inline constexpr std::size_t LN_VELIKOST_PARADIGME = 1536;
inline constexpr std::size_t LN_VELIKOST_SLOVARJA = 1024;
inline constexpr std::size_t LN_VELIKOST_GESLA = 256;
inline constexpr std::size_t LN_STEVILO_VREDNOSTI_GLAVE = LN_NAJVEC_VREDNOSTI_GLAVE;

// One contraction of the word asked for (PoisciSkrcenko).
inline constexpr std::size_t LN_DELOV_SKRCENKE = 3;
inline constexpr std::size_t LN_DOLZINA_DELA = 100;
// No key has more rows than this in any language: the most records
// PoisciSkrcenko writes for one word.
inline constexpr std::size_t LN_NAJVEC_SKRCENK = 6;
struct T_LNSKRCENKA {
  std::int32_t steviloDelov;
  std::uint32_t geslo;   // 0x80000000 + the row's number from 1
  std::uint32_t oznaka;  // tag of the whole form
  char lema[LN_DOLZINA_DELA];
  char leme[LN_DELOV_SKRCENKE][LN_DOLZINA_DELA];
  std::uint32_t oznake[LN_DELOV_SKRCENKE];
};

// The component list of an entry or a phrase (DajVladanjeGesla, DajVladanje).
inline constexpr std::size_t LN_NAJVEC_VLADANJ = LN_NAJVEC_KOMPONENT;
struct T_LNVLADANJE {
  std::uint32_t prva, druga;
  std::uint32_t stevilo;  // at most 10
  std::uint8_t prviBajti[LN_NAJVEC_VLADANJ], drugiBajti[LN_NAJVEC_VLADANJ];
  std::uint32_t prveBesede[LN_NAJVEC_VLADANJ], drugeBesede[LN_NAJVEC_VLADANJ],
      tretjeBesede[LN_NAJVEC_VLADANJ];
};

// A row of an ending table: words ending in `koncnica` (and in none of the
// exceptions) get a reading with this tag, and a lemma where the ending is
// replaced by `lemaKoncnica`. A row with a null or empty ending ends the
// table. The length is filled once (PripraviKoncnice).
inline constexpr std::size_t LN_IZJEM_KONCNICE = 5;
struct T_LNKONCNICA {
  const char* koncnica;
  const char* lemaKoncnica;
  const char* oznaka;           // always "x" at position 18
  std::int32_t zastavica;       // kept from the source data; nothing reads it
  const char* izjeme[LN_IZJEM_KONCNICE + 1];  // ended by a null or empty entry
  std::size_t dolzina;
};
// The Slovene and the German ending table (program data).
extern T_LNKONCNICA LnKoncniceSL[];
extern T_LNKONCNICA LnKoncniceDE[];
// The rows before the end row.
std::size_t SteviloKoncnic(const T_LNKONCNICA* tabela);

// A row of the contraction table.
struct T_LNSKRCENKAVRSTA {
  std::int32_t jezik;   // source language index
  const char* oblika;   // the contracted form, the key
  const char* lema;     // lemma of the whole form
  const char* oznaka;   // tag of the whole form
  const char* geslo;    // entry text: phonetic "#" written, "|" between the parts
  std::int32_t zastavica;  // kept from the source data; nothing reads it
  const char* leme[2];     // the parts' lemmas (null: no part)
  const char* oznake[2];   // the parts' tags
};
extern const T_LNSKRCENKAVRSTA LnSkrcenke[];
extern const std::size_t LN_STEVILO_SKRCENK;

// A lexicon as the user dictionaries ask it: their keys resolved through
// its PoisciLemoOznako, tags through its table, entry texts from its file.
class LnZbirkaSlovarjem : public LnZbirkaZaSlovar {
 public:
  LnZbirkaSlovarjem(LnZbirka* zbirka, int izvorniJezik, int ciljniJezik)
      : m_Zbirka(zbirka), m_IzvorniJezik(izvorniJezik), m_CiljniJezik(ciljniJezik) {}
  int PoisciLemoOznako(const char* besedilo, DWORD* geslo, std::int32_t* oznaka) override;
  DWORD DodajOznako(const char* oznaka) override;
  const char* DajOznako(DWORD oznaka) override;
  int DajBesediloGesla(DWORD geslo, char* besedilo, int velikost) override;
  int IzvorniJezik() override { return m_IzvorniJezik; }
  int CiljniJezik() override { return m_CiljniJezik; }

 private:
  LnZbirka* m_Zbirka;
  int m_IzvorniJezik, m_CiljniJezik;
};

// The text buffer PoisciZV is given holds this many bytes, the tag buffer 20.
inline constexpr std::size_t LN_VELIKOST_BESEDILA_ZV = LN_NAJDALJSE_POLJE + 1;

class LnZbirka {
 public:
  virtual ~LnZbirka();

  // The ready analyses of one of the 100 frequent words (case ignored),
  // each with an array of further features of its own; 0 when the word is
  // not one of them or they do not all fit in `prostor`.
  virtual std::int32_t PoisciPosebno(const char* beseda, T_LNANALIZABESEDE* izhod,
                                     std::int32_t prostor);
  // The analyses of a word in the word trie (case ignored, also in
  // "&scaron;", "&ccaron;", "&zcaron;"), the first `prostor` of them in the
  // trie's order (look-ups that need all of them ask for a few first and
  // ask again only when those fill); features are kept unless
  // `brezZnacilk`.
  virtual std::int32_t PoisciBesedo(const char* beseda, T_LNANALIZABESEDE* izhod,
                                    std::uint64_t prostor, std::int32_t brezZnacilk);
  // The expressions of several words that begin at the current token. The
  // arrays `prve` and `stevila` give, from the current token on, each
  // token's first analysis in `analize` and its number of analyses;
  // `prvaBeseda` is the current token's index in the container, whose token
  // positions point into `besedilo`. Returns the records written.
  virtual std::int32_t PoisciVecbesedne(std::uint32_t preostalo, const T_LNANALIZABESEDE* analize,
                                        const std::int32_t* prve, const std::int32_t* stevila,
                                        T_LNANALIZABESEDE* izhod, std::int32_t prostor,
                                        std::int32_t prvaBeseda, const LnPodatkiBesedila* podatki,
                                        const char* besedilo);
  virtual DWORD DodajOznako(const char* oznaka);
  // Guessed readings of an unknown word from its ending.
  virtual std::int32_t UgibajPoKoncnici(const char* beseda, T_LNANALIZABESEDE* izhod,
                                        std::int32_t prostor);
  virtual const char* DajOznako(DWORD oznaka);
  virtual const char* DajLemo(DWORD geslo, const char* beseda, std::int32_t dolzina);
  virtual const char* DajBesediloZnacilke(DWORD znacilka);
  virtual const char* DajObliko(DWORD paradigma, const char* vzorec, DWORD* oznaka);
  virtual std::int32_t DajOblike(DWORD paradigma, const char* vzorec, char* besedilo,
                                 std::int32_t velikost, DWORD* oznake, std::int32_t prostor);
  virtual std::int32_t DajPare(DWORD paradigma, DWORD* prve, DWORD* druge);
  virtual const char* DajGeslo(DWORD besedilo);
  virtual std::int32_t DajZnakeGesla(DWORD geslo);
  virtual std::int32_t DajRazredGesla(DWORD geslo);
  virtual DWORD PoisciParadigmo(const char* lema, char kategorija);
  virtual std::int32_t DajSeznamZnacilke(DWORD znacilka, DWORD* vrednosti, std::int32_t prostor);
  virtual std::int32_t DajDodatekGesla(DWORD geslo, DWORD* beseda);
  virtual std::int32_t DajParePregibanja(DWORD paradigma, DWORD* vrednosti, BYTE* bajti,
                                         std::int32_t prostor);
  // The user dictionaries (language/lexicon/user_dictionaries.h): ST and ZV from the
  // first that answers, BE and GE joined with "$", SK, AN and SI from the
  // shipped one; the additions go to the user's.
  virtual const char* PoisciST(const char* kljuc);
  virtual std::int32_t DodajST(const char* kljuc, const char* vrednost);
  virtual const char* PoisciBE(const char* kljuc);
  virtual std::int32_t DodajBE(const char* kljuc, const char* vrednost);
  virtual const char* PoisciGE(DWORD geslo, DWORD oznaka);
  virtual std::int32_t DodajGE(DWORD geslo, const char* vrednost);
  virtual std::int32_t PoisciZV(const LnPodatkiBesedila* podatki, std::int32_t stavek,
                                std::int32_t polozaj, char* besedilo, char* oznaka,
                                LnZbirka* zbirka);
  virtual std::int32_t PoisciSK(const char* besedilo, const LnPodatkiBesedila* podatki,
                                std::int32_t stavek, std::int32_t polozaj,
                                const std::int32_t** vrste, const std::int32_t** stevke,
                                const std::int32_t** vrednosti);
  virtual std::int32_t DajAN(const T_LNVZORECAN** vzorci);
  virtual std::int32_t PoisciSI(std::int32_t kljuc);

  // The distinct entries of a word's analyses, in order of first appearance.
  virtual std::int32_t DajGeslaBesede(const char* beseda, DWORD* gesla, std::int32_t prostor);
  virtual std::int32_t DajBesediloGesla(DWORD geslo, char* besedilo, std::int32_t velikost,
                                        const char* beseda, std::int32_t dolzina);
  // "lemma+tag" (a "*" in the first five tag letters ends the pattern) to
  // its entry and tag; 0, or -1 when not found.
  virtual std::int32_t PoisciLemoOznako(const char* besedilo, DWORD* geslo, DWORD* oznaka);
  virtual std::int32_t NepodprtaOperacija(void*, void*, void*, void*, void*);
  virtual std::int32_t DajVladanjeGesla(DWORD geslo, T_LNVLADANJE* vladanje);
  virtual std::int32_t DajVladanje(DWORD paradigma, T_LNVLADANJE* vladanje);
  virtual std::int32_t DajPodatkeZnacilke(DWORD znacilka, DWORD* u1, BYTE* b0, BYTE* b5,
                                          DWORD* u6, DWORD* u10, DWORD* sesto);
  virtual std::int32_t DajPareZnacilke(DWORD znacilka, DWORD* prve, DWORD* druge,
                                       std::int32_t prostor);
  virtual DWORD DajParadigmoGesla(DWORD geslo);
  virtual DWORD DajVrednostGlave(std::int32_t i);
  // The contraction rows of the word (case ignored) in the lexicon's source
  // language; with records (room for LN_NAJVEC_SKRCENK) each row fills one.
  virtual std::int32_t PoisciSkrcenko(const char* beseda, T_LNSKRCENKA* skrcenke);
  virtual std::int64_t DajCasSpremembe();
};

class LnZbirka0 : public LnZbirka {
 public:
  LnZbirka0(const T_ZJTNASTAVITVE* nastavitve, std::int32_t izvorniJezik, std::int32_t ciljniJezik,
            const char* const* pogosteBesede, std::uint64_t* pogostePrve,
            std::uint64_t* pogosteStevilo, T_LNANALIZABESEDE* pogosteAnalize,
            T_LNKONCNICA* koncnice);
  ~LnZbirka0() override;
  LnZbirka0(const LnZbirka0&) = delete;
  LnZbirka0& operator=(const LnZbirka0&) = delete;

  std::int32_t PoisciPosebno(const char* beseda, T_LNANALIZABESEDE* izhod,
                             std::int32_t prostor) override;
  std::int32_t PoisciBesedo(const char* beseda, T_LNANALIZABESEDE* izhod, std::uint64_t prostor,
                            std::int32_t brezZnacilk) override = 0;
  std::int32_t PoisciVecbesedne(std::uint32_t preostalo, const T_LNANALIZABESEDE* analize,
                                const std::int32_t* prve, const std::int32_t* stevila,
                                T_LNANALIZABESEDE* izhod, std::int32_t prostor,
                                std::int32_t prvaBeseda, const LnPodatkiBesedila* podatki,
                                const char* besedilo) override = 0;
  DWORD DodajOznako(const char* oznaka) override;
  std::int32_t UgibajPoKoncnici(const char* beseda, T_LNANALIZABESEDE* izhod,
                                std::int32_t prostor) override;
  const char* DajOznako(DWORD oznaka) override;
  const char* DajLemo(DWORD geslo, const char* beseda, std::int32_t dolzina) override = 0;
  const char* DajBesediloZnacilke(DWORD znacilka) override = 0;
  const char* DajObliko(DWORD paradigma, const char* vzorec, DWORD* oznaka) override = 0;
  std::int32_t DajOblike(DWORD paradigma, const char* vzorec, char* besedilo,
                         std::int32_t velikost, DWORD* oznake, std::int32_t prostor) override = 0;
  std::int32_t DajPare(DWORD paradigma, DWORD* prve, DWORD* druge) override = 0;
  const char* DajGeslo(DWORD besedilo) override;
  std::int32_t DajZnakeGesla(DWORD geslo) override = 0;
  std::int32_t DajRazredGesla(DWORD geslo) override = 0;
  DWORD PoisciParadigmo(const char* lema, char kategorija) override = 0;
  std::int32_t DajSeznamZnacilke(DWORD znacilka, DWORD* vrednosti,
                                 std::int32_t prostor) override = 0;
  std::int32_t DajDodatekGesla(DWORD geslo, DWORD* beseda) override = 0;
  std::int32_t DajParePregibanja(DWORD paradigma, DWORD* vrednosti, BYTE* bajti,
                                 std::int32_t prostor) override;
  const char* PoisciST(const char* kljuc) override;
  std::int32_t DodajST(const char* kljuc, const char* vrednost) override;
  const char* PoisciBE(const char* kljuc) override;
  std::int32_t DodajBE(const char* kljuc, const char* vrednost) override;
  const char* PoisciGE(DWORD geslo, DWORD oznaka) override;
  std::int32_t DodajGE(DWORD geslo, const char* vrednost) override;
  std::int32_t PoisciZV(const LnPodatkiBesedila* podatki, std::int32_t stavek,
                        std::int32_t polozaj, char* besedilo, char* oznaka,
                        LnZbirka* zbirka) override;
  std::int32_t PoisciSK(const char* besedilo, const LnPodatkiBesedila* podatki,
                        std::int32_t stavek, std::int32_t polozaj, const std::int32_t** vrste,
                        const std::int32_t** stevke, const std::int32_t** vrednosti) override;
  std::int32_t DajAN(const T_LNVZORECAN** vzorci) override;
  std::int32_t PoisciSI(std::int32_t kljuc) override;
  std::int32_t DajGeslaBesede(const char* beseda, DWORD* gesla, std::int32_t prostor) override;
  std::int32_t DajBesediloGesla(DWORD geslo, char* besedilo, std::int32_t velikost,
                                const char* beseda, std::int32_t dolzina) override = 0;
  std::int32_t PoisciLemoOznako(const char* besedilo, DWORD* geslo, DWORD* oznaka) override;
  std::int32_t NepodprtaOperacija(void*, void*, void*, void*, void*) override;
  std::int32_t DajVladanjeGesla(DWORD geslo, T_LNVLADANJE* vladanje) override;
  std::int32_t DajVladanje(DWORD paradigma, T_LNVLADANJE* vladanje) override;
  std::int32_t DajPodatkeZnacilke(DWORD znacilka, DWORD* u1, BYTE* b0, BYTE* b5, DWORD* u6,
                                  DWORD* u10, DWORD* sesto) override;
  std::int32_t DajPareZnacilke(DWORD znacilka, DWORD* prve, DWORD* druge,
                               std::int32_t prostor) override;
  DWORD DajParadigmoGesla(DWORD geslo) override;
  DWORD DajVrednostGlave(std::int32_t i) override;
  std::int32_t PoisciSkrcenko(const char* beseda, T_LNSKRCENKA* skrcenke) override;
  std::int64_t DajCasSpremembe() override;

  // Fills the frequent-word cache: each word's analyses (features kept) go
  // into the pool after the previous word's; 0, or -1.
  virtual std::int32_t PripraviPogosteBesede(const char* const* besede, std::uint64_t* prve,
                                             std::uint64_t* stevilo, T_LNANALIZABESEDE* analize);
  // Writes the tag table (and the shipped dictionary) into a file of the
  // lexicon's name: type 0 a new file with "1" before the extension and the
  // dictionary, 1 a new file with the tags only, 2 appends the dictionary to
  // the existing file. 0; -9 when a new file cannot be made; -10 when the
  // existing one cannot be opened; -1 for another type.
  virtual std::int32_t ZapisiUporabniskiSlovar(std::int32_t vrsta);
  virtual std::int32_t UjemiOznako(const char* oznaka, const char* vzorec, char* vrednosti);
  // Stores the endings' lengths once (the first row's last).
  virtual std::int32_t PripraviKoncnice(T_LNKONCNICA* koncnice);
  // The tag reference of each row of the ending table; without memory none,
  // which turns guessing off.
  virtual std::int32_t PripraviOznakeKoncnic();

  // Frees the further-feature arrays of the process-wide pool and forgets
  // its counts; the library's release calls it.
  static void SprostiPogosteBesede();

  // Wires the lexicon to the dictionaries (the shipped and the user's), the
  // tag table and its lock.
  void Povezi(LnUporabniskiSlovar* prvi, LnUporabniskiSlovar* drugi, char* tabelaOznak,
              RNevarenOdsek* zaklep);

  std::int32_t Stanje() const { return m_Stanje; }
  std::int32_t IzvorniJezik() const { return m_IzvorniJezik; }
  std::int32_t CiljniJezik() const { return m_CiljniJezik; }
  const T_ZJTNASTAVITVE* Nastavitve() const { return m_Nastavitve; }

 protected:
  // The text of a tag reference as 19 characters and a NUL, "-" where the
  // table's text ends early.
  void KopirajOznako(DWORD oznaka, char* cilj);
  // The ending table the guessed readings of this lexicon come from.
  const T_LNKONCNICA* TabelaUgibanja() const;

  std::int32_t m_Stanje = 0;
  std::int32_t m_IzvorniJezik;
  std::int32_t m_CiljniJezik;
  const T_ZJTNASTAVITVE* m_Nastavitve;
  LnUporabniskiSlovar* m_PrviSlovar = nullptr;
  LnUporabniskiSlovar* m_DrugiSlovar = nullptr;
  LnUporabniskiSlovar* m_TretjiSlovar = nullptr;
  char* m_TabelaOznak = nullptr;
  RNevarenOdsek* m_ZaklepOznak = nullptr;
  char m_Lema[LN_VELIKOST_LEME] = {};
  char m_BesediloZnacilke[LN_VELIKOST_ZNACILKE] = {};
  char m_Paradigma[LN_VELIKOST_PARADIGME] = {};
  char m_PrviSlovarBesedilo[LN_VELIKOST_SLOVARJA] = {};
  char m_DrugiSlovarBesedilo[LN_VELIKOST_SLOVARJA] = {};
  char m_Geslo[LN_VELIKOST_GESLA] = {};
  // This lexicon as its dictionaries ask it.
  LnZbirkaSlovarjem m_ZaSlovarje;
  std::uint64_t* m_PogostePrve;
  std::uint64_t* m_PogosteStevilo;
  T_LNANALIZABESEDE* m_PogosteAnalize;
  const char* const* m_PogosteBesede;
  DWORD m_VrednostiGlave[LN_STEVILO_VREDNOSTI_GLAVE] = {};
  T_LNKONCNICA* m_Koncnice;
  std::int32_t* m_OznakeKoncnic = nullptr;
  std::size_t m_SteviloOznakKoncnic = 0;
  // The endings by their last byte, each row in the table's order:
  // m_KoncnicePoZnaku[m_ZacetkiKoncnic[z] .. m_ZacetkiKoncnic[z + 1]). A
  // guess looks only at its word's row.
  std::vector<std::uint32_t> m_ZacetkiKoncnic;
  std::vector<std::uint32_t> m_KoncnicePoZnaku;
};

class LnZbirka2 : public LnZbirka0 {
 public:
  // Opens and checks the lexicon data file of the two languages in the
  // settings' base folder, or the image when both it and its size are
  // nonzero; the state tells the outcome (0, or LN_STANJE_*).
  LnZbirka2(const T_ZJTNASTAVITVE* nastavitve, std::int32_t izvorniJezik,
            std::int32_t ciljniJezik, const char* const* pogosteBesede,
            std::uint64_t* pogostePrve, std::uint64_t* pogosteStevilo,
            T_LNANALIZABESEDE* pogosteAnalize, T_LNKONCNICA* koncnice, const void* slika,
            std::uint64_t velikostSlike);
  ~LnZbirka2() override;

  std::int32_t PoisciBesedo(const char* beseda, T_LNANALIZABESEDE* izhod, std::uint64_t prostor,
                            std::int32_t brezZnacilk) override;
  std::int32_t PoisciVecbesedne(std::uint32_t preostalo, const T_LNANALIZABESEDE* analize,
                                const std::int32_t* prve, const std::int32_t* stevila,
                                T_LNANALIZABESEDE* izhod, std::int32_t prostor,
                                std::int32_t prvaBeseda, const LnPodatkiBesedila* podatki,
                                const char* besedilo) override;
  const char* DajLemo(DWORD geslo, const char* beseda, std::int32_t dolzina) override;
  const char* DajBesediloZnacilke(DWORD znacilka) override;
  const char* DajObliko(DWORD paradigma, const char* vzorec, DWORD* oznaka) override;
  std::int32_t DajOblike(DWORD paradigma, const char* vzorec, char* besedilo,
                         std::int32_t velikost, DWORD* oznake, std::int32_t prostor) override;
  std::int32_t DajPare(DWORD paradigma, DWORD* prve, DWORD* druge) override;
  const char* DajGeslo(DWORD besedilo) override;
  std::int32_t DajZnakeGesla(DWORD geslo) override;
  std::int32_t DajRazredGesla(DWORD geslo) override;
  DWORD PoisciParadigmo(const char* lema, char kategorija) override;
  std::int32_t DajSeznamZnacilke(DWORD znacilka, DWORD* vrednosti,
                                 std::int32_t prostor) override;
  std::int32_t DajDodatekGesla(DWORD geslo, DWORD* beseda) override;
  std::int32_t DajParePregibanja(DWORD paradigma, DWORD* vrednosti, BYTE* bajti,
                                 std::int32_t prostor) override;
  std::int32_t DajBesediloGesla(DWORD geslo, char* besedilo, std::int32_t velikost,
                                const char* beseda, std::int32_t dolzina) override;
  std::int32_t NepodprtaOperacija(void*, void*, void*, void*, void*) override;
  std::int32_t DajVladanjeGesla(DWORD geslo, T_LNVLADANJE* vladanje) override;
  std::int32_t DajVladanje(DWORD paradigma, T_LNVLADANJE* vladanje) override;
  std::int32_t DajPodatkeZnacilke(DWORD znacilka, DWORD* u1, BYTE* b0, BYTE* b5, DWORD* u6,
                                  DWORD* u10, DWORD* sesto) override;
  std::int32_t DajPareZnacilke(DWORD znacilka, DWORD* prve, DWORD* druge,
                               std::int32_t prostor) override;
  DWORD DajParadigmoGesla(DWORD geslo) override;
  std::int32_t PoisciSkrcenko(const char* beseda, T_LNSKRCENKA* skrcenke) override;
  std::int64_t DajCasSpremembe() override;

  DWORD Zastavice() const { return m_Zastavice; }
  DWORD Oddelek(int oddelek) const { return m_Oddelki[oddelek]; }

 protected:
  // Compounds, phrases and pair lists inflect through other paradigms; data
  // that refers back to itself stops at this depth with no form.
  static constexpr int kNajglobljaOblika = 8;

  // The absolute position of a relative offset in a section.
  std::uint64_t Polozaj(int oddelek, std::uint64_t odmik) const {
    return static_cast<std::uint64_t>(m_Oddelki[oddelek]) + odmik;
  }
  // The fields of an entry record up to its text.
  struct Glava {
    BYTE zastavice = 0;
    BYTE dolzina = 0;
    BYTE dodatek = 0;
    DWORD dodatnaBeseda = 0;
    WORD izrazov = 0;
    DWORD paradigma = 0;
    std::uint64_t besedilo = 0;  // absolute position of the text
  };
  // False for entry 0, an identifier with bit 31 and an entry that cannot
  // be read.
  bool BeriGlavoGesla(DWORD geslo, Glava* glava);
  const char* Oblika(DWORD paradigma, const char* vzorec, DWORD* oznaka, int globina);
  // Reads the component list at a position into the record (at most ten
  // items kept); false when it cannot be read.
  bool BeriVladanje(std::uint64_t polozaj, T_LNVLADANJE* vladanje);

  RDatoteka* m_Datoteka = nullptr;
  DWORD m_Oddelki[LN_STEVILO_ODDELKOV] = {};
  DWORD m_Zastavice = 0;
};

class LnZbirka2SLSL : public LnZbirka2 {
 public:
  // The Slovene-Slovene lexicon over the process-wide data (the preloaded
  // image, the frequent-word cache, the user dictionaries, the tag table and
  // its lock) with the Slovene ending table. The caller tests the state.
  explicit LnZbirka2SLSL(const T_ZJTNASTAVITVE* nastavitve);
  ~LnZbirka2SLSL() override;
};

// The process-wide frequent-word cache that LnZbirka2SLSL reads: the first
// ready analysis of each word, their numbers and the pool.
std::uint64_t* LnPogostePrve();
std::uint64_t* LnPogosteStevilo();
T_LNANALIZABESEDE* LnPogosteAnalize();

// The lexicon classes' part of the library's load (the load's default
// extension, LnRazsiritevZbirk): the shipped dictionary reads the compiled
// block as in the plain form; a temporary lexicon over the file or the image fills the
// frequent-word cache, resolves the keys of the user dictionaries as they
// are read, and prepares the Slovene ending table; the release frees the
// cache's arrays.
class LnRazsiritevZbirke : public LnRazsiritevNalaganja {
 public:
  int PripraviPodatke(const T_ZJTNASTAVITVE* nastavitve, bool slovarIzZbirke) override;
  void Sprosti() override;
};
