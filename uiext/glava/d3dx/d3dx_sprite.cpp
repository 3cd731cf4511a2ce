// The sprite of the helpers: textured rectangles in back-buffer pixels,
// queued between Begin and End and drawn as pre-transformed triangles with
// the states a sprite needs; the device's own states come back at End.
#include <vector>

#include "uiext/glava/d3dx/d3dx_object.h"

namespace {

// A pre-transformed vertex: screen position, 1/w, colour, texture point.
struct VrhSlike {
  // The fields follow kFvfSlike in order. An rhw of 1 makes the device use x and y directly as
  // back-buffer pixels.
  float x, y, z, rhw;
  D3DCOLOR barva;
  float u, v;
};
constexpr DWORD kFvfSlike = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// One queued Draw. Its x, y and z already have the centre subtracted.
struct Slika {
  IDirect3DTexture9* tekstura;  // counted while queued
  RECT izvor;
  float x, y, z;
  D3DCOLOR barva;
};

// The states Begin sets, with the values a sprite draws with.
struct StanjeIzrisa {
  D3DRENDERSTATETYPE stanje;
  DWORD vrednost;
};
// Written by every Begin that lacks D3DXSPRITE_DONOTMODIFY_RENDERSTATE.
constexpr StanjeIzrisa kStanja[] = {
    {D3DRS_LIGHTING, FALSE},         {D3DRS_CULLMODE, D3DCULL_NONE}, {D3DRS_ZENABLE, D3DZB_FALSE},
    {D3DRS_FOGENABLE, FALSE},        {D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_SPECULARENABLE, FALSE},
};
// Written only under D3DXSPRITE_ALPHABLEND, but saved and restored whenever states are saved.
constexpr StanjeIzrisa kMesanje[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}};
struct StanjeStopnje {
  DWORD stopnja;
  D3DTEXTURESTAGESTATETYPE vrsta;
  DWORD vrednost;
};
// Stage 0 multiplies the texture by the vertex colour for both colour and alpha, so a white
// texture takes the draw colour and keeps its alpha as coverage. Stage 1 is off, so only one
// texture contributes.
constexpr StanjeStopnje kStopnje[] = {
    {0, D3DTSS_COLOROP, D3DTOP_MODULATE}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE}, {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    {0, D3DTSS_TEXCOORDINDEX, 0},         {1, D3DTSS_COLOROP, D3DTOP_DISABLE},  {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
};
struct StanjeVzorcevalnika {
  D3DSAMPLERSTATETYPE vrsta;
  DWORD vrednost;
};
// Clamping keeps the edge texels from sampling the opposite side of the texture.
constexpr StanjeVzorcevalnika kVzorcevalnik[] = {{D3DSAMP_MINFILTER, D3DTEXF_LINEAR},
                                                 {D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
                                                 {D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
                                                 {D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP}};

// Used in the order Begin, any number of Draw calls, then Flush or End. Draw only queues, Flush
// draws the queue and empties it, and End flushes and then puts back the saved states.
class Sprite final : public d3dx::Objekt<ID3DXSprite> {
 public:
  explicit Sprite(IDirect3DDevice9* naprava) : Objekt(naprava, IID_ID3DXSprite) {}
  // Frees the textures of a queue left undrawn without End, and the saved stage-0 texture.
  ~Sprite() override {
    for (Slika& s : m_aVrsta) s.tekstura->Release();
    PozabiShranjeno();
  }

  HRESULT GetDevice(IDirect3DDevice9** naprava) override { return DajNapravo(naprava); }

  HRESULT Begin(DWORD zastavice) override {
    // Begin cannot be nested; a second Begin before End fails.
    if (m_bZacet) return D3DERR_INVALIDCALL;
    if (const HRESULT hr = d3dx::Naznani(m_pNaprava, "ID3DXSprite::Begin", zastavice); FAILED(hr)) return hr;
    m_nZastavice = zastavice;
    m_bZacet = true;
    // Under this flag nothing is saved or set, and End restores nothing.
    if (zastavice & D3DXSPRITE_DONOTMODIFY_RENDERSTATE) return D3D_OK;
    // Under D3DXSPRITE_DONOTSAVESTATE the states are still set, but End leaves them as they are.
    if (!(zastavice & D3DXSPRITE_DONOTSAVESTATE)) Shrani();
    Nastavi();
    return D3D_OK;
  }

  HRESULT Draw(IDirect3DTexture9* tekstura, const RECT* izvor, const D3DXVECTOR3* sredisce,
               const D3DXVECTOR3* polozaj, D3DCOLOR barva) override {
    if (!m_bZacet || !tekstura) return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC opis;
    if (FAILED(tekstura->GetLevelDesc(0, &opis))) return D3DERR_INVALIDCALL;
    // With no source rectangle, the whole of level 0 is drawn.
    RECT r = izvor ? *izvor : RECT{0, 0, static_cast<LONG>(opis.Width), static_cast<LONG>(opis.Height)};
    // A rectangle reaching past level 0, or an inverted one, is refused. An empty one is queued
    // and gives a quad of no size.
    if (r.left < 0 || r.top < 0 || r.right > static_cast<LONG>(opis.Width) ||
        r.bottom > static_cast<LONG>(opis.Height) || r.left > r.right || r.top > r.bottom)
      return D3DERR_INVALIDCALL;
    // Example: centre (8,8) and position (100,50) put the top-left corner at (92,42).
    const D3DXVECTOR3 c = sredisce ? *sredisce : D3DXVECTOR3();
    const D3DXVECTOR3 p = polozaj ? *polozaj : D3DXVECTOR3();
    tekstura->AddRef();
    m_aVrsta.push_back({tekstura, r, p.x - c.x, p.y - c.y, p.z - c.z, barva});
    return D3D_OK;
  }

  HRESULT Flush() override {
    if (!m_bZacet) return D3DERR_INVALIDCALL;
    HRESULT izid = D3D_OK;
    // Drawing continues after a failure, so every queued texture is still released. The first
    // failure is the one returned.
    for (Slika& s : m_aVrsta) {
      const HRESULT hr = Narisi(s);
      if (FAILED(hr) && SUCCEEDED(izid)) izid = hr;
      s.tekstura->Release();
    }
    m_aVrsta.clear();
    return izid;
  }

  HRESULT End() override {
    if (!m_bZacet) return D3DERR_INVALIDCALL;
    const HRESULT hr = Flush();
    // The states are put back only when Begin saved them; Obnovi checks this again with
    // m_bShranjeno.
    if (!(m_nZastavice & (D3DXSPRITE_DONOTMODIFY_RENDERSTATE | D3DXSPRITE_DONOTSAVESTATE))) Obnovi();
    m_bZacet = false;
    // The result of this announcement is ignored; End returns the flush result.
    d3dx::Naznani(m_pNaprava, "ID3DXSprite::End", 0);
    return hr;
  }

  HRESULT OnLostDevice() override {
    // An open batch is ended here, so its textures are drawn and released before the device is
    // reset.
    if (m_bZacet) End();
    return d3dx::Naznani(m_pNaprava, "ID3DXSprite::OnLostDevice", 0);
  }
  HRESULT OnResetDevice() override { return d3dx::Naznani(m_pNaprava, "ID3DXSprite::OnResetDevice", 0); }

 private:
  void Nastavi() {
    for (const StanjeIzrisa& s : kStanja) m_pNaprava->SetRenderState(s.stanje, s.vrednost);
    // Without the flag the device's own blending stays.
    if (m_nZastavice & D3DXSPRITE_ALPHABLEND) {
      for (const StanjeIzrisa& s : kMesanje) m_pNaprava->SetRenderState(s.stanje, s.vrednost);
    }
    for (const StanjeStopnje& s : kStopnje) m_pNaprava->SetTextureStageState(s.stopnja, s.vrsta, s.vrednost);
    for (const StanjeVzorcevalnika& s : kVzorcevalnik) m_pNaprava->SetSamplerState(0, s.vrsta, s.vrednost);
    m_pNaprava->SetFVF(kFvfSlike);
  }

  // Clears any earlier save, then reads every state Begin may write, including blending even
  // without D3DXSPRITE_ALPHABLEND. The FVF and the stage-0 texture are read too. GetTexture adds a
  // reference, which PozabiShranjeno releases.
  void Shrani() {
    PozabiShranjeno();
    for (const StanjeIzrisa& s : kStanja) Shrani(s.stanje);
    for (const StanjeIzrisa& s : kMesanje) Shrani(s.stanje);
    for (const StanjeStopnje& s : kStopnje) {
      DWORD v = 0;
      m_pNaprava->GetTextureStageState(s.stopnja, s.vrsta, &v);
      m_aStopnje.push_back({s.stopnja, s.vrsta, v});
    }
    for (const StanjeVzorcevalnika& s : kVzorcevalnik) {
      DWORD v = 0;
      m_pNaprava->GetSamplerState(0, s.vrsta, &v);
      m_aVzorcevalnik.push_back({s.vrsta, v});
    }
    m_pNaprava->GetFVF(&m_nFvf);
    m_pNaprava->GetTexture(0, &m_pTekstura);
    m_bShranjeno = true;
  }
  void Shrani(D3DRENDERSTATETYPE stanje) {
    DWORD v = 0;
    m_pNaprava->GetRenderState(stanje, &v);
    m_aStanja.push_back({stanje, v});
  }

  // Forgets the saved values after writing them back, so a later End cannot restore them again.
  void Obnovi() {
    if (!m_bShranjeno) return;
    for (const StanjeIzrisa& s : m_aStanja) m_pNaprava->SetRenderState(s.stanje, s.vrednost);
    for (const StanjeStopnje& s : m_aStopnje) m_pNaprava->SetTextureStageState(s.stopnja, s.vrsta, s.vrednost);
    for (const StanjeVzorcevalnika& s : m_aVzorcevalnik) m_pNaprava->SetSamplerState(0, s.vrsta, s.vrednost);
    m_pNaprava->SetFVF(m_nFvf);
    m_pNaprava->SetTexture(0, m_pTekstura);
    PozabiShranjeno();
  }

  void PozabiShranjeno() {
    m_aStanja.clear();
    m_aStopnje.clear();
    m_aVzorcevalnik.clear();
    if (m_pTekstura) m_pTekstura->Release();
    m_pTekstura = nullptr;
    m_bShranjeno = false;
  }

  // The quad has the source rectangle's size in pixels, so nothing is scaled. Texture points are
  // fractions of level 0: source 0 to 64 in a texture 128 wide gives u from 0 to 0.5.
  HRESULT Narisi(const Slika& s) {
    D3DSURFACE_DESC opis;
    s.tekstura->GetLevelDesc(0, &opis);
    const float sirina = static_cast<float>(s.izvor.right - s.izvor.left);
    const float visina = static_cast<float>(s.izvor.bottom - s.izvor.top);
    // Pixel centres lie on whole coordinates: the half-pixel shift puts
    // each texel on its pixel.
    const float x0 = s.x - 0.5f, y0 = s.y - 0.5f, x1 = x0 + sirina, y1 = y0 + visina;
    const float u0 = static_cast<float>(s.izvor.left) / static_cast<float>(opis.Width);
    const float v0 = static_cast<float>(s.izvor.top) / static_cast<float>(opis.Height);
    const float u1 = static_cast<float>(s.izvor.right) / static_cast<float>(opis.Width);
    const float v1 = static_cast<float>(s.izvor.bottom) / static_cast<float>(opis.Height);
    const VrhSlike vrhovi[6] = {
        {x0, y0, s.z, 1, s.barva, u0, v0}, {x1, y0, s.z, 1, s.barva, u1, v0}, {x0, y1, s.z, 1, s.barva, u0, v1},
        {x1, y0, s.z, 1, s.barva, u1, v0}, {x1, y1, s.z, 1, s.barva, u1, v1}, {x0, y1, s.z, 1, s.barva, u0, v1},
    };
    // The FVF is set again in case other drawing changed it between Begin and Flush. Under
    // D3DXSPRITE_DONOTMODIFY_RENDERSTATE the caller's FVF is left in place.
    if (!(m_nZastavice & D3DXSPRITE_DONOTMODIFY_RENDERSTATE)) m_pNaprava->SetFVF(kFvfSlike);
    m_pNaprava->SetTexture(0, s.tekstura);
    // Six vertices, read from the stack, form two triangles.
    return m_pNaprava->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, vrhovi, sizeof(VrhSlike));
  }

  bool m_bZacet = false;
  DWORD m_nZastavice = 0;
  std::vector<Slika> m_aVrsta;
  // True only from Shrani until Obnovi or PozabiShranjeno.
  bool m_bShranjeno = false;
  std::vector<StanjeIzrisa> m_aStanja;
  std::vector<StanjeStopnje> m_aStopnje;
  std::vector<StanjeVzorcevalnika> m_aVzorcevalnik;
  DWORD m_nFvf = 0;
  // Holds the one reference that GetTexture added.
  IDirect3DBaseTexture9* m_pTekstura = nullptr;
};

}  // namespace

// The output is cleared before any check. The new sprite starts with one reference, which passes
// to the caller.
HRESULT D3DXCreateSprite(IDirect3DDevice9* naprava, ID3DXSprite** sprite) {
  if (sprite) *sprite = nullptr;
  if (!naprava || !sprite) return D3DERR_INVALIDCALL;
  if (const HRESULT hr = d3dx::Naznani(naprava, "D3DXCreateSprite", 0); FAILED(hr)) return hr;
  *sprite = new Sprite(naprava);
  return D3D_OK;
}
