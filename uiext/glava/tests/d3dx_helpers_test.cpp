// The helpers over the recording device: meshes and textures from a
// module's resources (and what happens when they are missing, damaged or
// refused), the materials' buffer, a subset drawn, and the sprite's states
// set and given back. No display: the font is tested with the windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "platform/resource_formats.h"
#include "uiext/glava/d3dx9.h"
#include "uiext/glava/recording_device.h"
#include "uiext/pixels.h"

namespace {

// A quad of material 1 and a triangle of material 0; material 1 names a
// texture.
const char kMreza[] = R"(xof 0303txt 0032
Mesh Obraz {
 5;
 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;, 2;0.5;0;;
 2;
 4;0,3,2,1;,
 3;1,2,4;;
 MeshMaterialList {
  2; 2; 1, 0;;
  Material { 0.5; 0.25; 0.125; 1.0;; 8.0; 0.1; 0.2; 0.3;; 0.0; 0.0; 0.0;; }
  Material { 0.9; 0.7; 0.6; 1.0;; 4.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; TextureFilename { "koza.png"; } }
 }
})";

// Copies the text without its terminating null, so a resource holds exactly the characters of the
// string and nothing more.
std::vector<BYTE> Bajti(const char* s) { return std::vector<BYTE>(s, s + std::strlen(s)); }

// A picture w x h whose pixel (x, y) is blue x, green y, red 7, alpha 200.
SlikovniMedpomnilnik Vzorec(int w, int h, int bitov) {
  // `bitov` is 24 or 32, giving 3 or 4 bytes per pixel. Only at 32 bits does a pixel get its alpha
  // byte. The blue, green, red order is the one the texture test reads back from an A8R8G8B8
  // texture.
  SlikovniMedpomnilnik m = SlikovniMedpomnilnik::Ustvari(w, h, bitov);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = m.Vrstica(y) + x * (bitov / 8);
      // x and y are cast to a byte, so they would wrap past 255; the pictures made here stay far
      // smaller than that.
      p[0] = static_cast<BYTE>(x);
      p[1] = static_cast<BYTE>(y);
      p[2] = 7;
      if (bitov == 32) p[3] = 200;
    }
  return m;
}

std::vector<BYTE> Png(int w, int h, int bitov) {
  std::vector<BYTE> png;
  // A failed encoding is only reported as a test failure; the test still goes on with whatever
  // bytes were written.
  EXPECT_TRUE(KodirajPng(Vzorec(w, h, bitov), &png));
  return png;
}

// A grey JPEG of one colour.
std::vector<BYTE> Jpeg(int w, int h, BYTE siva) {
  jpeg_compress_struct c{};
  jpeg_error_mgr napake{};
  c.err = jpeg_std_error(&napake);
  jpeg_create_compress(&c);
  unsigned char* izhod = nullptr;
  unsigned long velikost = 0;
  // `jpeg_mem_dest` allocates the output buffer itself and grows it as it writes. That is why
  // `izhod` is freed with `std::free` once the compressor is destroyed.
  jpeg_mem_dest(&c, &izhod, &velikost);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  // Quality 100 keeps the decoded grey close to `siva`; the texture test still allows it to be off
  // by 2.
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  // Every pixel has the same grey, so one row of w times 3 samples is written for every scanline.
  std::vector<JSAMPLE> vrstica(static_cast<std::size_t>(w) * 3, siva);
  while (c.next_scanline < c.image_height) {
    JSAMPROW v = vrstica.data();
    jpeg_write_scanlines(&c, &v, 1);
  }
  jpeg_finish_compress(&c);
  // The bytes are copied out before the compressor is destroyed and the buffer freed.
  std::vector<BYTE> jpeg(izhod, izhod + velikost);
  jpeg_destroy_compress(&c);
  std::free(izhod);
  return jpeg;
}

class PomocnikiD3dx : public ::testing::Test {
 protected:
  void SetUp() override {
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = pp.BackBufferHeight = 64;
    IDirect3DDevice9* n = nullptr;
    // The reference `n` returned here is never released. It is the one reference the tests expect
    // still to be left at their end (`reference` of 1).
    ASSERT_EQ(m_D3D.CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &n), D3D_OK);
    m_pNaprava = m_D3D.Naprava();
    // Clearing the log after `CreateDevice` lets each test's log start with its own calls only.
    m_D3D.m_Zapisnik.Pocisti();
  }
  std::vector<ZapisanKlic>& Klici() { return m_D3D.m_Zapisnik.m_aKlici; }

  // Owns the device, so `m_pNaprava` stays valid for the whole test and dies with the fixture.
  ZapisniD3D m_D3D;
  ZapisnaNaprava* m_pNaprava = nullptr;
  plat::MemoryModule m_Modul;
};

TEST_F(PomocnikiD3dx, MeshFromAResourceWithItsMaterialsAndSubsets) {
  m_Modul.AddResource(plat::RT_RCDATA, 25088, plat::LANG_NEUTRAL, Bajti(kMreza));
  ID3DXMesh* mreza = nullptr;
  ID3DXBuffer* materiali = nullptr;
  // A non-null sentinel, so the check below shows that the helper wrote null into the adjacency
  // output rather than leaving it untouched.
  ID3DXBuffer* sosednost = reinterpret_cast<ID3DXBuffer*>(1);
  DWORD stevilo = 0;
  ASSERT_EQ(D3DXLoadMeshFromXResource(&m_Modul, MAKEINTRESOURCEA(25088), MAKEINTRESOURCEA(plat::RT_RCDATA),
                                      D3DXMESH_SYSTEMMEM, m_pNaprava, &sosednost, &materiali, nullptr, &stevilo,
                                      &mreza),
            D3D_OK);
  EXPECT_EQ(sosednost, nullptr);
  // Two materials, from the two entries of `MeshMaterialList`. Its face list `1, 0` gives the quad
  // material 1 and the triangle material 0.
  ASSERT_EQ(stevilo, 2u);
  // The mesh holds the device.
  EXPECT_EQ(m_pNaprava->m_Stevec.reference, 2u);
  const auto* m = static_cast<const D3DXMATERIAL*>(materiali->GetBufferPointer());
  // The file gives specular as three numbers, yet an alpha of 1 is expected.
  EXPECT_EQ(m[0].MatD3D.Diffuse, (D3DCOLORVALUE{0.5f, 0.25f, 0.125f, 1}));
  EXPECT_EQ(m[0].MatD3D.Specular, (D3DCOLORVALUE{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(m[0].MatD3D.Power, 8);
  EXPECT_EQ(m[0].pTextureFilename, nullptr);
  ASSERT_NE(m[1].pTextureFilename, nullptr);
  EXPECT_STREQ(m[1].pTextureFilename, "koza.png");
  // The name lies inside the buffer.
  const auto* zacetek = static_cast<const char*>(materiali->GetBufferPointer());
  EXPECT_LT(m[1].pTextureFilename, zacetek + materiali->GetBufferSize());

  // Three faces: the quad is split into two triangles, plus the triangle itself.
  EXPECT_EQ(mreza->GetNumFaces(), 3u);
  EXPECT_EQ(mreza->GetFVF(), D3DXMESH_FVF);
  DWORD podmnozic = 0;
  // A null table asks only for the number of subsets.
  ASSERT_EQ(mreza->GetAttributeTable(nullptr, &podmnozic), D3D_OK);
  ASSERT_EQ(podmnozic, 2u);
  D3DXATTRIBUTERANGE tabela[2];
  ASSERT_EQ(mreza->GetAttributeTable(tabela, &podmnozic), D3D_OK);
  // Subsets follow material order. Subset 0 is the triangle at face 0. Subset 1 is the quad's two
  // faces, starting at face 1 and using 4 vertices.
  EXPECT_EQ(tabela[0].FaceCount, 1u);  // the triangle
  EXPECT_EQ(tabela[1].FaceStart, 1u);
  EXPECT_EQ(tabela[1].FaceCount, 2u);  // the quad
  EXPECT_EQ(tabela[1].VertexCount, 4u);

  m_D3D.m_Zapisnik.Pocisti();
  ASSERT_EQ(m_pNaprava->BeginScene(), D3D_OK);
  EXPECT_EQ(mreza->DrawSubset(1), D3D_OK);
  EXPECT_EQ(mreza->DrawSubset(7), D3D_OK);  // no such subset: nothing drawn
  m_pNaprava->EndScene();
  // Each subset's step is logged before its drawing. The indexed draw's arguments are triangle
  // list, lowest vertex 0, 4 vertices, 2 primitives. Subset 7 logs its step and nothing else.
  const std::vector<ZapisanKlic> pricakovano = {{"BeginScene", {}},
                                                {"DrawSubset", {1}},
                                                {"SetFVF", {D3DXMESH_FVF}},
                                                {"DrawIndexedPrimitiveUP", {D3DPT_TRIANGLELIST, 0, 4, 2}},
                                                {"DrawSubset", {7}},
                                                {"EndScene", {}}};
  EXPECT_EQ(Klici(), pricakovano);

  materiali->Release();
  mreza->Release();
  // Releasing the buffer and the mesh brings the device back to the one reference from `SetUp`.
  EXPECT_EQ(m_pNaprava->m_Stevec.reference, 1u);
}

TEST_F(PomocnikiD3dx, MeshesThatDoNotLoad) {
  // Resource 1 is text cut off in the middle, resource 2 has a binary header, and resource 3 is
  // the valid mesh. Id 9 is never added.
  m_Modul.AddResource(plat::RT_RCDATA, 1, plat::LANG_NEUTRAL, Bajti("xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;;"));
  m_Modul.AddResource(plat::RT_RCDATA, 2, plat::LANG_NEUTRAL, Bajti("xof 0303bin 0032"));
  m_Modul.AddResource(plat::RT_RCDATA, 3, plat::LANG_NEUTRAL, Bajti(kMreza));
  // Fails the step whose first argument is resource id 3, once, with `E_OUTOFMEMORY`, so valid
  // data still fails.
  m_D3D.m_Zapisnik.Odpovej({"D3DXLoadMeshFromXResource", 3, 0, 1, E_OUTOFMEMORY});
  struct Primer {
    WORD id;
    HRESULT hr;
    const char* razlog;  // part of D3DXZadnjaNapaka
  } primeri[] = {{1, D3DXERR_INVALIDDATA, "line"},
                 {2, D3DXERR_INVALIDDATA, "binary"},
                 {9, D3DERR_NOTFOUND, "not found"},
                 {3, E_OUTOFMEMORY, ""}};  // the device refused the step
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.id);
    // The outputs start as sentinels (1, 1 and 5) so that each failure is seen to clear them to
    // null and 0.
    ID3DXMesh* mreza = reinterpret_cast<ID3DXMesh*>(1);
    ID3DXBuffer* materiali = reinterpret_cast<ID3DXBuffer*>(1);
    DWORD stevilo = 5;
    EXPECT_EQ(D3DXLoadMeshFromXResource(&m_Modul, MAKEINTRESOURCEA(p.id), MAKEINTRESOURCEA(plat::RT_RCDATA), 0,
                                        m_pNaprava, nullptr, &materiali, nullptr, &stevilo, &mreza),
              p.hr);
    EXPECT_EQ(mreza, nullptr);
    EXPECT_EQ(materiali, nullptr);
    EXPECT_EQ(stevilo, 0u);
    // An empty reason means the message is not checked.
    if (*p.razlog) {
      EXPECT_NE(std::string(D3DXZadnjaNapaka()).find(p.razlog), std::string::npos) << D3DXZadnjaNapaka();
    }
  }
  // A resource named by text is not the bundles' way.
  ID3DXMesh* mreza = nullptr;
  // A name given as text, not as an integer id made with `MAKEINTRESOURCEA`, is refused as an
  // invalid call.
  EXPECT_EQ(D3DXLoadMeshFromXResource(&m_Modul, "glava", MAKEINTRESOURCEA(plat::RT_RCDATA), 0, m_pNaprava, nullptr,
                                      nullptr, nullptr, nullptr, &mreza),
            D3DERR_INVALIDCALL);
  // Still one reference, so no failed load kept a hold on the device.
  EXPECT_EQ(m_pNaprava->m_Stevec.reference, 1u);
}

TEST_F(PomocnikiD3dx, TexturesFromPngJpegAndBundlePictures) {
  m_Modul.AddResource(plat::RT_RCDATA, 25089, plat::LANG_NEUTRAL, Png(3, 2, 32));
  m_Modul.AddResource(plat::RT_RCDATA, 25090, plat::LANG_NEUTRAL, Jpeg(4, 4, 100));
  std::vector<BYTE> slika;
  // The bundle picture is made from a 24-bit PNG, so it has no alpha of its own.
  ASSERT_TRUE(plat::EncodePicture(Png(2, 2, 24), 0, 0, &slika));
  m_Modul.AddResource(plat::RT_BITMAP, 25091, plat::LANG_NEUTRAL, slika);

  IDirect3DTexture9* t = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromResourceW(m_pNaprava, &m_Modul, MAKEINTRESOURCEW(25089), &t), D3D_OK);
  // The texture's mark is the resource id it was loaded from.
  const ZapisnaTekstura* png = m_pNaprava->Tekstura(25089);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(static_cast<IDirect3DTexture9*>(const_cast<ZapisnaTekstura*>(png)), t);
  EXPECT_EQ(png->m_eOblika, D3DFMT_A8R8G8B8);
  // Pixel (2, 1): blue 2, green 1, red 7, alpha 200.
  const BYTE* p = png->m_aPiksli.data() + png->m_nKorak + 2 * 4;
  EXPECT_EQ(std::vector<BYTE>(p, p + 4), (std::vector<BYTE>{2, 1, 7, 200}));
  // The texture is left unlocked once its pixels are filled.
  EXPECT_FALSE(png->m_bZaklenjena);
  t->Release();

  ASSERT_EQ(D3DXCreateTextureFromResourceW(m_pNaprava, &m_Modul, MAKEINTRESOURCEW(25090), &t), D3D_OK);
  const ZapisnaTekstura* jpeg = m_pNaprava->Tekstura(25090);
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->m_nSirina, 4u);
  // Byte 0 is the blue of pixel (0, 0). For a uniform grey it matches the grey level, give or take
  // the JPEG's loss.
  EXPECT_NEAR(jpeg->m_aPiksli[0], 100, 2);
  EXPECT_EQ(jpeg->m_aPiksli[3], 255);  // no alpha: opaque
  t->Release();

  ASSERT_EQ(D3DXCreateTextureFromResourceW(m_pNaprava, &m_Modul, MAKEINTRESOURCEW(25091), &t), D3D_OK);
  // The 24-bit source gets an opaque alpha of 255.
  EXPECT_EQ(m_pNaprava->Tekstura(25091)->m_aPiksli[3], 255);
  t->Release();
  // The textures can still be looked up after release, but none is counted as alive, so each was
  // released to zero.
  EXPECT_EQ(m_pNaprava->ZiveTeksture(), 0);
}

TEST_F(PomocnikiD3dx, TexturesThatDoNotLoad) {
  std::vector<BYTE> prirezan = Png(8, 8, 32);
  // Half a PNG: the data ends inside the picture.
  prirezan.resize(prirezan.size() / 2);
  m_Modul.AddResource(plat::RT_RCDATA, 1, plat::LANG_NEUTRAL, prirezan);
  m_Modul.AddResource(plat::RT_RCDATA, 2, plat::LANG_NEUTRAL, Bajti("GIF89a"));
  m_Modul.AddResource(plat::RT_RCDATA, 3, plat::LANG_NEUTRAL, Png(2, 2, 32));
  m_Modul.AddResource(plat::RT_RCDATA, 4, plat::LANG_NEUTRAL, Png(2, 2, 32));
  m_D3D.m_Zapisnik.Odpovej({"D3DXCreateTextureFromResourceW", 3, 0, 1, E_FAIL});
  // With no argument given, this rule fails the first `CreateTexture` call. Case 4 expects that
  // failure, so cases 1, 2, 7 and 3 must fail before any texture is created.
  m_D3D.m_Zapisnik.Odpovej({"CreateTexture", {}, 0, 1, D3DERR_OUTOFVIDEOMEMORY});
  struct Primer {
    WORD id;
    HRESULT hr;
  } primeri[] = {{1, D3DXERR_INVALIDDATA}, {2, D3DXERR_INVALIDDATA}, {7, D3DERR_NOTFOUND},
                 {3, E_FAIL},  // the step refused
                 {4, D3DERR_OUTOFVIDEOMEMORY}};
  for (const Primer& p : primeri) {
    IDirect3DTexture9* t = reinterpret_cast<IDirect3DTexture9*>(1);
    EXPECT_EQ(D3DXCreateTextureFromResourceW(m_pNaprava, &m_Modul, MAKEINTRESOURCEW(p.id), &t), p.hr) << p.id;
    EXPECT_EQ(t, nullptr);
  }
  // No failure leaves a texture alive.
  EXPECT_EQ(m_pNaprava->ZiveTeksture(), 0);
}

TEST_F(PomocnikiD3dx, SpriteDrawsWithItsStatesAndGivesTheDevicesBack) {
  IDirect3DTexture9* t = nullptr;
  const std::vector<BYTE> png = Png(4, 2, 32);
  ASSERT_EQ(D3DXCreateTextureFromFileInMemory(m_pNaprava, png.data(), static_cast<UINT>(png.size()), &t), D3D_OK);
  // These states are set to values the sprite changes. After `End` they are read back to show that
  // they were restored.
  m_pNaprava->SetRenderState(D3DRS_LIGHTING, TRUE);
  m_pNaprava->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  m_pNaprava->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  m_pNaprava->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  m_pNaprava->SetFVF(D3DXMESH_FVF);

  ID3DXSprite* s = nullptr;
  ASSERT_EQ(D3DXCreateSprite(m_pNaprava, &s), D3D_OK);
  m_pNaprava->BeginScene();
  ASSERT_EQ(s->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
  // A second `Begin` before `End` is refused.
  EXPECT_EQ(s->Begin(0), D3DERR_INVALIDCALL);  // already begun
  DWORD v = 0;
  m_pNaprava->GetRenderState(D3DRS_LIGHTING, &v);
  // During `Begin` with alpha blending, lighting is off and blending is on.
  EXPECT_EQ(v, DWORD{FALSE});
  m_pNaprava->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
  EXPECT_EQ(v, DWORD{TRUE});
  const D3DXVECTOR3 kje(10, 20, 0);
  ASSERT_EQ(s->Draw(t, nullptr, nullptr, &kje, 0xFFFFFFFF), D3D_OK);
  const RECT zunaj{0, 0, 5, 2};
  // A source rectangle 5 wide does not fit the 4-wide texture, so the draw is refused.
  EXPECT_EQ(s->Draw(t, &zunaj, nullptr, &kje, 0xFFFFFFFF), D3DERR_INVALIDCALL);
  m_D3D.m_Zapisnik.Pocisti();
  ASSERT_EQ(s->End(), D3D_OK);
  // The log was cleared before `End`, yet the draw shows up. So the one accepted `Draw` is sent at
  // `End`, as a list of 2 triangles.
  EXPECT_EQ(m_D3D.m_Zapisnik.Klici("DrawPrimitiveUP"), (std::vector<ZapisanKlic>{{"DrawPrimitiveUP", {D3DPT_TRIANGLELIST, 2}}}));
  // The device's states are back.
  m_pNaprava->GetRenderState(D3DRS_LIGHTING, &v);
  EXPECT_EQ(v, DWORD{TRUE});
  m_pNaprava->GetRenderState(D3DRS_CULLMODE, &v);
  EXPECT_EQ(v, DWORD{D3DCULL_CCW});
  m_pNaprava->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
  EXPECT_EQ(v, DWORD{FALSE});
  m_pNaprava->GetTextureStageState(0, D3DTSS_COLOROP, &v);
  EXPECT_EQ(v, DWORD{D3DTOP_SELECTARG1});
  m_pNaprava->GetFVF(&v);
  EXPECT_EQ(v, D3DXMESH_FVF);
  IDirect3DBaseTexture9* na0 = nullptr;
  m_pNaprava->GetTexture(0, &na0);
  // Stage 0 had no texture before the sprite, so it is empty again afterwards.
  EXPECT_EQ(na0, nullptr);
  m_pNaprava->EndScene();

  // Around a reset, the sprite's steps show in the log.
  m_D3D.m_Zapisnik.Pocisti();
  s->OnLostDevice();
  s->OnResetDevice();
  EXPECT_EQ(m_D3D.m_Zapisnik.Imena(),
            (std::vector<std::string>{"ID3DXSprite::OnLostDevice", "ID3DXSprite::OnResetDevice"}));
  s->Release();
  t->Release();
  EXPECT_EQ(m_pNaprava->ZiveTeksture(), 0);
  // Back to one reference, so the sprite let go of the device.
  EXPECT_EQ(m_pNaprava->m_Stevec.reference, 1u);

  m_D3D.m_Zapisnik.Odpovej({"D3DXCreateSprite"});
  // A rule with only a name fails that name's first call with `E_FAIL`, and the output is set to
  // null.
  EXPECT_EQ(D3DXCreateSprite(m_pNaprava, &s), E_FAIL);
  EXPECT_EQ(s, nullptr);
}

}  // namespace

namespace {

// What the window tests rely on: a reset returns the recording device to a
// new device's states and lets go of its textures.
TEST_F(PomocnikiD3dx, RecordingDeviceResetReturnsToTheDefaults) {
  IDirect3DTexture9* t = nullptr;
  ASSERT_EQ(m_pNaprava->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
  m_pNaprava->SetTexture(0, t);
  // The test's own reference is dropped while stage 0 still names the texture.
  t->Release();
  m_pNaprava->SetRenderState(D3DRS_LIGHTING, FALSE);
  m_pNaprava->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
  // Copies the current parameters so that only the width changes.
  D3DPRESENT_PARAMETERS pp = m_pNaprava->m_Parametri;
  pp.BackBufferWidth = 300;
  ASSERT_EQ(m_pNaprava->Reset(&pp), D3D_OK);
  DWORD v = 0;
  m_pNaprava->GetRenderState(D3DRS_LIGHTING, &v);
  // Lighting on, counter-clockwise culling and a disabled colour operation on stage 1 are the
  // values a new device starts with.
  EXPECT_EQ(v, DWORD{TRUE});
  m_pNaprava->GetRenderState(D3DRS_CULLMODE, &v);
  EXPECT_EQ(v, DWORD{D3DCULL_CCW});
  m_pNaprava->GetTextureStageState(1, D3DTSS_COLOROP, &v);
  EXPECT_EQ(v, DWORD{D3DTOP_DISABLE});
  // No texture is alive, so the reset let go of the one bound to stage 0.
  EXPECT_EQ(m_pNaprava->ZiveTeksture(), 0);
  D3DVIEWPORT9 pogled;
  m_pNaprava->GetViewport(&pogled);
  // After the reset the viewport follows the new back buffer's width.
  EXPECT_EQ(pogled.Width, 300u);
}

}  // namespace
