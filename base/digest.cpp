// SHA-1 (FIPS 180-1), MD5 (RFC 1321) and CRC-32 (IEEE 802.3), written from
// their published descriptions, and the digesting stream filter.
#include "base/digest.h"

#include <array>
#include <cstring>

namespace {

// Rotates left by n bits. n must lie in 1..31, because shifting a 32-bit value by 32 is undefined,
// and every call here passes such a constant.
constexpr DWORD Zavrti(DWORD x, int n) { return (x << n) | (x >> (32 - n)); }

DWORD BeriVeliki(const BYTE* p) {
  return (DWORD{p[0]} << 24) | (DWORD{p[1]} << 16) | (DWORD{p[2]} << 8) | p[3];
}

DWORD BeriMali(const BYTE* p) {
  return p[0] | (DWORD{p[1]} << 8) | (DWORD{p[2]} << 16) | (DWORD{p[3]} << 24);
}

void PisiVeliki(BYTE* p, DWORD v) {
  p[0] = static_cast<BYTE>(v >> 24);
  p[1] = static_cast<BYTE>(v >> 16);
  p[2] = static_cast<BYTE>(v >> 8);
  p[3] = static_cast<BYTE>(v);
}

void PisiMali(BYTE* p, DWORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v >> 16);
  p[3] = static_cast<BYTE>(v >> 24);
}

// Builds the byte-at-a-time table at compile time. Entry i is i after eight
// shift-and-conditional-xor steps, so Dodaj handles a whole byte with one lookup.
constexpr std::array<DWORD, 256> TabelaCrc() {
  std::array<DWORD, 256> t{};
  for (DWORD i = 0; i < 256; ++i) {
    DWORD c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

constexpr std::array<DWORD, 256> kTabelaCrc = TabelaCrc();

// MD5's sine constants and shift amounts per step.
constexpr DWORD kMd5K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kMd5S[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

}  // namespace

// ---- ROdtisnik ------------------------------------------------------------

T_REZULTAT ROdtisnik::Pisi(RTokPodatkov* tok) {
  // A negative status stops before anything is written; otherwise the result is the status after
  // the write.
  if (tok->Stanje() < 0) return tok->Stanje();
  tok->Pisi(Vrednost(), Velikost());
  return tok->Stanje();
}

// ---- RBlokovniOdtisnik ----------------------------------------------------

void RBlokovniOdtisnik::Dodaj(const void* bajti, std::uint64_t stevilo) {
  if (stevilo == 0) return;
  const auto* p = static_cast<const BYTE*>(bajti);
  // Joining the halves lets the carry out of the low half reach the high one. The bytes waiting in
  // m_Blok are the byte count mod 64: 100 bytes earlier is 800 bits and 36 bytes waiting.
  std::uint64_t biti = (std::uint64_t{m_DolzinaVisoko} << 32) | m_DolzinaNizko;
  std::size_t zasedeno = static_cast<std::size_t>((biti >> 3) & 63);
  biti += stevilo << 3;
  m_DolzinaNizko = static_cast<DWORD>(biti);
  m_DolzinaVisoko = static_cast<DWORD>(biti >> 32);
  while (stevilo > 0) {
    // Each pass takes at most what completes the block. With 36 waiting and 100 added, 28 bytes
    // fill and transform the block, 64 more transform a second one, and 8 stay buffered.
    const std::size_t kos =
        static_cast<std::size_t>(std::min<std::uint64_t>(stevilo, 64 - zasedeno));
    std::memcpy(m_Blok + zasedeno, p, kos);
    p += kos;
    stevilo -= kos;
    zasedeno += kos;
    if (zasedeno == 64) {
      Transformiraj();
      zasedeno = 0;
    }
  }
}

void RBlokovniOdtisnik::Dopolni(bool velikiKonec) {
  const DWORD nizko = m_DolzinaNizko;
  const DWORD visoko = m_DolzinaVisoko;
  std::size_t zasedeno = (nizko >> 3) & 63;
  // The 0x80 byte follows the data. When more than 56 bytes are then used, the 8 length bytes no
  // longer fit, so the block is zero-filled and transformed and the length goes in a new block.
  // With 60 pending the marker lands at 60 and needs that extra block; with 55 pending it ends at
  // 56 and fits.
  m_Blok[zasedeno++] = 0x80;
  if (zasedeno > 56) {
    std::memset(m_Blok + zasedeno, 0, 64 - zasedeno);
    Transformiraj();
    zasedeno = 0;
  }
  std::memset(m_Blok + zasedeno, 0, 56 - zasedeno);
  // Either way the 64-bit bit count is stored whole in that byte order: big-endian puts the high
  // half first, little-endian the low half.
  if (velikiKonec) {
    PisiVeliki(m_Blok + 56, visoko);
    PisiVeliki(m_Blok + 60, nizko);
  } else {
    PisiMali(m_Blok + 56, nizko);
    PisiMali(m_Blok + 60, visoko);
  }
  Transformiraj();
}

// Resets the state, then reads Velikost() bytes straight into m_Odtis, where Vrednost() looks. The
// status is returned whether or not all bytes arrived.
T_REZULTAT RBlokovniOdtisnik::Beri(RTokPodatkov* tok) {
  Zacni();
  tok->BeriZapise(m_Odtis, 1, Velikost());
  return tok->Stanje();
}

// ---- RSHA1 ----------------------------------------------------------------

void RSHA1::Zacni() {
  m_DolzinaNizko = m_DolzinaVisoko = 0;
  m_Stanje[0] = 0x67452301;
  m_Stanje[1] = 0xEFCDAB89;
  m_Stanje[2] = 0x98BADCFE;
  m_Stanje[3] = 0x10325476;
  m_Stanje[4] = 0xC3D2E1F0;
}

void RSHA1::Transformiraj() {
  DWORD w[80];
  for (int t = 0; t < 16; ++t) w[t] = BeriVeliki(m_Blok + 4 * t);
  for (int t = 16; t < 80; ++t) w[t] = Zavrti(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  DWORD a = m_Stanje[0], b = m_Stanje[1], c = m_Stanje[2], d = m_Stanje[3], e = m_Stanje[4];
  // One round of the 80; the four kinds of round run in loops of their own.
  auto krog = [&](DWORD f, DWORD k, DWORD beseda) {
    const DWORD temp = Zavrti(a, 5) + f + e + k + beseda;
    e = d;
    d = c;
    c = Zavrti(b, 30);
    b = a;
    a = temp;
  };
  int t = 0;
  // t carries on from loop to loop, so the four groups of 20 rounds differ only in their function
  // of b, c and d and in their constant.
  for (; t < 20; ++t) krog((b & c) | (~b & d), 0x5A827999, w[t]);
  for (; t < 40; ++t) krog(b ^ c ^ d, 0x6ED9EBA1, w[t]);
  for (; t < 60; ++t) krog((b & c) | (b & d) | (c & d), 0x8F1BBCDC, w[t]);
  for (; t < 80; ++t) krog(b ^ c ^ d, 0xCA62C1D6, w[t]);
  m_Stanje[0] += a;
  m_Stanje[1] += b;
  m_Stanje[2] += c;
  m_Stanje[3] += d;
  m_Stanje[4] += e;
}

DWORD RSHA1::Koncaj() {
  Dopolni(true);
  // Dopolni has already transformed the last block, so the five state words are the digest. They
  // are written high byte first into all 20 bytes of m_Odtis.
  for (int i = 0; i < 5; ++i) PisiVeliki(m_Odtis + 4 * i, m_Stanje[i]);
  return 0;
}

// ---- RMD5 -----------------------------------------------------------------

void RMD5::Zacni() {
  m_DolzinaNizko = m_DolzinaVisoko = 0;
  m_Stanje[0] = 0x67452301;
  m_Stanje[1] = 0xEFCDAB89;
  m_Stanje[2] = 0x98BADCFE;
  m_Stanje[3] = 0x10325476;
}

void RMD5::Transformiraj() {
  DWORD x[16];
  for (int i = 0; i < 16; ++i) x[i] = BeriMali(m_Blok + 4 * i);
  DWORD a = m_Stanje[0], b = m_Stanje[1], c = m_Stanje[2], d = m_Stanje[3];
  for (int i = 0; i < 64; ++i) {
    // Each group of 16 steps has its own function, word order and shift row. Step 17 is in group
    // 1, takes x[(5*17+1)%16] = x[6] and shifts by kMd5S[1][1] = 9.
    const int krog = i / 16;
    DWORD f;
    int g;
    switch (krog) {
      case 0:
        f = (b & c) | (~b & d);
        g = i;
        break;
      case 1:
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
        break;
      case 2:
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
        break;
      default:
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
        break;
    }
    const DWORD nov = b + Zavrti(a + f + kMd5K[i] + x[g], kMd5S[krog][i % 4]);
    a = d;
    d = c;
    c = b;
    b = nov;
  }
  m_Stanje[0] += a;
  m_Stanje[1] += b;
  m_Stanje[2] += c;
  m_Stanje[3] += d;
}

DWORD RMD5::Koncaj() {
  Dopolni(false);
  for (int i = 0; i < 4; ++i) PisiMali(m_Odtis + 4 * i, m_Stanje[i]);
  return 0;
}

// ---- RCRC32 ---------------------------------------------------------------

void RCRC32::NastaviVrednost(DWORD v) {
  // m_Bajti is rewritten with every value, low byte first, so Vrednost() always matches Crc().
  m_Vrednost = v;
  PisiMali(m_Bajti, v);
}

void RCRC32::Dodaj(const void* bajti, std::uint64_t stevilo) {
  const auto* p = static_cast<const BYTE*>(bajti);
  DWORD v = m_Vrednost;
  // Each byte is xored into the low byte of the running value. That byte picks the table entry,
  // which is xored into the value shifted right by 8.
  for (std::uint64_t i = 0; i < stevilo; ++i) v = (v >> 8) ^ kTabelaCrc[(v ^ p[i]) & 0xFF];
  NastaviVrednost(v);
}

DWORD RCRC32::Koncaj() {
  NastaviVrednost(~m_Vrednost);
  return m_Vrednost;
}

T_REZULTAT RCRC32::Beri(RTokPodatkov* tok) {
  BYTE b[4] = {};
  // Only a full four-byte read replaces the value; a short read leaves it as it was.
  const std::uint64_t n = tok->BeriZapise(b, 1, 4);
  if (n == 4) NastaviVrednost(BeriMali(b));
  return tok->Stanje();
}

// ---- ROdtisnikToka --------------------------------------------------------

T_REZULTAT ROdtisnikToka::Pripni(RTokPodatkov* tok) {
  m_Odtisnik->Zacni();
  return RPretvornikToka::Pripni(tok);
}

RTokPodatkov* ROdtisnikToka::Odpni() {
  m_Odtisnik->Koncaj();
  return RPretvornikToka::Odpni();
}

std::uint64_t ROdtisnikToka::Beri(void* cilj, std::uint64_t n) {
  // Only the bytes this read returned are digested, not all n, since the rest of cilj holds
  // nothing from this read.
  const std::uint64_t prebrano = RPretvornikToka::Beri(cilj, n);
  m_Odtisnik->Dodaj(cilj, prebrano);
  return prebrano;
}

std::uint64_t ROdtisnikToka::Pisi(const void* izvor, std::uint64_t n) {
  m_Odtisnik->Dodaj(izvor, n);
  return RPretvornikToka::Pisi(izvor, n);
}
