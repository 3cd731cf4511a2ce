// Window messages: handles of message-only windows, one message queue per
// thread, posting from any thread, window timers, and the loop functions. A queue's
// descriptor is readable while messages wait, so a UI loop can poll it next
// to its display connection and then take the messages with PeekMessageW.
//
// Lives in the shared COM library, so that a whole process has one window
// table: the speech runtime posts its notifications to the reader's window
// through it.
#pragma once

#include <cstdint>

#include "platform/com/export.h"
#include "platform/types.h"

struct HWND__;
using HWND = HWND__*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;

struct POINT {
  LONG x;
  LONG y;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;  // wParam's low word WA_INACTIVE: deactivated
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;  // wParam: the window's enabled state
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_MENUCHAR = 0x0120;
inline constexpr UINT WM_ENTERIDLE = 0x0121;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_MOUSEHWHEEL = 0x020E;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_THEMECHANGED = 0x031A;
inline constexpr WPARAM WA_INACTIVE = 0;
// WM_SYSCOMMAND's keyboard menu command; WM_MENUCHAR's system-menu flag.
inline constexpr UINT SC_KEYMENU = 0xF100;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// The answers of dialogs and message boxes: the ids of their buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Virtual-key codes of the modifier keys: either side, then each side.
inline constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B,
                     VK_SPACE = 0x20, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
                     VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_F10 = 0x79;
inline constexpr int VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
                     VK_F1 = 0x70, VK_F24 = 0x87;
inline constexpr int VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12;
inline constexpr int VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2,
                     VK_RCONTROL = 0xA3, VK_LMENU = 0xA4, VK_RMENU = 0xA5;

// The main frame's messages: the clipboard viewer chain, the session's
// end, the size limits, settings changes, activation, the status text,
// the Z order.
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_ENDSESSION = 0x0016;  // wParam TRUE: the session really ends
inline constexpr UINT WM_SETTINGCHANGE = 0x001A;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;  // lParam a MINMAXINFO
inline constexpr UINT WM_DRAWCLIPBOARD = 0x0308;
inline constexpr UINT WM_CHANGECBCHAIN = 0x030D;  // wParam the window leaving, lParam the one after it
inline constexpr UINT WM_SETMESSAGESTRING = 0x0362;  // wParam a string id, or 0 and lParam the text
// The reader's frame: the speech runtime's notification, and the volume
// (low 16 bits of wParam) and rate (wParam as a signed 32-bit value) that
// another program may send it.
inline constexpr UINT WM_OBVESTILO_SAPI = 0x0410;
inline constexpr UINT WM_NASTAVI_GLASNOST = 0x0411;
inline constexpr UINT WM_NASTAVI_HITROST = 0x0412;
inline constexpr WPARAM WA_ACTIVE = 1;
inline constexpr int VK_CAPITAL = 0x14, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;
inline constexpr UINT SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004,
                      SWP_NOACTIVATE = 0x0010;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2));
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};
// A slider's movement, sent to the window it lies in: WM_HSCROLL (WM_VSCROLL
// for an upright one) with the code in wParam's low word and, for the two
// thumb codes, the position in its high word; lParam the slider's handle.
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT TB_LINEUP = 0, TB_LINEDOWN = 1, TB_PAGEUP = 2, TB_PAGEDOWN = 3, TB_THUMBPOSITION = 4,
                      TB_THUMBTRACK = 5, TB_TOP = 6, TB_BOTTOM = 7, TB_ENDTRACK = 8;

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

namespace plat {

// A message-only window of the calling thread: its messages go to that
// thread's queue and its procedure runs on that thread. `userData` is kept
// for the procedure (GetWindowUserData).
LYRCOM_API HWND CreateMessageWindow(WNDPROC procedure, void* userData);
// Only the owning thread destroys a window; its procedure gets WM_DESTROY
// first. Messages still queued for it are dropped.
LYRCOM_API BOOL DestroyWindow(HWND window);
LYRCOM_API BOOL IsWindow(HWND window);
LYRCOM_API void* GetWindowUserData(HWND window);
// The thread that owns the window (a Linux thread id), 0 for none.
LYRCOM_API DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);
LYRCOM_API DWORD GetCurrentThreadId();

// Queues a message for the window's thread (any thread may post). A null
// window posts to the calling thread. FALSE with last error 1400 for a
// window that does not exist.
LYRCOM_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LYRCOM_API BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
LYRCOM_API void PostQuitMessage(int exitCode);
// Calls the window's procedure at once on the owner's thread; from another
// thread the call waits until the owner takes messages.
LYRCOM_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Waits for a message of the calling thread (filtered by window and by the
// range min..max, 0..0 for all); FALSE when it is WM_QUIT (whose wParam is
// the exit code), -1 on an invalid window filter.
LYRCOM_API BOOL GetMessageW(MSG* message, HWND window, UINT min, UINT max);
// The same without waiting: FALSE when nothing matches.
LYRCOM_API BOOL PeekMessageW(MSG* message, HWND window, UINT min, UINT max, UINT remove);
// Runs the message's window procedure; 0 for a message without a window.
LYRCOM_API LRESULT DispatchMessageW(const MSG* message);

// The calling thread's queue as a descriptor that is readable while messages
// wait or a timer is due (an epoll set over an eventfd and a timerfd); owned
// by the queue, valid until the thread ends.
LYRCOM_API int GetMessageQueueDescriptor();

// A timer of one of the calling thread's windows: WM_TIMER (wParam the id)
// comes when the queue holds nothing else, at most once per interval
// (10 ms at least); setting an id again restarts it. Non-zero on success,
// 0 for a window that is not the calling thread's.
LYRCOM_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse);
LYRCOM_API BOOL KillTimer(HWND window, UINT_PTR id);

}  // namespace plat
