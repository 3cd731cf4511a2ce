// Resource bundles: the UI-language files (*.zjv) and the resources a
// program embeds. A bundle holds translation pairs (language, code page),
// which stand for a library's version information, and a directory of
// blocks found by type, identifier and language. The file layout is in
// docs/bundles.md; every reader here treats the bytes as outside input.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/module.h"
#include "platform/types.h"

namespace plat {

// Resource types, numbered as the Windows resource compiler
// numbers them.
inline constexpr WORD RT_CURSOR = 1;
inline constexpr WORD RT_BITMAP = 2;
inline constexpr WORD RT_ICON = 3;
inline constexpr WORD RT_MENU = 4;
inline constexpr WORD RT_DIALOG = 5;
inline constexpr WORD RT_ACCELERATOR = 9;
inline constexpr WORD RT_RCDATA = 10;
inline constexpr WORD RT_TOOLBAR = 241;

// Languages of a look-up: the neutral language and the user's default
// (neutral primary language, sublanguage 1) find a bundle's own resources.
inline constexpr LANGID LANG_NEUTRAL = 0x0000;
inline constexpr LANGID LANG_USER_DEFAULT = 0x0400;

inline constexpr char kBundleMagic[4] = {'L', 'Z', 'J', 'V'};
inline constexpr WORD kBundleVersion = 1;
inline constexpr std::size_t kBundleHeaderSize = 20;
inline constexpr std::size_t kBundleEntrySize = 16;
// No bundle is larger; a bigger file is refused before it is read.
inline constexpr std::uint64_t kBundleMaxSize = 64u << 20;

// Builds a bundle file in memory. Resources may be added in any order;
// the directory is written sorted. Adding the same (type, id, language)
// twice keeps the last block.
class BundleWriter {
 public:
  void AddTranslation(LANGID language, WORD codePage);
  // Replaces the translation value with raw bytes (any length), as a
  // damaged file might carry.
  void SetTranslationValue(std::vector<BYTE> value) { translationValue_ = std::move(value); }
  void AddResource(WORD type, WORD id, LANGID language, std::vector<BYTE> block);
  // The file's bytes; false when the bundle would exceed kBundleMaxSize.
  bool Write(std::vector<BYTE>* file) const;

 private:
  struct Entry {
    WORD type, id;
    LANGID language;
    std::vector<BYTE> block;
  };
  std::vector<BYTE> translationValue_;
  std::vector<Entry> entries_;
};

// A bundle read and checked. A look-up in LANG_NEUTRAL or LANG_USER_DEFAULT
// takes the block of the type and identifier in the bundle's first
// translation language, else any language's; another language must match
// exactly.
class BundleModule : public Module {
 public:
  struct Entry {
    WORD type, id;
    LANGID language;
    std::uint32_t offset, length;
  };

  // Checks the whole image (header, translations, directory, every block
  // of a known type); false with a short reason when it is malformed.
  // A block of a known type that does not decode is left out of the
  // directory (its resource is not found); the bundle stays usable.
  static std::unique_ptr<BundleModule> FromBytes(std::vector<BYTE> image,
                                                 std::u16string path = {},
                                                 std::string* reason = nullptr);
  // Reads a file whole; null with the last error (13 for a malformed file).
  static std::unique_ptr<BundleModule> FromFile(std::u16string_view path,
                                                std::string* reason = nullptr);

  bool FindResource(WORD type, WORD id, LANGID language,
                    std::span<const BYTE>* block) const override;
  std::u16string FileName() const override { return path_; }
  bool VersionTranslationValue(std::vector<BYTE>* value) const override;

  // The whole pairs of the translation value (a short tail is ignored).
  const std::vector<TranslationPair>& Translations() const { return translations_; }
  std::size_t TranslationBytes() const { return translationBytes_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  // Resources left out because their blocks did not decode.
  std::size_t Rejected() const { return rejected_; }
  std::span<const BYTE> Block(const Entry& e) const {
    return std::span<const BYTE>(image_).subspan(e.offset, e.length);
  }

 private:
  std::vector<BYTE> image_;
  std::u16string path_;
  std::size_t translationBytes_ = 0;
  std::vector<TranslationPair> translations_;
  std::vector<Entry> entries_;
  std::size_t rejected_ = 0;
};

// Whether a block of a known type decodes (string tables, dialogs, menus,
// accelerators, toolbars, pictures); blocks of other types always pass.
bool BlockDecodes(WORD type, std::span<const BYTE> block);

// ---------------------------------------------------------------------------
// Loading modules by name

inline constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008;
inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;

// A resource library file (a name ending in ".zjv", or any file with
// LOAD_LIBRARY_AS_DATAFILE) is opened as data: the whole file is read and
// checked (a malformed file fails with 13, ERROR_INVALID_DATA). A name
// ending in ".so" is a shared library opened with dlopen; its entries are
// found with GetProcAddress. Any other name is one of Windows'
// own libraries, which Linux lacks: 126. The search path flags
// change nothing (the path is always the whole path). Every successful
// load must be freed once.
HMODULE LoadLibraryExW(const char16_t* path, HANDLE file, DWORD flags);
HMODULE LoadLibraryW(const char16_t* path);
BOOL FreeLibrary(HMODULE module);
void* GetProcAddress(HMODULE module, const char* name);

// Version information of a file: the translation pairs of a bundle, or of
// a loaded module that carries embedded resources (found by its path).
// The block GetFileVersionInfoW fills is our own: a 4-byte size, the
// 4-byte length of the translation value, then the value; VerQueryValueW answers only
// "\VarFileInfo\Translation".
DWORD GetFileVersionInfoSizeW(const char16_t* path, DWORD* handle);
BOOL GetFileVersionInfoW(const char16_t* path, DWORD handle, DWORD size, void* data);
BOOL VerQueryValueW(const void* block, const char16_t* subBlock, void** value, UINT* length);

// A module with embedded resources (a program's or a library's own) made
// known by its path, so that its version information can be read as a
// file's would be. The module must outlive its registration.
void RegisterEmbeddedModule(const Module* module);
void UnregisterEmbeddedModule(const Module* module);

namespace test {

// Makes LoadLibraryW of `name` (compared without regard to case, file name
// only) give `module` without loading anything; null removes it. The
// module is not freed by FreeLibrary.
void SetLibraryOverride(std::u16string_view name, Module* module);

}  // namespace test

}  // namespace plat
