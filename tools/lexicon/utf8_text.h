// UTF-8 helpers for the word lists: the analyser and the pronunciation
// program both speak UTF-8; conversion to the library's 8-bit form with
// entities is left to the lexicon writer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexsource {

// Code points of a UTF-8 text; an ill-formed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

// Letters a word of the lexicon may hold: ASCII letters and the letters of
// Latin-1 and Latin Extended-A (each is a code page 1250 byte or an entity).
bool IsLatinLetter(char32_t c);
// Form and lemma texts: Latin letters, digits, "'" and "-"; nothing else.
bool IsLexiconWord(std::string_view text);

bool IsUpperLatin(char32_t c);
char32_t LowerLatin(char32_t c);

// Splits at every occurrence of the separator (empty fields kept).
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace lexsource
