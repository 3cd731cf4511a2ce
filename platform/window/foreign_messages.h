// Messages from other programs: an X11 client message addressed to a
// program window's X window, of type "_LYROVEC_SPOROCILO" in format 32
// (data.l[0] the message, data.l[1] its wParam as 32 bits), reaches the
// window as that message, posted, when the window takes that message from
// other programs; any other message is dropped. The sender gets no
// answer. The X window also carries the property "_LYROVEC_OKNO" (the
// program's name, UTF-8) by which a sender finds it (tools/sporocila/).
// UI thread only.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/messages.h"

class CWnd;

namespace plat::okna {

inline constexpr const char* kAtomSporocila = "_LYROVEC_SPOROCILO";
inline constexpr const char* kAtomOkna = "_LYROVEC_OKNO";

// Starts taking those messages for a top-level window (made, shown or
// not); false when the window has no X window (another display back end).
bool SprejemajSporocila(CWnd& okno, std::initializer_list<UINT> sporocila, std::string_view ime);
// Stops it (before the window goes).
void NehajSprejemati(CWnd& okno);

}  // namespace plat::okna
