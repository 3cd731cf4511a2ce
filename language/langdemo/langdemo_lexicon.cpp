/*
 * Opens the lexicon a command runs over, and tears it down. Odpri fills the settings record with
 * the folder and its Podatki/ subfolder. It then either loads the data file through the library,
 * or writes a lexicon without words into m_Slika, registers that lexicon's tags and builds a
 * lexicon object over the image. Both branches end in m_Zbirka. The destructor drops that object
 * first, and releases the loaded dictionaries only when a load was attempted.
 */
#include "language/langdemo/langdemo_lexicon.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "language/lexicon/lexicon_load.h"
#include "language/lexicon/lexicon_writer.h"
#include "language/lexicon/tag_lock.h"
#include "language/lexicon/tag_table.h"
#include "platform/utf8.h"

LangdemoZbirka::~LangdemoZbirka() {
  // The lexicon object is reset before the dictionaries are released, so it is gone before the
  // loaded data it may read.
  m_Zbirka.reset();
  if (m_Nalozeno) SprostiSlovarje();
}

bool LangdemoZbirka::Odpri(std::string mapa, bool izbrana, const char* ukaz,
                           const char* brezLeksikona) {
  // mapa must not be empty, since back() on an empty string is undefined. For example, "data"
  // becomes "data/" and the data folder becomes "data/Podatki/".
  if (mapa.back() != '/') mapa += '/';
  m_Osnovna = plat::Utf16FromUtf8(mapa);
  m_Podatkovna = plat::Utf16FromUtf8(mapa + "Podatki/");
  std::memset(&m_Nastavitve, 0, sizeof m_Nastavitve);
  m_Nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
  // The settings keep raw pointers into m_Osnovna and m_Podatkovna, so those members must not
  // change while m_Nastavitve is in use.
  m_Nastavitve.osnovnaMapa = m_Osnovna.c_str();
  m_Nastavitve.podatkovnaMapa = m_Podatkovna.c_str();
  m_Nastavitve.podatkovnaMapa2 = m_Podatkovna.c_str();
  m_Nastavitve.predhodnoNalozi = 1;
  if (izbrana || std::filesystem::exists(mapa + "LYSLSL.ZLZ")) {
    // Set before the load is tried, so the destructor still releases the dictionaries when the
    // load fails.
    m_Nalozeno = true;
    if (ZJTNaloziPodatke(&m_Nastavitve) != 0) {
      std::fprintf(stderr, "%s: no usable lexicon LYSLSL.ZLZ in %s\n", ukaz, mapa.c_str());
      return false;
    }
    m_Zbirka = std::make_unique<LnZbirka2SLSL>(&m_Nastavitve);
  } else {
    std::puts(brezLeksikona);
    T_ZLZVSEBINA vsebina;
    LnPisecZbirke pisec;
    if (pisec.Sestavi(vsebina, &m_Slika) != 0) return false;
    for (const std::string& t : pisec.Oznake()) {
      DodajOznako(LnTabelaOznak, LnZaklepOznak(), t.c_str());
    }
    auto z = std::make_unique<LnZbirka2>(&m_Nastavitve, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                         LnKoncniceSL, m_Slika.data(), m_Slika.size());
    z->Povezi(nullptr, nullptr, LnTabelaOznak, LnZaklepOznak());
    z->PripraviOznakeKoncnic();
    m_Zbirka = std::move(z);
  }
  return m_Zbirka->Stanje() == 0;
}
