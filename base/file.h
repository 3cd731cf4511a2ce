// Files: seekable streams with a size, byte-range locks and times. The disk
// file works over a system file handle, the memory file over one block, and
// the buffered file puts a 512-byte window in front of any other file; the
// buffered disk file combines the window with a disk file of its own and is
// how the system reads its data files.
#pragma once

#include <cstdint>

#include "base/stream.h"
#include "platform/file_search.h"

// Codes of the file operations.
inline constexpr T_REZULTAT NAP_PREMIK = Rezultat(0x80000009);          // positioning failed
inline constexpr T_REZULTAT NAP_ZAKLEPANJE = Rezultat(0x8000000A);      // lock failed
inline constexpr T_REZULTAT NAP_ODKLEPANJE = Rezultat(0x8000000B);      // unlock failed
inline constexpr T_REZULTAT NAP_KONEC_DATOTEKE = Rezultat(0x8000000D);  // setting the end failed
inline constexpr T_REZULTAT NAP_FIKSNI_BLOK = Rezultat(0x8000000E);     // a caller's block cannot grow

// A time that is not known.
inline constexpr std::int64_t kNeznanCas = INT64_MIN;
// The position or size of a failed query.
inline constexpr std::uint64_t kNeveljavenPolozaj = UINT64_MAX;

// Flags of RFizDatoteka::Odpri.
inline constexpr DWORD DAT_BRANJE = 0x0001;               // read access
inline constexpr DWORD DAT_PISANJE = 0x0002;              // write access
inline constexpr DWORD DAT_DELI_BRANJE = 0x0004;          // others may read
inline constexpr DWORD DAT_DELI_PISANJE = 0x0008;         // others may write
inline constexpr DWORD DAT_DELI_BRISANJE = 0x0010;        // others may delete or rename
inline constexpr DWORD DAT_NEDEDNO = 0x0020;              // not inherited by child processes
inline constexpr DWORD DAT_USTVARI = 0x0040;              // create (see DAT_OBSTOJECO)
inline constexpr DWORD DAT_OBSTOJECO = 0x0080;            // with DAT_USTVARI: keep an existing file
inline constexpr DWORD DAT_NA_KONEC = 0x0100;             // move to the end after opening
inline constexpr DWORD DAT_OBICAJNO = 0x0200;             // no effect; callers always set it
inline constexpr DWORD DAT_NEPOSREDNO_PISANJE = 0x0400;   // write through
inline constexpr DWORD DAT_BREZ_MEDPOMNILNIKA = 0x0800;   // no system buffering
inline constexpr DWORD DAT_NAKLJUCNO = 0x1000;            // random access expected
inline constexpr DWORD DAT_ZAPOREDNO = 0x2000;            // sequential scan expected
inline constexpr DWORD DAT_VARNOSTNO = 0x4000;            // backup semantics (folders too)

// The masks the system opens its files with.
inline constexpr DWORD DAT_ODPRI_PO_IMENU = 0x1285;       // read, share read, random access
inline constexpr DWORD DAT_BERI_ZAPOREDNO = 0x2205;       // read, share read, sequential
inline constexpr DWORD DAT_BERI_NEDEDNO = 0x2225;         // as above, not inherited
inline constexpr DWORD DAT_IZKLJUCNO = 0x02C3;            // read and write, no sharing, open or create
inline constexpr DWORD DAT_DODAJ = 0x029F;                // read and write, all sharing, existing
inline constexpr DWORD DAT_NOVA = 0x0243;                 // read and write, no sharing, new and empty

class RPomDatoteka;

// A seekable stream.
class RDatoteka : public virtual RTokPodatkov {
 public:
  // Origin 0 counts from the start, 1 from the current position, 2 from the
  // end. Returns the new position, all ones on failure.
  virtual std::uint64_t Premakni(std::int64_t odmik, DWORD izhodisce) = 0;
  virtual std::uint64_t Polozaj() = 0;
  virtual T_REZULTAT Zakleni(std::uint64_t odmik, std::uint64_t dolzina);
  virtual T_REZULTAT Odkleni(std::uint64_t odmik, std::uint64_t dolzina);
  // All ones when the size cannot be had.
  virtual std::uint64_t Velikost() = 0;
  // Ends the file at the current position.
  virtual T_REZULTAT NastaviKonec() = 0;
  // Milliseconds on the library's time scale, kNeznanCas when not known.
  virtual std::int64_t CasNastanka();
  virtual std::int64_t CasDostopa();
  virtual std::int64_t CasSpremembe();
  // The file as a memory file, or null: what a dynamic_cast to
  // RPomDatoteka gives, without its walk of the class tree.
  virtual RPomDatoteka* KotPomDatoteka() { return nullptr; }

  // Reads the rest of the file, at most `najvec` bytes, into one block of
  // the exact size (a zero-length block when nothing is left).
  std::uint64_t BeriVse(void** mesto, std::uint64_t najvec) override;
  // Skips by seeking; the end of the file is not tested.
  T_REZULTAT Preskoci(std::uint64_t n) override;
};

// A disk file over a system file handle. Destroying it closes the handle.
class RFizDatoteka : public virtual RDatoteka, public virtual RSisTokPodatkov {
 public:
  RFizDatoteka() = default;
  // Opens with DAT_ODPRI_PO_IMENU; the outcome is left in the status.
  explicit RFizDatoteka(const char16_t* ime);
  ~RFizDatoteka() override;

  // Opens (a file still open is closed first); 0 or the mapped open error.
  T_REZULTAT Odpri(const char16_t* ime, DWORD zastavice);
  // Opens a data file: as Odpri, but only a regular file. A folder, a pipe
  // or a device is NAP_NI_PODPRTO (also the status) before any open, which
  // would wait on a pipe without a writer or read a device without end.
  T_REZULTAT OdpriNavadno(const char16_t* ime, DWORD zastavice);

  std::uint64_t Premakni(std::int64_t odmik, DWORD izhodisce) override;
  std::uint64_t Polozaj() override;
  T_REZULTAT Zakleni(std::uint64_t odmik, std::uint64_t dolzina) override;
  T_REZULTAT Odkleni(std::uint64_t odmik, std::uint64_t dolzina) override;
  std::uint64_t Velikost() override;
  T_REZULTAT NastaviKonec() override;
  std::int64_t CasNastanka() override;
  std::int64_t CasDostopa() override;
  std::int64_t CasSpremembe() override;

 private:
  // Which: 0 creation, 1 last access, 2 last write.
  std::int64_t Cas(int katerega);
};

// A 512-byte read and write window in front of another file, which it
// neither owns nor deletes. Seeking moves only the window's own position;
// the file is touched when the window must be loaded or written back.
class RMedpomnilnik : public virtual RDatoteka {
 public:
  static constexpr std::uint64_t kVelikostOkna = 512;

  RMedpomnilnik() = default;
  ~RMedpomnilnik() override;
  RMedpomnilnik(const RMedpomnilnik&) = delete;
  RMedpomnilnik& operator=(const RMedpomnilnik&) = delete;

  // Allocates the window and attaches the file (a file attached before is
  // detached first); returns the file's status.
  virtual T_REZULTAT Pripni(RDatoteka* datoteka);
  // Writes the window back, frees it and leaves the file at the current
  // position; returns the file. The status is the write-back's error when
  // that failed, else 0.
  virtual RDatoteka* Odpni();

  std::uint64_t Beri(void* cilj, std::uint64_t n) override;
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override;
  T_REZULTAT Zapri() override;
  T_REZULTAT Izprazni() override;
  std::uint64_t Premakni(std::int64_t odmik, DWORD izhodisce) override;
  std::uint64_t Polozaj() override;
  T_REZULTAT Zakleni(std::uint64_t odmik, std::uint64_t dolzina) override;
  T_REZULTAT Odkleni(std::uint64_t odmik, std::uint64_t dolzina) override;
  std::uint64_t Velikost() override;
  T_REZULTAT NastaviKonec() override;
  std::int64_t CasNastanka() override;
  std::int64_t CasDostopa() override;
  std::int64_t CasSpremembe() override;

  RDatoteka* Podlaga() const { return m_Datoteka; }

 protected:
  // Writes a dirty, non-empty window back where it belongs. A failure keeps
  // the window dirty and returns the error (also left in the status).
  T_REZULTAT ZapisiOkno();
  // Writes back, then fills the window from position p. *branje receives
  // the file's status after its read. Negative only when the write-back or
  // the move failed.
  T_REZULTAT NaloziOkno(std::uint64_t p, T_REZULTAT* branje);
  // Moves the file to p; 0, or the error when it did not get there.
  T_REZULTAT PremakniDatoteko(std::uint64_t p);
  void IzprazniOkno();

  RDatoteka* m_Datoteka = nullptr;
  BYTE* m_Okno = nullptr;
  std::uint64_t m_Napolnjenost = 0;
  std::uint64_t m_Kapaciteta = 0;
  BYTE m_Umazano = 0;
  std::uint64_t m_PolozajOkna = 0;
  std::uint64_t m_Polozaj = 0;
};

// The buffered disk file: a window over a disk file of its own, attached
// for the object's whole life. Its users open the member (Datoteka().Odpri)
// and read through the window; Zapri closes the member and keeps the window
// for the next file.
class RMedFizDatoteka : public virtual RMedpomnilnik {
 public:
  RMedFizDatoteka();
  // The member opens with DAT_ODPRI_PO_IMENU; a failed open shows as the
  // status after construction.
  explicit RMedFizDatoteka(const char16_t* ime);
  ~RMedFizDatoteka() override;

  // Writes the window back and always empties it, then closes the member.
  // Returns the write-back's error when that failed, else the close result.
  T_REZULTAT Zapri() override;

  RFizDatoteka& Datoteka() { return m_Fiz; }

 private:
  RFizDatoteka m_Fiz;
};

// A file in one memory block: its own, growing in 64 KB steps, or a
// caller's block of fixed size.
class RPomDatoteka : public virtual RDatoteka {
 public:
  static constexpr std::uint64_t kKorakRasti = 65536;

  RPomDatoteka() = default;
  ~RPomDatoteka() override;
  RPomDatoteka(const RPomDatoteka&) = delete;
  RPomDatoteka& operator=(const RPomDatoteka&) = delete;

  // Uses the caller's block of n bytes as the content (the file never frees
  // or grows it); a block of the file's own is freed first.
  T_REZULTAT Pripni(void* blok, std::uint64_t n);
  // Makes room for n bytes; 0, NAP_FIKSNI_BLOK or ZOSN_E_POMNILNIK.
  T_REZULTAT Rezerviraj(std::uint64_t n);

  std::uint64_t Beri(void* cilj, std::uint64_t n) override;
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override;
  T_REZULTAT Zapri() override;
  T_REZULTAT Izprazni() override;
  std::uint64_t Premakni(std::int64_t odmik, DWORD izhodisce) override;
  std::uint64_t Polozaj() override { return m_Polozaj; }
  std::uint64_t Velikost() override { return m_Velikost; }
  T_REZULTAT NastaviKonec() override;

  RPomDatoteka* KotPomDatoteka() override { return this; }
  const BYTE* Blok() const { return m_Blok; }
  std::uint64_t Kapaciteta() const { return m_Kapaciteta; }
  bool JeRastoc() const { return m_Rastoc != 0; }

 private:
  // Fills the bytes between the size and `doKonca` with zeros.
  void ZapolniVrzel(std::uint64_t doKonca);

  BYTE* m_Blok = nullptr;
  BYTE m_Rastoc = 1;
  std::uint64_t m_Polozaj = 0;
  std::uint64_t m_Velikost = 0;
  std::uint64_t m_Kapaciteta = 0;
};

// A search of a folder for the files whose names match a pattern ("*" and
// "?" in the last part). Closes its search when destroyed.
class RIskanjeDatotek {
 public:
  RIskanjeDatotek() = default;
  RIskanjeDatotek(const RIskanjeDatotek&) = delete;
  RIskanjeDatotek& operator=(const RIskanjeDatotek&) = delete;
  ~RIskanjeDatotek() { Zapri(); }

  // Starts a search (closing one still open) and fills the first match: 0,
  // NAP_NI_DATOTEKE when nothing matches, NAP_NI_POTI for a missing folder,
  // else the mapped error with the default NAP_ODPIRANJE.
  T_REZULTAT Zacni(const char16_t* vzorec, plat::FIND_DATA* najdeno);
  // The next match: 0, or NAP_KONEC_PODATKOV after the last.
  T_REZULTAT Naslednja(plat::FIND_DATA* najdeno);
  // Ends the search: 1 when none is open, 0 when closed, else the mapped
  // error with the default NAP_ZAPIRANJE (the search then stays open).
  T_REZULTAT Zapri();

  bool ImaRocaj() const { return m_Rocaj != nullptr && m_Rocaj != INVALID_HANDLE_VALUE; }

 private:
  HANDLE m_Rocaj = INVALID_HANDLE_VALUE;
};
