#include "platform/module.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/fault_injection.h"
#include "platform/last_error.h"
#include "platform/utf8.h"

namespace plat {

Module::~Module() = default;

std::u16string Module::FileName() const { return {}; }

bool Module::VersionTranslationValue(std::vector<BYTE>* value) const {
  value->clear();
  return false;
}

void* Module::ProcAddress(const char*) const { return nullptr; }

namespace {

std::u16string ProgramPath() {
  std::string path(256, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0) {
      if (n < 0) SetLastErrorFromErrno();
      else SetLastError(ERROR_MOD_NOT_FOUND);
      return {};
    }
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return Utf16FromUtf8(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

DWORD GetModuleFileName(HMODULE module, char16_t* buffer, DWORD size) {
  if (detail::TakeFault(CallKind::ModuleFileName)) return 0;
  std::u16string path = module ? module->FileName() : ProgramPath();
  if (path.empty()) {
    if (module) SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  DWORD n = path.size() < size ? static_cast<DWORD>(path.size()) : size - 1;
  path.copy(buffer, n);
  buffer[n] = 0;
  if (n < path.size()) SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return n;
}

void MemoryModule::AddResource(WORD type, WORD id, LANGID language, std::vector<BYTE> block) {
  blocks_[{type, id, language}] = std::move(block);
}

bool MemoryModule::FindResource(WORD type, WORD id, LANGID language,
                                std::span<const BYTE>* block) const {
  auto it = blocks_.find({type, id, language});
  if (it == blocks_.end()) return false;
  *block = std::span<const BYTE>(it->second);
  return true;
}

bool FindResourceBlock(HMODULE module, WORD type, WORD id, LANGID language,
                       std::span<const BYTE>* block) {
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (!module->FindResource(type, id, language, block)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
  }
  return true;
}

bool LoadStringResource(HMODULE module, UINT id, LANGID language, std::u16string* text) {
  text->clear();
  std::span<const BYTE> block;
  if (id / 16 + 1 > 0xFFFF ||
      !FindResourceBlock(module, RT_STRING, static_cast<WORD>(id / 16 + 1), language, &block)) {
    return false;
  }
  // Every length is checked against the block: an entry that runs past
  // its end reads as a missing string.
  auto read16 = [&](std::size_t at) { return static_cast<char16_t>(block[at] | (block[at + 1] << 8)); };
  std::size_t at = 0;
  for (UINT i = 0; i < id % 16; ++i) {
    if (block.size() - at < 2) return false;
    at += 2 + 2 * std::size_t{read16(at)};
    if (at > block.size()) return false;
  }
  if (block.size() - at < 2) return false;
  std::size_t units = read16(at);
  at += 2;
  if (units == 0 || (block.size() - at) / 2 < units) return false;
  if (read16(at + 2 * (units - 1)) == 0) --units;
  text->resize(units);
  for (std::size_t k = 0; k < units; ++k) (*text)[k] = read16(at + 2 * k);
  return true;
}

std::vector<BYTE> BuildStringTableBlock(std::span<const std::u16string_view> entries) {
  std::vector<BYTE> block;
  for (std::size_t i = 0; i < 16; ++i) {
    std::u16string_view text = i < entries.size() ? entries[i] : std::u16string_view{};
    std::size_t n = text.size() > 0xFFFF ? 0xFFFF : text.size();
    block.push_back(static_cast<BYTE>(n & 0xFF));
    block.push_back(static_cast<BYTE>(n >> 8));
    for (std::size_t k = 0; k < n; ++k) {
      block.push_back(static_cast<BYTE>(text[k] & 0xFF));
      block.push_back(static_cast<BYTE>(text[k] >> 8));
    }
  }
  return block;
}

}  // namespace plat
