// regsvr32: registers or unregisters a server library. The library sees
// itself loaded by the register tool (IsRegistrationHost) and may skip
// what only a real run needs.
//
//   regsvr32 [-u] [-s] LIBRARY
//
// Exit codes: 0 done, 1 bad arguments, 2 start failed, 3 library not
// loaded, 4 entry point missing, 5 the entry point failed.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/com/com.h"

int main(int argc, char** argv) {
  bool unregister = false;
  bool silent = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "-u") == 0 || std::strcmp(arg, "/u") == 0) {
      unregister = true;
    } else if (std::strcmp(arg, "-s") == 0 || std::strcmp(arg, "/s") == 0) {
      silent = true;
    } else if (!path && arg[0] != '\0' && std::strcmp(arg, "-h") != 0) {
      path = arg;
    } else {
      path = nullptr;
      break;
    }
  }
  if (!path) {
    std::fprintf(stderr, "usage: regsvr32 [-u] [-s] LIBRARY\n");
    return 1;
  }
  if (FAILED(plat::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
  const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  plat::ServerLibrary* library = nullptr;
  HRESULT hr = plat::LoadServerLibrary(path, &library);
  if (FAILED(hr)) {
    std::fprintf(stderr, "regsvr32: cannot load %s (0x%08X)\n", path, static_cast<unsigned>(hr));
    plat::CoUninitialize();
    return 3;
  }
  auto function = reinterpret_cast<PfnDllRegisterServer>(plat::ServerLibraryExport(library, entry));
  int code = 0;
  if (!function) {
    std::fprintf(stderr, "regsvr32: %s has no entry point %s\n", path, entry);
    code = 4;
  } else {
    hr = function();
    if (FAILED(hr)) {
      std::fprintf(stderr, "regsvr32: %s in %s failed with 0x%08X\n", entry, path,
                   static_cast<unsigned>(hr));
      code = 5;
    } else if (!silent) {
      std::printf("%s in %s succeeded.\n", entry, path);
    }
  }
  plat::FreeServerLibrary(library);
  plat::CoUninitialize();
  return code;
}
