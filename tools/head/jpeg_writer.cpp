/*
 * Encodes a 24- or 32-bit pixel buffer, stored blue, green, red, as a JPEG in memory through
 * libjpeg, and keeps no fourth channel.
 */
#include "tools/head/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

bool KodirajJpeg(const SlikovniMedpomnilnik& slika, int kakovost, std::vector<BYTE>* datoteka) {
  datoteka->clear();
  const std::size_t bajtov = static_cast<std::size_t>(slika.bitov / 8);
  // Rejects empty images, other depths, rows shorter than width × bytes per pixel, and a byte
  // count other than height × korak, so every row read below lies inside the buffer.
  if (slika.Prazen() || (slika.bitov != 24 && slika.bitov != 32) ||
      slika.korak < static_cast<std::size_t>(slika.sirina) * bajtov ||
      slika.bajti.size() != static_cast<std::size_t>(slika.visina) * slika.korak)
    return false;
  // Our own buffer only reaches libjpeg well formed, so its default error
  // handler (which ends the process) never fires on bad input.
  jpeg_compress_struct c;
  jpeg_error_mgr napake;
  c.err = jpeg_std_error(&napake);
  jpeg_create_compress(&c);
  unsigned char* izhod = nullptr;
  unsigned long velikost = 0;
  // libjpeg allocates and grows izhod itself; velikost holds its length after finishing, and it is
  // copied out, then freed.
  jpeg_mem_dest(&c, &izhod, &velikost);
  c.image_width = static_cast<JDIMENSION>(slika.sirina);
  c.image_height = static_cast<JDIMENSION>(slika.visina);
  // Always three components; for 32-bit input the loop steps four bytes per pixel, skipping alpha.
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  // TRUE keeps the quantization tables baseline-compatible.
  jpeg_set_quality(&c, kakovost, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> vrstica(static_cast<std::size_t>(slika.sirina) * 3);
  while (c.next_scanline < c.image_height) {
    const BYTE* p = slika.Vrstica(static_cast<int>(c.next_scanline));
    for (int x = 0; x < slika.sirina; ++x, p += bajtov) {  // blue, green, red -> red, green, blue
      vrstica[static_cast<std::size_t>(x) * 3] = p[2];
      vrstica[static_cast<std::size_t>(x) * 3 + 1] = p[1];
      vrstica[static_cast<std::size_t>(x) * 3 + 2] = p[0];
    }
    JSAMPROW vrste[1] = {vrstica.data()};
    jpeg_write_scanlines(&c, vrste, 1);
  }
  jpeg_finish_compress(&c);
  datoteka->assign(izhod, izhod + velikost);
  jpeg_destroy_compress(&c);
  std::free(izhod);
  return true;
}
