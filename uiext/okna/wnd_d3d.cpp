// The 3D window base: device creation, the set-up after every reset, and
// the paint of clear, scene and present.
#include "uiext/okna/wnd_d3d.h"

#include <wx/cursor.h>
#include <wx/dcclient.h>

#include "platform/window/fonts.h"
#include "platform/window/id_map.h"
#include "uiext/app_base.h"

LYR_IMPLEMENT_DYNAMIC(CWndD3D, CWnd)

BOOL CWndD3D::UstvariPogled(wxWindow* stars, UINT id, CCreateContext* kontekst) {
  (void)kontekst;
  const std::optional<int> wxId = plat::okna::Preslikava().WxId(id);
  if (!wxId || !Create(stars)) return FALSE;
  if (id && Okno()) Okno()->SetId(*wxId);
  return TRUE;
}

CWndD3D::CWndD3D() {
  D3DXMatrixIdentity(&m_matSvet);
  NaSporocilo(WM_SIZE, [this](WPARAM w, LPARAM l) {
    OnSize(static_cast<UINT>(w), LOWORD(static_cast<std::uintptr_t>(l)), HIWORD(static_cast<std::uintptr_t>(l)));
    return LRESULT{0};
  });
  NaSporocilo(WM_PAINT, [this](WPARAM, LPARAM) {
    OnPaint();
    return LRESULT{0};
  });
  NaSporocilo(WM_ERASEBKGND, [this](WPARAM, LPARAM) { return LRESULT{OnEraseBkgnd()}; });
  // The device asks for the toolkit's window it draws over.
  NaSporocilo(kSporociloOknoNaprave, [this](WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(Okno()); });
}

CWndD3D::~CWndD3D() {
  // An object deleted with its window still there: the layer's destructor
  // would destroy the window when this class's OnDestroy no longer runs,
  // and both objects would be lost. A derived class that holds more does
  // the same in its own destructor.
  if (Okno()) DestroyWindow();
  OnDestroy();
}

BOOL CWndD3D::Create(wxWindow* stars, const wxPoint& kje, const wxSize& velikost) {
  CREATESTRUCT cs;
  if (!stars || !PreCreateWindow(cs)) return FALSE;
  long slog = (cs.dwExStyle & WS_EX_CLIENTEDGE) ? wxBORDER_SUNKEN
              : (cs.style & WS_BORDER)          ? wxBORDER_SIMPLE
                                                : wxBORDER_NONE;
  if (cs.classStyle & (CS_HREDRAW | CS_VREDRAW)) slog |= wxFULL_REPAINT_ON_RESIZE;
  auto* okno = new wxWindow(stars, wxID_ANY, kje, velikost, slog);
  // The device's picture is all there is: nothing erases it.
  okno->SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (cs.arrowCursor) okno->SetCursor(wxCursor(wxCURSOR_ARROW));
  if (cs.background > 0) okno->SetBackgroundColour(plat::okna::SistemskaBarva(cs.background - 1));

  okno->Bind(wxEVT_SIZE, [this](wxSizeEvent& dogodek) {
    dogodek.Skip();
    const plat::okna::Pravokotnik r = GetClientRect();
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.Sirina(), r.Visina()));
  });
  okno->Bind(wxEVT_PAINT, [this, okno](wxPaintEvent&) {
    const wxPaintDC dc(okno);
    // Under a surface that covers it, a render of this window's own would
    // never be seen: the surface's paint renders.
    if (!Povrsina()) SendMessage(WM_PAINT);
  });
  okno->Bind(wxEVT_ERASE_BACKGROUND, [this](wxEraseEvent&) { SendMessage(WM_ERASEBKGND); });
  okno->Bind(wxEVT_MOTION, [this](wxMouseEvent& d) { PosljiMiskin(WM_MOUSEMOVE, d); });
  okno->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& d) { PosljiMiskin(WM_LBUTTONDOWN, d); });
  okno->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& d) { PosljiMiskin(WM_LBUTTONUP, d); });
  okno->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& d) { PosljiMiskin(WM_RBUTTONUP, d); });
  okno->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& d) { PosljiMiskin(WM_MOUSEWHEEL, d); });

  if (!Pripni(okno)) {
    // A window whose creation failed is still destroyed, so what OnCreate
    // made before the failure is released.
    OnDestroy();
    return FALSE;
  }
  // The platform sizes a new window at once; the device takes the real
  // client size here.
  const plat::okna::Pravokotnik r = GetClientRect();
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.Sirina(), r.Visina()));
  return TRUE;
}

void CWndD3D::PosljiMiskin(UINT sporocilo, const wxMouseEvent& dogodek) {
  WPARAM tipke = 0;
  if (dogodek.LeftIsDown()) tipke |= MK_LBUTTON;
  if (dogodek.RightIsDown()) tipke |= MK_RBUTTON;
  if (dogodek.MiddleIsDown()) tipke |= MK_MBUTTON;
  if (dogodek.ShiftDown()) tipke |= MK_SHIFT;
  if (dogodek.ControlDown()) tipke |= MK_CONTROL;
  const wxPoint tocka = dogodek.GetPosition();
  if (sporocilo == WM_MOUSEWHEEL) {
    // One notch is WHEEL_DELTA whatever the toolkit counts; the point is
    // on the screen.
    const int delta = dogodek.GetWheelDelta() > 0
                          ? dogodek.GetWheelRotation() * WHEEL_DELTA / dogodek.GetWheelDelta()
                          : dogodek.GetWheelRotation();
    const wxPoint naZaslonu = Okno() ? Okno()->ClientToScreen(tocka) : tocka;
    // The sideways wheel is a message of its own, so that it does not
    // pass for the vertical one.
    const bool vodoravno = dogodek.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    SendMessage(vodoravno ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, tipke | (static_cast<WPARAM>(delta & 0xFFFF) << 16),
                MAKELPARAM(naZaslonu.x, naZaslonu.y));
    return;
  }
  SendMessage(sporocilo, tipke, MAKELPARAM(tocka.x, tocka.y));
}

BOOL CWndD3D::PreCreateWindow(CREATESTRUCT& cs) {
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  cs.style &= ~WS_BORDER;
  cs.classStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  cs.arrowCursor = true;
  cs.background = COLOR_WINDOW + 1;
  return TRUE;
}

int CWndD3D::OnCreate() {
  if (CWnd::OnCreate() == -1) return -1;
  const auto* app = dynamic_cast<const CWinAppEx*>(AfxGetApp());
  if (!app || !app->m_pfnDirect3DCreate9) return -1;
  m_pD3D = reinterpret_cast<Direct3DCreate9Vstop>(app->m_pfnDirect3DCreate9)(D3D_SDK_VERSION);
  if (!m_pD3D) return -1;
  if (m_pD3D->GetAdapterCount() < 1) return -1;
  D3DDISPLAYMODE nacin;
  if (FAILED(m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &nacin))) return -1;
  m_d3dCaps = D3DCAPS9{};
  if (FAILED(m_pD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &m_d3dCaps))) return -1;

  // The 16 x 16 back buffer serves until the first WM_SIZE.
  m_d3dpp = D3DPRESENT_PARAMETERS{};
  m_d3dpp.BackBufferWidth = 16;
  m_d3dpp.BackBufferHeight = 16;
  m_d3dpp.BackBufferFormat = nacin.Format;
  m_d3dpp.BackBufferCount = 0;
  m_d3dpp.MultiSampleType = D3DMULTISAMPLE_NONE;
  m_d3dpp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  m_d3dpp.hDeviceWindow = GetSafeHwnd();
  m_d3dpp.Windowed = TRUE;
  m_d3dpp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  // Only a 16-bit depth buffer is asked for; without it there is none.
  if (SUCCEEDED(m_pD3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nacin.Format, D3DUSAGE_DEPTHSTENCIL,
                                          D3DRTYPE_SURFACE, D3DFMT_D16))) {
    m_d3dpp.EnableAutoDepthStencil = TRUE;
    m_d3dpp.AutoDepthStencilFormat = D3DFMT_D16;
  }
  const DWORD obnasanje = m_d3dCaps.VertexProcessingCaps != 0 ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                              : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  if (FAILED(m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, GetSafeHwnd(), obnasanje, &m_d3dpp,
                                  &m_pD3DDevice))) {
    m_pD3DDevice = nullptr;
    return -1;
  }
  return 0;
}

void CWndD3D::OnDestroy() {
  if (m_pD3DDevice) {
    m_pD3DDevice->Release();
    m_pD3DDevice = nullptr;
  }
  if (m_pD3D) {
    m_pD3D->Release();
    m_pD3D = nullptr;
  }
  CWnd::OnDestroy();
}

void CWndD3D::OnSize(UINT, int cx, int cy) {
  if (!m_pD3DDevice) return;
  if (cx != 0 && cy != 0) {
    m_d3dpp.BackBufferWidth = static_cast<UINT>(cx);
    m_d3dpp.BackBufferHeight = static_cast<UINT>(cy);
    // A failed reset (a lost device) leaves the device as it is; the
    // set-up still runs.
    m_pD3DDevice->Reset(&m_d3dpp);
    NastaviStanjaIzrisa();
    NastaviLuci();
    NastaviPogled();
    NastaviSvet();
  }
  NastaviProjekcijo();
}

wxWindow* CWndD3D::Povrsina() const {
  wxWindow* okno = Okno();
  if (!okno) return nullptr;
  const wxSize odjemalec = okno->GetClientSize();
  for (wxWindow* otrok : okno->GetChildren()) {
    if (!otrok->IsShown()) continue;
    const wxRect r = otrok->GetRect();
    if (r.x <= 0 && r.y <= 0 && r.GetRight() >= odjemalec.x - 1 && r.GetBottom() >= odjemalec.y - 1) return otrok;
  }
  return nullptr;
}

void CWndD3D::Invalidate() {
  wxWindow* povrsina = Povrsina();
  if (wxWindow* okno = povrsina ? povrsina : Okno()) okno->Refresh(false);
}

void CWndD3D::OnPaint() {
  if (!m_pD3DDevice) return;
  ++m_nPrikazov;
  m_pD3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, m_barvaBrisanja, 1.0f, 0xFFFFFFFF);
  Izrisi();
  m_pD3DDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

HRESULT CWndD3D::NastaviStanjaIzrisa() {
  m_pD3DDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  m_pD3DDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  m_pD3DDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  m_pD3DDevice->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
  m_pD3DDevice->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
  m_pD3DDevice->SetRenderState(D3DRS_LIGHTING, TRUE);
  m_pD3DDevice->SetRenderState(D3DRS_DITHERENABLE, TRUE);
  return 0;
}

HRESULT CWndD3D::NastaviLuci() {
  D3DLIGHT9 luc{};
  luc.Type = D3DLIGHT_DIRECTIONAL;
  luc.Diffuse = {1, 1, 1, 1};
  luc.Specular = {1, 1, 1, 1};
  const D3DXVECTOR3 smer(0.3f, -0.3f, 0.3f);
  D3DXVECTOR3 normirana;
  D3DXVec3Normalize(&normirana, &smer);
  luc.Direction = normirana;
  m_pD3DDevice->SetLight(0, &luc);
  m_pD3DDevice->LightEnable(0, TRUE);
  m_pD3DDevice->SetRenderState(D3DRS_AMBIENT, 0xFF7F7F7F);
  return 0;
}

HRESULT CWndD3D::NastaviSvet() {
  m_pD3DDevice->SetTransform(D3DTS_WORLD, &m_matSvet);
  return 0;
}

HRESULT CWndD3D::NastaviPogled() {
  D3DXMATRIX pogled;
  D3DXMatrixLookAtLH(&pogled, &m_vOko, &m_vCilj, &m_vGor);
  m_pD3DDevice->SetTransform(D3DTS_VIEW, &pogled);
  return 0;
}

HRESULT CWndD3D::NastaviProjekcijo() {
  // The window's size, its client edge included, gives the aspect. Only
  // the size: asking for the window's place on the screen fails (and the
  // toolkit says so) while its frame is not shown yet, as at the sizes of
  // the start.
  const wxSize r = Okno() ? Okno()->GetSize() : wxSize();
  // A window without height would divide by zero: its aspect counts it as
  // one pixel high.
  const float visina = static_cast<float>(r.y > 0 ? r.y : 1);
  const float razmerje = static_cast<float>(r.x) / visina;
  D3DXMatrixPerspectiveFovLH(&m_matProjekcija, m_fVidniKot, razmerje, m_fBlizu, m_fDalec);
  m_pD3DDevice->SetTransform(D3DTS_PROJECTION, &m_matProjekcija);
  return 0;
}
