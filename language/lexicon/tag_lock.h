// The one lock of the language library's process-wide data. Additions to
// the shared tag table take it; the user dictionaries are created beside it
// and every lexicon object receives it. Nothing else in the library locks.
#pragma once

#include "base/threads.h"

// The process-wide lock, made on the first call (safely from any thread)
// and ended when the process ends. Re-entrant for the thread that holds it.
RNevarenOdsek* LnZaklepOznak();
