// The sentence analyser (parser): the third stage of the language library.
// It takes the tokenizer's container after the tagger has given every token
// its analyses, decides clause by clause which analyses survive, builds a
// phrase-structure description of each clause and writes clauses, kept
// analyses and descriptions into a second container.
//
// Class chain: LnAnaliza (the per-sentence driver's interface and the batch
// form) > LnAnaliza1 (the driver, working memory, rule primitives and every
// language-independent pass) > LnAnalizaSL (the Slovene rules and tables).
// Only LnAnalizaSL is constructed. The virtual operations are declared in
// the order the passes rely on; the rules call one another through them.
//
// Marks on an analysis while a sentence is parsed: bit 31 of the tag word
// rejected, bit 30 compatible with a found structure. Rules mark and never
// delete; the commit of a clause clears both.
//
// All working memory (about 27 MB) is allocated once by the constructor and
// reused for every sentence. One parser is used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/progress.h"
#include "base/result.h"
#include "language/common/analysis_record.h"
#include "language/common/analysis_settings.h"
#include "language/common/sgml.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/user_dictionaries.h"
#include "platform/types.h"

// The parser stopped because the progress indicator (or the search) asked
// it to: success with information, not an error.
inline constexpr T_REZULTAT LN_USTAVLJEN_ANALIZATOR = 0x00E00001;

// Parser modes of LnAnaliza::Analiziraj.
inline constexpr std::uint32_t LN_NACIN_VSE = 0;             // every pass
inline constexpr std::uint32_t LN_NACIN_SAMO_STAVKI = 1;     // segmentation and commit only
inline constexpr std::uint32_t LN_NACIN_BREZ_STAVCNIH = 2;   // no clause passes
inline constexpr std::uint32_t LN_NACIN_BREZ_ODVISNIKOV = 3; // no subordinate-clause pass

// The option word of the settings record (an index into `moznosti`) that
// keeps the subordinate-clause pass and the clause pass away from
// sentences and clauses of one token. Nothing in the system sets it.
inline constexpr std::size_t ZJT_MOZNOST_ENE_BESEDE = 0;

// Working memory.
inline constexpr std::int32_t LN_NAJVEC_STAVKOV = 100;      // clause records of a sentence
inline constexpr std::int32_t LN_CELA_POVED = 100;          // the record of the whole sentence
inline constexpr std::int32_t LN_ZAPISOV_STAVKOV = 101;
inline constexpr std::int32_t LN_NAJVEC_POLOZAJEV = 300;    // word positions of a clause
inline constexpr std::int32_t LN_NAJVEC_ENOT = 7000;
inline constexpr std::int32_t LN_NAJVEC_RAZCLEMB = 2000;
inline constexpr std::int32_t LN_ZACETNIH_FRAZ = 10000;
inline constexpr std::int32_t LN_RAST_FRAZ = 10000;
inline constexpr std::int32_t LN_ZACETNIH_ZNAKOV = 1000000;
inline constexpr std::int32_t LN_RAST_ZNAKOV = 2000000;
inline constexpr std::int32_t LN_ZACETNIH_STEVIL = 50000;
inline constexpr std::int32_t LN_RAST_STEVIL = 50000;
// Upper bounds of the phrase store and its pools. One sentence's phrase
// search stores at most 150 phrases per start position of at most 300
// positions, so these are never reached by sound data.
inline constexpr std::int32_t LN_NAJVEC_FRAZ = 1000000;
inline constexpr std::int32_t LN_NAJVEC_ZNAKOV = 256 * 1000000;
inline constexpr std::int32_t LN_NAJVEC_STEVIL = 64 * 1000000;

// Annotation texts (characters, the NUL included).
inline constexpr std::size_t LN_BESEDILO_STAVKA = 5000;
inline constexpr std::size_t LN_BESEDILO_FRAZE = 3000;
inline constexpr std::size_t LN_DRUGO_BESEDILO = 16;
inline constexpr std::size_t LN_UJEMANJE = 12;  // agreement letters

// Entries of the phrase index: per word position the phrases stored before
// that position's search, then these two.
inline constexpr std::int32_t LN_INDEKS_FRAZ_POLOZAJA = 300;  // phrases of the current position
inline constexpr std::int32_t LN_INDEKS_RAZCLEMB = 301;       // candidate count
inline constexpr std::int32_t LN_DOLZINA_INDEKSA_FRAZ = 302;

// Rule tables of the Slovene parser.
inline constexpr std::int32_t LN_BESED_TABELE = 55;
inline constexpr std::int32_t LN_NAJVEC_UTEZI = 100;

// Bounds of the lists the word rules collect: case letters of a word's
// prepositions, agreement triples of a word, the extra values of a word in
// the adjective-noun link and the relations read of one extra value.
inline constexpr std::size_t LN_NAJVEC_SKLONOV = 199;
inline constexpr std::size_t LN_NAJVEC_TROJIC = 200;
inline constexpr std::size_t LN_NAJVEC_POMENOV = 200;
inline constexpr std::int32_t LN_NAJVEC_RELACIJ = 100;
// The most bytes of a punctuation token that segmentation looks at.
inline constexpr std::int32_t LN_NAJDALJSE_LOCILO = 511;
// Header value of the lexicon that a dissolved multi-word analysis's parts
// take as their extra value when they have none.
inline constexpr std::int32_t LN_GLAVA_PRIVZETI_POMEN = 29;

// Clause status (T_STAVEK::stanje).
inline constexpr std::int32_t LN_STAVEK_NAVADEN = 0;
inline constexpr std::int32_t LN_STAVEK_NEZNANA_BESEDA = 1;  // a word has no analysis
inline constexpr std::int32_t LN_STAVEK_LOCILA = 2;          // punctuation only

// Statistics the driver counts (read by nobody but tests).
enum LnStatistika : std::int32_t {
  LN_STAT_STAVKI = 0,        // clauses parsed
  LN_STAT_S_STRUKTURO,       // with at least one phrase structure
  LN_STAT_LOCILA,            // of punctuation only
  LN_STAT_NEZNANE,           // with a word without analyses
  LN_STAT_Z_ZAVRNITVAMI,     // with rejections
  LN_STAT_VEC_STRUKTUR,      // with more than one structure
  LN_STAT_ZAVRNITVE,         // rejections in all
  LN_STEVILO_STATISTIK
};

// One clause of the current sentence (records 0 to 99), or the whole
// sentence (record 100). Word indexes are relative to the sentence.
struct T_STAVEK {
  std::int32_t prvaBeseda;
  std::int32_t koncnaBeseda;      // after the last token
  std::int32_t zacetekZVeznikom;  // 1: cut off in front of a conjunction
  // Record 100: the first unit that starts at each word position.
  std::int32_t zacetekEnot[LN_NAJVEC_POLOZAJEV];
  std::int32_t rezerva[2];
  // The order arrays of the phrase-structure analysis: the unit taken at
  // each position and the word position of each step before reordering.
  std::int32_t izbranaEnota[LN_NAJVEC_POLOZAJEV];
  std::int32_t polozajPred[LN_NAJVEC_POLOZAJEV];
  // The government records a clause-level state has taken.
  T_LNVLADANJE okvirA;
  T_LNVLADANJE okvirB;
  char besedilo[LN_BESEDILO_STAVKA];  // shared annotation buffer
  char prejsnjeUjemanje[LN_UJEMANJE];
  std::int32_t stanje;            // LN_STAVEK_*
  std::int32_t steviloStruktur;
  std::int32_t steviloZavrnitev;
  std::int32_t opis;              // text offset in the output container; 0 none
};

// A candidate reading of one or more words: a pattern match or a unit that
// the phrase search builds.
struct T_ENOTA {
  std::int32_t zacetek;           // word index in the sentence
  std::int32_t steviloElementov;  // analyses it is made of (at most 300)
  std::int32_t steviloBesed;      // words spanned
  std::int32_t frazna;            // may start or continue a phrase
  std::int32_t zacetnaStavka;     // may open a clause that starts with a conjunction
  std::int32_t imaVladanje;       // 1: the government record below was found
  T_LNVLADANJE vladanje;
  std::int32_t zastaviceZnacilke;  // of the head analysis's first extra value
  // Three class letters, twelve agreement letters, then the attribute
  // letters (room for eight) up to a NUL.
  char razred[24];
  // Absolute index of the input analysis each element took; -1 for an
  // element that matched a word literally.
  std::int32_t analize[LN_NAJVEC_POLOZAJEV];
};

// State of the clause search, copied by value at every step.
struct T_STANJE_ANALIZE {
  std::int64_t tocke;          // running score
  std::uint8_t zveza;          // open construction; the reading ends only at 0, 0x04, 0x80, 0x84
  std::uint8_t vrstniRed;      // 0, 1 (verb first) or 2
  std::uint8_t crkaGlagola;
  std::uint8_t crkaOblike;
  std::uint16_t zastaviceStavka;
  std::uint8_t korakiZveze;    // members since the construction opened
  std::uint8_t odprteVloge;
  std::uint64_t dolzina;       // of the text in the clause's shared buffer
  char ujemanje[LN_UJEMANJE];
  char dodatneCrke[LN_UJEMANJE];
  std::uint8_t povratne;
  std::uint8_t povedkovne;
  std::uint8_t pomozniBajt;
  std::uint8_t zahteve;        // 0x01 subject, 0x02 PR4/PRD, 0x04 LYR, 0x08, 0x40, 0x80
  std::uint32_t deleznik;      // participle entry
  std::uint8_t vrstaPovedka;
  std::uint8_t vprasalnaCrka;
  std::uint8_t veznaCrka;
  std::uint8_t steviloClenov;
  std::uint8_t pravila[9];     // rule bytes 1 to 9
  std::uint8_t okvirKopiran;
  std::uint8_t zastavicaOkvirja;
  std::uint8_t zastaviceEnote;
  std::uint8_t stanjeStikala6;
  char prejsnjiOpis[10];
  // Set by the pattern rule, read by the clause scorer (in what was padding).
  std::uint8_t zaprtja;        // closure count of an object list
  std::uint8_t predmetneOznake;  // 0x01 a "POD" member taken, 0x02 a "PDL" member
  char oziralnaCrka;           // relative letter; no rule of this system sets it
  // 1: the verb's government has an optional infinitive or supine and
  // none has come: the roles it leaves open hold until one comes.
  std::uint8_t cakaObliko;
  char* besedilo;              // the clause's 5000-character buffer
  T_LNVLADANJE* okvirA;
  T_LNVLADANJE* okvirB;
};
static_assert(sizeof(T_STANJE_ANALIZE) == 112);

// State of the phrase search: 112 fixed bytes, then its own texts.
struct T_STANJE_ANALIZE_S {
  std::int64_t tocke;
  std::uint8_t skupina;         // group flags; 0x20 number or date mode
  std::uint8_t gnezdenje;       // prepositional levels opened
  std::uint8_t pridevniske;     // adjective flags
  std::uint8_t prislovne;       // adverb flags
  std::uint16_t samostalniske;  // noun flags
  std::int16_t oklepaji;        // nodes opened minus closed
  std::uint64_t dolzina;        // of `besedilo`
  std::uint64_t dolzinaDruge;   // of `drugoBesedilo`
  char ujemanje[LN_UJEMANJE];
  char datum[5];                // number mode, date kind, day, month, year
  char crkaLastnosti;
  char shranjenoUjemanje[LN_UJEMANJE];
  char zunanjeUjemanje[LN_UJEMANJE];
  std::uint64_t zacetekSkupine;
  std::int32_t zacetnaEnotaDatuma;
  std::uint8_t maskaRavni;
  std::uint8_t clenek;          // particle mark
  std::uint8_t koncano;         // 1 or 2: a number or date phrase is complete
  std::uint8_t vrsta;           // kind mark
  std::uint8_t vprasalna;       // "*" after an interrogative unit
  std::uint8_t sklon;           // case number 1 to 6
  std::uint8_t zaimek;
  std::uint8_t steviloPridevnikov;
  std::uint32_t cakajociVeznik;
  std::int32_t cakajocaEnota;
  alignas(8) char besedilo[LN_BESEDILO_FRAZE];
  char drugoBesedilo[LN_DRUGO_BESEDILO];
};
static_assert(offsetof(T_STANJE_ANALIZE_S, ujemanje) == 32);
static_assert(offsetof(T_STANJE_ANALIZE_S, besedilo) == 112);

// One candidate reading of a clause.
struct T_RAZCLEMBA {
  std::int32_t sprejeta;
  T_STANJE_ANALIZE stanje;      // at the end of the reading, text pointer cleared
  std::int32_t enote[LN_NAJVEC_POLOZAJEV];
  std::int32_t polozaji[LN_NAJVEC_POLOZAJEV];
  std::int64_t tocke;
  char besedilo[LN_BESEDILO_STAVKA];
};

// One stored phrase: a snapshot of a phrase state that the clause search
// offers to the pattern rule. Its units are `steviloEnot` entries of the
// number pool from `prvaEnota`; its text an offset in the character pool.
struct T_FRAZA {
  std::int32_t zacetek;        // position before reordering of the first step
  std::int32_t konec;          // the step after the last one
  std::int32_t utez;
  std::int32_t steviloEnot;
  std::int32_t prvaEnota;
  std::uint8_t skupina;
  std::uint8_t koncano;
  std::uint8_t pridevniske;
  std::uint8_t prislovne;
  std::uint16_t samostalniske;
  // The state's agreement, date letters, attribute letter and the two
  // letters after them.
  char ujemanje[20];
  char zunanjeUjemanje[LN_UJEMANJE];
  std::uint8_t gnezdenje;
  std::int64_t tocke;
  std::int16_t oklepaji;
  std::uint8_t vprasalna;
  std::uint8_t sklon;
  std::uint8_t vrsta;
  std::int32_t zacetnaEnotaDatuma;
  std::int32_t besedilo;       // character pool offset; 0 none
  char drugoBesedilo[LN_DRUGO_BESEDILO];
};
static_assert(sizeof(T_FRAZA) == 104);

// What the clause search carries from one clause to the next.
struct T_SHRANJENO_ISKANJE {
  char ujemanje[LN_UJEMANJE];
  char opis[16];
  char crka;  // "g" when the chosen reading held "LYR:("
};
static_assert(sizeof(T_SHRANJENO_ISKANJE) == 29);

// The clause scorer's copy of the members' text it last read, with what it
// found there. The search's next reading mostly shares the text's
// beginning (the members are appended depth first), so only the text after
// the common part is searched again.
inline constexpr int LN_ISKANE_OZNAKE_CLANOV = 5;
struct T_CLANI_OCENE {
  std::string besedilo;
  // The top-level nodes and the depth at the end of the text they were
  // found in; when the text has changed since, those before `vozliscaDo`
  // hold.
  // At first they are those of the empty text.
  std::vector<std::size_t> vozlisca;
  int globina = 0;
  // Nodes opened less closed (a ")" too many counts below 0) before each of
  // `vozlisca`, and at the end of the walk.
  std::vector<int> ravni;
  int ravnotezje = 0;
  bool vozliscaVeljajo = true;
  std::size_t vozliscaDo = 0;
  // Per searched label: its first place (npos none), and the length of
  // the text's beginning known to hold none when there is no place.
  std::size_t najdeno[LN_ISKANE_OZNAKE_CLANOV] = {std::string::npos, std::string::npos, std::string::npos,
                                                   std::string::npos, std::string::npos};
  std::size_t preverjeno[LN_ISKANE_OZNAKE_CLANOV] = {};
  // The work copy as the special-entry check of the members read it, with
  // each member's start, end and answer: a member that ends before the
  // next copy's first change reads the same.
  std::string delo;
  std::vector<std::size_t> zacetki, konci;
  std::vector<std::uint8_t> posebni;
};

// The scoring walk over a reading's text (`OceniRazclembo`) as it stood at
// a top-level node: where it was, its running values, and how far into the
// text what it had decided read (`doseg`; npos when a search ran to the
// end). The next reading mostly shares the beginning of the text; the walk
// goes on from the last such point whose reads lie inside the part shared.
struct T_TOCKA_OCENE {
  std::size_t i = 0;
  std::size_t doseg = 0;
  std::int64_t tocke = 0;  // of the walk alone
  std::int32_t d = 0, plus = -1, jedro = -1, stevilo = -1, argument = -1, besedArgumenta = 0;
  std::int32_t enic = 0, drugaOseba = 0, r = 0;
  bool listArgumenta = false, poOsebku = false, pdoa = false, pvdGse = false;
  bool dstZnan = false;    // the first "DST" was looked for
  std::size_t prviDST = 0;  // and found here (or at the text's end: none)
};
struct T_HOJA_OCENE {
  std::string besedilo;
  std::vector<T_TOCKA_OCENE> tocke;
  // What the walk reads besides the text.
  std::int32_t jezik = -2;
  std::int32_t brezOsebka = 0;
  std::uint8_t zastavica = 0;
};

// The Slovene parser's word table: lexicon entry ids of 55 lemma-and-tag
// keys, resolved once per process by the first Slovene construction. A key
// the lexicon lacks gives 0, which no rule matches.
extern const char* const KljuciBesedSL[LN_BESED_TABELE];
extern std::uint32_t TabelaBesedSL[LN_BESED_TABELE];

// The keys of the weighted entries, ended by a null: a leading "+" gives
// the sign -1, a key written twice in a row a strong weight.
extern const char* const TabelaUtezi[];

// The tag text of an analysis: 19 letters ("-" where the table's text ends
// early) and a NUL, so that rules may read any position.
struct LnOznaka {
  char crke[20];
  char operator[](std::size_t i) const { return crke[i]; }
  // 1 when the tag begins with the letters.
  bool Zacne(const char* predpona) const;
};

// Unifies the source's agreement letters into the target (12 letters each,
// "-" or NUL unset; letters 6 and 7 of the target, when set, stand against
// the source's 1 and 2). 1, or 0 on a conflict (the letters written before
// it stay).
std::int32_t ZdruziOznaki(char* cilj, const char* izvor);

// Closes the state's open construction.
std::int32_t ZakljuciZvezo(T_STANJE_ANALIZE* stanje);

struct T_UJEMANJE;

class LnAnaliza : public RSgml {
 public:
  explicit LnAnaliza(LnZbirka0* zbirka);
  ~LnAnaliza() override;

  // Parses the sentences of the tagged `vhod` (analyses marked while it
  // runs) into `izhod`: clauses, kept analyses (the chosen one first) and
  // descriptions. `najvec` sentences at most, -1 (any negative) all.
  // 0; LN_USTAVLJEN_ANALIZATOR when asked to stop; -1 when the output
  // cannot be had or a clause cannot be written.
  virtual T_REZULTAT Analiziraj(const char* besedilo, LnPodatkiBesedila* vhod,
                                LnPodatkiBesedila* izhod, std::int32_t najvec,
                                std::uint32_t nacin) = 0;
  // The batch form: item i reports progress in 100 i .. 100 i + 100 of the
  // current indicator; a null `najvec` means -1 for every item. Stops after
  // the first negative or stop result and returns it (0 for no items).
  virtual T_REZULTAT AnalizirajVec(std::int32_t stevilo, const char* const* besedila,
                                   LnPodatkiBesedila* const* vhodi,
                                   LnPodatkiBesedila* const* izhodi, const std::int32_t* najvec,
                                   std::uint32_t nacin);
  // 0 when usable, -1 when the working memory could not be had; no other
  // operation may be called then.
  virtual std::int32_t Stanje() const;

  // The progress indicator the parser reports to and polls: the batch's
  // while one runs, else the settings record's current one; null for none.
  RKazalnikNapredka* TrenutniNapredek() const;
  // The settings record the lexicon carries (may be null).
  const T_ZJTNASTAVITVE* Nastavitve() const;

  LnZbirka0* m_pZbirka;       // not owned
  std::int32_t m_Stanje = 0;

 protected:
  RKazalnikNapredka* m_pNapredekPaketa = nullptr;
};

class LnAnaliza1 : public LnAnaliza {
 public:
  explicit LnAnaliza1(LnZbirka0* zbirka);
  ~LnAnaliza1() override;

  T_REZULTAT Analiziraj(const char* besedilo, LnPodatkiBesedila* vhod, LnPodatkiBesedila* izhod,
                        std::int32_t najvec, std::uint32_t nacin) override;

  // Clause-level word rules over the current clause; called up to three
  // times by the clause pass. 0.
  virtual std::int32_t RazdvoumiStavek();
  // Rules on word w and w + 1 of the sentence (both words, not punctuation).
  virtual std::int32_t RazdvoumiPar(std::int32_t beseda);
  // Rules on words w, w + 1 and w + 2.
  virtual std::int32_t RazdvoumiTrojico(std::int32_t beseda);
  // Description of a clause by fixed verb patterns; 0, or -1 when the
  // description cannot be stored.
  virtual std::int32_t OpisiStavek(std::int32_t stavek);
  // Clause completion of a reading that reached its clause's end: 0
  // refused, 1 keep, 2 keep as a full reading.
  virtual std::int32_t DopolniStavek(T_STANJE_ANALIZE* stanje);
  // The completion with a given clause-node label ("(-STA" ... ":").
  virtual std::int32_t DopolniStavekZOznako(T_STANJE_ANALIZE* stanje, const char* oznaka);
  // The clause acceptance's shared test for a clause without a predicate:
  // 2 stored, 0 refused, -1 the test does not apply.
  std::int32_t SprejmiBrezPovedka(T_STANJE_ANALIZE* stanje);
  // The general acceptance: the clause-node label of the state's rule
  // bytes (OznakaStavka) handed to the clause scorer.
  std::int32_t SprejmiSplosno(T_STANJE_ANALIZE* stanje);
  // The eight agreement letters of one member ("-" unset): 1 for the
  // "VPRpt" and "VPRpr" members (letter 7 "t" or "r"), else what
  // BeriZnacilkeFraze answers (0 read, -1 cannot).
  std::int32_t DajZnacilkeSklopa(const char* besedilo, T_UJEMANJE* znacilke);
  // Phrase rule for one unit: 1 the phrase goes on, 0 refused.
  virtual std::int32_t DodajFrazniClen(std::int32_t enota, T_STANJE_ANALIZE_S* stanje);
  // Clause-level rule for one unit: 1 accepted, 0 refused.
  virtual std::int32_t DodajStavcniClen(std::int32_t enota, T_STANJE_ANALIZE* stanje);
  // The pattern rule: takes a stored phrase as one clause member and goes
  // on with the clause search from `konec`. The caller uses no result.
  virtual std::int32_t DodajVzorcniClen(std::int32_t stavek, std::int32_t konec,
                                        T_STANJE_ANALIZE* stanje, const T_FRAZA* fraza);
  // A numbered language switch; nonzero is on. 0 here.
  virtual std::int32_t JezikovnaLastnost(std::int32_t stikalo);
  // Weight of a lexicon entry from the weighted entries: 4000 for a doubled
  // key, 40 for a single one, -1 for a single "+" key, -4000 for a doubled
  // "+" key, 0 for none (and always for id 0).
  virtual std::int32_t UtezGesla(std::uint32_t geslo);

  // ---- rule primitives; word indexes are relative to m_PrvaBeseda ----

  // 1 when the token's text equals the literal without regard to case; a
  // literal beginning with "!" is compared without it, with case.
  std::int32_t JeBeseda(std::int32_t beseda, const char* besedilo) const;
  // Marks the word's analysis `analiza` (among its own) rejected unless
  // fewer than two of its analyses are not rejected.
  std::int32_t ZavrziAnalizo(std::int32_t beseda, std::int32_t analiza);
  // Marks rejected every analysis of the word with entry k of the word table.
  std::int32_t ZavrziGeslo(std::int32_t beseda, std::int32_t indeks);
  // Appends one leaf of unit `enota` to the annotation text `besedilo` of
  // capacity `kapaciteta` at `*polozaj` and lowers `*tocke`. Mode 0 writes
  // positions only, 1 and 2 also entry and tag parts (2 takes the unit's
  // last element when `element` is -1). `zacetnaEnota` (not -1) widens the
  // positions back to that unit's start; `filter` 1 keeps only the extra
  // values of kind "x"/"X". 0, or -1 when the buffer is too small (the
  // position then unchanged).
  std::int32_t DodajList(std::int32_t enota, char* besedilo, std::int64_t* tocke,
                         std::uint64_t* polozaj, std::uint64_t kapaciteta, std::int32_t nacin,
                         std::int32_t element, std::int32_t zacetnaEnota, std::int32_t filter);
  std::int32_t DodajList(std::int32_t enota, char* besedilo, T_STANJE_ANALIZE* stanje,
                         std::uint64_t* polozaj, std::uint64_t kapaciteta, std::int32_t nacin,
                         std::int32_t element, std::int32_t zacetnaEnota, std::int32_t filter) {
    return DodajList(enota, besedilo, &stanje->tocke, polozaj, kapaciteta, nacin, element,
                     zacetnaEnota, filter);
  }
  std::int32_t DodajList(std::int32_t enota, char* besedilo, T_STANJE_ANALIZE_S* stanje,
                         std::uint64_t* polozaj, std::uint64_t kapaciteta, std::int32_t nacin,
                         std::int32_t element, std::int32_t zacetnaEnota, std::int32_t filter) {
    return DodajList(enota, besedilo, &stanje->tocke, polozaj, kapaciteta, nacin, element,
                     zacetnaEnota, filter);
  }
  // Stores the phrase of clause `stavek` from step `prvi` to `konec` with
  // the state's snapshot and the weight. 0, or -1 when the store or a pool
  // cannot grow (nothing counted then).
  std::int32_t ShraniFrazo(std::int32_t stavek, std::int32_t prvi, std::int32_t konec,
                           const T_STANJE_ANALIZE_S* stanje, std::int32_t utez);

  // ---- the phrase-structure analysis (parser_structure.cpp,
  // parser_structure_choice.cpp) ----

  // Finds, scores and keeps the readings of clause `stavek` and writes the
  // chosen one back. Mode 0 a first clause, 1 a clause after one with a
  // chosen description, 2 only asks whether there is a reading (1 or 0).
  // Request bit 0 adds the "PR4"/"PRD" alternative, bit 1 the "LYR" one.
  // 0 (1 in mode 2), or -1 when the clause text cannot be stored.
  std::int32_t AnalizirajStrukturo(std::int32_t stavek, std::int32_t nacin, std::int32_t zahteve);
  // The clause search from position b with state s: 1 when a reading was
  // kept at the clause's end.
  std::int32_t IsciStavcneRazclembe(std::int32_t stavek, std::int32_t b, T_STANJE_ANALIZE* s);
  // The search's step from position b itself, without the record of dead
  // ends (IsciStavcneRazclembe looks there first).
  std::int32_t RazvijStavcneRazclembe(std::int32_t stavek, std::int32_t b, T_STANJE_ANALIZE* s);
  // The step from b through the record: a dead end met again is charged,
  // one walked for the first time is recorded.
  std::int32_t IsciMimoSlepih(std::int32_t stavek, std::int32_t b, T_STANJE_ANALIZE* s);
  // The phrase search of phrases starting at b, at position d; stores the
  // complete phrases it finds. 0.
  std::int32_t IsciFraze(std::int32_t stavek, std::int32_t b, std::int32_t d,
                         const T_STANJE_ANALIZE_S* s, std::int32_t predlogPrvi);
  // Request bits of clause `stavek` tried up to the clause before
  // `naslednji`: bit 0 the next clause looks like an object or relative
  // clause, bit 1 like a complement of saying or asking (or a quotation).
  std::int32_t ZahteveMeje(std::int32_t stavek, std::int32_t naslednji) const;
  // The score a finished reading's text adds to its completion score.
  std::int64_t OceniRazclembo(std::int32_t stavek, const char* besedilo, std::size_t n);
  // The word that opens the clause and may be a subordinating conjunction:
  // after the comma that opens it, or the sentence's first word when a
  // comma and another clause follow; else -1. Whether a reading takes it
  // as one.
  std::int32_t VeznikOdvisnika(std::int32_t stavek) const;
  static bool JeVeznikBranja(const char* besedilo, std::size_t n, std::int32_t beseda);

  // Counts a step of a search and polls the stop every 64 steps; false
  // when asked to stop (the counter is then past every limit).
  bool KorakIskanja(std::int32_t* koraki, std::int32_t* najvec);
  // The units of clause c at position p: [*od, *do_).
  void EnotePolozaja(const T_STAVEK& c, std::int32_t polozaj, std::int32_t* od, std::int32_t* do_) const;
  // 1 when the clause's last token is exactly `beseda`.
  bool ZadnjaBesedaJe(std::int32_t stavek, const char* beseda) const;

 private:
  std::int32_t IsciNaPolozaju(std::int32_t stavek, std::int32_t b, T_STANJE_ANALIZE* s);
  std::int32_t ZakljuciRazclembo(std::int32_t stavek, std::int32_t b, T_STANJE_ANALIZE* s);
  // Clears (pocisti) or checks the multi-word confirmations of the units
  // taken from the clause's start to `konec`; true when those units hold a
  // multi-word analysis at all.
  bool PotrditveRazclembe(const T_STAVEK& c, std::int32_t konec, bool pocisti, bool* nepotrjena);
  std::int32_t NadomestiPrislov(const T_STAVEK& c, std::int32_t d, std::int32_t u) const;
  void ZapisiIzbrano(const T_STAVEK& c, const T_RAZCLEMBA& r);
  void OznaciZdruzljive(const T_STAVEK& c, const T_RAZCLEMBA& r);

 public:
  // ---- multi-word patterns and the annotation text (parser_patterns.cpp,
  // parser_annotation.cpp) ----

  // Matches every pattern of the user dictionaries at word position p of
  // the sentence; the new units are sorted longest first. 0.
  std::int32_t PoisciVzorce(std::int32_t polozaj);
  // The recursive matcher: element e of pattern j at word w, with the
  // variables so far, for a match that began at s. 1 when this call
  // completed a unit.
  std::int32_t PrimerjajVzorec(std::int32_t beseda, std::int32_t vzorec, std::int32_t element,
                               const char* spremenljivke, std::int32_t zacetek);
  // Writes pattern j's name into `oznaka` (24 bytes) with every digit
  // replaced by its variable's letter ("-" unset). 0.
  std::int32_t NapolniOznakoEnote(std::int32_t vzorec, char* oznaka, const char* spremenljivke);
  // What PoisciVzorce tests of a pattern's first element before the walk
  // (entry, tag reference, the first two fixed template letters), read
  // once a sentence instead of at every word; patterns with equal tests
  // share one answer a word (`prvi` indexes m_PrviElementi; -1 a literal
  // element, always walked).
  struct T_PRVI_ELEMENT {
    std::int32_t geslo = 0, oznaka = -1;
    char crka0 = 0, crka1 = 0;
    bool operator==(const T_PRVI_ELEMENT&) const = default;
  };
  struct T_ZACETEK_VZORCA {
    T_PRVI_ELEMENT element;
    std::int32_t stevilo = 0;  // elements
    std::int32_t prvi = -1;
  };
  std::vector<T_ZACETEK_VZORCA> m_ZacetkiVzorcev;
  std::vector<T_PRVI_ELEMENT> m_PrviElementi;
  std::vector<std::int8_t> m_PrviOdgovori;  // per word: 1 once a test passed
  // The tests by what a word's analyses look them up with: those naming
  // an entry by it (sorted), the others in a list; each test's patterns
  // (ascending, from m_PrviVzorci[k] to m_PrviVzorci[k + 1] in
  // m_VzorciPrvih), and the patterns of a literal first element.
  std::vector<std::pair<std::uint32_t, std::int32_t>> m_PrviPoGeslu;
  std::vector<std::int32_t> m_PrviBrezGesla;
  std::vector<std::int32_t> m_PrviVzorci;
  std::vector<std::int32_t> m_VzorciPrvih;
  std::vector<std::int32_t> m_DobesedniVzorci;
  std::vector<std::int32_t> m_KandidatiVzorcev;  // per word
  // Set by AnalizirajOdvisnike while its units are found from a table
  // read for that sentence; PoisciVzorce reads the patterns itself else.
  bool m_ZacetkiVeljajo = false;
  void PreberiZacetkeVzorcev();
  // Marks confirmed the multi-word analyses under the node at `besedilo`
  // in the candidate being written.
  void PotrdiVecbesedne(const char* besedilo);
  // Whether a unit of the steps that confirmation walks (in the candidate
  // being written) holds a multi-word analysis it would mark.
  bool VecbesedneVKorakih() const;

  // ---- the entry check and the clause-node label (parser_entry_check.cpp) ----

  // Takes unit u's government record (analysis x its head) into the
  // state's active frame and weighs it against the roles the state holds:
  // 0 fits, 1 conflicts or a required companion is missing from the
  // clause, -1 the frame is taken or x has no extra value. The state is
  // changed also on 1; callers drop it then.
  std::int32_t PreveriGeslo(std::int32_t analiza, T_STANJE_ANALIZE* stanje, std::int32_t enota);
  // The clause-node label "(-STA" + 16 letters + ":" for the finished
  // state, handed to DopolniStavekZOznako; its answer, or 0 when no label
  // applies.
  std::int32_t OznakaStavka(T_STANJE_ANALIZE* stanje);
  // 1 when the unit stands for the companion's entry: a literal first
  // element, a government record of that entry, or a first analysis of it.
  bool PrisotenVStavku(const T_ENOTA& enota, std::uint32_t geslo) const;

  // ---- word rules the Slovene clause rules call ----

  // Keeps the word's readings in the cases of `skloni` (case letters up to
  // a NUL): when some reading fits them, the readings that do not are
  // rejected (keeping the last).
  std::int32_t ObdrziSklon(std::int32_t beseda, const char* skloni);
  // Agreement of word w with word w + 1, both ways, and their locative and
  // instrumental readings.
  std::int32_t UskladiSoseda(std::int32_t beseda);
  // The adjective-noun link of extra values: the best related pair of a
  // word's adjective and the next word's noun becomes the two words'
  // preferred extra values.
  std::int32_t PoveziPomene();

  // ---- passes of the per-sentence driver ----

  // First disambiguation pass over the current sentence. 0.
  std::int32_t Razdvoumi();
  // Cuts the current sentence into clause records; sets m_SteviloStavkov. 0.
  std::int32_t RazdeliStavke();
  // Slovene: a noun alone after a comma continues the list of the noun
  // before the comma in its case ("od izzivov, pomoči, sočutja").
  void SeznamVSklonu();
  // Subordinate-clause and phrase-structure pass of the current sentence. 0.
  std::int32_t AnalizirajOdvisnike();
  // Clause pass over the current clause (m_PrvaBeseda, m_SteviloBesed). 0.
  std::int32_t ObdelajStavek(std::int32_t stavek);
  // Commits the clause to the output container. 0, or -1.
  std::int32_t ZapisiStavek(std::int32_t stavek);

  // ---- helpers over the input container ----

  // Absolute token index of a word index, and whether it lies in the range.
  std::int32_t Zeton(std::int32_t beseda) const { return m_PrvaBeseda + beseda; }
  bool VObsegu(std::int32_t beseda) const;
  // The word's analyses (0 and null outside the range or without any).
  std::int32_t SteviloAnaliz(std::int32_t beseda) const;
  T_LNANALIZABESEDE* Analize(std::int32_t beseda) const;
  // 1 for a punctuation token.
  bool JeLocilo(std::int32_t beseda) const;
  // A word in the range that is not punctuation.
  bool JeNavadnaBeseda(std::int32_t beseda) const { return VObsegu(beseda) && !JeLocilo(beseda); }
  // The token's text in the chunk (not ended at the token) and its length
  // in bytes; null outside the range or without a text.
  const char* BesediloZetona(std::int32_t beseda, std::int32_t* dolzina) const;
  // The tag text of an analysis.
  LnOznaka OznakaAnalize(const T_LNANALIZABESEDE& analiza) const;
  // The phrase store's record i and a number pool entry.
  const T_FRAZA& Fraza(std::int32_t i) const { return m_pFraze[i]; }

  // ---- the parser object ----
  const char* m_pBesedilo = nullptr;          // the chunk's 8-bit text, not owned
  LnPodatkiBesedila* m_pVhod = nullptr;       // not owned
  LnPodatkiBesedila* m_pIzhod = nullptr;      // not owned
  std::int32_t m_Poved = 0;
  std::int32_t m_PrvaBeseda = 0;              // absolute token index
  std::int32_t m_SteviloBesed = 0;
  T_STAVEK* m_pStavki = nullptr;              // LN_ZAPISOV_STAVKOV
  T_ENOTA* m_pEnote = nullptr;                // LN_NAJVEC_ENOT
  std::int32_t m_SteviloFraz = 0;
  T_FRAZA* m_pFraze = nullptr;
  std::int32_t m_KapacitetaFraz = 0;
  std::int32_t m_NajvecFrazDoslej = 0;
  char* m_pZnaki = nullptr;                   // byte 0 is NUL: offset 0 is no text
  std::int32_t m_KapacitetaZnakov = 0;
  std::int32_t m_UporabljenoZnakov = 0;
  std::int32_t* m_pStevila = nullptr;
  std::int32_t m_KapacitetaStevil = 0;
  std::int32_t m_UporabljenoStevil = 0;
  std::int32_t m_IndeksFraz[LN_DOLZINA_INDEKSA_FRAZ] = {};
  T_RAZCLEMBA* m_pRazclembe = nullptr;        // LN_NAJVEC_RAZCLEMB
  std::int32_t m_SteviloDvojk = 0;            // readings answered with 2
  // Set by the completion while its reading's steps up to its end hold no
  // multi-word analysis: the confirmation checks the later steps first.
  bool m_BrezVecbesednih = false;
  // Per unit, made at the start of each clause search (the units do not
  // change while it runs): its span, and whether one of its analyses spans
  // several words (only those can be multi-word analyses to confirm). The
  // completions walk the reading's steps by these instead of the records.
  std::vector<std::int32_t> m_RazponEnot;
  std::vector<std::uint8_t> m_VecbesedneEnot;
  bool m_VecbesedneVIskanju = false;  // any unit of the search has one
  // The stored phrases of each unit's position whose first unit it is, as
  // a list in the store's order: the first, and each one's next (-1 ends).
  std::vector<std::int32_t> m_PrvaFrazaEnote;
  std::vector<std::int32_t> m_NaslednjaFraza;
  std::vector<std::int32_t> m_ZadnjaFrazaEnote;  // while the lists are made
  bool m_ZnaneEnote = false;
  void PreberiEnote();
  bool LahkoVecbesedna(std::int32_t e) const {
    return !m_ZnaneEnote || m_VecbesedneEnot[static_cast<std::size_t>(e)] != 0;
  }
  std::int32_t RazponEnote(std::int32_t e) const {
    if (m_ZnaneEnote) return m_RazponEnot[static_cast<std::size_t>(e)];
    return m_pEnote[e].steviloBesed > 0 ? m_pEnote[e].steviloBesed : 1;
  }
  std::int32_t m_SteviloStavkov = 0;
  std::int32_t m_TrenutniStavek = 0;
  std::int32_t m_SteviloEnot = 0;
  std::int32_t m_SteviloVzorcev = 0;
  const T_LNVZORECAN* m_pVzorci = nullptr;    // not owned
  std::int32_t m_KorakiFraz = 0;
  std::int32_t m_NajvecKorakovFraz = 0;
  // The phrase search's working copy of a state, one per position: a
  // level of the search works at one position, deeper levels at later
  // ones. Made on first use and kept, so no level allocates.
  std::unique_ptr<T_STANJE_ANALIZE_S> m_StanjaFraz[LN_NAJVEC_POLOZAJEV];
  // The tag texts read so far, by table slot (a slot once filled keeps its
  // tag while the lexicon is loaded): the rules read the tags of the same
  // analyses again and again. Made on first use.
  mutable std::unique_ptr<LnOznaka[]> m_PrebraneOznake;
  // The clause scorer's work copy of a reading and its top-level nodes,
  // kept so that a completion allocates nothing once they have grown.
  std::string m_DeloOcene;
  std::vector<std::size_t> m_VozliscaOcene;
  T_CLANI_OCENE m_ClaniOcene;
  // The sense scoring's key for this parser's readings (OceniPomene): no
  // other parser has it.
  std::uint64_t m_KljucPomenov = 0;
  T_HOJA_OCENE m_HojaOcene;
  // The pattern rule's senses of a stored prepositional phrase grouped by
  // kind, by phrase index, with the phrase text they were read from: the
  // search offers the same phrase to many readings.
  struct T_SMISLI_FRAZE {
    std::string besedilo;
    std::int32_t zacetek = -1;  // offset of the list in the text, -1 none
    std::int32_t ostanek = 0;   // offset of the text after the list
    std::vector<std::pair<char, std::string>> skupine;
  };
  std::vector<T_SMISLI_FRAZE> m_SmisliFraz;
  void PreberiSmisle(const char* t, std::size_t dolzina, T_SMISLI_FRAZE* smisli) const;
  std::int32_t m_KorakiStavkov = 0;
  std::int32_t m_NajvecKorakovStavkov = 0;
  // The clause search's dead ends (parser_structure.cpp): the steps from a
  // position and state that reached no completion and touched nothing a
  // later step reads but the units chosen, so that an equal position and
  // state met again in the same search is charged those steps instead of
  // walked. A table by hash (an entry counts in the search of its
  // generation only) and the units each dead end chose last.
  struct T_SLEPA_POT {
    std::uint64_t hash = 0;
    std::uint32_t rod = 0;  // the search it belongs to; 0 none
    std::int32_t b = 0;
    std::int32_t koraki = 0;
    std::uint32_t prvaEnota = 0;  // its units in m_SlepeEnote
    std::uint32_t enot = 0;
    std::uint64_t stanje[12];  // as KljucSlepe makes it: kBesedKljucaSlepe words
  };
  static constexpr std::size_t kBesedKljucaSlepe = sizeof(T_SLEPA_POT::stanje) / 8;
  struct T_ENOTA_SLEPE {
    std::int32_t polozaj;
    std::int32_t enota;
  };
  std::vector<T_SLEPA_POT> m_SlepePoti;
  std::vector<T_ENOTA_SLEPE> m_SlepeEnote;
  std::uint32_t m_RodIskanja = 0;
  std::int32_t m_SlepihPoti = 0;       // entries of this generation
  bool m_VIskanju = false;             // a clause search runs
  bool m_ZapomniSlepe = true;          // false: every step walked (to compare)
  // The record is looked at from this step of a search on: most searches
  // end within 1024 steps, and the record would cost them more than it saves.
  std::int32_t m_SlepeOdKoraka = 1024;
  // Counts what makes the steps from a position depend on more than its
  // state: a completion (ZakljuciRazclembo), a verb's frame taken (its
  // government written into the clause's frame and the units before it
  // read, PreveriGeslo and the frame rules).
  std::uint32_t m_OdvisnaIskanja = 0;
  // When each position's chosen unit was last written (a running count),
  // and the furthest position written, for the units a dead end chose.
  std::uint32_t m_ZigiEnot[LN_NAJVEC_POLOZAJEV] = {};
  std::uint32_t m_ZapisovEnot = 0;
  std::int32_t m_NajdljeEnota = -1;
  void IzberiEnoto(T_STAVEK& c, std::int32_t polozaj, std::int32_t enota) {
    c.izbranaEnota[polozaj] = enota;
    m_ZigiEnot[polozaj] = ++m_ZapisovEnot;
    if (polozaj > m_NajdljeEnota) m_NajdljeEnota = polozaj;
  }
  const T_SLEPA_POT* NajdiSlepo(std::uint64_t hash, std::int32_t b, const std::uint64_t* kljuc) const;
  void ShraniSlepo(const T_STAVEK& c, std::uint64_t hash, std::int32_t b, const std::uint64_t* kljuc,
                   std::int32_t koraki, std::uint32_t zig);
  bool PonoviSlepo(T_STAVEK& c, const T_SLEPA_POT& pot);
  std::int32_t m_MejaIskanja = 0;
  T_SHRANJENO_ISKANJE m_ShranjenoIskanje = {};
  std::int32_t m_Ustavljeno = 0;              // set by the searches when asked to stop
  std::int32_t m_Statistika[LN_STEVILO_STATISTIK] = {};
  DWORD m_OznakeStevil[5] = {};               // K----a Kv---a Kgmmir Kvzeir Kvzetr
  std::uint32_t m_GeslaZaimkov[3] = {};       // jaz, ti, on
  std::int32_t m_Zavrnitve = 0;               // rejection counter
  std::int32_t m_ZacetekIskanja = 0;
  std::int32_t m_SteviloUtezi = 0;
  std::uint32_t m_GeslaUtezi[LN_NAJVEC_UTEZI] = {};
  std::int32_t m_PredznakiUtezi[LN_NAJVEC_UTEZI] = {};
  // The weights by entry, sorted, as UtezGesla's rule gives them from the
  // two arrays above (read once, when the constructor has filled them).
  std::vector<std::pair<std::uint32_t, std::int32_t>> m_UtezPoGeslu;
  void PripraviUtezi();
  std::uint8_t m_ZastavicaStrukture = 0;
};

class LnAnalizaSL : public LnAnaliza1 {
 public:
  // The caller checks Stanje() and destroys an object whose status is not 0.
  explicit LnAnalizaSL(LnZbirka0* zbirka);
  ~LnAnalizaSL() override;

  std::int32_t RazdvoumiStavek() override;
  std::int32_t RazdvoumiPar(std::int32_t beseda) override;
  std::int32_t RazdvoumiTrojico(std::int32_t beseda) override;
  std::int32_t OpisiStavek(std::int32_t stavek) override;
  std::int32_t DopolniStavek(T_STANJE_ANALIZE* stanje) override;
  std::int32_t JezikovnaLastnost(std::int32_t stikalo) override;

  // 1 when an analysis of the word that is not rejected has exactly this
  // tag word.
  std::int32_t ImaOznako(std::int32_t beseda, DWORD oznaka) const;
  // 1 when an analysis of the word that is not rejected fits one of the
  // number tags (m_OznakeStevil): each of the tag's letters other than "-"
  // is the analysis's letter there, and a kind left open ("K----a") is that
  // of a cardinal ("g" or "-"), so the tagger's lists for numbers in digits
  // ("Kgmeia----mr", "Kvzeta", ...) count.
  std::int32_t ImaStevilo(std::int32_t beseda, DWORD oznaka) const;
  // Marks rejected every analysis of the word whose tag word is the tag of
  // the text (filled out with "-"; added to the tag table when missing).
  std::int32_t ZavrziOznako(std::int32_t beseda, const char* oznaka);

 private:
  // Pair rules of our own: a general adverb that is also an adjective is
  // the adverb before an adjective or adverb ("zelo dobro"); "kot" (the
  // word at the index) is the conjunction after a comparative, "tako",
  // "več", "manj", "bolj", before an adverb, and before a noun phrase in
  // the case of a word before it ("Dela kot učitelj").
  void PrislovPredPridevnikom(std::int32_t beseda);
  void VeznikKot(std::int32_t beseda);
  // Whether "kot" (at the index, before "med") is the object of the verb
  // right before it: a main verb (or its participle and the auxiliary)
  // whose government takes an accusative or is not recorded, and "med"
  // with two things after it ("Izmerite kot med obema stranicama").
  bool PredmetPredMed(std::int32_t beseda);
  // The sentence's first word, whose capital says nothing: a word that is
  // both an ordinary word and a proper entry ("Nato", "Most") loses its
  // proper entries, unless a capitalised name follows it ("Rok Novak").
  void PrvaBesedaPovedi(std::int32_t beseda);
  // A one-letter capital that opens the sentence ("V vasi") is the
  // preposition where the next word may be in a case it governs.
  void PredlogNaZacetku(std::int32_t beseda);
  // In each stretch whose finite verb is in the first or second person
  // (and no copula), a noun read as nominative and accusative loses the
  // nominative: such a verb takes no noun subject.
  void ObjektObOsebi();
  // 1 when a government record of an entry of the word's verb readings
  // takes a nominative complement ("postati", "imenovati").
  bool ImaImenovalniskoDopolnilo(std::int32_t beseda);
};
