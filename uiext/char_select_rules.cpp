// The picker's table of variants and its placement arithmetic.
#include "uiext/char_select_rules.h"

#include <algorithm>

namespace izbira_znakov {

namespace {

// The keys that have variants: the letter, its variants with Shift and
// without, in stepping order. Space is row 0 whatever Shift.
struct Crka {
  // Rows 1 to 26 (Shift) take their variants from velike, rows 27 to 52 from male; the two strings
  // of a key may differ in length.
  char16_t tipka;
  std::u16string_view velike, male;
};
// Znaki scans this table in order, so a letter that is not listed gives an empty row.
constexpr Crka kCrke[] = {
    {u'A', u"\u00C1\u00C0\u00C4\u00C3", u"\u00E1\u00E0\u00E4\u00E3"},
    {u'C', u"\u010C\u0106\u00C7", u"\u010D\u0107\u00E7"},
    {u'D', u"\u0110", u"\u0111"},
    {u'E', u"\u00C9\u00C8\u00CA\u00CB", u"\u00E9\u00E8\u00EA\u00EB"},
    {u'I', u"\u00CD\u00CC\u00CF", u"\u00ED\u00EC\u00EF"},
    {u'N', u"\u00D1", u"\u00F1"},
    {u'O', u"\u00D3\u00D2\u00D4\u00D6\u00D5", u"\u00F3\u00F2\u00F4\u00F6\u00F5"},
    {u'R', u"\u0154", u"\u0155"},
    {u'S', u"\u0160", u"\u0161\u00DF"},
    {u'U', u"\u00DA\u00D9\u00DC", u"\u00FA\u00F9\u00FC"},
    {u'Z', u"\u017D", u"\u017E"},
};
constexpr std::u16string_view kPresledek = u"\u20AC";

}  // namespace

// Example: row 19 has Shift, and 'A' + 18 gives 'S', so it returns velike; row 45 gives 'A' + 18
// too, but returns male.
std::u16string_view Znaki(int vrstica) {
  if (vrstica == 0) return kPresledek;
  if (vrstica < 1 || vrstica >= kVrstic) return {};
  const bool shift = vrstica <= 26;
  const auto crka = static_cast<char16_t>(u'A' + (shift ? vrstica - 1 : vrstica - 27));
  for (const Crka& c : kCrke) {
    if (c.tipka == crka) return shift ? c.velike : c.male;
  }
  return {};
}

// This is the inverse of Znaki's row mapping. For 'S' (0x53), Shift gives 0x53 - 0x40 = 19 and no
// Shift gives 0x53 - 0x26 = 45.
int Vrstica(UINT tipka, bool shift) {
  if (tipka == 0x20) return 0;
  if (tipka < 0x41 || tipka > 0x5A) return -1;
  return static_cast<int>(shift ? tipka - 0x40 : tipka - 0x26);
}

// Example with stevilo 4: forwards from 3 wraps to 0, and backwards from 0 wraps to 3.
int NaslednjiZnak(int trenutni, int stevilo, bool istiShift) {
  if (stevilo <= 0) return 0;
  if (istiShift) return trenutni + 1 >= stevilo ? 0 : trenutni + 1;
  return trenutni <= 0 ? stevilo - 1 : trenutni - 1;
}

// Example: width 100, margin 4 and cell 20 give (100 - 4) / 24 = 4 columns.
int Stolpci(int sirina, int robX, int sirinaCelice) {
  const int korak = robX + sirinaCelice;
  if (korak <= 0) return 1;
  return std::max(1, (sirina - robX) / korak);
}

// Example: i 5 with 4 columns, margins 4 and cell 20 lands in column 1, row 1, with left 4 + 24 =
// 28.
Okvir Celica(int i, int stolpci, int robX, int robY, int sirinaCelice, int visinaCelice) {
  stolpci = std::max(1, stolpci);
  const int stolpec = i % stolpci, vrsta = i / stolpci;
  const int levo = robX + stolpec * (robX + sirinaCelice);
  const int zgoraj = robY + vrsta * (robY + visinaCelice);
  return {levo, zgoraj, levo + sirinaCelice, zgoraj + visinaCelice};
}

// With no cells, right and bottom stay 0, so the max gives twice the margins.
Okvir Odjemalec(int stevilo, int stolpci, int robX, int robY, int sirinaCelice, int visinaCelice) {
  int desno = 0, spodaj = 0;
  for (int i = 0; i < stevilo; ++i) {
    const Okvir c = Celica(i, stolpci, robX, robY, sirinaCelice, visinaCelice);
    desno = std::max(desno, c.right);
    spodaj = std::max(spodaj, c.bottom);
  }
  return {0, 0, std::max(desno + robX, 2 * robX), std::max(spodaj + robY, 2 * robY)};
}

// A horizontal overflow slides the popup left to fit, but a vertical overflow moves it up to
// visina pixels above the caret.
Tocka Polozaj(Tocka kazalka, int sirina, int visina, const Okvir& namizje) {
  Tocka p{kazalka.x - 20, kazalka.y + 20};
  if (p.x < namizje.left) p.x = namizje.left;
  else if (p.x + sirina > namizje.right) p.x = namizje.right - sirina;
  if (p.y < namizje.top) p.y = namizje.top;
  else if (p.y + visina > namizje.bottom) p.y = kazalka.y - visina;
  return p;
}

}  // namespace izbira_znakov
