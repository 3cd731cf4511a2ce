// The lexicon a langdemo command runs over: the data file of a folder
// through the library's load, or (when no folder was asked for and the
// current one has none) a lexicon without words written in memory, so that
// the rules and the ending guesses can still be seen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "language/common/analysis_settings.h"
#include "language/lexicon/lexicon.h"

class LangdemoZbirka {
 public:
  LangdemoZbirka() = default;
  LangdemoZbirka(const LangdemoZbirka&) = delete;
  LangdemoZbirka& operator=(const LangdemoZbirka&) = delete;
  ~LangdemoZbirka();

  // `ukaz` names the command in messages; `brezLeksikona` is printed when
  // the lexicon without words is used.
  bool Odpri(std::string mapa, bool izbrana, const char* ukaz, const char* brezLeksikona);

  LnZbirka2* Kazalec() { return m_Zbirka.get(); }
  LnZbirka2* operator->() { return m_Zbirka.get(); }

 private:
  std::u16string m_Osnovna, m_Podatkovna;
  T_ZJTNASTAVITVE m_Nastavitve{};
  std::vector<BYTE> m_Slika;
  std::unique_ptr<LnZbirka2> m_Zbirka;
  bool m_Nalozeno = false;
};
