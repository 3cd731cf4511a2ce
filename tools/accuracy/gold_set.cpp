/*
 * Parses the gold set and the figures file from text and writes figures back. Both readers split
 * on '\n', drop one trailing '\r', count lines from 1 and throw GoldError through Fail with that
 * number. ReadGold builds sentences from a "# ID SOURCE" header, one "= " text line and
 * tab-separated word rows, and checks that each word form occurs in the text after the previous
 * one. ReadFigures maps names to percentages, which WriteFigures prints sorted by name.
 */
#include "tools/accuracy/gold_set.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace accuracy {
namespace {

// Always returns at least one field: an empty line gives one empty field, and "a\t\tb" gives three
// with an empty middle.
std::vector<std::string_view> Split(std::string_view line, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(sep, start);
    out.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

[[noreturn]] void Fail(std::size_t line, const std::string& what) {
  throw GoldError("line " + std::to_string(line) + ": " + what);
}

constexpr std::string_view kCategories = "SGPRZDVLMKOE";

Reading ParseReading(std::string_view lemma, std::string_view tag, std::size_t line) {
  if (lemma.empty()) Fail(line, "empty lemma");
  // Over-long tags are rejected here rather than cut by PadTag.
  if (tag.empty() || tag.size() > 19) Fail(line, "a tag has 1 to 19 letters");
  if (kCategories.find(tag[0]) == std::string_view::npos) {
    Fail(line, "the tag does not start with a category letter");
  }
  for (char c : tag) {
    // Any printable ASCII other than the space passes; controls, blanks and bytes from 0x7F upward
    // throw.
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) {
      Fail(line, "a tag is letters and \"-\"");
    }
  }
  return Reading{std::string(lemma), PadTag(tag)};
}

}  // namespace

// Cuts to 19 characters and pads with '-', so "Sozei" becomes "Sozei" followed by 14 dashes,
// giving gold and analysis tags one width.
std::string PadTag(std::string_view tag) {
  std::string t(tag.substr(0, 19));
  t.resize(19, '-');
  return t;
}

std::vector<GoldSentence> ReadGold(std::string_view content) {
  std::vector<GoldSentence> out;
  std::size_t searched = 0;  // where the next word is looked for in the text
  std::size_t number = 0;
  // Runs at each new header and at the end, so only the sentence just closed is checked; empty
  // content returns no sentences without error.
  auto finish = [&](std::size_t line) {
    if (!out.empty() && out.back().words.empty()) Fail(line, "sentence without words");
  };
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line[0] == '#') {
      // "# ID SOURCE" (two fields without blanks) opens a sentence; other
      // "#" lines are comments, allowed before the first sentence only.
      const std::vector<std::string_view> f = Split(line, ' ');
      // Exactly three space-separated fields: "# 12 src" opens a sentence, while "#12 src" or "#
      // 12 src x" is treated as a comment.
      if (f.size() == 3 && f[0] == "#" && !f[1].empty() && !f[2].empty()) {
        finish(number);
        out.push_back(GoldSentence{std::string(f[1]), std::string(f[2]), "", {}});
        // Resets the search so the new sentence's words are looked for from the start of its text.
        searched = 0;
        continue;
      }
      if (!out.empty()) Fail(number, "a comment inside the sentences");
      continue;
    }
    if (out.empty()) Fail(number, "a row before the first sentence");
    GoldSentence& s = out.back();
    if (line.starts_with("= ")) {
      if (!s.text.empty() || line.size() == 2) Fail(number, "one non-empty text per sentence");
      s.text = std::string(line.substr(2));
      continue;
    }
    if (s.text.empty()) Fail(number, "a word before the sentence's text");
    const std::vector<std::string_view> f = Split(line, '\t');
    if (f.size() < 4) Fail(number, "a word has form, lemma, tag and mark");
    GoldWord w;
    w.form = std::string(f[0]);
    if (w.form.empty()) Fail(number, "empty form");
    // A substring search from the end of the previous form, so forms must come in text order
    // without overlap, and "a" can match inside a longer word.
    const std::size_t at = s.text.find(w.form, searched);
    if (at == std::string::npos) Fail(number, "\"" + w.form + "\" is not next in the text");
    searched = at + w.form.size();
    // A skipped word's lemma and tag fields are not checked.
    if (f[3] == "skip") {
      if (f.size() != 4) Fail(number, "a skipped word has no other readings");
      w.skip = true;
    } else if (f[3] == "-" || f[3] == "?") {
      w.ambiguous = f[3] == "?";
      w.right.push_back(ParseReading(f[1], f[2], number));
      for (std::size_t i = 4; i < f.size(); ++i) {
        // Splits at the last '|', so a lemma may itself contain '|'.
        const std::size_t bar = f[i].rfind('|');
        if (bar == std::string_view::npos) Fail(number, "another reading is LEMMA|TAG");
        w.right.push_back(ParseReading(f[i].substr(0, bar), f[i].substr(bar + 1), number));
      }
      // Checked after parsing, so a malformed extra reading reports its own error first.
      if (f.size() > 4 && !w.ambiguous) Fail(number, "other readings need the mark \"?\"");
    } else {
      Fail(number, "the mark is \"-\", \"?\" or \"skip\"");
    }
    s.words.push_back(std::move(w));
  }
  finish(number);
  return out;
}

std::map<std::string, double> ReadFigures(std::string_view content) {
  std::map<std::string, double> out;
  std::size_t number = 0;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> f = Split(line, '\t');
    if (f.size() != 2 || f[0].empty()) Fail(number, "a figure is NAME<TAB>PERCENT");
    double value = 0;
    const auto [ptr, ec] = std::from_chars(f[1].data(), f[1].data() + f[1].size(), value);
    // The whole field must parse, and the negated range test also rejects NaN.
    if (ec != std::errc() || ptr != f[1].data() + f[1].size() || !(value >= 0 && value <= 100)) {
      Fail(number, "the percentage is a number from 0 to 100");
    }
    if (!out.emplace(std::string(f[0]), value).second) Fail(number, "a figure named twice");
  }
  return out;
}

std::string WriteFigures(const std::map<std::string, double>& figures) {
  std::string out;
  for (const auto& [name, value] : figures) {
    char buf[32];
    // One decimal, so 12.34 is written as "12.3".
    std::snprintf(buf, sizeof buf, "%.1f", value);
    out += name + "\t" + buf + "\n";
  }
  return out;
}

}  // namespace accuracy
