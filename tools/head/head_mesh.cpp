// The head's geometry: parametric surfaces sampled on grids, normals from
// the surfaces' derivatives (so seams where columns repeat stay smooth),
// windings turned clockwise as seen from outside, and the .x text.
#include "tools/head/head_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>

#include "tools/head/head_layout.h"

namespace glava {

namespace {

using V3 = std::array<float, 3>;
constexpr float kPi = std::numbers::pi_v<float>;

V3 Minus(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 Krat(const V3& a, const V3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float Skalarno(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 Normiraj(const V3& a) {
  const float d = std::sqrt(Skalarno(a, a));
  return d > 0 ? V3{a[0] / d, a[1] / d, a[2] / d} : V3{0, 0, 0};
}
float Gauss(float x, float y) { return std::exp(-(x * x + y * y)); }
float Gladko(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A direction by its angle from the top (theta) and its turn from the
// front (phi, the front looking towards -z, +x at a quarter turn).
V3 Smer(float theta, float phi) {
  return {std::sin(theta) * std::sin(phi), std::cos(theta), -std::sin(theta) * std::cos(phi)};
}

// What the face adds in front of the skull at (x, y): nose, brows, eye
// sockets, cheeks, lips and chin.
float Obrazne(float x, float y) {
  const float nosT = Gladko(0.35f, kNosY, y) * (1 - Gladko(kNosY, kNosY - 0.14f, y));
  const float nosS = 0.11f + 0.09f * Gladko(0.35f, kNosY, y);
  const float nos = 0.27f * nosT * std::exp(-(x / nosS) * (x / nosS));
  const float ax = std::fabs(x);
  const float obrvi = 0.07f * Gauss((y - kObrviY - 0.02f) / 0.12f, 0) * (1 - Gladko(0.6f, 1.0f, ax));
  const float jamici = -0.09f * Gauss((ax - kOkoX) / 0.22f, (y - kOkoY) / 0.15f);
  const float lici = 0.05f * Gauss((ax - 0.72f) / 0.28f, (y + 0.35f) / 0.32f);
  const float ustnice = 0.045f * Gauss(x / 0.4f, (y - kUstaY) / 0.16f);
  const float brada = 0.07f * Gauss(x / 0.34f, (y + 1.55f) / 0.22f);
  return nos + obrvi + jamici + lici + ustnice + brada;
}

// The hairline: how high (as the direction's y) the hair starts at a
// front-ness c (1 front, 0 side, -1 back).
float Lasisce(float c) { return c >= 0 ? 0.25f + 0.37f * c : 0.25f + 0.7f * c; }
float LasisceSmeri(const V3& d) {
  const float s = std::hypot(d[0], d[2]);
  return Lasisce(s > 1e-6f ? -d[2] / s : 1);
}

V3 TockaGlave(float theta, float phi) {
  const V3 d = Smer(theta, phi);
  // The hair's volume: the skull grows a little above the hairline.
  const float h = LasisceSmeri(d);
  const float lasje = 1 + 0.07f * Gladko(0.0f, 0.4f, (d[1] - h) / (1 - h));
  V3 p{1.38f * lasje * d[0], 1.8f * lasje * d[1], 1.55f * lasje * d[2]};
  if (d[1] < 0) {  // the jaw and the back of the skull narrow towards the neck
    const float s = -d[1];
    p[0] *= 1 - 0.3f * s * s;
    p[2] *= d[2] > 0 ? 1 - 0.4f * s * s : 1 - 0.1f * s * s;
  }
  if (d[2] < 0) {  // a flatter face, then its features
    p[2] *= 0.88f;
    const float naprej = d[2] * d[2];
    p[2] -= Obrazne(p[0], p[1]) * naprej;
  }
  return p;
}

bool SoLasje(const V3& d) { return d[1] > LasisceSmeri(d); }

// A surface sampled on a grid of (rows + 1) x (columns + 1) points, the
// last column repeating the first; the normals come from the surface, and
// `podmnozica` names each quad's subset from its centre's parameters.
struct Ploskev {
  std::function<V3(float, float)> tocka;  // (theta, phi) -> point
  float thetaOd, thetaDo;
  int vrst, stolpcev;
  V3 sredisce;  // a point inside, for the outward direction
  std::function<int(float, float)> podmnozica;
  std::function<void(float, float, Vrh&)> koordinate;
};

void Dodaj(Glava& g, const Ploskev& p) {
  const auto prvi = static_cast<std::uint32_t>(g.vrhovi.size());
  const float korakT = (p.thetaDo - p.thetaOd) / static_cast<float>(p.vrst);
  const float korakF = 2 * kPi / static_cast<float>(p.stolpcev);
  for (int i = 0; i <= p.vrst; ++i)
    for (int j = 0; j <= p.stolpcev; ++j) {
      const float theta = p.thetaOd + korakT * static_cast<float>(i);
      const float phi = korakF * static_cast<float>(j);
      Vrh v;
      v.polozaj = p.tocka(theta, phi);
      // Derivatives a little inside the parameter range, so poles get one.
      const float e = 1e-3f;
      const float t = std::clamp(theta, p.thetaOd + 2 * e, p.thetaDo - 2 * e);
      const V3 dt = Minus(p.tocka(t + e, phi), p.tocka(t - e, phi));
      const V3 df = Minus(p.tocka(t, phi + e), p.tocka(t, phi - e));
      V3 n = Normiraj(Krat(dt, df));
      if (Skalarno(n, Minus(v.polozaj, p.sredisce)) < 0) n = {-n[0], -n[1], -n[2]};
      v.normala = n;
      if (p.koordinate) p.koordinate(theta, phi, v);
      v.uv1[0] = static_cast<float>(j) / static_cast<float>(p.stolpcev);
      g.vrhovi.push_back(v);
    }
  auto indeks = [&](int i, int j) { return prvi + static_cast<std::uint32_t>(i * (p.stolpcev + 1) + j); };
  auto trikotnik = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, int podmnozica) {
    const V3& pa = g.vrhovi[a].polozaj;
    const V3 k = Krat(Minus(g.vrhovi[b].polozaj, pa), Minus(g.vrhovi[c].polozaj, pa));
    if (Skalarno(k, k) < 1e-14f) return;  // a pole's sliver
    V3 navzven{};
    for (std::uint32_t v : {a, b, c})
      for (int x = 0; x < 3; ++x) navzven[x] += g.vrhovi[v].normala[x];
    // The cross product of the edges points out of a face that runs
    // clockwise as seen from outside (left-handed axes).
    if (Skalarno(k, navzven) < 0) std::swap(b, c);
    g.trikotniki.push_back({{a, b, c}, podmnozica});
  };
  for (int i = 0; i < p.vrst; ++i)
    for (int j = 0; j < p.stolpcev; ++j) {
      const float theta = p.thetaOd + korakT * (static_cast<float>(i) + 0.5f);
      const float phi = korakF * (static_cast<float>(j) + 0.5f);
      const int s = p.podmnozica(theta, phi);
      trikotnik(indeks(i, j), indeks(i, j + 1), indeks(i + 1, j + 1), s);
      trikotnik(indeks(i, j), indeks(i + 1, j + 1), indeks(i + 1, j), s);
    }
}

Ploskev Uho(float stran) {
  const V3 s{1.3f * stran, 0.0f, 0.12f};
  return {[s](float t, float f) {
            const V3 d = Smer(t, f);
            return V3{s[0] + 0.11f * d[0], s[1] + 0.36f * d[1], s[2] + 0.22f * d[2]};
          },
          0, kPi, 10, 12, s, [](float, float) { return kKoza; }, nullptr};
}

}  // namespace

Glava NarediGlavo(int gostota) {
  gostota = std::max(gostota, 1);
  Glava g;
  Ploskev glava{TockaGlave,
                0,
                kPi,
                40 * gostota,
                52 * gostota,
                {0, 0, 0},
                [korak = kPi / static_cast<float>(40 * gostota)](float t, float f) {
                  // Hair as soon as one corner of the quad lies above the
                  // hairline: the texture's fringe, not the grid, then
                  // draws the hairline.
                  for (float dt : {-0.5f, 0.5f})
                    for (float df : {-0.5f, 0.5f})
                      if (SoLasje(Smer(t + dt * korak, f + df * korak * 40 / 52))) return kLasje;
                  return -Smer(t, f)[2] > 0.25f ? kObraz : kKoza;
                },
                [](float t, float f, Vrh& v) {
                  v.uv0 = {TeksturaU(v.polozaj[0]), TeksturaV(v.polozaj[1])};
                  // The hair's v runs from the hairline (kLasisceV) to the
                  // crown (1); corners below the hairline keep going down.
                  const V3 d = Smer(t, f);
                  const float h = LasisceSmeri(d);
                  v.uv1[1] = std::clamp(kLasisceV + (1 - kLasisceV) * (d[1] - h) / (1 - h), 0.0f, 1.0f);
                }};
  Dodaj(g, glava);
  Dodaj(g, Uho(1));
  Dodaj(g, Uho(-1));
  // The neck: a tube from inside the head down into the shoulders.
  Dodaj(g, {[](float t, float f) {
              const float y = -0.7f - 2.2f * t / kPi;
              const float r = 0.66f + 0.18f * Gladko(-2.2f, -2.9f, y);
              return V3{r * std::sin(f), y, 0.25f - r * std::cos(f)};
            },
            0, kPi, 8, 24, {0, -1.8f, 0.25f}, [](float, float) { return kKoza; }, nullptr});
  // The top of the shoulders.
  Dodaj(g, {[](float t, float f) {
              const V3 d = Smer(t, f);
              return V3{2.3f * d[0], -3.4f + 0.95f * d[1], 0.3f + 1.15f * d[2]};
            },
            0, 0.62f * kPi, 14, 40, {0, -3.4f, 0.3f}, [](float, float) { return kObleka; }, nullptr});
  return g;
}

std::string ZapisiX(const Glava& g) {
  std::string x;
  x.reserve(g.vrhovi.size() * 160 + g.trikotniki.size() * 40);
  char b[160];
  auto dodaj = [&](const char* oblika, auto... v) {
    std::snprintf(b, sizeof b, oblika, v...);
    x += b;
  };
  const std::size_t n = g.vrhovi.size(), f = g.trikotniki.size();
  auto locilo = [](std::size_t i, std::size_t vseh) { return i + 1 < vseh ? "," : ";"; };
  x += "xof 0303txt 0032\n// The talking head of the reader, made by lyrovec-head.\n";
  // The frame scales the head (made in the layout's units) to its size
  // in the window's camera.
  dodaj("Frame Glava {\n FrameTransformMatrix {\n  %.3f,0.0,0.0,0.0,0.0,%.3f,0.0,0.0,0.0,0.0,%.3f,0.0,0.0,0.0,0.0,1.0;;\n }\n",
        kMerilo, kMerilo, kMerilo);
  x += " Mesh Glava {\n";
  dodaj("  %zu;\n", n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& p = g.vrhovi[i].polozaj;
    dodaj("  %.5f;%.5f;%.5f;%s\n", p[0], p[1], p[2], locilo(i, n));
  }
  dodaj("  %zu;\n", f);
  for (std::size_t i = 0; i < f; ++i) {
    const auto& t = g.trikotniki[i].vrh;
    dodaj("  3;%u,%u,%u;%s\n", t[0], t[1], t[2], locilo(i, f));
  }
  dodaj("  MeshNormals {\n   %zu;\n", n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& p = g.vrhovi[i].normala;
    dodaj("   %.5f;%.5f;%.5f;%s\n", p[0], p[1], p[2], locilo(i, n));
  }
  dodaj("   %zu;\n", f);
  for (std::size_t i = 0; i < f; ++i) {
    const auto& t = g.trikotniki[i].vrh;
    dodaj("   3;%u,%u,%u;%s\n", t[0], t[1], t[2], locilo(i, f));
  }
  x += "  }\n";
  dodaj("  MeshTextureCoords {\n   %zu;\n", n);
  for (std::size_t i = 0; i < n; ++i)
    dodaj("   %.5f;%.5f;%s\n", g.vrhovi[i].uv0[0], g.vrhovi[i].uv0[1], locilo(i, n));
  x += "  }\n";
  // The second set: one element of two floats, texture coordinates of
  // usage index 1, each float written as its 32 bits.
  dodaj("  DeclData {\n   1;\n   1;0;5;1;;\n   %zu;\n", 2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t u = 0, v = 0;
    std::memcpy(&u, &g.vrhovi[i].uv1[0], 4);
    std::memcpy(&v, &g.vrhovi[i].uv1[1], 4);
    dodaj("   %u,%u%s\n", u, v, locilo(i, n));
  }
  x += "  }\n";
  dodaj("  MeshMaterialList {\n   %d;\n   %zu;\n", static_cast<int>(kPodmnozic), f);
  for (std::size_t i = 0; i < f; ++i) dodaj("   %d%s\n", g.trikotniki[i].podmnozica, locilo(i, f));
  // Diffuse colours below 1, so that the spot light and the ambient light
  // together never saturate: the textured face and the plain skin then
  // meet without a seam (the face texture's skin is the skin colour).
  struct Barva {
    const char* ime;
    float r, g, b, moc, zrcalna;
  };
  constexpr float kSvetlost = 0.68f;
  const Barva materiali[kPodmnozic] = {
      {"Obraz", kSvetlost, kSvetlost, kSvetlost, 24, 0.12f},
      {"Koza", kSvetlost * kKozaR, kSvetlost * kKozaG, kSvetlost * kKozaB, 24, 0.12f},
      {"Lasje", kSvetlost, kSvetlost, kSvetlost, 12, 0.2f},
      {"Obleka", 0.22f, 0.32f, 0.45f, 8, 0.05f},
  };
  for (const Barva& m : materiali)
    dodaj("   Material %s {\n    %.4f;%.4f;%.4f;1.0000;;\n    %.1f;\n    %.3f;%.3f;%.3f;;\n    0.0;0.0;0.0;;\n   }\n",
          m.ime, m.r, m.g, m.b, m.moc, m.zrcalna, m.zrcalna, m.zrcalna);
  x += "  }\n }\n}\n";
  return x;
}

}  // namespace glava
