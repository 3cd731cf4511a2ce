// The start card's pictures, drawn by the bundle compiler itself: the
// card's background with the program's name and the link's text, the two
// strips under it and the hand cursor over the link. Everything is drawn
// from shapes and a small pixel font of our own, so a bundle carries no
// picture of anybody else's.
#pragma once

#include <string>
#include <string_view>

#include "uiext/pixels.h"

namespace zjv {

// The card's layout, as the card window draws over it: the version text
// ends at (395, 115); the strip lies at (1, 244), 398 x 5 pixels, inside
// the card's one-pixel frame; the link area is x 4 to 89, y 225 to 238.
inline constexpr int kCardWidth = 400, kCardHeight = 250;
inline constexpr int kStripWidth = 398, kStripHeight = 5;
inline constexpr int kLinkLeft = 4, kLinkTop = 225, kLinkRight = 89, kLinkBottom = 238;
inline constexpr int kHandSize = 32, kHandHotX = 5, kHandHotY = 0;

// The background (24 bits): the program's name, the product's name under
// it and the link's text in the link area. False, with the reason, when a
// text has a character the font lacks or does not fit.
bool DrawCardBackground(std::string_view name, std::string_view product, std::string_view link,
                        SlikovniMedpomnilnik* picture, std::string* why);
// A strip (24 bits, kStripWidth x kStripHeight): the first a blue
// gradient, the second an orange one.
SlikovniMedpomnilnik DrawCardStrip(bool second);
// The pointing hand (32 bits with alpha), its finger's tip at the hot spot.
SlikovniMedpomnilnik DrawHandCursor();

// Width in pixels of a text in the pixel font at that scale; -1 when a
// character is missing.
int PixelTextWidth(std::string_view utf8, int scale);

}  // namespace zjv
