// The rich text control's binding on a real control under a virtual X
// server. Any wx assertion fails the test that raised it.
#include "uiext/rtf/rich_text_binding.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "uiext/rtf/rtf_reader.h"
#include "uiext/rtf/rtf_writer.h"
#include "uiext/rtf/tests/rtf_test_support.h"

namespace richtext {
namespace {

// Each wx assertion raised, as one line of text; emptied in SetUp and again after RUN_ALL_TESTS,
// and turned into failures by TearDown and by main.
std::vector<std::string> g_asserts;

// Installed by main as the wx assertion handler, it records the assertion so the run carries on;
// TearDown then fails the test that was running.
void RecordAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  g_asserts.push_back(std::string(file.ToUTF8()) + ":" + std::to_string(line) + " " +
                      std::string(func.ToUTF8()) + ": " + std::string(cond.ToUTF8()) + " " +
                      std::string(msg.ToUTF8()));
}

// A real image of that size in the given format, its pixels a pattern.
std::vector<std::uint8_t> Encoded(int width, int height, wxBitmapType type) {
  wxImage image(width, height);
  for (int y = 0; y < height; ++y) {
    // Red grows by 40 a column and green by 60 a row, so in the 6 by 4 sample the largest values
    // are 200 and 180.
    for (int x = 0; x < width; ++x) image.SetRGB(x, y, 40 * x, 60 * y, 200);
  }
  wxMemoryOutputStream out;
  // EXPECT rather than ASSERT, because the function returns a value: a failed save is reported,
  // and whatever the stream holds is still returned.
  EXPECT_TRUE(image.SaveFile(out, type));
  // The size is taken from the finished stream, so CopyTo fills the whole vector.
  std::vector<std::uint8_t> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

std::string Utf8(const wxString& s) { return std::string(s.ToUTF8()); }

class RichTextControl : public ::testing::Test {
 protected:
  // Runs once for the suite. A handler is added only if none is registered for that type. The one
  // shown frame is the parent of every control the tests make.
  static void SetUpTestSuite() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    frame_ = new wxFrame(nullptr, wxID_ANY, "rtf", wxDefaultPosition, wxSize(800, 600));
    frame_->Show();
  }
  static void TearDownTestSuite() {
    frame_->Destroy();
    frame_ = nullptr;
  }
  // Each test gets a fresh control and an empty assertion record, so a failure is charged only to
  // the test that raised it.
  void SetUp() override {
    g_asserts.clear();
    control_ = new wxRichTextCtrl(frame_, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxSize(780, 580));
  }
  // Every assertion collected during the test body becomes a failure of this test.
  void TearDown() override {
    control_->Destroy();
    for (const std::string& a : g_asserts) ADD_FAILURE() << "wx assertion: " << a;
  }

  // Unlike PngHeader, wx encodes a whole 6 by 4 PNG here, so the control can decode the picture.
  static Document Sample() {
    return testing::SloveneSample(Encoded(6, 4, wxBITMAP_TYPE_PNG), 6, 4);
  }

  static wxFrame* frame_;
  wxRichTextCtrl* control_ = nullptr;
};

wxFrame* RichTextControl::frame_ = nullptr;

TEST_F(RichTextControl, DocumentRoundTripsThroughTheBuffer) {
  Document d = Sample();
  ASSERT_TRUE(FillControl(*control_, d));
  // Filling the control is not an edit that can be undone.
  EXPECT_FALSE(control_->CanUndo());
  const std::string value = Utf8(control_->GetValue());
  EXPECT_NE(value.find("č š ž € „ “"), std::string::npos) << value;
  EXPECT_NE(value.find("Čarobni škrat\nŽaba"), std::string::npos) << value;
  // The picture is one position of the control, as in the document's text;
  // the control counts a character outside the BMP once, the text twice.
  const std::u16string text = d.Text();
  const long konec = static_cast<long>(text.find(u"(konec)")) - 1;
  EXPECT_EQ(Utf8(control_->GetRange(konec, konec + 7)), "(konec)");
  // The sample's single character outside the BMP is the whole difference between the control's
  // last position and the text's length.
  EXPECT_EQ(static_cast<std::size_t>(control_->GetLastPosition()), text.size() - 1);

  Document back = ReadControl(*control_);
  // The texts are compared first, so a mismatch is shown as readable text before the whole
  // documents are compared.
  EXPECT_EQ(back.Text(), d.Text());
  EXPECT_EQ(back, d);
}

TEST_F(RichTextControl, PictureSizeAndJpegSurvive) {
  Picture jpeg;
  jpeg.type = PictureType::Jpeg;
  jpeg.data = Encoded(8, 8, wxBITMAP_TYPE_JPEG);
  // The pixel size is read from the encoded data, so it matches what reading the control gives.
  ASSERT_TRUE(ReadPictureSize(jpeg.type, jpeg.data, jpeg.pixelWidth, jpeg.pixelHeight));
  // The goal size of 1500 by 750 twips differs from 8 pixels times 15, so the round trip shows it
  // is kept apart from the pixel size.
  jpeg.goalWidth = 1500;
  jpeg.goalHeight = 750;
  Document d;
  d.defaultFont = u"Arial";
  d.paragraphs = {Paragraph{Alignment::Left, 0, 0, 0, {testing::PictureRun(jpeg)}}};
  ASSERT_TRUE(FillControl(*control_, d));
  EXPECT_EQ(ReadControl(*control_), d);
}

TEST_F(RichTextControl, FilesOpenAndSaveInTheirOwnForm) {
  const Document d = Sample();
  const std::string rtf = WriteRtf(d);
  ControlLoad load = LoadIntoControl(*control_, rtf);
  // A file written by WriteRtf is recognised as RTF; saving in the form it was loaded in and
  // reading the saved bytes back gives the same document.
  ASSERT_TRUE(load.Ok());
  EXPECT_EQ(load.form.encoding, Encoding::Rtf);
  SavedFile saved = SaveFromControl(*control_, load.form);
  RtfReadResult again = ReadRtf(saved.bytes);
  ASSERT_EQ(again.error, RtfError::None);
  EXPECT_EQ(again.document, d);

  // Plain text with CRLF line ends and bytes above 0x7F is taken as code page 1250. The control
  // shows each CRLF as "\n", and saving in the loaded form gives back exactly these bytes.
  const std::string plain = "Dober dan\r\n\xE8\x9A\x9E \x80 \x84x\x93\r\n";
  load = LoadIntoControl(*control_, plain);
  ASSERT_TRUE(load.Ok());
  EXPECT_EQ(load.form.encoding, Encoding::Cp1250);
  EXPECT_EQ(Utf8(control_->GetValue()), "Dober dan\nčšž € „x“\n");
  EXPECT_EQ(SaveFromControl(*control_, load.form).bytes, plain);
}

TEST_F(RichTextControl, AFaultyFileLeavesTheTextAsItWas) {
  control_->SetValue(wxString::FromUTF8("Prejšnje besedilo"));
  // Cut off in the middle of the document, so the reader reports an unexpected end and the control
  // keeps its earlier text.
  const std::string truncated = WriteRtf(Sample()).substr(0, 300);
  ControlLoad load = LoadIntoControl(*control_, truncated);
  EXPECT_EQ(load.error, RtfError::UnexpectedEnd);
  EXPECT_EQ(Utf8(control_->GetValue()), "Prejšnje besedilo");

  // A header that checks out over data no decoder can read.
  Document broken = Sample();
  // Paragraph 2 of the sample is the picture paragraph, and its run 1 is the picture.
  std::vector<std::uint8_t>& data = broken.paragraphs[2].runs[1].picture->data;
  // Cutting the data to 40 bytes leaves the reader with no error, but the control cannot decode
  // the picture, so nothing is loaded.
  data.resize(40);
  load = LoadIntoControl(*control_, WriteRtf(broken));
  EXPECT_EQ(load.error, RtfError::None);
  EXPECT_TRUE(load.pictureUnreadable);
  EXPECT_FALSE(load.Ok());
  EXPECT_EQ(Utf8(control_->GetValue()), "Prejšnje besedilo");
}

TEST_F(RichTextControl, PastedRichTextReplacesTheSelectionInOneUndoStep) {
  control_->SetValue(wxString::FromUTF8("abcd"));
  // Positions 1 to 3 select "bc"; the paste puts bold "Č", a paragraph break and "ž" in their
  // place.
  control_->SetSelection(1, 3);
  CharFormat bold;
  bold.bold = true;
  Document d;
  d.paragraphs = {Paragraph{Alignment::Left, 0, 0, 0, {testing::TextRun(u"Č", bold)}},
                  Paragraph{Alignment::Centre, 720, 0, 0, {testing::TextRun(u"ž")}}};
  ASSERT_TRUE(PasteIntoControl(*control_, d));
  EXPECT_EQ(Utf8(control_->GetValue()), "aČ\nžd");
  Document back = ReadControl(*control_);
  ASSERT_EQ(back.paragraphs.size(), 2u);
  EXPECT_EQ(back.paragraphs[0].alignment, Alignment::Left);
  // Run 0 of the first paragraph is the "a" that was already there, so the pasted bold "Č" is run
  // 1.
  EXPECT_TRUE(back.paragraphs[0].runs.at(1).format.bold);
  EXPECT_EQ(back.paragraphs[1].alignment, Alignment::Centre);
  // The second paragraph takes the pasted paragraph's alignment and indent.
  EXPECT_EQ(back.paragraphs[1].leftIndent, 720);
  ASSERT_TRUE(control_->CanUndo());
  // A single Undo removes the whole paste, paragraph break included.
  control_->Undo();
  EXPECT_EQ(Utf8(control_->GetValue()), "abcd");
}

TEST_F(RichTextControl, EmptyAndOddTextFitsTheControl) {
  // A line end inside a run's text would split the paragraph: it becomes a
  // line break; no paragraphs at all is one empty paragraph.
  Document d;
  d.paragraphs = {Paragraph{Alignment::Left, 0, 0, 0, {testing::TextRun(u"a\nb\rc")}}};
  ASSERT_TRUE(FillControl(*control_, d));
  Document back = ReadControl(*control_);
  ASSERT_EQ(back.paragraphs.size(), 1u);
  // Both "\n" and "\r" come back as U+2028.
  EXPECT_EQ(back.paragraphs[0].runs[0].text, u"a\u2028b\u2028c");
  // An empty document leaves the control with no positions at all.
  ASSERT_TRUE(FillControl(*control_, Document{}));
  EXPECT_EQ(control_->GetLastPosition(), 0);
  EXPECT_EQ(ReadControl(*control_).Text(), u"");
}

// The buffer's objects: each paragraph and leaf with its range, kind and
// text, and their formats in order.
std::string Objects(wxRichTextCtrl& c, std::vector<wxRichTextAttr>& formats) {
  // Walks the buffer's top-level children and skips any that are not paragraphs. Each paragraph is
  // written as "P<start>-<end>", then each child as its class name and range, with the text in
  // quotes for plain text. Formats are pushed in the same order, each paragraph's before its
  // children's.
  std::string out;
  for (auto n = c.GetBuffer().GetChildren().GetFirst(); n; n = n->GetNext()) {
    auto* p = dynamic_cast<wxRichTextParagraph*>(n->GetData());
    if (!p) continue;
    // Appended piece by piece: GCC 12 sees a false overflow in joined
    // temporaries when it optimises.
    out.append("P").append(std::to_string(p->GetRange().GetStart())).append("-");
    out.append(std::to_string(p->GetRange().GetEnd()));
    formats.push_back(p->GetAttributes());
    for (auto m = p->GetChildren().GetFirst(); m; m = m->GetNext()) {
      wxRichTextObject* o = m->GetData();
      out.append(" ").append(Utf8(o->GetClassInfo()->GetClassName()));
      out.append(std::to_string(o->GetRange().GetStart())).append("-");
      out.append(std::to_string(o->GetRange().GetEnd()));
      if (auto* t = dynamic_cast<wxRichTextPlainText*>(o)) out.append("'").append(Utf8(t->GetText())).append("'");
      formats.push_back(o->GetAttributes());
    }
    out += "\n";
  }
  return out;
}

// A file's text is put into the buffer at once, not written run by run:
// the objects and their formats are those the control's own writing makes
// (a paste writes run by run; it leaves the first paragraph's format).
TEST_F(RichTextControl, AFillMakesTheObjectsTheControlsWritingMakes) {
  Document d = Sample();
  // A paste leaves the first paragraph's format alone, so its alignment is set to Left.
  d.paragraphs[0].alignment = Alignment::Left;
  const richtext::Run picture = d.paragraphs[2].runs[1];
  // Added paragraphs: an empty one, one holding only a picture, one with a picture, a line break
  // and a negative first indent, and a trailing empty one.
  d.paragraphs.push_back(Paragraph{});
  d.paragraphs.push_back(Paragraph{Alignment::Left, 0, 0, 0, {picture}});
  d.paragraphs.push_back(Paragraph{Alignment::Right, 100, 200, -50, {picture, testing::TextRun(u"a\u2028b")}});
  d.paragraphs.push_back(Paragraph{});
  // Run once with no default font and once with Arial. For Arial, the reference control's basic
  // style gets the same face, so both controls start from the same base.
  for (const std::u16string face : {u"", u"Arial"}) {
    d.defaultFont = face;
    ASSERT_TRUE(FillControl(*control_, d));
    // A new control, written run by run by a paste, serves as the reference; it is destroyed at
    // the end of each round.
    auto* written = new wxRichTextCtrl(frame_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(780, 580));
    if (!face.empty()) {
      wxRichTextAttr basic = written->GetBasicStyle();
      basic.SetFontFaceName(wxString::FromUTF8("Arial"));
      written->SetBasicStyle(basic);
    }
    ASSERT_TRUE(PasteIntoControl(*written, d));
    std::vector<wxRichTextAttr> filledFormats, writtenFormats;
    EXPECT_EQ(Objects(*control_, filledFormats), Objects(*written, writtenFormats));
    ASSERT_EQ(filledFormats.size(), writtenFormats.size());
    // Starts at 1, because format 0 is the first paragraph's, which a paste leaves as it was.
    for (std::size_t i = 1; i < filledFormats.size(); ++i) EXPECT_TRUE(filledFormats[i] == writtenFormats[i]) << i;
    EXPECT_TRUE(control_->GetBasicStyle() == written->GetBasicStyle());
    written->Destroy();
  }
}

}  // namespace
}  // namespace richtext

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Set before the toolkit starts, so assertions raised during startup are recorded too.
  wxSetAssertHandler(richtext::RecordAssert);
  wxApp::SetInstance(new wxApp);
  // Fails when there is no display to connect to, as the message says.
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "The toolkit cannot start: is there a display?\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  int result = RUN_ALL_TESTS();
  // The tests' own assertions were already reported by TearDown, so only those raised from here on
  // are checked below.
  richtext::g_asserts.clear();
  wxEntryCleanup();
  // Assertions outside the tests (the toolkit's shutdown) fail the run too.
  for (const std::string& a : richtext::g_asserts) {
    std::fprintf(stderr, "wx assertion: %s\n", a.c_str());
    result = 1;
  }
  return result;
}
