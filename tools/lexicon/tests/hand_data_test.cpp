// The hand-made data's line format: blocks, rules and written forms, what
// a written form replaces, the compounds of 21 to 99, the key list, and
// damaged lines refused with their file and line.
#include "tools/lexicon/hand_data.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/lexicon/lexicon_check.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;

HandData Read(const std::string& text) {
  HandData data;
  std::istringstream in(text);
  ReadHandData(in, "test.lex", data);
  return data;
}

std::vector<std::string> FormsOf(const HandEntry& e, const std::string& tag) {
  std::vector<std::string> out;
  for (const FormTag& f : e.forms) {
    if (f.tag == Tag19::FromText(tag)) out.push_back(f.form);
  }
  return out;
}

TEST(HandDataTest, ReadsBlocksRulesAndWrittenForms) {
  const HandData d = Read(
      "# a comment\n"
      "entry ničla'0   # the digit\n"
      "  noun z ničla ničl\n"
      "  ničel Sozmr---m\n"
      "  ničl Sozmr---m  # a second form of the tag comes after\n"
      "\n"
      "entry in (n)\n"
      "  in Vnei\n"
      "entry v trenutku\n"
      "  v trenutku Rso\n"
      "entry nič\n"
      "  drop R\n"
      "  nič Rko\n"
      "entry nazaj\n"
      "  replace\n"
      "contraction ena Kgzeib ena Kgzeib od Dper\n");
  ASSERT_EQ(d.entries.size(), 5u);
  const HandEntry& nicla = d.entries[0];
  EXPECT_EQ(nicla.lemma, "ničla'0");
  EXPECT_EQ(nicla.where, "test.lex:2");
  // The written forms replace the rule's form of their tag, in their order.
  EXPECT_EQ(FormsOf(nicla, "Sozmr---m"), (std::vector<std::string>{"ničel", "ničl"}));
  EXPECT_EQ(FormsOf(nicla, "Sozdr---d"), (std::vector<std::string>{"ničl"}));
  EXPECT_EQ(nicla.forms.size(), 19u);
  EXPECT_EQ(d.entries[1].lemma, "in (n)");
  EXPECT_EQ(d.entries[1].forms, (std::vector<FormTag>{{"in", Tag19::FromText("Vnei")}}));
  EXPECT_EQ(d.entries[2].forms[0].form, "v trenutku");
  ASSERT_EQ(d.entries[3].drops.size(), 1u);
  EXPECT_EQ(d.entries[3].drops[0], Tag19::FromText("R"));
  EXPECT_TRUE(d.entries[4].replace);
  EXPECT_TRUE(d.entries[4].forms.empty());
  ASSERT_EQ(d.contractions.size(), 1u);
  EXPECT_EQ(d.contractions[0].form, "ena");
  ASSERT_EQ(d.contractions[0].parts.size(), 2u);
  EXPECT_EQ(d.contractions[0].parts[1].word, "od");
  EXPECT_EQ(d.contractions[0].parts[1].tag, Tag19::FromText("Dper"));
}

TEST(HandDataTest, NumeralRulesReplaceTheSourceAndMakeTheCompounds) {
  std::string text =
      "compound 1 ena\ncompound 2 dva\ncompound 3 tri\ncompound 4 štiri\ncompound 5 pet\n"
      "compound 6 šest\ncompound 7 sedem\ncompound 8 osem\ncompound 9 devet\n";
  const char* tens[] = {"dvajset",   "trideset",   "štirideset", "petdeset",
                        "šestdeset", "sedemdeset", "osemdeset",  "devetdeset"};
  for (int i = 0; i < 8; ++i) {
    const std::string v = std::to_string(20 + 10 * i);
    text += std::string("entry ") + tens[i] + "'" + v + "\n  cardinal " + tens[i] + " " + tens[i] +
            "\n";
    text += std::string("entry ") + tens[i] + "i'" + v + "\n  ordinal " + tens[i] + "\n";
  }
  HandData d = Read(text);
  EXPECT_TRUE(d.entries[0].replace);
  ExpandCompounds(d);
  ASSERT_EQ(d.entries.size(), 16u + 72u * 2u);
  auto find = [&](const std::string& lemma) -> const HandEntry* {
    for (const HandEntry& e : d.entries) {
      if (e.lemma == lemma) return &e;
    }
    return nullptr;
  };
  const HandEntry* c = find("enaindvajset'21");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->replace);
  EXPECT_EQ(FormsOf(*c, "Kgm-rb----mr"), (std::vector<std::string>{"enaindvajsetih"}));
  const HandEntry* o = find("sedemindevetdeseti'97");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(FormsOf(*o, "Kvzeob"), (std::vector<std::string>{"sedemindevetdeseto"}));

  // Without every tens word the compounds cannot be made.
  HandData missing = Read("compound 1 ena\nentry dvajset'20\n  cardinal dvajset dvajset\n");
  EXPECT_THROW(ExpandCompounds(missing), DataError);
}

TEST(HandDataTest, RefusesDamagedLinesNamingTheLine) {
  const std::pair<const char*, const char*> bad[] = {
      {"in Vnei\n", "test.lex:1"},                               // a form outside an entry
      {"entry in (n)\n  in\n", "test.lex:2"},                    // a form without a tag
      {"entry in (n)\n  in Xnei\n", "test.lex:2"},               // not a category
      {"entry x\n  x Somei---e----------ab\n", "test.lex:2"},    // a tag of 21 letters
      {"entry pika\n  noun q pika pik\n", "test.lex:2"},         // no such gender
      {"entry pika\n  noun z pika pik animal\n", "test.lex:2"},  // no such option
      {"entry brati\n  verb brati berem beri\n", "test.lex:2"},  // a word missing
      {"entry reči\n  verb reči rečem reci d\n", "test.lex:2"},  // not "-ti"
      {"entry\n", "test.lex:1"},                                 // no lemma
      {"entry a+b\n  a S\n", "test.lex:1"},                      // "+" ends a key's lemma
      {"entry prazno\nentry pika\n  pika Sozei\n", "prazno"},    // an empty block
      {"compound 10 deset\n", "test.lex:1"},                     // not a unit
      {"contraction ena Kgzeib ena\n", "test.lex:1"},            // a part without a tag
      {"contraction ena Kgzeib ena Kgzeib\n", "test.lex:1"},     // one part
      {"accent izlet\n", "test.lex:1"},                          // no accented form
      {"accent-before nk S-m\n", "test.lex:1"},                  // a suffix without a vowel
      {"accent-before nik\n", "test.lex:1"},                     // no pattern
      {"accent izlet izlet\n", "test.lex:1"},                    // no accent
      {"accent izlet izlót\n", "test.lex:1"},                    // another word
      {"\naccent izlet izlét x\n", "test.lex:2"},               // a word too many
  };
  for (const auto& [text, where] : bad) {
    try {
      Read(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
    }
  }
}

TEST(HandDataTest, AccentCorrections) {
  const HandData d = Read(
      "accent izlet izlét\naccent Rt Ŕt\naccent domov dómov   # first\naccent domov domóv\n"
      "entry x\n  x Rsn\naccent pes p\uE000s\n");
  EXPECT_EQ(d.accents.size(), 4u);
  EXPECT_EQ(d.accents.at("izlet"), "izlét");
  EXPECT_EQ(d.accents.at("domov"), "domóv");  // the later line
  EXPECT_EQ(d.accents.at("pes"), "p\uE000s");
  ASSERT_EQ(d.entries.size(), 1u);  // the line ends a block
  EXPECT_EQ(WithoutAccents("ÁàÉèÊíÌóÒÔúÙŕŔ\uE000č"), "AaEeEiIoOOuUrRe\u010D");
}

TEST(HandDataTest, AccentBeforeASuffix) {
  const HandData d = Read("accent-before nik S-m\n");
  ASSERT_EQ(d.accents_before.size(), 1u);
  const auto& rule = d.accents_before[0];
  auto forms = [](std::initializer_list<std::pair<const char*, const char*>> l) {
    std::vector<FormTag> out;
    for (const auto& [f, t] : l) out.push_back({f, Tag19::FromText(t)});
    return out;
  };
  using P = std::vector<std::pair<std::string, std::string>>;
  // The lemma's own accent is kept; every form gets it on the same vowel.
  EXPECT_EQ(AccentsBefore(rule, "uporabnik", "uporábnik",
                          forms({{"uporabnik", "Somei"}, {"uporabnika", "Somer"},
                                 {"uporabnikoma", "Somdd"}, {"uporabniki", "Sommi"}})),
            (P{{"uporabnik", "uporábnik"}, {"uporabnika", "uporábnika"},
               {"uporabnikoma", "uporábnikoma"}, {"uporabniki", "uporábniki"}}));
  // Without the lemma's accent there the acute; a syllabic r counts.
  EXPECT_EQ(AccentsBefore(rule, "strežnik", "", forms({{"strežnika", "Somer"}})),
            (P{{"strežnika", "stréžnika"}}));
  EXPECT_EQ(AccentsBefore(rule, "trnik", "", forms({{"trnika", "Somer"}})), (P{{"trnika", "tŕnika"}}));
  // Other tags, other stems, other lemmas and a stem without a vowel: nothing.
  EXPECT_TRUE(AccentsBefore(rule, "gradnik", "", forms({{"gradnika", "Sozer"}, {"grednika", "Somer"}})).empty());
  EXPECT_TRUE(AccentsBefore(rule, "vrednost", "", forms({{"vrednosti", "Somer"}})).empty());
  EXPECT_TRUE(AccentsBefore(rule, "nik", "", forms({{"nika", "Somer"}})).empty());
  EXPECT_TRUE(AccentsBefore(rule, "šnik", "", forms({{"šnika", "Somer"}})).empty());
  // An ending: the vowel before it, whatever the lemma.
  const HandData e = Read("accent-before-ending ega P\n");
  ASSERT_EQ(e.accents_before.size(), 1u);
  EXPECT_TRUE(e.accents_before[0].ending);
  EXPECT_EQ(AccentsBefore(e.accents_before[0], "trenuten", "trenúten",
                          forms({{"trenutnega", "Ppnmer"}, {"trenutna", "Ppnzei"}, {"trenutnega", "Sommr"}})),
            (P{{"trenutnega", "trenútnega"}}));
  EXPECT_EQ(AccentsBefore(e.accents_before[0], "nov", "nôv", forms({{"novega", "Ppnmer"}})),
            (P{{"novega", "nôvega"}}));
  EXPECT_EQ(AccentsBefore(e.accents_before[0], "zelen", "zélen", forms({{"zelenega", "Ppnmer"}})),
            (P{{"zelenega", "zelénega"}}));
  EXPECT_TRUE(AccentsBefore(e.accents_before[0], "ta", "tá", forms({{"tega", "Ppnmer"}})).empty());
  EXPECT_EQ(Nuclei(U"prst"), (std::vector<std::size_t>{1}));
  EXPECT_EQ(Nuclei(U"rdeč"), (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(Nuclei(U"žanr"), (std::vector<std::size_t>{1}));
  EXPECT_EQ(Nuclei(U"oko"), (std::vector<std::size_t>{0, 2}));
}

TEST(HandDataTest, RestressedNotation) {
  const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
      {{"\"i:zlEt", "izlét"}, "izl\"e:t"},
      {{"d\"O:mOw", "domóv"}, "dOm\"o:w"},
      {{"gOstit\"e:lja", "gostítelja"}, "gOst\"i:tElja"},
      {{"dOk\"u:mEnt", "dokumènt"}, "dOkum\"Ent"},
      {{"pr\"O:stOr", "prostór"}, "prOst\"o:r"},
      {{"v\"@rstits", "vrstíc"}, "v@rst\"i:ts"},
      {{"b\"@z@k", "b\uE000zek"}, "b\"@z@k"},       // the schwa keeps its quality
      {{"pr\"o:gram", "prográm"}, "prOgr\"a:m"},
      {{"\"a:vtO", "ávto"}, "\"a:vtO"},              // no change
      {{"\"a:vtO", "avtomát"}, ""},                     // another count of vowels
      {{"k\"i:lO", "kíla"}, ""},                       // another vowel
      {{"", "izlét"}, ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(RestressNotation(in.first, in.second), out) << in.second;
}

TEST(HandDataTest, ReadsKeysAndExpandsLetterChoices) {
  std::istringstream in(
      "# keys\n"
      "in (n)+Vnei  in\n"
      "speti {za PR6} KAM@+G*\n"
      "milijon+Som[ed][ir]\n");
  const std::vector<KeyCheck> keys = ReadKeys(in, "keys.txt");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].key, "in (n)+Vnei");
  EXPECT_EQ(keys[0].expected, "in");
  EXPECT_EQ(keys[0].where, "keys.txt:2");
  EXPECT_EQ(keys[1].key, "speti {za PR6} KAM@+G*");
  EXPECT_EQ(keys[1].expected, "");
  std::vector<std::string> expanded;
  for (const KeyCheck& k : ExpandKeys(keys)) expanded.push_back(k.key);
  EXPECT_EQ(expanded,
            (std::vector<std::string>{"in (n)+Vnei", "speti {za PR6} KAM@+G*", "milijon+Somei",
                                      "milijon+Somer", "milijon+Somdi", "milijon+Somdr"}));
  std::vector<KeyCheck> huge = {
      {"a+S[abcdefghij][abcdefghij][abcdefghij][abcdefghij]", "", "keys.txt:9"}};
  EXPECT_THROW(ExpandKeys(huge), DataError);
  for (const char* text : {"pika\n", "+Sozei\n", "pika+\n", "pika+ pik\n"}) {
    std::istringstream b(text);
    EXPECT_THROW(ReadKeys(b, "keys.txt"), DataError) << text;
  }
}

TEST(HandDataTest, NumeralValuesAndPatterns) {
  EXPECT_EQ(NumeralValue("pet'5"), 5u);
  EXPECT_EQ(NumeralValue("trilijonti'100000000000000000"), 100000000000000000u);
  EXPECT_EQ(NumeralValue("pet"), std::nullopt);
  EXPECT_EQ(NumeralValue("pet'"), std::nullopt);
  EXPECT_EQ(NumeralValue("pet'5a"), std::nullopt);
  EXPECT_EQ(NumeralValue("x'99999999999999999999999"), std::nullopt);
  EXPECT_TRUE(PatternFits(Tag19::FromText("R"), Tag19::FromText("Rno")));
  EXPECT_TRUE(PatternFits(Tag19::FromText("S-m-t"), Tag19::FromText("Somet--ne")));
  EXPECT_FALSE(PatternFits(Tag19::FromText("Rs"), Tag19::FromText("Rno")));
}

}  // namespace
}  // namespace lexcompile
