// Popup menus of the program's own menus (CMenu): drawn borderless
// windows and the menu loop that runs them. The items are measured and
// drawn by the owner when they are owner-drawn (WM_MEASUREITEM,
// WM_DRAWITEM with the layer's drawing context as hDC), by the loop
// otherwise; every key and mouse message of the loop is first offered to
// the thread's message filters (CallMsgFilter with MSGF_MENU), and the
// owner hears WM_INITMENUPOPUP, WM_MENUSELECT (through the filters first)
// and WM_ENTERIDLE (wParam MSGF_MENU, lParam the popup window's handle).
// The rules of the loop itself are ZankaMenija's (uiext/menu_loop.h).
#pragma once

#include <vector>

#include <wx/window.h>

#include "platform/window/window.h"
#include "uiext/menu.h"

// Runs the popup at (x, y) until a command is chosen or the loop ends.
// With TPM_RETURNCMD the answer is the command (0 for none); otherwise a
// chosen command is posted to the owner as WM_COMMAND and the answer is
// TRUE. FALSE without a menu or owner, or while another loop runs.
BOOL TrackPopupMenuEx(CMenu* meni, UINT zastavice, int x, int y, CWnd* lastnik, const TPMPARAMS* izkljuci);
BOOL TrackPopupMenu(CMenu* meni, UINT zastavice, int x, int y, CWnd* lastnik);
// A window's system menu at (x, y): its WM_INITMENUPOPUP carries the
// system-menu flag, so a frame leaves its items' states alone. The
// command chosen, 0 for none.
UINT SlediSistemskemuMeniju(CMenu* meni, int x, int y, CWnd* okno);

// WM_CANCELMODE for the running loop: it ends without a choice; false
// when none runs.
bool PrekliciMeniZanko();

// The running loop's popup windows, the first one first (for tests and
// screenshots); empty when none runs.
std::vector<wxWindow*> OknaPojavnihMenijev();
// The running loop's state (its popups and items on the screen); null
// when none runs.
const class ZankaMenija* TekocaZanka();
