// A 3D object and device for tests: they draw nothing, keep every state
// they are given (read back through the interface's Get calls; a state
// never set reads as a new device's, and a Reset returns to those), write
// every call into one log, in order, with its key arguments, and fail the
// calls a test names. The helpers of d3dx9.h announce their steps to the
// device (IZapisKorakov), so the log shows those too ("D3DXCreateSprite",
// "DrawSubset", "ID3DXSprite::OnLostDevice") and a test can make any of
// them fail.
//
// The test owns the objects: a last Release does not delete them but is
// counted, so a test can check that each was released exactly once (and
// never once too often). Textures live until their device is destroyed.
//
// What the log holds for each call (name, then the arguments):
//   Direct3DCreate9 (sdk); GetAdapterCount (); GetAdapterDisplayMode
//   (adapter); GetDeviceCaps (adapter, type); CheckDeviceFormat (adapter,
//   type, adapter format, usage, resource type, format); CreateDevice
//   (adapter, type, behaviour, width, height, depth format or 0);
//   TestCooperativeLevel (); Reset (width, height); Present (); Clear
//   (count, flags, colour, stencil); BeginScene (); EndScene ();
//   SetTransform (state); SetViewport (x, y, width, height); SetMaterial
//   (); SetLight (index, type); LightEnable (index, enable);
//   SetRenderState (state, value); SetTexture (stage, texture's mark);
//   SetTextureStageState (stage, type, value); SetSamplerState (sampler,
//   type, value); SetFVF (fvf); CreateTexture (width, height, levels,
//   format); DrawPrimitiveUP (type, primitives); DrawIndexedPrimitiveUP
//   (type, min vertex, vertices, primitives); and the helpers' steps with
//   their one argument. Get calls are not logged.
//
// A texture's mark is the resource id of the step that made it
// ("D3DXCreateTextureFromResourceW" with 25089 gives 25089), else minus
// its creation number (-1 for the first); a null texture is 0.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "uiext/glava/d3d9.h"
#include "uiext/glava/d3dx9.h"

struct ZapisanKlic {
  std::string ime;
  std::vector<std::int64_t> argumenti;
  bool operator==(const ZapisanKlic&) const = default;
};
std::ostream& operator<<(std::ostream& tok, const ZapisanKlic& klic);

// Which calls fail: those named `ime` (a method's or a helper step's),
// and when `argument` is given only those whose first argument is it;
// the first `preskoci` of them pass, the next `koliko` fail with `hr`
// (-1: all later ones).
struct PraviloNapake {
  PraviloNapake(std::string ime_, std::optional<std::int64_t> argument_ = {}, int preskoci_ = 0, int koliko_ = 1,
                HRESULT hr_ = E_FAIL)
      : ime(std::move(ime_)), argument(argument_), preskoci(preskoci_), koliko(koliko_), hr(hr_) {}
  std::string ime;
  std::optional<std::int64_t> argument;
  int preskoci = 0;
  int koliko = 1;
  HRESULT hr = E_FAIL;
};

class ZapisnikKlicev {
 public:
  // Writes the call and answers S_OK or the failure a rule gives it.
  HRESULT Zapisi(std::string ime, std::vector<std::int64_t> argumenti = {});
  void Odpovej(PraviloNapake pravilo) { m_aPravila.emplace_back(std::move(pravilo)); }
  // The calls of one name, in order.
  std::vector<ZapisanKlic> Klici(std::string_view ime) const;
  // The names of all calls, in order.
  std::vector<std::string> Imena() const;
  // The failures given so far, as (name, first argument or 0).
  const std::vector<ZapisanKlic>& Odpovedi() const { return m_aOdpovedi; }
  void Pocisti() { m_aKlici.clear(); }

  std::vector<ZapisanKlic> m_aKlici;

 private:
  struct Pravilo : PraviloNapake {
    explicit Pravilo(PraviloNapake p) : PraviloNapake(std::move(p)) {}
    int videnih = 0;
  };
  std::vector<Pravilo> m_aPravila;
  std::vector<ZapisanKlic> m_aOdpovedi;
};

// How often an object was released: `sprostitve` counts the releases that
// brought it to zero, `prevec` those made at zero.
struct StevecReferenc {
  ULONG reference = 0;
  int sprostitve = 0;
  int prevec = 0;
  ULONG Dodaj() { return ++reference; }
  ULONG Sprosti();
};

class ZapisnaNaprava;

class ZapisnaTekstura final : public IDirect3DTexture9 {
 public:
  ZapisnaTekstura(ZapisnaNaprava* naprava, UINT sirina, UINT visina, D3DFORMAT oblika, std::int64_t oznaka);

  HRESULT QueryInterface(REFIID iid, void** objekt) override;
  ULONG AddRef() override { return m_Stevec.Dodaj(); }
  ULONG Release() override { return m_Stevec.Sprosti(); }
  HRESULT GetDevice(IDirect3DDevice9** naprava) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT raven, D3DSURFACE_DESC* opis) override;
  HRESULT LockRect(UINT raven, D3DLOCKED_RECT* zaklenjeno, const RECT* pravokotnik, DWORD zastavice) override;
  HRESULT UnlockRect(UINT raven) override;

  UINT m_nSirina, m_nVisina;
  D3DFORMAT m_eOblika;
  std::int64_t m_nOznaka;
  std::vector<BYTE> m_aPiksli;  // rows top first, m_nKorak bytes each
  UINT m_nKorak;
  bool m_bZaklenjena = false;
  StevecReferenc m_Stevec;

 private:
  ZapisnaNaprava* m_pNaprava;
};

class ZapisniD3D;

class ZapisnaNaprava final : public IDirect3DDevice9, public IZapisKorakov {
 public:
  ZapisnaNaprava(ZapisniD3D* d3d, ZapisnikKlicev* zapisnik, const D3DPRESENT_PARAMETERS& parametri);
  ~ZapisnaNaprava();

  HRESULT QueryInterface(REFIID iid, void** objekt) override;
  ULONG AddRef() override { return m_Stevec.Dodaj(); }
  ULONG Release() override;

  HRESULT Korak(const char* ime, std::int64_t argument) override;

  HRESULT TestCooperativeLevel() override;
  HRESULT GetDirect3D(IDirect3D9** d3d) override;
  HRESULT GetDeviceCaps(D3DCAPS9* zmoznosti) override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* parametri) override;
  HRESULT Present(const RECT* izvor, const RECT* cilj, HWND okno, const void* obmocje) override;
  HRESULT CreateTexture(UINT sirina, UINT visina, UINT ravni, DWORD raba, D3DFORMAT oblika, D3DPOOL bazen,
                        IDirect3DTexture9** tekstura, HANDLE* deljena) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD stevilo, const D3DRECT* pravokotniki, DWORD zastavice, D3DCOLOR barva, float z,
                DWORD sablona) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE stanje, const D3DMATRIX* matrika) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE stanje, D3DMATRIX* matrika) override;
  HRESULT SetViewport(const D3DVIEWPORT9* pogled) override;
  HRESULT GetViewport(D3DVIEWPORT9* pogled) override;
  HRESULT SetMaterial(const D3DMATERIAL9* material) override;
  HRESULT GetMaterial(D3DMATERIAL9* material) override;
  HRESULT SetLight(DWORD indeks, const D3DLIGHT9* luc) override;
  HRESULT GetLight(DWORD indeks, D3DLIGHT9* luc) override;
  HRESULT LightEnable(DWORD indeks, BOOL vkljuci) override;
  HRESULT GetLightEnable(DWORD indeks, BOOL* vkljucena) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE stanje, DWORD vrednost) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE stanje, DWORD* vrednost) override;
  HRESULT SetTexture(DWORD stopnja, IDirect3DBaseTexture9* tekstura) override;
  HRESULT GetTexture(DWORD stopnja, IDirect3DBaseTexture9** tekstura) override;
  HRESULT SetTextureStageState(DWORD stopnja, D3DTEXTURESTAGESTATETYPE vrsta, DWORD vrednost) override;
  HRESULT GetTextureStageState(DWORD stopnja, D3DTEXTURESTAGESTATETYPE vrsta, DWORD* vrednost) override;
  HRESULT SetSamplerState(DWORD vzorcevalnik, D3DSAMPLERSTATETYPE vrsta, DWORD vrednost) override;
  HRESULT GetSamplerState(DWORD vzorcevalnik, D3DSAMPLERSTATETYPE vrsta, DWORD* vrednost) override;
  HRESULT SetFVF(DWORD fvf) override;
  HRESULT GetFVF(DWORD* fvf) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE vrsta, UINT primitivov, const void* vrhovi, UINT korak) override;
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE vrsta, UINT najmanjsiVrh, UINT vrhov, UINT primitivov,
                                 const void* indeksi, D3DFORMAT oblikaIndeksov, const void* vrhovi,
                                 UINT korak) override;

  // The texture of that mark, or null.
  ZapisnaTekstura* Tekstura(std::int64_t oznaka) const;
  // Textures not yet released to zero.
  int ZiveTeksture() const;
  // The parameters of the creation and of every later Reset.
  D3DPRESENT_PARAMETERS m_Parametri;
  // Whether a scene is open (BeginScene without its EndScene).
  bool m_bVSceni = false;
  StevecReferenc m_Stevec;
  // What TestCooperativeLevel answers (a lost device is only simulated).
  HRESULT m_hrSodelovanje = D3D_OK;

 private:
  ZapisniD3D* m_pD3D;
  ZapisnikKlicev* m_pZapisnik;
  std::int64_t m_nOznakaNaslednje = 0;  // the resource id the last step named
  std::vector<std::unique_ptr<ZapisnaTekstura>> m_aTeksture;
  std::map<DWORD, DWORD> m_mStanja;
  std::map<DWORD, D3DMATRIX> m_mTransformacije;
  D3DVIEWPORT9 m_Pogled;
  D3DMATERIAL9 m_Material;
  std::map<DWORD, D3DLIGHT9> m_mLuci;
  std::map<DWORD, BOOL> m_mVkljuceneLuci;
  std::map<DWORD, IDirect3DBaseTexture9*> m_mTeksture;
  std::map<std::pair<DWORD, DWORD>, DWORD> m_mStopnje;
  std::map<std::pair<DWORD, DWORD>, DWORD> m_mVzorcevalniki;
  DWORD m_nFvf = 0;
};

class ZapisniD3D final : public IDirect3D9 {
 public:
  ZapisniD3D();
  ~ZapisniD3D();

  // The object the entry below hands out (null: none, the entry gives
  // null). The test keeps it alive while windows may use it.
  static void Namesti(ZapisniD3D* d3d);
  // The library entry's stand-in: logs "Direct3DCreate9" on the installed
  // object and hands it out with one more reference.
  static IDirect3D9* Direct3DCreate9(UINT sdk);

  HRESULT QueryInterface(REFIID iid, void** objekt) override;
  ULONG AddRef() override { return m_Stevec.Dodaj(); }
  ULONG Release() override { return m_Stevec.Sprosti(); }
  UINT GetAdapterCount() override;
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* nacin) override;
  HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE vrsta, D3DFORMAT oblikaAdapterja, DWORD raba,
                            D3DRESOURCETYPE vrstaVira, D3DFORMAT oblika) override;
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE vrsta, D3DCAPS9* zmoznosti) override;
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE vrsta, HWND okno, DWORD obnasanje,
                       D3DPRESENT_PARAMETERS* parametri, IDirect3DDevice9** naprava) override;

  // The device made last (still owned here), or null.
  ZapisnaNaprava* Naprava() const { return m_aNaprave.empty() ? nullptr : m_aNaprave.back().get(); }

  ZapisnikKlicev m_Zapisnik;
  StevecReferenc m_Stevec;
  UINT m_nAdapterjev = 1;
  D3DDISPLAYMODE m_NacinPrikaza{1280, 1024, 60, D3DFMT_X8R8G8B8};
  D3DCAPS9 m_Zmoznosti;  // VertexProcessingCaps non-zero unless a test clears it
  bool m_bD16 = true;    // CheckDeviceFormat's answer for D3DFMT_D16

 private:
  std::vector<std::unique_ptr<ZapisnaNaprava>> m_aNaprave;
};
