// The mapping of the analyser's tag sequences onto the lexicon's tags, case
// by case, against a small set of paradigms that gives the lemma-wide facts.
#include "tools/lexicon/tag_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexsource {
namespace {

struct Analysis {
  const char* form;
  const char* analysis;
};

// The forms the cases below need to see beside themselves: the nominatives
// and genitives that tell the accusatives apart, comparison and definiteness
// that fix an adjective's kind, both aspects of a two-aspect verb.
const std::vector<Analysis> kContext = {
    {"lep", "lep<adj><m><sg><nom><ind>"},
    {"lepi", "lep<adj><m><sg><nom><def>"},
    {"lepega", "lep<adj><m><sg><gen><ind>"},
    {"lepši", "lep<adj><comp><m><sg><nom><def>"},
    {"lepo", "lep<adj><nt><sg><nom><ind>"},
    {"slovenski", "slovenski<adj><m><sg><nom><def>"},
    {"slovenskega", "slovenski<adj><m><sg><gen><ind>"},
    {"očetov", "očetov<adj><ma><sg><nom><ind>"},
    {"očetovega", "očetov<adj><ma><sg><gen><ind>"},
    {"nov", "nov<adj><m><sg><nom><ind>"},
    {"novi", "nov<adj><m><sg><nom><def>"},
    {"prelep", "lep<adj><ela><m><sg><nom><ind>"},
    {"prelepo", "lep<adj><ela><nt><sg><nom><ind>"},
    {"zavit", "zaviti<vblex><perf><tv><pp><m><sg><nom><ind>"},
    {"zavitega", "zaviti<vblex><perf><tv><pp><m><sg><gen><ind>"},
    {"financiram", "financirati<vblex><perf><tv><pres><p1><sg>"},
    {"financiram", "financirati<vblex><imperf><tv><pres><p1><sg>"},
    {"Cankarjev", "Cankar<np><cog><ma>+pos<adj><ma><sg><nom>"},
    {"Cankarjevega", "Cankar<np><cog><ma>+pos<adj><ma><sg><gen>"},
    {"ta", "ta<prn><dem><m><sg><nom>"},
    {"tega", "ta<prn><dem><m><sg><gen>"},
    {"trije", "tri<num><ma><pl><nom>"},
    {"tri", "tri<num><f><pl><nom>"},
    {"pet", "pet<num><ma><pl><nom>"},
    {"prvi", "prvi<num><ord><ma><sg><nom>"},
    {"prvega", "prvi<num><ord><ma><sg><gen>"},
    {"dvoj", "dvoj<num><coll><mi><sg><nom>"},
};

// Each test starts with facts_ filled from every row of kContext, so mapping one reading can
// consult other forms of the same lemma: the genitive and nominative that tell an accusative
// apart, the comparison and definiteness that fix an adjective's kind, and both aspects of a verb.
class TagMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each context reading is added as parsed; facts_ is the only state beside the reading itself
    // that MapReading is handed.
    for (const Analysis& a : kContext) facts_.Add(*ParseReading(a.form, a.analysis));
  }
  // Parses one analysis and maps it against facts_; on a parse failure it returns a default
  // MappedReading, so the caller's later checks fail on that case and the loop goes on.
  MappedReading Map(const char* form, const char* analysis) const {
    const auto reading = ParseReading(form, analysis);
    // EXPECT rather than ASSERT, so one unparsable case is reported without ending the whole table
    // of cases.
    EXPECT_TRUE(reading) << analysis;
    return reading ? MapReading(*reading, facts_) : MappedReading{};
  }
  // Filled once per test in SetUp and only read afterwards, through MapReading.
  LemmaFacts facts_;
};

// One expected mapping: the lemma the lexicon should hold and its tag, written short.
struct Case {
  const char* form;
  const char* analysis;
  const char* lemma;
  const char* tag;  // padded to 19 letters by the test
};

// Each case must come out as kMapped with the given lemma and tag; the lemma often differs from
// the analyser's, e.g. "prelepa" gets "prelep" from the elative, "zavita" keeps its verb as
// "zavit/5zaviti", the personal pronoun becomes "jaz", "ti" or "on" by person, and numerals gain
// their value as "en'1".
TEST_F(TagMappingTest, MapsEachSequenceOntoItsTag) {
  const Case cases[] = {
      // Nouns: kind, gender, number, case, animacy only on m sg acc, 8 = 3.
      {"kot", "kot<n><mi><sg><nom>", "kot", "Somei---e"},
      {"kot", "kot<n><mi><sg><acc>", "kot", "Somet--ne"},
      {"brata", "brat<n><ma><sg><acc>", "brat", "Somet--de"},
      {"brata", "brat<n><ma><du><acc>", "brat", "Somdt---d"},
      {"leta", "leto<n><nt><pl><nom>", "leto", "Sosmi---m"},
      {"stran", "stran<n><f><sg><acc>", "stran", "Sozet---e"},
      {"Janez", "Janez<np><ant><ma><sg><nom>", "Janez", "Simei---e"},
      {"Novaka", "Novak<np><cog><ma><sg><gen>", "Novak", "Smmer---e"},
      {"Ljubljana", "Ljubljana<np><top><f><sg><nom>", "Ljubljana", "Snzei---e"},
      {"Frontex", "Frontex<np><al><mi><sg><nom>", "Frontex", "Szmei---e"},
      {"EU", "EU<abbr>", "EU", "Szme----e"},
      {"NATO-a", "NATO<abbr><gen>", "NATO", "Szmer---e"},
      {"Efta", "Efta<abbr><voc>", "Efta", "Szmei---e"},
      // Adjectives: degree, definiteness on m sg nom and the nominative-like
      // accusative, animacy on m sg acc from the genitive and nominative.
      {"lep", "lep<adj><m><sg><nom><ind>", "lep", "Pkomein"},
      {"lepi", "lep<adj><m><sg><nom><def>", "lep", "Pkomeid"},
      {"lep", "lep<adj><m><sg><acc><ind>", "lep", "Pkometn-n"},
      {"lepi", "lep<adj><m><sg><acc><def>", "lep", "Pkometd-n"},
      {"lepega", "lep<adj><m><sg><acc><ind>", "lep", "Pkomet--d"},
      {"lepega", "lep<adj><m><sg><gen><ind>", "lep", "Pkomer"},
      {"lepše", "lep<adj><comp><nt><sg><nom><ind>", "lep", "Pkpsei"},
      {"najlepši", "lep<adj><sup><f><sg><dat><ind>", "lep", "Pkszed"},
      {"slovenski", "slovenski<adj><m><sg><nom><def>", "slovenski", "Pvomeid"},
      {"očetov", "očetov<adj><ma><sg><nom><ind>", "očetov", "Psomein"},
      {"novo", "nov<adj><nt><sg><nom><ind>", "nov", "Pkosei"},
      {"prelepa", "lep<adj><ela><f><sg><nom><ind>", "prelep", "Pkozei"},
      {"zavita", "zaviti<vblex><perf><tv><pp><f><sg><nom><ind>", "zavit/5zaviti", "Pdozei"},
      {"zavitega", "zaviti<vblex><perf><tv><pp><m><sg><acc><ind>", "zavit/5zaviti", "Pdomet--d"},
      // Adverbs from adjectives carry their adjective in the lemma.
      {"lepo", "lepo<adv><sint>", "lepo/6lep", "Rno"},
      {"lepše", "lepo<adv><sint><comp>", "lepo/6lep", "Rnp"},
      {"prelepo", "lepo<adv><sint><ela>", "prelepo/6prelep", "Rno"},
      {"hitro", "hitro<adv><sint>", "hitro", "Rno"},
      // Verbs.
      {"dela", "delati<vblex><imperf><tv><pres><p3><sg>", "delati", "Gppste--n-----n"},
      {"nočem", "hoteti<vblex><imperf><tv><pres><neg><p1><sg>", "hoteti", "Gppspe--d-----n"},
      {"delaj", "delati<vblex><imperf><tv><imp><p2><sg>", "delati", "Gpv-de--n-----n"},
      {"delati", "delati<vblex><imperf><iv><inf>", "delati", "Gpn-----------n"},
      {"delat", "delati<vblex><imperf><tv><supn>", "delati", "Gpm-----------n"},
      {"delal", "delati<vblex><imperf><tv><past><m><sg>", "delati", "Gpdr-emt------n"},
      {"narediva", "narediti<vblex><perf><tv><imp><p1><du>", "narediti", "Gpv-pd--n-----d"},
      {"financiram", "financirati<vblex><perf><tv><pres><p1><sg>", "financirati",
       "Gppspe--n-----v"},
      {"ni", "biti<vbser><pres><neg><p3><sg>", "biti (v)", "Gvpste--d-----n"},
      {"sem", "biti<vbser><pres><p1><sg>", "biti (v)", "Gvpspe--n-----n"},
      {"bo", "biti<vbser><fut><p3><sg>", "biti (v)", "Gvppte--n-----n"},
      {"bi", "biti<vbser><cni>", "biti (v)", "Gvg-----n-----n"},
      // Pronouns: the personal lemma by person, full forms, clitics, use.
      {"mene", "prpers<prn><pers><p1><mfn><sg><acc>", "jaz", "Zop-et--n-s------e-"},
      {"me", "prpers<prn><emph><p1><mfn><sg><acc>", "jaz", "Zop-et--k-s"},
      {"njo", "prpers<prn><pers><p3><f><sg><acc>", "on", "Zotzet--n-s------e-"},
      {"vidva", "prpers<prn><pers><p2><m><du><nom>", "ti", "Zodmdi--n-s------e-"},
      {"sebe", "sebe<prn><ref><mfn><sp><acc>", "sebe", "Zp---t--n-s------e-"},
      {"se", "sebe<prn><ref><enc><mfn><sp><acc>", "sebe", "Zp---t--k-s"},
      {"svojo", "svoj<prn><ref><f><sg><acc>", "svoj", "Zp-zet----p"},
      {"njegovega", "njegov<prn><pos><p3><m><sg><gen>", "njegov", "Zstmerem--p"},
      {"moje", "moj<prn><pos><f><pl><nom>", "moj", "Zspzmie---p"},
      {"kdo", "kdo<prn><itg><nom>", "kdo", "Zv---i----s-d"},
      {"česa", "kaj<prn><itg><mf><sp><gen>", "kaj", "Zv---r----s-n"},
      {"katerega", "kateri<prn><rel><m><sg><gen>", "kateri", "Zz-mer----p"},
      {"tega", "ta<prn><dem><m><sg><acc>", "ta", "Zk-met----p-d"},
      {"ta", "ta<prn><dem><m><sg><acc>", "ta", "Zk-met----p-n"},
      {"nič", "nič<prn><neg><sg><nom>", "nič", "Zl--ei----s-n"},
      {"vsak", "vsak<prn><tot><m><sg><nom>", "vsak", "Zn-mei----p"},
      {"nekaj", "nekaj<prn><ind><sg><acc>", "nekaj", "Zn--et----s-n-mr"},
      {"čigar", "čigar<prn><rel>", "čigar", "Zz--------s"},
      {"zakaj", "zakaj<prn><itg>", "zakaj", "Rso"},
      // Numerals: value in the lemma, form b, the noun's number and case.
      {"ena", "en<num><f><sg><nom>", "en'1", "Kgzeib"},
      {"enega", "en<num><ma><sg><acc>", "en'1", "Kgmetb---d"},
      {"dva", "dva<num><ma><du><nom>", "dva'2", "Kgmdib"},
      {"dveh", "dva<num><f><du><gen>", "dva'2", "Kgz-rb----dr"},
      {"trije", "tri<num><ma><pl><nom>", "trije'3", "Kgmmib"},
      {"trem", "tri<num><nt><pl><dat>", "trije'3", "Kgs-db----md"},
      {"pet", "pet<num><ma><pl><acc>", "pet'5", "Kgmetb----mr"},
      {"petih", "pet<num><f><pl><loc>", "pet'5", "Kgz-mb----mm"},
      {"prvi", "prvi<num><ord><ma><sg><nom>", "prvi'1", "Kvmeibd"},
      {"prvi", "prvi<num><ord><mi><sg><acc>", "prvi'1", "Kvmetbd--n"},
      {"prvega", "prvi<num><ord><ma><sg><acc>", "prvi'1", "Kvmetb---d"},
      {"dvoj", "dvoj<num><coll><mi><sg><nom>", "dvoj'2", "Kdmeibn"},
      {"25", "25<num>", "25'25", "Kg---a"},
      {"XX", "XX<num>", "XX'20", "Kg---r"},
      // Prepositions: the governed case in the lemma, s/z and k/h as one word.
      {"za", "za<pr><acc>", "za (t)", "Dpet"},
      {"od", "od<pr><gen>", "od (r)", "Dper"},
      {"s", "s<pr><ins>", "z (o)", "Dpeo-s"},
      {"z", "z<pr><ins>", "z (o)", "Dpeo-z"},
      {"h", "h<pr><dat>", "k (d)", "Dped-h"},
      // Closed classes.
      {"in", "in<cnjcoo>", "in", "Vpe"},
      {"ker", "ker<cnjsub>", "ker", "Vde"},
      {"že", "že<part>", "že", "L"},
      {"fuj", "fuj<ij>", "fuj", "M"},
      // A derived possessive becomes an adjective of its own.
      {"Cankarjevega", "Cankar<np><cog><ma>+pos<adj><ma><sg><acc>", "Cankarjev", "Psomet--d"},
      {"Cankarjeva", "Cankar<np><cog><ma>+pos<adj><f><sg><nom>", "Cankarjev", "Psozei"},
  };
  for (const Case& c : cases) {
    const MappedReading m = Map(c.form, c.analysis);
    // The mapper's reason is printed so a failing case shows why it was not mapped, not only that
    // it was not.
    EXPECT_EQ(m.outcome, Outcome::kMapped) << c.analysis << ": " << m.reason;
    EXPECT_EQ(m.lemma, c.lemma) << c.analysis;
    // Both sides go through Tag19, so the short expected text, e.g. "Somei---e" of 9 letters, is
    // compared with the same padding as the mapped tag.
    EXPECT_EQ(m.tag.text(), Tag19::FromText(c.tag).text()) << c.analysis;
  }
}

// Derived possessives and elatives, both adjective and adverb, carry their flag; a plain genitive
// carries none. FlagText joins names with commas, derived before alt, and writes "-" for none, the
// spelling ParseFlags reads back.
TEST_F(TagMappingTest, FlagsDerivedAndElativeRows) {
  EXPECT_EQ(Map("Cankarjevi", "Cankar<np><cog><ma>+pos<adj><ma><pl><nom>").flags, kFlagDerived);
  EXPECT_EQ(Map("prelepega", "lep<adj><ela><m><sg><gen><ind>").flags, kFlagElative);
  EXPECT_EQ(Map("prelepo", "lepo<adv><sint><ela>").flags, kFlagElative);
  EXPECT_EQ(Map("lepega", "lep<adj><m><sg><gen><ind>").flags, 0u);
  EXPECT_EQ(FlagText(kFlagDerived | kFlagAlternative), "derived,alt");
  EXPECT_EQ(FlagText(0), "-");
}

// A preposition joined to a pronoun is neither mapped nor unmapped but sent on as a contraction; a
// preposition joined to a noun, as "nanj" in the unmapped cases, is not.
TEST_F(TagMappingTest, ContractionsAreHandedToTheContractionTable) {
  EXPECT_EQ(Map("zame", "za<pr><acc>+prpers<prn><pers><p1><mf><sg><acc>").outcome,
            Outcome::kContraction);
  EXPECT_EQ(Map("zase", "za<pr><acc>+sebe<prn><ref><enc><mfn><sp><acc>").outcome,
            Outcome::kContraction);
}

// Dropped readings get no row at all, unlike unmapped ones, and each must still come with a
// reason.
TEST_F(TagMappingTest, DropsWhatTheLexiconMustNotHold) {
  const Analysis cases[] = {
      {"rok ", "rok<n><mi><sg><acc>"},  // an empty word
      {"", "davek<n><mi><sg><nom># na dohodek"},  // no form, a tail
      {"km/h", "km/h<abbr>"},
      {"OʼBrien", "OʼBrien<np><cog><ma><sg><nom>"},
      {"Muлahalilović", "Muлahalilović<np><cog><ma><sg><nom>"},
      {"pet", "pet<num>"},  // a bare numeral beside its inflected forms
      {",", ",<cm>"},
  };
  // A right outcome with an empty reason still fails the case.
  for (const Analysis& a : cases) {
    const MappedReading m = Map(a.form, a.analysis);
    EXPECT_EQ(m.outcome, Outcome::kDropped) << a.analysis;
    EXPECT_FALSE(m.reason.empty()) << a.analysis;
  }
}

// An expression keeps its whole text as the lemma, with what follows '#' appended: "davek" + "# na
// dohodek" gives "davek na dohodek", and a preposition's case mark comes after the whole, "na
// koncu (r)". Its tag is that of the first word's analysis.
TEST_F(TagMappingTest, ExpressionsOfSeveralWordsAreMappedAsTheirFirstPart) {
  const struct {
    Analysis a;
    const char* lemma;
    const char* tag;
  } cases[] = {
      {{"davka na dohodek", "davek<n><mi><sg><gen># na dohodek"}, "davek na dohodek",
       "Somer---e----------"},
      {{"medtem ko", "medtem ko<cnjsub>"}, "medtem ko", "Vde----------------"},
      {{"na koncu", "na koncu<pr><gen>"}, "na koncu (r)", "Dper---------------"},
      {{"slepe ulice", "slepa ulica<n><f><sg><gen>"}, "slepa ulica", "Sozer---e----------"},
  };
  for (const auto& c : cases) {
    const MappedReading m = Map(c.a.form, c.a.analysis);
    // ASSERT ends the test here, so no lemma or tag of an unmapped result is compared.
    ASSERT_EQ(m.outcome, Outcome::kMapped) << c.a.analysis << ": " << m.reason;
    EXPECT_TRUE(m.several_words);
    EXPECT_EQ(m.lemma, c.lemma);
    // Expected tags here are written at their full 19 letters, since they are compared without
    // going through Tag19.
    EXPECT_EQ(m.tag.text(), c.tag);
  }
  // A single word of the same lemma is not marked as several words.
  EXPECT_FALSE(Map("ulice", "ulica<n><f><sg><gen>").several_words);
  // An expression joined to a derived possessive part is reported, not mapped.
  EXPECT_EQ(Map("x y", "x y<n><f><sg><gen>+pos<adj><ma><sg><nom>").outcome, Outcome::kUnmapped);
}

// Each reading must come out as kUnmapped with a non-empty reason: a tag, part of speech or joined
// analysis the mapper does not know, or a required property that is missing or given twice.
TEST_F(TagMappingTest, ReportsWhatTheLayoutCannotHold) {
  const Analysis cases[] = {
      {"dvoje", "dvoje<num>"},                                // a numeral of no known value
      {"kot", "kot<n><mi><sg><nom><foo>"},                    // an unknown tag
      {"kot", "kot<n><mi><sg>"},                              // a noun without case
      {"kot", "kot<n><mi><f><sg><nom>"},                      // two genders
      {"dela", "delati<vblex><pres><p3><sg>"},                // a verb without aspect
      {"dela", "delati<vblex><imperf><pres><past><p3><sg>"},  // two verb forms
      {"xyz", "xyz<vbmod><inf>"},                             // an unknown part of speech
      {"nanj", "na<pr><acc>+on<n><mi><sg><acc>"},             // a joined analysis of another kind
      {"Novaka", "Novak<np><ma><sg><gen>"},                   // a proper noun without its kind
  };
  for (const Analysis& a : cases) {
    const MappedReading m = Map(a.form, a.analysis);
    EXPECT_EQ(m.outcome, Outcome::kUnmapped) << a.analysis;
    EXPECT_FALSE(m.reason.empty()) << a.analysis;
  }
}

}  // namespace
}  // namespace lexsource
