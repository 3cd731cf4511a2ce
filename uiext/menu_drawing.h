// How the menu bar measures and draws the owner-drawn items of its popups
// and its own title buttons, as plans: lists of drawing steps over system
// colour indexes, which the window layer's renderer carries out on a
// drawing context. No toolkit here, so the rules are tested as tables.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "uiext/menu.h"

namespace izris_menija {

// System colour indexes (the window layer maps them to colours).
inline constexpr int COLOR_MENU = 4, COLOR_MENUTEXT = 7, COLOR_HIGHLIGHT = 13,
                     COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16,
                     COLOR_GRAYTEXT = 17, COLOR_BTNHIGHLIGHT = 20, COLOR_MENUHILIGHT = 29;

// Text flags.
inline constexpr UINT DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
                      DT_SINGLELINE = 0x20, DT_CALCRECT = 0x400, DT_HIDEPREFIX = 0x100000;
// Owner-draw item states.
inline constexpr UINT ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8;
// Edges.
inline constexpr UINT BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BF_RECT = 0xF;
// Custom draw: stages, item states and answers.
inline constexpr DWORD CDDS_PREPAINT = 0x1, CDDS_ITEM = 0x10000, CDDS_ITEMPREPAINT = 0x10001;
inline constexpr UINT CDIS_SELECTED = 0x1, CDIS_HOT = 0x40;
inline constexpr LONG CDRF_DODEFAULT = 0x0, CDRF_SKIPDEFAULT = 0x4, CDRF_NOTIFYITEMDRAW = 0x20;

// The check mark is this character of this font at 10 points.
inline constexpr char16_t kKljukica[] = u"a";
inline constexpr char16_t kPisavaKljukice[] = u"Marlett";
inline constexpr int kVelikostKljukice = 100;  // tenths of a point

struct RECT {
  LONG left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const RECT&) const = default;
};
struct SIZE {
  LONG cx = 0, cy = 0;
  bool operator==(const SIZE&) const = default;
};

// The size DrawText with DT_CALCRECT | DT_SINGLELINE gives a text in the
// bar's font (the menu font).
using MeriloBesedila = std::function<SIZE(std::u16string_view besedilo)>;

enum class VrstaSlike { Navadna, Vroca, Onemogocena };  // the three image lists
enum class Pisava { Menija, Kljukice };  // the bar's font, Marlett at 10 points

struct Korak {
  enum class Vrsta {
    Zapolni,          // fill `pravokotnik` with `barva`
    Obrobi,           // a one-pixel frame in `barva`
    ZapolniSahovnico, // the 8 x 8 pattern of rows 0x5555 / 0xAAAA: set bits in
                      // `barva` (text colour), clear ones in `ozadje`
    Rob,              // DrawEdge with `rob` and `stranice`
    Slika,            // image `slika` of kind `vrsta_slike` at the rectangle's top left
    Besedilo,         // `besedilo` in `barva`, `pisava`, with `zastavice`
  };
  Vrsta vrsta = Vrsta::Zapolni;
  RECT pravokotnik;
  int barva = 0;
  int ozadje = 0;
  UINT rob = 0;
  UINT stranice = 0;
  int slika = -1;
  VrstaSlike vrsta_slike = VrstaSlike::Navadna;
  std::u16string besedilo;
  UINT zastavice = 0;
  Pisava pisava = Pisava::Menija;
  bool operator==(const Korak&) const = default;
};

// Steps in drawing order; the background mode is transparent for every
// text.
struct Nacrt {
  std::vector<Korak> koraki;
  LONG odziv = CDRF_DODEFAULT;  // for custom draw: the answer to the control
  int barva_besedila = -1;      // custom draw left to the control: its text colour, -1 as it is
};

// What the drawing reads of the bar.
struct StanjeVrstice {
  bool ploski = false;  // the flat-menus setting
  bool namigi = true;   // the cues are shown
  bool aktivno = true;  // the frame is active
  std::span<const int> ukazi;  // command id of each image, image index = position
};

// Splits an item's text at its first tab: the label and the accelerator's text.
void RazdeliBesedilo(std::u16string_view besedilo, std::u16string* oznaka, std::u16string* pospesek);

// The item's size (WM_MEASUREITEM): height the label's, at least 20;
// width label + h/2 + 24, and h/2 + the accelerator's width when there is
// one.
SIZE IzmeriPostavko(std::u16string_view besedilo, const MeriloBesedila& meri);
// The same for the item of command `id`, its text looked up in the menu.
SIZE IzmeriPostavko(const CMenu& meni, UINT id, const MeriloBesedila& meri);

// The image of a command: its last position in the command-id array, -1
// for none.
int IndeksSlike(std::span<const int> ukazi, UINT id);

// The plan of a popup item (WM_DRAWITEM): `stanje` the ODS_ flags.
Nacrt NacrtPostavke(const StanjeVrstice& vrstica, std::u16string_view besedilo, UINT id,
                    RECT postavka, UINT stanje);
Nacrt NacrtPostavke(const StanjeVrstice& vrstica, const CMenu& meni, UINT id, RECT postavka,
                    UINT stanje);

// The bar's custom draw: the answer to the prepaint stage, and the plan of
// an item prepaint (`stanje` the CDIS_ flags, `besedilo` the button's text).
LONG OdzivPredbarvanja(const StanjeVrstice& vrstica);
Nacrt NacrtGumba(const StanjeVrstice& vrstica, std::u16string_view besedilo, RECT gumb, UINT stanje);

}  // namespace izris_menija
