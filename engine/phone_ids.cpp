// The phone table and the conversions both ways.
#include "engine/phone_ids.h"

#include <iterator>

#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

struct T_VRSTICAFONA {
  const char16_t* znaki;  // U+02D0 length, U+02C8 stress, U+0361 tie bar
  T_LYRFONEM koda;
};

// Row order matters: a symbol's longer forms stand before its shorter ones,
// so the first row that fits is the longest. Plain "e" and "o" have no row:
// those vowels are known only long and stressed.
constexpr T_VRSTICAFONA kTabelaFonov[] = {
    {u"\u03B8", 48},         {u"\u03B2", 6},          {u"\u0292", 58},
    {u"\u028E", 31},         {u"\u028D", 55},         {u"\u028A", 56},
    {u"\u0283", 46},         {u"\u0272", 36},         {u"\u0271", 33},
    {u"\u026A", 28},         {u"\u0263", 23},         {u"\u025B\u02D0\u02C8", 17},
    {u"\u025B\u02C8\u02D0", 17}, {u"\u025B\u02C8", 16}, {u"\u025B", 15},
    {u"\u0259\u02C8", 19},   {u"\u0259", 18},         {u"\u0257", 13},
    {u"\u0254\u02D0\u02C8", 40}, {u"\u0254\u02C8\u02D0", 40}, {u"\u0254\u02C8", 39},
    {u"\u0254", 38},         {u"\u0253", 5},          {u"\u014B", 35},
    {u"\u00F0", 12},         {u"z", 57},              {u"x", 22},
    {u"w", 54},              {u"v", 53},              {u"u\u02D0\u02C8", 52},
    {u"u\u02C8\u02D0", 52},  {u"u\u02C8", 51},        {u"u", 50},
    {u"t\u0361\u0283", 9},   {u"t\u0361s", 7},        {u"t\u02BC", 49},
    {u"t", 47},              {u"s", 45},              {u"r", 44},
    {u"p\u0361f", 43},       {u"p\u02BC", 42},        {u"p", 41},
    {u"o\u02D0\u02C8", 37},  {u"o\u02C8\u02D0", 37},  {u"n", 34},
    {u"m", 32},              {u"l", 30},              {u"k", 29},
    {u"j", 27},              {u"i\u02D0\u02C8", 26},  {u"i\u02C8\u02D0", 26},
    {u"i\u02C8", 25},        {u"i", 24},              {u"g", 21},
    {u"f", 20},              {u"e\u02D0\u02C8", 14},  {u"e\u02C8\u02D0", 14},
    {u"d\u0361\u0292", 10},  {u"d\u0361z", 8},        {u"d", 11},
    {u"b", 4},               {u"a\u02D0\u02C8", 3},   {u"a\u02C8\u02D0", 3},
    {u"a\u02C8", 2},         {u"a", 1},               {u".", 129},
    {u"\u0004", 59},
};
static_assert(std::size(kTabelaFonov) == 67);

// The length of the row's string when it stands whole at `p`, else 0.
std::size_t Ujemanje(const char16_t* vrstica, const SPPHONEID* p) {
  std::size_t n = 0;
  for (; vrstica[n]; ++n) {
    if (p[n] != vrstica[n]) return 0;
  }
  return n;
}

}  // namespace

T_REZULTAT RNizFMS::PretvoriFoneme(const SPPHONEID* identifikatorji) {
  if (!identifikatorji) return 0;
  std::uint64_t dolzina = 0;
  while (identifikatorji[dolzina]) ++dolzina;
  if (dolzina == 0) return 0;
  if (Rezerviraj(Dolzina() + dolzina, false) < 0) return LYR_NAPAKA_POMNILNIK;
  for (const SPPHONEID* p = identifikatorji; *p;) {
    T_LYRFONEM koda = FON_NEZNAN;
    std::size_t korak = 1;
    for (const T_VRSTICAFONA& vrstica : kTabelaFonov) {
      if (std::size_t n = Ujemanje(vrstica.znaki, p)) {
        koda = vrstica.koda;
        korak = n;
        break;
      }
    }
    DodajZnak(koda);  // room was made above
    p += korak;
  }
  return 0;
}

SPPHONEID DajIdFona(T_LYRFONEM koda) {
  for (const T_VRSTICAFONA& vrstica : kTabelaFonov) {
    if (vrstica.koda == koda) return vrstica.znaki[0];
  }
  return 0;
}
