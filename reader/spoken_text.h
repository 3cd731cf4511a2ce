// The text the reader hands to the voice and the way back from the
// voice's word offsets to the text control's positions. The voice counts
// UTF-16 units of the text it was given; the control counts characters,
// one position for each (a character outside the BMP too, which is two
// units), one for each paragraph end and one for each picture (which the
// handed text carries as a space).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bralko {

// Every CR directly followed by LF becomes that one LF; everything else
// stays.
std::u16string ZdruziKonceVrstic(std::u16string besedilo);

// The control position of a UTF-16 offset into `besedilo`: the characters
// before it, a surrogate pair counting once (an offset inside a pair is
// the pair's position). An offset past the text counts on one position a
// unit; the caller clamps to what the control holds now.
long PolozajOdmika(std::u16string_view besedilo, unsigned long odmik);

// The same for every offset of one text, each in the time of a binary
// search: a reading asks it for every word of a text that may be a whole
// novel.
class PolozajiOdmikov {
 public:
  PolozajiOdmikov() = default;
  explicit PolozajiOdmikov(std::u16string_view besedilo);
  long Polozaj(unsigned long odmik) const;

 private:
  std::vector<std::size_t> m_aDrugeEnote;  // the second unit of every pair, in order
};

}  // namespace bralko
