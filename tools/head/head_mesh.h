// The talking head's mesh, made from a few shaped surfaces: a head whose
// front carries nose, brows, lips and chin, two ears, a neck and the top
// of the shoulders. Four materials, each a subset: 0 the face (textured
// from the front through the first coordinates), 1 the skin (also the
// first pass under the textured subsets), 2 the hair (textured through the
// second coordinates, from the hairline up), 3 the shirt. Faces run
// clockwise as seen from outside.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glava {

struct Vrh {
  std::array<float, 3> polozaj{};
  std::array<float, 3> normala{};
  std::array<float, 2> uv0{};  // the face texture's
  std::array<float, 2> uv1{};  // the hair texture's
};

struct Trikotnik {
  std::array<std::uint32_t, 3> vrh{};
  int podmnozica = 0;
};

struct Glava {
  std::vector<Vrh> vrhovi;
  std::vector<Trikotnik> trikotniki;
};

// The whole head; `gostota` scales the number of rows and columns of the
// head's surface (1 for the bundles; tests may ask for less).
Glava NarediGlavo(int gostota = 1);

// The mesh in the text form of the .x file, with one frame, normals, both
// coordinate sets (the second as vertex declaration data) and the four
// materials.
std::string ZapisiX(const Glava& glava);

}  // namespace glava
