// The speech markup parser over any text: it never crashes, and every
// fragment it gives lies within the text: its source offset plus its length
// inside the text (entities only shorten), its text one of the list's own
// null-ended strings or a piece of the caller's text itself (a text or a
// bookmark's name without entities), a speaking fragment's text the
// source's own where no
// entity intervenes, offsets in order, phoneme lists ended by 0; mapped
// back to the text, a fragment's units stand in order inside it, each on
// itself or on the entity it was decoded from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/speech/speech_xml.h"

namespace {

bool InsideTexts(const plat::speech::FragmentList& list, const SPVTEXTFRAG& f, const std::u16string& text) {
  for (const std::u16string& t : list.texts)
    if (f.pTextStart == t.c_str()) return f.ulTextLen == t.size() && f.pTextStart[f.ulTextLen] == 0;
  // Else a piece of the caller's own text, at or after the fragment's
  // offset.
  const char16_t* const begin = text.data();
  return f.pTextStart >= begin + f.ulTextSrcOffset && f.pTextStart <= begin + text.size() &&
         f.ulTextLen <= static_cast<std::size_t>(begin + text.size() - f.pTextStart);
}

bool EndedPhonemes(const plat::speech::FragmentList& list, const SPPHONEID* ids) {
  for (const std::vector<SPPHONEID>& p : list.phonemes)
    if (ids == p.data()) return !p.empty() && p.back() == 0;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  plat::speech::FragmentList list;
  SPVSTATE base = plat::speech::BaseState(0x424);
  if (!plat::speech::ParseSpeechXml(text, base, &list)) {
    if (!list.fragments.empty() || !list.texts.empty() || !list.phonemes.empty()) std::abort();
    return 0;
  }
  ULONG previous = 0;
  for (const SPVTEXTFRAG& f : list.fragments) {
    if (f.ulTextSrcOffset > text.size() || f.ulTextLen > text.size() - f.ulTextSrcOffset) std::abort();
    if (f.ulTextSrcOffset < previous) std::abort();
    previous = f.ulTextSrcOffset;
    if (!f.pTextStart || !InsideTexts(list, f, text)) std::abort();
    if ((f.State.eAction == SPVA_Speak || f.State.eAction == SPVA_SpellOut) && f.ulTextLen > 0) {
      const std::u16string_view source(text.data() + f.ulTextSrcOffset, f.ulTextLen);
      if (source.find(u'&') == std::u16string_view::npos &&
          source != std::u16string_view(f.pTextStart, f.ulTextLen))
        std::abort();
    }
    if (f.State.eAction != SPVA_Bookmark) {
      ULONG at = f.ulTextSrcOffset;
      if (list.CallerPosition(at) != at) std::abort();
      for (ULONG i = 0; i < f.ulTextLen; ++i) {
        const ULONG next = list.CallerPosition(f.ulTextSrcOffset + i + 1);
        if (next < at || next > text.size()) std::abort();
        const ULONG here = list.CallerPosition(f.ulTextSrcOffset + i);
        if (here >= text.size() || (text[here] != f.pTextStart[i] && text[here] != u'&')) std::abort();
        at = next;
      }
    }
    if (f.State.pPhoneIds && !EndedPhonemes(list, f.State.pPhoneIds)) std::abort();
    if (f.State.eAction == SPVA_Pronounce && !f.State.pPhoneIds) std::abort();
    if (f.State.Volume > 100 || f.State.RateAdj < -10 || f.State.RateAdj > 10) std::abort();
    if (f.State.SilenceMSecs > SPMAX_SILENCE_MSECS) std::abort();
  }
  const SPVTEXTFRAG* walk = list.First();
  for (const SPVTEXTFRAG& f : list.fragments) {
    if (walk != &f) std::abort();
    walk = walk->pNext;
  }
  if (walk) std::abort();
  return 0;
}
