// The start card's pictures: a gradient card with a frame, the program's
// name in a 5 x 7 pixel font of our own, a sound wave of bars, the link's
// text underlined, the strips and the hand cursor.
#include "tools/zjv/card_pictures.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/utf8.h"

namespace zjv {

namespace {

// Channels are held here as red, green, blue. Put writes them into the picture in blue, green, red
// order.
struct Rgb {
  BYTE r, g, b;
};

// One glyph: seven rows of five pixels, bit 4 the leftmost.
struct Glyph {
  char32_t c;
  // Row 0 is the top row. Only the low five bits of each row are used: 0x10 is the leftmost pixel
  // and 0x01 the rightmost.
  BYTE rows[7];
};

// Lower-case letters sit in rows 2 to 6, so the caron of č, š, ž fits above.
constexpr Glyph kFont[] = {
    {U' ', {0, 0, 0, 0, 0, 0, 0}},
    {U'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {U'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {U'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {U'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {U'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {U'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {U'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {U'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {U'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {U'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {U'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {U'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {U'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {U'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {U'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {U'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {U'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {U'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {U'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {U'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {U'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {U'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {U'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {U'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {U'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {U'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {U'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {U'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {U'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {U'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {U'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {U'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {U'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {U'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {U'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {U'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {U'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
    {U'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {U'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}},
    {U'b', {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}},
    {U'c', {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E}},
    {U'd', {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}},
    {U'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}},
    {U'f', {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}},
    {U'g', {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
    {U'h', {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {U'i', {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}},
    {U'j', {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C}},
    {U'k', {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12}},
    {U'l', {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {U'm', {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}},
    {U'n', {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {U'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}},
    {U'p', {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}},
    {U'q', {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01}},
    {U'r', {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}},
    {U's', {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}},
    {U't', {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}},
    {U'u', {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D}},
    {U'v', {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {U'w', {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A}},
    {U'x', {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}},
    {U'y', {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
    {U'z', {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}},
    {U'\u010D', {0x0A, 0x04, 0x0E, 0x10, 0x10, 0x11, 0x0E}},  // č
    {U'\u0161', {0x0A, 0x04, 0x0E, 0x10, 0x0E, 0x01, 0x1E}},  // š
    {U'\u017E', {0x0A, 0x04, 0x1F, 0x02, 0x04, 0x08, 0x1F}},  // ž
};

// Searches the whole table in order. It returns nullptr for a code point with no glyph, and both
// callers turn that into failure before any drawing starts.
const Glyph* Find(char32_t c) {
  for (const Glyph& g : kFont) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// Each glyph is five pixels and a gap wide, at the scale.
constexpr int kAdvance = 6;

// Writes one pixel and ignores any coordinate outside the picture, so shapes may run past the
// edges. The pixel's bytes start at x * (bitov / 8), so at 24 bits x = 3 begins at byte 9 of the
// row. A 32-bit picture also gets an opaque alpha of 255.
void Put(SlikovniMedpomnilnik& m, int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= m.sirina || y >= m.visina) return;
  BYTE* p = m.Vrstica(y) + static_cast<std::size_t>(x) * (m.bitov / 8);
  p[0] = c.b;
  p[1] = c.g;
  p[2] = c.r;
  if (m.bitov == 32) p[3] = 255;
}

// Fills the rectangle pixel by pixel through Put. Any part outside the picture is clipped, and a
// zero or negative width or height draws nothing.
void Fill(SlikovniMedpomnilnik& m, int x, int y, int w, int h, Rgb c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Put(m, i, j, c);
}

// Blends each channel linearly and rounds to the nearest value: t = 0 gives a and t = 1 gives b.
// For example, 250 towards 200 at t = 0.5 gives 250 + (-50) * 0.5 = 225. The BYTEs promote to int,
// so negative differences work.
Rgb Mix(Rgb a, Rgb b, double t) {
  auto k = [t](BYTE u, BYTE v) { return static_cast<BYTE>(std::lround(u + (v - u) * t)); };
  return {k(a.r, b.r), k(a.g, b.g), k(a.b, b.b)};
}

// The text's code points; false for ill-formed UTF-8.
bool CodePoints(std::string_view utf8, std::u32string* out) {
  // Converting to UTF-16 and back must give exactly the input bytes. Any difference is taken as
  // ill-formed UTF-8.
  const std::u16string units = plat::Utf16FromUtf8(std::string(utf8));
  if (plat::Utf8FromUtf16(units) != utf8) return false;
  out->clear();
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // A high surrogate is joined with the unit after it into one code point. For example, 0xD83D
    // then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The font has no code point above
    // 0xFFFF, so such text is later rejected.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    out->push_back(c);
  }
  return true;
}

// Draws a text with its top left corner at (x, y); false when a character
// is missing (nothing is drawn then).
bool Text(SlikovniMedpomnilnik& m, int x, int y, std::string_view utf8, int scale, Rgb c) {
  std::u32string text;
  if (!CodePoints(utf8, &text)) return false;
  // Every character is checked before any pixel is touched, so a text that fails leaves the
  // picture unchanged.
  for (char32_t ch : text) {
    if (!Find(ch)) return false;
  }
  for (char32_t ch : text) {
    const Glyph* g = Find(ch);
    // Each set bit becomes a scale x scale square. At scale 6 one glyph covers 30 x 42 pixels.
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g->rows[row] & (0x10 >> col)) Fill(m, x + col * scale, y + row * scale, scale, scale, c);
    // Moves right by the glyph's five columns plus one gap column, all multiplied by the scale.
    x += kAdvance * scale;
  }
  return true;
}

constexpr Rgb kFrame{40, 60, 110}, kName{30, 50, 110}, kProduct{80, 100, 150}, kLink{0, 0, 192};

// The pointing hand: '#' outline, '.' inside or outside as a fill from the
// border finds it.
constexpr const char* kHand[] = {
    ".....##.........", "....#..#........", "....#..#........", "....#..#........",
    "....#..#........", "....#..###......", "....#..#..##....", "....#..#..#.##..",
    ".##.#..#..#.#.#.", "#..##.......#..#", "#...#..........#", ".#.............#",
    ".#.............#", "..#............#", "..#............#", "...#..........#.",
    "...#..........#.", "....#.........#.", "....#........#..", ".....#.......#..",
    ".....#########..",
};

}  // namespace

// Makes the same checks as Text, then counts six columns per glyph minus the last glyph's trailing
// gap, times the scale. For example, "ab" at scale 2 is (2 * 6 - 1) * 2 = 22 pixels. Empty text
// gives 0 rather than -scale.
int PixelTextWidth(std::string_view utf8, int scale) {
  std::u32string text;
  if (!CodePoints(utf8, &text)) return -1;
  for (char32_t ch : text) {
    if (!Find(ch)) return -1;
  }
  if (text.empty()) return 0;
  return (static_cast<int>(text.size()) * kAdvance - 1) * scale;
}

bool DrawCardBackground(std::string_view name, std::string_view product, std::string_view link,
                        SlikovniMedpomnilnik* picture, std::string* why) {
  // Each entry holds the text's top left corner, its pixel scale, its colour and the last column
  // it may reach.
  struct Line {
    std::string_view text;
    int x, y, scale, right;
    Rgb colour;
  };
  // The name is large at the top left; the version the card draws ends at
  // (395, 115), so nothing but the gradient lies there.
  const Line lines[] = {{name, 24, 24, 6, 340, kName},
                        {product, 26, 78, 2, 340, kProduct},
                        {link, kLinkLeft + 2, kLinkTop + 2, 1, kLinkRight, kLink}};
  // All three texts are measured before anything is drawn. On failure *picture is left as it was,
  // and *why names the first text that fails.
  for (const Line& l : lines) {
    const int width = PixelTextWidth(l.text, l.scale);
    if (width < 0) {
      *why = "\"" + std::string(l.text) + "\" has a character the card's font lacks, or is not UTF-8";
      return false;
    }
    // The last column drawn is x + width - 1. For the link, x = 6 and right = 89: 14 characters
    // reach column 88 and fit, but 15 characters reach column 94 and fail.
    if (l.x + width - 1 > l.right) {
      *why = "\"" + std::string(l.text) + "\" is too wide for the card";
      return false;
    }
  }
  // Draws on a local 24-bit picture; *picture is replaced only at the very end.
  SlikovniMedpomnilnik m = SlikovniMedpomnilnik::Ustvari(kCardWidth, kCardHeight, 24);
  // Draws a vertical gradient one row at a time. t = y / 249 runs from 0 on the top row, at (250,
  // 250, 255), to 1 on the bottom row, at (200, 215, 240).
  for (int y = 0; y < kCardHeight; ++y)
    Fill(m, 0, y, kCardWidth, 1, Mix({250, 250, 255}, {200, 215, 240}, y / double(kCardHeight - 1)));
  // A sound wave: bars whose heights follow two mixed sines.
  for (int x = 24; x + 3 <= 376; x += 6) {
    // t goes from 0 at x = 24 towards 1 at x = 376. A bar starts every six pixels, and the last
    // starts at x = 372, which makes 59 bars.
    const double t = (x - 24) / 352.0;
    // The two mixed sines stay within -1 to 1, and the sin(t * pi) envelope falls to 0 at both
    // ends, so a stays between 0 and 1.
    const double a = std::fabs(std::sin(t * 9.0) * 0.7 + std::sin(t * 23.0) * 0.3) * std::sin(t * 3.14159);
    // h runs from 4 to 40. Each bar is centred on y = 170 and covers rows 170 - h to 170 + h - 1,
    // so the first bar (a = 0) covers rows 166 to 173.
    const int h = 4 + static_cast<int>(a * 36);
    Fill(m, x, 170 - h, 3, 2 * h, Mix({40, 80, 170}, {0, 150, 160}, t));
  }
  // The return values are ignored because every text already passed the same checks above.
  for (const Line& l : lines) Text(m, l.x, l.y, l.text, l.scale, l.colour);
  // The link's underline, inside its area.
  const int underline = PixelTextWidth(link, 1);
  // The text covers rows 227 to 233, so the underline on row 235 leaves one blank row and stays
  // above kLinkBottom. An empty link has width 0 and gets no underline.
  if (underline > 0) Fill(m, kLinkLeft + 2, kLinkTop + 10, underline, 1, kLink);
  // The frame: the strip fits inside it, 398 pixels from x = 1.
  Fill(m, 0, 0, kCardWidth, 1, kFrame);
  Fill(m, 0, kCardHeight - 1, kCardWidth, 1, kFrame);
  Fill(m, 0, 0, 1, kCardHeight, kFrame);
  Fill(m, kCardWidth - 1, 0, 1, kCardHeight, kFrame);
  *picture = std::move(m);
  return true;
}

// Each column gets one colour, blended from left to right with t = x / 397. The top row is that
// colour mixed 30% towards white, which gives the strip a lighter top edge.
SlikovniMedpomnilnik DrawCardStrip(bool second) {
  SlikovniMedpomnilnik m = SlikovniMedpomnilnik::Ustvari(kStripWidth, kStripHeight, 24);
  const Rgb from = second ? Rgb{200, 90, 20} : Rgb{20, 50, 140};
  const Rgb to = second ? Rgb{250, 190, 60} : Rgb{0, 170, 180};
  for (int x = 0; x < kStripWidth; ++x) {
    const Rgb c = Mix(from, to, x / double(kStripWidth - 1));
    for (int y = 0; y < kStripHeight; ++y) Put(m, x, y, y == 0 ? Mix(c, {255, 255, 255}, 0.3) : c);
  }
  return m;
}

SlikovniMedpomnilnik DrawHandCursor() {
  // The 16 x 21 pattern sits at the top left of a 32 x 32 picture. This function never writes
  // pixels outside the hand or beyond the pattern.
  SlikovniMedpomnilnik m = SlikovniMedpomnilnik::Ustvari(kHandSize, kHandSize, 32);
  // rows is the number of strings in the pattern. cols assumes each string is 16 characters long.
  const int rows = static_cast<int>(std::size(kHand)), cols = 16;
  // Outside: the dots a fill from the border reaches (four neighbours).
  std::vector<bool> outside(static_cast<std::size_t>(rows * cols), false);
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x)
      if ((x == 0 || y == 0 || x == cols - 1 || y == rows - 1) && kHand[y][x] == '.') todo.push_back({x, y});
  // Flood fill with an explicit stack. Neighbours are pushed without checks and thrown away when
  // popped if they are out of range, not '.', or already marked. This way each dot is marked at
  // most once.
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= cols || y >= rows || kHand[y][x] != '.' || outside[y * cols + x]) continue;
    outside[y * cols + x] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  // '#' becomes opaque black, and any dot the fill never reached lies inside the outline and
  // becomes opaque white. Dots the fill reached are not written.
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      if (kHand[y][x] == '#') Put(m, x, y, {0, 0, 0});
      else if (!outside[y * cols + x]) Put(m, x, y, {255, 255, 255});
    }
  return m;
}

}  // namespace zjv
