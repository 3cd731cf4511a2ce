// A 19-character morphosyntactic tag under construction: position 0 the
// category letter, 1 to 17 attribute letters, 18 the mark; "-" is unset.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lexsource {

inline constexpr std::size_t kTagLength = 19;

class Tag19 {
 public:
  Tag19() { letters_.fill('-'); }
  explicit Tag19(char category) : Tag19() { letters_[0] = category; }
  // Shorter texts are padded with "-", longer ones cut, as everywhere else.
  static Tag19 FromText(std::string_view text) {
    Tag19 tag;
    for (std::size_t i = 0; i < text.size() && i < kTagLength; ++i) tag.letters_[i] = text[i];
    return tag;
  }

  char category() const { return letters_[0]; }
  char at(std::size_t position) const { return letters_[position]; }
  void set(std::size_t position, char letter) { letters_[position] = letter; }
  std::string text() const { return std::string(letters_.begin(), letters_.end()); }

  friend bool operator==(const Tag19&, const Tag19&) = default;
  friend auto operator<=>(const Tag19&, const Tag19&) = default;

 private:
  std::array<char, kTagLength> letters_;
};

}  // namespace lexsource
