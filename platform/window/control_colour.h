// Colour requests: before a child paints its background, the program's
// window of its parent is asked (WM_CTLCOLOR, with the child's kind) for
// a brush and the brush's origin, and the child paints with the answer.
// A parent that does not answer leaves the child as the toolkit draws it.
#pragma once

#include <wx/dc.h>
#include <wx/window.h>

#include "platform/types.h"
#include "platform/window/dc.h"

// The message: wParam the child's kind, lParam a ZahtevaBarve; the answer
// a `const CBrush*` to paint with, or 0.
inline constexpr UINT WM_CTLCOLOR = 0x0019;
// The kinds of the request.
inline constexpr UINT CTLCOLOR_MSGBOX = 0, CTLCOLOR_EDIT = 1, CTLCOLOR_LISTBOX = 2,
                      CTLCOLOR_BTN = 3, CTLCOLOR_DLG = 4, CTLCOLOR_SCROLLBAR = 5,
                      CTLCOLOR_STATIC = 6;

// What the parent is given: the context the child paints with (the parent
// sets its brush origin and background mode there; it may have no surface
// yet, DC() null, when the child asks before it makes one) and the child.
struct ZahtevaBarve {
  CDC* dc;
  wxWindow* okno;
};

namespace plat::okna {

// Asks the parent of `otrok` for the background of a child of that kind
// and, with an answer, paints the child's client area with it at the
// origin the parent set. False, with nothing drawn, without an answer.
bool NarisiOzadjeKontrole(wxWindow& otrok, wxDC& dc, UINT vrsta);

// Makes a toolkit control ask before its own drawing: a label or a
// picture has no window of its own, so the request hooks the toolkit's
// drawing of it.
void VprasajZaOzadje(wxWindow& kontrola, UINT vrsta);

// Makes a window with a drawing surface of its own (a dialog, a dialog
// bar) ask when it is erased; without an answer the erase goes on as
// before.
void VprasajPriBrisanju(wxWindow& okno, UINT vrsta);

}  // namespace plat::okna
