// The matrix and vector helpers the 3D windows call, under the names those
// windows use: row vectors (a point times the matrix), left-handed axes
// (x right, y up, z into the screen), angles in radians and clockwise when
// looking along an axis towards the origin. The translation lies in the
// fourth row. Each function writes its result and returns the result's
// pointer, so calls nest. No toolkit, no GL.
#pragma once

#include "uiext/glava/d3d9.h"

// The helpers' vector and matrix are the device's, with conveniences.
struct D3DXVECTOR3 : D3DVECTOR {
  D3DXVECTOR3() = default;
  D3DXVECTOR3(float x_, float y_, float z_) : D3DVECTOR{x_, y_, z_} {}
  D3DXVECTOR3(const D3DVECTOR& v) : D3DVECTOR(v) {}  // NOLINT: converts as the platform's does
};

struct D3DXMATRIX : D3DMATRIX {
  D3DXMATRIX() = default;
  D3DXMATRIX(const D3DMATRIX& m_) : D3DMATRIX(m_) {}  // NOLINT
  float& operator()(int vrstica, int stolpec) { return m[vrstica][stolpec]; }
  float operator()(int vrstica, int stolpec) const { return m[vrstica][stolpec]; }
};

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* izhod);
// izhod = a * b (a's transform first); izhod may be a or b.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* izhod, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* izhod, float x, float y, float z);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* izhod, float x, float y, float z);
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* izhod, float kot);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* izhod, float kot);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* izhod, float kot);
// Roll about z first, then pitch about x, then yaw about y.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* izhod, float yaw, float pitch, float roll);
// The view from `oko` towards `cilj`: the eye goes to the origin looking
// along +z, `gor` keeps the picture upright. An eye on its target or an up
// vector along the line of sight gives zero axes (no NaN).
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* izhod, const D3DXVECTOR3* oko, const D3DXVECTOR3* cilj,
                               const D3DXVECTOR3* gor);
// Vertical field of view `fovy`, aspect width / height; depth maps from
// `blizu` -> 0 to `dalec` -> 1 after the divide by w (w = view z).
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* izhod, float fovy, float razmerje, float blizu, float dalec);

// A zero vector stays zero (no NaN).
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* izhod, const D3DXVECTOR3* v);
// The point (v, 1) times the matrix, divided by the resulting w when w is
// neither 0 nor 1.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* izhod, const D3DXVECTOR3* v, const D3DXMATRIX* m);
// The direction (v, 0) times the matrix's upper 3 x 3.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* izhod, const D3DXVECTOR3* v, const D3DXMATRIX* m);
