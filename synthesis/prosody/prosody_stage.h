// The prosody stage: gives every phoneme of a sentence its duration (ms)
// and pitch (Hz) from the voice's prosody model block and the speaking
// state, and turns pause elements into pause phonemes.
//
// The stage builds flat tables of the sentence (phonemes, syllables, words,
// clause domains) once and runs eleven fixed steps over them: table
// building, word classes, base durations and pitches, word compression,
// rate, accents, minimum durations, pitch smoothing, pitch interpolation,
// the intonation contour, and the pause conversion. Every duration and
// pitch it writes is finite, non-negative and bounded, whatever the block
// holds. One thread at a time; the block changes only in Odpri.
#pragma once

#include <cstdint>

#include "base/containers.h"
#include "base/rstring.h"
#include "synthesis/model/elements.h"
#include "synthesis/stage/stage.h"
#include "synthesis/voice/voice_data.h"

// Longest duration the stage writes, in ms: a pause element or a rate from
// outside never asks the waveform stage for more than a minute of sound.
inline constexpr float LYR_NAJDALJSE_TRAJANJE = 60000.0f;
// Highest pitch it writes, in Hz.
inline constexpr float LYR_NAJVISJI_TON = 4000.0f;

// A syllable of the sentence: phonemes [Prvi, Konec) of the phoneme table.
struct T_LYRPROZLOG {
  std::uint64_t Prvi = 0;
  std::uint64_t Konec = 0;
  RLyrSeznamElementov::T_VOZEL* Vozel = nullptr;  // its RLyrElZlog
  std::int64_t Jedro = -1;  // nucleus phoneme, -1 none
  BYTE Naglasen = 0;        // holds a stressed vowel
};

// A word record: a word with the prepositions before it, or a punctuation
// mark. Syllables [Prvi, Konec).
struct T_LYRPROBESEDA {
  std::uint64_t Prvi = 0;
  std::uint64_t Konec = 0;
  RLyrSeznamElementov::T_VOZEL* Vozel = nullptr;  // the element that opened it
  std::int32_t Razred = 0;       // word class: 1 several syllables, stress not last; 2 else
  std::int32_t TipNaglasa = 0;   // accent type 1 or 2 (0: the accent mode gives none)
  std::int64_t Naglaseni = -1;   // stressed syllable, -1 none
  BYTE ZacetekPovedi = 0;
  BYTE ZacetekObmocja = 0;
  BYTE KonecObmocja = 0;
  BYTE KonecPovedi = 0;
  std::int32_t RazredLocila = LYR_BREZ_RAZREDA;  // LYR_BREZ_RAZREDA for a real word
  float Hitrost = 1.0f;  // rate factor of the state
  float Ton = 1.0f;      // pitch factor (middle)
  float Razpon = 1.0f;   // pitch range factor
  BYTE Poudarek = 0;     // spoken with emphasis
  BYTE Prava = 0;        // a real word (opened by a word element)
  BYTE Vprasalna = 0;    // its last word element is a question word
  BYTE Glagol = 0;       // one of its word elements is a verb
  char Oznaka[LYR_DOLZINA_OZNAKE] = {};  // tag of its last word element
};

// A clause domain: words [Prvi, Konec), from one clause marker to the next.
struct T_LYRPROOBMOCJE {
  std::uint64_t Prvi = 0;
  std::uint64_t Konec = 0;
  RLyrSeznamElementov::T_VOZEL* Vozel = nullptr;  // its RLyrElStavek
};

class RLyrStProzodija : public RLyrStopnja {
 public:
  // The voice data file is the default one (PrivzetaPotGlasu, the same as
  // the generator's) until the engine sets Pot.
  RLyrStProzodija();
  ~RLyrStProzodija() override;

  // Loads the model block from the first "PRO" chunk of Pot: 0; the open's
  // error; LYR_NI_GLASOVNIH_PODATKOV with the block zeroed when the file
  // has none; LYR_POKVARJENI_GLASOVNI_PODATKI with the block zeroed when it
  // holds values that are no numbers or negative where they cannot be
  // (PreveriModelProzodije). The file is closed again.
  T_REZULTAT Odpri() override;
  // Runs the eleven steps over the sentence (progress 0 to 11 on the
  // notifier). 0; LYR_PREKINJENO when the notifier asks to stop (what was
  // written stays); LYR_NAPAKA_POMNILNIK when a table or an element cannot
  // be had. The tables are emptied on every way out.
  T_REZULTAT Obdelaj() override;

  // The steps, in the order Obdelaj runs them; each 0 or LYR_PREKINJENO
  // (and the first and last LYR_NAPAKA_POMNILNIK).
  T_REZULTAT ZgradiTabele();
  T_REZULTAT RazvrstiBesede();
  T_REZULTAT NastaviTrajanja();
  T_REZULTAT StisniBesede();
  T_REZULTAT UpostevajHitrost();
  T_REZULTAT NastaviTon();
  T_REZULTAT OmejiTrajanja();
  T_REZULTAT ZgladiTon();
  T_REZULTAT InterpolirajTon();
  T_REZULTAT Intonacija1();
  T_REZULTAT Intonacija2();
  T_REZULTAT PretvoriPremore();

  // Empties the four tables.
  void PocistiTabele();
  // The model's pause after a full stop at the usual rate, in ms (0 when
  // no model is loaded).
  float PremorPike() const;

  RNizU Pot;
  BYTE Model[LYR_VELIKOST_MODELA] = {};

  // The sentence's tables, held while Obdelaj runs (and after ZgradiTabele
  // when a step is run on its own).
  RDinTabela<RLyrElFonem*> Fonemi;
  RDinTabela<T_LYRPROZLOG> Zlogi;
  RDinTabela<T_LYRPROBESEDA> Besede;
  RDinTabela<T_LYRPROOBMOCJE> Obmocja;

 private:
  bool Prekinjeno();
  // The rate factor of a word: the notifier's times the word's.
  float HitrostBesede(const T_LYRPROBESEDA& beseda) const;
  // Position of a word for the position pitches: 0 first, 1 inside, 2 last.
  static int PolozajBesede(const T_LYRPROBESEDA& beseda);
  // Phonemes [od, do) of a word's syllables.
  void FonemiBesede(const T_LYRPROBESEDA& beseda, std::uint64_t& od, std::uint64_t& do_) const;
  // After the tables are built: moves the marks that open a domain to the
  // one before, and sets the flags of the sentence's and domains' ends.
  void OznaciKonce();
  void NaglasiBesedo(const T_LYRPROBESEDA& beseda);
  // `dopolnilno`: the domain ends a question that opens with a question
  // word, which falls like a statement.
  void ObmocjeIntonacije(const T_LYRPROOBMOCJE& obmocje, bool dopolnilno);
  // The lowest pitch a word may take: the voice's lowest recorded pitch
  // (the block's own field) times the word's pitch factor; 0 for none.
  float Tla(const T_LYRPROBESEDA& beseda) const;
  // Raises every pitch under its word's floor to it (after the contour
  // step, whichever the select byte chooses).
  void DrziNadTlemi();
  // Whether the question whose span starts at domain `prvo` asks for a
  // word (opened by a question word in the clause that asks).
  bool VprasujeZaBesedo(std::uint64_t prvo) const;
};

// The contour type of a domain whose last word is `zadnja` (null: an empty
// domain): 1 ";", 2 white space or ",", 3 "!" "¡", 4 "?" "¿", else 0.
int TipKonture(const T_LYRPROBESEDA* zadnja);
// Whether a word element is a question word: an interrogative pronoun (tag
// "Zv") or an interrogative adverb ("kje", "kdaj", "zakaj" ...), which the
// tags do not tell from other adverbs.
bool JeVprasalnica(const RLyrElBeseda& beseda);
