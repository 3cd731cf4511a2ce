#include "platform/utf8.h"

#include <sys/stat.h>

#include <vector>

namespace plat {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t c;
    char32_t min;
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, min = 0x10000;
    } else {
      out += static_cast<char16_t>(kReplacement);
      ++i;
      continue;
    }
    std::size_t k = 1;
    for (; k <= static_cast<std::size_t>(extra); ++k) {
      if (i + k >= text.size()) break;
      auto t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) break;
      c = (c << 6) | (t & 0x3F);
    }
    if (k <= static_cast<std::size_t>(extra) || c < min || c > 0x10FFFF ||
        (c >= 0xD800 && c <= 0xDFFF)) {
      out += static_cast<char16_t>(kReplacement);
      i += k;  // skip the lead byte and the continuation bytes read so far
      continue;
    }
    AppendUtf16(out, c);
    i += k;
  }
  return out;
}

namespace {

// Whether `path` names something on disk: a folder when more follows it,
// else any entry (a dangling link too).
bool Exists(const std::string& path, bool folder) {
  struct stat st {};
  if (folder) return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string PathFromUtf16(std::u16string_view path) {
  std::string text = Utf8FromUtf16(path);
  // UTF-8 never has the byte of "\" inside a longer sequence, so the
  // separators can be looked for byte by byte.
  if (text.find('\\') == std::string::npos) return text;

  // The text's pieces between separators of either kind, and the separator
  // after each piece but the last.
  std::vector<std::string> pieces(1);
  std::string separators;
  for (char c : text) {
    if (c == '/' || c == '\\') {
      separators += c;
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }

  // Left to right: a run of pieces joined by backslashes is joined into one
  // name where the longest such name exists beside what is resolved so far
  // (a folder of the system's whose name holds a backslash); otherwise each
  // backslash separates, as the code that joined the text with "\" meant.
  std::string out;          // resolved up to and including its last "/"
  std::string name = pieces[0];
  std::size_t k = 0;        // the separator after `name`
  while (k < separators.size()) {
    if (separators[k] == '\\') {
      std::size_t end = k;  // the last backslash of this run
      while (end + 1 < separators.size() && separators[end + 1] == '\\') ++end;
      bool joined = false;
      for (std::size_t j = end + 1; j > k; --j) {
        std::string candidate = name;
        for (std::size_t i = k; i < j; ++i) (candidate += '\\') += pieces[i + 1];
        if (Exists(out + candidate, j < separators.size())) {
          name = std::move(candidate);
          k = j;
          joined = true;
          break;
        }
      }
      if (joined) continue;
    }
    (out += name) += '/';
    name = pieces[k + 1];
    ++k;
  }
  return out + name;
}

}  // namespace plat
