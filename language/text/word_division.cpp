#include "language/text/word_division.h"

#include <cstring>

#include "base/characters.h"

// Numeral parts, in the letter code ("{" is š, "~" is č).
const char* const LnDeliStevnikov[LN_STEVILO_DELOV_STEVNIKOV] = {
    "e|najst|",     "e|na|in|",     "e|na|??",       "dvaj|set|",     "dva|",
    "dve|",         "tri|",         "{ti|ri|",       "pet|",          "{est|",
    "se|dem|",      "o|sem|",       "de|vet|",       "de|set|",       "najst|",
    "sto|",         "ti|so~|",      "mi|li|jo|nov|", "mi|li|jo|ne|",  "mi|li|jo|na|",
    "mi|li|jon|",   "mi|li|jar|da|", "mi|li|jar|di|", "mi|li|jar|de|", "mi|li|jard|",
    "in|",
};

const char* const LnPredpone[LN_STEVILO_PREDPON] = {
    "an|ti|z",      "bre|zam?",  "brez|???", "med|m",    "med|n",    "med|r",
    "nad|n",        "nad|re",    "nad|s",    "nad|{",    "naj|a???????", "naj|e|f",
    "naj|e|k",      "naj|e|l",   "naj|e|n",  "naj|i?????", "naj|o",  "naj|u",
    "ne|z",         "pod|l",     "pod|n",    "pred|alp", "pred|ant", "pre|s",
    "pre|v",        "raz|b",     "raz|ku",   "raz|mno",  "raz|re",   "raz|v",
};

// Rows and columns b c č d f g h j k l m n p r s š t v z ž.
const BYTE LnPariSoglasnikov[20][20] = {
    {4, 4, 4, 6, 4, 4, 4, 6, 4, 9, 4, 9, 4, 9, 4, 6, 6, 6, 4, 4},  // b
    {4, 4, 4, 4, 4, 4, 9, 4, 6, 9, 6, 6, 4, 4, 4, 4, 4, 1, 4, 4},  // c
    {6, 4, 4, 4, 4, 4, 4, 9, 6, 1, 6, 6, 4, 6, 4, 4, 4, 6, 4, 4},  // č
    {6, 4, 4, 4, 4, 4, 4, 9, 4, 9, 6, 9, 4, 9, 4, 4, 4, 6, 4, 4},  // d
    {4, 4, 4, 4, 4, 4, 4, 9, 4, 1, 4, 9, 4, 9, 4, 4, 6, 4, 4, 4},  // f
    {4, 4, 4, 6, 4, 4, 4, 6, 4, 1, 6, 6, 4, 1, 4, 4, 4, 9, 4, 4},  // g
    {4, 4, 6, 4, 4, 4, 4, 4, 4, 9, 6, 9, 4, 1, 4, 4, 9, 1, 4, 4},  // h
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},  // j
    {4, 6, 4, 6, 4, 4, 4, 9, 4, 1, 6, 6, 4, 1, 6, 6, 6, 9, 4, 4},  // k
    {4, 4, 4, 4, 4, 4, 4, 9, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},  // l
    {4, 4, 4, 4, 4, 4, 4, 6, 4, 9, 4, 6, 4, 9, 4, 4, 4, 4, 4, 4},  // m
    {4, 4, 4, 4, 4, 4, 4, 9, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4, 4},  // n
    {4, 6, 6, 4, 4, 4, 4, 9, 6, 1, 4, 9, 4, 9, 6, 6, 4, 4, 4, 4},  // p
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},  // r
    {4, 9, 4, 4, 9, 4, 4, 9, 9, 9, 9, 9, 9, 9, 4, 4, 9, 1, 4, 4},  // s
    {6, 9, 9, 4, 4, 4, 4, 9, 9, 9, 9, 9, 6, 1, 4, 4, 6, 1, 4, 4},  // š
    {4, 4, 4, 4, 4, 4, 4, 9, 6, 9, 9, 6, 4, 9, 4, 4, 4, 9, 4, 4},  // t
    {4, 6, 4, 4, 4, 4, 4, 9, 6, 9, 6, 6, 6, 9, 6, 6, 6, 4, 6, 6},  // v
    {6, 4, 4, 6, 4, 6, 4, 6, 6, 6, 9, 6, 4, 6, 4, 4, 4, 6, 4, 4},  // z
    {9, 4, 4, 4, 4, 9, 4, 1, 6, 1, 6, 6, 4, 9, 4, 4, 4, 9, 4, 4},  // ž
};

namespace {

// Division codes of the small letters "`" (ž) to "~" (č), bytes 96 to 126.
constexpr BYTE kKodeMalihCrk[31] = {
    20,                                                  // ž
    21, 1,  2,  4,  22, 5,  6,  7,  23, 8,  9,  10, 11,  // a to m
    12, 24, 13, 0,  14, 15, 17, 25, 18, 0,  0,  0,  19,  // n to z
    16, 0,  0,  3,                                       // š đ ć č
};

constexpr BYTE kRavenZadnjegaSamoglasnika = 9;

bool JeSoglasnik(BYTE koda) { return koda >= 1 && koda < LN_KODA_PRVI_SAMOGLASNIK; }
bool JeSamoglasnik(BYTE koda) { return koda >= LN_KODA_PRVI_SAMOGLASNIK; }

bool JeBajtFraze(char bajt) {
  const unsigned char b = static_cast<unsigned char>(bajt);
  return (b >= 64 && b <= 94) || (b >= 96 && b <= 126);
}

// Whether the list entry matches the word from letter j on.
bool Ujema(const char* vnos, const T_DELJENABESEDA& beseda, std::size_t j) {
  for (const char* c = vnos; *c; ++c) {
    if (*c == '|') continue;
    if (j >= beseda.dolzina) return false;
    if (*c != '?' && KodaDelitve(*c) != beseda.kode[j]) return false;
    ++j;
  }
  return true;
}

// Sets level 1 after every letter the entry marks, from letter j on.
// Returns the position after the entry; zadnji receives the last break.
std::size_t Uporabi(const char* vnos, T_DELJENABESEDA& beseda, std::size_t j, int& zadnji) {
  for (const char* c = vnos; *c; ++c) {
    if (*c == '|') {
      beseda.ravni[j - 1] = 1;
      zadnji = static_cast<int>(j - 1);
    } else {
      ++j;
    }
  }
  return j;
}

// Ranks the breaks of the cluster between the vowels at e and p (p - e > 2).
void DeliSkupino(T_DELJENABESEDA& beseda, std::size_t e, std::size_t p) {
  const std::size_t soglasnikov = p - e - 1;
  // Scores of the positions e to p - 2 (a break after that letter).
  int tocke[LN_NAJDALJSA_DELJENA_BESEDA] = {};
  for (std::size_t k = e + 1; k + 1 < p; ++k) {
    const BYTE v = LnPariSoglasnikov[beseda.kode[k] - 1][beseda.kode[k + 1] - 1];
    if (v & 3) tocke[k - 1 - e] += 3 - (v & 3);
    if ((v >> 2) & 3) tocke[k - e] += 3 - ((v >> 2) & 3);
  }
  // A position must score above c - 2 to be a break at all. A position
  // scores at most 4, so only clusters of up to five consonants keep breaks
  // and the ranks stay below the last-vowel mark.
  const int prag = static_cast<int>(soglasnikov) - 2;
  bool ostane[LN_NAJDALJSA_DELJENA_BESEDA] = {};
  for (std::size_t i = 0; i < soglasnikov; ++i) {
    beseda.ravni[e + i] = 0;
    ostane[i] = tocke[i] > prag;
  }
  for (BYTE rang = 1;; ++rang) {
    std::size_t najboljsi = soglasnikov;
    for (std::size_t i = 0; i < soglasnikov; ++i) {
      if (ostane[i] && (najboljsi == soglasnikov || tocke[i] > tocke[najboljsi])) najboljsi = i;
    }
    if (najboljsi == soglasnikov) break;
    beseda.ravni[e + najboljsi] = rang;
    ostane[najboljsi] = false;
  }
}

}  // namespace

BYTE KodaDelitve(char crka) {
  const unsigned char b = static_cast<unsigned char>(crka);
  if (b < 64 || b > 126 || b == 95) return 0;
  // The capitals 64 to 94 are the small letters 96 to 126 less 32.
  return kKodeMalihCrk[(b | 0x20) - 96];
}

char16_t PoenostaviZnak(char16_t znak) {
  // The classes are false for the markers, so they stay letters.
  if (JePresledek(znak) || JeLocilo(znak) || JeStevka(znak)) return u' ';
  const char16_t d = ZnakBrezVelikosti(znak);
  switch (d) {
    case 0: return u'?';
    case u'q':
    case u'x': return u'k';
    case u'w': return u'v';
    case u'y': return u'j';
    case 0x00DF: return u's';
    case 0x0106: return 0x010C;
    case 0x0107: return 0x010D;
    case 0x0110: return 0x017D;
    case 0x0111: return 0x017E;
    case 0x0259:
    case 0xE000:
    case 0xE001: return u'e';
    case 0xE004: return u'u';
    default: return d;
  }
}

std::int32_t KodirajCrke(const char* besedilo, T_DELJENABESEDA& beseda) {
  beseda.dolzina = 0;
  std::size_t i = 0;
  for (; besedilo && besedilo[i]; ++i) {
    if (i == LN_NAJDALJSA_DELJENA_BESEDA) return LN_DELJENJE_PREDOLGA;
    const BYTE koda = KodaDelitve(besedilo[i]);
    if (koda == 0) return LN_DELJENJE_NAPACNA_CRKA;
    beseda.kode[i] = koda;
    beseda.ravni[i] = 0;
  }
  beseda.dolzina = i;
  return 0;
}

int NajdiDelStevnika(const T_DELJENABESEDA& beseda, std::size_t j) {
  for (std::size_t i = 0; i < LN_STEVILO_DELOV_STEVNIKOV; ++i) {
    if (Ujema(LnDeliStevnikov[i], beseda, j)) return static_cast<int>(i);
  }
  return -1;
}

std::size_t DeliStevnik(T_DELJENABESEDA& beseda) {
  std::size_t j = 0;
  std::size_t zacetekZadnjega = 0;
  int zadnji = -1;
  for (int i; (i = NajdiDelStevnika(beseda, j)) >= 0;) {
    zacetekZadnjega = j;
    j = Uporabi(LnDeliStevnikov[i], beseda, j, zadnji);
  }
  // An ending that begins with a vowel ("pet-ega", "dvajset-i") takes the
  // last part's final consonants: the last part is divided again with it
  // (pe|te|ga, dvaj|se|ti, not pet|e|ga).
  if (zadnji >= 0 && j < beseda.dolzina && static_cast<std::size_t>(zadnji) + 1 == j &&
      beseda.kode[j] >= 21) {
    for (std::size_t k = zacetekZadnjega; k < j; ++k) beseda.ravni[k] = 0;
    zadnji = zacetekZadnjega > 0 ? static_cast<int>(zacetekZadnjega) - 1 : -1;
  }
  return zadnji >= 1 ? static_cast<std::size_t>(zadnji) + 1 : 0;
}

int NajdiPredpono(const T_DELJENABESEDA& beseda) {
  for (std::size_t i = 0; i < LN_STEVILO_PREDPON; ++i) {
    if (Ujema(LnPredpone[i], beseda, 0)) return static_cast<int>(i);
  }
  return -1;
}

std::size_t DeliPredpono(T_DELJENABESEDA& beseda) {
  const int i = NajdiPredpono(beseda);
  if (i < 0) return 0;
  int zadnji = -1;
  Uporabi(LnPredpone[i], beseda, 0, zadnji);
  return zadnji >= 0 ? static_cast<std::size_t>(zadnji) + 1 : 0;
}

void DeliZloge(T_DELJENABESEDA& beseda, std::size_t a) {
  const std::size_t n = beseda.dolzina;
  BYTE* kode = beseda.kode;
  // A syllabic "r": first in the word or after a consonant, and before a
  // consonant or the word's end.
  for (std::size_t i = a; i < n; ++i) {
    if (kode[i] == LN_KODA_R && (i == 0 || JeSoglasnik(kode[i - 1])) &&
        (i + 1 == n || JeSoglasnik(kode[i + 1]))) {
      kode[i] = LN_KODA_ZLOGOTVORNI_R;
    }
  }
  std::size_t zadnji = n;
  for (std::size_t i = a; i < n; ++i) {
    if (JeSamoglasnik(kode[i])) {
      beseda.ravni[i] = 1;
      zadnji = i;
    }
  }
  if (zadnji == n) return;
  beseda.ravni[zadnji] = kRavenZadnjegaSamoglasnika;
  // Between two vowels with at most one consonant the break after the first
  // stays; a longer cluster is ranked.
  std::size_t e = n;
  for (std::size_t p = a; p < n; ++p) {
    if (!JeSamoglasnik(kode[p])) continue;
    if (e != n && p - e > 2) DeliSkupino(beseda, e, p);
    e = p;
  }
}

std::int32_t DeliBesedo(const char* beseda, BYTE* izhod, std::size_t dolzina) {
  T_DELJENABESEDA b;
  if (const std::int32_t r = KodirajCrke(beseda, b)) return r;
  std::size_t a = DeliStevnik(b);
  if (a == 0) a = DeliPredpono(b);
  DeliZloge(b, a);
  if (!izhod) return 0;
  const std::size_t n = b.dolzina < dolzina ? b.dolzina : dolzina;
  for (std::size_t i = 0; i < n; ++i) {
    izhod[i] = b.ravni[i] == kRavenZadnjegaSamoglasnika ? 0 : b.ravni[i];
  }
  if (b.dolzina > 0 && b.dolzina <= dolzina) izhod[b.dolzina - 1] = 0;
  return 0;
}

T_REZULTAT DeliFrazo(const RNizA& fraza, BYTE* izhod) {
  const std::uint64_t n = fraza.Dolzina();
  if (n == 0) return REZ_V_REDU;
  if (!izhod) return NAP_NEVELJAVEN_PARAMETER;
  // Cleared first, so that a phrase that fails leaves no stale bytes.
  std::memset(izhod, 0, n);
  // Each word is divided from a zero-terminated copy; the phrase stays as
  // it is.
  char beseda[LN_NAJDALJSA_DELJENA_BESEDA + 1];
  auto deli = [&](std::uint64_t zacetek, std::uint64_t konec) {
    const std::uint64_t dolzina = konec - zacetek;
    if (dolzina > LN_NAJDALJSA_DELJENA_BESEDA) return false;
    std::memcpy(beseda, fraza.Podatki() + zacetek, dolzina);
    beseda[dolzina] = 0;
    return DeliBesedo(beseda, izhod + zacetek, dolzina) == 0;
  };
  std::uint64_t zacetek = 0;
  for (std::uint64_t i = 0; i < n; ++i) {
    const char bajt = fraza[i];
    if (bajt == ' ') {
      if (i > zacetek && !deli(zacetek, i)) return NAP_DELJENJE_BESED;
      zacetek = i + 1;
    } else if (!JeBajtFraze(bajt)) {
      return NAP_DELJENJE_BESED;
    }
  }
  if (n > zacetek && !deli(zacetek, n)) return NAP_DELJENJE_BESED;
  return REZ_V_REDU;
}

BYTE PretvoriRavniVMaske(BYTE* ravni, std::size_t n) {
  if (!ravni) return 0;
  BYTE najvisja = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (ravni[i] > najvisja) najvisja = ravni[i];
  }
  if (najvisja == 0) return 0;
  // Eight bits hold no more than eight levels.
  const BYTE maska = najvisja >= 8 ? 0xFF : static_cast<BYTE>((1u << najvisja) - 1);
  // A mask is never 0, so the rewritten levels still read as non-zero.
  for (std::size_t i = 0; i < n; ++i) {
    if (ravni[i] != 0 && (i == 0 || ravni[i - 1] == 0) && (i + 1 == n || ravni[i + 1] == 0)) {
      ravni[i] = maska;
    }
  }
  return najvisja;
}
