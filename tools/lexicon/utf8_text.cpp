/*
 * Converts between UTF-8 bytes and code points, and classifies the ASCII, Latin-1 and Latin
 * Extended-A letters that lexicon words may hold. DecodeUtf8 replaces each ill-formed byte with
 * U+FFFD and resumes at the next byte, and IsLexiconWord decodes through it before testing each
 * code point. Split returns views into the caller's text, so that text must outlive the fields.
 */
#include "tools/lexicon/utf8_text.h"

namespace lexsource {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point takes at least one byte, so the byte count is an upper bound on the output
  // length.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      c = b & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // All continuation bytes must lie inside the text: a lone 0xC3 as the last byte has extra 1
    // and i + 1 == size, so it becomes U+FFFD.
    bool ok = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) {
        ok = false;
      } else {
        c = (c << 6) | (t & 0x3F);
      }
    }
    // Overlong forms and surrogates are as ill-formed as a broken sequence.
    if (ok && ((extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) ||
               (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))) {
      ok = false;
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is consumed, so the bytes after it are examined again; a stray
      // continuation byte then falls to the else branch and also becomes U+FFFD.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

bool IsLatinLetter(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  // U+00D7 and U+00F7 sit inside this range but are not letters.
  if (c >= 0xC0 && c <= 0x17F) return c != 0xD7 && c != 0xF7;
  return false;
}

bool IsLexiconWord(std::string_view text) {
  if (text.empty()) return false;
  for (char32_t c : DecodeUtf8(text)) {
    if (!IsLatinLetter(c) && !(c >= U'0' && c <= U'9') && c != U'\'' && c != U'-') return false;
  }
  return true;
}

bool IsUpperLatin(char32_t c) {
  if (c >= U'A' && c <= U'Z') return true;
  // Latin-1 capitals span 0xC0 to 0xDE except 0xD7, and their small forms are 0x20 higher, which
  // LowerLatin relies on.
  if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
  // Latin Extended-A pairs its capitals on even code points (with a shift
  // between U+0138 and U+0149, and U+0178 to U+017E).
  if (c >= 0x100 && c <= 0x137) return c % 2 == 0;
  if (c >= 0x139 && c <= 0x148) return c % 2 == 1;
  if (c >= 0x14A && c <= 0x177) return c % 2 == 0;
  if (c == 0x178) return true;
  if (c >= 0x179 && c <= 0x17E) return c % 2 == 1;
  return false;
}

char32_t LowerLatin(char32_t c) {
  if (!IsUpperLatin(c)) return c;
  // U+0178 is the one capital whose small form lies outside the +1 pattern; 0xC9 lowers to 0xE9
  // and 0x100 to 0x101.
  if (c == 0x178) return 0xFF;
  if (c < 0x100) return c + 0x20;
  return c + 1;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      // Text without the separator gives one field, empty text gives one empty field, and "a\t"
      // gives "a" and "".
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace lexsource
