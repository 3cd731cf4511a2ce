// The text-data container: one analysed piece of the library's 8-bit text
// (code page 1250 with SGML entities) as it passes from the tokenizer to the
// tagger, the parser and the result writer.
//
// Every field is a flat array of 32-bit integers indexed by position, and
// records refer to one another by index (sentence to clause, clause to
// token, token to analysis) and to texts by byte offset into the text pool,
// so growth is a plain reallocation that invalidates no reference. Writers
// fill a record in place at the index equal to its level's count and then
// call DodajBesedo, DodajStavek or DodajPoved; readers read the arrays
// directly. Nothing is locked: one thread uses a container at a time.
//
// All arrays come from the C heap and are owned by the container, together
// with the feature arrays of the analysis records in its analysis array.
#pragma once

#include <cstdint>

#include "base/result.h"
#include "language/common/analysis_record.h"
#include "language/common/result_codes.h"
#include "language/common/sgml.h"

// What every reset of the system asks for.
inline constexpr std::int32_t LN_ZMOGLJIVOST_POVEDI = 100;
inline constexpr std::int32_t LN_ZMOGLJIVOST_STAVKOV = 100;
inline constexpr std::int32_t LN_ZMOGLJIVOST_BESED = 2000;
inline constexpr std::int32_t LN_ZMOGLJIVOST_ANALIZ = 40000;
inline constexpr std::int32_t LN_ZMOGLJIVOST_BESEDILA = 50000;

// Steps of growth: the record arrays grow by 100 entries, the text pool by
// at least 10000 bytes.
inline constexpr std::int32_t LN_RAST_ZAPISOV = 100;
inline constexpr std::int32_t LN_RAST_BESEDILA = 10000;

class LnPodatkiBesedila : public RSgml {
 public:
  LnPodatkiBesedila() = default;
  ~LnPodatkiBesedila() override;

  // Resets the container for a new run with room for the given numbers of
  // sentences, clauses, tokens, analyses and text bytes; allocations whose
  // capacity is unchanged are kept. Every count becomes 0 and the text pool
  // holds the empty text at offset 0. LN_NAPAKA_POMNILNIK when an array
  // cannot be had: the container must then not be filled, and the next
  // reset allocates the missing arrays again.
  T_REZULTAT NastaviZmogljivosti(std::int32_t povedi, std::int32_t stavki, std::int32_t besede,
                                 std::int32_t analize, std::int32_t bajtov);

  // Appends a NUL-terminated string to the text pool and returns its offset;
  // -1 when the pool cannot grow (or the container was never reset). A null
  // string is the empty text at offset 0.
  std::int32_t DodajNiz(const char* niz);

  // Room for n more bytes in the text pool: 0 or LN_NAPAKA_POMNILNIK, the
  // pool then as it was.
  T_REZULTAT ZagotoviProstor(std::int64_t n);

  // Take the token, clause or sentence written at the index equal to the
  // count into the container and make room for the next one. A failed
  // growth (LN_NAPAKA_POMNILNIK) leaves the count as it was.
  T_REZULTAT DodajBesedo();
  T_REZULTAT DodajStavek();
  T_REZULTAT DodajPoved();

  // Resets this container for a copy of `izvor`'s sentences, clauses and
  // tokens (room for one more of each), its option word and its text pool.
  // The analyses are not copied: the copy starts with none, while its tokens
  // keep the source's analysis counts and first-analysis indices until the
  // parser rewrites them. 0, or -1 when the reset failed.
  std::int32_t Kopiraj(const LnPodatkiBesedila& izvor);

  // Turns the tokens' starts and lengths from bytes of `besedilo` (the
  // NUL-terminated 8-bit text that was cut) into characters of it: one byte,
  // or one whole entity. Returns 0.
  std::int32_t PopraviOdmike(const char* besedilo);

  // A writer that leaves records with feature arrays past the analysis
  // count (written but not counted) names the end of what it wrote, so that
  // the container still frees them. Counted records need no word: the
  // container frees the arrays of the records below the highest count it
  // has seen and of those named here, never walking the untouched rest of
  // its large analysis array.
  void ZabeleziAnalize(std::int32_t konec);

  // Option word of the tokenizer run that filled the container.
  std::uint32_t m_Moznosti = 0;

  // Text pool: NUL-terminated strings one after the other; byte 0 is NUL,
  // so offset 0 is no text.
  std::int32_t m_KapacitetaBesedila = 0;
  std::int32_t m_DolzinaBesedila = 0;
  char* m_Besedilo = nullptr;

  // Analyses; the analyses of one token are consecutive. This array never
  // grows: writers check the count against the capacity.
  std::int32_t m_KapacitetaAnaliz = 0;
  std::int32_t m_SteviloAnaliz = 0;
  T_LNANALIZABESEDE* m_Analize = nullptr;

  // Sentences.
  std::int32_t m_KapacitetaPovedi = 0;
  std::int32_t m_SteviloPovedi = 0;
  std::int32_t* m_PovedPrviStavek = nullptr;
  std::int32_t* m_PovedSteviloStavkov = nullptr;
  std::int32_t* m_PovedRazmerje = nullptr;  // text offset of how the clauses relate; 0 none

  // Clauses (in the tokenizer's container, one per sentence).
  std::int32_t m_KapacitetaStavkov = 0;
  std::int32_t m_SteviloStavkov = 0;
  std::int32_t* m_StavekPrvaBeseda = nullptr;
  std::int32_t* m_StavekSteviloBesed = nullptr;
  std::int32_t* m_StavekOpis = nullptr;  // text offset of the annotation; 0 none

  // Tokens.
  std::int32_t m_KapacitetaBesed = 0;
  std::int32_t m_SteviloBesed = 0;
  std::int32_t* m_BesedaZacetek = nullptr;  // byte position, characters after PopraviOdmike
  std::int32_t* m_BesedaDolzina = nullptr;  // bytes, characters after PopraviOdmike
  std::int32_t* m_BesedaLocilo = nullptr;   // 1 for a punctuation mark
  // 0 a word; >0 the tokenizer's recogniser kind; <0 ~index of a marked span.
  std::int32_t* m_BesedaVrsta = nullptr;
  std::int32_t* m_BesedaSteviloAnaliz = nullptr;
  std::int32_t* m_BesedaPrvaAnaliza = nullptr;
  std::int32_t* m_BesedaIzbranaAnaliza = nullptr;   // among the token's own analyses
  std::int32_t* m_BesedaPrednostnaVrednost = nullptr;  // 0 none

 private:
  T_REZULTAT PripraviAnalize(std::int32_t kapaciteta);
  void SprostiAnalize();
  std::int32_t VisinaAnaliz() const;

  // No record at or past this index (or the count) owns a feature array.
  std::int32_t m_VisinaAnaliz = 0;
  // Entries the arrays of each level hold; at least the capacity.
  std::int32_t m_ZasezenoPovedi = 0;
  std::int32_t m_ZasezenoStavkov = 0;
  std::int32_t m_ZasezenoBesed = 0;
};

// Siblings of the container's family that the system never fills; each
// owns its arrays (nine and seven) and frees them when destroyed.
class LnNapakeBesedila : public RSgml {
 public:
  LnNapakeBesedila() = default;
  ~LnNapakeBesedila() override;

  std::int32_t* m_Polja[9] = {};
};

class LnPrevodBesedila : public RSgml {
 public:
  LnPrevodBesedila() = default;
  ~LnPrevodBesedila() override;

  std::int32_t* m_Polja[7] = {};
};
