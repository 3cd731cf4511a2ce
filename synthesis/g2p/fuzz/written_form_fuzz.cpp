// Reads arbitrary bytes as a UTF-16 written form: the stress guesser keeps
// the form's length, the letter rules give only phonemes, the pause and
// syllable marks, at most eight codes per character, and the cross-word
// rules between the two halves change at most the end of the first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "synthesis/g2p/letter_rules.h"
#include "synthesis/g2p/stress.h"
#include "synthesis/model/phonemes.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

void PreveriKode(const RNizF& f, std::uint64_t znakov) {
  Preveri(f.Dolzina() <= 8 * znakov + znakov, "too many codes");
  for (std::uint64_t i = 0; i < f.Dolzina(); ++i) {
    Preveri(JeFonemInventarja(f[i]) || f[i] == FON_MEJA_ZLOGA, "a code outside the inventory");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t velikost) {
  std::vector<char16_t> besedilo(velikost / 2);
  if (!besedilo.empty()) std::memcpy(besedilo.data(), podatki, besedilo.size() * 2);

  RNizU oblika;
  oblika.Nastavi(besedilo.data(), besedilo.size());
  const std::uint64_t dolzina = oblika.Dolzina();
  Preveri(DolociNaglas(oblika) == 0, "the guesser failed");
  Preveri(oblika.Dolzina() == dolzina, "the guesser changed the length");

  RNizF fonemi;
  Preveri(PretvoriVFoneme(fonemi, oblika.Podatki(), oblika.Dolzina()) == 0, "conversion failed");
  PreveriKode(fonemi, dolzina);

  const std::uint64_t pol = dolzina / 2;
  RNizF prvi, drugi;
  PretvoriVFoneme(prvi, oblika.Podatki(), pol);
  PretvoriVFoneme(drugi, oblika.Podatki() + pol, dolzina - pol);
  const std::uint64_t prej = prvi.Dolzina();
  Preveri(UporabiPravilaPredloga(prvi, oblika.Podatki(), pol, drugi.Podatki(), drugi.Dolzina()) == 0,
          "preposition");
  Preveri(prvi.Dolzina() == prej, "the preposition rules changed the length");
  Preveri(UporabiMedbesednaPravila(prvi, drugi.Podatki(), drugi.Dolzina()) == 0, "cross-word");
  Preveri(prvi.Dolzina() == prej, "the cross-word rules changed the length");
  PreveriKode(prvi, pol);
  return 0;
}
