// The spelling dictionary as a word source: the affix-file reader (classes,
// strip, append and condition, cross products, stems that need an affix,
// the ISO 8859-2 text) and the tags learnt for its words from the words
// both sources know.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tools/lexicon/spelling_dictionary.h"
#include "tools/lexicon/spelling_learner.h"
#include "tools/lexicon/tag_mapping.h"
#include "tools/lexicon/utf8_text.h"

namespace lexsource {
namespace {

std::set<std::string> Forms(const SpellingGroup& g) {
  std::set<std::string> out;
  for (const auto& f : g.forms) out.insert(EncodeUtf8(f.form));
  return out;
}

// "č" is 0xE8 and "š" 0xB9 in ISO 8859-2.
const std::string kAffixes =
    "SET ISO8859-2\n"
    "NEEDAFFIX !\n"
    "FORBIDDENWORD *\n"
    "# a comment\n"
    "PFX B Y 1\n"
    "PFX B 0 po .\n"
    "SFX M Y 3\n"
    "SFX M 0 a [^aeiou]\n"
    "SFX M 0 om [^aeiou\xE8]\n"
    "SFX M 0 em [\xE8]\n"
    "SFX Z N 2\n"
    "SFX Z a e a\n"
    "SFX Z a 0 a\n";

TEST(SpellingDictionaryTest, ReadsClassesAndStemsInTheNamedEncoding) {
  const SpellingData d = ReadSpellingData(kAffixes, "4\nkonj/M\nklju\xE8/M\nmiza/Z\nbe\xB9/*\n");
  EXPECT_EQ(d.encoding, "ISO8859-2");
  ASSERT_EQ(d.classes.size(), 3u);
  EXPECT_FALSE(d.classes.at(U'B').suffix);
  EXPECT_TRUE(d.classes.at(U'M').cross);
  EXPECT_FALSE(d.classes.at(U'Z').cross);
  ASSERT_EQ(d.classes.at(U'Z').rules.size(), 2u);
  EXPECT_EQ(d.classes.at(U'Z').rules[1].append, U"");  // "0" is nothing
  ASSERT_EQ(d.stems.size(), 3u);  // the forbidden stem is left out
  EXPECT_EQ(d.stems[1].word, U"klju\u010D");
  EXPECT_EQ(Latin2ToCodePoint(0xE8), U'\u010D');
  EXPECT_EQ(Latin2ToCodePoint(0xB9), U'\u0161');
  EXPECT_EQ(Latin2ToCodePoint(0xBE), U'\u017E');
  EXPECT_EQ(Latin2ToCodePoint(0x41), U'A');
}

TEST(SpellingDictionaryTest, ExpandsSuffixesByConditionAndPrefixesByCrossProduct) {
  const SpellingData d =
      ReadSpellingData(kAffixes, "konj/MB\nklju\xE8/M\nmiza/Z\nvoda/ZB\ndom/M!\n");
  auto groups = ExpandStem(d, d.stems[0]);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(Forms(groups[0]), (std::set<std::string>{"konj", "konja", "konjom"}));
  EXPECT_EQ(groups[0].suffix_flags, U"M");
  EXPECT_EQ(groups[1].base, U"pokonj");
  EXPECT_EQ(groups[1].prefix, U'B');
  EXPECT_EQ(Forms(groups[1]), (std::set<std::string>{"pokonj", "pokonja", "pokonjom"}));

  groups = ExpandStem(d, d.stems[1]);  // "č" takes "-em", not "-om"
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(Forms(groups[0]), (std::set<std::string>{"ključ", "ključa", "ključem"}));

  groups = ExpandStem(d, d.stems[2]);  // strip "a"
  EXPECT_EQ(Forms(groups[0]), (std::set<std::string>{"miza", "mize", "miz"}));

  groups = ExpandStem(d, d.stems[3]);  // Z does not cross: the prefix alone
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(Forms(groups[1]), (std::set<std::string>{"povoda"}));

  groups = ExpandStem(d, d.stems[4]);  // needs an affix: no bare "dom"
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_FALSE(groups[0].base_is_word);
  EXPECT_EQ(Forms(groups[0]), (std::set<std::string>{"doma", "domom"}));
}

TEST(SpellingDictionaryTest, ReadsLongAndNumberedFlagsAndUtf8) {
  const SpellingData l =
      ReadSpellingData("SET UTF-8\nFLAG long\nSFX Aa Y 1\nSFX Aa 0 a .\n", "noč/Aa\n");
  ASSERT_EQ(l.stems.size(), 1u);
  EXPECT_EQ(l.stems[0].word, U"no\u010D");
  EXPECT_EQ(Forms(ExpandStem(l, l.stems[0])[0]), (std::set<std::string>{"noč", "noča"}));
  const SpellingData n =
      ReadSpellingData("FLAG num\nSFX 12 Y 1\nSFX 12 0 s .\nSFX 7 Y 1\nSFX 7 0 x .\n", "a/7,12\n");
  EXPECT_EQ(Forms(ExpandStem(n, n.stems[0])[0]), (std::set<std::string>{"a", "as", "ax"}));
}

TEST(SpellingDictionaryTest, RefusesWhatTheFormatDoesNotAllow) {
  const char* bad[] = {
      "SFX A Y 1\nSFX A 0 a [ab\n",    // open bracket
      "SFX A 0 a .\n",                 // a rule without its class line
      "SFX A Y 1\nSFX A 0\n",          // too few fields
      "SET KOI8-R\n",                  // an encoding not read
      "FLAG long\nSFX A Y 1\n",        // a long flag of one letter
      "SFX A Y 1\nPFX A 0 a .\n",      // one flag for a prefix and a suffix
      "SFX A Y 99999999999\n",         // a count past any file
  };
  for (const char* aff : bad) {
    EXPECT_THROW(ReadSpellingData(aff, ""), SpellingError) << aff;
  }
  EXPECT_THROW(ReadSpellingData("FLAG num\n", "a/x\n"), SpellingError);
}

}  // namespace
}  // namespace lexsource

namespace lexcompile {
namespace {

using lexsource::Tag19;
using lexsource::WordRow;

// Analyser rows of a masculine noun declined like "konj" (four cases).
void AddNoun(std::vector<WordRow>& rows, const std::string& lemma) {
  rows.push_back({lemma, lemma, Tag19::FromText("Somei---e"), 0});
  rows.push_back({lemma + "a", lemma, Tag19::FromText("Somer---e"), 0});
  rows.push_back({lemma + "u", lemma, Tag19::FromText("Somed---e"), 0});
  rows.push_back({lemma + "om", lemma, Tag19::FromText("Someo---e"), 0});
}

std::set<std::string> RowsOf(const std::vector<WordRow>& rows, const std::string& lemma) {
  std::set<std::string> out;
  for (const WordRow& w : rows) {
    if (w.lemma == lemma) out.insert(w.form + " " + w.tag.text() + " " + lexsource::FlagText(w.flags));
  }
  return out;
}

TEST(SpellingLearnerTest, GivesAnUnknownStemTheParadigmItsClassShowsAndAddsNothingKnown) {
  const std::string aff = "SFX M Y 3\nSFX M 0 a .\nSFX M 0 u .\nSFX M 0 om .\n";
  // Three known nouns teach the class; "gumb" is new; the analyser's
  // "konj" keeps its own rows.
  const lexsource::SpellingData d =
      lexsource::ReadSpellingData(aff, "konj/M\nstol/M\nplot/M\ngumb/M\n");
  std::vector<WordRow> analyser;
  for (const char* n : {"konj", "stol", "plot"}) AddNoun(analyser, n);
  SpellingStatistics stats;
  const std::vector<WordRow> rows = LearnSpellingRows(analyser, d, {}, {}, stats);
  EXPECT_EQ(RowsOf(rows, "gumb"),
            (std::set<std::string>{"gumb Somei---e---------- spelling",
                                   "gumba Somer---e---------- spelling",
                                   "gumbu Somed---e---------- spelling",
                                   "gumbom Someo---e---------- spelling"}));
  EXPECT_TRUE(RowsOf(rows, "konj").empty());
  EXPECT_EQ(stats.examples, 3u);
  EXPECT_EQ(stats.lemmas_learnt, 1u);
}

TEST(SpellingLearnerTest, LeavesAnAmbiguousClassToTheEndingGuesserAndFlagsIt) {
  // Two nouns and two adjectives of one class: no outcome holds the pool.
  const std::string aff = "SFX M Y 1\nSFX M 0 a .\n";
  const lexsource::SpellingData d =
      lexsource::ReadSpellingData(aff, "konj/M\nstol/M\nbel/M\nmil/M\ngumb/M\n");
  std::vector<WordRow> analyser;
  AddNoun(analyser, "konj");
  AddNoun(analyser, "stol");
  for (const char* a : {"bel", "mil"}) {
    analyser.push_back({a, a, Tag19::FromText("Pkomein"), 0});
    analyser.push_back({std::string(a) + "a", a, Tag19::FromText("Pkozei"), 0});
  }
  EndingRow row;
  row.ending = "ba";
  row.lemma_ending = "ba";
  row.tag = "Sozei---e---------x";
  SpellingStatistics stats;
  SpellingOptions options;
  options.min_examples = 4;
  const std::vector<WordRow> rows = LearnSpellingRows(analyser, d, {row}, options, stats);
  EXPECT_EQ(stats.groups_ambiguous, 1u);
  EXPECT_EQ(RowsOf(rows, "gumba"),
            (std::set<std::string>{"gumba Sozei---e---------- guessed"}));
  EXPECT_EQ(stats.forms_unread, 1u);  // "gumb": no ending row fits
}

// A genitive plural of no ending puts an e into a stem ending in two
// consonants: the pools learn "igl", the dictionary makes "igel" (as a
// word of its own), which is then the noun's form, not the guesser's.
TEST(SpellingLearnerTest, AGenitivePluralTakesTheFormWithAnEPutIn) {
  // The class makes no genitive plural, as the dictionary's do not.
  const std::string aff = "SFX Z Y 2\nSFX Z a e a\nSFX Z a i a\n";
  const lexsource::SpellingData d =
      lexsource::ReadSpellingData(aff, "miza/Z\nroka/Z\nnoga/Z\nigla/Z\nigel\nvrba/Z\nvreb\n");
  std::vector<WordRow> analyser;
  for (const std::string n : {"miza", "roka", "noga"}) {
    const std::string stem = n.substr(0, n.size() - 1);
    analyser.push_back({n, n, Tag19::FromText("Sozei---e"), 0});
    analyser.push_back({stem + "e", n, Tag19::FromText("Sozer---e"), 0});
    analyser.push_back({stem + "i", n, Tag19::FromText("Sozed---e"), 0});
    analyser.push_back({stem, n, Tag19::FromText("Sozmr---m"), 0});
  }
  SpellingStatistics stats;
  const std::vector<WordRow> rows = LearnSpellingRows(analyser, d, {}, {}, stats);
  EXPECT_EQ(RowsOf(rows, "igla"), (std::set<std::string>{"igla Sozei---e---------- spelling",
                                                         "igle Sozer---e---------- spelling",
                                                         "igli Sozed---e---------- spelling",
                                                         "igel Sozmr---m---------- spelling"}));
  // A stem whose r is its vowel takes no e ("vrba" vrb, not "vreb").
  EXPECT_EQ(RowsOf(rows, "vrba"), (std::set<std::string>{"vrba Sozei---e---------- spelling",
                                                         "vrbe Sozer---e---------- spelling",
                                                         "vrbi Sozed---e---------- spelling"}));
}

// A verb in -či or -sti makes its present and l-participles of a stem the
// infinitive does not show ("strižem" strigel, "pletem" pletla): the
// dictionary lists them as stems of their own, and they join the verb
// (which the pools may not have made at all), not lemmas of the guesser.
TEST(SpellingLearnerTest, AVerbInCiOrStiTakesTheParticiplesOfItsPresentsStem) {
  const std::string aff = "SET UTF-8\nSFX Z Y 1\nSFX Z či žem či\nSFX T Y 1\nSFX T sti tem sti\n";
  const lexsource::SpellingData d = lexsource::ReadSpellingData(
      aff, "leči/Z\nstreči/Z\nseči/Z\nstriči/Z\nstrigel\nstrigla\ncvesti/T\nmesti/T\nsplesti/T\n"
           "plesti/T\npletel\npletla\npletli\n");
  std::vector<WordRow> analyser;
  auto verb = [&](const std::string& lemma, const std::string& first_person) {
    analyser.push_back({lemma, lemma, Tag19::FromText("Gpn-----------n"), 0});
    analyser.push_back({first_person, lemma, Tag19::FromText("Gppspe--n-----n"), 0});
  };
  verb("leči", "ležem");
  verb("streči", "strežem");
  verb("seči", "sežem");
  verb("cvesti", "cvetem");
  verb("mesti", "metem");
  verb("splesti", "spletem");
  // The tags of the participles: another verb's.
  analyser.push_back({"tekel", "teči", Tag19::FromText("Gpdr-emt------n"), 0});
  analyser.push_back({"tekla", "teči", Tag19::FromText("Gpdr-ezt------n"), 0});
  analyser.push_back({"tekli", "teči", Tag19::FromText("Gpdr-mmt------n"), 0});
  SpellingStatistics stats;
  // The guesser reads "-el" as the participle of a verb in -eti.
  EndingRow guess;
  guess.ending = "el";
  guess.lemma_ending = "eti";
  guess.tag = "Gpdr-emt------n---x";
  const std::vector<WordRow> rows = LearnSpellingRows(analyser, d, {guess}, {}, stats);
  EXPECT_EQ(RowsOf(rows, "striči"), (std::set<std::string>{"striči Gpn-----------n---- spelling",
                                                           "strižem Gppspe--n-----n---- spelling",
                                                           "strigel Gpdr-emt------n---- spelling",
                                                           "strigla Gpdr-ezt------n---- spelling",
                                                           "strigla Gpdr-dmt------n---- spelling",
                                                           "strigla Gpdr-mst------n---- spelling"}));
  EXPECT_EQ(RowsOf(rows, "plesti"), (std::set<std::string>{"plesti Gpn-----------n---- spelling",
                                                           "pletem Gppspe--n-----n---- spelling",
                                                           "pletel Gpdr-emt------n---- spelling",
                                                           "pletla Gpdr-ezt------n---- spelling",
                                                           "pletla Gpdr-dmt------n---- spelling",
                                                           "pletla Gpdr-mst------n---- spelling",
                                                           "pletli Gpdr-dzt------n---- spelling",
                                                           "pletli Gpdr-dst------n---- spelling",
                                                           "pletli Gpdr-mmt------n---- spelling"}));
  // No lemma of the guesser's ("strigeti").
  EXPECT_TRUE(RowsOf(rows, "strigeti").empty());
  EXPECT_EQ(stats.rows_present_stem, 15u);
}

TEST(SpellingLearnerTest, AVerbsAspectComesFromItsPrefixAndTheVerbBehindIt) {
  // Imperfective verbs and their prefixed perfectives share one class, so
  // the class votes imperfective; "nadadati" is "na" + the imperfective
  // "dadati", as the perfectives are.
  const std::string aff = "SFX V Y 1\nSFX V ti l ti\n";
  std::string dic;
  std::vector<WordRow> analyser;
  auto verb = [&](const std::string& lemma, char aspect) {
    const std::string a(1, aspect);
    analyser.push_back({lemma, lemma, Tag19::FromText("Gpn-----------" + a), 0});
    analyser.push_back({lemma.substr(0, lemma.size() - 2) + "l", lemma,
                        Tag19::FromText("Gpdr-emt------" + a), 0});
    dic += lemma + "/V\n";
  };
  for (const char* v : {"kakati", "lalati", "mamati", "dadati"}) verb(v, 'n');
  for (const char* v : {"nakakati", "nalalati", "namamati"}) verb(v, 'd');
  dic += "nadadati/V\n";
  const lexsource::SpellingData d = lexsource::ReadSpellingData(aff, dic);
  for (bool from_lemma : {true, false}) {
    SpellingOptions options;
    options.aspect_from_lemma = from_lemma;
    options.aspect_min_examples = 3;
    SpellingStatistics stats;
    const std::vector<WordRow> rows = LearnSpellingRows(analyser, d, {}, options, stats);
    const std::string a = from_lemma ? "d" : "n";
    EXPECT_EQ(RowsOf(rows, "nadadati"),
              (std::set<std::string>{"nadadati Gpn-----------" + a + "---- spelling",
                                     "nadadal Gpdr-emt------" + a + "---- spelling"}))
        << from_lemma;
  }
}

TEST(SpellingLearnerTest, AVerbsStemListedApartJoinsNoEntryOfItsOwn) {
  // "dadal/A" pools with the adjectives "zal", "mal", "cal"; its forms are
  // the new verb "dadati"'s participles, so it is a stem of that verb.
  const std::string aff = "SFX V Y 2\nSFX V ti l ti\nSFX V ti la ti\nSFX A Y 1\nSFX A 0 a .\n";
  std::string dic = "dadati/V\ndadal/A\nvesal/A\n";
  std::vector<WordRow> analyser;
  for (const char* v : {"kakati", "lalati", "mamati"}) {
    const std::string lemma(v), stem = lemma.substr(0, lemma.size() - 2);
    analyser.push_back({lemma, lemma, Tag19::FromText("Gpn-----------n"), 0});
    analyser.push_back({stem + "l", lemma, Tag19::FromText("Gpdr-emt------n"), 0});
    analyser.push_back({stem + "la", lemma, Tag19::FromText("Gpdr-ezt------n"), 0});
    dic += lemma + "/V\n";
  }
  for (const char* a : {"zal", "mal", "cal"}) {
    analyser.push_back({a, a, Tag19::FromText("Pkomein"), 0});
    analyser.push_back({std::string(a) + "a", a, Tag19::FromText("Pkozei"), 0});
    dic += std::string(a) + "/A\n";
  }
  const lexsource::SpellingData d = lexsource::ReadSpellingData(aff, dic);
  SpellingStatistics stats;
  const std::vector<WordRow> rows = LearnSpellingRows(analyser, d, {}, {}, stats);
  EXPECT_EQ(RowsOf(rows, "dadati"),
            (std::set<std::string>{"dadati Gpn-----------n---- spelling",
                                   "dadal Gpdr-emt------n---- spelling",
                                   "dadala Gpdr-ezt------n---- spelling"}));
  EXPECT_TRUE(RowsOf(rows, "dadal").empty());
  EXPECT_EQ(stats.entries_split_stems, 1u);
  // An adjective with forms of its own stays.
  EXPECT_EQ(RowsOf(rows, "vesal"),
            (std::set<std::string>{"vesal Pkomein------------ spelling",
                                   "vesala Pkozei------------- spelling"}));
}

TEST(SpellingLearnerTest, APresentStemListedApartJoinsItsInfinitive) {
  // The "-pem" presents of the dictionary ("kopem") are "-pati" verbs, so the
  // new "tepem" pools as a present of "tepati", a word of the dictionary. The
  // analyser's "-epem" presents are of "-epsti" verbs, and "tepsti" is an
  // infinitive of the dictionary (it makes its supine): "tepem" joins it.
  const std::string aff =
      "SFX T Y 1\nSFX T ti t ti\nSFX E Y 2\nSFX E em e em\nSFX E em emo em\n";
  std::string dic = "tepsti/T\ntepem/E\ntepati\n";
  std::vector<WordRow> analyser;
  auto verb = [&](const std::string& stem, const std::string& lemma, bool listed) {
    analyser.push_back({lemma, lemma, Tag19::FromText("Gpn-----------n"), 0});
    analyser.push_back({stem + "em", lemma, Tag19::FromText("Gppspe--n-----n"), 0});
    analyser.push_back({stem + "e", lemma, Tag19::FromText("Gppste--n-----n"), 0});
    analyser.push_back({stem + "emo", lemma, Tag19::FromText("Gppspm--n-----n"), 0});
    if (listed) dic += stem + "em/E\n";
  };
  for (const char* s : {"kop", "top", "sop"}) verb(s, std::string(s) + "ati", true);
  for (const char* s : {"cep", "zep", "lep"}) verb(s, std::string(s) + "sti", false);
  const lexsource::SpellingData d = lexsource::ReadSpellingData(aff, dic);
  for (bool pair : {true, false}) {
    SpellingOptions options;
    options.pair_verb_stems = pair;
    SpellingStatistics stats;
    const std::vector<WordRow> rows = LearnSpellingRows(analyser, d, {}, options, stats);
    const std::set<std::string> present{"tepem Gppspe--n-----n---- spelling",
                                        "tepe Gppste--n-----n---- spelling",
                                        "tepemo Gppspm--n-----n---- spelling"};
    if (pair) {
      EXPECT_EQ(RowsOf(rows, "tepsti"), present);
      EXPECT_TRUE(RowsOf(rows, "tepati").empty());
      EXPECT_EQ(stats.groups_paired, 1u);
    } else {
      std::set<std::string> wrong = present;
      wrong.insert("tepati Gpn-----------n---- spelling");
      EXPECT_EQ(RowsOf(rows, "tepati"), wrong);
    }
  }
}

TEST(SpellingLearnerTest, ASuperlativeStemJoinsItsPositive) {
  // The dictionary lists "najlepši" apart from "lep"; the analyser files
  // both under "lep". The new "najmilši" joins the new "mil".
  const std::string aff = "SET UTF-8\nSFX A Y 1\nSFX A 0 a .\nSFX S Y 1\nSFX S i a i\n";
  std::string dic = "mil/A\nnajmilši/S\n";
  std::vector<WordRow> analyser;
  for (const std::string a : {"lep", "sit", "gip"}) {
    analyser.push_back({a, a, Tag19::FromText("Pkomein"), 0});
    analyser.push_back({a + "a", a, Tag19::FromText("Pkozei"), 0});
    analyser.push_back({"naj" + a + "ši", a, Tag19::FromText("Pksmeid"), 0});
    analyser.push_back({"naj" + a + "ša", a, Tag19::FromText("Pkszei"), 0});
    dic += a + "/A\nnaj" + a + "ši/S\n";
  }
  const lexsource::SpellingData d = lexsource::ReadSpellingData(aff, dic);
  SpellingStatistics stats;
  const std::vector<WordRow> rows = LearnSpellingRows(analyser, d, {}, {}, stats);
  EXPECT_EQ(RowsOf(rows, "mil"),
            (std::set<std::string>{"mil Pkomein------------ spelling",
                                   "mila Pkozei------------- spelling",
                                   "najmilši Pksmeid------------ spelling",
                                   "najmilša Pkszei------------- spelling"}));
  EXPECT_TRUE(RowsOf(rows, "najmilši").empty());
  EXPECT_EQ(stats.lemmas_learnt, 1u);
}

TEST(SpellingLearnerTest, HeldOutMeasureScoresTheTenthItNeverLearntFrom) {
  const std::string aff = "SFX M Y 3\nSFX M 0 a .\nSFX M 0 u .\nSFX M 0 om .\n";
  std::string dic;
  std::vector<WordRow> analyser;
  for (int i = 0; i < 60; ++i) {
    std::string stem = "s";
    for (int k = i; k > 0; k /= 5) stem += static_cast<char>('b' + k % 5);
    stem += "t";
    dic += stem + "/M\n";
    AddNoun(analyser, stem);
  }
  const lexsource::SpellingData d = lexsource::ReadSpellingData(aff, dic);
  SpellingStatistics stats;
  EvaluateHeldOut(analyser, d, {}, stats);
  ASSERT_EQ(stats.held_out.count('S'), 1u);
  const HeldOutCounts& c = stats.held_out.at('S');
  EXPECT_GT(c.lemmas, 0u);
  EXPECT_LT(c.lemmas, 20u);
  EXPECT_EQ(c.rows, 4 * c.lemmas);
  EXPECT_EQ(c.rows_found, c.rows);
  EXPECT_EQ(c.rows_right, c.rows_predicted);
  EXPECT_EQ(c.lemmas_exact, c.lemmas);
}

}  // namespace
}  // namespace lexcompile
