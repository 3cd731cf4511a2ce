/*
 * Converts bytes to Base64 text and back. RBase64::Kodiraj encodes a whole buffer into a string in
 * one call. RBase64Tok sits over another stream: it encodes bytes written to it three at a time
 * and decodes groups of four characters as they are read. Both share KodirajSkupino and kAbeceda.
 * Pripni resets the line and read state, and Odpni flushes a pending partial group.
 */
#include "base/base64.h"

namespace {

constexpr char kAbeceda[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a character of the alphabet, 64 for "=", -1 for anything else.
int VrednostZnaka(BYTE z) {
  if (z >= 'A' && z <= 'Z') return z - 'A';
  if (z >= 'a' && z <= 'z') return z - 'a' + 26;
  if (z >= '0' && z <= '9') return z - '0' + 52;
  if (z == '+') return 62;
  if (z == '/') return 63;
  if (z == '=') return 64;
  return -1;
}

// The four characters of a group of 1 to 3 bytes, padded with "=".
void KodirajSkupino(const BYTE* b, int bajtov, char* znaki) {
  // Packs up to three bytes into 24 bits, first byte highest, and treats missing bytes as zero.
  // With the single byte 0x4D, v is 0x4D0000 and the first two six-bit indices are 19 and 16,
  // giving "TQ==".
  const DWORD v =
      (DWORD{b[0]} << 16) | (bajtov > 1 ? DWORD{b[1]} << 8 : 0) | (bajtov > 2 ? DWORD{b[2]} : 0);
  znaki[0] = kAbeceda[(v >> 18) & 63];
  znaki[1] = kAbeceda[(v >> 12) & 63];
  znaki[2] = bajtov > 1 ? kAbeceda[(v >> 6) & 63] : '=';
  znaki[3] = bajtov > 2 ? kAbeceda[v & 63] : '=';
}

}  // namespace

// ---- RBase64 --------------------------------------------------------------

std::uint64_t RBase64::Kodiraj(const void* bajti, std::uint64_t stevilo, RNizA& izhod) {
  const auto* p = static_cast<const BYTE*>(bajti);
  const std::uint64_t prej = izhod.Dolzina();
  // The whole text is reserved at once: growing it group by group would
  // copy the text again and again.
  const std::uint64_t bajtov = m_VSkupini + stevilo;
  // The first test catches the sum wrapping, and the second keeps prej plus four characters per
  // started group within UINT64_MAX. On either failure, or if Rezerviraj refuses, the pending
  // bytes are dropped and nothing is appended.
  if (bajtov < stevilo || bajtov / 3 >= (UINT64_MAX - prej) / 4 - 1 ||
      izhod.Rezerviraj(prej + (bajtov + 2) / 3 * 4, false) != REZ_V_REDU) {
    m_VSkupini = 0;
    return 0;
  }
  char znaki[4];
  for (std::uint64_t i = 0; i < stevilo; ++i) {
    m_Skupina[m_VSkupini++] = p[i];
    if (m_VSkupini == 3) {
      KodirajSkupino(m_Skupina, 3, znaki);
      izhod.Dodaj(znaki, 4);
      m_VSkupini = 0;
    }
  }
  // One or two leftover bytes become a padded group at once, so every call ends with no pending
  // bytes. For example, 5 bytes give a full group and a two-byte group: 8 characters ending in one
  // "=".
  if (m_VSkupini > 0) {
    KodirajSkupino(m_Skupina, static_cast<int>(m_VSkupini), znaki);
    izhod.Dodaj(znaki, 4);
    m_VSkupini = 0;
  }
  return izhod.Dolzina() - prej;
}

// ---- RBase64Tok -----------------------------------------------------------

RBase64Tok::RBase64Tok(RTokPodatkov* tok, DWORD skupinVVrstici) : m_SkupinVVrstici(skupinVVrstici) {
  // A virtual base is built by the most derived class: attach here as well.
  if (tok) RBase64Tok::Pripni(tok);
}

T_REZULTAT RBase64Tok::Pripni(RTokPodatkov* tok) {
  // Only the line and read state are reset here; bytes pending for writing stay in m_Skupina.
  m_SkupinVrstice = 0;
  m_PolozajBranja = 0;
  m_Preostalo = 0;
  m_KonecKodiranja = false;
  return RPretvornikToka::Pripni(tok);
}

RTokPodatkov* RBase64Tok::Odpni() {
  // A partial group is written only while a stream is still attached. Either way the pending bytes
  // are discarded before detaching.
  if (m_VSkupini > 0 && m_Tok) PisiSkupino(static_cast<int>(m_VSkupini));
  m_VSkupini = 0;
  return RPretvornikToka::Odpni();
}

void RBase64Tok::PisiZnake(const char* znaki, int stevilo) {
  for (int i = 0; i < stevilo; ++i) {
    // Stops at the first error state of the stream below; m_Stanje then takes that stream's state.
    if (m_Tok->Stanje() < 0) break;
    m_Tok->Pisi(znaki + i, 1);
  }
  m_Stanje = m_Tok->Stanje();
}

void RBase64Tok::PisiSkupino(int bajtov) {
  // With a limit of 19, the 20th group first writes a newline and restarts the count at 1, giving
  // 76 characters per line. With a limit of 0, counting is skipped entirely.
  if (m_SkupinVVrstici != 0 && ++m_SkupinVrstice > m_SkupinVVrstici) {
    PisiZnake("\n", 1);
    m_SkupinVrstice = 1;
  }
  char znaki[4];
  KodirajSkupino(m_Skupina, bajtov, znaki);
  PisiZnake(znaki, 4);
}

std::uint64_t RBase64Tok::Pisi(const void* izvor, std::uint64_t n) {
  if (!m_Tok) {
    m_Stanje = NAP_NEVELJAVEN_ROCAJ;
    return 0;
  }
  m_Stanje = m_Tok->Stanje();
  const auto* p = static_cast<const BYTE*>(izvor);
  // Leftover bytes stay in m_Skupina for the next Pisi or for Odpni. n is returned even when the
  // stream below failed; its state is left in m_Stanje.
  for (std::uint64_t i = 0; i < n; ++i) {
    m_Skupina[m_VSkupini++] = p[i];
    if (m_VSkupini == 3) {
      PisiSkupino(3);
      m_VSkupini = 0;
    }
  }
  return n;
}

bool RBase64Tok::NaslednjaSkupina() {
  int c[4];
  int imam = 0;
  while (imam < 4) {
    BYTE z;
    const std::uint64_t prebrano = m_Tok->Beri(&z, 1);
    // At end of input or on an error, the characters already gathered for an incomplete group are
    // dropped.
    if (m_Tok->Stanje() < 0 || prebrano == 0) {
      m_Stanje = m_Tok->Stanje() < 0 ? m_Tok->Stanje() : ZOSN_E_KONECPODATKOV;
      return false;
    }
    const int v = VrednostZnaka(z);
    // Characters outside the alphabet, such as line breaks, are skipped and not counted.
    if (v < 0) continue;
    if (v == 64 && imam < 2) {
      // Padding cannot stand where a group still lacks its first byte's
      // bits: the encoded data ends here, and nothing is made up.
      m_KonecKodiranja = true;
      m_Stanje = ZOSN_E_KONECPODATKOV;
      return false;
    }
    c[imam++] = v;
  }
  m_Prebrano[0] = static_cast<BYTE>(c[0] << 2 | c[1] >> 4);
  m_Preostalo = 1;
  // A "=" in third place leaves one byte, and in fourth place two. For example, "TQ==" decodes to
  // 19 << 2 | 16 >> 4 = 0x4D alone.
  if (c[2] != 64) {
    m_Prebrano[1] = static_cast<BYTE>(c[1] << 4 | c[2] >> 2);
    m_Preostalo = 2;
    if (c[3] != 64) {
      m_Prebrano[2] = static_cast<BYTE>(c[2] << 6 | c[3]);
      m_Preostalo = 3;
    }
  }
  m_PolozajBranja = 0;
  return true;
}

std::uint64_t RBase64Tok::Beri(void* cilj, std::uint64_t n) {
  if (!m_Tok) {
    m_Stanje = NAP_NEVELJAVEN_ROCAJ;
    return 0;
  }
  m_Stanje = REZ_V_REDU;
  auto* p = static_cast<BYTE*>(cilj);
  std::uint64_t dano = 0;
  while (dano < n) {
    // Refills from the stream below only when the decoded group is used up, so one group's bytes
    // can be spread over several calls.
    if (m_Preostalo == 0) {
      if (m_KonecKodiranja) {
        m_Stanje = ZOSN_E_KONECPODATKOV;
        break;
      }
      if (!NaslednjaSkupina()) break;
    }
    p[dano++] = m_Prebrano[m_PolozajBranja++];
    --m_Preostalo;
  }
  return dano;
}
