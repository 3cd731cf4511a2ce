// The recording 3D object and device of the tests.
#include "uiext/glava/recording_device.h"

#include "uiext/glava/device_rules.h"

#include <algorithm>
#include <cstring>

namespace {

// The 3D object that Direct3DCreate9 hands out; nullptr until Namesti installs one, and reset by
// that object's destructor.
ZapisniD3D* g_pNamescen = nullptr;

}  // namespace

// Prints a recorded call as its name with its arguments in parentheses, for example
// SetRenderState(7, 1).
std::ostream& operator<<(std::ostream& tok, const ZapisanKlic& klic) {
  tok << klic.ime << "(";
  for (std::size_t i = 0; i < klic.argumenti.size(); ++i) tok << (i ? ", " : "") << klic.argumenti[i];
  return tok << ")";
}

// ---- Log --------------------------------------------------------------------

HRESULT ZapisnikKlicev::Zapisi(std::string ime, std::vector<std::int64_t> argumenti) {
  // Every call is recorded whatever the outcome, but the first matching rule whose window covers
  // this call decides the result; with no such rule the result is S_OK.
  HRESULT hr = S_OK;
  for (Pravilo& p : m_aPravila) {
    if (p.ime != ime) continue;
    // A rule with an argument matches only calls whose first argument equals it, so a call with no
    // arguments never matches such a rule.
    if (p.argument && (argumenti.empty() || argumenti[0] != *p.argument)) continue;
    // Each matching rule counts the call even when it does not fire, but rules after the one that
    // fires are not reached and do not count it. With preskoci 2 and koliko 1, only the third
    // matching call fails; a negative koliko fails every call from the third on.
    const int n = p.videnih++;
    if (n >= p.preskoci && (p.koliko < 0 || n < p.preskoci + p.koliko)) {
      hr = p.hr;
      break;
    }
  }
  // Failures are logged separately with only their first argument, or 0 when there is none.
  if (FAILED(hr)) m_aOdpovedi.push_back({ime, {argumenti.empty() ? 0 : argumenti[0]}});
  m_aKlici.push_back({std::move(ime), std::move(argumenti)});
  return hr;
}

// Returns copies of the calls with that name, in the order they were made.
std::vector<ZapisanKlic> ZapisnikKlicev::Klici(std::string_view ime) const {
  std::vector<ZapisanKlic> izid;
  for (const ZapisanKlic& k : m_aKlici) {
    if (k.ime == ime) izid.push_back(k);
  }
  return izid;
}

// Names of all recorded calls in order, duplicates kept.
std::vector<std::string> ZapisnikKlicev::Imena() const {
  std::vector<std::string> izid;
  for (const ZapisanKlic& k : m_aKlici) izid.push_back(k.ime);
  return izid;
}

// A release at zero does not go below zero. It is counted in prevec instead, so a test can see
// references given back once too often.
ULONG StevecReferenc::Sprosti() {
  if (reference == 0) {
    ++prevec;
    return 0;
  }
  // sprostitve counts each drop to zero, so an object brought back up and released again counts
  // twice.
  if (--reference == 0) ++sprostitve;
  return reference;
}

// ---- Texture ----------------------------------------------------------------

ZapisnaTekstura::ZapisnaTekstura(ZapisnaNaprava* naprava, UINT sirina, UINT visina, D3DFORMAT oblika,
                                 std::int64_t oznaka)
    : m_nSirina(sirina), m_nVisina(visina), m_eOblika(oblika), m_nOznaka(oznaka), m_pNaprava(naprava) {
  // Row pitch is one byte per texel for D3DFMT_A8 and four for the other formats: a 16-wide
  // texture has a pitch of 16 for A8 and 64 for A8R8G8B8. The pixels start zeroed.
  m_nKorak = sirina * (oblika == D3DFMT_A8 ? 1 : 4);
  m_aPiksli.assign(static_cast<std::size_t>(m_nKorak) * visina, 0);
  m_Stevec.Dodaj();
}

HRESULT ZapisnaTekstura::QueryInterface(REFIID iid, void** objekt) {
  if (!objekt) return E_POINTER;
  // All four interfaces resolve to the same pointer, and each successful query adds a reference.
  if (iid == IID_IUnknown || iid == IID_IDirect3DResource9 || iid == IID_IDirect3DBaseTexture9 ||
      iid == IID_IDirect3DTexture9) {
    *objekt = static_cast<IDirect3DTexture9*>(this);
    AddRef();
    return S_OK;
  }
  *objekt = nullptr;
  return E_NOINTERFACE;
}

// Adds a reference to the device, which the caller must release.
HRESULT ZapisnaTekstura::GetDevice(IDirect3DDevice9** naprava) {
  if (!naprava) return D3DERR_INVALIDCALL;
  *naprava = m_pNaprava;
  m_pNaprava->AddRef();
  return D3D_OK;
}

HRESULT ZapisnaTekstura::GetLevelDesc(UINT raven, D3DSURFACE_DESC* opis) {
  // Only level 0 exists. The description always reports the managed pool, whatever pool was asked
  // for at creation.
  if (raven != 0 || !opis) return D3DERR_INVALIDCALL;
  *opis = D3DSURFACE_DESC{m_eOblika, D3DRTYPE_SURFACE, 0, D3DPOOL_MANAGED, m_nSirina, m_nVisina};
  return D3D_OK;
}

HRESULT ZapisnaTekstura::LockRect(UINT raven, D3DLOCKED_RECT* zaklenjeno, const RECT* pravokotnik, DWORD) {
  // Only one lock at a time; a second LockRect before UnlockRect is rejected, and the lock flags
  // are ignored.
  if (raven != 0 || !zaklenjeno || m_bZaklenjena) return D3DERR_INVALIDCALL;
  std::size_t odmik = 0;
  if (pravokotnik) {
    // The rectangle must be non-empty and inside the texture, with right and bottom exclusive.
    if (pravokotnik->left < 0 || pravokotnik->top < 0 || pravokotnik->right > static_cast<LONG>(m_nSirina) ||
        pravokotnik->bottom > static_cast<LONG>(m_nVisina) || pravokotnik->left >= pravokotnik->right ||
        pravokotnik->top >= pravokotnik->bottom)
      return D3DERR_INVALIDCALL;
    // Pointer offset to the rectangle's top-left texel: with top 2 and left 3 on a 16-wide
    // A8R8G8B8 texture, this is 2*64 + 3*4 = 140. The pitch stays the full row.
    odmik = static_cast<std::size_t>(pravokotnik->top) * m_nKorak +
            static_cast<std::size_t>(pravokotnik->left) * (m_eOblika == D3DFMT_A8 ? 1 : 4);
  }
  m_bZaklenjena = true;
  zaklenjeno->Pitch = static_cast<INT>(m_nKorak);
  zaklenjeno->pBits = m_aPiksli.data() + odmik;
  return D3D_OK;
}

HRESULT ZapisnaTekstura::UnlockRect(UINT raven) {
  // Unlocking a texture that is not locked is rejected.
  if (raven != 0 || !m_bZaklenjena) return D3DERR_INVALIDCALL;
  m_bZaklenjena = false;
  return D3D_OK;
}

// ---- Device -----------------------------------------------------------------

ZapisnaNaprava::ZapisnaNaprava(ZapisniD3D* d3d, ZapisnikKlicev* zapisnik, const D3DPRESENT_PARAMETERS& parametri)
    : m_Parametri(parametri), m_pD3D(d3d), m_pZapisnik(zapisnik) {
  // The viewport starts as the size of the back buffer.
  m_Pogled.Width = parametri.BackBufferWidth;
  m_Pogled.Height = parametri.BackBufferHeight;
  m_Stevec.Dodaj();
}

ZapisnaNaprava::~ZapisnaNaprava() = default;

HRESULT ZapisnaNaprava::QueryInterface(REFIID iid, void** objekt) {
  if (!objekt) return E_POINTER;
  // Besides the device interface, the object also answers IZapisKorakov, through which named steps
  // reach Korak.
  if (iid == IID_IUnknown || iid == IID_IDirect3DDevice9) {
    *objekt = static_cast<IDirect3DDevice9*>(this);
  } else if (iid == IID_IZapisKorakov) {
    *objekt = static_cast<IZapisKorakov*>(this);
  } else {
    *objekt = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG ZapisnaNaprava::Release() {
  // Release never frees the object; the 3D object's m_aNaprave owns it.
  const ULONG ostane = m_Stevec.Sprosti();
  // The last reference gone: the stages let go of their textures, as a
  // destroyed device does.
  if (ostane == 0 && m_Stevec.prevec == 0) {
    for (auto& [stopnja, tekstura] : m_mTeksture) {
      if (tekstura) tekstura->Release();
    }
    m_mTeksture.clear();
  }
  return ostane;
}

HRESULT ZapisnaNaprava::Korak(const char* ime, std::int64_t argument) {
  // Records a named step with one argument in the shared log.
  const HRESULT hr = m_pZapisnik->Zapisi(ime, {argument});
  // The texture a resource step makes next carries the resource's id.
  m_nOznakaNaslednje = SUCCEEDED(hr) && std::strstr(ime, "Texture") ? argument : 0;
  return hr;
}

HRESULT ZapisnaNaprava::TestCooperativeLevel() {
  // An injected failure wins over the cooperative-level result the test has set.
  const HRESULT hr = m_pZapisnik->Zapisi("TestCooperativeLevel");
  return FAILED(hr) ? hr : m_hrSodelovanje;
}

HRESULT ZapisnaNaprava::GetDirect3D(IDirect3D9** d3d) {
  if (!d3d) return D3DERR_INVALIDCALL;
  *d3d = m_pD3D;
  m_pD3D->AddRef();
  return D3D_OK;
}

HRESULT ZapisnaNaprava::GetDeviceCaps(D3DCAPS9* zmoznosti) {
  if (!zmoznosti) return D3DERR_INVALIDCALL;
  *zmoznosti = m_pD3D->m_Zmoznosti;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::Reset(D3DPRESENT_PARAMETERS* parametri) {
  if (!parametri) return D3DERR_INVALIDCALL;
  // Logs the new back-buffer size. If that logged call fails, every stored state is left as it
  // was.
  const HRESULT hr = m_pZapisnik->Zapisi("Reset", {parametri->BackBufferWidth, parametri->BackBufferHeight});
  if (FAILED(hr)) return hr;
  m_Parametri = *parametri;
  // The viewport becomes the whole new back buffer with depth 0 to 1.
  m_Pogled = D3DVIEWPORT9{0, 0, parametri->BackBufferWidth, parametri->BackBufferHeight, 0, 1};
  // A reset device starts from the default states, as the GL one does.
  m_mStanja.clear();
  m_mTransformacije.clear();
  m_Material = D3DMATERIAL9{};
  m_mLuci.clear();
  m_mVkljuceneLuci.clear();
  // Bound textures lose the reference the stages held, before the map is emptied.
  for (auto& [stopnja, tekstura] : m_mTeksture) {
    if (tekstura) tekstura->Release();
  }
  m_mTeksture.clear();
  m_mStopnje.clear();
  m_mVzorcevalniki.clear();
  m_nFvf = 0;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::Present(const RECT* izvor, const RECT* cilj, HWND okno, const void* obmocje) {
  // Only a present of the whole buffer to the device's window is accepted; any non-null argument
  // is rejected before it is logged.
  if (izvor || cilj || okno || obmocje) return D3DERR_INVALIDCALL;
  return m_pZapisnik->Zapisi("Present");
}

HRESULT ZapisnaNaprava::CreateTexture(UINT sirina, UINT visina, UINT ravni, DWORD, D3DFORMAT oblika, D3DPOOL,
                                      IDirect3DTexture9** tekstura, HANDLE* deljena) {
  // The pending id is taken first, so even a rejected call does not pass it on to a later texture.
  const std::int64_t oznaka = m_nOznakaNaslednje;
  m_nOznakaNaslednje = 0;
  // A null out-pointer or a shared handle is rejected without being logged.
  if (!tekstura || deljena) return D3DERR_INVALIDCALL;
  *tekstura = nullptr;
  const HRESULT hr = m_pZapisnik->Zapisi("CreateTexture", {sirina, visina, ravni, oblika});
  if (FAILED(hr)) return hr;
  // Size, level count and format are checked after logging, so a rejected texture still appears in
  // the log. The 4096 limit matches the caps the 3D object reports.
  if (sirina == 0 || visina == 0 || sirina > 4096 || visina > 4096 || ravni > 1 ||
      (oblika != D3DFMT_A8R8G8B8 && oblika != D3DFMT_X8R8G8B8 && oblika != D3DFMT_A8))
    return D3DERR_INVALIDCALL;
  // A texture without a step id gets the negative of its creation number: the third texture made
  // gets -3.
  const std::int64_t stevilka = static_cast<std::int64_t>(m_aTeksture.size()) + 1;
  // The device keeps ownership of every texture it made, so released textures stay in memory and
  // can still be found by Tekstura.
  m_aTeksture.push_back(std::make_unique<ZapisnaTekstura>(this, sirina, visina, oblika, oznaka ? oznaka : -stevilka));
  *tekstura = m_aTeksture.back().get();
  return D3D_OK;
}

HRESULT ZapisnaNaprava::BeginScene() {
  // A nested BeginScene is rejected unlogged; an injected failure leaves the device outside the
  // scene.
  if (m_bVSceni) return D3DERR_INVALIDCALL;
  const HRESULT hr = m_pZapisnik->Zapisi("BeginScene");
  if (SUCCEEDED(hr)) m_bVSceni = true;
  return hr;
}

HRESULT ZapisnaNaprava::EndScene() {
  if (!m_bVSceni) return D3DERR_INVALIDCALL;
  // The scene ends even when the logged EndScene is made to fail.
  m_bVSceni = false;
  return m_pZapisnik->Zapisi("EndScene");
}

HRESULT ZapisnaNaprava::Clear(DWORD stevilo, const D3DRECT* pravokotniki, DWORD zastavice, D3DCOLOR barva, float,
                              DWORD sablona) {
  // The rectangle count and pointer must agree: zero with null, or non-zero with a pointer. The
  // depth value is not logged.
  if ((stevilo == 0) != (pravokotniki == nullptr)) return D3DERR_INVALIDCALL;
  return m_pZapisnik->Zapisi("Clear", {stevilo, zastavice, barva, sablona});
}

HRESULT ZapisnaNaprava::SetTransform(D3DTRANSFORMSTATETYPE stanje, const D3DMATRIX* matrika) {
  if (!matrika) return D3DERR_INVALIDCALL;
  const HRESULT hr = m_pZapisnik->Zapisi("SetTransform", {stanje});
  // Only the transform type is logged; the matrix is stored only when the logged call succeeds.
  if (SUCCEEDED(hr)) m_mTransformacije[stanje] = *matrika;
  return hr;
}

HRESULT ZapisnaNaprava::GetTransform(D3DTRANSFORMSTATETYPE stanje, D3DMATRIX* matrika) {
  if (!matrika) return D3DERR_INVALIDCALL;
  auto it = m_mTransformacije.find(stanje);
  if (it != m_mTransformacije.end()) {
    *matrika = it->second;
  } else {
    *matrika = D3DMATRIX{};
    // A transform never set, or cleared by Reset, reads back as identity.
    for (int i = 0; i < 4; ++i) matrika->m[i][i] = 1;
  }
  return D3D_OK;
}

HRESULT ZapisnaNaprava::SetViewport(const D3DVIEWPORT9* pogled) {
  if (!pogled) return D3DERR_INVALIDCALL;
  const HRESULT hr = m_pZapisnik->Zapisi("SetViewport", {pogled->X, pogled->Y, pogled->Width, pogled->Height});
  if (SUCCEEDED(hr)) m_Pogled = *pogled;
  return hr;
}

HRESULT ZapisnaNaprava::GetViewport(D3DVIEWPORT9* pogled) {
  if (!pogled) return D3DERR_INVALIDCALL;
  *pogled = m_Pogled;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::SetMaterial(const D3DMATERIAL9* material) {
  if (!material) return D3DERR_INVALIDCALL;
  const HRESULT hr = m_pZapisnik->Zapisi("SetMaterial");
  if (SUCCEEDED(hr)) m_Material = *material;
  return hr;
}

HRESULT ZapisnaNaprava::GetMaterial(D3DMATERIAL9* material) {
  if (!material) return D3DERR_INVALIDCALL;
  *material = m_Material;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::SetLight(DWORD indeks, const D3DLIGHT9* luc) {
  if (!luc) return D3DERR_INVALIDCALL;
  // Logs the index and light type.
  const HRESULT hr = m_pZapisnik->Zapisi("SetLight", {indeks, luc->Type});
  if (SUCCEEDED(hr)) m_mLuci[indeks] = *luc;
  return hr;
}

HRESULT ZapisnaNaprava::GetLight(DWORD indeks, D3DLIGHT9* luc) {
  auto it = m_mLuci.find(indeks);
  // Reading a light never set, or cleared by Reset, fails.
  if (!luc || it == m_mLuci.end()) return D3DERR_INVALIDCALL;
  *luc = it->second;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::LightEnable(DWORD indeks, BOOL vkljuci) {
  const HRESULT hr = m_pZapisnik->Zapisi("LightEnable", {indeks, vkljuci});
  if (FAILED(hr)) return hr;
  // A light enabled before it was set is the default white directional one.
  if (!m_mLuci.count(indeks)) {
    D3DLIGHT9 privzeta;
    privzeta.Type = D3DLIGHT_DIRECTIONAL;
    privzeta.Diffuse = {1, 1, 1, 0};
    privzeta.Direction = {0, 0, 1};
    m_mLuci[indeks] = privzeta;
  }
  // Stored as exactly TRUE or FALSE, whatever non-zero value was passed.
  m_mVkljuceneLuci[indeks] = vkljuci ? TRUE : FALSE;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::GetLightEnable(DWORD indeks, BOOL* vkljucena) {
  auto it = m_mVkljuceneLuci.find(indeks);
  // Fails for an index never passed to LightEnable since creation or the last Reset.
  if (!vkljucena || it == m_mVkljuceneLuci.end()) return D3DERR_INVALIDCALL;
  *vkljucena = it->second;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::SetRenderState(D3DRENDERSTATETYPE stanje, DWORD vrednost) {
  const HRESULT hr = m_pZapisnik->Zapisi("SetRenderState", {stanje, vrednost});
  if (SUCCEEDED(hr)) m_mStanja[stanje] = vrednost;
  return hr;
}

HRESULT ZapisnaNaprava::GetRenderState(D3DRENDERSTATETYPE stanje, DWORD* vrednost) {
  if (!vrednost) return D3DERR_INVALIDCALL;
  auto it = m_mStanja.find(stanje);
  *vrednost = it == m_mStanja.end() ? PrivzetoStanjeIzrisa(stanje, m_Parametri.EnableAutoDepthStencil != FALSE)
                                    : it->second;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::SetTexture(DWORD stopnja, IDirect3DBaseTexture9* tekstura) {
  // Only textures of this device are bound.
  const ZapisnaTekstura* nasa = nullptr;
  // A linear search over every texture this device has made, including released ones.
  for (const auto& t : m_aTeksture) {
    if (static_cast<IDirect3DBaseTexture9*>(t.get()) == tekstura) nasa = t.get();
  }
  // A texture from elsewhere is rejected unlogged; null unbinds and is logged with id 0.
  if (tekstura && !nasa) return D3DERR_INVALIDCALL;
  const HRESULT hr = m_pZapisnik->Zapisi("SetTexture", {stopnja, nasa ? nasa->m_nOznaka : 0});
  if (FAILED(hr)) return hr;
  // operator[] creates an empty slot the first time a stage is used, so the slot is never missing
  // afterwards.
  IDirect3DBaseTexture9*& mesto = m_mTeksture[stopnja];
  // AddRef comes before Release so that binding the same texture again never drops it to zero.
  if (tekstura) tekstura->AddRef();
  if (mesto) mesto->Release();
  mesto = tekstura;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::GetTexture(DWORD stopnja, IDirect3DBaseTexture9** tekstura) {
  if (!tekstura) return D3DERR_INVALIDCALL;
  auto it = m_mTeksture.find(stopnja);
  *tekstura = it == m_mTeksture.end() ? nullptr : it->second;
  // A bound texture is returned with an added reference; an empty stage gives nullptr with D3D_OK.
  if (*tekstura) (*tekstura)->AddRef();
  return D3D_OK;
}

HRESULT ZapisnaNaprava::SetTextureStageState(DWORD stopnja, D3DTEXTURESTAGESTATETYPE vrsta, DWORD vrednost) {
  const HRESULT hr = m_pZapisnik->Zapisi("SetTextureStageState", {stopnja, vrsta, vrednost});
  // Stage states are keyed by the stage and state pair; unset pairs fall back to
  // PrivzetoStanjeStopnje when read.
  if (SUCCEEDED(hr)) m_mStopnje[{stopnja, vrsta}] = vrednost;
  return hr;
}

HRESULT ZapisnaNaprava::GetTextureStageState(DWORD stopnja, D3DTEXTURESTAGESTATETYPE vrsta, DWORD* vrednost) {
  if (!vrednost) return D3DERR_INVALIDCALL;
  auto it = m_mStopnje.find({stopnja, vrsta});
  *vrednost = it == m_mStopnje.end() ? PrivzetoStanjeStopnje(stopnja, vrsta) : it->second;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::SetSamplerState(DWORD vzorcevalnik, D3DSAMPLERSTATETYPE vrsta, DWORD vrednost) {
  const HRESULT hr = m_pZapisnik->Zapisi("SetSamplerState", {vzorcevalnik, vrsta, vrednost});
  // Sampler states are keyed by the sampler and state pair; unset pairs fall back to a default
  // that depends only on the state type.
  if (SUCCEEDED(hr)) m_mVzorcevalniki[{vzorcevalnik, vrsta}] = vrednost;
  return hr;
}

HRESULT ZapisnaNaprava::GetSamplerState(DWORD vzorcevalnik, D3DSAMPLERSTATETYPE vrsta, DWORD* vrednost) {
  if (!vrednost) return D3DERR_INVALIDCALL;
  auto it = m_mVzorcevalniki.find({vzorcevalnik, vrsta});
  *vrednost = it == m_mVzorcevalniki.end() ? PrivzetoStanjeVzorcevalnika(vrsta) : it->second;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::SetFVF(DWORD fvf) {
  const HRESULT hr = m_pZapisnik->Zapisi("SetFVF", {fvf});
  if (SUCCEEDED(hr)) m_nFvf = fvf;
  return hr;
}

HRESULT ZapisnaNaprava::GetFVF(DWORD* fvf) {
  if (!fvf) return D3DERR_INVALIDCALL;
  *fvf = m_nFvf;
  return D3D_OK;
}

HRESULT ZapisnaNaprava::DrawPrimitiveUP(D3DPRIMITIVETYPE vrsta, UINT primitivov, const void* vrhovi, UINT korak) {
  // A draw outside a scene, without vertices or with a zero stride, is rejected unlogged. Only the
  // primitive type and count are logged.
  if (!vrhovi || korak == 0 || !m_bVSceni) return D3DERR_INVALIDCALL;
  return m_pZapisnik->Zapisi("DrawPrimitiveUP", {vrsta, primitivov});
}

HRESULT ZapisnaNaprava::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE vrsta, UINT najmanjsiVrh, UINT vrhov,
                                               UINT primitivov, const void* indeksi, D3DFORMAT oblikaIndeksov,
                                               const void* vrhovi, UINT korak) {
  // Index data must be given in one of the two index formats; the index and vertex contents are
  // never read.
  if (!indeksi || !vrhovi || korak == 0 || !m_bVSceni ||
      (oblikaIndeksov != D3DFMT_INDEX16 && oblikaIndeksov != D3DFMT_INDEX32))
    return D3DERR_INVALIDCALL;
  return m_pZapisnik->Zapisi("DrawIndexedPrimitiveUP", {vrsta, najmanjsiVrh, vrhov, primitivov});
}

ZapisnaTekstura* ZapisnaNaprava::Tekstura(std::int64_t oznaka) const {
  // Returns the first texture with that id, or nullptr when none has it.
  for (const auto& t : m_aTeksture) {
    if (t->m_nOznaka == oznaka) return t.get();
  }
  return nullptr;
}

int ZapisnaNaprava::ZiveTeksture() const {
  // Counts only textures still holding a reference, since released ones stay owned by the device.
  return static_cast<int>(
      std::count_if(m_aTeksture.begin(), m_aTeksture.end(), [](const auto& t) { return t->m_Stevec.reference > 0; }));
}

// ---- 3D object --------------------------------------------------------------

ZapisniD3D::ZapisniD3D() {
  // Caps of a hardware transform-and-lighting device with eight lights and eight texture stages.
  // The 4096 size limit matches CreateTexture's check.
  m_Zmoznosti.DeviceType = D3DDEVTYPE_HAL;
  m_Zmoznosti.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
  m_Zmoznosti.VertexProcessingCaps = D3DVTXPCAPS_DIRECTIONALLIGHTS | D3DVTXPCAPS_POSITIONALLIGHTS;
  m_Zmoznosti.MaxActiveLights = 8;
  m_Zmoznosti.MaxTextureBlendStages = 8;
  m_Zmoznosti.MaxSimultaneousTextures = 8;
  m_Zmoznosti.MaxTextureWidth = m_Zmoznosti.MaxTextureHeight = 4096;
}

ZapisniD3D::~ZapisniD3D() {
  // Destroying an object that is not installed leaves the installed one in place.
  if (g_pNamescen == this) g_pNamescen = nullptr;
}

// Passing nullptr uninstalls, and Direct3DCreate9 then returns nullptr.
void ZapisniD3D::Namesti(ZapisniD3D* d3d) { g_pNamescen = d3d; }

IDirect3D9* ZapisniD3D::Direct3DCreate9(UINT sdk) {
  if (!g_pNamescen) return nullptr;
  // The call is logged before the SDK version is checked, so a wrong version still appears in the
  // log. Success adds a reference to the installed object.
  if (FAILED(g_pNamescen->m_Zapisnik.Zapisi("Direct3DCreate9", {sdk})) || sdk != D3D_SDK_VERSION) return nullptr;
  g_pNamescen->AddRef();
  return g_pNamescen;
}

HRESULT ZapisniD3D::QueryInterface(REFIID iid, void** objekt) {
  if (!objekt) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDirect3D9) {
    *objekt = static_cast<IDirect3D9*>(this);
    AddRef();
    return S_OK;
  }
  *objekt = nullptr;
  return E_NOINTERFACE;
}

UINT ZapisniD3D::GetAdapterCount() {
  // The logged result is ignored, so the adapter count cannot be made to fail.
  m_Zapisnik.Zapisi("GetAdapterCount");
  return m_nAdapterjev;
}

HRESULT ZapisniD3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* nacin) {
  // An injected failure comes before argument checks, so invalid calls are still logged.
  const HRESULT hr = m_Zapisnik.Zapisi("GetAdapterDisplayMode", {adapter});
  if (FAILED(hr)) return hr;
  if (!nacin || adapter >= m_nAdapterjev) return D3DERR_INVALIDCALL;
  *nacin = m_NacinPrikaza;
  return D3D_OK;
}

HRESULT ZapisniD3D::CheckDeviceFormat(UINT adapter, D3DDEVTYPE vrsta, D3DFORMAT oblikaAdapterja, DWORD raba,
                                      D3DRESOURCETYPE vrstaVira, D3DFORMAT oblika) {
  const HRESULT hr =
      m_Zapisnik.Zapisi("CheckDeviceFormat", {adapter, vrsta, oblikaAdapterja, raba, vrstaVira, oblika});
  if (FAILED(hr)) return hr;
  if (adapter >= m_nAdapterjev) return D3DERR_INVALIDCALL;
  // Only D16 can be reported unavailable, as m_bD16 decides; every other format on a valid adapter
  // passes.
  return oblika == D3DFMT_D16 && !m_bD16 ? D3DERR_NOTAVAILABLE : D3D_OK;
}

HRESULT ZapisniD3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE vrsta, D3DCAPS9* zmoznosti) {
  const HRESULT hr = m_Zapisnik.Zapisi("GetDeviceCaps", {adapter, vrsta});
  if (FAILED(hr)) return hr;
  if (!zmoznosti || adapter >= m_nAdapterjev) return D3DERR_INVALIDCALL;
  *zmoznosti = m_Zmoznosti;
  // The copied caps name the adapter that was asked for.
  zmoznosti->AdapterOrdinal = adapter;
  return D3D_OK;
}

HRESULT ZapisniD3D::CreateDevice(UINT adapter, D3DDEVTYPE vrsta, HWND, DWORD obnasanje,
                                 D3DPRESENT_PARAMETERS* parametri, IDirect3DDevice9** naprava) {
  if (!parametri || !naprava) return D3DERR_INVALIDCALL;
  *naprava = nullptr;
  // Logs the depth-stencil format, or 0 when the device has no automatic depth buffer.
  const HRESULT hr = m_Zapisnik.Zapisi(
      "CreateDevice", {adapter, vrsta, obnasanje, parametri->BackBufferWidth, parametri->BackBufferHeight,
                       parametri->EnableAutoDepthStencil ? DWORD{parametri->AutoDepthStencilFormat} : DWORD{0}});
  if (FAILED(hr)) return hr;
  if (adapter >= m_nAdapterjev) return D3DERR_INVALIDCALL;
  // Devices live in m_aNaprave until this 3D object is destroyed, however often they are released.
  m_aNaprave.push_back(std::make_unique<ZapisnaNaprava>(this, &m_Zapisnik, *parametri));
  *naprava = m_aNaprave.back().get();
  return D3D_OK;
}
