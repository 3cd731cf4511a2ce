// A small server library for the tests: one class whose objects count, a
// module lock, an attach that can be made to fail, and registration of its
// class. Attach and detach are written to the file named by
// LYR_TEST_SERVER_LOG.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/com/com.h"
#include "platform/com/com_object.h"
#include "platform/com/registry.h"
#include "platform/com/tests/test_server.h"

namespace {

std::u16string g_modulePath;

void Log(const char* what) {
  if (const char* file = std::getenv("LYR_TEST_SERVER_LOG")) {
    if (FILE* out = std::fopen(file, "a")) {
      std::fprintf(out, "%s\n", what);
      std::fclose(out);
    }
  }
}

class Counter : public ICounter, public plat::ComObjectRoot {
 public:
  static constexpr plat::ComInterfaceEntry kInterfaces[] = {
      plat::ComEntry<Counter, ICounter>(IID_ICounter)};

  LONG Next() override { return ++value_; }

 protected:
  ~Counter() = default;

 private:
  LONG value_ = 0;
};

plat::ComClassFactory<Counter> g_factory;

}  // namespace

LYR_SERVER_EXPORT BOOL LyrDllAttach(const WCHAR* modulePath) {
  g_modulePath = modulePath;
  Log(plat::IsRegistrationHost() ? "attach for registration" : "attach");
#ifdef LYR_TEST_SERVER_FAILS
  return FALSE;
#else
  return TRUE;
#endif
}

LYR_SERVER_EXPORT void LyrDllDetach() { Log("detach"); }

LYR_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_TestCounter) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(iid, object);
}

LYR_SERVER_EXPORT HRESULT DllCanUnloadNow() { return plat::ThisComModule().CanUnloadNow(); }

LYR_SERVER_EXPORT HRESULT DllRegisterServer() {
  std::u16string key = u"CLSID\\" + plat::GuidText(CLSID_TestCounter) + u"\\InprocServer32";
  HKEY server;
  if (plat::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &server, nullptr) != plat::ERROR_SUCCESS) {
    return REGDB_E_WRITEREGDB;
  }
  LONG r = plat::RegSetString(server, nullptr, g_modulePath);
  if (r == plat::ERROR_SUCCESS) r = plat::RegSetString(server, u"ThreadingModel", u"Both");
  plat::RegCloseKey(server);
  return r == plat::ERROR_SUCCESS ? S_OK : REGDB_E_WRITEREGDB;
}

LYR_SERVER_EXPORT HRESULT DllUnregisterServer() {
  std::u16string key = u"CLSID\\" + plat::GuidText(CLSID_TestCounter);
  LONG r = plat::RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
  return r == plat::ERROR_SUCCESS || r == plat::ERROR_FILE_NOT_FOUND ? S_OK : REGDB_E_WRITEREGDB;
}
