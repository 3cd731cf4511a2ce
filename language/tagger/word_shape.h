// The shape of a word in the language library's 8-bit text: all capitals,
// a capital and then small letters, or all small letters. The tagger uses
// them to choose the spelling-variant level, the multi-word look-up and the
// parser's proper-name pass to judge the case of a word.
//
// A word is NUL-terminated code page 1250 text with entities; an entity
// ("&" up to the next ";") counts as one character, an "&" without a ";"
// after it as one character that is no letter. Letters are judged by
// JeVelikaCrka and JeMalaCrka (language/common/character_helpers.h). Each function
// answers the number of characters of a word of that shape, else 0 (also
// for an empty or null word).
#pragma once

#include <cstdint>

// Every character is a capital. With a limit (a byte offset; -1 for none)
// only the characters that begin before it are examined and counted.
std::int32_t DolzinaVelikeBesede(const char* beseda, std::int32_t meja);

// The first character is a capital and every other one a small letter.
std::int32_t DolzinaZVelikoZacetnico(const char* beseda);

// Every character is a small letter.
std::int32_t DolzinaMaleBesede(const char* beseda);
