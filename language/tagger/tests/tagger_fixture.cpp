#include "tagger_fixture.h"

#include <cstring>

#include "language/lexicon/tag_table.h"

namespace {

// Entry, form and its tags.
struct T_OBLIKA {
  const char* lema;
  const char* oblika;
  std::vector<const char*> oznake;
};

const T_OBLIKA kOblike[] = {
    {"na", "na", {"Dpet", "Dpem"}},
    {"on", "njega", {"Zotmet--n-s------e-", "Zotset--n-s------e-", "Zotmer--n-s------e-"}},
    {"stric", "stricem", {"Someo---e", "Sommd---m"}},
    {"stric", "stricev", {"Sommr---m"}},
    {"stric", "stricema", {"Somdd---d", "Somdo---d"}},
    {"kot", "kotom", {"Someo---e", "Somet--ne"}},
    {"delati", "delal", {"Gpdr-emt------n"}},
    {"delati", "dela", {"Gppste--n-----n"}},
    {"delati", "delamo", {"Gppspm--n-----n"}},
    {"delati", "delava", {"Gppspd--n-----n"}},
    {"djelati", "djela", {"Gppste--n-----n"}},
    {"konec", "konec", {"Somei---e", "Somet--ne"}},
    {"bratov", "bratov", {"Psomein"}},
    {"h&ccaron;i", "h&ccaron;erma", {"Sozdd---d", "Sozdo---d"}},
    {"lep", "lepa", {"Pkozei", "Pkomdi"}},
    {"rock'n'roll", "rock'n'roll", {"Somei---e"}},
    {"Luka", "Luka", {"Smmei---e", "Smmer---e"}},
    {"Janko", "Janka", {"Simer---e", "Simet---e"}},
    {"kdo", "kdo", {"Zv---i----s-d"}},
    {"en", "ena", {"Zn-mdi----p", "Kgzeib"}},
    {"od", "od", {"Dper"}},
};

}  // namespace

T_ZLZVSEBINA ZbirkaOznacevalnika(DWORD jezik) {
  T_ZLZVSEBINA v;
  v.izvorniJezik = jezik;
  v.ciljniJezik = jezik;
  for (const T_OBLIKA& o : kOblike) {
    int geslo = -1;
    for (std::size_t i = 0; i < v.gesla.size(); ++i) {
      if (v.gesla[i].besedilo == o.lema) geslo = static_cast<int>(i);
    }
    if (geslo < 0) {
      geslo = static_cast<int>(v.gesla.size());
      v.gesla.emplace_back();
      v.gesla.back().besedilo = o.lema;
    }
    T_ZLZBESEDA b;
    b.oblika = o.oblika;
    for (const char* t : o.oznake) b.analize.push_back({geslo, t, -1, {}});
    v.besede.push_back(b);
  }
  return v;
}

namespace {
T_LNKONCNICA g_KoncniceTesta[] = {
#include "language/tagger/tests/test_endings.inc"
    {nullptr, nullptr, nullptr, 0, {}, 0},
};
}  // namespace

TestnaZbirka::TestnaZbirka(const T_ZLZVSEBINA& vsebina) : m_Tabela(LN_VELIKOST_TABELE_OZNAK) {
  m_Nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
  LnPisecZbirke pisec;
  if (pisec.Sestavi(vsebina, &m_Slika) != 0) return;
  // The table holds the file's tags at the references the file uses.
  for (const std::string& t : pisec.Oznake()) DodajOznako(m_Tabela.data(), nullptr, t.c_str());
  const auto jezik = static_cast<std::int32_t>(vsebina.izvorniJezik);
  m_Zbirka = std::make_unique<LnZbirka2>(&m_Nastavitve, jezik, jezik, LnPogosteBesede, nullptr,
                                         nullptr, nullptr, jezik == 0 ? g_KoncniceTesta : nullptr,
                                         m_Slika.data(), m_Slika.size());
  if (m_Zbirka->Stanje() != 0) {
    m_Zbirka.reset();
    return;
  }
  m_Zbirka->Povezi(nullptr, nullptr, m_Tabela.data(), nullptr);
  m_Zbirka->PripraviOznakeKoncnic();
}

TestnaZbirka::~TestnaZbirka() = default;

std::string TestnaZbirka::Oznaka(DWORD oznaka) {
  std::string t = DajOznako(m_Tabela.data(), oznaka);
  while (!t.empty() && t.back() == '-') t.pop_back();
  return t;
}

DWORD TestnaZbirka::Referenca(const char* oznaka) {
  return DodajOznako(m_Tabela.data(), nullptr, oznaka);
}
