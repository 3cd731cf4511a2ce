// The word rules: the first disambiguation pass over a sentence, the
// Slovene rules on pairs and triples of words, and the Slovene clause rules
// with their case and agreement helpers. Each case gives a compact
// description (the readings before) and the readings that survive.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "language/parser/parser.h"
#include "tagged_text.h"
#include "test_lexicon.h"

namespace {

// Which rules a case runs.
enum class Pravila { Prvi, Par, Trojica, Stavek };

// One table row: a case name, the rules to run, the input in the compact form
// SestaviOznacenoBesedilo reads, the readings expected to survive on each token, an optional setup
// hook and the word index that the pair and triple rules are asked at.
struct Primer {
  // Given to SCOPED_TRACE in Preveri, so a failing check names its row.
  const char* ime;
  // Chooses which one of the parser's four entry points Preveri calls.
  Pravila pravila;
  // One line per token: the surface word, then lemma+tag readings. In these rows a "!" before a
  // reading marks it as already rejected, and a "==" line starts a new sentence.
  const char* opis;
  // Per token, its surviving tags (trailing "-" cut) separated by blanks.
  std::vector<std::string> po;
  // Runs on the collection after Preveri clears its user data and before the input is built, so
  // one row's classes, data or rejections never reach the next row.
  void (*priprava)(LnTestnaZbirka&) = nullptr;
  // Only Pravila::Par and Pravila::Trojica pass it on; the default 0 starts the window at the
  // sentence's first token.
  std::int32_t beseda = 0;  // the word a pair or triple rule is asked at
};

// Keeps one collection and one parser for the whole test. Each case swaps in new input through
// Nalozi and reads the result back through Zive.
class RulesTest : public ::testing::Test {
 protected:
  // Runs before each TEST_F, so every test starts from the standard collection and a new parser.
  void SetUp() override {
    ZagotoviTabeloBesed();
    NapolniStandardno(zbirka_);
    // The parser keeps a pointer to zbirka_, and each case's user data is written there.
    parser_ = std::make_unique<LnAnalizaSL>(&zbirka_);
    // A nonzero state means the parser could not be set up, so no case is run.
    ASSERT_EQ(parser_->Stanje(), 0);
  }

  // Builds the input and sets the parser's range to its first sentence.
  void Nalozi(const char* opis) {
    // Receives the builder's error text, which the assertion prints when the description cannot be
    // parsed.
    std::string napaka;
    // An ASSERT here leaves only Nalozi. The caller goes on, and its next check fails instead.
    ASSERT_TRUE(SestaviOznacenoBesedilo(zbirka_, opis, &vhod_, &besedilo_, &napaka)) << napaka;
    LnAnalizaSL& p = *parser_;
    // The parser reads through these pointers, so besedilo_ and vhod_ must stay unchanged while
    // the rules run. The next Nalozi rebuilds both and points the parser at them again.
    p.m_pBesedilo = besedilo_.c_str();
    p.m_pVhod = &vhod_;
    p.m_Poved = 0;
    // The range covers only sentence 0. With a "==" line in the input, later tokens sit outside
    // it, and the rules are expected to leave them alone.
    p.m_PrvaBeseda = vhod_.m_StavekPrvaBeseda[0];
    p.m_SteviloBesed = vhod_.m_StavekSteviloBesed[0];
    // Cleared so that a test can check that a call rejected nothing, as
    // KeepingCasesAndAgreementHelpers does.
    p.m_Zavrnitve = 0;
  }

  // Returns token t's readings that are not rejected, as blank-separated tag text. This is the
  // form the rows' expected lists use.
  std::string Zive(std::int32_t t) {
    std::string r;
    // A token's readings occupy m_BesedaSteviloAnaliz[t] consecutive slots of m_Analize, starting
    // at m_BesedaPrvaAnaliza[t].
    for (std::int32_t i = 0; i < vhod_.m_BesedaSteviloAnaliz[t]; ++i) {
      const T_LNANALIZABESEDE& a = vhod_.m_Analize[vhod_.m_BesedaPrvaAnaliza[t] + i];
      // A rejected reading stays in its slot with LN_OZNAKA_ZAVRNJENA set. It is only skipped
      // here.
      if (a.oznaka & LN_OZNAKA_ZAVRNJENA) continue;
      // The flag bits are masked off before the tag number is looked up in the collection.
      std::string o = zbirka_.DajOznako(a.oznaka & LN_OZNAKA_ODMIK);
      // Cuts trailing dashes: "Pko--" becomes "Pko", while "Gpp-------p" keeps its inner dashes. A
      // tag made only of dashes becomes empty, because npos + 1 wraps to 0.
      o.erase(o.find_last_not_of('-') + 1);
      // A token with no live readings, such as punctuation or an unknown word, gives "". That is
      // why those rows expect empty strings.
      r += (r.empty() ? "" : " ") + o;
    }
    return r;
  }

  // Runs one table row from start to finish. All rows of a test share the fixture, so this method
  // resets the user data first.
  void Preveri(const Primer& pr) {
    SCOPED_TRACE(pr.ime);
    // The three containers cleared here are the per-case user data. Tags and entries added earlier
    // through DodajOznako or Geslo are not cleared.
    zbirka_.m_Razredi.clear();
    zbirka_.m_PodatkiGE.clear();
    zbirka_.m_ZavrnitveSK.clear();
    if (pr.priprava) pr.priprava(zbirka_);
    Nalozi(pr.opis);
    LnAnalizaSL& p = *parser_;
    // Prvi runs the whole first pass over the sentence. Par and Trojica call one hook at
    // pr.beseda. Stavek runs the clause rules over the sentence.
    switch (pr.pravila) {
      case Pravila::Prvi: p.Razdvoumi(); break;
      case Pravila::Par: p.RazdvoumiPar(pr.beseda); break;
      case Pravila::Trojica: p.RazdvoumiTrojico(pr.beseda); break;
      case Pravila::Stavek: p.RazdvoumiStavek(); break;
    }
    // Counts every token of the input, not only the sentence range. A row's list must therefore
    // cover tokens after a "==" too.
    ASSERT_EQ(static_cast<std::size_t>(vhod_.m_SteviloBesed), pr.po.size());
    for (std::int32_t t = 0; t < vhod_.m_SteviloBesed; ++t) {
      // Checks every token, so a reading rejected on the wrong neighbour also shows up, reported
      // with its position.
      EXPECT_EQ(Zive(t), pr.po[static_cast<std::size_t>(t)]) << "token " << t;
    }
  }

  // Declared before parser_ so it is destroyed after it. The parser holds a pointer to it until
  // its own destruction.
  LnTestnaZbirka zbirka_;
  std::unique_ptr<LnAnalizaSL> parser_;
  LnPodatkiBesedila vhod_;
  std::string besedilo_;
};

// ---- the first pass -------------------------------------------------------------------------

TEST_F(RulesTest, FirstPassRules) {
  // Each row starts from fresh user data. A "Pravila::Prvi" row runs the whole first pass, so
  // rules other than the one in its name may act too, and the expected list reflects all of them.
  const Primer primeri[] = {
      {"R1 marked tags go", Pravila::Prvi,
       "pes pes+Somei pes+Somer-------------z\n", {"Somei"}},
      {"R1 keeps the last", Pravila::Prvi,
       "xy a+Somei-------------z b+Somer-------------z\n", {"Somer-------------z"}},
      // The "p" at 10 in front is the partner R3 asks for; it goes when
      // its partner goes.
      {"R2 verb without a later one", Pravila::Prvi,
       "ab gehen+Gpp-------p ab+Dpet\ngeht gehen+Gpx gehen+Gpp\nweg weg+Rsn\n",
       {"Dpet", "Gpp", "Rsn"}},
      {"R2 a later u keeps it", Pravila::Prvi,
       "ab gehen+Gpp-------p ab+Dpet\ngeht gehen+Gpx gehen+Gpp\nweg weg+Rsn\nzu zu+Gpu\n",
       {"Gpp-------p Dpet", "Gpx Gpp", "Rsn", "Gpu"}},
      {"R2 und keeps it", Pravila::Prvi,
       "ab gehen+Gpp-------p ab+Dpet\ngeht gehen+Gpx gehen+Gpp\nund und+Vpe\n",
       {"Gpp-------p Dpet", "Gpx Gpp", "Vpe"}},
      {"R3 without a partner", Pravila::Prvi,
       "ruft rufen+Gpp-------p rufen+Gpp\nan an+Dpet\n", {"Gpp", "Dpet"}},
      {"R3 with a partner", Pravila::Prvi,
       "ruft rufen+Gpp-------p rufen+Gpp\nan rufen+Gpx an+Dpet\n",
       {"Gpp-------p Gpp", "Gpx Dpet"}},
      {"R4 verbs after a linked one need user data", Pravila::Prvi,
       "dela delati+Gppste--n{3c} delati+Gppdte--n delati+Gvpste--n delati+Gppmte--n\n",
       {"Gppste--n Gvpste--n Gppmte--n"},
       [](LnTestnaZbirka& z) {
         // Attaches data to the pair (delati entry, Gppmte--n tag). In the expected row that
         // reading survives beside Gppste--n and Gvpste--n, while Gppdte--n, which has none, goes.
         z.m_PodatkiGE[{z.Geslo("delati", "G"), z.DodajOznako("Gppmte--n")}] = "X";
       }},
      {"R5 user dictionary rejections", Pravila::Prvi,
       "v v+Dm v+Rsn\nredu red+Somem redo+Sozem\n", {"Rsn", "Sozem"},
       [](LnTestnaZbirka& z) {
         // The first element holds the words and the next two hold literal numbers. The last holds
         // a tag index and two entry indices, taken from the collection while the setup runs
         // rather than written as fixed numbers.
         z.m_ZavrnitveSK.push_back({{"V", "redu"},
                                    {1, 2, 2, 1},
                                    {0, 1, 7, -3},
                                    {static_cast<std::int32_t>(z.DodajOznako("Dm")),
                                     static_cast<std::int32_t>(z.Geslo("red", "S")),
                                     static_cast<std::int32_t>(z.Geslo("red", "S")), 0}});
       }},
      {"R5 noun classes", Pravila::Prvi,
       "janez janez+Sizei janez+Somei\nnovaki novak+Smmmi\n", {"Somei", "Smmmi"}},
      {"R5 pravi , da", Pravila::Prvi,
       "pravi pravi+Pkoseid pravi+Somei\n,\nda da+Vde\n", {"Somei", "", "Vde"}},
      {"R5 , da je rejects the last reading too", Pravila::Prvi,
       ",\nda dati+Gppste--n\nje biti+Gvpste--n\n", {"", "", "Gvpste--n"}},
      {"R6 a small word loses proper entries", Pravila::Prvi,
       "pot pot+Sozei Pot+Snzei\n", {"Sozei"},
       [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("Pot", "S")] = 1; }},
      {"R6 bled keeps them", Pravila::Prvi,
       "bled bled+Pkoseid Bled+Snmei\n", {"Pkoseid Snmei"},
       [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("Bled", "S")] = 1; }},
      {"R6 a capital inside the sentence is a name", Pravila::Prvi,
       "Vidim videti+Gppspe--n\nMojco mojca+Sozet Mojca+Sizet\n", {"Gppspe--n", "Sizet"},
       [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("Mojca", "S")] = 1; }},
      {"R6 listed words keep both", Pravila::Prvi,
       "Vidim videti+Gppspe--n\nMali mali+Pkomeid Mali+Simei\n", {"Gppspe--n", "Pkomeid Simei"},
       [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("Mali", "S")] = 1; }},
      {"R6 capitals entry needs a word in capitals", Pravila::Prvi,
       "Nato nato+Rsn NATO+Szsei\n", {"Rsn"},
       [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("NATO", "S")] = 2; }},
      {"R6 capitals before a hyphen keep it", Pravila::Prvi,
       "NAT-a nato+Rsn NATO+Szser\n", {"Rsn Szser"},
       [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("NATO", "S")] = 2; }},
      {"R6 one capital before a hyphen does not", Pravila::Prvi,
       "N-a nato+Rsn NATO+Szser\n", {"Rsn"},
       [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("NATO", "S")] = 2; }},
      {"R6 a small second byte does not", Pravila::Prvi,
       "NaT-a nato+Rsn NATO+Szser\n", {"Rsn"},
       [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("NATO", "S")] = 2; }},
      {"R7 first name and surname", Pravila::Prvi,
       "Janez janez+Sizei janez+Somei\nNovak novak+Smmei novak+Somei\n", {"Sizei", "Smmei"}},
      {"R7 two first names and a surname", Pravila::Prvi,
       "Ana ana+Sizei ana+Somei\nMarija marija+Sizei marija+Somei\n"
       "Novak novak+Smmei novak+Somei\n",
       {"Sizei", "Sizei", "Smmei"}},
      {"R7 Dragi is passed over", Pravila::Prvi,
       "Dragi dragi+Pkomeid dragi+Simei\nJanez janez+Sizei janez+Somei\n"
       "Novak novak+Smmei novak+Somei\n",
       {"Pkomeid Simei", "Sizei", "Smmei"}},
      // The sentence's first word: its capital says nothing, so a word
      // that is also an ordinary word is that word (the Slovene pair
      // rules), unless a capitalised name follows.
      {"the first word is the ordinary word", Pravila::Prvi,
       "Most most+Somei Moste+Snzmr\n&ccaron;ez &ccaron;ez+Dpet\nreko reka+Sozet\n",
       {"Somei", "Dpet", "Sozet"}, [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("Moste", "S")] = 1; }},
      {"also after an opening bracket", Pravila::Prvi,
       "(\nNato Nata+Sozet nato+Rso NATO+Szmei\nje biti+Gvpste--n\n", {"", "Rso", "Gvpste--n"},
       [](LnTestnaZbirka& z) {
         // Two entries of the same spelling get different classes. In the expected row neither
         // proper reading survives after the bracket; only the Rso reading does.
         z.m_Razredi[z.Geslo("Nata", "S")] = 1;
         z.m_Razredi[z.Geslo("NATO", "S")] = 2;
       }},
      {"a first word before a capitalised name is the name rules'", Pravila::Prvi,
       "Rok rok+Somei Rok+Simei\nNovak Novak+Smmei novak+Somei\n", {"Simei", "Smmei"},
       [](LnTestnaZbirka& z) {
         // Both words get the class, so the first word is handled together with the capitalised
         // name that follows it.
         z.m_Razredi[z.Geslo("Rok", "S")] = 1;
         z.m_Razredi[z.Geslo("Novak", "S")] = 1;
       }},
      {"a first letter written as an entity", Pravila::Prvi,
       "&Ccaron;rna &ccaron;rn+Pkozei &Ccaron;rna+Snzei\nma&ccaron;ka ma&ccaron;ka+Sozei\n",
       {"Pkozei", "Sozei"}, [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("&Ccaron;rna", "S")] = 1; }},
      {"a name the verb agrees with, beside other cases, is left alone", Pravila::Prvi,
       "Marko marka+Sozet Marko+Simei\nje biti+Gvpste--n\n", {"Sozet Simei", "Gvpste--n"},
       [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("Marko", "S")] = 1; }},
      {"and beside a nominative of another gender", Pravila::Prvi,
       "Luka luka+Sozei Luka+Simei\nje biti+Gvpste--n\npri&scaron;el priti+Gpdr-em\n",
       {"Sozei Simei", "Gvpste--n", "Gpdr-em"}, [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("Luka", "S")] = 1; }},
      {"but the ordinary word when it agrees too", Pravila::Prvi,
       "Luka luka+Sozei Luka+Simei\nje biti+Gvpste--n\nbila biti+Gpdr-ez\n",
       {"Sozei", "Gvpste--n", "Gpdr-ez"}, [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("Luka", "S")] = 1; }},
      {"a first word in capitals keeps its proper entries", Pravila::Prvi,
       "NATO nato+Rso NATO+Szmei\nje biti+Gvpste--n\n", {"Rso Szmei", "Gvpste--n"},
       [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("NATO", "S")] = 2; }},
      {"inside the sentence the capital still makes the name", Pravila::Prvi,
       "Vladal vladati+Gpdr-em\nje biti+Gvpste--n\nNato Nata+Sozet nato+Rso\n",
       {"Gpdr-em", "Gvpste--n", "Sozet"}, [](LnTestnaZbirka& z) { z.m_Razredi[z.Geslo("Nata", "S")] = 1; }},
      // A one-letter capital that opens the sentence is the preposition
      // where the next word may be in a case it governs.
      {"a one-letter first word before a noun in its case is the preposition", Pravila::Prvi,
       "V v+Dpem v+Dpet V+Snmei---e V+Snmet---e\nvasi vas+Sozem vas+Sozer vas+Sozmi\nje biti+Gvpste--n\n",
       {"Dpem Dpet", "Sozem Sozer Sozmi", "Gvpste--n"}},
      {"also before a number in digits and after an opening bracket", Pravila::Prvi,
       "(\nZ z+Dpeo z+Dper Z+Snmei---e\n250 250+K----a\ng g+Somer\n",
       {"", "Dpeo Dper", "K----a", "Somer"}},
      {"and across an adverb before its noun phrase", Pravila::Prvi,
       "V v+Dpem v+Dpet V+Snmei---e\nskoraj skoraj+Rso\nvseh ves+Zn-mmm ves+Zn-mmr\n",
       {"Dpem Dpet", "Rso", "Zn-mmm Zn-mmr"}},
      {"the letter before a clitic and a verb", Pravila::Prvi,
       "V v+Dpem v+Dpet V+Snmei---e\nje biti+Gvpste--n on+Zotzer--k\npeta peti+Kvzei\n",
       {"Snmei---e", "Gvpste--n Zotzer--k", "Kvzei"}},
      {"the letter before the sentence's only verb", Pravila::Prvi,
       "S s+Dpeo s+Dper S+Snmei---e\npomeni pomen+Sommo pomeniti+Gppste--n\nsever sever+Somei\n.\n",
       {"Snmei---e", "Sommo Gppste--n", "Somei", ""}},
      {"but the preposition before a noun that may be a verb beside another verb", Pravila::Prvi,
       "S s+Dpeo s+Dper S+Snmei---e\npomeni pomen+Sommo pomeniti+Gppste--n\nse sebe+Zp---t--k\n"
       "ukvarja ukvarjati+Gppste--n\n",
       {"Dpeo Dper", "Sommo Gppste--n", "Zp---t--k", "Gppste--n"}},
      {"the letter before a conjunction", Pravila::Prvi,
       "K k+Dped K+Snmei---e\nin in+Vpe\nG G+Snmei---e\n", {"Snmei---e", "Vpe", "Snmei---e"}},
      {"and across an adverb that is also a preposition", Pravila::Prvi,
       "V v+Dpem v+Dpet V+Snmei---e\nokoli okoli+Dper okoli+Rsn\n30 30+K----a\n",
       {"Dpem Dpet", "Dper Rsn", "K----a"}},
      {"left alone before a word without readings", Pravila::Prvi,
       "V v+Dpem v+Dpet V+Snmei---e\nXyzu\n", {"Dpem Dpet Snmei---e", ""}},
      {"a one-letter capital inside the sentence is left alone", Pravila::Prvi,
       "Grem iti+Gppspe--n\nV v+Dpet V+Snmet---e\nmesto mesto+Soset\n",
       {"Gppspe--n", "Dpet Snmet---e", "Soset"}},
      {"R8 no preposition before a full stop", Pravila::Prvi,
       "v v+Dpem v+Rsn v+Dzem\n.\n", {"Rsn Dzem", ""}},
      {"R9 after an ordinary word", Pravila::Prvi,
       "hitro hitro+Rsn\nko ko+Vde--d ko+Rsn\n", {"Rsn", "Rsn"}},
      {"R9 after a conjunction", Pravila::Prvi,
       "pa pa+Vpe\nko ko+Vde--d ko+Rsn\n", {"Vpe", "Vde--d Rsn"}},
      {"R9 after an opening adverb", Pravila::Prvi,
       "kako kako+Rsc\nko ko+Vde--d ko+Rsn\n", {"Rsc", "Vde--d Rsn"}},
      {"R9 after an adverb with a word before it", Pravila::Prvi,
       "zelo zelo+Rsn\nkako kako+Rsc\nko ko+Vde--d ko+Rsn\n", {"Rsn", "Rsc", "Rsn"}},
      {"R10 capitals, dash, capital", Pravila::Prvi,
       "NK nk+Sasei nk+Sosei\n-\nMaribor maribor+Snmei\n.\n", {"Sasei", "", "Snmei", ""}},
      {"R11 class q only after a numeral", Pravila::Prvi,
       "ljudi ljudje+Sqmmr ljudje+Somer\npet pet+Kgmeib\nljudi ljudje+Sqmmr ljudje+Somer\n",
       {"Somer", "Kgmeib", "Sqmmr Somer"}},
      {"R12 a three-token special reading", Pravila::Prvi,
       "aa aa+Od^3 aa+Somei\nbb bb+Somei bb+Sozei\ncc cc+Somei\n", {"Od", "Somei", "Somei"}},
      {"R12 a linked multi-word entry", Pravila::Prvi,
       "v v_redu+Pkoseid{3c}^2 v+Dpem\nredu red+Somem red+Somed\n", {"Pkoseid", "Somem"}},
      {"R12 not with flag 4", Pravila::Prvi,
       "v v_redu+Pkoseid{3c}^2 v+Dpem\nredu red+Somem red+Somed\n",
       {"Pkoseid Dpem", "Somem Somed"},
       [](LnTestnaZbirka& z) { z.Znacilka(0x3c, 'a', 4); }},
      {"R12 passes dela over", Pravila::Prvi,
       "dela dela+Od^3 delo+Sosei\nbb bb+Somei bb+Sozei\ncc cc+Somei\n",
       {"Od Sosei", "Somei Sozei", "Somei"}},
      {"one token changes nothing", Pravila::Prvi,
       "Ljubljana ljubljana+Snzei ljubljana+Sqzei\n", {"Snzei Sqzei"}},
  };
  // Rows run in order on one fixture. A failing row is reported under its own name and does not
  // stop the rows after it.
  for (const Primer& pr : primeri) Preveri(pr);
}

// Checks that the first pass and its user dictionary lookups stay inside the sentence range that
// Nalozi sets.
TEST_F(RulesTest, FirstPassKeepsToTheSentence) {
  // A user dictionary rule naming a position in the next sentence, and a
  // multi-word reading of the last word that reaches past the sentence.
  zbirka_.m_ZavrnitveSK.push_back({{"x", "y"}, {2, 1}, {2, 3}, {0, 0}});
  // The "==" line ends sentence 0 after x and y, so z and w lie outside the range.
  Nalozi(
      "x xa+Somei\n"
      "y y_z+Pkoseid{3c}^4 y+Somei\n"
      "==\n"
      "z z+Somei z+Sozei\n"
      "w w+Somei\n");
  // Looked up only after Nalozi, which builds the entries from the description; the rule's values
  // are then filled in with these indices.
  const std::int32_t gesloZ = static_cast<std::int32_t>(zbirka_.Geslo("z", "S"));
  // The rule now names z's Somei reading, a token past the range, so any rejection of it would
  // cross the sentence boundary.
  zbirka_.m_ZavrnitveSK[0].vrednosti = {gesloZ, static_cast<std::int32_t>(zbirka_.DodajOznako("Somei"))};
  // Confirms that the range holds exactly the two tokens before "==".
  ASSERT_EQ(parser_->m_SteviloBesed, 2);
  parser_->Razdvoumi();
  // y's ordinary reading goes while the multi-word reading survives, even though it reaches past
  // the sentence.
  EXPECT_EQ(Zive(1), "Pkoseid");
  // z outside the range keeps both readings, although the dictionary rule names one of them.
  EXPECT_EQ(Zive(2), "Somei Sozei");
  EXPECT_EQ(Zive(3), "Somei");
  // The dictionary was asked with the sentence and the positions in it.
  EXPECT_EQ(zbirka_.m_VprasanjaSK, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}}));
}

// The pass asks the language's hooks where two (or three) words stand.
TEST_F(RulesTest, FirstPassCallsTheHooksBetweenWords) {
  // Replaces both hooks with recorders. Since the first pass calls them, the vectors show exactly
  // which word indices it asked about, and in what order.
  struct Zapisovalec : LnAnalizaSL {
    using LnAnalizaSL::LnAnalizaSL;
    // Returns 0 and rejects nothing, so the recorded calls do not change later ones.
    std::int32_t RazdvoumiPar(std::int32_t w) override {
      pari.push_back(w);
      return 0;
    }
    std::int32_t RazdvoumiTrojico(std::int32_t w) override {
      trojice.push_back(w);
      return 0;
    }
    std::vector<std::int32_t> pari, trojice;
  } p(&zbirka_);
  std::string napaka;
  // Six tokens, a(0) b(1) ,(2) c(3) d(4) e(5), with no "==", so the whole input is one sentence.
  ASSERT_TRUE(SestaviOznacenoBesedilo(zbirka_, "a a+Somei\nb b+Somei\n,\nc c+Somei\nd d+Somei\ne e+Somei\n",
                                      &vhod_, &besedilo_, &napaka));
  p.m_pBesedilo = besedilo_.c_str();
  p.m_pVhod = &vhod_;
  // The range is set by hand to the whole input from token 0, instead of through Nalozi.
  p.m_PrvaBeseda = 0;
  p.m_SteviloBesed = vhod_.m_SteviloBesed;
  // m_Zavrnitve and m_Poved are not set here; only the recorded hook calls are checked.
  p.Razdvoumi();
  // Pairs are asked at 0, 3 and 4 only. Any pair at 1 or 2 would include the comma, and none
  // starts at the last token 5.
  EXPECT_EQ(p.pari, (std::vector<std::int32_t>{0, 3, 4}));
  // Only the triple c d e is asked about. The windows starting at 0, 1 and 2 would each include
  // the comma.
  EXPECT_EQ(p.trojice, (std::vector<std::int32_t>{3}));
}

// ---- Slovene pairs and triples ---------------------------------------------------------------

TEST_F(RulesTest, SlovenePairRules) {
  // Each row calls only RazdvoumiPar at pr.beseda, 0 unless given. Rows ending in "nullptr, 1" or
  // "nullptr, 2" ask at a later word, so the earlier tokens are context the rule may read.
  const Primer primeri[] = {
      {"1 a number before let", Pravila::Par,
       "5 5+K----a\nlet let+Sozei leto+Sosdr---d leto+Sosmr\n", {"K----a", "Sosmr"}},
      {"1 after 1 as well", Pravila::Par,
       "1 1+K----a\nlet let+Sozei leto+Sosdr---d leto+Sosmr\n", {"K----a", "Sosmr"}},
      {"2 an ordinal before a month", Pravila::Par,
       "5. 5.+Kv---a\njanuarja januar+Somdi---d januar+Somer januar+Somdt---d\n",
       {"Kv---a", "Somer"}},
      {"1 the tagger's list for 5 is K----a", Pravila::Par,
       "5 5+Kgmeia----mr 5+Kgmmra 5+Kgzeta----mr\nlet let+Sozei leto+Sosdr---d leto+Sosmr\n",
       {"Kgmeia----mr Kgmmra Kgzeta----mr", "Sosmr"}},
      {"2 the tagger's list for 5. is Kv---a", Pravila::Par,
       "5. 5.+Kvmeiad 5.+Kvmera 5.+Kvzeta\njanuarja januar+Somdi---d januar+Somer januar+Somdt---d\n",
       {"Kvmeiad Kvmera Kvzeta", "Somer"}},
      {"11 an ordinal in digits is no K----a", Pravila::Par,
       "5. 5.+Kvmeiad 5.+Kvmera\nmaja maj+Somer maj+Sommr\n", {"Kvmeiad Kvmera", "Somer Sommr"}},
      {"a word numeral is no K----a", Pravila::Par,
       "pet pet+Kgmeib\nlet let+Sozei leto+Sosdr---d leto+Sosmr\n",
       {"Kgmeib", "Sozei Sosdr---d Sosmr"}},
      {"a rejected reading does not count", Pravila::Par,
       "5 !5+Kgmeia\nlet let+Sozei leto+Sosdr---d leto+Sosmr\n", {"", "Sozei Sosdr---d Sosmr"}},
      {"letih before a year", Pravila::Par,
       "letih let+Somdm---d let+Sommm---m leto+Sosdm---d leto+Sosmm---m\n1990 1990+Kgzeia----mr\n",
       {"Sosmm---m", "Kgzeia----mr"}},
      {"stran before a number", Pravila::Par,
       "Stran stran+Rso stran+Sozei---e\n5 5+Kgzeia----mr\n", {"Sozei---e", "Kgzeia----mr"}},
      {"2 a capital month is left alone", Pravila::Par,
       "5. 5.+Kv---a\nJanuarja januar+Somdi---d januar+Somer januar+Somdt---d\n",
       {"Kv---a", "Somdi---d Somer Somdt---d"}},
      {"3 od before a number", Pravila::Par,
       "od oda+Sozer od+Dper\n5 5+K----a\n", {"Dper", "K----a"}},
      {"4 Kgmmir before let", Pravila::Par,
       "mnogo mnogo+Kgmmir\nlet let+Sozei leto+Sosdr---d leto+Sosmr\n", {"Kgmmir", "Sosmr"}},
      {"5 leta before a year", Pravila::Par,
       "leta leto+Sosmi---m let+Sozer leto+Sosmt---m leto+Sosei letati+Gppste--n\n"
       "2004 2004+K----a\n",
       {"Sosei", "K----a"}},
      {"5 not before three digits", Pravila::Par,
       "leta leto+Sosmi---m leto+Sosei\n204 204+K----a\n", {"Sosmi---m Sosei", "K----a"}},
      {"6 Kvzeir before stran", Pravila::Par,
       "1. 1.+Kvzeir\nstran stran+Rso stran+Sozet---e stran+Sozei---e\n",
       {"Kvzeir", "Sozei---e"}},
      {"7 Kvzetr before stran", Pravila::Par,
       "1. 1.+Kvzetr\nstran stran+Rso stran+Sozet---e stran+Sozei---e\n",
       {"Kvzetr", "Sozet---e"}},
      {"8 no participle after ki", Pravila::Par,
       "ki ki+Vde\ndelal delati+Gpvd delati+Gppd\n", {"Vde", "Gppd"}},
      {"9 the dual after 2", Pravila::Par,
       "2 2+Kg---a\npsa pes+Somdr pes+Somer lep+Pkomdr lep+Pkomer\n", {"Kg---a", "Somdr Pkomdr"}},
      {"9 and after 102", Pravila::Par,
       "102 102+Kg---a\npsa pes+Somdr pes+Somer\n", {"Kg---a", "Somdr"}},
      {"10 za before a noun", Pravila::Par,
       "za za+Dpet za+Rso\nhi&scaron;o hi&scaron;a+Sozet\n", {"Dpet", "Sozet"}},
      {"11 the genitive plural after 7", Pravila::Par,
       "7 7+K----a\nljudi clovek+Sommr clovek+Sommi clovek+Somer clovek+Somdr\n",
       {"K----a", "Sommr"}},
      {"11 not after 3", Pravila::Par,
       "3 3+K----a\nljudi clovek+Sommr clovek+Sommi\n", {"K----a", "Sommr Sommi"}},
      {"11 not after 103", Pravila::Par,
       "103 103+K----a\nljudi clovek+Sommr clovek+Sommi\n", {"K----a", "Sommr Sommi"}},
      {"11 not after leta and a number", Pravila::Par,
       "leta leto+Sosmi\n7 7+K----a\nljudi clovek+Sommr clovek+Sommi\n",
       {"Sosmi", "K----a", "Sommr Sommi"}, nullptr, 1},
      {"12 a particle Le before no numeral", Pravila::Par,
       "le le+Le le+Rsn\npes pes+Somei\n", {"Rsn", "Somei"}},
      {"12 kept before a numeral", Pravila::Par,
       "le le+Le le+Rsn\n5 5+Kg---a\n", {"Le Rsn", "Kg---a"}},
      // A general adverb that is also an adjective, before an adjective or
      // an adverb, is the adverb.
      {"zelo before an adjective", Pravila::Par,
       "zelo zel+Pkosei zelo+Rso zel+Pkozet\ndobro dober+Pkosei dobro+Sosei dobro+Rno\n",
       {"Rso", "Pkosei Sosei Rno"}},
      {"zelo before an adverb", Pravila::Par, "zelo zel+Pkosei zelo+Rso\nprav prav+Rso\n",
       {"Rso", "Rso"}},
      {"zelo before an adjective and a noun that do not agree with it", Pravila::Par,
       "zelo zel+Pkosei zelo+Rso\nlepa lep+Pkozei\nhi&scaron;a hi&scaron;a+Sozei\n",
       {"Rso", "Pkozei", "Sozei"}},
      {"kept when its adjective agrees with the next and their noun", Pravila::Par,
       "lepo lep+Pkozet lepo+Rso\nzeleno zelen+Pkozet\nhi&scaron;o hi&scaron;a+Sozet\n",
       {"Pkozet Rso", "Pkozet", "Sozet"}},
      {"not before a noun", Pravila::Par, "zelo zel+Pkosei zelo+Rso\nmesto mesto+Sosei\n",
       {"Pkosei Rso", "Sosei"}},
      {"an adverb made from the adjective is left alone", Pravila::Par,
       "lepo lep+Pkosei lepo+Rno\ndobro dober+Pkosei\n", {"Pkosei Rno", "Pkosei"}},
      // ... and wherever no noun it agrees with follows.
      {"zelo before a pronoun", Pravila::Par, "zelo zel+Pkosei zelo+Rso\nse sebe+Zp---t--k-s\n",
       {"Rso", "Zp---t--k-s"}},
      {"zelo before a noun that does not agree with it", Pravila::Par,
       "zelo zel+Pkosei zelo+Rso\nhi&scaron;a hi&scaron;a+Sozei\n", {"Rso", "Sozei"}},
      {"zelo at the sentence's end, asked at the pair before it", Pravila::Par,
       "hvala hvala+M\nzelo zel+Pkosei zelo+Rso\n.\n", {"M", "Rso", ""}},
      // "kot" the conjunction.
      {"kot after a comparative", Pravila::Par,
       "ve&ccaron;ji velik+Pkpmei\nkot kot+Somei---e kot+Vde kota+Sozmr\n.\n", {"Pkpmei", "Vde", ""}},
      {"kot after tako", Pravila::Par,
       "tako tako+Rso tak+Zk-sei----p\nkot kot+Somei---e kot+Vde\nvedno vedno+Rso\n",
       {"Rso Zk-sei----p", "Vde", "Rso"}, nullptr, 1},
      {"kot after manj", Pravila::Par,
       "manj malo+Rsp\nkot kot+Somei---e kot+Vde\nti ti+Zop-ei\n", {"Rsp", "Vde", "Zop-ei"}, nullptr, 1},
      {"kot before an adverb", Pravila::Par, "kot kot+Somei---e kot+Vde\nvedno vedno+Rso\n",
       {"Vde", "Rso"}},
      {"kot before a noun in the case of the verb's subject", Pravila::Par,
       "dela delati+Gppste delo+Sosmi\nkot kot+Somei---e kot+Vde\n"
       "u&ccaron;itelj u&ccaron;itelj+Somei\n",
       {"Gppste Sosmi", "Vde", "Somei"}, nullptr, 1},
      {"kot before a noun in the case of a pronoun before it", Pravila::Par,
       "vidim videti+Gppspe\nga on+Zotmet--k\nkot kot+Somet--ne kot+Vde\n"
       "prijatelja prijatelj+Somer prijatelj+Somet--de\n",
       {"Gppspe", "Zotmet--k", "Vde", "Somer Somet--de"}, nullptr, 2},
      {"kot before a genitive with nothing to compare", Pravila::Par,
       "kot kot+Somei---e kot+Vde\nsobe soba+Sozer\n", {"Somei---e Vde", "Sozer"}},
      {"kot after a preposition is the noun", Pravila::Par,
       "v v+Dpet\nkot kot+Somet--ne kot+Vde\nsobe soba+Sozer soba+Sozmt\n", {"Dpet", "Somet--ne", "Sozer Sozmt"},
       nullptr, 1},
      // A case alone is no comparison: number and gender agree too.
      {"kot before a dual that agrees with the verb's subject in case only", Pravila::Par,
       "izmeri izmeriti+Gpv-de izmera+Sozdi\nkot kot+Somet--ne kot+Vde\n"
       "trikotnika trikotnik+Somer trikotnik+Somdi\n.\n",
       {"Gpv-de Sozdi", "Somet--ne", "Somer Somdi", ""}, nullptr, 1},
      {"kot before a plural after a verb in the singular", Pravila::Par,
       "vidim videti+Gppspe\nkot kot+Somet--ne kot+Vde\nsobe soba+Sozer soba+Sozmi soba+Sozmt\n.\n",
       {"Gppspe", "Somet--ne", "Sozer Sozmi Sozmt", ""}, nullptr, 1},
      {"kot after a demonstrative that agrees with it", Pravila::Par,
       "ta ta+Zk-mei----p ta+Zk-zei----p\nkot kot+Somei---e kot+Vde\nmeri mera+Sozdi meriti+Gppste\n",
       {"Zk-mei----p Zk-zei----p", "Somei---e", "Sozdi Gppste"}, nullptr, 1},
      {"not after tak, which compares", Pravila::Par,
       "tak tak+Zk-mei----p\nkot kot+Somei---e kot+Vde\no&ccaron;e o&ccaron;e+Somei\n",
       {"Zk-mei----p", "Vde", "Somei"}, nullptr, 1},
      {"kot before med and a dual", Pravila::Par,
       "narisal narisati+Gpdr-em\nkot kot+Somet--ne kot+Vde\nmed med+Dpeo med+Somei\n"
       "premicama premica+Sozdo premica+Sozdd\n",
       {"Gpdr-em", "Somet--ne", "Dpeo", "Sozdo Sozdd"}, nullptr, 1},
      {"kot before med and a pronoun's dual", Pravila::Par,
       "kot kot+Somei---e kot+Vde\nmed med+Dpeo med+Somei\nobema oba+Zn-zdo----p oba+Zn-zdd----p\n"
       "stranicama stranica+Sozdo stranica+Sozdd\n",
       {"Somei---e", "Dpeo", "Zn-zdo----p Zn-zdd----p", "Sozdo Sozdd"}, nullptr, 0},
      {"kot before med and a numeral's dual", Pravila::Par,
       "kot kot+Somei---e kot+Vde\nmed med+Dpeo med+Somei\ndvema dva+Kgz-ob----do\n"
       "premicama premica+Sozdo\n",
       {"Somei---e", "Dpeo", "Kgz-ob----do", "Sozdo"}, nullptr, 0},
      {"kot as a verb's object before med and two joined by in", Pravila::Par,
       "nari&scaron;ite narisati+Gpv-dm\nkot kot+Somet--ne kot+Vde\nmed med+Dpeo med+Somei\n"
       "premico premica+Sozeo premica+Sozet\nin in+Vp\nravnino ravnina+Sozeo ravnina+Sozet\n",
       {"Gpv-dm", "Somet--ne", "Dpeo", "Sozeo Sozet", "Vp", "Sozeo Sozet"}, nullptr, 1},
      {"kot after a verb before med and one thing compares", Pravila::Par,
       "delamo delati+Gppspm\nkot kot+Somei---e kot+Vde\nmed med+Dpeo med+Somei\n"
       "vojno vojna+Sozeo vojna+Sozet\n.\n",
       {"Gppspm", "Vde", "Dpeo Somei", "Sozeo Sozet", ""}, nullptr, 1},
      {"kot before a preposition and its noun phrase", Pravila::Par,
       "sliko slika+Sozet\nkot kot+Somet--ne kot+Vde kota+Sozmr\nv v+Dpem v+Dpet\nprimerih primer+Sommm\n",
       {"Sozet", "Vde", "Dpem Dpet", "Sommm"}, nullptr, 1},
      // After a definite adjective that agrees with it "kot" is the noun.
      {"kot after a definite adjective that agrees with it", Pravila::Par,
       "zunanji zunanji+Pkomeid\nkot kot+Somei---e kot+Vde kota+Sozmr\n"
       "meri mera+Sozed mera+Sozem meriti+Gppste--n\n",
       {"Pkomeid", "Somei---e Sozmr", "Sozed Sozem Gppste--n"}, nullptr, 1},
      {"also at the sentence's end", Pravila::Par,
       "pravi pravi+Pkomeid praviti+Gppste--n\nkot kot+Somei---e kot+Vde\n.\n",
       {"Pkomeid Gppste--n", "Somei---e", ""}},
      {"kot before a comma is the noun", Pravila::Par,
       "izmeri izmeriti+Gpv-de\nkot kot+Somet--ne kot+Vde\n,\nki ki+Vde\n",
       {"Gpv-de", "Somet--ne", "", "Vde"}},
      {"not after an indefinite adjective, which may compare", Pravila::Par,
       "bel bel+Pkomein\nkot kot+Somei---e kot+Vde\nsneg sneg+Somei\n",
       {"Pkomein", "Somei---e Vde", "Somei"}, nullptr, 1},
      {"nor before what agrees with the definite adjective", Pravila::Par,
       "zadnji zadnji+Pkomeid\nkot kot+Somei---e kot+Vde\nprvi prvi+Pkomeid\n",
       {"Pkomeid", "Somei---e Vde", "Pkomeid"}, nullptr, 1},
      {"a gender apart alone leaves kot alone", Pravila::Par,
       "sliko slika+Sozet\nkot kot+Somet--ne kot+Vde\nozadje ozadje+Sosei ozadje+Soset\n.\n",
       {"Sozet", "Somet--ne Vde", "Sosei Soset", ""}, nullptr, 1},
  };
  // As in the first-pass test, the rows share one fixture and each resets its user data through
  // Preveri.
  for (const Primer& pr : primeri) Preveri(pr);
}

// Each row calls RazdvoumiTrojico once at token 0, so its window is the row's three tokens.
TEST_F(RulesTest, SloveneTripleRules) {
  // The rows differ only in how the middle number is written and tagged: one in digits, with a
  // rule acting; one in words, with nothing changing.
  const Primer primeri[] = {
      {"pred number leti", Pravila::Trojica,
       "pred pred+Dpet pred+Dpor\n5 5+K----a\n"
       "leti leto+Sosdi---d leto+Sosmm leteti+Gppste--n leto+Sosdt---d\n",
       {"Dpor", "K----a", "Sosmm"}},
      {"vec kot number", Pravila::Trojica,
       "ve&ccaron; vec+Rsp\nkot kot+Vde kota+Sozer kot+Somei---e kot+Somet--ne\n5 5+K----a\n",
       {"Rsp", "Vde", "K----a"}},
      {"nothing without a number in digits", Pravila::Trojica,
       "pred pred+Dpet pred+Dpor\npet pet+Kgmeib\nleti leto+Sosdi---d leto+Sosmm\n",
       {"Dpet Dpor", "Kgmeib", "Sosdi---d Sosmm"}},
      {"the tagger's digits: any cardinal in digits is K----a", Pravila::Trojica,
       "pred pred+Dpet pred+Dpor\n7 7+Kgmeia----mr 7+Kgsmoa\nleti leto+Sosdi---d leto+Sosmo\n",
       {"Dpor", "Kgmeia----mr Kgsmoa", "Sosmo"}},
  };
  for (const Primer& pr : primeri) Preveri(pr);
}

// ---- Slovene clause rules ---------------------------------------------------------------------

TEST_F(RulesTest, SloveneClauseRules) {
  // Each row runs RazdvoumiStavek over its whole single sentence, so one expected list may reflect
  // several clause rules at once.
  const Primer primeri[] = {
      {"a question keeps the interrogative", Pravila::Stavek,
       "kdo kdo+Zv-----i kdo+Somei\npride priti+Gppste--n\n?\n",
       {"Zv-----i", "Gppste--n", ""}},
      {"ne before a verb is no conjunction", Pravila::Stavek,
       "ne ne+Vpd ne+Lz\npride priti+Gppste--n\n", {"Lz", "Gppste--n"}},
      {"a preposition keeps its case", Pravila::Stavek,
       "v v+Dpem\nhi&scaron;i hi&scaron;a+Sozem hi&scaron;a+Sozed hi&scaron;a+Sozei\n",
       {"Dpem", "Sozem"}},
      {"the next word's cases choose the preposition", Pravila::Stavek,
       "v v+Dpem v+Dpet\nhi&scaron;o hi&scaron;a+Sozet\n", {"Dpet", "Sozet"}},
      {"a Roman numeral without a case leaves the prepositions", Pravila::Stavek,
       "v v+Dpem v+Dpet\nXIII. XIII.+Kv---r\n", {"Dpem Dpet", "Kv---r"}},
      {"no adverb between a preposition and its noun", Pravila::Stavek,
       "v v+Dpet\nhitro hitro+Rsn hiter+Pkozet\nhi&scaron;o hi&scaron;a+Sozet\n",
       {"Dpet", "Pkozet", "Sozet"}},
      {"a modifier chooses its noun", Pravila::Stavek,
       "lepe lep+Pkozer\nhi&scaron;e hi&scaron;a+Sozer hi&scaron;a+Sozmi\n",
       {"Pkozer", "Sozer"}},
      {"a noun chooses its modifier", Pravila::Stavek,
       "lepa lep+Pkozei lep+Pkozet\nhi&scaron;a hi&scaron;a+Sozei\n", {"Pkozei", "Sozei"}},
      {"od before a genitive is no noun", Pravila::Stavek,
       "od od+Dper oda+Sozei\nhi&scaron;e hi&scaron;a+Sozer\n", {"Dper", "Sozer"}},
      {"no locative after a verb", Pravila::Stavek,
       "grem iti+Gppspe--n\nhi&scaron;i hi&scaron;a+Sozem hi&scaron;a+Sozed\n",
       {"Gppspe--n", "Sozed"}},
      {"one main verb in a stretch", Pravila::Stavek,
       "pes pes+Somei\nlaja lajati+Gppste--n\nglasno glasen+Pkosei glasno+Rsn glasiti+Gppste--n\n.\n",
       {"Somei", "Gppste--n", "Pkosei Rsn", ""}},
      {"two main verbs leave the stretch alone", Pravila::Stavek,
       "pes pes+Somei\nlaja lajati+Gppste--n\ngre iti+Gppste--n\n"
       "glasno glasen+Pkosei glasiti+Gppste--n\n.\n",
       {"Somei", "Gppste--n", "Gppste--n", "Pkosei Gppste--n", ""}},
      {"the participle agrees with the auxiliary", Pravila::Stavek,
       "je biti+Gvpste--n\ndelal delati+Gpdr-em delati+Gpdr-mm\n.\n",
       {"Gvpste--n", "Gpdr-em", ""}},
  };
  for (const Primer& pr : primeri) Preveri(pr);
}

// Calls the case and agreement helpers directly, outside any rule pass, to check their behaviour
// at the edges.
TEST_F(RulesTest, KeepingCasesAndAgreementHelpers) {
  // Nothing fits the cases: nothing is rejected.
  Nalozi("hi&scaron;a hi&scaron;a+Sozei hi&scaron;a+Sozer\n");
  // With no reading in a listed case, the helper keeps all readings rather than leaving the word
  // with none.
  parser_->ObdrziSklon(0, "mo");
  EXPECT_EQ(Zive(0), "Sozei Sozer");
  // Something fits: verbs and the other cases go, the last one stays.
  Nalozi("hi&scaron;i hi&scaron;a+Sozem hiti+Gppste--n hi&scaron;a+Sozed\n");
  // Case m matches only Sozem, so the verb reading and Sozed are both rejected.
  parser_->ObdrziSklon(0, "m");
  EXPECT_EQ(Zive(0), "Sozem");
  // The null case string and word 5, past the one-word range, are called for the return alone; no
  // result is compared before the next Nalozi replaces the input.
  parser_->ObdrziSklon(0, nullptr);
  parser_->ObdrziSklon(5, "m");
  // Agreement past the range and with a word without analyses: nothing.
  Nalozi("lepa lep+Pkozei\nXyz\n");
  // Word 0's neighbour Xyz has no readings to agree with.
  parser_->UskladiSoseda(0);
  // Word 1 is the last in the range, so there is no neighbour after it.
  parser_->UskladiSoseda(1);
  // Index -1 lies before the range.
  parser_->UskladiSoseda(-1);
  EXPECT_EQ(Zive(0), "Pkozei");
  // Nalozi reset the counter to 0. It staying there shows that none of the three calls rejected
  // anything.
  EXPECT_EQ(parser_->m_Zavrnitve, 0);
}

// A word with more distinct readings than the triple list holds is judged
// by none of them rather than by a part.
TEST_F(RulesTest, TooManyTriplesRejectNothing) {
  // Builds one token, lepi, whose readings are generated below, followed by a second token to
  // agree with.
  std::string opis = "lepi";
  const char spoli[] = "mzs";
  const char stevila[] = "edm";
  const char skloni[] = "irdtmo";
  int n = 0;
  // A range-for over a char array also visits its terminating '\0', which is skipped in this loop
  // and the two inside it.
  for (char a : spoli) {
    if (!a) continue;
    for (char b : stevila) {
      if (!b) continue;
      for (char c : skloni) {
        if (!c) continue;
        // Twelve letters for each letter combination from spoli, stevila and skloni give 3 * 3 * 6
        // * 12 = 648 readings, all with distinct tags.
        for (char d = 'a'; d <= 'l'; ++d) {
          // Appended in place: GCC 12 sees a false overflow in a joined
          // temporary when it optimises.
          opis += " lep+Pko";
          // Each tag is Pko followed by ten characters: the three loop letters, five dashes, the
          // letter d, and the skloni letter again.
          opis += {a, b, c, '-', '-', '-', '-', '-', d, c};
          ++n;
        }
      }
    }
  }
  // Without more readings than LN_NAJVEC_TROJIC, the limit would never be reached and the check
  // below would prove nothing.
  ASSERT_GT(n, static_cast<int>(LN_NAJVEC_TROJIC));
  // (s, l, o) would be the 216th triple; a list cut at 200 would reject it.
  opis += "\nhi&scaron;a hi&scaron;a+Soslo hi&scaron;a+Sozei\n";
  // Token 0 is the 648-reading word and token 1 is hi&scaron;a with two readings. Both lie in
  // sentence 0.
  Nalozi(opis.c_str());
  // Agreement is checked between token 0 and the token after it. Token 0's readings go past the
  // limit, so no triple list is used to judge token 1.
  parser_->UskladiSoseda(0);
  // Both of hi&scaron;a's readings survive: a partial list was not used to reject Soslo.
  EXPECT_EQ(Zive(1), "Soslo Sozei");
}

}  // namespace
