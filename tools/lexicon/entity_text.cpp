/*
 * Converts a UTF-8 word to the entity text the trie stores, and back. EntityText keeps code points
 * 1–35 and 39–127 as bytes. It writes each other code point below 0x10000 as "&name;" through the
 * entity index and name tables, and fails on any that has no row.
 */
#include "tools/lexicon/entity_text.h"

#include "base/entities.h"
#include "platform/utf8.h"
#include "tools/lexicon/utf8_text.h"

namespace lexcompile {

std::optional<std::string> EntityText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  for (const char32_t c : lexsource::DecodeUtf8(utf8)) {
    if (c == 0xFFFD || c == 0) return std::nullopt;
    // Code points 36–38 are "$", "%" and "&", so they take the table path.
    if ((c >= 1 && c <= 35) || (c >= 39 && c <= 127)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (c > 0xFFFF) return std::nullopt;
    const std::uint16_t row = IndeksEntitet[c];
    if (row == 0) return std::nullopt;
    out.push_back('&');
    out += TabelaEntitet[row].ime;
    out.push_back(';');
  }
  return out;
}

std::string Utf8FromEntityText(std::string_view text) {
  std::u16string units(text.size() + 1, u'\0');
  const std::size_t n = DekodirajSgml(units.data(), units.size(), text.data(), text.size());
  units.resize(n);
  return plat::Utf8FromUtf16(units);
}

}  // namespace lexcompile
