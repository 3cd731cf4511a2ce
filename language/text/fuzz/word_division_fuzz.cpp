// Divides arbitrary phrases: the division must stay inside its output,
// succeed exactly when every word can be divided, agree with dividing each
// word alone, and the masks must keep the levels' places.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/rstring.h"
#include "language/common/character_helpers.h"
#include "language/text/word_division.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

// Whether a phrase can be divided, judged apart from the division itself.
bool DaSeDeliti(const std::string& fraza) {
  std::size_t beseda = 0;
  for (char c : fraza) {
    if (c == ' ') {
      beseda = 0;
    } else if (KodaDelitve(c) == 0 || ++beseda > LN_NAJDALJSA_DELJENA_BESEDA) {
      return false;
    }
  }
  return true;
}

void PreveriMaske(const BYTE* ravni, std::size_t n) {
  std::unique_ptr<BYTE[]> maske(new BYTE[n ? n : 1]);
  if (n) std::memcpy(maske.get(), ravni, n);
  BYTE najvisja = 0;
  for (std::size_t i = 0; i < n; ++i) najvisja = ravni[i] > najvisja ? ravni[i] : najvisja;
  Preveri(PretvoriRavniVMaske(maske.get(), n) == najvisja, "masks return the highest level");
  const BYTE maska = najvisja >= 8 ? 0xFF : static_cast<BYTE>((1u << najvisja) - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const bool sam = ravni[i] && (i == 0 || !ravni[i - 1]) && (i + 1 == n || !ravni[i + 1]);
    Preveri(maske[i] == (sam ? maska : ravni[i]), "a lone level becomes the mask, others stay");
  }
}

void PreveriFrazo(const std::string& fraza) {
  const RNizA niz(fraza.c_str(), fraza.size());
  Preveri(niz.Dolzina() == fraza.size(), "the phrase is held whole");
  const std::size_t n = fraza.size();
  std::unique_ptr<BYTE[]> ravni(new BYTE[n ? n : 1]);
  const T_REZULTAT r = DeliFrazo(niz, ravni.get());
  Preveri(r == REZ_V_REDU || r == NAP_DELJENJE_BESED, "result code");
  Preveri((r == REZ_V_REDU) == DaSeDeliti(fraza), "fails exactly when a word cannot be divided");
  if (r != REZ_V_REDU) return;

  std::size_t zacetek = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    if (i < n && fraza[i] != ' ') {
      Preveri(ravni[i] <= 4, "levels stay below the last-vowel mark");
      continue;
    }
    if (i < n) Preveri(ravni[i] == 0, "a blank has no break");
    if (i > zacetek) {
      Preveri(ravni[i - 1] == 0, "a word's last letter has no break");
      const std::string beseda = fraza.substr(zacetek, i - zacetek);
      BYTE sama[LN_NAJDALJSA_DELJENA_BESEDA];
      Preveri(DeliBesedo(beseda.c_str(), sama, beseda.size()) == 0, "a word divides alone");
      Preveri(std::memcmp(sama, ravni.get() + zacetek, beseda.size()) == 0,
              "a word divides alone as in its phrase");
    }
    zacetek = i + 1;
  }
  PreveriMaske(ravni.get(), n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  const char* bajti = reinterpret_cast<const char*>(podatki);

  // The input as a phrase in the letter code (up to a zero byte).
  const void* nicla = std::memchr(bajti, 0, n);
  PreveriFrazo(std::string(bajti, nicla ? static_cast<const char*>(nicla) - bajti : n));

  // The input as UTF-16 text simplified the way the speech side does it.
  std::string koda;
  bool vse = true;
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    const char16_t znak = static_cast<char16_t>(podatki[i] | podatki[i + 1] << 8);
    const char c = PretvoriVKodoCrke(PoenostaviZnak(znak));
    if (c == 0) vse = false;
    koda.push_back(c ? c : '?');
  }
  if (vse) PreveriFrazo(koda);

  // Arbitrary levels.
  PreveriMaske(podatki, n);
  return 0;
}
