// The speech markup parser over any text: it never crashes, and every
// fragment it gives lies within the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/speech/speech_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  plat::speech::FragmentList list;
  SPVSTATE base = plat::speech::BaseState(0x424);
  if (plat::speech::ParseSpeechXml(text, base, &list)) {
    for (const SPVTEXTFRAG& f : list.fragments) {
      if (f.ulTextSrcOffset > text.size()) std::abort();
      if (f.State.Volume > 100 || f.State.RateAdj < -10 || f.State.RateAdj > 10) std::abort();
      if (f.State.SilenceMSecs > SPMAX_SILENCE_MSECS) std::abort();
    }
    list.First();
  }
  return 0;
}
