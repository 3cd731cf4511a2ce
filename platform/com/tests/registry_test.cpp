// The registry functions over temporary registry files.
#include "platform/com/registry.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/com/tests/registry_fixture.h"
#include "platform/last_error.h"

namespace {

using namespace plat;

using RegistryTest = TemporaryRegistry;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

HKEY Create(HKEY root, const char16_t* path) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  return key;
}

std::vector<BYTE> Query(HKEY key, const char16_t* name, DWORD* type) {
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, nullptr, &size), ERROR_SUCCESS);
  std::vector<BYTE> data(size);
  EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, data.data(), &size), ERROR_SUCCESS);
  return data;
}

std::vector<BYTE> Bytes(const void* data, std::size_t size) {
  auto* p = static_cast<const BYTE*>(data);
  return std::vector<BYTE>(p, p + size);
}

// Every type, canonical and not, survives the file: written by one view,
// read back by a fresh one.
TEST_F(RegistryTest, EveryTypeRoundTripsThroughTheFile) {
  struct Case {
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
  };
  DWORD dword = 42;
  unsigned long long qword = 0x0123456789ABCDEFull;
  const char16_t text[] = u"Boran Lyrovec \"č\" \\ %PATH%\t\U0001F600";
  const char16_t list[] = u"a\0bb\0\0";
  const char16_t unpaired[] = {u'x', 0xD800, u'y', 0};
  const char16_t embedded[] = u"a\0b";
  std::vector<Case> cases = {
      {u"", REG_SZ, Bytes(text, sizeof text)},
      {u"Expand", REG_EXPAND_SZ, Bytes(u"%HOME%\\x", 18)},
      {u"Binary", REG_BINARY, {1, 2, 0, 255}},
      {u"Empty binary", REG_BINARY, {}},
      {u"Dword", REG_DWORD, Bytes(&dword, 4)},
      {u"Multi", REG_MULTI_SZ, Bytes(list, sizeof list - 2)},
      {u"Qword", REG_QWORD, Bytes(&qword, 8)},
      {u"Short dword", REG_DWORD, {1, 2}},
      {u"Unterminated", REG_SZ, Bytes(u"abc", 6)},
      {u"Odd", REG_SZ, {'a'}},
      {u"Unpaired", REG_SZ, Bytes(unpaired, sizeof unpaired)},
      {u"Embedded zero", REG_SZ, Bytes(embedded, sizeof embedded)},
      {u"Other type", 0x12345, {9}},
      {u"name with \"quotes\" \\ and \n", REG_SZ, Bytes(u"", 2)},
  };
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Test\\Types");
  for (const Case& c : cases) {
    ASSERT_EQ(RegSetValueExW(key, c.name, 0, c.type, c.data.data(),
                             static_cast<DWORD>(c.data.size())),
              ERROR_SUCCESS);
  }
  RegCloseKey(key);
  // A second file written by hand is read only when it changes: make the
  // view read the file again by replacing it with a copy of itself.
  std::string saved = ReadFile(MachineFile());
  std::filesystem::remove(MachineFile());
  std::ofstream(MachineFile(), std::ios::binary) << saved;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"software\\TEST\\types", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  for (const Case& c : cases) {
    DWORD type = 0;
    EXPECT_EQ(Query(key, c.name, &type), c.data) << std::string(c.name, c.name + 3);
    EXPECT_EQ(type, c.type);
  }
  RegCloseKey(key);
  EXPECT_NE(saved.find("\"Dword\"=dword:0000002a\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"Multi\"=multi:\"a\",\"bb\"\n"), std::string::npos);
  EXPECT_NE(saved.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\Types]\n"), std::string::npos);
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirCase) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Zarvik\\Lyrovec");
  ASSERT_EQ(RegSetDword(key, u"UILanguage", 1060), ERROR_SUCCESS);
  ASSERT_EQ(RegSetDword(key, u"uilanguage", 1033), ERROR_SUCCESS);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 1u);
  WCHAR name[32];
  DWORD length = 32, type = 0, data = 0, size = 4;
  ASSERT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, &type, reinterpret_cast<BYTE*>(&data),
                          &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name), u"UILanguage");
  EXPECT_EQ(data, 1033u);
  RegCloseKey(key);

  DWORD disposition = 0;
  HKEY again;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\ZARVIK\\lyrovec", 0, nullptr, 0,
                            KEY_READ, nullptr, &again, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(again);
  HKEY parent;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\zarvik", 0, KEY_READ, &parent),
            ERROR_SUCCESS);
  length = 32;
  ASSERT_EQ(RegEnumKeyExW(parent, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name), u"Lyrovec");
  EXPECT_EQ(length, 7u);
  RegCloseKey(parent);
}

TEST_F(RegistryTest, EnumerationOrderIsStable) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"Order");
  for (const char16_t* name : {u"beta", u"Alpha", u"gamma", u"ALPHA2", u"delta"}) {
    HKEY child = Create(key, name);
    RegCloseKey(child);
  }
  for (const char16_t* name : {u"z", u"a", u"M"}) ASSERT_EQ(RegSetDword(key, name, 1), 0);
  std::vector<std::u16string> keys, values;
  WCHAR name[64];
  for (DWORD i = 0;; ++i) {
    DWORD length = 64;
    LONG r = RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(r, ERROR_SUCCESS);
    keys.emplace_back(name);
  }
  for (DWORD i = 0;; ++i) {
    DWORD length = 64;
    LONG r = RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(r, ERROR_SUCCESS);
    values.emplace_back(name);
  }
  // Keys by their names without case, values in the order first written.
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"Alpha", u"ALPHA2", u"beta", u"delta", u"gamma"}));
  EXPECT_EQ(values, (std::vector<std::u16string>{u"z", u"a", u"M"}));
  RegCloseKey(key);
}

TEST_F(RegistryTest, SizesAndErrorsFollowTheOriginalRules) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"Rules");
  ASSERT_EQ(RegSetString(key, u"Name", u"Kelvo"), ERROR_SUCCESS);
  BYTE small[4];
  DWORD size = sizeof small, type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"Name", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
  WCHAR name[4];
  DWORD length = 4;
  EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
  HKEY out;
  EXPECT_EQ(RegOpenKeyExW(key, u"Nothing", 0, KEY_READ, &out), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExW(key, u"\\Lead", 0, KEY_READ, &out), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegSetDword(reinterpret_cast<HKEY>(0x1234), u"x", 1), ERROR_INVALID_HANDLE);

  // A key opened for reading refuses changes.
  HKEY reader;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Rules", 0, KEY_READ, &reader), ERROR_SUCCESS);
  EXPECT_EQ(RegSetDword(reader, u"x", 1), ERROR_ACCESS_DENIED);

  // Deleting: a key with sub-keys only as a tree; a deleted key's handle
  // says so.
  HKEY child = Create(key, u"Child\\Grandchild");
  EXPECT_EQ(RegDeleteKeyW(key, u"Child"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteTreeW(key, u"child"), ERROR_SUCCESS);
  EXPECT_EQ(RegSetDword(child, u"x", 1), ERROR_KEY_DELETED);
  EXPECT_EQ(RegDeleteTreeW(key, u"child"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueW(key, u"name"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, u"name"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(child);
  RegCloseKey(reader);
  RegCloseKey(key);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, ClassesRootIsTheMachineClassesKey) {
  HKEY key = Create(HKEY_CLASSES_ROOT, u"Tonjak.Jedro");
  ASSERT_EQ(RegSetString(key, nullptr, u"Jedro Class"), ERROR_SUCCESS);
  RegCloseKey(key);
  HKEY same;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes\\Tonjak.Jedro", 0, KEY_READ,
                          &same),
            ERROR_SUCCESS);
  std::u16string text;
  EXPECT_EQ(RegGetString(same, u"", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, u"Jedro Class");
  RegCloseKey(same);
  // The user's file is untouched.
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
}

TEST_F(RegistryTest, ProfileValuesLieUnderTheProgramsKey) {
  Profile profile(u"Zarvik\\Lyrovec", u"Bralko");
  EXPECT_EQ(profile.GetProfileInt(u"ZMFC", u"EnableCharSelect", 1), 1u);
  EXPECT_TRUE(profile.WriteProfileInt(u"ZMFC", u"EnableCharSelect", 0));
  EXPECT_TRUE(profile.WriteProfileInt(u"", u"Glasnost", -5));
  EXPECT_TRUE(profile.WriteProfileString(u"", u"ImeZetonaGlasu", u"Kelvo Lyrovec"));
  const BYTE layout[] = {1, 2, 3};
  EXPECT_TRUE(profile.WriteProfileBinary(u"", u"OblikaVrsticja", layout, 3));
  EXPECT_EQ(profile.GetProfileInt(u"ZMFC", u"EnableCharSelect", 1), 0u);
  EXPECT_EQ(static_cast<int>(profile.GetProfileInt(u"", u"Glasnost", 0)), -5);
  EXPECT_EQ(profile.GetProfileString(u"", u"ImeZetonaGlasu", u""), u"Kelvo Lyrovec");
  // A string is no number, and a number no string.
  EXPECT_EQ(profile.GetProfileInt(u"", u"ImeZetonaGlasu", 7), 7u);
  EXPECT_EQ(profile.GetProfileString(u"", u"Glasnost", u"none"), u"none");
  BYTE* data = nullptr;
  UINT bytes = 0;
  ASSERT_TRUE(profile.GetProfileBinary(u"", u"OblikaVrsticja", &data, &bytes));
  EXPECT_EQ(std::vector<BYTE>(data, data + bytes), std::vector<BYTE>(layout, layout + 3));
  delete[] data;
  HKEY key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Zarvik\\Lyrovec\\Bralko\\ZMFC", 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(profile.WriteProfileString(u"", u"ImeZetonaGlasu", nullptr));
  EXPECT_EQ(profile.GetProfileString(u"", u"ImeZetonaGlasu", u"gone"), u"gone");
  EXPECT_TRUE(profile.WriteProfileString(u"ZMFC", nullptr, nullptr));
  EXPECT_EQ(profile.GetProfileInt(u"ZMFC", u"EnableCharSelect", 1), 1u);
}

// A damaged file is reported, read by nobody and never overwritten.
TEST_F(RegistryTest, DamagedFileIsLeftAlone) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"Kept");
  ASSERT_EQ(RegSetDword(key, u"Value", 7), ERROR_SUCCESS);
  RegCloseKey(key);
  std::string whole = ReadFile(MachineFile());
  std::string cut = whole.substr(0, whole.size() - 8);  // end line lost
  std::filesystem::remove(MachineFile());
  std::ofstream(MachineFile(), std::ios::binary) << cut;
  HKEY out;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Kept", 0, KEY_READ, &out),
            ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &out, nullptr),
            ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(ReadFile(MachineFile()), cut);
  // Mended by hand, it is read again.
  std::filesystem::remove(MachineFile());
  std::ofstream(MachineFile(), std::ios::binary) << whole;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Kept", 0, KEY_READ, &out), ERROR_SUCCESS);
  RegCloseKey(out);
}

// Two processes change the same key at once; neither loses a value.
TEST_F(RegistryTest, TwoProcessesWritingLoseNothing) {
  constexpr int kValues = 40;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      HKEY key = nullptr;
      int failures = 0;
      if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &key, nullptr) != ERROR_SUCCESS) {
        _exit(2);
      }
      for (int i = 0; i < kValues; ++i) {
        std::u16string name = (p == 0 ? u"a" : u"b") + std::u16string(1, u'0' + i / 10) +
                              std::u16string(1, u'0' + i % 10);
        if (RegSetDword(key, name.c_str(), static_cast<DWORD>(i)) != ERROR_SUCCESS) ++failures;
      }
      _exit(failures == 0 ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  HKEY key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 2u * kValues);
  RegCloseKey(key);
}

// Threads of one process share the view and lose nothing either.
TEST_F(RegistryTest, ThreadsWritingLoseNothing) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      HKEY key;
      ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Threads", 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr),
                ERROR_SUCCESS);
      for (int i = 0; i < 10; ++i) {
        std::u16string name{static_cast<char16_t>(u'a' + t), static_cast<char16_t>(u'0' + i)};
        EXPECT_EQ(RegSetDword(key, name.c_str(), static_cast<DWORD>(i)), ERROR_SUCCESS);
      }
      RegCloseKey(key);
    });
  }
  for (auto& thread : threads) thread.join();
  HKEY key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Threads", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 40u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, DumpShowsASubtree) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo");
  ASSERT_EQ(RegSetString(key, nullptr, u"Kelvo Lyrovec"), ERROR_SUCCESS);
  HKEY attributes = Create(key, u"Attributes");
  ASSERT_EQ(RegSetString(attributes, u"VendorPreferred", u""), ERROR_SUCCESS);
  RegCloseKey(attributes);
  RegCloseKey(key);
  std::string text;
  ASSERT_EQ(RegDumpTree(HKEY_LOCAL_MACHINE, u"software\\microsoft\\speech\\voices\\tokens", &text),
            ERROR_SUCCESS);
  EXPECT_EQ(text,
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo]\n"
            "@=\"Kelvo Lyrovec\"\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo\\Attributes]\n"
            "\"VendorPreferred\"=\"\"\n\n");
  EXPECT_EQ(RegDumpTree(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Nothing", &text), ERROR_FILE_NOT_FOUND);
}

}  // namespace
