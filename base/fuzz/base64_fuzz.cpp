// Decodes arbitrary bytes as Base64 text: at most three bytes come from
// every four characters of the alphabet, reads in any piece size give the
// same bytes, and encoding what was decoded decodes to it again.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/base64.h"

namespace {

// Aborts with the broken property named, so the fuzzer records the input as a crash.
void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

// Hands out its bytes, at most `kos` a call.
class Vir : public RTokPodatkov {
 public:
  Vir(const std::uint8_t* p, std::size_t n, std::size_t kos) : p_(p), n_(n), kos_(kos) {}
  // Gives at most the request, the piece size and what remains; an empty read sets the end state
  // Dekodiraj waits for.
  std::uint64_t Beri(void* cilj, std::uint64_t n) override {
    n = std::min<std::uint64_t>({n, kos_, n_ - polozaj_});
    if (n) std::memcpy(cilj, p_ + polozaj_, n);
    polozaj_ += n;
    m_Stanje = n ? REZ_V_REDU : ZOSN_E_KONECPODATKOV;
    return n;
  }
  // Collects what an encoder writes, for the round trip.
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override {
    izhod.append(static_cast<const char*>(izvor), n);
    return n;
  }
  T_REZULTAT Izprazni() override { return REZ_V_REDU; }
  T_REZULTAT Zapri() override { return REZ_V_REDU; }
  std::string izhod;

 private:
  const std::uint8_t* p_;
  std::size_t n_, polozaj_ = 0, kos_;
};

std::string Dekodiraj(const std::uint8_t* p, std::size_t n, std::size_t kosVira,
                      std::size_t kosBranja) {
  Vir vir(p, n, kosVira);
  RBase64Tok b64(&vir);
  std::string izhod;
  char buf[64];
  // Reads until the stream leaves REZ_V_REDU; kosBranja must not exceed the 64 bytes of buf.
  for (;;) {
    const std::uint64_t dobljeno = b64.Beri(buf, kosBranja);
    Preveri(dobljeno <= kosBranja, "a read stays within its count");
    izhod.append(buf, dobljeno);
    if (b64.Stanje() != REZ_V_REDU) break;
    Preveri(dobljeno == kosBranja, "a short read comes only with the end");
  }
  Preveri(b64.Stanje() == ZOSN_E_KONECPODATKOV, "decoding ends with the end of the data");
  return izhod;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  // Counts alphabet characters, '=' included, as the bound for the size check.
  std::size_t znakov = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t z = podatki[i];
    if ((z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || (z >= '0' && z <= '9') || z == '+' ||
        z == '/' || z == '=')
      ++znakov;
  }
  // A source piece of n + 1 hands over the whole input in one read.
  const std::string celota = Dekodiraj(podatki, n, n + 1, 64);
  Preveri(celota.size() <= znakov / 4 * 3, "at most three bytes per group of four");
  // Sizes come from the data: source pieces of 1 to 7 bytes, reads of 1 to 5.
  const std::size_t kos = n == 0 ? 1 : 1 + podatki[0] % 7;
  Preveri(Dekodiraj(podatki, n, kos, 1 + podatki[n / 2 < n ? n / 2 : 0] % 5) == celota,
          "piece sizes do not change the bytes");

  // An empty source that only gathers the encoded text.
  Vir ponor(nullptr, 0, 1);
  RBase64Tok kodirnik(&ponor, 3);
  kodirnik.Pisi(celota.data(), celota.size());
  kodirnik.Odpni();
  const auto* kodirano = reinterpret_cast<const std::uint8_t*>(ponor.izhod.data());
  // Decodes the encoded text with pieces of 5 and reads of 3, sizes other than those used before.
  Preveri(Dekodiraj(kodirano, ponor.izhod.size(), 5, 3) == celota, "decoding undoes encoding");
  return 0;
}
