// The talking head's window over the recording device, with the reader's
// real bundle: the creation chain and its failure points, what each
// message changes (visemes, blinks, drag and wheel, as tables), the two
// passes of the drawing, a mesh of one material, and a caption whose font
// cannot be made.
#include <cstdint>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/resource_bundle.h"
#include "platform/utf8.h"
#include "reader/obraz_x_wnd.h"
#include "uiext/app_base.h"
#include "uiext/glava/recording_device.h"
#include "uiext/win_app.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// The reader's bundle, with resources hidden or replaced by a test.
class Viri : public plat::Module {
 public:
  bool FindResource(WORD type, WORD id, LANGID language, std::span<const BYTE>* block) const override {
    if (type != plat::RT_STRING && m_Skriti.count(id)) return false;
    if (auto it = m_Zamenjave.find({type, id}); it != m_Zamenjave.end()) {
      *block = it->second;
      return true;
    }
    return Svezenj().FindResource(type, id, language, block);
  }
  static const plat::BundleModule& Svezenj() {
    static const std::unique_ptr<plat::BundleModule> svezenj =
        plat::BundleModule::FromFile(plat::Utf16FromUtf8(LYR_READER_BUNDLES "/BralkoSL.zjv"));
    return *svezenj;
  }
  std::set<WORD> m_Skriti;
  std::map<std::pair<WORD, WORD>, std::vector<BYTE>> m_Zamenjave;
};

// The window with its timer watched instead of started.
class Obraz : public CObrazXWnd {
 public:
  std::vector<UINT> m_aCasi;

 protected:
  void ZacniCasovnik(UINT milisekunde) override { m_aCasi.push_back(milisekunde); }
};

class ObrazTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(&Viri::Svezenj(), nullptr);
    m_App.m_pfnDirect3DCreate9 = reinterpret_cast<void*>(&ZapisniD3D::Direct3DCreate9);
    ZapisniD3D::Namesti(&m_D3D);
    AfxSetResourceHandle(&m_Viri);
    m_pOkvir = new wxFrame(nullptr, wxID_ANY, "glava", wxDefaultPosition, wxSize(400, 500));
    m_pOkvir->Show();
  }
  void TearDown() override {
    m_pOkvir->Destroy();
    AfxSetResourceHandle(nullptr);
    ZapisniD3D::Namesti(nullptr);
  }
  BOOL Ustvari(Obraz& o) { return o.Create(m_pOkvir, wxPoint(0, 0), wxSize(300, 400)); }
  std::vector<std::int64_t> Teksture() const {
    std::vector<std::int64_t> izid;
    for (const ZapisanKlic& k : m_D3D.m_Zapisnik.Klici("D3DXCreateTextureFromResourceW"))
      izid.push_back(k.argumenti.at(0));
    return izid;
  }
  // Every object the window made holds its device: the device reaching
  // zero once, never below, shows that each was released exactly once.
  void VseSproscenoEnkrat() {
    ZapisnaNaprava* n = m_D3D.Naprava();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->m_Stevec.reference, 0u);
    EXPECT_EQ(n->m_Stevec.sprostitve, 1);
    EXPECT_EQ(n->m_Stevec.prevec, 0);
    EXPECT_EQ(n->ZiveTeksture(), 0);
  }

  CWinAppEx m_App{u"Preskus"};
  ZapisniD3D m_D3D;
  Viri m_Viri;
  wxFrame* m_pOkvir = nullptr;
};

TEST_F(ObrazTest, CreationLoadsMeshSpriteAndTexturesInOrderAndSetsTheSpotLight) {
  Obraz o;
  o.NastaviNakljucje([] { return 0x7FFFFFFF; });  // only 15 bits count: 0x7FFF, the longest pause
  ASSERT_TRUE(Ustvari(o));
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("D3DXLoadMeshFromXResource").at(0).argumenti.at(0), 25088);
  std::vector<std::int64_t> pricakovane = {25089, 25090};
  for (int v = 0; v < 22; ++v) pricakovane.push_back(25092 + v);
  pricakovane.push_back(25091);
  EXPECT_EQ(Teksture(), pricakovane);
  EXPECT_EQ(o.m_aCasi, std::vector<UINT>{5000});
  EXPECT_EQ(o.m_nMaterialov, 4u);
  const auto* m = static_cast<const D3DXMATERIAL*>(o.m_pMateriali->GetBufferPointer());
  for (DWORD i = 0; i < o.m_nMaterialov; ++i) EXPECT_EQ(m[i].MatD3D.Ambient, m[i].MatD3D.Diffuse) << i;
  EXPECT_EQ(o.m_OpisPisave.CharSet, 238);
  EXPECT_EQ(std::u16string(o.m_OpisPisave.FaceName), u"Arial");
  EXPECT_FALSE(o.m_bPrerisi);

  // The size handling: the sprite lets go before the reset and takes up
  // after it; the light is the head's spot.
  const std::vector<std::string> imena = m_D3D.m_Zapisnik.Imena();
  const auto izgubi = std::find(imena.begin(), imena.end(), "ID3DXSprite::OnLostDevice");
  const auto reset = std::find(izgubi, imena.end(), "Reset");
  EXPECT_NE(std::find(reset, imena.end(), "ID3DXSprite::OnResetDevice"), imena.end());
  D3DLIGHT9 luc;
  ASSERT_EQ(m_D3D.Naprava()->GetLight(0, &luc), D3D_OK);
  EXPECT_EQ(luc.Type, D3DLIGHT_SPOT);
  EXPECT_FLOAT_EQ(luc.Position.y, 20);
  EXPECT_NEAR(luc.Direction.x, 10 / 30.0f, 1e-6);
  EXPECT_NEAR(luc.Direction.y, -20 / 30.0f, 1e-6);
  EXPECT_FLOAT_EQ(luc.Range, 60);
  EXPECT_FLOAT_EQ(luc.Attenuation1, 1.0f / 60);
  EXPECT_NEAR(luc.Theta, 3.14159265 / 20, 1e-6);
  EXPECT_NEAR(luc.Phi, 3.14159265 / 5, 1e-6);
  DWORD okolica = 0;
  m_D3D.Naprava()->GetRenderState(D3DRS_AMBIENT, &okolica);
  EXPECT_EQ(okolica, 0xFF7F7F7Fu);
  o.DestroyWindow();
  VseSproscenoEnkrat();
}

TEST_F(ObrazTest, EachFailurePointFailsTheCreationAndReleasesWhatWasMade) {
  struct Primer {
    const char* korak;
    std::int64_t argument;
    bool sporocilo;  // only a window without 3D tells the user
  } primeri[] = {
      {"CreateDevice", -1, true},
      {"D3DXLoadMeshFromXResource", 25088, false},
      {"D3DXCreateSprite", -1, false},
      {"D3DXCreateTextureFromResourceW", 25089, false},
      {"D3DXCreateTextureFromResourceW", 25090, false},
      {"D3DXCreateTextureFromResourceW", 25091, false},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(std::string(p.korak) + " " + std::to_string(p.argument));
    ZapisniD3D d3d;
    ZapisniD3D::Namesti(&d3d);
    d3d.m_Zapisnik.Odpovej(
        PraviloNapake(p.korak, p.argument >= 0 ? std::optional<std::int64_t>(p.argument) : std::nullopt));
    Obraz o;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Ustvari(o));
    const std::string napaka = testing::internal::GetCapturedStderr();
    EXPECT_EQ(napaka.find("Govoreče glave ni mogoče prikazati") != std::string::npos, p.sporocilo) << napaka;
    EXPECT_EQ(o.GetSafeHwnd(), nullptr);
    EXPECT_EQ(o.m_pMreza, nullptr);
    EXPECT_EQ(o.m_pSprite, nullptr);
    for (IDirect3DTexture9* t : o.m_apTeksture) EXPECT_EQ(t, nullptr);
    if (ZapisnaNaprava* n = d3d.Naprava()) {
      EXPECT_EQ(n->m_Stevec.reference, 0u);
      EXPECT_EQ(n->m_Stevec.prevec, 0);
      EXPECT_EQ(n->ZiveTeksture(), 0);
    }
    EXPECT_EQ(d3d.m_Stevec.reference, 0u);
    EXPECT_EQ(d3d.m_Stevec.prevec, 0);
    ZapisniD3D::Namesti(nullptr);
  }
}

TEST_F(ObrazTest, VisemesBelow22WithATextureBecomeTheMouthTheRestAreIgnored) {
  m_Viri.m_Skriti = {25092 + 3};  // viseme 3's mouth is missing
  Obraz o;
  ASSERT_TRUE(Ustvari(o));
  EXPECT_EQ(o.m_apTeksture[CObrazXWnd::kPrviUsta + 3], nullptr);
  struct Primer {
    WPARAM vizem;
    LRESULT izid;
    DWORD trenutni;  // the mouth shown after it
  } primeri[] = {
      {5, 1, 5}, {21, 1, 21}, {22, 0, 21}, {0xFFFF, 0, 21}, {3, 0, 21}, {0, 1, 0}, {2, 1, 2},
  };
  for (const Primer& p : primeri) {
    o.m_bPrerisi = FALSE;
    EXPECT_EQ(o.SendMessage(WM_VIZEM, p.vizem), p.izid) << p.vizem;
    EXPECT_EQ(o.m_nVizem, p.trenutni) << p.vizem;
    EXPECT_EQ(o.m_bPrerisi, p.izid == 1 ? TRUE : FALSE) << p.vizem;
  }
  o.DestroyWindow();
  VseSproscenoEnkrat();
}

TEST_F(ObrazTest, BlinksCloseFor200MsAndOpenFor15BitsOfRandScaledTo5s) {
  std::vector<int> nakljucne = {0x7FFF, 0x12345678, 0x7FFF8000, 0x4000};
  std::size_t i = 0;
  Obraz o;
  o.NastaviNakljucje([&] { return nakljucne.at(i++); });
  ASSERT_TRUE(Ustvari(o));
  struct Primer {
    UINT_PTR casovnik;
    DWORD mezik;    // eyes after it
    UINT cas;       // the time set, 0 for none
  } primeri[] = {
      {0, 1, 200},
      {0, 0, 3377},  // 0x5678 = 22136: 22136 x 5000 / 32767 = 3377.8
      {7, 0, 0},     // another timer: nothing
      {0, 1, 200},
      {0, 0, 0},     // 0x7FFF8000 keeps 0: open again at once
      {0, 1, 200},
      {0, 0, 2500},  // 0x4000 = 16384: 2500.08
  };
  EXPECT_EQ(o.m_aCasi, std::vector<UINT>{5000});
  for (const Primer& p : primeri) {
    o.m_aCasi.clear();
    o.m_bPrerisi = FALSE;
    o.SendMessage(WM_TIMER, p.casovnik);
    EXPECT_EQ(o.m_nMezik, p.mezik);
    EXPECT_EQ(o.m_aCasi, p.cas || p.casovnik == 0 ? std::vector<UINT>{p.cas} : std::vector<UINT>{});
    EXPECT_EQ(o.m_bPrerisi, p.casovnik == 0 ? TRUE : FALSE);
  }
}

TEST_F(ObrazTest, DraggingTurnsAndTheWheelTiltsTheHead) {
  Obraz o;
  ASSERT_TRUE(Ustvari(o));
  struct Primer {
    UINT sporocilo;
    WPARAM w;
    int x, y;
    float yaw, pitch, roll;
    BOOL prerisi;
  } primeri[] = {
      {WM_MOUSEMOVE, 0, 100, 100, 0, 0, 0, FALSE},                 // no button: only the point
      {WM_MOUSEMOVE, MK_LBUTTON, 90, 120, 0.1f, -0.2f, 0, TRUE},    // left and down: yaw up, pitch down
      {WM_MOUSEMOVE, MK_LBUTTON, 140, 120, -0.4f, -0.2f, 0, TRUE},  // right: yaw down
      {WM_MOUSEMOVE, MK_RBUTTON, 0, 0, -0.4f, -0.2f, 0, FALSE},     // the right button does not turn
      {WM_MOUSEMOVE, MK_LBUTTON, 0, 10, -0.4f, -0.3f, 0, TRUE},     // from the last point, not the press
      {WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 5, 5, -0.4f, -0.3f, 0.12f, TRUE},
      {WM_MOUSEWHEEL, static_cast<WPARAM>(0xFF10) << 16, 5, 5, -0.4f, -0.3f, -0.12f, TRUE},  // -240
  };
  for (const Primer& p : primeri) {
    o.m_bPrerisi = FALSE;
    o.SendMessage(p.sporocilo, p.w, MAKELPARAM(p.x, p.y));
    EXPECT_NEAR(o.m_fYaw, p.yaw, 1e-5);
    EXPECT_NEAR(o.m_fPitch, p.pitch, 1e-5);
    EXPECT_NEAR(o.m_fRoll, p.roll, 1e-5);
    EXPECT_EQ(o.m_bPrerisi, p.prerisi);
  }
  // The device's world is the rotation of the accumulated angles.
  D3DMATRIX svet;
  m_D3D.Naprava()->GetTransform(D3DTS_WORLD, &svet);
  D3DXMATRIX pricakovan;
  D3DXMatrixRotationYawPitchRoll(&pricakovan, o.m_fYaw, o.m_fPitch, o.m_fRoll);
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 4; ++s) EXPECT_FLOAT_EQ(svet.m[r][s], pricakovan.m[r][s]);
}

// What was bound when each subset was drawn, from the device's log.
struct Risanje {
  std::int64_t podmnozica, tekstura0, tekstura1, op0, op1, op2, koordinate0;
  bool operator==(const Risanje&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Risanje& r) {
  return o << "{" << r.podmnozica << " t0 " << r.tekstura0 << " t1 " << r.tekstura1 << " ops " << r.op0 << ","
           << r.op1 << "," << r.op2 << " tc " << r.koordinate0 << "}";
}

std::vector<Risanje> Risanja(const ZapisnikKlicev& z) {
  std::map<std::int64_t, std::int64_t> tekstura, op, koordinate;
  std::vector<Risanje> izid;
  for (const ZapisanKlic& k : z.m_aKlici) {
    if (k.ime == "SetTexture") tekstura[k.argumenti.at(0)] = k.argumenti.at(1);
    if (k.ime == "SetTextureStageState" && k.argumenti.at(1) == D3DTSS_COLOROP) op[k.argumenti.at(0)] = k.argumenti.at(2);
    if (k.ime == "SetTextureStageState" && k.argumenti.at(1) == D3DTSS_TEXCOORDINDEX)
      koordinate[k.argumenti.at(0)] = k.argumenti.at(2);
    if (k.ime == "DrawSubset") {
      // A disabled stage ends the cascade: what lies behind it is not
      // compared.
      const bool prva = op[0] == D3DTOP_DISABLE;
      const bool druga = !prva && op[1] != D3DTOP_DISABLE;
      izid.push_back({k.argumenti.at(0), prva ? 0 : tekstura[0], druga ? tekstura[1] : 0, op[0],
                      prva ? 0 : op[1], prva ? 0 : op[2], prva ? 0 : koordinate[0]});
    }
  }
  return izid;
}

TEST_F(ObrazTest, TexturedSubsetsAreDrawnOverTheSkinWithTheirTexturesAndTheCaptionAfter) {
  Obraz o;
  ASSERT_TRUE(Ustvari(o));
  o.SetWindowText(u"Kelvo Lyrovec");
  o.SendMessage(WM_VIZEM, 7);
  o.SendMessage(WM_TIMER, 0);  // eyes closed
  m_D3D.m_Zapisnik.Pocisti();
  o.m_bPrerisi = TRUE;
  o.SendMessage(WM_PAINT);
  constexpr std::int64_t D = D3DTOP_DISABLE, S = D3DTOP_SELECTARG1, B = D3DTOP_BLENDTEXTUREALPHA,
                         M = D3DTOP_MODULATE;
  const std::vector<Risanje> pricakovano = {
      {0, 0, 0, D, 0, 0, 0},               // the skin's pass
      {0, 25090, 25092 + 7, S, B, M, 0},   // closed eyes, mouth 7
      {1, 0, 0, D, 0, 0, 0},
      {2, 0, 0, D, 0, 0, 0},
      {2, 25091, 0, S, D, M, 1},           // through the second coordinates
      {3, 0, 0, D, 0, 0, 0},
  };
  EXPECT_EQ(Risanja(m_D3D.m_Zapisnik), pricakovano);
  const std::vector<std::string> imena = m_D3D.m_Zapisnik.Imena();
  auto za = [&](const std::string& ime) { return std::find(imena.begin(), imena.end(), ime) - imena.begin(); };
  EXPECT_EQ(za("Clear"), 0);
  EXPECT_LT(za("DrawSubset"), za("D3DXCreateFontIndirectW"));
  EXPECT_LT(za("ID3DXSprite::Begin"), za("ID3DXSprite::End"));
  EXPECT_LT(za("ID3DXSprite::End"), za("Present"));
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("BeginScene").size(), 2u);
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("EndScene").size(), 2u);
  EXPECT_FALSE(o.m_bPrerisi);
  // The caption: a font a tenth of the back buffer high; measured, then
  // its shadow and itself centred.
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("D3DXCreateFontIndirectW").at(0).argumenti.at(0),
            static_cast<std::int64_t>(o.m_d3dpp.BackBufferHeight / 10));
  std::vector<std::int64_t> oblike;
  for (const ZapisanKlic& k : m_D3D.m_Zapisnik.Klici("ID3DXFont::DrawTextW")) oblike.push_back(k.argumenti.at(0));
  EXPECT_EQ(oblike, (std::vector<std::int64_t>{DT_CALCRECT, DT_CENTER, DT_CENTER}));
  o.DestroyWindow();
  VseSproscenoEnkrat();
}

// The caption's font is made once and again only for another height; its
// texture once a caption (the shadow shares it), again for a new caption.
TEST_F(ObrazTest, TheCaptionsFontAndTextureAreMadeOnceAndAgainOnlyForANewCaptionOrSize) {
  Obraz o;
  ASSERT_TRUE(Ustvari(o));
  o.SetWindowText(u"Kelvo Lyrovec");
  m_D3D.m_Zapisnik.Pocisti();
  auto narisi = [&](int krat) {
    for (int i = 0; i < krat; ++i) {
      o.m_bPrerisi = TRUE;
      o.SendMessage(WM_PAINT);
    }
  };
  auto stevilo = [&](const char* klic) { return m_D3D.m_Zapisnik.Klici(klic).size(); };
  narisi(3);
  EXPECT_EQ(stevilo("D3DXCreateFontIndirectW"), 1u);
  EXPECT_EQ(stevilo("CreateTexture"), 1u);
  EXPECT_EQ(stevilo("ID3DXFont::DrawTextW"), 9u);  // measured, shadow, text: each time
  o.SetWindowText(u"Boran Lyrovec");
  narisi(2);
  EXPECT_EQ(stevilo("D3DXCreateFontIndirectW"), 1u);
  EXPECT_EQ(stevilo("CreateTexture"), 2u);
  o.Okno()->SetSize(300, 200);
  o.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(280, 180));
  narisi(2);
  EXPECT_EQ(stevilo("D3DXCreateFontIndirectW"), 2u);
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("D3DXCreateFontIndirectW").back().argumenti.at(0), 180 / 10);
  EXPECT_EQ(stevilo("CreateTexture"), 3u);
  o.DestroyWindow();
  VseSproscenoEnkrat();
}

TEST_F(ObrazTest, AnEmptyCaptionStillLetsTheHeadBeDrawn) {
  Obraz o;
  ASSERT_TRUE(Ustvari(o));
  m_D3D.m_Zapisnik.Pocisti();
  o.SendMessage(WM_PAINT);
  EXPECT_EQ(Risanja(m_D3D.m_Zapisnik).size(), 6u);
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("ID3DXSprite::End").size(), 1u);
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("EndScene").size(), 2u);
  o.DestroyWindow();
  VseSproscenoEnkrat();
}

TEST_F(ObrazTest, ACaptionWhoseFontCannotBeMadeIsLeftOutAndTheHeadStillDrawn) {
  m_D3D.m_Zapisnik.Odpovej(PraviloNapake("D3DXCreateFontIndirectW", std::nullopt, 0, -1));
  Obraz o;
  ASSERT_TRUE(Ustvari(o));
  o.SetWindowText(u"Kelvo Lyrovec");
  m_D3D.m_Zapisnik.Pocisti();
  o.m_bPrerisi = TRUE;
  o.SendMessage(WM_PAINT);
  EXPECT_EQ(Risanja(m_D3D.m_Zapisnik).size(), 6u);
  EXPECT_TRUE(m_D3D.m_Zapisnik.Klici("ID3DXSprite::Begin").empty());
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("BeginScene").size(), 2u);
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("EndScene").size(), 2u);
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("Present").size(), 1u);
  EXPECT_FALSE(o.m_bPrerisi);
  o.DestroyWindow();
  VseSproscenoEnkrat();
}

// A mesh of one material has no material 1 for the skin's pass: the
// textured subset 0 is drawn once, and nothing reads past the materials.
TEST_F(ObrazTest, AMeshOfOneMaterialDrawsItsSubsetOnceWithoutTheSkinPass) {
  const std::string x =
      "xof 0303txt 0032\nMesh Trikotnik {\n 3;\n 0;0;0;, 1;0;0;, 0;1;0;;\n 1;\n 3;0,1,2;;\n"
      " MeshMaterialList {\n  1;\n  1;\n  0;;\n  Material {\n   1;1;1;1;;\n   5;\n   0;0;0;;\n   0;0;0;;\n  }\n }\n}\n";
  m_Viri.m_Zamenjave[{plat::RT_RCDATA, 25088}] = std::vector<BYTE>(x.begin(), x.end());
  Obraz o;
  ASSERT_TRUE(Ustvari(o));
  EXPECT_EQ(o.m_nMaterialov, 1u);
  m_D3D.m_Zapisnik.Pocisti();
  o.SendMessage(WM_PAINT);
  const std::vector<Risanje> risanja = Risanja(m_D3D.m_Zapisnik);
  ASSERT_EQ(risanja.size(), 1u);
  EXPECT_EQ(risanja[0].tekstura0, 25089);
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("SetMaterial").size(), 1u);
  o.DestroyWindow();
  VseSproscenoEnkrat();
}

}  // namespace
