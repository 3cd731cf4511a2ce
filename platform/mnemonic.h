// The mnemonic of a text that names a control or a menu item: one reader
// for the dialogs' labels, the menu bar's titles and the popups' items, so
// that a text stands for the same key wherever it is shown.
#pragma once

#include <cstddef>
#include <string_view>

namespace plat {

// The character after the first "&" that does not stand for itself ("&&"
// is an ampersand, as the menus draw it), ASCII letters in upper case as
// their keys' codes are; 0 for none.
inline char16_t MnemonikOznake(std::u16string_view oznaka) {
  for (std::size_t i = 0; i + 1 < oznaka.size(); ++i) {
    if (oznaka[i] != u'&') continue;
    const char16_t c = oznaka[++i];
    if (c == u'&') continue;
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
  }
  return 0;
}

}  // namespace plat
