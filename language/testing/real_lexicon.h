#pragma once
// The compiled Slovene lexicon that the tests labelled "realdata" read. Its
// folder is the environment variable LYR_LEXICON_DIR, else the build's
// setting of that name (a compile definition of each such test); without
// the file those tests skip.
#include <cstdlib>
#include <filesystem>

#include "language/analysis/analysis_interface.h"
#include "platform/utf8.h"

namespace lyrtest {

inline std::filesystem::path LexiconDir() {
  const char* dir = std::getenv("LYR_LEXICON_DIR");
  return dir && *dir ? dir : LYR_LEXICON_DIR;
}

inline bool HaveLexicon() { return std::filesystem::exists(LexiconDir() / "LYSLSL.ZLZ"); }

// Starts the language library on the lexicon with the file mapped, as the
// engine does; false without the lexicon or when it does not start.
inline bool StartLanguageLibrary() {
  return HaveLexicon() &&
         ZJTZacni(nullptr, plat::Utf16FromUtf8(LexiconDir().string()).c_str(), 1) == REZ_V_REDU;
}

}  // namespace lyrtest
