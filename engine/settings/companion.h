// The engine library's way to its settings sheet. The sheet's windows live
// in a companion library beside the engine library, built with it: the
// engine library itself never links the toolkit, since every program that
// speaks loads it. The engine loads the companion when a client asks for
// the sheet and hands it its application object, so the sheet's texts and
// templates are the engine's bundle and its settings the engine's profile.
#pragma once

#include "platform/messages.h"
#include "platform/types.h"

class CWinApp;

// The companion's file name, beside the engine library.
inline constexpr const char16_t* kDatotekaSpremljevalke = u"libTonjakNast64.so";
// Its one entry point.
inline constexpr const char* kVstopSpremljevalke = "LyrPrikaziNastavitveTonjaka";

// Shows the engine's settings sheet modally over the window `stars` (a
// program window's core handle; null for none) for the application object
// `app`, with the templates and strings of `viri` in language `jezik`.
// Inside a program that runs the toolkit the program's loop serves the
// sheet; elsewhere the toolkit is started on the calling thread for the
// call and ended after it. IDOK or IDCANCEL as the sheet ended; -1 when it
// could not be shown (no display, a template missing), said on standard
// error.
using PrikaziNastavitveTonjaka = int (*)(CWinApp* app, HMODULE viri, LANGID jezik, HWND stars);
