// Real Slovene sentences cut, tagged and parsed (mode 3, the word rules)
// over the compiled lexicon, with the readings the rules must choose. The
// folder is the setting LYR_LEXICON_DIR (the environment variable, else the
// CMake cache variable of that name); without the lexicon the test skips.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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
#include "language/parser/annotation.h"
#include "language/parser/parser.h"
#include "language/tagger/tagger.h"
#include "language/testing/real_lexicon.h"
#include "language/text/tokenizer.h"
#include "platform/utf8.h"

namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

std::string Utf8(const char* besedilo, std::size_t dolzina) {
  RNizU niz;
  if (DodeliSgml(niz, besedilo, dolzina) != REZ_V_REDU) return std::string(besedilo, dolzina);
  return plat::Utf8FromUtf16(std::u16string_view(niz.Podatki(), niz.Dolzina()));
}

// One token of the output: its text and its chosen reading (lemma, tag).
struct Zeton {
  std::string besedilo, lema, oznaka;
};

// A paragraph cut, tagged and parsed in one mode: the parser and the
// output. `vzorci` empty: the lexicon's own patterns. `zRazrezi`: the
// tokenizer and tagger get the entity decoder's cuts.
struct Obdelava {
  LnAnalizaSL parser;
  LnPodatkiBesedila oznaceno, izhod;
  RNizA sgml;
  const char* t = "";
  T_REZULTAT r = REZ_V_REDU;
  Obdelava(LnZbirka2SLSL* zbirka, const std::string& odstavek, std::int32_t nacin,
           const std::vector<T_LNVZORECAN>& vzorci = {}, bool zRazrezi = false,
           const std::function<void(LnAnalizaSL&)>& priprava = {})
      : parser(zbirka) {
    if (priprava) priprava(parser);
    LnRezalnikSL rezalnik(zbirka);
    LnOznacevalnikSL oznacevalnik(zbirka);
    EXPECT_EQ(rezalnik.Stanje(), 0);
    EXPECT_EQ(oznacevalnik.Stanje(), 0);
    EXPECT_EQ(parser.Stanje(), 0);
    if (!vzorci.empty()) {
      parser.m_pVzorci = vzorci.data();
      parser.m_SteviloVzorcev = static_cast<std::int32_t>(vzorci.size());
    }
    const std::u16string besedilo = plat::Utf16FromUtf8(odstavek);
    RDinTabela<T_DoLoCeNiRaZrEz> razrezi;
    const std::uint64_t n = PretvoriVSgml(sgml, razrezi, besedilo.c_str(), 0, UINT64_MAX, nullptr, 0, &r);
    EXPECT_FALSE(JeNapaka(r));
    t = sgml.Podatki() ? sgml.Podatki() : "";
    const T_DoLoCeNiRaZrEz* s = zRazrezi && razrezi.Stevilo() ? razrezi.Podatki() : nullptr;
    r = rezalnik.Razrezi(&oznaceno, t, static_cast<std::int32_t>(n), -1, 0, s);
    if (r == REZ_V_REDU) r = oznacevalnik.Oznaci(&oznaceno, t, s);
    if (r == REZ_V_REDU) r = parser.Analiziraj(t, &oznaceno, &izhod, -1, nacin);
  }
  std::vector<std::string> Opisi() const {
    std::vector<std::string> v;
    for (std::int32_t c = 0; c < izhod.m_SteviloStavkov; ++c) {
      const std::int32_t o = izhod.m_StavekOpis[c];
      v.push_back(o > 0 ? izhod.m_Besedilo + o : "");
    }
    return v;
  }
};

class RealSentences : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!lyrtest::HaveLexicon()) return;
    std::string mapa = LexiconDir().string();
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
    if (!zbirka_) GTEST_SKIP() << "no lexicon in " << LexiconDir();
    ASSERT_EQ(zbirka_->Stanje(), 0);
  }

  // The sentence's tokens with their chosen readings, over all sentences.
  static std::vector<Zeton> Razcleni(const std::string& utf8) {
    const Obdelava o(zbirka_.get(), utf8, LN_NACIN_BREZ_ODVISNIKOV, {}, true);
    EXPECT_EQ(o.r, REZ_V_REDU);
    const char* t = o.t;
    const LnPodatkiBesedila& izhod = o.izhod;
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

  // The phrases the phrase rules build over the committed readings of one
  // sentence, with the multi-word patterns `vzorci`: for each start word
  // the longest phrase that may end (its text closed by its balance and
  // stripped of leaves), as "words: text". The phrase search does not
  // exist yet; this walks every unit at each position depth first.
  static std::vector<std::string> Fraze(const std::string& utf8, const std::vector<T_LNVZORECAN>& vzorci);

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
    // A verb in the first or second person takes no noun subject: the noun
    // is its object. Third-person verbs, copulas and names in apposition
    // keep the nominative.
    {"Vstavite slog v dokument.",
     "Vstavite slog v dokument .",
     {{"slog", "slog", "Somet"}, {"dokument", "dokument", "Somet"}}},
    {"Kliknem gumb in odprem dokument.",
     "Kliknem gumb in odprem dokument .",
     {{"gumb", "gumb", "Somet"}, {"dokument", "dokument", "Somet"}}},
    {"Predmet leži na mizi.", "Predmet leži na mizi .", {{"Predmet", "predmet", "Somei"}}},
    {"Ko kliknete gumb, se prikaže meni.",
     "Ko kliknete gumb , se prikaže meni .",
     {{"gumb", "gumb", "Somet"}}},
    {"Postanete član društva.", "Postanete član društva .", {{"član", "član", "Somei"}}},
    {"Vi ste učitelj.", "Vi ste učitelj .", {{"učitelj", "učitelj", "Somei"}}},
    {"V polje Naslov vnesite besedilo.",
     "V polje Naslov vnesite besedilo .",
     {{"Naslov", "naslov", "Somei"}}},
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


// ---- phrases over real sentences ----

// A pattern of one element: a tag template (or a literal word, or an
// entry) and the name it gives the unit.
T_LNVZORECAN Vzorec(const char* ime, const char* predloga, std::int32_t geslo = 0) {
  T_LNVZORECAN v{};
  std::strncpy(v.ime, ime, sizeof v.ime - 1);
  v.stevilo = 1;
  std::strncpy(v.besedila[0], predloga, sizeof v.besedila[0] - 1);
  for (std::int32_t& o : v.oznake) o = -1;
  v.gesla[0] = geslo;
  return v;
}

// The text without its leaves and literal values: the structure alone.
std::string Ogrodje(const std::string& t) {
  std::string r;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    const char konec = c == '{' ? '}' : c == '[' ? ']' : c == '<' ? '>' : 0;
    if (konec) {
      const std::size_t z = t.find(konec, i);
      if (z == std::string::npos) break;
      i = z;
      continue;
    }
    r += c;
  }
  return r;
}

// The search's completeness test: the phrase may end after its last unit.
bool Celota(const T_STANJE_ANALIZE_S& s) {
  if (s.cakajociVeznik) return false;
  const char sklon = s.ujemanje[2];
  return s.koncano || (s.samostalniske & 0x02) || (s.prislovne & 0x02) ||
         ((s.pridevniske & 0x02) && (sklon == 0 || sklon == '-' || sklon == 'i' || sklon == 'r' || sklon == 't'));
}

struct IskanjeFraz {
  LnAnaliza1& p;
  std::vector<std::int32_t> prve;  // per position, its first unit (and one past the last)
  std::int32_t korakov = 0;
  std::int32_t najdaljsa = 0;
  std::string besedilo;

  // The part of speech is the tagger's: a unit may take another reading
  // of a word (another case or number, which agreement decides) but not
  // one of another category than the chosen reading.
  bool VrstaIzbrana(const T_ENOTA& u) const {
    std::int32_t w = u.zacetek;
    for (std::int32_t e = 0; e < u.steviloElementov; ++e) {
      const std::int32_t x = u.analize[e];
      if (x < 0) {
        ++w;
        continue;
      }
      const T_LNANALIZABESEDE& a = p.m_pVhod->m_Analize[x];
      const T_LNANALIZABESEDE& izbrana = p.m_pVhod->m_Analize[p.m_pVhod->m_BesedaPrvaAnaliza[w]];
      if (p.OznakaAnalize(a)[0] != p.OznakaAnalize(izbrana)[0]) return false;
      w += a.steviloBesed > 0 ? static_cast<std::int32_t>(a.steviloBesed) : 1;
    }
    return true;
  }

  void Isci(const T_STANJE_ANALIZE_S& s, std::int32_t polozaj, std::int32_t zacetek) {
    if (polozaj >= static_cast<std::int32_t>(prve.size()) - 1) return;
    for (std::int32_t u = prve[polozaj]; u < prve[polozaj + 1] && korakov < 200000; ++u) {
      if (!p.m_pEnote[u].frazna || !VrstaIzbrana(p.m_pEnote[u])) continue;
      ++korakov;
      auto kopija = std::make_unique<T_STANJE_ANALIZE_S>(s);
      if (!p.DodajFrazniClen(u, kopija.get())) continue;
      const std::int32_t konec = polozaj + p.m_pEnote[u].steviloBesed;
      if (Celota(*kopija) && konec - zacetek > najdaljsa) {
        najdaljsa = konec - zacetek;
        std::string t(kopija->besedilo, kopija->dolzina);
        t.append(static_cast<std::size_t>(kopija->oklepaji > 0 ? kopija->oklepaji : 0), ')');
        EXPECT_TRUE(JeVeljavenOpis(t.data(), t.size())) << t;
        besedilo = Ogrodje(t);
      }
      Isci(*kopija, konec, zacetek);
    }
  }
};

std::vector<std::string> RealSentences::Fraze(const std::string& utf8, const std::vector<T_LNVZORECAN>& vzorci) {
  LnAnalizaSL fraze(zbirka_.get());
  Obdelava o(zbirka_.get(), utf8, LN_NACIN_BREZ_ODVISNIKOV, {}, true);
  EXPECT_EQ(o.r, REZ_V_REDU);
  const char* t = o.t;
  LnPodatkiBesedila& izhod = o.izhod;

  // The committed readings of the whole text as one sentence.
  const std::int32_t besed = izhod.m_SteviloBesed < 300 ? izhod.m_SteviloBesed : 300;
  fraze.m_pBesedilo = t;
  fraze.m_pVhod = &izhod;
  fraze.m_PrvaBeseda = 0;
  fraze.m_SteviloBesed = besed;
  fraze.m_pStavki[LN_CELA_POVED].prvaBeseda = 0;
  fraze.m_pStavki[LN_CELA_POVED].koncnaBeseda = besed;
  fraze.m_pVzorci = vzorci.data();
  fraze.m_SteviloVzorcev = static_cast<std::int32_t>(vzorci.size());
  fraze.m_SteviloEnot = 0;
  IskanjeFraz iskanje{fraze, {}, 0, 0, {}};
  for (std::int32_t w = 0; w < besed; ++w) {
    iskanje.prve.push_back(fraze.m_SteviloEnot);
    fraze.PoisciVzorce(w);
  }
  iskanje.prve.push_back(fraze.m_SteviloEnot);

  std::vector<std::string> izid;
  auto zacetno = std::make_unique<T_STANJE_ANALIZE_S>();
  std::memset(zacetno.get(), 0, sizeof *zacetno);
  for (std::int32_t w = 0; w < besed;) {
    iskanje.korakov = 0;
    iskanje.najdaljsa = 0;
    iskanje.besedilo.clear();
    iskanje.Isci(*zacetno, w, w);
    if (iskanje.najdaljsa == 0) {
      ++w;
      continue;
    }
    std::string besede;
    for (std::int32_t k = w; k < w + iskanje.najdaljsa; ++k) {
      if (!besede.empty()) besede += ' ';
      besede += Utf8(t + izhod.m_BesedaZacetek[k], static_cast<std::size_t>(izhod.m_BesedaDolzina[k]));
    }
    izid.push_back(besede + ": " + iskanje.besedilo);
    w += iskanje.najdaljsa;
  }
  fraze.m_pVzorci = nullptr;
  fraze.m_SteviloVzorcev = 0;
  fraze.m_pVhod = nullptr;
  return izid;
}

TEST_F(RealSentences, PhraseRulesOverRealSentences) {
  DWORD navkljub = 0, oznaka = 0;
  ASSERT_EQ(zbirka_->PoisciLemoOznako("navkljub+R*", &navkljub, &oznaka), 0);
  // A handful of patterns as a user dictionary would give them: the tag's
  // gender, number and case become the unit's agreement letters.
  const std::vector<T_LNVZORECAN> vzorci = {
      Vzorec("JED012--1------s-", "So012"),        // common noun
      Vzorec("JED012--1------n-", "Si012"),        // proper noun
      Vzorec("PRV012---------o-", "P??012"),       // adjective
      Vzorec("PRV012---------o-", "Zs?012"),       // possessive pronoun
      Vzorec("PRS------------o-----o", "Rs"),      // adverb
      Vzorec("PRE--0-----------", "Dpe0"),         // preposition
      Vzorec("PRE-------------z", "", static_cast<std::int32_t>(navkljub)),  // "navkljub" after its noun
      Vzorec("VEZ------------v---b-", "Vp"),       // conjunction
      Vzorec("LOC------------vp", ",", -1),        // comma
      Vzorec("CLE------------a", "L"),             // particle
      Vzorec("PCP-------------g", "Kg"),           // number
      Vzorec("SCP012--1------", "So012"),          // the noun after a number
  };
  struct Primer {
    const char* poved;
    std::vector<std::string> fraze;
  };
  const Primer primeri[] = {
      // An adverb and two adjectives wrapped into the noun phrase; a
      // nested level for the genitive "brez cerkve", where "na hribu" (in
      // the locative) starts a phrase of its own.
      {"Zelo lepa stara hiša stoji v vasi brez cerkve na hribu.",
       {"Zelo lepa stara hiša: (-SFR:(-DSF:(-PFR:(-DPF:(-PRF:(-PRSo:)),(-PRVo:)),(-DPF:(-PRVo:))),(-JED:(-SAMe:))))",
        "v vasi brez cerkve: (-PZV:(-PRE:),(-SFR:(-DSF:(-JED:(-SAMe:)),(-PZV:(-PRE:),(-SFR:(-DSF:(-JED:(-SAMe:))))))))",
        "na hribu: (-PZV:(-PRE:),(-SFR:(-DSF:(-JED:(-SAMe:)))))"}},
      // Coordination, a particle inside the prepositional phrase, and the
      // postposed preposition moved to the front.
      {"Janez in Marko sta šla tudi v mesto ljudem navkljub.",
       {"Janez in Marko: (-SFR:(-DSF:(-JED:(-SAMe:))),(-VEZ:),(-DSF:(-JED:(-SAMe:))))",
        "tudi v mesto: (-PZV:(-CLE:),(-PRE:),(-SFR:(-DSF:(-JED:(-SAMe:)))))",
        "ljudem navkljub: (-PZV:(-PRE:),(-SFR:(-DSF:(-JED:(-SAMm:)))))"}},
      // Nested genitive phrases on both sides of a conjunction that joins at
      // the outer level.
      {"To je hiša mojega očeta in mož visoke rasti.",
       {"hiša mojega očeta in mož visoke rasti: (-SFR:(-DSF:(-JED:(-SAMe:)),(-SFR:(-DSF:(-PFR:(-DPF:(-PRVo:))),"
        "(-JED:(-SAMe:))))),(-VEZ:),(-DSF:(-JED:(-SAMe:)),(-SFR:(-DSF:(-PFR:(-DPF:(-PRVo:))),(-JED:(-SAMe:))))))"}},
      // Numbers in digits with their nouns ("Pred" opens no number phrase).
      {"Pred 7 leti sem kupil 12 knjig.",
       {"7 leti: (-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga:))),(-JED:(-SAMm:)))))",
        "12 knjig: (-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-STVga:))),(-JED:(-SAMm:)))))"}},
  };
  for (const Primer& c : primeri) {
    const std::vector<std::string> fraze = Fraze(c.poved, vzorci);
    EXPECT_EQ(fraze, c.fraze) << c.poved;
  }
}

}  // namespace

namespace {

// Mode 0 over a paragraph of real text with the phrase patterns above: the
// run succeeds, every sentence is written, phrases are found, and both
// searches stay within their limits. (No clause gets a reading until the
// clause completion exists; the phrase search already runs.)
TEST_F(RealSentences, ModeZeroRunsTheSearchesOverAParagraph) {
  const std::vector<T_LNVZORECAN> vzorci = {
      Vzorec("JED012--1------s-", "So012"), Vzorec("JED012--1------n-", "Si012"),
      Vzorec("PRV012---------o-", "P??012"), Vzorec("PRS------------o-----o", "Rs"),
      Vzorec("PRE--0-----------", "Dpe0"),  Vzorec("VEZ------------v---b-", "Vp"),
      Vzorec("LOC------------vp", ",", -1), Vzorec("PCP-------------g", "Kg"),
      Vzorec("SCP012--1------", "So012"),
  };
  const std::string odstavek =
      "Zelo lepa stara hiša stoji v vasi brez cerkve na hribu. Janez in Marko sta šla tudi v mesto, "
      "ker sta hotela kupiti kruh. Vem, da bo jutri deževalo. Rekel je: „Pridem ob 7 uri.“ "
      "To je hiša mojega očeta in mož visoke rasti, kar vsi vedo. Če boš prišel, ti bom pokazal "
      "knjige, ki sem jih kupil pred 7 leti.";
  Obdelava run(zbirka_.get(), odstavek, LN_NACIN_VSE, vzorci, true);
  ASSERT_EQ(run.r, REZ_V_REDU);
  const LnAnalizaSL& parser = run.parser;
  const LnPodatkiBesedila& izhod = run.izhod;
  const LnPodatkiBesedila& oznaceno = run.oznaceno;
  EXPECT_EQ(izhod.m_SteviloPovedi, oznaceno.m_SteviloStavkov);
  EXPECT_GE(izhod.m_SteviloPovedi, 6);
  EXPECT_GT(parser.m_NajvecFrazDoslej, 0);
  EXPECT_GT(parser.m_NajvecKorakovFraz, 0);
  EXPECT_LE(parser.m_NajvecKorakovFraz, 100001);
  EXPECT_LE(parser.m_NajvecKorakovStavkov, 200001);
}


// Phrase and verb patterns for mode 0 over real text.
std::vector<T_LNVZORECAN> VzorciStavka() {
  return {
      Vzorec("JED012--1------s-", "So012"), Vzorec("JED012--1------n-", "Si012"),
      Vzorec("PRV012---------o-", "P??012"), Vzorec("PRS------------o-----o", "Rs"),
      Vzorec("PRE--0-----------", "Dpe0"),  Vzorec("VEZ------------v---b-", "Vp"),
      Vzorec("LOC------------vp", ",", -1), Vzorec("LOC------------k-", ".", -1),
      Vzorec("GOS-1-0-1------", "Gpp?01"),      // a finite main verb
      Vzorec("GPO-1-0-1-------pb", "Gvp?01"),   // "biti" as the auxiliary
      Vzorec("GDE10---0------l-", "Gpd??01"),   // the l-participle
  };
}


// Mode 0 with verb patterns beside the phrase ones: clauses get their
// descriptions, each reading a well-formed "(-POV:" node.
TEST_F(RealSentences, ModeZeroDescribesClauses) {
  const std::vector<T_LNVZORECAN> vzorci = VzorciStavka();
  Obdelava run(zbirka_.get(), "Janez spi. Marko je kupil staro hišo. Kupil je hišo. Stara hiša.",
               LN_NACIN_VSE, vzorci);
  ASSERT_EQ(run.r, REZ_V_REDU);
  const std::vector<std::string> opisi = run.Opisi();
  ASSERT_EQ(opisi.size(), 4u);
  for (const std::string& d : opisi) {
    ASSERT_EQ(d.rfind("*(-POV:", 0), 0u) << d;
    // Each reading between "(-POV:" and its ")" is a well-formed text.
    for (std::size_t k = d.find("(-POV:"); k != std::string::npos; k = d.find("&(-POV:", k + 1)) {
      const std::size_t od = k + (d[k] == '&' ? 7 : 6);
      std::size_t konec = d.find("&(-POV:", od);
      if (konec == std::string::npos) konec = d.size();
      EXPECT_TRUE(JeVeljavenOpis(d.c_str() + od, konec - od - 1)) << d.substr(od, konec - od - 1);
    }
  }
  EXPECT_EQ(opisi[0].rfind("*(-POV:(=STAg-n-ps", 0), 0u) << opisi[0];
  EXPECT_NE(opisi[0].find("(1OSB:"), std::string::npos) << opisi[0];
  EXPECT_EQ(opisi[1].rfind("*(-POV:(=STAg-npp", 0), 0u) << opisi[1];
  EXPECT_NE(opisi[1].find("(2PR4:"), std::string::npos) << opisi[1];
  EXPECT_NE(opisi[2].find("OSB:(-SFR:(-DSF:(-JED:(-NOZnemt:[9]"), std::string::npos) << opisi[2];
  EXPECT_EQ(opisi[3].rfind("*(-POV:(-STC:", 0), 0u) << opisi[3];
}

// Adversarial input with every rule of mode 0 active ends within the
// limits: 300 words in one sentence, a clause of 100 nouns, only commas.
TEST_F(RealSentences, ModeZeroLimitsHoldOnAdversarialText) {
  const std::vector<T_LNVZORECAN> vzorci = VzorciStavka();
  std::string sto, tristo, vejice;
  for (int i = 0; i < 100; ++i) sto += "hiša ";
  for (int i = 0; i < 300; ++i) tristo += i % 3 ? "lepa " : "hiša ";
  for (int i = 0; i < 200; ++i) vejice += ", ";
  for (const std::string& t : {sto + "spi.", tristo + ".", vejice}) {
    Obdelava run(zbirka_.get(), t, LN_NACIN_VSE, vzorci);
    EXPECT_EQ(run.r, REZ_V_REDU);
    EXPECT_LE(run.parser.m_NajvecKorakovFraz, 100001);
    EXPECT_LE(run.parser.m_NajvecKorakovStavkov, 200001);
    EXPECT_GE(run.izhod.m_SteviloPovedi, 1);
  }
}

// The clause search's record of dead ends (looked at from the first step
// here, not only in long searches), its table of phrases by first unit and
// its check for multi-word analyses must leave every reading as the full
// walk does, over sentences of one parser in turn: verbs that take their
// frames, a multi-word conjunction, joined clauses, a long clause.
TEST_F(RealSentences, ModeZeroRecordOfDeadEndsChangesNoReading) {
  const std::string odstavek =
      "Medtem ko je spal, je deževalo. Janez spi. Marko je kupil staro hišo, ker je Ana prodala hišo in "
      "je Meta pela. Stara hiša stoji v vasi brez cerkve. Oče bere knjigo, mati pa kuha kosilo. "
      "Janez je spal v hiši na mizi ob oknu pod drevesom za hišo pred vrati z avtom brez vode po cesti "
      "pri reki v mestu na hribu ob reki in Marko je bral v hiši na mizi ob oknu. Če želite spremeniti "
      "geslo, kliknite gumb.";
  Obdelava s(zbirka_.get(), odstavek, LN_NACIN_VSE, {}, false,
             [](LnAnalizaSL& p) { p.m_SlepeOdKoraka = 0; });
  Obdelava brez(zbirka_.get(), odstavek, LN_NACIN_VSE, {}, false,
                [](LnAnalizaSL& p) { p.m_ZapomniSlepe = false; });
  ASSERT_EQ(s.r, REZ_V_REDU);
  ASSERT_EQ(brez.r, REZ_V_REDU);
  EXPECT_GE(s.izhod.m_SteviloStavkov, 10);
  EXPECT_EQ(s.Opisi(), brez.Opisi());
  EXPECT_EQ(s.parser.m_NajvecKorakovStavkov, brez.parser.m_NajvecKorakovStavkov);
}

// Mode 0 over a paragraph of ten sentences, the chosen reading of each
// clause (its structure, without leaves and values) against a golden file
// checked by hand. LYR_PISI_ZLATO=1 rewrites the file.
TEST_F(RealSentences, ModeZeroGoldenParagraph) {
  const std::vector<T_LNVZORECAN> vzorci = VzorciStavka();
  const std::string odstavek =
      "Janez spi. Marko je kupil staro hišo. Kupil je hišo. Stara hiša stoji v vasi brez cerkve. "
      "Marija piše pismo sestri. Danes zelo lepo sije sonce. Velika reka teče skozi mesto. "
      "Janez in Marko sta kupila kruh. Oče bere knjigo, mati pa kuha kosilo. Lepa stara hiša.";
  Obdelava run(zbirka_.get(), odstavek, LN_NACIN_VSE, vzorci);
  ASSERT_EQ(run.r, REZ_V_REDU);
  std::string izpis;
  const std::vector<std::string> opisi = run.Opisi();
  for (std::int32_t c = 0; c < run.izhod.m_SteviloStavkov; ++c) {
    std::string besede;
    const std::int32_t od = run.izhod.m_StavekPrvaBeseda[c];
    for (std::int32_t b = od; b < od + run.izhod.m_StavekSteviloBesed[c]; ++b) {
      // Appended apart: GCC 12 sees a false overflow in a joined temporary.
      if (!besede.empty()) besede += ' ';
      besede += Utf8(run.sgml.Podatki() + run.izhod.m_BesedaZacetek[b],
                     static_cast<std::size_t>(run.izhod.m_BesedaDolzina[b]));
    }
    const std::string& d = opisi[static_cast<std::size_t>(c)];
    std::size_t konec = d.find("&(-POV:");
    if (konec == std::string::npos) konec = d.size();
    izpis += besede + "\n  " + (d.empty() ? "-" : Ogrodje(d.substr(0, konec))) + "\n";
  }
  // Label letter 11 says whether the verb has a government record, which
  // depends on the lexicon's build: it is left out.
  for (std::size_t k = izpis.find("(=STA"); k != std::string::npos; k = izpis.find("(=STA", k + 1)) {
    if (k + 11 < izpis.size()) izpis[k + 11] = '?';
  }
  const fs::path zlato = fs::path(LYR_TESTNI_PODATKI) / "mode0_golden.txt";
  if (std::getenv("LYR_PISI_ZLATO")) {
    std::ofstream(zlato, std::ios::binary) << "# " << odstavek << "\n" << izpis;
  }
  std::ifstream f(zlato, std::ios::binary);
  std::string pricakovano((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  pricakovano.erase(0, pricakovano.find('\n') + 1);
  EXPECT_EQ(izpis, pricakovano);
}

// The chosen mode 0 reading of a sentence's first clause, up to the next
// reading.
// The chosen reading of the clause `stavek_i` of a sentence.
void IzbranoBranjeStavka(LnZbirka2SLSL* zbirka, const char* stavek, std::size_t stavek_i, std::string& izbrana) {
  Obdelava run(zbirka, stavek, LN_NACIN_VSE);
  ASSERT_EQ(run.r, REZ_V_REDU) << stavek;
  const std::vector<std::string> opisi = run.Opisi();
  ASSERT_GT(opisi.size(), stavek_i) << stavek;
  const std::string& d = opisi[stavek_i];
  ASSERT_EQ(d.rfind("*(-POV:", 0), 0u) << stavek << ": no reading: " << d;
  izbrana = d.substr(0, d.find("&(-POV:"));
}

void IzbranoBranje(LnZbirka2SLSL* zbirka, const char* stavek, std::string& izbrana) {
  IzbranoBranjeStavka(zbirka, stavek, 0, izbrana);
}

// Whether the lexicon's patterns have a noun head ("JED") with attribute
// L3 `l3`: a lexicon built before such a pattern has nothing to check.
bool ImaGlavoL3(LnZbirka2SLSL* zbirka, char l3) {
  const T_LNVZORECAN* an = nullptr;
  const std::int32_t n = zbirka->DajAN(&an);
  for (std::int32_t i = 0; i < n && an; ++i) {
    if (std::strncmp(an[i].ime, "JED", 3) == 0 && std::strlen(an[i].ime) > 17 && an[i].ime[17] == l3) return true;
  }
  return false;
}

// Time adverbials with the lexicon's own patterns: the chosen reading of
// each sentence (its first clause) holds the member written. A lexicon
// built before the patterns had nouns of time gives the test nothing to
// check.
TEST_F(RealSentences, ModeZeroReadsTimeAdverbials) {
  if (!ImaGlavoL3(zbirka_.get(), 'C')) GTEST_SKIP() << "the lexicon's patterns have no nouns of time";
  struct Primer {
    const char* stavek;
    std::vector<const char*> clenovi;  // in the chosen reading
  };
  const std::vector<Primer> primeri = {
      {"Tistega dne smo šli.", {"(=STA", "(-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-PRVo:"}},
      {"Šli smo tistega dne.", {"(=STA", "(-PDOc:(-SFR:"}},
      {"Vsakega leta gremo na morje.", {"(=STA", "(-PDOc:(-SFR:"}},
      {"Naslednjega jutra je deževalo.", {"(=STA", "(-PDOc:(-SFR:"}},
      {"Vsako jutro berem časopis.", {"(=STA", "(-PDOc:(-SFR:", "PR4:"}},
      {"Tisto noč ni nihče spal.", {"(=STA", "(-PDOc:(-SFR:"}},
      {"Dne 3.4.2005 smo podpisali pogodbo.", {"(=STA", "(-PDOc:(-XLEa:{b,a03,ad,a-2005}[0,1])"}},
      {"Pogodbo smo podpisali 24. 12. 1999.", {"(=STA", "(-PDOc:(-XLEa:{a,a24,al,a-1999}[3,4,5])"}},
      {"Prvega maja praznujemo.", {"(=STA", "(-PDOc:(-XLEa:{a,a01,be,--}[0,1])"}},
      {"Dan je lep.", {"(=STA", "OSB:"}},
  };
  for (const Primer& p : primeri) {
    std::string izbrana;
    ASSERT_NO_FATAL_FAILURE(IzbranoBranje(zbirka_.get(), p.stavek, izbrana));
    for (const char* c : p.clenovi) EXPECT_NE(izbrana.find(c), std::string::npos) << p.stavek << ": " << izbrana;
  }
  // A lone "dne" is no date: no reading holds an empty one.
  Obdelava run(zbirka_.get(), "Do konca dne je ostalo malo časa.", LN_NACIN_VSE);
  ASSERT_EQ(run.r, REZ_V_REDU);
  for (const std::string& d : run.Opisi()) EXPECT_EQ(d.find("XLE"), std::string::npos) << d;
}

// Everyday sentences whose time phrase, hour or quantity was once read
// wrongly or not at all: the chosen reading of the first clause holds the
// members written and none of those refused. A lexicon built before the
// patterns of the hour and the quantity has nothing to check.
TEST_F(RealSentences, ModeZeroReadsHoursQuantitiesAndTimeBesideAnIntransitiveVerb) {
  const T_LNVZORECAN* an = nullptr;
  const std::int32_t n = zbirka_->DajAN(&an);
  bool ura = false, kolicina = false;
  for (std::int32_t i = 0; i < n && an; ++i) {
    if (std::strncmp(an[i].ime, "JED", 3) != 0 || std::strlen(an[i].ime) < 9) continue;
    ura = ura || (an[i].ime[3] == 'z' && an[i].ime[5] == 'm');
    kolicina = kolicina || (an[i].ime[3] == 's' && an[i].ime[4] == 'e');
  }
  if (!ura || !kolicina) GTEST_SKIP() << "the lexicon's patterns have no hour or quantity";
  struct Primer {
    const char* stavek;
    std::vector<const char*> clenovi;  // in the chosen reading
    std::vector<const char*> brez;     // in none of its members
  };
  const std::vector<Primer> primeri = {
      // "hoditi" takes no accusative without its supine; "biti" with a
      // predicative adjective none at all.
      {"Vsak dan hodim v šolo.", {"(-PDOc:(-SFR:", "(-PDO-:(-PZV:(-PRE:"}, {"PR4:"}},
      {"Vsako jutro grem v službo.", {"(-PDOc:(-SFR:"}, {"PR4:"}},
      {"Tisto zimo je zapadel sneg.", {"(-PDOc:(-SFR:", "(1OSB:"}, {"PR4:"}},
      {"Tisto zimo je bil bolan.", {"(-PDOc:(-SFR:", "(0POD:"}, {"PR4:"}},
      // With the supine the accusative is its verb's.
      {"Grem kupit kruh.", {"(0PVD:(-GNDa:"}, {}},
      {"Kruh grem kupit.", {"(0PVD:(-GNDa:"}, {}},
      // The hour: a cardinal in the locative after "ob".
      {"Vstanem ob petih.", {"(-PDO-:(-PZV:(-PRE:", "(-JED:(-SAMm:{"}, {}},
      {"Ob devetih grem spat.", {"(-PDO-:(-PZV:(-PRE:", "(0PVD:(-GNDa:"}, {}},
      {"Pridem ob petih urah.", {"(-PRVo:", "(-JED:(-SAMm:"}, {}},
      // A quantity with its genitive is one noun phrase, subject or object.
      {"Malo snega je zapadlo.", {"(1OSB:(-SFR:(-DSF:(-JED:(-SAMe:", "[0,1]"}, {}},
      {"Zapadlo je precej snega.", {"(1OSB:(-SFR:(-DSF:(-JED:(-SAMe:", "[2,3]"}, {}},
      {"Imam malo časa.", {"(2PR4:(-SFR:(-DSF:(-JED:(-SAMe:", "[1,2]"}, {}},
      {"Kupil sem malo kruha.", {"(2PR4:(-SFR:(-DSF:(-JED:(-SAMe:", "[2,3]"}, {}},
  };
  for (const Primer& p : primeri) {
    std::string izbrana;
    ASSERT_NO_FATAL_FAILURE(IzbranoBranje(zbirka_.get(), p.stavek, izbrana));
    for (const char* c : p.clenovi) EXPECT_NE(izbrana.find(c), std::string::npos) << p.stavek << ": " << izbrana;
    for (const char* c : p.brez) EXPECT_EQ(izbrana.find(c), std::string::npos) << p.stavek << ": " << izbrana;
  }
}

// Real sentences a grammarian read, each with the reading mode 0 must
// choose for one clause: the members it holds and those it must not. The
// copula "biti" is a finite verb with a subject and no object; a
// multi-word conjunction ("medtem ko") is confirmed by the member that
// uses it; a nominative complement needs a verb that takes one.
TEST_F(RealSentences, ModeZeroReadingsAGrammarianAccepts) {
  struct Primer {
    const char* stavek;
    std::size_t stavek_i;              // which clause
    std::vector<const char*> clenovi;  // in the chosen reading
    std::vector<const char*> brez;     // in none of its members
  };
  const std::vector<Primer> primeri = {
      {"Medtem ko je spal, je deževalo.", 0, {"(-VEZoo-:{", "[0,1]", "(0PVD:(-GGL:"}, {}},
      {"Janez je doma.", 0, {"(1OSB:(-SFR:(-DSF:(-JED:(-SAMe:", "(0PVD:(-GGL:", "(-PRSo:"}, {"PR4:"}},
      {"Na mizi je knjiga.", 0, {"(-PDO-:(-PZV:(-PRE:", "(1OSB:", "(0PVD:(-GGL:"}, {"PR4:"}},
      {"Kje je Janez?", 0, {"VPR", "(1OSB:", "(0PVD:(-GGL:"}, {"PR4:"}},
      {"Volitve bodo junija.", 0, {"(1OSB:(-SFR:(-DSF:(-JED:(-SAMm:"}, {"PR4:"}},
      // A word after the opening comma that may be a subordinating
      // conjunction is one: not the noun "kot" with its object.
      {"Mnogi stvari ne razumejo, kot mnogi mislijo.", 1, {"(-VEZoo-:{", "[5]", "(1OSB:"}, {"PR4:"}},
      // So is the sentence's first word before a comma and the main clause.
      {"Kot smo se dogovorili, pridem jutri.", 0, {"(-VEZoo-:{", "[0]"}, {"PR4:"}},
      {"Kot veste, je sestanek jutri.", 0, {"(-VEZoo-:{", "[0]"}, {"PR4:"}},
      {"Ime gostitelja je v sporu.", 0, {"(1OSB:", "(-PDO-:(-PZV:(-PRE:"}, {"PR4:"}},
      {"V sobi so trije stoli.", 0, {"(-PDO-:(-PZV:(-PRE:", "(1OSB:"}, {"PR4:", "PR3:"}},
      {"Janez je učitelj.", 0, {"(1OSB:", "(-PR1:"}, {"PR4:"}},
      {"Film je dober.", 0, {"(1OSB:", "(0POD:"}, {"PR4:"}},
      {"Če želite spremeniti geslo, kliknite gumb.", 0, {"(0PVD:(-GNDn:", "(2PR4:"}, {"PR1:"}},
      {"Priporočila so izhajala iz obsežnih raziskav.", 0, {"(1OSB:", "(-PDO-:(-PZV:(-PRE:"}, {"PR4:"}},
      {"Ponuja varnost, lastništvo, zanimivo delo.", 2, {"(-JED:(-SAMe:"}, {"PVD:"}},
  };
  for (const Primer& p : primeri) {
    std::string izbrana;
    ASSERT_NO_FATAL_FAILURE(IzbranoBranjeStavka(zbirka_.get(), p.stavek, p.stavek_i, izbrana));
    for (const char* c : p.clenovi) EXPECT_NE(izbrana.find(c), std::string::npos) << p.stavek << ": " << izbrana;
    for (const char* c : p.brez) EXPECT_EQ(izbrana.find(c), std::string::npos) << p.stavek << ": " << izbrana;
  }
}

// A noun alone after a comma continues the list of the noun before the
// comma in that noun's one case, in mode 0 as in mode 3: not a verbless
// clause of its own with a nominative subject. A noun before the comma
// of two cases ("bratu") decides nothing.
TEST_F(RealSentences, ListPiecesAfterCommasKeepTheCaseOfTheList) {
  struct Primer {
    const char* stavek;
    const char* beseda;
    const char* oznaka;  // the beginning of the chosen reading's tag
  };
  const Primer primeri[] = {
      {"Vse se začne – od izzivov, pomoči, sočutja, zabave.", "pomoči", "Sozer"},
      {"Vse se začne – od izzivov, pomoči, sočutja, zabave.", "sočutja", "Soser"},
      {"Vse se začne – od izzivov, pomoči, sočutja, zabave.", "zabave", "Sozer"},
      {"Ponuja varnost, lastništvo, zanimivo delo.", "lastništvo", "Sose"},
  };
  for (const Primer& p : primeri) {
    Obdelava run(zbirka_.get(), p.stavek, LN_NACIN_VSE);
    ASSERT_EQ(run.r, REZ_V_REDU) << p.stavek;
    std::string mode0;
    for (std::int32_t b = 0; b < run.izhod.m_SteviloBesed; ++b) {
      const char* z = run.sgml.Podatki() + run.izhod.m_BesedaZacetek[b];
      if (Utf8(z, static_cast<std::size_t>(run.izhod.m_BesedaDolzina[b])) != p.beseda) continue;
      if (run.izhod.m_BesedaSteviloAnaliz[b] == 0) continue;
      const T_LNANALIZABESEDE& a = run.izhod.m_Analize[run.izhod.m_BesedaPrvaAnaliza[b]];
      mode0 = zbirka_->DajOznako(a.oznaka & LN_OZNAKA_ODMIK);
    }
    EXPECT_EQ(mode0.rfind(p.oznaka, 0), 0u) << p.stavek << ": " << p.beseda << " " << mode0;
    std::string mode3;
    for (const Zeton& z : Razcleni(p.stavek)) {
      if (z.besedilo == p.beseda) mode3 = z.oznaka;
    }
    EXPECT_EQ(mode3.rfind(p.oznaka, 0), 0u) << p.stavek << ": " << p.beseda << " " << mode3;
  }
}

// The same with the patterns of a quantity adverb of an adjective's
// lemma ("veliko ljudi"), the months as nouns of time and the emphatic
// demonstrative written apart ("le te"); a lexicon built before them has
// nothing to check.
TEST_F(RealSentences, ModeZeroReadsQuantitiesMonthsAndEmphaticDemonstratives) {
  if (!ImaGlavoL3(zbirka_.get(), 'M')) GTEST_SKIP() << "the lexicon's patterns have no months";
  struct Primer {
    const char* stavek;
    std::size_t stavek_i;
    std::vector<const char*> clenovi;
    std::vector<const char*> brez;
  };
  const std::vector<Primer> primeri = {
      // "veliko ljudi" the subject, not an adverb and an object.
      {"Pravijo, da veliko ljudi pravi.", 1, {"(1OSB:(-SFR:(-DSF:(-JED:(-SAMe:", "[3,4]"}, {"PR4:"}},
      // A month's bare genitive is an adverbial of time.
      {"Volitve bodo junija.", 0, {"(1OSB:", "(-PDOc:(-SFR:(-DSF:(-JED:(-SAMe:"}, {"PR1:", "PR4:"}},
      {"Rojen je bil marca.", 0, {"(-PDOc:(-SFR:"}, {"PR2:", "PR4:"}},
      // "le te" the object, not the particle and the clitic "te" (you);
      // before a noun the particle and the determiner stay apart.
      {"Ne vem, če vidimo le te.", 1, {"(2PR4:(-SFR:(-DSF:(-JED:(-SAZ", "[5,6]"}, {"(-CLE:"}},
      {"Kupil je le te knjige.", 0, {"(2PR4:(-SFR:(-DSF:(-PFR:(-DPF:(-CLE:", "(-JED:(-SAMm:"}, {}},
  };
  for (const Primer& p : primeri) {
    std::string izbrana;
    ASSERT_NO_FATAL_FAILURE(IzbranoBranjeStavka(zbirka_.get(), p.stavek, p.stavek_i, izbrana));
    for (const char* c : p.clenovi) EXPECT_NE(izbrana.find(c), std::string::npos) << p.stavek << ": " << izbrana;
    for (const char* c : p.brez) EXPECT_EQ(izbrana.find(c), std::string::npos) << p.stavek << ": " << izbrana;
  }
}

}  // namespace
