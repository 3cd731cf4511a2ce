// The gold set's and the figures file's readers over arbitrary bytes: a
// clear GoldError or a result, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/accuracy/gold_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    accuracy::ReadGold(text);
  } catch (const accuracy::GoldError&) {
  }
  try {
    accuracy::WriteFigures(accuracy::ReadFigures(text));
  } catch (const accuracy::GoldError&) {
  }
  return 0;
}
