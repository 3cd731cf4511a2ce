// Writes a rich text document as RTF in the subset the reader takes: code
// page 1250 with "\uN" for what it lacks, one font table entry per face,
// one colour table entry per colour, each run a group of its own.
#pragma once

#include <string>

#include "uiext/rtf/rich_document.h"

namespace richtext {

// A run whose font is the document's default font is written with it, and
// so reads back with an empty font; runs of one format side by side read
// back as one. Otherwise reading the result gives the document again.
std::string WriteRtf(const Document& document);

}  // namespace richtext
