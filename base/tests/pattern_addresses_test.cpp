#include "base/pattern_addresses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/pattern_sgml.h"
#include "platform/fault_injection.h"

namespace {

using Razpon = std::pair<std::uint64_t, std::uint64_t>;
constexpr Razpon PONASTAVLJEN{1, 0};

template <class T>
Razpon Span(const RRegElementP<T>& el) {
  return {el.m_Zacetek, el.m_Konec};
}

// The text in a heap block of exactly its length, without a terminator, so
// that AddressSanitizer reports any read at or after the end.
template <class T>
class Tocno {
 public:
  explicit Tocno(std::basic_string_view<T> besedilo)
      : m_Enote(new T[besedilo.size()]), m_N(besedilo.size()) {
    if (!besedilo.empty()) std::memcpy(m_Enote.get(), besedilo.data(), besedilo.size() * sizeof(T));
  }
  const T* Podatki() const { return m_Enote.get(); }
  std::uint64_t N() const { return m_N; }

 private:
  std::unique_ptr<T[]> m_Enote;
  std::uint64_t m_N;
};

template <class T>
bool Ujemi(RRegElementP<T>& el, std::basic_string_view<T> besedilo, std::uint32_t zast = 0) {
  Tocno<T> t(besedilo);
  return el.Ujemi(t.Podatki(), 0, t.N(), zast);
}

// What a part took of the text; empty when it took no part.
template <class T>
std::basic_string<T> Del(std::basic_string_view<T> besedilo, const RRegElementP<T>& el) {
  if (!el.Sodeluje() || el.m_Konec > besedilo.size()) return {};
  return std::basic_string<T>(besedilo.substr(el.m_Zacetek, el.m_Konec - el.m_Zacetek));
}

std::string Izpis(std::u16string_view s) {
  std::string r;
  for (char16_t c : s) {
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "<%04X>", unsigned(c));
      r += b;
    }
  }
  return r;
}

std::u16string Siroko(std::string_view s) { return std::u16string(s.begin(), s.end()); }

using M16 = RRegElMaskaP<char16_t>;
using IPv4_16 = RRegElNaslovIPv4P<char16_t, M16>;
using Telefon16 = RRegElTelefonskaStevilkaP<char16_t, M16, RRegElPresledekP<char16_t>>;
using M8 = RRegElMaskaSGML;
using IPv4_8 = RRegElNaslovIPv4P<char, M8>;
using Telefon8 = RRegElTelefonskaStevilkaP<char, M8, RRegElPresledekSGML>;
using DNS8 = RRegElNaslovDNSP<char, M8>;
using URL8 = RRegElNaslovURLP<char, M8, RRegElNizSGML>;
using EPosta8 = RRegElNaslovEPostaP<char, M8>;
using Smesko8 = RRegElSmeskoP<char, M8>;
using Spojina8 = RRegElKemijskaSpojinaP<char, M8, RRegElNizSGML>;

// The sets the tokenizer gives, as 8-bit SGML text. Its digits are the
// ASCII digits and their circled, parenthesised, dingbat and full-width
// forms, no letters.
#define STEVKE8                                                             \
  "0&#x24ea;&#xff10;", "1&#x2460;&#x2474;&#x2776;&#x2780;&#x278a;&#xff11;", \
      "2&#x2461;&#x2475;&#x2777;&#x2781;&#x278b;&#xff12;",                  \
      "3&#x2462;&#x2476;&#x2778;&#x2782;&#x278c;&#xff13;",                  \
      "4&#x2463;&#x2477;&#x2779;&#x2783;&#x278d;&#xff14;",                  \
      "5&#x2464;&#x2478;&#x277a;&#x2784;&#x278e;&#xff15;",                  \
      "6&#x2465;&#x2479;&#x277b;&#x2785;&#x278f;&#xff16;",                  \
      "7&#x2466;&#x247a;&#x277c;&#x2786;&#x2790;&#xff17;",                  \
      "8&#x2467;&#x247b;&#x277d;&#x2787;&#x2791;&#xff18;",                  \
      "9&#x2468;&#x247c;&#x277e;&#x2788;&#x2792;&#xff19;"
#define ZNAKI_OZNAKE "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"
#define ZNAKI_VRHNJE "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
#define ZNAKI_UPORABNIKA \
  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%!$&amp;'()*+,&semi;="

std::unique_ptr<URL8> NovURL() {
  return std::make_unique<URL8>("https\0http\0", "ftp\0", "mailto\0", "file\0", ":", "/",
                                ZNAKI_UPORABNIKA, ":", ZNAKI_UPORABNIKA ":", "@", STEVKE8, ".",
                                ZNAKI_OZNAKE, ZNAKI_VRHNJE, ":", "/", ZNAKI_UPORABNIKA ":@/", "?",
                                ZNAKI_UPORABNIKA ":@/?", "#", ZNAKI_UPORABNIKA ":@/?#");
}

// The element symbols longest first, each length in the order of atomic numbers.
std::string SimboliElementov() {
  const char* const vsi[] = {
      "H",   "He",  "Li",  "Be",  "B",   "C",   "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
      "P",   "S",   "Cl",  "Ar",  "K",   "Ca",  "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni",
      "Cu",  "Zn",  "Ga",  "Ge",  "As",  "Se",  "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo",
      "Tc",  "Ru",  "Rh",  "Pd",  "Ag",  "Cd",  "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba",
      "La",  "Ce",  "Pr",  "Nd",  "Pm",  "Sm",  "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb",
      "Lu",  "Hf",  "Ta",  "W",   "Re",  "Os",  "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po",
      "At",  "Rn",  "Fr",  "Ra",  "Ac",  "Th",  "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf",
      "Es",  "Fm",  "Md",  "No",  "Lr",  "Rf",  "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Uub",
      "Uut", "Uuq", "Uup", "Uuh", "Uus", "Uuo", "D",  "J",  "T"};
  std::string seznam;
  for (std::size_t dolzina = 3; dolzina >= 1; --dolzina)
    for (const char* s : vsi)
      if (std::strlen(s) == dolzina) seznam.append(s).push_back('\0');
  seznam.push_back('\0');
  return seznam;
}

// ------------------------------------------------------------------- IPv4

struct PrimerIPv4 {
  std::string_view besedilo;
  DWORD pripona;
  std::uint64_t konec;  // 0: no match
  std::uint64_t oktet1;
  bool maska, predpona;  // the netmask, the prefix length took part
};

const PrimerIPv4 PRIMERI_IPV4[] = {
    {"192.168.1.1", 0, 11, 192, false, false},
    {"0.0.0.0 x", 0, 7, 0, false, false},
    {"001.002.003.255", 0, 15, 1, false, false},  // an octet has any number of digits
    {"1.2.3", 0, 0, 0, false, false},
    {"1.2.3.", 0, 0, 0, false, false},
    {".1.2.3.4", 0, 0, 0, false, false},
    {"", 0, 0, 0, false, false},
    {"1.2.3.4.5", 0, 7, 1, false, false},
    {"1.2.3.4.", 0, 7, 1, false, false},
    {"1.2.300.4", 0, 0, 0, false, false},
    {"256.1.1.1", 0, 0, 0, false, false},
    // 2^64 + 1 would wrap to 1.
    {"1.2.3.18446744073709551617", 0, 0, 0, false, false},
    {"18446744073709551616.1.1.1", 1, 0, 0, false, false},
    // Suffixes.
    {"10.0.0.0/8", 1, 10, 10, false, true},
    {"10.0.0.0/32", 1, 11, 10, false, true},
    {"10.0.0.0/33", 1, 8, 10, false, false},
    {"10.0.0.0/40", 1, 8, 10, false, false},
    {"10.0.0.0/8", 0, 8, 10, false, false},  // without suffixes the slash is never looked at
    {"10.0.0.0/255.0.0.0", 1, 18, 10, true, false},
    {"10.0.0.0/255.0.0.0", 0, 8, 10, false, false},
    {"10.0.0.0/24.5", 1, 11, 10, false, true},  // no quad: the prefix length is read
    {"10.0.0.0/255.0.0.256", 1, 8, 10, false, false},
    {"10.0.0.0/", 1, 8, 10, false, false},
    {"10.0.0.0/255.255.255.18446744073709551616", 1, 8, 10, false, false},
    {"10.0.0.0/18446744073709551648", 1, 8, 10, false, false},  // 2^64 + 32
};

TEST(RegIPv4, ReadsDottedQuadsWithOptionalSuffixInBothTextForms) {
  IPv4_16 siroko0(0), siroko1(1);
  IPv4_8 ozko0(0, STEVKE8, ".", "/"), ozko1(1, STEVKE8, ".", "/");
  for (const PrimerIPv4& p : PRIMERI_IPV4) {
    IPv4_16& s = p.pripona ? siroko1 : siroko0;
    IPv4_8& o = p.pripona ? ozko1 : ozko0;
    const std::u16string besedilo16 = Siroko(p.besedilo);
    EXPECT_EQ(Ujemi<char16_t>(s, besedilo16), p.konec != 0) << p.besedilo;
    EXPECT_EQ(Ujemi<char>(o, p.besedilo), p.konec != 0) << p.besedilo;
    const Razpon razpon = p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0);
    EXPECT_EQ(Span(s), razpon) << p.besedilo;
    EXPECT_EQ(Span(o), razpon) << p.besedilo;
    EXPECT_EQ(s.m_Maska.Sodeluje(), p.maska) << p.besedilo;
    EXPECT_EQ(o.m_Maska.Sodeluje(), p.maska) << p.besedilo;
    EXPECT_EQ(s.m_DolzinaPredpone.Sodeluje(), p.predpona) << p.besedilo;
    EXPECT_EQ(o.m_DolzinaPredpone.Sodeluje(), p.predpona) << p.besedilo;
    if (p.konec == 0) {
      // No octet keeps a value of a failed address.
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Span(s.m_Oktet[i]), PONASTAVLJEN) << p.besedilo;
        EXPECT_EQ(Span(o.m_Oktet[i]), PONASTAVLJEN) << p.besedilo;
      }
      continue;
    }
    EXPECT_EQ(s.m_Oktet[0].m_Vrednost, p.oktet1) << p.besedilo;
    EXPECT_EQ(o.m_Oktet[0].m_Vrednost, p.oktet1) << p.besedilo;
  }

  ASSERT_TRUE(Ujemi<char16_t>(siroko1, u"192.168.10.0/255.255.255.0"));
  EXPECT_EQ(siroko1.m_Oktet[2].m_Vrednost, 10u);
  EXPECT_EQ(Span(siroko1.m_Oktet[2]), Razpon(8, 10));
  EXPECT_EQ(siroko1.m_OktetMaske[3].m_Vrednost, 0u);
  EXPECT_EQ(siroko1.m_OktetMaske[2].m_Vrednost, 255u);
  ASSERT_TRUE(Ujemi<char16_t>(siroko1, u"192.168.10.0/24"));
  EXPECT_EQ(siroko1.m_DolzinaPredpone.m_Vrednost, 24u);
  EXPECT_FALSE(siroko1.m_Maska.Ujema());
}

TEST(RegIPv4, FailureAfterAnyMatchLeavesEveryPartReset) {
  // Matches that use the suffix's parts (or not) in turn with failures: a
  // failure leaves every part as new, whatever came before.
  IPv4_8 ip(1, STEVKE8, ".", "/");
  const std::pair<const char*, bool> primeri[] = {
      {"10.0.0.1/255.255.0.0", true}, {"x", false},     {"10.0.0.1/16", true},
      {"300.1.1.1", false},           {"10.0.0.1/x", true}, {"-", false},
      {"10.0.0.1", true},             {"1.2.3", false},   {"10.0.0.1/255.0.0.0", true},
      {"1.2.3.999", false}};
  for (const auto& [besedilo, ujema] : primeri) {
    ASSERT_EQ(Ujemi<char>(ip, besedilo), ujema) << besedilo;
    if (ujema) continue;
    std::vector<const RRegElementP<char>*> deli = {&ip, &ip.m_Naslov, &ip.m_Posevnica, &ip.m_Maska,
                                                   &ip.m_DolzinaPredpone};
    for (int i = 0; i < 4; ++i) deli.insert(deli.end(), {&ip.m_Oktet[i], &ip.m_OktetMaske[i]});
    for (int i = 0; i < 3; ++i) deli.insert(deli.end(), {&ip.m_Pika[i], &ip.m_PikaMaske[i]});
    for (const RRegElementP<char>* del : deli) EXPECT_EQ(Span(*del), PONASTAVLJEN) << besedilo;
  }
}

TEST(RegIPv4, WideDigitsAreTheAsciiDigitsAndTheLookAlikesOfZero) {
  struct Primer {
    std::u16string_view besedilo;
    std::uint64_t konec;
    std::uint64_t oktet1;
  };
  const Primer primeri[] = {
      {u"1O.0.0.1", 8, 10},          // the letter O is 0
      {u"o.o.o.o", 7, 0},            // so is o
      {u"\u24EA.\uFF10.0.1", 7, 0},  // circled and full-width zero
      {u"l.2.3.4", 0, 0},            // the letter l is no 1 here
      {u"1.2.3.l", 0, 0},           {u"127.0.0.l", 0, 0},
      {u"\uFF11.2.3.4", 0, 0},  // nor the full-width one
      {u"\u2460.2.3.4", 0, 0},
  };
  IPv4_16 ip(0);
  for (const Primer& p : primeri) {
    EXPECT_EQ(Ujemi<char16_t>(ip, p.besedilo), p.konec != 0) << Izpis(p.besedilo);
    EXPECT_EQ(Span(ip), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << Izpis(p.besedilo);
    if (p.konec != 0) {
      EXPECT_EQ(ip.m_Oktet[0].m_Vrednost, p.oktet1) << Izpis(p.besedilo);
    }
  }
}

TEST(RegIPv4, EightBitSpansCountTheBytesOfEntities) {
  IPv4_8 ip(1, STEVKE8, ".", "/");
  // Circled 1, full-width 0; the slash written as an entity.
  const std::string_view besedilo = "&#x2460;92.&#xff11;&#xff10;.0.1&sol;8";
  ASSERT_TRUE(Ujemi<char>(ip, besedilo));
  EXPECT_EQ(Span(ip), Razpon(0, besedilo.size()));
  EXPECT_EQ(ip.m_Oktet[0].m_Vrednost, 192u);
  EXPECT_EQ(Span(ip.m_Oktet[0]), Razpon(0, 10));
  EXPECT_EQ(ip.m_Oktet[1].m_Vrednost, 10u);
  EXPECT_EQ(Span(ip.m_Oktet[1]), Razpon(11, 27));
  EXPECT_EQ(ip.m_DolzinaPredpone.m_Vrednost, 8u);
  // The 8-bit digits hold no letters.
  EXPECT_FALSE(Ujemi<char>(ip, "1O.0.0.1"));
}

// -------------------------------------------------------------- telephone

TEST(RegTelephone, DigitsWithSeparatorsInBothTextForms) {
  struct Primer {
    std::string_view besedilo;
    std::uint64_t konec;  // 0: no match
    std::string_view stevilka;
  };
  const Primer primeri[] = {
      {"+386 1 234-56-78", 16, "+38612345678"},
      {"+386 (0)1 234 56 78.", 19, "+386012345678"},
      {"(01) 234 56 78", 14, "012345678"},
      {"031/123-456-", 11, "031123456"},  // a trailing separator is outside
      {"031 123 456  and", 11, "031123456"},
      {"- 5", 3, "5"},  // leading ones are inside
      {"*123#", 5, "*123#"},
      {"+ 1", 3, "+1"},
      {"1+2", 1, "1"},  // the sign only in front
      {"++1", 0, ""},
      {"+", 0, ""},
      {"+ -", 0, ""},
      {"()- /", 0, ""},
      {"  ", 0, ""},
      {"", 0, ""},
      {"x1", 0, ""},
  };
  Telefon16 siroko(REG_TELEFON_PLUS);
  Telefon8 ozko("+", "0123456789*#", "()-&shy;&dash;&ndash;&mdash;/");
  for (const Primer& p : primeri) {
    const std::u16string besedilo16 = Siroko(p.besedilo);
    const Razpon razpon = p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0);
    EXPECT_EQ(Ujemi<char16_t>(siroko, besedilo16), p.konec != 0) << p.besedilo;
    EXPECT_EQ(Span(siroko), razpon) << p.besedilo;
    EXPECT_EQ(siroko.m_Stevilka.Pogled(), Siroko(p.stevilka)) << p.besedilo;
    EXPECT_EQ(Ujemi<char>(ozko, p.besedilo), p.konec != 0) << p.besedilo;
    EXPECT_EQ(Span(ozko), razpon) << p.besedilo;
    EXPECT_EQ(ozko.m_Stevilka.Pogled(), p.stevilka) << p.besedilo;
  }

  // The wide separators: hyphens, dashes, small em dash.
  ASSERT_TRUE(Ujemi<char16_t>(siroko, u"01\u201312\u00AD3\u2011 4\uFE585\u2014"));
  EXPECT_EQ(Span(siroko), Razpon(0, 12));
  EXPECT_EQ(siroko.m_Stevilka.Pogled(), u"0112345");
  // Line feeds are blanks only under the flag.
  ASSERT_TRUE(Ujemi<char16_t>(siroko, u"031\n123"));
  EXPECT_EQ(Span(siroko), Razpon(0, 3));
  ASSERT_TRUE(Ujemi<char16_t>(siroko, u"031\n123", REG_LF_FF_PRESLEDEK));
  EXPECT_EQ(Span(siroko), Razpon(0, 7));

  // The 8-bit number keeps the bytes read: an entity stays an entity.
  ASSERT_TRUE(Ujemi<char>(ozko, "&plus;386&ndash;1&#50; "));
  EXPECT_EQ(Span(ozko), Razpon(0, 22));
  EXPECT_EQ(ozko.m_Stevilka.Pogled(), "&plus;3861&#50;");

  // A reset, and a failed match after a good one, leave no number behind.
  ASSERT_TRUE(Ujemi<char16_t>(siroko, u"123"));
  siroko.Ponastavi();
  EXPECT_TRUE(siroko.m_Stevilka.Prazen());
  EXPECT_EQ(Span(siroko), PONASTAVLJEN);
  ASSERT_TRUE(Ujemi<char16_t>(siroko, u"123"));
  EXPECT_FALSE(Ujemi<char16_t>(siroko, u"+x"));
  EXPECT_TRUE(siroko.m_Stevilka.Prazen());
}

class RegTelephoneFaults : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }
};

TEST_F(RegTelephoneFaults, NumberThatCannotBeKeptWholeIsNoMatch) {
  Telefon16 telefon(REG_TELEFON_PLUS);
  ASSERT_FALSE(JeNapaka(telefon.Stanje()));
  // Growing the number string is the only allocation while matching.
  plat::test::FailNextAllocation();
  EXPECT_FALSE(Ujemi<char16_t>(telefon, u"+386 1 234 56 78"));
  EXPECT_EQ(Span(telefon), Razpon(1, 0));
  EXPECT_TRUE(telefon.m_Stevilka.Prazen());
  plat::test::ClearFaults();
  ASSERT_TRUE(Ujemi<char16_t>(telefon, u"+386 1 234 56 78"));
  EXPECT_EQ(telefon.m_Stevilka.Pogled(), u"+38612345678");
}

// -------------------------------------------------------------- host name

TEST(RegHostName, LabelsAndTopLevelWithoutGoingBack) {
  struct Primer {
    std::string_view besedilo;
    std::uint64_t konec;      // 0: no match
    std::string_view vrhnja;  // the top level; empty for a single label
  };
  const Primer primeri[] = {
      {"www.example.com", 15, "com"},
      {"mail.example.co.uk,", 18, "uk"},
      {"my-host.si", 10, "si"},
      {"Example.INFO", 12, "INFO"},
      {"localhost", 9, ""},  // one label without a dot
      {"x", 1, ""},
      {"a.b", 1, ""},  // a one-character top level: the first label alone
      {"a..b", 1, ""},
      // A dot that no label follows is the sentence's: the last label is
      // the top level when all of it is one.
      {"www.example.com.", 15, "com"},
      {"www.example.com. Next", 15, "com"},
      {"gov.si.)", 6, "si"},
      // Misses kept: the top level takes four characters at most, and
      // otherwise the labels eat every dot they can.
      {"example.museum", 12, "muse"},
      {"example.museum.", 7, ""},
      {"a.b.", 1, ""},
      {"si.", 2, ""},  // one label: the fallback's
      {"www.example.com.x", 3, ""},
      {"my-host.si-x", 10, "si"},
      {".com", 0, ""},
      {"", 0, ""},
      {"_x", 0, ""},
  };
  DNS8 ime(ZNAKI_OZNAKE, ".", ZNAKI_VRHNJE);
  for (const Primer& p : primeri) {
    EXPECT_EQ(Ujemi<char>(ime, p.besedilo), p.konec != 0) << p.besedilo;
    EXPECT_EQ(Span(ime), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << p.besedilo;
    EXPECT_EQ(Del<char>(p.besedilo, ime.m_VrhnjaDomena), p.vrhnja) << p.besedilo;
    // Labels that found no top level are not shown.
    EXPECT_EQ(ime.m_Oznake.Sodeluje(), !p.vrhnja.empty()) << p.besedilo;
    if (p.konec != 0 && p.vrhnja.empty()) {
      EXPECT_EQ(Span(ime.m_Oznaka), Razpon(0, p.konec)) << p.besedilo;
    }
  }
  ASSERT_TRUE(Ujemi<char>(ime, "www.example.com"));
  EXPECT_EQ(Del<char>("www.example.com", ime.m_Oznake), "www.example.");
  ASSERT_TRUE(Ujemi<char>(ime, "www.example.com."));
  EXPECT_EQ(Del<char>("www.example.com.", ime.m_Oznake), "www.example.");
  EXPECT_EQ(Span(ime.m_Pika), Razpon(1, 0));
}

// -------------------------------------------------------------------- URL

TEST(RegURL, SchemesUsersHostsPortsPathsQueriesAndFragments) {
  struct Primer {
    std::string_view besedilo;
    std::uint64_t konec;  // 0: no match
    int shema;            // the scheme list that decided (1 to 4), 0 none
    std::string_view uporabnik, geslo, ip, ime, vrata, pot, poizvedba, fragment;
  };
  const Primer primeri[] = {
      {"https://ana:skrivno@www.example.com:8080/a/b.html?x=1&y=2#vrh", 61, 1, "ana", "skrivno", "",
       "www.example.com", "8080", "/a/b.html", "x=1&y=2", "vrh"},
      {"http://ana@example.si/", 22, 1, "ana", "", "", "example.si", "", "/", "", ""},
      {"HTTP://Example.COM", 18, 1, "", "", "", "Example.COM", "", "", "", ""},
      {"http://192.168.0.1:80/index", 27, 1, "", "", "192.168.0.1", "", "80", "/index", "", ""},
      // A port of 65536 or more is not taken: the match ends before its colon.
      {"http://example.com:65536/x", 18, 1, "", "", "", "example.com", "", "", "", ""},
      {"http://example.com:65535", 24, 1, "", "", "", "example.com", "65535", "", "", ""},
      {"http://h:18446744073709551617/x", 8, 1, "", "", "", "h", "", "", "", ""},
      // "example.com:8080" is first tried as user and password.
      {"http://example.com:8080/", 24, 1, "", "", "", "example.com", "8080", "/", "", ""},
      {"http://ana:@h", 10, 1, "", "", "", "ana", "", "", "", ""},
      {"http://h?#", 10, 1, "", "", "", "h", "", "", "", ""},  // marks alone
      {"http://h#a?b", 12, 1, "", "", "", "h", "", "", "", "a?b"},
      {"ftp://ana@files.example.org/pub/x.tgz?y", 37, 2, "ana", "", "", "files.example.org", "",
       "/pub/x.tgz", "", ""},
      {"ftp://h:21abc", 13, 2, "", "", "", "h", "21", "abc", "", ""},
      {"mailto:ana.novak@example.si", 27, 3, "ana.novak", "", "", "example.si", "", "", "", ""},
      {"MailTo:ana@10.0.0.1:25", 19, 3, "ana", "", "10.0.0.1", "", "", "", "", ""},
      {"mailto:example.si", 0, 0, "", "", "", "", "", "", "", ""},
      {"file:///etc/hosts", 17, 4, "", "", "", "", "", "/etc/hosts", "", ""},
      {"file://", 7, 4, "", "", "", "", "", "", "", ""},
      // Without a scheme: a host first.
      {"www.example.com/pot?q#f", 23, 0, "", "", "", "www.example.com", "", "/pot", "q", "f"},
      {"example", 7, 0, "", "", "", "example", "", "", "", ""},
      {"ana@example.si", 3, 0, "", "", "", "ana", "", "", "", ""},  // no user without a scheme
      {"https:x", 5, 0, "", "", "", "https", "", "", "", ""},
      {"1.2.3.18446744073709551617", 10, 0, "", "", "", "1.2.3.1844", "", "", "", ""},
      // A full stop after the host is not part of it.
      {"http://www.example.com.", 22, 1, "", "", "", "www.example.com", "", "", "", ""},
      // Misses kept: a host that failed after a scheme fails the URL.
      {"http://", 0, 0, "", "", "", "", "", "", "", ""},
      {"http:// example.com", 0, 0, "", "", "", "", "", "", "", ""},
      {"", 0, 0, "", "", "", "", "", "", "", ""},
      {"/pot", 0, 0, "", "", "", "", "", "", "", ""},
  };
  auto url = NovURL();
  ASSERT_FALSE(JeNapaka(url->Stanje()));
  for (const Primer& p : primeri) {
    const std::string_view b = p.besedilo;
    EXPECT_EQ(Ujemi<char>(*url, b), p.konec != 0) << b;
    EXPECT_EQ(Span(*url), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << b;
    const RRegElVejitevNizovP<char, RRegElNizSGML>* sheme[] = {&url->m_Shema1, &url->m_Shema2,
                                                               &url->m_Shema3, &url->m_Shema4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sheme[i]->Ujema(), p.shema == i + 1) << b << " " << i;
    EXPECT_EQ(Del<char>(b, url->m_Uporabnik), p.uporabnik) << b;
    EXPECT_EQ(Del<char>(b, url->m_Geslo), p.geslo) << b;
    EXPECT_EQ(Del<char>(b, url->m_IPv4), p.ip) << b;
    EXPECT_EQ(Del<char>(b, url->m_ImeGostitelja), p.ime) << b;
    EXPECT_EQ(Del<char>(b, url->m_Vrata), p.vrata) << b;
    EXPECT_EQ(Del<char>(b, url->m_Pot), p.pot) << b;
    EXPECT_EQ(Del<char>(b, url->m_Poizvedba), p.poizvedba) << b;
    EXPECT_EQ(Del<char>(b, url->m_Fragment), p.fragment) << b;
  }

  // Of the first list "https" is tried before "http".
  ASSERT_TRUE(Ujemi<char>(*url, "https://h"));
  EXPECT_EQ(url->m_Shema1.Zmagovalec(), 0);
  ASSERT_TRUE(Ujemi<char>(*url, "http://h"));
  EXPECT_EQ(url->m_Shema1.Zmagovalec(), 1);
  EXPECT_EQ(url->m_Vrata.m_Vrednost, 0u);
  ASSERT_TRUE(Ujemi<char>(*url, "http://h:443"));
  EXPECT_EQ(url->m_Vrata.m_Vrednost, 443u);

  // Characters given as entities: the user set's "&amp;" and "&semi;" are
  // "&" and ";"; spans count bytes.
  const std::string_view entitete = "http&colon;&sol;/a&amp;b;c@h&#x2e;si/&#x41;";
  ASSERT_TRUE(Ujemi<char>(*url, entitete));
  EXPECT_EQ(Span(*url), Razpon(0, entitete.size()));
  EXPECT_EQ(Del<char>(entitete, url->m_Uporabnik), "a&amp;b;c");
  EXPECT_EQ(Del<char>(entitete, url->m_ImeGostitelja), "h&#x2e;si");
  EXPECT_EQ(Del<char>(entitete, url->m_Pot), "/&#x41;");
}

// ----------------------------------------------------------------- e-mail

TEST(RegEmail, LocalPartAtSignAndHost) {
  struct Primer {
    std::string_view besedilo;
    std::uint64_t konec;  // 0: no match
    std::string_view ip, ime;
  };
  const Primer primeri[] = {
      {"ana.novak@example.si", 20, "", "example.si"},
      {"a_b-c@mail.example.co.uk.", 24, "", "mail.example.co.uk"},  // not the full stop after it
      {"ana@192.168.0.1", 15, "192.168.0.1", ""},
      {"ana@192.168.0.1/24", 15, "192.168.0.1", ""},  // no suffix here
      {"ana@localhost", 13, "", "localhost"},         // a single label is a host too
      {"ana@1.2.3.400", 13, "", "1.2.3.400"},
      {"ana@1.2.3.18446744073709551617", 14, "", "1.2.3.1844"},
      {"ana@www.example.com.", 19, "", "www.example.com"},
      {"ana@www.example.museum.", 7, "", "www"},
      {"ana@", 0, "", ""},
      {"ana@.si", 0, "", ""},
      {"@example.si", 0, "", ""},
      {"ana", 0, "", ""},
      {"ana+x@example.si", 0, "", ""},
      {"", 0, "", ""},
  };
  EPosta8 posta("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._", "@", STEVKE8,
                ".", ZNAKI_OZNAKE, ZNAKI_VRHNJE);
  for (const Primer& p : primeri) {
    EXPECT_EQ(Ujemi<char>(posta, p.besedilo), p.konec != 0) << p.besedilo;
    EXPECT_EQ(Span(posta), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << p.besedilo;
    EXPECT_EQ(Del<char>(p.besedilo, posta.m_IPv4), p.ip) << p.besedilo;
    EXPECT_EQ(Del<char>(p.besedilo, posta.m_ImeGostitelja), p.ime) << p.besedilo;
    if (p.konec == 0) {
      EXPECT_EQ(Span(posta.m_LokalniDel), PONASTAVLJEN) << p.besedilo;
      EXPECT_EQ(Span(posta.m_Afna), PONASTAVLJEN) << p.besedilo;
    }
  }
  ASSERT_TRUE(Ujemi<char>(posta, "ana&#64;example.si"));
  EXPECT_EQ(Span(posta.m_Afna), Razpon(3, 8));
  EXPECT_EQ(posta.m_Konec, 18u);
}

// ----------------------------------------------------------------- smiley

TEST(RegSmiley, EyesNoseAndRepeatedMouthOrASymbol) {
  struct Primer {
    std::string_view besedilo;
    std::uint64_t konec;  // 0: no match
    std::string_view nos, usta;
  };
  const Primer primeri[] = {
      {":-)", 3, "-", ")"},
      {":)", 2, "", ")"},
      {";-D", 3, "-", "D"},
      {"O:-)", 4, "-", ")"},  // with a halo
      {"8-)", 3, "-", ")"},
      {":P", 2, "", "P"},
      {":o)", 3, "o", ")"},
      {":-)))", 5, "-", ")))"},  // the same mouth again widens it
      {":-)(", 3, "-", ")"},     // another one does not
      {":)&#41;)", 8, "", ")&#41;)"},
      {":\\", 2, "", "\\"},  // the backslash is a mouth
      {":-\\\\", 4, "-", "\\\\"},
      {":/", 2, "", "/"},
      {":|", 2, "", "|"},
      {"&semi;-]", 8, "-", "]"},
      {":", 0, "", ""},
      {":-", 0, "", ""},
      {":x", 0, "", ""},  // a nose without a mouth
      {"O)", 0, "", ""},  // a halo without eyes
      {"x", 0, "", ""},
      {"", 0, "", ""},
  };
  Smesko8 smesko("O0", ":&semi;=>|8BP", "-'oxOX", "[(\\|/)]pdPD", "&#x2639;&#x263a;&#x263b;");
  for (const Primer& p : primeri) {
    EXPECT_EQ(Ujemi<char>(smesko, p.besedilo), p.konec != 0) << p.besedilo;
    EXPECT_EQ(Span(smesko), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << p.besedilo;
    EXPECT_EQ(Del<char>(p.besedilo, smesko.m_Nos), p.nos) << p.besedilo;
    EXPECT_EQ(Del<char>(p.besedilo, smesko.m_Usta), p.usta) << p.besedilo;
    EXPECT_FALSE(smesko.m_Simbol.Ujema()) << p.besedilo;
  }
  // A symbol stands alone, with the span of its whole entity.
  ASSERT_TRUE(Ujemi<char>(smesko, "&#x263a;:-)"));
  EXPECT_EQ(Span(smesko), Razpon(0, 8));
  EXPECT_TRUE(smesko.m_Simbol.Sodeluje());
  EXPECT_EQ(Span(smesko.m_Oci), PONASTAVLJEN);
  EXPECT_EQ(Span(smesko.m_Usta), PONASTAVLJEN);
}

// ------------------------------------------------------- chemical formula

TEST(RegChemicalFormula, SymbolsCountsAndOneCharge) {
  struct Primer {
    std::string_view besedilo;
    std::uint64_t konec;  // 0: no match
  };
  const Primer primeri[] = {
      {"H2O", 3},     {"NaCl", 4},  {"Fe2O3", 5},   {"C12H22O11", 9},
      {"H2O+", 4},    {"SO42-", 5}, {"Na+-", 3},    {"SO4&minus;x", 10},
      {"UubUuo2", 7}, {"H2O.", 3},  {"He said", 2}, {"2H", 0},
      {"xyz", 0},     {"+", 0},     {"", 0},        {"h2o", 0},
  };
  const std::string simboli = SimboliElementov();
  Spojina8 spojina(simboli.c_str(), "0123456789", "+-&minus;");
  ASSERT_FALSE(JeNapaka(spojina.Stanje()));
  for (const Primer& p : primeri) {
    EXPECT_EQ(Ujemi<char>(spojina, p.besedilo), p.konec != 0) << p.besedilo;
    EXPECT_EQ(Span(spojina), p.konec != 0 ? Razpon(0, p.konec) : Razpon(1, 0)) << p.besedilo;
  }
  // The order of the list decides: with "N" before "Na", NaCl is N and no more.
  Spojina8 obratno("N\0Na\0Cl\0", "0123456789", "+-");
  ASSERT_TRUE(Ujemi<char>(obratno, "NaCl"));
  EXPECT_EQ(Span(obratno), Razpon(0, 1));
}

// ------------------------------------------------------------------ reset

TEST(RegAddresses, ResetClearsEveryPartThatTookPart) {
  IPv4_16 ip(1);
  ASSERT_TRUE(Ujemi<char16_t>(ip, u"10.0.0.0/255.0.0.0"));
  ip.Ponastavi();
  EXPECT_EQ(Span(ip), PONASTAVLJEN);
  EXPECT_EQ(Span(ip.m_Naslov), PONASTAVLJEN);
  EXPECT_EQ(Span(ip.m_Oktet[3]), PONASTAVLJEN);
  EXPECT_EQ(ip.m_Oktet[0].m_Vrednost, 0u);
  EXPECT_EQ(Span(ip.m_Maska), PONASTAVLJEN);
  EXPECT_EQ(Span(ip.m_OktetMaske[0]), PONASTAVLJEN);

  auto url = NovURL();
  ASSERT_TRUE(Ujemi<char>(*url, "https://a:b@h.si:1/p?q#f"));
  url->Ponastavi();
  EXPECT_EQ(Span(*url), PONASTAVLJEN);
  EXPECT_EQ(url->m_Shema1.Zmagovalec(), -1);
  const RRegElementP<char>* deli[] = {
      &url->m_Uporabnik, &url->m_Geslo, &url->m_ImeGostitelja, &url->m_ImeGostitelja.m_VrhnjaDomena,
      &url->m_Vrata,     &url->m_Pot,   &url->m_Poizvedba,     &url->m_Fragment};
  for (const RRegElementP<char>* del : deli) EXPECT_FALSE(del->Ujema());

  DNS8 ime(ZNAKI_OZNAKE, ".", ZNAKI_VRHNJE);
  ASSERT_TRUE(Ujemi<char>(ime, "a.si"));
  ime.Ponastavi();
  EXPECT_EQ(Span(ime.m_Oznake), PONASTAVLJEN);
  EXPECT_EQ(Span(ime.m_VrhnjaDomena), PONASTAVLJEN);

  Smesko8 smesko("O0", ":", "-", ")", "");
  ASSERT_TRUE(Ujemi<char>(smesko, "O:-)"));
  smesko.Ponastavi();
  EXPECT_EQ(Span(smesko.m_Avreola), PONASTAVLJEN);
  EXPECT_EQ(Span(smesko.m_Usta), PONASTAVLJEN);
  EXPECT_EQ(smesko.m_Usta.m_Indeks, -1);
}

// ------------------------------------------------------------ bad input

TEST(RegAddresses, NoTextOrAPositionPastTheEndNeverMatches) {
  IPv4_16 ip(1);
  Telefon16 telefon(REG_TELEFON_PLUS);
  auto url = NovURL();
  EPosta8 posta("a", "@", STEVKE8, ".", ZNAKI_OZNAKE, ZNAKI_VRHNJE);
  Smesko8 smesko("O0", ":", "-", ")", "*");
  const std::string simboli = SimboliElementov();
  Spojina8 spojina(simboli.c_str(), "0123456789", "+-");
  DNS8 ime(ZNAKI_OZNAKE, ".", ZNAKI_VRHNJE);
  RRegElementP<char>* ozki[] = {url.get(), &posta, &smesko, &spojina, &ime};

  EXPECT_FALSE(ip.Ujemi(nullptr, 0, 10, 0));
  EXPECT_FALSE(telefon.Ujemi(nullptr, 0, 10, 0));
  for (RRegElementP<char>* el : ozki) EXPECT_FALSE(el->Ujemi(nullptr, 0, 10, 0));

  Tocno<char16_t> t16(u"1.2.3.4");
  EXPECT_FALSE(ip.Ujemi(t16.Podatki(), 8, 7, 0));
  EXPECT_EQ(Span(ip), Razpon(9, 8));
  EXPECT_FALSE(telefon.Ujemi(t16.Podatki(), 8, 7, 0));
  // The end given is the end: nothing at or after it is read.
  EXPECT_FALSE(ip.Ujemi(t16.Podatki(), 0, 5, 0));
  Tocno<char> t8("a@b.si:-)H2O");
  for (RRegElementP<char>* el : ozki) {
    EXPECT_FALSE(el->Ujemi(t8.Podatki(), 13, 12, 0));
    EXPECT_EQ(Span(*el), Razpon(14, 13));
  }
  ASSERT_TRUE(url->Ujemi(t8.Podatki(), 0, 4, 0));
  EXPECT_EQ(Span(*url), Razpon(0, 1));  // without a scheme "a@" is no user
  ASSERT_TRUE(posta.Ujemi(t8.Podatki(), 0, 5, 0));
  EXPECT_EQ(Span(posta), Razpon(0, 3));  // "b.si" cut to "b.s": a top level "s" is too short
}

class RegAddressesFaults : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }
};

TEST_F(RegAddressesFaults, RecogniserMissingAPartNeverMatches) {
  // Whichever allocation fails, the recogniser either has all its parts or
  // matches nothing: never an address read with a set or a child missing.
  int napak = 0;
  bool zadnjiCel = false;
  for (int preskok = 0; preskok < 400; ++preskok) {
    plat::test::FailNextAllocation(preskok);
    IPv4_16 ip(1);
    Telefon16 telefon(REG_TELEFON_PLUS);
    auto url = NovURL();
    plat::test::ClearFaults();
    const bool cel =
        !JeNapaka(ip.Stanje()) && !JeNapaka(telefon.Stanje()) && !JeNapaka(url->Stanje());
    if (!cel) ++napak;
    EXPECT_EQ(Ujemi<char16_t>(ip, u"10.0.0.1/8"), !JeNapaka(ip.Stanje())) << preskok;
    if (ip.Ujema()) {
      EXPECT_EQ(ip.m_Konec, 10u) << preskok;
    }
    EXPECT_EQ(Ujemi<char16_t>(telefon, u"+386 1"), !JeNapaka(telefon.Stanje())) << preskok;
    EXPECT_EQ(Ujemi<char>(*url, "http://a.si:80/x"), !JeNapaka(url->Stanje())) << preskok;
    if (url->Ujema()) {
      EXPECT_EQ(url->m_Konec, 16u) << preskok;
    }
    zadnjiCel = cel;
  }
  EXPECT_GT(napak, 0);
  EXPECT_TRUE(zadnjiCel);
}

#undef STEVKE8
#undef ZNAKI_OZNAKE
#undef ZNAKI_VRHNJE
#undef ZNAKI_UPORABNIKA

}  // namespace
