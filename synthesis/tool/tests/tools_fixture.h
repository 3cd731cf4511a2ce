// Runs the voice and synthesis tools as a user would, in a folder of the
// test's own.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lyrtest {

class OrodjaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int stevec = 0;
    m_Mapa = std::filesystem::temp_directory_path() /
             ("lyr_tools_" + std::to_string(::getpid()) + "_" + std::to_string(stevec++));
    std::filesystem::create_directories(m_Mapa);
  }
  void TearDown() override { std::filesystem::remove_all(m_Mapa); }

  std::string Pot(const std::string& ime) const { return (m_Mapa / ime).string(); }

  // The exit code of a command line (its output and errors in *izpis), -1
  // when it did not end normally.
  static int Pozeni(const std::string& ukaz, std::string* izpis = nullptr) {
    FILE* p = popen((ukaz + " 2>&1").c_str(), "r");
    if (!p) return -1;
    std::string besedilo;
    char b[512];
    while (std::fgets(b, sizeof b, p)) besedilo += b;
    const int stanje = pclose(p);
    if (izpis) *izpis = besedilo;
    return WIFEXITED(stanje) ? WEXITSTATUS(stanje) : -1;
  }

  // As Pozeni, with the standard output in *izhod and the standard error
  // alone in *napake: a message must reach the standard error.
  int PozeniLoceno(const std::string& ukaz, std::string* izhod, std::string* napake) const {
    const std::string datoteka = Pot("stderr.txt");
    const int koda = Pozeni(ukaz + " 2>" + Navedi(datoteka) + "; exit $?", izhod);
    std::ifstream f(datoteka, std::ios::binary);
    napake->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return koda;
  }

  static std::string Navedi(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
  }

  struct T_WAV {
    bool v_redu = false;
    std::uint32_t frekvenca = 0;
    std::vector<std::int16_t> vzorci;
  };
  // A 16-bit mono PCM file: its rate and samples.
  static T_WAV BeriWav(const std::string& ime) {
    T_WAV w;
    std::ifstream f(ime, std::ios::binary);
    const std::vector<unsigned char> v((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto U32 = [&](std::size_t i) {
      return std::uint32_t{v[i]} | std::uint32_t{v[i + 1]} << 8 | std::uint32_t{v[i + 2]} << 16 |
             std::uint32_t{v[i + 3]} << 24;
    };
    auto U16 = [&](std::size_t i) { return static_cast<std::uint16_t>(v[i] | v[i + 1] << 8); };
    if (v.size() < 12 || std::string(v.begin(), v.begin() + 4) != "RIFF" ||
        std::string(v.begin() + 8, v.begin() + 12) != "WAVE")
      return w;
    bool format = false;
    for (std::size_t i = 12; i + 8 <= v.size();) {
      const std::string oznaka(v.begin() + static_cast<std::ptrdiff_t>(i),
                               v.begin() + static_cast<std::ptrdiff_t>(i) + 4);
      const std::uint32_t n = U32(i + 4);
      if (i + 8 + n > v.size()) return w;
      if (oznaka == "fmt " && n >= 16) {
        format = U16(i + 8) == 1 && U16(i + 10) == 1 && U16(i + 22) == 16;
        w.frekvenca = U32(i + 12);
      } else if (oznaka == "data" && format) {
        for (std::uint32_t k = 0; k + 1 < n; k += 2)
          w.vzorci.push_back(static_cast<std::int16_t>(U16(i + 8 + k)));
        w.v_redu = true;
      }
      i += 8 + n + (n & 1);
    }
    return w;
  }

  std::filesystem::path m_Mapa;
};

}  // namespace lyrtest
