#include "synthesis/g2p/phoneme_syllables.h"

#include <vector>

#include "language/analysis/analysis_interface.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

std::uint64_t Dolzina(const RNizF& f) {
  std::uint64_t n = 0;
  while (n < f.Dolzina() && f[n] != FON_NIC) ++n;
  return n;
}

bool JeSoglasnik(T_LYRFONEM f) {
  const char* r = RazrediFonema(f);
  return r && r[0] == 'C';
}

char16_t Crka(T_LYRFONEM f) {
  switch (f) {
    case FON_a: case FON_a_N: case FON_a_ND: return u'a';
    case FON_e_ND: case FON_E: case FON_E_N: case FON_E_ND: case FON_SVA: case FON_SVA_N:
      return u'e';
    case FON_i: case FON_i_N: case FON_i_ND: return u'i';
    case FON_o_ND: case FON_O: case FON_O_N: case FON_O_ND: return u'o';
    case FON_u: case FON_u_N: case FON_u_ND: return u'u';
    case FON_U: return u'v';
    case FON_I: return u'j';
    case FON_b: case FON_b_n: case FON_b_f: return u'b';
    case FON_ts: case FON_dz: return u'c';
    case FON_tS: case FON_dZ: return u'\u010D';
    case FON_d: case FON_d_l: case FON_d_n: return u'd';
    case FON_f: return u'f';
    case FON_g: return u'g';
    case FON_x: case FON_G: return u'h';
    case FON_j: return u'j';
    case FON_k: return u'k';
    case FON_l: case FON_lJ: return u'l';
    case FON_m: case FON_F: return u'm';
    case FON_n: case FON_N: case FON_nJ: return u'n';
    case FON_p: case FON_p_n: case FON_p_f: return u'p';
    case FON_r: return u'r';
    case FON_s: return u's';
    case FON_S: return u'\u0161';
    case FON_t: case FON_t_l: case FON_t_n: return u't';
    case FON_v: case FON_w: case FON_W: return u'v';
    case FON_z: return u'z';
    case FON_Z: return u'\u017E';
    default: return 0;
  }
}

}  // namespace

bool ImaMejeZlogov(const RNizF& fonemi) {
  const std::uint64_t n = Dolzina(fonemi);
  for (std::uint64_t i = 0; i < n; ++i) {
    if (fonemi[i] == FON_MEJA_ZLOGA) return true;
  }
  return false;
}

namespace {

// CrkaFonema of a string whose length up to its end mark is n, `prvi`
// whether no letter stands before i: the division asks it of every
// phoneme, and finding both anew each time made it quadratic in the
// string's length.
char16_t CrkaFonemaDo(const RNizF& fonemi, std::uint64_t i, std::uint64_t n, bool prvi,
                      bool zacetniV) {
  if (i >= n) return 0;
  const T_LYRFONEM f = fonemi[i];
  // Only letters before it count as the word's start.
  if (f == FON_u && zacetniV && prvi) {
    std::uint64_t k = i + 1;
    while (k < n && Crka(fonemi[k]) == 0) ++k;
    if (k < n && JeSoglasnik(fonemi[k])) return u'v';
  }
  return Crka(f);
}

}  // namespace

char16_t CrkaFonema(const RNizF& fonemi, std::uint64_t i, bool zacetniV) {
  const std::uint64_t n = Dolzina(fonemi);
  bool prvi = true;
  for (std::uint64_t k = 0; k < i && k < n && prvi; ++k) prvi = Crka(fonemi[k]) == 0;
  return CrkaFonemaDo(fonemi, i, n, prvi, zacetniV);
}

T_REZULTAT DodajMejeZlogov(const RNizF& fonemi, RNizF& izhod, bool zacetniV) {
  const std::uint64_t n = Dolzina(fonemi);
  if (izhod.Rezerviraj(2 * n + 1, true) != REZ_V_REDU) return LYR_NAPAKA_POMNILNIK;
  izhod.Nastavi(fonemi.Podatki(), n);
  if (n == 0 || ImaMejeZlogov(fonemi)) return REZ_V_REDU;

  // The letters, and for each the phoneme it stands for.
  std::u16string crke;
  std::vector<std::uint64_t> mesto;
  for (std::uint64_t i = 0; i < n; ++i) {
    const char16_t c = CrkaFonemaDo(fonemi, i, n, crke.empty(), zacetniV);
    if (c == 0) continue;
    crke.push_back(c);
    mesto.push_back(i);
  }
  if (crke.size() < 2) return REZ_V_REDU;
  std::vector<BYTE> meje(crke.size(), 0);
  if (ZJTDeliBesedilo(crke.c_str(), meje.data(), crke.size()) <= 0) return REZ_V_REDU;

  RNizF nova;
  if (nova.Rezerviraj(2 * n + 1, true) != REZ_V_REDU) return LYR_NAPAKA_POMNILNIK;
  std::size_t k = 0;
  for (std::uint64_t i = 0; i < n; ++i) {
    nova.DodajZnak(fonemi[i]);
    if (k < mesto.size() && mesto[k] == i) {
      // Never a boundary behind the last letter: what follows it belongs
      // to the last syllable.
      if ((meje[k] & 1) && k + 1 < mesto.size()) nova.DodajZnak(FON_MEJA_ZLOGA);
      ++k;
    }
  }
  izhod.Nastavi(nova);
  return REZ_V_REDU;
}
