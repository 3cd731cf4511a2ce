// Base64 (RFC 4648, section 4): encoding into a string, and a stream filter
// that encodes what is written through it and decodes what is read.
#pragma once

#include <cstdint>

#include "base/element.h"
#include "base/rstring.h"
#include "base/stream.h"
#include "platform/types.h"

class RBase64 : public virtual RElement {
 public:
  RBase64() = default;

  // Appends the Base64 text of the bytes (padded with "=", no line breaks)
  // and returns the number of characters appended.
  std::uint64_t Kodiraj(const void* bajti, std::uint64_t stevilo, RNizA& izhod);

 private:
  BYTE m_Skupina[3] = {};
  DWORD m_VSkupini = 0;
};

// Encodes on writing, decodes on reading. The stream below is not owned.
class RBase64Tok : public virtual RPretvornikToka {
 public:
  // Groups of four characters per line; 19 gives the 76-character lines of
  // mail. 0 writes no line breaks.
  static constexpr DWORD kPrivzeteSkupine = 19;

  explicit RBase64Tok(RTokPodatkov* tok = nullptr, DWORD skupinVVrstici = kPrivzeteSkupine);

  T_REZULTAT Pripni(RTokPodatkov* tok) override;
  // Writes a pending partial group with its padding, then detaches.
  RTokPodatkov* Odpni() override;
  // Returns the number of bytes taken (all of them).
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override;
  // Delivers up to n decoded bytes. Characters outside the alphabet are
  // skipped. A "=" in the third or fourth place of a group ends the group;
  // in the first or second place it ends the encoded data.
  std::uint64_t Beri(void* cilj, std::uint64_t n) override;

  void NastaviSkupineVVrstici(DWORD skupin) { m_SkupinVVrstici = skupin; }

 private:
  void PisiZnake(const char* znaki, int stevilo);
  void PisiSkupino(int bajtov);
  // Reads and decodes the next group into m_Prebrano; false when none came.
  bool NaslednjaSkupina();

  // Writing.
  BYTE m_Skupina[3] = {};
  DWORD m_VSkupini = 0;
  DWORD m_SkupinVrstice = 0;
  DWORD m_SkupinVVrstici;
  // Reading.
  BYTE m_Prebrano[3] = {};
  DWORD m_PolozajBranja = 0;
  DWORD m_Preostalo = 0;
  // A "=" ended the encoded data: nothing more is decoded until Pripni.
  bool m_KonecKodiranja = false;
};
