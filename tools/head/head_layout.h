// Where the head's features lie, shared by the mesh and the textures: the
// face texture is laid on the face from the front, so a point (x, y) of the
// model maps to the texture's (u, v) by one scale and offset.
#pragma once

namespace glava {

// The face texture spans x from -kPolovica to kPolovica and y from
// kSredisceY - kPolovica to kSredisceY + kPolovica (v grows downwards).
inline constexpr float kPolovica = 1.6f;
inline constexpr float kSredisceY = -0.35f;

inline float TeksturaU(float x) { return 0.5f + x / (2 * kPolovica); }
inline float TeksturaV(float y) { return 0.5f - (y - kSredisceY) / (2 * kPolovica); }
inline float ModelX(float u) { return (u - 0.5f) * 2 * kPolovica; }
inline float ModelY(float v) { return kSredisceY + (0.5f - v) * 2 * kPolovica; }

// Features, in model units (the head is about 2.7 wide and 3.7 high).
inline constexpr float kOkoX = 0.5f, kOkoY = 0.3f;  // eye centres at (+-kOkoX, kOkoY)
inline constexpr float kUstaY = -1.02f;              // mouth centre at (0, kUstaY)
inline constexpr float kNosY = -0.5f;                // nose tip height
inline constexpr float kObrviY = 0.58f;              // eyebrows

// The mesh's frame scales the layout's units by this for the window's
// camera.
inline constexpr float kMerilo = 1.3f;

// The hair texture's v at the hairline: its rows below are transparent,
// so corners of hair triangles just below the hairline still find rows.
inline constexpr float kLasisceV = 0.25f;

// The mouth textures' opaque region around the mouth: an ellipse of these
// half axes, fading out to its edge; wide enough for the widest mouth.
inline constexpr float kUstaObmocjeX = 0.6f, kUstaObmocjeY = 0.34f, kUstaObmocjeSredina = -0.03f;

// The skin's colour: the face texture's skin away from the features, and
// (darkened like the face's material) the skin material's.
inline constexpr float kKozaR = 237 / 255.0f, kKozaG = 194 / 255.0f, kKozaB = 163 / 255.0f;

// The materials, which are also the subsets.
enum Podmnozica : int { kObraz = 0, kKoza = 1, kLasje = 2, kObleka = 3, kPodmnozic = 4 };

}  // namespace glava
