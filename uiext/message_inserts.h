// The inserts of a message text from a resource bundle, expanded as the
// system's message formatter expands them, but with the program's own
// code: the text is outside input and never reaches printf. %1 to %99
// name inserts (an insert without a value stays as written), "%1!s!" is
// %1 (any other "!...!" format stays as written), %% is a percent sign,
// %n a line break, %0 ends the text; a value is inserted as it stands and
// never expanded again.
#pragma once

#include <span>
#include <string>
#include <string_view>

std::u16string RazsiriVstavke(std::u16string_view besedilo, std::span<const std::u16string_view> vrednosti);
