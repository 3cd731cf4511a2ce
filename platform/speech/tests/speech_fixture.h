// A registry of its own with the test engine registered, and helpers to
// read WAV files back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/speech/speech_api.h"
#include "platform/speech/test_engine/test_engine.h"

inline constexpr const WCHAR* kTestVoiceId =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest";

class SpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lyr-speech-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    setenv("LYR_REGISTRY_DIR", folder_.c_str(), 1);
    unsetenv("LYR_REGISTRY_HKLM");
    unsetenv("LYR_REGISTRY_HKCU");
    setenv("LYR_NULL_AUDIO_UNPACED", "1", 1);
    setenv("LYR_AUDIO_OUTPUT", "null", 1);
    setenv("LYR_USER_LEXICON", (folder_ + "/lexicon.txt").c_str(), 1);
    ASSERT_TRUE(SUCCEEDED(plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  }
  void TearDown() override {
    plat::CoUninitialize();
    unsetenv("LYR_REGISTRY_DIR");
    unsetenv("LYR_AUDIO_OUTPUT");
    unsetenv("LYR_USER_LEXICON");
    std::filesystem::remove_all(folder_);
  }

  // Registers the test engine and its voice token.
  void RegisterTestEngine() {
    plat::ServerLibrary* library = nullptr;
    ASSERT_EQ(plat::LoadServerLibrary(LYR_TEST_ENGINE_PATH, &library), S_OK);
    auto reg = reinterpret_cast<PfnDllRegisterServer>(plat::ServerLibraryExport(library, "DllRegisterServer"));
    ASSERT_NE(reg, nullptr);
    ASSERT_EQ(reg(), S_OK);
    plat::FreeServerLibrary(library);
  }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  std::string folder_;
};

struct WavFile {
  bool ok = false;
  std::uint16_t tag = 0, channels = 0, bits = 0, block = 0;
  std::uint32_t rate = 0, riffSize = 0, dataSize = 0, fileSize = 0;
  std::vector<std::uint8_t> data;
  std::size_t dataAt = 0;  // where the samples begin
  // The bytes after the data chunk: its pad byte when its size is odd.
  std::vector<std::uint8_t> after;
};

inline std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Reads the chunks of a WAV file as a strict reader does.
inline WavFile ReadWav(const std::string& path) {
  WavFile w;
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  w.fileSize = static_cast<std::uint32_t>(b.size());
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return w;
  w.riffSize = Le32(b, 4);
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    std::uint32_t size = Le32(b, at + 4);
    if (id == "fmt " && size >= 16 && at + 8 + size <= b.size()) {
      w.tag = Le16(b, at + 8);
      w.channels = Le16(b, at + 10);
      w.rate = Le32(b, at + 12);
      w.block = Le16(b, at + 20);
      w.bits = Le16(b, at + 22);
    } else if (id == "data") {
      w.dataSize = size;
      if (at + 8 + size > b.size()) return w;
      w.data.assign(b.begin() + static_cast<long>(at) + 8, b.begin() + static_cast<long>(at + 8 + size));
      w.dataAt = at + 8;
      w.after.assign(b.begin() + static_cast<long>(at + 8 + size), b.end());
      w.ok = w.tag != 0;
      return w;
    }
    at += 8 + size + (size & 1);
  }
  return w;
}
