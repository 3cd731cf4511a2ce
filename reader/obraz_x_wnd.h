// The talking head: the right pane of the reader's splitter, a 3D window
// that shows a textured head whose mouth follows the speech's visemes
// (message 0x410), whose eyes blink at random (timer 0), which the mouse
// turns (drag) and tilts (wheel), and under which the window's text (the
// voice's name) is written. The mesh, the textures and the message for a
// window without 3D come from the UI-language bundle. The window never
// draws by itself: every change sets `m_bPrerisi`, and the application's
// idle handler has it painted. UI thread only.
#pragma once

#include <array>
#include <functional>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "uiext/glava/d3dx9.h"
#include "uiext/okna/wnd_d3d.h"

// The speech runtime's viseme, passed on by the frame: wParam the viseme.
inline constexpr UINT WM_VIZEM = 0x410;

// Resource ids of the head.
inline constexpr WORD IDR_GLAVA = 25088;      // the mesh (raw data); string: no 3D in this window
inline constexpr WORD IDR_OCI_ODPRTE = 25089;
inline constexpr WORD IDR_OCI_ZAPRTE = 25090;
inline constexpr WORD IDR_TEKSTURA_2 = 25091;  // subset 2, through the second coordinates
inline constexpr WORD IDR_USTA = 25092;        // + viseme, 0 to 21
inline constexpr int kSteviloVizemov = 22;

class CObrazXWnd : public CWndD3D {
  // Made by the splitter from its record.
  LYR_DYNCREATE(CObrazXWnd)

  CObrazXWnd();
  ~CObrazXWnd() override;

  int OnCreate() override;
  void OnDestroy() override;
  void OnSize(UINT vrsta, int cx, int cy) override;
  HRESULT NastaviLuci() override;
  HRESULT NastaviSvet() override;
  HRESULT Izrisi() override;

  LRESULT OnVizem(WPARAM vizem);
  void OnTimer(UINT_PTR id);
  void OnMouseMove(WPARAM tipke, int x, int y);
  void OnMouseWheel(int delta);

  // Where the blink takes its chance: the C runtime's rand unless a test
  // gives another. Only its low 15 bits are used (Linux's rand reaches
  // 2^31 - 1; the pause is meant to be at most 5 s).
  void NastaviNakljucje(std::function<int()> vir) { m_fnNakljucno = std::move(vir); }

  ID3DXMesh* m_pMreza = nullptr;
  ID3DXBuffer* m_pMateriali = nullptr;
  DWORD m_nMaterialov = 0;  // one subset per material
  D3DXFONT_DESCW m_OpisPisave;
  ID3DXSprite* m_pSprite = nullptr;
  // The caption's font, made at the first drawing and again when the
  // height changes (the font keeps the caption's texture while the text
  // stays the same).
  ID3DXFont* m_pPisava = nullptr;
  // Eyes open, eyes closed, the 22 mouths, the texture of subset 2.
  enum : int { kOdprte = 0, kZaprte = 1, kPrviUsta = 2, kTekstura2 = kPrviUsta + kSteviloVizemov, kTekstur };
  std::array<IDirect3DTexture9*, kTekstur> m_apTeksture{};
  float m_fYaw = 0, m_fPitch = 0, m_fRoll = 0;  // radians
  BOOL m_bPrerisi = FALSE;  // read by the application's idle handler
  POINT m_ptZadnja{0, 0}, m_ptTrenutna{0, 0};
  DWORD m_nMezik = 0;  // 0 eyes open, 1 closed
  DWORD m_nVizem = 0;

 protected:
  // Starts (or restarts) timer 0; a test host may watch the times.
  virtual void ZacniCasovnik(UINT milisekunde);

 private:
  UINT CasOdprtihOci();
  void IzrisiGlavo();
  void IzrisiNapis();
  void Sprosti();

  std::function<int()> m_fnNakljucno;
};
