// The 3D object of the GL library and the library's entry: one adapter on
// an X display with GLX, asked before any GL window exists (without GLX
// the toolkit's GL canvas would fail with its own assertion), the
// desktop's display mode, the capabilities of the fixed pipeline, the
// depth formats the display's GL visuals give, and the device over its
// window's GL canvas.
#include <GL/glx.h>

#include <wx/display.h>
#include <wx/utils.h>

#include "platform/messages.h"
#include "uiext/glava/gl/gl_device.h"

namespace glava {

namespace {

bool ImaGlx() {
  Display* zaslon = wxGetX11Display();
  int napaka = 0, dogodek = 0;
  return zaslon && glXQueryExtension(zaslon, &napaka, &dogodek);
}

// The display's visual for a window of that depth buffer (bits; 0 none).
wxGLAttributes Lastnosti(int globina, int sablona) {
  wxGLAttributes a;
  a.PlatformDefaults().RGBA().DoubleBuffer();
  if (globina) a.Depth(globina);
  if (sablona) a.Stencil(sablona);
  a.EndList();
  return a;
}

}  // namespace

HRESULT GlD3D::QueryInterface(REFIID iid, void** objekt) {
  if (!objekt) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDirect3D9) {
    *objekt = static_cast<IDirect3D9*>(this);
    AddRef();
    return S_OK;
  }
  *objekt = nullptr;
  return E_NOINTERFACE;
}

ULONG GlD3D::Release() {
  const ULONG ostane = --m_nReferenc;
  if (ostane == 0) delete this;
  return ostane;
}

UINT GlD3D::GetAdapterCount() { return ImaGlx() ? 1 : 0; }

HRESULT GlD3D::PreveriAdapter(UINT adapter, D3DDEVTYPE vrsta) {
  if (adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
  // Only the hardware kind: GL is what there is.
  return vrsta == D3DDEVTYPE_HAL ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT GlD3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* nacin) {
  if (!nacin || adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
  const wxVideoMode m = wxDisplay(0u).GetCurrentMode();
  const wxRect r = wxDisplay(0u).GetGeometry();
  nacin->Width = static_cast<UINT>(m.GetWidth() > 0 ? m.GetWidth() : r.width);
  nacin->Height = static_cast<UINT>(m.GetHeight() > 0 ? m.GetHeight() : r.height);
  nacin->RefreshRate = static_cast<UINT>(m.GetRefresh() > 0 ? m.GetRefresh() : 0);
  nacin->Format = m.GetDepth() == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
  return D3D_OK;
}

HRESULT GlD3D::CheckDeviceFormat(UINT adapter, D3DDEVTYPE vrsta, D3DFORMAT oblikaAdapterja, DWORD raba,
                                 D3DRESOURCETYPE vrstaVira, D3DFORMAT oblika) {
  if (const HRESULT hr = PreveriAdapter(adapter, vrsta); FAILED(hr)) return hr;
  if (oblikaAdapterja != D3DFMT_X8R8G8B8 && oblikaAdapterja != D3DFMT_R5G6B5) return D3DERR_NOTAVAILABLE;
  if ((raba & D3DUSAGE_DEPTHSTENCIL) && vrstaVira == D3DRTYPE_SURFACE) {
    // A depth format is there when the display has a GL visual with it.
    switch (oblika) {
      case D3DFMT_D16: return wxGLCanvas::IsDisplaySupported(Lastnosti(16, 0)) ? D3D_OK : D3DERR_NOTAVAILABLE;
      case D3DFMT_D24X8: return wxGLCanvas::IsDisplaySupported(Lastnosti(24, 0)) ? D3D_OK : D3DERR_NOTAVAILABLE;
      case D3DFMT_D24S8: return wxGLCanvas::IsDisplaySupported(Lastnosti(24, 8)) ? D3D_OK : D3DERR_NOTAVAILABLE;
      default: return D3DERR_NOTAVAILABLE;
    }
  }
  if (vrstaVira == D3DRTYPE_TEXTURE && !(raba & (D3DUSAGE_DEPTHSTENCIL | D3DUSAGE_RENDERTARGET)))
    return oblika == D3DFMT_A8R8G8B8 || oblika == D3DFMT_X8R8G8B8 || oblika == D3DFMT_A8 ? D3D_OK
                                                                                         : D3DERR_NOTAVAILABLE;
  return D3DERR_NOTAVAILABLE;
}

HRESULT GlD3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE vrsta, D3DCAPS9* z) {
  if (!z) return D3DERR_INVALIDCALL;
  if (const HRESULT hr = PreveriAdapter(adapter, vrsta); FAILED(hr)) return hr;
  *z = D3DCAPS9{};
  z->DeviceType = D3DDEVTYPE_HAL;
  z->AdapterOrdinal = adapter;
  z->PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
  // GL's fixed pipeline transforms and lights.
  z->DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
  z->VertexProcessingCaps = D3DVTXPCAPS_TEXGEN | D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS |
                            D3DVTXPCAPS_POSITIONALLIGHTS | D3DVTXPCAPS_LOCALVIEWER;
  z->PrimitiveMiscCaps = D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW;
  z->MaxTextureWidth = z->MaxTextureHeight = 4096;
  z->FVFCaps = 8;  // texture coordinate sets
  z->MaxTextureBlendStages = kStopenjTekstur;
  z->MaxSimultaneousTextures = kStopenjTekstur;
  z->MaxActiveLights = kLuciGl;
  z->MaxPrimitiveCount = 0xFFFFF;
  z->MaxVertexIndex = 0xFFFFFF;
  z->MaxStreams = 1;
  return D3D_OK;
}

HRESULT GlD3D::CreateDevice(UINT adapter, D3DDEVTYPE vrsta, HWND okno, DWORD, D3DPRESENT_PARAMETERS* parametri,
                            IDirect3DDevice9** naprava) {
  if (naprava) *naprava = nullptr;
  if (!parametri || !naprava) return D3DERR_INVALIDCALL;
  if (const HRESULT hr = PreveriAdapter(adapter, vrsta); FAILED(hr)) return hr;
  // The window's toolkit window, asked through its handle.
  const HWND cilj = parametri->hDeviceWindow ? parametri->hDeviceWindow : okno;
  auto* stars = cilj ? reinterpret_cast<wxWindow*>(plat::SendMessageW(cilj, kSporociloOknoNaprave, 0, 0)) : nullptr;
  if (!stars) return D3DERR_INVALIDCALL;
  int globina = 0, sablona = 0;
  if (parametri->EnableAutoDepthStencil) {
    switch (parametri->AutoDepthStencilFormat) {
      case D3DFMT_D16: globina = 16; break;
      case D3DFMT_D24X8: globina = 24; break;
      case D3DFMT_D24S8: globina = 24, sablona = 8; break;
      default: return D3DERR_INVALIDCALL;
    }
  }
  const wxGLAttributes lastnosti = Lastnosti(globina, sablona);
  // Asked first: the canvas would fail with an assertion.
  if (!wxGLCanvas::IsDisplaySupported(lastnosti)) return D3DERR_NOTAVAILABLE;
  const wxSize velikost(std::max(1, static_cast<int>(parametri->BackBufferWidth)),
                        std::max(1, static_cast<int>(parametri->BackBufferHeight)));
  auto* platno = new wxGLCanvas(stars, lastnosti, wxID_ANY, wxPoint(0, 0), velikost, wxFULL_REPAINT_ON_RESIZE);
  // The platform's defaults first: they set direct rendering, which the
  // attributes' constructor leaves unset.
  wxGLContextAttrs ka;
  ka.PlatformDefaults().CompatibilityProfile().EndList();
  auto kontekst = std::make_unique<wxGLContext>(platno, nullptr, &ka);
  if (!kontekst->IsOK()) {
    kontekst.reset();
    platno->Destroy();
    return D3DERR_NOTAVAILABLE;
  }
  *naprava = new GlNaprava(this, cilj, *parametri, platno, std::move(kontekst));
  return D3D_OK;
}

}  // namespace glava

extern "C" __attribute__((visibility("default"))) IDirect3D9* Direct3DCreate9(UINT sdk) {
  if (sdk != D3D_SDK_VERSION) return nullptr;
  return new glava::GlD3D;
}
