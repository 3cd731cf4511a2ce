// The rich text document's text, its appending of text and the size check
// of its pictures (PNG and JPEG headers).
#include "uiext/rtf/rich_document.h"

#include <cstddef>

namespace richtext {

// Paragraphs are joined by "\n" with none after the last, so paragraphs "ab" and "c" give "ab\nc",
// four units; a picture is already its run's kPictureCharacter.
std::u16string Document::Text() const {
  std::u16string text;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) text += u'\n';
    for (const Run& run : paragraphs[p].runs) text += run.text;
  }
  return text;
}

void Document::AppendText(const CharFormat& format, std::u16string_view text) {
  // Returning here means appending nothing to an empty document still leaves it with no paragraph.
  if (text.empty()) return;
  if (paragraphs.empty()) paragraphs.emplace_back();
  std::vector<Run>& runs = paragraphs.back().runs;
  // A picture run is never extended, so text after a picture always starts a new run, even in the
  // same format.
  if (runs.empty() || runs.back().picture || !(runs.back().format == format)) {
    runs.push_back(Run{format, {}, {}});
  }
  runs.back().text += text;
}

void AppendWellFormed(std::u16string& out, std::u16string_view in) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    char16_t c = in[i];
    // A high surrogate followed by a low one is copied as a pair, and the low is skipped; a high
    // one at the end or a stray low one becomes U+FFFD, so D800 0041 gives FFFD 0041.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      out += c;
      out += in[++i];
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out += u'\uFFFD';
    } else {
      out += c;
    }
  }
}

namespace {

std::uint32_t BigEndian(const std::vector<std::uint8_t>& d, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // The callers check that `at + bytes` lies within `d`.
  for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + i];
  return v;
}

bool PngSize(const std::vector<std::uint8_t>& d, std::uint32_t& w, std::uint32_t& h) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // Signature, then the IHDR chunk's length, type, width and height.
  if (d.size() < 24) return false;
  for (int i = 0; i < 8; ++i) {
    if (d[i] != kSignature[i]) return false;
  }
  if (BigEndian(d, 8, 4) != 13 || d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') {
    return false;
  }
  w = BigEndian(d, 16, 4);
  h = BigEndian(d, 20, 4);
  return true;
}

bool JpegSize(const std::vector<std::uint8_t>& d, std::uint32_t& w, std::uint32_t& h) {
  if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
  std::size_t at = 2;
  // Segments until the first frame header; the scan must not come first.
  while (at + 4 <= d.size()) {
    if (d[at] != 0xFF) return false;
    std::uint8_t marker = d[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // SOI, TEM and RST0 to RST7 carry no length.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;  // markers without a length
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;
    std::uint32_t length = BigEndian(d, at + 2, 2);
    if (length < 2) return false;
    // SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC).
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                 marker != 0xCC;
    if (frame) {
      // Length, precision, height, width.
      if (length < 7 || at + 9 > d.size()) return false;
      h = BigEndian(d, at + 5, 2);
      w = BigEndian(d, at + 7, 2);
      return true;
    }
    // The length counts its own two bytes, so this skips the marker and the whole segment.
    at += 2 + length;
  }
  return false;
}

}  // namespace

bool ReadPictureSize(PictureType type, const std::vector<std::uint8_t>& data, int& width,
                     int& height) {
  std::uint32_t w = 0, h = 0;
  bool ok = type == PictureType::Png ? PngSize(data, w, h) : JpegSize(data, w, h);
  if (!ok || w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
      std::int64_t{w} * h > kMaxPicturePixels) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace richtext
