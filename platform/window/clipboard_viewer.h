// The clipboard viewer chain over the toolkit's notice of a new clipboard
// owner: every copy in any program on the display reaches the first
// viewer as WM_DRAWCLIPBOARD, which passes it on to the next. The chain
// is the process's own (other programs do not join it), so a window that
// joins first finds no next viewer. UI thread only.
#pragma once

#include "platform/messages.h"

namespace plat::okna {

// Puts the window at the head of the chain; the window that was there
// (the next viewer), null when none. As on the platform, joining delivers
// one WM_DRAWCLIPBOARD to the window (posted): the toolkit gives no notice
// of the owner at the moment the window joins.
HWND SetClipboardViewer(HWND okno);
// Takes `odstrani` out of the chain: at the head `naslednji` takes its
// place, else the head gets WM_CHANGECBCHAIN to pass along. FALSE when the
// chain is empty.
BOOL ChangeClipboardChain(HWND odstrani, HWND naslednji);
// The head of the chain (null: nobody is watching).
HWND PrviPregledovalnik();

}  // namespace plat::okna
