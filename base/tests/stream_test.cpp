#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/block.h"
#include "base/stream.h"
#include "platform/fault_injection.h"
#include "platform/file.h"
#include "platform/handles.h"
#include "platform/heap.h"

namespace {

// A stream over a byte vector that serves at most `kos` bytes per read and
// counts the calls it gets.
class VektorskiTok : public RTokPodatkov {
 public:
  explicit VektorskiTok(std::string podatki = {}, std::uint64_t kos = UINT64_MAX)
      : podatki_(std::move(podatki)), kos_(kos) {}

  std::uint64_t Beri(void* cilj, std::uint64_t n) override {
    ++branj;
    n = std::min({n, kos_, podatki_.size() - polozaj_});
    if (n) std::memcpy(cilj, podatki_.data() + polozaj_, n);
    polozaj_ += n;
    m_Stanje = n ? REZ_V_REDU : ZOSN_E_KONECPODATKOV;
    return n;
  }
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override {
    ++pisanj;
    const std::uint64_t sprejme = std::min(n, omejitevPisanja);
    zapisano.append(static_cast<const char*>(izvor), sprejme);
    omejitevPisanja -= sprejme;
    m_Stanje = sprejme == n ? REZ_V_REDU : NAP_DISK_POLN;
    return sprejme;
  }
  T_REZULTAT Izprazni() override {
    ++praznjenj;
    return m_Stanje = REZ_V_REDU;
  }
  T_REZULTAT Zapri() override {
    ++zapiranj;
    return m_Stanje = REZ_V_REDU;
  }

  std::string zapisano;
  std::uint64_t omejitevPisanja = UINT64_MAX;
  int branj = 0, pisanj = 0, praznjenj = 0, zapiranj = 0;

 private:
  std::string podatki_;
  std::uint64_t polozaj_ = 0;
  std::uint64_t kos_;
};

std::string Zaporedje(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

class TokTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearFaults(); }
};

TEST_F(TokTest, BeriZapiseReturnsWholeRecordsAcrossShortReads) {
  VektorskiTok tok(Zaporedje(10), 3);
  char buf[12];
  EXPECT_EQ(tok.BeriZapise(buf, 4, 3), 2u);
  EXPECT_EQ(tok.Stanje(), ZOSN_E_KONECPODATKOV);
  EXPECT_EQ(std::string(buf, 10), Zaporedje(10));

  VektorskiTok drug(Zaporedje(4));
  EXPECT_EQ(drug.BeriZapise(buf, 4, 0), 0u);
  EXPECT_EQ(drug.branj, 0);
  EXPECT_EQ(drug.Stanje(), REZ_V_REDU);
}

TEST_F(TokTest, PreskociBlokReadsALittleEndianLength) {
  std::string podatki("\x03\x00\x00\x00" "abcX", 8);
  VektorskiTok tok(podatki, 1);
  EXPECT_EQ(tok.PreskociBlok(), REZ_V_REDU);
  char c;
  EXPECT_EQ(tok.Beri(&c, 1), 1u);
  EXPECT_EQ(c, 'X');

  VektorskiTok prazen(std::string("\0\0\0\0Y", 5));
  EXPECT_EQ(prazen.PreskociBlok(), REZ_V_REDU);
  prazen.Beri(&c, 1);
  EXPECT_EQ(c, 'Y');

  VektorskiTok kratek(std::string("\x01\x00", 2));
  EXPECT_EQ(kratek.PreskociBlok(), ZOSN_E_KONECPODATKOV);
}

TEST_F(TokTest, PreskociSkipsSmallAndLargeCounts) {
  const std::string podatki = Zaporedje(200000);
  for (std::uint64_t n : {1u, 7u, 15u, 16u, 70000u, 131072u}) {
    VektorskiTok tok(podatki, 1000);
    EXPECT_EQ(tok.Preskoci(n), REZ_V_REDU) << n;
    char c;
    tok.Beri(&c, 1);
    EXPECT_EQ(c, podatki[n]) << n;
  }
  VektorskiTok kratek(Zaporedje(20));
  EXPECT_EQ(kratek.Preskoci(21), ZOSN_E_KONECPODATKOV);
  // Preskoci(0) reads nothing and repeats the standing status.
  EXPECT_EQ(kratek.Preskoci(0), ZOSN_E_KONECPODATKOV);
  VektorskiTok tok(Zaporedje(100));
  plat::test::FailNextAllocation();
  EXPECT_EQ(tok.Preskoci(50), ZOSN_E_POMNILNIK);
  EXPECT_EQ(tok.branj, 0);
}

TEST_F(TokTest, BeriVseGrowsInStepsAndStopsAtTheEnd) {
  VektorskiTok tok(Zaporedje(200000), 40000);
  void* blok = reinterpret_cast<void*>(1);
  EXPECT_EQ(tok.BeriVse(&blok, 0), 0u);
  EXPECT_EQ(blok, nullptr);
  EXPECT_EQ(tok.branj, 0);

  EXPECT_EQ(tok.BeriVse(&blok, 150000), 150000u);
  ASSERT_NE(blok, nullptr);
  EXPECT_EQ(std::memcmp(blok, Zaporedje(150000).data(), 150000), 0);
  EXPECT_EQ(plat::HeapSize(DajKopico(), blok), 150000u);
  SprostiBlok(blok);

  VektorskiTok stoBajtov(Zaporedje(100));
  ROmejenTokPodatkov okno(&stoBajtov, 100);
  EXPECT_EQ(okno.BeriVse(&blok, 1 << 20), 100u);
  EXPECT_EQ(okno.Stanje(), ZOSN_E_KONECPODATKOV);
  EXPECT_EQ(plat::HeapSize(DajKopico(), blok), 65536u);
  EXPECT_EQ(std::memcmp(blok, Zaporedje(100).data(), 100), 0);
  SprostiBlok(blok);

  VektorskiTok tok2(Zaporedje(10));
  plat::test::FailNextAllocation();
  EXPECT_EQ(tok2.BeriVse(&blok, 10), 0u);
  EXPECT_EQ(blok, nullptr);
  EXPECT_EQ(tok2.Stanje(), ZOSN_E_POMNILNIK);
}

TEST_F(TokTest, PisiOblikovanoWritesTheTextWithoutTerminator) {
  VektorskiTok tok;
  EXPECT_EQ(tok.PisiOblikovano("%s=%04I32i;", "n", -7), 7u);
  EXPECT_EQ(tok.zapisano, "n=-007;");
  EXPECT_EQ(tok.pisanj, 1);
  EXPECT_EQ(tok.PisiOblikovano("%d %s", 1), 0u);  // a format in error writes nothing
  EXPECT_EQ(tok.pisanj, 1);
  EXPECT_EQ(tok.Stanje(), NAP_NEVELJAVEN_PARAMETER);
}

TEST_F(TokTest, FilterPassesCallsAndClosesOnlyThroughZapri) {
  VektorskiTok spodaj(Zaporedje(5));
  RPretvornikToka filter;
  EXPECT_EQ(filter.Zapri(), REZ_NI_DELA);
  EXPECT_EQ(filter.Stanje(), REZ_NI_DELA);
  char nic[1];
  spodaj.Beri(nic, 0);  // status end of data
  EXPECT_EQ(filter.Pripni(&spodaj), ZOSN_E_KONECPODATKOV);
  char buf[5];
  EXPECT_EQ(filter.Beri(buf, 5), 5u);
  EXPECT_EQ(filter.Stanje(), REZ_V_REDU);
  EXPECT_EQ(filter.Izprazni(), REZ_V_REDU);
  EXPECT_EQ(spodaj.praznjenj, 1);
  EXPECT_EQ(filter.Zapri(), REZ_V_REDU);
  EXPECT_EQ(spodaj.zapiranj, 1);
  EXPECT_EQ(filter.Tok(), nullptr);
  EXPECT_EQ(filter.Odpni(), nullptr);
}

TEST_F(TokTest, WindowNeverPassesItsLimit) {
  VektorskiTok spodaj(Zaporedje(100));
  ROmejenTokPodatkov nic(&spodaj, 0);
  char buf[16];
  EXPECT_EQ(nic.Beri(buf, 16), 0u);
  EXPECT_EQ(nic.Stanje(), ZOSN_E_KONECPODATKOV);
  EXPECT_EQ(spodaj.branj, 0);

  ROmejenTokPodatkov deset(&spodaj, 10);
  EXPECT_EQ(deset.Beri(buf, 16), 10u);
  EXPECT_EQ(deset.Stanje(), REZ_V_REDU);
  EXPECT_EQ(deset.Beri(buf, 16), 0u);
  EXPECT_EQ(deset.Stanje(), ZOSN_E_KONECPODATKOV);
  EXPECT_EQ(spodaj.branj, 1);

  EXPECT_EQ(deset.Pisi("abc", 3), 0u);
  EXPECT_EQ(deset.Stanje(), NAP_PISANJE);
  EXPECT_EQ(spodaj.pisanj, 0);
}

TEST_F(TokTest, BufferingFilterReadsAheadAndWritesBehind) {
  VektorskiTok spodaj(Zaporedje(1000));
  RIzravnalnik izr(&spodaj, 64, 64);
  std::string prebrano;
  char buf[300];
  while (true) {
    std::uint64_t n = izr.Beri(buf, 10);
    prebrano.append(buf, n);
    if (izr.Stanje() < 0 || n == 0) break;
  }
  EXPECT_EQ(prebrano, Zaporedje(1000));
  EXPECT_EQ(izr.Stanje(), ZOSN_E_KONECPODATKOV);
  EXPECT_LE(spodaj.branj, 1000 / 64 + 2);

  VektorskiTok velik(Zaporedje(1000));
  RIzravnalnik neposredno(&velik, 64, 0);
  EXPECT_EQ(neposredno.Beri(buf, 10), 10u);
  EXPECT_EQ(neposredno.Beri(buf, 300), 300u);  // 54 from the buffer, the rest directly
  EXPECT_EQ(std::string(buf, 300), Zaporedje(1000).substr(10, 300));

  VektorskiTok cilj;
  RIzravnalnik pisalec(&cilj, 0, 8);
  EXPECT_EQ(pisalec.Pisi("abcde", 5), 5u);
  EXPECT_EQ(cilj.pisanj, 0);
  EXPECT_EQ(pisalec.Pisi("fghij", 5), 5u);
  EXPECT_EQ(cilj.zapisano, "abcdefgh");
  EXPECT_EQ(pisalec.Pisi("0123456789ABCDEFGH", 18), 18u);
  EXPECT_EQ(cilj.zapisano, "abcdefghij012345" "6789ABCDEFGH");
  EXPECT_EQ(pisalec.Pisi("xy", 2), 2u);
  EXPECT_EQ(pisalec.Izprazni(), REZ_V_REDU);
  EXPECT_EQ(cilj.zapisano, "abcdefghij0123456789ABCDEFGHxy");
  EXPECT_EQ(cilj.praznjenj, 1);
}

TEST_F(TokTest, BufferingFilterKeepsWhatTheStreamBelowRefused) {
  VektorskiTok cilj;
  cilj.omejitevPisanja = 3;
  RIzravnalnik pisalec(&cilj, 0, 8);
  pisalec.Pisi("abcdef", 6);
  EXPECT_EQ(pisalec.Pisi(nullptr, 0), 0u);  // a flush that only partly went
  EXPECT_EQ(pisalec.Stanje(), NAP_DISK_POLN);
  EXPECT_EQ(cilj.zapisano, "abc");
  cilj.omejitevPisanja = 100;
  EXPECT_EQ(pisalec.Izprazni(), REZ_V_REDU);
  EXPECT_EQ(cilj.zapisano, "abcdef");
}

TEST_F(TokTest, FifoReturnsBytesInWriteOrder) {
  RFifoTokPodatkov fifo;
  EXPECT_EQ(fifo.Pisi("abc", 3), 3u);
  EXPECT_EQ(fifo.Pisi("defg", 4), 4u);
  EXPECT_EQ(fifo.VVrsti(), 7u);
  char buf[8];
  EXPECT_EQ(fifo.Beri(buf, 2), 2u);
  EXPECT_EQ(std::string(buf, 2), "ab");
  EXPECT_EQ(fifo.Beri(buf, 3), 3u);
  EXPECT_EQ(std::string(buf, 3), "cde");
  EXPECT_EQ(fifo.Beri(buf, 5), 2u);
  EXPECT_EQ(std::string(buf, 2), "fg");
  EXPECT_EQ(fifo.Stanje(), REZ_V_REDU);
  EXPECT_EQ(fifo.Beri(buf, 5), 0u);
  EXPECT_EQ(fifo.Stanje(), ZOSN_E_KONECPODATKOV);
  EXPECT_EQ(fifo.VVrsti(), 0u);
}

TEST_F(TokTest, FifoKeepsItsQueueWhenMemoryRunsOut) {
  RFifoTokPodatkov fifo;
  fifo.Pisi("xy", 2);
  plat::test::FailNextAllocation();
  EXPECT_EQ(fifo.Pisi("abc", 3), 0u);
  EXPECT_EQ(fifo.Stanje(), ZOSN_E_POMNILNIK);
  EXPECT_EQ(fifo.VVrsti(), 2u);
  // Writes queued before Zapri are freed with it (the sanitizer checks).
  fifo.Pisi("more", 4);
  EXPECT_EQ(fifo.Zapri(), REZ_V_REDU);
  EXPECT_EQ(fifo.VVrsti(), 0u);
  char c;
  EXPECT_EQ(fifo.Beri(&c, 1), 0u);
  fifo.Pisi("z", 1);  // the destructor frees this one
}

class DatotecniTokTest : public TokTest {
 protected:
  void SetUp() override {
    char ime[] = "/tmp/lyr-tok-XXXXXX";
    fd_ = mkstemp(ime);
    ASSERT_GE(fd_, 0);
    unlink(ime);
  }
  int fd_ = -1;
};

TEST_F(DatotecniTokTest, HandleStreamReadsWritesAndCloses) {
  const std::size_t odprtih = plat::OpenHandleCount();
  RSisTokPodatkov tok;
  EXPECT_EQ(tok.Pripni(plat::HandleFromFd(fd_)), REZ_V_REDU);
  EXPECT_EQ(tok.Pisi("podatki", 7), 7u);
  EXPECT_EQ(tok.PisiOblikovano(" %d", 42), 3u);
  EXPECT_EQ(tok.Izprazni(), REZ_V_REDU);
  lseek(fd_, 0, SEEK_SET);

  plat::test::FailNextCall(plat::CallKind::Read, 1);
  char buf[32];
  EXPECT_EQ(tok.Beri(buf, 0), 0u);  // no system call: the armed fault stays
  EXPECT_EQ(tok.Stanje(), REZ_V_REDU);
  EXPECT_EQ(tok.Beri(buf, 32), 0u);
  EXPECT_EQ(tok.Stanje(), Rezultat(0x80000043));
  EXPECT_EQ(tok.Beri(buf, 32), 10u);
  EXPECT_EQ(std::string(buf, 10), "podatki 42");
  EXPECT_EQ(tok.Beri(buf, 32), 0u);
  EXPECT_EQ(tok.Stanje(), ZOSN_E_KONECPODATKOV);

  lseek(fd_, 0, SEEK_SET);
  plat::test::FailNextCall(plat::CallKind::Read, plat::ERROR_NO_SYSTEM_RESOURCES);
  EXPECT_EQ(tok.Beri(buf, 32), 10u);  // redone in pieces up to the end
  EXPECT_EQ(tok.Stanje(), ZOSN_E_KONECPODATKOV);

  plat::test::FailNextCall(plat::CallKind::Write, 0);
  EXPECT_EQ(tok.Pisi("x", 1), 0u);
  EXPECT_EQ(tok.Stanje(), NAP_PISANJE);
  plat::test::FailNextCall(plat::CallKind::Flush, 0);
  EXPECT_EQ(tok.Izprazni(), NAP_PRAZNJENJE);

  EXPECT_EQ(tok.Zapri(), REZ_V_REDU);
  EXPECT_EQ(tok.Zapri(), REZ_NI_DELA);
  EXPECT_EQ(tok.Stanje(), REZ_NI_DELA);
  EXPECT_EQ(plat::OpenHandleCount(), odprtih);
}

TEST_F(DatotecniTokTest, DestroyingAHandleStreamLeavesTheHandleOpen) {
  HANDLE h = plat::HandleFromFd(fd_);
  {
    RSisTokPodatkov tok;
    tok.Pripni(h);
  }
  EXPECT_NE(plat::LookupHandle(h), nullptr);
  {
    RIzrSisTokPodatkov izr(h, 16, 16);
    EXPECT_EQ(izr.Pisi("buffered", 8), 8u);
  }  // the destructor passes the buffer on
  lseek(fd_, 0, SEEK_SET);
  char buf[8];
  EXPECT_EQ(read(fd_, buf, 8), 8);
  EXPECT_EQ(std::string(buf, 8), "buffered");
  EXPECT_TRUE(plat::CloseHandle(h));
}

}  // namespace
