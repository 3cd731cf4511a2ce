// Speech elements: what a request is made of on its way through the
// engine. State elements change how the following speech is spoken (rate,
// volume, pitch, emphasis, spelling, reading of punctuation, language,
// explicit pronunciation, tag hint), markers stand at a point (clause
// start, bookmark, pause), text elements are words and punctuation, and the
// stages add syllables, phonemes and sound units.
//
// Every element keeps the range [Zacetek, Konec) of its source in the
// request's UTF-16 text, and every class copies itself deeply with
// Podvoji. Elements are not shared: the list that holds one owns it
// (RLyrSeznamElementov). Fields are read and written directly.
#pragma once

#include <cstdint>

#include "base/containers.h"
#include "base/element.h"
#include "base/file.h"
#include "base/rstring.h"
#include "platform/types.h"

class RLyrObvestilnik;
class RZJTZbirka;

// One signed 16-bit mono sample.
using T_LYRVZOREC16M = std::int16_t;

// Room for a morphosyntactic tag: 19 characters and a NUL.
inline constexpr std::size_t LYR_DOLZINA_OZNAKE = 20;
// The tag of no analysis: 19 '-'.
inline constexpr char LYR_PRAZNA_OZNAKA[LYR_DOLZINA_OZNAKE] = "-------------------";

// Copies a tag of at most 19 characters into `cilj` and terminates it; a
// null tag gives LYR_PRAZNA_OZNAKA.
void KopirajOznako(char (&cilj)[LYR_DOLZINA_OZNAKE], const char* oznaka);

// A Roman numeral's tag: 'K' first, 'r' sixth.
bool JeOznakaRimskegaStevila(const char* oznaka);

class RLyrElement : public RElement {
 public:
  explicit RLyrElement(std::uint64_t zacetek = 0, std::uint64_t konec = 0)
      : Zacetek(zacetek), Konec(konec) {}
  // A new element of the same class with every field copied deeply; null
  // when memory runs out.
  virtual RLyrElement* Podvoji() const;

  std::uint64_t Zacetek;
  std::uint64_t Konec;  // exclusive; a point marker has Zacetek == Konec
};

// ---------------------------------------------------------------------------
// Sound

class RLyrElZvocniZapis : public RLyrElement {
 public:
  using RLyrElement::RLyrElement;
  RLyrElement* Podvoji() const override;
  // Copies the samples of `izvor`; false when memory runs out.
  bool KopirajVzorce(const RLyrElZvocniZapis& izvor);

  RDinTabela<T_LYRVZOREC16M> Vzorci;
};

class RLyrElZvokFonema : public RLyrElZvocniZapis {
 public:
  RLyrElZvokFonema(float perioda, std::uint64_t zacetek, std::uint64_t konec)
      : RLyrElZvocniZapis(zacetek, konec), Perioda(perioda) {}
  RLyrElement* Podvoji() const override;

  float Perioda;                       // pitch period of the source unit, samples
  RDinTabela<std::uint64_t> Tocke;     // pitch marks, sample positions
};

// ---------------------------------------------------------------------------
// Phonemes and syllables

class RLyrElFonem : public RLyrElement {
 public:
  RLyrElFonem(T_LYRFONEM fonem, float visina, float trajanje, std::uint64_t zacetek,
              std::uint64_t konec)
      : RLyrElement(zacetek, konec), Fonem(fonem), Visina(visina), Trajanje(trajanje) {}
  RLyrElement* Podvoji() const override;

  T_LYRFONEM Fonem;
  float Visina;    // Hz, 0 = not set
  float Trajanje;  // ms
};

class RLyrElZlog : public RLyrElement {
 public:
  using RLyrElement::RLyrElement;
  RLyrElement* Podvoji() const override;
};

// ---------------------------------------------------------------------------
// Markers and state

// The start of a clause.
class RLyrElStavek : public RLyrElement {
 public:
  RLyrElStavek(BYTE zastavica, std::uint64_t zacetek, std::uint64_t konec)
      : RLyrElement(zacetek, konec), Zastavica(zastavica) {}
  RLyrElement* Podvoji() const override;

  BYTE Zastavica;  // the parser described the clause
};

// A tag hint for the words that follow.
class RLyrElBesednaVrsta : public RLyrElement {
 public:
  // Copies at most 19 characters of the tag and always terminates it.
  RLyrElBesednaVrsta(const char* oznaka, std::uint64_t zacetek, std::uint64_t konec);
  RLyrElement* Podvoji() const override;

  char Oznaka[LYR_DOLZINA_OZNAKE];
};

// Explicit phonemes for the next word.
class RLyrElIzgovarjava : public RLyrElement {
 public:
  // Up to `stevilo` codes, or up to the first code 0.
  RLyrElIzgovarjava(const T_LYRFONEM* kode, std::uint64_t stevilo, std::uint64_t zacetek,
                    std::uint64_t konec)
      : RLyrElement(zacetek, konec), Fonemi(kode, kode ? stevilo : 0) {}
  RLyrElement* Podvoji() const override;

  RNizF Fonemi;
};

class RLyrElTon : public RLyrElement {
 public:
  RLyrElTon(float sredina, float razpon, std::uint64_t zacetek, std::uint64_t konec)
      : RLyrElement(zacetek, konec), Sredina(sredina), Razpon(razpon) {}
  RLyrElement* Podvoji() const override;

  float Sredina;  // factor on the middle pitch
  float Razpon;   // factor on the pitch range
};

class RLyrElGlasnost : public RLyrElement {
 public:
  RLyrElGlasnost(float faktor, std::uint64_t zacetek, std::uint64_t konec)
      : RLyrElement(zacetek, konec), Faktor(faktor) {}
  RLyrElement* Podvoji() const override;

  float Faktor;
};

class RLyrElHitrost : public RLyrElement {
 public:
  RLyrElHitrost(float faktor, std::uint64_t zacetek, std::uint64_t konec)
      : RLyrElement(zacetek, konec), Faktor(faktor) {}
  RLyrElement* Podvoji() const override;

  float Faktor;
};

class RLyrElJezik : public RLyrElement {
 public:
  RLyrElJezik(std::int32_t jezik, std::uint64_t zacetek, std::uint64_t konec)
      : RLyrElement(zacetek, konec), Jezik(jezik) {}
  RLyrElement* Podvoji() const override;

  std::int32_t Jezik;  // a Windows language identifier
};

class RLyrElPremor : public RLyrElement {
 public:
  RLyrElPremor(float trajanje, std::uint64_t zacetek, std::uint64_t konec)
      : RLyrElement(zacetek, konec), Trajanje(trajanje) {}
  RLyrElement* Podvoji() const override;

  float Trajanje;  // ms
};

// A mode switched on or off.
class RLyrElAktiven : public RLyrElement {
 public:
  RLyrElAktiven(BYTE vklopljen, std::uint64_t zacetek, std::uint64_t konec)
      : RLyrElement(zacetek, konec), Vklopljen(vklopljen) {}
  RLyrElement* Podvoji() const override;

  BYTE Vklopljen;
};

class RLyrElPoudarek : public RLyrElAktiven {
 public:
  using RLyrElAktiven::RLyrElAktiven;
  RLyrElement* Podvoji() const override;
};

class RLyrElBeriLocila : public RLyrElAktiven {
 public:
  using RLyrElAktiven::RLyrElAktiven;
  RLyrElement* Podvoji() const override;
};

class RLyrElCrkovanje : public RLyrElAktiven {
 public:
  using RLyrElAktiven::RLyrElAktiven;
  RLyrElement* Podvoji() const override;
};

// A binary block in a memory file. Nothing in the engine makes one; it is
// kept for callers that carry data of their own between stages.
class RLyrElBinBlok : public RLyrElement {
 public:
  using RLyrElement::RLyrElement;
  RLyrElement* Podvoji() const override;

  RPomDatoteka Blok;
};

class RLyrElZaznamek : public RLyrElement {
 public:
  RLyrElZaznamek(const char16_t* ime, std::uint64_t dolzina, std::uint64_t zacetek,
                 std::uint64_t konec)
      : RLyrElement(zacetek, konec), Ime(ime, ime ? dolzina : 0) {}
  RLyrElement* Podvoji() const override;

  RNizU Ime;
};

// ---------------------------------------------------------------------------
// Text

// A piece of the request text.
class RLyrElBesedilo : public RLyrElement {
 public:
  RLyrElBesedilo(const char16_t* besedilo, std::uint64_t dolzina, std::uint64_t zacetek,
                 std::uint64_t konec)
      : RLyrElement(zacetek, konec), Besedilo(besedilo, besedilo ? dolzina : 0) {}
  RLyrElement* Podvoji() const override;

  RNizU Besedilo;
};

inline constexpr std::int32_t LYR_BREZ_RAZREDA = 255;

class RLyrElLocilo : public RLyrElBesedilo {
 public:
  RLyrElLocilo(const char16_t* besedilo, std::uint64_t dolzina, std::int32_t razred,
               std::uint64_t zacetek, std::uint64_t konec)
      : RLyrElBesedilo(besedilo, dolzina, zacetek, konec), Razred(razred) {}
  RLyrElement* Podvoji() const override;

  std::int32_t Razred;  // symbol class 0 to 64, LYR_BREZ_RAZREDA for none
};

// Sources of a word's form and phonemes.
enum : std::int32_t {
  VIR_NI = 0,
  VIR_LEKSIKON = 1,    // the lexicon's entry text
  VIR_OBVESTILNIK = 2, // the notifier (for phonemes the speech platform's lexicon)
  VIR_PRETVORBA = 3,   // form: own text, stress guessed; phonemes: letter rules
  VIR_NAGLASI = 4,     // form: own text with accents; phonemes: explicit pronunciation
};

class RLyrElBeseda : public RLyrElBesedilo {
 public:
  // A word without analysis, form or phonemes.
  RLyrElBeseda(const char16_t* besedilo, std::uint64_t dolzina, std::uint64_t zacetek,
               std::uint64_t konec);
  // A word of a given analysis: the tag text of `oznaka` (0xFFFFFFFF: none),
  // then the form from the notifier or else the entry text, the phonemes
  // from the notifier or else the entry text (never for a Roman numeral).
  // Look-ups that fail leave the word as it is.
  RLyrElBeseda(RZJTZbirka* zbirka, std::int32_t analiza, std::uint32_t oznaka,
               std::uint32_t besediloGesla, RLyrObvestilnik* obvestilnik,
               const char16_t* besedilo, std::uint64_t dolzina, std::uint64_t zacetek,
               std::uint64_t konec);
  RLyrElement* Podvoji() const override;

  // The notifier's form or phonemes; on success the source becomes
  // VIR_OBVESTILNIK. The notifier's result.
  T_REZULTAT PoisciObliko(RLyrObvestilnik* obvestilnik);
  T_REZULTAT PoisciFoneme(RLyrObvestilnik* obvestilnik);
  // The form or phonemes of the lexicon's entry text; on success the source
  // becomes VIR_LEKSIKON. A failure changes nothing and returns the code.
  T_REZULTAT NaloziObliko(RZJTZbirka* zbirka, std::uint32_t besediloGesla);
  T_REZULTAT NaloziFoneme(RZJTZbirka* zbirka, std::uint32_t besediloGesla);

  std::int32_t Analiza = 0;  // lexicon entry id of the chosen analysis, 0 none
  char Oznaka[LYR_DOLZINA_OZNAKE];
  RNizU Oblika;   // written form: may hold accents and '|' at syllable divisions
  RNizF Fonemi;
  std::int32_t VirOblike = VIR_NI;
  std::int32_t VirFonemov = VIR_NI;
};

// ---------------------------------------------------------------------------
// The element list

// An element list that owns its elements: a node released (Odstrani,
// Pocisti, the destructor) deletes the element it holds. An element that is
// to outlive its node is taken out first (Izloci, or the node's value set
// to null).
class RLyrSeznamElementov : public RSeznam<RLyrElement*> {
 public:
  using T_VOZEL = RSeznam<RLyrElement*>::V;

  RLyrSeznamElementov() = default;
  ~RLyrSeznamElementov() override;

  void SprostiVozel(T_VOZEL* vozel) override;

  // Links the element in at the end, before `pred`, or after `za`; the list
  // takes it over. When no node can be had the element is deleted and null
  // is returned.
  T_VOZEL* DodajElement(RLyrElement* element) { return VstaviElementPred(element, nullptr); }
  T_VOZEL* VstaviElementPred(RLyrElement* element, T_VOZEL* pred);
  T_VOZEL* VstaviElementZa(RLyrElement* element, T_VOZEL* za);
  // Takes the element out of its node, removes the node and hands the
  // element to the caller.
  RLyrElement* Izloci(T_VOZEL* vozel);

  // Appends a copy (Podvoji) of every element of `drugi`, in order. When a
  // copy or a node cannot be had, what this call appended is removed again
  // and LYR_NAPAKA_POMNILNIK is returned: every node holds an element.
  T_REZULTAT DodajKopije(const RLyrSeznamElementov& drugi);
};
