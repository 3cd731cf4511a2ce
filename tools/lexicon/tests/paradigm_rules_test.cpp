// The named declensions and conjugations of the hand-made data: the forms
// they make for telling tags, their tags keeping the layout's rules, and
// the rules refusing what they cannot decline.
#include "tools/lexicon/paradigm_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "tools/lexicon/invariants.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;

// The first form made for the tag (padded), or "" for none.
std::string FormOf(const std::vector<FormTag>& forms, const std::string& tag) {
  // Tags are compared after Tag19::FromText pads them, so the short tag texts in the cases match
  // full tags. Only the first match is returned.
  for (const FormTag& f : forms) {
    if (f.tag == Tag19::FromText(tag)) return f.form;
  }
  // "" also means "no such cell", so a case that expects "" checks that the rule makes no form for
  // that tag. Examples are the singular of "prsa" and the imperative of "smeti".
  return "";
}

struct Case {
  const char* what;
  // The rule is wrapped in a function, so it runs only inside the loop, under that case's
  // SCOPED_TRACE.
  std::function<std::vector<FormTag>()> make;
  const char* lemma;  // for the layout's rules (numerals need their value)
  // Each pair is a tag text and the form expected for it.
  std::vector<std::pair<const char*, const char*>> forms;
};

TEST(ParadigmRulesTest, MakeTheFormsOfEachDeclension) {
  const Case cases[] = {
      {"soft masculine",
       [] {
         return NounForms({'m', 'o', "klicaj", "klicaj", "", false});
       },
       "klicaj",
       {{"Somei---e", "klicaj"},
        {"Somet--ne", "klicaj"},
        {"Someo---e", "klicajem"},
        {"Somdd---d", "klicajema"},
        {"Sommr---m", "klicajev"},
        {"Sommt---m", "klicaje"}}},
      {"masculine with a fleeting e",
       [] {
         // The stem "presledk" differs from the lemma, and the oblique forms are built on it:
         // "presledka", "presledkom".
         return NounForms({'m', 'o', "presledek", "presledk", "", false});
       },
       "presledek",
       {{"Somer---e", "presledka"}, {"Someo---e", "presledkom"}, {"Sommr---m", "presledkov"}}},
      {"animate masculine",
       [] {
         return NounForms({'m', 'o', "drug", "drug", "", true});
       },
       "drug",
       {{"Somet--de", "druga"}, {"Sommt---m", "druge"}}},
      {"feminine with a filled genitive plural",
       [] {
         // The filled form "ničel" is the expected genitive in both dual and plural.
         return NounForms({'z', 'o', "ničla", "ničl", "ničel", false});
       },
       "ničla",
       {{"Sozei---e", "ničla"},
        {"Sozeo---e", "ničlo"},
        {"Sozdr---d", "ničel"},
        {"Sozmr---m", "ničel"},
        {"Sozmo---m", "ničlami"}}},
      {"feminine on a soft consonant keeps its -o",
       [] {
         return NounForms({'z', 'n', "Gorica", "Goric", "", false});
       },
       "Gorica",
       {{"Snzet---e", "Gorico"}, {"Snzeo---e", "Gorico"}, {"Snzdd---d", "Goricama"}}},
      {"soft neuter",
       [] {
         return NounForms({'s', 'o', "podpičje", "podpičj", "podpičij", false});
       },
       "podpičje",
       {{"Sosei---e", "podpičje"},
        {"Soseo---e", "podpičjem"},
        {"Sosmr---m", "podpičij"},
        {"Sosmi---m", "podpičja"}}},
      {"plural-only neuter",
       [] {
         // With the extra "m", the singular nominative cell is expected to be empty.
         return NounForms({'s', 'o', "prsa", "prs", "", false, "m"});
       },
       "prsa",
       {{"Sosmi---m", "prsa"}, {"Sosmr---m", "prs"}, {"Sosei---e", ""}}},
      {"undeclined place name",
       [] {
         // Both stems are empty and the last flag is set, so every checked case returns the lemma
         // "danes".
         return NounForms({'s', 'n', "danes", "", "", false, "e", true});
       },
       "danes",
       {{"Snsem---e", "danes"}, {"Snseo---e", "danes"}}},
      {"adjectival masculine",
       [] {
         return AdjectivalNounForms({'m', 'o', "mlad", true});
       },
       "mladi",
       {{"Somei---e", "mladi"}, {"Somet--de", "mladega"}, {"Sommo---m", "mladimi"}}},
      {"adjectival neuter",
       [] {
         return AdjectivalNounForms({'s', 'o', "mlad"});
       },
       "mlado",
       {{"Sosei---e", "mlado"}, {"Sosmi---m", "mlada"}}},
      {"adjective",
       [] {
         return AdjectiveForms({'k', "mehek", "mehk"});
       },
       "mehek",
       {{"Pkomein", "mehek"},
        {"Pkomeid", "mehki"},
        {"Pkometn-n", "mehek"},
        {"Pkometd-n", "mehki"},
        {"Pkomet--d", "mehkega"},
        {"Pkosei", "mehko"},
        {"Pkozmo", "mehkimi"}}},
      {"soft adjective",
       [] {
         return AdjectiveForms({'k', "tuj", "tuj"});
       },
       "tuj",
       {{"Pkosei", "tuje"}, {"Pkoseo", "tujim"}}},
      {"definite-only adjective",
       [] {
         // Both nominative cells give "levi".
         return AdjectiveForms({'v', "levi", "lev", true});
       },
       "levi",
       {{"Pvomein", "levi"}, {"Pvomeid", "levi"}}},
      {"undeclined adjective",
       [] {
         // The empty stem with the final flag set leaves every checked cell as "narobe".
         return AdjectiveForms({'k', "narobe", "", false, true});
       },
       "narobe",
       {{"Pkozmr", "narobe"}, {"Pkomet--d", "narobe"}}},
      {"verb",
       [] {
         return VerbForms({"marati", "maram", "maraj", 'n'});
       },
       "marati",
       {{"Gpn-----------n", "marati"},
        {"Gpm-----------n", "marat"},
        {"Gppspe--n-----n", "maram"},
        {"Gppsde--n-----n", "maraš"},
        {"Gppste--n-----n", "mara"},
        {"Gppstm--n-----n", "marajo"},
        {"Gpv-de--n-----n", "maraj"},
        {"Gpv-pm--n-----n", "marajmo"},
        {"Gpdr-emt------n", "maral"},
        {"Gpdr-mzt------n", "marale"},
        {"Gpdr-dst------n", "marali"}}},
      {"verb without an imperative",
       [] {
         // The empty third string leaves the imperative cell without a form.
         return VerbForms({"smeti", "smem", "", 'n'});
       },
       "smeti",
       {{"Gppstm--n-----n", "smejo"}, {"Gpv-de--n-----n", ""}}},
      {"cardinal",
       [] { return CardinalForms("sedem", "sedm"); },
       "sedem'7",
       {{"Kgmeib----mr", "sedem"},
        {"Kgzetb----mr", "sedem"},
        {"Kgm-rb----mr", "sedmih"},
        {"Kgs-db----md", "sedmim"},
        {"Kgz-ob----mo", "sedmimi"}}},
      {"undeclined cardinal",
       [] { return CardinalForms("nič", ""); },
       "nič'0",
       {{"Kgs-ob----mo", "nič"}}},
      {"small cardinal",
       [] {
         SmallCardinalRule r{
             'm', {"trije", "tri", "tri"}, {"tri", "tri", "tri"}, "treh", "trem", "treh", "tremi"};
         // The expected forms below come straight from the strings of the rule.
         return SmallCardinalForms(r);
       },
       "trije'3",
       {{"Kgmmib", "trije"},
        {"Kgzmib", "tri"},
        {"Kgmmtb", "tri"},
        {"Kgm-rb----mr", "treh"},
        {"Kgs-ob----mo", "tremi"}}},
      {"ordinal",
       [] { return OrdinalForms("tretj"); },
       "tretji'3",
       {{"Kvmeibd", "tretji"},
        {"Kvmetbd--n", "tretji"},
        {"Kvmetb---d", "tretjega"},
        {"Kvseib", "tretje"},
        {"Kvzmrb", "tretjih"}}},
      {"multiplicative",
       [] { return MultiplicativeForms("dvojen", "dvojn"); },
       "dvojen'2",
       {{"Kmmeibn", "dvojen"}, {"Kmmeibd", "dvojni"}, {"Kmmdib", "dvojna"}, {"Kmmmrb", "dvojnih"}}},
  };
  for (const Case& c : cases) {
    // Every failure in the loop is labelled with the case's "what" text.
    SCOPED_TRACE(c.what);
    const std::vector<FormTag> forms = c.make();
    for (const auto& [tag, form] : c.forms) EXPECT_EQ(FormOf(forms, tag), form) << tag;
    // Every tag a rule makes keeps the layout, and none twice.
    std::set<Tag19> tags;
    for (const FormTag& f : forms) {
      // TagRuleBroken returns "" when the tag fits the layout. It is given the lemma, such as
      // "sedem'7", because numeral tags are checked against their value.
      EXPECT_EQ(TagRuleBroken(c.lemma, f.tag), "") << f.form << " " << f.tag.text();
      EXPECT_TRUE(tags.insert(f.tag).second) << f.tag.text();
    }
  }
}

TEST(ParadigmRulesTest, FullParadigmsHaveEveryCell) {
  EXPECT_EQ(NounForms({'z', 'o', "pika", "pik", "", false}).size(), 18u);
  // Passing "e" cuts the noun from 18 forms to 6.
  EXPECT_EQ(NounForms({'m', 'o', "jen", "jen", "", false, "e"}).size(), 6u);
  EXPECT_EQ(AdjectiveForms({'k', "lep", "lep"}).size(),
            57u);  // 54 cells, two nominatives, three accusatives
  // The verb gives 25 forms, summed group by group.
  EXPECT_EQ(VerbForms({"brati", "berem", "beri", 'n'}).size(), 2u + 9u + 5u + 9u);
  EXPECT_EQ(CardinalForms("pet", "pet").size(), 18u);
  EXPECT_EQ(OrdinalForms("pet").size(), 55u);
}

TEST(ParadigmRulesTest, RefuseWhatTheyCannotDecline) {
  // Most lambdas change one argument of a call that works above: a gender 'x', the set "eq", an
  // empty stem, an aspect 'd' or 'x', "bere" for "berem", an empty middle form, or an empty
  // ordinal stem.
  const std::function<void()> bad[] = {
      [] {
        NounForms({'x', 'o', "pika", "pik", "", false});
      },
      [] {
        NounForms({'z', 'o', "pika", "pik", "", false, "eq"});
      },
      [] {
        NounForms({'z', 'o', "pika", "", "", false});
      },
      [] {
        VerbForms({"reči", "rečem", "reci", 'd'});
      },
      [] {
        VerbForms({"brati", "bere", "beri", 'n'});
      },
      [] {
        VerbForms({"brati", "berem", "beri", 'x'});
      },
      [] {
        SmallCardinalForms({'e', {"a", "b", "c"}, {"a", "b", "c"}, "d", "e", "f", "g"});
      },
      [] {
        SmallCardinalForms({'d', {"a", "", "c"}, {"a", "b", "c"}, "d", "e", "f", "g"});
      },
      [] { OrdinalForms(""); },
  };
  // EXPECT_THROW fails when nothing is thrown, and also when the exception is not a RuleError.
  for (const auto& f : bad) EXPECT_THROW(f(), RuleError);
}

}  // namespace
}  // namespace lexcompile
