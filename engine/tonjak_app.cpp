// The engine library's start and stop, and its module's class objects.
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

BOOL CLyrWinApp::Zacni(const char16_t* potModula) {
  if (potModula && *potModula) NastaviPotModula(potModula);
  if (InitInstance()) return TRUE;
  m_nKodaZavrnitve = ExitInstance();
  return FALSE;
}

int CLyrWinApp::Koncaj() { return ExitInstance(); }

BOOL CLyrWinApp::InitInstance() {
  m_nInitExitCode = 0;
  if (!CIzdelekWinApp::InitInstance()) return FALSE;
  // OLE and the control container need nothing here: the COM runtime is
  // always up.
  // Registering needs neither the lexicon nor the voices.
  if (m_bRegistracija) return TRUE;
  // Read here only: a change applies the next time a process loads the
  // library.
  const UINT vPomnilniku = GetProfileInt(u"ZJTOdj", u"SlovarVPomnilniku", 0);
  if (JeNapaka(ZacniJedro(m_hInstance, m_pszModuleDir.c_str(), vPomnilniku != 0))) {
    m_nInitExitCode = 5;
    return FALSE;
  }
  m_bZagnan = true;
  return TRUE;
}

int CLyrWinApp::ExitInstance() {
  if (m_bZagnan) UstaviJedro();
  m_bZagnan = false;
  return CIzdelekWinApp::ExitInstance();
}

bool CLyrWinApp::DajVerzijo(const T_VERZIJA** verzija) {
  static constexpr T_VERZIJA kVerzija = {0x02040000, u"2.4"};
  *verzija = &kVerzija;
  return true;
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
