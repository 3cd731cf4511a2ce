// Throughput of the digests and of Base64 encoding and decoding, in bytes
// per second, over 1 MiB of pseudo-random bytes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "base/base64.h"
#include "base/digest.h"

namespace {

const std::string& Podatki() {
  static const std::string podatki = [] {
    std::string s(1 << 20, '\0');
    std::mt19937 rng(1);
    for (char& z : s) z = static_cast<char>(rng());
    return s;
  }();
  return podatki;
}

template <class O>
void BM_Odtis(benchmark::State& stanje) {
  const std::string& p = Podatki();
  O odtisnik;
  for (auto _ : stanje) {
    odtisnik.Zacni();
    odtisnik.Dodaj(p.data(), p.size());
    benchmark::DoNotOptimize(odtisnik.Koncaj());
  }
  stanje.SetBytesProcessed(static_cast<std::int64_t>(stanje.iterations() * p.size()));
}
BENCHMARK(BM_Odtis<RSHA1>);
BENCHMARK(BM_Odtis<RMD5>);
BENCHMARK(BM_Odtis<RCRC32>);

// Collects what is written; hands it back on reading.
class Spomin : public RTokPodatkov {
 public:
  std::uint64_t Beri(void* cilj, std::uint64_t n) override {
    n = std::min<std::uint64_t>(n, s.size() - polozaj);
    s.copy(static_cast<char*>(cilj), n, polozaj);
    polozaj += n;
    m_Stanje = n ? REZ_V_REDU : ZOSN_E_KONECPODATKOV;
    return n;
  }
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override {
    s.append(static_cast<const char*>(izvor), n);
    return n;
  }
  T_REZULTAT Izprazni() override { return REZ_V_REDU; }
  T_REZULTAT Zapri() override { return REZ_V_REDU; }
  std::string s;
  std::size_t polozaj = 0;
};

// 1 MiB and 64 MiB: the rate stays the same when the text is made room for
// at once (grown piece by piece it fell with the size).
void BM_Base64Kodiraj(benchmark::State& stanje) {
  static const std::string velika = [] {
    std::string s;
    while (s.size() < (std::size_t{64} << 20)) s += Podatki();
    return s;
  }();
  const std::size_t n = static_cast<std::size_t>(stanje.range(0));
  for (auto _ : stanje) {
    RBase64 b64;
    RNizA izhod;
    benchmark::DoNotOptimize(b64.Kodiraj(velika.data(), n, izhod));
  }
  stanje.SetBytesProcessed(static_cast<std::int64_t>(stanje.iterations() * n));
}
BENCHMARK(BM_Base64Kodiraj)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);

void BM_Base64TokDekodiraj(benchmark::State& stanje) {
  const std::string& p = Podatki();
  Spomin kodirano;
  {
    RBase64Tok b64(&kodirano);
    b64.Pisi(p.data(), p.size());
    b64.Odpni();
  }
  std::string izhod(p.size(), '\0');
  for (auto _ : stanje) {
    kodirano.polozaj = 0;
    RBase64Tok b64(&kodirano);
    benchmark::DoNotOptimize(b64.Beri(izhod.data(), izhod.size()));
  }
  stanje.SetBytesProcessed(static_cast<std::int64_t>(stanje.iterations() * p.size()));
}
BENCHMARK(BM_Base64TokDekodiraj);

}  // namespace

BENCHMARK_MAIN();
