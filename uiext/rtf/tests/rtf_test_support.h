// Small documents and picture headers for the rich text tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uiext/rtf/rich_document.h"

namespace richtext::testing {

// The PNG signature and IHDR chunk of a picture of that size: enough for
// the reader's checks, not for a decoder.
inline std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> d = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                                 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) d.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  for (std::uint8_t b : {8, 2, 0, 0, 0, 0, 0, 0, 0}) d.push_back(b);  // depth, kind, CRC
  return d;
}

// A JPEG start, an application segment and a frame header of that size.
inline std::vector<std::uint8_t> JpegHeader(std::uint16_t width, std::uint16_t height) {
  std::vector<std::uint8_t> d = {0xFF, 0xD8, 0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F',
                                 0xFF, 0xC0, 0, 11, 8};
  d.push_back(static_cast<std::uint8_t>(height >> 8));
  d.push_back(static_cast<std::uint8_t>(height));
  d.push_back(static_cast<std::uint8_t>(width >> 8));
  d.push_back(static_cast<std::uint8_t>(width));
  for (std::uint8_t b : {1, 1, 0x11, 0}) d.push_back(b);
  return d;
}

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (std::uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

inline Run TextRun(std::u16string text, CharFormat format = {}) {
  return Run{std::move(format), std::move(text), {}};
}

inline Run PictureRun(Picture picture, CharFormat format = {}) {
  return Run{std::move(format), std::u16string(1, kPictureCharacter), std::move(picture)};
}

// A Slovene document with every kind of format, a picture and the
// characters that need care: code page 1250 letters, quotes, the euro and
// a character outside the BMP.
inline Document SloveneSample(std::vector<std::uint8_t> pictureBytes, int pixelWidth,
                              int pixelHeight) {
  Document d;
  d.defaultFont = u"Arial";
  CharFormat bold;
  bold.bold = true;
  bold.halfPoints = 32;
  CharFormat italicRed;
  italicRed.italic = true;
  italicRed.colour = Colour{200, 0, 0};
  italicRed.font = u"Times New Roman";
  CharFormat marked;
  marked.underline = true;
  marked.strike = true;
  marked.highlight = Colour{255, 255, 0};
  Paragraph title;
  title.alignment = Alignment::Centre;
  title.runs = {TextRun(u"Čarobni škrat", bold)};
  Paragraph body;
  body.alignment = Alignment::Justified;
  body.leftIndent = 720;
  body.rightIndent = 1440;
  body.firstIndent = -720;
  body.runs = {TextRun(u"Žaba je rekla: „Dober dan“ in plačala 5 € "),
               TextRun(u"takoj", italicRed), TextRun(u", potem pa še "),
               TextRun(u"naglas", marked), TextRun(u" \U0001F600.")};
  Paragraph picture;
  picture.alignment = Alignment::Right;
  Picture p;
  p.type = PictureType::Png;
  p.data = std::move(pictureBytes);
  p.pixelWidth = pixelWidth;
  p.pixelHeight = pixelHeight;
  picture.runs = {TextRun(u"Slika: "), PictureRun(p), TextRun(u" (konec)")};
  Paragraph last;
  last.runs = {TextRun(u"č š ž € „ “\u2028druga vrstica\tz tabulatorjem")};
  d.paragraphs = {title, body, picture, last};
  return d;
}

}  // namespace richtext::testing
