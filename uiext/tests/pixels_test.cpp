// The bars' pixel buffer: the filters' values, rows with padding walked
// one by one (exact-size buffers, so the sanitizer sees any stray byte),
// the depth conversions, and PNG and JPEG pictures made here, whole and
// cut short.
#include <gtest/gtest.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/resource_formats.h"
#include "uiext/pixels.h"

namespace {

using Piksel = std::array<BYTE, 4>;  // blue, green, red, alpha

SlikovniMedpomnilnik Vrsta(const std::vector<Piksel>& piksli, int bitov) {
  SlikovniMedpomnilnik s = SlikovniMedpomnilnik::Ustvari(static_cast<int>(piksli.size()), 1, bitov);
  const std::size_t b = static_cast<std::size_t>(bitov / 8);
  for (std::size_t i = 0; i < piksli.size(); ++i) std::memcpy(&s.bajti[i * b], piksli[i].data(), b);
  return s;
}

Piksel Beri(const SlikovniMedpomnilnik& s, int x, int y) {
  Piksel p{0, 0, 0, 0};
  std::memcpy(p.data(), s.Vrstica(y) + static_cast<std::size_t>(x) * (s.bitov / 8), s.bitov / 8);
  return p;
}

using Filter = bool (*)(const SlikovniMedpomnilnik&, SlikovniMedpomnilnik&);

// Every filter on white, black, pure red, the key colour and mid grey,
// each pixel with its own alpha.
TEST(PixelFilters, ValuesOfTheSixFilters) {
  const std::vector<Piksel> vhod = {
      {255, 255, 255, 10}, {0, 0, 0, 0}, {0, 0, 255, 77}, {192, 192, 192, 255}, {128, 128, 128, 200}};
  struct Primer {
    const char* ime;
    Filter filter;
    int bitov;
    std::vector<Piksel> izid;  // alpha checked for 32 bits only
  };
  const Primer primeri[] = {
      {"disabled 32", PretvoriOnemogoceno32, 32,
       {{255, 255, 255, 10}, {0, 0, 0, 0}, {170, 170, 209, 77}, {234, 234, 234, 255}, {208, 208, 208, 200}}},
      {"disabled 24", PretvoriOnemogoceno24, 24,
       {{255, 255, 255}, {0, 0, 0}, {170, 170, 209}, {234, 234, 234}, {208, 208, 208}}},
      {"disabled 24 key", PretvoriOnemogoceno24K, 24,
       {{255, 255, 255}, {0, 0, 0}, {170, 170, 209}, {192, 192, 192}, {208, 208, 208}}},
      {"hot 32", PretvoriVroce32, 32,
       {{255, 255, 255, 10}, {0, 0, 0, 0}, {0, 0, 255, 77}, {215, 215, 215, 255}, {169, 169, 169, 200}}},
      {"hot 24", PretvoriVroce24, 24, {{255, 255, 255}, {0, 0, 0}, {0, 0, 255}, {215, 215, 215}, {169, 169, 169}}},
      {"hot 24 key", PretvoriVroce24K, 24,
       {{255, 255, 255}, {0, 0, 0}, {0, 0, 255}, {192, 192, 192}, {169, 169, 169}}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    const SlikovniMedpomnilnik vir = Vrsta(vhod, p.bitov);
    SlikovniMedpomnilnik cilj = SlikovniMedpomnilnik::Ustvari(vir.sirina, 1, p.bitov);
    ASSERT_TRUE(p.filter(vir, cilj));
    for (int x = 0; x < vir.sirina; ++x) EXPECT_EQ(Beri(cilj, x, 0), p.izid[static_cast<std::size_t>(x)]) << x;
    // The source is only read, and the same buffer may be filtered in place.
    EXPECT_EQ(vir.bajti, Vrsta(vhod, p.bitov).bajti);
    SlikovniMedpomnilnik naMestu = vir;
    ASSERT_TRUE(p.filter(naMestu, naMestu));
    EXPECT_EQ(naMestu.bajti, cilj.bajti);
  }
  // The single-pixel forms the icon conversions share.
  BYTE m = 0, z = 0, r = 255;
  OnemogocenPiksel(m, z, r);
  EXPECT_EQ((std::array<int, 3>{m, z, r}), (std::array<int, 3>{170, 170, 209}));
  EXPECT_EQ(VrociBajt(128), 169);
  EXPECT_EQ(VrociBajt(0), 0);
  EXPECT_EQ(VrociBajt(255), 255);
}

// Over every grey the results rise with the input and never wrap past
// 255 (a wrapped byte would break the rise), and the hot filter never
// darkens.
TEST(PixelFilters, GreysRiseWithoutWrapping) {
  int prejOnemogocen = -1, prejVroc = -1;
  for (int c = 0; c < 256; ++c) {
    BYTE m = static_cast<BYTE>(c), z = m, r = m;
    OnemogocenPiksel(m, z, r);
    EXPECT_TRUE(m == z && z == r) << c;
    EXPECT_GE(m, prejOnemogocen) << c;
    const BYTE v = VrociBajt(static_cast<BYTE>(c));
    EXPECT_GE(v, c);
    EXPECT_GE(v, prejVroc) << c;
    prejOnemogocen = m;
    prejVroc = v;
  }
  EXPECT_EQ(prejOnemogocen, 255);
}

TEST(PixelFilters, RefuseBuffersOfAnotherShape) {
  const SlikovniMedpomnilnik vir = SlikovniMedpomnilnik::Ustvari(4, 2, 24);
  struct Primer {
    const char* ime;
    SlikovniMedpomnilnik cilj;
  };
  Primer primeri[] = {
      {"width", SlikovniMedpomnilnik::Ustvari(5, 2, 24)},
      {"height", SlikovniMedpomnilnik::Ustvari(4, 1, 24)},
      {"depth", SlikovniMedpomnilnik::Ustvari(4, 2, 32)},
      {"stride", SlikovniMedpomnilnik::Ustvari(4, 2, 24, 8)},
      {"empty", SlikovniMedpomnilnik{}},
  };
  for (Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    std::fill(p.cilj.bajti.begin(), p.cilj.bajti.end(), BYTE{0x5A});
    const std::vector<BYTE> prej = p.cilj.bajti;
    EXPECT_FALSE(PretvoriOnemogoceno24(vir, p.cilj));
    EXPECT_FALSE(PretvoriVroce24K(vir, p.cilj));
    EXPECT_EQ(p.cilj.bajti, prej);
  }
  // A 24-bit buffer is no 32-bit one, and a buffer whose bytes do not fill
  // its rows is refused.
  SlikovniMedpomnilnik cilj = vir;
  EXPECT_FALSE(PretvoriVroce32(vir, cilj));
  SlikovniMedpomnilnik kratek = vir;
  kratek.bajti.pop_back();
  EXPECT_FALSE(PretvoriVroce24(kratek, cilj));
}

// Rows of 15 pixels (45 bytes, padded to 48): every row filters as it
// would alone, and the padding is copied, never mixed into a pixel. The
// one-row buffers have no padding at all, so the last pixel ends the
// allocation.
TEST(PixelFilters, PaddedRowsFilterAsIfAlone) {
  const Filter filtri[] = {PretvoriOnemogoceno24, PretvoriOnemogoceno24K, PretvoriVroce24, PretvoriVroce24K,
                           PretvoriOnemogoceno32, PretvoriVroce32};
  for (Filter f : filtri) {
    for (int bitov : {24, 32}) {
      SlikovniMedpomnilnik vir = SlikovniMedpomnilnik::Ustvari(15, 3, bitov, bitov == 24 ? 4 : 8);
      const std::size_t piksli = static_cast<std::size_t>(15 * bitov / 8);
      ASSERT_GT(vir.korak, piksli);
      for (std::size_t i = 0; i < vir.bajti.size(); ++i) {
        const std::size_t x = i % vir.korak;
        vir.bajti[i] = x >= piksli ? BYTE{0xEE} : static_cast<BYTE>((i * 37) % 256);
      }
      std::memset(vir.Vrstica(1) + 3 * (bitov / 8), 192, 3);  // a key-colour pixel
      SlikovniMedpomnilnik cilj = SlikovniMedpomnilnik::Ustvari(15, 3, bitov, bitov == 24 ? 4 : 8);
      const bool sprejet = f(vir, cilj);
      EXPECT_EQ(sprejet, (f == PretvoriOnemogoceno32 || f == PretvoriVroce32) == (bitov == 32));
      if (!sprejet) continue;
      for (int y = 0; y < 3; ++y) {
        SlikovniMedpomnilnik sam = SlikovniMedpomnilnik::Ustvari(15, 1, bitov, 1);
        ASSERT_EQ(sam.bajti.size(), piksli);
        std::memcpy(sam.bajti.data(), vir.Vrstica(y), piksli);
        SlikovniMedpomnilnik samCilj = SlikovniMedpomnilnik::Ustvari(15, 1, bitov, 1);
        ASSERT_TRUE(f(sam, samCilj));
        EXPECT_EQ(0, std::memcmp(samCilj.bajti.data(), cilj.Vrstica(y), piksli)) << y;
        for (std::size_t x = piksli; x < cilj.korak; ++x) EXPECT_EQ(cilj.Vrstica(y)[x], 0xEE);
      }
    }
  }
}

TEST(PixelBuffer, SizesAndDepthConversions) {
  struct Primer {
    int sirina, visina, bitov;
    std::size_t poravnava, korak;
  };
  const Primer primeri[] = {
      {15, 2, 24, 4, 48}, {15, 2, 24, 1, 45}, {16, 1, 24, 4, 48}, {3, 1, 32, 4, 12}, {3, 2, 32, 0, 12},
      {0, 1, 32, 4, 0},   {1, 0, 32, 4, 0},   {1, 1, 16, 4, 0},   {-5, 1, 24, 4, 0},
  };
  for (const Primer& p : primeri) {
    const SlikovniMedpomnilnik s = SlikovniMedpomnilnik::Ustvari(p.sirina, p.visina, p.bitov, p.poravnava);
    EXPECT_EQ(s.korak, p.korak) << p.sirina << "x" << p.visina << " " << p.bitov;
    EXPECT_EQ(s.Prazen(), p.korak == 0);
    EXPECT_EQ(s.bajti.size(), s.Prazen() ? 0 : p.korak * static_cast<std::size_t>(p.visina));
  }

  // Three pixels: a colour, the key colour, black; rows padded to 4.
  const SlikovniMedpomnilnik s24 = Vrsta({{10, 20, 30}, {192, 192, 192}, {0, 0, 0}}, 24);
  const SlikovniMedpomnilnik s32 = V32(s24, true);
  ASSERT_EQ(s32.bitov, 32);
  EXPECT_EQ(Beri(s32, 0, 0), (Piksel{10, 20, 30, 255}));
  EXPECT_EQ(Beri(s32, 1, 0), (Piksel{0, 0, 0, 0}));  // the key colour, transparent
  EXPECT_EQ(Beri(s32, 2, 0), (Piksel{0, 0, 0, 255}));
  EXPECT_EQ(Beri(V32(s24, false), 1, 0), (Piksel{192, 192, 192, 255}));
  const SlikovniMedpomnilnik nazaj = V24(s32);
  EXPECT_EQ(nazaj.bitov, 24);
  EXPECT_EQ(nazaj.korak, 12u);
  EXPECT_EQ(Beri(nazaj, 0, 0), (Piksel{10, 20, 30, 0}));
  EXPECT_TRUE(V24(SlikovniMedpomnilnik{}).Prazen());
}

// ---------------------------------------------------------------------------
// Pictures

// A JPEG of w x h pixels, one colour (blue, green, red) or grey.
std::vector<BYTE> Jpeg(int w, int h, Piksel barva, bool siva = false) {
  jpeg_compress_struct c;
  jpeg_error_mgr e;
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  unsigned char* izhod = nullptr;
  unsigned long velikost = 0;
  jpeg_mem_dest(&c, &izhod, &velikost);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = siva ? 1 : 3;
  c.in_color_space = siva ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<BYTE> vrstica;
  for (int x = 0; x < w; ++x) {
    if (siva) vrstica.push_back(barva[0]);
    else vrstica.insert(vrstica.end(), {barva[2], barva[1], barva[0]});
  }
  while (c.next_scanline < c.image_height) {
    JSAMPROW v[1] = {vrstica.data()};
    jpeg_write_scanlines(&c, v, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<BYTE> datoteka(izhod, izhod + velikost);
  jpeg_destroy_compress(&c);
  std::free(izhod);
  return datoteka;
}

// A PNG of another kind than the encoder writes (grey, grey with alpha).
std::vector<BYTE> PngSivine(int w, int h, bool alfa) {
  png_image p;
  std::memset(&p, 0, sizeof p);
  p.version = PNG_IMAGE_VERSION;
  p.width = static_cast<png_uint_32>(w);
  p.height = static_cast<png_uint_32>(h);
  p.format = alfa ? PNG_FORMAT_GA : PNG_FORMAT_GRAY;
  std::vector<BYTE> piksli(static_cast<std::size_t>(w * h * (alfa ? 2 : 1)));
  for (std::size_t i = 0; i < piksli.size(); ++i) piksli[i] = static_cast<BYTE>(alfa && i % 2 ? 99 : 150);
  png_alloc_size_t velikost = 0;
  EXPECT_TRUE(png_image_write_get_memory_size(p, velikost, 0, piksli.data(), 0, nullptr));
  std::vector<BYTE> datoteka(velikost);
  EXPECT_TRUE(png_image_write_to_memory(&p, datoteka.data(), &velikost, 0, piksli.data(), 0, nullptr));
  datoteka.resize(velikost);
  return datoteka;
}

SlikovniMedpomnilnik Vzorec(int w, int h, int bitov) {
  SlikovniMedpomnilnik s = SlikovniMedpomnilnik::Ustvari(w, h, bitov);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w * bitov / 8; ++x) s.Vrstica(y)[x] = static_cast<BYTE>(x * 13 + y * 71);
  }
  return s;
}

TEST(PictureDecoding, PngRoundTripsInBothDepths) {
  for (int bitov : {32, 24}) {
    SCOPED_TRACE(bitov);
    const SlikovniMedpomnilnik s = Vzorec(5, 3, bitov);
    std::vector<BYTE> png;
    ASSERT_TRUE(KodirajPng(s, &png));
    // A picture the bundles take: 8-bit RGBA, or RGB with the key colour.
    plat::Picture glava;
    ASSERT_TRUE(plat::ReadPictureHeader(png, &glava));
    EXPECT_EQ(glava.alpha, bitov == 32);
    EXPECT_EQ(glava.width, 5u);
    SlikovniMedpomnilnik d;
    std::string napaka;
    ASSERT_TRUE(DekodirajPng(png, &d, &napaka)) << napaka;
    EXPECT_EQ(d.bitov, bitov);
    EXPECT_EQ(d.bajti, s.bajti);
  }
  SlikovniMedpomnilnik d;
  std::vector<BYTE> png;
  EXPECT_FALSE(KodirajPng(SlikovniMedpomnilnik{}, &png));
  // Grey comes back as 24 bits, grey with alpha as 32.
  ASSERT_TRUE(DekodirajPng(PngSivine(3, 2, false), &d));
  EXPECT_EQ(d.bitov, 24);
  EXPECT_EQ(Beri(d, 2, 1), (Piksel{150, 150, 150, 0}));
  ASSERT_TRUE(DekodirajPng(PngSivine(3, 2, true), &d));
  EXPECT_EQ(d.bitov, 32);
  EXPECT_EQ(Beri(d, 2, 1), (Piksel{150, 150, 150, 99}));
}

TEST(PictureDecoding, JpegGivesBlueGreenRed) {
  SlikovniMedpomnilnik d;
  std::string napaka;
  ASSERT_TRUE(DekodirajJpeg(Jpeg(9, 7, {40, 100, 200}), &d, &napaka)) << napaka;
  EXPECT_EQ(d.bitov, 24);
  EXPECT_EQ(d.sirina, 9);
  EXPECT_EQ(d.visina, 7);
  EXPECT_EQ(d.korak, 28u);
  const Piksel p = Beri(d, 8, 6);
  EXPECT_NEAR(p[0], 40, 3);
  EXPECT_NEAR(p[1], 100, 3);
  EXPECT_NEAR(p[2], 200, 3);
  ASSERT_TRUE(DekodirajJpeg(Jpeg(4, 4, {77}, true), &d, &napaka)) << napaka;
  const Piksel g = Beri(d, 3, 3);
  EXPECT_NEAR(g[0], 77, 2);
  EXPECT_EQ(g[0], g[1]);
  EXPECT_EQ(g[1], g[2]);
}

// Cut short, emptied or of the other kind: false with a reason, and the
// process goes on (the JPEG library's own handler would end it).
TEST(PictureDecoding, DamagedFilesFailWithAReason) {
  std::vector<BYTE> png;
  ASSERT_TRUE(KodirajPng(Vzorec(16, 16, 32), &png));
  const std::vector<BYTE> jpeg = Jpeg(32, 32, {10, 200, 90});
  using Dekoder = bool (*)(std::span<const BYTE>, SlikovniMedpomnilnik*, std::string*);
  struct Primer {
    const char* ime;
    Dekoder dekoder;
    std::vector<BYTE> datoteka;
  };
  const Primer primeri[] = {
      {"png half", DekodirajPng, {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
      {"png cut in its data", DekodirajPng, {png.begin(), png.end() - 20}},
      {"png header only", DekodirajPng, {png.begin(), png.begin() + 8}},
      {"png empty", DekodirajPng, {}},
      {"jpeg as png", DekodirajPng, jpeg},
      {"jpeg half", DekodirajJpeg, {jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)}},
      {"jpeg without its end", DekodirajJpeg, {jpeg.begin(), jpeg.end() - 2}},
      {"jpeg header only", DekodirajJpeg, {jpeg.begin(), jpeg.begin() + 20}},
      {"jpeg empty", DekodirajJpeg, {}},
      {"png as jpeg", DekodirajJpeg, png},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    SlikovniMedpomnilnik d = Vzorec(2, 2, 24);
    std::string napaka;
    EXPECT_FALSE(p.dekoder(p.datoteka, &d, &napaka));
    EXPECT_FALSE(napaka.empty());
    EXPECT_TRUE(d.Prazen());
    EXPECT_FALSE(p.dekoder(p.datoteka, &d, nullptr));
  }
}

TEST(PictureDecoding, BundlePicturesByTheirFormat) {
  std::vector<BYTE> png, blok;
  ASSERT_TRUE(KodirajPng(Vzorec(6, 4, 32), &png));
  std::vector<BYTE> jpeg = Jpeg(6, 4, {1, 2, 3});
  for (std::vector<BYTE>* datoteka : {&png, &jpeg}) {
    ASSERT_TRUE(plat::EncodePicture(*datoteka, 0, 0, &blok));
    plat::Picture slika;
    ASSERT_TRUE(plat::DecodePicture(blok, &slika));
    SlikovniMedpomnilnik d;
    ASSERT_TRUE(DekodirajSliko(slika, &d));
    EXPECT_EQ(d.sirina, 6);
    EXPECT_EQ(d.bitov, datoteka == &png ? 32 : 24);
    // A header that disagrees with the image is refused.
    slika.width = 7;
    std::string napaka;
    EXPECT_FALSE(DekodirajSliko(slika, &d, &napaka));
    EXPECT_FALSE(napaka.empty());
  }
}

}  // namespace
