/*
 * Tests the SGML entity table and the functions that read 8-bit text containing entities.
 * DajZnakEntitete resolves a name or numeric reference to a UTF-16 unit, and PretvoriVStevilo
 * parses numbers. ZnakNaprej and ZnakNazaj step one character forward or back, and DekodirajSgml,
 * SgmlKotJe and DodeliSgml handle whole texts. A malformed or unknown entity falls back to a
 * literal "&" followed by its bytes, and the tests require both stepping directions to find the
 * same boundaries. Faults injected into the heap check that DodeliSgml leaves its target unchanged
 * on failure.
 */
#include "base/characters.h"
#include "base/entities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/rstring.h"
#include "platform/fault_injection.h"

namespace {

using namespace std::literals;

// A counted text in a buffer of exactly its size, without a terminator, so
// that the sanitizer sees any read outside it.
class Besedilo {
 public:
  // At least one byte is allocated so an empty text still has a valid pointer; no terminator is
  // added.
  explicit Besedilo(std::string_view s)
      : m_Bajti(new char[s.size() ? s.size() : 1]), m_N(s.size()) {
    std::memcpy(m_Bajti, s.data(), s.size());
  }
  ~Besedilo() { delete[] m_Bajti; }
  Besedilo(const Besedilo&) = delete;
  Besedilo& operator=(const Besedilo&) = delete;
  const char* Podatki() const { return m_Bajti; }
  std::size_t Dolzina() const { return m_N; }

 private:
  char* m_Bajti;
  std::size_t m_N;
};

// Passes the view's length, so the lookup never depends on a terminator.
char16_t Entiteta(std::string_view ime) { return DajZnakEntitete(ime.data(), ime.size()); }

// Row 0 is a null sentinel, so valid rows run from 1 to STEVILO_ENTITET.
std::string_view Ime(std::size_t vrstica) { return TabelaEntitet[vrstica].ime; }

// Names must rise strictly by strcmp, so no name appears twice. Row 0 must be empty, and every
// other row has a name and a nonzero code.
TEST(TabelaEntitet, NamesAreSortedAndTheIndexFollows) {
  EXPECT_EQ(TabelaEntitet[0].ime, nullptr);
  EXPECT_EQ(TabelaEntitet[0].znak, 0);
  for (std::size_t v = 1; v <= STEVILO_ENTITET; ++v) {
    ASSERT_NE(TabelaEntitet[v].ime, nullptr) << v;
    EXPECT_NE(TabelaEntitet[v].znak, 0) << Ime(v);
    if (v > 1) {
      EXPECT_LT(std::strcmp(TabelaEntitet[v - 1].ime, TabelaEntitet[v].ime), 0) << Ime(v);
    }
  }
  // Byte order puts uppercase before lowercase, so "AElig" is first and "zwnj" is last.
  EXPECT_EQ(Ime(1), "AElig");
  EXPECT_EQ(Ime(STEVILO_ENTITET), "zwnj");

  // Every entry names the first row of its code; every code has an entry.
  std::set<char16_t> kode;
  for (std::size_t v = 1; v <= STEVILO_ENTITET; ++v) kode.insert(TabelaEntitet[v].znak);
  std::size_t neprazni = 0;
  // IndeksEntitet maps a UTF-16 code to a table row, with 0 meaning no entity.
  for (std::size_t c = 0; c < IndeksEntitet.size(); ++c) {
    const std::size_t v = IndeksEntitet[c];
    if (v == 0) {
      EXPECT_EQ(kode.count(static_cast<char16_t>(c)), 0u) << c;
      continue;
    }
    ++neprazni;
    ASSERT_LE(v, STEVILO_ENTITET);
    EXPECT_EQ(TabelaEntitet[v].znak, c);
    // The indexed row must be the first row with that code.
    for (std::size_t prej = 1; prej < v; ++prej) EXPECT_NE(TabelaEntitet[prej].znak, c);
  }
  // 854 nonzero index entries and 854 distinct table codes, together with the checks above, give
  // each code exactly one index entry.
  EXPECT_EQ(neprazni, 854u);
  EXPECT_EQ(kode.size(), 854u);
}

TEST(TabelaEntitet, FixedCodes) {
  const struct {
    const char* ime;
    char16_t znak;
  } primeri[] = {
      // Letters of the phonetic notation.
      {"schwa", 0x0259}, {"schwagrave", 0xE000}, {"schwaacute", 0xE001}, {"schwamacr", 0xE002},
      {"schwadgrave", 0xE003}, {"ubring", 0xE004}, {"Ubring", 0xE005}, {"rgrave", 0xE006},
      {"Rgrave", 0xE007}, {"ocaron", 0x01D2}, {"Ocaron", 0x01D1},
      // ASCII characters.
      {"excl", 0x21}, {"quot", 0x22}, {"num", 0x23}, {"dollar", 0x24}, {"percnt", 0x25},
      {"amp", 0x26}, {"lpar", 0x28}, {"rpar", 0x29}, {"ast", 0x2A}, {"plus", 0x2B},
      {"comma", 0x2C}, {"hyphen", 0x2D}, {"period", 0x2E}, {"sol", 0x2F}, {"colon", 0x3A},
      {"semi", 0x3B}, {"lt", 0x3C}, {"equals", 0x3D}, {"gt", 0x3E}, {"quest", 0x3F},
      {"commat", 0x40}, {"lsqb", 0x5B}, {"bsol", 0x5C}, {"sbsol", 0x5C}, {"rsqb", 0x5D},
      {"lowbar", 0x5F}, {"grave", 0x60}, {"lcub", 0x7B}, {"verbar", 0x7C}, {"rcub", 0x7D},
      {"apos", 0x02BC},
      // Quotation marks.
      {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"lsquor", 0x201A},
      {"rsquor", 0x2018}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E},
      {"ldquor", 0x201E}, {"rdquor", 0x201C}, {"laquo", 0x00AB}, {"raquo", 0x00BB},
      {"lsaquo", 0x2039}, {"rsaquo", 0x203A},
      // Dashes, ellipses, spaces.
      {"ndash", 0x2013}, {"mdash", 0x2014}, {"dash", 0x2010}, {"horbar", 0x2015},
      {"minus", 0x2212}, {"hellip", 0x2026}, {"mldr", 0x2026}, {"nldr", 0x2025}, {"shy", 0x00AD},
      {"nbsp", 0x00A0}, {"ensp", 0x2002}, {"emsp", 0x2003}, {"thinsp", 0x2009},
      // Bold Greek and the rest.
      {"b.alpha", 0x03B1}, {"b.Gamma", 0x0393}, {"b.sigmav", 0x03C2}, {"b.phiv", 0x03D5},
      {"b.gammad", 0x03DC}, {"b.omega", 0x03CE}, {"euro", 0x20AC}, {"epsis", 0x220A},
      {"thetas", 0x03B8}, {"phis", 0x03C6}, {"phiv", 0x03D5},
      // From the published sets.
      {"scaron", 0x0161}, {"Scaron", 0x0160}, {"ccaron", 0x010D}, {"zcaron", 0x017E},
      {"gcedil", 0x0123}, {"Alpha", 0x0391}, {"circ", 0x02C6}, {"lang", 0x2329},
      {"ohm", 0x2126}, {"boxh", 0x2500}, {"IEcy", 0x0415},
  };
  // Some codes have several names: "bsol" and "sbsol" both give 0x5C, and "lsquo" and "rsquor"
  // both give 0x2018.
  for (const auto& p : primeri) EXPECT_EQ(Entiteta(p.ime), p.znak) << p.ime;

  // A bold Greek name has the code of the ordinary letter, b.omega apart.
  for (std::size_t v = 1; v <= STEVILO_ENTITET; ++v) {
    std::string_view ime = Ime(v);
    // "b.omega" is the one exception: it gives 0x03CE, while "omega" gives 0x03C9.
    if (!ime.starts_with("b.") || ime == "b.omega") continue;
    const char16_t navadna = Entiteta(ime.substr(2));
    // Bold names with no plain counterpart are skipped.
    if (navadna != 0) {
      EXPECT_EQ(TabelaEntitet[v].znak, navadna) << ime;
    }
  }
  EXPECT_EQ(Entiteta("omega"), 0x03C9);
}

TEST(TabelaEntitet, IndexGivesTheFirstNameInByteOrder) {
  // The ASCII apostrophe has no entity ("apos" is 0x02BC), and code 0 never has one.
  EXPECT_EQ(IndeksEntitet[0x0027], 0u);
  EXPECT_EQ(IndeksEntitet[0x0000], 0u);
  EXPECT_EQ(Ime(IndeksEntitet[0x02BC]), "apos");
  EXPECT_EQ(Ime(IndeksEntitet[0x0161]), "scaron");
  // Both "Agr" and "Alpha" give 0x0391; "Agr" wins because "Ag" sorts before "Al".
  EXPECT_EQ(Ime(IndeksEntitet[0x0391]), "Agr");
  // "b.beta" precedes "beta" because '.' (0x2E) sorts below 'e' (0x65).
  EXPECT_EQ(Ime(IndeksEntitet[0x03B2]), "b.beta");
  EXPECT_EQ(Ime(IndeksEntitet[0x00A8]), "Dot");
  EXPECT_EQ(Ime(IndeksEntitet[0x2248]), "ap");
  EXPECT_EQ(Ime(IndeksEntitet[0x005C]), "bsol");
  EXPECT_EQ(Ime(IndeksEntitet[0xE005]), "Ubring");
}

TEST(DajZnakEntitete, FindsEveryNameAndNothingElse) {
  for (std::size_t v = 1; v <= STEVILO_ENTITET; ++v) {
    std::string ime(Ime(v));
    EXPECT_EQ(Entiteta(ime), TabelaEntitet[v].znak) << ime;
    // A prefix or an extension of a name is another name or none.
    std::string daljse = ime + "q";
    EXPECT_EQ(Entiteta(daljse), 0) << daljse;
  }
  EXPECT_EQ(Entiteta("amp"), 0x0026);
  // Lookup is case-sensitive.
  EXPECT_EQ(Entiteta("Amp"), 0);
  EXPECT_EQ(Entiteta("b.beta"), 0x03B2);
  EXPECT_EQ(Entiteta("scaro"), 0);
  EXPECT_EQ(Entiteta(""), 0);
  // The embedded zero byte counts in the length, so "amp\0" does not match "amp".
  EXPECT_EQ(Entiteta("amp\0"sv), 0);
  EXPECT_EQ(Entiteta("\xFF"), 0);
  EXPECT_EQ(Entiteta("A"), 0);
  EXPECT_EQ(Entiteta("zzzz"), 0);
  EXPECT_EQ(DajZnakEntitete("ampx", 3), 0x0026);  // only n bytes count
  // A null text gives 0 whatever the length.
  EXPECT_EQ(DajZnakEntitete(nullptr, 3), 0);
}

TEST(DajZnakEntitete, NumericReferences) {
  const struct {
    std::string_view ime;
    char16_t znak;
  } primeri[] = {
      {"#38", 0x0026},
      {"#x26", 0x0026},
      {"#X26", 0x0026},
      {"#x0x26", 0x0026},
      {"# 38", 0x0026},
      {"#+38", 0x0026},
      {"#0038", 0x0026},
      {"#65abc", 0x0041},  // the digits end at the first byte that is none
      {"#xe001", 0xE001},
      {"#65535", 0xFFFF},
      {"#xFFFF", 0xFFFF},
      {"#", 0},
      {"#x", 0},
      {"#X", 0},
      {"#abc", 0},
      {"#0", 0},
      {"#-0", 0},
      {"#x0", 0},
      // Out of range: no entity, not the low 16 bits of the value.
      {"#65536", 0},
      {"#65601", 0},
      {"#x10041", 0},
      {"#-1", 0},
      {"#-65535", 0},
      {"#x-26", 0},
      {"#99999999999999999999", 0},
      {"#18446744073709551617", 0},
      {"#38\0"sv, 0x0026},
  };
  // After "#" come decimal digits, or "x"/"X" and hex digits; a space, a "+", leading zeros or a
  // second "0x" are accepted. Only results from 1 to 0xFFFF count. For example, "#65601" is
  // 0x10041 and gives 0, not 0x0041.
  for (const auto& p : primeri) EXPECT_EQ(Entiteta(p.ime), p.znak) << p.ime;
  // Length 3 cuts "#389" to "#38".
  EXPECT_EQ(DajZnakEntitete("#389", 3), 0x0026);
}

TEST(PretvoriVStevilo, EightBitText) {
  const struct {
    std::string_view besedilo;
    int osnova;
    std::uint64_t vrednost;
    BYTE zastavice;
    std::size_t konec;
  } primeri[] = {
      {" \xA0\t-12x", 10, 12, ST_MINUS, 6},  // the no-break space is white space
      {"0x1Fg", 16, 31, 0, 4},
      {"-0X", 16, 0, ST_MINUS, 2},
      {"+", 10, 0, 0, 0},
      {"\xB9", 10, 0, 0, 0},  // a superscript one is no digit
      {"7\xB2", 10, 7, 0, 1},
      {"18446744073709551616", 10, 1844674407370955161u, ST_PREKORACITEV, 20},
      {"12\0" "34"sv, 10, 12, 0, 2},
  };
  for (const auto& p : primeri) {
    // Flags start at 0xFF, so every case shows that the call overwrites them completely.
    BYTE zastavice = 0xFF;
    const char* konec = nullptr;
    EXPECT_EQ(PretvoriVStevilo(p.besedilo.data(), p.besedilo.size(), p.osnova, zastavice, &konec),
              p.vrednost)
        << p.besedilo;
    EXPECT_EQ(zastavice, p.zastavice) << p.besedilo;
    // konec points just past the last byte consumed, or at the start when no digit was read ("+").
    // For "18446744073709551616" (2^64) the value keeps 1844674407370955161, ST_PREKORACITEV is
    // set, and all 20 digits are still consumed. For "-0X" in base 16 the "X" is left unconsumed,
    // since no hex digit follows it.
    EXPECT_EQ(static_cast<std::size_t>(konec - p.besedilo.data()), p.konec) << p.besedilo;
  }
}

struct Korak {
  char16_t znak;
  // od is inclusive and konec exclusive, so an entity step spans its "&" through its ";".
  std::size_t od, konec;  // the character's first position and the one after it
};

// Walks forward from 0; each call must move past p, and its n becomes the next start.
std::vector<Korak> Naprej(const Besedilo& t) {
  std::vector<Korak> koraki;
  for (std::size_t p = 0; p < t.Dolzina();) {
    std::size_t n = 0;
    const char16_t z = ZnakNaprej(t.Podatki(), p, t.Dolzina(), n);
    EXPECT_GT(n, p);
    koraki.push_back({z, p, n});
    p = n;
  }
  return koraki;
}

std::vector<Korak> Nazaj(const Besedilo& t) {
  std::vector<Korak> koraki;
  for (std::size_t p = t.Dolzina(); p > 0;) {
    std::size_t z0 = p;
    // ZnakNazaj sets z0 to the character's first position.
    const char16_t z = ZnakNazaj(t.Podatki(), p, t.Dolzina(), z0);
    EXPECT_LT(z0, p);
    // Inserting at the front keeps the steps in text order, so they compare directly with
    // Naprej's.
    koraki.insert(koraki.begin(), {z, z0, p});
    p = z0;
  }
  return koraki;
}

void PrimerjajKorake(const std::vector<Korak>& dobljeni, const std::vector<Korak>& pricakovani) {
  ASSERT_EQ(dobljeni.size(), pricakovani.size());
  for (std::size_t i = 0; i < dobljeni.size(); ++i) {
    EXPECT_EQ(dobljeni[i].znak, pricakovani[i].znak) << i;
    EXPECT_EQ(dobljeni[i].od, pricakovani[i].od) << i;
    EXPECT_EQ(dobljeni[i].konec, pricakovani[i].konec) << i;
  }
}

TEST(ZnakNaprej, EntitiesAndMalformedOnes) {
  const struct {
    std::string_view besedilo;
    std::size_t p, e;
    char16_t znak;
    std::size_t naslednji;
  } primeri[] = {
      {"&amp;x", 0, 6, 0x0026, 5},
      {"&zz;", 0, 4, u'&', 1},
      {"&amp", 0, 4, u'&', 1},
      {"&a&amp;", 0, 7, u'&', 1},
      {"&a&amp;", 2, 7, u'&', 7},
      {"&amp;", 0, 4, u'&', 1},  // the ";" lies at e
      {"&am\0p;"sv, 0, 6, u'&', 1},
      {"&#65601;", 0, 8, u'&', 1},
      {"&#-1;", 0, 5, u'&', 1},
      {"&#x161;", 0, 7, 0x0161, 7},
      {"&;", 0, 2, u'&', 1},
      {"x&scaron;", 1, 9, 0x0161, 9},
      {"\x8A", 0, 1, 0x0160, 1},
      {"\x81", 0, 1, 0x0081, 1},
      {"\0"sv, 0, 1, 0, 1},
      {"abc", 3, 3, 0, 3},  // nothing to read at e
      {"abc", 1, 1, 0, 1},
  };
  for (const auto& p : primeri) {
    Besedilo t(p.besedilo);
    // n starts at 99, so every case shows that it is set, even at e.
    std::size_t n = 99;
    // A known entity ends after its ";". An unknown, unterminated or out-of-range one, or one cut
    // by a zero byte or another "&", yields a literal "&" and advances one byte. Byte 0x8A maps to
    // 0x0160 through the code page, while 0x81 stays 0x0081.
    EXPECT_EQ(ZnakNaprej(t.Podatki(), p.p, p.e, n), p.znak) << p.besedilo << " @" << p.p;
    EXPECT_EQ(n, p.naslednji) << p.besedilo << " @" << p.p;
    // The overload without an out-parameter must return the same character.
    EXPECT_EQ(ZnakNaprej(t.Podatki(), p.p, p.e), p.znak);
  }
}

TEST(ZnakNazaj, EntitiesAndMalformedOnes) {
  const struct {
    std::string_view besedilo;
    std::size_t p, e;
    char16_t znak;
    std::size_t zacetek;
  } primeri[] = {
      {"x&scaron;", 9, 9, 0x0161, 1},
      {"a;", 2, 2, u';', 1},
      {"&amp;", 5, 5, 0x0026, 0},  // the "&" at the very start
      {"amp;", 4, 4, u';', 3},     // no "&" down to the start
      {"&zz;", 4, 4, u';', 3},
      {"&amp;amp;", 9, 9, u';', 8},  // the scan stops at the first ";"
      {"&#65\0;"sv, 6, 6, u';', 5},  // a zero byte ends the scan, as forwards
      {"&#65601;", 8, 8, u';', 7},
      {"&#x161;", 7, 7, 0x0161, 0},
      {"\x9A", 1, 1, 0x0161, 0},
      {"abc", 0, 3, 0, 0},  // nothing before the start
      {"abc", 3, 2, 0, 3},  // p beyond e
  };
  for (const auto& p : primeri) {
    Besedilo t(p.besedilo);
    std::size_t z = 99;
    // Going back from "&amp;amp;" at 9, the scan meets the ";" at 4 before any "&", so the ";" at
    // 8 stands alone. Forwards, the same text reads "&" and then "amp;" as plain letters, so both
    // directions agree.
    EXPECT_EQ(ZnakNazaj(t.Podatki(), p.p, p.e, z), p.znak) << p.besedilo << " @" << p.p;
    EXPECT_EQ(z, p.zacetek) << p.besedilo << " @" << p.p;
    EXPECT_EQ(ZnakNazaj(t.Podatki(), p.p, p.e), p.znak);
  }
}

TEST(ZnakNaprejInNazaj, BothDirectionsReadTheSameCharacters) {
  // Entities at both ends, unknown and unterminated ones, an out-of-range
  // reference and a zero byte inside an entity.
  Besedilo t("&scaron;a&zz;b&amp&#65601;c&a&lt;&#x20AC;\0&gt;;&#65;&Ccaron;&#66\0;"sv);
  const std::vector<Korak> pricakovani = {
      {0x0161, 0, 8},   {u'a', 8, 9},   {u'&', 9, 10},    {u'z', 10, 11},   {u'z', 11, 12},
      {u';', 12, 13},   {u'b', 13, 14}, {u'&', 14, 15},   {u'a', 15, 16},   {u'm', 16, 17},
      {u'p', 17, 18},   {u'&', 18, 19}, {u'#', 19, 20},   {u'6', 20, 21},   {u'5', 21, 22},
      {u'6', 22, 23},   {u'0', 23, 24}, {u'1', 24, 25},   {u';', 25, 26},   {u'c', 26, 27},
      {u'&', 27, 28},   {u'a', 28, 29}, {0x003C, 29, 33}, {0x20AC, 33, 41}, {0, 41, 42},
      {0x003E, 42, 46}, {u';', 46, 47}, {u'A', 47, 52},   {0x010C, 52, 60}, {u'&', 60, 61},
      {u'#', 61, 62},   {u'6', 62, 63}, {u'6', 63, 64},   {0, 64, 65},      {u';', 65, 66},
  };
  // Both walks must give exactly these 35 steps; the out-of-range "&#65601;" falls apart into
  // single bytes from 18 to 26.
  PrimerjajKorake(Naprej(t), pricakovani);
  PrimerjajKorake(Nazaj(t), pricakovani);
}

std::u16string Dekodiraj(std::string_view s, std::size_t kapaciteta = 64,
                         std::size_t dolzina = SIZE_MAX) {
  Besedilo t(s);
  // One unit beyond the capacity holds the guard 0x7777, so a write past the capacity shows.
  std::vector<char16_t> izhod(kapaciteta + 1, 0x7777);
  const std::size_t n = DekodirajSgml(izhod.data(), kapaciteta, t.Podatki(),
                                      dolzina == SIZE_MAX ? t.Dolzina() : dolzina);
  EXPECT_LE(n, kapaciteta);
  // When the output is full, DekodirajSgml writes no terminator, so the guard must be intact.
  if (n < kapaciteta) {
    EXPECT_EQ(izhod[n], 0) << "terminated";
  } else {
    EXPECT_EQ(izhod[n], 0x7777) << "nothing written past the capacity";
  }
  return std::u16string(izhod.data(), n);
}

TEST(DekodirajSgml, DecodesEntitiesAndBytes) {
  EXPECT_EQ(Dekodiraj("a&scaron;b"), u"ašb");
  EXPECT_EQ(Dekodiraj("AT&T;"), u"AT&T;");
  EXPECT_EQ(Dekodiraj("abc", 2), u"ab");
  EXPECT_EQ(Dekodiraj("abc", 0), u"");
  // The "&" at 0 is cut off by the next "&", so it stays literal while "&amp;" decodes; "AT&T;"
  // stays as is because "T" is no entity. With "&#65&amp;" the name runs to the only ";", and the
  // digits stop at the second "&", giving "A".
  EXPECT_EQ(Dekodiraj("&a&amp;"), u"&a&");
  // The ";" is looked for past another "&".
  EXPECT_EQ(Dekodiraj("&#65&amp;"), u"A");
  // Length 4 cuts off the ";", so the entity stays as bytes.
  EXPECT_EQ(Dekodiraj("&amp;", 64, 4), u"&amp");
  EXPECT_EQ(Dekodiraj("x&amp"), u"x&amp");
  // Out-of-range references stay as their bytes.
  EXPECT_EQ(Dekodiraj("&#65601;&#-1;&#65;"), u"&#65601;&#-1;A");
  // Decoding stops at a zero byte.
  EXPECT_EQ(Dekodiraj("ab\0&amp;"sv), u"ab");
  // A capacity of 1 holds exactly one decoded "š" and no terminator.
  EXPECT_EQ(Dekodiraj("&scaron;&scaron;", 1), u"š");
  // Each "&" is followed by another "&", and the last has an empty name before the ";", so every
  // byte is kept.
  EXPECT_EQ(Dekodiraj("&&&&&&&&;"), u"&&&&&&&&;");
}

// SgmlKotJe says yes exactly where the decoding is the bytes themselves.
TEST(SgmlKotJe, YesWhereTheDecodingKeepsTheBytes) {
  struct Primer {
    std::string besedilo;
    bool kotJe;
  };
  const std::vector<Primer> primeri = {
      {"", true},
      {"(-POV:(=STA:{23cdb;}[0]))&(-POV:{1;})", true},  // readings joined by "&"
      {"a&b;c", true},                                  // no entity "b"
      {"&amp", true},                                   // no ";"
      {"&#0;", true},                                   // no unit 0
      {"&amp;", false},
      {"x&#65;", false},
      {"&x&amp;", false},  // the first "&" opens none, the second one does
      {"&amp&", true},
      {std::string("a\xe8") + "b", false},  // code page 1250
      {std::string("a\0b", 3), false},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.besedilo);
    EXPECT_EQ(SgmlKotJe(p.besedilo.data(), p.besedilo.size()), p.kotJe);
    // One extra unit makes room for the terminator after an unchanged decoding.
    std::vector<char16_t> izhod(p.besedilo.size() + 1);
    const std::size_t n = DekodirajSgml(izhod.data(), izhod.size(), p.besedilo.data(), p.besedilo.size());
    // Compares each byte, taken as unsigned, with its unit. Byte 0xE8 becomes "č", not 0x00E8, and
    // a zero byte stops decoding, so both texts change.
    const bool enako = n == p.besedilo.size() &&
                       std::equal(p.besedilo.begin(), p.besedilo.end(), izhod.begin(),
                                  [](char b, char16_t u) { return static_cast<unsigned char>(b) == u; });
    EXPECT_EQ(enako, p.kotJe);
  }
}

TEST(DekodirajSgml, EveryByteDecodesToANonZeroUnit) {
  // The five bytes the code page leaves undefined come out as the C1
  // controls of the same value, never as a zero inside the text.
  EXPECT_EQ(Dekodiraj("\x81\x83\x88\x90\x98"), u"\u0081\u0083\u0088\u0090\u0098");
  EXPECT_EQ(Dekodiraj("\x8A\x9A\xE8\x80\x85"), u"Ššč€…");
  std::string vsi;
  for (int b = 1; b < 256; ++b) vsi.push_back(static_cast<char>(b));
  // Bytes 1 to 255 with room to spare must give exactly 255 nonzero units. That count also shows
  // that the "&" at 0x26 opens no entity, since no name matches the bytes up to the ";".
  const std::u16string enote = Dekodiraj(vsi, 300);
  ASSERT_EQ(enote.size(), 255u);
  for (char16_t u : enote) EXPECT_NE(u, 0);
}

TEST(DekodirajSgml, ZeroTerminatedText) {
  char16_t izhod[8];
  // SIZE_MAX marks a zero-terminated text.
  EXPECT_EQ(DekodirajSgml(izhod, 8, "x&lt;y", SIZE_MAX), 3u);
  EXPECT_EQ(std::u16string_view(izhod), u"x<y");
  // A null text gives 0 and still writes the terminator.
  EXPECT_EQ(DekodirajSgml(izhod, 8, nullptr, SIZE_MAX), 0u);
  EXPECT_EQ(izhod[0], 0);
}

class DodeliSgmlTest : public ::testing::Test {
 protected:
  // Clears any fault a test armed but did not trigger, so it cannot reach the next test.
  void TearDown() override { plat::test::ClearFaults(); }
};

TEST_F(DodeliSgmlTest, SetsTheString) {
  RNizU niz(u"staro");
  // 0 means success; the old contents are replaced and a terminator follows the last unit.
  EXPECT_EQ(DodeliSgml(niz, "&Ccaron;rka &scaron;", SIZE_MAX), 0);
  EXPECT_EQ(niz.Pogled(), u"Črka š");
  EXPECT_EQ(niz[niz.Dolzina()], 0);
  EXPECT_EQ(DodeliSgml(niz, "x&amp;y", 2), 0);
  EXPECT_EQ(niz.Pogled(), u"x&");
  // The zero byte ends the text even though the length allows 5.
  EXPECT_EQ(DodeliSgml(niz, "ab\0cd", 5), 0);
  EXPECT_EQ(niz.Pogled(), u"ab");
  EXPECT_EQ(DodeliSgml(niz, nullptr, SIZE_MAX), 0);
  EXPECT_EQ(niz.Pogled(), u"");
}

TEST_F(DodeliSgmlTest, AnExhaustedHeapLeavesTheStringAsItWas) {
  RNizU niz(u"staro");
  // The next allocation fails, so DodeliSgml must return NAP_POMNILNIK and keep the old contents.
  plat::test::FailNextAllocation();
  EXPECT_EQ(DodeliSgml(niz, "novo besedilo, dalj&scaron;e", SIZE_MAX), NAP_POMNILNIK);
  EXPECT_EQ(niz.Pogled(), u"staro");
}

}  // namespace
