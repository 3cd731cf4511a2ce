// The reader of meshes in the text form of the .x file ("xof 0303txt
// 0032"), as the talking head's bundle carries its head: frames with their
// transforms, meshes with normals, two texture coordinate sets (the second
// from a vertex declaration's data) and material lists. Every mesh of the
// file is merged into one, in the frames' transforms, ready for drawing:
// polygons fanned into triangles, vertices split where a face corner's
// normal differs, triangles ordered by material so that material i is
// subset i. The file comes from a bundle, so it is outside input: counts,
// indices and nesting are checked and a fault is an error naming its line.
// No toolkit, no GL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct XVrh {
  float polozaj[3] = {};
  float normala[3] = {};    // zero when the mesh gives none
  float tekstura0[2] = {};  // first texture coordinate set (u, v)
  float tekstura1[2] = {};  // second set, from the declaration's data
};

struct XTrikotnik {
  std::uint32_t vrh[3] = {};  // the polygon's order kept
  std::uint32_t atribut = 0;  // the material, which is also the subset
};

struct XMaterial {
  float barva[4] = {};    // diffuse red, green, blue, alpha
  float moc = 0;          // specular power
  float zrcalna[3] = {};  // specular
  float sij[3] = {};      // emissive
  std::string tekstura;   // texture file name, empty for none
};

// The triangles of one material: a contiguous range of `trikotniki`.
struct XPodmnozica {
  std::uint32_t atribut = 0;
  std::uint32_t prviTrikotnik = 0;
  std::uint32_t steviloTrikotnikov = 0;
};

struct XMreza {
  std::vector<XVrh> vrhovi;
  std::vector<XTrikotnik> trikotniki;  // ordered by material
  std::vector<XMaterial> materiali;
  std::vector<XPodmnozica> podmnozice;  // one per material, in its order
  bool imaNormale = false;
  bool imaTeksturo0 = false;
  bool imaTeksturo1 = false;
};

// Deepest nesting of braces the reader follows.
inline constexpr int kNajvecjaGlobinaX = 32;

// Reads the whole file. On success fills `mreza` and returns true; else
// returns false with `napaka` saying what and where ("line 7: ...") and
// `mreza` empty.
[[nodiscard]] bool PreberiMrezoX(std::span<const std::uint8_t> datoteka, XMreza& mreza, std::string& napaka);
