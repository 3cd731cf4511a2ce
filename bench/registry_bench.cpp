// Speed of the registry files: a read of a value (the file checked for
// changes each time) and a write (lock, save and rename), on a temporary
// registry of 200 keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/com/registry.h"

namespace {

// Builds a scratch registry once: a fresh folder under /tmp that LYR_REGISTRY_DIR points to,
// holding one voice key with an LYR value and 200 child keys of 5 values each; the destructor
// deletes the folder.
struct Registry {
  Registry() {
    char pattern[] = "/tmp/lyr-registry-bench-XXXXXX";
    folder = mkdtemp(pattern);
    setenv("LYR_REGISTRY_DIR", folder.c_str(), 1);
    HKEY key;
    plat::RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo",
                          0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    plat::RegSetString(key, u"LYR", u"/opt/lyrovec/Kelvo.lyr");
    // A registry of some size: 200 keys with 5 values each.
    for (int i = 0; i < 200; ++i) {
      // Names are unique for 0 <= i < 200 because (i % 26, i / 26) differs for each i, e.g. i = 27
      // gives KeyB1 and i = 199 gives KeyR7.
      std::u16string name = u"Key" + std::u16string(1, u'A' + i % 26) + std::u16string(1, u'0' + i / 26);
      HKEY child;
      plat::RegCreateKeyExW(key, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr);
      for (int v = 0; v < 5; ++v) {
        std::u16string value = u"Value" + std::u16string(1, u'0' + v);
        plat::RegSetString(child, value.c_str(), u"some text of a value");
      }
      plat::RegCloseKey(child);
    }
    plat::RegCloseKey(key);
  }
  ~Registry() { std::filesystem::remove_all(folder); }
  std::string folder;
};

// A function-local static, so the first benchmark to run builds the registry and the other reuses
// it.
Registry& Shared() {
  static Registry registry;
  return registry;
}

void BM_ReadValue(benchmark::State& state) {
  // Called first so that LYR_REGISTRY_DIR is set before the key is opened.
  Shared();
  HKEY key;
  plat::RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo",
                      0, KEY_READ, &key);
  std::u16string text;
  for (auto _ : state) {
    plat::RegGetString(key, u"LYR", &text);
    benchmark::DoNotOptimize(text);
  }
  plat::RegCloseKey(key);
}
BENCHMARK(BM_ReadValue);

void BM_WriteValue(benchmark::State& state) {
  Shared();
  HKEY key;
  plat::RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Zarvik\\Lyrovec\\Bralko", 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
  DWORD n = 0;
  // Incrementing n gives every write a different number than the one stored before it.
  for (auto _ : state) plat::RegSetDword(key, u"Glasnost", ++n);
  plat::RegCloseKey(key);
}
BENCHMARK(BM_WriteValue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
