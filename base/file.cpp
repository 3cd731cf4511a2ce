/*
 * Implements the stream classes declared in base/file.h. The disk file turns DAT_ flags into
 * system open arguments and answers position, size, lock and time queries through system calls.
 * The buffered file keeps one window of bytes over another file: reads and writes go through the
 * window, which is written back before it is reloaded or moved, and transfers larger than the
 * window go straight to the file. The memory file works in one block, either its own, growing in
 * 64 KB steps, or a caller's. The folder search wraps the system's find-first, find-next and
 * close. Each operation leaves its outcome in the object's status m_Stanje, and a buffered file
 * must be attached with Pripni before it reads or writes.
 */
#include "base/file.h"

#include <algorithm>
#include <cstring>

#include "base/block.h"
#include "platform/file.h"
#include "platform/file_search.h"
#include "platform/last_error.h"
#include "platform/heap.h"

namespace {

// Milliseconds from the library's time origin to 1 January 1601.
constexpr std::int64_t kZacetekFileTime = 0xB531102FE800;

// Divides system file-time ticks of 100 ns by 10000, truncating, to get milliseconds, then shifts
// them to the library's origin. A zero tick count means the system has no such time. Example:
// 25000 ticks gives 2 ms, so the result is kZacetekFileTime + 2.
std::int64_t CasIzFileTime(ULONGLONG ft) {
  if (ft == 0) return kNeznanCas;
  return static_cast<std::int64_t>(ft / 10000) + kZacetekFileTime;
}

}  // namespace

// ---- RDatoteka ------------------------------------------------------------

T_REZULTAT RDatoteka::Zakleni(std::uint64_t, std::uint64_t) { return m_Stanje = NAP_ZAKLEPANJE; }

// A general file has no locks, so the base always fails and leaves the failure in the status.
T_REZULTAT RDatoteka::Odkleni(std::uint64_t, std::uint64_t) { return m_Stanje = NAP_ODKLEPANJE; }

// The base knows no times; disk and buffered files override these.
std::int64_t RDatoteka::CasNastanka() { return kNeznanCas; }
std::int64_t RDatoteka::CasDostopa() { return kNeznanCas; }
std::int64_t RDatoteka::CasSpremembe() { return kNeznanCas; }

// Sizes the block from what remains between the position and the end, allocates it from the file's
// heap and reads it as n records of one byte. The caller owns the block. *mesto stays null when
// allocation fails.
std::uint64_t RDatoteka::BeriVse(void** mesto, std::uint64_t najvec) {
  *mesto = nullptr;
  // Velikost and Polozaj may overwrite the status, so it is saved here and put back when there
  // turns out to be nothing to read.
  const T_REZULTAT prej = m_Stanje;
  const std::uint64_t velikost = Velikost();
  const std::uint64_t polozaj = Polozaj();
  // A position at or past the end, or a size or position that could not be
  // had, leaves nothing to read: never a block sized from a bad difference.
  const bool znano = velikost != kNeveljavenPolozaj && polozaj != kNeveljavenPolozaj;
  // Example: size 1000, position 200 and najvec 500 give n = 500; position 1200 gives n = 0.
  const std::uint64_t n = znano && polozaj < velikost ? std::min(velikost - polozaj, najvec) : 0;
  void* blok = plat::HeapAlloc(DajKopico(), static_cast<std::size_t>(n));
  if (!blok) {
    m_Stanje = ZOSN_E_POMNILNIK;
    return 0;
  }
  *mesto = blok;
  // The zero-length block is still handed out, so the caller frees it the same way as any other.
  if (n == 0) {
    if (znano) m_Stanje = prej;
    return 0;
  }
  return BeriZapise(blok, 1, n);
}

// Seeks relative to the current position (origin 1); the result is whatever status Premakni left.
T_REZULTAT RDatoteka::Preskoci(std::uint64_t n) {
  Premakni(static_cast<std::int64_t>(n), 1);
  return m_Stanje;
}

// ---- RFizDatoteka ---------------------------------------------------------

RFizDatoteka::RFizDatoteka(const char16_t* ime) { Odpri(ime, DAT_ODPRI_PO_IMENU); }

// The handle is closed only when one is attached.
RFizDatoteka::~RFizDatoteka() {
  if (ImaRocaj()) RSisTokPodatkov::Zapri();
}

// The open handle is closed even on refusal, so the object is never left on the previous file.
T_REZULTAT RFizDatoteka::OdpriNavadno(const char16_t* ime, DWORD zastavice) {
  if (plat::IsNotRegularFile(ime)) {
    if (ImaRocaj()) RSisTokPodatkov::Zapri();
    return m_Stanje = NAP_NI_PODPRTO;
  }
  return Odpri(ime, zastavice);
}

T_REZULTAT RFizDatoteka::Odpri(const char16_t* ime, DWORD zastavice) {
  // A handle still open would be lost.
  if (ImaRocaj()) RSisTokPodatkov::Zapri();
  DWORD dostop = 0;
  if (zastavice & DAT_BRANJE) dostop |= plat::GENERIC_READ;
  if (zastavice & DAT_PISANJE) dostop |= plat::GENERIC_WRITE;
  DWORD deljenje = 0;
  if (zastavice & DAT_DELI_BRANJE) deljenje |= plat::FILE_SHARE_READ;
  if (zastavice & DAT_DELI_PISANJE) deljenje |= plat::FILE_SHARE_WRITE;
  if (zastavice & DAT_DELI_BRISANJE) deljenje |= plat::FILE_SHARE_DELETE;
  // Without DAT_USTVARI only an existing file opens. DAT_USTVARI alone truncates or creates, and
  // with DAT_OBSTOJECO an existing file is kept. DAT_IZKLJUCNO (0x02C3) has both bits and gives
  // OPEN_ALWAYS; DAT_NOVA (0x0243) has only DAT_USTVARI and gives CREATE_ALWAYS.
  DWORD nacin = plat::OPEN_EXISTING;
  if (zastavice & DAT_USTVARI) {
    nacin = (zastavice & DAT_OBSTOJECO) ? plat::OPEN_ALWAYS : plat::CREATE_ALWAYS;
  }
  DWORD lastnosti = plat::FILE_ATTRIBUTE_NORMAL;
  if (zastavice & DAT_NEPOSREDNO_PISANJE) lastnosti |= plat::FILE_FLAG_WRITE_THROUGH;
  if (zastavice & DAT_BREZ_MEDPOMNILNIKA) lastnosti |= plat::FILE_FLAG_NO_BUFFERING;
  if (zastavice & DAT_NAKLJUCNO) lastnosti |= plat::FILE_FLAG_RANDOM_ACCESS;
  if (zastavice & DAT_ZAPOREDNO) lastnosti |= plat::FILE_FLAG_SEQUENTIAL_SCAN;
  if (zastavice & DAT_VARNOSTNO) lastnosti |= plat::FILE_FLAG_BACKUP_SEMANTICS;
  // A null security descriptor means default security; the handle is inheritable unless
  // DAT_NEDEDNO is set.
  plat::SECURITY_ATTRIBUTES varnost{sizeof(plat::SECURITY_ATTRIBUTES), nullptr,
                                    (zastavice & DAT_NEDEDNO) ? FALSE : TRUE};

  HANDLE rocaj = plat::CreateFile(ime, dostop, deljenje, &varnost, nacin, lastnosti, nullptr);
  if (rocaj == INVALID_HANDLE_VALUE) {
    // The system error is mapped to a result code, with NAP_ODPIRANJE as the default.
    m_Stanje = NapakaSistema(NAP_ODPIRANJE);
    return m_Stanje;
  }
  RSisElement::Pripni(rocaj);
  // When the seek to the end fails, the handle stays attached and the status is NAP_PREMIK.
  if (zastavice & DAT_NA_KONEC) {
    Premakni(0, 2);
    if (m_Stanje < 0) return m_Stanje;
  }
  m_Stanje = REZ_V_REDU;
  return m_Stanje;
}

// Returns 0 with no handle, but all ones when the system seek fails. The new position comes back
// from SetFilePointerEx itself.
std::uint64_t RFizDatoteka::Premakni(std::int64_t odmik, DWORD izhodisce) {
  if (!ImaRocaj()) {
    m_Stanje = NAP_NEVELJAVEN_ROCAJ;
    return 0;
  }
  ULONGLONG nov = 0;
  if (!plat::SetFilePointerEx(m_Rocaj, odmik, &nov, izhodisce)) {
    m_Stanje = NAP_PREMIK;
    return kNeveljavenPolozaj;
  }
  m_Stanje = REZ_V_REDU;
  return nov;
}

// A zero move from the current position, so a successful query also resets the status to 0.
std::uint64_t RFizDatoteka::Polozaj() { return Premakni(0, 1); }

// The system lock result is not mapped; any failure becomes NAP_ZAKLEPANJE.
T_REZULTAT RFizDatoteka::Zakleni(std::uint64_t odmik, std::uint64_t dolzina) {
  m_Stanje = plat::LockFile(m_Rocaj, odmik, dolzina) ? REZ_V_REDU : NAP_ZAKLEPANJE;
  return m_Stanje;
}

T_REZULTAT RFizDatoteka::Odkleni(std::uint64_t odmik, std::uint64_t dolzina) {
  m_Stanje = plat::UnlockFile(m_Rocaj, odmik, dolzina) ? REZ_V_REDU : NAP_ODKLEPANJE;
  return m_Stanje;
}

// Unlike most queries, this one leaves the status untouched.
std::uint64_t RFizDatoteka::Velikost() {
  ULONGLONG velikost = 0;
  return plat::GetFileSizeEx(m_Rocaj, &velikost) ? velikost : kNeveljavenPolozaj;
}

// The file ends at the system file pointer, which Premakni keeps as this object's position.
T_REZULTAT RFizDatoteka::NastaviKonec() {
  m_Stanje = plat::SetEndOfFile(m_Rocaj) ? REZ_V_REDU : NAP_KONEC_DATOTEKE;
  return m_Stanje;
}

// katerega indexes the three times in the order GetFileTime fills them and must be 0, 1 or 2. A
// zero time reads as unknown.
std::int64_t RFizDatoteka::Cas(int katerega) {
  ULONGLONG casi[3] = {0, 0, 0};
  if (!plat::GetFileTime(m_Rocaj, &casi[0], &casi[1], &casi[2])) return kNeznanCas;
  return CasIzFileTime(casi[katerega]);
}

std::int64_t RFizDatoteka::CasNastanka() { return Cas(0); }
std::int64_t RFizDatoteka::CasDostopa() { return Cas(1); }
std::int64_t RFizDatoteka::CasSpremembe() { return Cas(2); }

// ---- RMedpomnilnik --------------------------------------------------------

RMedpomnilnik::~RMedpomnilnik() {
  // A qualified call, so this class's write-back and release run before its members go away.
  if (m_Datoteka || m_Okno) RMedpomnilnik::Odpni();
}

T_REZULTAT RMedpomnilnik::Pripni(RDatoteka* datoteka) {
  if (!datoteka) {
    m_Stanje = NAP_NEVELJAVEN_PARAMETER;
    return m_Stanje;
  }
  if (m_Datoteka || m_Okno) RMedpomnilnik::Odpni();
  // A fresh window of kVelikostOkna bytes is allocated on each attach.
  m_Okno = static_cast<BYTE*>(PrilagodiBlok(nullptr, kVelikostOkna));
  if (!m_Okno) {
    m_Stanje = ZOSN_E_POMNILNIK;
    return m_Stanje;
  }
  m_Datoteka = datoteka;
  m_Kapaciteta = kVelikostOkna;
  IzprazniOkno();
  // The logical position starts where the file stands, so buffered reads continue from there. It
  // is 0 when the file cannot say.
  m_Stanje = datoteka->Stanje();
  m_Polozaj = 0;
  if (m_Stanje >= 0) {
    const std::uint64_t polozaj = datoteka->Polozaj();
    if (polozaj != kNeveljavenPolozaj && datoteka->Stanje() >= 0) m_Polozaj = polozaj;
  }
  return m_Stanje;
}

// The file is moved to the logical position so that direct use afterwards continues where buffered
// use stopped. The window is freed even when the write-back failed.
RDatoteka* RMedpomnilnik::Odpni() {
  RDatoteka* datoteka = m_Datoteka;
  T_REZULTAT izid = REZ_V_REDU;
  if (m_Okno) {
    if (datoteka) izid = ZapisiOkno();
    SprostiBlok(m_Okno);
    if (datoteka) datoteka->Premakni(static_cast<std::int64_t>(m_Polozaj), 0);
  }
  m_Datoteka = nullptr;
  m_Okno = nullptr;
  m_Kapaciteta = 0;
  IzprazniOkno();
  m_Polozaj = 0;
  // Bytes that could not be written back are lost: say so.
  m_Stanje = izid < 0 ? izid : REZ_V_REDU;
  return datoteka;
}

// Forgets the window's contents without writing them; callers write a dirty window back first.
void RMedpomnilnik::IzprazniOkno() {
  m_Napolnjenost = 0;
  m_PolozajOkna = 0;
  m_Umazano = 0;
}

// Succeeds only when the returned position equals p. Example: p = 1024 and a result of 1024 give
// 0; a result of all ones gives the file's error, or NAP_PREMIK when the file's status is not
// negative.
T_REZULTAT RMedpomnilnik::PremakniDatoteko(std::uint64_t p) {
  const std::uint64_t nov = m_Datoteka->Premakni(static_cast<std::int64_t>(p), 0);
  if (nov == p) return REZ_V_REDU;
  const T_REZULTAT stanje = m_Datoteka->Stanje();
  return stanje < 0 ? stanje : NAP_PREMIK;
}

// m_Umazano is cleared only after a complete write; a short write is NAP_PISANJE.
T_REZULTAT RMedpomnilnik::ZapisiOkno() {
  if (!m_Umazano || m_Napolnjenost == 0) return REZ_V_REDU;
  // Written anywhere but its own place the window would corrupt the file.
  T_REZULTAT izid = PremakniDatoteko(m_PolozajOkna);
  if (izid < 0) return m_Stanje = izid;
  const std::uint64_t zapisano = m_Datoteka->Pisi(m_Okno, m_Napolnjenost);
  m_Stanje = m_Datoteka->Stanje();
  if (m_Stanje >= 0 && zapisano != m_Napolnjenost) m_Stanje = NAP_PISANJE;
  if (m_Stanje >= 0) m_Umazano = 0;
  return m_Stanje;
}

// The window is placed at p before the move, so a failed move leaves an empty window at p. The
// fill is clamped to the capacity. A failed read still returns 0 here, and the caller tells end
// from error by *branje.
T_REZULTAT RMedpomnilnik::NaloziOkno(std::uint64_t p, T_REZULTAT* branje) {
  *branje = REZ_V_REDU;
  T_REZULTAT izid = ZapisiOkno();
  if (izid < 0) return izid;
  m_PolozajOkna = p;
  m_Napolnjenost = 0;
  m_Umazano = 0;
  izid = PremakniDatoteko(p);
  if (izid < 0) return izid;
  const std::uint64_t prebrano = m_Datoteka->Beri(m_Okno, m_Kapaciteta);
  m_Napolnjenost = std::min(prebrano, m_Kapaciteta);
  *branje = m_Datoteka->Stanje();
  m_Stanje = REZ_V_REDU;
  return REZ_V_REDU;
}

// Each pass copies what the window holds at the position, then either reads a remainder larger
// than the window directly or reloads the window at the position and loops.
std::uint64_t RMedpomnilnik::Beri(void* cilj, std::uint64_t n) {
  if (!m_Datoteka) {
    m_Stanje = NAP_NEVELJAVEN_ROCAJ;
    return 0;
  }
  m_Stanje = REZ_V_REDU;
  if (n == 0) return 0;
  auto* p = static_cast<BYTE*>(cilj);
  std::uint64_t kopirano = 0;
  for (;;) {
    // True when the position lies inside the filled part. Example: window at 512, fill 512,
    // position 700 give odmik 188 and a = 324.
    if (m_PolozajOkna <= m_Polozaj && m_Polozaj - m_PolozajOkna < m_Napolnjenost) {
      const std::uint64_t odmik = m_Polozaj - m_PolozajOkna;
      const std::uint64_t a = m_Napolnjenost - odmik;
      if (n <= a) {
        std::memcpy(p + kopirano, m_Okno + odmik, n);
        m_Polozaj += n;
        return kopirano + n;
      }
      std::memcpy(p + kopirano, m_Okno + odmik, a);
      m_Polozaj += a;
      kopirano += a;
      n -= a;
    }
    if (n > m_Kapaciteta) {
      // A large read goes straight to the file; the window is given up.
      if (ZapisiOkno() < 0) return kopirano;
      IzprazniOkno();
      const T_REZULTAT izid = PremakniDatoteko(m_Polozaj);
      if (izid < 0) {
        m_Stanje = izid;
        return kopirano;
      }
      const std::uint64_t prebrano = m_Datoteka->Beri(p + kopirano, n);
      m_Polozaj += prebrano;
      m_Stanje = m_Datoteka->Stanje();
      return kopirano + prebrano;
    }
    T_REZULTAT branje;
    const T_REZULTAT izid = NaloziOkno(m_Polozaj, &branje);
    if (izid < 0) {
      m_Stanje = izid;
      return kopirano;
    }
    // n is at most the capacity here, so a full window, or one holding n bytes, serves the next
    // pass. Example: 300 bytes left and 400 asked give 300 copied and end of data.
    if (m_Napolnjenost < m_Kapaciteta && m_Napolnjenost < n) {
      std::memcpy(p + kopirano, m_Okno, m_Napolnjenost);
      m_Polozaj += m_Napolnjenost;
      kopirano += m_Napolnjenost;
      // A short window is the end of the data, unless the read failed.
      m_Stanje = branje < 0 && branje != ZOSN_E_KONECPODATKOV ? branje : ZOSN_E_KONECPODATKOV;
      return kopirano;
    }
  }
}

// The check keeps m_Polozaj + n from wrapping.
std::uint64_t RMedpomnilnik::Pisi(const void* izvor, std::uint64_t n) {
  if (!m_Datoteka) {
    m_Stanje = NAP_NEVELJAVEN_ROCAJ;
    return 0;
  }
  m_Stanje = REZ_V_REDU;
  if (n == 0) return 0;
  if (n > UINT64_MAX - m_Polozaj) {
    m_Stanje = NAP_NEVELJAVEN_PARAMETER;
    return 0;
  }
  const auto* p = static_cast<const BYTE*>(izvor);
  std::uint64_t zapisano = 0;
  // An empty window moves to the position, so writing into it needs no load. Example: position
  // 5000 puts the window at 5000 and the first 512 bytes go there unread.
  if (m_Napolnjenost == 0) {
    m_PolozajOkna = m_Polozaj;
    m_Umazano = 0;
  }
  for (;;) {
    // The bound uses <= so that a write can start at the end of the filled part and extend it. r
    // is the room left in the window.
    if (m_PolozajOkna <= m_Polozaj && m_Polozaj - m_PolozajOkna <= m_Napolnjenost) {
      const std::uint64_t odmik = m_Polozaj - m_PolozajOkna;
      const std::uint64_t r = m_Kapaciteta - odmik;
      if (n <= r) {
        std::memcpy(m_Okno + odmik, p + zapisano, n);
        m_Polozaj += n;
        m_Umazano = 1;
        // A write inside the filled part never shrinks the fill.
        m_Napolnjenost = std::max(m_Napolnjenost, odmik + n);
        return zapisano + n;
      }
      // r is 0 when the position sits exactly at the end of a full window.
      if (r) {
        std::memcpy(m_Okno + odmik, p + zapisano, r);
        m_Polozaj += r;
        zapisano += r;
        n -= r;
        m_Napolnjenost = m_Kapaciteta;
        m_Umazano = 1;
      }
    }
    if (n > m_Kapaciteta) {
      if (ZapisiOkno() < 0) return zapisano;
      IzprazniOkno();
      const T_REZULTAT izid = PremakniDatoteko(m_Polozaj);
      if (izid < 0) {
        m_Stanje = izid;
        return zapisano;
      }
      const std::uint64_t kos = m_Datoteka->Pisi(p + zapisano, n);
      m_Polozaj += kos;
      m_Stanje = m_Datoteka->Stanje();
      return zapisano + kos;
    }
    // The surrounding bytes are read first; if that read fails the window
    // stays short and writing back covers only what it holds.
    T_REZULTAT branje;
    // After the load the window starts at the position, so odmik is 0 and r covers n, and the next
    // pass finishes.
    const T_REZULTAT izid = NaloziOkno(m_Polozaj, &branje);
    if (izid < 0) {
      m_Stanje = izid;
      return zapisano;
    }
  }
}

// The window is detached and then the file is closed; a write-back error takes priority over the
// close result.
T_REZULTAT RMedpomnilnik::Zapri() {
  if (!m_Datoteka) {
    m_Stanje = REZ_NI_DELA;
    return m_Stanje;
  }
  RDatoteka* datoteka = Odpni();
  const T_REZULTAT zapis = m_Stanje;
  const T_REZULTAT izid = datoteka->Zapri();
  return zapis < 0 ? zapis : izid;
}

T_REZULTAT RMedpomnilnik::Izprazni() {
  if (!m_Datoteka) return m_Stanje = NAP_NEVELJAVEN_ROCAJ;
  if (m_Umazano && m_Napolnjenost) {
    const T_REZULTAT izid = ZapisiOkno();
    if (izid < 0) return izid;
  }
  // A negative status left by an earlier operation is returned here, and the file is not flushed.
  if (m_Stanje < 0) return m_Stanje;
  m_Stanje = m_Datoteka->Izprazni();
  return m_Stanje;
}

// Only the logical position changes. Example: size 1000 and odmik -10 at origin 2 wrap to 990. An
// unknown origin leaves both the position and the status unchanged.
std::uint64_t RMedpomnilnik::Premakni(std::int64_t odmik, DWORD izhodisce) {
  if (!m_Datoteka) {
    m_Stanje = NAP_NEVELJAVEN_ROCAJ;
    return kNeveljavenPolozaj;
  }
  // Positions wrap like the file's unsigned position; the file is not asked.
  const auto u = static_cast<std::uint64_t>(odmik);
  switch (izhodisce) {
    case 0: m_Polozaj = u; break;
    case 1: m_Polozaj += u; break;
    case 2: m_Polozaj = Velikost() + u; break;
    default: return kNeveljavenPolozaj;
  }
  return m_Polozaj;
}

std::uint64_t RMedpomnilnik::Polozaj() { return m_Polozaj; }

T_REZULTAT RMedpomnilnik::Zakleni(std::uint64_t odmik, std::uint64_t dolzina) {
  if (!m_Datoteka) return m_Stanje = NAP_NEVELJAVEN_ROCAJ;
  return m_Stanje = m_Datoteka->Zakleni(odmik, dolzina);
}

T_REZULTAT RMedpomnilnik::Odkleni(std::uint64_t odmik, std::uint64_t dolzina) {
  if (!m_Datoteka) return m_Stanje = NAP_NEVELJAVEN_ROCAJ;
  return m_Stanje = m_Datoteka->Odkleni(odmik, dolzina);
}

// Bytes written into the window but not yet in the file still count. Example: file 1000 and window
// at 768 holding 400 bytes give 1168.
std::uint64_t RMedpomnilnik::Velikost() {
  if (!m_Datoteka) {
    m_Stanje = NAP_NEVELJAVEN_ROCAJ;
    return kNeveljavenPolozaj;
  }
  const std::uint64_t velikost = m_Datoteka->Velikost();
  // An empty window left past the end by a read holds no bytes to count.
  if (m_Napolnjenost == 0) return velikost;
  return std::max(velikost, m_PolozajOkna + m_Napolnjenost);
}

// The window is cut at the position, and a window wholly past it is dropped. Example: window at
// 512 with fill 300 and position 600 gives fill 88.
T_REZULTAT RMedpomnilnik::NastaviKonec() {
  if (!m_Datoteka) return m_Stanje = NAP_NEVELJAVEN_ROCAJ;
  // Cut anywhere else, the file would lose data.
  const T_REZULTAT izid = PremakniDatoteko(m_Polozaj);
  if (izid < 0) return m_Stanje = izid;
  if (m_PolozajOkna + m_Napolnjenost > m_Polozaj) {
    if (m_PolozajOkna <= m_Polozaj) {
      m_Napolnjenost = m_Polozaj - m_PolozajOkna;
    } else {
      IzprazniOkno();
    }
  }
  m_Stanje = m_Datoteka->NastaviKonec();
  return m_Stanje;
}

std::int64_t RMedpomnilnik::CasNastanka() {
  return m_Datoteka ? m_Datoteka->CasNastanka() : kNeznanCas;
}

std::int64_t RMedpomnilnik::CasDostopa() {
  return m_Datoteka ? m_Datoteka->CasDostopa() : kNeznanCas;
}

std::int64_t RMedpomnilnik::CasSpremembe() {
  return m_Datoteka ? m_Datoteka->CasSpremembe() : kNeznanCas;
}

// ---- RMedFizDatoteka ------------------------------------------------------

RMedFizDatoteka::RMedFizDatoteka() { RMedpomnilnik::Pripni(&m_Fiz); }

// The member is built after the virtual base, so attaching happens in the body. The status then
// carries the member's open result.
RMedFizDatoteka::RMedFizDatoteka(const char16_t* ime) : m_Fiz(ime) {
  RMedpomnilnik::Pripni(&m_Fiz);
}

// Detaching first writes the window to m_Fiz while it is open. The base destructor then finds
// nothing attached.
RMedFizDatoteka::~RMedFizDatoteka() {
  RMedpomnilnik::Odpni();
  if (m_Fiz.ImaRocaj()) m_Fiz.Zapri();
}

// Unlike the base Zapri, the window stays allocated and attached to m_Fiz; unwritten bytes are
// dropped even when the write-back fails.
T_REZULTAT RMedFizDatoteka::Zapri() {
  T_REZULTAT zapis = REZ_V_REDU;
  if (m_Datoteka) zapis = ZapisiOkno();
  // The window never passes its bytes on to the next file opened.
  IzprazniOkno();
  m_Polozaj = 0;
  m_Stanje = zapis < 0 ? zapis : REZ_V_REDU;
  const T_REZULTAT izid = m_Fiz.Zapri();
  return zapis < 0 ? zapis : izid;
}

// ---- RPomDatoteka ---------------------------------------------------------

RPomDatoteka::~RPomDatoteka() {
  // Only a block of the file's own is freed.
  if (m_Rastoc) RPomDatoteka::Zapri();
}

// A null block with n = 0 is allowed and gives an empty fixed file.
T_REZULTAT RPomDatoteka::Pripni(void* blok, std::uint64_t n) {
  if (!blok && n) {
    m_Stanje = NAP_NEVELJAVEN_PARAMETER;
    return m_Stanje;
  }
  if (m_Rastoc) SprostiBlok(m_Blok);
  m_Blok = static_cast<BYTE*>(blok);
  m_Rastoc = 0;
  m_Polozaj = 0;
  m_Velikost = n;
  m_Kapaciteta = n;
  m_Stanje = REZ_V_REDU;
  return m_Stanje;
}

// Capacity rounds up to a multiple of kKorakRasti. Example: 70000 becomes 131072. Since capacity
// never shrinks, the clamp below keeps the size within it.
T_REZULTAT RPomDatoteka::Rezerviraj(std::uint64_t n) {
  if (n > m_Kapaciteta) {
    if (!m_Rastoc) return m_Stanje = NAP_FIKSNI_BLOK;
    if (n > UINT64_MAX - (kKorakRasti - 1)) return m_Stanje = ZOSN_E_POMNILNIK;
    const std::uint64_t kapaciteta = (n + (kKorakRasti - 1)) & ~(kKorakRasti - 1);
    void* vecji = PrilagodiBlok(m_Blok, static_cast<std::size_t>(kapaciteta));
    if (!vecji) return m_Stanje = ZOSN_E_POMNILNIK;
    m_Blok = static_cast<BYTE*>(vecji);
    m_Kapaciteta = kapaciteta;
  }
  m_Velikost = std::min(m_Velikost, m_Kapaciteta);
  return m_Stanje = REZ_V_REDU;
}

void RPomDatoteka::ZapolniVrzel(std::uint64_t doKonca) {
  if (doKonca > m_Velikost) std::memset(m_Blok + m_Velikost, 0, doKonca - m_Velikost);
}

// Example: size 100, position 90 and n = 20 give 10 bytes with status 0; from position 100 on, the
// result is end of data.
std::uint64_t RPomDatoteka::Beri(void* cilj, std::uint64_t n) {
  m_Stanje = REZ_V_REDU;
  if (n == 0) return 0;
  if (m_Polozaj >= m_Velikost) {
    m_Stanje = ZOSN_E_KONECPODATKOV;
    return 0;
  }
  n = std::min(n, m_Velikost - m_Polozaj);
  std::memcpy(cilj, m_Blok + m_Polozaj, n);
  m_Polozaj += n;
  return n;
}

std::uint64_t RPomDatoteka::Pisi(const void* izvor, std::uint64_t n) {
  m_Stanje = REZ_V_REDU;
  if (n == 0) return 0;
  // A sum that wraps would pass the capacity test with a tiny number.
  if (n > UINT64_MAX - m_Polozaj) {
    m_Stanje = m_Rastoc ? ZOSN_E_POMNILNIK : NAP_FIKSNI_BLOK;
    return 0;
  }
  const std::uint64_t konec = m_Polozaj + n;
  if (Rezerviraj(konec) < 0) return 0;
  // Bytes skipped over by a write past the end read as zeros.
  ZapolniVrzel(m_Polozaj);
  std::memcpy(m_Blok + m_Polozaj, izvor, n);
  m_Polozaj = konec;
  m_Velikost = std::max(m_Velikost, konec);
  return n;
}

// Returns to an empty, growing file; a caller's block is left alone.
T_REZULTAT RPomDatoteka::Zapri() {
  if (m_Rastoc) SprostiBlok(m_Blok);
  m_Blok = nullptr;
  m_Rastoc = 1;
  m_Polozaj = m_Velikost = m_Kapaciteta = 0;
  return m_Stanje = REZ_V_REDU;
}

T_REZULTAT RPomDatoteka::Izprazni() { return m_Stanje = REZ_V_REDU; }

// Positions are not bounded; a later write past the end fills the gap with zeros.
std::uint64_t RPomDatoteka::Premakni(std::int64_t odmik, DWORD izhodisce) {
  m_Stanje = REZ_V_REDU;
  const auto u = static_cast<std::uint64_t>(odmik);
  switch (izhodisce) {
    case 0: m_Polozaj = u; break;
    case 1: m_Polozaj += u; break;
    case 2: m_Polozaj = m_Velikost + u; break;
    default: return kNeveljavenPolozaj;
  }
  return m_Polozaj;
}

// Either shrinks the file or grows it with zeros. Example: size 10 and position 20 give zeros at
// 10..19 and size 20. A fixed block too small for the position fails with its size unchanged.
T_REZULTAT RPomDatoteka::NastaviKonec() {
  // Room first: a size beyond the block would let reads run past it.
  if (Rezerviraj(m_Polozaj) < 0) return m_Stanje;
  ZapolniVrzel(m_Polozaj);
  m_Velikost = m_Polozaj;
  return m_Stanje = REZ_V_REDU;
}

// ---- RIskanjeDatotek -----------------------------------------------------

T_REZULTAT RIskanjeDatotek::Zacni(const char16_t* vzorec, plat::FIND_DATA* najdeno) {
  // If the old search cannot be closed, no new one starts.
  Zapri();
  if (ImaRocaj()) return NAP_ZAPIRANJE;
  m_Rocaj = plat::FindFirstFile(vzorec, najdeno);
  return ImaRocaj() ? REZ_V_REDU : NapakaSistema(NAP_ODPIRANJE);
}

// ERROR_NO_MORE_FILES is what separates the end of the matches from a failure.
T_REZULTAT RIskanjeDatotek::Naslednja(plat::FIND_DATA* najdeno) {
  if (!ImaRocaj()) return NAP_NEVELJAVEN_ROCAJ;
  if (plat::FindNextFile(m_Rocaj, najdeno)) return REZ_V_REDU;
  if (plat::GetLastError() == plat::ERROR_NO_MORE_FILES) return NAP_KONEC_PODATKOV;
  return NapakaSistema(NAP_BRANJE);
}

// The handle is reset only after a successful close, so a failed close can be retried.
T_REZULTAT RIskanjeDatotek::Zapri() {
  if (!ImaRocaj()) return REZ_NI_DELA;
  if (!plat::FindClose(m_Rocaj)) return NapakaSistema(NAP_ZAPIRANJE);
  m_Rocaj = INVALID_HANDLE_VALUE;
  return REZ_V_REDU;
}
