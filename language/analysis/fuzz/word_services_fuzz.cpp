// The word services that read a caller's text or tag without a lexicon: the
// numeral plan of any number and tag, and the division of any UTF-16 text.
// The plan must stay within its room and give whole keys and 19-letter
// tags, a shorter room must give the beginning of the longer plan, and the
// division must write one byte per unit of the word and nothing past it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "language/analysis/analysis_interface.h"
#include "language/analysis/numeral_plan.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

void PreveriNacrt(std::int64_t stevilo, const char* oznaka) {
  std::vector<T_BESEDASTEVNIKA> besede(LN_NAJVEC_BESED_STEVNIKA);
  const std::size_t n = NacrtujStevnik(stevilo, oznaka, besede.data(), besede.size());
  Preveri(n >= 1 && n <= 21, "a number has one to 21 words");
  Preveri((stevilo < 0) == (std::strcmp(besede[0].kljuc, "minus") == 0), "minus first");
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = strnlen(besede[i].kljuc, LN_DOLZINA_KLJUCA_STEVNIKA);
    Preveri(k > 0 && k < LN_DOLZINA_KLJUCA_STEVNIKA, "a whole key");
    Preveri(strnlen(besede[i].oznaka, LN_REZA_OZNAKE) == LN_DOLZINA_OZNAKE, "a 19-letter tag");
  }
  // With less room: the beginning of the same plan, nothing past the room.
  const std::size_t prostor = n / 2;
  std::vector<T_BESEDASTEVNIKA> del(prostor + 1);
  std::memset(static_cast<void*>(del.data()), 0x5A, del.size() * sizeof del[0]);
  Preveri(NacrtujStevnik(stevilo, oznaka, del.data(), prostor) == prostor, "fills its room");
  Preveri(std::memcmp(del.data(), besede.data(), prostor * sizeof del[0]) == 0, "the same words");
  Preveri(del[prostor].kljuc[0] == 0x5A, "nothing past the room");
}

void PreveriDeljenje(const char16_t* besedilo, std::size_t n) {
  std::unique_ptr<BYTE[]> izhod(new BYTE[n + 1]);
  izhod[n] = 0xEE;
  // The length ends the word: the unit after it is never read as part of it.
  const std::int32_t r = DeliBesedilo(besedilo, izhod.get(), n);
  Preveri(r >= -1 && r <= 255, "result -1 or the highest level");
  Preveri(izhod[n] == 0xEE, "nothing written past the word");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  std::int64_t stevilo;
  std::memcpy(&stevilo, data, 8);
  // The tag: up to 24 bytes after the number, up to a NUL.
  const std::size_t t = size - 8 < 24 ? size - 8 : 24;
  char oznaka[25] = {};
  std::memcpy(oznaka, data + 8, t);
  PreveriNacrt(stevilo, oznaka);

  const std::size_t enot = (size - 8 - t) / 2;
  std::vector<char16_t> besedilo(enot + 1, 0x4000);
  std::memcpy(besedilo.data(), data + 8 + t, enot * 2);
  PreveriDeljenje(besedilo.data(), enot);
  return 0;
}
