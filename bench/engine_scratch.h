// The scratch layout the engine's benchmarks speak from: a folder of its
// own under /tmp holding the engine library with its lexicon and both
// voices beside it (the library looks for its data in its own folder),
// and the registry files and user lexicon pointing into that folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bench {

struct MotorVMapi {
  std::filesystem::path mapa;        // the scratch folder; empty when it could not be made
  std::filesystem::path knjiznica;   // the installed library
};

inline MotorVMapi NamestiMotor(const std::string& knjiznica, const std::string& leksikon,
                               const std::string& glasovi) {
  namespace fs = std::filesystem;
  char vzorec[] = "/tmp/lyr-bench-XXXXXX";
  if (!mkdtemp(vzorec)) return {};
  const fs::path mapa = vzorec;
  const fs::path namestitev = mapa / "tonjak";
  fs::create_directories(namestitev);
  fs::copy_file(knjiznica, namestitev / "libTonjak64.so");
  fs::create_symlink(fs::absolute(fs::path(leksikon) / "LYSLSL.ZLZ"), namestitev / "LYSLSL.ZLZ");
  for (const char* g : {"Boran.lyr", "Kelvo.lyr"})
    fs::create_symlink(fs::absolute(fs::path(glasovi) / g), namestitev / g);
  setenv("LYR_REGISTRY_DIR", (mapa / "reg").c_str(), 1);
  setenv("LYR_USER_LEXICON", (mapa / "lexicon.txt").c_str(), 1);
  return {mapa, namestitev / "libTonjak64.so"};
}

}  // namespace bench
