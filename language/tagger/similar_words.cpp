#include "language/tagger/similar_words.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "base/containers.h"
#include "language/common/character_helpers.h"

namespace {

constexpr int kSlovenscina = 0;
constexpr int kNemscina = 1;

// Longest entity-form word that gets candidates.
constexpr std::size_t kNajdaljsaBeseda = 128;
// A word of this many raw bytes or more is not varied.
constexpr std::size_t kMejaRazlicic = 254;
// Room kept free behind each candidate of the output list.
constexpr int kRezervaIzhoda = 201;
// Neighbours of a key beyond these are not used.
constexpr std::size_t kNajvecSosedov = 10;

// Code page 1250 bytes: 0xE8 č, 0xE6 ć, 0xF0 đ, 0x9A š, 0x9E ž; German
// 0xE4 ä, 0xF6 ö, 0xFC ü, 0xDF ß.
struct Abecedi {
  std::string_view polna;     // substitutions
  std::string_view poskusna;  // insertions, likeliest letters first
};

constexpr Abecedi kSlovenska = {
    "abc\xE8\xE6"
    "d\xF0"
    "efghijklmnopqrs\x9Atuvwxyz\x9E",
    "aeiourslbc\xE8\xE6"
    "d\xF0"
    "fghjkmnpq\x9Atvwxyz\x9E",
};
constexpr Abecedi kNemska = {
    "a\xE4"
    "bcdefghijklmno\xF6pqrs\xDFtu\xFCvwxyz",
    "aeiourslbcdfghj\xE4\xF6\xFCkmnpq\xDFtvwxyz",
};
constexpr Abecedi kDruga = {
    "abcdefghijklmnopqrstuvwxyz",
    "aeiourslbcdfghjkmnpqtvwxyz",
};

const Abecedi& AbecediJezika(int jezik) {
  if (jezik == kSlovenscina) return kSlovenska;
  if (jezik == kNemscina) return kNemska;
  return kDruga;
}

// Keys next to each letter on a Slovene keyboard.
struct Sosedje {
  unsigned char crka;
  std::string_view sosedje;
};

constexpr Sosedje kSosedje[] = {
    {'a', "sqwyx"},
    {'b', "vngfh"},
    {'c', "vxdf\xE8"},
    {'d', "sfecrx"},
    {'e', "rdwsfa"},
    {'f', "dgrvtc"},
    {'g', "hfbtvz"},
    {'h', "jgznub"},
    {'i', "oukjl"},
    {'j', "khumniz"},
    {'k', "ljimog"},
    {'l', "k\xE8opiv"},
    {'m', "nkjl"},
    {'n', "mbjh"},
    {'o', "iplk\xE8"},
    {'p', "o\x9A\xE8l"},
    {'q', "was"},
    {'r', "etfdg"},
    {'s', "adewxy\x9A"},
    {'t', "rzgfh"},
    {'u', "izjhkvl"},
    {'v', "bcgfl"},
    {'w', "eqsad"},
    {'x', "cyds"},
    {'y', "xasz"},
    {'z', "uthgj\x9E"},
    {0x9A, "p\xF0\xE8\xE6\x9E"},  // š
    {0x9E, "\xE6\xF0"},           // ž
    {0xE6, "\xE8\x9E\x9A\xF0p"},  // ć
    {0xE8, "l\xE6po\x9A"},        // č
    {0xF0, "\x9A\x9E\xE6"},       // đ
};

std::string_view SosedjeCrke(char crka) {
  for (const auto& s : kSosedje) {
    if (s.crka == static_cast<unsigned char>(crka)) return s.sosedje.substr(0, kNajvecSosedov);
  }
  return {};
}

bool JeSosed(char crka, char znak) {
  return znak != 0 && SosedjeCrke(crka).find(znak) != std::string_view::npos;
}

// The length of a zero-terminated text, or `najvec` when it is that long or
// longer; no byte beyond is read.
std::size_t Dolzina(const char* besedilo, std::size_t najvec) {
  std::size_t n = 0;
  while (n < najvec && besedilo[n] != 0) ++n;
  return n;
}

bool JeSamoglasnik(char b) { return b == 'a' || b == 'e' || b == 'i' || b == 'o' || b == 'u'; }

bool JeNoL(char b) { return b == 'n' || b == 'l'; }

// Builds variants of one word, each afresh from the word.
class Razlicica {
 public:
  Razlicica(const char* beseda, std::size_t n) : m_Beseda(beseda), m_N(n) {}

  const char* Izpusti(std::size_t i) { return Sestavi(i, i + 1, {}); }
  const char* Vstavi(std::size_t i, char znak) { return Sestavi(i, i, {&znak, 1}); }
  const char* Nadomesti(std::size_t i, char znak) { return Sestavi(i, i + 1, {&znak, 1}); }
  // The word with its bytes from i to j (exclusive) replaced by `vmes`.
  const char* Sestavi(std::size_t i, std::size_t j, std::string_view vmes) {
    std::memcpy(m_Izhod, m_Beseda, i);
    if (!vmes.empty()) std::memcpy(m_Izhod + i, vmes.data(), vmes.size());
    std::memcpy(m_Izhod + i + vmes.size(), m_Beseda + j, m_N - j);
    m_Izhod[i + vmes.size() + m_N - j] = 0;
    return m_Izhod;
  }
  // The word with the bytes at i and j swapped.
  const char* Zamenjaj(std::size_t i, std::size_t j) {
    char kos[3];
    std::memcpy(kos, m_Beseda + i, j - i + 1);
    std::swap(kos[0], kos[j - i]);
    return Sestavi(i, j + 1, {kos, j - i + 1});
  }
  // The three bytes from i on as (i+1, i+2, i), or as (i+2, i, i+1).
  const char* Zavrti(std::size_t i, bool nazaj) {
    const char* b = m_Beseda + i;
    const char kos[3] = {nazaj ? b[2] : b[1], nazaj ? b[0] : b[2], nazaj ? b[1] : b[0]};
    return Sestavi(i, i + 3, {kos, 3});
  }

 private:
  const char* m_Beseda;
  std::size_t m_N;
  char m_Izhod[kMejaRazlicic + 2];
};

std::uint32_t Razprsi(const char* beseda) {
  std::uint32_t h = 2166136261u;
  for (const char* b = beseda; *b != 0; ++b) {
    h ^= static_cast<unsigned char>(*b);
    h *= 16777619u;
  }
  return h;
}

}  // namespace

LnSeznamPodobnihBesed::LnSeznamPodobnihBesed()
    : LnSeznamPodobnihBesed(LN_PODOBNE_KAPACITETA_IZHODA, LN_PODOBNE_KAPACITETA_DELOVNEGA) {}

LnSeznamPodobnihBesed::LnSeznamPodobnihBesed(int kapacitetaIzhoda, int kapacitetaDelovnega)
    : m_KapacitetaIzhoda(std::max(kapacitetaIzhoda, 2)),
      m_KapacitetaDelovnega(std::max(kapacitetaDelovnega, 2)) {
  auto dodeli = [](std::size_t n) -> char* {
    return zbirke::DodelitevZavrnjena() ? nullptr : new (std::nothrow) char[n];
  };
  m_Izhod.reset(dodeli(static_cast<std::size_t>(m_KapacitetaIzhoda)));
  if (m_Izhod) m_Izhod[0] = 0;
  m_Delovni.reset(dodeli(static_cast<std::size_t>(m_KapacitetaDelovnega)));

  // Every entry takes two bytes at least, so the index stays at most half full.
  std::uint32_t mest = 1;
  while (mest < static_cast<std::uint32_t>(m_KapacitetaDelovnega)) mest <<= 1;
  if (m_Delovni && !zbirke::DodelitevZavrnjena()) {
    m_Indeks.reset(new (std::nothrow) std::uint32_t[mest]());
  }
  if (!m_Indeks) {
    // Without its index the work list is treated as missing.
    m_Delovni.reset();
    return;
  }
  m_MaskaIndeksa = mest - 1;
  m_Delovni[0] = 0;
}

LnSeznamPodobnihBesed::~LnSeznamPodobnihBesed() = default;

void LnSeznamPodobnihBesed::IzprazniDelovni() {
  if (!m_Delovni) return;
  if (static_cast<std::uint32_t>(m_KonecDelovnega) < (m_MaskaIndeksa + 1) / 8) {
    // A short list (most words') clears only its own slots instead of the
    // whole index, the last entry first: each probe then still passes the
    // entries that were there when its entry was added.
    for (int konec = m_KonecDelovnega - 1; konec > 0;) {
      int zacetek = konec;
      while (zacetek > 0 && m_Delovni[zacetek - 1] != 0) --zacetek;
      const char* vnos = m_Delovni.get() + zacetek;
      m_Indeks[PoisciMesto(vnos, Razprsi(vnos))] = 0;
      konec = zacetek - 1;
    }
  } else {
    std::fill_n(m_Indeks.get(), m_MaskaIndeksa + 1, 0u);
  }
  m_KonecDelovnega = 0;
  m_Delovni[0] = 0;
}

std::uint32_t LnSeznamPodobnihBesed::PoisciMesto(const char* beseda,
                                                 std::uint32_t razprsitev) const {
  for (std::uint32_t m = razprsitev & m_MaskaIndeksa;; m = (m + 1) & m_MaskaIndeksa) {
    const std::uint32_t vnos = m_Indeks[m];
    if (vnos == 0 || std::strcmp(m_Delovni.get() + vnos - 1, beseda) == 0) return m;
  }
}

int LnSeznamPodobnihBesed::Dodaj(const char* kandidat) {
  if (!m_Delovni) return -1;
  if (kandidat == nullptr || kandidat[0] == 0) return 0;
  const std::uint32_t mesto = PoisciMesto(kandidat, Razprsi(kandidat));
  if (m_Indeks[mesto] != 0) return 0;
  // The candidate, its terminator and the list's closing empty string.
  const std::size_t n = std::strlen(kandidat);
  if (static_cast<std::size_t>(m_KonecDelovnega) + n + 2 >=
      static_cast<std::size_t>(m_KapacitetaDelovnega)) {
    return -1;
  }
  std::memcpy(m_Delovni.get() + m_KonecDelovnega, kandidat, n + 1);
  m_Indeks[mesto] = static_cast<std::uint32_t>(m_KonecDelovnega) + 1;
  m_KonecDelovnega += static_cast<int>(n) + 1;
  m_Delovni[m_KonecDelovnega] = 0;
  return 0;
}

int LnSeznamPodobnihBesed::DodajRazlicice(const char* beseda, int jezik, bool polno) {
  if (beseda == nullptr) return -1;
  const std::size_t n = Dolzina(beseda, kMejaRazlicic);
  if (n >= kMejaRazlicic) return -1;
  // A copy: the word may lie in the work list itself.
  char o[kMejaRazlicic + 1];
  std::memcpy(o, beseda, n + 1);
  Razlicica r(o, n);
  const bool sl = jezik == kSlovenscina;

  // Every variant is offered; the first one that does not fit ends the edits.
  auto poln = [this](const char* razlicica) { return Dodaj(razlicica) < 0; };

  // Soft "nj" and "lj": without the "j", and with one where it is missing
  // (o[n] is the terminator, so the word's end counts as "not j").
  if (sl && n >= 3) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (JeNoL(o[i]) && o[i + 1] == 'j' && poln(r.Izpusti(i + 1))) return -1;
    }
  }
  if (sl && n >= 2) {
    for (std::size_t i = 0; i < n; ++i) {
      if (JeNoL(o[i]) && o[i + 1] != 'j' && poln(r.Vstavi(i + 1, 'j'))) return -1;
    }
  }
  // "ij" before a vowel, heard either way.
  if (sl && n >= 3) {
    for (std::size_t i = 0; i + 2 < n; ++i) {
      if (o[i] == 'i' && o[i + 1] == 'j' && JeSamoglasnik(o[i + 2]) && poln(r.Izpusti(i + 1)))
        return -1;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (o[i] == 'i' && JeSamoglasnik(o[i + 1]) && poln(r.Vstavi(i + 1, 'j'))) return -1;
    }
    // Syllabic "r", written with or without the "e" before it.
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (o[i] == 'e' && o[i + 1] == 'r' && poln(r.Izpusti(i))) return -1;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (!JeSamoglasnik(o[i]) && o[i + 1] == 'r' && poln(r.Vstavi(i + 1, 'e'))) return -1;
    }
    // A doubled "d" ("oddati" written "odati").
    for (std::size_t i = 0; i < n; ++i) {
      if (o[i] == 'd' && o[i + 1] != 'd' && poln(r.Vstavi(i + 1, 'd'))) return -1;
    }
  }
  // A run of one letter cut to one copy.
  if (n >= 3) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (o[i] != o[i + 1]) continue;
      std::size_t j = i + 1;
      while (j < n && o[j] == o[i]) ++j;
      if (poln(r.Sestavi(i + 1, j, {}))) return -1;
    }
  }
  if (n >= 2) {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (poln(r.Zamenjaj(i, i + 1))) return -1;
    }
  }
  if (sl) {
    // A key struck together with its neighbour: the extra letter dropped.
    if (n >= 2) {
      for (std::size_t i = 0; i < n; ++i) {
        if (JeSosed(o[i], i == 0 ? o[1] : o[i - 1]) && poln(r.Izpusti(i))) return -1;
      }
    }
    // The neighbouring key struck instead.
    for (std::size_t i = 0; i < n; ++i) {
      for (char s : SosedjeCrke(o[i])) {
        if (poln(r.Nadomesti(i, s))) return -1;
      }
    }
  }
  if (n >= 3) {
    for (std::size_t i = 0; i + 2 < n; ++i) {
      if (poln(r.Zamenjaj(i, i + 2))) return -1;
    }
    for (std::size_t i = 0; i + 2 < n; ++i) {
      if (poln(r.Zavrti(i, false))) return -1;
      if (poln(r.Zavrti(i, true))) return -1;
    }
  }
  if (!polno) return 0;

  const Abecedi& abecedi = AbecediJezika(jezik);
  for (char c : abecedi.poskusna) {
    for (std::size_t j = 0; j <= n; ++j) {
      if (poln(r.Vstavi(j, c))) return -1;
    }
  }
  if (n >= 2) {
    for (std::size_t i = 0; i < n; ++i) {
      if (poln(r.Izpusti(i))) return -1;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (char c : abecedi.polna) {
      if (c != o[i] && poln(r.Nadomesti(i, c))) return -1;
    }
  }
  return 0;
}

int LnSeznamPodobnihBesed::Napolni(const char* beseda, int jezik, int nivo) {
  if (m_Izhod) m_Izhod[0] = 0;
  IzprazniDelovni();
  if (!m_Izhod || !m_Delovni) return -1;
  if (beseda == nullptr) beseda = "";
  const std::size_t dolzina = Dolzina(beseda, kNajdaljsaBeseda + 1);
  if (dolzina > kNajdaljsaBeseda) return 0;

  char male[kNajdaljsaBeseda + 1];
  std::memcpy(male, beseda, dolzina + 1);
  PretvoriVMale(male);
  // Decoding never lengthens a word.
  char surova[kNajdaljsaBeseda + 1];
  const std::size_t w = DekodirajZnake(male, surova, sizeof surova);
  const bool vSeznamu = Dodaj(surova) == 0;

  // Writes candidates while they fit: each entry, its terminator and the
  // list's closing empty string must lie inside the buffer, whatever the
  // entity form's length. Past the reserve the list ends as well.
  int konec = 0;
  auto izpisi = [&](const char* kandidat) {
    const std::size_t prostor = static_cast<std::size_t>(m_KapacitetaIzhoda - konec) - 1;
    const std::size_t n = KodirajZnake(kandidat, m_Izhod.get() + konec, prostor);
    if (n >= prostor) return false;
    const bool zadnji = konec + static_cast<int>(n) + kRezervaIzhoda >= m_KapacitetaIzhoda;
    konec += static_cast<int>(n) + 1;
    return !zadnji;
  };

  if (w <= 2) {
    // The caron left out of a short pronoun or conjunction: "če", "še", "že".
    constexpr const char* kKratke[][2] = {
        {"ce", "\xE8\x65"}, {"se", "\x9A\x65"}, {"ze", "\x9E\x65"}};
    for (const auto& k : kKratke) {
      if (std::strcmp(surova, k[0]) == 0) izpisi(k[1]);
    }
    m_Izhod[konec] = 0;
    return 0;
  }

  // Only a work list too small for the word itself leaves it out.
  if (!vSeznamu) {
    m_Izhod[0] = 0;
    return 0;
  }
  // A full work list only shortens the list of candidates. The first variant
  // that does not fit ends the generation, so that shorter variants of later
  // edits never slip in behind it: the list is always the beginning of the
  // whole order.
  const bool polno = nivo != 0 && nivo != 2;
  bool prostor = DodajRazlicice(surova, jezik, polno) == 0;
  if (prostor && nivo > 1 && w > 5) {
    // Only the variants of the first order are varied again.
    const int konecPrvega = m_KonecDelovnega;
    for (int p = static_cast<int>(w) + 1; prostor && p < konecPrvega;) {
      const char* razlicica = m_Delovni.get() + p;
      p += static_cast<int>(std::strlen(razlicica)) + 1;
      prostor = DodajRazlicice(razlicica, jezik, nivo != 2) == 0;
    }
  }

  for (int p = static_cast<int>(w) + 1; p < m_KonecDelovnega;) {
    const char* razlicica = m_Delovni.get() + p;
    p += static_cast<int>(std::strlen(razlicica)) + 1;
    if (!izpisi(razlicica)) break;
  }
  m_Izhod[konec] = 0;
  return 0;
}
