// The scratch layout the engine's benchmarks speak from: a folder of its
// own under /tmp holding the engine library with its lexicon and both
// voices beside it (the library looks for its data in its own folder),
// and the registry files and user lexicon pointing into that folder.
#pragma once

#include <errno.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_problem.h"

namespace bench {

struct MotorVMapi {
  std::filesystem::path mapa;        // the scratch folder; empty when it could not be made
  std::filesystem::path knjiznica;   // the installed library
};

// Empty after a message naming the file that is missing or no regular
// file, and why (a pipe would hold the copy or the engine's load).
inline MotorVMapi NamestiMotor(const std::string& knjiznica, const std::string& leksikon,
                               const std::string& glasovi) {
  namespace fs = std::filesystem;
  const std::vector<std::string> datoteke = {knjiznica, (fs::path(leksikon) / "LYSLSL.ZLZ").string(),
                                             (fs::path(glasovi) / "Boran.lyr").string(),
                                             (fs::path(glasovi) / "Kelvo.lyr").string()};
  for (const std::string& d : datoteke) {
    if (const std::string razlog = plat::DataFileProblem(d); !razlog.empty()) {
      std::fprintf(stderr, "%s: %s %s\n", program_invocation_short_name, d.c_str(), razlog.c_str());
      return {};
    }
  }
  char vzorec[] = "/tmp/lyr-bench-XXXXXX";
  if (!mkdtemp(vzorec)) return {};
  const fs::path mapa = vzorec;
  const fs::path namestitev = mapa / "tonjak";
  std::error_code napaka;
  fs::create_directories(namestitev, napaka);
  if (!napaka) fs::copy_file(knjiznica, namestitev / "libTonjak64.so", napaka);
  if (napaka) {
    std::fprintf(stderr, "%s: cannot install %s in %s: %s\n", program_invocation_short_name, knjiznica.c_str(),
                 namestitev.c_str(), napaka.message().c_str());
    fs::remove_all(mapa, napaka);
    return {};
  }
  fs::create_symlink(fs::absolute(fs::path(leksikon) / "LYSLSL.ZLZ"), namestitev / "LYSLSL.ZLZ");
  for (const char* g : {"Boran.lyr", "Kelvo.lyr"})
    fs::create_symlink(fs::absolute(fs::path(glasovi) / g), namestitev / g);
  setenv("LYR_REGISTRY_DIR", (mapa / "reg").c_str(), 1);
  setenv("LYR_USER_LEXICON", (mapa / "lexicon.txt").c_str(), 1);
  return {mapa, namestitev / "libTonjak64.so"};
}

}  // namespace bench
