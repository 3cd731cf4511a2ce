// Opening and saving a document file in the form it came in.
#include "uiext/rtf/text_file.h"

#include "base/codepage.h"
#include "platform/utf8.h"
#include "uiext/rtf/rtf_writer.h"

namespace richtext {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string raw;
  raw.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto a = static_cast<unsigned char>(bytes[i]);
    auto b = static_cast<unsigned char>(bytes[i + 1]);
    raw += static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
  if (bytes.size() % 2 != 0) raw += u'\uFFFD';  // a cut last unit
  std::u16string text;
  AppendWellFormed(text, raw);
  return text;
}

std::u16string DecodeCp1250(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  Cp1250VUtf16(bytes.data(), bytes.size(), text.data());
  return text;
}

// Splits at every line end ("\r\n", "\n" or "\r") into paragraphs of one
// run in the default format; the first line end gives the form's.
Document PlainDocument(std::u16string_view text, Newline& newline) {
  Document document;
  document.paragraphs.emplace_back();
  bool seen = false;
  std::size_t start = 0;
  auto lineEnd = [&](std::size_t end, Newline kind) {
    document.AppendText(CharFormat{}, text.substr(start, end - start));
    document.paragraphs.emplace_back();
    if (!seen) newline = kind;
    seen = true;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') {
      lineEnd(i, Newline::Lf);
      start = i + 1;
    } else if (text[i] == u'\r') {
      bool pair = i + 1 < text.size() && text[i + 1] == u'\n';
      lineEnd(i, pair ? Newline::CrLf : Newline::Cr);
      if (pair) ++i;
      start = i + 1;
    }
  }
  document.AppendText(CharFormat{}, text.substr(start));
  return document;
}

std::u16string PlainText(const Document& document, Newline newline, std::size_t& lost) {
  const std::u16string_view end = newline == Newline::CrLf ? u"\r\n"
                                  : newline == Newline::Cr ? u"\r"
                                                           : u"\n";
  std::u16string text;
  for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
    if (p > 0) text += end;
    for (const Run& run : document.paragraphs[p].runs) {
      if (run.picture) {
        ++lost;
        continue;
      }
      for (char16_t c : run.text) {
        if (c == kLineBreak) text += end;
        else text += c;
      }
    }
  }
  return text;
}

void AppendUtf16(std::string& out, std::u16string_view text, bool bigEndian) {
  for (char16_t c : text) {
    char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    int extra;
    char32_t c, min;
    if ((b & 0xE0) == 0xC0) extra = 1, c = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0) extra = 2, c = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0) extra = 3, c = b & 0x07, min = 0x10000;
    else return false;
    if (bytes.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      auto t = static_cast<unsigned char>(bytes[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += 1 + extra;
  }
  return true;
}

LoadedFile ReadDocumentFile(std::string_view bytes) {
  LoadedFile file;
  if (IsRtf(bytes)) {
    RtfReadResult rich = ReadRtf(bytes);
    file.error = rich.error;
    file.offset = rich.offset;
    file.form.encoding = Encoding::Rtf;
    file.document = std::move(rich.document);
    return file;
  }
  std::u16string text;
  if (bytes.substr(0, 2) == kUtf16LeBom || bytes.substr(0, 2) == kUtf16BeBom) {
    bool big = bytes.substr(0, 2) == kUtf16BeBom;
    file.form.encoding = big ? Encoding::Utf16Be : Encoding::Utf16Le;
    text = DecodeUtf16(bytes.substr(2), big);
  } else if (IsValidUtf8(bytes)) {
    bool bom = bytes.substr(0, 3) == kUtf8Bom;
    file.form.encoding = bom ? Encoding::Utf8Bom : Encoding::Utf8;
    text = plat::Utf16FromUtf8(bom ? bytes.substr(3) : bytes);
  } else {
    file.form.encoding = Encoding::Cp1250;
    text = DecodeCp1250(bytes);
  }
  file.document = PlainDocument(text, file.form.newline);
  return file;
}

SavedFile WriteDocumentFile(const Document& document, const FileForm& form) {
  SavedFile saved;
  if (form.encoding == Encoding::Rtf) {
    saved.bytes = WriteRtf(document);
    return saved;
  }
  std::u16string text = PlainText(document, form.newline, saved.lost);
  switch (form.encoding) {
    case Encoding::Utf8Bom:
      saved.bytes = kUtf8Bom;
      [[fallthrough]];
    case Encoding::Utf8:
      saved.bytes += plat::Utf8FromUtf16(text);
      break;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      bool big = form.encoding == Encoding::Utf16Be;
      saved.bytes = big ? kUtf16BeBom : kUtf16LeBom;
      AppendUtf16(saved.bytes, text, big);
      break;
    }
    default:
      saved.bytes.resize(text.size());
      for (std::size_t i = 0; i < text.size(); ++i) {
        int b = BajtCp1250(text[i]);
        saved.bytes[i] = static_cast<char>(b < 0 ? '?' : b);
        if (b < 0) ++saved.lost;
      }
      break;
  }
  return saved;
}

}  // namespace richtext
