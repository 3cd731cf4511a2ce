// The GL device: states kept, the canvas sized to the back buffer, clear,
// present, textures, and the draws with every state put into GL first.
#define GL_GLEXT_PROTOTYPES 1
#include "uiext/glava/gl/gl_device.h"

#include <GL/glext.h>
#include <GL/glx.h>

#include <algorithm>
#include <cstring>

#include <wx/dcclient.h>
#include <wx/utils.h>

#include "platform/messages.h"

namespace glava {

namespace {

// Message code sent to the window from the canvas paint handler bound in the constructor.
constexpr UINT kWmPaint = 0x000F;

// Gives the starting world, view and projection transforms for PrivzetaStanja.
D3DMATRIX Identiteta() {
  D3DMATRIX m;
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1;
  return m;
}

// Unpacks a D3DCOLOR, with alpha in the top byte and then red, green and blue, into GL's red,
// green, blue, alpha order. For example, 0x80FF0000 gives {1, 0, 0, 128/255 ≈ 0.502}.
void Barva(D3DCOLOR c, float (&izhod)[4]) {
  izhod[0] = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
  izhod[1] = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
  izhod[2] = static_cast<float>(c & 0xFF) / 255.0f;
  izhod[3] = static_cast<float>((c >> 24) & 0xFF) / 255.0f;
}

// Copies float colour components into the red, green, blue, alpha order that GL's colour calls
// take.
void Barva(const D3DCOLORVALUE& c, float (&izhod)[4]) {
  izhod[0] = c.r;
  izhod[1] = c.g;
  izhod[2] = c.b;
  izhod[3] = c.a;
}

// Maps a D3D blend factor to GL's. Any factor not listed here becomes GL_ONE.
GLenum Mesanje(DWORD f) {
  switch (f) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

// Maps a D3D comparison to GL's. D3DCMP_ALWAYS and any value not listed give GL_ALWAYS.
GLenum Primerjava(DWORD f) {
  switch (f) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

// Triangle lists, and any type not listed, draw as GL_TRIANGLES.
GLenum Primitiv(D3DPRIMITIVETYPE v) {
  switch (v) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

// Turns a GL capability on or off from a bool, so each state can be pushed with one call.
void Omogoci(GLenum zmoznost, bool da) {
  if (da) {
    glEnable(zmoznost);
  } else {
    glDisable(zmoznost);
  }
}

// A texture argument as a combiner source and operand.
struct Vir {
  // GL combiner source: the previous stage, the primary colour, this unit's texture or the
  // constant colour.
  GLint vir;
  // GL combiner operand: the source's colour or alpha, either as it is or as one minus it.
  GLint operand;
};
// Translates one D3DTA argument. The select bits pick the source, D3DTA_COMPLEMENT picks the
// one-minus operand, and the alpha half or D3DTA_ALPHAREPLICATE reads alpha. For example,
// D3DTA_TEXTURE | D3DTA_COMPLEMENT on the colour half gives {GL_TEXTURE, GL_ONE_MINUS_SRC_COLOR}.
// The operand set on the first line is always overwritten below.
Vir Argument(DWORD arg, bool alfa) {
  Vir v{GL_PREVIOUS, alfa ? GL_SRC_ALPHA : GL_SRC_COLOR};
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE: v.vir = GL_PRIMARY_COLOR; break;
    case D3DTA_TEXTURE: v.vir = GL_TEXTURE; break;
    case D3DTA_TFACTOR: v.vir = GL_CONSTANT; break;
    // GL's combiners cannot read the specular colour: the diffuse stands in.
    case D3DTA_SPECULAR: v.vir = GL_PRIMARY_COLOR; break;
    // Any other selector, the current result among them, reads the previous stage's output.
    default: v.vir = GL_PREVIOUS; break;
  }
  const bool obrni = arg & D3DTA_COMPLEMENT;
  if (alfa || (arg & D3DTA_ALPHAREPLICATE)) {
    v.operand = obrni ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
  } else {
    v.operand = obrni ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
  }
  return v;
}

// One half (colour or alpha) of a stage as a GL combiner.
void Zdruzevalnik(DWORD operacija, DWORD arg1, DWORD arg2, bool alfa) {
  const GLenum nacin = alfa ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
  const GLenum viri[3] = {alfa ? GLenum{GL_SRC0_ALPHA} : GLenum{GL_SRC0_RGB},
                          alfa ? GLenum{GL_SRC1_ALPHA} : GLenum{GL_SRC1_RGB},
                          alfa ? GLenum{GL_SRC2_ALPHA} : GLenum{GL_SRC2_RGB}};
  const GLenum operandi[3] = {alfa ? GLenum{GL_OPERAND0_ALPHA} : GLenum{GL_OPERAND0_RGB},
                              alfa ? GLenum{GL_OPERAND1_ALPHA} : GLenum{GL_OPERAND1_RGB},
                              alfa ? GLenum{GL_OPERAND2_ALPHA} : GLenum{GL_OPERAND2_RGB}};
  const auto nastavi = [&](int i, Vir v) {
    glTexEnvi(GL_TEXTURE_ENV, viri[i], v.vir);
    glTexEnvi(GL_TEXTURE_ENV, operandi[i], v.operand);
  };
  // Scale for the result. MODULATE4X sets 2 and then doubles it to 4, MODULATE2X doubles 1 to 2,
  // and every other operation keeps 1. These are the only three scales GL accepts.
  GLfloat merilo = 1;
  GLint funkcija = GL_REPLACE;
  Vir prvi = Argument(arg1, alfa), drugi = Argument(arg2, alfa);
  Vir tretji{GL_TEXTURE, GL_SRC_ALPHA};
  switch (operacija) {
    case D3DTOP_SELECTARG1: break;
    // GL_REPLACE reads source 0, so the second argument is moved into it.
    case D3DTOP_SELECTARG2: prvi = drugi; break;
    case D3DTOP_MODULATE4X: merilo = 2;  // and twice again below
      [[fallthrough]];
    case D3DTOP_MODULATE2X: merilo *= 2;
      [[fallthrough]];
    case D3DTOP_MODULATE: funkcija = GL_MODULATE; break;
    case D3DTOP_ADD: funkcija = GL_ADD; break;
    // arg1 * a + arg2 * (1 - a): GL's interpolation of source 0 and 1 by
    // source 2.
    case D3DTOP_BLENDTEXTUREALPHA: funkcija = GL_INTERPOLATE; break;
    // Interpolates by the alpha of the vertex (primary) colour instead of the texture's.
    case D3DTOP_BLENDDIFFUSEALPHA: funkcija = GL_INTERPOLATE, tretji = {GL_PRIMARY_COLOR, GL_SRC_ALPHA}; break;
    // Interpolates by the alpha of the previous stage's result.
    case D3DTOP_BLENDCURRENTALPHA: funkcija = GL_INTERPOLATE, tretji = {GL_PREVIOUS, GL_SRC_ALPHA}; break;
    // A disabled alpha operation passes the alpha on.
    default: prvi = {GL_PREVIOUS, alfa ? GL_SRC_ALPHA : GL_SRC_COLOR}; break;
  }
  // Sources 1 and 2 are set even for GL_REPLACE, where GL ignores them, so every half gets the
  // same three calls.
  glTexEnvi(GL_TEXTURE_ENV, nacin, funkcija);
  nastavi(0, prvi);
  nastavi(1, drugi);
  nastavi(2, tretji);
  glTexEnvf(GL_TEXTURE_ENV, alfa ? GL_ALPHA_SCALE : GL_RGB_SCALE, merilo);
}

// Maps a D3D texture address mode to a GL wrap mode. Wrap, and any mode not listed, gives
// GL_REPEAT.
GLint Naslov(DWORD a) {
  switch (a) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
  }
}

}  // namespace

// ---- Texture ----------------------------------------------------------------

GlTekstura::GlTekstura(GlNaprava* naprava, UINT sirina, UINT visina, D3DFORMAT oblika)
    : m_nSirina(sirina), m_nVisina(visina), m_eOblika(oblika), m_pNaprava(naprava) {
  // Row pitch in bytes: 1 per texel for A8, 4 for the two 32-bit formats. A 256-wide A8R8G8B8
  // texture has a pitch of 1024, and the zero-filled buffer holds 1024 × height bytes.
  m_nKorak = sirina * (oblika == D3DFMT_A8 ? 1 : 4);
  m_aPiksli.assign(static_cast<std::size_t>(m_nKorak) * visina, 0);
}

// Answers for the four texture-related interfaces with the same object, adding a reference. Any
// other IID clears the output and fails.
HRESULT GlTekstura::QueryInterface(REFIID iid, void** objekt) {
  if (!objekt) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDirect3DResource9 || iid == IID_IDirect3DBaseTexture9 ||
      iid == IID_IDirect3DTexture9) {
    *objekt = static_cast<IDirect3DTexture9*>(this);
    AddRef();
    return S_OK;
  }
  *objekt = nullptr;
  return E_NOINTERFACE;
}

// On the last reference, the device drops the texture from its set and queues its GL name, if one
// was ever made, for deletion. This happens next time the context is current in Pripravi.
ULONG GlTekstura::Release() {
  const ULONG ostane = --m_nReferenc;
  if (ostane == 0) {
    if (m_pNaprava) m_pNaprava->TeksturaSprosceno(this, m_nIme);
    delete this;
  }
  return ostane;
}

// Fails when the texture has no device. Otherwise it hands out the device with a reference the
// caller must release.
HRESULT GlTekstura::GetDevice(IDirect3DDevice9** naprava) {
  if (!naprava || !m_pNaprava) return D3DERR_INVALIDCALL;
  *naprava = m_pNaprava;
  m_pNaprava->AddRef();
  return D3D_OK;
}

HRESULT GlTekstura::GetLevelDesc(UINT raven, D3DSURFACE_DESC* opis) {
  // Only level 0 exists.
  if (raven != 0 || !opis) return D3DERR_INVALIDCALL;
  *opis = D3DSURFACE_DESC{m_eOblika, D3DRTYPE_SURFACE, 0, D3DPOOL_MANAGED, m_nSirina, m_nVisina};
  return D3D_OK;
}

// Hands out the texture's own memory copy, one lock at a time; the flags are ignored. A rectangle
// must lie inside the texture and be non-empty. The pointer then starts at its top-left texel, and
// the pitch stays the full row. For example, left 10 and top 2 on a 256-wide 32-bit texture give
// 2·1024 + 10·4 = 2088 bytes.
HRESULT GlTekstura::LockRect(UINT raven, D3DLOCKED_RECT* zaklenjeno, const RECT* r, DWORD) {
  if (raven != 0 || !zaklenjeno || m_bZaklenjena) return D3DERR_INVALIDCALL;
  std::size_t odmik = 0;
  if (r) {
    if (r->left < 0 || r->top < 0 || r->right > static_cast<LONG>(m_nSirina) ||
        r->bottom > static_cast<LONG>(m_nVisina) || r->left >= r->right || r->top >= r->bottom)
      return D3DERR_INVALIDCALL;
    odmik = static_cast<std::size_t>(r->top) * m_nKorak +
            static_cast<std::size_t>(r->left) * (m_eOblika == D3DFMT_A8 ? 1 : 4);
  }
  m_bZaklenjena = true;
  zaklenjeno->Pitch = static_cast<INT>(m_nKorak);
  zaklenjeno->pBits = m_aPiksli.data() + odmik;
  return D3D_OK;
}

HRESULT GlTekstura::UnlockRect(UINT raven) {
  if (raven != 0 || !m_bZaklenjena) return D3DERR_INVALIDCALL;
  m_bZaklenjena = false;
  // Any unlock marks the whole image for upload, even when nothing was written.
  m_bSpremenjena = true;
  return D3D_OK;
}

// Binds the texture to the active unit, uploading it first when it has changed. The GL name is
// made lazily, and a new name forces an upload. This needs the context current, so it is only
// reached through drawing after Pripravi.
void GlTekstura::Povezi() {
  if (!m_nIme) {
    glGenTextures(1, &m_nIme);
    m_bSpremenjena = true;
  }
  glBindTexture(GL_TEXTURE_2D, m_nIme);
  if (!m_bSpremenjena) return;
  // Rows are packed with no padding, so odd A8 widths must not be read with GL's default 4-byte
  // alignment.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const auto w = static_cast<GLsizei>(m_nSirina), h = static_cast<GLsizei>(m_nVisina);
  switch (m_eOblika) {
    // A D3D ARGB texel sits in little-endian memory as blue, green, red, alpha, which is GL_BGRA
    // with unsigned bytes.
    case D3DFMT_A8: glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, m_aPiksli.data()); break;
    // Without alpha the texels are opaque, whatever the fourth byte holds.
    case D3DFMT_X8R8G8B8: glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, m_aPiksli.data()); break;
    default: glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, m_aPiksli.data()); break;
  }
  // A single level with GL's nearest/linear filters leaves the texture complete without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  m_bSpremenjena = false;
}

// ---- Device: life -----------------------------------------------------------

GlNaprava::GlNaprava(GlD3D* d3d, HWND okno, const D3DPRESENT_PARAMETERS& parametri, wxGLCanvas* platno,
                     std::unique_ptr<wxGLContext> kontekst)
    : m_pD3D(d3d), m_hOkno(okno), m_Parametri(parametri), m_pPlatno(platno), m_pKontekst(std::move(kontekst)) {
  // This reference is dropped in the destructor.
  m_pD3D->AddRef();
  PrivzetaStanja();
  // The canvas hands its paint, mouse and wheel events to the window.
  platno->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Creating a wxPaintDC inside the paint handler is what wx requires. The window then does its
  // own drawing through the paint message.
  platno->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    if (wxGLCanvas* p = m_pPlatno.get()) {
      wxPaintDC dc(p);
    }
    plat::SendMessageW(m_hOkno, kWmPaint, 0, 0);
  });
  // An empty erase handler keeps the toolkit from filling the background between frames.
  platno->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  // Copies each mouse event, retargets it to the canvas's parent with the parent's id, and
  // processes it there. If the canvas or its parent is gone, the event is dropped.
  const auto naprej = [this](wxMouseEvent& dogodek) {
    wxGLCanvas* p = m_pPlatno.get();
    wxWindow* stars = p ? p->GetParent() : nullptr;
    if (!stars) return;
    wxMouseEvent kopija(dogodek);
    kopija.SetEventObject(stars);
    kopija.SetId(stars->GetId());
    stars->GetEventHandler()->ProcessEvent(kopija);
  };
  for (auto vrsta : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                     wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOUSEWHEEL})
    platno->Bind(vrsta, naprej);
  // Sizes the canvas to the back buffer from the parameters.
  PostaviPlatno();
}

GlNaprava::~GlNaprava() {
  // Stage bindings are released first, since a Release can remove a texture from m_sTeksture while
  // the next loop runs over that set.
  for (GlTekstura*& t : m_aTeksture) {
    if (t) t->Release();
    t = nullptr;
  }
  // Textures the caller still holds outlive the device, so each is given Odklopi before the
  // context goes.
  for (GlTekstura* t : m_sTeksture) t->Odklopi();
  // The context takes its textures with it.
  m_pKontekst.reset();
  if (wxGLCanvas* p = m_pPlatno.get()) p->Destroy();
  m_pD3D->Release();
}

// Only IUnknown and IDirect3DDevice9 are answered. Any other IID clears the output and fails.
HRESULT GlNaprava::QueryInterface(REFIID iid, void** objekt) {
  if (!objekt) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDirect3DDevice9) {
    *objekt = static_cast<IDirect3DDevice9*>(this);
    AddRef();
    return S_OK;
  }
  *objekt = nullptr;
  return E_NOINTERFACE;
}

ULONG GlNaprava::Release() {
  const ULONG ostane = --m_nReferenc;
  if (ostane == 0) delete this;
  return ostane;
}

// Puts every render, stage and sampler state back to its default; the render defaults depend on
// whether there is an auto depth buffer. It also resets the three transforms, makes the viewport
// cover the whole back buffer with depth [0, 1], zeroes the material, forgets all lights and
// releases stage textures. With the FVF back at 0, drawing fails until SetFVF is called.
void GlNaprava::PrivzetaStanja() {
  const bool globina = m_Parametri.EnableAutoDepthStencil != FALSE;
  for (DWORD i = 0; i < m_aStanja.size(); ++i)
    m_aStanja[i] = PrivzetoStanjeIzrisa(static_cast<D3DRENDERSTATETYPE>(i), globina);
  m_Svet = m_Pogled = m_Projekcija = Identiteta();
  m_Okno = D3DVIEWPORT9{0, 0, m_Parametri.BackBufferWidth, m_Parametri.BackBufferHeight, 0, 1};
  m_Material = D3DMATERIAL9{};
  m_mLuci.clear();
  m_sVkljuceneLuci.clear();
  for (DWORD s = 0; s < kStopenjTekstur; ++s) {
    for (DWORD v = 0; v < m_aStopnje[s].size(); ++v)
      m_aStopnje[s][v] = PrivzetoStanjeStopnje(s, static_cast<D3DTEXTURESTAGESTATETYPE>(v));
    for (DWORD v = 0; v < m_aVzorcevalniki[s].size(); ++v)
      m_aVzorcevalniki[s][v] = PrivzetoStanjeVzorcevalnika(static_cast<D3DSAMPLERSTATETYPE>(v));
    if (m_aTeksture[s]) m_aTeksture[s]->Release();
    m_aTeksture[s] = nullptr;
  }
  m_nFvf = 0;
}

// Places the canvas at its parent's origin at back buffer size. Nothing happens without a canvas.
void GlNaprava::PostaviPlatno() {
  wxGLCanvas* p = m_pPlatno.get();
  if (!p) return;
  p->SetSize(0, 0, static_cast<int>(m_Parametri.BackBufferWidth), static_cast<int>(m_Parametri.BackBufferHeight));
}

// Makes the GL context current before any GL call. On false, callers skip GL work but still return
// D3D_OK, so a hidden window just draws nothing. GL names of released textures are deleted here
// because deletion needs the current context. The first success also sets up the swap interval and
// the white texture.
bool GlNaprava::Pripravi() {
  wxGLCanvas* p = m_pPlatno.get();
  // Only a shown canvas can take the context (the toolkit asserts else).
  if (!p || !m_pKontekst || !p->IsShownOnScreen() || !m_pKontekst->SetCurrent(*p)) return false;
  if (!m_aZaBrisanje.empty()) {
    glDeleteTextures(static_cast<GLsizei>(m_aZaBrisanje.size()), m_aZaBrisanje.data());
    m_aZaBrisanje.clear();
  }
  if (!m_bZacetGl) {
    m_bZacetGl = true;
    // Presenting does not wait for the retrace when the display lets us.
    if (m_Parametri.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE) {
      using Interval = void (*)(Display*, GLXDrawable, int);
      if (auto f = reinterpret_cast<Interval>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT"))))
        f(wxGetX11Display(), static_cast<GLXDrawable>(p->GetXWindow()), 0);
    }
    // A 1×1 white texture bound to stages that have no texture.
    glGenTextures(1, &m_nBela);
    glBindTexture(GL_TEXTURE_2D, m_nBela);
    const GLubyte bela[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, bela);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  return true;
}

// A name of 0 means the texture was never uploaded, so there is nothing to delete.
void GlNaprava::TeksturaSprosceno(GlTekstura* tekstura, GLuint ime) {
  m_sTeksture.erase(tekstura);
  if (ime) m_aZaBrisanje.push_back(ime);
}

// Tells whether a pointer is one of this device's live textures.
bool GlNaprava::Moja(const IDirect3DBaseTexture9* tekstura) const {
  for (GlTekstura* t : m_sTeksture) {
    if (static_cast<const IDirect3DBaseTexture9*>(t) == tekstura) return true;
  }
  return false;
}

// ---- Device: frame ----------------------------------------------------------

HRESULT GlNaprava::GetDirect3D(IDirect3D9** d3d) {
  if (!d3d) return D3DERR_INVALIDCALL;
  *d3d = m_pD3D;
  // The caller gets its own reference to the creating object.
  m_pD3D->AddRef();
  return D3D_OK;
}

HRESULT GlNaprava::GetDeviceCaps(D3DCAPS9* zmoznosti) {
  // Capabilities come from the creating object, always for the default adapter's hardware device.
  return m_pD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, zmoznosti);
}

HRESULT GlNaprava::Reset(D3DPRESENT_PARAMETERS* parametri) {
  // Not allowed between BeginScene and EndScene.
  if (!parametri || m_bVSceni) return D3DERR_INVALIDCALL;
  D3DPRESENT_PARAMETERS novi = *parametri;
  // A side of 0 takes the window's client size.
  wxGLCanvas* p = m_pPlatno.get();
  // For example, a width of 0 with an 800×600 parent client gives 800; an empty client side gives
  // 1. Without a parent, zero sides stay zero.
  if ((novi.BackBufferWidth == 0 || novi.BackBufferHeight == 0) && p && p->GetParent()) {
    const wxSize s = p->GetParent()->GetClientSize();
    if (novi.BackBufferWidth == 0) novi.BackBufferWidth = static_cast<UINT>(std::max(1, s.x));
    if (novi.BackBufferHeight == 0) novi.BackBufferHeight = static_cast<UINT>(std::max(1, s.y));
  }
  // The depth buffer belongs to the canvas's visual: it cannot change.
  novi.EnableAutoDepthStencil = m_Parametri.EnableAutoDepthStencil;
  novi.AutoDepthStencilFormat = m_Parametri.AutoDepthStencilFormat;
  // The adjusted parameters are kept and also written back to the caller.
  m_Parametri = novi;
  *parametri = novi;
  PostaviPlatno();
  // A reset device starts from the default states, as the set-up after
  // every reset expects.
  PrivzetaStanja();
  return D3D_OK;
}

HRESULT GlNaprava::Present(const RECT* izvor, const RECT* cilj, HWND okno, const void* obmocje) {
  // Only a present of the whole back buffer to the device's own window is supported.
  if (izvor || cilj || okno || obmocje) return D3DERR_INVALIDCALL;
  if (m_bVSceni) return D3DERR_INVALIDCALL;
  // A hidden canvas swaps nothing but still reports success.
  if (Pripravi()) {
    if (wxGLCanvas* p = m_pPlatno.get()) p->SwapBuffers();
  }
  return D3D_OK;
}

HRESULT GlNaprava::CreateTexture(UINT sirina, UINT visina, UINT ravni, DWORD raba, D3DFORMAT oblika, D3DPOOL,
                                 IDirect3DTexture9** tekstura, HANDLE* deljena) {
  // The output is cleared first, so every failure leaves it null.
  if (tekstura) *tekstura = nullptr;
  // Accepted: sides from 1 to 4096, one level (0 or 1 requested), no render target or depth usage,
  // and no shared handle. The pool is ignored.
  if (!tekstura || deljena || sirina == 0 || visina == 0 || sirina > 4096 || visina > 4096 || ravni > 1 ||
      (raba & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)))
    return D3DERR_INVALIDCALL;
  if (oblika != D3DFMT_A8R8G8B8 && oblika != D3DFMT_X8R8G8B8 && oblika != D3DFMT_A8) return D3DERR_INVALIDCALL;
  auto* t = new GlTekstura(this, sirina, visina, oblika);
  // Only textures in this set are accepted by SetTexture and Moja.
  m_sTeksture.insert(t);
  *tekstura = t;
  return D3D_OK;
}

HRESULT GlNaprava::BeginScene() {
  // Scenes do not nest. A second BeginScene fails until EndScene.
  if (m_bVSceni) return D3DERR_INVALIDCALL;
  m_bVSceni = true;
  return D3D_OK;
}

HRESULT GlNaprava::EndScene() {
  if (!m_bVSceni) return D3DERR_INVALIDCALL;
  m_bVSceni = false;
  return D3D_OK;
}

HRESULT GlNaprava::Clear(DWORD stevilo, const D3DRECT* pravokotniki, DWORD zastavice, D3DCOLOR barva, float z,
                         DWORD sablona) {
  // The count and the pointer must both be given or both be absent.
  if ((stevilo == 0) != (pravokotniki == nullptr)) return D3DERR_INVALIDCALL;
  if (!Pripravi()) return D3D_OK;
  const auto visina = static_cast<GLint>(m_Parametri.BackBufferHeight);
  // D3D's viewport Y runs down from the top, GL's up from the bottom. With a 480-high back buffer,
  // Y = 100 and Height = 200 give GL y = 480 − 300 = 180.
  glViewport(static_cast<GLint>(m_Okno.X), visina - static_cast<GLint>(m_Okno.Y + m_Okno.Height),
             static_cast<GLsizei>(m_Okno.Width), static_cast<GLsizei>(m_Okno.Height));
  GLbitfield maska = 0;
  if (zastavice & D3DCLEAR_TARGET) {
    float c[4];
    Barva(barva, c);
    glClearColor(c[0], c[1], c[2], c[3]);
    // The clear obeys the write masks, so they are opened for the buffers being cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    maska |= GL_COLOR_BUFFER_BIT;
  }
  // A clear of a depth buffer the device lacks clears nothing.
  if ((zastavice & D3DCLEAR_ZBUFFER) && m_Parametri.EnableAutoDepthStencil) {
    // GL clamps the depth clear value to [0, 1] as well.
    glClearDepth(std::clamp(z, 0.0f, 1.0f));
    glDepthMask(GL_TRUE);
    maska |= GL_DEPTH_BUFFER_BIT;
  }
  // Only a D24S8 buffer has stencil bits to clear.
  if ((zastavice & D3DCLEAR_STENCIL) && m_Parametri.AutoDepthStencilFormat == D3DFMT_D24S8) {
    glClearStencil(static_cast<GLint>(sablona));
    maska |= GL_STENCIL_BUFFER_BIT;
  }
  glEnable(GL_SCISSOR_TEST);
  // Only the viewport is cleared, and of the rectangles what lies in it.
  const LONG vx0 = static_cast<LONG>(m_Okno.X), vy0 = static_cast<LONG>(m_Okno.Y);
  const LONG vx1 = vx0 + static_cast<LONG>(m_Okno.Width), vy1 = vy0 + static_cast<LONG>(m_Okno.Height);
  const D3DRECT celota{vx0, vy0, vx1, vy1};
  // With no rectangles, one pass clears the whole viewport. Each rectangle is cut to the viewport
  // and skipped if nothing is left. With a 480-high buffer, a full 640×480 viewport and the
  // rectangle (100, 50)–(300, 200), the scissor is x = 100, y = 480 − 200 = 280, 200 wide and 150
  // high.
  for (DWORD i = 0; i < std::max<DWORD>(stevilo, 1); ++i) {
    const D3DRECT& r = stevilo ? pravokotniki[i] : celota;
    const LONG x0 = std::max(r.x1, vx0), y0 = std::max(r.y1, vy0);
    const LONG x1 = std::min(r.x2, vx1), y1 = std::min(r.y2, vy1);
    if (x0 >= x1 || y0 >= y1) continue;
    glScissor(x0, visina - y1, x1 - x0, y1 - y0);
    glClear(maska);
  }
  // The scissor is turned off again so later draws are not clipped to the last rectangle.
  glDisable(GL_SCISSOR_TEST);
  return D3D_OK;
}

// ---- Device: states ---------------------------------------------------------

HRESULT GlNaprava::SetTransform(D3DTRANSFORMSTATETYPE stanje, const D3DMATRIX* matrika) {
  if (!matrika) return D3DERR_INVALIDCALL;
  // Only world, view and projection are kept. They are stored here and reach GL only when Uveljavi
  // runs at draw time.
  switch (stanje) {
    case D3DTS_WORLD: m_Svet = *matrika; return D3D_OK;
    case D3DTS_VIEW: m_Pogled = *matrika; return D3D_OK;
    case D3DTS_PROJECTION: m_Projekcija = *matrika; return D3D_OK;
    default: return D3DERR_INVALIDCALL;
  }
}

HRESULT GlNaprava::GetTransform(D3DTRANSFORMSTATETYPE stanje, D3DMATRIX* matrika) {
  if (!matrika) return D3DERR_INVALIDCALL;
  switch (stanje) {
    case D3DTS_WORLD: *matrika = m_Svet; return D3D_OK;
    case D3DTS_VIEW: *matrika = m_Pogled; return D3D_OK;
    case D3DTS_PROJECTION: *matrika = m_Projekcija; return D3D_OK;
    default: return D3DERR_INVALIDCALL;
  }
}

HRESULT GlNaprava::SetViewport(const D3DVIEWPORT9* pogled) {
  // The viewport must fit inside the back buffer, with MinZ ≤ MaxZ, both in [0, 1].
  if (!pogled || pogled->X + pogled->Width > m_Parametri.BackBufferWidth ||
      pogled->Y + pogled->Height > m_Parametri.BackBufferHeight || pogled->MinZ < 0 || pogled->MaxZ > 1 ||
      pogled->MinZ > pogled->MaxZ)
    return D3DERR_INVALIDCALL;
  m_Okno = *pogled;
  return D3D_OK;
}

HRESULT GlNaprava::GetViewport(D3DVIEWPORT9* pogled) {
  if (!pogled) return D3DERR_INVALIDCALL;
  *pogled = m_Okno;
  return D3D_OK;
}

HRESULT GlNaprava::SetMaterial(const D3DMATERIAL9* material) {
  if (!material) return D3DERR_INVALIDCALL;
  m_Material = *material;
  return D3D_OK;
}

HRESULT GlNaprava::GetMaterial(D3DMATERIAL9* material) {
  if (!material) return D3DERR_INVALIDCALL;
  *material = m_Material;
  return D3D_OK;
}

HRESULT GlNaprava::SetLight(DWORD indeks, const D3DLIGHT9* luc) {
  // Only point, spot and directional lights are accepted. A light set again at the same index
  // replaces the old one.
  if (!luc || luc->Type < D3DLIGHT_POINT || luc->Type > D3DLIGHT_DIRECTIONAL) return D3DERR_INVALIDCALL;
  m_mLuci[indeks] = *luc;
  return D3D_OK;
}

HRESULT GlNaprava::GetLight(DWORD indeks, D3DLIGHT9* luc) {
  auto it = m_mLuci.find(indeks);
  // An index never set or enabled has no light to return.
  if (!luc || it == m_mLuci.end()) return D3DERR_INVALIDCALL;
  *luc = it->second;
  return D3D_OK;
}

HRESULT GlNaprava::LightEnable(DWORD indeks, BOOL vkljuci) {
  // A light enabled before it was set is white, directional, along +z.
  if (!m_mLuci.count(indeks)) {
    D3DLIGHT9 privzeta;
    privzeta.Type = D3DLIGHT_DIRECTIONAL;
    privzeta.Diffuse = {1, 1, 1, 0};
    privzeta.Direction = {0, 0, 1};
    m_mLuci[indeks] = privzeta;
  }
  // Being switched on is kept apart from the light's data. Even switching off an unknown index
  // creates its default entry.
  if (vkljuci) {
    m_sVkljuceneLuci.insert(indeks);
  } else {
    m_sVkljuceneLuci.erase(indeks);
  }
  return D3D_OK;
}

HRESULT GlNaprava::GetLightEnable(DWORD indeks, BOOL* vkljucena) {
  // An unknown index fails rather than reporting off.
  if (!vkljucena || !m_mLuci.count(indeks)) return D3DERR_INVALIDCALL;
  *vkljucena = m_sVkljuceneLuci.count(indeks) ? TRUE : FALSE;
  return D3D_OK;
}

HRESULT GlNaprava::SetRenderState(D3DRENDERSTATETYPE stanje, DWORD vrednost) {
  // Values are only stored here. Uveljavi reads them at every draw.
  if (stanje >= m_aStanja.size()) return D3DERR_INVALIDCALL;
  m_aStanja[stanje] = vrednost;
  return D3D_OK;
}

HRESULT GlNaprava::GetRenderState(D3DRENDERSTATETYPE stanje, DWORD* vrednost) {
  if (!vrednost || stanje >= m_aStanja.size()) return D3DERR_INVALIDCALL;
  *vrednost = m_aStanja[stanje];
  return D3D_OK;
}

// Only textures made by this device are accepted, and null unbinds the stage.
HRESULT GlNaprava::SetTexture(DWORD stopnja, IDirect3DBaseTexture9* tekstura) {
  if (stopnja >= kStopenjTekstur) return D3DERR_INVALIDCALL;
  GlTekstura* nova = nullptr;
  if (tekstura) {
    for (GlTekstura* t : m_sTeksture) {
      if (static_cast<IDirect3DBaseTexture9*>(t) == tekstura) nova = t;
    }
    if (!nova) return D3DERR_INVALIDCALL;
    // The new texture gains its reference before the old one is released. Binding the texture
    // already bound therefore never drops it to zero.
    nova->AddRef();
  }
  if (m_aTeksture[stopnja]) m_aTeksture[stopnja]->Release();
  m_aTeksture[stopnja] = nova;
  return D3D_OK;
}

HRESULT GlNaprava::GetTexture(DWORD stopnja, IDirect3DBaseTexture9** tekstura) {
  if (!tekstura || stopnja >= kStopenjTekstur) return D3DERR_INVALIDCALL;
  *tekstura = m_aTeksture[stopnja];
  // The caller gets its own reference.
  if (*tekstura) (*tekstura)->AddRef();
  return D3D_OK;
}

HRESULT GlNaprava::SetTextureStageState(DWORD stopnja, D3DTEXTURESTAGESTATETYPE vrsta, DWORD vrednost) {
  if (stopnja >= kStopenjTekstur || vrsta >= m_aStopnje[0].size()) return D3DERR_INVALIDCALL;
  // Stage states take effect in UveljaviStopnje at draw time.
  m_aStopnje[stopnja][vrsta] = vrednost;
  return D3D_OK;
}

HRESULT GlNaprava::GetTextureStageState(DWORD stopnja, D3DTEXTURESTAGESTATETYPE vrsta, DWORD* vrednost) {
  if (!vrednost || stopnja >= kStopenjTekstur || vrsta >= m_aStopnje[0].size()) return D3DERR_INVALIDCALL;
  *vrednost = m_aStopnje[stopnja][vrsta];
  return D3D_OK;
}

HRESULT GlNaprava::SetSamplerState(DWORD vzorcevalnik, D3DSAMPLERSTATETYPE vrsta, DWORD vrednost) {
  if (vzorcevalnik >= kStopenjTekstur || vrsta >= m_aVzorcevalniki[0].size()) return D3DERR_INVALIDCALL;
  m_aVzorcevalniki[vzorcevalnik][vrsta] = vrednost;
  return D3D_OK;
}

HRESULT GlNaprava::GetSamplerState(DWORD vzorcevalnik, D3DSAMPLERSTATETYPE vrsta, DWORD* vrednost) {
  if (!vrednost || vzorcevalnik >= kStopenjTekstur || vrsta >= m_aVzorcevalniki[0].size())
    return D3DERR_INVALIDCALL;
  *vrednost = m_aVzorcevalniki[vzorcevalnik][vrsta];
  return D3D_OK;
}

HRESULT GlNaprava::SetFVF(DWORD fvf) {
  // A layout RazcleniFvf cannot parse is refused, and the previous FVF stays.
  if (!RazcleniFvf(fvf).veljaven) return D3DERR_INVALIDCALL;
  m_nFvf = fvf;
  return D3D_OK;
}

HRESULT GlNaprava::GetFVF(DWORD* fvf) {
  if (!fvf) return D3DERR_INVALIDCALL;
  *fvf = m_nFvf;
  return D3D_OK;
}

// ---- Device: drawing --------------------------------------------------------

HRESULT GlNaprava::PreveriRisanje(const RazporedVrha& razpored, UINT korak) const {
  // Drawing belongs inside a scene, in a layout that SetFVF gave.
  if (!m_bVSceni || !razpored.veljaven || korak < razpored.velikost) return D3DERR_INVALIDCALL;
  // Passing here leaves the count checks to each draw method.
  return D3D_OK;
}

// Draws straight from the caller's memory. GL reads the client arrays during glDrawArrays, so the
// memory only needs to live for this call.
HRESULT GlNaprava::DrawPrimitiveUP(D3DPRIMITIVETYPE vrsta, UINT primitivov, const void* vrhovi, UINT korak) {
  const RazporedVrha razpored = RazcleniFvf(m_nFvf);
  if (!vrhovi) return D3DERR_INVALIDCALL;
  if (const HRESULT hr = PreveriRisanje(razpored, korak); FAILED(hr)) return hr;
  const std::size_t n = VrhovPrimitivov(vrsta, primitivov);
  // Zero vertices, including a count VrhovPrimitivov rejects, fail. The upper cap keeps the count
  // inside GLsizei.
  if (n == 0 || n > 0x7FFFFFFF) return D3DERR_INVALIDCALL;
  // The validity checks run even when the canvas is hidden; only the drawing is skipped.
  if (!Pripravi()) return D3D_OK;
  Uveljavi(razpored, static_cast<const BYTE*>(vrhovi), korak);
  glDrawArrays(Primitiv(vrsta), 0, static_cast<GLsizei>(n));
  return D3D_OK;
}

HRESULT GlNaprava::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE vrsta, UINT najmanjsiVrh, UINT vrhov, UINT primitivov,
                                          const void* indeksi, D3DFORMAT oblikaIndeksov, const void* vrhovi,
                                          UINT korak) {
  const RazporedVrha razpored = RazcleniFvf(m_nFvf);
  if (!vrhovi || !indeksi || (oblikaIndeksov != D3DFMT_INDEX16 && oblikaIndeksov != D3DFMT_INDEX32))
    return D3DERR_INVALIDCALL;
  if (const HRESULT hr = PreveriRisanje(razpored, korak); FAILED(hr)) return hr;
  const std::size_t n = VrhovPrimitivov(vrsta, primitivov);
  if (n == 0 || n > 0x7FFFFFFF) return D3DERR_INVALIDCALL;
  // Every index must lie in the range the caller named: GL would read
  // whatever memory an index points at.
  const std::uint64_t konec = std::uint64_t{najmanjsiVrh} + vrhov;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t x = oblikaIndeksov == D3DFMT_INDEX16 ? static_cast<const std::uint16_t*>(indeksi)[i]
                                                             : static_cast<const std::uint32_t*>(indeksi)[i];
    if (x < najmanjsiVrh || x >= konec) return D3DERR_INVALIDCALL;
  }
  if (!Pripravi()) return D3D_OK;
  Uveljavi(razpored, static_cast<const BYTE*>(vrhovi), korak);
  glDrawElements(Primitiv(vrsta), static_cast<GLsizei>(n),
                 oblikaIndeksov == D3DFMT_INDEX16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, indeksi);
  return D3D_OK;
}

// Pushes every kept state into GL at each draw, with nothing cached. The order of Set calls
// therefore never matters, and GL state left by Clear is overwritten.
void GlNaprava::Uveljavi(const RazporedVrha& r, const BYTE* vrhovi, UINT korak) {
  const auto& s = m_aStanja;
  const auto visina = static_cast<GLint>(m_Parametri.BackBufferHeight);
  glViewport(static_cast<GLint>(m_Okno.X), visina - static_cast<GLint>(m_Okno.Y + m_Okno.Height),
             static_cast<GLsizei>(m_Okno.Width), static_cast<GLsizei>(m_Okno.Height));
  glDepthRange(m_Okno.MinZ, m_Okno.MaxZ);

  // Depth, blending, alpha test, culling, fill and shading.
  const bool globina = m_Parametri.EnableAutoDepthStencil && s[D3DRS_ZENABLE] != D3DZB_FALSE;
  Omogoci(GL_DEPTH_TEST, globina);
  glDepthMask(s[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  glDepthFunc(Primerjava(s[D3DRS_ZFUNC]));
  Omogoci(GL_BLEND, s[D3DRS_ALPHABLENDENABLE] != FALSE);
  glBlendFunc(Mesanje(s[D3DRS_SRCBLEND]), Mesanje(s[D3DRS_DESTBLEND]));
  glBlendEquation(s[D3DRS_BLENDOP] == D3DBLENDOP_SUBTRACT      ? GL_FUNC_SUBTRACT
                  : s[D3DRS_BLENDOP] == D3DBLENDOP_REVSUBTRACT ? GL_FUNC_REVERSE_SUBTRACT
                                                               : GL_FUNC_ADD);
  Omogoci(GL_ALPHA_TEST, s[D3DRS_ALPHATESTENABLE] != FALSE);
  // Only the low byte of ALPHAREF counts. 0x80 becomes 128/255 ≈ 0.502.
  glAlphaFunc(Primerjava(s[D3DRS_ALPHAFUNC]), static_cast<GLfloat>(s[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
  // Both count windings as seen on the screen: culling the
  // counter-clockwise faces keeps the clockwise ones as GL's front.
  if (s[D3DRS_CULLMODE] == D3DCULL_NONE) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    // D3DCULL_CCW culls counter-clockwise faces, so clockwise is made GL's front and the back is
    // culled. D3DCULL_CW does the reverse.
    glFrontFace(s[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);
  }
  glPolygonMode(GL_FRONT_AND_BACK, s[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                                   : s[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                            : GL_FILL);
  glShadeModel(s[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
  Omogoci(GL_DITHER, s[D3DRS_DITHERENABLE] != FALSE);
  glDisable(GL_FOG);  // fog is kept, not drawn
  Omogoci(GL_NORMALIZE, s[D3DRS_NORMALIZENORMALS] != FALSE);

  // Transforms and lights: the lights in world space, set while the
  // model-view holds the view alone.
  if (r.predtransformiran) {
    // Screen pixels, pixel centres on whole coordinates, depth [0, 1].
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Y is flipped so a vertex's y grows downward, and with near 0 and far −1 a vertex z of 0
    // lands at depth 0 and z of 1 at depth 1. The −0.5 edges put whole coordinates on pixel
    // centres.
    glOrtho(-0.5, static_cast<double>(m_Okno.Width) - 0.5, static_cast<double>(m_Okno.Height) - 0.5, -0.5, 0, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
  } else {
    glMatrixMode(GL_PROJECTION);
    const D3DMATRIX p = ProjekcijaZaGl(m_Projekcija);
    glLoadMatrixf(&p.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    // D3D's row-vector matrices read in memory as GL's column-major ones without a transpose.
    // Loading the view and then multiplying by the world applies the world first.
    glLoadMatrixf(&m_Pogled.m[0][0]);
    const bool osvetljeno = s[D3DRS_LIGHTING] != FALSE;
    Omogoci(GL_LIGHTING, osvetljeno);
    // Lights are placed while the model-view holds only the view, so GL transforms their positions
    // as world-space ones.
    if (osvetljeno) UveljaviLuci();
    glMultMatrixf(&m_Svet.m[0][0]);
  }

  // The material; specular only when enabled, added after texturing.
  float c[4];
  Barva(m_Material.Diffuse, c);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, c);
  Barva(m_Material.Ambient, c);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, c);
  Barva(m_Material.Emissive, c);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, c);
  const bool zrcalno = s[D3DRS_SPECULARENABLE] != FALSE;
  // With specular off, the material's specular is black, so lighting adds none.
  if (zrcalno) {
    Barva(m_Material.Specular, c);
  } else {
    c[0] = c[1] = c[2] = 0;
    c[3] = 1;
  }
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, c);
  // GL only accepts shininess in [0, 128].
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m_Material.Power, 0.0f, 128.0f));
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, zrcalno ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, s[D3DRS_LOCALVIEWER] ? GL_TRUE : GL_FALSE);
  Barva(s[D3DRS_AMBIENT], c);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
  // The vertex colour feeds the material where the states say so.
  const bool barvaVrha = r.barva >= 0 && s[D3DRS_COLORVERTEX];
  const bool razprsena = barvaVrha && s[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
  const bool okolna = barvaVrha && s[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
  if (razprsena || okolna) {
    glColorMaterial(GL_FRONT_AND_BACK, razprsena && okolna ? GL_AMBIENT_AND_DIFFUSE : razprsena ? GL_DIFFUSE : GL_AMBIENT);
    glEnable(GL_COLOR_MATERIAL);
  } else {
    glDisable(GL_COLOR_MATERIAL);
  }

  // The vertex arrays.
  glEnableClientState(GL_VERTEX_ARRAY);
  // Three floats at the layout's position offset, with the caller's stride.
  glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(korak), vrhovi + r.polozaj);
  if (r.normala >= 0) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, static_cast<GLsizei>(korak), vrhovi + r.normala);
  } else {
    glDisableClientState(GL_NORMAL_ARRAY);
    // Without normals, a zero normal is used for every vertex.
    glNormal3f(0, 0, 0);
  }
  if (r.barva >= 0) {
    // D3DCOLOR lies in memory as blue, green, red, alpha.
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(korak), vrhovi + r.barva);
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    // Without a vertex colour, the vertices are white.
    glColor4f(1, 1, 1, 1);
  }
  UveljaviStopnje(r, vrhovi, korak);
}

// Gives each enabled light, in the set's order, the next GL light, up to kLuciGl of them; further
// enabled lights are not drawn. The GL lights left over are switched off so lights from an earlier
// draw do not remain.
void GlNaprava::UveljaviLuci() {
  int gl = 0;
  for (DWORD indeks : m_sVkljuceneLuci) {
    if (gl >= static_cast<int>(kLuciGl)) break;
    // The entry exists, since LightEnable creates one for every index it enables.
    const D3DLIGHT9& luc = m_mLuci[indeks];
    const GLenum l = GL_LIGHT0 + static_cast<GLenum>(gl++);
    const LucGl g = PreslikajLuc(luc);
    float c[4];
    Barva(luc.Diffuse, c);
    glLightfv(l, GL_DIFFUSE, c);
    Barva(luc.Specular, c);
    glLightfv(l, GL_SPECULAR, c);
    Barva(luc.Ambient, c);
    glLightfv(l, GL_AMBIENT, c);
    glLightfv(l, GL_POSITION, g.polozaj);
    glLightfv(l, GL_SPOT_DIRECTION, g.smer);
    glLightf(l, GL_SPOT_CUTOFF, g.rez);
    glLightf(l, GL_SPOT_EXPONENT, g.eksponent);
    glLightf(l, GL_CONSTANT_ATTENUATION, g.slabljenje[0]);
    glLightf(l, GL_LINEAR_ATTENUATION, g.slabljenje[1]);
    glLightf(l, GL_QUADRATIC_ATTENUATION, g.slabljenje[2]);
    glEnable(l);
  }
  for (; gl < static_cast<int>(kLuciGl); ++gl) glDisable(GL_LIGHT0 + static_cast<GLenum>(gl));
}

void GlNaprava::UveljaviStopnje(const RazporedVrha& r, const BYTE* vrhovi, UINT korak) {
  bool konec = false;
  for (DWORD i = 0; i < kStopenjTekstur; ++i) {
    const auto& st = m_aStopnje[i];
    // Both the server and the client unit are selected: the first for the texture and combiner,
    // the second for the coordinate array.
    glActiveTexture(GL_TEXTURE0 + i);
    glClientActiveTexture(GL_TEXTURE0 + i);
    // A disabled stage ends the cascade, here and for every later one.
    konec = konec || st[D3DTSS_COLOROP] == D3DTOP_DISABLE;
    if (konec) {
      glDisable(GL_TEXTURE_2D);
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      continue;
    }
    GlTekstura* t = m_aTeksture[i];
    if (t) {
      // Filter and wrap parameters below are set on the bound texture object, which is the white
      // one when the stage has none.
      t->Povezi();
    } else {
      // GL skips a unit without a texture; a white texel keeps the
      // combiner working (and reads as white where the stage asks for it).
      glBindTexture(GL_TEXTURE_2D, m_nBela);
    }
    glEnable(GL_TEXTURE_2D);
    const auto& v = m_aVzorcevalniki[i];
    // Only D3DTEXF_LINEAR gives linear filtering. Point, anisotropic and any other filter sample
    // the nearest texel.
    const bool linearno = v[D3DSAMP_MINFILTER] == D3DTEXF_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linearno ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, v[D3DSAMP_MAGFILTER] == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Naslov(v[D3DSAMP_ADDRESSU]));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Naslov(v[D3DSAMP_ADDRESSV]));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    float faktor[4];
    // Every enabled stage gets TEXTUREFACTOR as its constant colour for D3DTA_TFACTOR.
    Barva(m_aStanja[D3DRS_TEXTUREFACTOR], faktor);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, faktor);
    Zdruzevalnik(st[D3DTSS_COLOROP], st[D3DTSS_COLORARG1], st[D3DTSS_COLORARG2], false);
    Zdruzevalnik(st[D3DTSS_ALPHAOP], st[D3DTSS_ALPHAARG1], st[D3DTSS_ALPHAARG2], true);
    // The stage's coordinates: the set its index names, (0, 0) when the
    // vertex has no such set.
    const int set = static_cast<int>(st[D3DTSS_TEXCOORDINDEX] & 0xFFFF);
    if (set < r.teksturnihSetov) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(korak), vrhovi + r.tekstura[set]);
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
      // The stage reads (0, 0) when the vertex has no such set.
      glMultiTexCoord2f(GL_TEXTURE0 + i, 0, 0);
    }
  }
  // Unit 0 is left active for any later GL texture call.
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);
}

}  // namespace glava
