// A spelling dictionary in the affix-file form (an ".aff" file of prefix and
// suffix classes and a ".dic" file of stems with the classes they take),
// read as a word source: each stem expands to the forms its classes make,
// grouped by the stem (and the prefix) they came from. Text is decoded from
// the encoding the affix file names (ISO 8859-2 or UTF-8) and handled as
// code points.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexsource {

class SpellingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One letter position of a rule's condition: "." any letter, "[abc]" one of
// them, "[^abc]" none of them.
struct ConditionItem {
  bool any = false;
  bool negated = false;
  std::u32string letters;
  bool Matches(char32_t c) const;
};

struct AffixRule {
  std::u32string strip;   // removed from the stem ("0" in the file: nothing)
  std::u32string append;  // added in its place
  std::vector<ConditionItem> condition;  // at the stem's end (suffix) or start (prefix)
};

struct AffixClass {
  char32_t flag = 0;
  bool suffix = true;
  bool cross = false;  // combines with a class of the other kind that is also crossed
  std::size_t declared = 0;  // the rule count of the class's first line
  std::vector<AffixRule> rules;
};

struct SpellingStem {
  std::u32string word;
  std::u32string flags;  // one code point per flag (long and numbered flags packed)
};

struct SpellingData {
  std::string encoding;  // the SET line, "ISO8859-1" when it has none
  std::map<char32_t, AffixClass> classes;
  char32_t need_affix = 0;  // a stem with this flag is no word by itself
  char32_t forbidden = 0;   // a stem with this flag is left out
  std::vector<SpellingStem> stems;
  std::size_t unknown_flags = 0;  // flags of stems that no class has
};

// Reads the two files' bytes. Throws SpellingError naming the file and line
// of what the format does not allow (a rule before its class line, a rule
// with too few fields, a condition with an open bracket, an unknown flag
// type or encoding).
SpellingData ReadSpellingData(std::string_view affixes, std::string_view dictionary);

// Does the rule apply to the word (its strip and condition fit)?
bool SuffixFits(const AffixRule& rule, std::u32string_view word);
bool PrefixFits(const AffixRule& rule, std::u32string_view word);

// The forms one stem gives, one group per prefix (and one without): the
// group's base is the stem with the prefix applied; its forms are the base
// (unless the stem needs an affix) and each suffix rule applied to it, with
// the suffix class's flag and rule number.
struct SpellingForm {
  std::u32string form;
  char32_t flag = 0;  // 0: the base itself
  std::size_t rule = 0;
};
struct SpellingGroup {
  std::u32string base;
  std::u32string suffix_flags;  // the stem's suffix classes, in the order given
  char32_t prefix = 0;          // 0: no prefix
  bool base_is_word = true;
  std::vector<SpellingForm> forms;
};
std::vector<SpellingGroup> ExpandStem(const SpellingData& data, const SpellingStem& stem);

// ISO 8859-2 byte to code point.
char32_t Latin2ToCodePoint(unsigned char byte);

}  // namespace lexsource
