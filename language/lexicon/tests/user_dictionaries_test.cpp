#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "language/common/text_data.h"
#include "language/lexicon/lexicon_keys.h"
#include "language/lexicon/lexicon_load.h"
#include "language/lexicon/lexicon_writer.h"
#include "language/lexicon/tag_table.h"
#include "language/lexicon/user_dictionaries.h"
#include "lexicon_fixture.h"
#include "platform/utf8.h"

namespace {

using Bajti = std::vector<BYTE>;
using O = LnOddelekSlovarja;

// The lexicon as the dictionaries see it: keys and entry texts from maps;
// tags go to the shared table.
class Leksikon : public LnZbirkaZaSlovar {
 public:
  int PoisciLemoOznako(const char* besedilo, DWORD* geslo, std::int32_t* oznaka) override {
    vprasano.emplace_back(besedilo);
    *geslo = 0;
    *oznaka = -1;
    const auto it = kljuci.find(besedilo);
    if (it == kljuci.end()) return -1;
    *geslo = it->second.first;
    *oznaka = it->second.second;
    return 0;
  }
  int DajBesediloGesla(DWORD geslo, char* besedilo, int velikost) override {
    const auto it = besedila.find(geslo);
    if (it == besedila.end()) return LnZbirkaZaSlovar::DajBesediloGesla(geslo, besedilo, velikost);
    std::snprintf(besedilo, static_cast<std::size_t>(velikost), "%s", it->second.c_str());
    return 0;
  }

  std::map<std::string, std::pair<DWORD, std::int32_t>> kljuci;
  std::map<DWORD, std::string> besedila;
  std::vector<std::string> vprasano;
};

std::int32_t Oznaka(const char* t) {
  return static_cast<std::int32_t>(DodajOznako(LnTabelaOznak, nullptr, t));
}

std::string Niz(const LnUporabniskiSlovar& s, std::int32_t odmik) {
  if (odmik == -1) return "<none>";
  EXPECT_GE(odmik, 0);
  EXPECT_LT(odmik, s.NizUporabljeno());
  return s.Niz() + odmik;
}

class SlovarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char vzorec[] = "/tmp/lyr_slovar_XXXXXX";
    ASSERT_NE(::mkdtemp(vzorec), nullptr);
    mapa_ = vzorec;
    std::filesystem::create_directory(mapa_ + "/Podatki");
    osnovna_ = plat::Utf16FromUtf8(mapa_ + "/");
    // The data folder as the language library's start gives it.
    podatkovna_ = osnovna_ + u"Podatki/";
    std::memset(&n_, 0, sizeof n_);
    n_.velikost = ZJT_VELIKOST_NASTAVITEV;
    n_.osnovnaMapa = osnovna_.c_str();
    n_.podatkovnaMapa = n_.podatkovnaMapa2 = podatkovna_.c_str();
    LnNastaviRazsiritevNalaganja(nullptr);

    oA_ = Oznaka("Sozeid--a");
    oB_ = Oznaka("Sozeid--b");
    lex_.kljuci = {{"miza+Sozeid--a", {100, oA_}}, {"stol+S*", {101, -1}}};
    lex_.besedila = {{100, "miza+Sozeid--a"}, {102, "klop+Sozei"}};
  }
  void TearDown() override {
    SprostiSlovarje();
    std::filesystem::remove_all(mapa_);
  }

  void Pisi(const std::string& ime, const std::string& vsebina) const {
    std::ofstream(mapa_ + "/" + ime, std::ios::binary) << vsebina;
  }
  std::string Beri(const std::string& ime) const {
    std::ifstream f(mapa_ + "/" + ime, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::u16string Pot(const std::string& ime) const { return plat::Utf16FromUtf8(mapa_ + "/" + ime); }
  // A file last written long ago: its stamp is trusted.
  void Postaraj(const std::string& ime) const {
    std::filesystem::last_write_time(mapa_ + "/" + ime, std::filesystem::file_time_type::clock::now() -
                                                            std::chrono::seconds(10));
  }

  // One file of every section of the shipped dictionary.
  void ZapisiPrilozene() const {
    Pisi("LNSLSLST.TXT", "kljuc#vrednost\r\nbrez\n\n\t\r\na#b#c\nx\ty#z\n&scaron;#\xE8\n" +
                             std::string(5000, 'k') + "#v\n#samo\n$konec\npo#koncu\n");
    Pisi("LNSLSLBE.TXT", "a:b\na#b\n");
    Pisi("LNSLSLGE.TXT", "miza+Sozeid--a:poh&iacute;\nneznano+S:x\nbrez\nstol+S*:sede&zcaron;\n");
    Pisi("LNSLSLZV.TXT",
         "miza+Sozeid--a#stol+S*=Sozm+pohi&scaron;tvo\n"
         "a+X#b+X#c+X#d+X#e+X#f+X=S+six\n"
         "=Gp+vedno\n$\nmiza+X=S+ne\n");
    Pisi("LNSLSLSK.TXT",
         "!Novi_mesto:m1Slmei#l2miza+Sozeid--a#x3nic#\nljubljana:m0Slzei\nbrez dvopicja\n"
         "potem:m1X\n");
    Pisi("LNSLSLAN.TXT",
         "/ komentar\n#IME\n*miza+Sozeid--a:besedilo\n!dobesedno\nnavadno\n\n#DRUGI\n*stol+S*\n$\n");
  }

  std::string mapa_;
  std::u16string osnovna_, podatkovna_;
  T_ZJTNASTAVITVE n_;
  Leksikon lex_;
  std::int32_t oA_ = 0, oB_ = 0;
};

// ---- reading section files ------------------------------------------------------

TEST_F(SlovarTest, TheShippedDictionaryReadsEverySectionFile) {
  ZapisiPrilozene();
  LnUporabniskiSlovar s;
  EXPECT_EQ(s.Stanje(), LN_SLOVAR_NENALOZEN);
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 1), 0);
  EXPECT_EQ(s.Stanje(), LN_SLOVAR_NALOZEN);
  EXPECT_EQ(s.Tip(), LN_SLOVAR_PRILOZEN);
  EXPECT_EQ(std::u16string(s.Pot(O::ST)), Pot("LNSLSLST.TXT"));

  // ST: control bytes dropped, the first "#" separates, a key-only line has
  // no value, fields keep 4095 bytes, "$" ends the section.
  const std::vector<std::pair<std::string, std::string>> st = {
      {"kljuc", "vrednost"}, {"brez", "<none>"},  {"a", "b#c"},   {"xy", "z"},
      {"&scaron;", "\xE8"},  {std::string(4095, 'k'), "v"}, {"", "samo"}};
  ASSERT_EQ(s.ST().stevilo, static_cast<std::int32_t>(st.size()));
  for (std::size_t i = 0; i < st.size(); ++i) {
    EXPECT_EQ(Niz(s, s.ST().kljuci[i]), st[i].first) << i;
    EXPECT_EQ(Niz(s, s.ST().vrednosti[i]), st[i].second) << i;
  }
  EXPECT_STREQ(s.PoisciST("kljuc"), "vrednost");
  EXPECT_EQ(s.PoisciST("brez"), nullptr);
  EXPECT_EQ(s.PoisciST("po"), nullptr);
  EXPECT_EQ(s.PoisciST("Kljuc"), nullptr);
  EXPECT_STREQ(s.PoisciBE("a"), "b");
  EXPECT_EQ(s.PoisciBE("a#b"), nullptr);
  EXPECT_EQ(s.BE().stevilo, 2);

  // GE: keys looked up, none kept in the shipped dictionary; a line without
  // ":" is not looked up.
  ASSERT_EQ(s.GE().stevilo, 4);
  EXPECT_EQ(s.GE().gesla[0], 100u);
  EXPECT_EQ(s.GE().oznake[0], oA_);
  EXPECT_EQ(s.GE().gesla[1], 0u);
  EXPECT_EQ(s.GE().gesla[2], 0u);
  EXPECT_EQ(Niz(s, s.GE().vrednosti[2]), "<none>");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.GE().kljuci[i], -1);
  EXPECT_EQ(std::count(lex_.vprasano.begin(), lex_.vprasano.end(), "brez"), 0);
  EXPECT_STREQ(s.PoisciGE(100, oA_), "poh&iacute;");
  EXPECT_STREQ(s.PoisciGE(100, oA_ | 0x80000000u), "poh&iacute;");  // the analyser's marks
  EXPECT_EQ(s.PoisciGE(100, oB_), nullptr);
  EXPECT_STREQ(s.PoisciGE(101, oB_), "sede&zcaron;");
  EXPECT_EQ(s.PoisciGE(0, static_cast<DWORD>(-1)), nullptr);  // unknown keys never answer

  // ZV: a line of six items is left out; "$" ends the section.
  ASSERT_EQ(s.ZV().stevilo, 2);
  EXPECT_EQ(s.ZV().steviloPostavk[0], 2);
  EXPECT_EQ(s.ZV().postavke[0].p[0].geslo, 100u);
  EXPECT_EQ(s.ZV().postavke[0].p[0].oznaka, oA_);
  EXPECT_EQ(s.ZV().postavke[0].p[1].geslo, 101u);
  EXPECT_EQ(s.ZV().postavke[0].p[1].oznaka, -1);
  EXPECT_EQ(Niz(s, s.ZV().oznake[0]), "Sozm");
  EXPECT_EQ(Niz(s, s.ZV().besedila[0]), "pohi&scaron;tvo");
  EXPECT_EQ(s.ZV().steviloPostavk[1], 0);
  EXPECT_EQ(Niz(s, s.ZV().besedila[1]), "vedno");

  // SK: stops at the line without ":"; empty results are left out.
  ASSERT_EQ(s.SK().stevilo, 2);
  ASSERT_EQ(s.BesedeSK().stevilo, 3);
  EXPECT_EQ(Niz(s, s.BesedeSK().besedila[0]), "Novi");
  EXPECT_EQ(s.BesedeSK().natancno[0], 1);
  EXPECT_EQ(Niz(s, s.BesedeSK().besedila[1]), "mesto");
  EXPECT_EQ(s.BesedeSK().natancno[1], 0);
  ASSERT_EQ(s.RezultatiSK().stevilo, 4);
  const T_LNREZULTATISK& r = s.RezultatiSK();
  EXPECT_EQ(r.vrste[0], LN_SK_OZNAKA);
  EXPECT_EQ(r.stevke[0], 1);
  EXPECT_STREQ(DajOznako(LnTabelaOznak, static_cast<DWORD>(r.vrednosti[0])), "Slmei--------------");
  EXPECT_EQ(r.vrste[1], LN_SK_LEMA);
  EXPECT_EQ(r.vrednosti[1], 100);
  EXPECT_EQ(r.vrste[2], LN_SK_NIC);
  EXPECT_EQ(r.stevke[2], 3);
  EXPECT_EQ(r.vrednosti[2], 0);
  EXPECT_EQ(s.SK().prviRezultat[1], 3);
  EXPECT_EQ(s.SK().steviloRezultatov[1], 1);

  // AN: comment and empty lines skipped, three kinds of item.
  const T_LNVZORECAN* v = nullptr;
  ASSERT_EQ(s.DajAN(&v), 2);
  EXPECT_STREQ(v[0].ime, "IME");
  ASSERT_EQ(v[0].stevilo, 3);
  EXPECT_EQ(v[0].gesla[0], 100);
  EXPECT_EQ(v[0].oznake[0], oA_);
  EXPECT_STREQ(v[0].besedila[0], "besedilo");
  EXPECT_EQ(v[0].gesla[1], -1);
  EXPECT_EQ(v[0].oznake[1], -1);
  EXPECT_STREQ(v[0].besedila[1], "dobesedno");
  EXPECT_EQ(v[0].gesla[2], 0);
  EXPECT_STREQ(v[0].besedila[2], "navadno");
  EXPECT_STREQ(v[1].ime, "DRUGI");
  EXPECT_EQ(v[1].stevilo, 1);
  EXPECT_EQ(v[1].gesla[0], 101);
  EXPECT_STREQ(v[1].besedila[0], "");
}

TEST_F(SlovarTest, TheUsersDictionaryReadsThreeSectionsAndKeepsTheGEKeys) {
  ZapisiPrilozene();
  Pisi("Podatki/LNSLSLST.DIC", "moj#ključ\r\n$\r\n");
  Pisi("Podatki/LNSLSLGE.DIC", "miza+Sozeid--a:moja\nbrez\n");
  Pisi("Podatki/LNSLSLZV.DIC", "miza+Sozeid--a=S+x\n");
  LnUporabniskiSlovar s;
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 2), 0);
  EXPECT_EQ(s.Tip(), LN_SLOVAR_UPORABNIKOV);
  EXPECT_EQ(std::u16string(s.Pot(O::GE)), podatkovna_ + u"LNSLSLGE.DIC");
  EXPECT_STREQ(s.PoisciST("moj"), "ključ");
  EXPECT_EQ(s.PoisciST("kljuc"), nullptr);  // the shipped files are not read
  EXPECT_EQ(s.BE().stevilo, 0);             // a missing file is no error
  ASSERT_EQ(s.GE().stevilo, 2);
  EXPECT_EQ(Niz(s, s.GE().kljuci[0]), "miza+Sozeid--a");
  EXPECT_EQ(s.GE().gesla[0], 100u);
  EXPECT_EQ(Niz(s, s.GE().kljuci[1]), "brez");
  EXPECT_EQ(s.GE().gesla[1], 0u);
  EXPECT_EQ(s.GE().oznake[1], -1);
  EXPECT_STREQ(s.PoisciGE(100, oA_), "moja");
  // ZV, SI, SK and AN have no room in the user's dictionary.
  EXPECT_EQ(s.ZV().kapaciteta, 0);
  EXPECT_EQ(s.SK().kapaciteta, 0);
  EXPECT_EQ(s.DajAN(nullptr), 0);
}

TEST_F(SlovarTest, LoadingRefusesAWrongTypeAndASecondLoad) {
  ZapisiPrilozene();
  LnUporabniskiSlovar s;
  EXPECT_EQ(s.PreberiDatoteke(&n_, &lex_, 3), -1);
  EXPECT_EQ(s.PreberiDatoteke(&n_, &lex_, 0), -1);
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 1), 0);
  // A refused load leaves the loaded dictionary as it was, type included.
  EXPECT_EQ(s.PreberiDatoteke(&n_, &lex_, 2), -2);
  EXPECT_EQ(s.Tip(), LN_SLOVAR_PRILOZEN);
  EXPECT_STREQ(s.PoisciST("kljuc"), "vrednost");

  s.Izprazni();
  EXPECT_EQ(s.Stanje(), LN_SLOVAR_NENALOZEN);
  EXPECT_EQ(s.Tip(), LN_SLOVAR_BREZ_TIPA);
  EXPECT_EQ(s.PoisciST("kljuc"), nullptr);
  EXPECT_EQ(std::u16string(s.Pot(O::ST)), Pot("LNSLSLST.TXT"));  // paths stay
  // No folder, no lexicon: nothing is found, nothing fails.
  EXPECT_EQ(s.PreberiDatoteke(nullptr, nullptr, 1), 0);
  EXPECT_EQ(s.ST().stevilo, 0);
  EXPECT_EQ(std::u16string(s.Pot(O::ST)), u"");
}

TEST_F(SlovarTest, AnSectionRulesKeepOrRejectTheWholeSection) {
  struct Primer {
    const char* kaj;
    std::string vsebina;
    int vzorcev;
  };
  const std::string sest = "#A\nx\n#B\na\nb\nc\nd\ne\nf\n$\n";
  const std::vector<Primer> primeri = {
      {"a sixth item", sest, 0},
      {"a pattern without items", "#A\n#B\nx\n$\n", 0},
      {"the last pattern without items", "#A\nx\n#B\n$\n", 0},
      {"$ before any #", "$\n", 0},
      {"items but no #", "x\n$\n", 0},
      {"a name of 24 characters", "#" + std::string(24, 'n') + "\nx\n$\n", 0},
      {"a ! line without text", "#A\n!\n$\n", 0},
      {"a ! line of 20 characters", "#A\n!" + std::string(19, 't') + "\n$\n", 0},
      {"an item of 24 characters", "#A\n" + std::string(24, 't') + "\n$\n", 0},
      {"a * text of 24 characters", "#A\n*miza+S:" + std::string(24, 't') + "\n$\n", 0},
      {"items before the first # are dropped", "x\ny\n#A\nz\n$\n", 1},
      {"a name of 23 characters", "#" + std::string(23, 'n') + "\nx\n$\n", 1},
      {"a ! line of 19 characters", "#A\n!" + std::string(18, 't') + "\n$\n", 1},
      {"no $ at the end", "#A\nx\n#B\ny\n", 2},
      {"an empty last pattern without $", "#A\nx\n#B\n", 1},
      {"what follows $", "#A\nx\n$\n#B\ny\n", 1},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.kaj);
    Pisi("LNSLSLAN.TXT", p.vsebina);
    LnUporabniskiSlovar s;
    ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 1), 0);
    const T_LNVZORECAN* v;
    EXPECT_EQ(s.DajAN(&v), p.vzorcev);
  }

  // Item texts of 20 to 23 characters are cut to the slot's 19.
  Pisi("LNSLSLAN.TXT", "#A\n" + std::string(23, 't') + "\n*miza+Sozeid--a:" +
                           std::string(20, 'u') + "\n$\n");
  LnUporabniskiSlovar s;
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 1), 0);
  const T_LNVZORECAN* v;
  ASSERT_EQ(s.DajAN(&v), 1);
  EXPECT_EQ(std::string(v[0].besedila[0]), std::string(19, 't'));
  EXPECT_EQ(std::string(v[0].besedila[1]), std::string(19, 'u'));
  EXPECT_EQ(v[0].besedila[1][19], 0);

  // A full table keeps the patterns read so far.
  std::string veliko;
  for (int i = 0; i < LN_KAPACITETA_AN + 5; ++i) veliko += "#P" + std::to_string(i) + "\nx\n";
  Pisi("LNSLSLAN.TXT", veliko + "$\n");
  LnUporabniskiSlovar polno;
  ASSERT_EQ(polno.PreberiDatoteke(&n_, &lex_, 1), 0);
  ASSERT_EQ(polno.DajAN(&v), LN_KAPACITETA_AN);
  EXPECT_STREQ(v[LN_KAPACITETA_AN - 1].ime, "P999");
}

// ---- look-ups over a text ---------------------------------------------------------

class TekstTest : public SlovarTest {
 protected:
  // One clause of tokens cut at blanks; each token gets the analyses given
  // for it (entry and tag).
  void Besedilo(const std::string& besedilo,
                const std::vector<std::vector<std::pair<DWORD, DWORD>>>& analize) {
    besedilo_ = besedilo;
    ASSERT_EQ(p_.NastaviZmogljivosti(10, 10, 100, 100, 1000), REZ_V_REDU);
    std::size_t i = 0;
    while (i < besedilo.size()) {
      const std::size_t konec = std::min(besedilo.find(' ', i), besedilo.size());
      const std::int32_t t = p_.m_SteviloBesed;
      p_.m_BesedaZacetek[t] = static_cast<std::int32_t>(i);
      p_.m_BesedaDolzina[t] = static_cast<std::int32_t>(konec - i);
      p_.m_BesedaPrvaAnaliza[t] = p_.m_SteviloAnaliz;
      p_.m_BesedaSteviloAnaliz[t] = 0;
      if (static_cast<std::size_t>(t) < analize.size()) {
        for (const auto& [g, o] : analize[t]) {
          p_.m_Analize[p_.m_SteviloAnaliz++] = T_LNANALIZABESEDE{g, o, 1, {}, {}, {}, {}, nullptr};
          ++p_.m_BesedaSteviloAnaliz[t];
        }
      }
      ASSERT_EQ(p_.DodajBesedo(), REZ_V_REDU);
      i = konec + 1;
    }
    p_.m_StavekPrvaBeseda[0] = 0;
    p_.m_StavekSteviloBesed[0] = p_.m_SteviloBesed;
    p_.m_SteviloStavkov = 1;
  }

  std::string besedilo_;
  LnPodatkiBesedila p_;
};

TEST_F(TekstTest, ZvMatchesAnalysedWordsAndBuildsTheTag) {
  ZapisiPrilozene();
  LnUporabniskiSlovar s;
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 1), 0);
  const DWORD a = static_cast<DWORD>(oA_), b = static_cast<DWORD>(oB_);
  Besedilo("miza stol", {{{99, a}, {100, a}}, {{101, b | 0x40000000u}}});
  char t[64], o[20];
  // The ninth letter of the first noun goes into the result's tag.
  ASSERT_EQ(s.PoisciZV(&p_, 0, 0, t, sizeof t, o, &lex_), 2);
  EXPECT_STREQ(t, "pohi&scaron;tvo");
  EXPECT_STREQ(o, "Sozm----a----------");
  // Cut to the buffer; a size of 0 writes nothing.
  ASSERT_EQ(s.PoisciZV(&p_, 0, 0, t, 5, o, nullptr), 2);
  EXPECT_STREQ(t, "pohi");
  t[0] = 'X';
  EXPECT_EQ(s.PoisciZV(&p_, 0, 0, t, 0, o, nullptr), 2);
  EXPECT_EQ(t[0], 'X');
  // Two words do not fit after the second token: the entry without items
  // answers at once (0 tokens) with its text.
  EXPECT_EQ(s.PoisciZV(&p_, 0, 1, t, sizeof t, o, &lex_), 0);
  EXPECT_STREQ(t, "vedno");
  EXPECT_STREQ(o, "Gp-----------------");
  // A first word without the entry's analysis does not match.
  Besedilo("miza stol", {{{99, a}}, {{101, b}}});
  ASSERT_EQ(s.PoisciZV(&p_, 0, 0, t, sizeof t, o, &lex_), 0);
  EXPECT_STREQ(t, "vedno");
  // Clauses and positions that are not there.
  EXPECT_EQ(s.PoisciZV(&p_, 1, 0, t, sizeof t, o, &lex_), 0);
  EXPECT_EQ(s.PoisciZV(&p_, -1, 0, t, sizeof t, o, &lex_), 0);
  EXPECT_EQ(s.PoisciZV(&p_, 0, -1, t, sizeof t, o, &lex_), 0);
  EXPECT_EQ(s.PoisciZV(nullptr, 0, 0, t, sizeof t, o, &lex_), 0);
}

TEST_F(TekstTest, SkComparesWordsByLengthAndCase) {
  ZapisiPrilozene();
  LnUporabniskiSlovar s;
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 1), 0);
  const std::int32_t *vrste = nullptr, *stevke = nullptr, *vrednosti = nullptr;
  struct Primer {
    const char* besedilo;
    int polozaj;
    int rezultatov;
  };
  for (const Primer& p : std::vector<Primer>{{"V Novi MESTO gre", 1, 3},
                                             {"V novi mesto gre", 1, 0},  // "!" is exact
                                             {"V Novi mesta gre", 1, 0},
                                             {"V Novi mestom gre", 1, 0},
                                             {"V Novi", 1, 0},  // one word left
                                             {"LjubLJANA", 0, 1},
                                             {"ljubljanaa", 0, 0}}) {
    SCOPED_TRACE(p.besedilo);
    Besedilo(p.besedilo, {});
    EXPECT_EQ(s.PoisciSK(besedilo_.c_str(), &p_, 0, p.polozaj, &vrste, &stevke, &vrednosti),
              p.rezultatov);
  }
  Besedilo("V Novi mesto", {});
  ASSERT_EQ(s.PoisciSK(besedilo_.c_str(), &p_, 0, 1, &vrste, &stevke, &vrednosti), 3);
  EXPECT_EQ(vrste[0], LN_SK_OZNAKA);
  EXPECT_EQ(stevke[1], 2);
  EXPECT_EQ(vrednosti[1], 100);
  // A token past the text's end never reads beyond it.
  p_.m_BesedaZacetek[2] = static_cast<std::int32_t>(besedilo_.size());
  EXPECT_EQ(s.PoisciSK(besedilo_.c_str(), &p_, 0, 1, &vrste, &stevke, &vrednosti), 0);
  EXPECT_EQ(s.PoisciSK(nullptr, &p_, 0, 1, &vrste, &stevke, &vrednosti), 0);
}

// ---- the compiled block -------------------------------------------------------------

Bajti Zapisi(LnUporabniskiSlovar& s) {
  RPomDatoteka d;
  EXPECT_EQ(s.ZapisiVZbirko(&d), 0);
  return Bajti(d.Blok(), d.Blok() + d.Velikost());
}

int Preberi(LnUporabniskiSlovar& s, const Bajti& b) {
  RPomDatoteka d;
  Bajti kopija = b;  // exactly the block: a read past it is caught
  d.Pripni(kopija.data(), kopija.size());
  return s.PreberiIzZbirke(&d);
}

TEST_F(SlovarTest, TheCompiledBlockReadsBackWhatWasWritten) {
  ZapisiPrilozene();
  LnUporabniskiSlovar izDatotek;
  ASSERT_EQ(izDatotek.PreberiDatoteke(&n_, &lex_, 1), 0);
  const Bajti blok = Zapisi(izDatotek);
  // The pool is stored scrambled, and the dictionary's own is left alone.
  ASSERT_GT(blok.size(), 4u + static_cast<std::size_t>(izDatotek.NizUporabljeno()));
  EXPECT_NE(std::memcmp(blok.data() + 4, izDatotek.Niz(), 16), 0);
  EXPECT_STREQ(izDatotek.PoisciST("kljuc"), "vrednost");

  LnUporabniskiSlovar s;
  ASSERT_EQ(Preberi(s, blok), 0);
  EXPECT_EQ(s.Tip(), LN_SLOVAR_PRILOZEN);
  EXPECT_EQ(s.Stanje(), LN_SLOVAR_NALOZEN);
  EXPECT_EQ(s.ST().kapaciteta, s.ST().stevilo + 1);
  EXPECT_EQ(Zapisi(s), blok);
  EXPECT_STREQ(s.PoisciST("kljuc"), "vrednost");
  EXPECT_STREQ(s.PoisciGE(101, 0), "sede&zcaron;");
  const T_LNVZORECAN* v;
  ASSERT_EQ(s.DajAN(&v), 2);
  EXPECT_STREQ(v[0].besedila[1], "dobesedno");
  EXPECT_EQ(Preberi(s, blok), -2);

  // Only the shipped dictionary is written; a loaded user's dictionary
  // refuses the block and stays the user's.
  LnUporabniskiSlovar uporabnikov;
  ASSERT_EQ(uporabnikov.PreberiDatoteke(&n_, &lex_, 2), 0);
  EXPECT_EQ(Preberi(uporabnikov, blok), -2);
  EXPECT_EQ(uporabnikov.Tip(), LN_SLOVAR_UPORABNIKOV);
  RPomDatoteka d;
  EXPECT_EQ(uporabnikov.ZapisiVZbirko(&d), -1);
  EXPECT_EQ(d.Velikost(), 0u);
  // A stream that cannot take the bytes is reported.
  BYTE malo[16];
  RPomDatoteka fiksna;
  fiksna.Pripni(malo, sizeof malo);
  EXPECT_EQ(s.ZapisiVZbirko(&fiksna), -2);
}

TEST_F(SlovarTest, TheLexiconWriterAndTheDictionaryAgreeOnTheBlock) {
  LnPisecZbirke pisec;
  Bajti f;
  ASSERT_EQ(pisec.Sestavi(TriBesede(), &f), 0) << pisec.Napaka();
  const DWORD odmik = pisec.OdmikOddelka(LN_ODDELEK_SLOVAR);
  ASSERT_NE(odmik, 0u);
  Pisi("LYSLSL.ZLZ", std::string(f.begin(), f.end()));
  ASSERT_EQ(ZJTNaloziPodatke(&n_), 0);
  LnUporabniskiSlovar& s = *LnPrviSlovar();
  ASSERT_EQ(s.Stanje(), LN_SLOVAR_NALOZEN);
  EXPECT_STREQ(s.PoisciST("pet"), "five");
  EXPECT_STREQ(s.PoisciGE(pisec.OdmikGesla(0), 12345), "five");
  EXPECT_EQ(s.PoisciSI(5), 6);
  EXPECT_EQ(s.PoisciSI(7), 0);
  EXPECT_EQ(s.RezultatiSK().vrednosti[0], static_cast<std::int32_t>(pisec.Oznaka("Kgmeib----mr")));
  const T_LNVZORECAN* v;
  ASSERT_EQ(s.DajAN(&v), 1);
  EXPECT_STREQ(v[0].ime, "PET");
  EXPECT_EQ(v[0].gesla[0], static_cast<std::int32_t>(pisec.OdmikGesla(0)));
  // Written again, the live dictionary gives the writer's bytes.
  EXPECT_EQ(Zapisi(s), Bajti(f.begin() + odmik, f.end()));

  // The writer refuses a dictionary that would not read back.
  std::vector<std::pair<const char*, std::function<void(T_ZLZSLOVAR&)>>> slabi = {
      {"a pool without its final NUL", [](T_ZLZSLOVAR& x) { x.niz = "pet"; }},
      {"an offset past the pool", [](T_ZLZSLOVAR& x) { x.st[0].vrednost = 9; }},
      {"words past their table", [](T_ZLZSLOVAR& x) { x.sk[0].steviloBesed = 2; }},
      {"a pattern without items", [](T_ZLZSLOVAR& x) { x.an[0].stevilo = 0; }},
  };
  for (auto& [kaj, pokvari] : slabi) {
    SCOPED_TRACE(kaj);
    T_ZLZVSEBINA vsebina = TriBesede();
    pokvari(*vsebina.slovar);
    Bajti izhod;
    EXPECT_EQ(pisec.Sestavi(vsebina, &izhod), -1);
    EXPECT_NE(pisec.Napaka().find("compiled dictionary"), std::string::npos) << pisec.Napaka();
  }
}

// A small block built field by field, to damage one field at a time.
struct Blok {
  std::string niz = std::string("ab\0cd\0", 6);
  std::vector<std::int32_t> st = {0, 3};  // keys, then values
  std::vector<std::int32_t> ge = {7, -1, -1, 3};
  std::int32_t zvStevilo = 1;
  std::vector<std::int32_t> zvPostavke = std::vector<std::int32_t>(10, 0);
  std::vector<std::int32_t> zvBesedila = {0, -1};
  std::vector<std::int32_t> sk = {0, 1, 0, 1};
  std::vector<std::int32_t> skBesede = {1, 3};
  std::vector<std::int32_t> skRezultati = {1, 0, 20};
  T_LNVZORECAN an{};
  std::int32_t anStevilo = 1;
  std::size_t odrezi = 0;  // bytes cut off the end

  Blok() {
    std::strcpy(an.ime, "A");
    an.stevilo = 1;
    std::strcpy(an.besedila[0], "x");
  }
  Bajti Bajti_() const {
    Bajti b;
    auto U32 = [&](std::int64_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(static_cast<std::uint64_t>(v) >> (8 * i)));
    };
    U32(static_cast<std::int64_t>(niz.size()));
    Bajti n(niz.begin(), niz.end());
    PremesajNizeSlovarja(n.data(), n.size());
    b.insert(b.end(), n.begin(), n.end());
    U32(1);
    for (auto x : st) U32(x);
    U32(0);
    U32(1);
    for (auto x : ge) U32(x);
    U32(1);
    U32(zvStevilo);
    for (auto x : zvPostavke) U32(x);
    for (auto x : zvBesedila) U32(x);
    U32(1);
    b.push_back(9);
    U32(5);
    U32(6);
    U32(1);
    for (auto x : sk) U32(x);
    U32(1);
    for (auto x : skBesede) U32(x);
    U32(1);
    for (auto x : skRezultati) U32(x);
    U32(anStevilo);
    const BYTE* p = reinterpret_cast<const BYTE*>(&an);
    if (anStevilo == 1) b.insert(b.end(), p, p + sizeof an);
    b.resize(b.size() - std::min(odrezi, b.size()));
    return b;
  }
};

TEST_F(SlovarTest, ADamagedBlockIsRefusedWhole) {
  LnUporabniskiSlovar s;
  const Bajti dober = Blok().Bajti_();
  ASSERT_EQ(Preberi(s, dober), 0);
  EXPECT_STREQ(s.PoisciST("ab"), "cd");
  EXPECT_EQ(s.PoisciSI(5), 6);
  EXPECT_EQ(Zapisi(s), dober);
  s.Izprazni();

  std::vector<std::pair<const char*, std::function<void(Blok&)>>> primeri = {
      {"pool without its final NUL", [](Blok& b) { b.niz = "abc"; }},
      {"an ST offset past the pool", [](Blok& b) { b.st[1] = 6; }},
      {"a negative offset", [](Blok& b) { b.st[0] = -2; }},
      {"a GE value past the pool", [](Blok& b) { b.ge[3] = 100; }},
      {"six ZV items", [](Blok& b) { b.zvStevilo = 6; }},
      {"a ZV text past the pool", [](Blok& b) { b.zvBesedila[0] = 6; }},
      {"SK words past their table", [](Blok& b) { b.sk[1] = 2; }},
      {"an SK first result past its table", [](Blok& b) { b.sk[2] = 1; }},
      {"a negative word count", [](Blok& b) { b.sk[1] = -1; }},
      {"an SK word past the pool", [](Blok& b) { b.skBesede[1] = 99; }},
      {"an AN pattern without items", [](Blok& b) { b.an.stevilo = 0; }},
      {"an AN pattern of six items", [](Blok& b) { b.an.stevilo = 6; }},
      {"an AN name without its NUL", [](Blok& b) { std::memset(b.an.ime, 'n', sizeof b.an.ime); }},
      {"an AN text without its NUL", [](Blok& b) { std::memset(b.an.besedila[4], 't', 20); }},
      {"an AN count beyond the bytes", [](Blok& b) { b.anStevilo = 2; }},
  };
  for (auto& [kaj, pokvari] : primeri) {
    SCOPED_TRACE(kaj);
    Blok b;
    pokvari(b);
    EXPECT_EQ(Preberi(s, b.Bajti_()), -4);
    EXPECT_EQ(s.Stanje(), LN_SLOVAR_NENALOZEN);
    EXPECT_EQ(s.Tip(), LN_SLOVAR_PRILOZEN);
    EXPECT_EQ(s.NizUporabljeno(), 0);
    EXPECT_EQ(s.ST().kapaciteta, 0);
  }
  // Every block cut short, and counts far beyond the bytes.
  for (std::size_t n = 0; n < dober.size(); ++n) {
    EXPECT_EQ(Preberi(s, Bajti(dober.begin(), dober.begin() + static_cast<std::ptrdiff_t>(n))), -4) << n;
  }
  for (std::size_t na : {std::size_t{0}, std::size_t{10}, dober.size() - 4 - sizeof(T_LNVZORECAN)}) {
    Bajti b = dober;
    b[na] = b[na + 1] = b[na + 2] = 0xFF;
    b[na + 3] = 0x7F;
    EXPECT_EQ(Preberi(s, b), -4) << na;
  }
  // Emptied, the dictionary reads the next block.
  EXPECT_EQ(Preberi(s, dober), 0);
}

// ---- the load at the library's start ------------------------------------------------

class NalaganjeTest : public SlovarTest {
 protected:
  void ZapisiZbirko(const T_ZLZVSEBINA& v, bool pokvariSlovar = false) {
    LnPisecZbirke pisec;
    Bajti f;
    ASSERT_EQ(pisec.Sestavi(v, &f), 0);
    if (pokvariSlovar) {
      const DWORD odmik = pisec.OdmikOddelka(LN_ODDELEK_SLOVAR);
      ASSERT_NE(odmik, 0u);
      // The pool's last byte, which ends its last string, no longer NUL: a
      // block within its bounds that its reader refuses. (A pool longer
      // than the file is a lexicon cut short, refused whole.)
      const std::size_t dolzina = f[odmik] | f[odmik + 1] << 8 | f[odmik + 2] << 16 | f[odmik + 3] << 24;
      ASSERT_GT(dolzina, 0u);
      f[odmik + 4 + dolzina - 1] ^= 0x55;
    }
    Pisi("LYSLSL.ZLZ", std::string(f.begin(), f.end()));
  }
};

TEST_F(NalaganjeTest, WithoutABlockTheTxtFilesAreReadAndAStopEmptiesBoth) {
  ZapisiPrilozene();
  Pisi("Podatki/LNSLSLBE.DIC", "moj:tvoj\n");
  ZapisiZbirko(TriBesedeGole());
  for (int krog = 0; krog < 2; ++krog) {
    ASSERT_EQ(ZJTNaloziPodatke(&n_), 0);
    EXPECT_STREQ(LnPrviSlovar()->PoisciST("kljuc"), "vrednost");
    EXPECT_EQ(LnPrviSlovar()->DajAN(nullptr), 2);
    EXPECT_STREQ(LnDrugiSlovar()->PoisciBE("moj"), "tvoj");
    EXPECT_EQ(SprostiSlovarje(), 0);
    for (LnUporabniskiSlovar* s : {LnPrviSlovar(), LnDrugiSlovar()}) {
      EXPECT_EQ(s->Stanje(), LN_SLOVAR_NENALOZEN);
      EXPECT_EQ(s->ST().kapaciteta, 0);
      EXPECT_EQ(s->NizUporabljeno(), 0);
    }
  }
}

TEST_F(NalaganjeTest, ABlockTakesThePlaceOfTheTxtFilesEvenWhenItIsDamaged) {
  ZapisiPrilozene();
  Pisi("Podatki/LNSLSLST.DIC", "moj#tvoj\n");
  ZapisiZbirko(TriBesede());
  ASSERT_EQ(ZJTNaloziPodatke(&n_), 0);
  EXPECT_STREQ(LnPrviSlovar()->PoisciST("pet"), "five");
  EXPECT_EQ(LnPrviSlovar()->PoisciST("kljuc"), nullptr);
  EXPECT_STREQ(LnDrugiSlovar()->PoisciST("moj"), "tvoj");
  SprostiSlovarje();

  ZapisiZbirko(TriBesede(), true);
  ASSERT_EQ(ZJTNaloziPodatke(&n_), 0);
  EXPECT_EQ(LnPrviSlovar()->PoisciST("pet"), nullptr);
  EXPECT_EQ(LnPrviSlovar()->PoisciST("kljuc"), nullptr);
  EXPECT_EQ(LnPrviSlovar()->ST().stevilo, 0);
  EXPECT_STREQ(LnDrugiSlovar()->PoisciST("moj"), "tvoj");
  // A start that was never stopped loads again all the same.
  ZapisiZbirko(TriBesede());
  ASSERT_EQ(ZJTNaloziPodatke(&n_), 0);
  EXPECT_STREQ(LnPrviSlovar()->PoisciST("pet"), "five");
  EXPECT_STREQ(LnDrugiSlovar()->PoisciST("moj"), "tvoj");
}

// ---- adding entries ----------------------------------------------------------------

TEST_F(SlovarTest, AddingRewritesTheSectionFile) {
  Pisi("Podatki/LNSLSLST.DIC", "star#prej\nsam\n$\nza#koncem\n");
  LnUporabniskiSlovar s;
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 2), 0);
  EXPECT_EQ(s.DodajVnos(O::ST, "nov", "ena#dva", &lex_), 0);
  EXPECT_EQ(s.DodajVnos(O::ST, "star", "potem", &lex_), 0);
  // A key-only entry keeps having no value; what followed "$" is gone.
  EXPECT_EQ(Beri("Podatki/LNSLSLST.DIC"), "star#potem\r\nsam\r\nnov#ena#dva\r\n$\r\n");
  EXPECT_FALSE(std::filesystem::exists(mapa_ + "/Podatki/LNSLSLST.DIC.nov"));
  EXPECT_STREQ(s.PoisciST("nov"), "ena#dva");

  // BE to a file that is not there yet.
  EXPECT_EQ(s.DodajVnos(O::BE, "k", "v:w", &lex_), 0);
  EXPECT_EQ(Beri("Podatki/LNSLSLBE.DIC"), "k:v:w\r\n$\r\n");

  // A new load reads it all back.
  LnUporabniskiSlovar znova;
  ASSERT_EQ(znova.PreberiDatoteke(&n_, &lex_, 2), 0);
  EXPECT_STREQ(znova.PoisciST("star"), "potem");
  EXPECT_STREQ(znova.PoisciST("nov"), "ena#dva");
  EXPECT_STREQ(znova.PoisciBE("k"), "v:w");

  // The shipped dictionary and the sections without files refuse.
  ZapisiPrilozene();
  const std::string prej = Beri("LNSLSLST.TXT");
  LnUporabniskiSlovar prilozen;
  ASSERT_EQ(prilozen.PreberiDatoteke(&n_, &lex_, 1), 0);
  EXPECT_EQ(prilozen.DodajVnos(O::ST, "a", "b", &lex_), -1);
  EXPECT_EQ(prilozen.DodajVnos(100, "b", &lex_), -1);
  EXPECT_EQ(s.DodajVnos(O::ZV, "a", "b", &lex_), -1);
  EXPECT_EQ(Beri("LNSLSLST.TXT"), prej);
}

TEST_F(SlovarTest, AddingRefusesWhatALineCannotHold) {
  LnUporabniskiSlovar s;
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 2), 0);
  const std::string dolg(LN_NAJDALJSE_POLJE + 1, 'k');
  struct Primer {
    O oddelek;
    const char* kljuc;
    const char* vrednost;
  };
  for (const Primer& p : std::vector<Primer>{{O::ST, "a#b", "v"},
                                             {O::BE, "a:b", "v"},
                                             {O::ST, "a\nb", "v"},
                                             {O::ST, "a", "v\r"},
                                             {O::ST, "a", "v\tw"},
                                             {O::ST, "$a", "v"},
                                             {O::ST, dolg.c_str(), "v"},
                                             {O::ST, "a", dolg.c_str()},
                                             {O::ST, nullptr, "v"},
                                             {O::ST, "a", nullptr}}) {
    EXPECT_EQ(s.DodajVnos(p.oddelek, p.kljuc, p.vrednost, &lex_), -6) << (p.kljuc ? p.kljuc : "null");
  }
  EXPECT_EQ(s.DodajVnos(100, "a\nb", &lex_), -6);
  // GE: the entry's text must stand as a key too.
  lex_.besedila[103] = "a:b";
  EXPECT_EQ(s.DodajVnos(103, "v", &lex_), -6);
  EXPECT_EQ(s.ST().stevilo + s.BE().stevilo + s.GE().stevilo, 0);
  EXPECT_FALSE(std::filesystem::exists(mapa_ + "/Podatki/LNSLSLST.DIC"));
}

TEST_F(SlovarTest, AddingToGEKeysTheEntryByItsText) {
  LnUporabniskiSlovar s;
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 2), 0);
  EXPECT_EQ(s.DodajVnos(104, "x", &lex_), -4);  // no text for the entry
  EXPECT_EQ(s.DodajVnos(100, "prva", &lex_), 0);
  EXPECT_STREQ(s.PoisciGE(100, oB_), "prva");  // any tag
  EXPECT_EQ(Beri("Podatki/LNSLSLGE.DIC"), "miza+Sozeid--a:prva\r\n$\r\n");
  // Read back, the line carries its key's tag; a new value still replaces it.
  EXPECT_EQ(s.DodajVnos(100, "druga", &lex_), 0);
  EXPECT_EQ(s.DodajVnos(102, "klop", &lex_), 0);
  EXPECT_EQ(Beri("Podatki/LNSLSLGE.DIC"), "miza+Sozeid--a:druga\r\nklop+Sozei:klop\r\n$\r\n");
  LnUporabniskiSlovar znova;
  ASSERT_EQ(znova.PreberiDatoteke(&n_, &lex_, 2), 0);
  EXPECT_STREQ(znova.PoisciGE(100, oA_), "druga");
}

TEST_F(SlovarTest, AddingTakesInWhatAnotherWriterAddedMeanwhile) {
  Pisi("Podatki/LNSLSLST.DIC", "prvi#1\n");
  const std::string pot = mapa_ + "/Podatki/LNSLSLST.DIC";
  const auto cas = std::filesystem::last_write_time(pot);
  LnUporabniskiSlovar a, b;
  ASSERT_EQ(a.PreberiDatoteke(&n_, &lex_, 2), 0);
  ASSERT_EQ(b.PreberiDatoteke(&n_, &lex_, 2), 0);
  EXPECT_EQ(b.DodajVnos(O::ST, "b", "2", &lex_), 0);
  // Written within the tick of the file's clock that a read it in: the time
  // stamp cannot tell the two files apart.
  std::filesystem::last_write_time(pot, cas);
  EXPECT_EQ(a.DodajVnos(O::ST, "a", "3", &lex_), 0);
  EXPECT_EQ(Beri("Podatki/LNSLSLST.DIC"), "prvi#1\r\nb#2\r\na#3\r\n$\r\n");
  EXPECT_STREQ(a.PoisciST("b"), "2");
}

TEST_F(SlovarTest, AnUnchangedFileIsNotReadAgainAndAFailedOpenKeepsTheEntryInMemory) {
  Pisi("Podatki/LNSLSLST.DIC", "prvi#1\n");
  Postaraj("Podatki/LNSLSLST.DIC");
  LnUporabniskiSlovar s;
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 2), 0);
  {
    // Another open holds the file for itself.
    RFizDatoteka drugi;
    ASSERT_EQ(drugi.Odpri(s.Pot(O::ST), DAT_IZKLJUCNO), REZ_V_REDU);
    EXPECT_EQ(s.DodajVnos(O::ST, "spomin", "2", &lex_), 1);
    EXPECT_STREQ(s.PoisciST("spomin"), "2");
    EXPECT_EQ(Beri("Podatki/LNSLSLST.DIC"), "prvi#1\n");
  }
  // The file is as it was read: the entry kept in memory is written too.
  EXPECT_EQ(s.DodajVnos(O::ST, "nov", "3", &lex_), 0);
  EXPECT_EQ(Beri("Podatki/LNSLSLST.DIC"), "prvi#1\r\nspomin#2\r\nnov#3\r\n$\r\n");
}

TEST_F(SlovarTest, AFileThatCannotBeWrittenLeavesTheOldOneAndReportsIt) {
  Pisi("Podatki/LNSLSLST.DIC", "prvi#1\n");
  // The new file's name is taken by a folder.
  std::filesystem::create_directory(mapa_ + "/Podatki/LNSLSLST.DIC.nov");
  LnUporabniskiSlovar s;
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 2), 0);
  EXPECT_EQ(s.DodajVnos(O::ST, "a", "b", &lex_), 1);
  EXPECT_STREQ(s.PoisciST("a"), "b");
  EXPECT_EQ(Beri("Podatki/LNSLSLST.DIC"), "prvi#1\n");
}

// Another process holds the file exclusively until told (or for a while).
class DrugiProces {
 public:
  DrugiProces(const std::u16string& pot, int drziMs) {
    if (::pipe(odprto_) != 0 || ::pipe(konec_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      RFizDatoteka d;
      char c = d.Odpri(pot.c_str(), DAT_IZKLJUCNO) == REZ_V_REDU ? 1 : 0;
      if (::write(odprto_[1], &c, 1) != 1) ::_exit(3);
      if (drziMs < 0) {
        if (::read(konec_[0], &c, 1) < 0) ::_exit(3);
      } else {
        ::usleep(static_cast<useconds_t>(drziMs) * 1000);
      }
      d.Zapri();
      ::_exit(0);
    }
    char c = 0;
    drzi_ = pid_ > 0 && ::read(odprto_[0], &c, 1) == 1 && c == 1;
  }
  ~DrugiProces() {
    Spusti();
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    for (int f : {odprto_[0], odprto_[1], konec_[0], konec_[1]}) ::close(f);
  }
  void Spusti() {
    const char c = 0;
    if (pid_ > 0 && ::write(konec_[1], &c, 1) != 1) {
      // The child is gone already.
    }
  }
  bool Drzi() const { return drzi_; }

 private:
  int odprto_[2] = {-1, -1}, konec_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool drzi_ = false;
};

TEST_F(SlovarTest, TheAdderWaitsForAnotherProcessThatHoldsTheFile) {
  Pisi("Podatki/LNSLSLST.DIC", "prvi#1\n");
  // Unchanged since it was read, the file is not read again, so the entry
  // kept in memory while it was held is written with the next one.
  Postaraj("Podatki/LNSLSLST.DIC");
  LnUporabniskiSlovar s;
  ASSERT_EQ(s.PreberiDatoteke(&n_, &lex_, 2), 0);
  const std::u16string pot = s.Pot(O::ST);
  {
    DrugiProces drugi(pot, -1);
    ASSERT_TRUE(drugi.Drzi());
    RMedFizDatoteka d;
    EXPECT_EQ(OdpriSPonovitvami(&d, pot.c_str(), true), -1);
    // Reading shared is refused as well while it is held.
    EXPECT_EQ(OdpriSPonovitvami(&d, pot.c_str(), false), -1);
    EXPECT_EQ(s.DodajVnos(O::ST, "a", "2", &lex_), 1);
    EXPECT_EQ(Beri("Podatki/LNSLSLST.DIC"), "prvi#1\n");
  }
  {
    // Released after a moment: one of the later attempts gets it.
    DrugiProces drugi(pot, 50);
    ASSERT_TRUE(drugi.Drzi());
    EXPECT_EQ(s.DodajVnos(O::ST, "b", "3", &lex_), 0);
  }
  EXPECT_EQ(Beri("Podatki/LNSLSLST.DIC"), "prvi#1\r\na#2\r\nb#3\r\n$\r\n");
  RMedFizDatoteka d;
  EXPECT_EQ(OdpriSPonovitvami(&d, pot.c_str(), false), 0);
  d.Zapri();
  EXPECT_EQ(OdpriSPonovitvami(&d, Pot("Podatki/none").c_str(), false), -1);
}

}  // namespace
