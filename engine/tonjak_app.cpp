// The engine library's start and stop, and its module's class objects.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>

#include "base/system.h"
#include "engine/jedro.h"
#include "engine/token_ui.h"
#include "engine/tonjak.h"
#include "language/analysis/analysis_interface.h"
#include "platform/com/com_object.h"
#include "platform/com/registry.h"
#include "platform/module.h"
#include "platform/utf8.h"

RNizU PodatkovnaMapa;

T_REZULTAT ZacniJedro(HMODULE modul, const char16_t* mapa, bool predhodnoNalozi) {
  if (!mapa) return NAP_NEVELJAVEN_PARAMETER;
  PodatkovnaMapa.Nastavi(mapa);
  if (std::u16string_view(PodatkovnaMapa.Podatki()) != mapa) {
    PodatkovnaMapa.Sprosti();
    return NAP_POMNILNIK;
  }
  const T_REZULTAT r = ZJTZacni(modul, mapa, predhodnoNalozi ? 1 : 0);
  if (!JeNapaka(r)) return REZ_V_REDU;
  PodatkovnaMapa.Sprosti();
  return r;
}

T_REZULTAT UstaviJedro() {
  ZJTKoncaj();
  // Freed now: the heap goes with the base library's stop.
  PodatkovnaMapa.Sprosti();
  return REZ_V_REDU;
}

namespace {

// Splits a full path into its folder (with the separator) and file name;
// a path without a separator lies in "./".
void RazdeliPot(const std::u16string& pot, std::u16string* mapa, std::u16string* ime) {
  const std::size_t zadnji = pot.find_last_of(u"/\\");
  if (zadnji == std::u16string::npos) {
    *mapa = u"./";
    *ime = pot;
  } else {
    *mapa = pot.substr(0, zadnji + 1);
    *ime = pot.substr(zadnji + 1);
  }
}

// The file this code was loaded from, for a host that attached nothing.
std::u16string PotTeKnjiznice() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&PotTeKnjiznice), &info) != 0 && info.dli_fname)
    return plat::Utf16FromUtf8(info.dli_fname);
  return {};
}

}  // namespace

BOOL CLyrWinApp::Zacni(const char16_t* potModula) {
  m_pszModulePath = potModula && *potModula ? potModula : PotTeKnjiznice();
  RazdeliPot(m_pszModulePath, &m_pszModuleDir, &m_pszModuleName);
  char16_t gostitelj[4096];
  const DWORD n = plat::GetModuleFileName(nullptr, gostitelj, 4096);
  m_pszHostExePath.assign(gostitelj, n);
  RazdeliPot(m_pszHostExePath, &m_pszHostExeDir, &m_pszHostExeName);
  if (InitInstance()) return TRUE;
  ExitInstance();
  return FALSE;
}

int CLyrWinApp::Koncaj() { return ExitInstance(); }

BOOL CLyrWinApp::InitInstance() {
  ZacniKnjiznico();
  m_nInitExitCode = 0;
  m_bRegistracija = plat::IsRegistrationHostName(m_pszHostExePath) ? TRUE : FALSE;
  // Registering needs neither the lexicon nor the voices.
  if (m_bRegistracija) return TRUE;
  // Read here only: a change applies the next time a process loads the
  // library.
  const UINT vPomnilniku = plat::Profile(u"Zarvik\\Lyrovec", u"Tonjak").GetProfileInt(u"ZJTOdj", u"SlovarVPomnilniku", 0);
  if (JeNapaka(ZacniJedro(nullptr, m_pszModuleDir.c_str(), vPomnilniku != 0))) {
    m_nInitExitCode = 5;
    return FALSE;
  }
  m_bZagnan = true;
  return TRUE;
}

int CLyrWinApp::ExitInstance() {
  if (m_bZagnan) UstaviJedro();
  m_bZagnan = false;
  KoncajKnjiznico();
  return m_nInitExitCode;
}

HRESULT CLyrWinApp::GetClassObject(REFCLSID, REFIID, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return CLASS_E_CLASSNOTAVAILABLE;
}

// ---------------------------------------------------------------------------
// The module

namespace {

plat::ComClassFactory<CJedro> g_TovarnaJedra;
plat::ComClassFactory<CUporabniskiVmesnik> g_TovarnaVmesnika;

}  // namespace

HRESULT CTonjakModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid == CLSID_Jedro) return g_TovarnaJedra.QueryInterface(iid, object);
  if (clsid == CLSID_UporabniskiVmesnik) return g_TovarnaVmesnika.QueryInterface(iid, object);
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CTonjakModule::CanUnloadNow() { return plat::ThisComModule().CanUnloadNow(); }
