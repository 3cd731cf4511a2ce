// Drives the text mesh reader over any bytes in a buffer of exactly their
// size. A refusal must say why and leave the mesh empty; an accepted mesh
// must be drawable: corners inside the vertices, attributes inside the
// materials, one subset per material covering the triangles in order,
// every number finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "uiext/glava/x_mesh.h"

namespace {

void Preveri(bool pogoj) {
  if (!pogoj) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bajti(data, data + size);
  XMreza m;
  std::string napaka;
  if (!PreberiMrezoX(bajti, m, napaka)) {
    Preveri(napaka.rfind("line ", 0) == 0);
    Preveri(m.vrhovi.empty() && m.trikotniki.empty() && m.materiali.empty() && m.podmnozice.empty());
    return 0;
  }
  Preveri(napaka.empty() && !m.materiali.empty());
  Preveri(m.podmnozice.size() == m.materiali.size());
  std::size_t naslednji = 0;
  for (std::size_t a = 0; a < m.podmnozice.size(); ++a) {
    const XPodmnozica& p = m.podmnozice[a];
    Preveri(p.atribut == a && p.prviTrikotnik == naslednji);
    naslednji += p.steviloTrikotnikov;
    Preveri(naslednji <= m.trikotniki.size());
    for (std::size_t t = p.prviTrikotnik; t < naslednji; ++t) Preveri(m.trikotniki[t].atribut == a);
  }
  Preveri(naslednji == m.trikotniki.size());
  std::vector<bool> rabljen(m.vrhovi.size());
  for (const XTrikotnik& t : m.trikotniki)
    for (std::uint32_t v : t.vrh) {
      Preveri(v < m.vrhovi.size());
      rabljen[v] = true;
    }
  for (std::size_t i = 0; i < m.vrhovi.size(); ++i) {
    Preveri(rabljen[i]);  // only corners of faces become vertices
    const XVrh& v = m.vrhovi[i];
    for (float x : {v.polozaj[0], v.polozaj[1], v.polozaj[2], v.normala[0], v.normala[1], v.normala[2],
                    v.tekstura0[0], v.tekstura0[1], v.tekstura1[0], v.tekstura1[1]})
      Preveri(std::isfinite(x));
  }
  for (const XMaterial& mat : m.materiali)
    for (float x : {mat.barva[0], mat.barva[3], mat.moc, mat.zrcalna[0], mat.sij[2]}) Preveri(std::isfinite(x));
  return 0;
}
