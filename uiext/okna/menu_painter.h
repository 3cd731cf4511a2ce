// The menus' drawing on a wx drawing context: texts with their mnemonic
// underlined (or not, as DT_HIDEPREFIX says), and the menu bar's drawing
// plans carried out step by step.
#pragma once

#include <string_view>

#include <wx/dc.h>
#include <wx/font.h>

#include "uiext/menu_drawing.h"
#include "uiext/okna/bars_ex.h"

namespace izris_menija {

inline wxRect VWx(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// A text as DrawText draws it with these flags (DT_LEFT, DT_CENTER,
// DT_RIGHT, DT_VCENTER, DT_SINGLELINE, DT_HIDEPREFIX): "&" marks the next
// character, underlined unless hidden; "&&" is one "&".
void NarisiBesedilo(wxDC& dc, std::u16string_view besedilo, const wxRect& kje, UINT zastavice,
                    const wxColour& barva, const wxFont& pisava);
// The text's size as DT_CALCRECT | DT_SINGLELINE gives it.
SIZE IzmeriBesedilo(wxDC& dc, std::u16string_view besedilo, const wxFont& pisava);

// Carries the plan out: colours by their system index, images from the
// three lists, the check mark in its font's stead.
void IzrisiNacrt(wxDC& dc, const Nacrt& nacrt, const wxFont& pisava, const CAlphaImageList* slike);

}  // namespace izris_menija
