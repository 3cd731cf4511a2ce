/*
 * Feeds RTF text to ReadRtf and checks the document it builds: the text of each escape and code
 * page, character formats through groups, font and colour tables, paragraph formats, pictures,
 * refused input with the offset of the fault, group depth and number limits. Read expects success
 * and returns the document either way. Pictures come from PngHeader and JpegHeader, which hold
 * only headers, so any check on them stops short of decoding.
 */
#include "uiext/rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"
#include "uiext/rtf/tests/rtf_test_support.h"

namespace richtext {
namespace {

using testing::Hex;
using testing::JpegHeader;
using testing::PngHeader;

// Text is compared as UTF-8, so a failure prints readable characters.
std::string Utf8(const std::u16string& s) { return plat::Utf8FromUtf16(s); }

// On failure the error, its offset and the input are printed. The document is still returned, so
// the checks that follow fail as well.
Document Read(const std::string& rtf) {
  RtfReadResult r = ReadRtf(rtf);
  EXPECT_EQ(r.error, RtfError::None) << DescribeRtfError(r.error) << " at " << r.offset
                                     << " in " << rtf;
  return r.document;
}

TEST(RtfReader, TextOfEachSymbolAndCodePage) {
  struct Case {
    const char* rtf;
    const char16_t* text;
  };
  const Case cases[] = {
      // Code page 1250 from \ansicpg, 1252 from \ansi alone or a font's charset 0.
      {R"({\rtf1\ansi\ansicpg1250 \'e8\'9a\'9e \'80 \'84x\'93})", u"čšž € „x“"},
      {R"({\rtf1\ansi \'e8\'9a})", u"èš"},
      {R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0\fcharset238 A;}{\f1\fcharset0 B;}}\'e8\f1\'e8\f0\'e8})",
       u"čèč"},
      {R"({\rtf1\ansi{\fonttbl{\f0\fcharset238 A;}}\'e8})", u"č"},
      // \uN with the skip count of its group; negative is the upper half.
      {R"({\rtf1 \u269?\u353?x})", u"čšx"},
      {R"({\rtf1\uc2 \u269\'e8\'e8x{\uc0\u382}\u8364??})", u"čxž€"},
      {R"({\rtf1 \u-10179?\u-8704?})", u"\U0001F600"},
      {R"({\rtf1 \u-10179?x\u-8704?})", u"\uFFFDx\uFFFD"},
      {R"({\rtf1\uc1 \u269\'9ax})", u"čx"},
      {R"({\rtf1\uc1 \u269{\b}x})", u"čx"},
      // Escaped symbols, named characters, tabs and line breaks.
      {R"({\rtf1 a\\b\{c\}d\~e\-f\_g})", u"a\\b{c}d\u00A0e\u00ADf\u2011g"},
      {R"({\rtf1 \lquote\rquote\ldblquote\rdblquote\endash\emdash\bullet})",
       u"‘’“”–—•"},
      {R"({\rtf1 a\tab b\line c})", u"a\tb\u2028c"},
      {"{\\rtf1 a\r\nb\\par\r\nc\\\nd}", u"ab\nc\nd"},
      // Skipped destinations, starred or not; a field's result is text.
      {R"({\rtf1{\*\generator x;}{\stylesheet{\s0 Normal;}}{\info{\title T}}a{\*\unknown{b}c}d})",
       u"ad"},
      {R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt povezava}}})", u"povezava"},
      {R"({\rtf1 a{\header glava}{\footnote opomba}b})", u"ab"},
      // A last \par ends its paragraph; an empty one before it stays.
      {R"({\rtf1 a\par b\par})", u"a\nb"},
      {R"({\rtf1 a\par\par})", u"a\n"},
      {R"({\rtf1 })", u""},
      // Unknown words are ignored; what follows the last group is not read.
      {R"({\rtf1\zzz a\zzz12 b} trailing})", u"ab"},
  };
  for (const Case& c : cases) {
    // Each case's input is printed with the mismatch, so the failing case can be told apart.
    EXPECT_EQ(Utf8(Read(c.rtf).Text()), Utf8(c.text)) << c.rtf;
  }
}

TEST(RtfReader, CharacterFormatsFollowGroupsAndPlain) {
  // Eight runs: a; bold b; bold, italic and underlined c; d after \b0 inside the group; e in font
  // 1, 16 points, colour 1 and highlight 2; f struck in font 0; g bold outside any group; and h
  // after \plain.
  Document d = Read(
      R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset238 Arial;}{\f1\froman\fcharset238 Times New Roman;}})"
      R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})"
      R"(a{\b b{\i\ul c}\b0 d}{\f1\fs32\cf1\highlight2 e}{\strike\f0 f}\b g\plain h})");
  ASSERT_EQ(d.paragraphs.size(), 1u);
  EXPECT_EQ(d.defaultFont, u"Arial");
  const auto& runs = d.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 8u);
  EXPECT_EQ(runs[0].text, u"a");
  EXPECT_EQ(runs[0].format, CharFormat{});
  EXPECT_TRUE(runs[1].format.bold);
  EXPECT_TRUE(runs[2].format.bold && runs[2].format.italic && runs[2].format.underline);
  EXPECT_EQ(runs[3].text, u"d");
  EXPECT_FALSE(runs[3].format.bold);
  EXPECT_EQ(runs[4].format.font, u"Times New Roman");
  EXPECT_EQ(runs[4].format.halfPoints, 32);
  // The first colour table entry is the empty ";", so index 1 is the first listed colour, red, and
  // index 2 is blue.
  EXPECT_EQ(runs[4].format.colour, (Colour{255, 0, 0}));
  EXPECT_EQ(runs[4].format.highlight, (Colour{0, 0, 255}));
  // The default font by number reads as no font.
  EXPECT_EQ(runs[5].format.font, u"");
  EXPECT_TRUE(runs[5].format.strike);
  EXPECT_TRUE(runs[6].format.bold);
  EXPECT_EQ(runs[7].format, CharFormat{});
}

TEST(RtfReader, TablesWithoutGroupsAndOddEntries) {
  // Entries without their own groups, a ";" as a byte in a name, an
  // automatic colour, out-of-range indexes and an unknown font number.
  Document d = Read(
      R"({\rtf1\deff5{\fonttbl\f0\fnil A\'3bB;\f1\fnil C;}{\colortbl;\red1\green2\blue3;;})"
      R"({\f0\cf1 x}{\f1\cf2 y}{\f9\cf7\highlight-1 z}})");
  const auto& runs = d.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].format.font, u"A;B");
  EXPECT_EQ(runs[0].format.colour, (Colour{1, 2, 3}));
  EXPECT_EQ(runs[1].format.font, u"C");
  EXPECT_FALSE(runs[1].format.colour);
  EXPECT_EQ(runs[2].format, CharFormat{});
  EXPECT_EQ(d.defaultFont, u"");
}

TEST(RtfReader, ParagraphFormatsAtTheParagraphMark) {
  Document d = Read(
      R"({\rtf1\pard\qc\li720\ri360\fi-360 a\par\pard b\qr\par\pard\qj\li99999 c})");
  ASSERT_EQ(d.paragraphs.size(), 3u);
  EXPECT_EQ(d.paragraphs[0].alignment, Alignment::Centre);
  EXPECT_EQ(d.paragraphs[0].leftIndent, 720);
  EXPECT_EQ(d.paragraphs[0].rightIndent, 360);
  EXPECT_EQ(d.paragraphs[0].firstIndent, -360);
  EXPECT_EQ(d.paragraphs[1].alignment, Alignment::Right);
  EXPECT_EQ(d.paragraphs[1].leftIndent, 0);
  EXPECT_EQ(d.paragraphs[2].alignment, Alignment::Justified);
  // 22 inches at 1440 twips an inch is 31680.
  EXPECT_EQ(d.paragraphs[2].leftIndent, 31680);  // limited to 22 inches
}

TEST(RtfReader, PicturesFromHexAndBinary) {
  const std::vector<std::uint8_t> png = PngHeader(40, 30);
  const std::vector<std::uint8_t> jpeg = JpegHeader(20, 10);
  std::string bin(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  // A line break and a space are put inside the first picture's hex to show they are skipped. \bin
  // is followed by exactly that many raw bytes. The \shppict group is read, but \nonshppict and
  // the metafile picture with "zz" add nothing and raise no error.
  Document d = Read("{\\rtf1 a{\\pict\\pngblip\\picw40\\pich30\\picwgoal900\\pichgoal450\r\n" +
                    Hex(png).insert(10, "\r\n ") + "}b{\\*\\shppict{\\pict\\jpegblip\\bin" +
                    std::to_string(bin.size()) + " " + bin +
                    "}}{\\nonshppict{\\pict\\wmetafile8 0102}}{\\pict\\wmetafile8 zz}"
                    "{\\pict\\pngblip\\picscalex50\\picscaley200 " + Hex(png) + "}c}");
  ASSERT_EQ(d.paragraphs.size(), 1u);
  EXPECT_EQ(d.Text(), u"a\uFFFCb\uFFFC\uFFFCc");
  const auto& runs = d.paragraphs[0].runs;
  // a, the PNG, b, the JPEG, the scaled PNG and c.
  ASSERT_EQ(runs.size(), 6u);
  ASSERT_TRUE(runs[1].picture);
  EXPECT_EQ(runs[1].picture->type, PictureType::Png);
  EXPECT_EQ(runs[1].picture->data, png);
  EXPECT_EQ(runs[1].picture->pixelWidth, 40);
  EXPECT_EQ(runs[1].picture->goalWidth, 900);
  EXPECT_EQ(runs[1].picture->goalHeight, 450);
  ASSERT_TRUE(runs[3].picture);
  EXPECT_EQ(runs[3].picture->type, PictureType::Jpeg);
  EXPECT_EQ(runs[3].picture->data, jpeg);
  EXPECT_EQ(runs[3].picture->pixelHeight, 10);
  EXPECT_EQ(runs[3].picture->goalWidth, 0);
  // A scale without a goal scales the pixel size at 15 twips a pixel.
  ASSERT_TRUE(runs[4].picture);
  // 40 × 15 / 2 = 300 twips wide, and 30 × 15 × 2 = 900 high.
  EXPECT_EQ(runs[4].picture->goalWidth, 40 * 15 / 2);
  EXPECT_EQ(runs[4].picture->goalHeight, 30 * 15 * 2);
}

TEST(RtfReader, MalformedInputIsRefusedWithItsPlace) {
  const std::string png = Hex(PngHeader(4, 4));
  struct Case {
    std::string rtf;
    RtfError error;
    std::size_t offset;
  };
  // "{\rtf1 " is 7 characters, so offset 7 is the first byte after it. With "{\rtf1 {\pict\pngblip
  // " the hex starts at 22, and PngHeader's 33 bytes end at 88. So an odd extra digit is reported
  // at the closing brace, 89, a bad digit at 22 + 5 = 27, and a header refused for its size at 88.
  const Case cases[] = {
      {"", RtfError::NotRtf, 0},
      {"{\\rt", RtfError::NotRtf, 0},
      {"Dober dan", RtfError::NotRtf, 0},
      {"{\\rtf1 abc", RtfError::UnexpectedEnd, 10},
      {"{\\rtf1 abc\\", RtfError::UnexpectedEnd, 10},
      {"{\\rtf1 abc\\b", RtfError::UnexpectedEnd, 10},
      {"{\\rtf1 \\'e", RtfError::UnexpectedEnd, 7},
      {"{\\rtf1 \\'zz}", RtfError::BadHexByte, 7},
      {"{\\rtf1 \\" + std::string(33, 'a') + "}", RtfError::ControlWordTooLong, 7},
      {"{\\rtf1 \\fs12345678901}", RtfError::NumberTooLong, 7},
      {"{\\rtf1 \\u32768?}", RtfError::UnicodeOutOfRange, 7},
      {"{\\rtf1 \\u-32769?}", RtfError::UnicodeOutOfRange, 7},
      {"{\\rtf1 \\u99999999999?}", RtfError::NumberTooLong, 7},
      {"{\\rtf1 \\uc17 x}", RtfError::SkipCountOutOfRange, 7},
      {"{\\rtf1 \\uc-1 x}", RtfError::SkipCountOutOfRange, 7},
      {"{\\rtf1 \\bin5 abcd", RtfError::BinaryPastEnd, 7},
      {"{\\rtf1 \\bin-1 x}", RtfError::BinaryPastEnd, 7},
      {"{\\rtf1 {\\*\\x\\bin2147483647 x}}", RtfError::BinaryPastEnd, 12},
      {"{\\rtf1 {\\pict\\pngblip " + png + "0}}", RtfError::BadPictureData, 89},
      {"{\\rtf1 {\\pict\\pngblip 89504g}}", RtfError::BadPictureData, 27},
      {"{\\rtf1 {\\pict\\pngblip 0102}}", RtfError::BadPicture, 26},
      {"{\\rtf1 {\\pict\\pngblip}}", RtfError::BadPicture, 21},
      {"{\\rtf1 {\\pict\\jpegblip " + png + "}}", RtfError::BadPicture, 89},
      {"{\\rtf1 {\\pict\\pngblip " + Hex(PngHeader(16385, 1)) + "}}", RtfError::BadPicture, 88},
      {"{\\rtf1 {\\pict\\pngblip " + Hex(PngHeader(10000, 10000)) + "}}", RtfError::BadPicture,
       88},
      {"{\\rtf1 {\\pict\\pngblip " + Hex(PngHeader(0, 5)) + "}}", RtfError::BadPicture, 88},
      {"{\\rtf1 {\\pict\\pngblip 8\\bin3 \x89PN" + png + "}}", RtfError::BadPictureData, 23},
  };
  for (const Case& c : cases) {
    RtfReadResult r = ReadRtf(c.rtf);
    EXPECT_EQ(r.error, c.error) << c.rtf << ": " << DescribeRtfError(r.error);
    // An offset of 0 in a case means that case's offset is not checked.
    if (c.offset != 0) {
      EXPECT_EQ(r.offset, c.offset) << c.rtf;
    }
    // A refused input gives no paragraphs at all, not a partial document.
    EXPECT_TRUE(r.document.paragraphs.empty()) << c.rtf;
  }
}

TEST(RtfReader, GroupNestingIsBounded) {
  auto nested = [](int depth) {
    // Builds depth groups in all: the outer one and depth - 1 inner ones around "x".
    return "{\\rtf1 " + std::string(depth - 1, '{') + "x" + std::string(depth, '}');
  };
  Document d = Read(nested(kMaxGroupDepth));
  EXPECT_EQ(d.Text(), u"x");
  RtfReadResult deep = ReadRtf(nested(kMaxGroupDepth + 1));
  EXPECT_EQ(deep.error, RtfError::TooDeep);
  // The brace at 7 + kMaxGroupDepth - 1 opens group kMaxGroupDepth + 1, the first one too deep.
  EXPECT_EQ(deep.offset, 7u + kMaxGroupDepth - 1);
  // Deep nesting inside a skipped destination counts as well.
  EXPECT_EQ(ReadRtf("{\\rtf1{\\*\\x" + std::string(100000, '{')).error, RtfError::TooDeep);
}

TEST(RtfReader, NumbersSaturateAndClamp) {
  // fs-5 is raised to 2 and the ten-digit size saturates to 3276. A bare \fs gives the default
  // size, and the font number past the int range names no font, so c and d share one format and
  // merge.
  Document d = Read(R"({\rtf1{\fs-5 a}{\fs9999999999 b}{\fs c}{\f-2147483649 d}})");
  const auto& runs = d.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].format.halfPoints, 2);
  EXPECT_EQ(runs[1].format.halfPoints, 3276);
  EXPECT_EQ(runs[2].text, u"cd");
  EXPECT_EQ(runs[2].format.halfPoints, kDefaultHalfPoints);
}

}  // namespace
}  // namespace richtext
