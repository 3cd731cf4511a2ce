// Text between the command line and the library: UTF-8 in, the library's
// 8-bit entity text with its cuts, and entity text back out as UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/containers.h"
#include "base/rstring.h"
#include "language/common/span_records.h"

// The library's entity text as UTF-8; text that does not decode is
// printed as it stands.
std::string LangdemoUtf8(const char* besedilo, std::size_t dolzina);
inline std::string LangdemoUtf8(const char* besedilo) {
  return LangdemoUtf8(besedilo, std::strlen(besedilo));
}

// Filled out with blanks to `sirina` characters (not bytes) of UTF-8.
std::string LangdemoPoravnaj(std::string t, std::size_t sirina);

// A UTF-8 text converted as the engine converts it for the tokenizer.
class LangdemoBesedilo {
 public:
  // False, with the reason printed, when the text cannot be converted.
  bool Pretvori(const std::string& utf8);

  const char* Tekst() const { return m_Sgml.Podatki() ? m_Sgml.Podatki() : ""; }
  std::int32_t Dolzina() const { return static_cast<std::int32_t>(m_Dolzina); }
  std::uint64_t Bajtov() const { return m_Dolzina; }
  // The cuts the conversion made, or null.
  const T_DoLoCeNiRaZrEz* Razrezi() const { return m_Razrezi.Stevilo() ? m_Razrezi.Podatki() : nullptr; }

 private:
  RNizA m_Sgml;
  RDinTabela<T_DoLoCeNiRaZrEz> m_Razrezi;
  std::uint64_t m_Dolzina = 0;
};
