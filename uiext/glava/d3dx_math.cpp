// Row-vector, left-handed matrices and vectors for the 3D windows.
#include "uiext/glava/d3dx_math.h"

#include <cmath>

namespace {

D3DXVECTOR3 Razlika(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3DXVECTOR3 Vektorski(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  // Cross product a × b; for example, x (1,0,0) crossed with y (0,1,0) gives z (0,0,1).
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Skalarni(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Goes through D3DXVec3Normalize, so a zero vector stays zero; LookAtLH's promise of no NaN rests
// on this.
D3DXVECTOR3 Normiran(const D3DXVECTOR3& v) {
  D3DXVECTOR3 r;
  D3DXVec3Normalize(&r, &v);
  return r;
}

}  // namespace

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* izhod) {
  *izhod = D3DXMATRIX{};
  for (int i = 0; i < 4; ++i) izhod->m[i][i] = 1;
  return izhod;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* izhod, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  D3DXMATRIX r;  // a or b may be the output
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      // Row i of a times column j of b. With row vectors, p * a * b applies a first.
      for (int k = 0; k < 4; ++k) s += a->m[i][k] * b->m[k][j];
      r.m[i][j] = s;
    }
  *izhod = r;
  return izhod;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* izhod, float x, float y, float z) {
  D3DXMatrixIdentity(izhod);
  // With row vectors, the point's fourth component 1 picks up this row. For example, (1,2,3)
  // translated by (10,0,0) becomes (11,2,3).
  izhod->m[3][0] = x;
  izhod->m[3][1] = y;
  izhod->m[3][2] = z;
  return izhod;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* izhod, float x, float y, float z) {
  D3DXMatrixIdentity(izhod);
  izhod->m[0][0] = x;
  izhod->m[1][1] = y;
  izhod->m[2][2] = z;
  return izhod;
}

D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* izhod, float kot) {
  // With a quarter turn, (0,1,0) times this matrix gives (0,0,1).
  const float c = std::cos(kot), s = std::sin(kot);
  D3DXMatrixIdentity(izhod);
  izhod->m[1][1] = c;
  izhod->m[1][2] = s;
  izhod->m[2][1] = -s;
  izhod->m[2][2] = c;
  return izhod;
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* izhod, float kot) {
  const float c = std::cos(kot), s = std::sin(kot);
  D3DXMatrixIdentity(izhod);
  izhod->m[0][0] = c;
  izhod->m[0][2] = -s;
  izhod->m[2][0] = s;
  izhod->m[2][2] = c;
  return izhod;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* izhod, float kot) {
  const float c = std::cos(kot), s = std::sin(kot);
  D3DXMatrixIdentity(izhod);
  izhod->m[0][0] = c;
  izhod->m[0][1] = s;
  izhod->m[1][0] = -s;
  izhod->m[1][1] = c;
  return izhod;
}

D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* izhod, float yaw, float pitch, float roll) {
  D3DXMATRIX z, x, y;
  D3DXMatrixRotationZ(&z, roll);
  D3DXMatrixRotationX(&x, pitch);
  D3DXMatrixRotationY(&y, yaw);
  // z * x is formed first, then multiplied by y; the aliased output is allowed by Multiply.
  D3DXMatrixMultiply(izhod, &z, &x);
  return D3DXMatrixMultiply(izhod, izhod, &y);
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* izhod, const D3DXVECTOR3* oko, const D3DXVECTOR3* cilj,
                               const D3DXVECTOR3* gor) {
  // z points from the eye to the target, x = up × z, and y = z × x. For example, an eye at
  // (0,0,-5) looking at the origin with y up gives axes x, y, z and a fourth row of (0,0,5), which
  // moves the eye to z = 0.
  const D3DXVECTOR3 os_z = Normiran(Razlika(*cilj, *oko));
  const D3DXVECTOR3 os_x = Normiran(Vektorski(*gor, os_z));
  // Not normalized: unit, perpendicular z and x give a unit y, and a zero x gives a zero y.
  const D3DXVECTOR3 os_y = Vektorski(os_z, os_x);
  const D3DXVECTOR3 osi[3] = {os_x, os_y, os_z};
  D3DXMatrixIdentity(izhod);
  for (int j = 0; j < 3; ++j) {
    izhod->m[0][j] = osi[j].x;
    izhod->m[1][j] = osi[j].y;
    izhod->m[2][j] = osi[j].z;
    // Each axis fills a column; the fourth row is minus the eye's coordinate along that axis.
    izhod->m[3][j] = -Skalarni(osi[j], *oko);
  }
  return izhod;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* izhod, float fovy, float razmerje, float blizu, float dalec) {
  // The cotangent of half the field of view; π/2 gives 1. m[2][3] = 1 copies view z into w. For
  // example, near 1 and far 101 give 1.01 and -1.01, so z = 1 maps to 0 and z = 101 maps to
  // 101/101 = 1.
  const float y = 1.0f / std::tan(fovy / 2);
  *izhod = D3DXMATRIX{};
  izhod->m[0][0] = y / razmerje;
  izhod->m[1][1] = y;
  izhod->m[2][2] = dalec / (dalec - blizu);
  izhod->m[2][3] = 1;
  izhod->m[3][2] = -blizu * dalec / (dalec - blizu);
  return izhod;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* izhod, const D3DXVECTOR3* v) {
  // Only an exact zero length is caught; any other length divides.
  const float dolzina = std::sqrt(Skalarni(*v, *v));
  if (dolzina == 0) {
    *izhod = {};
    return izhod;
  }
  *izhod = {v->x / dolzina, v->y / dolzina, v->z / dolzina};
  return izhod;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* izhod, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  float r[4];
  for (int j = 0; j < 4; ++j) r[j] = v->x * m->m[0][j] + v->y * m->m[1][j] + v->z * m->m[2][j] + m->m[3][j];
  // With w equal to 0 the coordinates stay undivided, which avoids a division by zero; with w
  // equal to 1 the divide would change nothing.
  if (r[3] != 0 && r[3] != 1) {
    for (int j = 0; j < 3; ++j) r[j] /= r[3];
  }
  *izhod = {r[0], r[1], r[2]};
  return izhod;
}

D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* izhod, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  float r[3];
  // The fourth row is skipped, so the translation has no effect; the result is not renormalized.
  for (int j = 0; j < 3; ++j) r[j] = v->x * m->m[0][j] + v->y * m->m[1][j] + v->z * m->m[2][j];
  *izhod = {r[0], r[1], r[2]};
  return izhod;
}
