// The GL device's rules that need no GL: defaults, vertex layouts, the
// projection's depth and the lights.
#include "uiext/glava/device_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

DWORD PrivzetoStanjeIzrisa(D3DRENDERSTATETYPE stanje, bool globina) {
  switch (stanje) {
    case D3DRS_ZENABLE: return globina ? D3DZB_TRUE : D3DZB_FALSE;
    case D3DRS_FILLMODE: return D3DFILL_SOLID;
    case D3DRS_SHADEMODE: return D3DSHADE_GOURAUD;
    case D3DRS_ZWRITEENABLE: return TRUE;
    case D3DRS_LASTPIXEL: return TRUE;
    case D3DRS_SRCBLEND: return D3DBLEND_ONE;
    case D3DRS_DESTBLEND: return D3DBLEND_ZERO;
    case D3DRS_CULLMODE: return D3DCULL_CCW;
    case D3DRS_ZFUNC: return D3DCMP_LESSEQUAL;
    case D3DRS_ALPHAFUNC: return D3DCMP_ALWAYS;
    case D3DRS_TEXTUREFACTOR: return 0xFFFFFFFF;
    case D3DRS_LIGHTING: return TRUE;
    case D3DRS_COLORVERTEX: return TRUE;
    case D3DRS_LOCALVIEWER: return TRUE;
    case D3DRS_DIFFUSEMATERIALSOURCE: return D3DMCS_COLOR1;
    case D3DRS_SPECULARMATERIALSOURCE: return D3DMCS_COLOR2;
    case D3DRS_BLENDOP: return D3DBLENDOP_ADD;
    default: return 0;
  }
}

DWORD PrivzetoStanjeStopnje(DWORD stopnja, D3DTEXTURESTAGESTATETYPE vrsta) {
  switch (vrsta) {
    case D3DTSS_COLOROP: return stopnja == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    case D3DTSS_ALPHAOP: return stopnja == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    case D3DTSS_COLORARG1:
    case D3DTSS_ALPHAARG1: return D3DTA_TEXTURE;
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG2: return D3DTA_CURRENT;
    case D3DTSS_TEXCOORDINDEX: return stopnja;
    default: return 0;
  }
}

DWORD PrivzetoStanjeVzorcevalnika(D3DSAMPLERSTATETYPE vrsta) {
  switch (vrsta) {
    case D3DSAMP_ADDRESSU:
    case D3DSAMP_ADDRESSV:
    case D3DSAMP_ADDRESSW: return D3DTADDRESS_WRAP;
    case D3DSAMP_MAGFILTER:
    case D3DSAMP_MINFILTER: return D3DTEXF_POINT;
    default: return 0;
  }
}

RazporedVrha RazcleniFvf(DWORD fvf) {
  RazporedVrha r;
  constexpr DWORD kZnane = D3DFVF_XYZ | D3DFVF_XYZRHW | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR |
                           D3DFVF_TEXCOUNT_MASK;
  const DWORD polozaj = fvf & (D3DFVF_XYZ | D3DFVF_XYZRHW);
  const int setov = static_cast<int>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
  // One kind of position, and normals only on vertices that are lit.
  if ((fvf & ~kZnane) || (polozaj != D3DFVF_XYZ && polozaj != D3DFVF_XYZRHW) || setov > 8 ||
      (polozaj == D3DFVF_XYZRHW && (fvf & D3DFVF_NORMAL)))
    return r;
  int odmik = 0;
  r.polozaj = 0;
  r.predtransformiran = polozaj == D3DFVF_XYZRHW;
  odmik += r.predtransformiran ? 16 : 12;
  if (fvf & D3DFVF_NORMAL) {
    r.normala = odmik;
    odmik += 12;
  }
  if (fvf & D3DFVF_DIFFUSE) {
    r.barva = odmik;
    odmik += 4;
  }
  if (fvf & D3DFVF_SPECULAR) {
    r.zrcalna = odmik;
    odmik += 4;
  }
  for (int i = 0; i < setov; ++i) {
    r.tekstura[i] = odmik;
    odmik += 8;
  }
  r.teksturnihSetov = setov;
  r.velikost = static_cast<std::size_t>(odmik);
  r.veljaven = true;
  return r;
}

std::size_t VrhovPrimitivov(D3DPRIMITIVETYPE vrsta, UINT primitivov) {
  const std::size_t n = primitivov;
  if (n == 0) return 0;
  switch (vrsta) {
    case D3DPT_POINTLIST: return n;
    case D3DPT_LINELIST: return 2 * n;
    case D3DPT_LINESTRIP: return n + 1;
    case D3DPT_TRIANGLELIST: return 3 * n;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return n + 2;
    default: return 0;
  }
}

D3DMATRIX ProjekcijaZaGl(const D3DMATRIX& p) {
  // Each row's z becomes 2z - w, so the clip z is 2z - w for every point.
  D3DMATRIX r = p;
  for (int i = 0; i < 4; ++i) r.m[i][2] = 2 * p.m[i][2] - p.m[i][3];
  return r;
}

namespace {

float Stopinje(float radiani) { return radiani * 180.0f / std::numbers::pi_v<float>; }

}  // namespace

LucGl PreslikajLuc(const D3DLIGHT9& luc) {
  LucGl g;
  if (luc.Type == D3DLIGHT_DIRECTIONAL) {
    // GL's position of a directional light points towards the light.
    g.polozaj[0] = -luc.Direction.x;
    g.polozaj[1] = -luc.Direction.y;
    g.polozaj[2] = -luc.Direction.z;
    g.polozaj[3] = 0;
    return g;
  }
  g.polozaj[0] = luc.Position.x;
  g.polozaj[1] = luc.Position.y;
  g.polozaj[2] = luc.Position.z;
  g.polozaj[3] = 1;
  g.slabljenje[0] = luc.Attenuation0;
  g.slabljenje[1] = luc.Attenuation1;
  g.slabljenje[2] = luc.Attenuation2;
  // No attenuation at all would divide by zero: the light is unattenuated.
  if (g.slabljenje[0] <= 0 && g.slabljenje[1] <= 0 && g.slabljenje[2] <= 0) g.slabljenje[0] = 1;
  if (luc.Type != D3DLIGHT_SPOT) return g;
  g.smer[0] = luc.Direction.x;
  g.smer[1] = luc.Direction.y;
  g.smer[2] = luc.Direction.z;
  // The cone angles are full angles; GL's cut-off is half the outer one.
  const float zunanji = std::clamp(luc.Phi, 0.0f, std::numbers::pi_v<float>) / 2;
  const float notranji = std::clamp(luc.Theta, 0.0f, 2 * zunanji) / 2;
  g.rez = std::min(Stopinje(zunanji), 90.0f);
  // GL has no inner cone: the exponent halves the light halfway between
  // the inner and the outer edge (cos^e = 1/2 there).
  const float sredina = std::cos((notranji + zunanji) / 2);
  if (sredina > 0 && sredina < 1) g.eksponent = std::clamp(std::log(0.5f) / std::log(sredina), 0.0f, 128.0f);
  return g;
}
