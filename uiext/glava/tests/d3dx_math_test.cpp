// The 3D windows' matrices against matrices worked out by hand, and the
// properties the camera relies on (the target ahead on +z, depth 0 at the
// near plane and 1 at the far one).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "uiext/glava/d3dx_math.h"

namespace {

constexpr float kPol = std::numbers::pi_v<float> / 2;

// Fills the matrix row by row (`v[i]` goes to row i / 4, column i % 4), so the tables below read
// as rows, with a translation in the last row.
D3DXMATRIX Iz(const float (&v)[16]) {
  D3DXMATRIX m;
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = v[i];
  return m;
}

// Compares every element with a tolerance of 1e-5 and names the case and element in a failure.
void Enako(const D3DXMATRIX& dobljeno, const D3DXMATRIX& pricakovano, const std::string& ime) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(dobljeno.m[i][j], pricakovano.m[i][j], 1e-5f) << ime << " [" << i << "][" << j << "]";
}

// Each wrapper uses the pointer the library call returns, which is its output matrix.
D3DXMATRIX Id() { D3DXMATRIX m; return *D3DXMatrixIdentity(&m); }
D3DXMATRIX Tr(float x, float y, float z) { D3DXMATRIX m; return *D3DXMatrixTranslation(&m, x, y, z); }
D3DXMATRIX Sk(float x, float y, float z) { D3DXMATRIX m; return *D3DXMatrixScaling(&m, x, y, z); }
D3DXMATRIX Rx(float a) { D3DXMATRIX m; return *D3DXMatrixRotationX(&m, a); }
D3DXMATRIX Ry(float a) { D3DXMATRIX m; return *D3DXMatrixRotationY(&m, a); }
D3DXMATRIX Rz(float a) { D3DXMATRIX m; return *D3DXMatrixRotationZ(&m, a); }
D3DXMATRIX Ypr(float y, float p, float r) { D3DXMATRIX m; return *D3DXMatrixRotationYawPitchRoll(&m, y, p, r); }
// `a` is taken by value and used as both input and output. Multiplying with row vectors, a is
// applied first and then b.
D3DXMATRIX Krat(D3DXMATRIX a, const D3DXMATRIX& b) { return *D3DXMatrixMultiply(&a, &a, &b); }
D3DXMATRIX Pogled(D3DXVECTOR3 oko, D3DXVECTOR3 cilj, D3DXVECTOR3 gor) {
  D3DXMATRIX m;
  return *D3DXMatrixLookAtLH(&m, &oko, &cilj, &gor);
}
D3DXMATRIX Projekcija(float fov, float razmerje, float blizu, float dalec) {
  D3DXMATRIX m;
  return *D3DXMatrixPerspectiveFovLH(&m, fov, razmerje, blizu, dalec);
}

TEST(D3dxMatrike, AgainstHandComputedMatrices) {
  // The head's camera: eye (0, 0, -6) towards (0, -0.5, 0); the line of
  // sight (0, -0.5, 6) / 6.0207973.
  const float zy = -0.5f / 6.0207973f, zz = 6.0f / 6.0207973f;
  struct Primer {
    const char* ime;
    D3DXMATRIX dobljeno;
    float pricakovano[16];
  } primeri[] = {
      {"identity", Id(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"translation", Tr(1, 2, 3), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
      {"scaling", Sk(2, 3, 4), {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
      {"x quarter turn", Rx(kPol), {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
      {"y quarter turn", Ry(kPol), {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
      {"z quarter turn", Rz(kPol), {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      {"yaw alone", Ypr(kPol, 0, 0), {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
      {"pitch alone", Ypr(0, kPol, 0), {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
      {"roll alone", Ypr(0, 0, kPol), {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
      // pitch then yaw: x's rows [1 0 0; 0 0 1; 0 -1 0] times y's
      {"pitch then yaw", Ypr(kPol, kPol, 0), {0, 0, -1, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
      // roll then pitch: z's rows times x's
      {"roll then pitch", Ypr(0, kPol, kPol), {0, 0, 1, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
      {"translate then scale", Krat(Tr(1, 2, 3), Sk(2, 2, 2)), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 4, 6, 1}},
      {"scale then translate", Krat(Sk(2, 2, 2), Tr(1, 2, 3)), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}},
      {"the base's camera", Pogled({0, 0, -1}, {0, 0, 0}, {0, 1, 0}), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1}},
      {"the head's camera",
       Pogled({0, 0, -6}, {0, -0.5f, 0}, {0, 1, 0}),
       {1, 0, 0, 0, 0, zz, zy, 0, 0, -zy, zz, 0, 0, -6 * zy, 6 * zz, 1}},
      {"looking along +x", Pogled({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}},
      // cot(45 deg) = 1; 11 / 10 and -1 * 11 / 10
      {"right angle, aspect 2", Projekcija(kPol, 2, 1, 11), {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1f, 1, 0, 0, -1.1f, 0}},
      // the base's projection: cot(pi / 8) = 2.4142136; 10 / 9.9; -1 / 9.9
      {"the base's projection",
       Projekcija(std::numbers::pi_v<float> / 4, 1, 0.1f, 10),
       {2.4142136f, 0, 0, 0, 0, 2.4142136f, 0, 0, 0, 0, 1.0101010f, 1, 0, 0, -0.1010101f, 0}},
  };
  // Each case is compared with its table read as rows.
  for (const Primer& p : primeri) Enako(p.dobljeno, Iz(p.pricakovano), p.ime);
}

TEST(D3dxMatrike, RotationsTurnClockwiseLookingTowardsTheOrigin) {
  // Left-handed: a quarter yaw takes +z (ahead) to +x (right), a quarter
  // pitch takes +y to +z, a quarter roll takes +x to +y.
  struct Primer {
    D3DXMATRIX m;
    D3DXVECTOR3 iz, v;
  } primeri[] = {{Ry(kPol), {0, 0, 1}, {1, 0, 0}}, {Rx(kPol), {0, 1, 0}, {0, 0, 1}}, {Rz(kPol), {1, 0, 0}, {0, 1, 0}}};
  for (const Primer& p : primeri) {
    D3DXVECTOR3 r;
    // `D3DXVec3TransformCoord` divides by w, which stays 1 for these rotations.
    D3DXVec3TransformCoord(&r, &p.iz, &p.m);
    EXPECT_NEAR(r.x, p.v.x, 1e-6f);
    EXPECT_NEAR(r.y, p.v.y, 1e-6f);
    EXPECT_NEAR(r.z, p.v.z, 1e-6f);
  }
}

TEST(D3dxMatrike, CameraPutsTheTargetAheadAndDepthBetweenThePlanes) {
  const D3DXVECTOR3 oko{0, 0, -6}, cilj{0, -0.5f, 0}, gor{0, 1, 0};
  D3DXMATRIX pogled, projekcija, oboje;
  D3DXMatrixLookAtLH(&pogled, &oko, &cilj, &gor);
  D3DXVECTOR3 v;
  D3DXVec3TransformCoord(&v, &cilj, &pogled);
  EXPECT_NEAR(v.x, 0, 1e-5f);
  EXPECT_NEAR(v.y, 0, 1e-5f);
  // The target lands straight ahead on +z, at its distance from the eye, 6.0207973.
  EXPECT_NEAR(v.z, 6.0207973f, 1e-5f);

  D3DXMatrixPerspectiveFovLH(&projekcija, 1.4137167f, 4.0f / 3, 0.1f, 50);
  // View first, then projection, because the vectors are rows.
  D3DXMatrixMultiply(&oboje, &pogled, &projekcija);
  const float globine[][2] = {{0.1f, 0}, {50, 1}};
  for (const auto& [razdalja, globina] : globine) {
    // Points on the line of sight at distances 0.1 and 50 from the eye: the eye plus the unit
    // direction (0, -0.5, 6) / 6.0207973 times the distance.
    D3DXVECTOR3 tocka{oko.x, oko.y + (cilj.y - oko.y) * razdalja / 6.0207973f, oko.z + 6 * razdalja / 6.0207973f};
    D3DXVec3TransformCoord(&v, &tocka, &oboje);
    // After the divide by w, the near plane gives depth 0 and the far plane gives 1. The tolerance
    // is looser here because the far value is less precise in floats.
    EXPECT_NEAR(v.z, globina, 1e-4f) << razdalja;
  }
}

TEST(D3dxMatrike, NormaliseAndDegenerateInputsGiveNoNan) {
  D3DXVECTOR3 v{3, 0, 4}, r;
  // (3, 0, 4) has length 5, giving (0.6, 0, 0.8).
  D3DXVec3Normalize(&r, &v);
  EXPECT_FLOAT_EQ(r.x, 0.6f);
  EXPECT_FLOAT_EQ(r.z, 0.8f);
  // the base's light direction
  v = {0.3f, -0.3f, 0.3f};
  D3DXVec3Normalize(&r, &v);
  // Each component of (0.3, -0.3, 0.3) over its length 0.3 times sqrt(3) is ±1 / sqrt(3) =
  // ±0.5773503.
  EXPECT_NEAR(r.y, -0.5773503f, 1e-6f);
  v = {};
  // A zero vector normalises to zero rather than to NaN.
  D3DXVec3Normalize(&r, &v);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.z, 0);
  // An eye on its target: no NaN reaches the device.
  const D3DXMATRIX m = Pogled({1, 1, 1}, {1, 1, 1}, {0, 1, 0});
  for (const auto& vrstica : m.m)
    for (float x : vrstica) EXPECT_TRUE(std::isfinite(x));
}

}  // namespace
