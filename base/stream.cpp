/*
 * Implements the byte-stream family declared in the header. The base class builds exact reads,
 * whole-buffer reads, skipping, record reads and formatted writes on top of the single virtual
 * Beri and Pisi. Filter classes forward each call to an attached stream and copy its status back
 * afterwards. The window filter caps the bytes that may pass, and the buffering filter keeps a
 * read-ahead block and a write-behind block that it sends on before detaching. The handle stream
 * splits system reads and writes into 32-bit pieces, and the queue stream holds written blocks in
 * a list until they are read.
 */
#include "base/stream.h"

#include <algorithm>
#include <cstring>

#include "base/block.h"
#include "platform/file.h"
#include "platform/handles.h"
#include "platform/last_error.h"

namespace {

// BeriVse grows its block by this step each round. Preskoci discards through a scratch block of at
// most this size. The handle stream reads in pieces of this size after a resource failure.
constexpr std::uint64_t kKorak = 65536;

}  // namespace

// ---- RTokPodatkov ---------------------------------------------------------

std::uint64_t RTokPodatkov::BeriPolno(void* cilj, std::uint64_t n) {
  auto* p = static_cast<BYTE*>(cilj);
  std::uint64_t skupaj = 0;
  // The count is added before the status is checked, so bytes that arrive together with an error
  // are still counted. Example: for n = 10, if Beri returns 6 and then 0 with no error, the result
  // is 6 and the status becomes the end of the data.
  while (skupaj < n) {
    std::uint64_t prebrano = Beri(p + skupaj, n - skupaj);
    skupaj += prebrano;
    if (m_Stanje < 0) break;
    if (prebrano == 0) {
      m_Stanje = ZOSN_E_KONECPODATKOV;
      break;
    }
  }
  return skupaj;
}

std::uint64_t RTokPodatkov::BeriVse(void** mesto, std::uint64_t najvec) {
  *mesto = nullptr;
  // A limit of 0 reads nothing and leaves the status as it was.
  if (najvec == 0) return 0;
  std::uint64_t korak = kKorak;
  std::uint64_t skupaj = 0;
  void* blok = nullptr;
  for (;;) {
    // Example with najvec = 100000: the first round sizes the block to 65536 and fills it. The
    // second sizes it to min(131072, 100000) = 100000 and reads the remaining 34464; skupaj then
    // reaches najvec and the block is returned.
    const std::uint64_t velikost = std::min(korak, najvec);
    void* vecji = PrilagodiBlok(blok, static_cast<std::size_t>(velikost));
    if (!vecji) {
      // When the block cannot grow, the old block is freed and the caller gets nothing back, not
      // even the bytes already read.
      SprostiBlok(blok);
      *mesto = nullptr;
      m_Stanje = ZOSN_E_POMNILNIK;
      return 0;
    }
    blok = vecji;
    *mesto = blok;
    // Only the newly added room is requested, so bytes placed by earlier rounds are not
    // overwritten.
    skupaj += BeriPolno(static_cast<BYTE*>(blok) + skupaj, velikost - skupaj);
    // Any negative status, including the end of the data, ends the loop with what was read so far.
    if (m_Stanje < 0) return skupaj;
    korak += kKorak;
    if (skupaj >= najvec) return skupaj;
  }
}

T_REZULTAT RTokPodatkov::Preskoci(std::uint64_t n) {
  // Skipping nothing returns the latest status unchanged.
  if (n == 0) return m_Stanje;
  // Fewer than 16 bytes are read one at a time into a local byte, so no scratch block is
  // allocated.
  if (n < 16) {
    for (std::uint64_t i = 0; i < n; ++i) {
      BYTE b;
      BeriPolno(&b, 1);
      if (m_Stanje < 0) break;
    }
    return m_Stanje;
  }
  // Larger skips reuse one scratch block of at most 65536 bytes for every piece.
  const std::uint64_t velikost = std::min(n, kKorak);
  void* blok = PrilagodiBlok(nullptr, static_cast<std::size_t>(velikost));
  if (!blok) {
    m_Stanje = ZOSN_E_POMNILNIK;
    return m_Stanje;
  }
  while (n > 0) {
    // BeriPolno returns fewer bytes than asked only with a negative status, so the loop either
    // consumes all of n or stops on that status.
    n -= BeriPolno(blok, std::min(n, velikost));
    if (m_Stanje < 0) break;
  }
  SprostiBlok(blok);
  return m_Stanje;
}

std::uint64_t RTokPodatkov::BeriZapise(void* cilj, std::uint64_t velikost,
                                       std::uint64_t stevilo) {
  if (velikost == 0 || stevilo == 0) return 0;
  // Clamps the record count so that velikost * stevilo cannot overflow 64 bits. Example: velikost
  // = 8 with stevilo = 2^62 becomes 2^61 - 1.
  if (stevilo > UINT64_MAX / velikost) stevilo = UINT64_MAX / velikost;
  // Dividing the byte count drops a partly read record. Example: 10-byte records with 25 bytes
  // read give 2.
  return BeriPolno(cilj, velikost * stevilo) / velikost;
}

T_REZULTAT RTokPodatkov::PreskociBlok() {
  BYTE dolzina[4];
  BeriPolno(dolzina, 4);
  // A length cut short skips nothing and keeps the end-of-data or error status.
  if (m_Stanje < 0) return m_Stanje;
  // Bytes are combined least significant first. The top byte is widened before its 24-bit shift so
  // the value stays unsigned. Example: bytes 0x10 0x00 0x00 0x00 give 16.
  const std::uint32_t n = dolzina[0] | (dolzina[1] << 8) | (dolzina[2] << 16) |
                          (static_cast<std::uint32_t>(dolzina[3]) << 24);
  return Preskoci(n);
}

std::uint64_t RTokPodatkov::PisiOblikovanoSeznam(const char* oblika,
                                                std::span<const ArgOblike> argumenti) {
  // The first pass, with no buffer, only measures the formatted length; a negative length marks a
  // format error.
  const std::int64_t n = OblikujV<char>(nullptr, 0, oblika, argumenti);
  if (n < 0) {
    // A format in error writes nothing rather than a half-made text.
    m_Stanje = NAP_NEVELJAVEN_PARAMETER;
    return 0;
  }
  // An empty text still makes one Pisi of 0 bytes, which a buffering filter treats as a flush.
  if (n == 0) return Pisi("", 0);
  auto* blok = static_cast<char*>(PrilagodiBlok(nullptr, static_cast<std::size_t>(n)));
  if (!blok) {
    m_Stanje = ZOSN_E_POMNILNIK;
    return 0;
  }
  // The second pass fills a block of exactly n bytes, with no room for a terminator, so the text
  // goes out in one Pisi.
  OblikujV<char>(blok, static_cast<std::size_t>(n), oblika, argumenti);
  const std::uint64_t zapisano = Pisi(blok, static_cast<std::uint64_t>(n));
  SprostiBlok(blok);
  return zapisano;
}

// ---- RPretvornikToka ------------------------------------------------------

RPretvornikToka::RPretvornikToka(RTokPodatkov* tok) {
  // Calls this class's Pripni directly, since no derived override can run while this constructor
  // executes.
  if (tok) RPretvornikToka::Pripni(tok);
}

// Only forgets the stream; the filter never closes or deletes what it is attached to.
RPretvornikToka::~RPretvornikToka() { m_Tok = nullptr; }

T_REZULTAT RPretvornikToka::Pripni(RTokPodatkov* tok) {
  m_Tok = tok;
  // Attaching takes over the stream's current status; attaching null resets the status to success.
  m_Stanje = tok ? tok->Stanje() : REZ_V_REDU;
  return m_Stanje;
}

RTokPodatkov* RPretvornikToka::Odpni() {
  m_Stanje = REZ_V_REDU;
  RTokPodatkov* tok = m_Tok;
  m_Tok = nullptr;
  return tok;
}

// Without a stream a read fails with NAP_NEVELJAVEN_ROCAJ. Otherwise the inner status is copied
// after the call, so errors and the end of the data surface in the filter.
std::uint64_t RPretvornikToka::Beri(void* cilj, std::uint64_t n) {
  if (!m_Tok) {
    m_Stanje = NAP_NEVELJAVEN_ROCAJ;
    return 0;
  }
  std::uint64_t prebrano = m_Tok->Beri(cilj, n);
  m_Stanje = m_Tok->Stanje();
  return prebrano;
}

std::uint64_t RPretvornikToka::Pisi(const void* izvor, std::uint64_t n) {
  if (!m_Tok) {
    m_Stanje = NAP_NEVELJAVEN_ROCAJ;
    return 0;
  }
  std::uint64_t zapisano = m_Tok->Pisi(izvor, n);
  m_Stanje = m_Tok->Stanje();
  return zapisano;
}

T_REZULTAT RPretvornikToka::Izprazni() {
  m_Stanje = m_Tok ? m_Tok->Izprazni() : NAP_NEVELJAVEN_ROCAJ;
  return m_Stanje;
}

// Odpni is virtual, so a buffering filter sends its write buffer before the inner stream is
// closed. The filter ends up detached even when the close fails.
T_REZULTAT RPretvornikToka::Zapri() {
  if (!m_Tok) {
    m_Stanje = REZ_NI_DELA;
    return m_Stanje;
  }
  RTokPodatkov* tok = Odpni();
  return tok->Zapri();
}

// ---- ROmejenTokPodatkov ---------------------------------------------------

ROmejenTokPodatkov::ROmejenTokPodatkov(RTokPodatkov* tok, std::uint64_t n)
    : m_BralniDovoljeno(n) {
  // A virtual base is built by the most derived class: attach here as well.
  if (tok && m_Tok != tok) Pripni(tok);
}

// Requests beyond the remaining allowance are cut down to it. Once the allowance is 0, every
// non-empty read reports the end of the data without touching the inner stream. Example: with 10
// allowed, a read of 16 asks for 10 and leaves 0.
std::uint64_t ROmejenTokPodatkov::Beri(void* cilj, std::uint64_t n) {
  if (n > m_BralniDovoljeno) {
    if (m_BralniDovoljeno == 0) {
      m_Stanje = ZOSN_E_KONECPODATKOV;
      return 0;
    }
    n = m_BralniDovoljeno;
  }
  std::uint64_t prebrano = RPretvornikToka::Beri(cilj, n);
  // The min keeps the allowance from wrapping below zero if the inner stream reports more than was
  // asked.
  m_BralniDovoljeno -= std::min(prebrano, m_BralniDovoljeno);
  return prebrano;
}

// m_PisalniDovoljeno starts at 0 and nothing here raises it, so a write of one or more bytes fails
// with NAP_PISANJE. A 0-byte write passes through to the inner stream.
std::uint64_t ROmejenTokPodatkov::Pisi(const void* izvor, std::uint64_t n) {
  if (n > m_PisalniDovoljeno) {
    if (m_PisalniDovoljeno == 0) {
      m_Stanje = NAP_PISANJE;
      return 0;
    }
    n = m_PisalniDovoljeno;
  }
  std::uint64_t zapisano = RPretvornikToka::Pisi(izvor, n);
  m_PisalniDovoljeno -= std::min(zapisano, m_PisalniDovoljeno);
  return zapisano;
}

// ---- RIzravnalnik ---------------------------------------------------------

RIzravnalnik::RIzravnalnik(RTokPodatkov* tok, std::uint64_t bralnaKapaciteta,
                           std::uint64_t pisalnaKapaciteta) {
  // A failed allocation leaves a null buffer with capacity 0, which Beri and Pisi treat as
  // unbuffered.
  if (bralnaKapaciteta) {
    m_Bralni = static_cast<BYTE*>(PrilagodiBlok(nullptr, static_cast<std::size_t>(bralnaKapaciteta)));
    if (m_Bralni) m_BralnaKapaciteta = bralnaKapaciteta;
  }
  if (pisalnaKapaciteta) {
    m_Pisalni = static_cast<BYTE*>(PrilagodiBlok(nullptr, static_cast<std::size_t>(pisalnaKapaciteta)));
    if (m_Pisalni) m_PisalnaKapaciteta = pisalnaKapaciteta;
  }
  if (tok) RIzravnalnik::Pripni(tok);
}

RIzravnalnik::~RIzravnalnik() {
  SprostiBlok(m_Bralni);
  SprostiBlok(m_Pisalni);
}

T_REZULTAT RIzravnalnik::Pripni(RTokPodatkov* tok) {
  // Attaching clears the counters of both buffers, dropping any read-ahead and any unsent bytes
  // left from the previous stream.
  m_BralnaNapolnjenost = m_BralniPolozaj = 0;
  m_PisalnaNapolnjenost = m_PisalnoPoslano = 0;
  return RPretvornikToka::Pripni(tok);
}

RTokPodatkov* RIzravnalnik::Odpni() {
  // Buffered bytes are offered to the stream they were written for; the filter detaches whether or
  // not all of them went.
  PosljiNeposlano();
  return RPretvornikToka::Odpni();
}

// The bytes still to send lie between m_PisalnoPoslano and m_PisalnaNapolnjenost. A partial write
// only advances the sent mark, so the next call resumes there. Example: with 100 buffered and 60
// accepted, the mark is 60 and the call returns false; the next call offers the remaining 40.
bool RIzravnalnik::PosljiNeposlano() {
  // With no stream attached, the buffer is dropped and reported as sent.
  if (!m_Tok || m_PisalnaNapolnjenost == m_PisalnoPoslano) {
    m_PisalnaNapolnjenost = m_PisalnoPoslano = 0;
    return true;
  }
  const std::uint64_t neposlano = m_PisalnaNapolnjenost - m_PisalnoPoslano;
  const std::uint64_t zapisano = m_Tok->Pisi(m_Pisalni + m_PisalnoPoslano, neposlano);
  m_Stanje = m_Tok->Stanje();
  m_PisalnoPoslano += std::min(zapisano, neposlano);
  if (m_PisalnoPoslano < m_PisalnaNapolnjenost) return false;
  m_PisalnaNapolnjenost = m_PisalnoPoslano = 0;
  return true;
}

std::uint64_t RIzravnalnik::Beri(void* cilj, std::uint64_t n) {
  if (n == 0) {
    m_Stanje = REZ_V_REDU;
    return 0;
  }
  // When there is no read buffer or no stream, the plain filter read runs, and it also reports a
  // missing stream.
  if (!m_Bralni || !m_Tok) return RPretvornikToka::Beri(cilj, n);
  m_Stanje = REZ_V_REDU;
  auto* p = static_cast<BYTE*>(cilj);
  std::uint64_t kopirano = 0;
  bool prazenDotok = false;
  // Read-ahead bytes not yet handed out lie between m_BralniPolozaj and m_BralnaNapolnjenost.
  std::uint64_t na_voljo = m_BralnaNapolnjenost - m_BralniPolozaj;
  while (n > na_voljo) {
    if (na_voljo) {
      std::memcpy(p + kopirano, m_Bralni + m_BralniPolozaj, na_voljo);
      kopirano += na_voljo;
      n -= na_voljo;
    }
    m_BralniPolozaj = 0;
    // A remainder larger than the whole buffer bypasses it and is read straight into the caller's
    // memory, leaving the buffer empty. Example: with capacity 4096, 100 buffered and a request of
    // 10000, the 100 are copied and 9900 are read directly.
    if (n > m_BralnaKapaciteta) {
      m_BralnaNapolnjenost = 0;
      std::uint64_t prebrano = m_Tok->Beri(p + kopirano, n);
      m_Stanje = m_Tok->Stanje();
      return kopirano + prebrano;
    }
    m_BralnaNapolnjenost = m_Tok->Beri(m_Bralni, m_BralnaKapaciteta);
    m_Stanje = m_Tok->Stanje();
    // A short refill caps the rest of the request at what arrived, which ends the loop. At the end
    // of the data the cap is 0, and the copy below moves nothing.
    if (m_BralnaNapolnjenost < m_BralnaKapaciteta) n = std::min(n, m_BralnaNapolnjenost);
    prazenDotok = m_BralnaNapolnjenost == 0;
    na_voljo = m_BralnaNapolnjenost;
  }
  std::memcpy(p + kopirano, m_Bralni + m_BralniPolozaj, n);
  m_BralniPolozaj += n;
  kopirano += n;
  // The inner status is kept only when the last refill brought nothing; otherwise the read reports
  // success for the bytes handed out.
  m_Stanje = prazenDotok ? m_Tok->Stanje() : REZ_V_REDU;
  return kopirano;
}

std::uint64_t RIzravnalnik::Pisi(const void* izvor, std::uint64_t n) {
  if (!m_Pisalni || !m_Tok) return RPretvornikToka::Pisi(izvor, n);
  // A 0-byte write first sends the buffer, then passes a 0-byte write down so the next stream
  // flushes too. It returns early if part of the buffer could not be sent.
  if (n == 0) {
    if (!PosljiNeposlano()) return 0;
    m_Tok->Pisi(izvor, 0);
    m_Stanje = m_Tok->Stanje();
    return 0;
  }
  const auto* p = static_cast<const BYTE*>(izvor);
  std::uint64_t kopirano = 0;
  // While the data does not fit, the free room is filled, the full buffer is sent, and the loop
  // continues with the rest.
  while (n > m_PisalnaKapaciteta - m_PisalnaNapolnjenost) {
    const std::uint64_t prostor = m_PisalnaKapaciteta - m_PisalnaNapolnjenost;
    std::memcpy(m_Pisalni + m_PisalnaNapolnjenost, p + kopirano, prostor);
    m_PisalnaNapolnjenost += prostor;
    kopirano += prostor;
    n -= prostor;
    // If the stream took only part of the buffer, the count is the bytes accepted into the buffer;
    // the unsent bytes stay for a later send.
    if (!PosljiNeposlano()) return kopirano;
    // Example: with capacity 4096, 4000 buffered and 10000 written, 96 fill the buffer, 4096 are
    // sent, and the remaining 9904 are written directly.
    if (n > m_PisalnaKapaciteta) {
      std::uint64_t zapisano = m_Tok->Pisi(p + kopirano, n);
      m_Stanje = m_Tok->Stanje();
      return kopirano + zapisano;
    }
  }
  // The rest fits, so it is only buffered; the status is not changed here.
  std::memcpy(m_Pisalni + m_PisalnaNapolnjenost, p + kopirano, n);
  m_PisalnaNapolnjenost += n;
  return kopirano + n;
}

T_REZULTAT RIzravnalnik::Izprazni() {
  if (!m_Tok) return RPretvornikToka::Izprazni();
  // The inner stream is flushed only when the whole buffer went out; otherwise the status of the
  // send is returned.
  if (!PosljiNeposlano()) return m_Stanje;
  m_Stanje = m_Tok->Izprazni();
  return m_Stanje;
}

// ---- RSisTokPodatkov ------------------------------------------------------

RSisTokPodatkov::~RSisTokPodatkov() { m_Rocaj = INVALID_HANDLE_VALUE; }

std::uint64_t RSisTokPodatkov::Beri(void* cilj, std::uint64_t n) {
  if (n == 0) {
    m_Stanje = REZ_V_REDU;
    return 0;
  }
  // One system read moves at most a 32-bit count: a larger request is a
  // short read.
  const DWORD zahtevano = n > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(n);
  DWORD prebrano = 0;
  // A successful read of 0 bytes marks the end of the data.
  if (plat::ReadFile(m_Rocaj, cilj, zahtevano, &prebrano)) {
    m_Stanje = prebrano ? REZ_V_REDU : ZOSN_E_KONECPODATKOV;
    return prebrano;
  }
  if (plat::GetLastError() != plat::ERROR_NO_SYSTEM_RESOURCES) {
    m_Stanje = NapakaSistema(NAP_BRANJE);
    return prebrano;
  }
  // The system could not take one large read: read in pieces.
  m_Stanje = REZ_V_REDU;
  auto* p = static_cast<BYTE*>(cilj);
  std::uint64_t skupaj = 0;
  while (skupaj < n) {
    const std::uint64_t ostane = n - skupaj;
    const DWORD kos = static_cast<DWORD>(std::min<std::uint64_t>(kKorak, ostane));
    DWORD dobljeno = 0;
    if (!plat::ReadFile(m_Rocaj, p + skupaj, kos, &dobljeno)) {
      m_Stanje = NapakaSistema(NAP_BRANJE);
      return skupaj + dobljeno;
    }
    if (dobljeno == 0) {
      m_Stanje = ZOSN_E_KONECPODATKOV;
      return skupaj;
    }
    skupaj += dobljeno;
  }
  return skupaj;
}

std::uint64_t RSisTokPodatkov::Pisi(const void* izvor, std::uint64_t n) {
  const auto* p = static_cast<const BYTE*>(izvor);
  std::uint64_t skupaj = 0;
  m_Stanje = REZ_V_REDU;
  // Pieces of at most a 32-bit count; a single piece for every usual write.
  do {
    const DWORD kos = static_cast<DWORD>(std::min<std::uint64_t>(n - skupaj, 0xFFFFFFFFu));
    DWORD zapisano = 0;
    if (!plat::WriteFile(m_Rocaj, p + skupaj, kos, &zapisano)) {
      m_Stanje = NapakaSistema(NAP_PISANJE);
      return skupaj + zapisano;
    }
    skupaj += zapisano;
  } while (skupaj < n);
  return skupaj;
}

T_REZULTAT RSisTokPodatkov::Izprazni() {
  m_Stanje = plat::FlushFileBuffers(m_Rocaj) ? REZ_V_REDU : NapakaSistema(NAP_PRAZNJENJE);
  return m_Stanje;
}

T_REZULTAT RSisTokPodatkov::Zapri() {
  m_Stanje = RSisElement::Zapri();
  return m_Stanje;
}

T_REZULTAT RSisTokPodatkov::Pripni(HANDLE rocaj) {
  RSisElement::Pripni(rocaj);
  m_Stanje = REZ_V_REDU;
  return m_Stanje;
}

HANDLE RSisTokPodatkov::Odpni() {
  m_Stanje = REZ_V_REDU;
  return RSisElement::Odpni();
}

// ---- RIzrSisTokPodatkov ---------------------------------------------------

RIzrSisTokPodatkov::RIzrSisTokPodatkov(HANDLE rocaj, std::uint64_t bralnaKapaciteta,
                                       std::uint64_t pisalnaKapaciteta)
    : RIzravnalnik(nullptr, bralnaKapaciteta, pisalnaKapaciteta) {
  // The base is built with no stream because the member m_Sis is constructed only after the bases.
  // The handle is attached here, then the buffer is attached to m_Sis.
  m_Sis.Pripni(rocaj);
  RIzravnalnik::Pripni(&m_Sis);
}

RIzrSisTokPodatkov::~RIzrSisTokPodatkov() {
  // The buffer is detached first, so its unsent bytes are written while m_Sis still holds the
  // handle; m_Sis then detaches from the handle.
  RIzravnalnik::Odpni();
  m_Sis.Odpni();
}

// ---- RFifoTokPodatkov -----------------------------------------------------

RFifoTokPodatkov::~RFifoTokPodatkov() { RFifoTokPodatkov::Zapri(); }

// Each write becomes its own queue entry holding a private copy. A 0-byte write still adds an
// entry, with a null block.
std::uint64_t RFifoTokPodatkov::Pisi(const void* izvor, std::uint64_t n) {
  auto* vozel = m_Vrsta.NovVozel();
  if (!vozel) {
    m_Stanje = ZOSN_E_POMNILNIK;
    return 0;
  }
  BYTE* blok = nullptr;
  if (n) {
    blok = static_cast<BYTE*>(PrilagodiBlok(nullptr, static_cast<std::size_t>(n)));
    if (!blok) {
      // When the copy cannot be allocated, the node is released and nothing is queued.
      m_Vrsta.SprostiVozel(vozel);
      m_Stanje = ZOSN_E_POMNILNIK;
      return 0;
    }
    std::memcpy(blok, izvor, n);
  }
  vozel->Vrednost = T_BINBLOK{n, blok};
  m_Vrsta.Dodaj(vozel);
  // m_VVrsti is the total of bytes written and not yet read.
  m_VVrsti += n;
  m_Stanje = REZ_V_REDU;
  return n;
}

std::uint64_t RFifoTokPodatkov::Beri(void* cilj, std::uint64_t n) {
  if (n == 0) {
    m_Stanje = REZ_V_REDU;
    return 0;
  }
  auto* p = static_cast<BYTE*>(cilj);
  std::uint64_t kopirano = 0;
  // Reading copies across entries in order; m_PrebranoPrvega marks how far into the head entry
  // reading has got. Example: with entries of 3 and 5 bytes, a read of 4 takes and frees the first
  // entry, then takes 1 byte of the second, leaving m_PrebranoPrvega = 1.
  while (kopirano < n && m_Vrsta.Prvi()) {
    T_BINBLOK& prvi = m_Vrsta.Prvi()->Vrednost;
    const std::uint64_t ostane = prvi.stevilo - m_PrebranoPrvega;
    const std::uint64_t vzeto = std::min(ostane, n - kopirano);
    if (vzeto) std::memcpy(p + kopirano, prvi.blok + m_PrebranoPrvega, vzeto);
    kopirano += vzeto;
    m_PrebranoPrvega += vzeto;
    // A fully read entry, including an empty one from a 0-byte write, is freed and removed.
    if (m_PrebranoPrvega == prvi.stevilo) {
      SprostiBlok(prvi.blok);
      m_Vrsta.Odvzemi();
      m_PrebranoPrvega = 0;
    }
  }
  m_VVrsti -= kopirano;
  // An empty queue reads as the end of the data, though a later Pisi can add more.
  m_Stanje = kopirano ? REZ_V_REDU : ZOSN_E_KONECPODATKOV;
  return kopirano;
}

// Every block and entry is freed and the counters are reset, so the stream can be written again
// after closing.
T_REZULTAT RFifoTokPodatkov::Zapri() {
  while (m_Vrsta.Prvi()) {
    SprostiBlok(m_Vrsta.Prvi()->Vrednost.blok);
    m_Vrsta.Odvzemi();
  }
  m_VVrsti = 0;
  m_PrebranoPrvega = 0;
  m_Stanje = REZ_V_REDU;
  return m_Stanje;
}

// No stream lies below this one, so flushing only reports success.
T_REZULTAT RFifoTokPodatkov::Izprazni() {
  m_Stanje = REZ_V_REDU;
  return m_Stanje;
}
