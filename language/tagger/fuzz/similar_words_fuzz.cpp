// Runs the similar-word candidates on arbitrary words. Input: a language
// byte, a level byte, two bytes that size a small pair of lists, then the
// word. The lists must stay inside their buffers, hold each word once in
// the order of the edits, and never give the word back as a candidate.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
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
// checks that every entry and the closing empty string lie inside.
std::vector<std::string> Preberi(const char* seznam, int kapaciteta) {
  std::vector<std::string> s;
  std::size_t p = 0;
  const auto k = static_cast<std::size_t>(kapaciteta);
  while (true) {
    Preveri(p < k, "a list ends inside its buffer");
    const void* konec = std::memchr(seznam + p, 0, k - p);
    Preveri(konec != nullptr, "an entry ends inside its buffer");
    const std::size_t n = static_cast<const char*>(konec) - (seznam + p);
    if (n == 0) return s;
    s.emplace_back(seznam + p, n);
    p += n + 1;
  }
}

std::string Kodiraj(const std::string& surova) {
  std::string izhod(KodirajZnake(surova.c_str(), nullptr, 0) + 1, '\0');
  izhod.resize(KodirajZnake(surova.c_str(), izhod.data(), izhod.size()));
  return izhod;
}

// Checks one filled pair of lists; returns the work list.
std::vector<std::string> PreveriSeznama(const LnSeznamPodobnihBesed& s, int kapacitetaIzhoda,
                                        int kapacitetaDelovnega) {
  const auto kandidati = Preberi(s.Kandidati(), kapacitetaIzhoda);
  const auto razlicice = Preberi(s.Razlicice(), kapacitetaDelovnega);
  Preveri(std::set<std::string>(razlicice.begin(), razlicice.end()).size() == razlicice.size(),
          "each variant once");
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
    const std::string beseda = Kodiraj(razlicice[0]);
    for (const auto& k : kandidati) Preveri(k != beseda, "never the word");
  }
  return razlicice;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  if (n < 4) return 0;
  const int jezik = podatki[0] % 4;
  const int nivo = podatki[1] % 5 - 1;
  const int kapacitetaIzhoda = 2 + podatki[2] * 4;
  const int kapacitetaDelovnega = 2 + podatki[3] * 8;
  // A zero-terminated copy in a buffer of exactly its size.
  std::unique_ptr<char[]> beseda(new char[n - 4 + 1]);
  std::memcpy(beseda.get(), podatki + 4, n - 4);
  beseda[n - 4] = 0;

  // The large pair of lists is kept from run to run, as the tagger keeps
  // its own from word to word (made afresh, its 400 kB would take most of
  // a run); a filled list is emptied by the next fill.
  static LnSeznamPodobnihBesed velik;
  Preveri(velik.Napolni(beseda.get(), jezik, nivo) == 0, "filled");
  const auto vse =
      PreveriSeznama(velik, LN_PODOBNE_KAPACITETA_IZHODA, LN_PODOBNE_KAPACITETA_DELOVNEGA);

  // Small lists hold the beginning of what large ones hold.
  LnSeznamPodobnihBesed majhen(kapacitetaIzhoda, kapacitetaDelovnega);
  Preveri(majhen.Napolni(beseda.get(), jezik, nivo) == 0, "filled small");
  const auto del = PreveriSeznama(majhen, kapacitetaIzhoda, kapacitetaDelovnega);
  Preveri(del.size() <= vse.size(), "a small work list holds fewer");
  for (std::size_t i = 0; i < del.size(); ++i) Preveri(del[i] == vse[i], "the same beginning");

  // The raw word varied directly; a long one is refused.
  LnSeznamPodobnihBesed razlicice(2, kapacitetaDelovnega);
  const int r = razlicice.DodajRazlicice(beseda.get(), jezik, nivo != 0);
  if (std::strlen(beseda.get()) >= 254) Preveri(r == -1, "a long word is refused");
  PreveriSeznama(razlicice, 2, kapacitetaDelovnega);
  return 0;
}
