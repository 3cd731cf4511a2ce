#include "platform/module.h"

#include "platform/last_error.h"

namespace plat {

Module::~Module() = default;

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
