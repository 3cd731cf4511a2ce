// The whole road of a request: the engine library with the compiled lexicon
// and the built voices beside it is registered into a scratch registry, and
// the command-line client speaks through the speech runtime into a WAV
// file. Skipped without the lexicon (LYR_LEXICON_DIR) or the voices
// (LYR_VOICES_DIR).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/speech/speech_api.h"
#include "platform/speech/tests/say_events.h"

namespace {

namespace fs = std::filesystem;

fs::path Nastavitev(const char* ime, const char* privzeto) {
  const char* v = std::getenv(ime);
  return v && *v ? v : privzeto;
}

// Exit code and standard output of a command.
int Pozeni(const std::string& ukaz, std::string* izhod) {
  FILE* cev = popen(ukaz.c_str(), "r");
  if (!cev) return -1;
  char medpomnilnik[4096];
  std::size_t n;
  while ((n = fread(medpomnilnik, 1, sizeof medpomnilnik, cev)) > 0) izhod->append(medpomnilnik, n);
  const int stanje = pclose(cev);
  return WIFEXITED(stanje) ? WEXITSTATUS(stanje) : -1;
}

std::uint32_t Beri32(const std::vector<char>& b, std::size_t i) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + i, 4);
  return v;
}
std::uint16_t Beri16(const std::vector<char>& b, std::size_t i) {
  std::uint16_t v;
  std::memcpy(&v, b.data() + i, 2);
  return v;
}

class TonjakGovor : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path leksikon = Nastavitev("LYR_LEXICON_DIR", LYR_LEXICON_DIR) / "LYSLSL.ZLZ";
    const fs::path glasovi = Nastavitev("LYR_VOICES_DIR", LYR_VOICES_DIR);
    if (!fs::exists(leksikon)) GTEST_SKIP() << "no lexicon " << leksikon;
    if (!fs::exists(glasovi / "Kelvo.lyr") || !fs::exists(glasovi / "Boran.lyr"))
      GTEST_SKIP() << "no voices in " << glasovi;
    char vzorec[] = "/tmp/lyr-tonjak-XXXXXX";
    ASSERT_NE(mkdtemp(vzorec), nullptr);
    m_Koren = vzorec;
    // The installed layout: the library with its lexicon and voices.
    const fs::path mapa = m_Koren / "tonjak";
    fs::create_directories(mapa);
    fs::copy_file(LYR_TONJAK_PATH, mapa / "libTonjak64.so");
    fs::create_symlink(fs::absolute(leksikon), mapa / "LYSLSL.ZLZ");
    for (const char* g : {"Boran.lyr", "Kelvo.lyr"}) fs::create_symlink(fs::absolute(glasovi / g), mapa / g);
    setenv("LYR_REGISTRY_DIR", (m_Koren / "reg").c_str(), 1);
    setenv("LYR_USER_LEXICON", (m_Koren / "lexicon.txt").c_str(), 1);
    unsetenv("LYR_REGISTRY_HKLM");
    unsetenv("LYR_REGISTRY_HKCU");
    std::string izhod;
    // Appended in place: GCC 12 sees a false overflow in joined temporaries.
    ASSERT_EQ(
        Pozeni(std::string(LYR_REGSVR32).append(" -s ").append((mapa / "libTonjak64.so").string()),
               &izhod),
        0);
  }
  void TearDown() override {
    unsetenv("LYR_REGISTRY_DIR");
    unsetenv("LYR_USER_LEXICON");
    if (!m_Koren.empty()) fs::remove_all(m_Koren);
  }
  fs::path m_Koren;
};

TEST_F(TonjakGovor, BothVoicesSpeakASentenceIntoWavWithEvents) {
  for (const char* glas : {"Kelvo Lyrovec", "Boran Lyrovec"}) {
    SCOPED_TRACE(glas);
    const fs::path wav = m_Koren / "out.wav";
    std::string izhod;
    ASSERT_EQ(Pozeni(std::string(LYR_SAY)
                         .append(" -v \"")
                         .append(glas)
                         .append("\" -w ")
                         .append(wav.string())
                         .append(" --events \"Dober dan.\""),
                     &izhod),
              0)
        << izhod;

    std::ifstream vhod(wav, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(vhod)), std::istreambuf_iterator<char>());
    ASSERT_GE(b.size(), 44u);
    ASSERT_EQ(std::string(b.data(), 4), "RIFF");
    ASSERT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(Beri16(b, 20), 1) << "PCM";
    EXPECT_EQ(Beri16(b, 22), 1) << "mono";
    EXPECT_EQ(Beri16(b, 34), 16) << "16 bits";
    const std::uint32_t hitrost = Beri32(b, 24);
    // The data chunk: after fmt's body.
    std::size_t i = 20 + Beri32(b, 16);
    while (i + 8 <= b.size() && std::string(b.data() + i, 4) != "data") i += 8 + Beri32(b, i + 4);
    ASSERT_LE(i + 8, b.size());
    const std::uint32_t bajtov = Beri32(b, i + 4);
    ASSERT_LE(i + 8 + bajtov, b.size());
    const double sekund = bajtov / 2.0 / hitrost;
    EXPECT_GT(sekund, 0.4);
    EXPECT_LT(sekund, 3.0);
    int najvec = 0;
    std::size_t porezanih = 0;
    for (std::size_t k = i + 8; k + 1 < i + 8 + bajtov; k += 2) {
      const int v = std::abs(static_cast<int>(static_cast<std::int16_t>(Beri16(b, k))));
      najvec = std::max(najvec, v);
      if (v >= 32767) ++porezanih;
    }
    EXPECT_GT(najvec, 2000) << "audible";
    EXPECT_LT(porezanih, 10u) << "not clipped";

    auto steviloVrstic = [&](const std::string& zacetek) {
      std::size_t n = 0;
      for (std::size_t p = 0; p < izhod.size();) {
        const std::size_t konec = std::min(izhod.find('\n', p), izhod.size());
        if (izhod.compare(p, zacetek.size(), zacetek) == 0) ++n;
        p = konec + 1;
      }
      return n;
    };
    EXPECT_EQ(steviloVrstic("sentence "), 1u) << izhod;
    EXPECT_EQ(steviloVrstic("word "), 2u) << izhod;
    EXPECT_NE(izhod.find("\"Dober\""), std::string::npos) << izhod;
    EXPECT_NE(izhod.find("\"dan\""), std::string::npos) << izhod;
    // d o b e r d a n: one phoneme event each at least.
    EXPECT_GE(steviloVrstic("phoneme "), 8u) << izhod;
    EXPECT_GE(steviloVrstic("viseme "), 8u) << izhod;
  }
}

}  // namespace

namespace {

// The settings sheet's dates option, as the sheet stores it, reaches the
// next request of another process: the date is read another way. (The
// date written with spaces, "5. 3. 2024", reads the same either way: its
// parts are ordinals and a year also to the plain number readers.)
TEST_F(TonjakGovor, TheDatesOptionStoredInTheProfileChangesHowTheNextRequestReadsADate) {
  const std::string ukaz = std::string(LYR_SAY)
                               .append(" -v \"Kelvo Lyrovec\" -w ")
                               .append((m_Koren / "x.wav").string())
                               .append(" --events \"Dne 5.3.2024 je deževalo.\"");
  std::string prej, potem;
  ASSERT_EQ(Pozeni(ukaz, &prej), 0) << prej;
  ASSERT_TRUE(plat::Profile(u"Zarvik\\Lyrovec", u"Tonjak").WriteProfileInt(u"LyrOdj", u"BeriDatume", 0));
  ASSERT_EQ(Pozeni(ukaz, &potem), 0) << potem;
  EXPECT_FALSE(FonemiDogodkov(prej).empty());
  EXPECT_FALSE(FonemiDogodkov(potem).empty());
  EXPECT_NE(FonemiDogodkov(prej), FonemiDogodkov(potem)) << prej << "\n----\n" << potem;
}

// A voice whose data file is missing, empty, cut, not a voice, not a
// regular file (a pipe held the load, a device never ended), whose prosody
// block is damaged (bytes read as NaN) or whose diphone sets are both
// damaged does not speak: the run names the file and leaves the WAV file
// it was to replace byte for byte.
TEST_F(TonjakGovor, ABrokenVoiceFileLeavesTheWavFileAndIsNamed) {
  const fs::path glas = m_Koren / "tonjak" / "Kelvo.lyr";
  const fs::path pravi = fs::read_symlink(glas);
  std::ifstream vhod(pravi, std::ios::binary);
  const std::string podatki((std::istreambuf_iterator<char>(vhod)), std::istreambuf_iterator<char>());
  ASSERT_GT(podatki.size(), 1000000u);
  std::string pokvarjen = podatki;
  std::fill(pokvarjen.begin() + 8, pokvarjen.begin() + 512, '\xFF');
  // 4 KiB of 0xFF over the start of each diphone set (the sets follow the
  // 3,920 bytes of the prosody chunk, one format chunk before each).
  std::string brezNaborov = podatki;
  for (std::size_t kos = 3920; kos + 8 <= brezNaborov.size();) {
    std::uint32_t oznaka, dolzina;
    std::memcpy(&oznaka, brezNaborov.data() + kos, 4);
    std::memcpy(&dolzina, brezNaborov.data() + kos + 4, 4);
    if (oznaka == 0x00464944)  // "DIF"
      std::fill(brezNaborov.begin() + static_cast<long>(kos + 200), brezNaborov.begin() + static_cast<long>(kos + 200 + 4096),
                '\xFF');
    kos += 8 + std::size_t{dolzina};
  }
  const struct {
    const char* ime;
    const char* vsebina;  // null: no file
    std::string podatki;
    const char* pove;
  } primeri[] = {
      {"missing", nullptr, "", "does not exist"},
      {"empty", "", "", "is empty"},
      {"cut", "cut", podatki.substr(0, podatki.size() / 3), "holds no usable diphone set"},
      {"not a voice", "text", "#!/bin/sh\necho to ni glas\n", "holds no usable prosody model"},
      {"damaged prosody block", "damaged", pokvarjen, "holds no usable prosody model"},
      {"damaged diphone sets", "damaged", brezNaborov, "holds no usable diphone set"},
      {"a pipe", nullptr, "fifo", "is not a regular file"},
      {"a device", nullptr, "/dev/urandom", "is not a regular file"},
  };
  const fs::path wav = m_Koren / "keep.wav";
  const std::string staro = "RIFF\x04\0\0\0WAVE an older file";
  for (const auto& p : primeri) {
    SCOPED_TRACE(p.ime);
    fs::remove(glas);
    if (p.vsebina) std::ofstream(glas, std::ios::binary) << p.podatki;
    if (p.podatki == "fifo") {
      ASSERT_EQ(mkfifo(glas.c_str(), 0600), 0);
    }
    if (p.podatki == "/dev/urandom") fs::create_symlink(p.podatki, glas);
    std::ofstream(wav, std::ios::binary) << staro;
    std::string izhod;
    // Bounded in time: a load that waits on the pipe fails the test.
    std::string ukaz("timeout 120 ");
    ukaz.append(LYR_SAY).append(" -v \"Kelvo Lyrovec\" -w ").append(wav.string()).append(" \"Dober dan.\" 2>&1");
    EXPECT_EQ(Pozeni(ukaz, &izhod), 2) << izhod;
    EXPECT_NE(izhod.find("the voice \"Kelvo Lyrovec\" cannot be loaded: its data file " + glas.string() + " " + p.pove),
              std::string::npos) << izhod;
    std::ifstream vsebina(wav, std::ios::binary);
    const std::string ostalo((std::istreambuf_iterator<char>(vsebina)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(ostalo == staro) << "the WAV file was replaced: " << ostalo.size() << " bytes";
  }
}

// An engine whose lexicon is missing, not a regular file (a pipe would
// hold the engine's start), empty or not a lexicon makes no voice: the run
// names the file and what is wrong with it, and leaves the WAV file.
TEST_F(TonjakGovor, ALexiconThatCannotBeOpenedIsNamed) {
  const fs::path leksikon = m_Koren / "tonjak" / "LYSLSL.ZLZ";
  const struct {
    const char* ime;
    const char* naredi;  // "fifo", "folder", or the file's text; null: none
    const char* pove;
  } primeri[] = {
      {"missing", nullptr, "does not exist"},
      {"a pipe", "fifo", "is not a regular file"},
      {"a folder", "folder", "is a folder"},
      {"empty", "", "is empty"},
      {"not a lexicon", "to ni leksikon", "cannot be used (it is cut, damaged or not a compiled lexicon"},
  };
  const fs::path wav = m_Koren / "keep.wav";
  const std::string staro = "RIFF\x04\0\0\0WAVE an older file";
  for (const auto& p : primeri) {
    SCOPED_TRACE(p.ime);
    fs::remove_all(leksikon);
    if (p.naredi && std::string(p.naredi) == "fifo") {
      ASSERT_EQ(mkfifo(leksikon.c_str(), 0600), 0);
    } else if (p.naredi && std::string(p.naredi) == "folder") {
      fs::create_directory(leksikon);
    } else if (p.naredi) {
      std::ofstream(leksikon, std::ios::binary) << p.naredi;
    }
    std::ofstream(wav, std::ios::binary) << staro;
    std::string izhod;
    std::string ukaz("timeout 120 ");
    ukaz.append(LYR_SAY).append(" -v \"Kelvo Lyrovec\" -w ").append(wav.string()).append(" \"Dober dan.\" 2>&1");
    EXPECT_EQ(Pozeni(ukaz, &izhod), 2) << izhod;
    EXPECT_NE(izhod.find("the voice \"Kelvo Lyrovec\" cannot be loaded: the engine's lexicon " + leksikon.string() +
                         " " + p.pove),
              std::string::npos)
        << izhod;
    std::ifstream vsebina(wav, std::ios::binary);
    const std::string ostalo((std::istreambuf_iterator<char>(vsebina)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(ostalo == staro) << "the WAV file was replaced: " << ostalo.size() << " bytes";
  }
}

// A copy of the lexicon cut short, wherever it is cut, makes no voice: the
// run names the file and the section it lacks. A voice cut short is refused
// with its file named or, while a diphone set of it is whole, spoken.
TEST_F(TonjakGovor, ALexiconOrVoiceCutShortIsRefusedAndNamed) {
  const fs::path mapa = m_Koren / "tonjak";
  // The file a name of the installed folder links to, and where it is cut:
  // after 200 KB, after 10 MB, at half its size and 4 KB short of its end.
  auto Odrezi = [&](const char* ime) {
    const fs::path izvor = fs::read_symlink(mapa / ime);
    const std::uintmax_t velikost = fs::file_size(izvor);
    std::vector<std::uintmax_t> dolzine;
    for (std::uintmax_t n : {std::uintmax_t{200} * 1024, std::uintmax_t{10} << 20, velikost / 2, velikost - 4096}) {
      if (n < velikost) dolzine.push_back(n);
    }
    return std::make_pair(izvor, dolzine);
  };
  auto Kopiraj = [&](const fs::path& izvor, const fs::path& cilj, std::uintmax_t n) {
    fs::remove(cilj);
    std::ifstream vhod(izvor, std::ios::binary);
    std::ofstream izhod(cilj, std::ios::binary);
    std::vector<char> b(1 << 20);
    while (n > 0 && vhod.read(b.data(), static_cast<std::streamsize>(std::min<std::uintmax_t>(n, b.size())))) {
      izhod.write(b.data(), vhod.gcount());
      n -= static_cast<std::uintmax_t>(vhod.gcount());
    }
  };
  const fs::path wav = m_Koren / "cut.wav";
  const std::string ukaz = std::string("timeout 300 ") + LYR_SAY + " -v \"Kelvo Lyrovec\" -w " + wav.string() +
                           " \"Dober dan.\" 2>&1";
  const fs::path leksikon = mapa / "LYSLSL.ZLZ";
  const auto [celLeksikon, dolzineLeksikona] = Odrezi("LYSLSL.ZLZ");
  for (std::uintmax_t n : dolzineLeksikona) {
    SCOPED_TRACE("lexicon of " + std::to_string(n) + " bytes");
    Kopiraj(celLeksikon, leksikon, n);
    std::string izhod;
    EXPECT_EQ(Pozeni(ukaz, &izhod), 2) << izhod;
    EXPECT_NE(izhod.find("the voice \"Kelvo Lyrovec\" cannot be loaded: the engine's lexicon " + leksikon.string() +
                         " is cut short or damaged: its "),
              std::string::npos)
        << izhod;
    EXPECT_NE(izhod.find(" (0x80045F01)"), std::string::npos) << izhod;
  }
  fs::remove(leksikon);
  fs::create_symlink(celLeksikon, leksikon);

  const fs::path glas = mapa / "Kelvo.lyr";
  const auto [celGlas, dolzineGlasu] = Odrezi("Kelvo.lyr");
  for (std::uintmax_t n : dolzineGlasu) {
    SCOPED_TRACE("voice of " + std::to_string(n) + " bytes");
    Kopiraj(celGlas, glas, n);
    fs::remove(wav);
    std::string izhod;
    const int koda = Pozeni(ukaz, &izhod);
    if (koda == 0) {
      EXPECT_GT(fs::file_size(wav), 44u) << izhod;
    } else {
      EXPECT_EQ(koda, 2) << izhod;
      EXPECT_NE(izhod.find("its data file " + glas.string()), std::string::npos) << izhod;
    }
  }
}

// The engine says a one-letter word that opens the sentence as the
// analysis reads it: the preposition ("V vasi" one sound, [w]) before a word
// in a case it governs, the letter's name ("ve") before a verb. The
// normaliser took the capital for the preposition only when nothing stood
// before it in the sentence, and the engine's first sentence opens with
// the request's state: there it said the letter.
TEST_F(TonjakGovor, ASentencesOneLetterFirstWordIsSaidAsTheAnalysisReadsIt) {
  const struct {
    const char* besedilo;
    std::vector<std::string> fonemi;
  } primeri[] = {
      {"V vasi je 300 ljudi.", {"value=119"}},
      {"K sreči je bilo vse v redu.", {"value=107"}},
      {"V je zveneč soglasnik.", {"value=118", "value=101"}},
  };
  for (const auto& p : primeri) {
    std::string izhod;
    ASSERT_EQ(Pozeni(std::string(LYR_SAY)
                         .append(" -v \"Kelvo Lyrovec\" -w ")
                         .append((m_Koren / "c.wav").string())
                         .append(" --events \"")
                         .append(p.besedilo)
                         .append("\""),
                     &izhod),
              0)
        << izhod;
    // The phoneme events of the first word: up to the second word event.
    const std::size_t druga = izhod.find("\nword ", izhod.find("\nword ") + 1);
    EXPECT_EQ(FonemiDogodkov(izhod.substr(0, druga)), p.fonemi) << p.besedilo << "\n" << izhod;
  }
}

// Damaged diphone data (4 KiB of 0xFF just after the prosody chunk, in the
// first set) is seen at load: that set is refused, the voice speaks from
// its other one, and the WAV file is whole. (It used to load, then fail
// while speaking with 0x80045F11, after the WAV file had been emptied.)
TEST_F(TonjakGovor, DamagedDiphoneDataIsRefusedAtLoad) {
  const fs::path glas = m_Koren / "tonjak" / "Kelvo.lyr";
  const fs::path pravi = fs::read_symlink(glas);
  std::ifstream vhod(pravi, std::ios::binary);
  std::string podatki((std::istreambuf_iterator<char>(vhod)), std::istreambuf_iterator<char>());
  ASSERT_GT(podatki.size(), 20000u);
  std::fill(podatki.begin() + 4096, podatki.begin() + 8192, '\xFF');
  fs::remove(glas);
  std::ofstream(glas, std::ios::binary) << podatki;
  const fs::path wav = m_Koren / "d.wav";
  std::ofstream(wav, std::ios::binary) << "an older file";
  for (const char* zapis : {"18", "4"}) {
    SCOPED_TRACE(zapis);
    std::string izhod;
    std::string ukaz(LYR_SAY);
    ukaz.append(" -v \"Kelvo Lyrovec\" --format ").append(zapis).append(" -w ").append(wav.string());
    ukaz.append(" \"Dober dan.\" 2>&1");
    ASSERT_EQ(Pozeni(ukaz, &izhod), 0) << izhod;
    std::ifstream v(wav, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(v)), std::istreambuf_iterator<char>());
    ASSERT_GT(b.size(), 4000u);
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    const std::uint32_t bajtov = Beri32(b, 40);
    // The data chunk's size is its own; an odd one is followed by its pad,
    // which the RIFF size counts.
    EXPECT_EQ(b.size(), 44u + bajtov + bajtov % 2);
    EXPECT_EQ(Beri32(b, 4), b.size() - 8);
  }
}

// A text that ends in a control or zero-width character gives no event
// whose position lies outside the text.
TEST_F(TonjakGovor, NoEventPositionLiesOutsideTheText) {
  for (const char* konec : {"\x01", "\x1b", "\x7f", "\xc2\x80", "\xe2\x80\x8b"}) {
    const std::string besedilo = std::string("Dober dan. Kako ste?") + konec;
    SCOPED_TRACE(testing::PrintToString(besedilo));
    const fs::path datoteka = m_Koren / "t.txt";
    std::ofstream(datoteka, std::ios::binary) << besedilo;
    const std::size_t dolzina = 21;  // UTF-16 units: every character here is one
    std::string izhod;
    std::string ukaz(LYR_SAY);
    ukaz.append(" -v \"Kelvo Lyrovec\" -w ").append((m_Koren / "e.wav").string());
    ukaz.append(" --events -f ").append(datoteka.string());
    ASSERT_EQ(Pozeni(ukaz, &izhod), 0) << izhod;
    std::size_t stavkov = 0;
    for (std::size_t p = 0; (p = izhod.find(" pos=", p)) != std::string::npos; ++p) {
      const unsigned long long polozaj = std::stoull(izhod.substr(p + 5));
      const unsigned long long dolg = std::stoull(izhod.substr(izhod.find(" len=", p) + 5));
      EXPECT_LE(polozaj + dolg, dolzina) << izhod;
    }
    for (std::size_t p = 0; (p = izhod.find("sentence ", p)) != std::string::npos; ++p) ++stavkov;
    EXPECT_EQ(stavkov, 2u) << izhod;
  }
}

// Markup with entities: the positions of words and sentences index the
// text as written, an entity counted as the characters it is written
// with.
TEST_F(TonjakGovor, EventPositionsOfMarkupCountEntitiesAsWritten) {
  const struct {
    const char* besedilo;
    std::vector<std::string> besede;  // pos and len of each word event
    std::string poved;
  } primeri[] = {
      // Tom 7, &amp; 11, Jerry 17, sta 23, prijatelja 27
      {"<speak>Tom &amp; Jerry sta prijatelja.</speak>",
       {"pos=7 len=3", "pos=11 len=5", "pos=17 len=5", "pos=23 len=3", "pos=27 len=10"}, "pos=7 len=31"},
      // Pri&#269;el 7, je 19, dan 22
      {"<speak>Pri&#269;el je dan.</speak>", {"pos=7 len=11", "pos=19 len=2", "pos=22 len=3"}, "pos=7 len=19"},
  };
  for (const auto& p : primeri) {
    SCOPED_TRACE(p.besedilo);
    std::string izhod;
    std::string ukaz(LYR_SAY);
    ukaz.append(" -v \"Kelvo Lyrovec\" -w ").append((m_Koren / "e.wav").string());
    ukaz.append(" --xml --events '").append(p.besedilo).append("'");
    ASSERT_EQ(Pozeni(ukaz, &izhod), 0) << izhod;
    std::vector<std::string> besede, povedi;
    for (std::size_t i = 0; i < izhod.size();) {
      const std::size_t konec = std::min(izhod.find('\n', i), izhod.size());
      const std::string vrstica = izhod.substr(i, konec - i);
      i = konec + 1;
      const std::size_t pos = vrstica.find(" pos=");
      if (pos == std::string::npos) continue;
      const std::size_t len = vrstica.find(" len=", pos);
      const std::string mesto = vrstica.substr(pos + 1, vrstica.find(' ', len + 1) - pos - 1);
      if (vrstica.rfind("word ", 0) == 0) besede.push_back(mesto);
      if (vrstica.rfind("sentence ", 0) == 0) povedi.push_back(mesto);
    }
    EXPECT_EQ(besede, p.besede) << izhod;
    EXPECT_EQ(povedi, std::vector<std::string>{p.poved}) << izhod;
  }
}

}  // namespace

namespace {

// The reading as the reader hears it: a voice over the engine, the audio
// paced by the null device as a sound card takes it, the events taken as
// they come.
class TonjakKoraki : public TonjakGovor {
 protected:
  using Ura = std::chrono::steady_clock;
  struct Dogodek {
    int id;
    LPARAM l;
    WPARAM w;
    Ura::time_point kdaj;
  };
  // When to step, from the events so far: none yet, or the time.
  using Trenutek = std::function<std::optional<Ura::time_point>(const std::vector<Dogodek>&)>;

  void SetUp() override {
    TonjakGovor::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    setenv("LYR_AUDIO_OUTPUT", "null", 1);
    unsetenv("LYR_NULL_AUDIO_UNPACED");
    ASSERT_TRUE(SUCCEEDED(plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    m_Com = true;
    ASSERT_EQ(plat::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                     reinterpret_cast<void**>(&m_Glas)),
              S_OK);
    ISpObjectToken* zeton = nullptr;
    ASSERT_EQ(plat::SpGetTokenFromId(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo",
                                     &zeton),
              S_OK);
    ASSERT_EQ(m_Glas->SetVoice(zeton), S_OK);
    zeton->Release();
    ASSERT_EQ(m_Glas->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS), S_OK);
  }
  void TearDown() override {
    if (m_Glas) m_Glas->Release();
    if (m_Com) plat::CoUninitialize();
    unsetenv("LYR_AUDIO_OUTPUT");
    TonjakGovor::TearDown();
  }

  // Speaks the text and, at the moment `kdaj` names, steps by `koliko`
  // sentences; returns the start of every sentence spoken, in order, up to
  // the first one after the step.
  std::vector<LPARAM> Povedi(const std::u16string& besedilo, const Trenutek& kdaj, LONG koliko) {
    std::vector<Dogodek> dogodki;
    std::vector<LPARAM> povedi;
    EXPECT_EQ(m_Glas->Speak(besedilo.c_str(), SPF_ASYNC | SPF_IS_NOT_XML, nullptr), S_OK);
    std::size_t poKoraku = 0;  // sentences seen when the step was made; 0 before
    const Ura::time_point rok = Ura::now() + std::chrono::seconds(60);
    while (Ura::now() < rok) {
      SPEVENT e;
      ULONG n = 0;
      while (m_Glas->GetEvents(1, &e, &n) == S_OK && n == 1) {
        if (e.elParamType == SPET_LPARAM_IS_STRING) plat::CoTaskMemFree(reinterpret_cast<void*>(e.lParam));
        dogodki.push_back({e.eEventId, e.lParam, e.wParam, Ura::now()});
        if (e.eEventId == SPEI_SENTENCE_BOUNDARY) povedi.push_back(e.lParam);
      }
      if (poKoraku == 0) {
        const std::optional<Ura::time_point> t = kdaj(dogodki);
        if (t && Ura::now() >= *t) {
          EXPECT_EQ(m_Glas->Skip(u"SENTENCE", koliko, nullptr), S_OK);
          poKoraku = povedi.size();
        }
      } else if (povedi.size() > poKoraku) {
        break;
      }
      if (m_Glas->WaitUntilDone(0) == S_OK) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_Glas->Speak(u"", SPF_PURGEBEFORESPEAK, nullptr);
    return povedi;
  }

  bool m_Com = false;
  ISpVoice* m_Glas = nullptr;
};

// Previous, repeat and next sentence act on the sentence being heard,
// wherever in it the reading is: at its start, in its first word, in the
// middle, in its last word and in the pause after it, also while the
// engine already prepares the next one.
TEST_F(TonjakKoraki, SentenceStepsCountFromTheSentenceBeingHeard) {
  // The sentence in the middle is the one stepped from.
  const std::u16string besedilo =
      u"Dober dan. Danes gremo z avtom na dolg izlet v hribe. "
      u"Jutri bo ves dan deževalo, zato bomo ostali doma, brali knjige, pekli kruh in pisali pisma prijateljem, "
      u"ki živijo daleč od nas, v drugih mestih in drugih državah, kjer jih že dolgo nismo obiskali.";
  const LPARAM povedi[] = {0, 11, static_cast<LPARAM>(besedilo.find(u"Jutri"))};
  const LPARAM prva = 11, sredina = static_cast<LPARAM>(besedilo.find(u"na dolg")),
               zadnja = static_cast<LPARAM>(besedilo.find(u"hribe"));
  auto Beseda = [](LPARAM polozaj, int ms) -> Trenutek {
    return [=](const std::vector<Dogodek>& d) -> std::optional<Ura::time_point> {
      for (const Dogodek& x : d)
        if (x.id == SPEI_WORD_BOUNDARY && x.l == polozaj) return x.kdaj + std::chrono::milliseconds(ms);
      return std::nullopt;
    };
  };
  const Trenutek ob = [](const std::vector<Dogodek>& d) -> std::optional<Ura::time_point> {
    for (const Dogodek& x : d)
      if (x.id == SPEI_SENTENCE_BOUNDARY && x.l == 11) return x.kdaj;
    return std::nullopt;
  };
  // In the pause after the last word: its pause phoneme's event comes as
  // its audio starts, with its length. At its end as heard the engine has
  // written all of it and prepares the next sentence (a long one, so that
  // this takes a while), which nobody hears or sees yet. A fast build
  // prepares it within the device's lead, and its event comes at the end
  // of the pause as heard: the moment is then taken earlier, 20 ms (the
  // device's piece) at each new try.
  int zgodneje = 0;  // ms before the pause's end
  auto Premor = [=, &zgodneje](bool doKonca) -> Trenutek {
    return [=, &zgodneje](const std::vector<Dogodek>& d) -> std::optional<Ura::time_point> {
      bool vZadnji = false;
      for (const Dogodek& x : d) {
        if (x.id == SPEI_WORD_BOUNDARY && x.l == zadnja) vZadnji = true;
        if (vZadnji && x.id == SPEI_PHONEME && (x.l & 0xFFFF) == 4)
          return x.kdaj +
                 std::chrono::milliseconds(doKonca ? static_cast<int>((x.w >> 16) & 0xFFFF) - zgodneje : 100);
      }
      return std::nullopt;
    };
  };
  const struct {
    const char* kje;
    Trenutek kdaj;
    bool vsiKoraki;  // previous and next too, not only repeat
  } trenutki[] = {
      {"at its sentence event", ob, false},
      {"in its first word", Beseda(prva, 80), true},
      {"in the middle", Beseda(sredina, 0), false},
      {"in its last word", Beseda(zadnja, 80), false},
      {"in the pause after it", Premor(false), true},
      {"at the end of the pause after it", Premor(true), true},
  };
  for (LONG koliko : {0, -1, 1}) {
    for (const auto& t : trenutki) {
      if (koliko != 0 && !t.vsiKoraki) continue;
      SCOPED_TRACE(std::string(t.kje) + ", by " + std::to_string(koliko));
      // A step that came once the next sentence had begun (its event before
      // the step) was not at the moment asked for: the reading is made
      // again, the moment earlier.
      std::vector<LPARAM> dobljene;
      for (zgodneje = 0; zgodneje <= 60; zgodneje += 20) {
        dobljene = Povedi(besedilo, t.kdaj, koliko);
        if (dobljene.size() < 4 || dobljene[2] != povedi[2]) break;
      }
      EXPECT_EQ(dobljene, (std::vector<LPARAM>{povedi[0], povedi[1], povedi[1 + koliko]}));
    }
  }
}

}  // namespace
