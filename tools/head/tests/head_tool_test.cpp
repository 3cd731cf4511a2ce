// The head tool: its viseme table (the real one and damaged ones), its mesh
// as the program's .x reader sees it, and its textures after encoding and
// decoding.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/head/head_layout.h"
#include "tools/head/head_mesh.h"
#include "tools/head/head_textures.h"
#include "tools/head/jpeg_writer.h"
#include "tools/head/viseme_table.h"
#include "uiext/glava/x_mesh.h"

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which the
// table reader refuses with "viseme 0 is missing".
std::string Beri(const char* pot) {
  std::ifstream f(pot, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string VseVrstice(const std::string& zamenjava, int vizem) {
  std::string s;
  for (int v = 0; v < kSteviloVizemov; ++v)
    s += v == vizem ? zamenjava + "\n" : std::to_string(v) + " 0.5 0.5 0 0 0 reason\n";
  return s;
}

TEST(VisemeTable, TheRealTableGivesEveryVisemeItsShape) {
  TabelaVizemov t;
  std::string napaka;
  ASSERT_TRUE(PreberiTabeloVizemov(Beri(LYR_VISEME_TABLE), &t, &napaka)) << napaka;
  EXPECT_EQ(t[0].odprtost, 0);   // silence: closed
  EXPECT_EQ(t[21].odprtost, 0);  // p b m: pressed
  EXPECT_GT(t[2].odprtost, t[1].odprtost);
  EXPECT_GT(t[7].zaobljenost, 0.9f);
  EXPECT_GT(t[17].jezik, 0.9f);
}

TEST(VisemeTable, DamagedTablesAreRefusedWithTheirLine) {
  struct Primer {
    std::string besedilo;
    const char* napaka;
  } primeri[] = {
      {VseVrstice("", 5), "viseme 5 is missing"},
      {VseVrstice("4 0.5 0.5 0 0 0 twice", 5), "line 6: viseme 4 is given twice"},
      {VseVrstice("22 0.5 0.5 0 0 0 no such", 5), "line 6: \"22\" is not a viseme from 0 to 21"},
      {VseVrstice("5 0.5 1.5 0 0 0 too wide", 5), "line 6: \"1.5\" is not a number from 0 to 1"},
      {VseVrstice("5 0.5 0.5 0 nan 0 not a number", 5), "line 6: \"nan\" is not a number from 0 to 1"},
      {VseVrstice("5 0.5 0.5 0 0", 5), "line 6: a viseme needs five numbers"},
      {VseVrstice("5 0.5 0.5 0 0 0 # a comment is no reason", 5), "line 6: viseme 5 gives no reason"},
  };
  for (const Primer& p : primeri) {
    TabelaVizemov t;
    std::string napaka;
    // The expected message is streamed here as well, so a failure shows which case it came from.
    EXPECT_FALSE(PreberiTabeloVizemov(p.besedilo, &t, &napaka)) << p.napaka;
    EXPECT_EQ(napaka, p.napaka);
  }
}

TEST(HeadMesh, TheReaderTakesItWithFourSubsetsBothCoordinateSetsAndOutwardClockwiseFaces) {
  const glava::Glava g = glava::NarediGlavo();
  const std::string x = glava::ZapisiX(g);
  XMreza m;
  std::string napaka;
  // The .x text is handed to the reader as a byte view over x without a copy, so x must stay alive
  // for the call.
  ASSERT_TRUE(PreberiMrezoX({reinterpret_cast<const std::uint8_t*>(x.data()), x.size()}, m, napaka)) << napaka;
  EXPECT_TRUE(m.imaNormale && m.imaTeksturo0 && m.imaTeksturo1);
  EXPECT_GT(m.vrhovi.size(), 2000u);  // round enough to look round
  ASSERT_EQ(m.materiali.size(), 4u);
  ASSERT_EQ(m.podmnozice.size(), 4u);
  for (const XPodmnozica& p : m.podmnozice) EXPECT_GT(p.steviloTrikotnikov, 100u) << p.atribut;
  // Material 1 is the skin the textured subsets are first drawn with.
  EXPECT_NEAR(m.materiali[1].barva[0] / m.materiali[1].barva[2], glava::kKozaR / glava::kKozaB, 1e-3);
  // Clockwise as seen from outside: with left-handed axes the edges' cross
  // product points the way of the corners' normals.
  std::size_t narobe = 0;
  for (const XTrikotnik& t : m.trikotniki) {
    const float* a = m.vrhovi[t.vrh[0]].polozaj;
    const float* b = m.vrhovi[t.vrh[1]].polozaj;
    const float* c = m.vrhovi[t.vrh[2]].polozaj;
    const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // k is the cross product e1 × e2 and n is the sum of the three corner normals. A triangle
    // whose k·n is zero or negative, including a degenerate one, counts as facing the wrong way.
    const float k[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    float n[3] = {};
    for (std::uint32_t v : t.vrh)
      for (int i = 0; i < 3; ++i) n[i] += m.vrhovi[v].normala[i];
    if (k[0] * n[0] + k[1] * n[1] + k[2] * n[2] <= 0) ++narobe;
  }
  EXPECT_EQ(narobe, 0u);
  // The face faces the camera (towards -z) and its coordinates stay on
  // the face texture; the mouth's point lies in the face subset.
  const XPodmnozica& obraz = m.podmnozice[glava::kObraz];
  bool usta = false;
  // Visits only the face subset's triangles, from prviTrikotnik for steviloTrikotnikov triangles.
  // A vertex shared by several triangles is checked once for each use.
  for (std::uint32_t i = obraz.prviTrikotnik; i < obraz.prviTrikotnik + obraz.steviloTrikotnikov; ++i)
    for (std::uint32_t v : m.trikotniki[i].vrh) {
      const XVrh& vr = m.vrhovi[v];
      EXPECT_LT(vr.polozaj[2], 0.5f);
      EXPECT_GE(vr.tekstura0[0], 0.0f);
      EXPECT_LE(vr.tekstura0[0], 1.0f);
      // The frame scales the layout's units.
      if (std::fabs(vr.polozaj[0]) < 0.1f && std::fabs(vr.polozaj[1] / glava::kMerilo - glava::kUstaY) < 0.1f)
        usta = true;
    }
  EXPECT_TRUE(usta);
}

// Returns the alpha byte of the texel at layout point (x, y). The point is mapped through
// TeksturaU/TeksturaV, scaled by the buffer size and truncated. This reads 4 bytes per pixel with
// alpha last.
int Alfa(const SlikovniMedpomnilnik& s, float x, float y) {
  const int px = static_cast<int>(glava::TeksturaU(x) * static_cast<float>(s.sirina));
  const int py = static_cast<int>(glava::TeksturaV(y) * static_cast<float>(s.visina));
  return s.Vrstica(py)[px * 4 + 3];
}

TEST(HeadTextures, MouthsAreOpaqueOnlyAroundTheMouthAndDifferThere) {
  TabelaVizemov t;
  std::string napaka;
  ASSERT_TRUE(PreberiTabeloVizemov(Beri(LYR_VISEME_TABLE), &t, &napaka));
  const SlikovniMedpomnilnik zaprta = glava::NarisiUsta(t[0], 128);
  const SlikovniMedpomnilnik odprta = glava::NarisiUsta(t[2], 128);
  // The mouth centre must be opaque; an eye point and a point at x 1.2 must be fully transparent.
  EXPECT_EQ(Alfa(zaprta, 0, glava::kUstaY), 255);
  EXPECT_EQ(Alfa(zaprta, glava::kOkoX, glava::kOkoY), 0);
  EXPECT_EQ(Alfa(zaprta, 1.2f, glava::kUstaY), 0);
  int razlicnih = 0;
  // Counts differing bytes over all four channels of every texel. More than 200 means opening the
  // mouth changes more than a few texels.
  for (int y = 0; y < zaprta.visina; ++y)
    for (int x = 0; x < zaprta.sirina * 4; ++x) razlicnih += zaprta.Vrstica(y)[x] != odprta.Vrstica(y)[x];
  EXPECT_GT(razlicnih, 200);

  // The PNG round trip must be lossless: the decoded buffer comes back as 32-bit with identical
  // bytes.
  std::vector<BYTE> png;
  ASSERT_TRUE(KodirajPng(odprta, &png));
  SlikovniMedpomnilnik nazaj;
  ASSERT_TRUE(DekodirajPng(png, &nazaj));
  EXPECT_EQ(nazaj.bitov, 32);
  EXPECT_EQ(nazaj.bajti, odprta.bajti);
}

TEST(HeadTextures, TheFaceTexturesAreJpegsThatDecodeClose) {
  // A value-initialised table, so every shape keeps its defaults (closed, width 0.5).
  TabelaVizemov t{};
  const SlikovniMedpomnilnik odprte = glava::NarisiObraz(false, t[0], 128);
  const SlikovniMedpomnilnik zaprte = glava::NarisiObraz(true, t[0], 128);
  std::vector<BYTE> jpeg;
  ASSERT_TRUE(KodirajJpeg(odprte, 92, &jpeg));
  SlikovniMedpomnilnik nazaj;
  std::string napaka;
  ASSERT_TRUE(DekodirajJpeg(jpeg, &nazaj, &napaka)) << napaka;
  ASSERT_EQ(nazaj.sirina, 128);
  ASSERT_EQ(nazaj.visina, 128);
  // A skin texel on the forehead comes back within JPEG's error.
  const int px = 64, py = static_cast<int>(glava::TeksturaV(0.9f) * 128);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(nazaj.Vrstica(py)[px * 3 + k], odprte.Vrstica(py)[px * 3 + k], 6);
  // The eyes differ between the two, the mouth does not.
  auto piksel = [](const SlikovniMedpomnilnik& s, float x, float y) {
    const BYTE* p = s.Vrstica(static_cast<int>(glava::TeksturaV(y) * 128)) +
                    static_cast<int>(glava::TeksturaU(x) * 128) * 3;
    return p[0] + 256 * p[1] + 65536 * p[2];
  };
  EXPECT_NE(piksel(odprte, glava::kOkoX, glava::kOkoY), piksel(zaprte, glava::kOkoX, glava::kOkoY));
  EXPECT_EQ(piksel(odprte, 0, glava::kUstaY), piksel(zaprte, 0, glava::kUstaY));
  // A default buffer is empty, and KodirajJpeg must refuse it.
  SlikovniMedpomnilnik prazna;
  EXPECT_FALSE(KodirajJpeg(prazna, 90, &jpeg));
}

}  // namespace
