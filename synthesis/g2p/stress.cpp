/*
 * Guesses the stress of unaccented written forms. DolociNaglas lowers the form, splits it at white
 * space and, for each word without accent marks, counts its '|'-separated segments. It picks one
 * segment by the function-word, prefix and suffix lists, and OznaciNaglas then accents that
 * segment's first vowel, or else its first r. The three lists are built from stress_lists.def by
 * expanding only one of its macros each time. The searches bisect them, so the function words and
 * prefixes must be sorted by character code from the front, and the suffixes by character code
 * from their last character backwards.
 */
#include "synthesis/g2p/stress.h"

#include <iterator>

#include "base/characters.h"
#include "synthesis/g2p/letter_rules.h"
#include "synthesis/model/character_tests.h"

namespace {

// Only the LYR_FUNKCIJSKA entries, in file order; JeFunkcijskaBeseda bisects this array as it
// stands, so the file must list them sorted.
constexpr const char16_t* kFunkcijske[] = {
#define LYR_FUNKCIJSKA(beseda) beseda,
#define LYR_PREDPONA(besedilo, stevilo)
#define LYR_PRIPONA(besedilo, stevilo)
#include "synthesis/g2p/stress_lists.def"
#undef LYR_FUNKCIJSKA
#undef LYR_PREDPONA
#undef LYR_PRIPONA
};

constexpr T_LYRNAGLASNICA kPredpone[] = {
#define LYR_FUNKCIJSKA(beseda)
#define LYR_PREDPONA(besedilo, stevilo) {besedilo, stevilo},
#define LYR_PRIPONA(besedilo, stevilo)
#include "synthesis/g2p/stress_lists.def"
#undef LYR_FUNKCIJSKA
#undef LYR_PREDPONA
#undef LYR_PRIPONA
};

constexpr T_LYRNAGLASNICA kPripone[] = {
#define LYR_FUNKCIJSKA(beseda)
#define LYR_PREDPONA(besedilo, stevilo)
#define LYR_PRIPONA(besedilo, stevilo) {besedilo, stevilo},
#include "synthesis/g2p/stress_lists.def"
#undef LYR_FUNKCIJSKA
#undef LYR_PREDPONA
#undef LYR_PRIPONA
};

// The word's characters without its '|', at most `najvec`.
std::uint64_t BrezMej(const char16_t* beseda, std::uint64_t n, char16_t* izhod,
                      std::uint64_t najvec) {
  std::uint64_t d = 0;
  for (std::uint64_t i = 0; i < n && beseda[i] != 0; ++i) {
    if (beseda[i] == u'|') continue;
    // Returning najvec + 1 lets a caller tell a word with too many letters from one that exactly
    // fills the buffer.
    if (d == najvec) return d + 1;  // longer than any entry
    izhod[d++] = beseda[i];
  }
  return d;
}

std::uint64_t Dolzina(const char16_t* s, std::uint64_t najvec) {
  std::uint64_t d = 0;
  while (d < najvec && s[d]) ++d;
  return d;
}

}  // namespace

const char16_t* const* FunkcijskeBesede(std::size_t* stevilo) {
  if (stevilo) *stevilo = std::size(kFunkcijske);
  return kFunkcijske;
}

const T_LYRNAGLASNICA* Predpone(std::size_t* stevilo) {
  if (stevilo) *stevilo = std::size(kPredpone);
  return kPredpone;
}

const T_LYRNAGLASNICA* Pripone(std::size_t* stevilo) {
  if (stevilo) *stevilo = std::size(kPripone);
  return kPripone;
}

void PretvoriVMale(RNizU& oblika) {
  for (std::uint64_t i = 0; i < oblika.Dolzina(); ++i) oblika[i] = ZnakBrezVelikosti(oblika[i]);
}

char16_t NaglasiSamoglasnik(char16_t z) {
  switch (z) {
    case u'a': case u'A': return u'\u00E1';
    case u'e': case u'E': return u'\u00E9';
    case u'i': case u'I': return u'\u00ED';
    case u'o': case u'O': return u'\u00F3';
    case u'u': case u'U': return u'\u00FA';
    case u'r': case u'R': return u'\u0155';
    case u'\u0259': return u'\uE001';
    default: return z;
  }
}

bool JeFunkcijskaBeseda(const char16_t* beseda, std::uint64_t n) {
  // Words are compared whole; one longer than every entry is none.
  char16_t b[32];
  const std::uint64_t d = BrezMej(beseda, n, b, 31);
  // More than 31 letters (the '|' not counted) matches no entry, so the search is skipped.
  if (d > 31) return false;
  std::size_t nizko = 0, visoko = std::size(kFunkcijske);
  while (nizko < visoko) {
    const std::size_t sredina = (nizko + visoko) / 2;
    const char16_t* e = kFunkcijske[sredina];
    std::uint64_t i = 0;
    // Plain lexicographic order by code unit, with an entry that is a prefix of the word ordering
    // before it; only a whole-word match returns true.
    for (;; ++i) {
      const bool konecBesede = i == d;
      const bool konecVnosa = e[i] == 0;
      if (konecBesede && konecVnosa) return true;
      if (konecVnosa) {  // the word is greater
        nizko = sredina + 1;
        break;
      }
      if (konecBesede || b[i] < e[i]) {
        visoko = sredina;
        break;
      }
      if (b[i] > e[i]) {
        nizko = sredina + 1;
        break;
      }
    }
  }
  return false;
}

bool NajdiPredpono(const char16_t* beseda, std::uint64_t n, std::int64_t* rezultat) {
  char16_t b[16];
  // Cutting to 16 loses nothing, since no entry is longer than 16 characters.
  std::uint64_t d = BrezMej(beseda, n, b, 16);
  if (d > 16) d = 16;
  std::size_t nizko = 0, visoko = std::size(kPredpone);
  while (nizko < visoko) {
    const std::size_t sredina = (nizko + visoko) / 2;
    const char16_t* e = kPredpone[sredina].Besedilo;
    for (std::uint64_t i = 0;; ++i) {
      // An entry may fill all 16 characters with no NUL. Reaching its end means its whole text
      // begins the word, and the bisection stops at the first such entry it meets.
      if (i == 16 || e[i] == 0) {
        if (rezultat) *rezultat = kPredpone[sredina].Stevilo;
        return true;
      }
      if (i == d || b[i] < e[i]) {
        visoko = sredina;
        break;
      }
      if (b[i] > e[i]) {
        nizko = sredina + 1;
        break;
      }
    }
  }
  return false;
}

bool NajdiPripono(const char16_t* beseda, std::uint64_t n, std::int64_t* rezultat) {
  // The word's last characters, '|' passed over, from the end backwards.
  char16_t b[16];
  std::uint64_t d = 0;
  // b takes at most the last 16 letters, reversed: for "ko|ča", b begins a, č, o, k.
  for (std::uint64_t i = Dolzina(beseda, n); i > 0 && d < 16; --i) {
    if (beseda[i - 1] != u'|') b[d++] = beseda[i - 1];
  }
  std::size_t nizko = 0, visoko = std::size(kPripone);
  while (nizko < visoko) {
    const std::size_t sredina = (nizko + visoko) / 2;
    const char16_t* e = kPripone[sredina].Besedilo;
    const std::uint64_t de = Dolzina(e, 16);
    for (std::uint64_t i = 0;; ++i) {
      if (i == de) {
        if (rezultat) *rezultat = kPripone[sredina].Stevilo;
        return true;
      }
      // Entry characters are read from its end, so the list must be sorted as reversed texts.
      const char16_t ce = e[de - 1 - i];
      if (i == d || b[i] < ce) {
        visoko = sredina;
        break;
      }
      if (b[i] > ce) {
        nizko = sredina + 1;
        break;
      }
    }
  }
  return false;
}

void OznaciNaglas(RNizU& oblika, std::uint64_t od, std::uint64_t do_) {
  if (do_ > oblika.Dolzina()) do_ = oblika.Dolzina();
  for (std::uint64_t i = od; i < do_; ++i) {
    if (JeSamoglasnik(oblika[i])) {
      oblika[i] = NaglasiSamoglasnik(oblika[i]);
      return;
    }
  }
  // Reached only when the range holds no vowel, as in a segment whose nucleus is r; it then gets
  // ŕ.
  for (std::uint64_t i = od; i < do_; ++i) {
    if (oblika[i] == u'r' || oblika[i] == u'R') {
      oblika[i] = u'\u0155';
      return;
    }
  }
}

T_REZULTAT DolociNaglas(RNizU& oblika) {
  PretvoriVMale(oblika);
  const std::uint64_t n = oblika.Dolzina();
  std::uint64_t i = 0;
  while (i < n) {
    if (JePresledek(oblika[i])) {
      ++i;
      continue;
    }
    const std::uint64_t zacetek = i;
    while (i < n && !JePresledek(oblika[i])) ++i;
    const std::uint64_t konec = i;
    const char16_t* beseda = oblika.Podatki() + zacetek;
    const std::uint64_t dolzina = konec - zacetek;
    // A word that already carries an accent keeps it; i already stands at its end, so the loop
    // goes on to the next word.
    if (ImaNaglasneZnake(beseda, dolzina)) continue;
    // Segment k is [meje[k] (+1 past a '|'), meje[k + 1]).
    std::uint64_t s = 1;
    for (std::uint64_t k = zacetek; k < konec; ++k) {
      if (oblika[k] == u'|') ++s;
    }
    // Segment izbran starts right after the izbran-th '|' (or at the word's start for 0) and ends
    // at the next '|' or the word's end. For izbran 1 of "fi|fi|ja" that is the second "fi".
    auto segment = [&](std::uint64_t izbran) {
      std::uint64_t od = zacetek, st = 0;
      for (std::uint64_t k = zacetek; k < konec; ++k) {
        if (oblika[k] != u'|') continue;
        if (st == izbran) break;
        ++st;
        od = k + 1;
      }
      std::uint64_t do_ = od;
      while (do_ < konec && oblika[do_] != u'|') ++do_;
      OznaciNaglas(oblika, od, do_);
    };
    std::int64_t c = 0;
    if (s == 1) {
      OznaciNaglas(oblika, zacetek, konec);
    } else if (JeFunkcijskaBeseda(beseda, dolzina)) {
      segment(0);
    } else if (NajdiPredpono(beseda, dolzina, &c) && c >= 0 &&
               static_cast<std::uint64_t>(c) < s) {
      // A prefix count counts segments from the start; the test above keeps it below s.
      segment(static_cast<std::uint64_t>(c));
    } else if (NajdiPripono(beseda, dolzina, &c) &&
               static_cast<std::int64_t>(s) - 1 + c >= 0 &&
               static_cast<std::int64_t>(s) - 1 + c <= static_cast<std::int64_t>(s) - 1) {
      // A suffix count c is taken back from the last segment: with s = 3 and c = -1 this is
      // segment 1. The range test drops counts that would fall before the first segment or past
      // the last.
      segment(static_cast<std::uint64_t>(static_cast<std::int64_t>(s) - 1 + c));
    } else {
      // By default the penultimate segment, valid because s is at least 2 here: "fi|fi|ja", with
      // no list entry fitting, becomes "fi|fí|ja".
      segment(s - 2);
    }
  }
  return REZ_V_REDU;
}
