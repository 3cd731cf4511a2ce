// The entry points of the engine library. The application object starts
// the engine when the library is attached; a start that fails refuses the
// load.
#include <cstddef>
#include <span>

#include "engine/tonjak.h"

// The Slovene bundle, built into the library as its own resources.
extern const unsigned char kLastniViriTonjaka[];
extern const std::size_t kLastniViriTonjaka_size;

namespace {

CTonjakApp g_Aplikacija;
CTonjakModule g_Modul;

}  // namespace

LYR_SERVER_EXPORT BOOL LyrDllAttach(const WCHAR* potModula) {
  g_Modul.m_pApp = &g_Aplikacija;
  g_Aplikacija.NastaviLastneVire(std::span<const BYTE>(kLastniViriTonjaka, kLastniViriTonjaka_size),
                                 potModula ? std::u16string(potModula) : std::u16string());
  return g_Aplikacija.Zacni(potModula);
}

LYR_SERVER_EXPORT void LyrDllDetach() { g_Aplikacija.Koncaj(); }

LYR_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return g_Modul.GetClassObject(clsid, iid, object);
}

LYR_SERVER_EXPORT HRESULT DllCanUnloadNow() { return g_Modul.CanUnloadNow(); }

LYR_SERVER_EXPORT HRESULT DllRegisterServer() {
  g_Modul.m_pApp = &g_Aplikacija;
  return RegistrirajVNiti(g_Modul, TRUE);
}

LYR_SERVER_EXPORT HRESULT DllUnregisterServer() {
  g_Modul.m_pApp = &g_Aplikacija;
  return RegistrirajVNiti(g_Modul, FALSE);
}
