// The text of a speaking request as the engine's fragment list: plain text
// as one fragment, or the speech markup's subset (volume, rate, pitch,
// emph, silence, bookmark, spell, pron, partofspeech, context, lang) with
// every fragment's offset into the caller's text. An engine counts a
// position as a fragment's offset plus units of its text; where entities
// were decoded, `CallerPosition` turns that back into the caller's text.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/speech/speech_api.h"

namespace plat::speech {

struct LYRSPEECH_API FragmentList {
  std::vector<SPVTEXTFRAG> fragments;
  // What the fragments point to.
  std::deque<std::u16string> texts;
  std::deque<std::vector<SPPHONEID>> phonemes;
  // Text decoded from entities, in the order of its offsets: where each
  // unit of a fragment's text is written, from the fragment's offset, and
  // where the text ends (one entry more than units).
  struct Decoded {
    ULONG offset = 0;
    std::vector<ULONG> written;
  };
  std::vector<Decoded> decoded;

  // The first fragment with every pNext set; null when there is none.
  const SPVTEXTFRAG* First();
  // A position in the fragments' text (an offset plus units of the text
  // after it) as a position in the caller's text: an entity's units count
  // as the characters it is written with.
  ULONG CallerPosition(ULONG position) const;
};

// The state of text without markup: speak, the voice's language, volume
// 100, nothing else adjusted.
LYRSPEECH_API SPVSTATE BaseState(LANGID language);

// The whole text as one fragment (none for an empty text). The fragment
// points into `text`, which must outlive the list.
LYRSPEECH_API void PlainFragments(std::u16string_view text, const SPVSTATE& base, FragmentList* out);

// The markup; false (and `out` emptied) when the text is not well formed,
// so that the caller speaks it as plain text. A fragment whose text holds
// no entity points into `text`, which must outlive the list.
LYRSPEECH_API bool ParseSpeechXml(std::u16string_view text, const SPVSTATE& base, FragmentList* out);

// Whether a text without an explicit flag is markup: its first character
// that is not white space is "<".
LYRSPEECH_API bool LooksLikeXml(std::u16string_view text);

}  // namespace plat::speech
