#include "base/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/tests/memory_stream.h"
#include "platform/clock.h"
#include "platform/event_log.h"
#include "platform/fault_injection.h"
#include "platform/module.h"
#include "platform/utf8.h"

namespace {

std::string Utf8(const std::string& utf16bajti) {
  std::u16string u(utf16bajti.size() / 2, u'\0');
  std::memcpy(u.data(), utf16bajti.data(), u.size() * 2);
  return plat::Utf8FromUtf16(u);
}

std::uint64_t FileTime(int leto, int mesec, int dan, int ura, int minuta, int sekunda) {
  std::tm t{};
  t.tm_year = leto - 1900;
  t.tm_mon = mesec - 1;
  t.tm_mday = dan;
  t.tm_hour = ura;
  t.tm_min = minuta;
  t.tm_sec = sekunda;
  return static_cast<std::uint64_t>(timegm(&t)) * 10000000 + plat::kFileTimeOfUnixEpoch;
}

class DnevnikTokaTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::test::SetSystemTime(FileTime(2009, 3, 5, 14, 7, 9)); }
  void TearDown() override { plat::test::SetSystemTime(std::nullopt); }
};

TEST_F(DnevnikTokaTest, WritesOneTimeStampedLine) {
  PomnilniskiTok tok;
  RDnevnikToka dnevnik(&tok, u"X");
  EXPECT_EQ(dnevnik.Zapisi(6, u"m"), REZ_V_REDU);
  EXPECT_EQ(Utf8(tok.zapisano), "2009-03-05\t14:07:09\t6\tX: m\n");
  EXPECT_EQ(tok.praznjenj, 1);

  tok.zapisano.clear();
  EXPECT_EQ(dnevnik.Zapisi(-1, u"%s je %d", u"čas", 42), REZ_V_REDU);
  EXPECT_EQ(Utf8(tok.zapisano), "2009-03-05\t14:07:09\t4294967295\tX: čas je 42\n");
}

TEST_F(DnevnikTokaTest, AShortWriteFailsWhetherOrNotTheStreamSaysSo) {
  PomnilniskiTok tok;
  RDnevnikToka dnevnik(&tok, u"X");
  // Room for more bytes than the line has characters, fewer than its bytes.
  tok.omejitevPisanja = 40;
  EXPECT_EQ(dnevnik.Zapisi(6, u"m"), NAP_DISK_POLN);
  tok.omejitevPisanja = 40;
  tok.zapisano.clear();
  tok.napakaPisanja = REZ_V_REDU;
  EXPECT_EQ(dnevnik.Zapisi(6, u"m"), NAP_PISANJE);
  EXPECT_EQ(tok.praznjenj, 0);
}

TEST_F(DnevnikTokaTest, FormatErrorsAndNoStream) {
  PomnilniskiTok tok;
  RDnevnikToka dnevnik(&tok, u"X");
  EXPECT_EQ(dnevnik.Zapisi(6, u"%d"), NAP_NEVELJAVEN_PARAMETER);
  EXPECT_TRUE(tok.zapisano.empty());
  EXPECT_EQ(dnevnik.Zapri(), REZ_V_REDU);
  EXPECT_EQ(dnevnik.Zapri(), REZ_NI_DELA);
  EXPECT_EQ(dnevnik.Zapisi(6, u"m"), NAP_NEVELJAVEN_ROCAJ);
}

// A format from a string table is outside text: conversions that the
// arguments do not satisfy are printed, never followed.
TEST_F(DnevnikTokaTest, ResourceFormatsAreChecked) {
  plat::MemoryModule modul;
  const std::u16string_view nizi[] = {u"", u"Napaka %d v %s %n %s"};
  modul.AddResource(plat::RT_STRING, 1, 0x424, plat::BuildStringTableBlock(nizi));
  PomnilniskiTok tok;
  RDnevnikToka dnevnik(&tok, u"X", &modul, 0x424);
  const ArgOblike argumenti[] = {ArgOblike(7), ArgOblike(u"datoteki")};
  EXPECT_EQ(dnevnik.ZapisiVir(3, 1, argumenti), REZ_V_REDU);
  EXPECT_EQ(Utf8(tok.zapisano), "2009-03-05\t14:07:09\t3\tX: Napaka 7 v datoteki %n %s\n");
  EXPECT_EQ(dnevnik.ZapisiVir(3, 2, argumenti), NAP_NI_VIRA);
}

// A stream that takes one byte at a time, so that lines of threads writing
// without the lock would mix.
class PocasenTok : public PomnilniskiTok {
 public:
  std::uint64_t Pisi(const void* izvor, std::uint64_t n) override {
    for (std::uint64_t i = 0; i < n; ++i) {
      PomnilniskiTok::Pisi(static_cast<const char*>(izvor) + i, 1);
      if (i % 16 == 0) std::this_thread::yield();
    }
    return n;
  }
};

TEST_F(DnevnikTokaTest, LinesOfSeveralThreadsDoNotInterleave) {
  PocasenTok tok;
  RDnevnikToka dnevnik(&tok, u"N");
  std::vector<std::thread> niti;
  for (int n = 0; n < 4; ++n) {
    niti.emplace_back([&dnevnik, n] {
      for (int i = 0; i < 50; ++i) dnevnik.Zapisi(5, u"nit %d vrstica %d", n, i);
    });
  }
  for (auto& t : niti) t.join();
  std::istringstream vrstice(Utf8(tok.zapisano));
  std::string vrstica;
  int stevilo = 0;
  while (std::getline(vrstice, vrstica)) {
    ++stevilo;
    int n, i;
    char rep;
    ASSERT_EQ(std::sscanf(vrstica.c_str(), "2009-03-05\t14:07:09\t5\tN: nit %d vrstica %d%c", &n,
                          &i, &rep),
              2)
        << vrstica;
  }
  EXPECT_EQ(stevilo, 200);
}

class DnevnikDogodkovTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char ime[] = "/tmp/lyr_event_log_XXXXXX";
    const int fd = mkstemp(ime);
    ASSERT_GE(fd, 0);
    close(fd);
    pot_ = ime;
    plat::SetEventLogFile(pot_);
  }
  void TearDown() override {
    plat::SetEventLogFile("");
    plat::test::ClearFaults();
    std::remove(pot_.c_str());
  }
  std::vector<std::string> Zapisi() {
    std::ifstream f(pot_);
    std::vector<std::string> vrstice;
    std::string v;
    while (std::getline(f, v)) vrstice.push_back(v.substr(v.find('\t') + 1));  // without the time
    return vrstice;
  }
  std::string pot_;
};

TEST_F(DnevnikDogodkovTest, LevelsMapOntoEventTypes) {
  RDnevnikDogodkov dnevnik(u"Lyrovec", 7);
  EXPECT_EQ(dnevnik.Zapisi(3, u"m"), NAP_NEVELJAVEN_ROCAJ);  // no source yet
  ASSERT_EQ(dnevnik.Odpri(), REZ_V_REDU);
  for (LONG raven : {-1, 3, 4, 5, 6, 9}) EXPECT_EQ(dnevnik.Zapisi(raven, u"r%d", raven), 0);
  EXPECT_EQ(Zapisi(), (std::vector<std::string>{
                          "error\tLyrovec\t7\t0\tr-1", "error\tLyrovec\t7\t0\tr3",
                          "warning\tLyrovec\t7\t0\tr4", "information\tLyrovec\t7\t0\tr5",
                          "success\tLyrovec\t7\t0\tr6", "success\tLyrovec\t7\t0\tr9"}));
  EXPECT_EQ(dnevnik.Zapri(), REZ_V_REDU);
  EXPECT_EQ(dnevnik.Zapri(), REZ_NI_DELA);
}

TEST_F(DnevnikDogodkovTest, ReportsSeveralStringsOnOneLine) {
  RDnevnikDogodkov dnevnik(u"Vir");
  ASSERT_EQ(dnevnik.Odpri(), REZ_V_REDU);
  const char16_t* nizi[] = {u"prvi\tdel", u"drugi\nžal", nullptr};
  EXPECT_EQ(dnevnik.Porocaj(4, 1001, nizi), REZ_V_REDU);
  EXPECT_EQ(Zapisi(), std::vector<std::string>{"warning\tVir\t0\t1001\tprvi\\tdel\tdrugi\\nžal"});
}

TEST_F(DnevnikDogodkovTest, FailuresAreMappedAndNeverSuccess) {
  RDnevnikDogodkov dnevnik(u"Vir");
  ASSERT_EQ(dnevnik.Odpri(), REZ_V_REDU);
  plat::test::FailNextCall(plat::CallKind::Write, 0);  // a failure without a last error
  EXPECT_EQ(dnevnik.Zapisi(5, u"m"), NAP_PISANJE);
  plat::SetEventLogFile("/nonexistent-folder/log");
  EXPECT_EQ(dnevnik.Zapisi(5, u"m"), Rezultat(0x80000045));
  plat::test::FailNextCall(plat::CallKind::Open, 5);
  EXPECT_EQ(dnevnik.Odpri(), NAP_DOSTOP);
}

}  // namespace
