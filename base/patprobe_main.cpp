// patprobe: shows what the pattern recognisers read in a text, for checking
// a case by hand.
//   patprobe --sgml TEXT        every recogniser of the tokenizer's pattern
//                               set at every character of TEXT as 8-bit text
//   patprobe --sgml --set TEXT  the set asked as the tokenizer asks it: the
//                               first recogniser it would accept, then on
//                               after the match
//   patprobe --wide TEXT        the wide recognisers with their fixed sets at
//                               every unit of TEXT as UTF-16
//   --all                       with --sgml or --wide alone: also the matches
//                               that are only the tail of an earlier one
// TEXT is UTF-8 (several arguments are joined with blanks). For --sgml the
// characters of code page 1250 become bytes and the others entities, "&"
// "&amp;"; spans count bytes of that text, for --wide UTF-16 units. Each
// match is one line: its span, the recogniser, what it took and the parts
// that took part, with the values they read.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/characters.h"
#include "base/codepage.h"
#include "base/entities.h"
#include "base/pattern_addresses.h"
#include "base/pattern_dates.h"
#include "base/pattern_numbers.h"
#include "base/pattern_set.h"
#include "base/pattern_sgml.h"
#include "platform/utf8.h"

namespace {

// ------------------------------------------------------------------ text

// The 8-bit form of UTF-16 text: a byte where code page 1250 has one, else
// the character's entity (its first name, or a hexadecimal reference).
std::string VSgml(std::u16string_view besedilo) {
  std::string izhod;
  for (char16_t c : besedilo) {
    const int bajt = BajtCp1250(c);
    if (c == u'&') {
      izhod += "&amp;";
    } else if (bajt >= 0 && c != 0) {
      izhod += static_cast<char>(bajt);
    } else if (IndeksEntitet[c] != 0) {
      izhod.append("&").append(TabelaEntitet[IndeksEntitet[c]].ime).append(";");
    } else {
      char b[16];
      std::snprintf(b, sizeof b, "&#x%04x;", static_cast<unsigned>(c));
      izhod += b;
    }
  }
  return izhod;
}

std::string Ubezni(char16_t c) {
  char b[16];
  std::snprintf(b, sizeof b, c < 0x100 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
  return b;
}

// Bytes as their characters in UTF-8 (entities stay as written), controls
// escaped.
std::string Prikaz(const char* t, std::uint64_t a, std::uint64_t b) {
  std::u16string u;
  std::string izhod;
  for (std::uint64_t i = a; i < b; ++i) {
    const char16_t c = ZnakIzCp1250(static_cast<unsigned char>(t[i]));
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      izhod += plat::Utf8FromUtf16(u) + Ubezni(c);
      u.clear();
    } else {
      u += c;
    }
  }
  return izhod + plat::Utf8FromUtf16(u);
}

std::string Prikaz(const char16_t* t, std::uint64_t a, std::uint64_t b) {
  std::u16string u;
  std::string izhod;
  for (std::uint64_t i = a; i < b; ++i) {
    const char16_t c = t[i];
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      izhod += plat::Utf8FromUtf16(u) + Ubezni(c);
      u.clear();
    } else {
      u += c;
    }
  }
  return izhod + plat::Utf8FromUtf16(u);
}

std::string Razpon(std::uint64_t a, std::uint64_t b) {
  return "[" + std::to_string(a) + "," + std::to_string(b) + ")";
}

// ----------------------------------------------------------- descriptions

// One line: the match, then its parts after ":" separated by ";".
template <class T>
class Opis {
 public:
  Opis(const T* besedilo, const char* ime, const RRegElementP<T>& el) : m_Besedilo(besedilo) {
    m_Vrstica = Razpon(el.m_Zacetek, el.m_Konec) + " " + ime + " \"" +
                Prikaz(besedilo, el.m_Zacetek, el.m_Konec) + "\"";
  }

  // A part that took part, with its span and what it took.
  bool Del(const char* ime, const RRegElementP<T>& el) {
    if (!el.Sodeluje()) return false;
    Locilo();
    m_Vrstica += std::string(ime) + " " + Razpon(el.m_Zacetek, el.m_Konec) + " \"" +
                 Prikaz(m_Besedilo, el.m_Zacetek, el.m_Konec) + "\"";
    return true;
  }
  // A number part with the value it read.
  template <class C>
  void Stevilo(const char* ime, const C& celo) {
    if (Del(ime, celo)) Vrednost(celo);
  }
  // The value of the whole match (an integer or numeral).
  template <class C>
  void Vrednost(const C& celo) {
    m_Vrstica += " = " + std::to_string(celo.m_Vrednost);
    if (celo.m_Prekoracitev != 0) m_Vrstica += " (overflow)";
  }
  void Besedilo(const std::string& s) {
    Locilo();
    m_Vrstica += s;
  }
  void Dodaj(const std::string& s) { m_Vrstica += s; }
  const std::string& Vrstica() const { return m_Vrstica; }

 private:
  void Locilo() { m_Vrstica += m_Delov++ == 0 ? ": " : "; "; }

  const T* m_Besedilo;
  std::string m_Vrstica;
  int m_Delov = 0;
};

template <class T, class M>
void Opisi(Opis<T>& o, const RRegElCeliStevnik10P<T, M>& x) {
  o.Vrednost(x);
}

template <class T, class M>
void Opisi(Opis<T>& o, const RRegElCeliStevnik10LTP<T, M>& x) {
  o.Vrednost(x);
  if (x.m_Zdruzeno != 0) o.Del("last separator", x.m_Locilo);
}

template <class T, class M>
void Opisi(Opis<T>& o, const RRegElRimskiStevnikP<T, M>& x) {
  o.Vrednost(x);
}

template <class T, class M>
void OpisiUlomek(Opis<T>& o, const RRegElUlomekP<T, M>& x) {
  o.Stevilo("numerator", x.m_Stevec);
  o.Del("bar", x.m_Crta);
  o.Stevilo("denominator", x.m_Imenovalec);
}

template <class T, class M>
void Opisi(Opis<T>& o, const RRegElUlomekP<T, M>& x) {
  OpisiUlomek(o, x);
}

template <class T, class M, class P>
void Opisi(Opis<T>& o, const RRegElRacionalnoSteviloP<T, M, P>& x) {
  o.Del("sign", x.m_Predznak);
  o.Stevilo("whole part", x.m_CeliDel);
  OpisiUlomek(o, x.m_Ulomek);
}

template <class T, class M>
void Opisi(Opis<T>& o, const RRegElDecimalnoSteviloP<T, M>& x) {
  o.Del("sign", x.m_Predznak);
  o.Stevilo("whole part", x.m_CeliDel);
  o.Del("decimal separator", x.m_DecimalnoLocilo);
  o.Stevilo("decimals", x.m_Decimalke);
  o.Del("exponent mark", x.m_OznakaEksponenta);
  o.Del("exponent sign", x.m_PredznakEksponenta);
  o.Stevilo("exponent", x.m_Eksponent);
}

template <class T, class M, class A>
void Opisi(Opis<T>& o, const RRegElMonetarnoSteviloP<T, M, A>& x) {
  o.Del("sign", x.m_Predznak);
  if (o.Del("currency", x.m_Valuta))
    o.Dodaj(" (list entry " + std::to_string(x.m_Valuta.Zmagovalec() + 1) + ")");
  o.Stevilo("whole part", x.m_CeliDel);
  o.Del("decimal separator", x.m_DecimalnoLocilo);
  o.Stevilo("decimals", x.m_Decimalke);
}

const char* ImeReda(std::uint64_t red) {
  switch (red) {
    case REG_DATUM_DML:
      return "day.month.year";
    case REG_DATUM_MDL:
      return "month.day.year";
    case REG_DATUM_LMD:
      return "year.month.day";
    case REG_DATUM_LM:
      return "year.month";
    case REG_DATUM_ML:
      return "month.year";
    case REG_DATUM_DM:
      return "day.month";
    case REG_DATUM_MD:
      return "month.day";
    default:
      return "none";
  }
}

template <class T, class M, class P>
void Opisi(Opis<T>& o, const RRegElDatumP<T, M, P>& x) {
  o.Stevilo("day", x.m_Dan);
  o.Stevilo("month", x.m_Mesec);
  o.Stevilo("year", x.m_Leto);
  o.Besedilo(std::string("order ") + ImeReda(x.m_NajdeniRed));
}

template <class T, class M>
void Opisi(Opis<T>& o, const RRegElCasP<T, M>& x) {
  o.Stevilo("hours", x.m_Ure);
  o.Stevilo("minutes", x.m_Minute);
  o.Stevilo("seconds", x.m_Sekunde);
  o.Stevilo("fraction", x.m_DelecSekunde);
}

template <class T, class M>
void Opisi(Opis<T>& o, const RRegElKotP<T, M>& x) {
  o.Stevilo("degrees", x.m_Stopinje);
  o.Stevilo("minutes", x.m_Minute);
  o.Stevilo("seconds", x.m_Sekunde);
  o.Stevilo("tail", x.m_Rep);
}

template <class C>
std::string Oktetni(const C (&okteti)[4]) {
  std::string s;
  for (const C& oktet : okteti) s += (s.empty() ? "" : ".") + std::to_string(oktet.m_Vrednost);
  return s;
}

template <class T, class M>
void Opisi(Opis<T>& o, const RRegElNaslovIPv4P<T, M>& x) {
  if (o.Del("address", x.m_Naslov)) o.Dodaj(" = " + Oktetni(x.m_Oktet));
  if (o.Del("netmask", x.m_Maska)) o.Dodaj(" = " + Oktetni(x.m_OktetMaske));
  o.Stevilo("prefix length", x.m_DolzinaPredpone);
}

template <class T, class M, class P>
void Opisi(Opis<T>& o, const RRegElTelefonskaStevilkaP<T, M, P>& x) {
  o.Besedilo("number \"" + Prikaz(x.m_Stevilka.Podatki(), 0, x.m_Stevilka.Dolzina()) + "\"");
}

template <class M>
void Opisi(Opis<char>& o, const RRegElNaslovDNSP<char, M>& x) {
  o.Del("labels", x.m_Oznake);
  o.Del("top level", x.m_VrhnjaDomena);
}

template <class M>
void OpisiGostitelja(Opis<char>& o, const RRegElNaslovIPv4P<char, M>& ip,
                     const RRegElNaslovDNSP<char, M>& ime) {
  if (o.Del("host address", ip)) o.Dodaj(" = " + Oktetni(ip.m_Oktet));
  o.Del("host name", ime);
}

template <class M, class N>
void Opisi(Opis<char>& o, const RRegElNaslovURLP<char, M, N>& x) {
  const RRegElVejitevNizovP<char, N>* sheme[4] = {&x.m_Shema1, &x.m_Shema2, &x.m_Shema3,
                                                  &x.m_Shema4};
  for (int i = 0; i < 4; ++i) {
    const std::string ime = "scheme " + std::to_string(i + 1);
    o.Del(ime.c_str(), *sheme[i]);
  }
  o.Del("user", x.m_Uporabnik);
  o.Del("password", x.m_Geslo);
  OpisiGostitelja(o, x.m_IPv4, x.m_ImeGostitelja);
  o.Stevilo("port", x.m_Vrata);
  o.Del("path", x.m_Pot);
  o.Del("query", x.m_Poizvedba);
  o.Del("fragment", x.m_Fragment);
}

template <class M>
void Opisi(Opis<char>& o, const RRegElNaslovEPostaP<char, M>& x) {
  o.Del("local part", x.m_LokalniDel);
  OpisiGostitelja(o, x.m_IPv4, x.m_ImeGostitelja);
}

template <class M>
void Opisi(Opis<char>& o, const RRegElSmeskoP<char, M>& x) {
  o.Del("symbol", x.m_Simbol);
  o.Del("halo", x.m_Avreola);
  o.Del("eyes", x.m_Oci);
  o.Del("nose", x.m_Nos);
  o.Del("mouth", x.m_Usta);
}

// The formula's parts are working parts: nothing to show but the match.
template <class M, class N>
void Opisi(Opis<char>&, const RRegElKemijskaSpojinaP<char, M, N>&) {}

// A recogniser, its name and how to show its parts.
template <class T>
struct Vzorec {
  const char* ime;
  RRegElementP<T>* element;
  std::function<void(Opis<T>&)> opisi;
};

template <class T, class X>
Vzorec<T> V(const char* ime, X& x) {
  return {ime, &x, [&x](Opis<T>& o) { Opisi(o, x); }};
}

// Every recogniser at every character (byte or whole entity; UTF-16 unit).
// Unless vse is set, a match that is only the tail of the same recogniser's
// match shown at an earlier position (inside it, ending where it ends) is
// left out: "023" and "23" add nothing to "2023".
template <class T>
int VsakZnak(const std::basic_string<T>& besedilo, const std::vector<Vzorec<T>>& vzorci, bool vse) {
  const T* t = besedilo.data();
  const std::uint64_t e = besedilo.size();
  std::vector<std::uint64_t> konci(vzorci.size(), 0);  // the end of the last match shown
  int zadetkov = 0;
  for (std::uint64_t p = 0; p < e;) {
    for (std::size_t i = 0; i < vzorci.size(); ++i) {
      const Vzorec<T>& v = vzorci[i];
      if (!v.element->Ujemi(t, p, e, 0) || !v.element->Sodeluje()) continue;
      if (!vse && p < konci[i] && v.element->m_Konec == konci[i]) continue;
      konci[i] = v.element->m_Konec;
      Opis<T> o(t, v.ime, *v.element);
      v.opisi(o);
      std::printf("%s\n", o.Vrstica().c_str());
      ++zadetkov;
    }
    if constexpr (sizeof(T) == 1) {
      std::size_t naslednji = p;
      ZnakNaprej(t, p, e, naslednji);
      p = naslednji > p ? naslednji : p + 1;
    } else {
      ++p;
    }
  }
  if (zadetkov == 0) std::puts("no match");
  return 0;
}

// ------------------------------------------------------- the tokenizer's walk

// Where the tokenizer may start a token: at the start, after white space,
// or after a mark that does not join the word around it (".", ",", ":", "/"
// and "-" between ASCII digits do). An approximation of its word cutting,
// which belongs to the language library.
bool ZacetekBesede(const std::string& t, std::uint64_t p) {
  if (p == 0) return true;
  std::size_t pred = p;
  const char16_t c = ZnakNazaj(t.data(), p, t.size(), pred);
  if (JePresledek(c)) return true;
  if (!JeLocilo(c)) return false;
  const bool medStevkami = p - pred == 1 && std::strchr(".,:/-", t[pred]) != nullptr && pred > 0 &&
                           t[pred - 1] >= '0' && t[pred - 1] <= '9' && p < t.size() &&
                           t[p] >= '0' && t[p] <= '9';
  return !medStevkami;
}

bool ZacenjaBrezVelikosti(std::string_view s, std::string_view z) {
  if (s.size() < z.size()) return false;
  for (std::size_t i = 0; i < z.size(); ++i)
    if (MalaCrkaCp1250(s[i]) != MalaCrkaCp1250(z[i])) return false;
  return true;
}

bool KoncujeBrezVelikosti(std::string_view s, std::string_view z) {
  return s.size() >= z.size() && ZacenjaBrezVelikosti(s.substr(s.size() - z.size()), z);
}

// The tokenizer's test of a URL without scheme: its host ends with a known
// ending, or begins like "www".
bool SprejmiURL(const LnVzorciRezalnika::TNaslovURL& url, const std::string& t) {
  if (url.m_Shema1.Sodeluje() || url.m_Shema2.Sodeluje() || url.m_Shema3.Sodeluje() ||
      url.m_Shema4.Sodeluje())
    return true;
  const auto& ime = url.m_ImeGostitelja;
  if (!ime.Sodeluje()) return false;
  const std::string_view gostitelj(t.data() + ime.m_Zacetek, ime.m_Konec - ime.m_Zacetek);
  if (gostitelj.size() >= 4)
    for (std::string_view konec : {".com", ".edu", ".net", ".info", ".si", ".de"})
      if (KoncujeBrezVelikosti(gostitelj, konec)) return true;
  return ZacenjaBrezVelikosti("www",
                              gostitelj.substr(0, gostitelj.size() < 3 ? gostitelj.size() : 3));
}

int KotRezalnik(const std::string& t, LnVzorciRezalnika& s) {
  RRegElPresledekSGML presledek;
  RRegElKonecBesedeSGML konecBesede;
  const std::uint64_t e = t.size();
  auto KonecBesede = [&](std::uint64_t q) { return konecBesede.Ujemi(t.data(), q, e, 0); };

  struct Korak {
    const char* ime;
    int vrsta;  // the tokenizer's token kind
    Vzorec<char> vzorec;
    std::function<bool()> sprejmi;  // asked after a match
  };
  std::uint64_t f = 0;
  const Korak koraki[] = {
      {"URL", 1, V<char>("URL", s.m_NaslovURL),
       [&] { return KonecBesede(s.m_NaslovURL.m_Konec) && SprejmiURL(s.m_NaslovURL, t); }},
      {"IPv4 address", 2, V<char>("IPv4 address", s.m_NaslovIPv4),
       [&] { return KonecBesede(s.m_NaslovIPv4.m_Konec); }},
      {"e-mail address", 3, V<char>("e-mail address", s.m_NaslovEPosta),
       [&] { return KonecBesede(s.m_NaslovEPosta.m_Konec); }},
      {"smiley", 9, V<char>("smiley", s.m_Smesko), [&] { return KonecBesede(s.m_Smesko.m_Konec); }},
      {"fraction", 10, V<char>("fraction", s.m_RacionalnoStevilo),
       [&] {
         return KonecBesede(s.m_RacionalnoStevilo.m_Konec) &&
                s.m_RacionalnoStevilo.m_Ulomek.Sodeluje();
       }},
      {"decimal number", 11, V<char>("decimal number", s.m_DecimalnoStevilo),
       [&] { return KonecBesede(s.m_DecimalnoStevilo.m_Konec); }},
      {"time of day", 30, V<char>("time of day", s.m_Cas), [] { return true; }},
      {"chemical formula", 42, V<char>("chemical formula", s.m_KemijskaSpojina),
       [&] {
         return s.m_KemijskaSpojina.m_Konec - f >= 3 && KonecBesede(s.m_KemijskaSpojina.m_Konec);
       }},
  };

  int zetonov = 0;
  while (f < e && t[f] != '\0') {
    const Korak* sprejet = nullptr;
    if (ZacetekBesede(t, f) && !presledek.Ujemi(t.data(), f, e, 0) && t[f] != '\x12')
      for (const Korak& k : koraki)
        if (k.vzorec.element->Ujemi(t.data(), f, e, 0) && k.sprejmi()) {
          sprejet = &k;
          break;
        }
    if (!sprejet) {
      std::size_t naslednji = f;
      ZnakNaprej(t.data(), f, e, naslednji);
      f = naslednji > f ? naslednji : f + 1;
      continue;
    }
    RRegElementP<char>& el = *sprejet->vzorec.element;
    Opis<char> o(t.data(), sprejet->ime, el);
    o.Dodaj(" (kind " + std::to_string(sprejet->vrsta) + ")");
    sprejet->vzorec.opisi(o);
    std::uint64_t konec = el.m_Konec;
    // The tokenizer leaves a URL's closing punctuation to the sentence.
    if (sprejet->vrsta == 1 && t[konec - 1] != '\0' &&
        std::strchr(".,:;!?", t[konec - 1]) != nullptr) {
      --konec;
      o.Dodaj("; token " + Razpon(f, konec) + " without its last byte");
    }
    std::printf("%s\n", o.Vrstica().c_str());
    ++zetonov;
    f = konec;
  }
  if (zetonov == 0) std::puts("nothing kept whole");
  return 0;
}

// ------------------------------------------------------------------ modes

int Sgml(const std::u16string& vhod, bool kotRezalnik, bool vse) {
  const std::string t = VSgml(vhod);
  std::printf("8-bit text, %zu bytes: %s\n", t.size(), Prikaz(t.data(), 0, t.size()).c_str());
  LnVzorciRezalnika* s = LnVzorciRezalnika::Ustvari();
  if (!s) {
    std::fputs("patprobe: out of memory\n", stderr);
    return 1;
  }
  int r = 0;
  if (kotRezalnik) {
    r = KotRezalnik(t, *s);
  } else {
    const std::vector<Vzorec<char>> vzorci = {
        V<char>("Roman numeral", s->m_RimskiStevnik),
        V<char>("rational number", s->m_RacionalnoStevilo),
        V<char>("decimal number", s->m_DecimalnoStevilo),
        V<char>("amount of money", s->m_MonetarnoStevilo),
        V<char>("IPv4 address", s->m_NaslovIPv4),
        V<char>("host name", s->m_NaslovDNS),
        V<char>("URL", s->m_NaslovURL),
        V<char>("e-mail address", s->m_NaslovEPosta),
        V<char>("smiley", s->m_Smesko),
        V<char>("date", s->m_Datum),
        V<char>("time of day", s->m_Cas),
        V<char>("angle", s->m_Kot),
        V<char>("telephone number", s->m_TelefonskaStevilka),
        V<char>("chemical formula", s->m_KemijskaSpojina),
    };
    r = VsakZnak(t, vzorci, vse);
  }
  delete s;
  return r;
}

int Siroko(const std::u16string& t, bool vse) {
  using M = RRegElMaskaP<char16_t>;
  using P = RRegElPresledekP<char16_t>;
  std::printf("UTF-16 text, %zu units: %s\n", t.size(), Prikaz(t.data(), 0, t.size()).c_str());
  RRegElCeliStevnik10P<char16_t, M> celo;
  RRegElCeliStevnik10LTP<char16_t, M> zdruzeno;
  RRegElRimskiStevnikP<char16_t, M> rimsko;
  RRegElUlomekP<char16_t, M> ulomek;
  RRegElRacionalnoSteviloP<char16_t, M, P> racionalno(REG_PREDZNAKI);
  RRegElDecimalnoSteviloP<char16_t, M> decimalno(REG_PREDZNAKI);
  RRegElMonetarnoSteviloP<char16_t, M, RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>>>
      monetarno(REG_PREDZNAKI);
  RRegElDatumP<char16_t, M, P> dml(REG_DATUM_DML), mdl(REG_DATUM_MDL), lmd(REG_DATUM_LMD),
      lm(REG_DATUM_LM), ml(REG_DATUM_ML), dm(REG_DATUM_DM), md(REG_DATUM_MD);
  RRegElCasP<char16_t, M> cas;
  RRegElNaslovIPv4P<char16_t, M> ip(1);
  RRegElTelefonskaStevilkaP<char16_t, M, P> telefon(REG_TELEFON_PLUS);
  const std::vector<Vzorec<char16_t>> vzorci = {
      V<char16_t>("integer", celo),
      V<char16_t>("grouped integer", zdruzeno),
      V<char16_t>("Roman numeral", rimsko),
      V<char16_t>("fraction", ulomek),
      V<char16_t>("rational number", racionalno),
      V<char16_t>("decimal number", decimalno),
      V<char16_t>("amount of money", monetarno),
      V<char16_t>("date d.m.y", dml),
      V<char16_t>("date m.d.y", mdl),
      V<char16_t>("date y.m.d", lmd),
      V<char16_t>("date y.m", lm),
      V<char16_t>("date m.y", ml),
      V<char16_t>("date d.m", dm),
      V<char16_t>("date m.d", md),
      V<char16_t>("time of day", cas),
      V<char16_t>("IPv4 address", ip),
      V<char16_t>("telephone number", telefon),
  };
  return VsakZnak(t, vzorci, vse);
}

int Navodila() {
  std::fputs(
      "usage: patprobe --sgml [--set | --all] TEXT\n"
      "       patprobe --wide [--all] TEXT\n"
      "  --sgml  the tokenizer's 8-bit recognisers over TEXT as code page 1250 with entities\n"
      "  --wide  the wide recognisers with their fixed sets over TEXT as UTF-16\n"
      "  --set   ask the 8-bit ones as the tokenizer does: the first it accepts, then on after it\n"
      "  --all   also the matches that are only the tail of an earlier one\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool sgml = false, siroko = false, kotRezalnik = false, vse = false;
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
    const std::string_view a = argv[i];
    if (a == "--sgml") {
      sgml = true;
    } else if (a == "--wide") {
      siroko = true;
    } else if (a == "--set") {
      kotRezalnik = true;
    } else if (a == "--all") {
      vse = true;
    } else if (a == "--") {
      ++i;
      break;
    } else {
      return Navodila();
    }
  }
  if (sgml == siroko || (kotRezalnik && (!sgml || vse)) || i >= argc) return Navodila();
  std::string vhod = argv[i];
  for (++i; i < argc; ++i) vhod.append(" ").append(argv[i]);
  const std::u16string besedilo = plat::Utf16FromUtf8(vhod);
  return sgml ? Sgml(besedilo, kotRezalnik, vse) : Siroko(besedilo, vse);
}
