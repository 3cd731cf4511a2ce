// Expanding %1-style inserts.
#include "uiext/message_inserts.h"

std::u16string RazsiriVstavke(std::u16string_view t, std::span<const std::u16string_view> vrednosti) {
  std::u16string izid;
  std::size_t i = 0;
  while (i < t.size()) {
    const char16_t c = t[i];
    // A lone % at the very end is copied as is.
    if (c != u'%' || i + 1 >= t.size()) {
      izid += c;
      ++i;
      continue;
    }
    const char16_t d = t[i + 1];
    if (d == u'%') {
      izid += u'%';
      i += 2;
    } else if (d == u'n') {
      izid += u'\n';
      i += 2;
    } else if (d == u'0') {
      // %0 ends the output, dropping the rest of the template.
      break;
    } else if (d >= u'1' && d <= u'9') {
      std::size_t j = i + 2;
      unsigned stevilka = d - u'0';
      // At most two digits are read: "%123" is insert 12 followed by "3".
      if (j < t.size() && t[j] >= u'0' && t[j] <= u'9') stevilka = stevilka * 10 + (t[j++] - u'0');
      // "!s!" is the plain string; any other format is kept as written.
      bool oblika = false;
      if (j < t.size() && t[j] == u'!') {
        // A "!" with no closing "!" is left for the loop to copy as text.
        const std::size_t konec = t.find(u'!', j + 1);
        if (konec != std::u16string_view::npos) {
          if (t.substr(j, konec + 1 - j) != u"!s!") oblika = true;
          j = konec + 1;
        }
      }
      // An insert past the given values, or with another format, is copied verbatim: "%3" with two
      // values stays "%3".
      if (!oblika && stevilka <= vrednosti.size()) izid += vrednosti[stevilka - 1];
      else izid += t.substr(i, j - i);
      i = j;
    } else {
      // Any other character after "%" stands for itself.
      izid += d;
      i += 2;
    }
  }
  return izid;
}
