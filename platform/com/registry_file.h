// The registry's keys and values in memory, and the text file that keeps one
// root ("hive") of them: a readable UTF-8 layout close to the exported-key
// files of the original platform (see docs/com-registry.md).
//
// Names compare without regard to case and keep the case they were written
// with. Sub-keys enumerate in the order of their folded names, values in the
// order they were first written. The file is outside input: the parser checks
// every line and refuses the whole file on the first fault.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace plat::reg {

inline constexpr DWORD kTypeNone = 0;
inline constexpr DWORD kTypeSz = 1;
inline constexpr DWORD kTypeExpandSz = 2;
inline constexpr DWORD kTypeBinary = 3;
inline constexpr DWORD kTypeDword = 4;
inline constexpr DWORD kTypeMultiSz = 7;
inline constexpr DWORD kTypeQword = 11;

// Limits of the original platform, kept so that stored data moves both ways.
inline constexpr std::size_t kMaxKeyName = 255;
inline constexpr std::size_t kMaxValueName = 16383;
inline constexpr std::size_t kMaxDepth = 512;
inline constexpr std::size_t kMaxValueData = 16u << 20;

// The fold under which names compare.
std::u16string Fold(std::u16string_view name);

// A key name is 1 to 255 units, without "\" and without control characters
// or unpaired surrogates (so that it reads back from the file's key lines).
bool IsValidKeyName(std::u16string_view name);

struct Value {
  std::u16string name;
  DWORD type = kTypeNone;
  std::vector<BYTE> data;
};

struct Key {
  std::u16string name;
  std::map<std::u16string, std::unique_ptr<Key>> children;  // by folded name
  std::vector<Value> values;                                 // in order written

  Key* Child(std::u16string_view name) const;
  // The child, created when missing; `created` tells which.
  Key* AddChild(std::u16string_view name, bool* created = nullptr);
  bool RemoveChild(std::u16string_view name);

  Value* FindValue(std::u16string_view name);
  const Value* FindValue(std::u16string_view name) const;
  void SetValue(std::u16string_view name, DWORD type, std::vector<BYTE> data);
  bool RemoveValue(std::u16string_view name);
};

// Reads a hive file whose keys start with `rootName` ("HKEY_LOCAL_MACHINE").
// On a fault `root` is left untouched and `error` says where and what.
bool ParseHive(std::string_view text, std::u16string_view rootName, Key& root,
               std::string* error);

// The whole hive file, save stamp included (16 hex digits on line 2).
std::string SerializeHive(const Key& root, std::u16string_view rootName,
                          unsigned long long saveStamp);

// One key and everything under it, its key lines starting with `path`, in
// the file's layout without the file's first lines and end line.
void SerializeTree(const Key& key, const std::u16string& path, std::string& out);

// The save stamp of a file's first bytes, or false when they hold none.
bool ReadSaveStamp(std::string_view head, unsigned long long* stamp);

}  // namespace plat::reg
