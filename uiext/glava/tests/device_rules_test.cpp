// The GL device's rules without GL: vertex layouts, primitive counts, the
// projection's depth for GL, lights as GL takes them, and the states a new
// device starts with.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "uiext/glava/d3dx_math.h"
#include "uiext/glava/device_rules.h"

namespace {

TEST(PravilaNaprave, VertexLayoutsByFormat) {
  struct Primer {
    DWORD fvf;
    bool veljaven;
    int normala, barva, tekstura0, tekstura1;
    std::size_t velikost;
  } primeri[] = {
      // the meshes': position, normal, two coordinate sets
      {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX2, true, 12, -1, 24, 32, 40},
      // the sprite's: screen position with 1/w, colour, one set
      {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, true, -1, 16, 20, -1, 28},
      {D3DFVF_XYZ | D3DFVF_DIFFUSE, true, -1, 12, -1, -1, 16},
      {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1, true, 12, 24, 32, -1, 40},
      {0, false, -1, -1, -1, -1, 0},                                  // no position
      {D3DFVF_XYZ | D3DFVF_XYZRHW, false, -1, -1, -1, -1, 0},         // two kinds
      {D3DFVF_XYZRHW | D3DFVF_NORMAL, false, -1, -1, -1, -1, 0},      // screen vertices are not lit
      {D3DFVF_XYZ | 0x1000, false, -1, -1, -1, -1, 0},                // a flag the device does not know
      {D3DFVF_XYZ | (9u << D3DFVF_TEXCOUNT_SHIFT), false, -1, -1, -1, -1, 0},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.fvf);
    const RazporedVrha r = RazcleniFvf(p.fvf);
    EXPECT_EQ(r.veljaven, p.veljaven);
    if (!p.veljaven) continue;
    EXPECT_EQ(r.polozaj, 0);
    EXPECT_EQ(r.normala, p.normala);
    EXPECT_EQ(r.barva, p.barva);
    EXPECT_EQ(r.tekstura[0], p.tekstura0);
    EXPECT_EQ(r.tekstura[1], p.tekstura1);
    EXPECT_EQ(r.velikost, p.velikost);
    EXPECT_EQ(r.predtransformiran, (p.fvf & D3DFVF_XYZRHW) != 0);
  }
}

TEST(PravilaNaprave, VerticesOfPrimitives) {
  struct Primer {
    D3DPRIMITIVETYPE vrsta;
    UINT primitivov;
    std::size_t vrhov;
  } primeri[] = {{D3DPT_TRIANGLELIST, 2, 6}, {D3DPT_TRIANGLESTRIP, 2, 4}, {D3DPT_TRIANGLEFAN, 3, 5},
                 {D3DPT_LINELIST, 3, 6},     {D3DPT_LINESTRIP, 3, 4},     {D3DPT_POINTLIST, 7, 7},
                 {D3DPT_TRIANGLELIST, 0, 0}, {static_cast<D3DPRIMITIVETYPE>(99), 1, 0},
                 {D3DPT_TRIANGLELIST, 0xFFFFFFFFu, 3 * std::size_t{0xFFFFFFFFu}}};
  for (const Primer& p : primeri) EXPECT_EQ(VrhovPrimitivov(p.vrsta, p.primitivov), p.vrhov) << p.vrsta;
}

// The point (x, y, z) of the view through a projection: (x, y, z) / w.
void Projiciraj(const D3DMATRIX& m, float x, float y, float z, float (&izid)[3]) {
  const float v[4] = {x, y, z, 1};
  float c[4] = {};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) c[j] += v[i] * m.m[i][j];
  for (int j = 0; j < 3; ++j) izid[j] = c[j] / c[3];
}

TEST(PravilaNaprave, ProjectionDepthRunsFromMinusOneToOneForGl) {
  D3DXMATRIX p;
  D3DXMatrixPerspectiveFovLH(&p, std::numbers::pi_v<float> / 4, 1.25f, 0.1f, 10.0f);
  const D3DMATRIX gl = ProjekcijaZaGl(p);
  struct Primer {
    float x, y, z;   // in the view
    float globina;   // GL's depth after the divide
  } primeri[] = {{0, 0, 0.1f, -1}, {0.5f, -0.2f, 10, 1}, {1, 1, 0.2f, 2 * (10.0f / 9.9f) * (1 - 0.1f / 0.2f) - 1}};
  for (const Primer& t : primeri) {
    float d3d[3], g[3];
    Projiciraj(p, t.x, t.y, t.z, d3d);
    Projiciraj(gl, t.x, t.y, t.z, g);
    // x and y unchanged: the picture is the same.
    EXPECT_NEAR(g[0], d3d[0], 1e-5f);
    EXPECT_NEAR(g[1], d3d[1], 1e-5f);
    EXPECT_NEAR(g[2], 2 * d3d[2] - 1, 1e-5f);
    EXPECT_NEAR(g[2], t.globina, 1e-4f);
  }
}

TEST(PravilaNaprave, LightsAsGlTakesThem) {
  // The base's light: the direction it shines along, negated into GL's
  // position towards the light.
  D3DLIGHT9 smerna{};
  smerna.Type = D3DLIGHT_DIRECTIONAL;
  smerna.Direction = {0.57735f, -0.57735f, 0.57735f};
  const LucGl s = PreslikajLuc(smerna);
  EXPECT_FLOAT_EQ(s.polozaj[0], -0.57735f);
  EXPECT_FLOAT_EQ(s.polozaj[1], 0.57735f);
  EXPECT_FLOAT_EQ(s.polozaj[2], -0.57735f);
  EXPECT_EQ(s.polozaj[3], 0);
  EXPECT_EQ(s.rez, 180);

  // The head's spot: cone angles pi/20 and pi/5 are full angles.
  D3DLIGHT9 stozec{};
  stozec.Type = D3DLIGHT_SPOT;
  stozec.Position = {-10, 20, -20};
  stozec.Direction = {1.0f / 3, -2.0f / 3, 2.0f / 3};
  stozec.Attenuation1 = 1.0f / 60;
  stozec.Range = 60;
  stozec.Falloff = 1;
  stozec.Theta = std::numbers::pi_v<float> / 20;
  stozec.Phi = std::numbers::pi_v<float> / 5;
  const LucGl g = PreslikajLuc(stozec);
  EXPECT_EQ(g.polozaj[3], 1);
  EXPECT_EQ(g.polozaj[1], 20);
  EXPECT_FLOAT_EQ(g.smer[2], 2.0f / 3);
  EXPECT_NEAR(g.rez, 18.0f, 1e-4f);  // half of 36 degrees
  // Half the light halfway between the edges at 4.5 and 18 degrees.
  EXPECT_NEAR(std::pow(std::cos(11.25f * std::numbers::pi_v<float> / 180), g.eksponent), 0.5f, 1e-4f);
  EXPECT_EQ(g.slabljenje[0], 0);
  EXPECT_FLOAT_EQ(g.slabljenje[1], 1.0f / 60);
  EXPECT_EQ(g.slabljenje[2], 0);

  // A point light without attenuation would divide by zero.
  D3DLIGHT9 tocka{};
  tocka.Type = D3DLIGHT_POINT;
  const LucGl t = PreslikajLuc(tocka);
  EXPECT_EQ(t.slabljenje[0], 1);
  EXPECT_EQ(t.rez, 180);
}

TEST(PravilaNaprave, StatesOfANewDevice) {
  EXPECT_EQ(PrivzetoStanjeIzrisa(D3DRS_CULLMODE, true), DWORD{D3DCULL_CCW});
  EXPECT_EQ(PrivzetoStanjeIzrisa(D3DRS_LIGHTING, true), DWORD{TRUE});
  EXPECT_EQ(PrivzetoStanjeIzrisa(D3DRS_ZENABLE, true), DWORD{D3DZB_TRUE});
  EXPECT_EQ(PrivzetoStanjeIzrisa(D3DRS_ZENABLE, false), DWORD{D3DZB_FALSE});
  EXPECT_EQ(PrivzetoStanjeIzrisa(D3DRS_ALPHABLENDENABLE, true), DWORD{FALSE});
  EXPECT_EQ(PrivzetoStanjeStopnje(0, D3DTSS_COLOROP), DWORD{D3DTOP_MODULATE});
  EXPECT_EQ(PrivzetoStanjeStopnje(1, D3DTSS_COLOROP), DWORD{D3DTOP_DISABLE});
  EXPECT_EQ(PrivzetoStanjeStopnje(2, D3DTSS_TEXCOORDINDEX), 2u);
  EXPECT_EQ(PrivzetoStanjeVzorcevalnika(D3DSAMP_MINFILTER), DWORD{D3DTEXF_POINT});
}

}  // namespace
