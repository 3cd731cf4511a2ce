// The accented-character picker's rules without windows: the table of
// variants per key, the row a key opens, the stepping through a row, the
// columns a template's width gives, where each cell lies and where the
// popup goes near the caret. The window layer's picker
// (uiext/okna/char_select.*) draws and shows what these decide.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace izbira_znakov {

// Rows: 0 Space, 1 to 26 the letters A to Z with Shift, 27 to 52 without.
inline constexpr int kVrstic = 53;

// The variants of a row in stepping order; empty for a key without any
// and for a row outside the table.
std::u16string_view Znaki(int vrstica);

// The row a key opens: Space 0 (Shift or not), A to Z by the Shift state;
// -1 for any other key.
int Vrstica(UINT tipka, bool shift);

// The next index when the opening key is pressed again: forwards while
// the Shift state is the one the row was opened with, else backwards,
// wrapping at both ends. `stevilo` is the row's length.
int NaslednjiZnak(int trenutni, int stevilo, bool istiShift);

struct Okvir {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Sirina() const { return right - left; }
  int Visina() const { return bottom - top; }
  bool operator==(const Okvir&) const = default;
};

// The cells per line of a popup whose template's client area is `sirina`
// pixels wide: (width - margin) / (margin + cell), at least 1.
int Stolpci(int sirina, int robX, int sirinaCelice);

// Where cell i lies in the popup's client area.
Okvir Celica(int i, int stolpci, int robX, int robY, int sirinaCelice, int visinaCelice);

// The client size that holds `stevilo` cells with the margins round them:
// at least twice the margins each way.
Okvir Odjemalec(int stevilo, int stolpci, int robX, int robY, int sirinaCelice, int visinaCelice);

// The popup's top left corner on the screen for a caret at `kazalka`
// (screen) and a popup of that size on a desktop of that rectangle: 20
// pixels left of and below the caret, kept inside the desktop's left and
// right edges and below its top; above the caret when it would pass the
// bottom.
struct Tocka {
  int x = 0, y = 0;
  bool operator==(const Tocka&) const = default;
};
Tocka Polozaj(Tocka kazalka, int sirina, int visina, const Okvir& namizje);

}  // namespace izbira_znakov
