// Reads the project's subset of RTF into a rich text document. The bytes
// come from files and the clipboard, so they are outside input: nesting,
// counts and lengths are checked against limits and against what is there,
// and a malformed file is refused with the reason and the place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "uiext/rtf/rich_document.h"

namespace richtext {

enum class RtfError : std::uint8_t {
  None,
  NotRtf,              // does not begin with "{\rtf"
  UnexpectedEnd,       // ends inside a group, a control word or "\'"
  TooDeep,             // groups nested deeper than kMaxGroupDepth
  ControlWordTooLong,  // a control word of more than kMaxControlWord letters
  NumberTooLong,       // a parameter of more than kMaxParameterDigits digits
  BadHexByte,          // "\'" without two hex digits
  UnicodeOutOfRange,   // "\uN" outside the signed 16-bit range
  SkipCountOutOfRange, // "\ucN" outside 0 to kMaxSkipCount
  BinaryPastEnd,       // "\binN" with N negative or past the end of the file
  BadPictureData,      // a picture's hex data has an odd digit count or a non-hex character
  BadPicture,          // PNG or JPEG data without a valid header or of a size past the limits
};

inline constexpr int kMaxGroupDepth = 256;
inline constexpr int kMaxControlWord = 32;
inline constexpr int kMaxParameterDigits = 10;
inline constexpr int kMaxSkipCount = 16;

struct RtfReadResult {
  RtfError error = RtfError::None;
  // The byte at which the fault was found.
  std::size_t offset = 0;
  // Whole when error is None, else empty.
  Document document;
};

// Whether the bytes are rich text: they begin with "{\rtf".
bool IsRtf(std::string_view bytes);

RtfReadResult ReadRtf(std::string_view bytes);

// An English sentence for a log or a test; the user's box takes its text
// from the UI-language library by the error's number.
const char* DescribeRtfError(RtfError error);

}  // namespace richtext
