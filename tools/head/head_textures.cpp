// Painting of the head's textures: every texel is the average of 3 x 3
// samples of a colour function over the model's face coordinates, so the
// features' edges are smooth. The skin of the mouth textures is the face
// texture's own, so a mouth blends in without a seam.
#include "tools/head/head_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/head/head_layout.h"

namespace glava {

namespace {

struct Barva {
  float r = 0, g = 0, b = 0, a = 1;
};

Barva Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
Barva Krat(Barva c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// `zgoraj` over `spodaj`, by zgoraj's alpha.
Barva Cez(Barva zgoraj, Barva spodaj) {
  const float a = zgoraj.a, ostane = 1 - a;
  return {zgoraj.r * a + spodaj.r * ostane, zgoraj.g * a + spodaj.g * ostane, zgoraj.b * a + spodaj.b * ostane,
          a + spodaj.a * ostane};
}
Barva Z(Barva c, float a) { return {c.r, c.g, c.b, c.a * std::clamp(a, 0.0f, 1.0f)}; }

float Gauss(float x, float y) { return std::exp(-(x * x + y * y)); }
float Gladko(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
// Coverage of a band |d| < polovica with an edge `mehko` wide.
float Pas(float d, float polovica, float mehko) { return std::clamp((polovica - std::fabs(d)) / mehko + 0.5f, 0.0f, 1.0f); }

Barva Koza() { return {kKozaR, kKozaG, kKozaB, 1}; }

// The skin with its shading: a blush on the cheeks, the nostrils, a
// shadow under the nose and the crease under the lower lip.
Barva KozaObraza(float x, float y) {
  const float ax = std::fabs(x);
  Barva c = Koza();
  c = Cez(Z(Rgb(226, 140, 128), 0.28f * Gauss((ax - 0.68f) / 0.26f, (y + 0.42f) / 0.22f)), c);
  c = Cez(Z(Rgb(150, 95, 80), 0.18f * Gauss(x / 0.16f, (y - kNosY + 0.1f) / 0.05f)), c);
  c = Cez(Z(Rgb(95, 50, 45), 0.85f * Gauss((ax - 0.08f) / 0.038f, (y - kNosY + 0.075f) / 0.02f)), c);
  c = Cez(Z(Rgb(170, 115, 95), 0.3f * Gauss(x / 0.14f, (y - kUstaY + 0.2f) / 0.025f)), c);
  return c;
}

Barva Obrvi(float x, float y) {
  const float ax = std::fabs(x);
  if (ax < 0.18f || ax > 0.9f) return {0, 0, 0, 0};
  const float t = (ax - 0.2f) / 0.65f;  // 0 inner end, 1 outer end
  const float sredina = kObrviY + 0.07f * std::sin(std::clamp(t, 0.0f, 1.0f) * 3.0f) - 0.02f * t;
  const float debelina = 0.038f * (1 - 0.55f * std::clamp(t, 0.0f, 1.0f));
  const float konca = Gladko(0.18f, 0.24f, ax) * (1 - Gladko(0.8f, 0.9f, ax));
  return Z(Rgb(78, 52, 36), 0.92f * Pas(y - sredina, debelina, 0.012f) * konca);
}

// The eye of the side x falls on. Open: white, iris, pupil, a highlight,
// the lid's line above and a lighter one below; closed: the lid's skin
// with the lashes' line low in the eye.
Barva Oko(float x, float y, bool zaprto) {
  const float ex = std::fabs(x) - kOkoX;  // mirrored: the outer corner is +
  const float lx = x - (x < 0 ? -kOkoX : kOkoX);  // not mirrored, for the light's highlight
  const float ey = y - kOkoY;
  const float xn = ex / 0.2f;
  if (std::fabs(xn) >= 1.1f || std::fabs(ey) > 0.2f) return {0, 0, 0, 0};
  const float s = std::max(0.0f, 1 - xn * xn);
  const float zgoraj = 0.085f * std::pow(s, 0.7f) + 0.008f * xn;
  const float spodaj = -0.06f * std::pow(s, 0.8f);
  Barva c{0, 0, 0, 0};
  const float guba = Pas(ey - zgoraj - 0.055f, 0.008f, 0.01f) * (1 - Gladko(0.7f, 1.0f, std::fabs(xn)));
  c = Cez(Z(Rgb(175, 125, 105), 0.45f * guba), c);
  const float notri = std::clamp((std::min(zgoraj - ey, ey - spodaj)) / 0.006f + 0.5f, 0.0f, 1.0f) *
                      (std::fabs(xn) < 1 ? 1.0f : 0.0f);
  if (zaprto) {
    Barva veka = Krat(Koza(), 0.95f);
    c = Cez(Z(veka, notri), c);
    const float trepalnice = -0.032f * std::pow(s, 0.8f) + 0.004f;
    c = Cez(Z(Rgb(48, 32, 26), Pas(ey - trepalnice, 0.007f * (0.4f + s), 0.006f) * (s > 0 ? 1.0f : 0.0f)), c);
    return c;
  }
  Barva oko = Krat(Rgb(240, 236, 230), 1 - 0.22f * Gladko(zgoraj - 0.035f, zgoraj, ey) - 0.1f * xn * xn);
  const float ix = ex + 0.005f, iy = ey - 0.004f;
  const float ri = std::sqrt(ix * ix + iy * iy);
  if (ri < 0.066f) {
    Barva sarenica = Krat(Rgb(72, 108, 132), 1 - 0.45f * Gladko(0.04f, 0.066f, ri));
    if (ri < 0.027f) sarenica = Rgb(14, 14, 18);
    oko = Cez(Z(sarenica, std::clamp((0.066f - ri) / 0.004f, 0.0f, 1.0f)), oko);
  }
  oko = Cez(Z(Rgb(255, 255, 255), 0.9f * Gauss((lx + 0.02f) / 0.011f, (iy - 0.02f) / 0.011f)), oko);
  c = Cez(Z(oko, notri), c);
  const float debelina = 0.009f + 0.006f * Gladko(0.2f, 1.0f, xn);
  c = Cez(Z(Rgb(45, 30, 25), Pas(ey - zgoraj - debelina * 0.5f, debelina, 0.006f) * (s > 0 ? 1.0f : 0.0f)), c);
  c = Cez(Z(Rgb(140, 95, 80), 0.4f * Pas(ey - spodaj, 0.004f, 0.005f) * (s > 0 ? 1.0f : 0.0f)), c);
  return c;
}

// The mouth of one shape: lips, and between them the dark of the mouth
// with the upper teeth from above and the tongue from below.
Barva Usta(float x, float y, const OblikaUst& o) {
  const float r = o.zaobljenost;
  const float polSirina = 0.2f + 0.16f * o.sirina - 0.06f * r;
  const float xn = x / polSirina;
  if (std::fabs(xn) >= 1) return {0, 0, 0, 0};
  const float s = 1 - xn * xn;
  const float odprtost = o.odprtost > 0 ? 0.012f + 0.12f * o.odprtost : 0.0f;
  const float ey = y - kUstaY + 0.35f * odprtost;  // the jaw drops: the opening's centre goes down
  const float ho = odprtost * ((1 - r) * s + r * std::sqrt(s));
  const float ax = std::fabs(x);
  const float lok = 1 - 0.22f * Gauss(x / 0.035f, 0) + 0.1f * Gauss((ax - 0.06f) / 0.04f, 0);
  const float zgornja = (0.042f + 0.02f * r) * std::pow(s, 0.6f) * lok;
  const float spodnja = (0.056f + 0.02f * r) * std::pow(s, 0.4f);
  if (ey >= ho + zgornja || ey <= -ho - spodnja) return {0, 0, 0, 0};
  const Barva ustnica = Rgb(178, 92, 88);
  if (ey >= ho) return Krat(ustnica, 0.86f + 0.08f * (ey - ho) / std::max(zgornja, 1e-4f));
  if (ey <= -ho) {
    const float sij = 0.14f * Gauss(x / 0.1f, (ey + ho + spodnja * 0.4f) / 0.016f);
    Barva c = Krat(ustnica, 1 + sij);
    return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1};
  }
  if (ho < 0.01f) return Rgb(112, 52, 52);  // closed lips: only their meeting line
  const float senca = 1 - 0.4f * xn * xn;
  const float zobje = o.zobje * std::min(2 * ho, 0.05f);
  if (ey > ho - zobje) {
    const float reza = std::fabs(std::fmod(std::fabs(x) + 0.0225f, 0.045f) - 0.0225f);
    const Barva zob = reza > 0.0205f ? Rgb(196, 190, 178) : Rgb(238, 234, 222);
    return Krat(zob, senca * (0.85f + 0.15f * (ey - (ho - zobje)) / std::max(zobje, 1e-4f)));
  }
  const float jezik = o.jezik * std::min(1.4f * ho, 0.08f) * (1 - 0.4f * xn * xn);
  if (ey < -ho + jezik) return Krat(Rgb(198, 98, 102), senca * (0.8f + 0.2f * (ey + ho) / std::max(jezik, 1e-4f)));
  return Krat(Rgb(52, 14, 18), senca);
}

float ObmocjeUst(float x, float y) {
  const float dx = x / kUstaObmocjeX, dy = (y - kUstaY - kUstaObmocjeSredina) / kUstaObmocjeY;
  return 1 - Gladko(0.7f, 1.0f, std::sqrt(dx * dx + dy * dy));
}

template <typename F>
SlikovniMedpomnilnik Naslikaj(int sirina, int visina, int bitov, F barva) {
  SlikovniMedpomnilnik s = SlikovniMedpomnilnik::Ustvari(sirina, visina, bitov, 4);
  const int b = bitov / 8;
  for (int py = 0; py < visina; ++py) {
    BYTE* p = s.Vrstica(py);
    for (int px = 0; px < sirina; ++px, p += b) {
      Barva vsota{0, 0, 0, 0};
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx) {
          const float u = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 3) / static_cast<float>(sirina);
          const float v = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 3) / static_cast<float>(visina);
          const Barva c = barva(u, v);
          vsota = {vsota.r + c.r, vsota.g + c.g, vsota.b + c.b, vsota.a + c.a};
        }
      auto bajt = [](float f) { return static_cast<BYTE>(std::lround(std::clamp(f / 9, 0.0f, 1.0f) * 255)); };
      p[0] = bajt(vsota.b);
      p[1] = bajt(vsota.g);
      p[2] = bajt(vsota.r);
      if (b == 4) p[3] = bajt(vsota.a);
    }
  }
  return s;
}

// Value noise over [0, 1) that repeats with the period.
float Sum(float u, int celic, std::uint32_t seme) {
  auto hash = [seme](int i) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ seme;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
  };
  const float t = (u - std::floor(u)) * static_cast<float>(celic);
  const int i = static_cast<int>(std::floor(t)) % celic;
  const float f = t - std::floor(t);
  const float g = f * f * (3 - 2 * f);
  return hash(i) * (1 - g) + hash((i + 1) % celic) * g;
}

}  // namespace

SlikovniMedpomnilnik NarisiObraz(bool zaprteOci, const OblikaUst& mirujoca, int velikost) {
  return Naslikaj(velikost, velikost, 24, [&](float u, float v) {
    const float x = ModelX(u), y = ModelY(v);
    Barva c = KozaObraza(x, y);
    c = Cez(Obrvi(x, y), c);
    c = Cez(Oko(x, y, zaprteOci), c);
    c = Cez(Usta(x, y, mirujoca), c);
    return c;
  });
}

SlikovniMedpomnilnik NarisiUsta(const OblikaUst& oblika, int velikost) {
  return Naslikaj(velikost, velikost, 32, [&](float u, float v) {
    const float x = ModelX(u), y = ModelY(v);
    const float obmocje = ObmocjeUst(x, y);
    // Outside the region the texels carry the plain skin, transparent, so
    // that filtering at the region's edge mixes in no dark colour.
    if (obmocje <= 0) return Barva{kKozaR, kKozaG, kKozaB, 0};
    Barva c = Cez(Usta(x, y, oblika), KozaObraza(x, y));
    c.a = obmocje;
    return c;
  });
}

SlikovniMedpomnilnik NarisiLase(int sirina, int visina) {
  return Naslikaj(sirina, visina, 32, [](float u, float v) {
    const float val = 0.004f * std::sin(v * 23.0f + u * 40.0f);  // strands wave a little
    const float pramen = 0.55f * Sum(u + val, 240, 0x51u) + 0.3f * Sum(u + val, 64, 0xA7u) + 0.15f * Sum(u, 16, 0x3Cu);
    const float svetlost = 0.62f + 0.55f * pramen;
    Barva c = Krat(Rgb(74, 50, 33), svetlost);
    // Transparent below the hairline, then an uneven fringe.
    const float rob = 0.03f + 0.06f * Sum(u, 96, 0x77u);
    c.a = Gladko(kLasisceV - 0.01f, kLasisceV + rob, v);
    return c;
  });
}

}  // namespace glava
