// The language library's 8-bit words as the tokenizer writes them: every
// character below 128 except "$", "%" and "&" is its byte, every other one
// the first entity name the entity table has for it ("č" is "&ccaron;").
// The lexicon must hold its words in exactly that form to be found.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lexcompile {

// The UTF-8 text as entity text, or nothing when a character has no entity
// name (the tokenizer would write it as a numeric entity, which the word
// trie's alphabet cannot hold) or the UTF-8 is ill-formed.
std::optional<std::string> EntityText(std::string_view utf8);

// Entity text back to UTF-8, for people reading reports.
std::string Utf8FromEntityText(std::string_view text);

}  // namespace lexcompile
