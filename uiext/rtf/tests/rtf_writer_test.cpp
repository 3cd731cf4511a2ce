#include "uiext/rtf/rtf_writer.h"

#include <gtest/gtest.h>

#include "uiext/rtf/rtf_reader.h"
#include "uiext/rtf/tests/rtf_test_support.h"

namespace richtext {
namespace {

using testing::PictureRun;
using testing::TextRun;

// Any read error is reported with its offset, and the document is returned either way.
Document RoundTrip(const Document& d) {
  RtfReadResult r = ReadRtf(WriteRtf(d));
  EXPECT_EQ(r.error, RtfError::None) << DescribeRtfError(r.error) << " at " << r.offset;
  return r.document;
}

TEST(RtfWriter, SloveneDocumentRoundTrips) {
  Document d = testing::SloveneSample(testing::PngHeader(3, 2), 3, 2);
  d.paragraphs[2].runs[1].picture->goalWidth = 900;
  d.paragraphs[2].runs[1].picture->goalHeight = 600;
  Document back = RoundTrip(d);
  EXPECT_EQ(back.Text(), d.Text());
  EXPECT_EQ(back, d);
}

TEST(RtfWriter, CharactersInCodePage1250OrAsUnicode) {
  struct Case {
    const char16_t* text;
    const char* written;
  };
  const Case cases[] = {
      {u"č š ž € „ “", R"(\'e8 \'9a \'9e \'80 \'84 \'93)"},
      {u"\U0001F600", R"(\u-10179\'3f\u-8704\'3f)"},
      {u"→ñ", R"(\u8594\'3f\u241\'3f)"},
      {u"{a\\b}", R"(\{a\\b\})"},
      {u"a\tb\u2028c\u00A0d\u00ADe\u2011f", R"(a\tab b\line c\~d\-e\_f)"},
      {u"\u0001\u007F", R"(\u1\'3f\u127\'3f)"},
      {u"\u0081", R"(\'81)"},
  };
  for (const Case& c : cases) {
    Document d;
    d.paragraphs.push_back(Paragraph{.runs = {TextRun(c.text)}});
    std::string rtf = WriteRtf(d);
    EXPECT_NE(rtf.find(c.written), std::string::npos) << rtf;
    EXPECT_EQ(RoundTrip(d), d) << rtf;
  }
}

TEST(RtfWriter, HeaderDeclaresCodePage1250AndOnlyAscii) {
  Document d = testing::SloveneSample(testing::PngHeader(3, 2), 3, 2);
  d.paragraphs[0].runs[0].format.font = u"Čudna; pisava";
  std::string rtf = WriteRtf(d);
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1250\\deff0", 0), 0u);
  // Every byte is below 0x80, the font name with "Č" included.
  for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  // The ";" inside the font name is written as a byte escape, so it does not end the table entry.
  EXPECT_NE(rtf.find(R"(\'c8udna\'3b pisava;})"), std::string::npos) << rtf;
  EXPECT_EQ(RoundTrip(d), d);
}

TEST(RtfWriter, EdgeDocumentsRoundTrip) {
  Picture jpeg;
  jpeg.type = PictureType::Jpeg;
  jpeg.data = testing::JpegHeader(7, 5);
  jpeg.pixelWidth = 7;
  jpeg.pixelHeight = 5;
  CharFormat big;
  big.halfPoints = 3276;
  big.font = u"Arial";
  big.colour = Colour{0, 0, 0};
  Document withPicturesOnly;
  withPicturesOnly.defaultFont = u"Times";
  withPicturesOnly.paragraphs = {Paragraph{.runs = {PictureRun(jpeg), PictureRun(jpeg, big)}}};
  Document emptyParagraphs;
  emptyParagraphs.paragraphs.resize(3);
  emptyParagraphs.paragraphs[0].alignment = Alignment::Centre;
  emptyParagraphs.paragraphs[2].rightIndent = 100;
  Document trailingEmpty;
  trailingEmpty.paragraphs = {Paragraph{.runs = {TextRun(u"a")}}, Paragraph{}};
  for (const Document& d : {withPicturesOnly, emptyParagraphs, trailingEmpty}) {
    EXPECT_EQ(RoundTrip(d), d) << WriteRtf(d);
  }
  // No paragraph at all reads back as one empty paragraph, as a control holds it.
  Document none;
  Document one;
  one.paragraphs.emplace_back();
  // No paragraphs at all reads back as a single empty paragraph.
  EXPECT_EQ(RoundTrip(none), one);
}

TEST(RtfWriter, TheDefaultFontNamedByARunReadsBackAsNoFont) {
  CharFormat named;
  named.font = u"Arial";
  Document d;
  d.defaultFont = u"Arial";
  d.paragraphs = {Paragraph{.runs = {TextRun(u"a", named), TextRun(u"b")}}};
  Document back = RoundTrip(d);
  // "a" names the default font and "b" names none; both read back with an empty font, so they
  // merge into one run.
  ASSERT_EQ(back.paragraphs[0].runs.size(), 1u);
  EXPECT_EQ(back.paragraphs[0].runs[0].text, u"ab");
  EXPECT_EQ(back.paragraphs[0].runs[0].format.font, u"");
}

}  // namespace
}  // namespace richtext
