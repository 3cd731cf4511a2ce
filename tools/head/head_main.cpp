// lyrovec-head: writes the talking head's mesh and textures for the
// reader's bundles from the viseme table (docs/head.md).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_problem.h"
#include "tools/head/head_mesh.h"
#include "tools/head/head_textures.h"
#include "tools/head/jpeg_writer.h"
#include "tools/head/viseme_table.h"

namespace {

// Writes to pot + ".tmp" first and renames it over pot only after the write and the close both
// succeed, so a failed run leaves no half-written file under the final name; on any failure the
// temporary is removed.
bool Zapisi(const std::string& pot, const void* podatki, std::size_t velikost) {
  const std::string zacasna = pot + ".tmp";
  std::FILE* f = std::fopen(zacasna.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(podatki, 1, velikost, f) == velikost;
  if (std::fclose(f) != 0 || !ok || std::rename(zacasna.c_str(), pot.c_str()) != 0) {
    std::remove(zacasna.c_str());
    return false;
  }
  return true;
}

// Always returns false, so callers can write `return Napaka(...)` or chain it after `||` as a
// failing result.
bool Napaka(const std::string& sporocilo) {
  std::fprintf(stderr, "lyrovec-head: %s\n", sporocilo.c_str());
  return false;
}

// The opaque face goes out as JPEG at quality 92; every other texture as PNG.
bool ZapisiSliko(const std::string& pot, const SlikovniMedpomnilnik& slika, bool jpeg) {
  std::vector<BYTE> datoteka;
  const bool ok = jpeg ? KodirajJpeg(slika, 92, &datoteka) : KodirajPng(slika, &datoteka);
  if (!ok) return Napaka("cannot encode " + pot);
  return Zapisi(pot, datoteka.data(), datoteka.size()) || Napaka("cannot write " + pot);
}

// The whole viseme table is read and checked before anything is written, so a bad table leaves the
// folder untouched. Both face textures are painted with viseme 0's mouth. Files are written in
// order and the first failure stops the run; files already written stay in place.
bool Naredi(const std::string& tabela, const std::string& mapa) {
  // Only a regular file: a pipe would wait for a writer.
  std::string besedilo;
  if (const std::string zakaj = plat::ReadDataFile(tabela, &besedilo); !zakaj.empty())
    return Napaka(tabela + " " + zakaj);
  TabelaVizemov vizemi;
  std::string zakaj;
  if (!PreberiTabeloVizemov(besedilo, &vizemi, &zakaj)) return Napaka(tabela + ": " + zakaj);
  const std::string x = glava::ZapisiX(glava::NarediGlavo());
  if (!Zapisi(mapa + "/head.x", x.data(), x.size())) return Napaka("cannot write " + mapa + "/head.x");
  if (!ZapisiSliko(mapa + "/eyes-open.jpg", glava::NarisiObraz(false, vizemi[0]), true) ||
      !ZapisiSliko(mapa + "/eyes-closed.jpg", glava::NarisiObraz(true, vizemi[0]), true) ||
      !ZapisiSliko(mapa + "/hair.png", glava::NarisiLase(), false))
    return false;
  for (int v = 0; v < kSteviloVizemov; ++v) {
    char ime[32];
    // Two digits: viseme 7 gives "/mouth-07.png".
    std::snprintf(ime, sizeof ime, "/mouth-%02d.png", v);
    if (!ZapisiSliko(mapa + ime, glava::NarisiUsta(vizemi[static_cast<std::size_t>(v)]), false)) return false;
  }
  return true;
}

}  // namespace

// Exits with 2 on wrong arguments, 1 on any failure and 0 on success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lyrovec-head VISEMES.txt FOLDER\n"
                         "writes head.x, eyes-open.jpg, eyes-closed.jpg, hair.png and mouth-00.png to\n"
                         "mouth-21.png into FOLDER (which must exist)\n");
    return 2;
  }
  return Naredi(argv[1], argv[2]) ? 0 : 1;
}
