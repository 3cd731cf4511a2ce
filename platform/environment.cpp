// Environment variables in UTF-16 and the expansion of %NAME% references.
#include "platform/environment.h"

#include <cstdlib>
#include <cstring>

#include "platform/utf8.h"

extern char** environ;

namespace plat {

// Returns false and leaves *value untouched for an empty name or when nothing matches; an exact
// getenv lookup comes before the case-blind scan.
bool GetEnvironmentVariable(std::u16string_view name, std::u16string* value) {
  if (name.empty()) return false;
  std::string narrow = Utf8FromUtf16(name);
  if (const char* found = std::getenv(narrow.c_str())) {
    *value = Utf16FromUtf8(found);
    return true;
  }
  // Names of the original platform ignore case.
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (!equals || static_cast<std::size_t>(equals - *entry) != narrow.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < narrow.size() && same; ++i) {
      char a = (*entry)[i], b = narrow[i];
      // Only ASCII a to z are folded to upper case, so "Path" matches "PATH"; every other byte
      // must be equal.
      if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
      if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
      same = a == b;
    }
    if (same) {
      *value = Utf16FromUtf8(equals + 1);
      return true;
    }
  }
  return false;
}

DWORD ExpandEnvironmentStringsW(const WCHAR* source, WCHAR* buffer, DWORD size) {
  std::u16string_view text = source ? std::u16string_view(source) : std::u16string_view();
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%') {
      std::size_t end = text.find(u'%', i + 1);
      std::u16string value;
      // An empty or unclosed reference, or a name that is not set, copies just the '%' and
      // scanning resumes after it, so that name's closing '%' may open another reference.
      if (end != std::u16string_view::npos && end > i + 1 &&
          GetEnvironmentVariable(text.substr(i + 1, end - i - 1), &value)) {
        out += value;
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  // Example: "a%H%" with H set to "xy" gives "axy" and needed 4; a null or too small buffer is
  // left unwritten.
  auto needed = static_cast<DWORD>(out.size() + 1);
  if (buffer && needed <= size) {
    std::memcpy(buffer, out.c_str(), needed * sizeof(WCHAR));
  }
  return needed;
}

}  // namespace plat
