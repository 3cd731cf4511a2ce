// Helpers of the lexicon classes, internal to the library: sequential reads
// of little-endian fields from the lexicon data file, and text comparisons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/file.h"
#include "language/lexicon/lexicon_file.h"
#include "platform/types.h"

// A read that does not find all its bytes makes the reader fail for good:
// every later field reads as 0, so a walk over damaged data ends with an
// empty answer instead of going on with stray values.
class LnBralnikZbirke {
 public:
  // A null file reads nothing.
  LnBralnikZbirke(RDatoteka* datoteka, std::uint64_t polozaj)
      : m_Datoteka(datoteka), m_Polozaj(polozaj), m_VRedu(datoteka != nullptr) {
    // A lexicon loaded into memory is read straight from its block: a
    // seek and a buffered read through the file for each field cost more
    // than the look-up itself. The same bytes, the same failures.
    if (auto* pom = datoteka ? datoteka->KotPomDatoteka() : nullptr; pom && pom->Blok()) {
      m_Blok = pom->Blok();
      m_Velikost = pom->Velikost();
    }
  }

  bool VRedu() const { return m_VRedu; }
  std::uint64_t Polozaj() const { return m_Polozaj; }

  bool Beri(void* cilj, std::size_t n) {
    if (m_VRedu && n != 0) {
      if (m_Blok) {
        if (m_Polozaj <= m_Velikost && n <= m_Velikost - m_Polozaj) {
          std::memcpy(cilj, m_Blok + m_Polozaj, n);
        } else {
          m_VRedu = false;
        }
      } else if (!BeriNa(m_Datoteka, m_Polozaj, cilj, n)) {
        m_VRedu = false;
      }
    }
    if (!m_VRedu) {
      if (n != 0) std::memset(cilj, 0, n);
      return false;
    }
    m_Polozaj += n;
    return true;
  }
  BYTE U8() {
    BYTE b = 0;
    Beri(&b, 1);
    return b;
  }
  WORD U16() {
    BYTE b[2];
    Beri(b, 2);
    return static_cast<WORD>(b[0] | b[1] << 8);
  }
  DWORD U32() {
    BYTE b[4];
    Beri(b, 4);
    return U32IzBajtov(b);
  }
  // Skipping is not checked against the end: the next read is.
  void Preskoci(std::uint64_t n) { m_Polozaj += n; }

 private:
  RDatoteka* m_Datoteka;
  std::uint64_t m_Polozaj;
  bool m_VRedu;
  const BYTE* m_Blok = nullptr;
  std::uint64_t m_Velikost = 0;
};

inline char LnMalaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal but for the case of ASCII letters; entities too ("&Scaron;" and
// "&scaron;" differ in that letter only).
inline bool LnEnakoBrezVelikosti(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (LnMalaAscii(*a) != LnMalaAscii(*b)) return false;
  }
  return *a == *b;
}

// Copies at most velikost - 1 bytes and the NUL; nothing when velikost is 0.
inline void LnKopirajOmejeno(char* cilj, std::size_t velikost, const char* izvor) {
  if (velikost == 0) return;
  std::size_t n = 0;
  if (izvor)
    while (n + 1 < velikost && izvor[n]) ++n;
  if (n) std::memcpy(cilj, izvor, n);
  cilj[n] = 0;
}
