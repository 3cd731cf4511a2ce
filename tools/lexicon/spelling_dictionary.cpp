/*
 * Reads a spelling dictionary made of an affix file and a stem list, and expands each stem into
 * the word forms its flags allow. ReadSpellingData scans the affix file twice: first for SET and
 * FLAG, which decide how every other field is decoded and how flags are read, then for the affix
 * classes and their rules. It then decodes the stem list with the same settings. ExpandStem takes
 * the resulting SpellingData and one stem and applies the stem's suffix classes, its prefix
 * classes and, where both allow it, their cross product. Every flag is held as one char32_t
 * whatever its written type, with 0 meaning no flag.
 */
#include "tools/lexicon/spelling_dictionary.h"

#include <algorithm>

#include "tools/lexicon/utf8_text.h"

namespace lexsource {
namespace {

// ISO 8859-2 from 0xA0 on.
constexpr char16_t kLatin2High[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164,
    0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102,
    0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170,
    0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

enum class Encoding { kLatin1, kLatin2, kUtf8 };
enum class FlagType { kChar, kLong, kNumber };

// Latin-1 bytes are their own code points; Latin-2 bytes go through the table, so one byte always
// gives one code point. Only UTF-8 can give fewer code points than bytes.
std::u32string Decode(std::string_view bytes, Encoding encoding) {
  if (encoding == Encoding::kUtf8) return DecodeUtf8(bytes);
  std::u32string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const unsigned char b = static_cast<unsigned char>(ch);
    out.push_back(encoding == Encoding::kLatin2 ? Latin2ToCodePoint(b) : char32_t{b});
  }
  return out;
}

// Splits on '\n' and drops one '\r' before it, so files with either line ending give the same
// lines. A final newline adds no empty line ("a\n" gives one line), but an empty line inside the
// text is kept ("a\n\nb" gives three). Line numbers in errors are positions in this vector plus
// one.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Runs of blanks and tabs count as one separator, and no field is ever empty: " SFX  A " gives
// "SFX" and "A".
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

[[noreturn]] void Fail(const char* file, std::size_t line, const std::string& what) {
  throw SpellingError(std::string(file) + " line " + std::to_string(line) + ": " + what);
}

// Flags of a stem or a flag field, one code point each.
std::u32string ParseFlags(std::u32string_view text, FlagType type, std::size_t line,
                          const char* file) {
  std::u32string flags;
  if (type == FlagType::kChar) return std::u32string(text);
  // A long flag is two characters packed into one value, the first in the high 16 bits: "Ab"
  // becomes (0x41 << 16) | 0x62. An odd count is refused.
  if (type == FlagType::kLong) {
    if (text.size() % 2 != 0) Fail(file, line, "a long flag of one character");
    for (std::size_t i = 0; i < text.size(); i += 2) {
      flags.push_back(((text[i] & 0xFFFF) << 16) | (text[i + 1] & 0xFFFF));
    }
    return flags;
  }
  // Numbered flags are comma-separated decimals, each stored as its value plus one so that flag 0
  // does not collide with 0 as no flag: "12,7" gives 13 and 8. A trailing comma is ignored, and a
  // leading or doubled comma fails.
  char32_t value = 0;
  bool digits = false;
  for (char32_t c : text) {
    if (c >= U'0' && c <= U'9') {
      value = value * 10 + (c - U'0');
      // Checked after each digit, so the value cannot grow without bound before the failure.
      if (value > 65535) Fail(file, line, "a numbered flag above 65535");
      digits = true;
    } else if (c == U',') {
      if (!digits) Fail(file, line, "an empty numbered flag");
      flags.push_back(value + 1);
      value = 0;
      digits = false;
    } else {
      Fail(file, line, "a numbered flag with a letter");
    }
  }
  if (digits) flags.push_back(value + 1);
  return flags;
}

char32_t OneFlag(std::u32string_view text, FlagType type, std::size_t line, const char* file) {
  const std::u32string flags = ParseFlags(text, type, line, file);
  if (flags.size() != 1) Fail(file, line, "not one flag");
  return flags[0];
}

// Each item tests one letter position: "." any letter, "[...]" a set, "[^...]" a set's complement,
// any other character itself. "[^aeiou]y" gives two items. A lone "." means no condition at all,
// so the empty list fits every word.
std::vector<ConditionItem> ParseCondition(std::u32string_view text, std::size_t line) {
  std::vector<ConditionItem> items;
  if (text == U".") return items;
  for (std::size_t i = 0; i < text.size(); ++i) {
    ConditionItem item;
    if (text[i] == U'.') {
      item.any = true;
    } else if (text[i] == U'[') {
      const std::size_t close = text.find(U']', i + 1);
      if (close == std::u32string_view::npos) Fail("affix file", line, "a condition with no \"]\"");
      std::size_t from = i + 1;
      if (from < close && text[from] == U'^') {
        item.negated = true;
        ++from;
      }
      item.letters = std::u32string(text.substr(from, close - from));
      i = close;
    } else if (text[i] == U']') {
      Fail("affix file", line, "a condition with a stray \"]\"");
    } else {
      item.letters = std::u32string(1, text[i]);
    }
    items.push_back(std::move(item));
  }
  return items;
}

// A "0" field stands for an empty strip or append.
std::u32string ZeroIsEmpty(std::u32string_view text) {
  return text == U"0" ? std::u32string() : std::u32string(text);
}

}  // namespace

char32_t Latin2ToCodePoint(unsigned char byte) {
  return byte < 0xA0 ? char32_t{byte} : char32_t{kLatin2High[byte - 0xA0]};
}

bool ConditionItem::Matches(char32_t c) const {
  if (any) return true;
  const bool in = letters.find(c) != std::u32string::npos;
  // A letter fits when its presence in the set differs from the negation: in and not negated, or
  // out and negated.
  return in != negated;
}

// The condition is tested on the last letters of the word before stripping. A rule that would
// strip the whole word and append nothing is refused, so no form is ever empty.
bool SuffixFits(const AffixRule& rule, std::u32string_view word) {
  if (word.size() < rule.condition.size() || word.size() < rule.strip.size()) return false;
  if (word.size() == rule.strip.size() && rule.append.empty()) return false;
  if (!word.ends_with(rule.strip)) return false;
  const std::size_t at = word.size() - rule.condition.size();
  for (std::size_t i = 0; i < rule.condition.size(); ++i) {
    if (!rule.condition[i].Matches(word[at + i])) return false;
  }
  return true;
}

// Same as SuffixFits, with the strip and the condition at the front of the word.
bool PrefixFits(const AffixRule& rule, std::u32string_view word) {
  if (word.size() < rule.condition.size() || word.size() < rule.strip.size()) return false;
  if (word.size() == rule.strip.size() && rule.append.empty()) return false;
  if (!word.starts_with(rule.strip)) return false;
  for (std::size_t i = 0; i < rule.condition.size(); ++i) {
    if (!rule.condition[i].Matches(word[i])) return false;
  }
  return true;
}

SpellingData ReadSpellingData(std::string_view affixes, std::string_view dictionary) {
  // Without a SET line the file is read as ISO 8859-1, and without a FLAG line each character is
  // one flag.
  SpellingData data;
  data.encoding = "ISO8859-1";
  Encoding encoding = Encoding::kLatin1;
  FlagType flag_type = FlagType::kChar;
  const std::vector<std::string_view> affix_lines = Lines(affixes);

  // The encoding and the flag type first: they decide how everything else reads.
  for (std::string_view line : affix_lines) {
    const auto f = Fields(line);
    if (f.size() >= 2 && f[0] == "SET") {
      data.encoding = std::string(f[1]);
      if (f[1] == "UTF-8" || f[1] == "utf-8") {
        encoding = Encoding::kUtf8;
      } else if (f[1] == "ISO8859-2" || f[1] == "ISO-8859-2") {
        encoding = Encoding::kLatin2;
      } else if (f[1] == "ISO8859-1" || f[1] == "ISO-8859-1") {
        encoding = Encoding::kLatin1;
      } else {
        throw SpellingError("affix file: the encoding " + std::string(f[1]) + " is not read");
      }
    } else if (f.size() >= 2 && f[0] == "FLAG") {
      if (f[1] == "long") {
        flag_type = FlagType::kLong;
      } else if (f[1] == "num") {
        flag_type = FlagType::kNumber;
      } else if (f[1] == "UTF-8") {
        flag_type = FlagType::kChar;
      } else {
        throw SpellingError("affix file: the flag type " + std::string(f[1]) + " is not read");
      }
    }
  }

  // Both passes share affix_lines, so n + 1 is the file's line number in every message.
  for (std::size_t n = 0; n < affix_lines.size(); ++n) {
    const std::size_t line = n + 1;
    std::vector<std::u32string> f;
    for (std::string_view field : Fields(affix_lines[n])) f.push_back(Decode(field, encoding));
    if (f.empty() || f[0][0] == U'#') continue;
    // NEEDAFFIX and PSEUDOROOT are treated alike. A later line of either kind replaces an earlier
    // one.
    if ((f[0] == U"NEEDAFFIX" || f[0] == U"PSEUDOROOT") && f.size() >= 2) {
      data.need_affix = OneFlag(f[1], flag_type, line, "affix file");
    } else if (f[0] == U"FORBIDDENWORD" && f.size() >= 2) {
      data.forbidden = OneFlag(f[1], flag_type, line, "affix file");
    } else if (f[0] == U"PFX" || f[0] == U"SFX") {
      if (f.size() < 4) Fail("affix file", line, "an affix line of fewer than four fields");
      const char32_t flag = OneFlag(f[1], flag_type, line, "affix file");
      const bool suffix = f[0] == U"SFX";
      // The first PFX or SFX line for a flag is the class header (flag, Y/N cross product, rule
      // count); every later line with that flag is one of its rules.
      auto it = data.classes.find(flag);
      if (it == data.classes.end()) {
        // The class line: flag, cross product (Y/N) and the number of rules.
        if (f[2] != U"Y" && f[2] != U"N") Fail("affix file", line, "a class line without Y or N");
        std::size_t count = 0;
        for (char32_t c : f[3]) {
          // The bound is checked before multiplying, so the count stays far from overflow. The
          // declared count is stored, not compared with the rules that follow.
          if (c < U'0' || c > U'9' || count > 100000) Fail("affix file", line, "a bad rule count");
          count = count * 10 + (c - U'0');
        }
        AffixClass cls;
        cls.flag = flag;
        cls.suffix = suffix;
        cls.cross = f[2] == U"Y";
        cls.declared = count;
        data.classes.emplace(flag, std::move(cls));
        continue;
      }
      AffixClass& cls = it->second;
      // A flag names one class, so a rule of the other kind under the same flag is an error rather
      // than a second class.
      if (cls.suffix != suffix) Fail("affix file", line, "a flag used for a prefix and a suffix");
      if (f.size() < 5) Fail("affix file", line, "a rule of fewer than five fields");
      AffixRule rule;
      rule.strip = ZeroIsEmpty(f[2]);
      std::u32string append = f[3];
      // Continuation classes after "/" are not applied (the dictionaries this
      // source reads have none); the form itself is kept.
      const std::size_t slash = append.find(U'/');
      if (slash != std::u32string::npos) append.resize(slash);
      rule.append = ZeroIsEmpty(append);
      rule.condition = ParseCondition(f[4], line);
      cls.rules.push_back(std::move(rule));
    }
  }

  const std::vector<std::string_view> dic_lines = Lines(dictionary);
  for (std::size_t n = 0; n < dic_lines.size(); ++n) {
    std::string_view raw = dic_lines[n];
    // Morphological fields after a tab are not used.
    if (const std::size_t tab = raw.find('\t'); tab != std::string_view::npos) raw = raw.substr(0, tab);
    while (!raw.empty() && (raw.back() == ' ')) raw.remove_suffix(1);
    if (raw.empty() || raw[0] == '#') continue;
    // Only the first line, and only when wholly digits, is taken as the stem count. A digits-only
    // stem further down is kept as a word.
    if (n == 0 && std::all_of(raw.begin(), raw.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;  // the count of stems
    const std::u32string text = Decode(raw, encoding);
    SpellingStem stem;
    std::size_t slash = std::u32string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A backslash keeps the next character in the word, so "\/" puts a slash into the word. A
      // slash at position 0 is part of the word too; the first other slash starts the flags.
      if (text[i] == U'\\' && i + 1 < text.size()) {
        stem.word.push_back(text[++i]);
      } else if (text[i] == U'/' && i > 0) {
        slash = i;
        break;
      } else {
        stem.word.push_back(text[i]);
      }
    }
    if (slash != std::u32string::npos) {
      stem.flags = ParseFlags(std::u32string_view(text).substr(slash + 1), flag_type, n + 1,
                              "dictionary");
    }
    if (stem.word.empty()) continue;
    // A stem carrying the forbidden flag is dropped entirely. forbidden is 0 when no FORBIDDENWORD
    // line was seen, which skips this test.
    if (data.forbidden && stem.flags.find(data.forbidden) != std::u32string::npos) continue;
    for (char32_t flag : stem.flags) {
      // Flags with no class (other than the need-affix flag) are only counted here; ExpandStem
      // skips them.
      if (flag != data.need_affix && !data.classes.count(flag)) ++data.unknown_flags;
    }
    data.stems.push_back(std::move(stem));
  }
  return data;
}

std::vector<SpellingGroup> ExpandStem(const SpellingData& data, const SpellingStem& stem) {
  std::vector<const AffixClass*> suffixes, prefixes;
  std::u32string suffix_flags;
  // Classes are collected once each even when the stem repeats a flag. suffix_flags keeps the
  // suffix flags in the stem's order.
  for (char32_t flag : stem.flags) {
    const auto it = data.classes.find(flag);
    if (it == data.classes.end()) continue;
    if (it->second.suffix) {
      if (std::find(suffixes.begin(), suffixes.end(), &it->second) != suffixes.end()) continue;
      suffixes.push_back(&it->second);
      suffix_flags.push_back(flag);
    } else if (std::find(prefixes.begin(), prefixes.end(), &it->second) == prefixes.end()) {
      prefixes.push_back(&it->second);
    }
  }
  const bool needs_affix =
      data.need_affix && stem.flags.find(data.need_affix) != std::u32string::npos;

  std::vector<SpellingGroup> groups;
  SpellingGroup plain;
  plain.base = stem.word;
  plain.suffix_flags = suffix_flags;
  // A stem with the need-affix flag is not a word by itself. It still yields its suffixed forms,
  // and its group is dropped only when none fit.
  plain.base_is_word = !needs_affix;
  // The bare stem is recorded with flag 0 and rule 0; a suffixed form carries its class flag and
  // rule index.
  if (plain.base_is_word) plain.forms.push_back({stem.word, 0, 0});
  for (const AffixClass* cls : suffixes) {
    for (std::size_t r = 0; r < cls->rules.size(); ++r) {
      const AffixRule& rule = cls->rules[r];
      if (!SuffixFits(rule, stem.word)) continue;
      std::u32string form = stem.word.substr(0, stem.word.size() - rule.strip.size()) + rule.append;
      plain.forms.push_back({std::move(form), cls->flag, r});
    }
  }
  if (!plain.forms.empty()) groups.push_back(std::move(plain));

  // Each fitting prefix rule gives its own group whose base is the prefixed word. That group
  // always counts as a word, even for a need-affix stem.
  for (const AffixClass* pfx : prefixes) {
    for (const AffixRule& p : pfx->rules) {
      if (!PrefixFits(p, stem.word)) continue;
      SpellingGroup group;
      group.prefix = pfx->flag;
      // A cross prefix passes on all of the stem's suffix flags, including those of non-cross
      // suffix classes. Only cross suffix classes are combined below.
      group.suffix_flags = pfx->cross ? suffix_flags : std::u32string();
      group.base = p.append + stem.word.substr(p.strip.size());
      group.base_is_word = true;
      group.forms.push_back({group.base, 0, 0});
      if (pfx->cross) {
        for (const AffixClass* cls : suffixes) {
          if (!cls->cross) continue;
          for (std::size_t r = 0; r < cls->rules.size(); ++r) {
            const AffixRule& rule = cls->rules[r];
            // Conditions hold on the stem; the two strips must not overlap.
            if (!SuffixFits(rule, stem.word) ||
                p.strip.size() + rule.strip.size() > stem.word.size())
              continue;
            // Prefix append, the stem's middle, suffix append: stem "delo", prefix strip "" and
            // append "pre", suffix strip "o" and append "a" give "predela".
            std::u32string form =
                p.append +
                stem.word.substr(p.strip.size(),
                                 stem.word.size() - p.strip.size() - rule.strip.size()) +
                rule.append;
            group.forms.push_back({std::move(form), cls->flag, r});
          }
        }
      }
      groups.push_back(std::move(group));
    }
  }
  return groups;
}

}  // namespace lexsource
