// The message box's layout, worked out from measurements alone: where the
// icon, the text, the "do not ask again" check box and the buttons go and
// how large the client area is, for a text and a message-box type. The box
// window applies it; tests run it over made-up measurements. No toolkit.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace plat::okna {

struct Velikost {
  int cx = 0;
  int cy = 0;
  bool operator==(const Velikost&) const = default;
};

struct Pravokotnik {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Sirina() const { return right - left; }
  int Visina() const { return bottom - top; }
  // Empty as Windows counts it: no width or no height.
  bool Prazen() const { return right <= left || bottom <= top; }
  bool operator==(const Pravokotnik&) const = default;
};

// The box's icon, from bits 4 to 7 of the type: 0x20 the question, 0x30
// the warning, 0x40 the information, 0x80 (a user icon) none; anything
// else, 0x00 and 0x10 included, the error.
enum class IkonaSporocila { Nobena, Vprasanje, Opozorilo, Obvestilo, Napaka };
IkonaSporocila IkonaVrste(UINT vrsta);

// Measures a text in the box's font: lines broken between words so that
// none is wider than `najvecSirina` (a word longer than a line is broken
// inside), "&" shown as itself; the size of the lines together.
using MeriloBesedila = std::function<Velikost(std::u16string_view besedilo, int najvecSirina)>;

// The lines of a text broken to fit `najvec` pixels as `sirina` measures
// a piece: at the text's own line breaks, between words, and inside a
// word longer than a line (at least one character a line). The box shows
// these lines, and its measurer counts them, so both agree.
std::vector<std::u16string> PrelomiBesedilo(std::u16string_view besedilo, int najvec,
                                            const std::function<int(std::u16string_view)>& sirina);

struct MeritveSporocila {
  int mx = 0;              // 7 dialog units across, in pixels
  int my = 0;              // 7 dialog units down
  int sirinaZaslona = 0;   // the screen's width
  int rob = 0;             // the width of a window's 3D edge
  Velikost ikona;          // the system icon size
  Velikost gumb;           // the client size of the template's first button
  Velikost potrditev;      // the client size of the check box
  MeriloBesedila merilo;
};

struct GumbSporocila {
  int id = 0;  // IDOK, IDCANCEL, IDYES or IDNO
  Pravokotnik polozaj;
  bool operator==(const GumbSporocila&) const = default;
};

struct RazporedSporocila {
  IkonaSporocila ikona = IkonaSporocila::Nobena;
  Pravokotnik polozajIkone;  // empty at (mx, my) without an icon
  Pravokotnik polozajBesedila;
  bool potrditev = false;    // the check box is shown
  Pravokotnik polozajPotrditve;
  std::vector<GumbSporocila> gumbi;  // left to right
  int privzeti = -1;                 // index of the default button, -1 for none
  Velikost odjemalec;                // the client area's size
  bool naVrhu = false;               // a system-modal box stays on top
};

// The layout of a box with that text and type (button set in bits 0 to 3,
// icon 4 to 7, default button 8 to 11, system-modal 0x1000, the check box
// 0x80000000). All in client pixels.
RazporedSporocila RazporediSporocilo(std::u16string_view besedilo, UINT vrsta,
                                     const MeritveSporocila& meritve);

}  // namespace plat::okna
