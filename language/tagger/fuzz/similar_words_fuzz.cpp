// Runs the similar-word candidates on arbitrary words. Input: a language
// byte, a level byte, two bytes that size a small pair of lists, then the
// word. The lists must stay inside their buffers, hold each word once in
// the order of the edits, and never give the word back as a candidate.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "language/common/character_helpers.h"
#include "language/tagger/similar_words.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

// The entries of a list in a buffer of `kapaciteta` bytes; the walk itself
// checks that every entry and the closing empty string lie inside. Views
// into the buffer: a copy of each of a large list's thousands of entries
// took a large part of a run.
// The vectors are the caller's, kept from run to run.
void Preberi(const char* seznam, int kapaciteta, std::vector<std::string_view>& s) {
  s.clear();
  std::size_t p = 0;
  const auto k = static_cast<std::size_t>(kapaciteta);
  while (true) {
    Preveri(p < k, "a list ends inside its buffer");
    const void* konec = std::memchr(seznam + p, 0, k - p);
    Preveri(konec != nullptr, "an entry ends inside its buffer");
    const std::size_t n = static_cast<const char*>(konec) - (seznam + p);
    if (n == 0) return;
    s.emplace_back(seznam + p, n);
    p += n + 1;
  }
}

// The entity form of a raw entry (of at most a few hundred bytes).
std::string_view Kodiraj(std::string_view surova) {
  static char z[1024], izhod[8 * 1024];
  Preveri(surova.size() < sizeof z, "an entry of a few hundred bytes");
  std::memcpy(z, surova.data(), surova.size());
  z[surova.size()] = 0;
  const std::size_t n = KodirajZnake(z, izhod, sizeof izhod);
  Preveri(n < sizeof izhod, "an entry's entity form fits");
  return {izhod, n};
}

// Checks one filled pair of lists; fills `razlicice` with the work list
// (views into it).
void PreveriSeznama(const LnSeznamPodobnihBesed& s, int kapacitetaIzhoda, int kapacitetaDelovnega,
                    std::vector<std::string_view>& razlicice) {
  static std::vector<std::string_view> kandidati;
  static std::vector<std::pair<std::uint64_t, std::string_view>> urejene;
  Preberi(s.Kandidati(), kapacitetaIzhoda, kandidati);
  Preberi(s.Razlicice(), kapacitetaDelovnega, razlicice);
  // Sorted by a hash first: thousands of texts compared through the
  // sanitizer's memcmp took a large part of a run.
  urejene.clear();
  for (std::string_view r : razlicice) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : r) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    urejene.emplace_back(h, r);
  }
  std::sort(urejene.begin(), urejene.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i + 1 < urejene.size(); ++i) {
    for (std::size_t j = i + 1; j < urejene.size() && urejene[j].first == urejene[i].first; ++j) {
      Preveri(urejene[j].second != urejene[i].second, "each variant once");
    }
  }
  if (razlicice.size() > 1) {
    // The candidates are the variants after the word, in order: the first
    // ones and then every 61st (a word's thousands of variants, each
    // encoded again, would take most of a run).
    Preveri(kandidati.size() < razlicice.size(), "no more candidates than variants");
    for (std::size_t i = 0; i < kandidati.size(); i += i < 64 ? 1 : 61) {
      Preveri(kandidati[i] == Kodiraj(razlicice[i + 1]), "candidates in the variants' order");
    }
  }
  if (!razlicice.empty()) {
    const std::string beseda(Kodiraj(razlicice[0]));
    for (const auto& k : kandidati) Preveri(k != beseda, "never the word");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  if (n < 4) return 0;
  const int jezik = podatki[0] % 4;
  const int nivo = podatki[1] % 5 - 1;
  const int kapacitetaIzhoda = 2 + podatki[2] * 4;
  const int kapacitetaDelovnega = 2 + podatki[3] * 4;
  // A zero-terminated copy in a buffer of exactly its size.
  std::unique_ptr<char[]> beseda(new char[n - 4 + 1]);
  std::memcpy(beseda.get(), podatki + 4, n - 4);
  beseda[n - 4] = 0;

  // The large pair of lists is kept from run to run, as the tagger keeps
  // its own from word to word (made afresh, its 400 kB would take most of
  // a run); a filled list is emptied by the next fill. The pair of the
  // library's own sizes fills one run in 64 (by the input's size); the
  // others fill a pair a fortieth of that (2000 and 1250 bytes), which
  // holds every variant of a short word and fills up on long ones:
  // thousands of variants, each encoded, took most of a run. The small pair
  // stays within it.
  static LnSeznamPodobnihBesed privzet;
  constexpr int kIzhod = LN_PODOBNE_KAPACITETA_IZHODA / 40;
  constexpr int kDelovni = LN_PODOBNE_KAPACITETA_DELOVNEGA / 40;
  static LnSeznamPodobnihBesed srednji(kIzhod, kDelovni);
  const bool polna = n % 64 == 0;
  LnSeznamPodobnihBesed& velik = polna ? privzet : srednji;
  Preveri(velik.Napolni(beseda.get(), jezik, nivo) == 0, "filled");
  static std::vector<std::string_view> vse, del, ostale;
  PreveriSeznama(velik, polna ? LN_PODOBNE_KAPACITETA_IZHODA : kIzhod,
                 polna ? LN_PODOBNE_KAPACITETA_DELOVNEGA : kDelovni, vse);

  // Small lists hold the beginning of what large ones hold.
  LnSeznamPodobnihBesed majhen(kapacitetaIzhoda, kapacitetaDelovnega);
  Preveri(majhen.Napolni(beseda.get(), jezik, nivo) == 0, "filled small");
  PreveriSeznama(majhen, kapacitetaIzhoda, kapacitetaDelovnega, del);
  Preveri(del.size() <= vse.size(), "a small work list holds fewer");
  for (std::size_t i = 0; i < del.size(); ++i) Preveri(del[i] == vse[i], "the same beginning");

  // The raw word varied directly; a long one is refused.
  LnSeznamPodobnihBesed razlicice(2, kapacitetaDelovnega);
  const int r = razlicice.DodajRazlicice(beseda.get(), jezik, nivo != 0);
  if (std::strlen(beseda.get()) >= 254) Preveri(r == -1, "a long word is refused");
  PreveriSeznama(razlicice, 2, kapacitetaDelovnega, ostale);
  return 0;
}
