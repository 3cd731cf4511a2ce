// A small Slovene lexicon for the tagger's tests and fuzzer: the words that
// the rewrite rules, the contraction "nanj" and the spelling variants need,
// written with the lexicon writer and opened from memory with a tag table
// of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "language/common/analysis_settings.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_writer.h"

// The fixture's words; `jezik` is the source language index of the file.
T_ZLZVSEBINA ZbirkaOznacevalnika(DWORD jezik = 0);

class TestnaZbirka {
 public:
  // Opens the content (Slovene with the Slovene ending table, any other
  // language without one); Zbirka() is null when the content or the file
  // is refused.
  explicit TestnaZbirka(const T_ZLZVSEBINA& vsebina);
  ~TestnaZbirka();
  TestnaZbirka(const TestnaZbirka&) = delete;
  TestnaZbirka& operator=(const TestnaZbirka&) = delete;

  LnZbirka2* Zbirka() { return m_Zbirka.get(); }
  T_ZJTNASTAVITVE& Nastavitve() { return m_Nastavitve; }
  // The text of a tag reference, its trailing "-" cut.
  std::string Oznaka(DWORD oznaka);
  // The reference of a tag text (added when new).
  DWORD Referenca(const char* oznaka);

 private:
  std::vector<BYTE> m_Slika;
  std::vector<char> m_Tabela;
  T_ZJTNASTAVITVE m_Nastavitve{};
  std::unique_ptr<LnZbirka2> m_Zbirka;
};
