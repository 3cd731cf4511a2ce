/*
 * Converts code-page-1250 words between raw bytes and SGML entity form, and answers questions
 * about one character. It draws on the shared byte-to-name table (with a per-byte index built on
 * first use for encoding), short lists of punctuation and symbol entities, and the letter-code
 * table of word division. Encoding and decoding write through Izhod, which keeps the output a
 * prefix of whole characters and still counts the full length. A caller can therefore pass no
 * buffer to learn the size needed. The in-place helpers only keep or shorten a word, so they take
 * no capacity.
 */
#include "language/common/character_helpers.h"

#include <array>
#include <cstring>
#include <string_view>

// Rows 54 and 55 repeat rows 35 and 36; being later they never match first.
const T_LNZNAKENTITETE LnZnakiEntitet[LN_STEVILO_ZNAKOV_ENTITET] = {
    {0x26, "amp"},    {0x3C, "lt"},     {0x3E, "gt"},     {0x27, "apos"},   {0x25, "percnt"},
    {0x24, "dollar"}, {0xE8, "ccaron"}, {0xC8, "Ccaron"}, {0x9A, "scaron"}, {0x8A, "Scaron"},
    {0x9E, "zcaron"}, {0x8E, "Zcaron"}, {0xE6, "cacute"}, {0xC6, "Cacute"}, {0xF0, "dstrok"},
    {0xD0, "Dstrok"}, {0xE4, "auml"},   {0xC4, "Auml"},   {0xF6, "ouml"},   {0xD6, "Ouml"},
    {0xFC, "uuml"},   {0xDC, "Uuml"},   {0xE1, "aacute"}, {0xC1, "Aacute"}, {0xE9, "eacute"},
    {0xC9, "Eacute"}, {0xED, "iacute"}, {0xCD, "Iacute"}, {0xF3, "oacute"}, {0xD3, "Oacute"},
    {0xFA, "uacute"}, {0xDA, "Uacute"}, {0xE2, "acirc"},  {0xC2, "Acirc"},  {0xEE, "icirc"},
    {0xCE, "Icirc"},  {0xF4, "ocirc"},  {0xD4, "Ocirc"},  {0xEB, "euml"},   {0xCB, "Euml"},
    {0xE7, "ccedil"}, {0xC7, "Ccedil"}, {0xB0, "deg"},    {0x22, "quot"},   {0xA0, "nbsp"},
    {0x85, "hellip"}, {0xAB, "laquo"},  {0xBB, "raquo"},  {0xA9, "copy"},   {0x96, "ndash"},
    {0x97, "mdash"},  {0x92, "rsquo"},  {0x80, "euro"},   {0xEE, "icirc"},  {0xCE, "Icirc"},
    {0xDF, "szlig"},  {0x84, "bdquo"},  {0x94, "rdquo"},  {0x93, "ldquo"},  {0x95, "bull"},
    {0xB5, "micro"},
};

namespace {

// These tests cover only ASCII; bytes above 0x7F, including the Slovene letters in raw form, are
// never letters here.
bool JeMala(char b) { return b >= 'a' && b <= 'z'; }
bool JeVelika(char b) { return b >= 'A' && b <= 'Z'; }
bool JeStevkaAscii(char b) { return b >= '0' && b <= '9'; }
bool JeCrkaAscii(char b) { return JeMala(b) || JeVelika(b); }

// strncmp stops at the text's terminator, so a text shorter than the prefix fails without being
// read past its end.
bool ZacneZ(const char* besedilo, std::string_view predpona) {
  return std::strncmp(besedilo, predpona.data(), predpona.size()) == 0;
}

// Writes whole pieces into a bounded buffer and counts the length of the
// whole output; once a piece does not fit, nothing more is written, so the
// buffer holds a prefix of whole characters.
class Izhod {
 public:
  Izhod(char* izhod, std::size_t kapaciteta) : m_Izhod(izhod), m_Kapaciteta(kapaciteta) {}

  void Dodaj(std::string_view kos) {
    // The strict < keeps one byte free for the terminator. Example: with capacity 4, "a" is
    // written (0+1 < 4), then "&amp;" fails (1+5 = 6); the buffer holds "a" and the count reaches
    // 6.
    if (!m_Poln && m_Dolzina + kos.size() < m_Kapaciteta) {
      std::memcpy(m_Izhod + m_Dolzina, kos.data(), kos.size());
      m_Zapisano = m_Dolzina + kos.size();
    } else {
      // Once set, this stays set, so a later shorter piece cannot follow a dropped one and split a
      // character.
      m_Poln = true;
    }
    m_Dolzina += kos.size();
  }

  std::size_t Koncaj() {
    // Capacity 0 with a null buffer is the sizing call: nothing is written and only the length
    // comes back.
    if (m_Kapaciteta > 0) m_Izhod[m_Zapisano] = 0;
    return m_Dolzina;
  }

 private:
  char* m_Izhod;
  std::size_t m_Kapaciteta;
  std::size_t m_Dolzina = 0;   // of the whole output
  std::size_t m_Zapisano = 0;  // in the buffer
  bool m_Poln = false;
};

// Entities of marks: the tokenizer treats them as punctuation, not letters.
constexpr std::string_view kEntiteteLocil[] = {
    "&#038;",  "&amp;",    "&mdash;",  "&gt;",     "&lt;",     "&laquo;", "&raquo;",
    "&rsquo;", "&lsquo;",  "&rdquo;",  "&ldquo;",  "&bdquo;",  "&lsqb;",  "&rsqb;",
    "&times;", "&bull;",   "&middot;", "&para;",   "&plus;",   "&copy;",  "&reg;",
    "&trade;", "&divide;", "&frac14;", "&brvbar;", "&plusmn;", "&sup2;",  "&not;",
    "&sup3;",  "&ndash;",  "&half;",   "&quot;",   "&apos;",
};

// Entities of symbols, which a capital at the start of a word leaves alone.
constexpr std::string_view kEntiteteSimbolov[] = {
    "&euro;",   "&dollar;", "&yen;",    "&cent;",  "&pound;", "&curren;", "&deg;",   "&micro;",
    "&percnt;", "&ohm;",    "&permil;", "&amp;",   "&lt;",    "&gt;",     "&apos;",  "&quot;",
    "&nbsp;",   "&hellip;", "&laquo;",  "&raquo;", "&copy;",  "&ndash;",  "&mdash;", "&rsquo;",
    "&szlig;",  "&bdquo;",  "&rdquo;",  "&ldquo;", "&bull;",
};

constexpr std::string_view kNaglasi[] = {"acute;", "grave;", "circ;"};

// The code units that word division maps onto each letter code other than
// their own.
struct KodaCrke {
  char koda;
  std::u16string_view znaki;
};

constexpr KodaCrke kKodeCrk[] = {
    {'@', u"\u017D"},
    {'[', u"\u0160"},
    {'\\', u"\u0110"},
    {']', u"\u0106"},
    {'^', u"\u010C"},
    {'`', u"\u017E"},
    {'{', u"\u0161"},
    {'|', u"\u0111"},
    {'}', u"\u0107"},
    {'~', u"\u010D"},
    {'A', u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u0100\u0102\u0104\u0200"},
    {'a', u"\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u0101\u0103\u0105\u0201\u0203"},
    {'E', u"\u00C8\u00C9\u00CA\u00CB\u0112\u0114\u0116\u0118\u011A"},
    {'e', u"\u00E8\u00E9\u00EA\u00EB\u0113\u0115\u0117\u0119\u011B"},
    {'I', u"\u00CC\u00CD\u00CE\u00CF\u0128\u012A\u012E\u0130"},
    {'i', u"\u00EC\u00ED\u00EE\u00EF\u0129\u012B\u012F"},
    {'O', u"\u00D2\u00D3\u00D4\u00D5\u00D6\u00D8\u014C\u014E\u0150\u01EA\u020C"},
    {'o', u"\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8\u014D\u014F\u0151\u01EB\u020D"},
    {'U', u"\u00D9\u00DA\u00DB\u00DC\u0168\u016A\u016C\u016E\u0170\u0172\u0214\u0216"},
    {'u', u"\u00F9\u00FA\u00FB\u00FC\u0169\u016B\u016D\u016F\u0171\u0173\u0215\u0217"},
    {'L', u"\u0141"},
    {'l', u"\u0142"},
    {'S', u"\u015A"},
    {'s', u"\u015B"},
    {'Z', u"\u0179"},
    {'z', u"\u017A"},
    {'R', u"\u0154\u0155\u0156\u0157\u0158\u0159\u0212\u0213"},
};

}  // namespace

std::size_t PrimerjajImeEntitete(const char* besedilo, std::size_t vrstica) {
  if (besedilo == nullptr || vrstica >= LN_STEVILO_ZNAKOV_ENTITET) return 0;
  const std::string_view ime = LnZnakiEntitet[vrstica].ime;
  // strncmp stops at the text's terminator, so a shorter text never matches.
  if (std::strncmp(besedilo, ime.data(), ime.size()) != 0 || besedilo[ime.size()] != ';') return 0;
  return ime.size();
}

namespace {

// Each byte's first row of the table, found once: the tagger encodes
// thousands of candidate words, and the table was walked for every byte.
const std::array<const T_LNZNAKENTITETE*, 256>& VrsticeZnakov() {
  static const std::array<const T_LNZNAKENTITETE*, 256> vrstice = [] {
    std::array<const T_LNZNAKENTITETE*, 256> v{};
    for (const auto& r : LnZnakiEntitet) {
      // Only the first row for each byte is kept, so a later duplicate row is never used for
      // encoding.
      if (!v[r.znak]) v[r.znak] = &r;
    }
    return v;
  }();
  return vrstice;
}

}  // namespace

std::size_t KodirajZnake(const char* beseda, char* izhod, std::size_t kapaciteta) {
  Izhod pisec(izhod, kapaciteta);
  for (const char* b = beseda; b != nullptr && *b != 0; ++b) {
    if (*b == ' ' || JeStevkaAscii(*b) || JeCrkaAscii(*b)) {
      pisec.Dodaj({b, 1});
      continue;
    }
    // The byte is cast to unsigned char because plain char may be signed, and a negative index
    // would fall outside the array.
    const T_LNZNAKENTITETE* vrstica = VrsticeZnakov()[static_cast<unsigned char>(*b)];
    if (vrstica == nullptr) {
      pisec.Dodaj({b, 1});
      continue;
    }
    char entiteta[16];  // the longest name has 6 bytes
    const std::size_t n = std::strlen(vrstica->ime);
    entiteta[0] = '&';
    std::memcpy(entiteta + 1, vrstica->ime, n);
    entiteta[n + 1] = ';';
    // Example: 0xE8 gives "&ccaron;", 8 bytes, written whole or not at all.
    pisec.Dodaj({entiteta, n + 2});
  }
  return pisec.Koncaj();
}

std::size_t DekodirajZnake(const char* beseda, char* izhod, std::size_t kapaciteta) {
  Izhod pisec(izhod, kapaciteta);
  for (const char* b = beseda; b != nullptr && *b != 0;) {
    if (*b == '&') {
      std::size_t dolzina = 0;
      std::size_t v = 0;
      // Rows are tried in order and the first name followed by ";" wins; decoding gets no index,
      // unlike encoding.
      for (; v < LN_STEVILO_ZNAKOV_ENTITET; ++v) {
        dolzina = PrimerjajImeEntitete(b + 1, v);
        if (dolzina != 0) break;
      }
      if (dolzina != 0) {
        const char znak = static_cast<char>(LnZnakiEntitet[v].znak);
        pisec.Dodaj({&znak, 1});
        // This skips the "&", the name and the ";"; "&ccaron;" advances 8 bytes and yields 0xE8.
        b += dolzina + 2;
        continue;
      }
    }
    // An "&" that begins no known entity is kept as a plain byte.
    pisec.Dodaj({b, 1});
    ++b;
  }
  return pisec.Koncaj();
}

std::size_t OdstraniNaglase(char* beseda) {
  if (beseda == nullptr) return 0;
  std::size_t beri = 0, pisi = 0;
  while (beseda[beri] != 0) {
    if (beseda[beri] == '&' && JeCrkaAscii(beseda[beri + 1])) {
      bool naglas = false;
      for (std::string_view pripona : kNaglasi) {
        if (ZacneZ(beseda + beri + 2, pripona)) {
          // The write position never passes the read position, so the word can be rewritten in
          // place. Example: "&eacute;" becomes "e".
          beseda[pisi++] = beseda[beri + 1];
          beri += 2 + pripona.size();
          naglas = true;
          break;
        }
      }
      if (naglas) continue;
    }
    beseda[pisi++] = beseda[beri++];
  }
  beseda[pisi] = 0;
  return pisi;
}

void VelikaZacetnica(char* beseda) {
  if (beseda == nullptr) return;
  for (std::string_view simbol : kEntiteteSimbolov) {
    if (ZacneZ(beseda, simbol)) return;
  }
  // After a leading "&", the letter that begins the entity name is raised: "&scaron;" becomes
  // "&Scaron;".
  char* c = beseda[0] == '&' ? beseda + 1 : beseda;
  if (JeMala(*c)) *c = static_cast<char>(*c - 'a' + 'A');
}

void PretvoriVMale(char* beseda) {
  if (beseda == nullptr) return;
  for (std::size_t i = 0; beseda[i] != 0;) {
    if (beseda[i] == '&') {
      ++i;
      if (JeVelika(beseda[i])) beseda[i] = static_cast<char>(beseda[i] - 'A' + 'a');
      while (beseda[i] != 0 && beseda[i] != ';') ++i;
      continue;
    }
    if (JeVelika(beseda[i])) beseda[i] = static_cast<char>(beseda[i] - 'A' + 'a');
    ++i;
  }
}

int RazredZnaka(const char* znak) {
  if (znak == nullptr) return LN_RAZRED_LOCILO;
  const std::string_view z = znak;
  const char b = znak[0];

  if (b == ' ' || b == '\n' || b == '\r' || b == '\t') return LN_RAZRED_PRESLEDEK;
  // "&nbsp" counts as a blank when followed by ";" or by a space.
  if (z.starts_with("&nbsp") && (znak[5] == ';' || znak[5] == ' ')) return LN_RAZRED_PRESLEDEK;

  if (JeCrkaAscii(b) || JeStevkaAscii(b)) return LN_RAZRED_CRKA;
  // An entity not in the punctuation list counts as a letter. "&hellip;" is kept out so that it
  // reaches the sentence-end test below.
  if (b == '&' && !z.starts_with("&hellip;")) {
    bool locilo = false;
    for (std::string_view e : kEntiteteLocil) {
      if (z.starts_with(e)) {
        locilo = true;
        break;
      }
    }
    if (!locilo) return LN_RAZRED_CRKA;
  }

  if (z == ".") return LN_RAZRED_PIKA;
  if (z.starts_with("&hellip;") || z == "..." || z == "!" || z == "?" || z == "\f") {
    return LN_RAZRED_KONEC_POVEDI;
  }
  if (b == 0x12) return LN_RAZRED_OZNACENO;
  // An empty string, such as a text's terminator, also ends up here.
  return LN_RAZRED_LOCILO;
}

int JeMalaCrka(const char* besedilo) {
  if (besedilo == nullptr) return 0;
  if (JeMala(besedilo[0])) return 1;
  if (besedilo[0] != '&') return 0;

  constexpr std::size_t kNajvec = 100;
  char entiteta[kNajvec + 1];
  std::size_t n = 0;
  bool zaprta = false;
  // At most 100 bytes are copied, up to and including the first ";". An entity that is not closed
  // skips the class test and is judged only by the byte after "&".
  while (n < kNajvec && besedilo[n] != 0) {
    entiteta[n] = besedilo[n];
    if (besedilo[n++] == ';') {
      zaprta = true;
      break;
    }
  }
  entiteta[n] = 0;
  // Example: "&laquo;" is punctuation and gives 0, while "&scaron;" is a letter whose name begins
  // with "s" and gives 1.
  if (zaprta && RazredZnaka(entiteta) != LN_RAZRED_CRKA) return 0;
  return JeMala(besedilo[1]) ? 1 : 0;
}

int JeVelikaCrka(const char* besedilo) {
  if (besedilo == nullptr) return 0;
  const char b = besedilo[0] == '&' ? besedilo[1] : besedilo[0];
  return JeVelika(b) ? 1 : 0;
}

char PretvoriVKodoCrke(char16_t znak) {
  if (znak == 0) return 0;
  for (const auto& k : kKodeCrk) {
    // The table is searched in order and the first row holding the unit wins. Examples: U+010C
    // gives "^", U+00E9 gives "e", U+03B1 gives 0.
    if (k.znaki.find(znak) != std::u16string_view::npos) return k.koda;
  }
  return znak < 0x80 ? static_cast<char>(znak) : 0;
}
