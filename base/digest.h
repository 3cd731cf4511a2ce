// Message digests behind one interface (SHA-1, MD5, CRC-32) and the stream
// filter that digests every byte passing through it.
//
// A digest starts in its initial state (Zacni), absorbs bytes (Dodaj) and is
// finished once (Koncaj); after that Vrednost() points at Velikost() bytes.
// The block digests follow their published standards (FIPS 180-1 for SHA-1,
// RFC 1321 for MD5); CRC-32 is the reflected IEEE 802.3 one.
#pragma once

#include <cstdint>

#include "base/element.h"
#include "base/result.h"
#include "base/stream.h"
#include "platform/types.h"

class ROdtisnik : public RElement {
 public:
  virtual void Zacni() = 0;
  virtual void Dodaj(const void* bajti, std::uint64_t stevilo) = 0;
  // Finishes the digest. CRC-32 returns its value; the block digests 0.
  virtual DWORD Koncaj() = 0;
  // Writes the digest bytes; a stream already in error gets nothing and
  // its status is returned.
  virtual T_REZULTAT Pisi(RTokPodatkov* tok);
  // Reads digest bytes written by Pisi; returns the stream's status.
  virtual T_REZULTAT Beri(RTokPodatkov* tok) = 0;
  virtual DWORD Velikost() const = 0;
  virtual const BYTE* Vrednost() const = 0;
};

// The 64-byte block digests: a bit count and one block buffer.
class RBlokovniOdtisnik : public ROdtisnik {
 public:
  // Fills the block, transforming every block that becomes complete.
  void Dodaj(const void* bajti, std::uint64_t stevilo) override;
  T_REZULTAT Beri(RTokPodatkov* tok) override;
  // Processes the full block in m_Blok into the state.
  virtual void Transformiraj() = 0;

 protected:
  // Padding and length (big-endian for SHA-1, little-endian for MD5); the
  // caller then stores the digest bytes from its state.
  void Dopolni(bool velikiKonec);

  DWORD m_DolzinaNizko = 0;  // message length in bits, low half
  DWORD m_DolzinaVisoko = 0;
  BYTE m_Blok[64] = {};
  BYTE m_Odtis[20] = {};
};

class RSHA1 : public RBlokovniOdtisnik {
 public:
  RSHA1() { RSHA1::Zacni(); }
  void Zacni() override;
  DWORD Koncaj() override;
  DWORD Velikost() const override { return 20; }
  const BYTE* Vrednost() const override { return m_Odtis; }
  void Transformiraj() override;

 private:
  DWORD m_Stanje[5];
};

class RMD5 : public RBlokovniOdtisnik {
 public:
  RMD5() { RMD5::Zacni(); }
  void Zacni() override;
  DWORD Koncaj() override;
  DWORD Velikost() const override { return 16; }
  const BYTE* Vrednost() const override { return m_Odtis; }
  void Transformiraj() override;

 private:
  DWORD m_Stanje[4];
};

class RCRC32 : public ROdtisnik {
 public:
  RCRC32() { RCRC32::Zacni(); }
  void Zacni() override { NastaviVrednost(0xFFFFFFFF); }
  void Dodaj(const void* bajti, std::uint64_t stevilo) override;
  // Complements the value, keeps it and returns it.
  DWORD Koncaj() override;
  T_REZULTAT Beri(RTokPodatkov* tok) override;
  DWORD Velikost() const override { return 4; }
  // The value low byte first.
  const BYTE* Vrednost() const override { return m_Bajti; }

  DWORD Crc() const { return m_Vrednost; }

 private:
  void NastaviVrednost(DWORD v);

  DWORD m_Vrednost;
  BYTE m_Bajti[4];
};

// Digests what is read from or written to another stream. Neither the
// stream nor the digest is owned.
class ROdtisnikToka : public virtual RPretvornikToka {
 public:
  explicit ROdtisnikToka(ROdtisnik* odtisnik) : m_Odtisnik(odtisnik) {}

  // Starts the digest, then attaches.
  T_REZULTAT Pripni(RTokPodatkov* tok) override;
  // Finishes the digest, then detaches.
  RTokPodatkov* Odpni() override;
  // Every byte the read returns is digested, also bytes that come together
  // with the end of the data or an error.
  std::uint64_t Beri(void* cilj, std::uint64_t n) override;
  // Digests first, then writes: a failing stream still has the bytes digested.
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override;

  ROdtisnik* Odtisnik() const { return m_Odtisnik; }

 private:
  ROdtisnik* m_Odtisnik;
};
