// The rich-edit view's rules, apart from any control: which editing
// commands are enabled, what a paste takes from what the clipboard
// offers, and where a right click leaves the selection.
#pragma once

#include <optional>
#include <string_view>

#include "platform/types.h"

inline constexpr UINT ID_EDIT_CLEAR = 0xE120, ID_EDIT_CLEAR_ALL = 0xE121, ID_EDIT_COPY = 0xE122,
                      ID_EDIT_CUT = 0xE123, ID_EDIT_FIND = 0xE124, ID_EDIT_PASTE = 0xE125,
                      ID_EDIT_PASTE_SPECIAL = 0xE127, ID_EDIT_REPEAT = 0xE128, ID_EDIT_REPLACE = 0xE129,
                      ID_EDIT_SELECT_ALL = 0xE12A, ID_EDIT_UNDO = 0xE12B, ID_EDIT_REDO = 0xE12C,
                      ID_OLE_EDIT_PROPERTIES = 0xE204;

// Clipboard formats, by the numbers the view speaks: on X11 these are the
// targets UTF8_STRING / "text/plain;charset=utf-8" (Unicode text), STRING /
// "text/plain" (8-bit text) and "text/rtf" (rich text).
inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_UNICODETEXT = 13;
inline constexpr UINT CF_RTF = 0xC000;         // the rich text format's registered number here
inline constexpr UINT CF_RTFNOOBJS = 0xC001;   // rich text without objects

struct StanjeUrejanja {
  bool samoBranje = false;   // the control has the read-only style
  bool imaBesedilo = false;
  bool izbira = false;       // the selection is not empty
  bool lahkoRazveljavi = false;
  bool lahkoUveljavi = false;
  bool lahkoPrilepi = false;  // the clipboard holds something the control pastes
  bool iskanoPrej = false;    // a search was made before
};

// Whether the view enables a command: the read-only rule first (editing
// commands off), then each command's own rule. Nothing for a command the
// view does not answer. Embedded objects do not exist here, so their
// properties command is never enabled.
std::optional<bool> OmogocenUkazUrejanja(UINT id, const StanjeUrejanja& s);

// What the clipboard offers.
struct PonudbaOdlozisca {
  bool unicode = false;
  bool ansi = false;
  bool rtf = false;
};

// A paste's decision: accepted with that format, or refused.
struct OdlocitevLepljenja {
  bool sprejmi = false;
  UINT oblika = 0;
  bool operator==(const OdlocitevLepljenja&) const = default;
};

// The view's QueryAcceptData: a query alone is accepted; Unicode text and
// the formats the control pastes directly are taken as asked; in plain-text
// mode with no format and no paste type asked for, Unicode text before
// 8-bit text; anything else as the base view decides (rich text first in
// rich mode, then Unicode, then 8-bit text).
OdlocitevLepljenja SprejmiPodatke(bool zares, UINT oblika, bool navadnoBesedilo, UINT vrstaLepljenja,
                                  const PonudbaOdlozisca& ponudba);

struct IzbiraBesedila {
  long zacetek = 0;
  long konec = 0;
  bool operator==(const IzbiraBesedila&) const = default;
};

// A right click on character `znak`: inside the selection it stays; before
// it, after it or with an empty selection, the caret moves to the character.
IzbiraBesedila IzbiraPoDesnemKliku(IzbiraBesedila izbira, long znak);

// A key that moves the caret: the arrows, Home, End, Page Up, Page Down.
enum class PremikKazalca { Levo, Desno, Gor, Dol, Zacetek, Konec, StranGor, StranDol };

// Where a movement key without Shift leaves a selection that is not empty:
// the caret at its start (Left, Up, Home, Page Up) or at its end (Right,
// Down, End, Page Down), with or without Ctrl, and the selection gone,
// whoever made it. `naprej`: the key then moves on from there (Left and
// Right without Ctrl only collapse the selection). Nothing for an empty
// selection: the key moves the caret as it is.
struct SkrcenaIzbira {
  long mesto = 0;
  bool naprej = false;
  bool operator==(const SkrcenaIzbira&) const = default;
};
std::optional<SkrcenaIzbira> SkrciIzbiro(IzbiraBesedila izbira, PremikKazalca premik, bool ctrl);

// Where the next match of `iskano` lies in `besedilo`: forward from `od`
// (a match may start there) or backward before it; letter case folded by
// the project's own tables unless `velikost`, whole words only with
// `celeBesede`. -1 when there is none.
long NajdiBesedilo(std::u16string_view besedilo, std::u16string_view iskano, long od, bool naprej,
                   bool velikost, bool celeBesede);
