#include "uiext/rtf/text_file.h"

#include <gtest/gtest.h>

#include "platform/utf8.h"
#include "uiext/rtf/tests/rtf_test_support.h"

namespace richtext {
namespace {

using namespace std::string_literals;

TEST(DocumentFile, FormIsTakenFromTheBytes) {
  struct Case {
    std::string bytes;
    Encoding encoding;
    Newline newline;
    const char16_t* text;
  };
  const Case cases[] = {
      {"{\\rtf1\\ansicpg1250 \\'e8}", Encoding::Rtf, Newline::Lf, u"č"},
      // Anything else is plain text, even when it looks like rich text later.
      {" {\\rtf1 x}", Encoding::Utf8, Newline::Lf, u" {\\rtf1 x}"},
      {"{\\RTF1 x}", Encoding::Utf8, Newline::Lf, u"{\\RTF1 x}"},
      {"", Encoding::Utf8, Newline::Lf, u""},
      {"\xC4\x8D\xC5\xA1\r\n\xC5\xBE\n\xE2\x82\xAC", Encoding::Utf8, Newline::CrLf, u"čš\nž\n€"},
      {"\xEF\xBB\xBF" "a\rb", Encoding::Utf8Bom, Newline::Cr, u"a\nb"},
      {"\xF0\x9F\x98\x80\n", Encoding::Utf8, Newline::Lf, u"\U0001F600\n"},
      // Not valid UTF-8 (1250 bytes, an overlong form, a surrogate, a cut
      // sequence): code page 1250.
      {"\xE8\x9A\x9E \x80 \x84x\x93", Encoding::Cp1250, Newline::Lf, u"čšž € „x“"},
      {"\xC0\xAF", Encoding::Cp1250, Newline::Lf, u"ŔŻ"},
      {"\xED\xA0\x80", Encoding::Cp1250, Newline::Lf, u"í\u00A0€"},
      {"ab\xC4", Encoding::Cp1250, Newline::Lf, u"abÄ"},
      {"\xFF\xFE\x0D\x01\x0A\x00\x3D\xD8\x00\xDE"s, Encoding::Utf16Le, Newline::Lf,
       u"č\n\U0001F600"},
      {"\xFE\xFF\x01\x0D\x00\x0D\x00\x0A\xD8"s, Encoding::Utf16Be, Newline::CrLf, u"č\n\uFFFD"},
  };
  for (const Case& c : cases) {
    LoadedFile f = ReadDocumentFile(c.bytes);
    EXPECT_EQ(f.error, RtfError::None) << c.bytes;
    EXPECT_EQ(f.form.encoding, c.encoding) << c.bytes;
    EXPECT_EQ(f.form.newline, c.newline) << c.bytes;
    EXPECT_EQ(plat::Utf8FromUtf16(f.document.Text()), plat::Utf8FromUtf16(c.text)) << c.bytes;
  }
}

TEST(DocumentFile, PlainTextIsSavedInTheFormItCameIn) {
  const std::string files[] = {
      "Dober dan\r\nč š ž € „ “\r\n",
      "\xEF\xBB\xBF" "Dober dan\n\xF0\x9F\x98\x80",
      "\xE8\x9A\x9E\r\x80\r",
      "\xFF\xFE\x0D\x01\x0D\x00\x0A\x00"s,
      "\xFE\xFF\x01\x0D\x00\x0A"s,
      "",
  };
  for (const std::string& bytes : files) {
    LoadedFile f = ReadDocumentFile(bytes);
    SavedFile saved = WriteDocumentFile(f.document, f.form);
    EXPECT_EQ(saved.bytes, bytes);
    EXPECT_EQ(saved.lost, 0u);
  }
}

TEST(DocumentFile, RichTextIsSavedAsRichText) {
  LoadedFile f = ReadDocumentFile("{\\rtf1{\\b \\'e8}}");
  ASSERT_EQ(f.error, RtfError::None);
  SavedFile saved = WriteDocumentFile(f.document, f.form);
  LoadedFile again = ReadDocumentFile(saved.bytes);
  EXPECT_EQ(again.form.encoding, Encoding::Rtf);
  EXPECT_EQ(again.document, f.document);
}

TEST(DocumentFile, MalformedRichTextIsAnError) {
  LoadedFile f = ReadDocumentFile("{\\rtf1 {\\b unfinished");
  EXPECT_EQ(f.error, RtfError::UnexpectedEnd);
  EXPECT_TRUE(f.document.paragraphs.empty());
}

TEST(DocumentFile, PlainSavingCountsWhatIsLost) {
  Document d = testing::SloveneSample(testing::PngHeader(3, 2), 3, 2);
  SavedFile cp1250 = WriteDocumentFile(d, FileForm{Encoding::Cp1250, Newline::CrLf});
  // The emoji's two units, and the picture.
  EXPECT_EQ(cp1250.lost, 3u);
  EXPECT_NE(cp1250.bytes.find("\xC8" "arobni \x9A" "krat\r\n"), std::string::npos);
  EXPECT_NE(cp1250.bytes.find(" ??."), std::string::npos);
  // A line break becomes a line end; the picture leaves no trace.
  SavedFile utf8 = WriteDocumentFile(d, FileForm{Encoding::Utf8, Newline::Lf});
  EXPECT_EQ(utf8.lost, 1u);
  EXPECT_NE(utf8.bytes.find("Slika:  (konec)\n"), std::string::npos);
  EXPECT_NE(utf8.bytes.find("\xE2\x80\x9C\ndruga vrstica"), std::string::npos);
}

}  // namespace
}  // namespace richtext
