// The closed classes against the grammar: each rule finds the analyser's
// kind of fault, and a lexicon that keeps the grammar lists none.
#include "tools/lexicon/closed_class.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/lexicon/tag_mapping.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;
using lexsource::WordRow;

// Builds one word row from plain text; a short tag such as "Dpet" is read by Tag19::FromText and
// comes out padded with '-' to 19 characters, as the listing test below shows
// ("Dpet---------------").
WordRow Row(const char* form, const char* lemma, const char* tag, unsigned flags = 0) {
  return {form, lemma, Tag19::FromText(tag), flags};
}

// A lexicon that keeps every rule: the prepositions with all their cases,
// the clitics of "on" and "sebe" with all their readings, the auxiliary's
// forms and an adjective with both definiteness forms.
std::vector<WordRow> Sound() {
  // Rows by hand: prepositions with only the cases they govern, "in" and "do" uninflected, "lep"
  // in both definiteness forms and the clitic and stressed forms of "sebe".
  std::vector<WordRow> rows = {
      Row("v", "v (t)", "Dpet"),
      Row("v", "v (m)", "Dpem"),
      Row("pri", "pri (m)", "Dpem"),
      Row("z", "z (r)", "Dper-z"),
      Row("s", "z (o)", "Dpeo-s"),
      Row("in", "in", "Vpe"),
      Row("do", "do", "Le"),
      Row("lep", "lep", "Pkomein"),
      Row("lepi", "lep", "Pkomeid"),
      Row("lep", "lep", "Pkometn-n"),
      Row("lepi", "lep", "Pkometd-n"),
      Row("se", "sebe", "Zp---r--k-s"),
      Row("se", "sebe", "Zp---t--k-s"),
      Row("si", "sebe", "Zp---d--k-s"),
      Row("sebi", "sebe", "Zp---m--n-s------e"),
      Row("sebi", "sebe", "Zp---d--n-s------e"),
      Row("sebe", "sebe", "Zp---r--n-s------e"),
      Row("sebe", "sebe", "Zp---t--n-s------e"),
      Row("seboj", "sebe", "Zp---o--n-s------e"),
  };
  // Masculine and neuter clitics of "on": genitive and accusative "ga" and dative "mu"; for g "m"
  // and c "r" the tag is "Zotmer--k-s".
  for (const char* g : {"m", "s"}) {
    for (const char* c : {"r", "t"}) rows.push_back(Row("ga", "on", (std::string("Zot") + g + "e" + c + "--k-s").c_str()));
    rows.push_back(Row("mu", "on", (std::string("Zot") + g + "ed--k-s").c_str()));
  }
  // Feminine singular and all dual and plural clitics of "on"; the tags of every gender carry '-'
  // at position 3.
  for (const char* t : {"Zotzer--k-s", "Zotzet--k-s", "Zotzed--k-s", "Zot-dr--k-s", "Zot-dt--k-s",
                        "Zot-dd--k-s", "Zot-mr--k-s", "Zot-mt--k-s", "Zot-md--k-s"}) {
    const std::string tag = t;
    // The form follows from the tag: position 4 holds the number and position 5 the case, so
    // "Zot-dd--k-s" gives "jima", "Zot-dt--k-s" gives "ju" and "Zot-mr--k-s" gives "jih".
    const char* form = tag == "Zotzer--k-s"   ? "je"
                       : tag == "Zotzet--k-s" ? "jo"
                       : tag == "Zotzed--k-s" ? "ji"
                       : tag[4] == 'd'        ? (tag[5] == 'd' ? "jima" : "ju")
                                              : (tag[5] == 'd' ? "jim" : "jih");
    rows.push_back(Row(form, "on", t));
  }
  // Present forms of the auxiliary as form and person-number pair; "sta" appears twice, for the
  // second and third person dual.
  const char* aux[][2] = {{"sem", "pe"},  {"si", "de"},   {"je", "te"},  {"sva", "pd"},
                          {"sta", "dd"},  {"sta", "td"},  {"smo", "pm"}, {"ste", "dm"},
                          {"so", "tm"}};
  for (const auto& a : aux) {
    rows.push_back(Row(a[0], "biti (v)", (std::string("Gvps") + a[1] + "--n-----n").c_str()));
    // Negated present: "je" becomes "ni", every other form takes the prefix, so "sem" gives
    // "nisem" with 'd' in place of 'n' in the tag.
    const std::string negated = std::string(a[0]) == "je" ? "ni" : "ni" + std::string(a[0]);
    rows.push_back(
        Row(negated.c_str(), "biti (v)", (std::string("Gvps") + a[1] + "--d-----n").c_str()));
  }
  // Future forms of the auxiliary, tagged "Gvpp" in place of the present's "Gvps".
  const char* future[][2] = {{"bom", "pe"},   {"boš", "de"},   {"bo", "te"},    {"bova", "pd"},
                             {"bosta", "dd"}, {"bosta", "td"}, {"bomo", "pm"}, {"boste", "dm"},
                             {"bodo", "tm"}};
  for (const auto& a : future)
    rows.push_back(Row(a[0], "biti (v)", (std::string("Gvpp") + a[1] + "--n-----n").c_str()));
  return rows;
}

// Merges the rows with no hand data into a lexicon, using a report that is thrown away, and
// returns what the closed-class check finds in it.
std::vector<ClosedClassFault> Faults(const std::vector<WordRow>& rows) {
  CompileReport report;
  return ClosedClassFaults(MergeLexicon(rows, HandData{}, report));
}

// Each fault of the sound lexicon fails the test on its own, so the message names every one.
TEST(ClosedClassTest, ALexiconThatKeepsTheGrammarHasNoFault) {
  for (const ClosedClassFault& f : Faults(Sound()))
    ADD_FAILURE() << f.lemma << " " << f.form << " " << f.tag.text() << ": " << f.rule;
}

// Each case adds one faulty row to the sound lexicon; exactly one fault must come back, on that
// row's form and tag, and its rule must contain the given text, which may be only the start of the
// rule.
TEST(ClosedClassTest, EachRuleFindsTheAnalysersKindOfFault) {
  struct Case {
    WordRow added;
    const char* rule;
  };
  const Case cases[] = {
      {Row("v", "v (r)", "Dper"), "a case the preposition does not govern"},
      {Row("pri", "pri (d)", "Dped"), "a case the preposition does not govern"},
      {Row("s", "z (t)", "Dpet-s"), "a case the preposition does not govern"},
      {Row("mimogrede", "mimogrede (r)", "Dper"), "a preposition the grammar's table does not know"},
      {Row("ga", "on", "Zot-er--k-s"), "the gender of the form"},
      {Row("jih", "on", "Zotmmr--k-s"), "a gender on a form of every gender"},
      {Row("ga", "on", "Zotmed--k-s"), "a case the form does not have"},
      {Row("se", "sebe", "Zp---m--k-s"), "a case the form does not have"},
      {Row("sebe", "sebe", "Zp---o--n-s------e"), "a case the form does not have"},
      {Row("njo", "on", "Zotzet--k-s"), "a clitic the grammar does not have"},
      {Row("lepi", "lep", "Pkomein", lexsource::kFlagAlternative),
       "the definite form given as the indefinite one"},
      {Row("sem", "biti (v)", "Gvpste--n-----n"), "the person, number, tense or negation"},
      {Row("bojta", "biti (v)", "Gvpptd--n-----n"), "a finite form of \"biti\" the grammar"},
      {Row("in", "in", "Vpe--d--m"), "a letter an uninflected word cannot have"},
  };
  for (const Case& c : cases) {
    std::vector<WordRow> rows = Sound();
    rows.push_back(c.added);
    const std::vector<ClosedClassFault> found = Faults(rows);
    ASSERT_EQ(found.size(), 1u) << c.added.form << " " << c.added.tag.text();
    EXPECT_EQ(found[0].form, c.added.form);
    EXPECT_EQ(found[0].tag, c.added.tag);
    EXPECT_NE(found[0].rule.find(c.rule), std::string::npos) << found[0].rule;
  }
}

// Readings taken out of the sound lexicon come back as faults in a fixed order; a preposition case
// with no row at all is listed with an empty form, hence the two spaces in "v (m)  Dpem".
TEST(ClosedClassTest, MissingReadingsAreListedApart) {
  std::vector<WordRow> rows = Sound();
  // "v" without its locative, "ga" without its masculine genitive, "ju"
  // without its genitive, no "bodo".
  std::erase_if(rows, [](const WordRow& r) {
    const std::string t = r.tag.text();
    return (r.lemma == "v (m)") || (r.form == "ga" && t.starts_with("Zotmer")) ||
           (r.form == "ju" && t.starts_with("Zot-dr")) || r.form == "bodo";
  });
  std::vector<std::string> found;
  for (const ClosedClassFault& f : Faults(rows)) found.push_back(f.lemma + " " + f.form + " " + f.tag.text());
  const std::vector<std::string> expected = {
      "on ga Zotmer--k----------",
      "on ju Zot-dr--k----------",
      "biti (v) bodo Gvpptm--n----------",
      "v (m)  Dpem---------------",
  };
  EXPECT_EQ(found, expected);
  // They are notes of the compile, not problems that fail it.
  CompileReport report;
  std::vector<std::string> notes;
  // CheckClosedClasses gives back no problems here, yet it writes one note for each of the four
  // missing readings.
  EXPECT_TRUE(CheckClosedClasses(MergeLexicon(rows, HandData{}, report), &notes).empty());
  EXPECT_EQ(notes.size(), 4u);
}

// The listing writes class letter, lemma, form and padded tag separated by tabs, appends the rule
// only for a faulty row, and leaves out open-class words such as the noun "hiša".
TEST(ClosedClassTest, TheListingShowsEveryClosedClassFormAndMarksTheFaulty) {
  std::vector<WordRow> rows = Sound();
  rows.push_back(Row("v", "v (r)", "Dper"));
  rows.push_back(Row("hiša", "hiša", "Sozei---e"));
  CompileReport report;
  std::ostringstream out;
  WriteClosedClassListing(out, MergeLexicon(rows, HandData{}, report));
  const std::string text = out.str();
  EXPECT_NE(text.find("D\tv (t)\tv\tDpet---------------\n"), std::string::npos);
  EXPECT_NE(text.find("D\tv (r)\tv\tDper---------------\ta case the preposition does not govern\n"),
            std::string::npos);
  EXPECT_NE(text.find("Z\ton\tga\tZotmer--k-s--------\n"), std::string::npos);
  EXPECT_NE(text.find("G\tbiti (v)\tsem\t"), std::string::npos);
  EXPECT_EQ(text.find("hiša"), std::string::npos);
}

}  // namespace
}  // namespace lexcompile

namespace lexcompile {
namespace {

TEST(ClosedClassTest, RowsNoOneReviewsLoseTheDefiniteFormGivenAsIndefinite) {
  std::vector<WordRow> rows = {
      Row("pismen", "pismen", "Pkomein"),   Row("pismeni", "pismen", "Pkomein"),
      Row("pismeni", "pismen", "Pkomeid"),  Row("pismen", "pismen", "Pkometn-n"),
      Row("mali", "mali", "Pvomeid"),       Row("mali", "mali", "Pvomein"),
  };
  // Of the six rows exactly one is dropped: the "pismeni" row tagged indefinite. The "mali" rows,
  // whose lemma has no other indefinite form, are both kept.
  EXPECT_EQ(DropDefiniteGivenAsIndefinite(rows), 1u);
  ASSERT_EQ(rows.size(), 5u);
  // Position 6 of the tag holds the definiteness letter, 'n' for indefinite and 'd' for definite.
  for (const WordRow& w : rows) EXPECT_FALSE(w.form == "pismeni" && w.tag.at(6) == 'n');
}

}  // namespace
}  // namespace lexcompile
