// The pixel buffer of the bars: its six filters, the depth conversions and
// the PNG and JPEG decoders (libpng's simplified API, libjpeg with an error
// handler that returns). The filter arithmetic is exact double precision:
// this file is built without -ffast-math and without contraction into
// fused multiply-adds, so the bytes do not depend on the compiler.
#include "uiext/pixels.h"

#include <array>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <utility>

#include <jpeglib.h>
#include <png.h>

#if defined(__FAST_MATH__)
#error "the filters' values need exact floating point: build pixels.cpp without -ffast-math"
#endif

namespace {

constexpr BYTE kKljuc = 192;  // each byte of the key colour 0xC0C0C0
// 1 - 0.85 in double arithmetic, the factor each colour keeps of itself.
constexpr double kOstanek = 0.15000000000000002;

bool Veljaven(const SlikovniMedpomnilnik& s) {
  if (s.Prazen() || (s.bitov != 24 && s.bitov != 32)) return false;
  const std::size_t vrstica = static_cast<std::size_t>(s.sirina) * static_cast<std::size_t>(s.bitov / 8);
  return s.korak >= vrstica && s.bajti.size() == static_cast<std::size_t>(s.visina) * s.korak;
}

bool EnakaOblika(const SlikovniMedpomnilnik& a, const SlikovniMedpomnilnik& b) {
  return Veljaven(a) && Veljaven(b) && a.sirina == b.sirina && a.visina == b.visina &&
         a.bitov == b.bitov && a.korak == b.korak;
}

bool JeKljuc(const BYTE* p) { return p[0] == kKljuc && p[1] == kKljuc && p[2] == kKljuc; }

// Walks the buffer row by row: the pixels of each row go through `piksel`
// (source, destination; the two may be the same bytes), the padding
// behind them is copied as it is.
template <typename F>
bool Filtriraj(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj, int bitov, F piksel) {
  if (!EnakaOblika(vir, cilj) || vir.bitov != bitov) return false;
  const std::size_t b = static_cast<std::size_t>(bitov / 8);
  const std::size_t piksli = static_cast<std::size_t>(vir.sirina) * b;
  for (int y = 0; y < vir.visina; ++y) {
    const BYTE* v = vir.Vrstica(y);
    BYTE* c = cilj.Vrstica(y);
    for (std::size_t x = 0; x < piksli; x += b) piksel(v + x, c + x);
    if (v != c && vir.korak > piksli) std::memcpy(c + piksli, v + piksli, vir.korak - piksli);
  }
  return true;
}

void Onemogoceno(const BYTE* v, BYTE* c) {
  BYTE m = v[0], z = v[1], r = v[2];
  OnemogocenPiksel(m, z, r);
  c[0] = m;
  c[1] = z;
  c[2] = r;
}

void Vroce(const BYTE* v, BYTE* c) {
  c[0] = VrociBajt(v[0]);
  c[1] = VrociBajt(v[1]);
  c[2] = VrociBajt(v[2]);
}

}  // namespace

SlikovniMedpomnilnik SlikovniMedpomnilnik::Ustvari(int sirina, int visina, int bitov, std::size_t poravnava) {
  SlikovniMedpomnilnik s;
  if (sirina < 1 || visina < 1 || (bitov != 24 && bitov != 32)) return s;
  if (poravnava == 0) poravnava = 1;
  const std::size_t vrstica = static_cast<std::size_t>(sirina) * static_cast<std::size_t>(bitov / 8);
  s.sirina = sirina;
  s.visina = visina;
  s.bitov = bitov;
  s.korak = (vrstica + poravnava - 1) / poravnava * poravnava;
  s.bajti.assign(s.korak * static_cast<std::size_t>(visina), 0);
  return s;
}

void OnemogocenPiksel(BYTE& modra, BYTE& zelena, BYTE& rdeca) {
  // Summed in this order, the power first, then 255, then 0.85.
  const double svetlost = (0.587 * zelena + 0.299 * rdeca + 0.114 * modra) / 255.0;
  const double siva = std::pow(svetlost, 0.2) * 255.0 * 0.85;
  auto kanal = [siva](BYTE c) {
    const double v = c * kOstanek + siva + 0.5;
    return static_cast<BYTE>(v >= 255.0 ? 255 : static_cast<int>(v));
  };
  modra = kanal(modra);
  zelena = kanal(zelena);
  rdeca = kanal(rdeca);
}

BYTE VrociBajt(BYTE c) {
  static const auto tabela = [] {
    std::array<BYTE, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const double v = 255.0 * std::pow(i / 255.0, 0.6) + 0.5;
      t[static_cast<std::size_t>(i)] = static_cast<BYTE>(v >= 255.0 ? 255 : static_cast<int>(v));
    }
    return t;
  }();
  return tabela[c];
}

bool PretvoriOnemogoceno32(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj) {
  return Filtriraj(vir, cilj, 32, [](const BYTE* v, BYTE* c) {
    const BYTE alfa = v[3];
    Onemogoceno(v, c);
    c[3] = alfa;
  });
}

bool PretvoriOnemogoceno24(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj) {
  return Filtriraj(vir, cilj, 24, Onemogoceno);
}

bool PretvoriOnemogoceno24K(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj) {
  return Filtriraj(vir, cilj, 24, [](const BYTE* v, BYTE* c) {
    if (JeKljuc(v)) std::memmove(c, v, 3);
    else Onemogoceno(v, c);
  });
}

bool PretvoriVroce32(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj) {
  return Filtriraj(vir, cilj, 32, [](const BYTE* v, BYTE* c) {
    const BYTE alfa = v[3];
    Vroce(v, c);
    c[3] = alfa;
  });
}

bool PretvoriVroce24(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj) {
  return Filtriraj(vir, cilj, 24, Vroce);
}

bool PretvoriVroce24K(const SlikovniMedpomnilnik& vir, SlikovniMedpomnilnik& cilj) {
  return Filtriraj(vir, cilj, 24, [](const BYTE* v, BYTE* c) {
    if (JeKljuc(v)) std::memmove(c, v, 3);
    else Vroce(v, c);
  });
}

SlikovniMedpomnilnik V24(const SlikovniMedpomnilnik& vir) {
  if (!Veljaven(vir)) return {};
  SlikovniMedpomnilnik s = SlikovniMedpomnilnik::Ustvari(vir.sirina, vir.visina, 24);
  const std::size_t b = static_cast<std::size_t>(vir.bitov / 8);
  for (int y = 0; y < vir.visina; ++y) {
    const BYTE* v = vir.Vrstica(y);
    BYTE* c = s.Vrstica(y);
    for (int x = 0; x < vir.sirina; ++x, v += b, c += 3) std::memcpy(c, v, 3);
  }
  return s;
}

SlikovniMedpomnilnik V32(const SlikovniMedpomnilnik& vir, bool kljuc) {
  if (!Veljaven(vir)) return {};
  SlikovniMedpomnilnik s = SlikovniMedpomnilnik::Ustvari(vir.sirina, vir.visina, 32);
  if (vir.bitov == 32) {
    for (int y = 0; y < vir.visina; ++y) std::memcpy(s.Vrstica(y), vir.Vrstica(y), s.korak);
    return s;
  }
  for (int y = 0; y < vir.visina; ++y) {
    const BYTE* v = vir.Vrstica(y);
    BYTE* c = s.Vrstica(y);
    for (int x = 0; x < vir.sirina; ++x, v += 3, c += 4) {
      if (kljuc && JeKljuc(v)) continue;  // transparent black, as made
      std::memcpy(c, v, 3);
      c[3] = 255;
    }
  }
  return s;
}

// ---------------------------------------------------------------------------
// PNG

namespace {

void Razlog(std::string* napaka, const std::string& besedilo) {
  if (napaka) *napaka = besedilo;
}

// A side the bundles allow; larger pictures are refused before anything
// is allocated for them.
bool DovoljenaVelikost(unsigned long sirina, unsigned long visina) {
  return sirina >= 1 && visina >= 1 && sirina <= plat::kPictureMaxSide && visina <= plat::kPictureMaxSide;
}

}  // namespace

bool DekodirajPng(std::span<const BYTE> datoteka, SlikovniMedpomnilnik* slika, std::string* napaka) {
  *slika = {};
  png_image p;
  std::memset(&p, 0, sizeof p);
  p.version = PNG_IMAGE_VERSION;
  if (datoteka.empty() || !png_image_begin_read_from_memory(&p, datoteka.data(), datoteka.size())) {
    Razlog(napaka, std::string("not a PNG: ") + (datoteka.empty() ? "no bytes" : p.message));
    png_image_free(&p);
    return false;
  }
  if (!DovoljenaVelikost(p.width, p.height)) {
    Razlog(napaka, "PNG of " + std::to_string(p.width) + " x " + std::to_string(p.height) +
                       " pixels: a side must be 1 to " + std::to_string(plat::kPictureMaxSide));
    png_image_free(&p);
    return false;
  }
  const bool alfa = (p.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  p.format = alfa ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  SlikovniMedpomnilnik s =
      SlikovniMedpomnilnik::Ustvari(static_cast<int>(p.width), static_cast<int>(p.height), alfa ? 32 : 24);
  if (!png_image_finish_read(&p, nullptr, s.bajti.data(), static_cast<png_int_32>(s.korak), nullptr)) {
    Razlog(napaka, std::string("damaged PNG: ") + p.message);
    png_image_free(&p);
    return false;
  }
  png_image_free(&p);
  *slika = std::move(s);
  return true;
}

bool KodirajPng(const SlikovniMedpomnilnik& slika, std::vector<BYTE>* datoteka) {
  datoteka->clear();
  if (!Veljaven(slika) || slika.korak > 0x7FFFFFFF) return false;
  png_image p;
  std::memset(&p, 0, sizeof p);
  p.version = PNG_IMAGE_VERSION;
  p.width = static_cast<png_uint_32>(slika.sirina);
  p.height = static_cast<png_uint_32>(slika.visina);
  p.format = slika.bitov == 32 ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  png_alloc_size_t velikost = 0;
  const auto korak = static_cast<png_int_32>(slika.korak);
  if (!png_image_write_get_memory_size(p, velikost, 0, slika.bajti.data(), korak, nullptr)) {
    png_image_free(&p);
    return false;
  }
  datoteka->resize(velikost);
  if (!png_image_write_to_memory(&p, datoteka->data(), &velikost, 0, slika.bajti.data(), korak, nullptr)) {
    png_image_free(&p);
    datoteka->clear();
    return false;
  }
  datoteka->resize(velikost);
  png_image_free(&p);
  return true;
}

// ---------------------------------------------------------------------------
// JPEG

namespace {

// libjpeg's default error handler ends the process; this one jumps back
// to the decoder with the library's text of the error.
struct NapakaJpeg {
  jpeg_error_mgr mgr;
  std::jmp_buf skok;
  char sporocilo[JMSG_LENGTH_MAX];
  bool opozorilo;
};

[[noreturn]] void KoncajJpeg(j_common_ptr cinfo) {
  auto* n = reinterpret_cast<NapakaJpeg*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, n->sporocilo);
  std::longjmp(n->skok, 1);
}

// Warnings (a file cut short, corrupt data) make libjpeg fill in grey and
// go on; a picture of a bundle must be whole, so the first one is kept and
// fails the decoding at the end. Nothing is printed.
void SporociJpeg(j_common_ptr cinfo, int raven) {
  auto* n = reinterpret_cast<NapakaJpeg*>(cinfo->err);
  if (raven < 0 && !n->opozorilo) {
    n->opozorilo = true;
    (*cinfo->err->format_message)(cinfo, n->sporocilo);
  }
}

// The decoding proper. Only trivially destructible locals live between
// setjmp and a jump back, so the jump skips no destructor; the buffer was
// made by the caller.
bool BeriJpeg(jpeg_decompress_struct* d, NapakaJpeg* n, std::span<const BYTE> datoteka,
              SlikovniMedpomnilnik* s, const char** razlog) {
  if (setjmp(n->skok)) {
    *razlog = n->sporocilo;
    return false;
  }
  jpeg_create_decompress(d);
  jpeg_mem_src(d, datoteka.data(), static_cast<unsigned long>(datoteka.size()));
  jpeg_read_header(d, TRUE);
  if (n->opozorilo) {
    *razlog = n->sporocilo;
    return false;
  }
  if (!DovoljenaVelikost(d->image_width, d->image_height)) {
    *razlog = "a side is 0 or larger than the bundles allow";
    return false;
  }
  if (d->jpeg_color_space == JCS_CMYK || d->jpeg_color_space == JCS_YCCK) {
    *razlog = "CMYK JPEG pictures are not read";
    return false;
  }
  const bool siva = d->jpeg_color_space == JCS_GRAYSCALE;
  d->out_color_space = siva ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(d);
  if (d->output_width != d->image_width || d->output_height != d->image_height ||
      d->output_components != (siva ? 1 : 3)) {
    *razlog = "unexpected output of the JPEG library";
    return false;
  }
  *s = SlikovniMedpomnilnik::Ustvari(static_cast<int>(d->output_width), static_cast<int>(d->output_height), 24);
  while (d->output_scanline < d->output_height) {
    BYTE* vrstica = s->Vrstica(static_cast<int>(d->output_scanline));
    JSAMPROW vrstice[1] = {vrstica};
    // Stop at the first warning rather than decode the rest as grey.
    if (jpeg_read_scanlines(d, vrstice, 1) != 1 || n->opozorilo) {
      *razlog = n->opozorilo ? n->sporocilo : "the JPEG data ended early";
      return false;
    }
    // In place: grey widens from the back, RGB swaps to blue, green, red.
    const int w = s->sirina;
    if (siva) {
      for (int x = w - 1; x >= 0; --x) vrstica[3 * x] = vrstica[3 * x + 1] = vrstica[3 * x + 2] = vrstica[x];
    } else {
      for (int x = 0; x < w; ++x) std::swap(vrstica[3 * x], vrstica[3 * x + 2]);
    }
  }
  jpeg_finish_decompress(d);
  if (n->opozorilo) {
    *razlog = n->sporocilo;
    return false;
  }
  return true;
}

}  // namespace

bool DekodirajJpeg(std::span<const BYTE> datoteka, SlikovniMedpomnilnik* slika, std::string* napaka) {
  *slika = {};
  if (datoteka.empty()) {
    Razlog(napaka, "not a JPEG: no bytes");
    return false;
  }
  jpeg_decompress_struct d;
  NapakaJpeg n;
  std::memset(&d, 0, sizeof d);
  std::memset(&n, 0, sizeof n);
  d.err = jpeg_std_error(&n.mgr);
  n.mgr.error_exit = KoncajJpeg;
  n.mgr.emit_message = SporociJpeg;
  SlikovniMedpomnilnik s;
  const char* razlog = nullptr;
  const bool ok = BeriJpeg(&d, &n, datoteka, &s, &razlog);
  jpeg_destroy_decompress(&d);
  if (!ok) {
    Razlog(napaka, std::string("damaged JPEG: ") + (razlog ? razlog : "unknown error"));
    return false;
  }
  *slika = std::move(s);
  return true;
}

bool DekodirajSliko(const plat::Picture& slika, SlikovniMedpomnilnik* izid, std::string* napaka) {
  const bool ok = slika.format == plat::PictureFormat::Jpeg ? DekodirajJpeg(slika.image, izid, napaka)
                                                            : DekodirajPng(slika.image, izid, napaka);
  if (!ok) return false;
  if (static_cast<DWORD>(izid->sirina) != slika.width || static_cast<DWORD>(izid->visina) != slika.height) {
    Razlog(napaka, "the picture's size differs from its header");
    *izid = {};
    return false;
  }
  return true;
}
