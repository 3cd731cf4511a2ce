// A document file as the reader opens and saves it: rich text when it
// begins with "{\rtf", else plain text (UTF-16 after its byte order mark,
// UTF-8 when the bytes are valid UTF-8, else code page 1250). The form it
// came in is kept, so that saving writes the same form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "uiext/rtf/rich_document.h"
#include "uiext/rtf/rtf_reader.h"

namespace richtext {

enum class Encoding : std::uint8_t { Rtf, Utf8, Utf8Bom, Utf16Le, Utf16Be, Cp1250 };
enum class Newline : std::uint8_t { Lf, CrLf, Cr };

struct FileForm {
  Encoding encoding = Encoding::Rtf;
  // The plain text's line end, taken from its first line end.
  Newline newline = Newline::Lf;
  bool operator==(const FileForm&) const = default;
};

struct LoadedFile {
  // Only rich text can be malformed: plain text always reads.
  RtfError error = RtfError::None;
  std::size_t offset = 0;
  FileForm form;
  Document document;
};

LoadedFile ReadDocumentFile(std::string_view bytes);

struct SavedFile {
  std::string bytes;
  // Characters code page 1250 lacks, written as "?", and pictures left out
  // of plain text: what the caller may warn about.
  std::size_t lost = 0;
};

SavedFile WriteDocumentFile(const Document& document, const FileForm& form);

bool IsValidUtf8(std::string_view bytes);

}  // namespace richtext
