// The 3D interfaces over OpenGL's fixed pipeline (compatibility context),
// inside libLyrovecGlava.so: the 3D object answers one adapter when the X
// display has GLX, the device draws through a GL canvas of the toolkit
// laid over its window's client area, and textures keep their pixels
// until a current context can take them.
//
// The device keeps every state it is given and puts all of it into GL
// before each draw (a frame of the talking head draws a few times, so
// nothing is gained by tracking changes); a call that needs GL does
// nothing while the canvas is not on the screen, since a context can only
// be made current on a shown window.
#pragma once

#include <GL/gl.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <wx/glcanvas.h>
#include <wx/weakref.h>

#include "uiext/glava/d3d9.h"
#include "uiext/glava/device_rules.h"

namespace glava {

class GlNaprava;

class GlTekstura final : public IDirect3DTexture9 {
 public:
  GlTekstura(GlNaprava* naprava, UINT sirina, UINT visina, D3DFORMAT oblika);

  HRESULT QueryInterface(REFIID iid, void** objekt) override;
  ULONG AddRef() override { return ++m_nReferenc; }
  ULONG Release() override;
  HRESULT GetDevice(IDirect3DDevice9** naprava) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD GetLevelCount() override { return 1; }
  HRESULT GetLevelDesc(UINT raven, D3DSURFACE_DESC* opis) override;
  HRESULT LockRect(UINT raven, D3DLOCKED_RECT* zaklenjeno, const RECT* pravokotnik, DWORD zastavice) override;
  HRESULT UnlockRect(UINT raven) override;

  // Binds the texture to the active unit, sending its pixels first when
  // they changed (a context is current).
  void Povezi();
  // The device is gone: its context took the GL name with it.
  void Odklopi() { m_pNaprava = nullptr; m_nIme = 0; }

  UINT m_nSirina, m_nVisina;
  D3DFORMAT m_eOblika;

 private:
  ~GlTekstura() = default;

  GlNaprava* m_pNaprava;
  ULONG m_nReferenc = 1;
  std::vector<BYTE> m_aPiksli;
  UINT m_nKorak;
  bool m_bZaklenjena = false;
  bool m_bSpremenjena = true;
  GLuint m_nIme = 0;
};

class GlD3D final : public IDirect3D9 {
 public:
  HRESULT QueryInterface(REFIID iid, void** objekt) override;
  ULONG AddRef() override { return ++m_nReferenc; }
  ULONG Release() override;
  UINT GetAdapterCount() override;
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* nacin) override;
  HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE vrsta, D3DFORMAT oblikaAdapterja, DWORD raba,
                            D3DRESOURCETYPE vrstaVira, D3DFORMAT oblika) override;
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE vrsta, D3DCAPS9* zmoznosti) override;
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE vrsta, HWND okno, DWORD obnasanje,
                       D3DPRESENT_PARAMETERS* parametri, IDirect3DDevice9** naprava) override;

 private:
  ~GlD3D() = default;
  // D3D_OK for the one adapter on a display with GLX.
  HRESULT PreveriAdapter(UINT adapter, D3DDEVTYPE vrsta);

  ULONG m_nReferenc = 1;
};

class GlNaprava final : public IDirect3DDevice9 {
 public:
  GlNaprava(GlD3D* d3d, HWND okno, const D3DPRESENT_PARAMETERS& parametri, wxGLCanvas* platno,
            std::unique_ptr<wxGLContext> kontekst);

  HRESULT QueryInterface(REFIID iid, void** objekt) override;
  ULONG AddRef() override { return ++m_nReferenc; }
  ULONG Release() override;

  HRESULT TestCooperativeLevel() override { return D3D_OK; }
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

  // Makes the context current; false while the canvas is not shown.
  bool Pripravi();
  // A texture of this device was released: its GL name goes at the next
  // chance.
  void TeksturaSprosceno(GlTekstura* tekstura, GLuint ime);
  bool Moja(const IDirect3DBaseTexture9* tekstura) const;

 private:
  ~GlNaprava();
  void PrivzetaStanja();
  void PostaviPlatno();
  // Puts every state into GL for a draw of that vertex layout.
  void Uveljavi(const RazporedVrha& razpored, const BYTE* vrhovi, UINT korak);
  void UveljaviStopnje(const RazporedVrha& razpored, const BYTE* vrhovi, UINT korak);
  void UveljaviLuci();
  HRESULT PreveriRisanje(const RazporedVrha& razpored, UINT korak) const;

  GlD3D* m_pD3D;
  HWND m_hOkno;
  ULONG m_nReferenc = 1;
  D3DPRESENT_PARAMETERS m_Parametri;
  wxWeakRef<wxGLCanvas> m_pPlatno;
  std::unique_ptr<wxGLContext> m_pKontekst;
  bool m_bZacetGl = false;  // the context's own set-up was done
  bool m_bVSceni = false;
  GLuint m_nBela = 0;       // a white texel for stages that combine without a texture
  std::vector<GLuint> m_aZaBrisanje;
  std::set<GlTekstura*> m_sTeksture;

  std::array<DWORD, 256> m_aStanja{};
  D3DMATRIX m_Svet, m_Pogled, m_Projekcija;
  D3DVIEWPORT9 m_Okno;
  D3DMATERIAL9 m_Material;
  std::map<DWORD, D3DLIGHT9> m_mLuci;
  std::set<DWORD> m_sVkljuceneLuci;
  std::array<std::array<DWORD, 33>, kStopenjTekstur> m_aStopnje{};
  std::array<std::array<DWORD, 14>, kStopenjTekstur> m_aVzorcevalniki{};
  std::array<GlTekstura*, kStopenjTekstur> m_aTeksture{};
  DWORD m_nFvf = 0;
};

}  // namespace glava
