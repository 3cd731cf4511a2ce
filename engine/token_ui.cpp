#include "engine/token_ui.h"

#include <dlfcn.h>

#include <cstdio>
#include <string_view>

#include "engine/settings/companion.h"
#include "platform/utf8.h"
#include "uiext/app_base.h"

namespace {

bool JeNastavitev(const WCHAR* vrsta) { return std::u16string_view(vrsta) == SPDUI_EngineProperties; }

// The companion's entry, loaded once and kept: the toolkit it brings
// cannot be unloaded from a process.
PrikaziNastavitveTonjaka VstopSpremljevalke(const CWinAppEx& app) {
  static RNevarenOdsek zaklep;
  static PrikaziNastavitveTonjaka vstop = nullptr;
  RCakalnik drzi(&zaklep);
  if (vstop) return vstop;
  const std::string pot = plat::PathFromUtf16(app.m_pszModuleDir + kDatotekaSpremljevalke);
  void* knjiznica = dlopen(pot.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!knjiznica) {
    const char* zakaj = dlerror();
    std::fprintf(stderr, "the engine's settings sheet cannot be loaded: %s\n", zakaj ? zakaj : pot.c_str());
    return nullptr;
  }
  vstop = reinterpret_cast<PrikaziNastavitveTonjaka>(dlsym(knjiznica, kVstopSpremljevalke));
  if (!vstop) std::fprintf(stderr, "the engine's settings sheet: %s has no entry %s\n", pot.c_str(), kVstopSpremljevalke);
  return vstop;
}

}  // namespace

HRESULT CUporabniskiVmesnik::IsUISupported(const WCHAR* typeOfUI, void*, ULONG, IUnknown*, BOOL* supported) {
  if (!typeOfUI || !supported) return E_INVALIDARG;
  *supported = JeNastavitev(typeOfUI) ? TRUE : FALSE;
  return S_OK;
}

HRESULT CUporabniskiVmesnik::DisplayUI(HWND parent, const WCHAR*, const WCHAR* typeOfUI, void*, ULONG,
                                       ISpObjectToken*, IUnknown*) {
  RCakalnik drzi(&Zaklep);
  if (!typeOfUI) return E_INVALIDARG;
  if (!JeNastavitev(typeOfUI)) return S_OK;
  // The settings are the same for both voices: the title, the token and
  // the object are not needed.
  auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
  if (!app) return E_FAIL;
  const PrikaziNastavitveTonjaka prikazi = VstopSpremljevalke(*app);
  if (!prikazi) return E_FAIL;
  // A sheet the user cancelled is S_OK; one that could not be shown at
  // all is a failure, not a success.
  return prikazi(app, AfxGetResourceHandle(), app->m_wUILanguage, parent) == -1 ? E_FAIL : S_OK;
}
