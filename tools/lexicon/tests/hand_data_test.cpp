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
