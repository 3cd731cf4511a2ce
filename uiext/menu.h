// A menu tree of the program's own: popups, commands and separators with
// their texts ("&" before a mnemonic, a tab before the shortcut's text),
// states and types, loaded from a bundle's menu resource. The drawn menu
// bar and its popups read it; no toolkit menu is ever made from it, and
// item ids are the program's command ids as they stand.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "platform/resource_formats.h"
#include "platform/types.h"

struct HMENU__;
using HMENU = HMENU__*;

// Item flags as the menu calls take them. MF_BYCOMMAND, MF_STRING,
// MF_ENABLED and MF_UNCHECKED are 0.
inline constexpr UINT MF_BYCOMMAND = 0x0000, MF_STRING = 0x0000, MF_ENABLED = 0x0000,
                      MF_UNCHECKED = 0x0000, MF_DISABLED = 0x0002, MF_OWNERDRAW = 0x0100,
                      MF_BYPOSITION = 0x0400, MF_HILITE = 0x0080, MF_MOUSESELECT = 0x8000;
using plat::MF_CHECKED;
using plat::MF_GRAYED;
using plat::MF_POPUP;
using plat::MF_SEPARATOR;
inline constexpr UINT MFT_OWNERDRAW = MF_OWNERDRAW, MFT_SEPARATOR = MF_SEPARATOR;
inline constexpr UINT MFS_GRAYED = 0x0003, MFS_CHECKED = MF_CHECKED;
inline constexpr UINT MIIM_STATE = 0x01, MIIM_ID = 0x02, MIIM_SUBMENU = 0x04, MIIM_STRING = 0x40,
                      MIIM_FTYPE = 0x100;
inline constexpr UINT kNiPostavke = 0xFFFFFFFF;  // the calls' "-1": no such item

// What GetMenuItemInfo and SetMenuItemInfo carry: fMask says which fields.
struct MENUITEMINFO {
  UINT fMask = 0;
  UINT fType = 0;   // MFT_SEPARATOR, MFT_OWNERDRAW
  UINT fState = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED
  UINT wID = 0;
  HMENU hSubMenu = nullptr;
  std::u16string text;
};

class CMenu {
 public:
  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // An empty menu or popup to append to; false when this one already holds
  // a menu.
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // Menu `id` (type 4) of the current resource module, or of `modul`. A
  // missing or damaged resource gives FALSE with the last error
  // ERROR_RESOURCE_NAME_NOT_FOUND and leaves this menu as it was.
  BOOL LoadMenu(UINT id);
  BOOL LoadMenu(HMODULE modul, UINT id);
  // Takes a decoded item tree (a bundle's, or one made in code).
  BOOL LoadMenuIndirect(const std::vector<plat::MenuItem>& postavke);
  BOOL DestroyMenu();

  // Null until the menu is made; the handle of a sub-menu is its own.
  HMENU GetSafeHmenu() const;
  // The menu whose handle that is, among this menu and its sub-menus.
  CMenu* FromHandle(HMENU meni);

  // -1 for a menu not made.
  int GetMenuItemCount() const;
  // The command id; -1 (0xFFFFFFFF) for a popup or a position outside the
  // menu, 0 for a separator.
  UINT GetMenuItemID(int polozaj) const;
  CMenu* GetSubMenu(int polozaj) const;
  // The text of an item by position (MF_BYPOSITION) or by command (the
  // first in depth-first order, sub-menus included). Copies at most
  // `najvec` - 1 units and a NUL; returns the units copied, 0 for none
  // (without a buffer: the text's length).
  int GetMenuString(UINT postavka, char16_t* besedilo, int najvec, UINT zastavice) const;
  int GetMenuString(UINT postavka, std::u16string& besedilo, UINT zastavice) const;
  // Type and state flags; for a popup the high byte holds its item count.
  // -1 when there is no such item.
  UINT GetMenuState(UINT postavka, UINT zastavice) const;
  // These return the previous check or enable state, -1 for no such item.
  UINT CheckMenuItem(UINT postavka, UINT preveri);
  UINT EnableMenuItem(UINT postavka, UINT omogoci);
  // Replaces an item's type, state and id (for a popup only its type and
  // state: it keeps its sub-menu). A text replaces the text unless the
  // item becomes owner-drawn: an owner-drawn item keeps its text, because
  // the bar measures and draws it from the text.
  BOOL ModifyMenu(UINT postavka, UINT zastavice, UINT_PTR novId = 0,
                  const char16_t* besedilo = nullptr);
  BOOL AppendMenu(UINT zastavice, UINT_PTR id = 0, const char16_t* besedilo = nullptr);
  // A command or separator before the item at that position (by position
  // only: MF_BYPOSITION); past the end it is appended.
  BOOL InsertMenu(UINT polozaj, UINT zastavice, UINT_PTR id = 0, const char16_t* besedilo = nullptr);
  // Removes an item by position or by command; a popup goes with its
  // sub-menu.
  BOOL DeleteMenu(UINT postavka, UINT zastavice);
  BOOL GetMenuItemInfo(UINT postavka, MENUITEMINFO* podatki, BOOL poPolozaju = FALSE) const;
  BOOL SetMenuItemInfo(UINT postavka, const MENUITEMINFO& podatki, BOOL poPolozaju = FALSE);

 private:
  struct Postavka {
    UINT tip = 0;     // MFT_SEPARATOR, MFT_OWNERDRAW
    UINT stanje = 0;  // MF_GRAYED | MF_DISABLED | MF_CHECKED
    UINT id = 0;
    std::u16string besedilo;
    std::unique_ptr<CMenu> podmeni;
  };
  void Napolni(const std::vector<plat::MenuItem>& postavke);
  // The item by position or by command (depth first), with its menu.
  Postavka* Najdi(UINT postavka, UINT zastavice, CMenu** meni = nullptr) const;

  bool m_bUstvarjen = false;
  std::vector<Postavka> m_aPostavke;
};

// The type of the item at that position (MFT_SEPARATOR, MFT_OWNERDRAW),
// from its item record; 0 when there is no such item. GetMenuState is no
// test of type: for a popup its bits 8 to 15 hold the item count, so a
// popup of 8 to 15 items would pass for a separator and one of an odd
// count for owner-drawn.
UINT TipPostavke(const CMenu& meni, int polozaj);

// The mnemonic of the item at that position, read as a dialog's label is
// (plat::MnemonikOznake: "&&" is an ampersand), 0 for none (the bar's
// titles and the popups' items alike).
char16_t MnemonikPostavke(const CMenu& meni, int polozaj);

// What a popup window asks its owner for an owner-drawn item, and what it
// hands it to draw one: `hDC` is the drawing context of the window layer.
struct HDC__;
using HDC = HDC__*;
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODA_DRAWENTIRE = 1;
struct MEASUREITEMSTRUCT {
  UINT CtlType = ODT_MENU;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  UINT_PTR itemData = 0;
};
struct DRAWITEMSTRUCT {
  UINT CtlType = ODT_MENU;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = ODA_DRAWENTIRE;
  UINT itemState = 0;  // ODS_ flags
  HMENU hwndItem = nullptr;  // the menu holding the item
  HDC hDC = nullptr;
  LONG left = 0, top = 0, right = 0, bottom = 0;
  UINT_PTR itemData = 0;
};

// Popup menu flags.
inline constexpr UINT TPM_LEFTALIGN = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_LEFTBUTTON = 0x0000,
                      TPM_VERTICAL = 0x0040, TPM_RETURNCMD = 0x0100, TPM_NONOTIFY = 0x0080,
                      TPM_VERPOSANIMATION = 0x1000;
struct TPMPARAMS {
  UINT cbSize = sizeof(TPMPARAMS);
  LONG left = 0, top = 0, right = 0, bottom = 0;  // the exclusion rectangle, screen
};

// Message filters of a thread's menu loops: a loop offers each message to
// the hooks (the newest first) before acting on it; a non-zero answer
// means the hook took it. UI thread only.
struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int kod, WPARAM wParam, LPARAM lParam);
inline constexpr int WH_MSGFILTER = -1;
inline constexpr int MSGF_MENU = 2;
HHOOK SetWindowsHookEx(int vrsta, HOOKPROC postopek, void* modul, DWORD nit);
BOOL UnhookWindowsHookEx(HHOOK kavelj);
// Hands the message on to the hooks installed before `kavelj`.
LRESULT CallNextHookEx(HHOOK kavelj, int kod, WPARAM wParam, LPARAM lParam);
// What a menu loop calls for each of its messages: TRUE when a hook took it.
BOOL CallMsgFilter(MSG* sporocilo, int kod);
