/*
 * The base notifier's look-ups answer LYR_NI_VNOSA and leave the output string untouched, whatever
 * the arguments.
 */
#include "synthesis/model/notifier.h"

#include "synthesis/model/synthesis_codes.h"

RLyrObvestilnik::~RLyrObvestilnik() = default;

T_REZULTAT RLyrObvestilnik::DajObliko(RNizU&, const char16_t*, std::uint64_t, const char*) {
  return LYR_NI_VNOSA;
}

T_REZULTAT RLyrObvestilnik::DajFoneme(RNizF&, const char16_t*, std::uint64_t, const char*) {
  return LYR_NI_VNOSA;
}
