// The rules by which the GL device carries the 3D interfaces over, where
// they need no GL: the states a new or reset device starts with, the
// layout of a vertex by its format flags, the projection's depth range,
// and a light as GL's fixed pipeline takes it. docs/head.md gives the
// reasons. No toolkit, no GL.
#pragma once

#include <cstddef>

#include "uiext/glava/d3d9.h"

// Stages and lights the device carries.
inline constexpr DWORD kStopenjTekstur = 3;
inline constexpr DWORD kLuciGl = 8;

// The value a render state has on a new or reset device; `globina`: the
// device has a depth buffer (the depth test is then on).
DWORD PrivzetoStanjeIzrisa(D3DRENDERSTATETYPE stanje, bool globina);
DWORD PrivzetoStanjeStopnje(DWORD stopnja, D3DTEXTURESTAGESTATETYPE vrsta);
DWORD PrivzetoStanjeVzorcevalnika(D3DSAMPLERSTATETYPE vrsta);

// Where each field of a vertex lies, in bytes from its start; -1 for a
// field the format lacks.
struct RazporedVrha {
  bool veljaven = false;        // a position, and no flag the device does not know
  bool predtransformiran = false;  // screen pixels (XYZRHW), never lit
  int polozaj = -1;
  int normala = -1;
  int barva = -1;
  int zrcalna = -1;
  int tekstura[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // (u, v) of each set
  int teksturnihSetov = 0;
  std::size_t velikost = 0;
};
RazporedVrha RazcleniFvf(DWORD fvf);

// The vertices a draw of `primitivov` primitives reads; 0 for an unknown
// type or a count that overflows.
std::size_t VrhovPrimitivov(D3DPRIMITIVETYPE vrsta, UINT primitivov);

// The projection for GL: depth from the interfaces' [0, 1] to GL's
// [-1, 1] (z' = 2z - w), the rest unchanged. Loaded as it stands: a
// row-vector matrix's rows are GL's columns.
D3DMATRIX ProjekcijaZaGl(const D3DMATRIX& projekcija);

// A light as GL takes it, in the world space of the view's model-view.
struct LucGl {
  float polozaj[4] = {0, 0, 1, 0};  // w 0: a direction towards the light
  float smer[3] = {0, 0, -1};       // the spot's axis
  float rez = 180;                  // GL's cut-off in degrees (180: no cone)
  float eksponent = 0;              // GL's spot exponent
  float slabljenje[3] = {1, 0, 0};  // constant, linear, quadratic
};
LucGl PreslikajLuc(const D3DLIGHT9& luc);
