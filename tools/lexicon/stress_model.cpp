/*
 * Learns which syllable a word's stress falls on, counted from the end, and whether a stressed e
 * or o is open, from accented answers, and accents new forms by their endings. Learn and Accent
 * share only votes_. Learn folds the form, finds the one accent character whose plain letter
 * matches the folded letter there, and adds a vote for that outcome under every ending of up to
 * kLongestEnding letters. Accent reads the votes from the longest ending down. Both find syllables
 * with the same Nuclei rule, so an answer counts only when its accent lands on a nucleus.
 */
#include "tools/lexicon/stress_model.h"

#include <algorithm>
#include <vector>

#include "tools/lexicon/utf8_text.h"

namespace lexsource {
namespace {

bool IsVowel(char32_t c) { return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u'; }

// Positions of the syllables' letters in a folded form: the vowels, and an
// r with no vowel beside it ("smrt", "trg").
std::vector<std::size_t> Nuclei(const std::u32string& folded) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const char32_t c = folded[i];
    if (IsVowel(c)) {
      out.push_back(i);
    } else if (c == U'r') {
      const bool before = i > 0 && IsVowel(folded[i - 1]);
      const bool after = i + 1 < folded.size() && IsVowel(folded[i + 1]);
      if (!before && !after) out.push_back(i);
    }
  }
  return out;
}

// The plain letter of an accent character and whether it is open; 0 for
// another character.
char32_t Plain(char32_t c, bool& open) {
  // LowerLatin runs first, so capital accent letters give the same plain letter.
  open = false;
  switch (LowerLatin(c)) {
    case U'á': return U'a';
    case U'é': return U'e';
    case U'í': return U'i';
    case U'ó': return U'o';
    case U'ú': return U'u';
    case U'ŕ': return U'r';
    case U'ê': open = true; return U'e';
    case U'ô': open = true; return U'o';
    default: return 0;
  }
}

char32_t Accented(char32_t c, bool open) {
  const bool upper = IsUpperLatin(c);
  char32_t a = 0;
  switch (LowerLatin(c)) {
    case U'a': a = U'á'; break;
    case U'e': a = open ? U'ê' : U'é'; break;
    case U'i': a = U'í'; break;
    case U'o': a = open ? U'ô' : U'ó'; break;
    case U'u': a = U'ú'; break;
    case U'r': a = U'ŕ'; break;
    default: return c;
  }
  if (!upper) return a;
  return a == U'ŕ' ? U'Ŕ' : a - 32;  // Latin-1 capitals lie 32 below
}

std::u32string Folded(std::string_view text) {
  std::u32string s = DecodeUtf8(text);
  for (char32_t& c : s) c = LowerLatin(c);
  return s;
}

}  // namespace

bool StressModel::Learn(std::string_view form, std::string_view accented) {
  const std::u32string folded = Folded(form);
  const std::u32string marked = DecodeUtf8(accented);
  // The accented text must line up letter for letter with the form, so that a position in one is
  // the same position in the other.
  if (marked.size() != folded.size()) return false;
  std::size_t at = marked.size();
  bool open = false;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    bool o = false;
    const char32_t plain = Plain(marked[i], o);
    // A character counts as the accent only where its plain letter is the form's own letter at
    // that place. An accented letter the form already contains is skipped.
    if (plain == 0 || folded[i] != plain) continue;
    if (at != marked.size()) return false;  // two accents
    at = i;
    open = o;
  }
  const std::vector<std::size_t> nuclei = Nuclei(folded);
  const auto it = std::find(nuclei.begin(), nuclei.end(), at);
  // This also rejects an answer without any accent: at stays marked.size(), and no nucleus has
  // that position.
  if (it == nuclei.end()) return false;
  const int from_end = static_cast<int>(nuclei.end() - it - 1);
  // Example: an open accent on the second nucleus from the end gives from_end 1 and outcome 1*2+1
  // = 3.
  const int outcome = from_end * 2 + (open ? 1 : 0);
  // One vote goes under each ending of 1 to kLongestEnding letters, never longer than the form:
  // "rok" votes under "k", "ok" and "rok".
  for (std::size_t n = 1; n <= kLongestEnding && n <= folded.size(); ++n) {
    ++votes_[folded.substr(folded.size() - n)][outcome];
  }
  return true;
}

std::string StressModel::Accent(std::string_view form) const {
  std::u32string text = DecodeUtf8(form);
  std::u32string folded = text;
  for (char32_t& c : folded) c = LowerLatin(c);
  const std::vector<std::size_t> nuclei = Nuclei(folded);
  if (nuclei.empty()) return "";
  // By default the last syllable but one, closed, as most answers are.
  int outcome = nuclei.size() > 1 ? 2 : 0;
  // The longest ending comes first. A shorter ending is consulted only when a longer one is
  // absent, has fewer than kMinExamples votes in all, or offers no usable outcome.
  for (std::size_t n = std::min(kLongestEnding, folded.size()); n > 0; --n) {
    const auto it = votes_.find(folded.substr(folded.size() - n));
    if (it == votes_.end()) continue;
    std::size_t total = 0, top = 0;
    int best = -1;
    for (const auto& [o, count] : it->second) {
      total += count;
      // An outcome naming a syllable this form lacks is not a candidate, but its votes still count
      // toward total. On equal counts the smaller outcome stays, because the map iterates in
      // ascending order and only a greater count replaces the choice.
      if (o / 2 < static_cast<int>(nuclei.size()) && count > top) {
        top = count;
        best = o;
      }
    }
    if (total < kMinExamples || best < 0) continue;
    outcome = best;
    break;
  }
  const std::size_t at = nuclei[nuclei.size() - 1 - static_cast<std::size_t>(outcome / 2)];
  // A learnt open outcome yields the open accent only on e or o. On any other letter it gives the
  // plain accent.
  const bool open = (outcome & 1) != 0 && (folded[at] == U'e' || folded[at] == U'o');
  text[at] = Accented(text[at], open);
  return EncodeUtf8(text);
}

}  // namespace lexsource
