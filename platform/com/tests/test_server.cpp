// A small server library for the tests: one class whose objects count, a
// module lock, an attach that can be made to fail, and registration of its
// class. Attach and detach are written to the file named by
// LYR_TEST_SERVER_LOG.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/com/tests/test_server.h"

namespace {

std::atomic<long> g_moduleLocks{0};
std::u16string g_modulePath;

void Log(const char* what) {
  if (const char* file = std::getenv("LYR_TEST_SERVER_LOG")) {
    if (FILE* out = std::fopen(file, "a")) {
      std::fprintf(out, "%s\n", what);
      std::fclose(out);
    }
  }
}

class Counter final : public ICounter {
 public:
  Counter() { ++g_moduleLocks; }
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ICounter) {
      *object = static_cast<ICounter*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  LONG Next() override { return ++value_; }

 private:
  ~Counter() { --g_moduleLocks; }
  std::atomic<ULONG> references_{1};
  LONG value_ = 0;
};

class Factory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The factory lives as long as the library.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* counter = new Counter;
    HRESULT hr = counter->QueryInterface(iid, object);
    counter->Release();
    return hr;
  }
  HRESULT LockServer(BOOL lock) override {
    g_moduleLocks += lock ? 1 : -1;
    return S_OK;
  }
};

Factory g_factory;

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

LYR_SERVER_EXPORT HRESULT DllCanUnloadNow() { return g_moduleLocks == 0 ? S_OK : S_FALSE; }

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
