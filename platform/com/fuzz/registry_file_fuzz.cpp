// Fuzzes the hive file's reader: a file that reads must write back to text
// that reads again to the same tree; a refused one must leave the view alone.
#include <cstdlib>
#include <string>

#include "platform/com/registry_file.h"

using namespace plat::reg;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  Key root;
  root.AddChild(u"sentinel");
  std::string error;
  if (!ParseHive(text, u"HKEY_LOCAL_MACHINE", root, &error)) {
    if (error.empty() || !root.Child(u"sentinel")) std::abort();
    return 0;
  }
  std::string written = SerializeHive(root, u"HKEY_LOCAL_MACHINE", 1);
  Key again;
  if (!ParseHive(written, u"HKEY_LOCAL_MACHINE", again, &error)) std::abort();
  if (SerializeHive(again, u"HKEY_LOCAL_MACHINE", 1) != written) std::abort();
  return 0;
}
