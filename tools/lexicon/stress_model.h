// The stress of a word form learnt from the phoneme program's answers for
// other forms: which syllable its accented form stresses, counted from the
// word's end, and whether a stressed e or o is open, by the form's last
// letters. The program places Slovene stress by rules of the word's
// ending, so a form's ending tells it well; forms too many to pronounce
// one by one take their accented form from here.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lexsource {

class StressModel {
 public:
  static constexpr std::size_t kLongestEnding = 6;
  static constexpr std::size_t kMinExamples = 3;

  // Adds one answer: a form and its accented form (one accent character
  // on a syllable's letter); false when it shows no such accent.
  bool Learn(std::string_view form, std::string_view accented);

  // The form with its stressed vowel (or syllabic r) accented; "" for a
  // form without a syllable.
  std::string Accent(std::string_view form) const;

 private:
  // The outcome: syllable from the end times two, plus one for open e, o.
  std::unordered_map<std::u32string, std::map<int, std::size_t>> votes_;
};

}  // namespace lexsource
