// Fuzzes the RTF reader and the plain-text rules over any bytes. A refused
// file leaves no document; an accepted one is well formed and reads back
// to the same document from what the writer makes of it, in its own form.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "uiext/rtf/rtf_reader.h"
#include "uiext/rtf/rtf_writer.h"
#include "uiext/rtf/text_file.h"

namespace {

using namespace richtext;

void Check(bool ok) {
  if (!ok) std::abort();
}

bool WellFormedUtf16(const std::u16string& s) {
  std::u16string copy;
  AppendWellFormed(copy, s);
  return copy == s;
}

void CheckDocument(const Document& d) {
  Check(!d.paragraphs.empty());
  for (const Paragraph& p : d.paragraphs) {
    Check(p.leftIndent >= -31680 && p.leftIndent <= 31680);
    Check(p.firstIndent >= -31680 && p.firstIndent <= 31680);
    for (const Run& r : p.runs) {
      Check(!r.text.empty() && WellFormedUtf16(r.text));
      Check(r.format.halfPoints >= 2 && r.format.halfPoints <= 3276);
      if (r.picture) {
        int w = 0, h = 0;
        Check(r.text.size() == 1 && r.text[0] == kPictureCharacter);
        Check(ReadPictureSize(r.picture->type, r.picture->data, w, h));
        Check(w == r.picture->pixelWidth && h == r.picture->pixelHeight);
      }
    }
  }
}

// The document as the writer keeps it: a run naming the default font names
// none, and runs of one format side by side are one.
Document Normalised(const Document& d) {
  Document n;
  n.defaultFont = d.defaultFont;
  for (const Paragraph& p : d.paragraphs) {
    Paragraph& q = n.paragraphs.emplace_back(p);
    q.runs.clear();
    for (Run r : p.runs) {
      if (r.format.font == d.defaultFont) r.format.font.clear();
      if (!r.picture && !q.runs.empty() && !q.runs.back().picture &&
          q.runs.back().format == r.format) {
        q.runs.back().text += r.text;
      } else {
        q.runs.push_back(std::move(r));
      }
    }
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that a read past the end is caught.
  std::vector<char> bytes(data, data + size);
  const std::string_view input(bytes.data(), bytes.size());

  RtfReadResult rich = ReadRtf(input);
  if (rich.error != RtfError::None) {
    Check(rich.document.paragraphs.empty() && rich.offset <= size);
  } else {
    CheckDocument(rich.document);
    const Document expected = Normalised(rich.document);
    const std::string written = WriteRtf(rich.document);
    RtfReadResult again = ReadRtf(written);
    Check(again.error == RtfError::None);
    Check(again.document == expected);
    Check(WriteRtf(again.document) == WriteRtf(expected));
  }

  LoadedFile file = ReadDocumentFile(input);
  if (file.error == RtfError::None) {
    CheckDocument(file.document);
    SavedFile saved = WriteDocumentFile(file.document, file.form);
    LoadedFile reopened = ReadDocumentFile(saved.bytes);
    Check(reopened.error == RtfError::None && reopened.form.encoding == file.form.encoding);
    if (file.form.encoding == Encoding::Rtf) {
      Check(reopened.document == Normalised(file.document));
    } else {
      // A line break is saved as a line end, so a text with U+2028 comes
      // back with one paragraph more; the bytes then stay as they are.
      Check(saved.lost == 0);
      Check(WriteDocumentFile(reopened.document, file.form).bytes == saved.bytes);
      if (file.document.Text().find(kLineBreak) == std::u16string::npos) {
        Check(reopened.document == file.document);
      }
    }
  }
  return 0;
}
