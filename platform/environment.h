// Environment variables in UTF-16, as the original platform reads them.
#pragma once

#include <string>

#include "platform/types.h"

namespace plat {

// The variable's value (UTF-8 in the environment), or false when it is not
// set. Names are looked up as given first, then without regard to case.
bool GetEnvironmentVariable(std::u16string_view name, std::u16string* value);

// Replaces each %NAME% of a set variable by its value; other text, and
// references to variables that are not set, stay as they are. Writes into
// `buffer` of `size` units when it fits and returns the units needed with
// the terminator (more than `size` when it did not fit).
DWORD ExpandEnvironmentStringsW(const WCHAR* source, WCHAR* buffer, DWORD size);

}  // namespace plat
