// The text normaliser: the first stage after the sentence analysis. It
// rewrites everything that letter rules cannot pronounce (numbers, Roman
// numerals, dates, times, addresses, telephone numbers, money, symbols,
// abbreviations) into plain words, deciding by each word's tag and by seven
// reading options. New words come from the language library's word
// services: numeral words, inflected entry texts ("lemma+tag") and phonetic
// transcriptions of letter names. What cannot be read is spelled.
//
// Generated elements go in before the element being read and are recorded
// in the working state; the element read is then removed, so the walk goes
// on with the element after it and never sees the new ones again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/pattern.h"
#include "base/pattern_addresses.h"
#include "base/pattern_dates.h"
#include "base/pattern_numbers.h"
#include "language/common/analysis_record.h"
#include "synthesis/model/elements.h"
#include "synthesis/model/symbol_classes.h"
#include "synthesis/stage/stage.h"

// Word lists by count, in the entry-text list form (strings each ended by
// a NUL, the list by an empty string): [0] one, [1] after a decimal amount,
// [2] two, [3] three and four, [4] five and more; the gender of a number
// that counts the thing. A null list says nothing.
struct T_LYRSEZNAMI {
  const char16_t* Seznam[5];
  char Spol;  // 'm', 'z' or 's'
};

// A part [Zacetek, Konec) of a token's text, as positions in the token;
// empty when Zacetek >= Konec.
struct T_LYRODSEK {
  std::uint64_t Zacetek = 0;
  std::uint64_t Konec = 0;
  bool Prazen() const { return Zacetek >= Konec; }
};

inline constexpr std::uint64_t LYR_BREZ_MEJE = UINT64_MAX;   // no limit for BeriCelo
inline constexpr std::uint64_t LYR_NI_VREDNOSTI = UINT64_MAX; // an output value not given

class RLyrStBesednik : public RLyrStopnjaZbr {
 public:
  using T_MASKA = RRegElMaskaP<char16_t>;
  using T_PRESLEDEK = RRegElPresledekP<char16_t>;

  RLyrStBesednik();
  ~RLyrStBesednik() override;

  // The base's, and nothing remembered from the sentence before.
  T_REZULTAT NastaviVhod(RLyrPoved* poved, RLyrObvestilnik* obvestilnik) override;
  // Punctuation, words and everything else, by kind (see the .cpp).
  T_REZULTAT ObdelajElement() override;

  // -------------------------------------------------------------------------
  // Reading options, non-zero = on. Written by the engine before each
  // request; the stage never reads the settings itself.
  BYTE BeriRimskaStevila = 1;
  BYTE BeriDatume = 1;
  BYTE BeriMesecePoimensko = 0;
  BYTE BeriUre = 1;
  BYTE BeriElNaslove = 1;
  BYTE BeriTelStevilke = 1;
  BYTE BeriMonetarneZapise = 1;

  // -------------------------------------------------------------------------
  // Operations that add words. Every range is in the request's text.

  // A pause: a punctuation element of class 1 with the text " ".
  T_REZULTAT DodajPremor(std::uint64_t zacetek, std::uint64_t konec);
  // The numeral words of a number in the form of a 19-character tag. A
  // negative result of the numeral service is returned and nothing added.
  T_REZULTAT DodajStevnik(std::uint64_t stevilo, const char* oznaka, std::uint64_t zacetek,
                          std::uint64_t konec);
  // One word per string of an entry-text list: "lemma+tag" an inflected
  // entry, anything else a phonetic transcription. The first failure ends
  // the list and is returned; the words before it stay.
  T_REZULTAT DodajBesedo(const char16_t* seznam, std::uint64_t zacetek, std::uint64_t konec);
  // The words of a symbol class (list [0]); nothing for class 255.
  T_REZULTAT BeriSimbol(std::int32_t razred, std::uint64_t zacetek, std::uint64_t konec);
  // The symbol class of a text, 0 to 64 or 255.
  static std::int32_t RazredLocila(const char16_t* besedilo, std::uint64_t stevilo) {
    return ::RazredLocila(besedilo, stevilo);
  }
  // As RazredLocila, and the minus sign U+2212 and the em dash U+2014,
  // which the table lacks, as the minus (56) and the dash (12).
  static std::int32_t RazredZnakov(const char16_t* besedilo, std::uint64_t stevilo);
  // The count lists and gender of a symbol class, null for none.
  static const T_LYRSEZNAMI* SeznamiRazreda(std::int32_t razred);
  // The count lists of a unit written out ("km", "°C") onto the digits
  // before it ("10km"), or null.
  static const T_LYRSEZNAMI* SeznamiEnote(const char16_t* besedilo, std::uint64_t stevilo);
  // The names of one character for spelling: its symbol class, its digit
  // or its letter; null for none.
  static const T_LYRSEZNAMI* ImeZnaka(char16_t znak);
  // Every entry text ("lemma+tag") the stage's own tables name: the symbol
  // classes' and the units' count lists, digit and letter names.
  static std::vector<std::u16string> BesedilaGesel();
  // The list of `seznami` for a count: value modulo 100 equal to 1 gives
  // [0], 2 gives [2], 3 and 4 give [3], anything else [4].
  static const char16_t* SeznamZaStevilo(const T_LYRSEZNAMI& seznami, std::uint64_t vrednost);
  // The words of a currency code that the text begins with (case is
  // ignored, over the code's length): the lists and the code's length, or
  // null.
  const T_LYRSEZNAMI* NajdiValuto(const char16_t* besedilo, std::uint64_t stevilo,
                                  std::uint64_t* dolzina) const;

  // -------------------------------------------------------------------------
  // Routing.

  // A punctuation element: a pause, or read aloud.
  T_REZULTAT ObdelajLocilo();
  // A word element, by its tag and the options.
  T_REZULTAT ObdelajBesedo();
  // A word tagged as special (date, time, address, telephone, money) to its
  // reader when its option is on; else it is spelled.
  T_REZULTAT BeriPosebno();

  // -------------------------------------------------------------------------
  // Spelling and mixed reading.

  // Whether capitals found as a lexicon word are said as a word ("NATO")
  // rather than spelled ("DDV").
  static bool JeIzgovorljivo(const char16_t* besedilo, std::uint64_t stevilo,
                             std::uint64_t najmanj = 4);
  // Whether a text ends in a consonant before m, n, l, r or j that is not
  // one of them ("-ZN", "-VN", "-ZM"), as no Slovene word ends.
  static bool NeslovenskiKonec(const char16_t* besedilo, std::uint64_t stevilo);

  // Spells the first `stevilo` characters (up to a NUL); `zacetek` is the
  // text position of the first. With `crkovanje` every name is preceded by
  // a pause.
  T_REZULTAT Crkuj(const char16_t* besedilo, std::uint64_t stevilo, BYTE crkovanje,
                   std::uint64_t zacetek);
  // Spells from `polozaj` up to the next white space or NUL and leaves the
  // position there.
  T_REZULTAT CrkujZaporedje(const char16_t* besedilo, std::uint64_t& polozaj,
                            std::uint64_t stevilo, BYTE crkovanje, std::uint64_t zacetek);
  // Joins the letter names spelled after `pred` (null: from the list's
  // start) up to the current node into one word stressed on its last name.
  void ZdruziKratico(T_VOZEL* pred);
  // Mixed reading of the current word, which is then removed.
  T_REZULTAT ObdelajMesano();
  // Mixed reading of a text: letter runs as words the lexicon knows (else
  // spelled), digit runs as numbers, anything else spelled.
  T_REZULTAT BeriMesanoBesedilo(const char16_t* besedilo, std::uint64_t stevilo,
                                std::uint64_t zacetek);
  // A foreign word as the letter rules should read it: c before a, o or u
  // is k ("com" kom, "COVID" kovid), the case kept.
  static std::u16string KZaC(const char16_t* t, std::uint64_t n);
  // Reads the letters [p, q) of a text as a part of a web or e-mail address
  // said the way a listener says it ("www", "com"); false, nothing read, for
  // any other part.
  bool BeriDelNaslova(const char16_t* besedilo, std::uint64_t p, std::uint64_t q,
                      std::uint64_t stevilo, std::uint64_t zacetek);
  // Mixed reading from `polozaj` up to the next white space.
  T_REZULTAT BeriMesano(const char16_t* besedilo, std::uint64_t& polozaj, std::uint64_t stevilo,
                        std::uint64_t zacetek);

  // -------------------------------------------------------------------------
  // Number readers (number_readers.cpp).

  // The current word, tagged as a numeral; removed when read.
  T_REZULTAT BeriStevilo();
  // One Roman numeral at the position, in the form of `oznaka`.
  T_REZULTAT BeriRimsko(const char16_t* besedilo, std::uint64_t& polozaj, std::uint64_t stevilo,
                        const char* oznaka, std::uint64_t zacetek);
  // One number written with digits at the position (fraction, decimal
  // number, or mixed reading). The whole part's and the decimals' values go
  // to `celo` and `ulomek` when given (LYR_NI_VREDNOSTI when none).
  T_REZULTAT BeriArabsko(const char16_t* besedilo, std::uint64_t& polozaj, std::uint64_t stevilo,
                         const char* oznaka, std::uint64_t zacetek, std::uint64_t* celo = nullptr,
                         std::uint64_t* ulomek = nullptr);
  // One run of digits (with separators) at `zacetek` in the request's
  // text; a value above `meja` is spelled. The value goes to `vrednost`.
  T_REZULTAT BeriCelo(const char16_t* stevke, std::uint64_t stevilo, const char* oznaka,
                      std::uint64_t zacetek, std::uint64_t meja = LYR_BREZ_MEJE,
                      std::uint64_t* vrednost = nullptr);

  // -------------------------------------------------------------------------
  // Date, time, address, telephone and money readers (shape_readers.cpp).
  // Each reads the current word and removes it.
  T_REZULTAT BeriDatum();
  T_REZULTAT BeriCas();
  T_REZULTAT BeriNaslov();
  T_REZULTAT BeriTelefon();
  T_REZULTAT BeriDenar();
  // The three parts of one date, as parts of `besedilo` (the token's text,
  // at `zacetek` in the request's text); an empty part is not read.
  T_REZULTAT BeriDanMesecLeto(const char16_t* besedilo, std::uint64_t zacetek, T_LYRODSEK dan,
                              T_LYRODSEK mesec, T_LYRODSEK leto);

  // -------------------------------------------------------------------------
  // The recognisers, built once. Digit masks are the base library's.
  RRegElRacionalnoSteviloP<char16_t, T_MASKA, T_PRESLEDEK> m_RacionalnoStevilo{REG_PREDZNAKI};
  RRegElDecimalnoSteviloP<char16_t, T_MASKA> m_DecimalnoStevilo{REG_PREDZNAKI};
  RRegElRimskiStevnikP<char16_t, T_MASKA> m_RimskiStevnik;
  RRegElMonetarnoSteviloP<char16_t, T_MASKA, RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>>>
      m_MonetarnoStevilo{REG_PREDZNAKI};
  // By order: [0] day.month.year, [1] month.day.year, [2] year.month.day,
  // [3] year.month, [4] month.year, [5] day.month, [6] month.day.
  RRegElDatumP<char16_t, T_MASKA, T_PRESLEDEK> m_Datum[7]{
      RRegElDatumP<char16_t, T_MASKA, T_PRESLEDEK>(REG_DATUM_DML),
      RRegElDatumP<char16_t, T_MASKA, T_PRESLEDEK>(REG_DATUM_MDL),
      RRegElDatumP<char16_t, T_MASKA, T_PRESLEDEK>(REG_DATUM_LMD),
      RRegElDatumP<char16_t, T_MASKA, T_PRESLEDEK>(REG_DATUM_LM),
      RRegElDatumP<char16_t, T_MASKA, T_PRESLEDEK>(REG_DATUM_ML),
      RRegElDatumP<char16_t, T_MASKA, T_PRESLEDEK>(REG_DATUM_DM),
      RRegElDatumP<char16_t, T_MASKA, T_PRESLEDEK>(REG_DATUM_MD)};
  RRegElCasP<char16_t, T_MASKA> m_Cas;
  RRegElNaslovIPv4P<char16_t, T_MASKA> m_NaslovIPv4{1};
  RRegElTelefonskaStevilkaP<char16_t, T_MASKA, T_PRESLEDEK> m_Telefon{REG_TELEFON_PLUS};
  T_MASKA m_PikaZaStevnikom{u"."};
  T_MASKA m_KratZaStevnikom{u"xX\u00D7\u2715\u2716"};

 protected:
  // The numeral service (ZJTTvoriStevnik): records and forms of a number's
  // words.
  virtual T_REZULTAT TvoriStevnik(std::int64_t stevilo, const char* oznaka,
                                  T_LNANALIZABESEDE* analize, char16_t* oblike);
  // Moves the walk past the current element and deletes it.
  void OdstraniTrenutni();
  // Links an element in before the current node and records it; false
  // (the element deleted) when no node can be had.
  bool Vstavi(RLyrElement* element);
  // The first text element from `od` on, past clause markers; null when
  // another element or the end comes first.
  static T_VOZEL* NaslednjeBesedilo(T_VOZEL* od);
  // The count lists of a unit or currency the element writes, or null. A
  // word the tagger reads as a preposition is a unit only where no word
  // follows it at `vozel`, its node, that it can govern ("pet s
  // prijatelji"; "5 s.", "5 s in" have seconds).
  const T_LYRSEZNAMI* Enota(const RLyrElBesedilo& e, const T_VOZEL* vozel) const;
  // Whether `predlog`, a word the tagger reads as a preposition, can govern
  // the word `za` after it: a noun, adjective, numeral or full pronoun in a
  // case the preposition takes ("s prijatelji"), not a conjunction or a
  // verb ("5 s in", "10 s je").
  bool PredlogVodi(const RLyrElBeseda& predlog, const RLyrElBeseda& za) const;
  // Reads the current element as the unit counted by the number before it.
  T_REZULTAT BeriEnoto(const T_LYRSEZNAMI& seznami);
  // Whether the current dash is a minus: a number follows, and an equals
  // sign later in the sentence.
  bool SledijoRacunu() const;
  // Whether the current colon stands between the two numbers of a score.
  bool JeIzid(const RLyrElLocilo& l) const;
  // Whether the current dash is the sign of the number written onto it.
  bool JePredznakStevila(const RLyrElLocilo& l) const;
  // Capitals that make a Roman numeral rather than an abbreviation.
  bool JeRimskoStevilo(const char16_t* besedilo, std::uint64_t stevilo);
  // Whether the current word is a Roman numeral with its dot after a name
  // ("Karel V.").
  bool RimskoZaImenom(const char16_t* besedilo, std::uint64_t stevilo);
  // Whether the current word is I, V or X with a dot one blank after a
  // preposition and before a lower-case noun or adjective that preposition
  // can govern ("po I. svetovni vojni"): an ordinal, not an initial.
  bool RimskoZaPredlogom(const char16_t* besedilo, std::uint64_t stevilo);
  // The kind ('g', 'v') of the Roman numeral that "in", "ali" or "do" joins
  // the current word to when the word is a Roman numeral too (its dot
  // allowed), else 0.
  char RimskoZaVeznikom(const char16_t* besedilo, std::uint64_t stevilo);
  // Whether the current word stands one blank after a name and before no
  // capitalised noun or unknown word (a surname after an initial).
  bool ZaImenom() const;
  // Whether the current word is digits with a unit written onto them; if so
  // it becomes the number and the unit a word of its own after it.
  bool RazdeliEnoto();
  // Whether the current word is an abbreviated noun before a number, read
  // in the nominative; if so it is replaced by that analysis.
  bool KraticaPredStevilom();
  // Whether the current word is an abbreviated noun that the number just
  // read counts; if so it is read in the count's number and case.
  bool KraticaZaStevilom();
  // Whether the current word is an abbreviated noun after a preposition (a
  // numeral may stand between) in a case the preposition does not take; if
  // so it is replaced by its analysis in one it takes.
  bool KraticaZaPredlogom();
  // Replaces the current abbreviated noun by its analysis in `sklon` and
  // `stevilo` (0: its own), of its entry and gender; false when it has none.
  bool KraticaVSklonu(char sklon, char stevilo);
  // Whether the current word stands one blank after a common noun.
  bool ZaObcnimSamostalnikom() const;
  // A numeral word: its agreement with a unit after it, then BeriStevilo.
  T_REZULTAT BeriStevilcnoBesedo();
  // Joins "krat" onto the word before the current element (the last word of
  // a numeral just read), up to `konec`; a word of its own without one.
  T_REZULTAT PripniKrat(std::uint64_t konec);
  // Whether the current number is an international prefix that groups of
  // digits follow; if so they are taken into its text and element.
  bool SkupineTelefona();
  // Whether the current number is a day that a month (and a year) written
  // with blanks follow; if so they are taken into one date token.
  // The date parts one blank apart joined into the current token; `vrzeli`
  // gets the offsets in the joined text where a blank was taken out (at
  // most two).
  bool SkupineDatuma(std::uint64_t (&vrzeli)[2], std::size_t& vrzeliStevilo);
  // Whether the current word is a day and a month ("14.9") before the full
  // stop that ends the sentence; if so it is tagged a date.
  bool DatumPredPiko();
  // Whether the current word is a number cut before its exponent's sign;
  // if so the signed exponent is taken into it and it is tagged a number.
  bool ZdruziEksponent();
  // Whether the current word and the next are "t. i."; if so they are read
  // "tako imenovani" and removed.
  bool BeriTakoImenovani();
  // Whether the current word is "c." before a house number; if so it is
  // read "cesta" and removed.
  bool BeriCesto();
  // Whether the current one-letter word, in lower case, is a preposition
  // the tagger took for something else; if so it is replaced by the
  // preposition.
  bool PredlogKotBeseda();
  // Whether the current capital V, K, S or Z, which the tagger read as the
  // preposition, is the letter's name: a verb, a clitic, "in" or "ter"
  // after it, or a comma, none of which a preposition takes ("S se
  // izgovori", "Z je črka", "S in Z", "V, K").
  bool CrkaPredGlagolom();
  // Whether the current word and the next are the era "pr. n. št." or "n.
  // št." (also "š.", written with or without blanks); if so they are read
  // "pred našim štetjem", "našega štetja" and removed.
  bool BeriStetje();
  // Whether the current word is "l." before a number; if so it is read
  // "leto" in the case of the preposition before it, else "leta", and
  // removed.
  bool BeriLeto();
  // Whether the current word is "I", "V" or "X" (its dot allowed) one blank
  // after a noun that labels things ("točka", "poglavje", "člen",
  // "razred"; sentence_words.h): a label, read as a cardinal.
  bool RimskoZaOznako(const char16_t* besedilo, std::uint64_t stevilo) const;
  // Whether the current word is "I.", "V." or "X." one blank before a noun
  // or adjective in small letters, and after no preposition ("X.
  // poglavje", "Preberi I. del"): an ordinal, not an initial.
  bool RimskoPredSamostalnikom(const char16_t* besedilo, std::uint64_t stevilo) const;
  // -------------------------------------------------------------------------
  // Abbreviations in their phrase (abbreviation_readers.cpp).

  // Whether the current word is a title ("dr.", "prof.", "ga.") before a
  // name, other titles allowed between ("dr. med. Ana Kos"); if so it is
  // read in the name's gender and the phrase's case ("z doktorjem", "dr.
  // Ana" doktorica).
  bool BeriNaziv();
  // The cases a woman's surname made of a man's in -ov or -ev shows by its
  // ending ("Novakova" i, "Novakovo" t and o); "" for any other word.
  std::string SkloniZenskegaPriimka(const RLyrElBeseda& b) const;
  // The gender of the l-participle in the singular nearest to the title
  // before it or to the name (its node) after it, in the same clause; 0
  // where there is none, or where a noun or pronoun of its gender in the
  // nominative before it or between it and the title is its subject.
  char SpolDeleznika(const T_VOZEL& ime);
  // Whether the current word is "med." or "dent." after "dr." or "dent."
  // ("dr. dent. med."); if so it is read "medicine", "dentalne".
  bool BeriDelNaziva();
  // Whether the current word is an abbreviated noun after an adjective of
  // its gender ("na Prešernovi ul. 3"); if so it takes the adjective's case
  // and number, or the preposition's before it.
  bool KraticaZaPridevnikom();
  // Whether the current word begins an abbreviation of two or three parts
  // one blank apart or joined ("Ur. l.", "d. o. o.", "d. d.", "s.p."); if so it is
  // read whole, in the case of the preposition before it, and its parts are
  // removed.
  bool BeriVecdelnoKratico();
  // Whether the current element is a vulgar fraction ("½", "¾"); if so it
  // is read ("pol", "tri četrtine"), in the preposition's case before it.
  bool BeriZnakUlomka();
  // Whether an element is the sign of a vulgar fraction alone.
  static bool JeZnakUlomka(const RLyrElBesedilo& e);
  // Whether the current word is digits with a vulgar fraction written onto
  // them ("1½"); if so it becomes the number and the fraction a word of its
  // own after it.
  bool RazdeliUlomek();
  // Replaces the current word by the entry text "lemma+tag", keeping its
  // text ("dr." read as "doktorica"); false when the lexicon has no form.
  bool ZamenjajZGeslom(const std::u16string& geslo);
  // The lemma of the current abbreviated noun, as the lexicon's nominative
  // singular of its entry ("str." stran), or empty.
  std::u16string LemaKratice();
  // The number of what an abbreviated noun names before the number at `v`:
  // 'm' before a range ("1–120", "5 do 7"), 'd' before a second number
  // ("5 in 6"), else 0.
  static char StevnostZa(const T_VOZEL* v);

  // A full stop at the given range when no text element follows the
  // current one: a word whose dot also ends the sentence keeps the full
  // stop for the prosody's fall (read "pika" with punctuation reading).
  void DodajKoncnoPiko(std::uint64_t zacetek, std::uint64_t konec);

 private:
  // The last numeral token read, for a unit or currency that follows it.
  struct T_ZADNJESTEVILO {
    bool Velja = false;           // the element handled last was a number
    std::uint64_t Vrednost = 0;   // the value that chooses the count list
    bool Decimalno = false;       // a decimal number or a fraction: list [1]
    char Sklon = 'i';             // the numeral's case
    bool Red = false;             // a scale word after the number ("milijona")
    bool Ob = false;              // the number follows "ob" (a time of day)
  } m_ZadnjeStevilo, m_PrejsnjeStevilo;
  // The last Roman numeral read in the sentence: where its token ended and
  // its kind ('g' cardinal, 'v' ordinal), for one that a conjunction joins
  // to it ("poglavje IV in V.").
  std::uint64_t m_KonecRimskega = UINT64_MAX;
  char m_VrstaRimskega = 0;
  // Mixed reading of an e-mail or web address (BeriNaslov): a hyphen in it
  // is said ("vezaj"), not a pause.
  bool m_VNaslovu = false;
  // The text element handled before the current one: where it ended and
  // whether it was a word ending in a letter ("COVID" before "-19").
  std::uint64_t m_KonecPrejsnjega = UINT64_MAX, m_KonecTrenutnega = UINT64_MAX;
  bool m_CrkaPrejsnjega = false, m_CrkaTrenutnega = false;
  std::uint64_t m_ZadnjaVrednost = 0;  // the value of the last DodajStevnik
  char m_SklonStevila = 'i';  // the case the last BeriStevilo read its numeral in
  char m_SklonDecimalnega = 0;  // a preposition's case for the whole part of a decimal number
  bool m_ImaZadnjoVrednost = false;
  // The numeral service's records and forms, made at the first number and
  // kept: a block of its 256 records for every number word (over 128 kB,
  // mapped and unmapped each time) took most of the normaliser's time.
  struct T_SPROSTIBLOK {
    void operator()(void* blok) const;
  };
  std::unique_ptr<T_LNANALIZABESEDE, T_SPROSTIBLOK> m_AnalizeStevnika;
  std::unique_ptr<char16_t, T_SPROSTIBLOK> m_OblikeStevnika;
  // Both of them, or false when the memory cannot be had.
  bool ProstorStevnika();

  // --- readers: begin
  // The class a sign reads as: "-", the dash and U+2212 as minus (56).
  static std::int32_t RazredPredznaka(const char16_t* besedilo, std::uint64_t stevilo);
  // Reads the sign at [zacetekZnaka, konecZnaka) of a token at `zacetek`.
  void BeriPredznak(const char16_t* besedilo, std::uint64_t zacetekZnaka, std::uint64_t konecZnaka,
                    std::uint64_t zacetek);
  // Fills the gender, number and case of a numeral's tag from the words
  // around the current one (see number_readers.cpp).
  void UskladiZBesedami(RLyrElBeseda* w, char* oznaka, std::uint64_t vrednost, bool rimsko);
  // The gender of the noun a fraction measures (in the genitive singular):
  // of the genders its form can be, one whose plural it also is.
  char SpolMerjenega(const RLyrElBeseda* b);
  // Whether a main verb stands before the current element in its clause.
  bool PredStevnikomGlagol() const;
  // Whether the element at `v` is followed, with nothing between, by a full
  // stop that ends the sentence.
  static bool PikaNaKoncu(const T_VOZEL* v);
  // The case of a day's date without its noun after a preposition of time
  // before `v` ("do 28." do osemindvajsetega, "okrog 20.", "med 5. in
  // 12." dvanajstim), as "dan" left out; 0 where none comes before it.
  static char SklonDneva(const T_VOZEL* v);
  // Whether a bare number at `v` whose dot ended the sentence, after the
  // preposition of time SklonDneva found, is a day: after "do", "od",
  // "okoli" and "okrog" as its clause says (DanVStavku) or at the end of
  // a range that starts with a day; after the others always.
  bool DanPoPredlogu(const T_VOZEL* v);
  // Whether the clause of such a number at `v` after "do", "od", "okoli"
  // or "okrog" makes it a day rather than a count, by its words' lemmas:
  // a count where the number is what is counted (a quantity's verb, "jih"
  // or a plural genitive with the number as the subject, a size or an
  // amount), a day where the clause names a day or a month, or says that
  // something lasts, holds, is open, closed, valid or due until then.
  // Where it shows neither, a day after "do" and "od", a count after
  // "okoli" and "okrog" (`priblizno`).
  bool DanVStavku(const T_VOZEL* v, bool priblizno);
  // The lemma of the word's analysis, in lower case; empty without one.
  std::u16string LemaBesede(const RLyrElBeseda& b);
  // Whether a main verb stands before `v` in its clause, a list of its
  // objects between (commas after nouns and numbers) passed over.
  static bool GlagolPred(const T_VOZEL* v);
  // The case of a phrase that begins at `zacetek` with an abbreviated noun
  // or its numeral, where no preposition comes before it (0 where one
  // does): with `rodilnik` the genitive after a common noun (an ordinal's
  // phrase, "kršitev 8. čl."; "hiša št. 5" is a label), the accusative of
  // a main verb's object, else the nominative.
  static char SklonBrezPredloga(const T_VOZEL* zacetek, bool rodilnik);
  // Whether a word before an abbreviated noun belongs to its phrase as an
  // adjective (or as a capitalised word the lexicon lacks).
  static bool JePridevekFraze(const RLyrElBeseda* b);
  // The case a preposition right before the current element governs (not
  // the nominative), or 0. At a range's end the preposition before its
  // start (PredlogStevnika); a noun of measure right before the number
  // ("na razdalji 3 km") governs the genitive.
  char SklonPredloga() const;
  // The node of the preposition that governs the number at `v`: the
  // element before it, or at the end of a range after a preposition ("med
  // 3 in 5 kg", "z 2 do 3 žlicami") the one before the range's start,
  // whose case both ends take.
  static const T_VOZEL* PredlogStevnika(const T_VOZEL* v);
  // As SklonPredloga for an amount or a measure: "na" and "po" ask for the
  // accusative, "po" before a time (`casovna`) for the locative.
  char SklonPredlogaZaKolicino(bool casovna) const;
  // Whether the preposition before the current element is "s" or "z",
  // which also govern the genitive.
  bool PredlogZRodilnikom() const;
  // Whether the word before the current element is a month's name in the
  // genitive ("junija").
  bool ZaImenomMeseca() const;
  // What follows a range's end "do N" starting at `v`, or null for none.
  static const T_VOZEL* ZaRazponom(const T_VOZEL* v);
  // Whether the word at `v`, or after the unit at `v`, is a comparative.
  bool JePrimernik(const T_VOZEL* v) const;
  // Whether a unit written out is one of time ("h", "min", "s").
  static bool JeCasovnaEnota(const RLyrElBesedilo& e);
  // The case of an amount at the current element: the preposition's, the
  // accusative after a main verb ("stane tri evre"), else the nominative.
  char SklonKolicine() const;
  // The cases the lexicon can read the word's form in: for a preposition
  // the cases it governs, for a noun or adjective those of the given gender
  // and number ('-' any), each letter once, in the lexicon's order.
  // With `spoli`, the gender of the first analysis of each case, in step.
  std::string SkloniOblike(const RLyrElBeseda* b, char spol = '-', char stevilo = '-',
                           std::string* spoli = nullptr);
  // The cases the preposition before the current element governs, the
  // tagger's `sklonPredloga` among them.
  std::string SkloniPredloga(char sklonPredloga);
  // The case a noun or adjective `b` right after the numeral takes after
  // the preposition before the numeral, whose tag says `sklonPredloga`:
  // that case when the form can be in it, else the noun's own case when
  // the preposition can govern it, else a case both allow.
  char SklonZaPredlogom(const RLyrElBeseda* b, char sklonPredloga);
  // The case of a count of one to four before the noun or adjective `b`,
  // whose number `stevilo` the count fixes, after a preposition of the
  // tagger's case `sklonPredloga` (0 none). `spol` becomes the noun's
  // gender where only another noun's forms fit the count.
  char SklonStetega(const RLyrElBeseda* b, char stevilo, char sklonPredloga, char& spol);
  // Puts `sklon` into a cardinal's tag where the numeral shows it.
  char ZivostSamostalnika(const RLyrElBeseda* b, int zivost);
  static const RLyrElBeseda* SamostalnikCelote(const T_VOZEL* v);
  // The gender of a count of one to four (by `vrednost`) at `v` with no
  // noun after it: that of the noun "od" and a number named before it
  // count ("od 6 kandidatov ... 2" dva), or for two that of the dual's
  // l-participle ("sta bila izbrana 2"); 0 where the sentence shows none.
  static char SpolPosamostaljenega(const T_VOZEL* v, std::uint64_t vrednost);
  static void SklonStevnika(char* oznaka, std::uint64_t vrednost, char sklon);
  // The count list of a unit or currency for a number in a case: the
  // table's own list in the nominative, else one declined into `hramba`.
  static const char16_t* SeznamVSklonu(const T_LYRSEZNAMI& seznami, std::uint64_t vrednost, char sklon,
                                       std::u16string& hramba);
  // Reads one date, time or money part of a special token at the position.
  bool BeriDatumNa(const char16_t* t, std::uint64_t& p, std::uint64_t n, const char* g,
                   std::uint64_t start);
  bool BeriCasNa(const char16_t* t, std::uint64_t& p, std::uint64_t n, std::uint64_t start);
  bool BeriDenarNa(const char16_t* t, std::uint64_t& p, std::uint64_t n, std::uint64_t start);
  // A number token with the currency token after it ("3,50 €") read as an
  // amount in units and cents, both tokens removed; false (nothing read)
  // when it is not one.
  bool BeriZnesekPredValuto();
  // An amount with two decimals in a currency divided into cents, read as
  // its sign, units and cents; false (nothing read) for any other amount.
  bool BeriEnoteInCente(const char16_t* t, T_LYRODSEK predznak, T_LYRODSEK celi, T_LYRODSEK decimalke,
                        const T_LYRSEZNAMI& valuta, std::uint64_t zv, std::uint64_t kv,
                        std::uint64_t start);
  // Whether the numeral service gives at least one word for the number in
  // the form of the tag.
  bool ImaObliko(std::uint64_t vrednost, const char* oznaka);
  // --- readers: end
};
