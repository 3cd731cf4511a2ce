// The user's and the system's languages as language ids and code pages.
// Linux has locale names (sl_SI.UTF-8) where the callers expect language
// ids (0x0424) and ANSI code pages (1250): one table maps the language of
// a locale name to both, and gives every known language id its name.
// Nothing here sets or reads the process locale.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

inline constexpr DWORD LOCALE_USER_DEFAULT = 0x0400;
inline constexpr DWORD LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr DWORD LOCALE_ILANGUAGE = 0x0001;
inline constexpr DWORD LOCALE_IDEFAULTANSICODEPAGE = 0x1004;

struct LocaleLanguage {
  LANGID language;
  WORD codePage;
};

// The row of a locale name ("sl_SI.UTF-8@euro", "en_GB", "C"): its
// language part ("sl") picks the row; C, POSIX, an empty name and an
// unknown language give English (0x0409, 1252).
LocaleLanguage LanguageOfLocaleName(std::string_view name);

// The other way: the language part of the locale names of an id's
// primary language ("sl" for 0x0424, "en" for 0x0809); "" for a language
// the table does not know (1024 among them).
std::string LocaleLanguagePart(LANGID language);

// The user's locale name: the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty ("" when none).
std::string UserLocaleName();
// The system's: LANG in /etc/default/locale, else the user's.
std::string SystemLocaleName();

LANGID GetUserDefaultLangID();
LANGID GetUserDefaultUILanguage();
LANGID GetSystemDefaultUILanguage();
WORD GetUserDefaultAnsiCodePage();

// LOCALE_ILANGUAGE gives the language id as 4 hexadecimal digits,
// LOCALE_IDEFAULTANSICODEPAGE the code page in decimal, of the user's
// (LOCALE_USER_DEFAULT) or the system's (LOCALE_SYSTEM_DEFAULT) locale.
// Returns the units written with the terminator (the units needed when
// size is 0); 0 with 122 when the buffer is too small, 87 for anything
// else.
int GetLocaleInfoW(DWORD locale, DWORD type, char16_t* buffer, int size);

// The name of a language id ("Slovenian", "English (United States)"); an
// unknown sublanguage gives its primary language's name, an unknown
// language "Unknown language". Copies as much as fits (terminated) and
// returns the name's whole length.
DWORD VerLanguageNameW(DWORD language, char16_t* buffer, DWORD size);

namespace test {

// Replaces the environment that the user's locale is read from (null
// restores getenv) and the file that stands for the system's settings
// (empty restores /etc/default/locale).
void SetLocaleEnvironment(std::function<std::optional<std::string>(const char*)> getenv);
void SetSystemLocaleFile(std::string path);

}  // namespace test

}  // namespace plat
