// Fonts and colours as the program names them. The resources name Windows
// faces that a Linux machine lacks; each maps to the packaged face that
// takes its place (metrics close enough that texts keep their room).
// Colours come from the toolkit's theme by the Windows colour indexes.
#pragma once

#include <string_view>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "platform/types.h"

using COLORREF = DWORD;  // 0x00BBGGRR

inline constexpr int COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, COLOR_MENUTEXT = 7,
                     COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15,
                     COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18,
                     COLOR_BTNHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22,
                     COLOR_INFOTEXT = 23, COLOR_INFOBK = 24, COLOR_HOTLIGHT = 26,
                     COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30;

namespace plat::okna {

// The face that stands in for a Windows face: "Arial" Liberation Sans,
// "Lucida Sans Unicode" DejaVu Sans, "Comic Sans MS" Comic Neue; the
// dialog faces ("MS Shell Dlg" and its kin) the toolkit's own (empty);
// any other face as given.
std::u16string_view NadomestniObraz(std::u16string_view obraz);

// A font of that face (mapped) and size in points; size 0 or an empty face
// take the toolkit's dialog font's.
wxFont Pisava(std::u16string_view obraz, int tocke, bool krepko = false, bool lezece = false);

// The theme's colour of a Windows colour index; black for an unknown one.
wxColour SistemskaBarva(int indeks);
COLORREF GetSysColor(int indeks);
inline wxColour BarvaIzRef(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The check mark that the symbol font's "a" draws on Windows: two strokes
// filling the rectangle's middle, in the colour given.
void NarisiKljukico(wxDC& dc, const wxRect& kje, const wxColour& barva);

}  // namespace plat::okna
