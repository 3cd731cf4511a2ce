// A readable line for an element: its class, range and fields, in UTF-8.
// For the development tool and for tests that compare elements.
#pragma once

#include <string>

#include "synthesis/model/elements.h"

// "Beseda 4-9 "hiša" analiza=123 oznaka=Sozei... oblika=... fonemi=h "i: S a
// vir=1/1", and so on; phonemes in the notation's symbols.
std::string OpisiElement(const RLyrElement& element);
// The class name alone ("Beseda", "Locilo", ...).
const char* ImeRazredaElementa(const RLyrElement& element);
