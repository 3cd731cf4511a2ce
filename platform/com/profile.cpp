// A program's settings under the current user's software key.
#include <cstring>

#include "platform/com/registry.h"

namespace plat {

namespace {

// Closes a key when it goes out of scope.
class KeyHolder {
 public:
  KeyHolder() = default;
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;
  ~KeyHolder() {
    if (key_) RegCloseKey(key_);
  }
  HKEY* Out() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

Profile::Profile(std::u16string registryKey, std::u16string profileName)
    : registryKey_(std::move(registryKey)), profileName_(std::move(profileName)) {}

std::u16string Profile::SectionPath(const WCHAR* section) const {
  std::u16string path = u"Software\\" + registryKey_ + u"\\" + profileName_;
  if (section && *section) path += u"\\" + std::u16string(section);
  return path;
}

UINT Profile::GetProfileInt(const WCHAR* section, const WCHAR* entry, int defaultValue) const {
  KeyHolder key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_READ, key.Out()) !=
      ERROR_SUCCESS) {
    return static_cast<UINT>(defaultValue);
  }
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueExW(key.Get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                       &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value) {
    return static_cast<UINT>(defaultValue);
  }
  return value;
}

std::u16string Profile::GetProfileString(const WCHAR* section, const WCHAR* entry,
                                         const WCHAR* defaultValue) const {
  std::u16string fallback = defaultValue ? defaultValue : u"";
  KeyHolder key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_READ, key.Out()) !=
      ERROR_SUCCESS) {
    return fallback;
  }
  std::u16string text;
  if (RegGetString(key.Get(), entry, &text) != ERROR_SUCCESS) return fallback;
  return text;
}

bool Profile::GetProfileBinary(const WCHAR* section, const WCHAR* entry,
                               std::vector<BYTE>* data) const {
  data->clear();
  KeyHolder key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_READ, key.Out()) !=
      ERROR_SUCCESS) {
    return false;
  }
  // The value may change between the two questions: ask again when it grew.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key.Get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY) {
      return false;
    }
    data->resize(size);
    LONG r = RegQueryValueExW(key.Get(), entry, nullptr, &type, data->data(), &size);
    if (r == ERROR_MORE_DATA) continue;
    if (r != ERROR_SUCCESS || type != REG_BINARY) {
      data->clear();
      return false;
    }
    data->resize(size);
    return true;
  }
  data->clear();
  return false;
}

BOOL Profile::GetProfileBinary(const WCHAR* section, const WCHAR* entry, BYTE** data,
                               UINT* bytes) const {
  *data = nullptr;
  *bytes = 0;
  std::vector<BYTE> block;
  if (!GetProfileBinary(section, entry, &block) || block.empty()) return FALSE;
  *data = new BYTE[block.size()];
  std::memcpy(*data, block.data(), block.size());
  *bytes = static_cast<UINT>(block.size());
  return TRUE;
}

BOOL Profile::WriteProfileInt(const WCHAR* section, const WCHAR* entry, int value) const {
  KeyHolder key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, nullptr, 0, KEY_WRITE,
                      nullptr, key.Out(), nullptr) != ERROR_SUCCESS) {
    return FALSE;
  }
  return RegSetDword(key.Get(), entry, static_cast<DWORD>(value)) == ERROR_SUCCESS;
}

BOOL Profile::WriteProfileString(const WCHAR* section, const WCHAR* entry,
                                 const WCHAR* value) const {
  if (entry == nullptr) {
    // The whole section goes; the profile's own key is emptied instead.
    if (!section || !*section) {
      return RegDeleteTreeW(HKEY_CURRENT_USER, SectionPath(section).c_str()) == ERROR_SUCCESS;
    }
    KeyHolder parent;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(nullptr).c_str(), 0, KEY_ALL_ACCESS,
                      parent.Out()) != ERROR_SUCCESS) {
      return FALSE;
    }
    return RegDeleteTreeW(parent.Get(), section) == ERROR_SUCCESS;
  }
  KeyHolder key;
  if (value == nullptr) {
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_WRITE,
                      key.Out()) != ERROR_SUCCESS) {
      return FALSE;
    }
    return RegDeleteValueW(key.Get(), entry) == ERROR_SUCCESS;
  }
  if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, nullptr, 0, KEY_WRITE,
                      nullptr, key.Out(), nullptr) != ERROR_SUCCESS) {
    return FALSE;
  }
  return RegSetString(key.Get(), entry, value) == ERROR_SUCCESS;
}

BOOL Profile::WriteProfileBinary(const WCHAR* section, const WCHAR* entry, const BYTE* data,
                                 UINT bytes) const {
  KeyHolder key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, nullptr, 0, KEY_WRITE,
                      nullptr, key.Out(), nullptr) != ERROR_SUCCESS) {
    return FALSE;
  }
  return RegSetValueExW(key.Get(), entry, 0, REG_BINARY, data, bytes) == ERROR_SUCCESS;
}

}  // namespace plat
