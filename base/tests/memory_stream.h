// A stream over a byte string for the tests of filters: reads at most `kos`
// bytes per call, may report the end of the data together with the last
// bytes, and can be told to fail writes after a number of bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/stream.h"

class PomnilniskiTok : public RTokPodatkov {
 public:
  explicit PomnilniskiTok(std::string podatki = {}, std::uint64_t kos = UINT64_MAX,
                          bool konecZZadnjimi = false)
      : podatki_(std::move(podatki)), kos_(kos), konecZZadnjimi_(konecZZadnjimi) {}

  std::uint64_t Beri(void* cilj, std::uint64_t n) override {
    n = std::min({n, kos_, static_cast<std::uint64_t>(podatki_.size() - polozaj_)});
    if (n) std::memcpy(cilj, podatki_.data() + polozaj_, n);
    polozaj_ += n;
    const bool konec = n == 0 || (konecZZadnjimi_ && polozaj_ == podatki_.size());
    m_Stanje = konec ? ZOSN_E_KONECPODATKOV : REZ_V_REDU;
    return n;
  }
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override {
    const std::uint64_t sprejme = std::min(n, omejitevPisanja);
    zapisano.append(static_cast<const char*>(izvor), sprejme);
    omejitevPisanja -= sprejme;
    m_Stanje = sprejme == n ? REZ_V_REDU : napakaPisanja;
    return sprejme;
  }
  T_REZULTAT Izprazni() override {
    ++praznjenj;
    return m_Stanje = REZ_V_REDU;
  }
  T_REZULTAT Zapri() override { return m_Stanje = REZ_V_REDU; }

  void NastaviStanje(T_REZULTAT s) { m_Stanje = s; }

  std::string zapisano;
  std::uint64_t omejitevPisanja = UINT64_MAX;
  // The status a write that could not take everything leaves (0 models a
  // short write that reports nothing).
  T_REZULTAT napakaPisanja = NAP_DISK_POLN;
  int praznjenj = 0;

 private:
  std::string podatki_;
  std::size_t polozaj_ = 0;
  std::uint64_t kos_;
  bool konecZZadnjimi_;
};
