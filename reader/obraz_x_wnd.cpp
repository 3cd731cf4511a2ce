// The talking head's window: creation from the bundle's mesh and textures,
// the two-pass drawing of the textured subsets, the caption, and the
// viseme, blink and mouse handling that only mark the window for redrawing.
#include "reader/obraz_x_wnd.h"

#include <cstdlib>

#include "platform/resource_bundle.h"
#include "reader/mul_div.h"
#include "uiext/app_base.h"
#include "uiext/win_app.h"

namespace {

constexpr UINT_PTR kCasovnikMezika = 0;
constexpr UINT kZaprteOciMs = 200;
constexpr UINT kNajdaljseOdprteMs = 5000;

template <typename T>
void SprostiInPocisti(T*& objekt) {
  if (objekt) {
    objekt->Release();
    objekt = nullptr;
  }
}

void Stopnja(IDirect3DDevice9* d, DWORD stopnja, D3DTEXTURESTAGESTATETYPE vrsta, DWORD vrednost) {
  d->SetTextureStageState(stopnja, vrsta, vrednost);
}

void OnemogociStopnjo(IDirect3DDevice9* d, DWORD stopnja) {
  Stopnja(d, stopnja, D3DTSS_COLOROP, D3DTOP_DISABLE);
  Stopnja(d, stopnja, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

}  // namespace

LYR_IMPLEMENT_DYNCREATE(CObrazXWnd, CWndD3D)

CObrazXWnd::CObrazXWnd() : m_fnNakljucno([] { return std::rand(); }) {
  // The camera over the base's defaults: the head seen from 6 units in
  // front, a little from above, with a wide lens.
  m_vOko = {0, 0, -6};
  m_vCilj = {0, -0.5f, 0};
  m_fVidniKot = 1.4137167f;  // 81 degrees
  m_fDalec = 50;
  NaSporocilo(WM_VIZEM, [this](WPARAM w, LPARAM) { return OnVizem(w); });
  NaSporocilo(WM_TIMER, [this](WPARAM w, LPARAM) {
    OnTimer(w);
    return LRESULT{0};
  });
  NaSporocilo(WM_MOUSEMOVE, [this](WPARAM w, LPARAM l) {
    OnMouseMove(w, GET_X_LPARAM(l), GET_Y_LPARAM(l));
    return LRESULT{0};
  });
  NaSporocilo(WM_MOUSEWHEEL, [this](WPARAM w, LPARAM) {
    OnMouseWheel(GET_WHEEL_DELTA_WPARAM(w));
    return LRESULT{0};
  });
}

CObrazXWnd::~CObrazXWnd() { Sprosti(); }

UINT CObrazXWnd::CasOdprtihOci() {
  const int r = m_fnNakljucno() & 0x7FFF;
  return static_cast<UINT>(MnoziDeli64(r, kNajdaljseOdprteMs, 0x7FFF));
}

void CObrazXWnd::ZacniCasovnik(UINT milisekunde) { plat::SetTimer(GetSafeHwnd(), kCasovnikMezika, milisekunde); }

int CObrazXWnd::OnCreate() {
  m_fYaw = m_fPitch = m_fRoll = 0;
  if (CWndD3D::OnCreate() == -1) {
    AfxMessageBox(IDR_GLAVA, MB_ICONERROR);
    return -1;
  }
  // From here on a failure is silent: the pane, and so the program, does
  // not start. What was made is released at once, since a window whose
  // creation failed gets no WM_DESTROY.
  auto neuspeh = [this] {
    Sprosti();
    return -1;
  };
  const HMODULE modul = AfxGetResourceHandle();
  if (FAILED(D3DXLoadMeshFromXResource(modul, MAKEINTRESOURCEA(IDR_GLAVA), MAKEINTRESOURCEA(plat::RT_RCDATA),
                                       D3DXMESH_SYSTEMMEM, m_pD3DDevice, nullptr, &m_pMateriali, nullptr,
                                       &m_nMaterialov, &m_pMreza)))
    return neuspeh();
  // The materials come from a bundle: their count must fit the buffer.
  if (m_nMaterialov > 0 &&
      (!m_pMateriali || m_pMateriali->GetBufferSize() / sizeof(D3DXMATERIAL) < m_nMaterialov))
    return neuspeh();
  if (m_pMateriali) {
    auto* materiali = static_cast<D3DXMATERIAL*>(m_pMateriali->GetBufferPointer());
    for (DWORD i = 0; i < m_nMaterialov; ++i) materiali[i].MatD3D.Ambient = materiali[i].MatD3D.Diffuse;
  }
  m_OpisPisave = D3DXFONT_DESCW{};
  m_OpisPisave.Height = 0;
  m_OpisPisave.Width = 0;
  m_OpisPisave.Weight = FW_NORMAL;
  m_OpisPisave.MipLevels = 0;
  m_OpisPisave.Italic = FALSE;
  m_OpisPisave.CharSet = EASTEUROPE_CHARSET;
  const char16_t kPisava[] = u"Arial";
  std::copy(std::begin(kPisava), std::end(kPisava), m_OpisPisave.FaceName);
  if (FAILED(D3DXCreateSprite(m_pD3DDevice, &m_pSprite))) return neuspeh();
  if (FAILED(D3DXCreateTextureFromResourceW(m_pD3DDevice, modul, MAKEINTRESOURCEW(IDR_OCI_ODPRTE),
                                            &m_apTeksture[kOdprte])) ||
      FAILED(D3DXCreateTextureFromResourceW(m_pD3DDevice, modul, MAKEINTRESOURCEW(IDR_OCI_ZAPRTE),
                                            &m_apTeksture[kZaprte])))
    return neuspeh();
  m_nMezik = 0;
  ZacniCasovnik(CasOdprtihOci());
  for (int v = 0; v < kSteviloVizemov; ++v) {
    IDirect3DTexture9*& usta = m_apTeksture[static_cast<std::size_t>(kPrviUsta + v)];
    if (FAILED(D3DXCreateTextureFromResourceW(m_pD3DDevice, modul, MAKEINTRESOURCEW(static_cast<WORD>(IDR_USTA + v)),
                                              &usta)))
      usta = nullptr;  // that viseme is ignored
  }
  m_nVizem = 0;
  if (FAILED(D3DXCreateTextureFromResourceW(m_pD3DDevice, modul, MAKEINTRESOURCEW(IDR_TEKSTURA_2),
                                            &m_apTeksture[kTekstura2])))
    return neuspeh();
  m_bPrerisi = FALSE;
  return 0;
}

void CObrazXWnd::Sprosti() {
  SprostiInPocisti(m_pMreza);
  SprostiInPocisti(m_pMateriali);
  m_nMaterialov = 0;
  SprostiInPocisti(m_pSprite);
  SprostiInPocisti(m_pPisava);
  for (IDirect3DTexture9*& t : m_apTeksture) SprostiInPocisti(t);
}

void CObrazXWnd::OnDestroy() {
  Sprosti();
  CWndD3D::OnDestroy();
}

void CObrazXWnd::OnSize(UINT vrsta, int cx, int cy) {
  if (m_pSprite) m_pSprite->OnLostDevice();
  if (m_pPisava) m_pPisava->OnLostDevice();
  CWndD3D::OnSize(vrsta, cx, cy);
  if (m_pSprite) m_pSprite->OnResetDevice();
  if (m_pPisava) m_pPisava->OnResetDevice();
}

HRESULT CObrazXWnd::NastaviLuci() {
  D3DLIGHT9 luc{};
  luc.Type = D3DLIGHT_SPOT;
  luc.Diffuse = {0.5f, 0.5f, 0.5f, 1};
  luc.Specular = {0.5f, 0.5f, 0.5f, 1};
  luc.Ambient = {0, 0, 0, 0};
  luc.Position = {-10, 20, -20};
  const D3DXVECTOR3 proti(10, -20, 20);  // towards the origin
  D3DXVECTOR3 smer;
  D3DXVec3Normalize(&smer, &proti);
  luc.Direction = smer;
  luc.Range = 60;  // twice the distance to the origin
  luc.Falloff = 1;
  luc.Attenuation0 = 0;
  luc.Attenuation1 = 1.0f / 60;
  luc.Attenuation2 = 0;
  luc.Theta = 3.14159265f / 20;
  luc.Phi = 3.14159265f / 5;
  m_pD3DDevice->SetLight(0, &luc);
  m_pD3DDevice->LightEnable(0, TRUE);
  m_pD3DDevice->SetRenderState(D3DRS_AMBIENT, 0xFF7F7F7F);
  return 0;
}

HRESULT CObrazXWnd::NastaviSvet() {
  D3DXMatrixRotationYawPitchRoll(&m_matSvet, m_fYaw, m_fPitch, m_fRoll);
  return CWndD3D::NastaviSvet();
}

LRESULT CObrazXWnd::OnVizem(WPARAM vizem) {
  if (vizem >= kSteviloVizemov || !m_apTeksture[kPrviUsta + vizem]) return 0;
  m_nVizem = static_cast<DWORD>(vizem);
  m_bPrerisi = TRUE;
  return 1;
}

void CObrazXWnd::OnTimer(UINT_PTR id) {
  if (id != kCasovnikMezika) return;
  if (m_nMezik == 0) {
    m_nMezik = 1;
    ZacniCasovnik(kZaprteOciMs);
  } else {
    m_nMezik = 0;
    ZacniCasovnik(CasOdprtihOci());
  }
  m_bPrerisi = TRUE;
}

void CObrazXWnd::OnMouseMove(WPARAM tipke, int x, int y) {
  m_ptTrenutna = {x, y};
  if (GET_KEYSTATE_WPARAM(tipke) & MK_LBUTTON) {
    m_fYaw += static_cast<float>(m_ptZadnja.x - m_ptTrenutna.x) * 0.01f;
    m_fPitch += static_cast<float>(m_ptZadnja.y - m_ptTrenutna.y) * 0.01f;
    NastaviSvet();
    m_bPrerisi = TRUE;
  }
  m_ptZadnja = m_ptTrenutna;
}

void CObrazXWnd::OnMouseWheel(int delta) {
  m_fRoll += static_cast<float>(static_cast<std::int16_t>(delta)) * 0.001f;
  NastaviSvet();
  m_bPrerisi = TRUE;
}

HRESULT CObrazXWnd::Izrisi() {
  if (SUCCEEDED(m_pD3DDevice->BeginScene())) {
    IzrisiGlavo();
    m_pD3DDevice->EndScene();
  }
  if (SUCCEEDED(m_pD3DDevice->BeginScene())) {
    IzrisiNapis();
    m_pD3DDevice->EndScene();
  }
  m_bPrerisi = FALSE;
  return 0;
}

void CObrazXWnd::IzrisiGlavo() {
  if (!m_pMreza || !m_pMateriali) return;
  IDirect3DDevice9* d = m_pD3DDevice;
  const auto* materiali = static_cast<const D3DXMATERIAL*>(m_pMateriali->GetBufferPointer());
  for (DWORD i = 0; i < m_nMaterialov; ++i) {
    if (i != 0 && i != 2) {
      d->SetTexture(0, nullptr);
      OnemogociStopnjo(d, 0);
    } else {
      // First pass: the skin (material 1) under the textures' alpha. A
      // mesh of one material has no such material: the pass is left out.
      if (m_nMaterialov > 1) {
        d->SetMaterial(&materiali[1].MatD3D);
        OnemogociStopnjo(d, 0);
        m_pMreza->DrawSubset(i);
      }
      if (i == 0) {
        d->SetTexture(0, m_apTeksture[m_nMezik == 0 ? kOdprte : kZaprte]);
        Stopnja(d, 0, D3DTSS_TEXCOORDINDEX, 0);
        Stopnja(d, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        Stopnja(d, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        Stopnja(d, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        IDirect3DTexture9* usta = m_apTeksture[kPrviUsta + m_nVizem];
        d->SetTexture(1, usta);
        if (usta) {
          Stopnja(d, 1, D3DTSS_TEXCOORDINDEX, 0);
          Stopnja(d, 1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
          Stopnja(d, 1, D3DTSS_COLORARG2, D3DTA_CURRENT);
          Stopnja(d, 1, D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA);
          Stopnja(d, 1, D3DTSS_ALPHAOP, D3DTOP_BLENDTEXTUREALPHA);
        } else {
          // Only viseme 0's mouth can be missing here: blending with no
          // texture would paint the face black, so the face's own mouth
          // stays.
          OnemogociStopnjo(d, 1);
        }
      } else {
        d->SetTexture(0, m_apTeksture[kTekstura2]);
        Stopnja(d, 0, D3DTSS_TEXCOORDINDEX, 1);
        Stopnja(d, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        Stopnja(d, 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        Stopnja(d, 0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        d->SetTexture(1, nullptr);
        OnemogociStopnjo(d, 1);
      }
      d->SetTexture(2, nullptr);
      Stopnja(d, 2, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
      Stopnja(d, 2, D3DTSS_COLORARG2, D3DTA_CURRENT);
      Stopnja(d, 2, D3DTSS_COLOROP, D3DTOP_MODULATE);
    }
    d->SetMaterial(&materiali[i].MatD3D);
    m_pMreza->DrawSubset(i);
  }
}

void CObrazXWnd::IzrisiNapis() {
  const int sirina = static_cast<int>(m_d3dpp.BackBufferWidth);
  const int visina = static_cast<int>(m_d3dpp.BackBufferHeight);
  if (!m_pSprite) return;
  // One font for every drawing at this height: making it (and drawing the
  // caption into a texture) each frame would cost more than the head.
  if (m_pPisava && m_OpisPisave.Height != visina / 10) SprostiInPocisti(m_pPisava);
  m_OpisPisave.Height = visina / 10;
  // Without the font the caption is left out; the head is drawn already.
  if (!m_pPisava && FAILED(D3DXCreateFontIndirectW(m_pD3DDevice, &m_OpisPisave, &m_pPisava))) {
    m_pPisava = nullptr;
    return;
  }
  ID3DXFont* pisava = m_pPisava;
  m_pSprite->Begin(0);
  const std::u16string napis = GetWindowText();
  RECT r{};
  pisava->DrawTextW(m_pSprite, napis.c_str(), -1, &r, DT_CALCRECT, 0xFFFFFFFF);
  const LONG visinaBesedila = r.bottom - r.top;
  r.top = static_cast<LONG>(MnoziDeli64(visina, 4, 5));
  r.bottom = r.top + visinaBesedila;
  r.left = sirina / 10;
  r.right = static_cast<LONG>(MnoziDeli64(sirina, 9, 10));
  RECT senca = r;
  const LONG zamik = visina / 200;
  senca.left += zamik;
  senca.right += zamik;
  senca.top += zamik;
  senca.bottom += zamik;
  pisava->DrawTextW(m_pSprite, napis.c_str(), -1, &senca, DT_CENTER, 0x7F000000);
  pisava->DrawTextW(m_pSprite, napis.c_str(), -1, &r, DT_CENTER, 0xFFFFFFFF);
  m_pSprite->End();
}
