// regdump: prints a registry key with everything under it, in the registry
// files' layout.
//
//   regdump HKLM\SOFTWARE\Microsoft\Speech
//
// Roots: HKLM, HKCU, HKCR or their long names. Exit code 1 when the key
// does not exist or cannot be read.
#include <cstdio>
#include <string>

#include "platform/com/registry.h"
#include "platform/utf8.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: regdump ROOT[\\KEY...]   (ROOT: HKLM, HKCU or HKCR)\n");
    return 1;
  }
  std::u16string path = plat::Utf16FromUtf8(argv[1]);
  std::size_t slash = path.find(u'\\');
  std::u16string root = path.substr(0, slash);
  std::u16string rest = slash == std::u16string::npos ? u"" : path.substr(slash + 1);
  for (char16_t& c : root) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
  HKEY key;
  if (root == u"HKLM" || root == u"HKEY_LOCAL_MACHINE") {
    key = HKEY_LOCAL_MACHINE;
  } else if (root == u"HKCU" || root == u"HKEY_CURRENT_USER") {
    key = HKEY_CURRENT_USER;
  } else if (root == u"HKCR" || root == u"HKEY_CLASSES_ROOT") {
    key = HKEY_CLASSES_ROOT;
  } else {
    std::fprintf(stderr, "regdump: unknown root %s\n", plat::Utf8FromUtf16(root).c_str());
    return 1;
  }
  std::string text;
  LONG r = plat::RegDumpTree(key, rest.c_str(), &text);
  if (r != plat::ERROR_SUCCESS) {
    std::fprintf(stderr, "regdump: %s: error %d (file %s)\n", argv[1], static_cast<int>(r),
                 plat::RegistryFilePath(key).c_str());
    return 1;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
