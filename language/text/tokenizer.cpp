#include "language/text/tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/characters.h"
#include "base/entities.h"
#include "base/pattern.h"
#include "language/common/character_helpers.h"
#include "language/lexicon/lexicon.h"

const char* const LnKraticeSL[] = {
    "dipl",   "doc",  "dr",        "g",          "!ga",         "gd&ccaron;",   "in&zcaron;",
    "ing",    "!mag", "npr",       "prof",       "sv",          "tov",          "tj",
    "ca",     "d",    "t",         "i",          "l",           "op",           "oz",
    "str",    "tel",  "t&ccaron;", "&scaron;t",  "&scaron;tev", "amer",         "naniz",
    "nadalj", "!dok", "angl",      "odst",       "ponov",       "poljudnoznan", "=kal",
    "pon",    "st",   "zg",        "sp",         "prim",        "d.o.o",        "&ccaron;l",
    "obs",    "obd",  "opr",       "o&scaron;k", "obt",         "j&zcaron;sl",  "univ",
    "pribl",  "pogl",  "ul",  nullptr};

const char* const LnKraticeKonecSL[] = {"idr", "ipd", "itd", "itn", nullptr};

namespace {

// Units split off a number they follow ("10km" is "10" and "km"): the
// first that the text begins with and a separator follows.
constexpr std::string_view kEnote[] = {
    "m",        "cm",       "mm",       "km",  "&euro;", "&curren;", "&dollar;", "&pound;", "&yen;",
    "&cent;",   "&percnt;", "&permil;", "ms",  "s",      "&deg;C",   "&deg;F",   "&deg;K",  "&deg;",
    "&micro;s", "&ohm;",    "&micro;m", "dag", "ccm",    "Hz",       "kHz",      "MHz",     "GHz"};

constexpr std::string_view kKonciGostitelja[] = {".com", ".edu", ".net", ".info", ".si", ".de"};
constexpr std::string_view kSheme[] = {"http://", "https://", "ftp://"};
// Endings after a dot that keep the dot inside the word ("program.EXE").
constexpr std::string_view kKonciZaPiko[] = {"BAT", "EXE", "CPP", "DOC", "net", "com",
                                             "org", "NET", "COM", "ORG", "si",  "SI"};

constexpr std::string_view kKonciVezajaSL[] = {"a",  "e",  "u",  "ja",  "ju",  "je",
                                               "ji", "ih", "om", "jev", "jem", "jih"};
constexpr std::string_view kKonciVezajaSQ[] = {
    "i",  "n",      "s",       "t",       "in",      "it",      "ja",       "je",      "sh",
    "ve", "&euml;", "&euml;t", "n&euml;", "s&euml;", "t&euml;", "&euml;sh", "&euml;ve"};

// The longest units: a marked run (0x12, up to 90 bytes, 0x13) and an
// entity ("&", up to 50 bytes through ";").
constexpr std::int64_t kDosegOznacenega = 90;
constexpr std::int64_t kDosegEntitete = 50;
// The reach of JeMalaCrka's search for the ";" of an entity.
constexpr std::int64_t kDosegMaleCrke = 100;

bool JeStevkaB(char b) { return b >= '0' && b <= '9'; }
bool JeCrkaB(char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
bool JeCrkaAliStevka(char b) { return JeCrkaB(b) || JeStevkaB(b); }

// What may follow an apostrophe or a word's ending for the language rules.
bool JeZakljucek(char b) {
  return b == 0 || b == '.' || b == ',' || b == '?' || b == '!' || b == ' ';
}

// What may follow a unit that is split off a number.
bool JeKonecEnote(char b) {
  return b == 0 || b == ' ' || b == ',' || b == '!' || b == ';' || b == '?' || b == '.' ||
         b == ':' || b == '/';
}

// Where the address scan may end.
bool JeKonecNaslova(char b) {
  return b == 0 || b == ' ' || b == '\n' || b == ',' || b == ';' || b == '.' || b == '!' ||
         b == '?';
}

bool ZacenjaBrezVelikosti(std::string_view s, std::string_view z) {
  return s.size() >= z.size() && PrimerjajBrezVelikosti(s.data(), z.data(), z.size()) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// One cutting run: the text, the container and the state that lives only
// for the call.
class LnTekRezalnika {
 public:
  LnTekRezalnika(LnRezalnik1& r, LnPodatkiBesedila& p, const char* t, std::int64_t n,
                 std::int32_t jezik)
      : m_R(r), m_P(p), m_T(t), m_N(n), m_Jezik(jezik) {}

  T_REZULTAT Razrezi(std::int32_t najvecStavkov, const T_DoLoCeNiRaZrEz* razrezi);

 private:
  // The byte at i; 0 outside the text, so the end reads like the NUL.
  char B(std::int64_t i) const { return i >= 0 && i < m_N ? m_T[i] : 0; }
  std::string_view Od(std::int64_t i) const {
    return i < m_N ? std::string_view(m_T + i, static_cast<std::size_t>(m_N - i))
                   : std::string_view();
  }

  bool Zapisi(std::int64_t zacetek, std::int64_t dolzina, std::int32_t locilo, std::int32_t vrsta);
  bool ZapriBesedo(std::int64_t p);
  void OdpriStavek();
  bool KoncajPoved();
  void ZacniBesedo(std::int64_t p);
  void PreglejNaslov(std::int64_t p);
  // One walk of the address scan from q: where it ended, whether validly,
  // and the dots and "@" it passed (see Hoja).
  struct Hoja {
    std::int64_t od = -1;              // where it began; -1: nothing remembered
    std::int64_t konec = 0;            // where it ended
    bool veljavno = false;             // ended at a place an address may end
    std::int64_t afna = -1;            // its "@"; -1 none
    std::int64_t drugaAfna = -1;       // a second "@", which ended it invalidly
    std::int64_t zadnjaPika = -1;      // the last two dots counted
    std::int64_t predzadnjaPika = -1;
  };
  Hoja Prehodi(std::int64_t q) const;

  // The marked span that begins at f, clipped to the text: its length, and
  // its index in *indeks; 0 when none.
  std::int64_t OznacenRazrez(const T_DoLoCeNiRaZrEz* razrezi, std::int64_t* indeks) const;
  // The kind of the recogniser that keeps a token at f whole, and its end
  // in *konec; 0 when none.
  std::int32_t Prepoznaj(std::int64_t* konec);
  // False where no recogniser can keep a token at f (a cheap look at the
  // bytes; true leaves it to the recognisers).
  bool MorebitnaEnota() const;
  bool KonecBesede(std::uint64_t e) { return m_R.m_KonecBesede.Ujemi(m_T, e, m_N, 0); }
  // An address ends at a word end, or before one closing mark that a word
  // end follows: the full stop of "na www.gov.si." is the sentence's.
  bool KonecNaslova(std::uint64_t e) {
    return KonecBesede(e) || (e < static_cast<std::uint64_t>(m_N) &&
                              std::string_view(".,:;!?").find(m_T[e]) != std::string_view::npos &&
                              KonecBesede(e + 1));
  }
  bool SprejmiURL() const;

  std::int64_t DolzinaEnote(bool* zaprta) const;
  int RazredEnote(std::int64_t x, bool zaprta) const;
  // The length of the longest of the endings that the text begins with.
  static std::size_t NajdaljsiKonec(std::string_view besedilo, const std::string_view* konci,
                                    std::size_t stevilo);
  int JezikovnoPravilo(std::int64_t x, int razred, bool* koncano);
  bool JeEnotaZaStevilom() const;
  bool PikaVBesedi(std::int64_t x);
  bool Kratica(const char* const* seznam) const;
  bool DrugiDelKratice() const;
  // Whether a capital begins at i: an ASCII letter or an entity ("&Ccaron;").
  bool VelikaZacetnicaNa(std::int64_t i) const {
    const char c = B(i);
    return (c >= 'A' && c <= 'Z') || (c == '&' && B(i + 1) >= 'A' && B(i + 1) <= 'Z');
  }
  bool VelikaZaPresledki(std::int64_t i) const;
  bool JeZacetnica() const;
  bool ZaStevilom() const;
  bool MalaCrkaNa(std::int64_t i) const;

  LnRezalnik1& m_R;
  LnPodatkiBesedila& m_P;
  const char* m_T;
  std::int64_t m_N;
  std::int32_t m_Jezik;

  std::int64_t m_F = 0;
  bool m_Beseda = false;
  std::int64_t m_ZacetekBesede = 0;
  bool m_Stevilska = false;
  std::int64_t m_MejaVpijanja = 0;
  bool m_Stavek = false;
  std::int32_t m_PrvaBesedaStavka = 0;
  T_REZULTAT m_Napaka = REZ_V_REDU;
  // The flags of every ask: the text stays the same for the whole run.
  std::uint32_t m_Zastavice = 0;
  Hoja m_ZadnjaHoja;  // the address scan's last walk without scheme
};

bool LnTekRezalnika::Zapisi(std::int64_t zacetek, std::int64_t dolzina, std::int32_t locilo,
                            std::int32_t vrsta) {
  const std::int32_t i = m_P.m_SteviloBesed;
  m_P.m_BesedaZacetek[i] = static_cast<std::int32_t>(zacetek);
  m_P.m_BesedaDolzina[i] = static_cast<std::int32_t>(dolzina);
  m_P.m_BesedaLocilo[i] = locilo;
  m_P.m_BesedaVrsta[i] = vrsta;
  m_P.m_BesedaSteviloAnaliz[i] = 0;
  m_P.m_BesedaPrvaAnaliza[i] = 0;
  m_P.m_BesedaIzbranaAnaliza[i] = 0;
  m_P.m_BesedaPrednostnaVrednost[i] = 0;
  // A record that cannot be taken in would be written over by the next one:
  // the run ends instead of losing it silently.
  const T_REZULTAT r = m_P.DodajBesedo();
  if (JeNapaka(r)) m_Napaka = r;
  return !JeNapaka(r);
}

bool LnTekRezalnika::ZapriBesedo(std::int64_t p) {
  if (!m_Beseda) return true;
  m_Beseda = false;
  m_MejaVpijanja = 0;
  return Zapisi(m_ZacetekBesede, p - m_ZacetekBesede, 0, 0);
}

void LnTekRezalnika::OdpriStavek() {
  if (m_Stavek) return;
  m_Stavek = true;
  m_PrvaBesedaStavka = m_P.m_SteviloBesed;
}

bool LnTekRezalnika::KoncajPoved() {
  OdpriStavek();
  m_Stavek = false;
  const std::int32_t s = m_P.m_SteviloStavkov;
  m_P.m_StavekPrvaBeseda[s] = m_PrvaBesedaStavka;
  m_P.m_StavekSteviloBesed[s] = m_P.m_SteviloBesed - m_PrvaBesedaStavka;
  m_P.m_StavekOpis[s] = 0;
  T_REZULTAT r = m_P.DodajStavek();
  if (!JeNapaka(r)) {
    const std::int32_t p = m_P.m_SteviloPovedi;
    m_P.m_PovedPrviStavek[p] = m_P.m_SteviloStavkov - 1;
    m_P.m_PovedSteviloStavkov[p] = 1;
    m_P.m_PovedRazmerje[p] = 0;
    r = m_P.DodajPoved();
  }
  if (JeNapaka(r)) m_Napaka = r;
  return !JeNapaka(r);
}

void LnTekRezalnika::ZacniBesedo(std::int64_t p) {
  m_Beseda = true;
  m_ZacetekBesede = p;
  m_Stevilska = JeStevkaB(B(p));
  m_MejaVpijanja = 0;
  if (JeCrkaB(B(p))) PreglejNaslov(p);
}

// The address scan's walk from q: letters, digits, "-" and "_"; a "."
// before a letter or digit is a dot (and both are passed); one "@" before a
// letter or digit. It ends validly at the end of the text or at a byte an
// address may end at, invalidly anywhere else (a second "@" included).
LnTekRezalnika::Hoja LnTekRezalnika::Prehodi(std::int64_t q) const {
  Hoja h;
  h.od = q;
  while (q < m_N) {
    vzorci::Korak();
    const char b = m_T[q];
    if (JeCrkaAliStevka(b) || b == '-' || b == '_') {
      ++q;
    } else if (b == '.' && JeCrkaAliStevka(B(q + 1))) {
      h.predzadnjaPika = h.zadnjaPika;
      h.zadnjaPika = q;
      q += 2;
    } else if (b == '@' && h.afna < 0 && JeCrkaAliStevka(B(q + 1))) {
      h.afna = q;
      ++q;
    } else {
      if (b == '@' && h.afna >= 0) h.drugaAfna = q;
      h.konec = q;
      h.veljavno = b != '@' && JeKonecNaslova(b);
      return h;
    }
  }
  h.konec = q;
  h.veljavno = true;
  return h;
}

// A host or e-mail address that the recognisers did not keep whole
// ("d.o.o", "ana@primer.si"): when the word is one, its units up to the
// end are taken without looking at them.
//
// A word that begins inside the last walk (a long run of "a-a-a" or "1a.1a."
// the cutting goes through mark by mark) is not walked again: its walk
// meets the last one at once (a letter or digit after a dot is passed the
// same from either side) and from there goes the same way, so its end and
// validity are the last walk's, its dots those of the last walk after it,
// and its "@" the last walk's if that lies after it. Only a walk that a
// second "@" ended goes on differently from between the two, and is walked
// anew.
void LnTekRezalnika::PreglejNaslov(std::int64_t p) {
  std::int64_t q = p;
  bool shema = false;
  for (std::string_view s : kSheme) {
    if (Od(p).starts_with(s)) {
      q += static_cast<std::int64_t>(s.size());
      shema = true;
      break;
    }
  }
  Hoja h;
  if (shema) {
    // Walks after a scheme never pass another one (it holds a ":"), so
    // they read every byte once without being remembered.
    h = Prehodi(q);
  } else {
    Hoja& z = m_ZadnjaHoja;
    const bool znotraj = m_R.m_Pomni && z.od >= 0 && q >= z.od && q < z.konec &&
                         (z.drugaAfna < 0 || q < z.afna);
    if (!znotraj) z = Prehodi(q);
    h = z;
  }
  if (!h.veljavno) return;
  const int pik = (h.zadnjaPika > q) + (h.predzadnjaPika > q);
  const bool afna = h.afna > q;
  if (pik >= 1 && h.konec > p + 4 && (shema || pik >= 2 || afna)) m_MejaVpijanja = h.konec;
}

std::int64_t LnTekRezalnika::OznacenRazrez(const T_DoLoCeNiRaZrEz* razrezi,
                                           std::int64_t* indeks) const {
  if (!razrezi) return 0;
  for (std::int64_t i = 0; i < INT32_MAX && razrezi[i].dolzina != 0; ++i) {
    // A span may begin before the chunk or run on past it: only its part in
    // the text counts.
    const std::int64_t zacetek = std::max<std::int64_t>(razrezi[i].zacetek, 0);
    const std::int64_t konec =
        std::min<std::int64_t>(std::int64_t{razrezi[i].zacetek} + razrezi[i].dolzina, m_N);
    if (zacetek == m_F && konec > zacetek) {
      *indeks = i;
      return konec - zacetek;
    }
  }
  return 0;
}

// A URL without a scheme counts only with a known host ending or a host
// that begins like "www".
bool LnTekRezalnika::SprejmiURL() const {
  const LnVzorciRezalnika::TNaslovURL& url = m_R.m_pVzorci->m_NaslovURL;
  if (url.m_Shema1.Sodeluje() || url.m_Shema2.Sodeluje() || url.m_Shema3.Sodeluje() ||
      url.m_Shema4.Sodeluje())
    return true;
  const auto& ime = url.m_ImeGostitelja;
  if (!ime.Sodeluje() || ime.m_Konec > static_cast<std::uint64_t>(m_N)) return false;
  const std::string_view gostitelj(m_T + ime.m_Zacetek, ime.m_Konec - ime.m_Zacetek);
  if (gostitelj.size() >= 4) {
    for (std::string_view konec : kKonciGostitelja) {
      if (gostitelj.size() >= konec.size() &&
          ZacenjaBrezVelikosti(gostitelj.substr(gostitelj.size() - konec.size()), konec))
        return true;
    }
  }
  // "www" counts only with a dot in the host: a lone "W" is the watt,
  // and "ww" or "www" alone no address.
  if (!ime.m_Oznake.Sodeluje()) return false;
  const std::size_t n = std::min<std::size_t>(3, gostitelj.size());
  return PrimerjajBrezVelikosti(gostitelj.data(), "www", n) == 0;
}

// Most tokens are words, and most of the recognisers cannot begin at a
// letter: the numbers, the IPv4 address and the time open with a digit, a
// sign or a separator, the smiley with its halo ("O", "0") or eyes (among
// them "B" and "P"), the chemical formula with an upper-case element
// symbol and takes three characters at least. An address needs ":" and
// "/" or a user after the first run of ASCII letters, digits and hyphens
// (a scheme), or "." and a second label (a host name with a dot, which a
// URL without a scheme needs), or "@" and a host after the local
// characters of an e-mail address. An entity may stand for any of these
// characters, so it leaves the recognisers to decide; a control
// character (a line end) begins nothing.
bool LnTekRezalnika::MorebitnaEnota() const {
  const auto znak = [&](std::int64_t i) -> unsigned char {
    return i < m_N ? static_cast<unsigned char>(m_T[i]) : 0;
  };
  const auto oznaka = [](unsigned char z) {
    return (z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9') || z == '-';
  };
  const unsigned char c = znak(m_F);
  if (c < 0x20) return false;
  const bool velika = c >= 'A' && c <= 'Z';
  const bool crka = (c >= 'a' && c <= 'z') || c == 0x8A || c == 0x8E || c == 0x9A || c == 0x9E ||
                    (c >= 0xC0 && c != 0xD7 && c != 0xF7);
  if (!velika && !crka) return true;
  if (velika) {
    if (c == 'O' || c == 'B' || c == 'P') return true;
    // A formula: a three-letter symbol ("Uub"), or after the first symbol
    // (one or two letters) another symbol, a count or a charge.
    const auto del = [](unsigned char z) {
      return (z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9') || z == '+' || z == '-' || z == '&';
    };
    const unsigned char d = znak(m_F + 1);
    if ((c == 'U' && d == 'u') || del(d) || (d >= 'a' && d <= 'z' && del(znak(m_F + 2)))) return true;
  }
  std::int64_t q = m_F;
  while (q < m_N && oznaka(znak(q))) ++q;
  const unsigned char za = znak(q), naprej = znak(q + 1);
  if (za == '&') return true;
  if (za == ':' && (naprej == '/' || oznaka(naprej) ||
                    (naprej != 0 && std::string_view("._~%!$&'()*+,;=").find(static_cast<char>(naprej)) !=
                                        std::string_view::npos))) {
    return true;
  }
  if (za == '.' && (oznaka(naprej) || naprej == '&')) return true;
  while (q < m_N && (oznaka(znak(q)) || znak(q) == '.' || znak(q) == '_')) ++q;
  return znak(q) == '&' || (znak(q) == '@' && (oznaka(znak(q + 1)) || znak(q + 1) == '&'));
}

std::int32_t LnTekRezalnika::Prepoznaj(std::int64_t* konec) {
  if (!MorebitnaEnota()) return 0;
  LnVzorciRezalnika& v = *m_R.m_pVzorci;
  const auto f = static_cast<std::uint64_t>(m_F);
  const auto n = static_cast<std::uint64_t>(m_N);
  const std::uint32_t z = m_Zastavice;
  std::int32_t vrsta = 0;
  std::uint64_t e = 0;
  if (v.m_NaslovURL.Ujemi(m_T, f, n, z) && KonecNaslova(e = v.m_NaslovURL.m_Konec) &&
      SprejmiURL()) {
    // Closing punctuation belongs to the sentence, not to the address.
    if (e > f && std::string_view(".,:;!?").find(m_T[e - 1]) != std::string_view::npos) --e;
    vrsta = LN_VRSTA_URL;
  } else if (v.m_NaslovIPv4.Ujemi(m_T, f, n, z) && KonecNaslova(e = v.m_NaslovIPv4.m_Konec)) {
    vrsta = LN_VRSTA_IPV4;
  } else if (v.m_NaslovEPosta.Ujemi(m_T, f, n, z) &&
             KonecNaslova(e = v.m_NaslovEPosta.m_Konec)) {
    vrsta = LN_VRSTA_EPOSTA;
  } else if (v.m_Smesko.Ujemi(m_T, f, n, z) && KonecBesede(e = v.m_Smesko.m_Konec)) {
    vrsta = LN_VRSTA_SMESKO;
  } else if (v.m_RacionalnoStevilo.Ujemi(m_T, f, n, z) &&
             KonecBesede(e = v.m_RacionalnoStevilo.m_Konec) &&
             v.m_RacionalnoStevilo.m_Ulomek.Sodeluje()) {
    vrsta = LN_VRSTA_ULOMEK;
  } else if (v.m_DecimalnoStevilo.Ujemi(m_T, f, n, z) &&
             KonecBesede(e = v.m_DecimalnoStevilo.m_Konec)) {
    vrsta = LN_VRSTA_DECIMALNO;
  } else if (v.m_Cas.Ujemi(m_T, f, n, z)) {
    e = v.m_Cas.m_Konec;
    vrsta = LN_VRSTA_CAS;
  } else if (v.m_KemijskaSpojina.Ujemi(m_T, f, n, z) && v.m_KemijskaSpojina.m_Konec >= f + 3 &&
             KonecBesede(e = v.m_KemijskaSpojina.m_Konec)) {
    vrsta = LN_VRSTA_SPOJINA;
  }
  // An empty token would never move the cutting on.
  if (vrsta == 0 || e <= f || e > n) return 0;
  *konec = static_cast<std::int64_t>(e);
  return vrsta;
}

std::int64_t LnTekRezalnika::DolzinaEnote(bool* zaprta) const {
  *zaprta = true;
  const char c = m_T[m_F];
  if (c == '\x12') {
    for (std::int64_t k = 1; k <= kDosegOznacenega && m_F + k < m_N; ++k) {
      if (m_T[m_F + k] == '\x13') return k + 1;
    }
    // An unclosed run swallows no text: only its 0x12 is left out.
    *zaprta = false;
    return 1;
  }
  if (c == '&') {
    std::int64_t k = 1;
    for (; k <= kDosegEntitete && m_F + k < m_N; ++k) {
      const char b = m_T[m_F + k];
      if (b == ';') return k + 1;
      if (JePresledekCp1250(b)) break;
    }
    // No ";": the bytes looked at are one character, read as if closed.
    *zaprta = false;
    return std::min(k, kDosegEntitete + 1);
  }
  if (c == '.' && B(m_F + 1) == '.' && B(m_F + 2) == '.') return 3;
  return 1;
}

int LnTekRezalnika::RazredEnote(std::int64_t x, bool zaprta) const {
  char enota[kDosegOznacenega + 4];
  std::memcpy(enota, m_T + m_F, static_cast<std::size_t>(x));
  std::size_t n = static_cast<std::size_t>(x);
  if (!zaprta) enota[n++] = m_T[m_F] == '\x12' ? '\x13' : ';';
  enota[n] = 0;
  return RazredZnaka(enota);
}

std::size_t LnTekRezalnika::NajdaljsiKonec(std::string_view besedilo, const std::string_view* konci,
                                           std::size_t stevilo) {
  std::size_t najdaljsi = 0;
  for (std::size_t i = 0; i < stevilo; ++i) {
    if (besedilo.starts_with(konci[i])) najdaljsi = std::max(najdaljsi, konci[i].size());
  }
  return najdaljsi;
}

// The apostrophe and hyphen rules of the lexicon's language; the unit's
// class as they leave it. *koncano when the unit was dealt with.
int LnTekRezalnika::JezikovnoPravilo(std::int64_t x, int razred, bool* koncano) {
  *koncano = false;
  if (!m_Beseda) return razred;
  const std::string_view enota(m_T + m_F, static_cast<std::size_t>(x));
  const bool apostrof = enota == "'" || enota == "\x92" || enota == "&rsquo;";
  const bool vezaj = enota == "-";
  if (!apostrof && !vezaj) return razred;
  const char za = B(m_F + x);
  const std::string_view naprej = Od(m_F + x);

  switch (m_Jezik) {
    case LN_JEZIK_SLOVENSKI:
      if (apostrof) return JeZakljucek(za) ? razred : LN_RAZRED_CRKA;
      if (const std::size_t k = NajdaljsiKonec(naprej, kKonciVezajaSL, std::size(kKonciVezajaSL));
          k != 0 && JeZakljucek(B(m_F + x + static_cast<std::int64_t>(k))))
        return LN_RAZRED_CRKA;
      return razred;
    case LN_JEZIK_ANGLESKI:
      if (vezaj) return LN_RAZRED_CRKA;
      if (za == 0 || za == '.' || za == ',' || za == ' ') {
        return B(m_F - 1) == 's' ? LN_RAZRED_CRKA : razred;
      }
      return LN_RAZRED_CRKA;
    case LN_JEZIK_FRANCOSKI:
      if (apostrof) {
        // "l'homme": the article keeps its apostrophe.
        *koncano = true;
        if (!ZapriBesedo(m_F + x)) return razred;
        m_F += x;
      }
      return razred;
    case LN_JEZIK_ALBANSKI:
      if (vezaj) {
        if (const std::size_t k = NajdaljsiKonec(naprej, kKonciVezajaSQ, std::size(kKonciVezajaSQ));
            k != 0 && JeZakljucek(B(m_F + x + static_cast<std::int64_t>(k))))
          return LN_RAZRED_CRKA;
      }
      return razred;
    default:
      return razred;
  }
}

// Whether a unit of the list begins at f and ends before a separator.
bool LnTekRezalnika::JeEnotaZaStevilom() const {
  const std::string_view naprej = Od(m_F);
  for (std::string_view e : kEnote) {
    if (naprej.starts_with(e) && JeKonecEnote(B(m_F + static_cast<std::int64_t>(e.size()))))
      return true;
  }
  return false;
}

bool LnTekRezalnika::MalaCrkaNa(std::int64_t i) const {
  // JeMalaCrka reads up to a NUL: hand it a bounded copy.
  char kos[kDosegMaleCrke + 1];
  const std::int64_t n = std::clamp<std::int64_t>(m_N - i, 0, kDosegMaleCrke);
  if (n > 0) std::memcpy(kos, m_T + i, static_cast<std::size_t>(n));
  kos[n] = 0;
  return JeMalaCrka(kos) != 0;
}

// Marks that stay inside the open word: separators between digits,
// dots before file and host endings, and the dot of an ordinal or a short
// word followed by more of the sentence. True when the unit was taken.
bool LnTekRezalnika::PikaVBesedi(std::int64_t x) {
  if (x != 1) return false;
  const char c = m_T[m_F];
  const char pred = B(m_F - 1);
  const char za = B(m_F + 1);
  const bool medStevkama = JeStevkaB(pred) && JeStevkaB(za);
  if ((c == '.' || c == ',' || c == ':' || c == '/' || c == '-') && medStevkama) {
    m_F += x;
    return true;
  }
  if (c != '.') return false;
  const std::string_view naprej = Od(m_F + 1);
  for (std::string_view k : kKonciZaPiko) {
    if (naprej.starts_with(k)) {
      m_F += x;
      return true;
    }
  }
  // Capitals of Roman digits are an ordinal of any length ("v XVIII.
  // stoletju").
  bool rimska = m_F > m_ZacetekBesede;
  for (std::int64_t i = m_ZacetekBesede; i < m_F && rimska; ++i)
    rimska = std::strchr("IVXLCDM", m_T[i]) != nullptr && m_T[i] != 0;
  const bool kratka = m_F + 1 - m_ZacetekBesede < 5 || JeStevkaB(pred) || rimska;
  // "Slovenska c. 15": a lower-case "c" before a house number is the road
  // ("cesta"), not the end of the sentence.
  if (za == ' ' && m_F == m_ZacetekBesede + 1 && pred == 'c' && JeStevkaB(B(m_F + 2))) {
    const std::int64_t konec = m_F + 1;
    m_F += x;
    ZapriBesedo(konec);
    return true;
  }
  const bool nadaljuje = MalaCrkaNa(m_F + 2) || (JeStevkaB(B(m_F + 2)) && JeStevkaB(pred));
  if ((za == ' ' && kratka && nadaljuje) || za == ',' || MalaCrkaNa(m_F + 1)) {
    const std::int64_t konec = m_F + 1;
    m_F += x;
    ZapriBesedo(konec);
    return true;
  }
  return false;
}

// Whether an entry of the list is the open word (before the dot at f). A
// "!" entry whose dot ends the text ends the search without a match.
bool LnTekRezalnika::Kratica(const char* const* seznam) const {
  if (!seznam) return false;
  const std::int64_t dolzina = m_F - m_ZacetekBesede;
  const bool zadnja = m_F + 1 >= m_N;
  const char* beseda = m_T + m_ZacetekBesede;
  for (; *seznam; ++seznam) {
    const char* k = *seznam;
    const bool klicaj = *k == '!';
    if (klicaj) ++k;
    const bool zVelikostjo = *k == '=';
    if (zVelikostjo) ++k;
    const std::size_t n = std::strlen(k);
    if (static_cast<std::int64_t>(n) != dolzina) continue;
    const bool enako =
        zVelikostjo ? std::memcmp(k, beseda, n) == 0 : PrimerjajBrezVelikosti(k, beseda, n) == 0;
    if (!enako) continue;
    return !(klicaj && zadnja);
  }
  return false;
}

// The later part of an abbreviation of several words: "med" or "dent"
// one blank after "dr." or "dent." ("dr. med. Peter Zupan", "dr. dent.
// med."), whose dot never ends the sentence ("med" alone is a word).
bool LnTekRezalnika::DrugiDelKratice() const {
  const std::string_view beseda(m_T + m_ZacetekBesede, static_cast<std::size_t>(m_F - m_ZacetekBesede));
  if (!(beseda.size() == 3 && PrimerjajBrezVelikosti(beseda.data(), "med", 3) == 0) &&
      !(beseda.size() == 4 && PrimerjajBrezVelikosti(beseda.data(), "dent", 4) == 0))
    return false;
  for (const std::string_view pred : {std::string_view("dr. "), std::string_view("dent. ")}) {
    const auto d = static_cast<std::int64_t>(pred.size());
    if (m_ZacetekBesede < d || PrimerjajBrezVelikosti(m_T + m_ZacetekBesede - d, pred.data(), pred.size()) != 0)
      continue;
    // The first part is a word of its own ("dr.", not "odr.").
    if (m_ZacetekBesede == d || !JeCrkaB(B(m_ZacetekBesede - d - 1))) return true;
  }
  return false;
}

// An initial: the open word (before the dot at f) is one capital letter,
// a byte or an entity ("J", "&Ccaron;", "&#268;").
bool LnTekRezalnika::JeZacetnica() const {
  std::size_t konec = 0;
  const char16_t znak = ZnakNaprej(m_T, static_cast<std::size_t>(m_ZacetekBesede),
                                   static_cast<std::size_t>(m_F), konec);
  return konec == static_cast<std::size_t>(m_F) && MalaCrka(znak) != znak;
}

// Whether the open word follows a number with only white space between
// ("60 W.", "230&nbsp;V."): a capital letter there is a unit's symbol, not
// an initial, and its full stop ends the sentence.
bool LnTekRezalnika::ZaStevilom() const {
  const std::int32_t i = m_P.m_SteviloBesed - 1;
  if (!m_Stavek || i < m_PrvaBesedaStavka || i < 0) return false;
  const std::int64_t zacetek = m_P.m_BesedaZacetek[i];
  std::int64_t q = zacetek + m_P.m_BesedaDolzina[i];
  const std::int32_t vrsta = m_P.m_BesedaVrsta[i];
  bool stevilo = vrsta == LN_VRSTA_DECIMALNO || vrsta == LN_VRSTA_ULOMEK;
  if (vrsta == 0 && m_P.m_BesedaLocilo[i] == 0 && q > zacetek) {
    stevilo = true;
    for (std::int64_t k = zacetek; k < q; ++k) stevilo = stevilo && JeStevkaB(B(k));
  }
  if (!stevilo || q >= m_ZacetekBesede) return false;
  while (q < m_ZacetekBesede) {
    const char b = B(q);
    if (b == ' ' || b == '\t' || b == '\r' || b == '\n') {
      ++q;
    } else if (Od(q).starts_with("&nbsp;")) {
      q += 6;
    } else {
      return false;
    }
  }
  return q == m_ZacetekBesede;
}

// Whether white space begins at i (any amount of it: blanks, a line break,
// "&nbsp;") and a capital follows it, or the text ends there.
bool LnTekRezalnika::VelikaZaPresledki(std::int64_t i) const {
  if (i >= m_N || B(i) == 0) return true;
  const std::int64_t od = i;
  while (i < m_N) {
    if (JePresledekCp1250(B(i)))
      ++i;
    else if (Od(i).starts_with("&nbsp;"))
      i += 6;
    else
      break;
  }
  return i > od && (i >= m_N || B(i) == 0 || VelikaZacetnicaNa(i));
}

T_REZULTAT LnTekRezalnika::Razrezi(std::int32_t najvecStavkov, const T_DoLoCeNiRaZrEz* razrezi) {
  if (m_R.m_Pomni) {
    // What the recognisers remember of an earlier text no longer holds.
    vzorci::NovoBesedilo();
    m_Zastavice = REG_ISTO_BESEDILO;
  }
  while (m_F < m_N && m_T[m_F] != 0 &&
         (najvecStavkov < 0 || m_P.m_SteviloStavkov < najvecStavkov)) {
    // A span marked in advance is one token whatever it holds.
    std::int64_t indeks = 0;
    if (const std::int64_t d = OznacenRazrez(razrezi, &indeks); d > 0) {
      if (!ZapriBesedo(m_F)) return m_Napaka;
      OdpriStavek();
      if (!Zapisi(m_F, d, 0, ~static_cast<std::int32_t>(indeks))) return m_Napaka;
      m_F += d;
      continue;
    }

    if (!m_Beseda && m_T[m_F] != '\x12' &&
        !m_R.m_Presledek.Ujemi(m_T, static_cast<std::uint64_t>(m_F),
                               static_cast<std::uint64_t>(m_N), 0)) {
      std::int64_t e = 0;
      if (const std::int32_t vrsta = Prepoznaj(&e); vrsta != 0) {
        OdpriStavek();
        if (!Zapisi(m_F, e - m_F, 0, vrsta)) return m_Napaka;
        m_F = e;
        continue;
      }
    }

    bool zaprta = true;
    const std::int64_t x = DolzinaEnote(&zaprta);
    bool koncano = false;
    const int razred = JezikovnoPravilo(x, RazredEnote(x, zaprta), &koncano);
    if (JeNapaka(m_Napaka)) return m_Napaka;
    if (koncano) continue;

    OdpriStavek();

    if (m_Beseda && m_Stevilska && razred == LN_RAZRED_CRKA && JeEnotaZaStevilom()) {
      if (!ZapriBesedo(m_F)) return m_Napaka;
      ZacniBesedo(m_F);
      m_F += x;
      continue;
    }

    if (m_MejaVpijanja != 0 && m_F < m_MejaVpijanja) {
      m_F += x;
      continue;
    }

    if (m_Beseda && PikaVBesedi(x)) {
      if (JeNapaka(m_Napaka)) return m_Napaka;
      continue;
    }

    switch (razred) {
      case LN_RAZRED_OZNACENO:
      case LN_RAZRED_PRESLEDEK:
        if (!ZapriBesedo(m_F)) return m_Napaka;
        break;
      case LN_RAZRED_CRKA:
        if (m_Beseda) {
          if (x != 1 || !JeStevkaB(m_T[m_F])) m_Stevilska = false;
        } else {
          ZacniBesedo(m_F);
        }
        break;
      case LN_RAZRED_PIKA: {
        if (m_R.JePrekinjeno()) return LN_USTAVLJEN_REZALNIK;
        if (!m_Beseda) {
          if (!Zapisi(m_F, 1, 1, 0) || !KoncajPoved()) return m_Napaka;
          break;
        }
        // Each test can only add: an ordinal (German), an abbreviation,
        // one that also ends the sentence, an initial.
        bool vzame = m_Jezik == LN_JEZIK_NEMSKI && m_Stevilska;
        vzame = Kratica(m_R.m_KraticeA) || DrugiDelKratice() || vzame;
        const bool konec = Kratica(m_R.m_KraticeB);
        vzame = vzame || konec;
        if (JeZacetnica() && !ZaStevilom()) vzame = true;
        // "Dodaj 200 g. Nato ...": after a number "g", "l" and "t" are units,
        // and their full stop before a capital ends the sentence.
        if (vzame && !konec && m_F == m_ZacetekBesede + 1 &&
            std::strchr("glt", m_T[m_ZacetekBesede]) && VelikaZaPresledki(m_F + 1) && ZaStevilom())
          vzame = false;
        if (!ZapriBesedo(vzame ? m_F + 1 : m_F)) return m_Napaka;
        if (!vzame) {
          if (!Zapisi(m_F, 1, 1, 0) || !KoncajPoved()) return m_Napaka;
        } else if (konec && !KoncajPoved()) {
          return m_Napaka;
        }
        break;
      }
      case LN_RAZRED_KONEC_POVEDI:
        if (!ZapriBesedo(m_F) || !Zapisi(m_F, x, 1, 0) || !KoncajPoved()) return m_Napaka;
        break;
      default:  // a mark
        if (!ZapriBesedo(m_F)) return m_Napaka;
        if (x == 1 && m_T[m_F] == '-' && JeStevkaB(B(m_F + 1))) {
          // A minus before a digit begins a number.
          ZacniBesedo(m_F);
          m_Stevilska = true;
        } else if (!Zapisi(m_F, x, 1, 0)) {
          return m_Napaka;
        }
        break;
    }
    m_F += x;
  }

  if (!ZapriBesedo(m_F)) return m_Napaka;
  // A clause opened only by trailing white space is dropped.
  if (m_Stavek && m_P.m_SteviloBesed > m_PrvaBesedaStavka && !KoncajPoved()) return m_Napaka;
  return REZ_V_REDU;
}

// ---------------------------------------------------------------------------

LnRezalnik::~LnRezalnik() = default;

std::int32_t LnRezalnik::Stanje() const { return m_Stanje; }

RKazalnikNapredka* LnRezalnik::TrenutniNapredek() const {
  if (m_pNapredekSerije) return m_pNapredekSerije;
  return m_pNastavitve ? m_pNastavitve->napredek : nullptr;
}

bool LnRezalnik::JePrekinjeno() const {
  RKazalnikNapredka* napredek = TrenutniNapredek();
  return napredek && napredek->JePrekinjeno();
}

T_REZULTAT LnRezalnik::RazreziVec(std::int32_t stevilo, LnPodatkiBesedila* const* podatki,
                                  const char* const* besedila, const std::int64_t* dolzine,
                                  const std::int64_t* najvecStavkov, const std::int64_t* moznosti,
                                  const T_DoLoCeNiRaZrEz* const* razrezi) {
  if (stevilo <= 0) return REZ_V_REDU;
  if (!podatki || !besedila) return NAP_NEVELJAVEN_PARAMETER;
  auto Spodnjih32 = [](const std::int64_t* polje, std::int32_t i, std::int64_t privzeto) {
    return polje ? static_cast<std::int64_t>(static_cast<std::uint32_t>(polje[i])) : privzeto;
  };

  RKazalnikNapredka* zunanji = TrenutniNapredek();
  RGlobalniKazalnikNapredka pod(zunanji);
  const LONGLONG obseg = LONGLONG{100} * stevilo;
  if (zunanji) zunanji->NastaviObseg(0, obseg);
  pod.m_ZunanjiMin = 0;
  pod.m_ZunanjiMax = obseg;
  RKazalnikNapredka* prejsnji = m_pNapredekSerije;
  m_pNapredekSerije = &pod;

  T_REZULTAT r = REZ_V_REDU;
  for (std::int32_t i = 0; i < stevilo; ++i) {
    pod.m_ZacetekRezine = LONGLONG{100} * i;
    pod.m_KonecRezine = LONGLONG{100} * i + 100;
    r = Razrezi(podatki[i], besedila[i], static_cast<std::int32_t>(Spodnjih32(dolzine, i, -1)),
                static_cast<std::int32_t>(Spodnjih32(najvecStavkov, i, -1)),
                static_cast<std::uint32_t>(Spodnjih32(moznosti, i, 0)),
                razrezi ? razrezi[i] : nullptr);
    if (JeNapaka(r) || r == LN_USTAVLJEN_REZALNIK) break;
  }
  m_pNapredekSerije = prejsnji;
  return r;
}

LnRezalnik1::LnRezalnik1(const LnZbirka0* zbirka, const char* const* kraticeA,
                         const char* const* kraticeB)
    : m_pZbirka(zbirka), m_KraticeA(kraticeA), m_KraticeB(kraticeB) {
  m_Stanje = LN_REZALNIK_V_GRADNJI;
  m_pNastavitve = zbirka ? zbirka->Nastavitve() : nullptr;
  m_pVzorci.reset(LnVzorciRezalnika::Ustvari());
  // Without every recogniser URLs, times and numbers would be cut apart
  // silently: such a tokenizer is never ready.
  if (!m_pVzorci || JeNapaka(m_KonecBesede.Stanje())) {
    m_Stanje = LN_NAPAKA_POMNILNIK;
    return;
  }
  m_Stanje = 0;
}

LnRezalnik1::~LnRezalnik1() { m_pVzorci.reset(); }

T_REZULTAT LnRezalnik1::Razrezi(LnPodatkiBesedila* podatki, const char* besedilo,
                                std::int32_t dolzina, std::int32_t najvecStavkov,
                                std::uint32_t moznosti, const T_DoLoCeNiRaZrEz* razrezi) {
  if (!podatki) return NAP_NEVELJAVEN_PARAMETER;
  if (m_Stanje != 0 || !m_pVzorci) return LN_NAPAKA_POMNILNIK;
  if (JePrekinjeno()) return LN_USTAVLJEN_REZALNIK;
  const T_REZULTAT r = podatki->NastaviZmogljivosti(LN_ZMOGLJIVOST_POVEDI, LN_ZMOGLJIVOST_STAVKOV,
                                                    LN_ZMOGLJIVOST_BESED, LN_ZMOGLJIVOST_ANALIZ,
                                                    LN_ZMOGLJIVOST_BESEDILA);
  if (JeNapaka(r)) return r;
  podatki->m_Moznosti = moznosti;
  if (!besedilo) return REZ_V_REDU;

  // The text ends at its length or its first NUL, whichever comes first.
  const std::size_t meja =
      dolzina < 0 ? static_cast<std::size_t>(INT32_MAX) : static_cast<std::size_t>(dolzina);
  const auto n = static_cast<std::int64_t>(strnlen(besedilo, meja));
  const std::int32_t jezik = m_pZbirka ? m_pZbirka->IzvorniJezik() : -1;
  LnTekRezalnika tek(*this, *podatki, besedilo, n, jezik);
  return tek.Razrezi(najvecStavkov, razrezi);
}

LnRezalnikSL::LnRezalnikSL(const LnZbirka0* zbirka)
    : LnRezalnik1(zbirka, LnKraticeSL, LnKraticeKonecSL) {}

LnRezalnikSL::~LnRezalnikSL() = default;
