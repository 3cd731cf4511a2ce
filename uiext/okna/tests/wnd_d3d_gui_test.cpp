// The 3D window base on a display (under Xvfb): with the recording device,
// the creation chain and its failures, the set-up on every resize, the
// zero-size rule, the aspect with the client edge, the paint and the
// release; the font drawn by the toolkit; and with the GL library, the
// clear colour and the culling read back from the screen, and the canvas's
// mouse events reaching the window. The same program runs on a display
// without GLX, where the GL cases check that creation fails cleanly.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "uiext/app_base.h"
#include "uiext/glava/d3dx9.h"
#include "uiext/glava/recording_device.h"
#include "uiext/okna/wnd_d3d.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class TestnoOkno : public CWndD3D {
 public:
  std::function<void(IDirect3DDevice9*)> m_fRisi;
  int m_nIzrisov = 0;
  HRESULT Izrisi() override {
    ++m_nIzrisov;
    if (m_fRisi) m_fRisi(m_pD3DDevice);
    return 0;
  }
};

// Runs the toolkit until the condition holds or about two seconds passed.
bool Pocakaj(const std::function<bool()>& pogoj) {
  for (int i = 0; i < 200; ++i) {
    if (pogoj()) return true;
    wxYield();
    wxMilliSleep(10);
  }
  return pogoj();
}

class OknoD3D : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pApp = std::make_unique<CWinAppEx>(u"OknoD3D");
    m_pOkvir = new wxFrame(nullptr, wxID_ANY, "3D", wxPoint(40, 40), wxSize(420, 340));
    m_pOkvir->Show();
    ASSERT_TRUE(Pocakaj([&] { return m_pOkvir->IsShownOnScreen(); }));
  }
  void TearDown() override {
    m_pOkno.reset();
    m_pOkvir->Destroy();
    wxYield();
    ZapisniD3D::Namesti(nullptr);
    m_pApp.reset();
  }
  // The window's entry is the recording object's.
  void Zapisovalno(ZapisniD3D& d3d) {
    ZapisniD3D::Namesti(&d3d);
    m_pApp->m_pfnDirect3DCreate9 = reinterpret_cast<void*>(&ZapisniD3D::Direct3DCreate9);
  }
  BOOL Ustvari(wxSize velikost = wxSize(300, 200)) {
    m_pOkno = std::make_unique<TestnoOkno>();
    return m_pOkno->Create(m_pOkvir, wxPoint(10, 10), velikost);
  }

  std::unique_ptr<CWinAppEx> m_pApp;
  wxFrame* m_pOkvir = nullptr;
  // Outlives the window, whose objects it holds.
  ZapisniD3D m_D3D;
  std::unique_ptr<TestnoOkno> m_pOkno;
};

// ---- With the recording device ---------------------------------------------

TEST_F(OknoD3D, CreationFailsAtEachStepAndReleasesWhatItMade) {
  struct Primer {
    const char* ime;
    bool vstop;            // the application has the entry
    const char* odpoved;   // the call that fails, or ""
    UINT adapterjev;
    int sprostitev3D;      // times the 3D object was released to zero
  } primeri[] = {
      {"no entry", false, "", 1, 0},
      {"the entry gives none", true, "Direct3DCreate9", 1, 0},
      {"no adapter", true, "", 0, 1},
      {"no display mode", true, "GetAdapterDisplayMode", 1, 1},
      {"no capabilities", true, "GetDeviceCaps", 1, 1},
      {"no device", true, "CreateDevice", 1, 1},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    ZapisniD3D d3d;
    d3d.m_nAdapterjev = p.adapterjev;
    if (*p.odpoved) d3d.m_Zapisnik.Odpovej({p.odpoved});
    Zapisovalno(d3d);
    if (!p.vstop) m_pApp->m_pfnDirect3DCreate9 = nullptr;
    EXPECT_FALSE(Ustvari());
    EXPECT_EQ(m_pOkno->Okno(), nullptr);
    EXPECT_EQ(m_pOkno->m_pD3D, nullptr);
    EXPECT_EQ(m_pOkno->m_pD3DDevice, nullptr);
    EXPECT_EQ(d3d.m_Stevec.sprostitve, p.sprostitev3D);
    EXPECT_EQ(d3d.m_Stevec.reference, 0u);
    EXPECT_EQ(d3d.m_Stevec.prevec, 0);
    EXPECT_EQ(d3d.Naprava(), nullptr);
    EXPECT_TRUE(d3d.m_Zapisnik.Klici("Reset").empty());
    m_pOkno.reset();
  }
}

TEST_F(OknoD3D, CreationAsksInOrderAndTheDeviceTakesTheClientSizeAtOnce) {
  struct Primer {
    bool d16;
    DWORD obdelavaVrhov;
    DWORD obnasanje;
    std::int64_t globina;
  } primeri[] = {{true, 0x18, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DFMT_D16},
                 {false, 0x18, D3DCREATE_HARDWARE_VERTEXPROCESSING, 0},
                 {true, 0, D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DFMT_D16}};
  for (const Primer& p : primeri) {
    ZapisniD3D d3d;
    d3d.m_bD16 = p.d16;
    d3d.m_Zmoznosti.VertexProcessingCaps = p.obdelavaVrhov;
    Zapisovalno(d3d);
    ASSERT_TRUE(Ustvari());
    const auto& k = d3d.m_Zapisnik.m_aKlici;
    ASSERT_GE(k.size(), 7u);
    const std::vector<ZapisanKlic> zacetek(k.begin(), k.begin() + 7);
    const std::vector<ZapisanKlic> pricakovano = {
        {"Direct3DCreate9", {32}},
        {"GetAdapterCount", {}},
        {"GetAdapterDisplayMode", {0}},
        {"GetDeviceCaps", {0, D3DDEVTYPE_HAL}},
        {"CheckDeviceFormat", {0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16}},
        {"CreateDevice", {0, D3DDEVTYPE_HAL, p.obnasanje, 16, 16, p.globina}},
        {"Reset", {m_pOkno->GetClientRect().Sirina(), m_pOkno->GetClientRect().Visina()}}};
    EXPECT_EQ(zacetek, pricakovano);
    const D3DPRESENT_PARAMETERS& pp = d3d.Naprava()->m_Parametri;
    EXPECT_EQ(pp.hDeviceWindow, m_pOkno->GetSafeHwnd());
    EXPECT_EQ(pp.Windowed, TRUE);
    EXPECT_EQ(pp.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(pp.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(pp.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(pp.EnableAutoDepthStencil, p.d16 ? TRUE : FALSE);
    m_pOkno.reset();
    EXPECT_EQ(d3d.Naprava()->m_Stevec.sprostitve, 1);
    EXPECT_EQ(d3d.m_Stevec.sprostitve, 1);
  }
}

// The set-up after a reset to w x h, in its order.
std::vector<ZapisanKlic> PostavitevPoVelikosti(std::int64_t w, std::int64_t h) {
  return {{"Reset", {w, h}},
          {"SetRenderState", {D3DRS_ALPHABLENDENABLE, TRUE}},
          {"SetRenderState", {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}},
          {"SetRenderState", {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}},
          {"SetRenderState", {D3DRS_SPECULARENABLE, TRUE}},
          {"SetRenderState", {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL}},
          {"SetRenderState", {D3DRS_LIGHTING, TRUE}},
          {"SetRenderState", {D3DRS_DITHERENABLE, TRUE}},
          {"SetLight", {0, D3DLIGHT_DIRECTIONAL}},
          {"LightEnable", {0, TRUE}},
          {"SetRenderState", {D3DRS_AMBIENT, 0xFF7F7F7F}},
          {"SetTransform", {D3DTS_VIEW}},
          {"SetTransform", {D3DTS_WORLD}},
          {"SetTransform", {D3DTS_PROJECTION}}};
}

TEST_F(OknoD3D, EveryResizeResetsAndSetsUpInOrder) {
  ZapisniD3D& d3d = m_D3D;
  Zapisovalno(d3d);
  ASSERT_TRUE(Ustvari());
  ZapisnaNaprava* n = d3d.Naprava();
  d3d.m_Zapisnik.Pocisti();
  m_pOkno->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_EQ(d3d.m_Zapisnik.m_aKlici, PostavitevPoVelikosti(300, 200));
  // The toolkit's resize comes the same way, with the new client size; a
  // failed reset does not stop the set-up.
  d3d.m_Zapisnik.Pocisti();
  d3d.m_Zapisnik.Odpovej({"Reset", {}, 0, 1, D3DERR_DEVICELOST});
  m_pOkno->Okno()->SetSize(250, 150);
  ASSERT_TRUE(Pocakaj([&] { return !d3d.m_Zapisnik.Klici("Reset").empty(); }));
  const plat::okna::Pravokotnik r = m_pOkno->GetClientRect();
  EXPECT_EQ(d3d.m_Zapisnik.m_aKlici, PostavitevPoVelikosti(r.Sirina(), r.Visina()));
  EXPECT_EQ(d3d.m_Zapisnik.Odpovedi().size(), 1u);

  // The default light: white, along (0.3, -0.3, 0.3) normalised.
  D3DLIGHT9 luc;
  ASSERT_EQ(n->GetLight(0, &luc), D3D_OK);
  EXPECT_EQ(luc.Diffuse, (D3DCOLORVALUE{1, 1, 1, 1}));
  EXPECT_EQ(luc.Ambient, (D3DCOLORVALUE{0, 0, 0, 0}));
  EXPECT_NEAR(luc.Direction.x, 0.57735f, 1e-5f);
  EXPECT_NEAR(luc.Direction.y, -0.57735f, 1e-5f);
  D3DMATRIX svet;
  n->GetTransform(D3DTS_WORLD, &svet);
  EXPECT_EQ(svet.m[0][0], 1);
  EXPECT_EQ(svet.m[3][3], 1);
}

TEST_F(OknoD3D, ZeroSizeSetsOnlyTheProjection) {
  ZapisniD3D& d3d = m_D3D;
  Zapisovalno(d3d);
  ASSERT_TRUE(Ustvari());
  for (LPARAM velikost : {MAKELPARAM(0, 120), MAKELPARAM(120, 0), MAKELPARAM(0, 0)}) {
    d3d.m_Zapisnik.Pocisti();
    m_pOkno->SendMessage(WM_SIZE, SIZE_RESTORED, velikost);
    EXPECT_EQ(d3d.m_Zapisnik.m_aKlici, (std::vector<ZapisanKlic>{{"SetTransform", {D3DTS_PROJECTION}}}));
  }
}

TEST_F(OknoD3D, AspectCountsTheClientEdge) {
  ZapisniD3D& d3d = m_D3D;
  Zapisovalno(d3d);
  ASSERT_TRUE(Ustvari(wxSize(300, 150)));
  const plat::okna::Pravokotnik okno = m_pOkno->GetWindowRect(), odjemalec = m_pOkno->GetClientRect();
  const int rob = (okno.Sirina() - odjemalec.Sirina()) / 2;
  ASSERT_GT(rob, 0) << "the window has no sunken edge";
  EXPECT_EQ(okno.Visina() - odjemalec.Visina(), 2 * rob);
  D3DMATRIX p;
  d3d.Naprava()->GetTransform(D3DTS_PROJECTION, &p);
  const float razmerje = p.m[1][1] / p.m[0][0];
  const float pricakovano = static_cast<float>(odjemalec.Sirina() + 2 * rob) /
                            static_cast<float>(odjemalec.Visina() + 2 * rob);
  EXPECT_NEAR(razmerje, pricakovano, 1e-5f);
  EXPECT_GT(std::abs(razmerje - static_cast<float>(odjemalec.Sirina()) / static_cast<float>(odjemalec.Visina())),
            1e-3f);
  // The member keeps what was set.
  EXPECT_EQ(m_pOkno->m_matProjekcija.m[0][0], p.m[0][0]);
  EXPECT_NEAR(p.m[1][1], 2.4142136f, 1e-5f);  // cot of half the field of view
}

// The toolkit's messages while the test runs, kept instead of printed.
class ZapisDnevnika : public wxLog {
 public:
  ZapisDnevnika() : m_pPrej(wxLog::SetActiveTarget(this)), m_nRaven(wxLog::GetLogLevel()) {
    wxLog::SetLogLevel(wxLOG_Trace);
  }
  ~ZapisDnevnika() override {
    wxLog::SetActiveTarget(m_pPrej);
    wxLog::SetLogLevel(m_nRaven);
  }
  std::vector<std::string> sporocila;

 protected:
  void DoLogTextAtLevel(wxLogLevel, const wxString& besedilo) override { sporocila.push_back(besedilo.utf8_string()); }

 private:
  wxLog* m_pPrej;
  wxLogLevel m_nRaven;
};

// Made and sized in a frame not yet shown, as the reader's panes are: the
// aspect needs the window's size only, so nothing asks the screen where a
// window of a hidden frame is (the toolkit would say it cannot tell).
TEST_F(OknoD3D, SizedInAHiddenFrameItAsksNothingOfTheScreen) {
  Zapisovalno(m_D3D);
  auto* stars = new wxFrame(nullptr, wxID_ANY, "hidden", wxPoint(500, 300), wxSize(300, 200));
  {
    ZapisDnevnika dnevnik;
    m_pOkno = std::make_unique<TestnoOkno>();
    ASSERT_TRUE(m_pOkno->Create(stars, wxPoint(0, 0), wxSize(200, 100)));
    m_pOkno->Okno()->SetSize(240, 120);
    D3DMATRIX p;
    m_D3D.Naprava()->GetTransform(D3DTS_PROJECTION, &p);
    const wxSize velikost = m_pOkno->Okno()->GetSize();
    EXPECT_NEAR(p.m[1][1] / p.m[0][0], static_cast<float>(velikost.x) / static_cast<float>(velikost.y), 1e-5f);
    for (const std::string& s : dnevnik.sporocila) ADD_FAILURE() << "the toolkit said: " << s;
  }
  m_pOkno.reset();
  stars->Destroy();
}

TEST_F(OknoD3D, PaintClearsDrawsAndPresents) {
  ZapisniD3D& d3d = m_D3D;
  Zapisovalno(d3d);
  ASSERT_TRUE(Ustvari());
  m_pOkno->m_fRisi = [](IDirect3DDevice9* n) {
    n->BeginScene();
    n->EndScene();
  };
  d3d.m_Zapisnik.Pocisti();
  m_pOkno->SendMessage(WM_PAINT);
  const std::vector<ZapisanKlic> pricakovano = {
      {"Clear", {0, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF19333F, 0xFFFFFFFF}},
      {"BeginScene", {}},
      {"EndScene", {}},
      {"Present", {}}};
  EXPECT_EQ(d3d.m_Zapisnik.m_aKlici, pricakovano);
  // A changed clear colour is the next frame's; erasing draws nothing.
  m_pOkno->m_barvaBrisanja = 0xFFBFBFBF;
  d3d.m_Zapisnik.Pocisti();
  EXPECT_EQ(m_pOkno->SendMessage(WM_ERASEBKGND), LRESULT{TRUE});
  m_pOkno->SendMessage(WM_PAINT);
  EXPECT_EQ(d3d.m_Zapisnik.Klici("Clear")[0].argumenti[2], 0xFFBFBFBF);
}

TEST_F(OknoD3D, DestroyingReleasesBothOnce) {
  for (bool sStarsem : {false, true}) {
    SCOPED_TRACE(sStarsem ? "destroyed with its parent" : "destroyed itself");
    ZapisniD3D d3d;
    Zapisovalno(d3d);
    wxFrame* stars = m_pOkvir;
    if (sStarsem) {
      stars = new wxFrame(nullptr, wxID_ANY, "parent");
      stars->Show();
    }
    m_pOkno = std::make_unique<TestnoOkno>();
    ASSERT_TRUE(m_pOkno->Create(stars, wxPoint(0, 0), wxSize(100, 80)));
    if (sStarsem) {
      delete stars;
    } else {
      m_pOkno->DestroyWindow();
    }
    EXPECT_EQ(m_pOkno->m_pD3DDevice, nullptr);
    EXPECT_EQ(m_pOkno->m_pD3D, nullptr);
    EXPECT_EQ(d3d.Naprava()->m_Stevec.sprostitve, 1);
    EXPECT_EQ(d3d.m_Stevec.sprostitve, 1);
    m_pOkno.reset();
    EXPECT_EQ(d3d.Naprava()->m_Stevec.prevec, 0);
    EXPECT_EQ(d3d.m_Stevec.prevec, 0);
  }
}

TEST_F(OknoD3D, FontMeasuresAndDrawsAnAlphaTexture) {
  ZapisniD3D& d3d = m_D3D;
  Zapisovalno(d3d);
  ASSERT_TRUE(Ustvari());
  IDirect3DDevice9* n = m_pOkno->m_pD3DDevice;
  D3DXFONT_DESCW opis;
  opis.Height = 24;
  opis.CharSet = EASTEUROPE_CHARSET;
  std::copy_n(u"Arial", 6, opis.FaceName);
  ID3DXFont* pisava = nullptr;
  ASSERT_EQ(D3DXCreateFontIndirectW(n, &opis, &pisava), D3D_OK);
  D3DXFONT_DESCW nazaj;
  pisava->GetDescW(&nazaj);
  EXPECT_EQ(std::u16string(nazaj.FaceName), u"Arial");
  RECT r{};
  const INT visina = pisava->DrawTextW(nullptr, u"Kelvo Lyrovec", -1, &r, DT_CALCRECT, 0xFFFFFFFF);
  EXPECT_GE(visina, 18);
  EXPECT_LE(visina, 30);
  EXPECT_EQ(r.bottom, visina);
  EXPECT_GT(r.right, 6 * visina / 2);
  RECT prazen{5, 5, 5, 5};
  EXPECT_EQ(pisava->DrawTextW(nullptr, u"", -1, &prazen, DT_CALCRECT, 0), 0);

  ID3DXSprite* sprite = nullptr;
  ASSERT_EQ(D3DXCreateSprite(n, &sprite), D3D_OK);
  n->BeginScene();
  sprite->Begin(0);
  RECT kam{0, 100, 300, 130};
  EXPECT_EQ(pisava->DrawTextW(sprite, u"Kelvo Lyrovec", -1, &kam, DT_CENTER, 0xFFFFFFFF), visina);
  sprite->End();
  n->EndScene();
  // The text's texture: white, its alpha the letters.
  const ZapisnaTekstura* t = d3d.Naprava()->Tekstura(-1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_nSirina, static_cast<UINT>(r.right));
  int polnih = 0, praznih = 0;
  for (std::size_t i = 0; i < t->m_aPiksli.size(); i += 4) {
    EXPECT_EQ(t->m_aPiksli[i], 0xFF);
    polnih += t->m_aPiksli[i + 3] == 0xFF;
    praznih += t->m_aPiksli[i + 3] == 0;
  }
  EXPECT_GT(polnih, 50);
  EXPECT_GT(praznih, polnih);
  sprite->Release();
  pisava->Release();
  EXPECT_EQ(d3d.Naprava()->ZiveTeksture(), 0);

  // A font the device refuses is not made.
  d3d.m_Zapisnik.Odpovej({"D3DXCreateFontIndirectW"});
  EXPECT_EQ(D3DXCreateFontIndirectW(n, &opis, &pisava), E_FAIL);
  EXPECT_EQ(pisava, nullptr);
}

// ---- With the GL library ------------------------------------------------------

// What the screen shows of a window's client area, read from the X
// server (the toolkit's screen context can give an older picture of a GL
// window); 0xRRGGBB at (x, y) of the rectangle.
struct Zaslon {
  int sirina = 0, visina = 0;
  std::vector<unsigned> piksli;
  unsigned operator()(int x, int y) const { return piksli[static_cast<std::size_t>(y) * sirina + x]; }
};
Zaslon Preberi(wxWindow* okno, wxRect r) {
  Display* d = wxGetX11Display();
  XSync(d, False);
  const wxPoint p = okno->ClientToScreen(r.GetTopLeft());
  Zaslon z;
  XImage* slika = XGetImage(d, DefaultRootWindow(d), p.x, p.y, static_cast<unsigned>(r.width),
                            static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
  if (!slika) return z;
  z.sirina = r.width;
  z.visina = r.height;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) z.piksli.push_back(static_cast<unsigned>(XGetPixel(slika, x, y)) & 0xFFFFFF);
  XDestroyImage(slika);
  return z;
}

unsigned Piksel(wxWindow* okno, int x, int y) {
  const Zaslon z = Preberi(okno, wxRect(x, y, 1, 1));
  return z.piksli.empty() ? 0xFFFFFFFFu : z(0, 0);
}

// The client area into build/screens, for a person to look at.
void Posnemi(wxWindow* okno, const std::string& ime) {
  const Zaslon z = Preberi(okno, wxRect(wxPoint(0, 0), okno->GetClientSize()));
  if (z.piksli.empty()) return;
  wxImage slika(z.sirina, z.visina);
  for (int y = 0; y < z.visina; ++y)
    for (int x = 0; x < z.sirina; ++x) {
      const unsigned c = z(x, y);
      slika.SetRGB(x, y, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
  const std::filesystem::path mapa(LYR_SCREENS_DIR);
  std::filesystem::create_directories(mapa);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  slika.SaveFile(wxString::FromUTF8((mapa / ime).string()), wxBITMAP_TYPE_PNG);
}

class OknoGl : public OknoD3D {
 protected:
  void SetUp() override {
    OknoD3D::SetUp();
    // The application base bound the library beside the program by name.
    ASSERT_NE(m_pApp->m_hD3D9, nullptr);
    ASSERT_NE(m_pApp->m_pfnDirect3DCreate9, nullptr);
    const auto vstop = reinterpret_cast<Direct3DCreate9Vstop>(m_pApp->m_pfnDirect3DCreate9);
    EXPECT_EQ(vstop(D3D_SDK_VERSION - 1), nullptr);
    IDirect3D9* d3d = vstop(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    m_bGlx = d3d->GetAdapterCount() == 1;
    d3d->Release();
  }
  // Shown, sized and painted once.
  void UstvariPrikazano() {
    ASSERT_TRUE(Ustvari(wxSize(320, 240)));
    wxWindow* platno = m_pOkno->Okno()->GetChildren().empty() ? nullptr : m_pOkno->Okno()->GetChildren()[0];
    ASSERT_NE(platno, nullptr);
    ASSERT_TRUE(Pocakaj([&] { return platno->IsShownOnScreen(); }));
    m_pOkno->SendMessage(WM_PAINT);
    ASSERT_TRUE(Pocakaj([&] { return m_pOkno->m_nIzrisov > 0; }));
    for (int i = 0; i < 5; ++i) wxYield();
    m_pOkno->SendMessage(WM_PAINT);
    wxYield();
  }

  bool m_bGlx = false;
};

TEST_F(OknoGl, WithoutGlxTheWindowIsNotCreated) {
  if (m_bGlx) GTEST_SKIP() << "the display has GLX";
  EXPECT_FALSE(Ustvari());
  EXPECT_EQ(m_pOkno->Okno(), nullptr);
  EXPECT_EQ(m_pOkno->m_pD3D, nullptr);
}

TEST_F(OknoGl, ClosingTheParentTakesTheCanvasAndTheDevice) {
  if (!m_bGlx) GTEST_SKIP() << "the display has no GLX";
  auto* stars = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(500, 40), wxSize(200, 160));
  stars->Show();
  m_pOkno = std::make_unique<TestnoOkno>();
  ASSERT_TRUE(m_pOkno->Create(stars, wxPoint(0, 0), wxSize(150, 100)));
  wxWindow* platno = m_pOkno->Okno()->GetChildren()[0];
  ASSERT_TRUE(Pocakaj([&] { return platno->IsShownOnScreen(); }));
  m_pOkno->SendMessage(WM_PAINT);
  delete stars;
  EXPECT_EQ(m_pOkno->Okno(), nullptr);
  EXPECT_EQ(m_pOkno->m_pD3DDevice, nullptr);
  EXPECT_EQ(m_pOkno->m_pD3D, nullptr);
}

// The canvas covers the window: Invalidate refreshes the canvas alone and
// renders once. (A refresh of the window itself would reach the canvas
// twice through the toolkit, and render a third time under it before the
// window's own paint learnt to render nothing when covered.)
TEST_F(OknoGl, UnderTheCanvasEachRefreshRendersOnce) {
  if (!m_bGlx) GTEST_SKIP() << "the display has no GLX";
  UstvariPrikazano();
  wxWindow* platno = m_pOkno->Okno()->GetChildren()[0];
  ASSERT_EQ(m_pOkno->Povrsina(), platno);
  struct Primer {
    const char* ime;
    std::function<void()> osvezi;
  };
  const Primer primeri[] = {
      {"Invalidate", [&] { m_pOkno->Invalidate(); }},
      {"the canvas's refresh", [&] { platno->Refresh(false); }},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    for (int i = 0; i < 10; ++i) wxYield();
    const int prej = m_pOkno->m_nIzrisov;
    const long prikazov = m_pOkno->m_nPrikazov;
    p.osvezi();
    ASSERT_TRUE(Pocakaj([&] { return m_pOkno->m_nIzrisov > prej; }));
    for (int i = 0; i < 20; ++i) {
      wxYield();
      wxMilliSleep(5);
    }
    EXPECT_EQ(m_pOkno->m_nIzrisov, prej + 1);
    EXPECT_EQ(m_pOkno->m_nPrikazov, prikazov + 1);
  }
}

TEST_F(OknoGl, CreatedHiddenItDrawsOnceShown) {
  if (!m_bGlx) GTEST_SKIP() << "the display has no GLX";
  // As the reader's frame makes its panes before it is shown: the device
  // keeps its states until the canvas is on the screen.
  auto* stars = new wxFrame(nullptr, wxID_ANY, "hidden", wxPoint(500, 300), wxSize(200, 160));
  m_pOkno = std::make_unique<TestnoOkno>();
  ASSERT_TRUE(m_pOkno->Create(stars, wxPoint(0, 0), wxSize(150, 100)));
  m_pOkno->m_barvaBrisanja = 0xFF336699;
  m_pOkno->SendMessage(WM_PAINT);
  EXPECT_EQ(m_pOkno->m_nIzrisov, 1);
  stars->Show();
  wxWindow* platno = m_pOkno->Okno()->GetChildren()[0];
  ASSERT_TRUE(Pocakaj([&] { return platno->IsShownOnScreen(); }));
  m_pOkno->SendMessage(WM_PAINT);
  wxYield();
  EXPECT_EQ(Piksel(m_pOkno->Okno(), 40, 30), 0x336699u);
  m_pOkno.reset();
  stars->Destroy();
}

TEST_F(OknoGl, ClearColourOnTheScreen) {
  if (!m_bGlx) GTEST_SKIP() << "the display has no GLX";
  UstvariPrikazano();
  const plat::okna::Pravokotnik r = m_pOkno->GetClientRect();
  Posnemi(m_pOkno->Okno(), "glava-clear.png");
  for (auto [x, y] : {std::pair{r.Sirina() / 2, r.Visina() / 2}, std::pair{1, 1}, std::pair{r.Sirina() - 2, r.Visina() - 2}})
    EXPECT_EQ(Piksel(m_pOkno->Okno(), x, y), 0x19333Fu) << x << ", " << y;
  // A changed clear colour shows at the next paint.
  m_pOkno->m_barvaBrisanja = 0xFFBFBFBF;
  m_pOkno->SendMessage(WM_PAINT);
  wxYield();
  EXPECT_EQ(Piksel(m_pOkno->Okno(), r.Sirina() / 2, r.Visina() / 2), 0xBFBFBFu);
}

struct VrhBarve {
  float x, y, z;
  D3DCOLOR barva;
};

TEST_F(OknoGl, OnlyTheClockwiseTriangleIsDrawn) {
  if (!m_bGlx) GTEST_SKIP() << "the display has no GLX";
  // In the base's view (the eye at z = -1 towards the origin, x right, y
  // up): on the left a red triangle running clockwise on the screen, on
  // the right a green one running counter-clockwise.
  static const VrhBarve kVrhovi[6] = {
      {-0.3f, -0.1f, 0, 0xFFFF0000}, {-0.2f, 0.1f, 0, 0xFFFF0000}, {-0.1f, -0.1f, 0, 0xFFFF0000},
      {0.1f, -0.1f, 0, 0xFF00FF00},  {0.3f, -0.1f, 0, 0xFF00FF00}, {0.2f, 0.1f, 0, 0xFF00FF00},
  };
  ASSERT_TRUE(Ustvari(wxSize(320, 240)));
  m_pOkno->m_fRisi = [](IDirect3DDevice9* n) {
    ASSERT_EQ(n->BeginScene(), D3D_OK);
    n->SetRenderState(D3DRS_LIGHTING, FALSE);
    n->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    EXPECT_EQ(n->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, kVrhovi, sizeof(VrhBarve)), D3D_OK);
    n->EndScene();
  };
  wxWindow* platno = m_pOkno->Okno()->GetChildren()[0];
  ASSERT_TRUE(Pocakaj([&] { return platno->IsShownOnScreen(); }));
  for (int i = 0; i < 3; ++i) {
    m_pOkno->SendMessage(WM_PAINT);
    wxYield();
  }
  Posnemi(m_pOkno->Okno(), "glava-culling.png");
  // Where the centroids fall, through the device's own transforms.
  D3DXMATRIX pogled, projekcija, oboje;
  m_pOkno->m_pD3DDevice->GetTransform(D3DTS_VIEW, &pogled);
  m_pOkno->m_pD3DDevice->GetTransform(D3DTS_PROJECTION, &projekcija);
  D3DXMatrixMultiply(&oboje, &pogled, &projekcija);
  const plat::okna::Pravokotnik r = m_pOkno->GetClientRect();
  const auto naZaslonu = [&](float x, float y) {
    const D3DXVECTOR3 v(x, y, 0);
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &v, &oboje);
    return std::pair{static_cast<int>((p.x + 1) / 2 * static_cast<float>(r.Sirina())),
                     static_cast<int>((1 - p.y) / 2 * static_cast<float>(r.Visina()))};
  };
  const auto [lx, ly] = naZaslonu(-0.2f, -0.0333f);
  const auto [dx, dy] = naZaslonu(0.2f, -0.0333f);
  EXPECT_EQ(Piksel(m_pOkno->Okno(), lx, ly), 0xFF0000u);
  EXPECT_EQ(Piksel(m_pOkno->Okno(), dx, dy), 0x19333Fu);
}

// A texture of one colour (0xAARRGGBB) on the left half and another on
// the right.
IDirect3DTexture9* Tekstura(IDirect3DDevice9* n, D3DCOLOR levo, D3DCOLOR desno) {
  IDirect3DTexture9* t = nullptr;
  EXPECT_EQ(n->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
  D3DLOCKED_RECT z;
  EXPECT_EQ(t->LockRect(0, &z, nullptr, 0), D3D_OK);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      reinterpret_cast<D3DCOLOR*>(static_cast<BYTE*>(z.pBits) + y * z.Pitch)[x] = x < 4 ? levo : desno;
  t->UnlockRect(0);
  return t;
}

struct VrhTeksture {
  float x, y, z;
  D3DCOLOR barva;
  float u, v;
};

TEST_F(OknoGl, TheThreeStagesCombineAsTheHeadUsesThem) {
  if (!m_bGlx) GTEST_SKIP() << "the display has no GLX";
  // A square over the whole view, grey as its vertices' colour: stage 0
  // takes texture A (red), stage 1 blends texture B (green, transparent on
  // the left half) over it by B's alpha, stage 2 (no texture) modulates
  // with the grey.
  static const VrhTeksture kKvadrat[6] = {
      {-1, -1, 0, 0xFF808080, 0, 1}, {-1, 1, 0, 0xFF808080, 0, 0}, {1, 1, 0, 0xFF808080, 1, 0},
      {-1, -1, 0, 0xFF808080, 0, 1}, {1, 1, 0, 0xFF808080, 1, 0},  {1, -1, 0, 0xFF808080, 1, 1},
  };
  IDirect3DTexture9* a = nullptr;
  IDirect3DTexture9* b = nullptr;
  ASSERT_TRUE(Ustvari(wxSize(320, 240)));
  a = Tekstura(m_pOkno->m_pD3DDevice, 0xFFFF0000, 0xFFFF0000);
  b = Tekstura(m_pOkno->m_pD3DDevice, 0x0000FF00, 0xFF00FF00);
  m_pOkno->m_fRisi = [&](IDirect3DDevice9* n) {
    n->BeginScene();
    D3DXMATRIX i;
    D3DXMatrixIdentity(&i);
    // The square fills the screen: no view, no projection.
    n->SetTransform(D3DTS_VIEW, &i);
    n->SetTransform(D3DTS_PROJECTION, &i);
    n->SetRenderState(D3DRS_LIGHTING, FALSE);
    n->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    n->SetTexture(0, a);
    n->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    n->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    n->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    n->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    n->SetTexture(1, b);
    n->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    n->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    n->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    n->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA);
    n->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_BLENDTEXTUREALPHA);
    n->SetTexture(2, nullptr);
    n->SetTextureStageState(2, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    n->SetTextureStageState(2, D3DTSS_COLORARG2, D3DTA_CURRENT);
    n->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_MODULATE);
    n->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    EXPECT_EQ(n->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, kKvadrat, sizeof(VrhTeksture)), D3D_OK);
    n->EndScene();
  };
  wxWindow* platno = m_pOkno->Okno()->GetChildren()[0];
  ASSERT_TRUE(Pocakaj([&] { return platno->IsShownOnScreen(); }));
  m_pOkno->SendMessage(WM_PAINT);
  wxYield();
  Posnemi(m_pOkno->Okno(), "glava-stages.png");
  const plat::okna::Pravokotnik r = m_pOkno->GetClientRect();
  const auto blizu = [](unsigned dobljeno, unsigned pricakovano) {
    for (int k = 0; k < 24; k += 8) {
      if (std::abs(static_cast<int>((dobljeno >> k) & 0xFF) - static_cast<int>((pricakovano >> k) & 0xFF)) > 2)
        return false;
    }
    return true;
  };
  const unsigned levo = Piksel(m_pOkno->Okno(), r.Sirina() / 4, r.Visina() / 2);
  const unsigned desno = Piksel(m_pOkno->Okno(), 3 * r.Sirina() / 4, r.Visina() / 2);
  EXPECT_TRUE(blizu(levo, 0x800000)) << std::hex << levo;   // red through, halved
  EXPECT_TRUE(blizu(desno, 0x008000)) << std::hex << desno;  // green over it, halved
  m_pOkno->DestroyWindow();
  a->Release();
  b->Release();
}

TEST_F(OknoGl, DirectionalLightShinesAlongItsDirection) {
  if (!m_bGlx) GTEST_SKIP() << "the display has no GLX";
  // A white square facing the eye (normal towards -z); the light shines
  // along +z (from behind the eye) or along -z (from behind the square).
  struct VrhNormale {
    float x, y, z, nx, ny, nz;
  };
  static const VrhNormale kKvadrat[6] = {
      {-0.2f, -0.2f, 0, 0, 0, -1}, {-0.2f, 0.2f, 0, 0, 0, -1}, {0.2f, 0.2f, 0, 0, 0, -1},
      {-0.2f, -0.2f, 0, 0, 0, -1}, {0.2f, 0.2f, 0, 0, 0, -1},  {0.2f, -0.2f, 0, 0, 0, -1},
  };
  float smer = 1;
  ASSERT_TRUE(Ustvari(wxSize(320, 240)));
  m_pOkno->m_fRisi = [&](IDirect3DDevice9* n) {
    n->BeginScene();
    D3DLIGHT9 luc{};
    luc.Type = D3DLIGHT_DIRECTIONAL;
    luc.Diffuse = {1, 1, 1, 1};
    luc.Direction = {0, 0, smer};
    n->SetLight(0, &luc);
    n->LightEnable(0, TRUE);
    n->SetRenderState(D3DRS_AMBIENT, 0);
    n->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    D3DMATERIAL9 m{};
    m.Diffuse = {1, 1, 1, 1};
    n->SetMaterial(&m);
    n->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    n->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    EXPECT_EQ(n->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, kKvadrat, sizeof(VrhNormale)), D3D_OK);
    n->EndScene();
  };
  wxWindow* platno = m_pOkno->Okno()->GetChildren()[0];
  ASSERT_TRUE(Pocakaj([&] { return platno->IsShownOnScreen(); }));
  const plat::okna::Pravokotnik r = m_pOkno->GetClientRect();
  m_pOkno->SendMessage(WM_PAINT);
  wxYield();
  EXPECT_EQ(Piksel(m_pOkno->Okno(), r.Sirina() / 2, r.Visina() / 2), 0xFFFFFFu);
  smer = -1;
  m_pOkno->SendMessage(WM_PAINT);
  wxYield();
  EXPECT_EQ(Piksel(m_pOkno->Okno(), r.Sirina() / 2, r.Visina() / 2), 0x000000u);
}

TEST_F(OknoGl, SpotConeIsAFullAngleAndAStageTakesItsCoordinateSet) {
  if (!m_bGlx) GTEST_SKIP() << "the display has no GLX";
  // A white square facing the eye, lit by a spot at the eye aimed at its
  // centre whose outer cone is 2 atan(0.1) wide: a circle of radius 0.1
  // on the square. Then a textured square whose two coordinate sets point
  // at the texture's red and blue halves, drawn through set 1.
  struct VrhNormale {
    float x, y, z, nx, ny, nz;
  };
  // Lighting is per vertex: a grid of 41 x 41 vertices, 0.02 apart.
  constexpr int kStran = 41;
  std::vector<VrhNormale> mreza;
  for (int j = 0; j < kStran; ++j)
    for (int i = 0; i < kStran; ++i)
      mreza.push_back({-0.4f + 0.02f * static_cast<float>(i), -0.4f + 0.02f * static_cast<float>(j), 0, 0, 0, -1});
  std::vector<std::uint16_t> indeksi;
  for (int j = 0; j + 1 < kStran; ++j)
    for (int i = 0; i + 1 < kStran; ++i) {
      const auto a = static_cast<std::uint16_t>(j * kStran + i);
      const auto b = static_cast<std::uint16_t>(a + kStran);
      indeksi.insert(indeksi.end(), {a, b, static_cast<std::uint16_t>(b + 1), a, static_cast<std::uint16_t>(b + 1),
                                     static_cast<std::uint16_t>(a + 1)});
    }
  struct VrhDvehSetov {
    float x, y, z, u0, v0, u1, v1;
  };
  static const VrhDvehSetov kDesno[6] = {
      {0.2f, -0.05f, 0, 0.1f, 0.5f, 0.9f, 0.5f}, {0.2f, 0.05f, 0, 0.1f, 0.5f, 0.9f, 0.5f},
      {0.3f, 0.05f, 0, 0.1f, 0.5f, 0.9f, 0.5f},  {0.2f, -0.05f, 0, 0.1f, 0.5f, 0.9f, 0.5f},
      {0.3f, 0.05f, 0, 0.1f, 0.5f, 0.9f, 0.5f},  {0.3f, -0.05f, 0, 0.1f, 0.5f, 0.9f, 0.5f},
  };
  ASSERT_TRUE(Ustvari(wxSize(320, 240)));
  IDirect3DTexture9* t = Tekstura(m_pOkno->m_pD3DDevice, 0xFFFF0000, 0xFF0000FF);
  m_pOkno->m_fRisi = [&](IDirect3DDevice9* n) {
    n->BeginScene();
    D3DLIGHT9 luc{};
    luc.Type = D3DLIGHT_SPOT;
    luc.Diffuse = {1, 1, 1, 1};
    luc.Position = {0, 0, -1};
    luc.Direction = {0, 0, 1};
    luc.Range = 60;
    luc.Falloff = 1;
    luc.Attenuation0 = 1;
    luc.Phi = 2 * std::atan(0.1f);
    luc.Theta = luc.Phi / 2;
    n->SetRenderState(D3DRS_LIGHTING, TRUE);
    n->SetTexture(0, nullptr);
    n->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    n->SetLight(0, &luc);
    n->LightEnable(0, TRUE);
    n->SetRenderState(D3DRS_AMBIENT, 0);
    n->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    D3DMATERIAL9 m{};
    m.Diffuse = {1, 1, 1, 1};
    n->SetMaterial(&m);
    n->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    n->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    EXPECT_EQ(n->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, kStran * kStran,
                                        static_cast<UINT>(indeksi.size() / 3), indeksi.data(), D3DFMT_INDEX16,
                                        mreza.data(), sizeof(VrhNormale)),
              D3D_OK);
    // An index outside the range named is refused.
    EXPECT_EQ(n->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 10, 1, indeksi.data() + 6 * 45, D3DFMT_INDEX16,
                                        mreza.data(), sizeof(VrhNormale)),
              D3DERR_INVALIDCALL);
    n->SetRenderState(D3DRS_LIGHTING, FALSE);
    n->SetTexture(0, t);
    n->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    n->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    n->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 1);
    n->SetFVF(D3DFVF_XYZ | D3DFVF_TEX2);
    n->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, kDesno, sizeof(VrhDvehSetov));
    n->EndScene();
  };
  wxWindow* platno = m_pOkno->Okno()->GetChildren()[0];
  ASSERT_TRUE(Pocakaj([&] { return platno->IsShownOnScreen(); }));
  m_pOkno->SendMessage(WM_PAINT);
  wxYield();
  Posnemi(m_pOkno->Okno(), "glava-spot.png");
  D3DXMATRIX pogled, projekcija, oboje;
  m_pOkno->m_pD3DDevice->GetTransform(D3DTS_VIEW, &pogled);
  m_pOkno->m_pD3DDevice->GetTransform(D3DTS_PROJECTION, &projekcija);
  D3DXMatrixMultiply(&oboje, &pogled, &projekcija);
  const plat::okna::Pravokotnik r = m_pOkno->GetClientRect();
  const auto barva = [&](float x, float y) {
    const D3DXVECTOR3 v(x, y, 0);
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &v, &oboje);
    return Piksel(m_pOkno->Okno(), static_cast<int>((p.x + 1) / 2 * static_cast<float>(r.Sirina())),
                  static_cast<int>((1 - p.y) / 2 * static_cast<float>(r.Visina())));
  };
  EXPECT_GE(barva(0, 0) & 0xFF, 0xE0u);    // the centre, on the axis
  EXPECT_NE(barva(0.05f, 0), 0x000000u);   // inside the cone
  EXPECT_EQ(barva(0.15f, 0), 0x000000u);   // outside half the angle
  EXPECT_EQ(barva(-0.15f, 0.1f), 0x000000u);
  EXPECT_EQ(barva(0.25f, 0), 0x0000FFu);   // coordinates of set 1: blue
  m_pOkno->DestroyWindow();
  t->Release();
}

TEST_F(OknoGl, SpriteAndFontDrawInScreenPixels) {
  if (!m_bGlx) GTEST_SKIP() << "the display has no GLX";
  ASSERT_TRUE(Ustvari(wxSize(320, 240)));
  IDirect3DDevice9* n = m_pOkno->m_pD3DDevice;
  IDirect3DTexture9* t = Tekstura(n, 0xFFFF0000, 0xFF0000FF);
  ID3DXSprite* sprite = nullptr;
  ASSERT_EQ(D3DXCreateSprite(n, &sprite), D3D_OK);
  D3DXFONT_DESCW opis;
  opis.Height = 24;
  std::copy_n(u"Arial", 6, opis.FaceName);
  ID3DXFont* pisava = nullptr;
  ASSERT_EQ(D3DXCreateFontIndirectW(n, &opis, &pisava), D3D_OK);
  m_pOkno->m_fRisi = [&](IDirect3DDevice9* nn) {
    nn->BeginScene();
    sprite->Begin(D3DXSPRITE_ALPHABLEND);
    // The 8 x 8 texture with its top left at (20, 30).
    const D3DXVECTOR3 kje(20, 30, 0);
    sprite->Draw(t, nullptr, nullptr, &kje, 0xFFFFFFFF);
    RECT r{0, 150, 320, 200};
    pisava->DrawTextW(sprite, u"Kelvo Lyrovec", -1, &r, DT_CENTER, 0xFFFFFFFF);
    sprite->End();
    nn->EndScene();
  };
  wxWindow* platno = m_pOkno->Okno()->GetChildren()[0];
  ASSERT_TRUE(Pocakaj([&] { return platno->IsShownOnScreen(); }));
  m_pOkno->SendMessage(WM_PAINT);
  wxYield();
  Posnemi(m_pOkno->Okno(), "glava-sprite.png");
  // Exactly on its pixels: red from x 20 to 23, blue from 24 to 27.
  EXPECT_EQ(Piksel(m_pOkno->Okno(), 19, 31), 0x19333Fu);
  EXPECT_EQ(Piksel(m_pOkno->Okno(), 20, 30), 0xFF0000u);
  EXPECT_EQ(Piksel(m_pOkno->Okno(), 23, 37), 0xFF0000u);
  EXPECT_EQ(Piksel(m_pOkno->Okno(), 24, 37), 0x0000FFu);
  EXPECT_EQ(Piksel(m_pOkno->Okno(), 27, 30), 0x0000FFu);
  EXPECT_EQ(Piksel(m_pOkno->Okno(), 28, 30), 0x19333Fu);
  EXPECT_EQ(Piksel(m_pOkno->Okno(), 24, 38), 0x19333Fu);
  // The caption: white letters on the clear colour, nothing else.
  const Zaslon z = Preberi(m_pOkno->Okno(), wxRect(0, 150, 318, 40));
  int belih = 0;
  for (unsigned c : z.piksli) belih += c == 0xFFFFFF;
  EXPECT_GT(belih, 100);
  m_pOkno->DestroyWindow();
  pisava->Release();
  sprite->Release();
  t->Release();
}

TEST_F(OknoGl, TheCanvasHandsMouseEventsToTheWindow) {
  if (!m_bGlx) GTEST_SKIP() << "the display has no GLX";
  UstvariPrikazano();
  std::vector<std::pair<WPARAM, LPARAM>> premiki;
  int pritiskov = 0;
  m_pOkno->NaSporocilo(WM_MOUSEMOVE, [&](WPARAM w, LPARAM l) {
    premiki.emplace_back(w, l);
    return LRESULT{0};
  });
  m_pOkno->NaSporocilo(WM_LBUTTONDOWN, [&](WPARAM, LPARAM) {
    ++pritiskov;
    return LRESULT{0};
  });
  wxUIActionSimulator simulator;
  const wxPoint sredina = m_pOkno->Okno()->ClientToScreen(wxPoint(100, 80));
  simulator.MouseMove(sredina);
  wxYield();
  simulator.MouseDown();
  simulator.MouseMove(sredina + wxPoint(30, 10));
  wxYield();
  simulator.MouseUp();
  ASSERT_TRUE(Pocakaj([&] { return pritiskov > 0 && !premiki.empty() && (premiki.back().first & MK_LBUTTON); }));
  EXPECT_EQ(GET_X_LPARAM(premiki.back().second), 130);
  EXPECT_EQ(GET_Y_LPARAM(premiki.back().second), 90);

  // The wheel: a notch away from the user is +120, towards the user -120,
  // with the pointer's screen point.
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
  std::vector<std::pair<WPARAM, LPARAM>> kolesce;
  m_pOkno->NaSporocilo(WM_MOUSEWHEEL, [&](WPARAM w, LPARAM l) {
    kolesce.emplace_back(w, l);
    return LRESULT{0};
  });
  ASSERT_EQ(std::system("xdotool click 4 && xdotool click 5"), 0);
  ASSERT_TRUE(Pocakaj([&] { return kolesce.size() >= 2; }));
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(kolesce[0].first), WHEEL_DELTA);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(kolesce[1].first), -WHEEL_DELTA);
  const wxPoint kazalec = wxGetMousePosition();
  EXPECT_EQ(GET_X_LPARAM(kolesce[1].second), kazalec.x);
  EXPECT_EQ(GET_Y_LPARAM(kolesce[1].second), kazalec.y);
}

}  // namespace
