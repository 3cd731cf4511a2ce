// The library's base of child windows that draw in 3D: each window owns
// its 3D object and its device, made through the running application's
// "Direct3DCreate9" entry when the window is created, reset to the client
// size on every resize (which also sets the render states, the light, the
// view and the world again), and on every paint cleared, drawn by the
// derived class (`Izrisi`) and presented. It keeps a camera (eye, look-at
// point, up), a perspective projection (field of view, near and far
// planes), a world matrix and a clear colour.
//
// The window is a plain window of the layer with a sunken client edge; the
// device puts its GL canvas over the client area and hands the canvas's
// paint, mouse and wheel events back to it. The toolkit's events arrive as
// the window messages below through WindowProc, so derived classes handle
// WM_MOUSEMOVE, WM_MOUSEWHEEL and the rest with NaSporocilo. UI thread
// only.
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/window/window.h"
#include "uiext/glava/d3d9.h"
#include "uiext/glava/d3dx_math.h"


// WM_SIZE's kind (wParam); its lParam holds the client width (low word)
// and height (high word).
inline constexpr WPARAM SIZE_RESTORED = 0;
// Keys and buttons down in a mouse message's wParam (the low word).
inline constexpr WPARAM MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10;
// One notch of the wheel; WM_MOUSEWHEEL's (WM_MOUSEHWHEEL's for the
// sideways wheel) wParam holds the signed delta in its high word, its
// lParam the pointer's screen point.
inline constexpr int WHEEL_DELTA = 120;

constexpr LPARAM MAKELPARAM(int nizka, int visoka) {
  return static_cast<LPARAM>(static_cast<std::uint32_t>((nizka & 0xFFFF) | ((visoka & 0xFFFF) << 16)));
}
constexpr int LOWORD(std::uintptr_t v) { return static_cast<int>(v & 0xFFFF); }
constexpr int HIWORD(std::uintptr_t v) { return static_cast<int>((v >> 16) & 0xFFFF); }
// Signed coordinates of a mouse message's lParam (client pixels).
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<std::int16_t>(l & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<std::int16_t>((l >> 16) & 0xFFFF); }
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM w) { return static_cast<std::int16_t>((w >> 16) & 0xFFFF); }
constexpr int GET_KEYSTATE_WPARAM(WPARAM w) { return static_cast<int>(w & 0xFFFF); }

// Styles a window is created with (CREATESTRUCT: platform/window/window.h).
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr UINT CS_VREDRAW = 0x1, CS_HREDRAW = 0x2, CS_DBLCLKS = 0x8;

class CWndD3D : public CWnd {
  LYR_DYNAMIC(CWndD3D)

  CWndD3D();
  // Destroys a window still there, so that the device and the 3D object
  // are released even when the object goes first.
  ~CWndD3D() override;

  // Makes the window as a child of `stars` at that place and size
  // (client edge included): PreCreateWindow, the toolkit's window, WM_CREATE
  // (OnCreate), then WM_SIZE with the client size, as the platform sends
  // it right after creation. FALSE when PreCreateWindow or OnCreate fails
  // (the toolkit's window is then gone).
  BOOL Create(wxWindow* stars, const wxPoint& kje = wxDefaultPosition, const wxSize& velikost = wxDefaultSize);
  // As a splitter's or frame's pane: Create at the toolkit's place and size.
  BOOL UstvariPogled(wxWindow* stars, UINT id, CCreateContext* kontekst) override;

  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // The 3D object and the device; -1 fails the creation. A 3D object made
  // before a failure stays and is released at WM_DESTROY.
  int OnCreate() override;
  // Releases the device, then the 3D object, each only when present.
  void OnDestroy() override;
  virtual void OnSize(UINT vrsta, int cx, int cy);
  virtual void OnPaint();
  // Has the whole client area drawn again, without erasing, at the next
  // paint: the surface's that covers the client area (the GL device's
  // canvas) when there is one, else the window's own. Never both: every
  // paint is a whole render.
  void Invalidate();
  // The child that covers the whole client area (the device's canvas);
  // null when none does.
  wxWindow* Povrsina() const;
  virtual BOOL OnEraseBkgnd() { return TRUE; }

  // The set-up, run in this order after every reset; each returns 0.
  virtual HRESULT NastaviStanjaIzrisa();
  virtual HRESULT NastaviLuci();
  virtual HRESULT NastaviSvet();
  virtual HRESULT NastaviPogled();
  virtual HRESULT NastaviProjekcijo();
  // Draws the scene between the clear and the present, bracketing its
  // drawing with BeginScene and EndScene itself.
  virtual HRESULT Izrisi() = 0;

  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pD3DDevice = nullptr;
  D3DCAPS9 m_d3dCaps;
  D3DPRESENT_PARAMETERS m_d3dpp;
  D3DXMATRIX m_matProjekcija;  // not set until NastaviProjekcijo
  D3DXMATRIX m_matSvet;        // identity
  D3DCOLOR m_barvaBrisanja = 0xFF19333F;
  D3DXVECTOR3 m_vOko{0, 0, -1};
  D3DXVECTOR3 m_vCilj{0, 0, 0};
  D3DXVECTOR3 m_vGor{0, 1, 0};
  float m_fVidniKot = 0.7853982f;  // vertical, radians
  float m_fBlizu = 0.1f;
  float m_fDalec = 10.0f;
  // Paints that cleared, drew and presented: what a measurement counts.
  long m_nPrikazov = 0;

 protected:
  // The toolkit's event as a message to WindowProc.
  void PosljiMiskin(UINT sporocilo, const wxMouseEvent& dogodek);
};
