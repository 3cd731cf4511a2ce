// What the test programs with a display share: the host's pre-translation
// and idle time are hooks a test can set, to see the messages and the idle
// passes the layer hands the application object.
#pragma once

#include <functional>

#include "platform/messages.h"

namespace gui_testi {

// Null: nothing is taken.
extern std::function<bool(MSG&)> g_predObdelava;
// Idle time with its count; true asks for more. Null: no more is asked.
extern std::function<bool(long)> g_prosti;

}  // namespace gui_testi
