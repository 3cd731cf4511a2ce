// Modules and their resources. A module is a library, the program itself,
// or a resource module held in memory; each finds resource blocks by type,
// identifier and language. The loaders of resource-library files derive
// their own modules from `Module`.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/types.h"

namespace plat {

inline constexpr WORD RT_STRING = 6;

// One (language, code page) pair of a module's version information.
struct TranslationPair {
  LANGID language = 0;
  WORD codePage = 0;
  bool operator==(const TranslationPair&) const = default;
};

class Module {
 public:
  Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  virtual ~Module();

  // The block of a resource, or false when the module has none of that
  // type, identifier and language (no fallback to another language).
  virtual bool FindResource(WORD type, WORD id, LANGID language,
                            std::span<const BYTE>* block) const = 0;

  // The full path of the file the module was loaded from; empty for a
  // module that has none.
  virtual std::u16string FileName() const;

  // The bytes of the "\VarFileInfo\Translation" value of the module's
  // version information (language and code page pairs, 16-bit each);
  // false when the module has no version information.
  virtual bool VersionTranslationValue(std::vector<BYTE>* value) const;

  // An exported entry of a loaded library; null for resource modules.
  virtual void* ProcAddress(const char* name) const;
};

// A resource module whose blocks are kept in memory.
class MemoryModule : public Module {
 public:
  void AddResource(WORD type, WORD id, LANGID language, std::vector<BYTE> block);

  bool FindResource(WORD type, WORD id, LANGID language,
                    std::span<const BYTE>* block) const override;

 private:
  std::map<std::tuple<WORD, WORD, LANGID>, std::vector<BYTE>> blocks_;
};

// Looks a resource block up; sets ERROR_RESOURCE_NAME_NOT_FOUND (or
// ERROR_INVALID_HANDLE for a null module) when there is none.
bool FindResourceBlock(HMODULE module, WORD type, WORD id, LANGID language,
                       std::span<const BYTE>* block);

// Copies the full path of a module (null: the running program) into
// `buffer` of `size` units, cut to fit and always terminated when size > 0.
// Returns the units written before the terminator; 0 with the last error
// set when there is no path.
DWORD GetModuleFileName(HMODULE module, char16_t* buffer, DWORD size);

// The string of that id in a module's string tables (block id / 16 + 1,
// entry id % 16), without a closing NUL; false when it is missing or empty
// or its block does not add up (a bundle is outside input).
bool LoadStringResource(HMODULE module, UINT id, LANGID language, std::u16string* text);

// Builds a string-table block: 16 entries, each a 16-bit little-endian
// length and that many UTF-16 units. Missing entries are empty.
std::vector<BYTE> BuildStringTableBlock(std::span<const std::u16string_view> entries);

}  // namespace plat
