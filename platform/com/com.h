// The component object model of the system: identifiers, the two base
// interfaces, per-thread start and stop, creation of objects from built-in
// classes or from server libraries named in the registry, task memory and
// counted strings.
//
// Interfaces are abstract classes whose pure virtual methods keep a fixed
// order and that have no virtual destructor: an object is destroyed by its
// own Release. Only interface pointers cross a library boundary, never an
// exception or run-time type information.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/export.h"
#include "platform/types.h"

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;
using LPOLESTR = WCHAR*;
using LPCOLESTR = const WCHAR*;
using BSTR = WCHAR*;

// ---- Results --------------------------------------------------------------

constexpr HRESULT MakeHresult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
constexpr HRESULT HRESULT_FROM_WIN32(DWORD error) {
  return error == 0 ? 0 : static_cast<HRESULT>((error & 0xFFFF) | 0x80070000u);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHresult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHresult(0x80004003);
inline constexpr HRESULT E_ABORT = MakeHresult(0x80004004);
inline constexpr HRESULT E_FAIL = MakeHresult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeHresult(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = MakeHresult(0x80070005);
inline constexpr HRESULT E_HANDLE = MakeHresult(0x80070006);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHresult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHresult(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = MakeHresult(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = MakeHresult(0x80040151);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHresult(0x80040154);
inline constexpr HRESULT SELFREG_E_TYPELIB = MakeHresult(0x80040200);
inline constexpr HRESULT SELFREG_E_CLASS = MakeHresult(0x80040201);
inline constexpr HRESULT CO_E_NOTINITIALIZED = MakeHresult(0x800401F0);
inline constexpr HRESULT CO_E_CLASSSTRING = MakeHresult(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = MakeHresult(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = MakeHresult(0x800401F9);
inline constexpr HRESULT RPC_E_CHANGED_MODE = MakeHresult(0x80010106);
inline constexpr HRESULT DISP_E_EXCEPTION = MakeHresult(0x80020009);
// A server library whose attach export refused the load.
inline constexpr HRESULT HRESULT_DLL_INIT_FAILED = MakeHresult(0x8007045A);
// A server library that is missing or cannot be loaded.
inline constexpr HRESULT HRESULT_MOD_NOT_FOUND = MakeHresult(0x8007007E);

// ---- Contexts and threading -----------------------------------------------

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_INPROC = 0x3;
inline constexpr DWORD CLSCTX_ALL = 0x17;

inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;

// ---- Interfaces -----------------------------------------------------------

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000,
                                     {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000,
                                          {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

class IUnknown {
 public:
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
 public:
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// ---- Entry points of a server library --------------------------------------
//
// A server library exports, with C linkage, DllGetClassObject and
// DllCanUnloadNow, and for registration DllRegisterServer and
// DllUnregisterServer. Its start and stop are not static constructors: the
// loader calls LyrDllAttach (with the library's own full path) right after
// loading it, and LyrDllDetach before unloading it; an attach that returns
// FALSE fails the load, and the library is unloaded without a detach.

// Marks an entry point in a server library's source.
#define LYR_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

using PfnDllGetClassObject = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);
using PfnDllCanUnloadNow = HRESULT (*)();
using PfnDllRegisterServer = HRESULT (*)();
using PfnLyrDllAttach = BOOL (*)(const WCHAR* modulePath);
using PfnLyrDllDetach = void (*)();

inline constexpr char kDllAttachExport[] = "LyrDllAttach";
inline constexpr char kDllDetachExport[] = "LyrDllDetach";

namespace plat {

// ---- Identifiers ------------------------------------------------------------

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case into a buffer of at
// least 39 units; returns 39 (the terminator counted), or 0 when it is
// smaller.
LYRCOM_API int StringFromGUID2(REFGUID guid, WCHAR* buffer, int size);
LYRCOM_API std::u16string GuidText(REFGUID guid);
// The same text, braces required, hex digits in either case; CO_E_CLASSSTRING
// when the text is not one.
LYRCOM_API HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
LYRCOM_API HRESULT IIDFromString(LPCOLESTR text, IID* iid);
// The text in task memory, which the caller frees with CoTaskMemFree.
LYRCOM_API HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
// A new random identifier.
LYRCOM_API HRESULT CoCreateGuid(GUID* guid);

// The class of a program identifier ("Tonjak.Jedro"): the default value of
// HKEY_CLASSES_ROOT\<progid>\CLSID; CO_E_CLASSSTRING when there is none.
LYRCOM_API HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);

// ---- Start and stop -----------------------------------------------------------

// Counted per thread: the first call of a thread gives S_OK, later ones
// S_FALSE, a call with another threading model RPC_E_CHANGED_MODE (which is
// not counted). Threading models are recorded, not enforced: every object
// may be called from any thread.
LYRCOM_API HRESULT CoInitializeEx(void* reserved, DWORD model);
LYRCOM_API HRESULT CoInitialize(void* reserved);
// Ends one start of the calling thread. When the last thread of the process
// has stopped, libraries that agree (DllCanUnloadNow S_OK) are unloaded.
LYRCOM_API void CoUninitialize();
// Whether the calling thread has started (for assertions and tests).
LYRCOM_API bool CoIsInitialized();

// ---- Classes and creation -------------------------------------------------------

// A class of the process itself; it is found before the registry. The
// factory gets a reference, released on revocation.
LYRCOM_API HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context,
                                         DWORD flags, DWORD* cookie);
LYRCOM_API HRESULT CoRevokeClassObject(DWORD cookie);

// The class object: a built-in class first, else the server library that
// HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32 names (loaded once per
// process). REGDB_E_CLASSNOTREG for an unknown class.
LYRCOM_API HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid,
                                    void** object);
LYRCOM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                                    void** object);
// Unloads the libraries whose DllCanUnloadNow says S_OK (detach first).
LYRCOM_API void CoFreeUnusedLibraries();

// A server library loaded and attached as CoCreateInstance does it, for the
// register tool. The handle stays valid until FreeServerLibrary.
struct ServerLibrary;
LYRCOM_API HRESULT LoadServerLibrary(const std::string& path, ServerLibrary** library);
// An export of the library, or null.
LYRCOM_API void* ServerLibraryExport(ServerLibrary* library, const char* name);
// Unloads the library when nothing else uses it (detach first).
LYRCOM_API void FreeServerLibrary(ServerLibrary* library);

// Whether the running program is the register tool: its file name, without
// regard to case, is "regsvr32" or "regsvr32.exe".
LYRCOM_API bool IsRegistrationHost();
LYRCOM_API bool IsRegistrationHostName(std::u16string_view programPath);

// ---- Task memory ---------------------------------------------------------------

// One allocator for every library of the process: what one allocates
// another may free.
LYRCOM_API void* CoTaskMemAlloc(std::size_t size);
LYRCOM_API void* CoTaskMemRealloc(void* block, std::size_t size);
LYRCOM_API void CoTaskMemFree(void* block);
// A copy of a terminated text in task memory.
LYRCOM_API WCHAR* CoTaskMemDupString(const WCHAR* text);

// ---- Counted strings -------------------------------------------------------------

// A 32-bit byte count before the text and a terminator after it; a null
// BSTR is the empty text.
LYRCOM_API BSTR SysAllocString(const WCHAR* text);
LYRCOM_API BSTR SysAllocStringLen(const WCHAR* text, UINT length);
LYRCOM_API BOOL SysReAllocString(BSTR* target, const WCHAR* text);
LYRCOM_API void SysFreeString(BSTR text);
LYRCOM_API UINT SysStringLen(BSTR text);
LYRCOM_API UINT SysStringByteLen(BSTR text);

}  // namespace plat
