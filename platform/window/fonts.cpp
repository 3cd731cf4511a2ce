// The font table, the theme's colours and the drawn check mark.
#include "platform/window/fonts.h"

#include <algorithm>

#include <wx/settings.h>

#include "platform/window/text.h"

namespace plat::okna {

namespace {

// Folds only ASCII 'A' to 'Z' to lower case, by adding 32; any other character, accented ones
// included, must match exactly.
bool EnakoBrezVelikosti(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto mala = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    if (mala(a[i]) != mala(b[i])) return false;
  }
  return true;
}

}  // namespace

// Searches the table in order, ignoring ASCII case, so "arial" maps too. The result points either
// into the static table or, when nothing matched, into the caller's `obraz`, and then it lives
// only as long as that argument.
std::u16string_view NadomestniObraz(std::u16string_view obraz) {
  // An empty replacement drops the face, so the toolkit's default dialog font is kept.
  static constexpr std::pair<std::u16string_view, std::u16string_view> kTabela[] = {
      {u"Arial", u"Liberation Sans"},
      {u"Times New Roman", u"Liberation Serif"},
      {u"Courier New", u"Liberation Mono"},
      {u"Lucida Sans Unicode", u"DejaVu Sans"},
      {u"Comic Sans MS", u"Comic Neue"},
      {u"MS Shell Dlg", u""},
      {u"MS Shell Dlg 2", u""},
      {u"MS Sans Serif", u""},
      {u"Tahoma", u""},
      {u"Segoe UI", u""},
  };
  for (const auto& [windows, linux] : kTabela) {
    if (EnakoBrezVelikosti(obraz, windows)) return linux;
  }
  return obraz;
}

wxFont Pisava(std::u16string_view obraz, int tocke, bool krepko, bool lezece) {
  // Starts from the toolkit's default GUI font, so every property not set below stays as that font
  // has it.
  wxFont pisava = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  const std::u16string_view nadomestni = NadomestniObraz(obraz);
  // An empty face, whether given or mapped, keeps the default font's face.
  if (!nadomestni.empty()) pisava.SetFaceName(VWx(nadomestni));
  // A size of zero or less keeps the default size.
  if (tocke > 0) pisava.SetPointSize(tocke);
  if (krepko) pisava.SetWeight(wxFONTWEIGHT_BOLD);
  if (lezece) pisava.SetStyle(wxFONTSTYLE_ITALIC);
  return pisava;
}

// Any index without a case gives black without asking the theme, including numbers between the
// listed constants.
wxColour SistemskaBarva(int indeks) {
  wxSystemColour barva;
  switch (indeks) {
    case COLOR_MENU: barva = wxSYS_COLOUR_MENU; break;
    case COLOR_WINDOW: barva = wxSYS_COLOUR_WINDOW; break;
    case COLOR_MENUTEXT: barva = wxSYS_COLOUR_MENUTEXT; break;
    case COLOR_WINDOWTEXT: barva = wxSYS_COLOUR_WINDOWTEXT; break;
    case COLOR_HIGHLIGHT: barva = wxSYS_COLOUR_HIGHLIGHT; break;
    case COLOR_HIGHLIGHTTEXT: barva = wxSYS_COLOUR_HIGHLIGHTTEXT; break;
    case COLOR_BTNFACE: barva = wxSYS_COLOUR_BTNFACE; break;
    case COLOR_BTNSHADOW: barva = wxSYS_COLOUR_BTNSHADOW; break;
    case COLOR_GRAYTEXT: barva = wxSYS_COLOUR_GRAYTEXT; break;
    case COLOR_BTNTEXT: barva = wxSYS_COLOUR_BTNTEXT; break;
    case COLOR_BTNHIGHLIGHT: barva = wxSYS_COLOUR_BTNHIGHLIGHT; break;
    case COLOR_3DDKSHADOW: barva = wxSYS_COLOUR_3DDKSHADOW; break;
    case COLOR_3DLIGHT: barva = wxSYS_COLOUR_3DLIGHT; break;
    case COLOR_INFOTEXT: barva = wxSYS_COLOUR_INFOTEXT; break;
    case COLOR_INFOBK: barva = wxSYS_COLOUR_INFOBK; break;
    case COLOR_HOTLIGHT: barva = wxSYS_COLOUR_HOTLIGHT; break;
    case COLOR_MENUHILIGHT: barva = wxSYS_COLOUR_MENUHILIGHT; break;
    case COLOR_MENUBAR: barva = wxSYS_COLOUR_MENUBAR; break;
    default: return *wxBLACK;
  }
  return wxSystemSettings::GetColour(barva);
}

COLORREF GetSysColor(int indeks) {
  const wxColour c = SistemskaBarva(indeks);
  // Packs as 0x00BBGGRR with red in the lowest byte: red 255, green 128 and blue 0 give
  // 0x000080FF. BarvaIzRef unpacks the same layout.
  return static_cast<COLORREF>(c.Red()) | static_cast<COLORREF>(c.Green()) << 8 |
         static_cast<COLORREF>(c.Blue()) << 16;
}

void NarisiKljukico(wxDC& dc, const wxRect& kje, const wxColour& barva) {
  // A short stroke down to the bottom third and a long one up to the top
  // right, as wide as a seventh of the box, at least two pixels.
  const int s = std::min(kje.width, kje.height);
  // A box under 4 pixels on its shorter side gets no mark.
  if (s < 4) return;
  const int debelina = std::max(2, s / 7);
  // The square of side s is centred in the rectangle, so a wide box gets the mark in its middle.
  const int x0 = kje.x + (kje.width - s) / 2, y0 = kje.y + (kje.height - s) / 2;
  // For a 14 by 14 box at the origin, s is 14 and the pen 2 wide. Integer division gives the
  // points (2, 7), (5, 10) and (11, 3).
  const wxPoint tocke[] = {{x0 + s / 6, y0 + s / 2}, {x0 + s * 5 / 12, y0 + s * 3 / 4},
                           {x0 + s * 5 / 6, y0 + s / 4}};
  dc.SetPen(wxPen(barva, debelina));
  dc.DrawLines(3, tocke);
}

}  // namespace plat::okna
