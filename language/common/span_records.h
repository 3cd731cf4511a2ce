// Marked spans: stretches of text that the caller wants analysed as one
// token with a given tag pattern. The caller hands them in positions of its
// UTF-16 text; the tokenizer and the tagger read them in bytes of the
// chunk's 8-bit text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Room for a tag of 19 characters and its NUL.
inline constexpr std::size_t ZJT_DOLZINA_OZNAKE = 20;

// A span of the caller's UTF-16 text, as the language-analysis interface
// receives it.
struct T_ZJTRAZREZ {
  std::uint64_t zacetek;  // first character
  std::uint64_t konec;    // the character after the last
  char oznaka[ZJT_DOLZINA_OZNAKE];  // '-' for an attribute left open; NUL-terminated
};

// A span within one chunk. A table of them ends with a record whose start,
// length and tag are all zero; a span is never empty, so no span looks like
// that record.
struct T_DoLoCeNiRaZrEz {
  // Bytes of the chunk's 8-bit text; negative for a span that begins before
  // the chunk (the part before it counted in UTF-16 units of the caller's
  // text). A span may also run on past the chunk's end.
  std::int32_t zacetek;
  std::int32_t dolzina;
  char oznaka[ZJT_DOLZINA_OZNAKE];  // at most 19 characters, zero-padded
};

static_assert(std::is_trivially_copyable_v<T_ZJTRAZREZ>);
static_assert(offsetof(T_ZJTRAZREZ, konec) == 8);
static_assert(offsetof(T_ZJTRAZREZ, oznaka) == 16);
static_assert(std::is_trivially_copyable_v<T_DoLoCeNiRaZrEz>);
static_assert(offsetof(T_DoLoCeNiRaZrEz, dolzina) == 4);
static_assert(offsetof(T_DoLoCeNiRaZrEz, oznaka) == 8);
static_assert(sizeof(T_DoLoCeNiRaZrEz) == 28);
