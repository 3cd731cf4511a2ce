/*
 * Converts text between UTF-8 and the library's 8-bit entity text, padding UTF-8 by character
 * count along the way; entity text that needs no decoding or fails to decode comes back byte for
 * byte.
 */
#include "language/langdemo/langdemo_text.h"

#include <cstdio>
#include <string_view>

#include "base/entities.h"
#include "language/analysis/run_helpers.h"
#include "platform/utf8.h"

std::string LangdemoUtf8(const char* besedilo, std::size_t dolzina) {
  // Most of the text is ASCII without entities (the readings' "&" opens
  // none): no decoding and no re-encoding.
  if (SgmlKotJe(besedilo, dolzina)) return std::string(besedilo, dolzina);
  RNizU niz;
  // A failed decode returns the input bytes unchanged rather than an empty string.
  if (DodeliSgml(niz, besedilo, dolzina) != REZ_V_REDU) return std::string(besedilo, dolzina);
  return plat::Utf8FromUtf16(std::u16string_view(niz.Podatki(), niz.Dolzina()));
}

std::string LangdemoPoravnaj(std::string t, std::size_t sirina) {
  std::size_t znakov = 0;
  // Counts only bytes that are not UTF-8 continuation bytes (10xxxxxx), so "š" (two bytes) counts
  // as one character.
  for (unsigned char c : t) znakov += (c & 0xC0) != 0x80;
  if (znakov < sirina) t.append(sirina - znakov, ' ');
  return t;
}

bool LangdemoBesedilo::Pretvori(const std::string& utf8) {
  const std::u16string besedilo = plat::Utf16FromUtf8(utf8);
  T_REZULTAT r = REZ_V_REDU;
  // The length is stored before the result code is checked, so it is set even when the conversion
  // fails.
  m_Dolzina = PretvoriVSgml(m_Sgml, m_Razrezi, besedilo.c_str(), 0, UINT64_MAX, nullptr, 0, &r);
  if (!JeNapaka(r)) return true;
  std::printf("the text cannot be converted (0x%08X)\n", static_cast<unsigned>(r));
  return false;
}
