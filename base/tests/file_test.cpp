/*
 * Tests the library's file layer: the disk file RFizDatoteka, the memory file RPomDatoteka, the
 * buffered window RMedpomnilnik and its disk-backed form RMedFizDatoteka, folder search with
 * RIskanjeDatotek, and file-name pattern matching. Each DatotekaTest case works in a fresh
 * temporary folder made in SetUp and removed in TearDown. TearDown also clears any faults armed
 * through plat::test, so a fault that was never consumed does not reach the next case.
 * StetaDatoteka wraps the disk file and records every read's requested and delivered count and the
 * number of writes, which lets the buffered tests see when the window is loaded and written back.
 * Each seek, write, read or allocation fault is armed just before the call it is meant to hit.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <initializer_list>

#include <gtest/gtest.h>

#include "base/block.h"
#include "base/file.h"
#include "base/system.h"
#include "platform/fault_injection.h"
#include "platform/file.h"
#include "platform/heap.h"
#include "platform/last_error.h"
#include "platform/utf8.h"

namespace {

// Letters whose pattern shifts every 26 bytes and repeats only every 130, so misplaced bytes show
// up in comparisons; for example i = 27 gives 'a' + 1 + 1 = 'c'.
std::string Zaporedje(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26 + (i / 26) % 5);
  return s;
}

// A disk file that counts the reads and writes that reach it.
class StetaDatoteka : public RFizDatoteka {
 public:
  // Records the bytes actually read in branja and the requested count in zahteve, in call order,
  // and passes the base result through unchanged.
  std::uint64_t Beri(void* cilj, std::uint64_t n) override {
    const std::uint64_t prebrano = RFizDatoteka::Beri(cilj, n);
    branja.push_back(prebrano);
    zahteve.push_back(n);
    return prebrano;
  }
  // Counts each write call that reaches the disk file, whatever its size.
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override {
    ++pisanja;
    return RFizDatoteka::Pisi(izvor, n);
  }
  // Public so that tests can inspect and clear the records between steps.
  std::vector<std::uint64_t> branja, zahteve;
  int pisanja = 0;
};

class DatotekaTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place, so vzorec then holds the created folder's path; a fatal
  // failure here stops the test before its body runs.
  void SetUp() override {
    char vzorec[] = "/tmp/lyr_dat_XXXXXX";
    ASSERT_NE(::mkdtemp(vzorec), nullptr);
    mapa_ = vzorec;
  }
  // Faults are cleared first so that removing the folder runs without an armed fault.
  void TearDown() override {
    plat::test::ClearFaults();
    std::filesystem::remove_all(mapa_);
  }

  std::string Pot(const std::string& ime) const { return mapa_ + "/" + ime; }
  // The library's file calls take UTF-16 names, so paths are converted here.
  std::u16string Ime(const std::string& ime) const { return plat::Utf16FromUtf8(Pot(ime)); }
  // Writes through std::ofstream, not the library, so expected contents come from independent I/O;
  // the temporary stream is flushed and closed at the end of the statement.
  void Zapisi(const std::string& ime, const std::string& vsebina) const {
    std::ofstream(Pot(ime), std::ios::binary) << vsebina;
  }
  // Reads the whole file back; a missing file yields an empty string.
  std::string Preberi(const std::string& ime) const {
    std::ifstream in(Pot(ime), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string mapa_;
};

// ---- disk file ------------------------------------------------------------

TEST_F(DatotekaTest, OpenFlagsMapOntoDispositionsAndPosition) {
  // One open per row: the name, the open flags, the expected status, the position right after
  // opening and the content once closed.
  struct Primer {
    const char* ime;
    DWORD zastavice;
    T_REZULTAT stanje;
    std::uint64_t polozaj;
    const char* vsebina;  // afterwards; null when the file must not exist
  } primeri[] = {
      {"obstaja", DAT_NOVA, REZ_V_REDU, 0, ""},                           // always new and empty
      {"obstaja", DAT_IZKLJUCNO, REZ_V_REDU, 0, "0123456789"},            // open or create: kept
      {"nova", DAT_IZKLJUCNO, REZ_V_REDU, 0, ""},                         // open or create: created
      {"ni", DAT_DODAJ, NAP_NI_DATOTEKE, 0, nullptr},                     // existing only
      {"ni", DAT_ODPRI_PO_IMENU, NAP_NI_DATOTEKE, 0, nullptr},
      {"obstaja", DAT_BERI_ZAPOREDNO | DAT_NA_KONEC, REZ_V_REDU, 10, "0123456789"},
      {"ni/ni", DAT_NOVA, NAP_NI_POTI, 0, nullptr},
  };
  // Each row first rewrites "obstaja" with ten digits and removes "nova", so a row that truncates
  // or creates a file does not affect the next one.
  for (const Primer& p : primeri) {
    SCOPED_TRACE(std::string(p.ime) + " " + std::to_string(p.zastavice));
    Zapisi("obstaja", "0123456789");
    std::filesystem::remove(Pot("nova"));
    RFizDatoteka d;
    // Odpri returns the status and also stores it, so both must agree.
    EXPECT_EQ(d.Odpri(Ime(p.ime).c_str(), p.zastavice), p.stanje);
    EXPECT_EQ(d.Stanje(), p.stanje);
    EXPECT_EQ(d.ImaRocaj(), p.stanje == REZ_V_REDU);
    if (d.ImaRocaj()) {
      EXPECT_EQ(d.Polozaj(), p.polozaj);
      d.Zapri();
    }
    // Failing rows must not create the file; "ni/ni" fails with NAP_NI_POTI because the folder
    // "ni" does not exist.
    EXPECT_EQ(std::filesystem::exists(Pot(p.ime)), p.vsebina != nullptr);
    if (p.vsebina) {
      EXPECT_EQ(Preberi(p.ime), p.vsebina);
    }
  }
}

TEST_F(DatotekaTest, DiskFileReadsWritesSeeksAndEnds) {
  RFizDatoteka d;
  ASSERT_EQ(d.Odpri(Ime("f").c_str(), DAT_NOVA), REZ_V_REDU);
  EXPECT_EQ(d.Pisi("0123456789", 10), 10u);
  EXPECT_EQ(d.Velikost(), 10u);
  // Origin 2 counts from the end: 10 - 4 = 6, and the new position is returned.
  EXPECT_EQ(d.Premakni(-4, 2), 6u);
  char buf[8] = {};
  // Only 4 bytes remain after position 6, so a request for 8 returns 4.
  EXPECT_EQ(d.Beri(buf, 8), 4u);
  EXPECT_EQ(std::string(buf, 4), "6789");
  // A read at the end returns 0 and sets the end-of-data status.
  EXPECT_EQ(d.Beri(buf, 8), 0u);
  EXPECT_EQ(d.Stanje(), ZOSN_E_KONECPODATKOV);

  // Origin 3 is refused and the position stays.
  EXPECT_EQ(d.Premakni(2, 3), kNeveljavenPolozaj);
  EXPECT_EQ(d.Stanje(), NAP_PREMIK);
  EXPECT_EQ(d.Polozaj(), 10u);
  // Origin 1 counts from the current position: 10 - 11 would fall before the start, so it is
  // refused and the position stays at 10.
  EXPECT_EQ(d.Premakni(-11, 1), kNeveljavenPolozaj);
  EXPECT_EQ(d.Polozaj(), 10u);

  // Skipping seeks, past the end as well.
  EXPECT_EQ(d.Preskoci(5), REZ_V_REDU);
  EXPECT_EQ(d.Polozaj(), 15u);
  EXPECT_EQ(d.Premakni(3, 0), 3u);
  // Truncates at the current position 3; after closing, the disk holds "012".
  EXPECT_EQ(d.NastaviKonec(), REZ_V_REDU);
  EXPECT_EQ(d.Velikost(), 3u);
  EXPECT_EQ(d.Zapri(), REZ_V_REDU);
  EXPECT_EQ(Preberi("f"), "012");

  // Without a handle.
  EXPECT_EQ(d.Premakni(1, 0), 0u);
  EXPECT_EQ(d.Stanje(), NAP_NEVELJAVEN_ROCAJ);
  EXPECT_EQ(d.Polozaj(), 0u);
  EXPECT_EQ(d.Velikost(), kNeveljavenPolozaj);
  EXPECT_EQ(d.NastaviKonec(), NAP_KONEC_DATOTEKE);
  EXPECT_EQ(d.Zakleni(0, 1), NAP_ZAKLEPANJE);
  EXPECT_EQ(d.Odkleni(0, 1), NAP_ODKLEPANJE);
  EXPECT_EQ(d.CasSpremembe(), kNeznanCas);
  // The handle was already closed, so there is nothing to do.
  EXPECT_EQ(d.Zapri(), REZ_NI_DELA);

  // Ending a file opened for reading fails without mapping.
  ASSERT_EQ(d.Odpri(Ime("f").c_str(), DAT_BERI_ZAPOREDNO), REZ_V_REDU);
  EXPECT_EQ(d.NastaviKonec(), NAP_KONEC_DATOTEKE);
  // A file opened only for reading accepts no bytes and reports NAP_DOSTOP.
  EXPECT_EQ(d.Pisi("x", 1), 0u);
  EXPECT_EQ(d.Stanje(), NAP_DOSTOP);
}

TEST_F(DatotekaTest, DiskFileTimesAreOnTheLibraryScale) {
  RFizDatoteka d;
  ASSERT_EQ(d.Odpri(Ime("f").c_str(), DAT_NOVA), REZ_V_REDU);
  d.Pisi("x", 1);
  // The file times and TrenutniCas share one scale, so a file just written must lie within 60000
  // units of the current time.
  const std::int64_t zdaj = TrenutniCas();
  EXPECT_LT(std::llabs(d.CasSpremembe() - zdaj), 60000);
  EXPECT_LT(std::llabs(d.CasDostopa() - zdaj), 60000);
  // The creation time may be unknown on this platform, so it is checked only when known.
  const std::int64_t nastanek = d.CasNastanka();
  if (nastanek != kNeznanCas) {
    EXPECT_LT(std::llabs(nastanek - zdaj), 60000);
  }
  // The time queries leave the status alone.
  d.Beri(nullptr, 0);
  // Origin 3 sets NAP_PREMIK, so the following time query can be seen to leave that status in
  // place.
  d.Premakni(0, 3);
  d.CasSpremembe();
  EXPECT_EQ(d.Stanje(), NAP_PREMIK);
}

TEST_F(DatotekaTest, SecondOpenConflictsByShareModeAndLocks) {
  Zapisi("f", std::string(100, 'x'));
  // Constructing with a name opens the file and records the outcome in Stanje.
  RFizDatoteka bralec(Ime("f").c_str());
  ASSERT_EQ(bralec.Stanje(), REZ_V_REDU);

  // The lexicon being read cannot be opened to append to it.
  RFizDatoteka dodajalec;
  // While a reader holds the file, an open for appending is refused with NAP_SOUPORABA, but a
  // second reader is allowed.
  EXPECT_EQ(dodajalec.Odpri(Ime("f").c_str(), DAT_DODAJ), NAP_SOUPORABA);
  RFizDatoteka drugi;
  EXPECT_EQ(drugi.Odpri(Ime("f").c_str(), DAT_BERI_ZAPOREDNO), REZ_V_REDU);

  // Byte ranges read as offset and length: drugi's 5..14 overlaps bralec's 0..9 and is refused,
  // the adjacent 10..19 is granted, drugi cannot unlock a range it does not hold, and once bralec
  // unlocks, 0..4 becomes free.
  EXPECT_EQ(bralec.Zakleni(0, 10), REZ_V_REDU);
  EXPECT_EQ(drugi.Zakleni(5, 10), NAP_ZAKLEPANJE);
  EXPECT_EQ(drugi.Zakleni(10, 10), REZ_V_REDU);
  EXPECT_EQ(drugi.Odkleni(0, 10), NAP_ODKLEPANJE);
  EXPECT_EQ(bralec.Odkleni(0, 10), REZ_V_REDU);
  EXPECT_EQ(drugi.Zakleni(0, 5), REZ_V_REDU);
  bralec.Zapri();
  drugi.Zapri();

  // The user dictionary's exclusive open keeps everyone else out.
  RFizDatoteka izkljucni;
  // While the exclusive open holds the file, even a plain reader is refused; once it closes, the
  // reader gets in.
  ASSERT_EQ(izkljucni.Odpri(Ime("f").c_str(), DAT_IZKLJUCNO), REZ_V_REDU);
  EXPECT_EQ(bralec.Odpri(Ime("f").c_str(), DAT_BERI_ZAPOREDNO), NAP_SOUPORABA);
  izkljucni.Zapri();
  EXPECT_EQ(bralec.Odpri(Ime("f").c_str(), DAT_BERI_ZAPOREDNO), REZ_V_REDU);
}

// ---- RDatoteka::BeriVse ---------------------------------------------------

TEST_F(DatotekaTest, BeriVseReadsTheRestIntoAnExactBlock) {
  Zapisi("f", Zaporedje(300));
  RFizDatoteka d(Ime("f").c_str());
  // From 100 in a 300-byte file, 200 bytes remain; the limit of 1000 is larger, so exactly 200 are
  // read into a block whose heap size is 200.
  d.Premakni(100, 0);
  void* blok = nullptr;
  EXPECT_EQ(d.BeriVse(&blok, 1000), 200u);
  ASSERT_NE(blok, nullptr);
  EXPECT_EQ(plat::HeapSize(DajKopico(), blok), 200u);
  EXPECT_EQ(std::string(static_cast<char*>(blok), 200), Zaporedje(300).substr(100));
  SprostiBlok(blok);

  // At the end: a zero-length block and the status as it was.
  d.Beri(nullptr, 0);
  char c;
  d.Beri(&c, 1);
  ASSERT_EQ(d.Stanje(), ZOSN_E_KONECPODATKOV);
  // At the end, BeriVse still returns a non-null block, of size zero.
  EXPECT_EQ(d.BeriVse(&blok, 1000), 0u);
  ASSERT_NE(blok, nullptr);
  EXPECT_EQ(plat::HeapSize(DajKopico(), blok), 0u);
  EXPECT_EQ(d.Stanje(), ZOSN_E_KONECPODATKOV);
  SprostiBlok(blok);

  // Past the end the difference would be huge: nothing is read.
  d.Premakni(5000, 0);
  EXPECT_EQ(d.BeriVse(&blok, UINT64_MAX), 0u);
  EXPECT_EQ(d.Stanje(), REZ_V_REDU);
  ASSERT_NE(blok, nullptr);
  EXPECT_EQ(plat::HeapSize(DajKopico(), blok), 0u);
  SprostiBlok(blok);

  // A size that cannot be had reads nothing either.
  d.Zapri();
  // After closing, the size query fails, so BeriVse returns 0 with a negative status.
  EXPECT_EQ(d.BeriVse(&blok, UINT64_MAX), 0u);
  EXPECT_LT(d.Stanje(), 0);
  SprostiBlok(blok);

  RPomDatoteka m;
  m.Pisi("abc", 3);
  m.Premakni(1, 0);
  // When allocating the block fails, BeriVse returns 0, leaves the pointer null and reports
  // ZOSN_E_POMNILNIK.
  plat::test::FailNextAllocation();
  EXPECT_EQ(m.BeriVse(&blok, 10), 0u);
  EXPECT_EQ(blok, nullptr);
  EXPECT_EQ(m.Stanje(), ZOSN_E_POMNILNIK);
}

// KotPomDatoteka answers as a dynamic_cast to RPomDatoteka would, for
// every kind of file and one derived from a memory file.
TEST_F(DatotekaTest, KotPomDatotekaAnswersAsTheCast) {
  // A local class derived from a memory file checks that derived classes are recognised as well.
  class IzvedenaPom : public RPomDatoteka {};
  RFizDatoteka fiz;
  StetaDatoteka steta;
  RMedFizDatoteka med;
  RPomDatoteka pom;
  IzvedenaPom izvedena;
  for (RDatoteka* d : std::initializer_list<RDatoteka*>{&fiz, &steta, &med, &pom, &izvedena}) {
    EXPECT_EQ(d->KotPomDatoteka(), dynamic_cast<RPomDatoteka*>(d));
  }
  EXPECT_EQ(pom.KotPomDatoteka(), &pom);
  EXPECT_EQ(fiz.KotPomDatoteka(), nullptr);
}

// ---- buffered file --------------------------------------------------------

TEST_F(DatotekaTest, SmallReadsLoadTheWindowOncePer512Bytes) {
  // 1000 bytes in 4-byte reads take 250 reads with data plus one at the end that returns 0, hence
  // 251; a 512-byte window loads 512 bytes, then 488, then finds nothing.
  const std::string vsebina = Zaporedje(1000);
  Zapisi("f", vsebina);
  StetaDatoteka d;
  ASSERT_EQ(d.Odpri(Ime("f").c_str(), DAT_BERI_ZAPOREDNO), REZ_V_REDU);
  RMedpomnilnik m;
  ASSERT_EQ(m.Pripni(&d), REZ_V_REDU);
  std::string prebrano;
  int kosov = 0;
  for (;;) {
    char buf[4];
    const std::uint64_t n = m.Beri(buf, 4);
    ++kosov;
    prebrano.append(buf, n);
    // The loop stops on the first negative status, and that last read must deliver nothing.
    if (m.Stanje() < 0) {
      EXPECT_EQ(n, 0u);
      break;
    }
  }
  EXPECT_EQ(kosov, 251);
  EXPECT_EQ(m.Stanje(), ZOSN_E_KONECPODATKOV);
  EXPECT_EQ(prebrano, vsebina);
  // Two loads and one more attempt at the end.
  EXPECT_EQ(d.branja, (std::vector<std::uint64_t>{512, 488, 0}));

  // A read larger than the window goes straight to the file.
  d.branja.clear();
  // A 600-byte read exceeds the 512-byte window, so one disk read of exactly 600 bytes serves it.
  m.Premakni(100, 0);
  std::string velik(600, '\0');
  EXPECT_EQ(m.Beri(velik.data(), 600), 600u);
  EXPECT_EQ(velik, vsebina.substr(100, 600));
  EXPECT_EQ(d.zahteve.back(), 600u);
  EXPECT_EQ(d.branja.size(), 1u);
  m.Premakni(100, 0);
  char c;
  m.Beri(&c, 1);  // the window was given up: this loads it again
  EXPECT_EQ(d.branja.size(), 2u);

  // Skipping on a buffered file only moves its position and returns the
  // status left before.
  m.Premakni(0, 2);
  m.Beri(&c, 1);
  EXPECT_EQ(m.Preskoci(10), ZOSN_E_KONECPODATKOV);
  EXPECT_EQ(m.Polozaj(), 1010u);
  EXPECT_EQ(m.Premakni(7, 3), kNeveljavenPolozaj);
  EXPECT_EQ(m.Polozaj(), 1010u);
}

TEST_F(DatotekaTest, WrittenBytesAreReadBackFromTheDirtyWindow) {
  const std::string vsebina = Zaporedje(1000);
  Zapisi("f", vsebina);
  StetaDatoteka d;
  // DAT_DODAJ opens the existing file for writing, and the reads below show that reading is
  // allowed too.
  ASSERT_EQ(d.Odpri(Ime("f").c_str(), DAT_DODAJ), REZ_V_REDU);
  RMedpomnilnik m;
  m.Pripni(&d);
  char buf[20];
  m.Beri(buf, 4);  // loads bytes 0 to 511
  m.Premakni(100, 0);
  // Position 100 lies inside the window loaded by the read above, so the bytes stay in the window:
  // pisanja is still 0 and the disk content is unchanged.
  EXPECT_EQ(m.Pisi("ABCDEFGHIJ", 10), 10u);
  m.Premakni(96, 0);
  EXPECT_EQ(m.Beri(buf, 20), 20u);
  // Bytes 96..115 come from the window: 96..99 unchanged, 100..109 written, 110..115 unchanged.
  EXPECT_EQ(std::string(buf, 20), vsebina.substr(96, 4) + "ABCDEFGHIJ" + vsebina.substr(110, 6));
  EXPECT_EQ(d.pisanja, 0);
  EXPECT_EQ(Preberi("f"), vsebina);  // not written back yet

  EXPECT_EQ(m.Izprazni(), REZ_V_REDU);
  std::string pricakovano = vsebina;
  pricakovano.replace(100, 10, "ABCDEFGHIJ");
  EXPECT_EQ(Preberi("f"), pricakovano);

  // Past the end: nothing to read, and a write there leaves a hole of zeros.
  m.Premakni(2000, 0);
  // At 2000 in a 1000-byte file, a read finds nothing.
  EXPECT_EQ(m.Beri(buf, 4), 0u);
  EXPECT_EQ(m.Stanje(), ZOSN_E_KONECPODATKOV);
  EXPECT_EQ(m.Velikost(), 1000u);
  // The buffered size already counts the write (2000 + 10 = 2010) while the disk file stays at
  // 1000 until Izprazni; the 1000 bytes between become zeros.
  EXPECT_EQ(m.Pisi("0123456789", 10), 10u);
  EXPECT_EQ(m.Velikost(), 2010u);  // counted before it is written back
  EXPECT_EQ(d.Velikost(), 1000u);
  EXPECT_EQ(m.Izprazni(), REZ_V_REDU);
  EXPECT_EQ(d.Velikost(), 2010u);
  pricakovano += std::string(1000, '\0') + "0123456789";
  EXPECT_EQ(Preberi("f"), pricakovano);

  // Ending the file cuts the window as well.
  m.Premakni(2005, 0);
  // "xy" at 2005 sits in the window; truncating at 2003 must drop the window's bytes past 2003, or
  // the flush would lengthen the file again.
  m.Pisi("xy", 2);
  m.Premakni(2003, 0);
  EXPECT_EQ(m.NastaviKonec(), REZ_V_REDU);
  EXPECT_EQ(m.Velikost(), 2003u);
  m.Izprazni();
  EXPECT_EQ(Preberi("f"), pricakovano.substr(0, 2003));

  // Detaching writes back and leaves the file at the current position.
  m.Premakni(1, 0);
  m.Pisi("Z", 1);
  EXPECT_EQ(m.Odpni(), &d);
  EXPECT_EQ(m.Stanje(), REZ_V_REDU);
  EXPECT_EQ(d.Polozaj(), 2u);
  EXPECT_EQ(Preberi("f")[1], 'Z');
  EXPECT_EQ(m.Zapri(), REZ_NI_DELA);
  EXPECT_EQ(m.Stanje(), REZ_NI_DELA);
}

TEST_F(DatotekaTest, WritesOfAnySizeLandWhereTheyBelong) {
  // Writes of mixed sizes through the window, at scattered positions,
  // against the same writes on a plain string.
  Zapisi("f", "");
  // Writes of 600, 513, 1200 and 512 bytes exceed or fill the 512-byte window while the others fit
  // it; positions such as 511 and 1024 sit on window edges and several writes overlap earlier
  // ones.
  RMedFizDatoteka m;
  ASSERT_EQ(m.Datoteka().Odpri(Ime("f").c_str(), DAT_IZKLJUCNO), REZ_V_REDU);
  std::string vzor;
  const std::uint64_t polozaji[] = {0, 700, 300, 511, 1500, 5, 1024, 2500, 1000};
  const std::uint64_t dolzine[] = {50, 600, 10, 2, 513, 1200, 1, 40, 512};
  for (std::size_t i = 0; i < std::size(polozaji); ++i) {
    // Each piece is dolzine[i] bytes from offset i of Zaporedje, so pieces differ; for i = 1,
    // Zaporedje(601).substr(1) gives 600 bytes.
    const std::string kos = Zaporedje(dolzine[i] + i).substr(i);
    // Zero-filling the gap mirrors the hole a write past the end leaves in the file.
    if (vzor.size() < polozaji[i] + kos.size()) vzor.resize(polozaji[i] + kos.size(), '\0');
    vzor.replace(polozaji[i], kos.size(), kos);
    m.Premakni(static_cast<std::int64_t>(polozaji[i]), 0);
    EXPECT_EQ(m.Pisi(kos.data(), kos.size()), kos.size());
    EXPECT_EQ(m.Velikost(), vzor.size());
  }
  m.Premakni(0, 0);
  std::string nazaj(vzor.size() + 10, '\0');
  // Records of one byte; asking for 10 more than the size returns exactly the size.
  EXPECT_EQ(m.BeriZapise(nazaj.data(), 1, nazaj.size()), vzor.size());
  nazaj.resize(vzor.size());
  EXPECT_EQ(nazaj, vzor);
  // Closing writes back whatever the window still holds, so the disk matches the model string.
  EXPECT_EQ(m.Zapri(), REZ_V_REDU);
  EXPECT_EQ(Preberi("f"), vzor);
}

TEST_F(DatotekaTest, BufferedDiskFileOnAMissingFileCanBeOpenedLater) {
  // The missing file leaves the status at NAP_NI_DATOTEKE, but the object stays usable.
  RMedFizDatoteka m(Ime("f").c_str());
  EXPECT_EQ(m.Stanje(), NAP_NI_DATOTEKE);
  char buf[4];
  // Reading a file that is not open is an error, not the end of the data.
  EXPECT_EQ(m.Beri(buf, 4), 0u);
  EXPECT_EQ(m.Stanje(), NAP_NEVELJAVEN_ROCAJ);
  EXPECT_EQ(m.CasSpremembe(), kNeznanCas);

  Zapisi("f", "abcdef");
  // Datoteka() exposes the owned disk file; opening it later makes the buffered file work.
  ASSERT_EQ(m.Datoteka().Odpri(Ime("f").c_str(), DAT_BERI_ZAPOREDNO), REZ_V_REDU);
  EXPECT_EQ(m.Beri(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  EXPECT_EQ(m.Velikost(), 6u);
  EXPECT_NE(m.CasSpremembe(), kNeznanCas);
  // Closing resets the position to 0; a second close has nothing to do.
  EXPECT_EQ(m.Zapri(), REZ_V_REDU);
  EXPECT_EQ(m.Polozaj(), 0u);
  EXPECT_EQ(m.Zapri(), REZ_NI_DELA);

  // With nothing attached, every call fails with the value shown.
  RMedpomnilnik prazen;
  EXPECT_EQ(prazen.Zapri(), REZ_NI_DELA);
  EXPECT_EQ(prazen.Beri(buf, 4), 0u);
  EXPECT_EQ(prazen.Pisi(buf, 4), 0u);
  EXPECT_EQ(prazen.Velikost(), kNeveljavenPolozaj);
  EXPECT_EQ(prazen.Premakni(0, 0), kNeveljavenPolozaj);
  EXPECT_EQ(prazen.Izprazni(), NAP_NEVELJAVEN_ROCAJ);
  EXPECT_EQ(prazen.Odpni(), nullptr);

  // With the next allocation failing, Pripni returns ZOSN_E_POMNILNIK and leaves nothing attached.
  plat::test::FailNextAllocation();
  RPomDatoteka pom;
  EXPECT_EQ(prazen.Pripni(&pom), ZOSN_E_POMNILNIK);
  EXPECT_EQ(prazen.Podlaga(), nullptr);
}

// ---- faults of the window -------------------------------------------------

TEST_F(DatotekaTest, FailedMoveKeepsTheWindowDirtyAndWritesNothingAstray) {
  const std::string vsebina = Zaporedje(1000);
  Zapisi("f", vsebina);
  RMedFizDatoteka m;
  ASSERT_EQ(m.Datoteka().Odpri(Ime("f").c_str(), DAT_DODAJ), REZ_V_REDU);
  m.Premakni(100, 0);
  m.Pisi("ABCD", 4);
  // Moving the disk file's own position to 700 means a write-back that skipped its seek would land
  // at 700 and show up in the comparison.
  m.Datoteka().Premakni(700, 0);  // the disk file's own position is elsewhere

  // The flush's seek fails, so Izprazni reports NAP_PREMIK and the disk content is unchanged.
  plat::test::FailNextCall(plat::CallKind::Seek, plat::ERROR_INVALID_FUNCTION);
  EXPECT_EQ(m.Izprazni(), NAP_PREMIK);
  EXPECT_EQ(Preberi("f"), vsebina);

  // The window is still dirty: the next flush puts it in its place.
  EXPECT_EQ(m.Izprazni(), REZ_V_REDU);
  std::string pricakovano = vsebina;
  pricakovano.replace(100, 4, "ABCD");
  EXPECT_EQ(Preberi("f"), pricakovano);

  // A large write, a reload and ending the file check the move as well.
  std::string velik(600, 'Q');
  m.Premakni(300, 0);
  // A 600-byte write bypasses the window and needs its own seek; when that seek fails, no bytes
  // are written.
  plat::test::FailNextCall(plat::CallKind::Seek, plat::ERROR_INVALID_FUNCTION);
  EXPECT_EQ(m.Pisi(velik.data(), 600), 0u);
  EXPECT_EQ(m.Stanje(), NAP_PREMIK);

  char buf[8];
  m.Premakni(900, 0);
  // Reading at 900 needs a reload whose seek fails; a second try then loads the window and reads
  // normally.
  plat::test::FailNextCall(plat::CallKind::Seek, plat::ERROR_INVALID_FUNCTION);
  EXPECT_EQ(m.Beri(buf, 8), 0u);
  EXPECT_EQ(m.Stanje(), NAP_PREMIK);
  EXPECT_EQ(m.Beri(buf, 8), 8u);
  EXPECT_EQ(std::string(buf, 8), vsebina.substr(900, 8));

  m.Premakni(10, 0);
  // With its seek failing, NastaviKonec does not cut the file at 10, and the failed 600-byte write
  // left no bytes either, so the content is still pricakovano.
  plat::test::FailNextCall(plat::CallKind::Seek, plat::ERROR_INVALID_FUNCTION);
  EXPECT_EQ(m.NastaviKonec(), NAP_PREMIK);
  EXPECT_EQ(m.Zapri(), REZ_V_REDU);
  EXPECT_EQ(Preberi("f"), pricakovano);
}

TEST_F(DatotekaTest, ClosingAfterAFailedWriteBackNeverHandsTheWindowOn) {
  Zapisi("a", Zaporedje(100));
  Zapisi("b", "bbbbbbbbbbbbbbbbbbbb");
  RMedFizDatoteka m;
  ASSERT_EQ(m.Datoteka().Odpri(Ime("a").c_str(), DAT_DODAJ), REZ_V_REDU);
  m.Premakni(0, 0);
  m.Pisi("XXXX", 4);
  // The write-back fails with disk full: Zapri reports NAP_DISK_POLN, closes the disk file anyway,
  // and "XXXX" never reaches it.
  plat::test::FailNextCall(plat::CallKind::Write, plat::ERROR_HANDLE_DISK_FULL);
  // The lost bytes are reported, and the member is closed all the same.
  EXPECT_EQ(m.Zapri(), NAP_DISK_POLN);
  EXPECT_EQ(m.Stanje(), NAP_DISK_POLN);
  EXPECT_FALSE(m.Datoteka().ImaRocaj());
  EXPECT_EQ(Preberi("a"), Zaporedje(100));

  // After reopening on another file, reads come from "b" and not from the dropped window of "a";
  // closing then writes nothing into "b".
  ASSERT_EQ(m.Datoteka().Odpri(Ime("b").c_str(), DAT_DODAJ), REZ_V_REDU);
  char buf[8];
  EXPECT_EQ(m.Beri(buf, 8), 8u);
  EXPECT_EQ(std::string(buf, 8), "bbbbbbbb");
  EXPECT_EQ(m.Zapri(), REZ_V_REDU);
  EXPECT_EQ(Preberi("b"), "bbbbbbbbbbbbbbbbbbbb");

  // Detaching reports a lost write-back through the status.
  StetaDatoteka d;
  ASSERT_EQ(d.Odpri(Ime("a").c_str(), DAT_DODAJ), REZ_V_REDU);
  RMedpomnilnik w;
  w.Pripni(&d);
  w.Pisi("YY", 2);
  // The same failed write-back through an attached RMedpomnilnik is also reported by its Zapri.
  plat::test::FailNextCall(plat::CallKind::Write, plat::ERROR_HANDLE_DISK_FULL);
  EXPECT_EQ(w.Zapri(), NAP_DISK_POLN);
  EXPECT_EQ(Preberi("a"), Zaporedje(100));
}

TEST_F(DatotekaTest, ReadErrorOnReloadIsReportedAsAnError) {
  Zapisi("f", Zaporedje(100));
  RMedFizDatoteka m(Ime("f").c_str());
  ASSERT_EQ(m.Stanje(), REZ_V_REDU);
  char buf[4];
  // The next read call fails: Beri returns 0 with NAP_BRANJE rather than end of data, the position
  // stays 0, and a retry loads normally.
  plat::test::FailNextCall(plat::CallKind::Read, 30);  // read fault
  EXPECT_EQ(m.Beri(buf, 4), 0u);
  EXPECT_EQ(m.Stanje(), NAP_BRANJE);
  EXPECT_EQ(m.Polozaj(), 0u);
  EXPECT_EQ(m.Beri(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), Zaporedje(4));
}

TEST_F(DatotekaTest, ReadsOf4GBOrMoreAreShortReadsNotCutCounts) {
  Zapisi("f", "0123456789");
  // A buffer just over 4 GiB is mapped with MAP_NORESERVE, so no memory is reserved for it up
  // front; the test is skipped if no such mapping can be made.
  const std::size_t velikost = (std::size_t{1} << 32) + 4096;
  void* prostor = ::mmap(nullptr, velikost, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (prostor == MAP_FAILED) GTEST_SKIP() << "no address space for a 4 GB buffer";
  const std::uint64_t n = (std::uint64_t{1} << 32) + 4;  // cut to 32 bits it would be 4
  RMedFizDatoteka m(Ime("f").c_str());
  // Both the buffered and the plain disk file must return the file's 10 bytes, not a count cut to
  // 32 bits.
  EXPECT_EQ(m.Beri(prostor, n), 10u);
  EXPECT_EQ(std::memcmp(prostor, "0123456789", 10), 0);
  RFizDatoteka d(Ime("f").c_str());
  EXPECT_EQ(d.Beri(prostor, n), 10u);
  ::munmap(prostor, velikost);
}

// ---- memory file ----------------------------------------------------------

TEST(PomDatoteka, CallersBlockHasAFixedSize) {
  char blok[100];
  std::memset(blok, '.', sizeof blok);
  RPomDatoteka m;
  // The caller's 100-byte block becomes a file of size 100 that cannot grow.
  EXPECT_EQ(m.Pripni(blok, 100), REZ_V_REDU);
  EXPECT_FALSE(m.JeRastoc());
  EXPECT_EQ(m.Velikost(), 100u);
  m.Premakni(95, 0);
  // Ten bytes at 95 would pass the block's end, so the write is refused whole: 0 bytes,
  // NAP_FIKSNI_BLOK, the same position and the block untouched.
  EXPECT_EQ(m.Pisi("0123456789", 10), 0u);
  EXPECT_EQ(m.Stanje(), NAP_FIKSNI_BLOK);
  EXPECT_EQ(m.Polozaj(), 95u);
  EXPECT_EQ(blok[95], '.');

  m.Premakni(50, 0);
  EXPECT_EQ(m.NastaviKonec(), REZ_V_REDU);
  EXPECT_EQ(m.Velikost(), 50u);
  // A size beyond the block is refused, so reads never pass its end.
  m.Premakni(150, 0);
  EXPECT_EQ(m.NastaviKonec(), NAP_FIKSNI_BLOK);
  EXPECT_EQ(m.Velikost(), 50u);
  char buf[10];
  // At 150 in a 50-byte file there is nothing to read; from 45 (end minus 5), a 10-byte read
  // returns 5.
  EXPECT_EQ(m.Beri(buf, 10), 0u);
  EXPECT_EQ(m.Stanje(), ZOSN_E_KONECPODATKOV);
  m.Premakni(-5, 2);
  EXPECT_EQ(m.Beri(buf, 10), 5u);
  EXPECT_EQ(m.Stanje(), REZ_V_REDU);
  // Origin 3 is refused here too; the position stays at 50, where the read above ended.
  EXPECT_EQ(m.Premakni(1, 3), kNeveljavenPolozaj);
  EXPECT_EQ(m.Polozaj(), 50u);

  // A memory file has no locks or creation time, and flushing it has nothing to do.
  EXPECT_EQ(m.Zakleni(0, 1), NAP_ZAKLEPANJE);
  EXPECT_EQ(m.Odkleni(0, 1), NAP_ODKLEPANJE);
  EXPECT_EQ(m.CasNastanka(), kNeznanCas);
  EXPECT_EQ(m.Izprazni(), REZ_V_REDU);
  // Closing drops the caller's block and leaves an empty file that can grow.
  EXPECT_EQ(m.Zapri(), REZ_V_REDU);
  EXPECT_TRUE(m.JeRastoc());
  EXPECT_EQ(m.Velikost(), 0u);
}

TEST(PomDatoteka, OwnBlockGrowsIn64KBStepsAndFailsSafely) {
  RPomDatoteka m;
  // The first byte allocates one 64 KB step, 65536 bytes.
  EXPECT_EQ(m.Pisi("x", 1), 1u);
  EXPECT_EQ(m.Kapaciteta(), 65536u);
  std::string velik(65537, 'y');
  m.Premakni(0, 0);
  // 65537 bytes from position 0 need one step more: 131072.
  EXPECT_EQ(m.Pisi(velik.data(), velik.size()), velik.size());
  EXPECT_EQ(m.Kapaciteta(), 131072u);
  EXPECT_EQ(m.Velikost(), 65537u);

  // Out of memory: nothing changes.
  const BYTE* prej = m.Blok();
  // The write at 200000 needs more room and the allocation fails: no byte is written, and the
  // block, capacity and size stay as they were.
  plat::test::FailNextAllocation();
  m.Premakni(200000, 0);
  EXPECT_EQ(m.Pisi("z", 1), 0u);
  EXPECT_EQ(m.Stanje(), ZOSN_E_POMNILNIK);
  EXPECT_EQ(m.Blok(), prej);
  EXPECT_EQ(m.Kapaciteta(), 131072u);
  EXPECT_EQ(m.Velikost(), 65537u);

  // A position whose sum with the count wraps is refused, never written.
  m.Premakni(-3, 0);
  EXPECT_EQ(m.Pisi("abcdef", 6), 0u);
  EXPECT_EQ(m.Stanje(), ZOSN_E_POMNILNIK);
  EXPECT_EQ(m.Kapaciteta(), 131072u);
  m.Premakni(-3, 0);
  char buf[4];
  // At that position, a read finds no data.
  EXPECT_EQ(m.Beri(buf, 4), 0u);
  EXPECT_EQ(m.Stanje(), ZOSN_E_KONECPODATKOV);
  // Plain TEST has no fixture TearDown, so faults are cleared here.
  plat::test::ClearFaults();
}

TEST(PomDatoteka, BytesSkippedByAWritePastTheEndAreZero) {
  RPomDatoteka m;
  std::string smeti(200, '\xFF');
  m.Pisi(smeti.data(), smeti.size());
  m.Premakni(0, 0);
  m.NastaviKonec();  // size 0; the block still holds the old bytes
  // Writing at 50 after the block was cut to size 0 must zero bytes 0..49, although the block
  // still holds 0xFF there.
  m.Premakni(50, 0);
  EXPECT_EQ(m.Pisi("A", 1), 1u);
  EXPECT_EQ(m.Velikost(), 51u);
  m.Premakni(120, 0);
  // Lengthening to 120 must zero 51..119 as well, so the content is 50 zeros, "A" and 69 zeros.
  EXPECT_EQ(m.NastaviKonec(), REZ_V_REDU);
  EXPECT_EQ(m.Velikost(), 120u);
  std::string vse(120, '?');
  m.Premakni(0, 0);
  EXPECT_EQ(m.Beri(vse.data(), vse.size()), 120u);
  EXPECT_EQ(vse, std::string(50, '\0') + "A" + std::string(69, '\0'));

  // A buffered file over a memory file.
  RMedpomnilnik b;
  // A window over a memory file: the write at 10 is flushed into m, where a direct read finds it
  // after detaching.
  b.Pripni(&m);
  b.Premakni(10, 0);
  b.Pisi("hello", 5);
  EXPECT_EQ(b.Izprazni(), REZ_V_REDU);
  b.Odpni();
  m.Premakni(10, 0);
  char buf[5];
  EXPECT_EQ(m.Beri(buf, 5), 5u);
  EXPECT_EQ(std::string(buf, 5), "hello");
}

}  // namespace

// ---- folder search -----------------------------------------------------------

namespace {

// '*' matches any run, including an empty one, and '?' exactly one character; case is folded only
// for ASCII, so "Č*" does not match "č.txt"; the last row has many stars and no 'b' in the name
// and must still be rejected.
TEST(VzorecDatotek, StarsAndQuestionMarksMatchWithoutAsciiCase) {
  struct Primer {
    const char16_t* vzorec;
    const char16_t* ime;
    bool ujema;
  } primeri[] = {
      {u"*.DIC", u"slo.dic", true},   {u"*.dic", u"slo.dict", false}, {u"?.txt", u"a.txt", true},
      {u"?.txt", u"ab.txt", false},   {u"*", u"", true},              {u"a*b*c", u"axxbyyc", true},
      {u"a*b*c", u"axxbyy", false},   {u"**x", u"x", true},           {u"Č*", u"č.txt", false},
      {u"Č*", u"Čas", true},          {u"*a*a*a*a*b", u"aaaaaaaaaaaaaaaaaaaaaaaa", false},
  };
  for (const auto& p : primeri)
    EXPECT_EQ(plat::MatchesFilePattern(p.vzorec, p.ime), p.ujema)
        << plat::Utf8FromUtf16(p.vzorec) << " / " << plat::Utf8FromUtf16(p.ime);
}

}  // namespace

TEST_F(DatotekaTest, SearchListsTheMatchesAndClosesOnce) {
  Zapisi("SLSL.DIC", "12345");
  Zapisi("slde.dic", "");
  Zapisi("drugo.txt", "");
  // A folder whose name matches is listed as well, flagged as a directory.
  std::filesystem::create_directory(Pot("mapa.dic"));

  RIskanjeDatotek iskanje;
  EXPECT_EQ(iskanje.Zapri(), REZ_NI_DELA);
  plat::FIND_DATA najdeno;
  const std::u16string vzorec = Ime("*.dic");
  // Zacni fills the first match; Naslednja returns REZ_V_REDU for each further match and
  // NAP_KONEC_PODATKOV after the last. "SLSL.DIC" matches "*.dic" because case is ignored.
  ASSERT_EQ(iskanje.Zacni(vzorec.c_str(), &najdeno), REZ_V_REDU);
  std::vector<std::string> imena;
  T_REZULTAT r = REZ_V_REDU;
  for (; r == REZ_V_REDU; r = iskanje.Naslednja(&najdeno)) {
    const std::string ime = plat::Utf8FromUtf16(najdeno.name);
    imena.push_back(ime);
    if (ime == "SLSL.DIC") {
      EXPECT_EQ(najdeno.size, 5u);
    }
    if (ime == "mapa.dic") {
      EXPECT_NE(najdeno.attributes & plat::FILE_ATTRIBUTE_DIRECTORY, 0u);
    }
    EXPECT_NE(najdeno.lastWriteTime, 0u);
  }
  EXPECT_EQ(r, NAP_KONEC_PODATKOV);
  // The listing order is not fixed, so names are sorted; in byte order, uppercase sorts first.
  std::sort(imena.begin(), imena.end());
  EXPECT_EQ(imena, (std::vector<std::string>{"SLSL.DIC", "mapa.dic", "slde.dic"}));

  // Closing releases exactly one handle; a second close has nothing to do, and searching after
  // closing reports NAP_NEVELJAVEN_ROCAJ.
  const std::size_t odprti = plat::OpenHandleCount();
  EXPECT_EQ(iskanje.Zapri(), REZ_V_REDU);
  EXPECT_EQ(plat::OpenHandleCount(), odprti - 1);
  EXPECT_EQ(iskanje.Zapri(), REZ_NI_DELA);
  EXPECT_EQ(iskanje.Naslednja(&najdeno), NAP_NEVELJAVEN_ROCAJ);
}

TEST_F(DatotekaTest, SearchReportsNoMatchMissingFolderAndForeignHandles) {
  RIskanjeDatotek iskanje;
  plat::FIND_DATA najdeno;
  // No match gives NAP_NI_DATOTEKE, a missing folder NAP_NI_POTI and an empty pattern
  // NAP_NEVELJAVEN_PARAMETER; none of them leaves a handle.
  EXPECT_EQ(iskanje.Zacni(Ime("*.nic").c_str(), &najdeno), NAP_NI_DATOTEKE);
  EXPECT_EQ(iskanje.Zacni(Ime("ni/*.dic").c_str(), &najdeno), NAP_NI_POTI);
  EXPECT_EQ(iskanje.Zacni(u"", &najdeno), NAP_NEVELJAVEN_PARAMETER);
  EXPECT_FALSE(iskanje.ImaRocaj());

  // A file handle is no search: FindClose refuses it and leaves it open.
  Zapisi("a.txt", "x");
  HANDLE datoteka = plat::CreateFile(Ime("a.txt").c_str(), plat::GENERIC_READ, 0, nullptr,
                                     plat::OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(datoteka, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(plat::FindClose(datoteka));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_HANDLE);
  EXPECT_TRUE(plat::CloseHandle(datoteka));
}
