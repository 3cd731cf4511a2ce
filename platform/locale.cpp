// Languages of locale names, and their ids, code pages and names.
#include "platform/locale.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "platform/last_error.h"

namespace plat {

namespace {

// One row per language: the locale names' language part, the id a user
// of that language gets, its ANSI code page, and the names of the ids.
struct LanguageRow {
  // The name lookups skip rows with an empty prefix, so a locale name never selects them. They
  // only give extra ids a name in VerLanguageNameW.
  const char* prefix;  // "" for rows that only name an id
  LANGID language;
  WORD codePage;
  const char16_t* name;
};

// The low 10 bits of an id are its primary language. Croatian, Serbian and Bosnian all share
// primary 0x1A, so a lookup by primary language alone stops at the first of them:
// LocaleLanguagePart(0x141A) gives "hr".
constexpr LanguageRow kLanguages[] = {
    {"sl", 0x0424, 1250, u"Slovenian"},
    {"en", 0x0409, 1252, u"English (United States)"},
    {"", 0x0809, 1252, u"English (United Kingdom)"},
    {"de", 0x0407, 1252, u"German (Germany)"},
    {"", 0x0C07, 1252, u"German (Austria)"},
    {"hr", 0x041A, 1250, u"Croatian"},
    {"sr", 0x081A, 1250, u"Serbian (Latin)"},
    {"bs", 0x141A, 1250, u"Bosnian (Latin)"},
    {"cs", 0x0405, 1250, u"Czech"},
    {"sk", 0x041B, 1250, u"Slovak"},
    {"pl", 0x0415, 1250, u"Polish"},
    {"hu", 0x040E, 1250, u"Hungarian"},
    {"it", 0x0410, 1252, u"Italian (Italy)"},
    {"fr", 0x040C, 1252, u"French (France)"},
    {"es", 0x0C0A, 1252, u"Spanish (Spain)"},
    {"pt", 0x0816, 1252, u"Portuguese (Portugal)"},
    {"nl", 0x0413, 1252, u"Dutch (Netherlands)"},
    {"ru", 0x0419, 1251, u"Russian"},
};
// This is the fallback for empty, C, POSIX and unknown names. C and POSIX reach it only because no
// row has those prefixes.
constexpr LanguageRow kEnglish = kLanguages[1];

// Guards both test overrides. It stays held while the environment override runs, so that override
// must not call SetLocaleEnvironment or SetSystemLocaleFile.
std::mutex g_Lock;
std::function<std::optional<std::string>(const char*)> g_Environment;
std::string g_SystemFile;

// Uses the test override when one is set, else getenv. nullopt means unset, which differs from set
// but empty.
std::optional<std::string> Environment(const char* name) {
  std::lock_guard<std::mutex> g(g_Lock);
  if (g_Environment) return g_Environment(name);
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

// Returns a copy, so the file is opened after the lock is released.
std::string SystemFile() {
  std::lock_guard<std::mutex> g(g_Lock);
  return g_SystemFile.empty() ? std::string("/etc/default/locale") : g_SystemFile;
}

// Tries the exact id first, then any prefixed row with the same primary language. 0x0C0A hits
// Spanish exactly, and 0x080A reaches the same row through its primary 0x0A.
const LanguageRow* RowOfId(LANGID id) {
  for (const LanguageRow& r : kLanguages) {
    if (r.language == id) return &r;
  }
  for (const LanguageRow& r : kLanguages) {
    if (*r.prefix && (r.language & 0x3FF) == (id & 0x3FF)) return &r;
  }
  return nullptr;
}

}  // namespace

LocaleLanguage LanguageOfLocaleName(std::string_view name) {
  // The language part ends at the first "_", "." or "@". With none of these, npos keeps the whole
  // name, so "sl_SI.UTF-8@euro" and "sl" both give 0x0424 and 1250.
  const std::size_t end = name.find_first_of("_.@");
  const std::string_view language = name.substr(0, end);
  for (const LanguageRow& r : kLanguages) {
    if (*r.prefix && language == r.prefix) return {r.language, r.codePage};
  }
  return {kEnglish.language, kEnglish.codePage};
}

// Compares primary languages only, so 0x0809 gives "en" and 0x0C07 gives "de".
std::string LocaleLanguagePart(LANGID language) {
  for (const LanguageRow& r : kLanguages) {
    if (*r.prefix && (r.language & 0x3FF) == (language & 0x3FF)) return r.prefix;
  }
  return {};
}

// An empty value counts as unset, so LC_ALL="" with LANG=sl_SI gives sl_SI.
std::string UserLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> v = Environment(variable);
    if (v && !v->empty()) return *v;
  }
  return {};
}

// Uses the first LANG= line with a non-empty value. An unreadable file, or one with no such line,
// falls back to the user's name.
std::string SystemLocaleName() {
  std::ifstream file(SystemFile());
  std::string line;
  while (std::getline(file, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    // Leading blanks are allowed, but "LANG =" or "export LANG=" does not match.
    if (start == std::string::npos || line.compare(start, 5, "LANG=") != 0) continue;
    std::string value = line.substr(start + 5);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    // Strips one pair of matching quotes, so "sl_SI" becomes sl_SI. A lone or mismatched quote
    // stays, and a quoted empty value makes the search go on.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    if (!value.empty()) return value;
  }
  return UserLocaleName();
}

LANGID GetUserDefaultLangID() { return LanguageOfLocaleName(UserLocaleName()).language; }
LANGID GetUserDefaultUILanguage() { return GetUserDefaultLangID(); }
LANGID GetSystemDefaultUILanguage() { return LanguageOfLocaleName(SystemLocaleName()).language; }
WORD GetUserDefaultAnsiCodePage() { return LanguageOfLocaleName(UserLocaleName()).codePage; }

// Only the two default locales are accepted. A null buffer is allowed only with size 0, which asks
// for the size.
int GetLocaleInfoW(DWORD locale, DWORD type, char16_t* buffer, int size) {
  if ((locale != LOCALE_USER_DEFAULT && locale != LOCALE_SYSTEM_DEFAULT) || size < 0 ||
      (size > 0 && !buffer)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const LocaleLanguage l = LanguageOfLocaleName(locale == LOCALE_USER_DEFAULT ? UserLocaleName()
                                                                              : SystemLocaleName());
  char text[16];
  if (type == LOCALE_ILANGUAGE) {
    // Lower-case hex padded to four digits: 0x0424 gives "0424", so needed is 5.
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(l.language));
  } else if (type == LOCALE_IDEFAULTANSICODEPAGE) {
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(l.codePage));
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // needed counts the terminator, so code page 1250 needs 5 units.
  const int needed = static_cast<int>(std::char_traits<char>::length(text)) + 1;
  if (size == 0) return needed;
  if (size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Widening byte by byte is enough because the text is ASCII digits; the terminator is copied
  // too.
  for (int i = 0; i < needed; ++i) buffer[i] = static_cast<char16_t>(text[i]);
  return needed;
}

DWORD VerLanguageNameW(DWORD language, char16_t* buffer, DWORD size) {
  // Values above 0xFFFF are not ids. They get the unknown name instead of being cut to 16 bits.
  const LanguageRow* r = language <= 0xFFFF ? RowOfId(static_cast<LANGID>(language)) : nullptr;
  const std::u16string_view name = r ? r->name : u"Unknown language";
  if (buffer && size > 0) {
    // A name that does not fit is cut to size - 1 units. For "Slovenian" (9) and size 5 this
    // writes "Slov", and the call still returns 9.
    const std::size_t n = name.size() < size ? name.size() : size - 1;
    name.copy(buffer, n);
    buffer[n] = 0;
  }
  return static_cast<DWORD>(name.size());
}

namespace test {

// Both setters take g_Lock, so they may race with lookups on other threads.
void SetLocaleEnvironment(std::function<std::optional<std::string>(const char*)> getenv) {
  std::lock_guard<std::mutex> g(g_Lock);
  g_Environment = std::move(getenv);
}

void SetSystemLocaleFile(std::string path) {
  std::lock_guard<std::mutex> g(g_Lock);
  g_SystemFile = std::move(path);
}

}  // namespace test

}  // namespace plat
