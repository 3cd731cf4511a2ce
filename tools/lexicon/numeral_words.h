// The value of a Slovene numeral word: cardinals ("pet", "enaindvajset",
// "sto", "tisoč"), ordinals ("prvi", "dvajseti") and the collective and
// distributive forms ("dvoj", "peter", "stoter"), read from their parts so
// that every number word the analyser knows gets its value without a list of
// whole words.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lexsource {

enum class NumeralKind { kCardinal, kOrdinal, kCollective };

// Null for a word that is not a well-formed numeral of that kind. Words are
// UTF-8 in small letters.
std::optional<std::uint64_t> NumeralValue(std::string_view word, NumeralKind kind);

}  // namespace lexsource
