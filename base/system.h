// Process-wide state of the library: start and stop, the operating-system
// code, the module's name, the window station, and the library's time scale
// (milliseconds from the start of Julian day 0, UTC).
#pragma once

#include <cstdint>

#include "base/element.h"
#include "base/result.h"
#include "platform/types.h"

// Counted: only the first start does the work, only the last stop undoes it.
T_REZULTAT ZacniKnjiznico();
// 1 when the library was not started.
T_REZULTAT KoncajKnjiznico();

// The operating-system code: the family in the high 16 bits (3 = NT, which
// every Linux system reports), 0 before the first start.
DWORD DajRazlicicoOS();
