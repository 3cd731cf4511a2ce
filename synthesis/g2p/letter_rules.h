// Letter-to-phoneme conversion of written forms and the cross-word rules
// that adapt a word's last phoneme to the next word's first.
//
// A written form is lower-cased text that may carry stress as accented
// vowels and syllable divisions as '|'; the letter rules turn accented
// vowels into stressed phonemes and '|' into FON_MEJA_ZLOGA.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/result.h"
#include "base/rstring.h"

// Character classes of the rules, on a lower-cased character.
bool JeSamoglasnik(char16_t znak);
bool JeSoglasnik(char16_t znak);
bool JeZveneci(char16_t znak);
bool JeNezveneci(char16_t znak);
bool JeZvocnik(char16_t znak);
bool JeNezvocnik(char16_t znak);

// One character of a form as the rules see it. A fresh record is a word
// boundary: a blank with only the white-space flag.
struct T_LYRANALIZAZNAKA {
  char16_t Znak = u' ';
  bool Samoglasnik = false;
  bool Naglasen = false;
  bool Soglasnik = false;
  bool Zveneci = false;
  bool Nezveneci = false;
  bool Zvocnik = false;
  bool Nezvocnik = false;
  bool Presledek = true;
  bool Meja = false;  // '|'
};

// One letter rule: contexts and letters NUL-terminated when shorter than
// 8, phonemes 0-terminated when fewer than 8.
struct T_LYRPRAVILOCRK {
  char16_t Levo[9];
  char16_t Crke[9];
  char16_t Desno[9];
  T_LYRFONEM Fonemi[9];
};

// One cross-word rule; each field 0-terminated when shorter than 8.
struct T_LYRPRAVILOMED {
  T_LYRFONEM Konec[9];
  T_LYRFONEM Zacetek[9];
  T_LYRFONEM Zamenjava[9];
};

// One rule of a preposition's end: a word written ending in `Crka` whose
// last phoneme is `Konec` takes `Zamenjava` before a next word starting
// with `Zacetek` (a class or a code).
struct T_LYRPRAVILOPREDLOGA {
  char16_t Crka;
  T_LYRFONEM Konec;
  T_LYRFONEM Zacetek;
  T_LYRFONEM Zamenjava;
};

// The tables, in the order in which they are tried.
const T_LYRPRAVILOCRK* PravilaCrk(std::size_t* stevilo);
const T_LYRPRAVILOMED* MedbesednaPravila(std::size_t* stevilo);
const T_LYRPRAVILOPREDLOGA* PravilaPredloga(std::size_t* stevilo);

// The record of a character (lowered first).
void AnalizirajZnak(T_LYRANALIZAZNAKA& zapis, char16_t znak);
// Whether a record passes one pattern character of a rule.
bool UstrezaVzorcu(const T_LYRANALIZAZNAKA& zapis, char16_t vzorec);
// Whether the rule holds at record `polozaj` of `stevilo` records. On
// success `konec` is the record after the last one its letters used and
// `meje` the number of '|' passed inside its letters.
bool UjemiPravilo(const T_LYRANALIZAZNAKA* zapisi, std::uint64_t polozaj, std::uint64_t stevilo,
                  const T_LYRPRAVILOCRK& pravilo, std::uint64_t* konec = nullptr,
                  std::uint64_t* meje = nullptr);

// Replaces `fonemi` with the conversion of the form's first `dolzina`
// characters, up to a NUL or ','. White space inside becomes the pause.
// 0, or LYR_NAPAKA_POMNILNIK when the records cannot be had (the phoneme
// string then empty).
T_REZULTAT PretvoriVFoneme(RNizF& fonemi, const char16_t* oblika, std::uint64_t dolzina);

// One phoneme as the cross-word rules see it; all flags false for codes 60
// and above. A fresh record is the pause without flags.
struct T_LYRANALIZAFONEMA {
  T_LYRFONEM Fonem = 59;
  bool Samoglasnik = false;
  bool Naglasen = false;
  bool Soglasnik = false;
  bool Zveneci = false;
  bool Nezveneci = false;
  bool Zvocnik = false;
  bool Nezvocnik = false;
};

void AnalizirajFonem(T_LYRANALIZAFONEMA& zapis, T_LYRFONEM fonem);
// Whether a record passes a pattern code (130 to 140 classes, else equal).
bool UstrezaRazredu(const T_LYRANALIZAFONEMA& zapis, T_LYRFONEM vzorec);

// Adapts the end of `fonemi` to the first `stevilo` codes of the next word
// (up to a 0): the first rule that applies replaces as many phonemes at the
// end as its replacement has. Syllable marks are passed over when matching
// and are kept. 0.
T_REZULTAT UporabiMedbesednaPravila(RNizF& fonemi, const T_LYRFONEM* naslednja,
                                    std::uint64_t stevilo);

// A preposition's end before the next word (its first `stevilo` codes, up to
// a 0): the first rule of its last written letter and its last phoneme
// that holds for the next word's first phoneme replaces that phoneme.
// Syllable marks are passed over. Run before the cross-word rules. 0.
T_REZULTAT UporabiPravilaPredloga(RNizF& fonemi, const char16_t* besedilo, std::uint64_t dolzina,
                                  const T_LYRFONEM* naslednja, std::uint64_t stevilo);
