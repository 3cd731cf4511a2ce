// Voice and device tokens, categories and their enumeration over the
// registry. A token is a registry key named by its full path; the sound
// devices' tokens are made in memory, since they follow the machine's
// hardware rather than a registration.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "platform/text.h"
#include "platform/speech/speech_internal.h"

namespace plat::speech {

// Compares only when the lengths match, then folds each UTF-16 unit on its own through FoldCase,
// so no pair of units is ever folded together.
bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// Accepts the long and short names of the local machine and current user roots, and the long name
// of the classes root, in any case, at the front of `id`; the name must end the text or be
// followed by a backslash, so "HKLMX\\A" matches nothing. For example, "hkcu\\Software\\A\\" gives
// HKEY_CURRENT_USER and the path "Software\\A", because leading and trailing backslashes are
// stripped. A bare root name succeeds with an empty path, which the token and category SetId
// methods reject.
bool SplitRegistryPath(std::u16string_view id, HKEY* root, std::u16string* path) {
  static const struct {
    std::u16string_view name;
    HKEY root;
  } kRoots[] = {{u"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                {u"HKLM", HKEY_LOCAL_MACHINE},
                {u"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                {u"HKCU", HKEY_CURRENT_USER},
                {u"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT}};
  for (const auto& r : kRoots) {
    if (StartsWithNoCase(id, r.name) && (id.size() == r.name.size() || id[r.name.size()] == u'\\')) {
      *root = r.root;
      std::u16string_view rest = id.substr(r.name.size());
      while (!rest.empty() && rest.front() == u'\\') rest.remove_prefix(1);
      while (!rest.empty() && rest.back() == u'\\') rest.remove_suffix(1);
      path->assign(rest);
      return true;
    }
  }
  return false;
}

// `*out` is set before the allocation is checked, so on E_OUTOFMEMORY the caller still gets null.
// The caller owns the block and frees it with CoTaskMemFree.
HRESULT DupString(std::u16string_view text, WCHAR** out) {
  if (!out) return E_POINTER;
  auto* block = static_cast<WCHAR*>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
  *out = block;
  if (!block) return E_OUTOFMEMORY;
  std::copy(text.begin(), text.end(), block);
  block[text.size()] = 0;
  return S_OK;
}

// The device tokens' ids are this text followed by "\\Alsa" or "\\Null". Token::GetCategory strips
// the "\\TokenEnums\\..." part to get back to the category.
std::u16string DeviceTokenEnumId() {
  return std::u16string(SPCAT_AUDIOOUT) + u"\\TokenEnums\\Lyrovec";
}

namespace {

// A key that lives in memory: the devices' tokens.
struct MemoryKey {
  // Name/text pairs in a fixed order, so EnumValues index i always gives the same name. The name
  // "" is the default value.
  std::vector<std::pair<std::u16string, std::u16string>> values;
  // Ordered by the exact, case-sensitive string, and that order gives the EnumKeys indices.
  // Lookups elsewhere in this file compare names without case.
  std::map<std::u16string, std::shared_ptr<MemoryKey>> keys;
};

// Builds a new tree on every call, so two tokens never share a memory key. Every write method
// refuses memory keys, so the values below are all a device token can report.
std::shared_ptr<MemoryKey> DeviceKey(bool alsa) {
  auto key = std::make_shared<MemoryKey>();
  auto attributes = std::make_shared<MemoryKey>();
  if (alsa) {
    key->values = {{u"", u"Sound card (ALSA default device)"},
                   {u"424", u"Zvočna kartica (privzeta naprava ALSA)"},
                   {u"CLSID", GuidText(CLSID_SpAlsaAudioOut)},
                   {u"DeviceName", u"default"}};
    attributes->values = {{u"Name", u"Sound card"}, {u"Vendor", u"Lyrovec"},
                          {u"Technology", u"ALSA"}};
  } else {
    key->values = {{u"", u"Null audio output"},
                   {u"424", u"Ničelni zvočni izhod (zvok se zavrže)"},
                   {u"CLSID", GuidText(CLSID_SpNullAudioOut)}};
    attributes->values = {{u"Name", u"Null audio output"}, {u"Vendor", u"Lyrovec"},
                          {u"Technology", u"Null"}};
  }
  key->keys[u"Attributes"] = attributes;
  return key;
}

// The device token that `id` names, or null.
std::shared_ptr<MemoryKey> DeviceTokenKey(std::u16string_view id, std::u16string* exactId) {
  // Only these two ids are recognised: the enumerator id plus "\\Alsa" or plus "\\Null", compared
  // without case. `exactId` gets that spelling so GetId returns it whatever case the caller used.
  std::u16string base = DeviceTokenEnumId();
  // The short root name ("HKLM\\...") names the same token.
  HKEY root;
  std::u16string path;
  std::u16string full(id);
  // Only a local machine root is rewritten to its long name; any other root keeps the caller's
  // spelling and is compared as it stands.
  if (SplitRegistryPath(id, &root, &path) && root == HKEY_LOCAL_MACHINE) full = u"HKEY_LOCAL_MACHINE\\" + path;
  for (bool alsa : {true, false}) {
    std::u16string tokenId = base + (alsa ? u"\\Alsa" : u"\\Null");
    if (EqualNoCase(full, tokenId)) {
      if (exactId) *exactId = tokenId;
      return DeviceKey(alsa);
    }
  }
  return nullptr;
}

// Not-found is mapped to SPERR_NOT_FOUND, not to a generic HRESULT, because callers test for it:
// SpGetDescription falls back to the default value on it.
HRESULT FromWin32(LSTATUS status) {
  if (status == kRegOk) return S_OK;
  if (status == kRegNotFound) return SPERR_NOT_FOUND;
  return HRESULT_FROM_WIN32(static_cast<DWORD>(status));
}

// A registry key (or a memory key) seen as ISpDataKey; the base of tokens
// and categories.
template <class Interface>
class DataKeyBase : public Interface, public Counted {
 public:
  // Each derived class adds its own interface through OwnIid. IUnknown, ISpDataKey and that
  // interface all return the same pointer, cast to `Interface`.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISpDataKey || iid == OwnIid()) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return AddRefImpl(); }
  ULONG Release() override { return ReleaseImpl(); }

  // A null name reads the default (unnamed) value. The text is copied into a CoTaskMem block the
  // caller owns.
  HRESULT GetStringValue(const WCHAR* name, WCHAR** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    std::u16string text;
    HRESULT hr = ReadString(name ? name : u"", &text);
    if (FAILED(hr)) return hr;
    return DupString(text, value);
  }
  // An empty or null name is passed on as null, which writes the default value. Open(true) creates
  // the key if it is missing, so a token bound to a key deleted since can recreate it.
  HRESULT SetStringValue(const WCHAR* name, const WCHAR* value) override {
    if (!value) return E_INVALIDARG;
    if (memory_) return E_ACCESSDENIED;
    HKEY key;
    HRESULT hr = Open(true, &key);
    if (FAILED(hr)) return hr;
    LSTATUS status = RegSetString(key, name && *name ? name : nullptr, value);
    RegCloseKey(key);
    return FromWin32(status);
  }
  // Only a REG_DWORD of exactly 4 bytes counts; a value of any other type is reported as
  // SPERR_NOT_FOUND, as a missing one is. Memory keys hold no DWORDs.
  HRESULT GetDWORD(const WCHAR* name, DWORD* value) override {
    if (!value) return E_POINTER;
    if (memory_) return SPERR_NOT_FOUND;
    HKEY key;
    HRESULT hr = Open(false, &key);
    if (FAILED(hr)) return hr;
    DWORD type = 0, size = sizeof(DWORD);
    LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (status == kRegOk && (type != REG_DWORD || size != 4)) return SPERR_NOT_FOUND;
    return FromWin32(status);
  }
  HRESULT SetDWORD(const WCHAR* name, DWORD value) override {
    if (memory_) return E_ACCESSDENIED;
    HKEY key;
    HRESULT hr = Open(true, &key);
    if (FAILED(hr)) return hr;
    LSTATUS status = RegSetDword(key, name, value);
    RegCloseKey(key);
    return FromWin32(status);
  }
  HRESULT OpenKey(const WCHAR* name, ISpDataKey** key) override;
  HRESULT CreateKey(const WCHAR* name, ISpDataKey** key) override;
  // Memory keys are read-only, so every write and delete is refused with E_ACCESSDENIED before the
  // registry is touched.
  HRESULT DeleteValue(const WCHAR* name) override {
    if (memory_) return E_ACCESSDENIED;
    HKEY key;
    HRESULT hr = Open(true, &key);
    if (FAILED(hr)) return hr;
    LSTATUS status = RegDeleteValueW(key, name);
    RegCloseKey(key);
    return FromWin32(status);
  }
  // Deletes the named sub-key with everything below it. An empty name is refused, so the bound key
  // itself can't be removed this way.
  HRESULT DeleteKey(const WCHAR* name) override {
    if (!name || !*name) return E_INVALIDARG;
    if (memory_) return E_ACCESSDENIED;
    HKEY key;
    HRESULT hr = Open(true, &key);
    if (FAILED(hr)) return hr;
    LSTATUS status = RegDeleteTreeW(key, name);
    RegCloseKey(key);
    return FromWin32(status);
  }
  // The key is opened and closed on every call, so an index loop sees changes made between calls.
  // In memory, the index counts through the map's case-sensitive order.
  HRESULT EnumKeys(ULONG index, WCHAR** name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (memory_) {
      if (index >= memory_->keys.size()) return SPERR_NO_MORE_ITEMS;
      auto it = memory_->keys.begin();
      std::advance(it, index);
      return DupString(it->first, name);
    }
    HKEY key;
    HRESULT hr = Open(false, &key);
    if (FAILED(hr)) return hr;
    WCHAR buffer[256];
    DWORD length = 256;
    LSTATUS status = RegEnumKeyExW(key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    if (status == kRegNoMore) return SPERR_NO_MORE_ITEMS;
    if (status != kRegOk) return FromWin32(status);
    return DupString(std::u16string_view(buffer, length), name);
  }
  // The name buffer holds 16384 units, and `length` returns the name's size without the
  // terminator. That size is what bounds the copy.
  HRESULT EnumValues(ULONG index, WCHAR** name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (memory_) {
      if (index >= memory_->values.size()) return SPERR_NO_MORE_ITEMS;
      return DupString(memory_->values[index].first, name);
    }
    HKEY key;
    HRESULT hr = Open(false, &key);
    if (FAILED(hr)) return hr;
    std::u16string buffer(16384, u'\0');
    DWORD length = static_cast<DWORD>(buffer.size());
    LSTATUS status = RegEnumValueW(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    if (status == kRegNoMore) return SPERR_NO_MORE_ITEMS;
    if (status != kRegOk) return FromWin32(status);
    return DupString(std::u16string_view(buffer.data(), length), name);
  }

  // Binds to a registry key or a memory key.
  void Bind(std::u16string id, HKEY root, std::u16string path, std::shared_ptr<MemoryKey> memory) {
    id_ = std::move(id);
    root_ = root;
    path_ = std::move(path);
    memory_ = std::move(memory);
  }

  // In memory the first value whose name matches without case wins. An empty name means the
  // default value in both branches: here it is passed to the registry as null.
  HRESULT ReadString(std::u16string_view name, std::u16string* text) {
    if (memory_) {
      for (const auto& [n, v] : memory_->values) {
        if (EqualNoCase(n, name)) {
          *text = v;
          return S_OK;
        }
      }
      return SPERR_NOT_FOUND;
    }
    HKEY key;
    HRESULT hr = Open(false, &key);
    if (FAILED(hr)) return hr;
    std::u16string n(name);
    LSTATUS status = RegGetString(key, n.empty() ? nullptr : n.c_str(), text);
    RegCloseKey(key);
    return FromWin32(status);
  }

  // The names and texts of a sub-key's string values (Attributes).
  std::vector<std::pair<std::u16string, std::u16string>> SubKeyStrings(std::u16string_view sub) {
    std::vector<std::pair<std::u16string, std::u16string>> out;
    if (memory_) {
      for (const auto& [n, k] : memory_->keys) {
        if (EqualNoCase(n, sub)) return k->values;
      }
      return out;
    }
    std::u16string path = path_ + u"\\" + std::u16string(sub);
    HKEY key;
    if (RegOpenKeyExW(root_, path.c_str(), 0, KEY_READ, &key) != kRegOk) return out;
    std::u16string name(16384, u'\0');
    for (DWORD i = 0;; ++i) {
      DWORD length = static_cast<DWORD>(name.size());
      if (RegEnumValueW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
          kRegOk)
        break;
      std::u16string n(name.data(), length), v;
      RegGetString(key, n.empty() ? nullptr : n.c_str(), &v);
      out.emplace_back(n, v);
    }
    RegCloseKey(key);
    return out;
  }

  const std::u16string& Id() const { return id_; }

 protected:
  virtual REFIID OwnIid() const = 0;

  // Writing goes through create, so the key exists afterwards. Reading only opens it, and a
  // missing key turns into SPERR_NOT_FOUND through FromWin32. The caller must close the handle it
  // gets.
  HRESULT Open(bool write, HKEY* key) {
    if (id_.empty()) return SPERR_UNINITIALIZED;
    LSTATUS status = write ? RegCreateKeyExW(root_, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, key, nullptr)
                           : RegOpenKeyExW(root_, path_.c_str(), 0, KEY_READ, key);
    return FromWin32(status);
  }

  std::u16string id_;
  HKEY root_ = nullptr;
  std::u16string path_;
  std::shared_ptr<MemoryKey> memory_;
};

// A plain sub-key, made by OpenKey and CreateKey. It is ISpDataKey only, so it offers none of the
// token or category methods.
class DataKey final : public DataKeyBase<ISpDataKey> {
  REFIID OwnIid() const override { return IID_ISpDataKey; }
};

// The new key is made first and released on each failure path. The probe open shows a missing
// sub-key now as an error, rather than at its first read. The sub-key's id is the parent id plus
// "\\" plus `name`, as given.
template <class Interface>
HRESULT DataKeyBase<Interface>::OpenKey(const WCHAR* name, ISpDataKey** key) {
  if (!key) return E_POINTER;
  *key = nullptr;
  if (!name || !*name) return E_INVALIDARG;
  auto* sub = new DataKey;
  if (memory_) {
    std::shared_ptr<MemoryKey> found;
    for (const auto& [n, k] : memory_->keys) {
      // Later matches overwrite earlier ones, so if two names differ only in case, the one last in
      // map order is opened.
      if (EqualNoCase(n, name)) found = k;
    }
    if (!found) {
      sub->Release();
      return SPERR_NOT_FOUND;
    }
    sub->Bind(id_ + u"\\" + name, nullptr, {}, found);
  } else {
    std::u16string path = path_ + u"\\" + name;
    HKEY probe;
    LSTATUS status = RegOpenKeyExW(root_, path.c_str(), 0, KEY_READ, &probe);
    if (status != kRegOk) {
      sub->Release();
      return FromWin32(status);
    }
    RegCloseKey(probe);
    sub->Bind(id_ + u"\\" + name, root_, path, nullptr);
  }
  *key = sub;
  return S_OK;
}

// Creates the registry key at once, so a later OpenKey on the same name succeeds. Memory keys
// can't grow sub-keys.
template <class Interface>
HRESULT DataKeyBase<Interface>::CreateKey(const WCHAR* name, ISpDataKey** key) {
  if (!key) return E_POINTER;
  *key = nullptr;
  if (!name || !*name) return E_INVALIDARG;
  if (memory_) return E_ACCESSDENIED;
  std::u16string path = path_ + u"\\" + name;
  HKEY made;
  LSTATUS status = RegCreateKeyExW(root_, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made, nullptr);
  if (status != kRegOk) return FromWin32(status);
  RegCloseKey(made);
  auto* sub = new DataKey;
  sub->Bind(id_ + u"\\" + name, root_, path, nullptr);
  *key = sub;
  return S_OK;
}

// ---- Attributes ----------------------------------------------------------------

struct Condition {
  std::u16string name;
  std::u16string value;
  // kExists is written "Name", kEquals "Name=Value" and kNotEquals "Name!=Value"; ParseConditions
  // chooses among them by where '=' stands.
  enum Kind { kExists, kEquals, kNotEquals } kind = kExists;
};

// Only spaces and tabs are trimmed; other whitespace stays part of the text.
std::u16string Trim(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return std::u16string(text);
}

// Splits on ';', trims each piece and drops empty ones. For example, "a; ;b;" gives {"a", "b"},
// and "" gives an empty list. The `<=` lets the last piece after the final ';' be read.
std::vector<std::u16string> SplitList(std::u16string_view text) {
  std::vector<std::u16string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(u';', start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string item = Trim(text.substr(start, end - start));
    if (!item.empty()) items.push_back(item);
    start = end + 1;
  }
  return items;
}

// For example, "Gender=Female; Language!=409; Age" gives an equals, a not-equals and an exists
// condition. A '!' counts only when it comes right before '=', and the name and value are trimmed
// again around it. A null text gives no conditions.
std::vector<Condition> ParseConditions(const WCHAR* text) {
  std::vector<Condition> out;
  if (!text) return out;
  for (const std::u16string& item : SplitList(text)) {
    Condition c;
    std::size_t eq = item.find(u'=');
    if (eq == std::u16string::npos) {
      c.name = item;
    } else if (eq > 0 && item[eq - 1] == u'!') {
      c.kind = Condition::kNotEquals;
      c.name = Trim(std::u16string_view(item).substr(0, eq - 1));
      c.value = Trim(std::u16string_view(item).substr(eq + 1));
    } else {
      c.kind = Condition::kEquals;
      c.name = Trim(std::u16string_view(item).substr(0, eq));
      c.value = Trim(std::u16string_view(item).substr(eq + 1));
    }
    out.push_back(c);
  }
  return out;
}

using Attributes = std::vector<std::pair<std::u16string, std::u16string>>;

// When the name appears more than once, the last stored value is used. A not-equals condition
// holds when the attribute is missing, because `equal` stays false.
bool Meets(const Attributes& attributes, const Condition& c) {
  const std::u16string* stored = nullptr;
  for (const auto& [n, v] : attributes) {
    if (EqualNoCase(n, c.name)) stored = &v;
  }
  if (c.kind == Condition::kExists) return stored != nullptr;
  bool equal = false;
  if (stored) {
    // A stored "424;24" lists several items; any one of them matches.
    for (const std::u16string& item : SplitList(*stored)) {
      if (EqualNoCase(item, c.value)) equal = true;
    }
    // SplitList drops empty items, so without this check a wanted empty value could never match an
    // empty stored one.
    if (stored->empty() && c.value.empty()) equal = true;
  }
  return c.kind == Condition::kEquals ? equal : !equal;
}

// ---- Tokens -----------------------------------------------------------------------

class Token final : public DataKeyBase<ISpObjectToken> {
 public:
  // An id without a known root is taken as a name inside `categoryId` under "Tokens". For example,
  // "A" in category C becomes "C\\Tokens\\A". Device ids are tried before the registry, and a
  // bound token refuses a second SetId.
  HRESULT SetId(const WCHAR* categoryId, const WCHAR* tokenId, BOOL createIfMissing) override {
    if (!tokenId) return E_INVALIDARG;
    if (!id_.empty()) return SPERR_ALREADY_INITIALIZED;
    std::u16string full = tokenId;
    HKEY root;
    std::u16string path;
    if (!SplitRegistryPath(full, &root, &path) && categoryId) {
      full = std::u16string(categoryId) + u"\\Tokens\\" + tokenId;
    }
    std::u16string exact;
    if (auto memory = DeviceTokenKey(full, &exact)) {
      Bind(exact, nullptr, {}, memory);
      return S_OK;
    }
    if (!SplitRegistryPath(full, &root, &path) || path.empty()) return SPERR_INVALID_TOKEN_ID;
    HKEY key;
    LSTATUS status = createIfMissing
                         ? RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                           &key, nullptr)
                         : RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key);
    // With createIfMissing false, a missing key fails here, so a token is never bound to a key
    // that was not there at SetId.
    if (status != kRegOk) return FromWin32(status);
    RegCloseKey(key);
    Bind(full, root, path, nullptr);
    return S_OK;
  }
  HRESULT GetId(WCHAR** id) override {
    if (!id) return E_POINTER;
    *id = nullptr;
    if (id_.empty()) return SPERR_UNINITIALIZED;
    return DupString(id_, id);
  }
  // Removes the last part of the id, then one "\\Tokens" or device-enumerator suffix. For example,
  // "HKEY_CURRENT_USER\\S\\Voices\\Tokens\\A" gives "HKEY_LOCAL_MACHINE\\S\\Voices".
  HRESULT GetCategory(ISpObjectTokenCategory** category) override {
    if (!category) return E_POINTER;
    *category = nullptr;
    std::u16string id = id_;
    std::size_t cut = id.rfind(u'\\');
    if (cut == std::u16string::npos) return SPERR_UNINITIALIZED;
    id.resize(cut);
    // ...\<category>\Tokens\Name or ...\<category>\TokenEnums\Enum\Name
    for (std::u16string_view part : {u"\\Tokens", u"\\TokenEnums\\Lyrovec"}) {
      if (id.size() >= part.size() && EqualNoCase(std::u16string_view(id).substr(id.size() - part.size()), part)) {
        id.resize(id.size() - part.size());
        break;
      }
    }
    if (StartsWithNoCase(id, u"HKEY_CURRENT_USER\\")) {
      // substr(17) keeps the backslash that follows the 17-unit name "HKEY_CURRENT_USER", so the
      // long local machine name is joined with exactly one backslash.
      id = u"HKEY_LOCAL_MACHINE" + id.substr(17);
    }
    return SpGetCategoryFromId(id.c_str(), category, FALSE);
  }
  // The object is made from the token's CLSID value. If it takes a token, it gets this one before
  // the caller sees it, and a failure there releases it and fails the call. An object without
  // ISpObjectWithToken is still returned.
  HRESULT CreateInstance(IUnknown* outer, DWORD context, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    std::u16string text;
    HRESULT hr = ReadString(SPTOKENVALUE_CLSID, &text);
    if (FAILED(hr)) return hr;
    CLSID clsid;
    hr = CLSIDFromString(text.c_str(), &clsid);
    if (FAILED(hr)) return hr;
    Ref<IUnknown> made;
    hr = CoCreateInstance(clsid, outer, context, IID_IUnknown, reinterpret_cast<void**>(made.put()));
    if (FAILED(hr)) return hr;
    Ref<ISpObjectWithToken> withToken;
    if (SUCCEEDED(QueryTo(made.get(), IID_ISpObjectWithToken, &withToken))) {
      hr = withToken->SetObjectToken(this);
      if (FAILED(hr)) return hr;
    }
    return made->QueryInterface(iid, object);
  }
  // A token with no UI entry for this type answers S_OK with FALSE rather than an error.
  HRESULT IsUISupported(const WCHAR* typeOfUI, void* extraData, ULONG extraBytes, IUnknown* object,
                        BOOL* supported) override {
    if (!typeOfUI || !supported) return E_INVALIDARG;
    *supported = FALSE;
    Ref<ISpTokenUI> ui;
    if (FAILED(UiObject(typeOfUI, &ui))) return S_OK;
    return ui->IsUISupported(typeOfUI, extraData, extraBytes, object, supported);
  }
  HRESULT DisplayUI(HWND parent, const WCHAR* title, const WCHAR* typeOfUI, void* extraData,
                    ULONG extraBytes, IUnknown* object) override {
    if (!typeOfUI) return E_INVALIDARG;
    Ref<ISpTokenUI> ui;
    HRESULT hr = UiObject(typeOfUI, &ui);
    if (FAILED(hr)) return hr;
    return ui->DisplayUI(parent, title, typeOfUI, extraData, extraBytes, this, object);
  }
  // Every condition must hold, so a null or empty text matches any token. The attributes are read
  // fresh on each call.
  HRESULT MatchesAttributes(const WCHAR* attributes, BOOL* matches) override {
    if (!matches) return E_POINTER;
    Attributes own = SubKeyStrings(SPTOKENKEY_ATTRIBUTES);
    *matches = TRUE;
    for (const Condition& c : ParseConditions(attributes)) {
      if (!Meets(own, c)) *matches = FALSE;
    }
    return S_OK;
  }

  // Counts the conditions met rather than stopping at the first miss. EnumTokens uses this both as
  // the required-all test and as the score for the optional conditions.
  int CountMatches(const std::vector<Condition>& conditions) {
    Attributes own = SubKeyStrings(SPTOKENKEY_ATTRIBUTES);
    int n = 0;
    for (const Condition& c : conditions) n += Meets(own, c) ? 1 : 0;
    return n;
  }

 private:
  REFIID OwnIid() const override { return IID_ISpObjectToken; }

  // Looks under the token's "UI" key for a sub-key named by the UI type, reads its CLSID value and
  // creates that object. Any missing step returns its error.
  HRESULT UiObject(const WCHAR* typeOfUI, Ref<ISpTokenUI>* ui) {
    Ref<ISpDataKey> uiKey, typeKey;
    HRESULT hr = OpenKey(SPTOKENKEY_UI, uiKey.put());
    if (FAILED(hr)) return hr;
    hr = uiKey->OpenKey(typeOfUI, typeKey.put());
    if (FAILED(hr)) return hr;
    WCHAR* text = nullptr;
    hr = typeKey->GetStringValue(SPTOKENVALUE_CLSID, &text);
    if (FAILED(hr)) return hr;
    CLSID clsid;
    hr = CLSIDFromString(text, &clsid);
    CoTaskMemFree(text);
    if (FAILED(hr)) return hr;
    return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_ISpTokenUI,
                            reinterpret_cast<void**>(ui->put()));
  }
};

// ---- Enumeration ------------------------------------------------------------------

class TokenList final : public IEnumSpObjectTokens, public Counted {
 public:
  explicit TokenList(std::vector<Ref<ISpObjectToken>> tokens) : tokens_(std::move(tokens)) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IEnumSpObjectTokens) {
      *object = static_cast<IEnumSpObjectTokens*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return AddRefImpl(); }
  ULONG Release() override { return ReleaseImpl(); }
  // `fetched` may be null only when one token is asked for. S_FALSE means fewer than `count` were
  // returned; each returned token has been AddRef'd for the caller.
  HRESULT Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) override {
    if (!tokens) return E_POINTER;
    if (count > 1 && !fetched) return E_POINTER;
    ULONG n = 0;
    while (n < count && next_ < tokens_.size()) {
      tokens[n] = tokens_[next_++].get();
      tokens[n]->AddRef();
      ++n;
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  // The cursor stops at the end instead of passing it. Reaching the end reports S_FALSE unless
  // nothing was asked to be skipped.
  HRESULT Skip(ULONG count) override {
    next_ = std::min<std::size_t>(tokens_.size(), next_ + count);
    return next_ < tokens_.size() || count == 0 ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  // The copy holds the same tokens and starts at the same cursor, then moves on its own.
  HRESULT Clone(IEnumSpObjectTokens** copy) override {
    if (!copy) return E_POINTER;
    auto* list = new TokenList(tokens_);
    list->next_ = next_;
    *copy = list;
    return S_OK;
  }
  HRESULT Item(ULONG index, ISpObjectToken** token) override {
    if (!token) return E_POINTER;
    *token = nullptr;
    if (index >= tokens_.size()) return SPERR_NO_MORE_ITEMS;
    *token = tokens_[index].get();
    (*token)->AddRef();
    return S_OK;
  }
  HRESULT GetCount(ULONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<ULONG>(tokens_.size());
    return S_OK;
  }

 private:
  std::vector<Ref<ISpObjectToken>> tokens_;
  std::size_t next_ = 0;
};

// ---- Categories -------------------------------------------------------------------

class Category final : public DataKeyBase<ISpObjectTokenCategory> {
 public:
  // The audio output category binds even when its registry key is missing or can't be created,
  // since its device tokens need no registration. Any other category must open or be created.
  HRESULT SetId(const WCHAR* id, BOOL createIfMissing) override {
    if (!id) return E_INVALIDARG;
    if (!id_.empty()) return SPERR_ALREADY_INITIALIZED;
    HKEY root;
    std::u16string path;
    if (!SplitRegistryPath(id, &root, &path) || path.empty()) return SPERR_INVALID_TOKEN_ID;
    HKEY key;
    LSTATUS status = createIfMissing
                         ? RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                           &key, nullptr)
                         : RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key);
    // The device category exists without a registration.
    bool devices = EqualNoCase(id, SPCAT_AUDIOOUT);
    if (status != kRegOk && !devices) return FromWin32(status);
    if (status == kRegOk) RegCloseKey(key);
    Bind(id, root, path, nullptr);
    return S_OK;
  }
  HRESULT GetId(WCHAR** id) override {
    if (!id) return E_POINTER;
    *id = nullptr;
    if (id_.empty()) return SPERR_UNINITIALIZED;
    return DupString(id_, id);
  }
  // Lists the category's "Tokens" sub-keys under the local machine root, then under the current
  // user root, then the device tokens. Tokens failing any required condition are dropped, and the
  // rest are ordered by how many optional conditions they meet.
  HRESULT EnumTokens(const WCHAR* required, const WCHAR* optional,
                     IEnumSpObjectTokens** tokens) override {
    if (!tokens) return E_POINTER;
    *tokens = nullptr;
    if (id_.empty()) return SPERR_UNINITIALIZED;
    std::vector<Condition> need = ParseConditions(required);
    std::vector<Condition> wish = ParseConditions(optional);
    struct Found {
      Ref<ISpObjectToken> token;
      int score;
    };
    std::vector<Found> found;
    // `hold` owns the new token, so a token that fails to bind or to match is freed when the
    // lambda returns.
    auto consider = [&](const std::u16string& tokenId) {
      auto* token = new Token;
      Ref<ISpObjectToken> hold(token);
      if (FAILED(token->SetId(nullptr, tokenId.c_str(), FALSE))) return;
      // The conditions as read: written out again, a name ending in "!"
      // before "=" would read as "!=".
      if (token->CountMatches(need) != static_cast<int>(need.size())) return;
      found.push_back({hold, token->CountMatches(wish)});
    };
    // The category's path is looked up under both roots whichever root its id named. A name
    // present under both gives two tokens, with the local machine one first.
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      std::u16string rootName = root == HKEY_LOCAL_MACHINE ? u"HKEY_LOCAL_MACHINE" : u"HKEY_CURRENT_USER";
      std::u16string tokensPath = path_ + u"\\Tokens";
      HKEY key;
      if (RegOpenKeyExW(root, tokensPath.c_str(), 0, KEY_READ, &key) != kRegOk) continue;
      WCHAR name[256];
      for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != kRegOk)
          break;
        consider(rootName + u"\\" + tokensPath + u"\\" + std::u16string(name, length));
      }
      RegCloseKey(key);
    }
    // Device tokens follow the registry ones, and ALSA's appears only while a device is available,
    // so at equal scores the null device comes last.
    if (EqualNoCase(id_, SPCAT_AUDIOOUT)) {
      if (AlsaDeviceAvailable()) consider(DeviceTokenEnumId() + u"\\Alsa");
      consider(DeviceTokenEnumId() + u"\\Null");
    }
    // Stable, so tokens with equal scores keep the order they were found in. For example, with no
    // optional conditions every score is 0 and the order is unchanged.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.score > b.score; });
    std::vector<Ref<ISpObjectToken>> list;
    for (auto& f : found) list.push_back(f.token);
    *tokens = new TokenList(std::move(list));
    return S_OK;
  }
  // Always writes under the current user root at the category's path, creating the key if needed.
  // The id is not checked here; GetDefaultTokenId skips a stored id that doesn't resolve.
  HRESULT SetDefaultTokenId(const WCHAR* tokenId) override {
    if (!tokenId) return E_INVALIDARG;
    if (id_.empty()) return SPERR_UNINITIALIZED;
    HKEY key;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                     nullptr, &key, nullptr);
    if (status != kRegOk) return FromWin32(status);
    status = RegSetString(key, u"DefaultTokenId", tokenId);
    RegCloseKey(key);
    return FromWin32(status);
  }
  // Tries, in order: a stored id under the current user root, then under the local machine root,
  // counting one only if a token can be made from it. For audio output it then tries the
  // environment's choice, then ALSA. Any other category falls back to the first token EnumTokens
  // returns.
  HRESULT GetDefaultTokenId(WCHAR** tokenId) override {
    if (!tokenId) return E_POINTER;
    *tokenId = nullptr;
    if (id_.empty()) return SPERR_UNINITIALIZED;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      HKEY key;
      if (RegOpenKeyExW(root, path_.c_str(), 0, KEY_READ, &key) != kRegOk) continue;
      std::u16string text;
      LSTATUS status = RegGetString(key, u"DefaultTokenId", &text);
      RegCloseKey(key);
      if (status == kRegOk && !text.empty()) {
        Ref<ISpObjectToken> token;
        if (SUCCEEDED(SpGetTokenFromId(text.c_str(), token.put()))) return DupString(text, tokenId);
      }
    }
    // S_FALSE from the environment means no usable choice, so only S_OK ends the search here.
    if (EqualNoCase(id_, SPCAT_AUDIOOUT) && SpGetAudioOutputOfEnvironment(tokenId) == S_OK) return S_OK;
    if (EqualNoCase(id_, SPCAT_AUDIOOUT)) {
      // The null device is never chosen by itself: without a sound card,
      // speaking to "the device" is an error the user sees.
      if (!AlsaDeviceAvailable()) return SPERR_NO_AUDIO_DEVICE;
      return DupString(DeviceTokenEnumId() + u"\\Alsa", tokenId);
    }
    Ref<IEnumSpObjectTokens> list;
    HRESULT hr = EnumTokens(nullptr, nullptr, list.put());
    if (FAILED(hr)) return hr;
    Ref<ISpObjectToken> first;
    // An empty category ends here with SPERR_NOT_FOUND.
    if (list->Next(1, first.put(), nullptr) != S_OK) return SPERR_NOT_FOUND;
    return first->GetId(tokenId);
  }

 private:
  REFIID OwnIid() const override { return IID_ISpObjectTokenCategory; }
};

}  // namespace

// The caller's reference comes from QueryInterface. The Release drops the one taken by `new`, so a
// failed query leaves no object behind.
HRESULT CreateToken(REFIID iid, void** object) {
  auto* token = new Token;
  HRESULT hr = token->QueryInterface(iid, object);
  token->Release();
  return hr;
}

HRESULT CreateCategory(REFIID iid, void** object) {
  auto* category = new Category;
  HRESULT hr = category->QueryInterface(iid, object);
  category->Release();
  return hr;
}

}  // namespace plat::speech

namespace plat {

using speech::Ref;

// Makes a new token on each call. No category is passed, so `tokenId` must name a registry root or
// a device token.
HRESULT SpGetTokenFromId(const WCHAR* tokenId, ISpObjectToken** token, BOOL createIfMissing) {
  if (!token) return E_POINTER;
  *token = nullptr;
  if (!tokenId) return E_INVALIDARG;
  Ref<ISpObjectToken> made;
  HRESULT hr = speech::CreateToken(IID_ISpObjectToken, reinterpret_cast<void**>(made.put()));
  if (FAILED(hr)) return hr;
  hr = made->SetId(nullptr, tokenId, createIfMissing);
  if (FAILED(hr)) return hr;
  *token = made.detach();
  return S_OK;
}

// Makes a new category object on each call; with createIfMissing its registry key is created.
HRESULT SpGetCategoryFromId(const WCHAR* categoryId, ISpObjectTokenCategory** category,
                            BOOL createIfMissing) {
  if (!category) return E_POINTER;
  *category = nullptr;
  if (!categoryId) return E_INVALIDARG;
  Ref<ISpObjectTokenCategory> made;
  HRESULT hr = speech::CreateCategory(IID_ISpObjectTokenCategory, reinterpret_cast<void**>(made.put()));
  if (FAILED(hr)) return hr;
  hr = made->SetId(categoryId, createIfMissing);
  if (FAILED(hr)) return hr;
  *category = made.detach();
  return S_OK;
}

HRESULT SpEnumTokens(const WCHAR* categoryId, const WCHAR* required, const WCHAR* optional,
                     IEnumSpObjectTokens** tokens) {
  if (!tokens) return E_POINTER;
  *tokens = nullptr;
  Ref<ISpObjectTokenCategory> category;
  HRESULT hr = SpGetCategoryFromId(categoryId, category.put());
  if (FAILED(hr)) return hr;
  return category->EnumTokens(required, optional, tokens);
}

// Appends "VendorPreferred" as an optional exists-condition, so among tokens meeting the caller's
// wishes equally, one with that attribute sorts first. For example, optional "Gender=Female"
// becomes "Gender=Female;VendorPreferred".
HRESULT SpFindBestToken(const WCHAR* categoryId, const WCHAR* required, const WCHAR* optional,
                        ISpObjectToken** token) {
  if (!token) return E_POINTER;
  *token = nullptr;
  std::u16string wish = u"VendorPreferred";
  if (optional && *optional) wish = std::u16string(optional) + u";" + wish;
  Ref<IEnumSpObjectTokens> list;
  HRESULT hr = SpEnumTokens(categoryId, required, wish.c_str(), list.put());
  if (FAILED(hr)) return hr;
  // Next writes straight into `token`. On an empty list it is reset to null and SPERR_NOT_FOUND is
  // returned.
  if (list->Next(1, token, nullptr) != S_OK) {
    *token = nullptr;
    return SPERR_NOT_FOUND;
  }
  return S_OK;
}

// Resolves the category's default id, as GetDefaultTokenId chooses it, into a token. The id string
// is freed whether or not the token can be made.
HRESULT SpGetDefaultTokenFromCategoryId(const WCHAR* categoryId, ISpObjectToken** token) {
  if (!token) return E_POINTER;
  *token = nullptr;
  Ref<ISpObjectTokenCategory> category;
  HRESULT hr = SpGetCategoryFromId(categoryId, category.put());
  if (FAILED(hr)) return hr;
  WCHAR* id = nullptr;
  hr = category->GetDefaultTokenId(&id);
  if (FAILED(hr)) return hr;
  hr = SpGetTokenFromId(id, token);
  CoTaskMemFree(id);
  return hr;
}

// Reads LYR_AUDIO_OUTPUT. "null" always chooses the null device, and "alsa" chooses ALSA only
// while a device is available. An unset variable, any other value, or an unavailable ALSA gives
// S_FALSE with a null id, not an error.
HRESULT SpGetAudioOutputOfEnvironment(WCHAR** tokenId) {
  if (!tokenId) return E_POINTER;
  *tokenId = nullptr;
  const char* chosen = std::getenv("LYR_AUDIO_OUTPUT");
  if (!chosen) return S_FALSE;
  const std::string_view name(chosen);
  if (name == "null") return speech::DupString(speech::DeviceTokenEnumId() + u"\\Null", tokenId);
  if (name == "alsa" && speech::AlsaDeviceAvailable())
    return speech::DupString(speech::DeviceTokenEnumId() + u"\\Alsa", tokenId);
  return S_FALSE;
}

// Builds the value name from the language in lower-case hex without leading zeros. For example,
// 0x0409 gives "409" and 0 gives "0", because the last digit is always kept. If no value has that
// name, the default value is read instead.
HRESULT SpGetDescription(ISpObjectToken* token, WCHAR** description, LANGID language) {
  if (!token || !description) return E_POINTER;
  *description = nullptr;
  static const char16_t kHex[] = u"0123456789abcdef";
  std::u16string name;
  for (int shift = 12; shift >= 0; shift -= 4) {
    int digit = (language >> shift) & 0xF;
    if (digit || !name.empty() || shift == 0) name += kHex[digit];
  }
  HRESULT hr = token->GetStringValue(name.c_str(), description);
  if (hr == SPERR_NOT_FOUND) hr = token->GetStringValue(nullptr, description);
  return hr;
}

// Frees the buffer and clears the size and first-word pointer so the list reads as empty
// afterwards.
void SpClearPronunciationList(SPWORDPRONUNCIATIONLIST* list) {
  if (!list) return;
  CoTaskMemFree(list->pvBuffer);
  list->pvBuffer = nullptr;
  list->ulSize = 0;
  list->pFirstWordPronunciation = nullptr;
}

// Takes ownership of a CoTaskMem string: the text is copied out and the block freed. A null
// pointer gives an empty string.
std::u16string SpTakeString(WCHAR* text) {
  std::u16string out = text ? std::u16string(text) : std::u16string();
  CoTaskMemFree(text);
  return out;
}

}  // namespace plat
