// The language-analysis interface: the only way the engine reaches the
// lexicon, tokenizer, tagger and parser. The library is started and stopped
// as a whole; analysis objects bundle what one user needs (a settings
// record, the lexicon and, by class, the tokenizer, tagger and parser); the
// analyse call runs a UTF-16 text through an analyser chunk by chunk and
// appends what it found to a result record of the caller; the word services
// answer single-word questions of the synthesis stages.
//
// An analysis object and its result record are used by one thread at a
// time; the global language data loaded at start is shared by all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/containers.h"
#include "base/result.h"
#include "base/rstring.h"
#include "language/analysis/progress_adapter.h"
#include "language/common/analysis_record.h"
#include "language/common/analysis_settings.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"
#include "platform/types.h"

class LnZbirka2SLSL;
class LnRezalnikSL;
class LnOznacevalnikSL;
class LnAnalizaSL;

// ---------------------------------------------------------------------------
// Codes

inline constexpr T_REZULTAT ZJT_NAPAKA_POMNILNIK = Rezultat(0x81200001);
inline constexpr T_REZULTAT ZJT_NAPAKA_PAR = Rezultat(0x81200003);
inline constexpr T_REZULTAT ZJT_NAPAKA_LEKSIKON = Rezultat(0x81200021);
inline constexpr T_REZULTAT ZJT_NAPAKA_REZALNIK = Rezultat(0x81200022);
inline constexpr T_REZULTAT ZJT_NAPAKA_OZNACEVALNIK = Rezultat(0x81200023);
inline constexpr T_REZULTAT ZJT_NAPAKA_ANALIZATOR = Rezultat(0x81200024);
inline constexpr T_REZULTAT ZJT_NAPAKA_NI_OZNAKE = Rezultat(0x81200026);
inline constexpr T_REZULTAT ZJT_NAPAKA_NI_LEME = Rezultat(0x81200027);  // lemma and tag not found
inline constexpr T_REZULTAT ZJT_NAPAKA_NI_ZAPISA = Rezultat(0x81200028);  // no entry text
inline constexpr T_REZULTAT ZJT_NAPAKA_NI_OBLIKE = Rezultat(0x8120002A);  // no form text
inline constexpr T_REZULTAT ZJT_NAPAKA_NI_IZGOVORJAVE = Rezultat(0x8120002B);
inline constexpr T_REZULTAT ZJT_NAPAKA_REZANJE = Rezultat(0x8120002E);
inline constexpr T_REZULTAT ZJT_NAPAKA_OZNACEVANJE = Rezultat(0x8120002F);
inline constexpr T_REZULTAT ZJT_NAPAKA_ANALIZA = Rezultat(0x81200030);
// Successes with a note.
inline constexpr T_REZULTAT ZJT_NI_ZAGNANO = Rezultat(0x01200007);
inline constexpr T_REZULTAT ZJT_USTAVLJENO = Rezultat(0x01200020);

// ---------------------------------------------------------------------------
// Library start and stop

// Counts the starts; only the first does work: records the module (null:
// the language library's own), takes the base folder as given or, without
// one, the folder of the library's own file (found through dladdr), adds a
// separator when it has none at its end, makes the data folder (the base
// folder and "Podatki\") and loads the global language data with a settings
// record of these folders and the preload flag. Returns 0 in every case: a
// failed load shows only when an analysis object is created
// (ZJT_NAPAKA_LEKSIKON). No process locale is set.
T_REZULTAT ZJTZacni(HMODULE modul, const char16_t* mapa, BYTE predhodnoNalozi);
// ZJT_NI_ZAGNANO when nothing was started; else counts down, and the call
// that ends the last start releases the global language data, the folders
// and the module. 0.
T_REZULTAT ZJTKoncaj();

// The library-wide folders while the library is started (null when not).
const char16_t* ZJTOsnovnaMapa();
const char16_t* ZJTPodatkovnaMapa();
// The second data folder: the same text as the data folder.
const char16_t* ZJTPodatkovnaMapa2();

// A language pair the library supports: identifier and the primary language
// identifiers of source and target. The table is filled at the first start.
struct T_ZJTJEZIKOVNIPAR {
  GUID id;
  LANGID izvorni;
  LANGID ciljni;
};

// Slovene to Slovene (36 and 36), the only pair.
inline constexpr LANGID ZJT_JEZIK_SL = 0x24;
extern const GUID ZJT_PAR_SLSL;

// Whether the pair table holds the pair; its languages when it does (either
// out pointer may be null).
bool ZJTJePodprtPar(const GUID& par, LANGID* izvorni = nullptr, LANGID* ciljni = nullptr);

// ---------------------------------------------------------------------------
// Records of the analyse call

// One sentence as the range [prvi, konec) of clauses of a container.
struct T_INTERVAL {
  std::uint64_t prvi;
  std::uint64_t konec;
};

// The input of one analyse call.
struct T_ZJTVHOD {
  const char16_t* besedilo;
  std::uint64_t zacetek;  // first character to analyse
  std::uint64_t konec;    // the character after the last; a NUL before it ends the range too
  const T_ZJTRAZREZ* razrezi;  // forced spans in characters of the text, or null
  std::uint64_t steviloRazrezov;
  std::uint32_t vrstaRezalnika;  // passed to the tokenizer; the engine passes 0
  std::int64_t najvecPovedi;     // -1 no limit; the engine passes 1
  std::uint64_t uporabniskaVrednost;  // handed to the progress callback during the call
};

// Sentence: the range of its clauses in the result's clause array.
struct T_ZJTPOVED {
  std::uint64_t prviStavek;
  std::uint64_t konecStavkov;
};

inline constexpr std::uint32_t ZJT_STAVEK_OPISAN = 1;  // the parser described the clause

struct T_ZJTSTAVEK {
  std::uint64_t prvaBeseda;
  std::uint64_t konecBesed;
  std::uint32_t zastavice;
};

inline constexpr std::uint32_t ZJT_BESEDA_LOCILO = 1;       // punctuation or another non-word token
inline constexpr std::uint32_t ZJT_BESEDA_BREZ_ANALIZE = 2; // no analysis from the lexicon

// A token: UTF-16 positions in the caller's text (an entity of the 8-bit
// text counts as one character), end exclusive, and its analyses.
struct T_ZJTBESEDA {
  std::uint64_t zacetek;
  std::uint64_t konec;
  std::uint64_t prvaAnaliza;
  std::uint64_t konecAnaliz;
  std::uint32_t zastavice;
};

struct T_ZJTANALIZA {
  std::uint32_t geslo;     // lexicon entry id
  std::uint32_t oznaka;    // tag offset
  std::uint32_t besedilo;  // entry-text id; 0 none
  std::uint64_t steviloBesed;  // tokens the analysis spans, at least 1
  std::uint64_t prvaVrednost;  // range of its extra values
  std::uint64_t konecVrednosti;
};

// Five (count, array) pairs; the arrays are blocks of the base library's
// private heap, kept when the counts are reset.
struct T_ZJTREZULTAT {
  std::uint64_t steviloPovedi;
  T_ZJTPOVED* povedi;
  std::uint64_t steviloStavkov;
  T_ZJTSTAVEK* stavki;
  std::uint64_t steviloBesed;
  T_ZJTBESEDA* besede;
  std::uint64_t steviloAnaliz;
  T_ZJTANALIZA* analize;
  std::uint64_t steviloVrednosti;
  std::uint32_t* vrednosti;
};

// ---------------------------------------------------------------------------
// Analysis objects

// Settings, parser mode and the progress indicator the callback reaches.
class RZJTNastavitve {
 public:
  // The record zeroed, its size and the library's folders set, the word
  // after the preload flag 1, no current progress indicator; mode 0.
  RZJTNastavitve();
  RZJTNastavitve(const RZJTNastavitve&) = delete;
  RZJTNastavitve& operator=(const RZJTNastavitve&) = delete;
  virtual ~RZJTNastavitve();

  T_ZJTNASTAVITVE m_Nastavitve;
  std::uint32_t m_Nacin = 0;  // parser mode: 0 full analysis, 3 without subordinate clauses
  RZJTKazalnikNapredka m_Napredek;
};

// The lexicon and the buffers of the current chunk.
class RZJTZbirka : public RZJTNastavitve {
 public:
  RZJTZbirka();
  ~RZJTZbirka() override;

  // Releases the components (each class its own, then its base's); the
  // object stays usable for a later open. 0.
  virtual T_REZULTAT Zapri();

  LnZbirka2SLSL* m_pZbirka = nullptr;
  // The current chunk's 8-bit text (also the numeral builder's forms) and a
  // second work buffer.
  RNizA m_Besedilo;
  RNizA m_Besedilo2;
  // The forced spans of the current chunk, ended by a zeroed record.
  RDinTabela<T_DoLoCeNiRaZrEz> m_Razrezi;
};

// The tokenizer and its two text-data containers.
class RZJTRezalnik : public RZJTZbirka {
 public:
  RZJTRezalnik();
  ~RZJTRezalnik() override;

  T_REZULTAT Zapri() override;
  // Only the tokenizer, into container A: 0, ZJT_NAPAKA_REZALNIK when it is
  // missing, ZJT_NAPAKA_REZANJE when it failed, ZJT_USTAVLJENO when stopped.
  virtual T_REZULTAT Razrezi(const char* besedilo, std::uint64_t dolzina,
                             std::uint32_t vrstaRezalnika, std::int64_t najvecPovedi,
                             const T_DoLoCeNiRaZrEz* razrezi);
  // The same over `stevilo` texts, each into its own container.
  virtual T_REZULTAT RazreziVec(std::uint64_t stevilo, const char* const* besedila,
                                const std::uint64_t* dolzine, LnPodatkiBesedila* const* podatki,
                                std::uint32_t vrstaRezalnika,
                                const T_DoLoCeNiRaZrEz* const* razrezi);

  // After the parser: the sentence table from containers A and B. 0.
  T_REZULTAT NastaviPovedi();
  // After the tokenizer alone: one sentence per clause of container A. 0.
  T_REZULTAT PovedPoStavku();
  // Resets both containers (capacities 100, 100, 2000, 40000, 50000),
  // empties the sentence table and the chunk length; container B's reset
  // result.
  T_REZULTAT Ponastavi();

  LnPodatkiBesedila m_Rezultat;  // A: the parser's output (the tokenizer's when only it runs)
  LnPodatkiBesedila m_Vmesni;    // B: the tokenizer's and tagger's output
  RDinTabela<T_INTERVAL> m_Povedi;  // sentences as clause ranges of A
  std::uint64_t m_DolzinaOdseka = 0;  // UTF-16 length of the chunk last analysed
  std::uint32_t m_Odstavki = 0;       // paragraph mode of the chunking
  LnRezalnikSL* m_pRezalnik = nullptr;
};

// The tagger.
class RZJTOznacevalnik : public RZJTRezalnik {
 public:
  RZJTOznacevalnik();
  ~RZJTOznacevalnik() override;

  T_REZULTAT Zapri() override;
  // Tokenizer and tagger into container A, progress 0-333 and 333-1000.
  virtual T_REZULTAT Oznaci(const char* besedilo, std::uint64_t dolzina,
                            std::uint32_t vrstaRezalnika, std::int64_t najvecPovedi,
                            const T_DoLoCeNiRaZrEz* razrezi);
  virtual T_REZULTAT OznaciVec(std::uint64_t stevilo, const char* const* besedila,
                               const std::uint64_t* dolzine, LnPodatkiBesedila* const* podatki,
                               std::uint32_t vrstaRezalnika,
                               const T_DoLoCeNiRaZrEz* const* razrezi);

  LnOznacevalnikSL* m_pOznacevalnik = nullptr;
};

// The parser: the analyser the engine uses.
class RZJTAnalizator : public RZJTOznacevalnik {
 public:
  RZJTAnalizator();
  ~RZJTAnalizator() override;

  T_REZULTAT Zapri() override;
  // Tokenizer into B (progress 0-142), tagger on B (142-428), parser from B
  // into A (428-1000), then the sentence table. 0; ZJT_NAPAKA_ANALIZATOR
  // when a component is missing; ZJT_NAPAKA_REZANJE, _OZNACEVANJE or
  // _ANALIZA when one failed; ZJT_USTAVLJENO when one stopped.
  virtual T_REZULTAT Analiziraj(const char* besedilo, std::uint64_t dolzina,
                                std::uint32_t vrstaRezalnika, std::int64_t najvecPovedi,
                                const T_DoLoCeNiRaZrEz* razrezi);
  virtual T_REZULTAT AnalizirajVec(std::uint64_t stevilo, const char* const* besedila,
                                   const std::uint64_t* dolzine,
                                   LnPodatkiBesedila* const* vmesni,
                                   LnPodatkiBesedila* const* podatki,
                                   std::uint32_t vrstaRezalnika, const std::int64_t* najvecPovedi,
                                   const T_DoLoCeNiRaZrEz* const* razrezi);

  LnAnalizaSL* m_pAnalizator = nullptr;
  // When set (a diagnostic tool's), the parser's description of every
  // clause appended to the result, in the result's clause order ("" for a
  // clause without one).
  std::vector<std::string>* m_pOpisiStavkov = nullptr;
};

// Creation: 0 and the open object, or a code and null (nothing left behind).
T_REZULTAT ZJTUstvariAnalizatorZaPar(const GUID& par, RZJTAnalizator** izhod);
T_REZULTAT ZJTUstvariZbirkoZaPar(const GUID& par, RZJTZbirka** izhod);
// For the Slovene pair.
T_REZULTAT ZJTUstvariAnalizator(RZJTAnalizator** izhod);
T_REZULTAT ZJTUstvariZbirko(RZJTZbirka** izhod);

// The open chain; each opens what its predecessor opens, then its own
// component. A failure closes the object (Zapri) and returns the code.
T_REZULTAT ZJTOdpriLeksikon(RZJTZbirka* objekt, const GUID& par);
T_REZULTAT ZJTOdpriRezalnik(RZJTRezalnik* objekt, const GUID& par);
T_REZULTAT ZJTOdpriOznacevalnik(RZJTOznacevalnik* objekt, const GUID& par);
T_REZULTAT ZJTOdpriAnalizo(RZJTAnalizator* objekt, const GUID& par);

// Zapri, then delete; null does nothing. 0.
T_REZULTAT ZJTSprosti(RZJTZbirka* objekt);
T_REZULTAT ZJTSprostiZbirko(RZJTZbirka* objekt);

// Settings; each returns 0.
T_REZULTAT ZJTNastaviNacin(RZJTNastavitve* objekt, std::uint32_t nacin);
T_REZULTAT ZJTPocistiMoznosti(RZJTNastavitve* objekt);
// With a callback: it receives the numbered events of the object's
// progress indicator, which becomes the record's current one; without: no
// current indicator.
T_REZULTAT ZJTNastaviNapredek(RZJTNastavitve* objekt, ZJTFunkcijaNapredka funkcija,
                              void* podatki);

// Result record: zeroed once, emptied before every analyse call (arrays
// kept), freed by its owner. Each returns 0.
T_REZULTAT ZJTUstvariRezultat(T_ZJTREZULTAT* rezultat);
T_REZULTAT ZJTPocistiRezultat(T_ZJTREZULTAT* rezultat);
T_REZULTAT ZJTSprostiRezultat(T_ZJTREZULTAT* rezultat);

// Analyses the input range (up to a NUL) chunk by chunk and appends to the
// result; at most the input's maximum of sentences in all (-1 no limit).
// The first negative code, ZJT_USTAVLJENO when a component stopped, else 0.
T_REZULTAT ZJTAnalizirajBesedilo(RZJTAnalizator* objekt, T_ZJTREZULTAT* rezultat,
                                 const T_ZJTVHOD* vhod);
T_REZULTAT ZJTAnaliziraj(RZJTAnalizator* objekt, T_ZJTREZULTAT* rezultat, const T_ZJTVHOD* vhod);

// Appends container A of one chunk (its tokens in characters after
// PopraviOdmike) and the sentence table to the result, positions moved by
// the chunk start. `zbirka` gives the tag texts for the "no analysis" flag
// (null: that step is skipped). 0, or ZJT_NAPAKA_POMNILNIK when an array
// cannot grow (the record then as before the call).
T_REZULTAT DodajRezultat(LnZbirka2SLSL* zbirka, std::uint64_t zacetek,
                         const LnPodatkiBesedila& podatki, const RDinTabela<T_INTERVAL>& povedi,
                         T_ZJTREZULTAT* rezultat);

// Compares two tags over at most 20 characters, a short tag read as if
// padded with NUL; '-' on either side matches anything. 0 when they agree,
// else -(i + 1) or i + 1 by the first difference at i.
int PrimerjajOznaki(const char* a, const char* b);

// The tag text of an offset: 0, or ZJT_NAPAKA_NI_OZNAKE when the lexicon has
// none or it is empty.
T_REZULTAT ZJTDajOznako(RZJTZbirka* objekt, std::uint32_t oznaka, const char** besedilo);

// ---------------------------------------------------------------------------
// Word services

inline constexpr std::size_t ZJT_DOLZINA_ZAPISA = 256;      // written forms, UTF-16 characters
inline constexpr std::size_t ZJT_DOLZINA_IZGOVORJAVE = 256; // pronunciations, bytes
inline constexpr std::size_t ZJT_NAJVEC_ANALIZ = 256;       // word-analysis records
inline constexpr std::size_t ZJT_DOLZINA_STEVNIKA = 4096;   // numeral word list, UTF-16 units

// The written form of an entry text (after its last '#'), decoded into the
// ZJT_DOLZINA_ZAPISA units of `izhod`: at most one unit less and always a
// NUL (a longer form is cut after whole characters); empty without '#'.
// ZJT_NAPAKA_NI_ZAPISA when the lexicon has no entry text for the id.
T_REZULTAT ZJTDajPisniZapis(RZJTZbirka* objekt, std::uint32_t besedilo, char16_t* izhod);
// The pronunciation (before the last '#'), at most ZJT_DOLZINA_IZGOVORJAVE
// bytes, NUL-terminated when shorter; empty without '#'.
// ZJT_NAPAKA_NI_IZGOVORJAVE without an entry text or with an empty
// pronunciation.
T_REZULTAT ZJTDajFonetskiZapis(RZJTZbirka* objekt, std::uint32_t besedilo, char* izhod);
// The inflected form of the entry for the tag: the 8-bit text (kept by the
// lexicon until its next call) and, when `analiza` is given, the analysis of
// the form (zeroed first, never with an array of further features; left
// zeroed when the lexicon gives none or its scratch records cannot be had).
// 0, ZJT_NAPAKA_NI_LEME or ZJT_NAPAKA_NI_OBLIKE; on an error `oblika` and
// `analiza` are left as they were.
T_REZULTAT TvoriObliko(RZJTZbirka* objekt, std::uint32_t geslo, std::uint32_t oznaka,
                       const char** oblika, T_LNANALIZABESEDE* analiza);
// The same, decoded into `izhod` as ZJTDajPisniZapis does.
T_REZULTAT ZJTTvoriObliko(RZJTZbirka* objekt, std::uint32_t geslo, std::uint32_t oznaka,
                          char16_t* izhod, T_LNANALIZABESEDE* analiza);
// The lemma of an analysis's entry `geslo` of the word (its text and
// length; a guessed entry makes its lemma from the word), decoded into the
// ZJT_DOLZINA_ZAPISA units of `izhod` as ZJTDajPisniZapis does:
// ZJT_NAPAKA_NI_LEME for no entry or an entry without a lemma.
T_REZULTAT ZJTDajLemo(RZJTZbirka* objekt, std::uint32_t geslo, const char16_t* beseda,
                      std::uint64_t dolzina, char16_t* izhod);
// Looks up lemma'+'tag: 0 and the entry and tag offset, or ZJT_NAPAKA_NI_LEME.
T_REZULTAT ZJTPoisciLemoOznako(RZJTZbirka* objekt, const char16_t* besedilo,
                               std::uint32_t* geslo, std::uint32_t* oznaka);
// Zeroes the ZJT_NAJVEC_ANALIZ records and fills them with the word's
// analyses, without further features; the look-up's result (0 when the
// word is unknown).
T_REZULTAT ZJTAnalizirajBesedo(RZJTZbirka* objekt, const char16_t* beseda, std::uint64_t dolzina,
                               T_LNANALIZABESEDE* izhod);
// Syllable division of a word of at most `dolzina` units (up to a NUL): bit
// 0 of a character's byte marks a division after it. -1 on failure.
std::int32_t DeliBesedilo(const char16_t* besedilo, BYTE* izhod, std::uint64_t dolzina);
std::int32_t ZJTDeliBesedilo(const char16_t* besedilo, BYTE* izhod, std::uint64_t dolzina);

// The words of a number in the form the tag asks for (its second character
// 'v' an ordinal; language/analysis/numeral_plan.h): the records (ZJT_NAJVEC_ANALIZ,
// zeroed first) hold the analyses of the generated forms, one for each form
// (a form the lexicon has no analysis for keeps its entry and the form's
// tag), the object's 8-bit buffer the forms, each NUL-terminated, and an
// empty one after the last (the string itself reads as the first form; the
// list runs on behind it within the buffer). Never fails: unknown words are
// left out. NAP_NEVELJAVEN_PARAMETER without an object or records.
T_REZULTAT TvoriStevnik(RZJTZbirka* objekt, std::int64_t stevilo, const char* oznaka,
                        T_LNANALIZABESEDE* analize);
// TvoriStevnik, then the forms decoded into the list (ZJT_DOLZINA_STEVNIKA
// units): each word NUL-terminated, an empty word after the last when there
// is room. A word that does not fit whole with its NUL is left out and the
// list ends before it.
T_REZULTAT TvoriStevnikSeznam(RZJTZbirka* objekt, std::int64_t stevilo, const char* oznaka,
                              T_LNANALIZABESEDE* analize, char16_t* seznam);
T_REZULTAT ZJTTvoriStevnik(RZJTZbirka* objekt, std::int64_t stevilo, const char* oznaka,
                           T_LNANALIZABESEDE* analize, char16_t* seznam);
