// The tagger: the second analysis stage. It gives every token that the
// tokenizer wrote into a text-data container its possible analyses (entry,
// tag, tokens spanned): from the lexicon, and for what the lexicon does not
// know from pre-marked spans, token kinds, numbers in digits, initials,
// Roman ordinals, rewrite rules for unknown Slovene forms, spelling
// variants, guesses by endings and English fallbacks. It also splits
// contracted words into tokens and joins a date written as three number
// tokens.
//
// Analyses the tagger makes itself have entry 0, one token, no text and no
// features; position 18 of their tags marks how they were derived ("x"
// unknown material, "l", "s", "n", "u" rewrite rules, "y", "Y" spelling
// variants).
//
// A tagger belongs to one analysis object and is used by one thread at a
// time. The lexicon is not owned and must outlive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/result.h"
#include "language/common/analysis_record.h"
#include "language/common/sgml.h"
#include "platform/types.h"

class LnPodatkiBesedila;
class LnSeznamPodobnihBesed;
class RKazalnikNapredka;
class LnZbirka;
struct T_DoLoCeNiRaZrEz;
struct T_ZJTNASTAVITVE;

// Not an error: the progress indicator asked the run to stop.
inline constexpr T_REZULTAT LN_USTAVLJEN_OZNACEVALNIK = Rezultat(0x00B00001);

// A token this long or longer gets no analyses at all.
inline constexpr std::int32_t LN_NAJDALJSI_ZETON = 1024;
// A word this long or longer gets no lexicon analysis.
inline constexpr std::int32_t LN_NAJDALJSA_ANALIZIRANA_BESEDA = 100;

// The tags every tagger resolves when it is made, in this order.
inline constexpr std::size_t LN_OZNAK_OZNACEVALNIKA = 51;
extern const char* const LnOznakeOznacevalnika[LN_OZNAK_OZNACEVALNIKA];

class LnOznacevalnik : public RSgml {
 public:
  ~LnOznacevalnik() override;

  // Tags one container that the tokenizer filled from `besedilo` (with the
  // span table it was given, or null). Empties the container's analyses and
  // fills them anew; may add tokens (contraction splits). 0, or
  // LN_USTAVLJEN_OZNACEVALNIK when stopped (the tokens done keep their
  // analyses); NAP_NEVELJAVEN_PARAMETER for a null container or a tagger
  // that is not ready.
  virtual T_REZULTAT Oznaci(LnPodatkiBesedila* podatki, const char* besedilo,
                            const T_DoLoCeNiRaZrEz* razrezi) = 0;

  // Tags a batch; item i reports into 100 i to 100 i + 100 of the current
  // indicator's range. Stops after the first negative result or a stop and
  // returns the last result (0 for no items). A null array of span tables
  // gives every item none.
  virtual T_REZULTAT OznaciVec(std::int32_t stevilo, LnPodatkiBesedila* const* podatki,
                               const char* const* besedila, const T_DoLoCeNiRaZrEz* const* razrezi);

  // 0 when the tagger is ready.
  virtual std::int32_t Stanje() const;

 protected:
  explicit LnOznacevalnik(LnZbirka* zbirka);

  // The indicator a run reports to: the batch's sub-range indicator while a
  // batch runs, else the current one of the lexicon's settings record; null
  // for none.
  RKazalnikNapredka* Napredek() const;

  LnZbirka* m_Zbirka;
  std::int32_t m_Stanje;
  // Taken from the lexicon when it keeps them (LnZbirka0); a lexicon that
  // does not is Slovene and has no settings.
  const T_ZJTNASTAVITVE* m_Nastavitve = nullptr;
  std::int32_t m_Jezik = 0;

 private:
  RKazalnikNapredka* m_pNapredekSerije = nullptr;
};

class LnOznacevalnik1 : public LnOznacevalnik {
 public:
  // Indexes into the resolved tags (LnOznakeOznacevalnika).
  enum : std::size_t {
    kStevilo = 0,           // "Kg---a"
    kGlavniEna = 1,         // "Kg-e-a"
    kGlavniVec = 2,         // "Kg-m-a"
    kVrstilni = 3,          // "Kv---a"
    kRimski = 4,            // "Kv---r"
    kKrat = 5,              // "Rro"
    kNeznanaZacetnica = 6,  // "Ox"
    kZacetnicaImena = 7,    // "Oi"
    kZacetnicaPriimka = 8,  // "Om"
    kDatum = 9,             // "Od"
    kCas = 10,              // "Or"
    kMehkiSoglasnik = 11,   // three groups of six: the tags of rules 2 and 3, as found, "l", "s"
    kVelikeCrke = 29,       // six tags of an unknown word in capitals
    kPravilaN = 35,         // rules 5, 6, 7, 18, 19: pairs of tag and its "n" form
    kDenar = 49,            // "Oo": an amount with its currency sign
    kTelefon = 50,          // "Ot": a telephone number
  };

  explicit LnOznacevalnik1(LnZbirka* zbirka);
  ~LnOznacevalnik1() override;

  T_REZULTAT Oznaci(LnPodatkiBesedila* podatki, const char* besedilo,
                    const T_DoLoCeNiRaZrEz* razrezi) override;

  // All analyses of one word form (NUL-terminated entity text) into at most
  // `prostor` records; with `kandidat` set the lexicon alone. The number
  // written, or -1 when prostor is not above 0.
  virtual std::int32_t AnalizirajBesedo(const char* beseda, T_LNANALIZABESEDE* izhod,
                                        std::int32_t prostor, std::int32_t kandidat);

  // Analyses that begin at token `beseda` and span several tokens
  // (expressions of the lexicon, else a date of three tokens), written at
  // the free end of the container's analysis array (not counted). Returns
  // how many.
  virtual std::int32_t ZdruziDatum(std::int32_t beseda, LnPodatkiBesedila* podatki,
                                   const char* besedilo);

  // The analyses of a cardinal or an ordinal written in digits whose last
  // digit is at byte n - 1 of the text, appended at *indeks (advanced).
  // 1 when the output is full after the append, else 0.
  virtual std::int32_t OznakeGlavnegaStevnika(const char* besedilo, T_LNANALIZABESEDE* izhod,
                                              std::int32_t prostor, std::int32_t n,
                                              std::int32_t* indeks);
  virtual std::int32_t OznakeVrstilnegaStevnika(const char* besedilo, T_LNANALIZABESEDE* izhod,
                                                std::int32_t prostor, std::int32_t n,
                                                std::int32_t* indeks);

  DWORD Oznaka(std::size_t i) const { return i < LN_OZNAK_OZNACEVALNIKA ? m_Oznake[i] : 0; }

 protected:
  // Appends one analysis of the tagger's own per tag, as far as there is
  // room; 1 when the output is full afterwards.
  static std::int32_t DodajSeznam(const DWORD* oznake, std::size_t stevilo,
                                  T_LNANALIZABESEDE* izhod, std::int32_t prostor,
                                  std::int32_t* indeks);

  // The tag's 19 characters and a NUL, "-" where the table's text ends.
  void BesediloOznake(DWORD oznaka, char* besedilo);

  DWORD m_Oznake[LN_OZNAK_OZNACEVALNIKA] = {};
  // Separators of numbers written in digits.
  char m_DecimalnoLocilo = ',';
  char m_LociloTisocic = '.';

 private:
  struct Izhod;
  enum class Pravilo { NiPravila, Dodano, Polno };

  // Step by step through one token; returns the tokens a split added.
  std::int32_t OznaciZeton(LnPodatkiBesedila* p, const char* besedilo, std::size_t dolzina,
                           const T_DoLoCeNiRaZrEz* razrezi, std::int32_t v,
                           std::unique_ptr<LnSeznamPodobnihBesed>* seznam);
  std::int32_t Variante(const char* beseda, std::int32_t y, bool zacetekStavka,
                        T_LNANALIZABESEDE* izhod, std::int32_t prostor,
                        std::unique_ptr<LnSeznamPodobnihBesed>* seznam, std::int32_t skrcenk);
  std::int32_t RazcleniSkrcenko(LnPodatkiBesedila* p, std::int32_t v, const char* beseda);
  Pravilo Stevila(const char* beseda, Izhod& o);
  std::int32_t PrepisnaPravila(const char* beseda, T_LNANALIZABESEDE* izhod, std::int32_t prostor,
                               std::size_t* dolzina);

  // Tags of the token kinds and of the English fallback.
  DWORD m_OznakeVrst[8] = {};
  DWORD m_AngleskeOznake[3] = {};
  // The text of the current run and its length, so that ZdruziDatum need
  // not measure it for every token.
  const char* m_Besedilo = nullptr;
  std::size_t m_DolzinaBesedila = 0;
  // The lists of similar words, made at the first word that asks for
  // spelling variants and kept: made afresh for every run, their 400 kB
  // cost more than tagging a short text.
  std::unique_ptr<LnSeznamPodobnihBesed> m_Seznam;
};

// The Slovene tagger: numbers in digits agree in number with the noun after
// them, so cardinals and ordinals get the tag lists of every gender, number
// and case they may have.
class LnOznacevalnikSL : public LnOznacevalnik1 {
 public:
  explicit LnOznacevalnikSL(LnZbirka* zbirka);
  ~LnOznacevalnikSL() override;

  std::int32_t OznakeGlavnegaStevnika(const char* besedilo, T_LNANALIZABESEDE* izhod,
                                      std::int32_t prostor, std::int32_t n,
                                      std::int32_t* indeks) override;
  std::int32_t OznakeVrstilnegaStevnika(const char* besedilo, T_LNANALIZABESEDE* izhod,
                                        std::int32_t prostor, std::int32_t n,
                                        std::int32_t* indeks) override;

  static constexpr std::size_t kGlavnih = 18;
  static constexpr std::size_t kVrstilnih = 56;
  // The lists, each ended by a null: singular, dual, plural, five and more;
  // ordinals.
  static const char* const kEdnina[kGlavnih + 1];
  static const char* const kDvojina[kGlavnih + 1];
  static const char* const kMnozina[kGlavnih + 1];
  static const char* const kPetInVec[kGlavnih + 1];
  static const char* const kVrstilni[kVrstilnih + 1];

 private:
  DWORD m_Ednina[kGlavnih] = {};
  DWORD m_Dvojina[kGlavnih] = {};
  DWORD m_Mnozina[kGlavnih] = {};
  DWORD m_PetInVec[kGlavnih] = {};
  DWORD m_VrstilniOznake[kVrstilnih] = {};
};

// Taggers of the other source languages. The system makes only the Slovene
// one; these keep the base rules (the German one its own ordinal list).
class LnOznacevalnikEN : public LnOznacevalnik1 {
 public:
  explicit LnOznacevalnikEN(LnZbirka* zbirka);
  ~LnOznacevalnikEN() override;
};

class LnOznacevalnikDE : public LnOznacevalnik1 {
 public:
  explicit LnOznacevalnikDE(LnZbirka* zbirka);
  ~LnOznacevalnikDE() override;

  std::int32_t OznakeVrstilnegaStevnika(const char* besedilo, T_LNANALIZABESEDE* izhod,
                                        std::int32_t prostor, std::int32_t n,
                                        std::int32_t* indeks) override;

  static constexpr std::size_t kVrstilnih = 32;
  static const char* const kVrstilni[kVrstilnih + 1];

 private:
  DWORD m_VrstilniOznake[kVrstilnih] = {};
};

class LnOznacevalnikFR : public LnOznacevalnik1 {
 public:
  explicit LnOznacevalnikFR(LnZbirka* zbirka);
  ~LnOznacevalnikFR() override;
};

class LnOznacevalnikSQ : public LnOznacevalnik1 {
 public:
  explicit LnOznacevalnikSQ(LnZbirka* zbirka);
  ~LnOznacevalnikSQ() override;
};
