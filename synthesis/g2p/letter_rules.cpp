/*
 * Turns a written form into phonemes and adapts the end of a word's phonemes to the next word.
 * Each character becomes a record of class flags. PretvoriVFoneme walks these records and, at each
 * position, tries the letter rules in table order; the first match wins. A rule's letters and its
 * right and left context are checked through UstrezaVzorcu, passing over '|' divisions. The
 * by-letter index from PravilaPoCrki means only rules that can start at the current letter are
 * tried. The cross-word and preposition rules work on phoneme strings instead: they classify
 * phonemes through AnalizirajFonem and apply at most one rule per call.
 */
#include "synthesis/g2p/letter_rules.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "base/characters.h"
#include "base/containers.h"
#include "synthesis/model/character_tests.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

// Row order matters: PretvoriVFoneme uses the first rule in this order that matches at a position.
constexpr T_LYRPRAVILOCRK kPravilaCrk[] = {
#define LYR_PRAVILO_CRK(levo, crke, desno, ...) {levo, crke, desno, {__VA_ARGS__}},
#include "synthesis/g2p/letter_rules.def"
#undef LYR_PRAVILO_CRK
};

// cross_word_rules.def holds both kinds of rows, so each table defines the other kind's macro as
// empty and keeps only its own rows.
constexpr T_LYRPRAVILOMED kPravilaMed[] = {
#define LYR_PRAVILO_MED(konec, zacetek, zamenjava) {{konec}, {zacetek}, {zamenjava}},
#define LYR_PRAVILO_PREDLOGA(crka, konec, zacetek, zamenjava)
#include "synthesis/g2p/cross_word_rules.def"
#undef LYR_PRAVILO_PREDLOGA
#undef LYR_PRAVILO_MED
};

constexpr T_LYRPRAVILOPREDLOGA kPravilaPredloga[] = {
#define LYR_PRAVILO_MED(konec, zacetek, zamenjava)
#define LYR_PRAVILO_PREDLOGA(crka, konec, zacetek, zamenjava) {crka, konec, zacetek, zamenjava},
#include "synthesis/g2p/cross_word_rules.def"
#undef LYR_PRAVILO_PREDLOGA
#undef LYR_PRAVILO_MED
};

// The lower case of either case of a letter, for the class tests.
char16_t Mala(char16_t z) { return ZnakBrezVelikosti(z); }

bool Med(char16_t z, std::u16string_view znaki) { return znaki.find(z) != std::u16string_view::npos; }

}  // namespace

// Every class test lowers the letter through Mala first, so either case of a letter is found in
// the set.
bool JeSamoglasnik(char16_t z) {
  return Med(Mala(z), u"aeiou\u00E0\u00E1\u00E8\u00E9\u00EA\u00EC\u00ED\u00F2\u00F3\u00F4\u00F9\u00FA"
                      u"\u0155\u0259\uE000\uE001");
}

bool JeSoglasnik(char16_t z) {
  return Med(Mala(z), u"bcdfghjklmnprstvwz\u010D\u013E\u0148\u014B\u0161\u017E\u0271\u028D");
}

bool JeZveneci(char16_t z) {
  return Med(Mala(z), u"abdegijlmnoruvwz\u00E0\u00E1\u00E8\u00E9\u00EA\u00EC\u00ED\u00F2\u00F3"
                      u"\u00F4\u00F9\u00FA\u013E\u0148\u014B\u0155\u017E\u0259\u0271\u028D"
                      u"\uE000\uE001");
}

bool JeNezveneci(char16_t z) { return Med(Mala(z), u"cfhkpst\u010D\u0161"); }

bool JeZvocnik(char16_t z) {
  return Med(Mala(z), u"jlmnrvw\u013E\u0148\u014B\u0155\u0271\u028D\uE004");
}

bool JeNezvocnik(char16_t z) { return Med(Mala(z), u"bcdfghkpstz\u010D\u0161\u017E"); }

// The count out-parameter may be null when only the table is wanted.
const T_LYRPRAVILOCRK* PravilaCrk(std::size_t* stevilo) {
  if (stevilo) *stevilo = std::size(kPravilaCrk);
  return kPravilaCrk;
}

const T_LYRPRAVILOMED* MedbesednaPravila(std::size_t* stevilo) {
  if (stevilo) *stevilo = std::size(kPravilaMed);
  return kPravilaMed;
}

const T_LYRPRAVILOPREDLOGA* PravilaPredloga(std::size_t* stevilo) {
  if (stevilo) *stevilo = std::size(kPravilaPredloga);
  return kPravilaPredloga;
}

// The record keeps the lowered letter, so a literal pattern letter matches either case. A '|' is
// flagged as a division, and the matchers pass over such records instead of comparing them.
void AnalizirajZnak(T_LYRANALIZAZNAKA& r, char16_t znak) {
  const char16_t z = ZnakBrezVelikosti(znak);
  r.Znak = z;
  r.Samoglasnik = JeSamoglasnik(z);
  r.Naglasen = JeNaglasenZnak(z);
  r.Soglasnik = JeSoglasnik(z);
  r.Zveneci = JeZveneci(z);
  r.Nezveneci = JeNezveneci(z);
  r.Zvocnik = JeZvocnik(z);
  r.Nezvocnik = JeNezvocnik(z);
  r.Presledek = JePresledek(z);
  r.Meja = z == u'|';
}

// A class symbol tests the flags; any other pattern character must equal the lowered letter. For
// example, '*' accepts 'z', which is in both the voiced and the non-sonorant sets, but not 's'.
bool UstrezaVzorcu(const T_LYRANALIZAZNAKA& r, char16_t v) {
  switch (v) {
    case u'#': return r.Samoglasnik;
    case u'$': return r.Soglasnik;
    case u'%': return r.Zvocnik;
    case u'*': return r.Zveneci && r.Nezvocnik;
    case u'+': return r.Zveneci && r.Soglasnik;
    case u'/': return r.Naglasen;
    case u'=': return r.Nezveneci && r.Soglasnik;
    case u'?': return r.Nezveneci && r.Nezvocnik;
    case u'_': return r.Presledek;
    default: return r.Znak == v;
  }
}

namespace {

// Matches a field forwards from record `i`; '|' records are passed over.
// On success `i` is the record after the last one matched.
bool UjemiNaprej(const T_LYRANALIZAZNAKA* r, std::uint64_t& i, std::uint64_t n,
                 const char16_t* polje, std::uint64_t* meje) {
  // At most eight pattern characters are read. An empty field matches without moving `i`.
  // Divisions are passed only before a pattern character, so any after the last one stay for the
  // caller.
  for (int k = 0; k < 8 && polje[k]; ++k) {
    while (i < n && r[i].Meja) {
      if (meje) ++*meje;
      ++i;
    }
    if (i >= n || !UstrezaVzorcu(r[i], polje[k])) return false;
    ++i;
  }
  return true;
}

// This must list exactly the symbols UstrezaVzorcu treats as classes. Otherwise a rule starting
// with a class would be filed under a literal letter and tried only at that letter.
bool JeRazredVzorca(char16_t v) {
  switch (v) {
    case u'#': case u'$': case u'%': case u'*': case u'+':
    case u'/': case u'=': case u'?': case u'_': return true;
    default: return false;
  }
}

// The letter rules by the first of their letters, each in the table's
// order: at a letter only its own rules and those that start with a class
// (or with no letter) can match, and the first of them in the table's
// order still wins.
struct T_PRAVILAPOCRKI {
  std::vector<std::pair<char16_t, std::uint32_t>> PoCrki;  // by letter, then rule
  std::vector<std::uint32_t> Vedno;
};

const T_PRAVILAPOCRKI& PravilaPoCrki() {
  // Built once, on first use. PoCrki is sorted by letter and then by rule index, and Vedno is
  // filled in table order, so both lists rise in rule index for any one letter.
  static const T_PRAVILAPOCRKI kPravila = [] {
    T_PRAVILAPOCRKI t;
    for (std::uint32_t p = 0; p < std::size(kPravilaCrk); ++p) {
      const char16_t prva = kPravilaCrk[p].Crke[0];
      if (prva == 0 || JeRazredVzorca(prva))
        t.Vedno.push_back(p);
      else
        t.PoCrki.emplace_back(prva, p);
    }
    std::sort(t.PoCrki.begin(), t.PoCrki.end());
    return t;
  }();
  return kPravila;
}

}  // namespace

// Letters are matched from record q and the right context right after them; then the left context
// is matched backwards from q. Divisions are skipped throughout, but only those inside the letters
// are reported. `konec` is the record after the letters, so the right context is checked but not
// consumed.
bool UjemiPravilo(const T_LYRANALIZAZNAKA* r, std::uint64_t q, std::uint64_t n,
                  const T_LYRPRAVILOCRK& p, std::uint64_t* konec, std::uint64_t* meje) {
  std::uint64_t i = q;
  std::uint64_t mejeCrk = 0;
  if (!UjemiNaprej(r, i, n, p.Crke, &mejeCrk)) return false;
  const std::uint64_t konecCrk = i;
  if (!UjemiNaprej(r, i, n, p.Desno, nullptr)) return false;
  int k = 0;
  while (k < 8 && p.Levo[k]) ++k;
  std::uint64_t j = q;  // the record after the next one compared
  while (k > 0) {
    // Running out of records before the left context is used up means the rule does not apply.
    if (j == 0) return false;
    --j;
    if (r[j].Meja) continue;
    if (!UstrezaVzorcu(r[j], p.Levo[k - 1])) return false;
    --k;
  }
  if (konec) *konec = konecCrk;
  if (meje) *meje = mejeCrk;
  return true;
}

T_REZULTAT PretvoriVFoneme(RNizF& fonemi, const char16_t* f, std::uint64_t n) {
  // Reading stops at the first NUL or comma. Character k is held in record k+1, and the table has
  // one spare record at each end. Spaces are left unanalysed.
  fonemi.Nastavi(nullptr, 0);
  if (!f) return REZ_V_REDU;
  std::uint64_t m = 0;
  while (m < n && f[m] != 0 && f[m] != u',') ++m;
  RTabela<T_LYRANALIZAZNAKA> zapisi;
  if (zapisi.Ustvari(n + 2) != REZ_V_REDU) return LYR_NAPAKA_POMNILNIK;
  for (std::uint64_t k = 0; k < m; ++k) {
    if (!JePresledek(f[k])) AnalizirajZnak(zapisi[k + 1], f[k]);
  }
  const T_LYRPRAVILOCRK* pravila = PravilaCrk(nullptr);
  const T_PRAVILAPOCRKI& poCrki = PravilaPoCrki();
  std::uint64_t a = 0;
  while (a < m && f[a] != 0) {
    if (zapisi[a + 1].Meja) {
      fonemi.DodajZnak(FON_MEJA_ZLOGA);
      ++a;
      continue;
    }
    bool najdeno = false;
    // The record is no division, so a rule's first letter meets it.
    const char16_t znak = zapisi[a + 1].Znak;
    // The two ascending lists are merged by rule index, so rules are tried in table order. For
    // example, a by-letter rule 7 and a class rule 3 are tried as 3, then 7.
    auto crka = std::lower_bound(poCrki.PoCrki.begin(), poCrki.PoCrki.end(),
                                 std::pair<char16_t, std::uint32_t>(znak, 0));
    auto vedno = poCrki.Vedno.begin();
    for (;;) {
      const bool imaCrko = crka != poCrki.PoCrki.end() && crka->first == znak;
      const bool imaVedno = vedno != poCrki.Vedno.end();
      if (!imaCrko && !imaVedno) break;
      const bool izCrke = imaCrko && (!imaVedno || crka->second < *vedno);
      const std::size_t p = izCrke ? (crka++)->second : *vedno++;
      std::uint64_t konec = 0, meje = 0;
      if (!UjemiPravilo(zapisi.Podatki(), a + 1, n + 2, pravila[p], &konec, &meje)) continue;
      for (int k = 0; k < 8 && pravila[p].Fonemi[k]; ++k) fonemi.DodajZnak(pravila[p].Fonemi[k]);
      // Letters matched across a division are read once: the position moves
      // past everything they used, and the division is kept behind them so
      // the word keeps its syllables.
      for (std::uint64_t k = 0; k < meje; ++k) fonemi.DodajZnak(FON_MEJA_ZLOGA);
      // `konec` is a record index, one ahead of the character index. Rule letters that match
      // records 4 and 5 (characters 3 and 4) give konec 6, so reading resumes at character 5.
      a = konec - 1;
      najdeno = true;
      break;
    }
    // A letter that no rule matches yields no phoneme and is passed over.
    if (!najdeno) ++a;
  }
  return REZ_V_REDU;
}

// Flags come from the class string. The first character is V or C. For a vowel, 'n' as the second
// character marks it unstressed. For a consonant, the second character marks sonorant ('z') or not
// ('n'), and the third marks voicing. Vowels count as voiced, and a phoneme with no class string
// gets all flags false.
void AnalizirajFonem(T_LYRANALIZAFONEMA& r, T_LYRFONEM f) {
  r = T_LYRANALIZAFONEMA{};
  r.Fonem = f;
  const char* c = RazrediFonema(f);
  if (!c) return;
  r.Samoglasnik = c[0] == 'V';
  r.Naglasen = c[0] == 'V' && c[1] != 'n';
  r.Soglasnik = c[0] == 'C';
  r.Zveneci = c[0] == 'V' || (c[0] == 'C' && c[2] == 'z');
  r.Nezveneci = c[0] == 'C' && c[2] == 'n';
  r.Zvocnik = c[0] == 'C' && c[1] == 'z';
  r.Nezvocnik = c[0] == 'C' && c[1] == 'n';
}

bool UstrezaRazredu(const T_LYRANALIZAFONEMA& r, T_LYRFONEM v) {
  switch (v) {
    case FON_R_SAMOGLASNIK: return r.Samoglasnik;
    case FON_R_NAGLASEN: return r.Naglasen;
    case FON_R_SOGLASNIK: return r.Soglasnik;
    case FON_R_ZVENECI: return r.Zveneci && r.Soglasnik;
    case FON_R_NEZVENECI: return r.Nezveneci && r.Soglasnik;
    case FON_R_SONORANT: return r.Zvocnik;
    case FON_R_ZVENECI_NEZVOCNIK: return r.Zveneci && r.Nezvocnik;
    case FON_R_NEZVENECI_NEZVOCNIK: return r.Nezveneci && r.Nezvocnik;
    default: return r.Fonem == v;
  }
}

// Only the first rule in table order is applied: one whose start matches the next word's first
// phonemes and whose end matches this word's last ones, with syllable marks skipped on both sides.
// A null next word leaves w unchanged.
T_REZULTAT UporabiMedbesednaPravila(RNizF& w, const T_LYRFONEM* x, std::uint64_t nx) {
  if (!x) return REZ_V_REDU;
  std::uint64_t dx = 0;
  while (dx < nx && x[dx] != 0) ++dx;
  const std::uint64_t dw = w.Dolzina();
  std::size_t stPravil = 0;
  const T_LYRPRAVILOMED* pravila = MedbesednaPravila(&stPravil);
  T_LYRANALIZAFONEMA zapis;
  for (std::size_t p = 0; p < stPravil; ++p) {
    const T_LYRPRAVILOMED& pr = pravila[p];
    // The start of the next word.
    bool velja = true;
    std::uint64_t i = 0;
    for (int k = 0; velja && k < 8 && pr.Zacetek[k]; ++k) {
      while (i < dx && x[i] == FON_MEJA_ZLOGA) ++i;
      if (i >= dx) {
        velja = false;
        break;
      }
      AnalizirajFonem(zapis, x[i]);
      velja = UstrezaRazredu(zapis, pr.Zacetek[k]);
      ++i;
    }
    if (!velja) continue;
    // The end of this word, backwards.
    int k = 0;
    while (k < 8 && pr.Konec[k]) ++k;
    std::uint64_t j = dw;
    while (velja && k > 0) {
      while (j > 0 && w[j - 1] == FON_MEJA_ZLOGA) --j;
      if (j == 0) {
        velja = false;
        break;
      }
      --j;
      AnalizirajFonem(zapis, w[j]);
      velja = UstrezaRazredu(zapis, pr.Konec[k - 1]);
      --k;
    }
    if (!velja) continue;
    // The replacement takes the place of as many phonemes at the end; the
    // syllable marks among them stay, behind it.
    int z = 0;
    while (z < 8 && pr.Zamenjava[z]) ++z;
    std::uint64_t zacetek = dw;
    std::uint64_t meje = 0;
    // For example, take w = k, mark, t with a two-code replacement. Walking back passes t, the
    // mark and k, giving zacetek 0 and meje 1, so w becomes the two codes followed by one mark. If
    // w is shorter than the replacement, all of it is replaced.
    for (int odstrani = z; odstrani > 0 && zacetek > 0;) {
      --zacetek;
      if (w[zacetek] == FON_MEJA_ZLOGA) {
        ++meje;
      } else {
        --odstrani;
      }
    }
    w.PrilagodiDolzino(zacetek);
    w.Dodaj(pr.Zamenjava, static_cast<std::uint64_t>(z));
    for (std::uint64_t k2 = 0; k2 < meje; ++k2) w.DodajZnak(FON_MEJA_ZLOGA);
    return REZ_V_REDU;
  }
  return REZ_V_REDU;
}

// Changes at most one phoneme, in place, so w's length never changes. The rule is chosen by the
// text's last letter in either case, by w's last non-mark phoneme, and by the class of the next
// word's first non-mark phoneme.
T_REZULTAT UporabiPravilaPredloga(RNizF& w, const char16_t* besedilo, std::uint64_t dolzina,
                                  const T_LYRFONEM* x, std::uint64_t nx) {
  if (!besedilo || !x) return REZ_V_REDU;
  std::uint64_t dt = 0;
  while (dt < dolzina && besedilo[dt] != 0) ++dt;
  if (dt == 0) return REZ_V_REDU;
  const char16_t crka = ZnakBrezVelikosti(besedilo[dt - 1]);
  std::uint64_t i = 0;
  while (i < nx && x[i] == FON_MEJA_ZLOGA) ++i;
  // A next word that is empty or holds only marks leaves w as it is; so does a w holding only
  // marks.
  if (i >= nx || x[i] == 0) return REZ_V_REDU;
  std::uint64_t j = w.Dolzina();
  while (j > 0 && w[j - 1] == FON_MEJA_ZLOGA) --j;
  if (j == 0) return REZ_V_REDU;
  T_LYRANALIZAFONEMA zapis;
  AnalizirajFonem(zapis, x[i]);
  std::size_t st = 0;
  const T_LYRPRAVILOPREDLOGA* pravila = PravilaPredloga(&st);
  for (std::size_t p = 0; p < st; ++p) {
    const T_LYRPRAVILOPREDLOGA& pr = pravila[p];
    if (pr.Crka != crka || w[j - 1] != pr.Konec || !UstrezaRazredu(zapis, pr.Zacetek)) continue;
    w.Podatki()[j - 1] = pr.Zamenjava;
    return REZ_V_REDU;
  }
  return REZ_V_REDU;
}
