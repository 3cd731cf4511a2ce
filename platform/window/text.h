// The program's UTF-16 text to wx and back. Through UTF-8 only: a narrow
// string handed to wx goes through the C locale, and under LANG=C every
// letter outside ASCII would be lost.
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

#include "platform/utf8.h"

namespace plat::okna {

inline wxString VWx(std::u16string_view besedilo) {
  return wxString::FromUTF8(plat::Utf8FromUtf16(besedilo));
}

inline std::u16string IzWx(const wxString& besedilo) {
  const wxScopedCharBuffer utf8 = besedilo.ToUTF8();
  return plat::Utf16FromUtf8(std::string_view(utf8.data(), utf8.length()));
}

}  // namespace plat::okna
