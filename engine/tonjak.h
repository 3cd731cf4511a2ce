// The engine library: its application object (start and stop of the base
// and language libraries when the library is attached and detached), its
// module (the two classes it serves and the replacements of its registry
// scripts), and registration on a thread of its own.
#pragma once

#include <string>

#include "base/rstring.h"
#include "base/threads.h"
#include "platform/com/com.h"
#include "platform/com/registrar.h"
#include "platform/speech/speech_api.h"
#include "uiext/izdelek_app.h"

// The identifiers the registry scripts, the type library keys and the code
// share.
inline constexpr CLSID CLSID_Jedro = {0xA3F1C2D4, 0x5B6E, 0x4F70, {0x81, 0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8}};
inline constexpr CLSID CLSID_UporabniskiVmesnik = {
    0xB4E2D3C5, 0x6C7F, 0x4081, {0x92, 0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8, 0x09}};
inline constexpr GUID LIBID_Tonjak = {0x0C1D2E3F, 0x4A5B, 0x4C6D, {0x8E, 0x7F, 0x90, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}};
inline constexpr GUID APPID_Tonjak = {0xC5F3E4D6, 0x7D80, 0x4192, {0xA3, 0xB4, 0xC5, 0xD6, 0xE7, 0xF8, 0x09, 0x1A}};

// The library's data folder with its separator at the end: the folder of
// the library's own file. The language library finds the lexicon there,
// the voices' default path is built on it. Empty while the engine is not
// started.
extern RNizU PodatkovnaMapa;

// Copies the folder into PodatkovnaMapa and starts the language library on
// it (preload: the lexicon is read into memory whole). 0, or a negative
// code: the folder could not be kept or the language library refused.
T_REZULTAT ZacniJedro(HMODULE modul, const char16_t* mapa, bool predhodnoNalozi);
// Stops the language library. 0.
T_REZULTAT UstaviJedro();

// The engine's application object on the programs' common base: the
// base library, the profile "Zarvik\Lyrovec" / "Tonjak", the UI language,
// the registration-run test (the host is the register tool), then the
// engine's own start: the language library on the library's folder.
class CLyrWinApp : public CIzdelekWinApp {
 public:
  CLyrWinApp() : CIzdelekWinApp(u"Tonjak", u"Tonjak") { m_bKnjiznica = true; }

  // At attach: the library's full path (empty: found from the loaded
  // code). FALSE refuses the load; ExitInstance has then run already.
  BOOL Zacni(const char16_t* potModula);
  // At detach.
  int Koncaj();

  BOOL InitInstance() override;
  int ExitInstance() override;
  bool DajVerzijo(const T_VERZIJA** verzija) override;

  bool m_bZagnan = false;  // the language library was started by this load
  int m_nKodaZavrnitve = 0;  // ExitInstance's result when the start failed (5)
};

// The engine's application object: profile "Zarvik\Lyrovec" / "Tonjak".
class CTonjakApp : public CLyrWinApp {};

// The module: object map, registry scripts and their replacements.
class CTonjakModule {
 public:
  // The class object of one of the two classes; CLASS_E_CLASSNOTAVAILABLE
  // for any other.
  HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);
  HRESULT CanUnloadNow();
  // Adds BORANLYR, KELVOLYR, FILE and APPID: a failure of either voice path
  // is returned at once, that of FILE is not looked at, APPID's is the
  // result.
  HRESULT AddCommonRGSReplacements(IRegistrar* registrar);
  // The three scripts, and the type library's keys.
  HRESULT RegisterServer();
  HRESULT UnregisterServer();

  // Runs one script with the common replacements and MODULE.
  HRESULT UpdateRegistry(const char16_t* skripta, BOOL registriraj, const char16_t* dodatnoIme = nullptr,
                         const char16_t* dodatnaVrednost = nullptr);
  plat::TypeLibraryInfo TipskaKnjiznica() const;

  CLyrWinApp* m_pApp = nullptr;
};

// The registry scripts: 1 AppID, 2 the engine class and both voice tokens,
// 3 the token UI class.
extern const char16_t* const kSkriptaAppId;
extern const char16_t* const kSkriptaJedro;
extern const char16_t* const kSkriptaVmesnik;

// The single quotes of `vrednost` doubled, so that a value cannot end the
// quoted text of a script; the whole value, however long.
std::u16string PodvojiNarekovaje(std::u16string_view vrednost);
// Adds the pair with its quotes doubled. E_INVALIDARG for a null name or
// value.
HRESULT DodajZamenjavo(IRegistrar* registrar, const char16_t* ime, const char16_t* vrednost);

// The registration's thread: its exit code is the result.
class RLyrRegistrarNit : public RNit {
 public:
  explicit RLyrRegistrarNit(CTonjakModule& modul) : m_Modul(modul) {}
  // The argument is non-null to register, null to unregister.
  DWORD Izvajaj(void* argument) override;

 private:
  CTonjakModule& m_Modul;
};

// The body of DllRegisterServer and DllUnregisterServer: the work runs on
// a thread with a stack of 2 MB that this waits for. E_FAIL when the thread
// cannot be started or waited for.
HRESULT RegistrirajVNiti(CTonjakModule& modul, BOOL registriraj);

// The token UI object of both voices.
class CUporabniskiVmesnik;
