// Runs the character helpers of entity text on arbitrary words: the
// conversions must stay inside their buffers and undo each other.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "language/common/character_helpers.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

// A zero-terminated copy in a buffer of exactly its size.
std::unique_ptr<char[]> Kopija(const char* besedilo, std::size_t n) {
  std::unique_ptr<char[]> k(new char[n + 1]);
  std::memcpy(k.get(), besedilo, n);
  k[n] = 0;
  return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  const auto beseda = Kopija(reinterpret_cast<const char*>(podatki), n);
  const std::size_t dolzina = std::strlen(beseda.get());

  // Entity form and back give the word again.
  const std::size_t kodirano = KodirajZnake(beseda.get(), nullptr, 0);
  std::unique_ptr<char[]> entitete(new char[kodirano + 1]);
  Preveri(KodirajZnake(beseda.get(), entitete.get(), kodirano + 1) == kodirano, "encoding");
  Preveri(std::strlen(entitete.get()) == kodirano, "encoding writes what it counts");
  std::unique_ptr<char[]> surovo(new char[kodirano + 1]);
  Preveri(DekodirajZnake(entitete.get(), surovo.get(), kodirano + 1) == dolzina, "decoding");
  Preveri(std::strcmp(surovo.get(), beseda.get()) == 0, "decoding undoes encoding");

  // A short buffer holds a prefix of whole characters.
  const std::size_t kratko = kodirano / 2 + 1;
  std::unique_ptr<char[]> del(new char[kratko]);
  Preveri(KodirajZnake(beseda.get(), del.get(), kratko) == kodirano, "a short buffer");
  Preveri(std::strncmp(del.get(), entitete.get(), std::strlen(del.get())) == 0, "a prefix");
  std::unique_ptr<char[]> del2(new char[dolzina / 2 + 1]);
  DekodirajZnake(beseda.get(), del2.get(), dolzina / 2 + 1);

  // The in-place helpers never lengthen the word.
  auto v = Kopija(beseda.get(), dolzina);
  Preveri(OdstraniNaglase(v.get()) == std::strlen(v.get()), "accents: the length returned");
  Preveri(std::strlen(v.get()) <= dolzina, "accents: never longer");
  v = Kopija(beseda.get(), dolzina);
  VelikaZacetnica(v.get());
  Preveri(std::strlen(v.get()) == dolzina, "capital: same length");
  v = Kopija(beseda.get(), dolzina);
  PretvoriVMale(v.get());
  Preveri(std::strlen(v.get()) == dolzina, "small: same length");

  // Every character position of the word, and each as its own string.
  for (std::size_t i = 0; i <= dolzina; ++i) {
    const char* z = beseda.get() + i;
    const int r = RazredZnaka(z);
    Preveri(r >= 0 && r <= 5, "a class from 0 to 5");
    Preveri(JeMalaCrka(z) == 0 || JeMalaCrka(z) == 1, "small letter: 0 or 1");
    Preveri(JeVelikaCrka(z) == 0 || JeVelikaCrka(z) == 1, "capital letter: 0 or 1");
    const auto sam = Kopija(z, 1);
    RazredZnaka(sam.get());
    JeMalaCrka(sam.get());
  }

  for (std::size_t i = 0; i + 1 < n; i += 2) {
    const auto enota = static_cast<char16_t>(podatki[i] | podatki[i + 1] << 8);
    Preveri(static_cast<unsigned char>(PretvoriVKodoCrke(enota)) < 0x80, "a 7-bit letter code");
  }
  return 0;
}
