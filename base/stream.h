// Byte streams: the contract every reader and writer of the system goes
// through, the filters over another stream (window, buffering), the stream
// over a system handle and the in-memory queue.
//
// Each stream keeps one status, the outcome of its latest operation: 0,
// 1 (nothing to close), NAP_KONEC_PODATKOV when a read found no byte, or an
// error. Operations that move bytes return counts and leave their outcome
// only in the status. The family inherits its bases virtually, so a class
// joining two stream bases keeps one status.
#pragma once

#include <cstdint>

#include "base/containers.h"
#include "base/element.h"
#include "base/format.h"
#include "base/result.h"
#include "platform/types.h"

inline constexpr T_REZULTAT ZOSN_E_KONECPODATKOV = NAP_KONEC_PODATKOV;
inline constexpr T_REZULTAT ZOSN_E_POMNILNIK = NAP_POMNILNIK;

class RTokPodatkov : public virtual RIzpElement {
 public:
  // Reads up to n bytes; fewer only at the end of the data or on an error.
  virtual std::uint64_t Beri(void* cilj, std::uint64_t n) = 0;
  virtual std::uint64_t Pisi(const void* izvor, std::uint64_t n) = 0;
  // Reads up to `najvec` bytes into a new private-heap block that the caller
  // frees (also when the status is negative); 0 and null on failure.
  virtual std::uint64_t BeriVse(void** mesto, std::uint64_t najvec);
  virtual T_REZULTAT Zapri() = 0;
  // Skips n bytes; 0, ZOSN_E_KONECPODATKOV when the data ended first, or the error.
  virtual T_REZULTAT Preskoci(std::uint64_t n);

  // Reads `stevilo` records of `velikost` bytes; returns the whole records read.
  std::uint64_t BeriZapise(void* cilj, std::uint64_t velikost, std::uint64_t stevilo);
  // Skips a block given by its 4-byte little-endian length.
  T_REZULTAT PreskociBlok();
  // Formats 8-bit text (the program's own format) and writes it with one
  // Pisi, without a terminator.
  template <class... A>
  std::uint64_t PisiOblikovano(const char* oblika, const A&... argumenti) {
    const ArgOblike seznam[] = {ArgOblike(argumenti)..., ArgOblike(0)};
    return PisiOblikovanoSeznam(oblika, std::span(seznam, sizeof...(A)));
  }
  std::uint64_t PisiOblikovanoSeznam(const char* oblika, std::span<const ArgOblike> argumenti);

  T_REZULTAT Stanje() const { return m_Stanje; }

 protected:
  // Reads exactly n bytes with repeated Beri until they have come or the
  // status turns negative. A read that brings nothing and reports no error
  // would repeat forever; it counts as the end of the data.
  std::uint64_t BeriPolno(void* cilj, std::uint64_t n);

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// A filter over another stream, which it neither owns nor deletes.
class RPretvornikToka : public virtual RTokPodatkov {
 public:
  explicit RPretvornikToka(RTokPodatkov* tok = nullptr);
  ~RPretvornikToka() override;
  RPretvornikToka(const RPretvornikToka&) = delete;
  RPretvornikToka& operator=(const RPretvornikToka&) = delete;

  virtual T_REZULTAT Pripni(RTokPodatkov* tok);
  virtual RTokPodatkov* Odpni();

  std::uint64_t Beri(void* cilj, std::uint64_t n) override;
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override;
  T_REZULTAT Izprazni() override;
  // Detaches the stream and closes it; 1 with nothing attached.
  T_REZULTAT Zapri() override;

  RTokPodatkov* Tok() const { return m_Tok; }

 protected:
  RTokPodatkov* m_Tok = nullptr;
};

// At most n further bytes of another stream: one chunk of a chunked file.
// Writing is never allowed through it.
class ROmejenTokPodatkov : public virtual RPretvornikToka {
 public:
  ROmejenTokPodatkov(RTokPodatkov* tok, std::uint64_t n);

  std::uint64_t Beri(void* cilj, std::uint64_t n) override;
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override;

  std::uint64_t Preostanek() const { return m_BralniDovoljeno; }

 protected:
  std::uint64_t m_BralniDovoljeno;
  std::uint64_t m_PisalniDovoljeno = 0;
};

// Read-ahead and write-behind buffering over another stream.
class RIzravnalnik : public virtual RPretvornikToka {
 public:
  static constexpr std::uint64_t kPrivzetaKapaciteta = 4096;

  // Capacities of 0 mean no buffer in that direction; a buffer that cannot
  // be allocated leaves that direction unbuffered.
  explicit RIzravnalnik(RTokPodatkov* tok = nullptr,
                        std::uint64_t bralnaKapaciteta = kPrivzetaKapaciteta,
                        std::uint64_t pisalnaKapaciteta = kPrivzetaKapaciteta);
  ~RIzravnalnik() override;

  T_REZULTAT Pripni(RTokPodatkov* tok) override;
  RTokPodatkov* Odpni() override;
  std::uint64_t Beri(void* cilj, std::uint64_t n) override;
  // A write of 0 bytes flushes the buffer down the chain.
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override;
  T_REZULTAT Izprazni() override;

 protected:
  // Passes the unsent part of the write buffer on; false when not all went.
  bool PosljiNeposlano();

  BYTE* m_Bralni = nullptr;
  std::uint64_t m_BralnaKapaciteta = 0;
  std::uint64_t m_BralnaNapolnjenost = 0;
  std::uint64_t m_BralniPolozaj = 0;
  BYTE* m_Pisalni = nullptr;
  std::uint64_t m_PisalnaKapaciteta = 0;
  std::uint64_t m_PisalnaNapolnjenost = 0;
  std::uint64_t m_PisalnoPoslano = 0;
};

// A stream over a system handle. Destroying it forgets the handle without
// closing it; call Zapri to close.
class RSisTokPodatkov : public virtual RTokPodatkov, public virtual RSisElement {
 public:
  RSisTokPodatkov() = default;
  ~RSisTokPodatkov() override;

  std::uint64_t Beri(void* cilj, std::uint64_t n) override;
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override;
  T_REZULTAT Izprazni() override;
  T_REZULTAT Zapri() override;
  T_REZULTAT Pripni(HANDLE rocaj) override;
  HANDLE Odpni() override;
};

// A buffered stream over its own handle stream.
class RIzrSisTokPodatkov : public virtual RIzravnalnik {
 public:
  explicit RIzrSisTokPodatkov(HANDLE rocaj = INVALID_HANDLE_VALUE,
                              std::uint64_t bralnaKapaciteta = kPrivzetaKapaciteta,
                              std::uint64_t pisalnaKapaciteta = kPrivzetaKapaciteta);
  ~RIzrSisTokPodatkov() override;

  RSisTokPodatkov& Sis() { return m_Sis; }

 private:
  RSisTokPodatkov m_Sis;
};

// The queue entry of the in-memory stream: a count and a private-heap block
// of exactly that many bytes.
struct T_BINBLOK {
  std::uint64_t stevilo;
  BYTE* blok;
};

// An in-memory first-in first-out stream: bytes come out in the order they
// were written.
class RFifoTokPodatkov : public RTokPodatkov {
 public:
  RFifoTokPodatkov() = default;
  ~RFifoTokPodatkov() override;

  std::uint64_t Beri(void* cilj, std::uint64_t n) override;
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override;
  // Frees everything queued.
  T_REZULTAT Zapri() override;
  T_REZULTAT Izprazni() override;

  std::uint64_t VVrsti() const { return m_VVrsti; }

 private:
  std::uint64_t m_VVrsti = 0;
  RSeznam<T_BINBLOK> m_Vrsta;
  // Bytes already read from the head block.
  std::uint64_t m_PrebranoPrvega = 0;
};
