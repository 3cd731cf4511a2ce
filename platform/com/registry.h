// The registry: keys with typed values, kept in text files (one per root)
// and shared by every process that uses this library. See
// docs/com-registry.md for the files, the locking and the limits.
//
// The functions answer as their namesakes of the original platform do: a
// Win32 error number as the result (never through the last error), sizes in
// bytes for data and in characters for names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/com/export.h"
#include "platform/last_error.h"
#include "platform/types.h"

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;
using LSTATUS = LONG;

// The roots; as on the original platform, sign-extended 32-bit numbers.
inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<LONG>(0x80000000)));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<LONG>(0x80000001)));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<LONG>(0x80000002)));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

namespace plat {

// Registry errors beyond platform/last_error.h.
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;
inline constexpr LONG ERROR_BADDB = 1009;
inline constexpr LONG ERROR_BADKEY = 1010;
inline constexpr LONG ERROR_CANTREAD = 1012;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_REGISTRY_CORRUPT = 1015;
inline constexpr LONG ERROR_KEY_DELETED = 1018;


LYRCOM_API LSTATUS RegOpenKeyExW(HKEY key, const WCHAR* subKey, DWORD options, REGSAM access,
                                 HKEY* result);
LYRCOM_API LSTATUS RegCreateKeyExW(HKEY key, const WCHAR* subKey, DWORD reserved, WCHAR* keyClass,
                                   DWORD options, REGSAM access, void* security, HKEY* result,
                                   DWORD* disposition);
LYRCOM_API LSTATUS RegCloseKey(HKEY key);
LYRCOM_API LSTATUS RegQueryValueExW(HKEY key, const WCHAR* name, DWORD* reserved, DWORD* type,
                                    BYTE* data, DWORD* size);
LYRCOM_API LSTATUS RegSetValueExW(HKEY key, const WCHAR* name, DWORD reserved, DWORD type,
                                  const BYTE* data, DWORD size);
LYRCOM_API LSTATUS RegDeleteValueW(HKEY key, const WCHAR* name);
// Deletes a key that has no sub-keys (5 otherwise).
LYRCOM_API LSTATUS RegDeleteKeyW(HKEY key, const WCHAR* subKey);
// Deletes a key with everything under it; a null sub-key empties `key`.
LYRCOM_API LSTATUS RegDeleteTreeW(HKEY key, const WCHAR* subKey);
LYRCOM_API LSTATUS RegEnumKeyExW(HKEY key, DWORD index, WCHAR* name, DWORD* nameLength,
                                 DWORD* reserved, WCHAR* keyClass, DWORD* classLength,
                                 void* lastWriteTime);
LYRCOM_API LSTATUS RegEnumValueW(HKEY key, DWORD index, WCHAR* name, DWORD* nameLength,
                                 DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LYRCOM_API LSTATUS RegQueryInfoKeyW(HKEY key, WCHAR* keyClass, DWORD* classLength,
                                    DWORD* reserved, DWORD* subKeys, DWORD* maxSubKeyLength,
                                    DWORD* maxClassLength, DWORD* values,
                                    DWORD* maxValueNameLength, DWORD* maxValueLength,
                                    DWORD* securityDescriptor, void* lastWriteTime);
// Every change is on disk when its call returns; this only checks the key.
LYRCOM_API LSTATUS RegFlushKey(HKEY key);

// Convenience forms for the system's own code.
LYRCOM_API LSTATUS RegSetString(HKEY key, const WCHAR* name, std::u16string_view text,
                                DWORD type = REG_SZ);
LYRCOM_API LSTATUS RegSetDword(HKEY key, const WCHAR* name, DWORD value);
// A REG_SZ or REG_EXPAND_SZ value (not expanded), up to its first zero.
LYRCOM_API LSTATUS RegGetString(HKEY key, const WCHAR* name, std::u16string* text);

// The subtree of `root`\`path` in the hive file's layout ("[path]" lines and
// values), as regdump prints it. 2 when the key does not exist.
LYRCOM_API LSTATUS RegDumpTree(HKEY root, const WCHAR* path, std::string* text);

// Holds the locks of both registry files (the machine's, then the user's)
// from construction to Commit, so that a run of changes such as a
// registration script reaches other processes as one change: they see the
// files before it or after it, never between, and no other process changes
// the keys under its handles. The changes are saved by Commit; a
// transaction ended without Commit drops them. Other threads of the process
// wait for its end, also to read. It nests on one thread; the outermost
// Commit saves. Both files always, in one order, so that two transactions
// can never wait for each other.
class LYRCOM_API RegistryTransaction {
 public:
  RegistryTransaction();
  ~RegistryTransaction();
  RegistryTransaction(const RegistryTransaction&) = delete;
  RegistryTransaction& operator=(const RegistryTransaction&) = delete;

  // ERROR_SUCCESS when both locks are held; else nothing is held.
  LONG Status() const { return status_; }
  // Saves and ends; the first error of a save (that file's changes are
  // then lost). 87 when the transaction is not open.
  LONG Commit();

 private:
  LONG End(bool keep);

  LONG status_ = 0;
  bool open_[2] = {false, false};
};

// The file behind a root (HKEY_CLASSES_ROOT lies in the machine file).
LYRCOM_API std::string RegistryFilePath(HKEY root);

// Profile functions: values under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>; an
// empty section is the profile's own key.
class LYRCOM_API Profile {
 public:
  Profile(std::u16string registryKey, std::u16string profileName);

  const std::u16string& RegistryKey() const { return registryKey_; }
  const std::u16string& ProfileName() const { return profileName_; }

  // REG_DWORD values; any other value or none gives the default.
  UINT GetProfileInt(const WCHAR* section, const WCHAR* entry, int defaultValue) const;
  // REG_SZ (and REG_EXPAND_SZ, not expanded); otherwise the default.
  std::u16string GetProfileString(const WCHAR* section, const WCHAR* entry,
                                  const WCHAR* defaultValue = u"") const;
  // REG_BINARY values: *data gets a block from new[] that the caller
  // deletes with delete[]; FALSE with null and 0 when there is none.
  BOOL GetProfileBinary(const WCHAR* section, const WCHAR* entry, BYTE** data,
                        UINT* bytes) const;
  bool GetProfileBinary(const WCHAR* section, const WCHAR* entry,
                        std::vector<BYTE>* data) const;

  BOOL WriteProfileInt(const WCHAR* section, const WCHAR* entry, int value) const;
  // A null entry deletes the section with everything in it; a null value
  // deletes the entry.
  BOOL WriteProfileString(const WCHAR* section, const WCHAR* entry, const WCHAR* value) const;
  BOOL WriteProfileBinary(const WCHAR* section, const WCHAR* entry, const BYTE* data,
                          UINT bytes) const;

 private:
  std::u16string SectionPath(const WCHAR* section) const;

  std::u16string registryKey_;
  std::u16string profileName_;
};

}  // namespace plat
