// Real Slovene sentences cut, tagged and parsed (mode 3, the word rules)
// over the compiled lexicon, with the readings the rules must choose. The
// folder is the setting LYR_LEXICON_DIR (the environment variable, else the
// CMake cache variable of that name); without the lexicon the test skips.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/containers.h"
#include "base/entities.h"
#include "base/rstring.h"
#include "language/analysis/run_helpers.h"
#include "language/common/analysis_settings.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "language/parser/parser.h"
#include "language/tagger/tagger.h"
#include "language/text/tokenizer.h"
#include "platform/utf8.h"

namespace {

namespace fs = std::filesystem;

fs::path MapaLeksikona() {
  const char* mapa = std::getenv("LYR_LEXICON_DIR");
  return mapa && *mapa ? mapa : LYR_LEXICON_DIR;
}

std::string Utf8(const char* besedilo, std::size_t dolzina) {
  RNizU niz;
  if (DodeliSgml(niz, besedilo, dolzina) != REZ_V_REDU) return std::string(besedilo, dolzina);
  return plat::Utf8FromUtf16(std::u16string_view(niz.Podatki(), niz.Dolzina()));
}

// One token of the output: its text and its chosen reading (lemma, tag).
struct Zeton {
  std::string besedilo, lema, oznaka;
};

class RealSentences : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::exists(MapaLeksikona() / "LYSLSL.ZLZ")) return;
    std::string mapa = MapaLeksikona().string();
    if (mapa.back() != '/') mapa += '/';
    osnovna_ = plat::Utf16FromUtf8(mapa);
    podatkovna_ = plat::Utf16FromUtf8(mapa + "Podatki/");
    std::memset(&nastavitve_, 0, sizeof nastavitve_);
    nastavitve_.velikost = ZJT_VELIKOST_NASTAVITEV;
    nastavitve_.osnovnaMapa = osnovna_.c_str();
    nastavitve_.podatkovnaMapa = podatkovna_.c_str();
    nastavitve_.podatkovnaMapa2 = podatkovna_.c_str();
    nastavitve_.predhodnoNalozi = 1;
    if (ZJTNaloziPodatke(&nastavitve_) != 0) return;
    nalozeno_ = true;
    zbirka_ = std::make_unique<LnZbirka2SLSL>(&nastavitve_);
  }
  static void TearDownTestSuite() {
    zbirka_.reset();
    if (nalozeno_) SprostiSlovarje();
    nalozeno_ = false;
  }
  void SetUp() override {
    if (!zbirka_) GTEST_SKIP() << "no lexicon in " << MapaLeksikona();
    ASSERT_EQ(zbirka_->Stanje(), 0);
  }

  // The sentence's tokens with their chosen readings, over all sentences.
  static std::vector<Zeton> Razcleni(const std::string& utf8) {
    LnRezalnikSL rezalnik(zbirka_.get());
    LnOznacevalnikSL oznacevalnik(zbirka_.get());
    LnAnalizaSL parser(zbirka_.get());
    EXPECT_EQ(rezalnik.Stanje(), 0);
    EXPECT_EQ(oznacevalnik.Stanje(), 0);
    EXPECT_EQ(parser.Stanje(), 0);
    const std::u16string besedilo = plat::Utf16FromUtf8(utf8);
    RNizA sgml;
    RDinTabela<T_DoLoCeNiRaZrEz> razrezi;
    T_REZULTAT r = REZ_V_REDU;
    const std::uint64_t n =
        PretvoriVSgml(sgml, razrezi, besedilo.c_str(), 0, UINT64_MAX, nullptr, 0, &r);
    EXPECT_FALSE(JeNapaka(r));
    const char* t = sgml.Podatki() ? sgml.Podatki() : "";
    const T_DoLoCeNiRaZrEz* s = razrezi.Stevilo() ? razrezi.Podatki() : nullptr;
    LnPodatkiBesedila oznaceno, izhod;
    r = rezalnik.Razrezi(&oznaceno, t, static_cast<std::int32_t>(n), -1, 0, s);
    if (r == REZ_V_REDU) r = oznacevalnik.Oznaci(&oznaceno, t, s);
    if (r == REZ_V_REDU) r = parser.Analiziraj(t, &oznaceno, &izhod, -1, LN_NACIN_BREZ_ODVISNIKOV);
    EXPECT_EQ(r, REZ_V_REDU);
    std::vector<Zeton> zetoni;
    for (std::int32_t b = 0; b < izhod.m_SteviloBesed; ++b) {
      const char* z = t + izhod.m_BesedaZacetek[b];
      const std::int32_t d = izhod.m_BesedaDolzina[b];
      Zeton x{Utf8(z, static_cast<std::size_t>(d)), "", ""};
      if (izhod.m_BesedaSteviloAnaliz[b] > 0) {
        const T_LNANALIZABESEDE& a = izhod.m_Analize[izhod.m_BesedaPrvaAnaliza[b]];
        const char* lema = a.geslo ? zbirka_->DajLemo(a.geslo, z, d) : nullptr;
        x.lema = lema ? Utf8(lema, std::strlen(lema)) : "-";
        x.oznaka = zbirka_->DajOznako(a.oznaka & LN_OZNAKA_ODMIK);
      }
      zetoni.push_back(x);
    }
    return zetoni;
  }

  static inline std::u16string osnovna_, podatkovna_;
  static inline T_ZJTNASTAVITVE nastavitve_{};
  static inline std::unique_ptr<LnZbirka2SLSL> zbirka_;
  static inline bool nalozeno_ = false;
};

// A token's expected chosen reading: the lemma ("" any) and the beginning
// of the tag.
struct Branje {
  const char* zeton;
  const char* lema;
  const char* oznaka;
};

struct Poved {
  const char* besedilo;
  const char* zetoni;  // the tokens, one blank between two
  std::vector<Branje> branja;
};

// Numbers, dates and quotations. The readings named are those the word and
// clause rules decide; the rest of each sentence is left to the phrase
// structure.
const Poved kPovedi[] = {
    // Years ago: "pred" with the instrumental, "leti" the years.
    {"Pred 7 leti sem bil tam.",
     "Pred 7 leti sem bil tam .",
     {{"Pred", "pred (o)", "Dpeo"}, {"7", "-", "Kg"}, {"leti", "leto", "Sosmo"}}},
    {"Stalo je več kot 100 evrov.",
     "Stalo je več kot 100 evrov .",
     {{"kot", "kot", "Vde"}, {"evrov", "evro", "Sommr"}}},
    {"Leta 2015 sem diplomiral.",
     "Leta 2015 sem diplomiral .",
     {{"Leta", "leto", "Soser"}, {"sem", "biti (v)", "Gvpspe"}}},
    {"Rojen je bil 5. januarja.",
     "Rojen je bil 5. januarja .",
     {{"5.", "-", "Kv"}, {"januarja", "januar", "Somer"}}},
    {"Od 5 do 7 let.",
     "Od 5 do 7 let .",
     {{"Od", "od (r)", "Dper"}, {"do", "do (r)", "Dper"}, {"let", "leto", "Sosmr"}}},
    {"Film „Vrnitev“ je dober.",
     "Film „ Vrnitev “ je dober .",
     {{"Film", "film", "Somei"},
      {"Vrnitev", "vrnitev", "Sozei"},
      {"je", "biti (v)", "Gvpste"},
      {"dober", "dober", "Pkomei"}}},
    {"V letih 1990–2000 je rasla.",
     "V letih 1990 – 2000 je rasla .",
     {{"V", "v (m)", "Dpem"}, {"letih", "leto", "Sosmm"}}},
    {"Ena od njih je prišla.",
     "Ena od njih je prišla .",
     {{"Ena", "en'1", "Kgzeib"},
      {"od", "od (r)", "Dper"},
      {"njih", "on", "Zotmmr"},
      {"je", "biti (v)", "Gvpste"},
      {"prišla", "priti", "Gpdr-ezt"}}},
    {"Moč je 100 W.", "Moč je 100 W .", {{"100", "-", "Kg"}, {"W", "w", "Szme"}}},
    {"Več na https://www.gov.si.",
     "Več na https://www.gov.si .",
     {{"na", "na (m)", "Dpem"}, {"https://www.gov.si", "-", "Onu"}}},
    {"Pisal je Č. Novak.",
     "Pisal je Č. Novak .",
     {{"je", "biti (v)", "Gvpste"}, {"Č.", "-", "Oi"}, {"Novak", "Novak", "Smmei"}}},
    // Our own.
    {"Pred 3 leti je odšel.",
     "Pred 3 leti je odšel .",
     {{"Pred", "pred (o)", "Dpeo"}, {"leti", "leto", "Sosmo"}}},
    {"Pred 20 leti smo začeli.",
     "Pred 20 leti smo začeli .",
     {{"Pred", "pred (o)", "Dpeo"}, {"leti", "leto", "Sosmo"}}},
    {"Ima več kot 30 let.",
     "Ima več kot 30 let .",
     {{"kot", "kot", "Vde"}, {"let", "leto", "Sosmr"}}},
    {"Star je 45 let.", "Star je 45 let .", {{"let", "leto", "Sosmr"}}},
    {"Čakal je 7 dni.", "Čakal je 7 dni .", {{"dni", "dan", "Sommr"}}},
    {"Prišlo je 105 ljudi.", "Prišlo je 105 ljudi .", {{"ljudi", "človek", "Sommr"}}},
    {"Kupil je 2 knjigi.", "Kupil je 2 knjigi .", {{"knjigi", "knjiga", "Sozd"}}},
    {"Leta 1991 je Slovenija postala samostojna.",
     "Leta 1991 je Slovenija postala samostojna .",
     {{"Leta", "leto", "Soser"}, {"Slovenija", "Slovenija", "Snzei"}}},
    {"Do leta 2030 bo zgrajena.",
     "Do leta 2030 bo zgrajena .",
     {{"Do", "do (r)", "Dper"}, {"leta", "leto", "Soser"}}},
    {"Rok je 15. marca.", "Rok je 15. marca .", {{"15.", "-", "Kv"}, {"marca", "marec", "Somer"}}},
    {"Sestanek bo 3. junija ob 10:30.",
     "Sestanek bo 3. junija ob 10:30 .",
     {{"junija", "junij", "Somer"}, {"ob", "ob (m)", "Dpem"}}},
    {"Rojena je 12. 5. 2004.",
     "Rojena je 12. 5. 2004 .",
     {{"12.", "-", "Kv"}, {"2004", "-", "Kg"}}},
    {"To je bilo 1. maja.", "To je bilo 1. maja .", {{"maja", "maj", "Somer"}}},
    {"Od 1. do 15. aprila je zaprto.",
     "Od 1. do 15. aprila je zaprto .",
     {{"Od", "od (r)", "Dper"}, {"aprila", "april", "Somer"}}},
    {"Cena je od 10 do 20 evrov.",
     "Cena je od 10 do 20 evrov .",
     {{"od", "od (r)", "Dper"}, {"evrov", "evro", "Sommr"}}},
    {"Knjiga „Alamut“ je izšla.",
     "Knjiga „ Alamut “ je izšla .",
     {{"Knjiga", "knjiga", "Sozei"}, {"je", "biti (v)", "Gvpste"}, {"izšla", "iziti", "Gpdr-ezt"}}},
    {"Rekla je »pridem« in odšla.",
     "Rekla je » pridem « in odšla .",
     {{"pridem", "priti", "Gppspe"}, {"in", "in", "Vp"}, {"odšla", "oditi", "Gpdr-ezt"}}},
    {"Rekel je: „Jutri.“", "Rekel je : „ Jutri . “", {{"Jutri", "jutri", "R"}}},
    {"V letih 2010–2015 je delal.",
     "V letih 2010 – 2015 je delal .",
     {{"letih", "leto", "Sosmm"}, {"delal", "delati", "Gpdr-emt"}}},
    {"Bilo je 5 – 6 ljudi.", "Bilo je 5 – 6 ljudi .", {{"ljudi", "človek", "Sommr"}}},
    {"Čakali smo … in čakali.", "Čakali smo … in čakali .", {{"in", "in", "Vp"}}},
    {"Eno od jabolk je gnilo.",
     "Eno od jabolk je gnilo .",
     {{"Eno", "en'1", "Kgseib"}, {"od", "od (r)", "Dper"}, {"jabolk", "jabolko", "Sos"}}},
    {"Ena je prišla.", "Ena je prišla .", {{"je", "biti (v)", "Gvpste"}}},
    {"Stran 5 je prazna.", "Stran 5 je prazna .", {{"Stran", "stran", "Sozei"}}},
};

TEST_F(RealSentences, NumbersDatesAndQuotationsReadAsExpected) {
  int prav = 0, narobe = 0;
  for (const Poved& p : kPovedi) {
    SCOPED_TRACE(p.besedilo);
    const std::vector<Zeton> zetoni = Razcleni(p.besedilo);
    std::string besede;
    for (const Zeton& z : zetoni) besede += (besede.empty() ? "" : " ") + z.besedilo;
    bool ustreza = besede == p.zetoni;
    std::string razlike = ustreza ? "" : "tokens: " + besede + "\n";
    for (const Branje& b : p.branja) {
      const Zeton* najden = nullptr;
      for (const Zeton& z : zetoni) {
        if (z.besedilo == b.zeton) {
          najden = &z;
          break;
        }
      }
      const bool ok = najden && (!*b.lema || najden->lema == b.lema) &&
                      najden->oznaka.compare(0, std::strlen(b.oznaka), b.oznaka) == 0 &&
                      (*b.oznaka || !najden->oznaka.empty());
      if (!ok) {
        ustreza = false;
        razlike += std::string(b.zeton) + ": " +
                   (najden ? najden->lema + " " + najden->oznaka : "no such token") +
                   " (expected " + b.lema + " " + b.oznaka + ")\n";
      }
    }
    EXPECT_TRUE(ustreza) << razlike;
    (ustreza ? prav : narobe)++;
  }
  EXPECT_EQ(narobe, 0) << prav << " right";
}

}  // namespace
