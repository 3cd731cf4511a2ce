// Turns byte positions of tokens cut at the blanks of arbitrary entity text
// into characters: the positions must stay within what they were, and the
// same tokens given in reverse order (which makes the walk start again)
// must come out the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "language/common/text_data.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

struct Odmik {
  std::int32_t zacetek;
  std::int32_t dolzina;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  // A zero-terminated copy in a block of exactly its size.
  std::unique_ptr<char[]> besedilo(new char[n + 1]);
  std::memcpy(besedilo.get(), podatki, n);
  besedilo[n] = 0;
  const auto dolzina = static_cast<std::int32_t>(std::strlen(besedilo.get()));

  std::vector<Odmik> besede;
  std::int32_t zacetek = 0;
  for (std::int32_t i = 0; i <= dolzina && besede.size() < 400; ++i) {
    if (i == dolzina || besedilo[i] == ' ') {
      if (i > zacetek) besede.push_back({zacetek, i - zacetek});
      zacetek = i + 1;
    }
  }
  const std::size_t stevilo = besede.size();
  besede.push_back({0, dolzina + 3});  // the whole text and a little beyond
  for (std::size_t i = stevilo; i-- > 0;) besede.push_back(besede[i]);

  LnPodatkiBesedila p;
  if (JeNapaka(p.NastaviZmogljivosti(1, 1, 1, 0, 1))) return 0;
  for (const Odmik& b : besede) {
    p.m_BesedaZacetek[p.m_SteviloBesed] = b.zacetek;
    p.m_BesedaDolzina[p.m_SteviloBesed] = b.dolzina;
    if (JeNapaka(p.DodajBesedo())) return 0;
  }
  Preveri(p.PopraviOdmike(besedilo.get()) == 0, "result");
  for (std::size_t i = 0; i < besede.size(); ++i) {
    const std::int32_t z = p.m_BesedaZacetek[i], d = p.m_BesedaDolzina[i];
    Preveri(z >= 0 && z <= besede[i].zacetek, "start within its byte position");
    Preveri(d >= 0 && d <= besede[i].dolzina, "length within its bytes");
    Preveri(d > 0, "a token keeps at least one character");
  }
  for (std::size_t i = 0; i < stevilo; ++i) {
    const std::size_t j = besede.size() - 1 - i;
    Preveri(p.m_BesedaZacetek[i] == p.m_BesedaZacetek[j], "start independent of order");
    Preveri(p.m_BesedaDolzina[i] == p.m_BesedaDolzina[j], "length independent of order");
  }
  return 0;
}
