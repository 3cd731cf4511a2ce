// The whole mapping stage on small analysis lists: merging, the preferred
// form among alternatives, contraction rows, what is dropped and what is
// reported.
#include "tools/lexicon/lexicon_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/lexicon/tag_mapping.h"

namespace lexsource {
namespace {

// Renders each word row as "form lemma tag flags". The tests show FlagText giving "-" for no flags
// and "alt" for an alternative form.
std::vector<std::string> Rows(const LexiconSource& s) {
  std::vector<std::string> rows;
  for (const WordRow& w : s.words()) {
    rows.push_back(w.form + " " + w.lemma + " " + w.tag.text() + " " + FlagText(w.flags));
  }
  return rows;
}

// Rebuilds every row on each call, which is cheap for the few rows in these tests.
bool HasRow(const LexiconSource& s, const std::string& row) {
  const auto rows = Rows(s);
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

TEST(LexiconSourceTest, MergesEqualRowsAndCountsTheInput) {
  LexiconSource s;
  // A two-aspect verb comes twice; the same pair handed in twice is one.
  s.Add("financiram", "financirati<vblex><perf><tv><pres><p1><sg>");
  // Two of these calls differ only in aspect and must merge into one row. The third repeats the
  // second exactly.
  s.Add("financiram", "financirati<vblex><imperf><tv><pres><p1><sg>");
  s.Add("financiram", "financirati<vblex><imperf><tv><pres><p1><sg>");
  s.Add("kot", "kot<n><mi><sg><nom>");
  s.Add("kot", "kot<cnjsub>");
  // Build must run after all Add calls. Rows and statistics are read only after it.
  s.Build();
  // The whole list is compared, so the order in which Build puts the rows is tested too.
  EXPECT_EQ(Rows(s), (std::vector<std::string>{
                         "financiram financirati Gppspe--n-----v---- -",
                         "kot kot Somei---e---------- -",
                         "kot kot Vde---------------- -",
                     }));
  const SourceStatistics& st = s.statistics();
  // The worked numbers: 5 analyses are read, and the repeated pair leaves 4. There are 2 forms
  // (financiram, kot) and 2 lemmas. All 4 are mapped, and the two aspects give one tag, so 1 is
  // merged. Three rows are left, with 3 distinct tags.
  EXPECT_EQ(st.analyses_read, 5u);
  EXPECT_EQ(st.analyses, 4u);
  EXPECT_EQ(st.forms, 2u);
  EXPECT_EQ(st.lemmas, 2u);
  EXPECT_EQ(st.mapped, 4u);
  EXPECT_EQ(st.merged, 1u);
  // The counts are keyed by the first letter of the tag: one G row and one S row.
  EXPECT_EQ(st.rows_by_category.at('G'), 1u);
  EXPECT_EQ(st.rows_by_category.at('S'), 1u);
  EXPECT_EQ(st.distinct_tags, 3u);
}

TEST(LexiconSourceTest, PutsThePreferredFormFirstAndFlagsTheOthers) {
  LexiconSource s;
  // "en" begins most forms of its lemma; "eden" is the alternative.
  for (const char* a : {"en<num><ma><sg><nom>", "en<num><mi><sg><nom>"}) {
    s.Add("eden", a);
    s.Add("en", a);
  }
  s.Add("ena", "en<num><f><sg><nom>");
  s.Add("enega", "en<num><ma><sg><gen>");
  // Equal counts: the form sharing more of the lemma wins over a misspelling.
  s.Add("Anðelković", "Anđelković<np><cog><ma><sg><nom>");
  // Each spelling of the surname is added once, so the counts are equal.
  s.Add("Anđelković", "Anđelković<np><cog><ma><sg><nom>");
  s.Build();
  const std::vector<std::string> rows = Rows(s);
  // Returns a row's index, so EXPECT_LT on two indexes checks which row comes first.
  const auto at = [&](const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) - rows.begin();
  };
  // The numeral lemma carries its value as "en'1".
  EXPECT_LT(at("en en'1 Kgmeib------------- -"), at("eden en'1 Kgmeib------------- alt"));
  EXPECT_LT(at("Anđelković Anđelković Smmei---e---------- -"),
            at("Anðelković Anđelković Smmei---e---------- alt"));
  EXPECT_TRUE(HasRow(s, "ena en'1 Kgzeib------------- -"));
  // The two alternatives are "eden" and the misspelt surname.
  EXPECT_EQ(s.statistics().alternatives, 2u);
}

TEST(LexiconSourceTest, RanksByStemBeforeLength) {
  std::vector<WordRow> words = {
      {"bežane", "bežati", Tag19::FromText("Gppste--n-----n"), 0},
      {"beži", "bežati", Tag19::FromText("Gppste--n-----n"), kFlagAlternative},
      {"bežim", "bežati", Tag19::FromText("Gppspe--n-----n"), 0},
      {"bežimo", "bežati", Tag19::FromText("Gppspm--n-----n"), 0},
  };
  // RankAlternatives is called directly on rows that are already built. "bežane" and "beži" share
  // one tag. "beži" starts out flagged, yet after ranking it loses the flag and moves ahead of
  // "bežane", which gains it even though it is longer. "beži" is the form that shares its
  // beginning with "bežim" and "bežimo".
  RankAlternatives(words);
  // Ranking reorders rows and changes their flags but removes none.
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[2].form, "beži");
  EXPECT_EQ(words[2].flags, 0u);
  EXPECT_EQ(words[3].form, "bežane");
  EXPECT_EQ(words[3].flags, kFlagAlternative);
}

TEST(LexiconSourceTest, DropsAccentedSpellingsAndCountsReasons) {
  LexiconSource s;
  s.Add("aprilski", "aprilski<adj><m><sg><nom><def>");
  s.Add("aprílski", "aprilski<adj><m><sg><nom><def>");
  s.Add("Josè", "Josè<np><ant><ma><sg><nom>");  // no plain twin: kept
  s.Add("vau vau", "vau vau<ij>");
  // "XX" is dropped as a numeral in Roman letters.
  s.Add("XX", "XX<num>");
  s.Build();
  EXPECT_TRUE(HasRow(s, "aprilski aprilski Pvomeid------------ -"));
  // Only the accented twin is dropped. The plain spelling stays.
  EXPECT_FALSE(HasRow(s, "aprílski aprilski Pvomeid------------ -"));
  EXPECT_TRUE(HasRow(s, "Josè Josè Simei---e---------- -"));
  const auto& dropped = s.statistics().dropped;
  EXPECT_EQ(dropped.at("accented spelling of another form"), 1u);
  // "vau vau" is not dropped for having several words. It goes to the expression list checked
  // below.
  EXPECT_EQ(dropped.count("several words"), 0u);
  // An expression of several words is a row of its own list.
  ASSERT_EQ(s.expressions().size(), 1u);
  EXPECT_EQ(s.expressions()[0].form, "vau vau");
  EXPECT_EQ(s.expressions()[0].tag.text(), "M------------------");
  EXPECT_EQ(s.statistics().expression_rows, 1u);
  EXPECT_EQ(dropped.at("numeral in digits or Roman letters"), 1u);
}

TEST(LexiconSourceTest, ReportsUnmappedSequencesWithCountAndExample) {
  LexiconSource s;
  s.Add("dvoje", "dvoje<num>");
  s.Add("troje", "troje<num>");
  // Both the malformed tag string and the line without tags count as unparsed, giving the total of
  // 2 below.
  s.Add("x", "x<n><mi>>");
  s.Add("y", "no tags");
  s.Build();
  const auto& unmapped = s.statistics().unmapped;
  // Both numerals of unknown value share one "<num>" entry, with count 2. The first one serves as
  // the example, written as "form lemma".
  ASSERT_EQ(unmapped.count("<num>"), 1u);
  EXPECT_EQ(unmapped.at("<num>").count, 2u);
  EXPECT_EQ(unmapped.at("<num>").example, "dvoje dvoje");
  EXPECT_EQ(unmapped.at("<num>").reason, "numeral word of unknown value");
  EXPECT_EQ(s.statistics().unparsed, 2u);
  // None of the four analyses yields a word row.
  EXPECT_TRUE(s.words().empty());
}

// The pronouns and prepositions a contraction row is made of.
void AddContractionWords(LexiconSource& s) {
  // Each preposition is added with only an accusative reading.
  for (const char* p : {"za", "na", "v", "čez", "med", "nad", "ob", "pod", "pred", "skozi", "po"}) {
    s.Add(p, std::string(p) + "<pr><acc>");
  }
  s.Add("mene", "prpers<prn><pers><p1><mfn><sg><acc>");
  s.Add("me", "prpers<prn><emph><p1><mfn><sg><acc>");
  s.Add("tebe", "prpers<prn><pers><p2><mfn><sg><acc>");
  s.Add("sebe", "sebe<prn><ref><mfn><sp><acc>");
  s.Add("njega", "prpers<prn><pers><p3><m><sg><acc>");
  s.Add("ono", "prpers<prn><pers><p3><nt><sg><acc>");  // misfiled: no neuter rows
  s.Add("njo", "prpers<prn><pers><p3><f><sg><acc>");
  // The dual and plural pronouns are added for both genders.
  for (const char* g : {"m", "f"}) {
    s.Add("njiju", std::string("prpers<prn><pers><p3><") + g + "><du><acc>");
    s.Add("njih", std::string("prpers<prn><pers><p3><") + g + "><pl><acc>");
  }
}

TEST(LexiconSourceTest, MakesContractionRowsWithExactPartTags) {
  LexiconSource s;
  AddContractionWords(s);
  // The analyser's own contractions carry their parts joined by '+'. These rows get the source
  // "analyser".
  s.Add("zame", "za<pr><acc>+prpers<prn><pers><p1><mf><sg><acc>");
  s.Add("zase", "za<pr><acc>+sebe<prn><ref><enc><mfn><sp><acc>");
  s.Add("nanj", "nanj<pr><acc>");  // the analyser's misfiled contraction
  s.Add("zanje", "zanje<cnjcoo>");
  s.Add("vate", "vata<n><f><sg><gen>");  // a noun of the same spelling stays
  s.Build();

  // Tags are compared after Tag19::FromText, so a short text such as "Zop-et--z-r" matches the
  // padded tag.
  auto find = [&](const std::string& form, const std::string& tag) -> const ContractionRow* {
    for (const ContractionRow& c : s.contractions()) {
      if (c.form == form && c.tag.text() == Tag19::FromText(tag).text()) return &c;
    }
    return nullptr;
  };
  const ContractionRow* zame = find("zame", "Zop-et--z-r");
  ASSERT_NE(zame, nullptr);
  EXPECT_EQ(zame->source, "analyser");
  ASSERT_EQ(zame->parts.size(), 2u);
  EXPECT_EQ(zame->parts[0], (ContractionPart{"za", Tag19::FromText("Dpet")}));
  // Each part keeps the full word and its full tag, not the tag as the contraction shows it.
  EXPECT_EQ(zame->parts[1], (ContractionPart{"mene", Tag19::FromText("Zop-et--n-s------e-")}));

  const ContractionRow* zase = find("zase", "Zp---t--z-r");
  ASSERT_NE(zase, nullptr);
  EXPECT_EQ(zase->parts[1].word, "sebe");  // the full form, not the clitic "se"

  // "vanj" is never added. The rule makes it from "v" and "njega", so its source is "rule".
  const ContractionRow* vanj = find("vanj", "Zotmet--z-r");
  ASSERT_NE(vanj, nullptr);
  EXPECT_EQ(vanj->source, "rule");
  EXPECT_EQ(vanj->parts[0].word, "v");
  EXPECT_EQ(vanj->parts[1].word, "njega");
  EXPECT_NE(find("čezenj", "Zotmet--z-r"), nullptr);
  EXPECT_NE(find("skozme", "Zop-et--z-r"), nullptr);
  // The part is the whole preposition "skozi", although the contraction shortens it.
  EXPECT_EQ(find("skozme", "Zop-et--z-r")->parts[0].word, "skozi");
  EXPECT_NE(find("zanju", "Zotzdt--z-r"), nullptr);
  EXPECT_EQ(find("zanju", "Zotzdt--z-r")->parts[1].word, "njiju");
  EXPECT_NE(find("vanje", "Zotmmt--z-r"), nullptr);

  // 11 prepositions of 12 shapes, of which the three neuter ones fail.
  EXPECT_EQ(s.contractions().size(), 11u * 9u);
  // Each preposition has 12 shapes. Its 3 neuter ones fail, because "ono" is the only neuter
  // source and it is misfiled. That leaves 9 rows each, so 11 × 9 = 99 rows, and 11 × 3 = 33
  // problems.
  EXPECT_EQ(s.statistics().contraction_problems.size(), 11u * 3u);
  // A neuter shape has no row.
  EXPECT_EQ(find("zanj", "Zotset--z-r"), nullptr);

  // The analyser's preposition "nanj" and conjunction "zanje" give way to
  // the rows; a noun of another spelling of the same letters stays.
  EXPECT_FALSE(HasRow(s, "nanj nanj (t) Dpet--------------- -"));
  EXPECT_FALSE(HasRow(s, "zanje zanje Vpe---------------- -"));
  EXPECT_TRUE(HasRow(s, "vate vata Sozer---e---------- -"));
  // The two forms dropped are "nanj" and "zanje". "vate" stays because it is filed as a noun.
  EXPECT_EQ(s.statistics().dropped.at("contracted form filed as a preposition or conjunction"), 2u);
}

}  // namespace
}  // namespace lexsource
