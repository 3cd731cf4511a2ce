#include "base/pattern_set.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fault_injection.h"

namespace {

using Razpon = std::pair<std::uint64_t, std::uint64_t>;

Razpon Span(const RRegElementP<char>& el) { return {el.m_Zacetek, el.m_Konec}; }

// The text in a heap block of exactly its length, without a terminator, so
// that AddressSanitizer reports any read at or after the end.
class Tocno {
 public:
  explicit Tocno(std::string_view besedilo)
      : m_Bajti(new char[besedilo.empty() ? 1 : besedilo.size()]), m_N(besedilo.size()) {
    if (!besedilo.empty()) std::memcpy(m_Bajti.get(), besedilo.data(), besedilo.size());
  }
  const char* Podatki() const { return m_Bajti.get(); }
  std::uint64_t N() const { return m_N; }

 private:
  std::unique_ptr<char[]> m_Bajti;
  std::uint64_t m_N;
};

bool Ujemi(RRegElementP<char>& el, std::string_view besedilo, std::uint64_t p = 0) {
  Tocno t(besedilo);
  return el.Ujemi(t.Podatki(), p, t.N(), 0);
}

// What a part took of the text; empty when it took no part.
std::string Del(std::string_view besedilo, const RRegElementP<char>& el) {
  if (!el.Sodeluje() || el.m_Konec > besedilo.size()) return {};
  return std::string(besedilo.substr(el.m_Zacetek, el.m_Konec - el.m_Zacetek));
}

enum class Clan {
  URL,
  IPv4,
  EPosta,
  Smesko,
  Racionalno,
  Decimalno,
  Cas,
  Spojina,
  Datum,
  Kot,
  Denar,
  Rimsko,
  Telefon,
  DNS
};

RRegElementP<char>& Element(LnVzorciRezalnika& s, Clan c) {
  switch (c) {
    case Clan::URL:
      return s.m_NaslovURL;
    case Clan::IPv4:
      return s.m_NaslovIPv4;
    case Clan::EPosta:
      return s.m_NaslovEPosta;
    case Clan::Smesko:
      return s.m_Smesko;
    case Clan::Racionalno:
      return s.m_RacionalnoStevilo;
    case Clan::Decimalno:
      return s.m_DecimalnoStevilo;
    case Clan::Cas:
      return s.m_Cas;
    case Clan::Spojina:
      return s.m_KemijskaSpojina;
    case Clan::Datum:
      return s.m_Datum;
    case Clan::Kot:
      return s.m_Kot;
    case Clan::Denar:
      return s.m_MonetarnoStevilo;
    case Clan::Rimsko:
      return s.m_RimskiStevnik;
    case Clan::Telefon:
      return s.m_TelefonskaStevilka;
    case Clan::DNS:
      return s.m_NaslovDNS;
  }
  return s.m_NaslovURL;
}

class PatternSetTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }
};

// ------------------------------------------------------------ the members

TEST(PatternSet, EveryMemberReadsItsTokensInEntityText) {
  struct Primer {
    Clan clan;
    std::string_view besedilo;
    std::uint64_t p;      // where it is asked
    std::uint64_t konec;  // 0: no match
  };
  const Primer primeri[] = {
      // URLs: schemes, user, port, path, query and fragment; entities count
      // with all their bytes.
      {Clan::URL, "https://www.example.com/a?b#c", 0, 29},
      {Clan::URL, "Glej http://ana:geslo@a.si:8080/x&amp;y.", 5, 40},
      {Clan::URL, "ftp://10.0.0.1/pub", 0, 18},
      {Clan::URL, "mailto:ana@example.com", 0, 22},
      {Clan::URL, "file:///tmp/a", 0, 13},
      {Clan::URL, "http://", 0, 0},  // a scheme with no host is no URL
      // IPv4 addresses with a prefix length or a netmask.
      {Clan::IPv4, "192.168.0.1/24", 0, 14},
      {Clan::IPv4, "10.0.0.0/255.0.0.0", 0, 18},
      {Clan::IPv4, "10.0.0.1/33", 0, 8},
      {Clan::IPv4, "256.1.1.1", 0, 0},
      // E-mail addresses.
      {Clan::EPosta, "ana.novak@example.com", 0, 21},
      {Clan::EPosta, "ana@10.0.0.1", 0, 12},
      {Clan::EPosta, "@example.com", 0, 0},
      // Smileys, the backslash mouth and entities included.
      {Clan::Smesko, ":-)", 0, 3},
      {Clan::Smesko, ":\\ ", 0, 2},
      {Clan::Smesko, ";-)))", 0, 5},
      {Clan::Smesko, "&semi;-)", 0, 8},
      {Clan::Smesko, "O:-)", 0, 4},
      {Clan::Smesko, "8-P", 0, 3},
      {Clan::Smesko, "&#x263a;", 0, 8},
      {Clan::Smesko, ":-", 0, 0},
      // Fractions and mixed numbers through the rational number.
      {Clan::Racionalno, "3/4", 0, 3},
      {Clan::Racionalno, "-1 1/2", 0, 6},
      {Clan::Racionalno, "&#x2462;&divide;4", 0, 17},
      {Clan::Racionalno, "&minus;1.000/3", 0, 14},
      // Decimal numbers.
      {Clan::Decimalno, "3,14", 0, 4},
      {Clan::Decimalno, "-1.234,5e+3", 0, 11},
      {Clan::Decimalno, "&minus;0,5", 0, 10},
      {Clan::Decimalno, "&plusmn;2,5e&minus;3", 0, 20},
      {Clan::Decimalno, "1,5E3", 0, 3},  // an exponent needs its sign
      {Clan::Decimalno, "3.14", 0, 1},   // "." groups thousands
      {Clan::Decimalno, ",5", 0, 2},
      // Times of day.
      {Clan::Cas, "12:30", 0, 5},
      {Clan::Cas, "8:05:30,25", 0, 10},
      {Clan::Cas, "8:05:30.25", 0, 7},  // "." is no fraction separator here
      {Clan::Cas, "12:60", 0, 0},
      // Chemical formulas: longer symbols first, counts and one charge.
      {Clan::Spojina, "NaCl", 0, 4},
      {Clan::Spojina, "H2O", 0, 3},
      {Clan::Spojina, "SO4&minus;", 0, 10},
      {Clan::Spojina, "Uuo", 0, 3},
      {Clan::Spojina, "CO2+-", 0, 4},
      {Clan::Spojina, "h2o", 0, 0},
      // Dates: day, month and year first, then the order from the values.
      {Clan::Datum, "5.12.2023", 0, 9},
      {Clan::Datum, "5. 12. 2023", 0, 11},
      {Clan::Datum, "12-31-2023", 0, 10},
      {Clan::Datum, "2023-12-05", 0, 10},
      {Clan::Datum, "5/12/2023", 0, 0},  // no slash in the tokenizer's separators
      {Clan::Datum, "32.13.2000", 0, 0},
      // The members the tokenizer builds and never asks.
      {Clan::Kot, "45&deg;30'15&quot;", 0, 18},
      {Clan::Denar, "&euro;12,50", 0, 11},
      {Clan::Denar, "GB&pound;3", 0, 10},
      {Clan::Denar, "12 &euro;", 0, 0},
      {Clan::Rimsko, "MCMXCIV", 0, 7},
      {Clan::Rimsko, "&#x2160;&#x2164;", 0, 16},
      {Clan::Telefon, "+386 1 234&ndash;56", 0, 19},
      {Clan::DNS, "www.example.com", 0, 15},
  };
  LnVzorciRezalnika s;  // one set throughout, as the tokenizer keeps it
  ASSERT_EQ(s.Stanje(), REZ_V_REDU);
  for (const Primer& p : primeri) {
    RRegElementP<char>& el = Element(s, p.clan);
    EXPECT_EQ(Ujemi(el, p.besedilo, p.p), p.konec != 0) << p.besedilo;
    EXPECT_EQ(Span(el), p.konec != 0 ? Razpon(p.p, p.konec) : Razpon(p.p + 1, p.p)) << p.besedilo;
  }
}

TEST(PatternSet, UrlTriesHttpsBeforeHttp) {
  LnVzorciRezalnika s;
  auto& url = s.m_NaslovURL;
  const std::string_view b = "https://www.example.com";
  ASSERT_TRUE(Ujemi(url, b));
  EXPECT_EQ(Span(url.m_Shema1), Razpon(0, 5));
  EXPECT_EQ(url.m_Shema1.Zmagovalec(), 0);
  EXPECT_EQ(Del(b, url.m_ImeGostitelja), "www.example.com");

  ASSERT_TRUE(Ujemi(url, "HTTP://a.si/x"));
  EXPECT_EQ(url.m_Shema1.Zmagovalec(), 1);
  EXPECT_EQ(Span(url.m_Shema1), Razpon(0, 4));

  // The user characters hold "&" and ";" (written "&amp;" and "&semi;").
  const std::string_view u = "http://a&amp;b;c:x@a.si";
  ASSERT_TRUE(Ujemi(url, u));
  EXPECT_EQ(Del(u, url.m_Uporabnik), "a&amp;b;c");
  EXPECT_EQ(Del(u, url.m_Geslo), "x");
}

TEST(PatternSet, AFullStopAfterTheHostIsNotPartOfIt) {
  // The labels take "example." and "com." and leave no top level; as no
  // label follows the last dot, that dot is the sentence's and "com" the
  // top level.
  LnVzorciRezalnika s;
  const std::string_view b = "www.example.com.";
  ASSERT_TRUE(Ujemi(s.m_NaslovURL, b));
  EXPECT_EQ(Span(s.m_NaslovURL), Razpon(0, 15));
  EXPECT_EQ(Del(b, s.m_NaslovURL.m_ImeGostitelja), "www.example.com");
  ASSERT_TRUE(Ujemi(s.m_NaslovDNS, b));
  EXPECT_EQ(Span(s.m_NaslovDNS), Razpon(0, 15));
  EXPECT_EQ(Del(b, s.m_NaslovDNS.m_Oznake), "www.example.");
  EXPECT_EQ(Del(b, s.m_NaslovDNS.m_VrhnjaDomena), "com");
  ASSERT_TRUE(Ujemi(s.m_NaslovEPosta, "ana@www.example.com."));
  EXPECT_EQ(Span(s.m_NaslovEPosta), Razpon(0, 19));
  ASSERT_TRUE(Ujemi(s.m_NaslovURL, "https://www.gov.si. Naprej"));
  EXPECT_EQ(Span(s.m_NaslovURL), Razpon(0, 18));
  // Misses kept: a label after the dot, or a last label that is no top
  // level, leaves the first label alone.
  ASSERT_TRUE(Ujemi(s.m_NaslovURL, "www.example.com.x"));
  EXPECT_EQ(Span(s.m_NaslovURL), Razpon(0, 3));
  ASSERT_TRUE(Ujemi(s.m_NaslovDNS, "www.example.museum."));
  EXPECT_EQ(Span(s.m_NaslovDNS), Razpon(0, 3));
}

TEST(PatternSet, SmileySymbolAloneSpansItsWholeEntity) {
  LnVzorciRezalnika s;
  for (std::string_view b : {"&#x2639;", "&#x263a;", "&#x263b;", "&#9786;"}) {
    ASSERT_TRUE(Ujemi(s.m_Smesko, b)) << b;
    EXPECT_EQ(Span(s.m_Smesko), Razpon(0, b.size())) << b;
    EXPECT_EQ(Span(s.m_Smesko.m_Simbol), Razpon(0, b.size())) << b;
    EXPECT_FALSE(s.m_Smesko.m_Oci.Sodeluje()) << b;
  }
  const std::string_view b = ":\\";
  ASSERT_TRUE(Ujemi(s.m_Smesko, b));
  EXPECT_EQ(Del(b, s.m_Smesko.m_Usta), "\\");
}

// A digit written as the entity of a circled, parenthesised, dingbat or
// full-width digit is that digit in every member that reads digits; the
// letters o, O and l never are.
TEST(PatternSet, EntityDigitsAreDigitsEverywhereAndLettersAreNot) {
  LnVzorciRezalnika s;
  struct Primer {
    Clan clan;
    std::string_view besedilo;
    std::uint64_t konec;     // 0: no match
    std::uint64_t vrednost;  // of the first number read
  };
  const Primer primeri[] = {
      {Clan::Racionalno, "&#x2460;&#x24ea;", 16, 10},
      {Clan::Racionalno, "1O", 1, 1},
      {Clan::Decimalno, "&#xff11;,&#x2464;", 17, 1},
      {Clan::Decimalno, "l,5", 0, 0},
      {Clan::Denar, "$&#x2776;&#x2781;", 17, 12},
      {Clan::IPv4, "&#x278a;0.0.0.1", 15, 10},
      {Clan::IPv4, "1O.0.0.1", 0, 0},
      {Clan::URL, "http://a.si:&#x2474;&#x2475;", 28, 12},
      {Clan::EPosta, "a@&#xff19;.0.0.1", 16, 9},
      {Clan::Datum, "&#x2464;.&#x2460;&#x2461;.2023", 30, 5},
      {Clan::Datum, "O5.12.2023", 0, 0},
      {Clan::Cas, "&#x2461;&#x2463;:00", 19, 24},
      {Clan::Cas, "l2:30", 0, 0},
      {Clan::Kot, "&#x2463;&#x2464;&deg;", 21, 45},
      {Clan::Kot, "4O&deg;", 0, 0},
  };
  for (const Primer& p : primeri) {
    RRegElementP<char>& el = Element(s, p.clan);
    ASSERT_EQ(Ujemi(el, p.besedilo), p.konec != 0) << p.besedilo;
    if (p.konec == 0) continue;
    EXPECT_EQ(el.m_Konec, p.konec) << p.besedilo;
    std::uint64_t v = 0;
    switch (p.clan) {
      case Clan::Racionalno:
        v = s.m_RacionalnoStevilo.m_CeliDel.m_Vrednost;
        break;
      case Clan::Decimalno:
        v = s.m_DecimalnoStevilo.m_CeliDel.m_Vrednost;
        break;
      case Clan::Denar:
        v = s.m_MonetarnoStevilo.m_CeliDel.m_Vrednost;
        break;
      case Clan::IPv4:
        v = s.m_NaslovIPv4.m_Oktet[0].m_Vrednost;
        break;
      case Clan::URL:
        v = s.m_NaslovURL.m_Vrata.m_Vrednost;
        break;
      case Clan::EPosta:
        v = s.m_NaslovEPosta.m_IPv4.m_Oktet[0].m_Vrednost;
        break;
      case Clan::Datum:
        v = s.m_Datum.m_Dan.m_Vrednost;
        break;
      case Clan::Cas:
        v = s.m_Cas.m_Ure.m_Vrednost;
        break;
      case Clan::Kot:
        v = s.m_Kot.m_Stopinje.m_Vrednost;
        break;
      default:
        break;
    }
    EXPECT_EQ(v, p.vrednost) << p.besedilo;
  }
  // The decimals and the month read entity digits too.
  ASSERT_TRUE(Ujemi(s.m_DecimalnoStevilo, "1,&#x2464;&#xff10;"));
  EXPECT_EQ(s.m_DecimalnoStevilo.m_Decimalke.m_Vrednost, 50u);
  ASSERT_TRUE(Ujemi(s.m_Datum, "&#x2464;.&#x2460;&#x2461;.2023"));
  EXPECT_EQ(s.m_Datum.m_Mesec.m_Vrednost, 12u);
  EXPECT_EQ(s.m_Datum.m_NajdeniRed, REG_DATUM_DML);
}

// ------------------------------------------------- remembered walks

// What a recogniser answered and what its parts show, working parts
// included: remembering must change none of it.
std::vector<Razpon> Odtis(const LnVzorciRezalnika& s) {
  std::vector<Razpon> v;
  auto D = [&v](const auto&... el) { (v.push_back(Span(el)), ...); };
  auto Ime = [&](const LnVzorciRezalnika::TNaslovDNS& d) {
    D(d, d.m_ZnakOznake, d.m_Pika, d.m_ZnakVrhnje, d.m_Oznaka, d.m_OznakaInPika, d.m_Oznake,
      d.m_VrhnjaDomena);
    v.push_back({d.m_Oznake.m_ZadnjiZacetek, d.m_Oznaka.m_ZadnjiZacetek});
  };
  const auto& u = s.m_NaslovURL;
  D(u, u.m_Shema1, u.m_Shema2, u.m_Shema3, u.m_Shema4, u.m_Uporabnik, u.m_Geslo, u.m_IPv4,
    u.m_Vrata, u.m_Pot, u.m_Poizvedba, u.m_Fragment, u.m_ZnakUporabnika, u.m_ZnakGesla,
    u.m_ZnakPoti, u.m_ZnakPoizvedbe, u.m_ZnakFragmenta);
  Ime(u.m_ImeGostitelja);
  const auto& m = s.m_NaslovEPosta;
  D(m, m.m_LokalniZnak, m.m_LokalniDel, m.m_Afna, m.m_IPv4);
  Ime(m.m_ImeGostitelja);
  Ime(s.m_NaslovDNS);
  D(s.m_NaslovIPv4, s.m_Smesko, s.m_RacionalnoStevilo, s.m_DecimalnoStevilo, s.m_Cas,
    s.m_KemijskaSpojina);
  return v;
}

constexpr Clan kVprasani[] = {Clan::URL,        Clan::IPv4,      Clan::EPosta,
                              Clan::Smesko,     Clan::Racionalno, Clan::Decimalno,
                              Clan::Cas,        Clan::Spojina,   Clan::DNS};

TEST(PatternSet, RememberedWalksAnswerAsFreshWalks) {
  // Random texts of the pieces that make long runs, asked at every byte
  // (entities' insides too), now and then skipping on or going back: one
  // set asked with REG_ISTO_BESEDILO, one without; every answer, span and
  // part must agree.
  static const char* const kKosi[] = {"a", "b", "w", "1", "9", ".", ".", "-", "-", "_", "@",
                                      "/", "?", "#", ":", " ", "&amp;", "&#x2e;", "&#x61;",
                                      "A", "si", "com", "http://", "O", ")", "&#xff11;",
                                      "|", "|", "8", "&#124;", "(", "D"};
  auto spomin = std::make_unique<LnVzorciRezalnika>();
  auto sveze = std::make_unique<LnVzorciRezalnika>();
  std::mt19937 rng(20261212);
  for (int poskus = 0; poskus < 200; ++poskus) {
    std::string besedilo;
    const int kosov = 1 + static_cast<int>(rng() % 50);
    for (int i = 0; i < kosov; ++i) besedilo += kKosi[rng() % std::size(kKosi)];
    // Each text in a new block (often at the address of the last one):
    // the callers' promise holds only after NovoBesedilo().
    Tocno t(besedilo);
    vzorci::NovoBesedilo();
    std::uint64_t p = 0;
    while (p <= t.N()) {
      for (Clan c : kVprasani) {
        const bool a = Element(*spomin, c).Ujemi(t.Podatki(), p, t.N(), REG_ISTO_BESEDILO);
        const bool b = Element(*sveze, c).Ujemi(t.Podatki(), p, t.N(), 0);
        ASSERT_EQ(a, b) << besedilo << " at " << p << " member " << static_cast<int>(c);
      }
      ASSERT_EQ(Odtis(*spomin), Odtis(*sveze)) << besedilo << " at " << p;
      const unsigned korak = rng() % 10;
      if (korak == 0 && p > 3)
        p -= 3;
      else
        p += korak < 7 ? 1 : korak - 5;
    }
  }
}

// Steps of the leaves while the set is asked at every position of a run.
std::uint64_t KorakovPoTeku(LnVzorciRezalnika& s, std::string_view enota, int ponovitev) {
  std::string besedilo;
  for (int i = 0; i < ponovitev; ++i) besedilo += enota;
  besedilo += '^';
  Tocno t(besedilo);
  vzorci::NovoBesedilo();
  std::atomic<std::uint64_t> koraki{0};
  vzorci::g_pStevecKorakov.store(&koraki);
  for (std::uint64_t p = 0; p < t.N(); ++p)
    for (Clan c : kVprasani) Element(s, c).Ujemi(t.Podatki(), p, t.N(), REG_ISTO_BESEDILO);
  vzorci::g_pStevecKorakov.store(nullptr);
  return koraki.load();
}

TEST(PatternSet, AskingAtEveryPositionOfARunReadsItAboutOnce) {
  // Local parts, labels, paths, queries, fragments and a smiley's mouth
  // ("|" is eyes and mouth) run on over marks the tokenizer asks at one by
  // one. Ten times the run must take about
  // ten times the steps, not a hundred.
  LnVzorciRezalnika s;
  for (std::string_view enota : {".", "-", "_", "a-", "a.", "1a.", "a/", "a?", "a#", "a.a-",
                                 "a@", "&#x2e;", "a&#x2d;_", "|", "&#124;"}) {
    const std::uint64_t malo = KorakovPoTeku(s, enota, 200);
    const std::uint64_t veliko = KorakovPoTeku(s, enota, 2000);
    EXPECT_LT(veliko, 12 * malo) << enota << ": " << malo << " then " << veliko;
  }
}

// ------------------------------------------------------ building the set

TEST_F(PatternSetTest, CreatedWholeOrNotAtAll) {
  // Whichever allocation fails, the set is either had with every member
  // whole or not had at all: never a set whose member silently never
  // matches. Some failures are made good inside (a string's first buffer),
  // so a set may be whole after one.
  int odklonjenih = 0;
  bool zadnjiCel = false;
  for (int preskok = 0; preskok < 3000; preskok += 1 + preskok / 100) {
    plat::test::FailNextAllocation(preskok);
    std::unique_ptr<LnVzorciRezalnika> s(LnVzorciRezalnika::Ustvari());
    plat::test::ClearFaults();
    zadnjiCel = s != nullptr;
    if (!s) {
      ++odklonjenih;
      continue;
    }
    ASSERT_EQ(s->Stanje(), REZ_V_REDU) << preskok;
    ASSERT_TRUE(Ujemi(s->m_KemijskaSpojina, "NaCl")) << preskok;
    EXPECT_EQ(s->m_KemijskaSpojina.m_Konec, 4u) << preskok;
    ASSERT_TRUE(Ujemi(s->m_NaslovURL, "http://a.si:80/x?y#z")) << preskok;
    EXPECT_EQ(s->m_NaslovURL.m_Konec, 20u) << preskok;
    ASSERT_TRUE(Ujemi(s->m_Smesko, ":-)")) << preskok;
  }
  EXPECT_GT(odklonjenih, 0);
  EXPECT_TRUE(zadnjiCel);
}

}  // namespace
