// What the test programs with a display share: the host's pre-translation
// is a hook a test can set, to see the messages the layer hands the
// application object.
#pragma once

#include <functional>

#include "platform/messages.h"

namespace gui_testi {

// Null: nothing is taken.
extern std::function<bool(MSG&)> g_predObdelava;

}  // namespace gui_testi
