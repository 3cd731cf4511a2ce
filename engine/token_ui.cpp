#include "engine/token_ui.h"

#include <string_view>

namespace {

bool JeNastavitev(const WCHAR* vrsta) { return std::u16string_view(vrsta) == SPDUI_EngineProperties; }

}  // namespace

HRESULT CUporabniskiVmesnik::IsUISupported(const WCHAR* typeOfUI, void*, ULONG, IUnknown*, BOOL* supported) {
  if (!typeOfUI || !supported) return E_INVALIDARG;
  *supported = JeNastavitev(typeOfUI) ? TRUE : FALSE;
  return S_OK;
}

HRESULT CUporabniskiVmesnik::DisplayUI(HWND, const WCHAR*, const WCHAR* typeOfUI, void*, ULONG, ISpObjectToken*,
                                       IUnknown*) {
  RCakalnik drzi(&Zaklep);
  if (!typeOfUI) return E_INVALIDARG;
  // The settings sheet needs the UI library, which the engine library does
  // not carry yet: say so rather than pretend it was shown.
  if (JeNastavitev(typeOfUI)) return E_NOTIMPL;
  return S_OK;
}
