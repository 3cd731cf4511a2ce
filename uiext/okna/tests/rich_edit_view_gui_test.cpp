// The rich-edit view on a display (under Xvfb): a copy offers rich text
// and text and a paste takes rich text in rich mode and text in plain
// mode; undo and redo; clear all as one step; a replace of every match as
// one undo step, or of none when it fails midway; a replacement in the
// format of what it replaces; a file or a new text in the view's own
// format, whatever the text before it; a search that sees every change;
// the selection, the caret and the scrolling where the toolkit puts them;
// a long text laid out in parts, painted and moved through without a
// walk of the whole text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/app.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/imagpng.h>
#include <wx/richtext/richtextctrl.h>

#include "platform/utf8.h"
#include "uiext/okna/rich_edit_view.h"
#include "uiext/okna/tests/toolkit_walk_count.h"
#include "uiext/rtf/rich_text_binding.h"
#include "uiext/rtf/rtf_writer.h"
#include "uiext/win_app.h"

#include <gtk/gtk.h>

namespace {

class Pogled : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pOkvir = new wxFrame(nullptr, wxID_ANY, "view");
    ASSERT_TRUE(m_pogled.Create(m_pOkvir));
    m_pOkvir->Show();
  }
  void TearDown() override {
    m_pogled.DestroyWindow();
    m_pOkvir->Destroy();
  }
  wxRichTextCtrl& K() { return *m_pogled.Kontrola(); }
  wxFrame* m_pOkvir = nullptr;
  CRichEditViewEx m_pogled;
};

TEST_F(Pogled, CopyOffersRichTextAndPasteTakesWhatTheModeAllows) {
  K().WriteText(wxString::FromUTF8("navadno "));
  K().BeginBold();
  K().WriteText(wxString::FromUTF8("krepko \xC4\x8D"));
  K().EndBold();
  m_pogled.SetSel(8, 16);
  m_pogled.OnCommand(ID_EDIT_COPY);
  const PonudbaOdlozisca ponudba = CRichEditView::Odlozisce();
  EXPECT_TRUE(ponudba.rtf);
  EXPECT_TRUE(ponudba.unicode);

  // Rich mode: the pasted text is bold.
  m_pogled.SetSel(16, 16);
  m_pogled.OnCommand(ID_EDIT_PASTE);
  EXPECT_EQ(m_pogled.GetText(), u"navadno krepko \u010dkrepko \u010d");
  wxRichTextAttr slog;
  ASSERT_TRUE(K().GetStyle(18, slog));
  EXPECT_EQ(slog.GetFontWeight(), wxFONTWEIGHT_BOLD);

  // Plain mode takes the text alone.
  m_pogled.m_bNavadnoBesedilo = true;
  EXPECT_EQ(m_pogled.QueryAcceptData(ponudba, 0, true), (OdlocitevLepljenja{true, CF_UNICODETEXT}));
  m_pogled.SetSel(0, 0);
  m_pogled.OnCommand(ID_EDIT_PASTE);
  ASSERT_TRUE(K().GetStyle(2, slog));
  EXPECT_NE(slog.GetFontWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(m_pogled.GetText().substr(0, 8), u"krepko \u010d");
}

// The rich text on the clipboard, as a paste elsewhere reads it.
std::string RtfOdlozisca() {
  wxCustomDataObject rtf(wxDataFormat(wxString::FromAscii("text/rtf")));
  if (!wxTheClipboard->Open()) return {};
  const bool ima = wxTheClipboard->GetData(rtf);
  wxTheClipboard->Close();
  return ima ? std::string(static_cast<const char*>(rtf.GetData()), rtf.GetSize()) : std::string();
}

// A copy of a part of a word holds that part alone, whether the command
// or the control's own key (its accelerator's menu event) asks for it.
TEST_F(Pogled, ACopyHoldsTheSelectionAloneByTheCommandAndByTheKey) {
  K().BeginBold();
  K().WriteText("Tipka");
  K().EndBold();
  K().WriteText(" ena");
  m_pogled.SetSel(0, 3);
  m_pogled.OnCommand(ID_EDIT_COPY);
  std::string rtf = RtfOdlozisca();
  EXPECT_NE(rtf.find("Tip}"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("Tipk"), std::string::npos) << rtf;
  m_pogled.SetSel(1, 4);
  wxCommandEvent kopiraj(wxEVT_MENU, wxID_COPY);
  K().GetEventHandler()->ProcessEvent(kopiraj);
  rtf = RtfOdlozisca();
  EXPECT_NE(rtf.find("ipk}"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("ipka"), std::string::npos) << rtf;
}

TEST_F(Pogled, UndoRedoAndClearAllAsOneStep) {
  K().WriteText("ena dva tri");
  m_pogled.OnCommand(ID_EDIT_CLEAR_ALL);
  EXPECT_EQ(m_pogled.GetTextLength(), 0);
  EXPECT_EQ(m_pogled.OnUpdateCommand(ID_EDIT_UNDO), true);
  m_pogled.OnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(m_pogled.GetText(), u"ena dva tri");
  m_pogled.OnCommand(ID_EDIT_REDO);
  EXPECT_EQ(m_pogled.GetText(), u"");
  // Read-only: the commands are off and do nothing.
  m_pogled.OnCommand(ID_EDIT_UNDO);
  m_pogled.SetReadOnly(TRUE);
  EXPECT_EQ(m_pogled.OnUpdateCommand(ID_EDIT_CLEAR_ALL), false);
  m_pogled.OnCommand(ID_EDIT_CLEAR_ALL);
  EXPECT_EQ(m_pogled.GetText(), u"ena dva tri");
}

TEST_F(Pogled, ReplaceAllIsOneUndoStep) {
  K().WriteText(wxString::FromUTF8("\xC4\x8C" "as je, \xC4\x8D" "as bo; \xC4\x8D" "asi."));
  m_pogled.OnCommand(ID_EDIT_REPLACE);
  auto* dialog = dynamic_cast<wxFindReplaceDialog*>(wxTopLevelWindows.GetLast()->GetData());
  ASSERT_NE(dialog, nullptr);
  wxFindDialogEvent vse(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
  vse.SetEventObject(dialog);
  vse.SetFindString(wxString::FromUTF8("\xC4\x8D" "as"));
  vse.SetReplaceString("ura");
  vse.SetFlags(wxFR_DOWN | wxFR_WHOLEWORD);
  dialog->GetEventHandler()->ProcessEvent(vse);
  EXPECT_EQ(m_pogled.GetText(), u"ura je, ura bo; \u010dasi.");
  m_pogled.OnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(m_pogled.GetText(), u"\u010cas je, \u010das bo; \u010dasi.");
  EXPECT_EQ(m_pogled.OnUpdateCommand(ID_EDIT_REPEAT), true);
  dialog->Destroy();
}

// A picture is one control position and nothing in the text; a character
// outside the BMP is one position and two UTF-16 units. Find, Replace and
// Replace All must select and change exactly the matches all the same.
TEST_F(Pogled, FindAndReplaceSelectTheMatchesAfterPicturesAndEmoji) {
  // The control keeps a picture as PNG.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage slika(8, 8);
  slika.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);
  K().WriteImage(slika);
  K().WriteText(wxString::FromUTF8("x\xF0\x9F\x98\x80 abc "));
  K().WriteImage(slika);
  K().WriteText("abc Abc.");
  const long dolzina = m_pogled.GetTextLength();
  m_pogled.SetSel(0, 0);
  m_pogled.OnCommand(ID_EDIT_REPLACE);
  auto* dialog = dynamic_cast<wxFindReplaceDialog*>(wxTopLevelWindows.GetLast()->GetData());
  ASSERT_NE(dialog, nullptr);
  auto poslji = [&](wxEventType vrsta, const char* iskano, const char* zamenjava, int zastavice) {
    wxFindDialogEvent d(vrsta, dialog->GetId());
    d.SetEventObject(dialog);
    d.SetFindString(wxString::FromUTF8(iskano));
    d.SetReplaceString(wxString::FromUTF8(zamenjava));
    d.SetFlags(zastavice);
    dialog->GetEventHandler()->ProcessEvent(d);
  };
  // Find: the first match after the picture and the emoji, then the one
  // after the second picture.
  poslji(wxEVT_FIND, "abc", "", wxFR_DOWN | wxFR_MATCHCASE);
  EXPECT_EQ(K().GetStringSelection(), "abc");
  EXPECT_EQ(m_pogled.GetSel(), (IzbiraBesedila{4, 7}));
  poslji(wxEVT_FIND_NEXT, "abc", "", wxFR_DOWN | wxFR_MATCHCASE);
  EXPECT_EQ(K().GetStringSelection(), "abc");
  EXPECT_EQ(m_pogled.GetSel(), (IzbiraBesedila{9, 12}));
  // Backward from there: the first again.
  poslji(wxEVT_FIND, "abc", "", wxFR_MATCHCASE);
  EXPECT_EQ(m_pogled.GetSel(), (IzbiraBesedila{4, 7}));
  // The emoji itself is found whole.
  m_pogled.SetSel(0, 0);
  poslji(wxEVT_FIND, "\xF0\x9F\x98\x80", "", wxFR_DOWN);
  EXPECT_EQ(m_pogled.GetSel(), (IzbiraBesedila{2, 3}));
  // Replace on the selected match after the second picture.
  m_pogled.SetSel(9, 12);
  poslji(wxEVT_FIND_REPLACE, "abc", "q", wxFR_DOWN | wxFR_MATCHCASE);
  EXPECT_EQ(m_pogled.GetText(), u"x\U0001F600 abc q Abc.");
  // Replace All, letter case folded: every match, the pictures kept.
  poslji(wxEVT_FIND_REPLACE_ALL, "abc", "xyz", wxFR_DOWN);
  EXPECT_EQ(m_pogled.GetText(), u"x\U0001F600 xyz q xyz.");
  EXPECT_EQ(m_pogled.GetTextLength(), dolzina - 2);
  EXPECT_TRUE(K().GetBuffer().GetLeafObjectAtPosition(0)->IsKindOf(CLASSINFO(wxRichTextImage)));
  EXPECT_TRUE(K().GetBuffer().GetLeafObjectAtPosition(8)->IsKindOf(CLASSINFO(wxRichTextImage)));
  dialog->Destroy();
}

// The view keeps the text it searches between searches: an edit, its
// undo and its redo must each be seen by the next search, also when the
// text keeps its length.
TEST_F(Pogled, ASearchSeesTheTextAsEveryEditLeavesIt) {
  K().WriteText("ena dva tri");
  m_pogled.OnCommand(ID_EDIT_REPLACE);
  auto* dialog = dynamic_cast<wxFindReplaceDialog*>(wxTopLevelWindows.GetLast()->GetData());
  ASSERT_NE(dialog, nullptr);
  auto isci = [&](const char* iskano) {
    m_pogled.SetSel(0, 0);
    wxFindDialogEvent d(wxEVT_FIND, dialog->GetId());
    d.SetEventObject(dialog);
    d.SetFindString(iskano);
    d.SetFlags(wxFR_DOWN | wxFR_MATCHCASE);
    dialog->GetEventHandler()->ProcessEvent(d);
    return m_pogled.GetSel();
  };
  EXPECT_EQ(isci("dva"), (IzbiraBesedila{4, 7}));
  // Replaced by a word of the same length.
  wxFindDialogEvent zamenjaj(wxEVT_FIND_REPLACE, dialog->GetId());
  zamenjaj.SetEventObject(dialog);
  zamenjaj.SetFindString("dva");
  zamenjaj.SetReplaceString("sto");
  zamenjaj.SetFlags(wxFR_DOWN | wxFR_MATCHCASE);
  dialog->GetEventHandler()->ProcessEvent(zamenjaj);
  EXPECT_EQ(m_pogled.GetText(), u"ena sto tri");
  EXPECT_EQ(isci("sto"), (IzbiraBesedila{4, 7}));
  EXPECT_EQ(isci("dva"), (IzbiraBesedila{0, 0}));
  m_pogled.OnCommand(ID_EDIT_UNDO);
  m_pogled.OnCommand(ID_EDIT_UNDO);
  ASSERT_EQ(m_pogled.GetText(), u"ena dva tri");
  EXPECT_EQ(isci("dva"), (IzbiraBesedila{4, 7}));
  m_pogled.OnCommand(ID_EDIT_REDO);
  m_pogled.OnCommand(ID_EDIT_REDO);
  ASSERT_EQ(m_pogled.GetText(), u"ena sto tri");
  EXPECT_EQ(isci("sto"), (IzbiraBesedila{4, 7}));
  // A file opened anew, and a new text.
  ASSERT_TRUE(m_pogled.Nalozi("ena tri dva").Ok());
  EXPECT_EQ(isci("dva"), (IzbiraBesedila{8, 11}));
  m_pogled.Izprazni();
  EXPECT_EQ(isci("dva"), (IzbiraBesedila{0, 0}));
  dialog->Destroy();
}

// Replace All finds every match after the replacement before it: a whole
// word right after a replacement is judged by what the replacement put
// before it.
TEST_F(Pogled, ReplaceAllSearchesOnAfterEachReplacement) {
  struct Primer {
    const char* besedilo;
    const char* iskano;
    const char* zamenjava;
    int zastavice;
    std::u16string izid;
    long kazalec;  // after the last replacement
  };
  const Primer primeri[] = {
      {"-a--a- -a-", "-a-", "x", wxFR_WHOLEWORD, u"x-a- x", 6},
      {"-a--a-", "-a-", "", wxFR_WHOLEWORD, u"", 0},
      {"-a--a-", "-a-", "x-", wxFR_WHOLEWORD, u"x-x-", 4},
      {"aaa", "a", "aa", 0, u"aaaaaa", 6},
      {"Ab ab aB.", "ab", "c", 0, u"c c c.", 5},
      {"Ab ab aB", "ab", "c", wxFR_MATCHCASE, u"Ab c aB", 4},
      // Enough matches for the control to be frozen meanwhile.
      {"ena dva\ntri ena ena ena ena ena ena ena ena ena\nena ena ena ena ena ena ena ena ena ena "
       "ena konec",
       "ena", "x", wxFR_WHOLEWORD, u"x dva\ntri x x x x x x x x x\nx x x x x x x x x x x konec",
       49},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.besedilo);
    ASSERT_TRUE(m_pogled.Nalozi(p.besedilo).Ok());
    m_pogled.OnCommand(ID_EDIT_REPLACE);
    auto* dialog = dynamic_cast<wxFindReplaceDialog*>(wxTopLevelWindows.GetLast()->GetData());
    ASSERT_NE(dialog, nullptr);
    wxFindDialogEvent vse(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
    vse.SetEventObject(dialog);
    vse.SetFindString(p.iskano);
    vse.SetReplaceString(p.zamenjava);
    vse.SetFlags(wxFR_DOWN | p.zastavice);
    dialog->GetEventHandler()->ProcessEvent(vse);
    EXPECT_EQ(m_pogled.GetText(), p.izid);
    EXPECT_EQ(m_pogled.GetSel(), (IzbiraBesedila{p.kazalec, p.kazalec}));
    m_pogled.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(m_pogled.GetText(), plat::Utf16FromUtf8(p.besedilo));
    dialog->Destroy();
  }
}

// The view finds the paragraph and line of a position in its own index:
// a selection, the caret, a scroll to a position and the caret's moves by
// the keys end where the toolkit's own control puts them, at every place
// of a text of wrapped paragraphs, empty ones, pictures and emoji.
TEST_F(Pogled, SelectionCaretAndScrollingAreTheToolkits) {
  richtext::Document d;
  for (int i = 0; i < 120; ++i) {
    richtext::Paragraph& p = d.paragraphs.emplace_back();
    if (i % 7 == 3) continue;
    p.runs.resize(1);
    p.runs[0].text = u"Odstavek " + std::u16string(static_cast<std::size_t>(i % 5) * 9, u'x') +
                     u" 😀 se prelomi v več vrstic, ker je širši od okna, " +
                     std::u16string(static_cast<std::size_t>(i % 3) * 20, u'y') + u" konec.";
  }
  const std::string rtf = richtext::WriteRtf(d);
  ASSERT_TRUE(m_pogled.Nalozi(rtf).Ok());
  auto* okvir = new wxFrame(nullptr, wxID_ANY, "toolkit");
  auto* orodje = new wxRichTextCtrl(okvir, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxRE_MULTILINE | wxWANTS_CHARS);
  okvir->Show();
  ASSERT_FALSE(richtext::LoadIntoControl(*orodje, rtf).error != richtext::RtfError::None);
  m_pOkvir->SetClientSize(400, 300);
  okvir->SetClientSize(400, 300);
  wxRichTextCtrl* obe[] = {&K(), orodje};
  for (wxRichTextCtrl* k : obe) {
    k->SetFont(K().GetFont());
    k->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    k->LayoutContent();
  }
  ASSERT_EQ(K().GetLastPosition(), orodje->GetLastPosition());
  struct Stanje {
    long od, do_, kazalec;
    int vrh;
    wxPoint znak;
    bool operator==(const Stanje&) const = default;
  };
  auto stanje = [](wxRichTextCtrl& k) {
    Stanje s{};
    k.GetSelection(&s.od, &s.do_);
    s.kazalec = k.GetCaretPosition();
    int x = 0;
    k.GetViewStart(&x, &s.vrh);
    s.znak = k.GetCaret()->GetPosition();
    return s;
  };
  auto enako = [&](const char* korak, long mesto) {
    const Stanje a = stanje(K()), b = stanje(*orodje);
    EXPECT_TRUE(a == b) << korak << " at " << mesto << ": " << a.od << "-" << a.do_ << " caret "
                        << a.kazalec << " top " << a.vrh << " (" << a.znak.x << "," << a.znak.y
                        << ") against " << b.od << "-" << b.do_ << " caret " << b.kazalec << " top "
                        << b.vrh << " (" << b.znak.x << "," << b.znak.y << ")";
  };
  // The starts and ends of paragraphs and of wrapped lines, where a
  // position's line is in question.
  const long zadnji = K().GetLastPosition();
  std::vector<long> mesta = {0, 1, zadnji - 1, zadnji};
  int i = 0;
  for (auto n = orodje->GetBuffer().GetChildren().GetFirst(); n; n = n->GetNext(), ++i) {
    auto* p = dynamic_cast<wxRichTextParagraph*>(n->GetData());
    if (!p || i % 4 != 1) continue;
    mesta.insert(mesta.end(), {p->GetRange().GetStart(), p->GetRange().GetEnd()});
    for (const wxRichTextLine* v : p->GetLines())
      mesta.insert(mesta.end(),
                   {v->GetAbsoluteRange().GetStart(), v->GetAbsoluteRange().GetEnd() + 1});
  }
  for (const long mesto : mesta) {
    for (wxRichTextCtrl* k : obe) {
      k->SetSelection(mesto, std::min(zadnji, mesto + 5));
      k->ShowPosition(mesto);
    }
    enako("selection and show", mesto);
    for (wxRichTextCtrl* k : obe) k->MoveDown(1, 0);
    enako("down", mesto);
    for (wxRichTextCtrl* k : obe) k->PageDown(1, wxRICHTEXT_SHIFT_DOWN);
    enako("page down", mesto);
    for (wxRichTextCtrl* k : obe) k->MoveUp(3, 0);
    enako("up", mesto);
    for (wxRichTextCtrl* k : obe) k->MoveEnd(0);
    enako("end", mesto);
    for (wxRichTextCtrl* k : obe) k->SetInsertionPoint(mesto);
    enako("caret", mesto);
  }
  for (wxRichTextCtrl* k : obe) k->SelectAll();
  enako("all", zadnji);
  for (wxRichTextCtrl* k : obe) k->ShowPosition(zadnji);
  enako("show the end", zadnji);
  for (wxRichTextCtrl* k : obe) k->SelectNone();
  enako("none", zadnji);
  okvir->Destroy();
}

// A title in Arial, bold at 16 points, then italic words at 12: after
// the file is opened the caret's format is the title's.
constexpr char kNaslov[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\b\\fs32 Naslov}\\par "
    "Navadno {\\i po\\u353?evno} besedilo, {\\i po\\u353?evno} spet.\\par}";

// The format the control shows at a position.
wxRichTextAttr Oblika(wxRichTextCtrl& k, long mesto) {
  wxRichTextAttr a;
  EXPECT_TRUE(k.GetStyle(mesto, a));
  return a;
}

TEST_F(Pogled, AReplacementTakesTheFormatOfWhatItReplaces) {
  ASSERT_TRUE(m_pogled.Nalozi(kNaslov).Ok());
  ASSERT_EQ(m_pogled.GetText(), u"Naslov\nNavadno po\u0161evno besedilo, po\u0161evno spet.");
  ASSERT_EQ(Oblika(K(), 0).GetFontWeight(), wxFONTWEIGHT_BOLD);
  const wxRichTextAttr prej = Oblika(K(), 15);
  ASSERT_EQ(prej.GetFontStyle(), wxFONTSTYLE_ITALIC);
  m_pogled.OnCommand(ID_EDIT_REPLACE);
  auto* dialog = dynamic_cast<wxFindReplaceDialog*>(wxTopLevelWindows.GetLast()->GetData());
  ASSERT_NE(dialog, nullptr);
  auto poslji = [&](wxEventType vrsta, const char* iskano, const char* zamenjava) {
    wxFindDialogEvent d(vrsta, dialog->GetId());
    d.SetEventObject(dialog);
    d.SetFindString(wxString::FromUTF8(iskano));
    d.SetReplaceString(wxString::FromUTF8(zamenjava));
    d.SetFlags(wxFR_DOWN);
    dialog->GetEventHandler()->ProcessEvent(d);
  };
  auto kakorPrej = [&](long mesto) {
    SCOPED_TRACE(mesto);
    const wxRichTextAttr a = Oblika(K(), mesto);
    EXPECT_EQ(a.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_NE(a.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(a.GetFontSize(), prej.GetFontSize());
    EXPECT_EQ(a.GetFontFaceName(), prej.GetFontFaceName());
  };
  // Replace on the first match, selected.
  m_pogled.SetSel(15, 22);
  poslji(wxEVT_FIND_REPLACE, "po\xC5\xA1" "evno", "nagnjeno");
  EXPECT_EQ(m_pogled.GetText(), u"Naslov\nNavadno nagnjeno besedilo, po\u0161evno spet.");
  kakorPrej(15);
  kakorPrej(22);
  // Replace All on the other, after the caret was put in the title.
  m_pogled.SetSel(2, 2);
  poslji(wxEVT_FIND_REPLACE_ALL, "po\xC5\xA1" "evno", "strmo");
  EXPECT_EQ(m_pogled.GetText(), u"Naslov\nNavadno nagnjeno besedilo, strmo spet.");
  kakorPrej(34);
  kakorPrej(38);
  // The text around keeps its own.
  EXPECT_NE(Oblika(K(), 39).GetFontStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(Oblika(K(), 0).GetFontWeight(), wxFONTWEIGHT_BOLD);
  dialog->Destroy();
}

// A plain text, a new text and a text typed after a rich text start in
// the view's own format, as on a fresh start; a file that does not read
// leaves the text in its format.
TEST_F(Pogled, AFileOrANewTextStartsInTheViewsOwnFormat) {
  const wxFont pisava = K().GetFont();
  ASSERT_NE(pisava.GetFaceName(), "Arial");
  auto svoja = [&](long mesto) {
    SCOPED_TRACE(mesto);
    const wxRichTextAttr a = Oblika(K(), mesto);
    EXPECT_EQ(a.GetFontFaceName(), pisava.GetFaceName());
    EXPECT_NE(a.GetFontWeight(), wxFONTWEIGHT_BOLD);
  };
  ASSERT_TRUE(m_pogled.Nalozi(kNaslov).Ok());
  ASSERT_EQ(Oblika(K(), 0).GetFontFaceName(), "Arial");
  // Not read: the rich text and its formats stay.
  EXPECT_FALSE(m_pogled.Nalozi("{\\rtf1\\ansi {\\b nedokon").Ok());
  EXPECT_EQ(Oblika(K(), 0).GetFontFaceName(), "Arial");
  EXPECT_EQ(Oblika(K(), 0).GetFontWeight(), wxFONTWEIGHT_BOLD);
  // A plain text.
  ASSERT_TRUE(m_pogled.Nalozi("ena dva\r\ntri").Ok());
  EXPECT_EQ(m_pogled.GetText(), u"ena dva\ntri");
  svoja(0);
  svoja(9);
  // A new text, as the document empties the view and writes into it.
  ASSERT_TRUE(m_pogled.Nalozi(kNaslov).Ok());
  m_pogled.Izprazni();
  EXPECT_EQ(m_pogled.GetTextLength(), 0);
  EXPECT_FALSE(K().CanUndo());
  K().ChangeValue("nov dokument");
  svoja(0);
  EXPECT_EQ(Oblika(K(), 0).GetFontSize(), pisava.GetPointSize());
  // A new text is saved as rich text, whatever the file before it was.
  ASSERT_TRUE(m_pogled.Nalozi("navadno").Ok());
  m_pogled.Izprazni();
  EXPECT_EQ(m_pogled.Shrani().bytes.substr(0, 5), "{\\rtf");
}

// The application object of a test: the boxes it is asked to show.
class Sporocila : public CWinApp {
 public:
  struct Skatla {
    std::u16string besedilo;
    UINT vrsta, pomoc;
  };
  int DoMessageBox(const char16_t* besedilo, UINT vrsta, UINT pomoc) override {
    m_aSkatle.push_back({besedilo ? besedilo : u"", vrsta, pomoc});
    return IDOK;
  }
  std::vector<Skatla> m_aSkatle;
};

// A view whose replacement throws at its n-th call (0: never), or after
// the n-th part Replace All replaced.
class PadajocaZamenjava : public CRichEditViewEx {
 public:
  int m_nPadec = 0, m_nKlicev = 0;
  int m_nPadecPo = 0, m_nKlicevPo = 0;

 protected:
  void Zamenjaj(const std::u16string& besedilo) override {
    if (++m_nKlicev == m_nPadec) throw std::runtime_error("the replacement failed");
    CRichEditViewEx::Zamenjaj(besedilo);
  }
  void PoZamenjavi() override {
    if (++m_nKlicevPo == m_nPadecPo) throw std::runtime_error("the replacement failed");
  }
};

// Replace All that fails midway changes nothing: the text and the
// selection as before, no step of it to undo or redo, the step closed (a
// later edit is a step of its own), and the user told in a box.
TEST(ZamenjajVse, AFailureMidwayLeavesTheTextAsItWas) {
  for (const int padec : {1, 2, 3}) {
    SCOPED_TRACE(padec);
    Sporocila app;
    auto* okvir = new wxFrame(nullptr, wxID_ANY, "view");
    PadajocaZamenjava pogled;
    ASSERT_TRUE(pogled.Create(okvir));
    okvir->Show();
    wxRichTextCtrl& k = *pogled.Kontrola();
    k.WriteText("ena dva ena dva ena");
    pogled.SetSel(4, 7);
    pogled.m_nPadec = padec;
    pogled.OnCommand(ID_EDIT_REPLACE);
    auto* dialog = dynamic_cast<wxFindReplaceDialog*>(wxTopLevelWindows.GetLast()->GetData());
    ASSERT_NE(dialog, nullptr);
    wxFindDialogEvent vse(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
    vse.SetEventObject(dialog);
    vse.SetFindString("ena");
    vse.SetReplaceString("tri");
    vse.SetFlags(wxFR_DOWN);
    dialog->GetEventHandler()->ProcessEvent(vse);
    EXPECT_EQ(pogled.GetText(), u"ena dva ena dva ena");
    EXPECT_EQ(pogled.GetSel(), (IzbiraBesedila{4, 7}));
    EXPECT_FALSE(k.CanRedo());
    ASSERT_EQ(app.m_aSkatle.size(), 1u);
    EXPECT_EQ(app.m_aSkatle[0].vrsta & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(app.m_aSkatle[0].pomoc, IDP_ZAMENJAVA_NI_USPELA);
    // The step is closed: a new edit undoes alone, then the typing before.
    k.SetInsertionPointEnd();
    k.WriteText(" konec");
    EXPECT_EQ(pogled.GetText(), u"ena dva ena dva ena konec");
    pogled.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(pogled.GetText(), u"ena dva ena dva ena");
    pogled.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(pogled.GetText(), u"");
    // Without the failure, every match as one step.
    pogled.OnCommand(ID_EDIT_REDO);
    pogled.m_nPadec = 0;
    dialog->GetEventHandler()->ProcessEvent(vse);
    EXPECT_EQ(pogled.GetText(), u"tri dva tri dva tri");
    pogled.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(pogled.GetText(), u"ena dva ena dva ena");
    EXPECT_EQ(app.m_aSkatle.size(), 1u);
    dialog->Destroy();
    pogled.DestroyWindow();
    okvir->Destroy();
  }
}

// The same with many matches over several paragraphs: the control,
// frozen meanwhile, is thawed again, the text as it was.
TEST(ZamenjajVse, AFailureAmongManyMatchesLeavesTheTextAsItWas) {
  Sporocila app;
  auto* okvir = new wxFrame(nullptr, wxID_ANY, "view");
  PadajocaZamenjava pogled;
  ASSERT_TRUE(pogled.Create(okvir));
  okvir->Show();
  wxRichTextCtrl& k = *pogled.Kontrola();
  std::string besedilo;
  for (int i = 0; i < 40; ++i) besedilo += i % 7 == 6 ? "ena\n" : "ena dva ";
  ASSERT_TRUE(pogled.Nalozi(besedilo).Ok());
  const std::u16string prej = pogled.GetText();
  pogled.m_nPadec = 20;
  pogled.OnCommand(ID_EDIT_REPLACE);
  auto* dialog = dynamic_cast<wxFindReplaceDialog*>(wxTopLevelWindows.GetLast()->GetData());
  ASSERT_NE(dialog, nullptr);
  wxFindDialogEvent vse(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
  vse.SetEventObject(dialog);
  vse.SetFindString("ena");
  vse.SetReplaceString("tri");
  vse.SetFlags(wxFR_DOWN);
  dialog->GetEventHandler()->ProcessEvent(vse);
  EXPECT_EQ(pogled.GetText(), prej);
  EXPECT_FALSE(k.IsFrozen());
  EXPECT_FALSE(k.CanRedo());
  EXPECT_EQ(app.m_aSkatle.size(), 1u);
  dialog->Destroy();
  pogled.DestroyWindow();
  okvir->Destroy();
}

// Each paragraph's place, size and lines, as the last layout left them.
std::vector<std::vector<int>> Postavitev(wxRichTextCtrl& k) {
  std::vector<std::vector<int>> mere;
  for (auto n = k.GetBuffer().GetChildren().GetFirst(); n; n = n->GetNext()) {
    auto* p = dynamic_cast<wxRichTextParagraph*>(n->GetData());
    if (!p) continue;
    std::vector<int> m = {p->GetPosition().x, p->GetPosition().y, p->GetCachedSize().x, p->GetCachedSize().y};
    for (const wxRichTextLine* v : p->GetLines())
      m.insert(m.end(), {v->GetPosition().y, v->GetSize().x, static_cast<int>(v->GetRange().GetStart())});
    mere.push_back(std::move(m));
  }
  return mere;
}

// The view lays its text out in a context of its own, which asks the X
// server for the pixels an inch once a layout: the places, sizes and lines
// are those a plain control of the toolkit's makes, indents and wrapped
// lines too; a large text is whole, its words at their places.
TEST_F(Pogled, ItsLayoutIsTheToolkitsAndALargeTextIsWhole) {
  m_pOkvir->SetClientSize(400, 300);
  richtext::Document d;
  richtext::CharFormat krepko;
  krepko.bold = true;
  for (int i = 0; i < 40; ++i) {
    richtext::Paragraph& p = d.paragraphs.emplace_back();
    p.alignment = static_cast<richtext::Alignment>(i % 4);
    p.leftIndent = (i % 3) * 360;
    p.rightIndent = (i % 2) * 720;
    p.firstIndent = (i % 5 == 0) ? -240 : 180;
    p.runs.resize(2);
    p.runs[0].text = u"Dolg odstavek, ki se prelomi v več vrstic, ker je širši od okna: " + std::u16string(i, u'x');
    p.runs[1].format = krepko;
    p.runs[1].text = u" in krepko še nekaj besed.";
  }
  ASSERT_TRUE(m_pogled.Nalozi(richtext::WriteRtf(d)).Ok());
  K().GetBuffer().Invalidate(wxRICHTEXT_ALL);
  K().LayoutContent();
  const auto nasa = Postavitev(K());
  // The same text in a plain control of the toolkit's, of the same size.
  auto* toolkit = new wxRichTextCtrl(m_pOkvir, wxID_ANY, wxString(), K().GetPosition(), K().GetSize(),
                                     wxRE_MULTILINE | wxWANTS_CHARS);
  toolkit->SetFont(K().GetFont());
  toolkit->GetBuffer().Copy(K().GetBuffer());
  toolkit->SetClientSize(K().GetClientSize());
  ASSERT_EQ(toolkit->GetClientSize(), K().GetClientSize());
  toolkit->GetBuffer().Invalidate(wxRICHTEXT_ALL);
  toolkit->LayoutContent();
  EXPECT_EQ(Postavitev(*toolkit), nasa);
  toolkit->Destroy();

  std::string besedilo;
  std::vector<std::pair<long, std::string>> besede;
  long enot = 0;  // the text's UTF-16 length so far
  for (int i = 0; i < 30000; ++i) {
    const std::string beseda = "žaba" + std::to_string(i);
    const std::string vrstica = "Danes je lep sončen dan, " + beseda + " skače čez hrib.\n";
    besede.emplace_back(enot, beseda);
    besedilo += vrstica;
    enot += static_cast<long>(plat::Utf16FromUtf8(vrstica).size());
  }
  ASSERT_TRUE(m_pogled.Nalozi(besedilo).Ok());
  EXPECT_EQ(m_pogled.GetText(), plat::Utf16FromUtf8(besedilo));
  for (std::size_t i = 0; i < besede.size(); i += 997) {
    const long mesto = besede[i].first + 25;
    const long dolzina = static_cast<long>(plat::Utf16FromUtf8(besede[i].second).size());
    EXPECT_EQ(K().GetRange(mesto, mesto + dolzina).ToStdString(wxConvUTF8),
              besede[i].second);
  }
}

}  // namespace

namespace {

// A text of many paragraphs that wrap in a narrow window, with Slovene
// letters, longer than the control lays out at once.
std::string DolgoBesedilo(int odstavkov) {
  std::string besedilo;
  for (int i = 0; i < odstavkov; ++i)
    besedilo += "Odstavek " + std::to_string(i) + ": žaba skače čez hrib in dolino, šola je danes zaprta, " +
                std::string(static_cast<std::size_t>(i % 7) * 9, 'x') + " konec.\n";
  return besedilo;
}

// A key as the control gets it: pressed, and as a character when no
// handler of the press took it.
void Tipka(wxRichTextCtrl& k, int koda, bool ctrl = false, bool shift = false, wxChar unicode = WXK_NONE) {
  wxKeyEvent pritisk(wxEVT_KEY_DOWN);
  pritisk.m_keyCode = koda;
  pritisk.m_controlDown = ctrl;
  pritisk.m_shiftDown = shift;
  pritisk.m_uniChar = unicode;
  pritisk.SetEventObject(&k);
  if (k.GetEventHandler()->ProcessEvent(pritisk)) return;
  wxKeyEvent znak(pritisk);
  znak.SetEventType(wxEVT_CHAR);
  k.GetEventHandler()->ProcessEvent(znak);
}

int VrhPogleda(const wxRichTextCtrl& k) {
  int x = 0, y = 0;
  k.GetViewStart(&x, &y);
  return y;
}

// Whether the line of a position lies wholly in the view.
bool VidnoMesto(wxRichTextCtrl& k, long mesto) {
  const wxRichTextLine* v = k.GetBuffer().GetLineAtPosition(mesto);
  if (!v) return false;
  int enotaX = 0, enotaY = 0;
  k.GetScrollPixelsPerUnit(&enotaX, &enotaY);
  const int vrh = VrhPogleda(k) * enotaY, y = v->GetAbsolutePosition().y;
  return y >= vrh && y + v->GetSize().y <= vrh + k.GetClientSize().y;
}

// Idle passes until the control has laid out the whole text.
void PostaviDoKonca(CRichEditView& pogled) {
  for (int i = 0; i < 100000 && pogled.PostavitevCaka(); ++i) wxTheApp->ProcessIdle();
  ASSERT_FALSE(pogled.PostavitevCaka()) << "the idle slices never finished";
}

// Beside the view, the same view over a text laid out whole at once, as
// the toolkit lays it out: what the long text does before its layout is
// done, and how it ends, is compared with this one.
class DolgPogled : public Pogled {
 protected:
  void SetUp() override {
    Pogled::SetUp();
    m_pVzorOkvir = new wxFrame(nullptr, wxID_ANY, "full");
    ASSERT_TRUE(m_vzor.Create(m_pVzorOkvir));
    m_vzor.Kontrola()->SetDelayedLayoutThreshold(std::numeric_limits<long>::max());
    m_pVzorOkvir->Show();
    for (wxFrame* o : {m_pOkvir, m_pVzorOkvir}) o->SetClientSize(500, 300);
    for (int i = 0; i < 5; ++i) wxYield();
    // A slice's size follows the machine's pace: the counts of slices
    // below mean the same on any machine with a fixed one.
    m_pogled.StalneRezine(200);
  }
  void TearDown() override {
    m_vzor.DestroyWindow();
    m_pVzorOkvir->Destroy();
    Pogled::TearDown();
  }
  void Nalozi(const std::string& besedilo) {
    ASSERT_TRUE(m_vzor.Nalozi(besedilo).Ok());
    ASSERT_FALSE(m_vzor.PostavitevCaka());
    // The full layout in the width the scroll bar leaves.
    for (int i = 0; i < 3; ++i) wxYield();
    V().GetBuffer().Invalidate(wxRICHTEXT_ALL);
    V().LayoutContent();
    ASSERT_TRUE(m_pogled.Nalozi(besedilo).Ok());
  }
  // The view's layout, done, is the one the toolkit makes of the whole
  // text at once in the same window.
  ::testing::AssertionResult PolnaJeEnaka() {
    const auto nasa = Postavitev(K());
    const int obseg = K().GetScrollRange(wxVERTICAL);
    const wxSize velikost = K().GetBuffer().GetCachedSize();
    const long prag = K().GetDelayedLayoutThreshold();
    K().SetDelayedLayoutThreshold(std::numeric_limits<long>::max());
    K().GetBuffer().Invalidate(wxRICHTEXT_ALL);
    K().LayoutContent();
    K().SetDelayedLayoutThreshold(prag);
    const auto polna = Postavitev(K());
    if (nasa.size() != polna.size()) return ::testing::AssertionFailure() << "paragraphs differ in number";
    for (std::size_t i = 0; i < nasa.size(); ++i)
      if (nasa[i] != polna[i])
        return ::testing::AssertionFailure() << "paragraph " << i << ": " << ::testing::PrintToString(nasa[i])
                                             << " instead of " << ::testing::PrintToString(polna[i]);
    if (velikost != K().GetBuffer().GetCachedSize() || obseg != K().GetScrollRange(wxVERTICAL))
      return ::testing::AssertionFailure() << "the text's height or the scroll range differ";
    return ::testing::AssertionSuccess();
  }
  // The caret and the view's top of both, after the same keys.
  void EnakoKotVzor(const char* korak) {
    SCOPED_TRACE(korak);
    EXPECT_EQ(K().GetCaretPosition(), V().GetCaretPosition());
    EXPECT_EQ(VrhPogleda(K()), VrhPogleda(V()));
  }
  wxRichTextCtrl& V() { return *m_vzor.Kontrola(); }
  wxFrame* m_pVzorOkvir = nullptr;
  CRichEditViewEx m_vzor;
};

TEST_F(DolgPogled, ItsViewIsLaidOutAtOnceAndTheKeysWorkBeforeTheRestIs) {
  Nalozi(DolgoBesedilo(1500));
  ASSERT_TRUE(m_pogled.PostavitevCaka());
  const auto nasa = Postavitev(K());
  const auto vzor = Postavitev(V());
  ASSERT_EQ(nasa.size(), vzor.size());
  // The first screen is the full layout's; the last paragraph waits, and
  // the scroll range is estimated from the part laid out.
  std::size_t prvi = 0;
  for (; vzor[prvi][1] + vzor[prvi][3] <= 2 * 300; ++prvi) EXPECT_EQ(nasa[prvi], vzor[prvi]) << "paragraph " << prvi;
  EXPECT_GE(prvi, 10u);
  EXPECT_EQ(nasa.back().size(), 4u) << "the last paragraph has lines already";
  const int obseg = K().GetScrollRange(wxVERTICAL), pravi = V().GetScrollRange(wxVERTICAL);
  EXPECT_GT(obseg, pravi * 3 / 4);
  EXPECT_LT(obseg, pravi * 5 / 4);

  for (wxRichTextCtrl* k : {&K(), &V()}) {
    k->SetFocus();
    Tipka(*k, WXK_DOWN);
  }
  EnakoKotVzor("Down");
  EXPECT_GT(K().GetCaretPosition(), 0);
  for (wxRichTextCtrl* k : {&K(), &V()})
    for (int i = 0; i < 4; ++i) Tipka(*k, WXK_PAGEDOWN);
  EnakoKotVzor("Page Down");
  EXPECT_GT(VrhPogleda(K()), 0);
  // A click lands on the character the full layout has there.
  for (const wxPoint tocka : {wxPoint(30, 20), wxPoint(200, 150), wxPoint(100, 280)})
    EXPECT_EQ(m_pogled.CharFromPos(tocka), m_vzor.CharFromPos(tocka)) << tocka.x << "," << tocka.y;
  // A position far down shown (a reading's word, a match found), and a
  // selection there.
  const long dalec = K().GetLastPosition() / 2;
  for (CRichEditView* p : {static_cast<CRichEditView*>(&m_pogled), static_cast<CRichEditView*>(&m_vzor)}) {
    p->SetSel(dalec, dalec + 5);
    p->Kontrola()->ShowPosition(dalec);
  }
  // The place is laid out where the heights above it are estimated: it
  // is shown, and a click on it lands on its characters.
  EXPECT_EQ(m_pogled.GetSel(), m_vzor.GetSel());
  EXPECT_TRUE(VidnoMesto(K(), dalec));
  if (const wxRichTextLine* v = K().GetBuffer().GetLineAtPosition(dalec)) {
    int enotaX = 0, enotaY = 0;
    K().GetScrollPixelsPerUnit(&enotaX, &enotaY);
    const wxPoint tocka(v->GetAbsolutePosition().x + 2, v->GetAbsolutePosition().y - VrhPogleda(K()) * enotaY + 2);
    EXPECT_TRUE(v->GetAbsoluteRange().Contains(m_pogled.CharFromPos(tocka)));
  }
  EXPECT_TRUE(m_pogled.PostavitevCaka());
  // Select All keeps the layout waiting; Ctrl+End goes to the end.
  m_pogled.OnEditSelectAll();
  m_vzor.OnEditSelectAll();
  EXPECT_EQ(m_pogled.GetSel(), m_vzor.GetSel());
  EXPECT_TRUE(m_pogled.PostavitevCaka());
  for (wxRichTextCtrl* k : {&K(), &V()}) {
    k->SelectNone();
    Tipka(*k, WXK_END, true);
  }
  EXPECT_EQ(K().GetCaretPosition(), V().GetCaretPosition());
  EXPECT_EQ(K().GetCaretPosition(), K().GetLastPosition() - 1);
  EXPECT_TRUE(VidnoMesto(K(), K().GetLastPosition()));
  PostaviDoKonca(m_pogled);
  EXPECT_TRUE(PolnaJeEnaka());
}

// Slices at idle time end in the full layout, also after an edit, a
// resize and a second text while paragraphs still wait.
TEST_F(DolgPogled, ItsIdleSlicesEndInTheFullLayout) {
  Nalozi(DolgoBesedilo(1200));
  ASSERT_TRUE(m_pogled.PostavitevCaka());
  // The scroll bar dragged into the part not yet laid out: what shows
  // there is laid out before it is drawn.
  K().Scroll(0, K().GetScrollRange(wxVERTICAL) / 2);
  int enotaX = 0, enotaY = 0;
  K().GetScrollPixelsPerUnit(&enotaX, &enotaY);
  const int spodaj = VrhPogleda(K()) * enotaY + 250;
  const auto postavljena = [&] {
    const wxRichTextLine* vrstica = K().GetBuffer().GetLineAtYPosition(spodaj);
    return vrstica && vrstica->GetAbsolutePosition().y <= spodaj &&
           vrstica->GetAbsolutePosition().y + vrstica->GetSize().y >= spodaj;
  };
  ASSERT_FALSE(postavljena()) << "the view's place was laid out already";
  K().Refresh();
  K().Update();
  EXPECT_TRUE(postavljena());
  ASSERT_TRUE(m_pogled.PostavitevCaka());
  for (CRichEditView* p : {static_cast<CRichEditView*>(&m_pogled), static_cast<CRichEditView*>(&m_vzor)}) {
    p->SetSel(5, 5);
    p->Kontrola()->WriteText("vstavljeno besedilo, ki prelomi prvi odstavek v novo vrstico ");
    p->Kontrola()->Newline();
  }
  for (wxFrame* o : {m_pOkvir, m_pVzorOkvir}) o->SetClientSize(380, 260);
  for (int i = 0; i < 3; ++i) wxYield();
  for (CRichEditView* p : {static_cast<CRichEditView*>(&m_pogled), static_cast<CRichEditView*>(&m_vzor)}) {
    p->Kontrola()->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    p->Kontrola()->LayoutContent();
  }
  PostaviDoKonca(m_pogled);
  EXPECT_EQ(m_pogled.GetText(), m_vzor.GetText());
  EXPECT_TRUE(PolnaJeEnaka());

  // A second text while the first still waits replaces it whole.
  Nalozi(DolgoBesedilo(1300));
  ASSERT_TRUE(m_pogled.PostavitevCaka());
  Nalozi(DolgoBesedilo(900));
  PostaviDoKonca(m_pogled);
  EXPECT_EQ(m_pogled.GetText(), m_vzor.GetText());
  EXPECT_TRUE(PolnaJeEnaka());
}

}  // namespace

namespace {

// What a layout costs, counted in paragraphs: the idle slices lay out each
// paragraph once and move none (nothing laid out waits below them); after
// a far jump they move only what the jump laid out; an edit lays out the
// paragraphs it changed, moves those below by the difference in height,
// and leaves nothing to lay out again; a long paste waits as an open does.
// A character typed as the control gets it from the keyboard.
void Znak(wxRichTextCtrl& k, wxChar znak) {
  Tipka(k, znak < 0x80 ? static_cast<int>(znak) : WXK_NONE, false, false, znak);
}

// Every object's range as the toolkit's numbering of the whole text gives
// it: an edit that numbered only part of the text left none behind.
::testing::AssertionResult ObsegiSoCeli(wxRichTextCtrl& k) {
  std::vector<std::pair<long, long>> prej;
  auto beri = [&k] {
    std::vector<std::pair<long, long>> o{{k.GetBuffer().GetOwnRange().GetStart(), k.GetBuffer().GetOwnRange().GetEnd()}};
    for (wxRichTextObjectList::compatibility_iterator n = k.GetBuffer().GetChildren().GetFirst(); n; n = n->GetNext()) {
      o.emplace_back(n->GetData()->GetRange().GetStart(), n->GetData()->GetRange().GetEnd());
      if (auto* c = wxDynamicCast(n->GetData(), wxRichTextCompositeObject))
        for (wxRichTextObjectList::compatibility_iterator d = c->GetChildren().GetFirst(); d; d = d->GetNext())
          o.emplace_back(d->GetData()->GetRange().GetStart(), d->GetData()->GetRange().GetEnd());
    }
    return o;
  };
  prej = beri();
  k.GetBuffer().UpdateRanges();
  const auto po = beri();
  if (prej.size() != po.size()) return ::testing::AssertionFailure() << "objects differ in number";
  for (std::size_t i = 0; i < prej.size(); ++i)
    if (prej[i] != po[i])
      return ::testing::AssertionFailure() << "object " << i << " has " << ::testing::PrintToString(prej[i])
                                           << " instead of " << ::testing::PrintToString(po[i]);
  return ::testing::AssertionSuccess();
}

// Letters typed into a long text, and Backspace and Delete, change their
// paragraph alone: it is laid out, nothing moves, the view's index of the
// paragraphs stays, and text, numbering, layout, caret, undo and redo are
// what the toolkit's own typing gives.
TEST_F(DolgPogled, ATypedLetterLaysOutItsParagraphAlone) {
  Nalozi(DolgoBesedilo(3000));
  // The width the scroll bar leaves, the rest still to be laid out.
  for (int i = 0; i < 2; ++i) wxTheApp->ProcessIdle();
  ASSERT_TRUE(m_pogled.PostavitevCaka());
  struct Primer {
    const char* ime;
    long mesto;  // -1: the text's end
    std::u32string_view besedilo;
  };
  const Primer primeri[] = {
      {"at the start, the layout still under way", 0, U"Ab"},
      {"in a paragraph's middle", 5000, U"č ž"},
      {"at a paragraph's end", -2, U"x"},
      {"outside the BMP", 90000, U"\U0001F600"},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    if (std::string_view(p.ime).find("under way") == std::string_view::npos) PostaviDoKonca(m_pogled);
    long mesto = p.mesto < 0 ? K().GetLastPosition() + p.mesto + 1 : p.mesto;
    if (p.mesto == -2) mesto = K().GetBuffer().GetParagraphAtPosition(K().GetLastPosition() / 3)->GetRange().GetEnd();
    m_vzor.SetSel(mesto, mesto);
    m_pogled.SetSel(mesto, mesto);
    const std::size_t postavljenih = m_pogled.OdstavkovPostavljenih(), premaknjenih = m_pogled.OdstavkovPremaknjenih(),
                      branj = m_pogled.IndeksovPrebranih();
    for (CRichEditView* v : {static_cast<CRichEditView*>(&m_pogled), static_cast<CRichEditView*>(&m_vzor)})
      for (const char32_t z : p.besedilo) Znak(*v->Kontrola(), static_cast<wxChar>(z));
    const std::size_t znakov = p.besedilo.size();
    EXPECT_EQ(m_pogled.OdstavkovPostavljenih() - postavljenih, znakov);
    EXPECT_EQ(m_pogled.OdstavkovPremaknjenih(), premaknjenih);
    EXPECT_EQ(m_pogled.IndeksovPrebranih(), branj);
    EXPECT_TRUE(m_pogled.VisineSeUjemajo());
    EXPECT_EQ(K().GetCaretPosition(), V().GetCaretPosition());
    ASSERT_EQ(m_pogled.GetText(), m_vzor.GetText());
    EXPECT_TRUE(ObsegiSoCeli(K()));
    for (std::size_t i = 0; i < znakov; ++i) {
      m_pogled.OnEditUndo();
      m_vzor.OnEditUndo();
    }
    ASSERT_EQ(m_pogled.GetText(), m_vzor.GetText());
    EXPECT_TRUE(ObsegiSoCeli(K()));
    m_pogled.OnEditRedo();
    m_vzor.OnEditRedo();
    ASSERT_EQ(m_pogled.GetText(), m_vzor.GetText());
    EXPECT_EQ(K().GetCaretPosition(), V().GetCaretPosition());
  }
  // Backspace and Delete within a run, likewise.
  PostaviDoKonca(m_pogled);
  for (const int tipka : {WXK_BACK, WXK_DELETE}) {
    SCOPED_TRACE(tipka);
    m_vzor.SetSel(7000, 7000);
    m_pogled.SetSel(7000, 7000);
    const std::size_t postavljenih = m_pogled.OdstavkovPostavljenih(), branj = m_pogled.IndeksovPrebranih();
    for (CRichEditView* v : {static_cast<CRichEditView*>(&m_pogled), static_cast<CRichEditView*>(&m_vzor)})
      for (int i = 0; i < 3; ++i) Tipka(*v->Kontrola(), tipka);
    EXPECT_EQ(m_pogled.OdstavkovPostavljenih() - postavljenih, 3u);
    EXPECT_EQ(m_pogled.IndeksovPrebranih(), branj);
    EXPECT_EQ(K().GetCaretPosition(), V().GetCaretPosition());
    ASSERT_EQ(m_pogled.GetText(), m_vzor.GetText());
    EXPECT_TRUE(ObsegiSoCeli(K()));
    m_pogled.OnEditUndo();
    m_vzor.OnEditUndo();
    ASSERT_EQ(m_pogled.GetText(), m_vzor.GetText());
    EXPECT_EQ(K().GetCaretPosition(), V().GetCaretPosition());
    EXPECT_TRUE(ObsegiSoCeli(K()));
  }
  PostaviDoKonca(m_pogled);
  EXPECT_TRUE(PolnaJeEnaka());

  // A letter in a format no neighbour has goes the toolkit's way, in that
  // format.
  for (CRichEditView* v : {static_cast<CRichEditView*>(&m_pogled), static_cast<CRichEditView*>(&m_vzor)}) {
    v->SetSel(300, 300);
    wxRichTextAttr krepko;
    krepko.SetFontWeight(wxFONTWEIGHT_BOLD);
    v->Kontrola()->BeginStyle(krepko);
    v->Kontrola()->WriteText("B");
    v->Kontrola()->EndStyle();
    Znak(*v->Kontrola(), 'q');
  }
  ASSERT_EQ(m_pogled.GetText(), m_vzor.GetText());
  wxRichTextAttr a, b;
  ASSERT_TRUE(K().GetStyle(301, a));
  ASSERT_TRUE(V().GetStyle(301, b));
  EXPECT_EQ(a.GetFontWeight(), b.GetFontWeight());
  EXPECT_TRUE(ObsegiSoCeli(K()));
  PostaviDoKonca(m_pogled);
  EXPECT_TRUE(PolnaJeEnaka());
}

// Replace All in a long text whose matches lie inside runs is one edit:
// the changed paragraphs alone laid out, the index kept, and text,
// numbering, caret, layout, undo and redo as the toolkit's edit of each
// match gives them: a replacement longer or shorter than its match, one
// with a character outside the BMP, one that makes paragraphs shorter.
TEST_F(DolgPogled, ReplaceAllInALongTextIsOneEditOfItsParagraphs) {
  // Over the threshold, and few enough matches for the toolkit's edit of
  // each beside it.
  Nalozi(DolgoBesedilo(300));
  ASSERT_GT(K().GetLastPosition(), K().GetDelayedLayoutThreshold());
  PostaviDoKonca(m_pogled);
  const auto zamenjaj = [](CRichEditView& v, const char* iskano, const char* z) {
    v.OnCommand(ID_EDIT_REPLACE);
    auto* dialog = dynamic_cast<wxFindReplaceDialog*>(wxTopLevelWindows.GetLast()->GetData());
    ASSERT_NE(dialog, nullptr);
    wxFindDialogEvent vse(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
    vse.SetEventObject(dialog);
    vse.SetFindString(wxString::FromUTF8(iskano));
    vse.SetReplaceString(wxString::FromUTF8(z));
    vse.SetFlags(wxFR_DOWN | wxFR_MATCHCASE);
    dialog->GetEventHandler()->ProcessEvent(vse);
    dialog->Destroy();
  };
  const std::pair<const char*, const char*> primeri[] = {
      {"Odstavek 1", "O1"}, {"\xC5\xA1ola", "\xF0\x9F\x98\x80 \xC5\xA1olska zgradba"}, {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "y"}};
  for (const auto& [iskano, z] : primeri) {
    SCOPED_TRACE(iskano);
    const std::u16string prej = m_pogled.GetText();
    const std::size_t postavljenih = m_pogled.OdstavkovPostavljenih(), branj = m_pogled.IndeksovPrebranih();
    // The paragraphs with a match.
    std::size_t zadetih = 0;
    const std::u16string i16 = plat::Utf16FromUtf8(iskano);
    for (std::size_t od = 0, nl = 0; od < prej.size(); od = nl + 1) {
      nl = std::min(prej.find(u'\n', od), prej.size());
      if (prej.substr(od, nl - od).find(i16) != std::u16string::npos) ++zadetih;
    }
    zamenjaj(m_pogled, iskano, z);
    zamenjaj(m_vzor, iskano, z);
    ASSERT_NE(m_pogled.GetText(), prej);
    ASSERT_EQ(m_pogled.GetText(), m_vzor.GetText());
    EXPECT_EQ(m_pogled.OdstavkovPostavljenih() - postavljenih, zadetih);
    EXPECT_EQ(m_pogled.IndeksovPrebranih(), branj);
    EXPECT_EQ(K().GetCaretPosition(), V().GetCaretPosition());
    EXPECT_TRUE(ObsegiSoCeli(K()));
    m_pogled.OnEditUndo();
    m_vzor.OnEditUndo();
    ASSERT_EQ(m_pogled.GetText(), prej);
    ASSERT_EQ(m_vzor.GetText(), prej);
    EXPECT_TRUE(ObsegiSoCeli(K()));
    m_pogled.OnEditRedo();
    m_vzor.OnEditRedo();
    ASSERT_EQ(m_pogled.GetText(), m_vzor.GetText());
    EXPECT_TRUE(ObsegiSoCeli(K()));
  }
  PostaviDoKonca(m_pogled);
  EXPECT_TRUE(PolnaJeEnaka());
}

// The same Replace All failing part-way, after some of its runs changed:
// the text, its numbering and the selection as before, no step to undo or
// redo, the user told; the layout ends as the toolkit's. Without the
// failure it replaces every match as one step.
TEST(ZamenjajVse, AFailureInALongTextLeavesItAsItWas) {
  Sporocila app;
  auto* okvir = new wxFrame(nullptr, wxID_ANY, "view");
  PadajocaZamenjava pogled;
  ASSERT_TRUE(pogled.Create(okvir));
  okvir->Show();
  okvir->SetClientSize(500, 300);
  for (int i = 0; i < 5; ++i) wxYield();
  wxRichTextCtrl& k = *pogled.Kontrola();
  ASSERT_TRUE(pogled.Nalozi(DolgoBesedilo(300)).Ok());
  ASSERT_GT(k.GetLastPosition(), k.GetDelayedLayoutThreshold());
  PostaviDoKonca(pogled);
  const std::u16string prej = pogled.GetText();
  const std::size_t korakov = k.GetCommandProcessor()->GetCommands().GetCount();
  pogled.SetSel(40, 45);
  pogled.OnCommand(ID_EDIT_REPLACE);
  auto* dialog = dynamic_cast<wxFindReplaceDialog*>(wxTopLevelWindows.GetLast()->GetData());
  ASSERT_NE(dialog, nullptr);
  wxFindDialogEvent vse(wxEVT_FIND_REPLACE_ALL, dialog->GetId());
  vse.SetEventObject(dialog);
  vse.SetFindString(wxString::FromUTF8("\xC5\xA1ola"));
  vse.SetReplaceString(wxString::FromUTF8("hi\xC5\xA1" "a z dolgim imenom"));
  vse.SetFlags(wxFR_DOWN | wxFR_MATCHCASE);
  pogled.m_nPadecPo = 120;
  dialog->GetEventHandler()->ProcessEvent(vse);
  EXPECT_EQ(pogled.m_nKlicevPo, 120);
  EXPECT_EQ(pogled.GetText(), prej);
  EXPECT_TRUE(ObsegiSoCeli(k));
  EXPECT_EQ(pogled.GetSel(), (IzbiraBesedila{40, 45}));
  EXPECT_EQ(k.GetCommandProcessor()->GetCommands().GetCount(), korakov);
  EXPECT_FALSE(k.CanRedo());
  ASSERT_EQ(app.m_aSkatle.size(), 1u);
  EXPECT_EQ(app.m_aSkatle[0].pomoc, IDP_ZAMENJAVA_NI_USPELA);
  PostaviDoKonca(pogled);
  EXPECT_EQ(pogled.GetText(), prej);
  EXPECT_TRUE(ObsegiSoCeli(k));

  pogled.m_nPadecPo = 0;
  dialog->GetEventHandler()->ProcessEvent(vse);
  EXPECT_NE(pogled.GetText(), prej);
  EXPECT_EQ(pogled.GetText().find(u"šola"), std::u16string::npos);
  EXPECT_TRUE(ObsegiSoCeli(k));
  pogled.OnEditUndo();
  EXPECT_EQ(pogled.GetText(), prej);
  EXPECT_TRUE(ObsegiSoCeli(k));
  EXPECT_EQ(app.m_aSkatle.size(), 1u);
  dialog->Destroy();
  pogled.DestroyWindow();
  okvir->Destroy();
}

TEST_F(DolgPogled, ASliceAndAnEditLayOutOnlyTheirParagraphs) {
  const std::size_t zacetek = m_pogled.OdstavkovPostavljenih();
  Nalozi(DolgoBesedilo(3000));
  ASSERT_TRUE(m_pogled.PostavitevCaka());
  const std::size_t odstavkov = K().GetBuffer().GetChildCount();
  const std::size_t premaknjenih = m_pogled.OdstavkovPremaknjenih();
  std::size_t rezin = 0;
  for (; rezin < 100000 && m_pogled.PostavitevCaka(); ++rezin) wxTheApp->ProcessIdle();
  ASSERT_FALSE(m_pogled.PostavitevCaka());
  EXPECT_GT(rezin, 1u);
  // The first screens may be laid out twice: once more when the scroll
  // bar takes its width.
  EXPECT_GE(m_pogled.OdstavkovPostavljenih() - zacetek, odstavkov);
  EXPECT_LE(m_pogled.OdstavkovPostavljenih() - zacetek, odstavkov + 40);
  EXPECT_EQ(m_pogled.OdstavkovPremaknjenih(), premaknjenih);

  // A letter at the start, and a paragraph's end in the middle.
  for (const long mesto : {0L, K().GetLastPosition() / 2}) {
    const std::size_t prej = m_pogled.OdstavkovPostavljenih(), prejPremaknjenih = m_pogled.OdstavkovPremaknjenih();
    m_pogled.SetSel(mesto, mesto);
    if (mesto == 0)
      K().WriteText("a");
    else
      K().Newline();
    for (int i = 0; i < 3; ++i) wxTheApp->ProcessIdle();
    EXPECT_LE(m_pogled.OdstavkovPostavljenih() - prej, 3u) << mesto;
    // A letter that keeps its paragraph's height moves nothing.
    if (mesto > 0) {
      EXPECT_GE(m_pogled.OdstavkovPremaknjenih() - prejPremaknjenih, odstavkov / 3);
    }
    EXPECT_LE(m_pogled.OdstavkovPremaknjenih() - prejPremaknjenih, odstavkov + 1) << mesto;
    EXPECT_FALSE(m_pogled.PostavitevCaka()) << mesto;
  }
  m_vzor.SetSel(0, 0);
  V().WriteText("a");
  m_vzor.SetSel(V().GetLastPosition() / 2, V().GetLastPosition() / 2);
  V().Newline();
  ASSERT_EQ(m_pogled.GetText(), m_vzor.GetText());
  EXPECT_TRUE(PolnaJeEnaka());

  // A long paste lays out what is shown and leaves the rest to the idle
  // layout, as an open does.
  richtext::Document prilepi;
  for (int i = 0; i < 2000; ++i) {
    richtext::Paragraph& o = prilepi.paragraphs.emplace_back();
    o.runs.resize(1);
    o.runs[0].text = u"Prilepljen odstavek " + plat::Utf16FromUtf8(std::to_string(i)) + u", ki se prelomi v oknu.";
  }
  const std::size_t predLepljenjem = m_pogled.OdstavkovPostavljenih();
  for (CRichEditView* p : {static_cast<CRichEditView*>(&m_pogled), static_cast<CRichEditView*>(&m_vzor)}) {
    p->SetSel(100, 100);
    ASSERT_TRUE(richtext::PasteIntoControl(*p->Kontrola(), prilepi));
  }
  EXPECT_LE(m_pogled.OdstavkovPostavljenih() - predLepljenjem, 60u);
  EXPECT_TRUE(m_pogled.PostavitevCaka());
  PostaviDoKonca(m_pogled);
  ASSERT_EQ(m_pogled.GetText(), m_vzor.GetText());
  EXPECT_TRUE(PolnaJeEnaka());

  // Ctrl+End right after an open lays out the end where the estimate puts
  // it; the slices that reach it move only what was laid out there.
  Nalozi(DolgoBesedilo(3000));
  K().SetFocus();
  Tipka(K(), WXK_END, true);
  EXPECT_TRUE(VidnoMesto(K(), K().GetLastPosition()));
  const std::size_t prejPremaknjenih = m_pogled.OdstavkovPremaknjenih();
  PostaviDoKonca(m_pogled);
  EXPECT_LE(m_pogled.OdstavkovPremaknjenih() - prejPremaknjenih, 60u);
  EXPECT_TRUE(PolnaJeEnaka());
}

// Idle passes, each followed by the paint a real loop would make, until
// the control has laid out the whole text.
void PostaviInRisiDoKonca(CRichEditView& pogled) {
  for (int i = 0; i < 100000 && pogled.PostavitevCaka(); ++i) {
    wxTheApp->ProcessIdle();
    pogled.Kontrola()->Update();
  }
  ASSERT_FALSE(pogled.PostavitevCaka()) << "the idle slices never finished";
}

// The scroll bar's thumb dragged to a fraction of its track, as GTK
// reports a drag, and let go.
void Potegni(wxRichTextCtrl& k, double del) {
  const int doKonca = k.GetScrollRange(wxVERTICAL) - k.GetScrollThumb(wxVERTICAL);
  const int mesto = static_cast<int>(del * doKonca + 0.5);
  for (const wxEventType vrsta : {wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
    wxScrollWinEvent dogodek(vrsta, mesto, wxVERTICAL);
    dogodek.SetEventObject(&k);
    k.GetEventHandler()->ProcessEvent(dogodek);
  }
  k.Update();
}

// What the view shows at its top: the character there and how far its
// line's top lies from the view's.
std::pair<long, int> Pokazano(wxRichTextCtrl& k) {
  long mesto = -1;
  k.HitTest(wxPoint(8, 8), &mesto);
  int enotaX = 0, enotaY = 0;
  k.GetScrollPixelsPerUnit(&enotaX, &enotaY);
  const wxRichTextLine* v = k.GetBuffer().GetLineAtPosition(mesto);
  return {mesto, v ? v->GetAbsolutePosition().y - VrhPogleda(k) * enotaY : -1};
}

// Whether the view shows the same: the same character at its top, its
// line as far from the top but for the rounding to the toolkit's scroll
// units (the view's top is a whole number of them).
::testing::AssertionResult IstoPokazano(wxRichTextCtrl& k, const std::pair<long, int>& prej) {
  const std::pair<long, int> zdaj = Pokazano(k);
  int enotaX = 0, enotaY = 0;
  k.GetScrollPixelsPerUnit(&enotaX, &enotaY);
  if (zdaj.first == prej.first && 2 * std::abs(zdaj.second - prej.second) <= enotaY)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the view shows " << ::testing::PrintToString(zdaj) << " instead of "
                                       << ::testing::PrintToString(prej);
}

// Whether the view's top is where the scroll bar ends.
bool NaDnu(wxRichTextCtrl& k) {
  return VrhPogleda(k) == k.GetScrollRange(wxVERTICAL) - k.GetScrollThumb(wxVERTICAL);
}

// The view stays where the user put it while the rest of a long text is
// laid out and its estimated heights corrected: a drag of the thumb to
// the bottom shows the last line, then and once the layout is done; a
// drag into the middle keeps its line at the top; Ctrl+End and a place
// shown (a match found) stay on the screen.
TEST_F(DolgPogled, WhatIsShownStaysWhileTheRestIsLaidOut) {
  struct Primer {
    const char* ime;
    int rezin;  // idle passes between the open and the move
  };
  for (const Primer& p : {Primer{"right after the open", 0}, Primer{"a few slices on", 3}}) {
    SCOPED_TRACE(p.ime);
    const auto odpri = [&] {
      Nalozi(DolgoBesedilo(3000));
      for (int i = 0; i < p.rezin; ++i) wxTheApp->ProcessIdle();
      ASSERT_TRUE(m_pogled.PostavitevCaka());
      K().SetFocus();
    };
    const long konec = [&] {
      odpri();
      return K().GetLastPosition();
    }();
    {
      SCOPED_TRACE("a drag to the bottom");
      Potegni(K(), 1.0);
      EXPECT_TRUE(NaDnu(K()));
      EXPECT_TRUE(VidnoMesto(K(), konec));
      // The end laid out upwards from the estimated bottom: the sums follow
      // the islands it moved.
      EXPECT_TRUE(m_pogled.VisineSeUjemajo());
      PostaviInRisiDoKonca(m_pogled);
      EXPECT_TRUE(NaDnu(K()));
      EXPECT_TRUE(VidnoMesto(K(), konec));
      EXPECT_TRUE(m_pogled.VisineSeUjemajo());
    }
    for (const double del : {0.5, 0.9}) {
      SCOPED_TRACE(del);
      odpri();
      Potegni(K(), del);
      EXPECT_TRUE(m_pogled.VisineSeUjemajo());
      const std::pair<long, int> prej = Pokazano(K());
      // The paragraph at that fraction of the estimated whole.
      const long odstavek = K().GetBuffer().GetParagraphAtPosition(prej.first)->GetRange().GetStart();
      EXPECT_NEAR(static_cast<double>(odstavek) / static_cast<double>(konec), del, 0.1);
      PostaviInRisiDoKonca(m_pogled);
      EXPECT_TRUE(IstoPokazano(K(), prej));
    }
    {
      SCOPED_TRACE("Ctrl+End");
      odpri();
      Tipka(K(), WXK_END, true);
      EXPECT_TRUE(VidnoMesto(K(), konec));
      PostaviInRisiDoKonca(m_pogled);
      EXPECT_EQ(K().GetCaretPosition(), konec - 1);
      EXPECT_TRUE(VidnoMesto(K(), konec));
    }
    {
      SCOPED_TRACE("a match shown");
      odpri();
      const long mesto = konec * 3 / 4;
      m_pogled.SetSel(mesto, mesto + 5);
      K().ShowPosition(mesto);
      K().Update();
      EXPECT_TRUE(VidnoMesto(K(), mesto));
      const std::pair<long, int> prej = Pokazano(K());
      PostaviInRisiDoKonca(m_pogled);
      EXPECT_TRUE(VidnoMesto(K(), mesto));
      EXPECT_TRUE(IstoPokazano(K(), prej));
    }
  }
}

}  // namespace

namespace {

// The control's pixels as a paint of the whole window draws them.
std::vector<std::uint32_t> Slika(wxRichTextCtrl& k) {
  const wxSize v = k.GetSize();
  cairo_surface_t* ploskev = cairo_image_surface_create(CAIRO_FORMAT_RGB24, v.x, v.y);
  cairo_t* cairo = cairo_create(ploskev);
  cairo_set_source_rgb(cairo, 0, 0, 1);
  cairo_paint(cairo);
  // A scroll range just set waits for its allocation: given first, with
  // no idle time (which would lay out more of the text).
  gtk_container_check_resize(GTK_CONTAINER(gtk_widget_get_toplevel(k.GetHandle())));
  gtk_widget_draw(k.GetHandle(), cairo);
  cairo_destroy(cairo);
  cairo_surface_flush(ploskev);
  std::vector<std::uint32_t> piksli(static_cast<std::size_t>(v.x) * static_cast<std::size_t>(v.y));
  const unsigned char* vrstice = cairo_image_surface_get_data(ploskev);
  const int korak = cairo_image_surface_get_stride(ploskev);
  for (int y = 0; y < v.y; ++y)
    std::memcpy(&piksli[static_cast<std::size_t>(y) * static_cast<std::size_t>(v.x)], vrstice + y * korak,
                static_cast<std::size_t>(v.x) * 4);
  cairo_surface_destroy(ploskev);
  return piksli;
}

// The laid-out paragraphs that meet the client area where it shows the
// text.
std::size_t OdstavkovVidnih(wxRichTextCtrl& k) {
  int enotaX = 0, enotaY = 0;
  k.GetScrollPixelsPerUnit(&enotaX, &enotaY);
  const int vrh = VrhPogleda(k) * enotaY, dno = vrh + k.GetClientSize().y - 1;
  std::size_t n = 0;
  for (auto o = k.GetBuffer().GetChildren().GetFirst(); o; o = o->GetNext()) {
    auto* p = dynamic_cast<wxRichTextParagraph*>(o->GetData());
    if (!p || p->GetLines().empty()) continue;
    const wxRect r(p->GetPosition(), p->GetCachedSize());
    if (r.GetBottom() >= vrh && r.GetTop() <= dno) ++n;
  }
  return n;
}

// A long text's paint draws the paragraphs on the screen and no others:
// right after the open, at the end while the rest waits, with a selection
// across the screen, in the middle once all is laid out. Each picture is
// the one the toolkit's paint makes of the same text in the same state
// (the text under the threshold is painted by the toolkit), caret and
// selection included.
TEST_F(DolgPogled, ItsPaintDrawsOnlyTheParagraphsShownAsTheToolkitDoes) {
  Nalozi(DolgoBesedilo(3000));
  ASSERT_TRUE(m_pogled.PostavitevCaka());
  K().SetFocus();
  const auto primerjaj = [&](const char* korak) {
    SCOPED_TRACE(korak);
    const std::size_t prej = m_pogled.OdstavkovNarisanih();
    const std::vector<std::uint32_t> nasa = Slika(K());
    const std::size_t narisanih = m_pogled.OdstavkovNarisanih() - prej;
    const std::size_t vidnih = OdstavkovVidnih(K());
    EXPECT_GT(vidnih, 3u);
    EXPECT_EQ(narisanih, vidnih);
    const long prag = K().GetDelayedLayoutThreshold();
    K().SetDelayedLayoutThreshold(std::numeric_limits<long>::max());
    const std::vector<std::uint32_t> toolkit = Slika(K());
    K().SetDelayedLayoutThreshold(prag);
    EXPECT_EQ(m_pogled.OdstavkovNarisanih() - prej, narisanih) << "the toolkit's paint was the view's";
    ASSERT_EQ(nasa.size(), toolkit.size());
    std::size_t razlicnih = 0;
    for (std::size_t i = 0; i < nasa.size(); ++i) razlicnih += nasa[i] != toolkit[i];
    EXPECT_EQ(razlicnih, 0u) << "pixels differ from the toolkit's paint";
  };
  primerjaj("open");
  Tipka(K(), WXK_END, true);
  ASSERT_TRUE(m_pogled.PostavitevCaka());
  primerjaj("Ctrl+End");
  const long konec = K().GetLastPosition();
  m_pogled.SetSel(konec - 400, konec - 20);
  primerjaj("selection");
  PostaviDoKonca(m_pogled);
  m_pogled.SetSel(0, 0);
  K().Scroll(0, K().GetScrollRange(wxVERTICAL) / 2);
  primerjaj("middle");
}

// The caret's place and format after a key, in a long text whose
// paragraphs start bold now and then and whose last paragraph is another
// style and size, are those the toolkit gives the same key in the same text
// laid out whole: the format the leaf's at the caret, at a paragraph's
// start the next position's.
TEST_F(DolgPogled, TheCaretsPlaceAndFormatAfterAKeyAreTheToolkits) {
  richtext::Document d;
  richtext::CharFormat krepko, zadnji;
  krepko.bold = true;
  zadnji.italic = true;
  zadnji.halfPoints = 32;
  for (int i = 0; i < 1500; ++i) {
    richtext::Paragraph& p = d.paragraphs.emplace_back();
    p.runs.resize(2);
    p.runs[0].text = u"Odstavek " + plat::Utf16FromUtf8(std::to_string(i));
    if (i % 4 == 0) p.runs[0].format = krepko;
    p.runs[1].text = u": žaba skače čez hrib in dolino, šola je danes zaprta, jutri pa bo spet odprta za vse.";
  }
  d.paragraphs.back().runs[1].format = zadnji;
  d.paragraphs.back().runs[0].format = zadnji;
  Nalozi(richtext::WriteRtf(d));
  ASSERT_TRUE(m_pogled.PostavitevCaka());
  struct Korak {
    int tipka;
    bool ctrl;
    const char* ime;
    bool shift = false;
  };
  // Each paragraph wraps: End, Right and Left cross a line's end, where
  // the caret shows at the next line's start before it moves on.
  const Korak koraki[] = {
      {WXK_END, true, "Ctrl+End"},    {WXK_UP, false, "Up"},          {WXK_HOME, false, "Home"},
      {WXK_UP, true, "Ctrl+Up"},      {WXK_LEFT, false, "Left"},      {WXK_LEFT, false, "Left again"},
      {WXK_DOWN, true, "Ctrl+Down"},  {WXK_RIGHT, false, "Right"},    {WXK_PAGEUP, false, "PgUp"},
      {WXK_HOME, false, "Home"},      {WXK_END, false, "End"},        {WXK_RIGHT, false, "Right at the line's end"},
      {WXK_DOWN, false, "Down from a line's start"}, {WXK_UP, false, "Up back"}, {WXK_UP, false, "Up a paragraph"},
      {WXK_DOWN, false, "Down again"}, {WXK_DOWN, false, "Down a paragraph"}, {WXK_UP, false, "Up again"},
      {WXK_RIGHT, false, "Right on"}, {WXK_LEFT, false, "Left back"}, {WXK_LEFT, false, "Left to the line's end"},
      {WXK_RIGHT, false, "Right again"}, {WXK_RIGHT, false, "Right on again"},
      {WXK_HOME, false, "Home of the second line"}, {WXK_LEFT, false, "Left from a line's start"},
      {WXK_LEFT, false, "Left on"},   {WXK_UP, true, "Ctrl+Up"},      {WXK_LEFT, false, "Left from a paragraph's start"},
      {WXK_RIGHT, true, "Ctrl+Right"}, {WXK_RIGHT, true, "Ctrl+Right again"}, {WXK_LEFT, true, "Ctrl+Left"},
      {WXK_LEFT, true, "Ctrl+Left again"}, {WXK_LEFT, true, "Ctrl+Left over a paragraph's start"},
      {WXK_LEFT, true, "Ctrl+Left on"}, {WXK_PAGEDOWN, false, "PgDn"}, {WXK_END, false, "End before Ctrl+Right"},
      {WXK_RIGHT, true, "Ctrl+Right from a line's end"}, {WXK_PAGEUP, false, "PgUp again"},
      {WXK_DOWN, false, "Down"},    {WXK_HOME, true, "Ctrl+Home"},
      {WXK_LEFT, false, "Left at the start"}, {WXK_UP, false, "Up at the start"}, {WXK_END, true, "Ctrl+End again"},
      {WXK_RIGHT, false, "Right at the end"}, {WXK_DOWN, false, "Down at the end"}, {WXK_UP, false, "Up from the end"},
      {WXK_DOWN, false, "Down to the last line"}, {WXK_END, false, "End of the last line"},
      {WXK_RIGHT, true, "Ctrl+Right at the end"}, {WXK_PAGEDOWN, false, "PgDn at the end"}, {WXK_LEFT, true, "Ctrl+Left at the end"},
      {WXK_END, true, "Ctrl+End at last"},
      // With Shift: a selection from the anchor, grown, shrunk back to
      // nothing and turned over it.
      {WXK_PAGEUP, false, "PgUp to the anchor"}, {WXK_DOWN, false, "Shift+Down", true},
      {WXK_RIGHT, true, "Shift+Ctrl+Right", true}, {WXK_UP, false, "Shift+Up", true},
      {WXK_LEFT, true, "Shift+Ctrl+Left to the anchor", true}, {WXK_UP, false, "Shift+Up over it", true},
      {WXK_LEFT, false, "Shift+Left", true}, {WXK_HOME, false, "Shift+Home", true},
      {WXK_PAGEUP, false, "Shift+PgUp", true}, {WXK_DOWN, true, "Shift+Ctrl+Down", true},
      {WXK_PAGEDOWN, false, "Shift+PgDn", true}, {WXK_END, false, "Shift+End", true},
      {WXK_UP, true, "Shift+Ctrl+Up", true}, {WXK_END, true, "Shift+Ctrl+End", true},
      {WXK_END, true, "Ctrl+End once more"},
  };
  for (wxRichTextCtrl* k : {&K(), &V()}) k->SetDefaultStyle(wxRichTextAttr());
  for (const Korak& korak : koraki) {
    for (wxRichTextCtrl* k : {&K(), &V()}) {
      k->SetFocus();
      Tipka(*k, korak.tipka, korak.ctrl, korak.shift);
    }
    SCOPED_TRACE(korak.ime);
    ASSERT_EQ(K().GetCaretPosition(), V().GetCaretPosition());
    EXPECT_EQ(m_pogled.GetSel(), m_vzor.GetSel());
    EXPECT_EQ(K().GetCaretAtLineStart(), V().GetCaretAtLineStart());
    const wxRichTextAttr nasa = K().GetDefaultStyleEx(), toolkit = V().GetDefaultStyleEx();
    EXPECT_EQ(nasa.GetFontWeight(), toolkit.GetFontWeight());
    EXPECT_EQ(nasa.GetFontStyle(), toolkit.GetFontStyle());
    EXPECT_EQ(nasa.GetFontSize(), toolkit.GetFontSize());
    EXPECT_TRUE(nasa == toolkit);
  }
  // The end takes the last paragraph's format.
  EXPECT_EQ(K().GetCaretPosition(), K().GetLastPosition() - 1);
  EXPECT_EQ(K().GetDefaultStyleEx().GetFontStyle(), wxFONTSTYLE_ITALIC);
}


// A key in a long text, with or without Shift, finds the caret's lines,
// the selection's and the caret's format through the view's index: the
// toolkit's lookups, each a walk of the paragraphs from the first, walk
// none of them past the text's start, the index is not read again, and a
// text four times as long costs the same. The toolkit's own control beside
// it walks to the caret's paragraph, hundreds down, at each key.
TEST_F(DolgPogled, AKeyInALongTextWalksNoParagraphs) {
  struct Korak {
    int tipka;
    bool ctrl;
    const char* ime;
  };
  const Korak koraki[] = {
      {WXK_LEFT, false, "Left"},       {WXK_RIGHT, false, "Right"},     {WXK_UP, false, "Up"},
      {WXK_DOWN, false, "Down"},       {WXK_HOME, false, "Home"},       {WXK_END, false, "End"},
      {WXK_PAGEUP, false, "PgUp"},     {WXK_PAGEDOWN, false, "PgDn"},   {WXK_LEFT, true, "Ctrl+Left"},
      {WXK_RIGHT, true, "Ctrl+Right"}, {WXK_UP, true, "Ctrl+Up"},       {WXK_DOWN, true, "Ctrl+Down"},
      {WXK_HOME, true, "Ctrl+Home"},   {WXK_END, true, "Ctrl+End"},
  };
  // At most the text's first paragraph, twice (the caret at the start).
  constexpr std::size_t kNaZacetku = 2;
  std::vector<std::size_t> kratkega;
  for (const int odstavkov : {1500, 6000}) {
    const bool kratko = odstavkov == 1500;
    // The toolkit's own control beside the view has the shorter text only.
    if (kratko)
      Nalozi(DolgoBesedilo(odstavkov));
    else
      ASSERT_TRUE(m_pogled.Nalozi(DolgoBesedilo(odstavkov)).Ok());
    ASSERT_TRUE(m_pogled.PostavitevCaka());
    // From the middle of a wrapped line halfway down, with no selection.
    const long sredina = K().GetLastPosition() / 2;
    std::size_t i = 0;
    for (const Korak& korak : koraki)
      for (const bool shift : {false, true}) {
        SCOPED_TRACE(std::string(shift ? "Shift+" : "") + korak.ime + " in " + std::to_string(odstavkov));
        std::vector<CRichEditView*> pogledi{&m_pogled};
        if (kratko) pogledi.push_back(&m_vzor);
        for (CRichEditView* p : pogledi) {
          wxRichTextCtrl& k = *p->Kontrola();
          p->SetSel(sredina, sredina);
          k.ShowPosition(sredina);
          for (int j = 0; j < 3; ++j) Tipka(k, WXK_RIGHT);
          k.SetFocus();
          const std::size_t hoje = hoje::Odstavkov(k.GetBuffer()), branj = p->IndeksovPrebranih();
          Tipka(k, korak.tipka, korak.ctrl, shift);
          const std::size_t prehojenih = hoje::Odstavkov(k.GetBuffer()) - hoje;
          if (p == &m_vzor) {
            // Down to the caret's paragraph, but for Ctrl+Home.
            if (korak.tipka != WXK_HOME || !korak.ctrl) {
              EXPECT_GT(prehojenih, 500u) << "the toolkit's own key";
            }
            continue;
          }
          EXPECT_LE(prehojenih, kNaZacetku) << "paragraphs walked by the toolkit's lookups";
          EXPECT_EQ(p->IndeksovPrebranih(), branj) << "the index read again";
          if (kratko)
            kratkega.push_back(prehojenih);
          else
            EXPECT_EQ(prehojenih, kratkega[i]) << "the longer text cost more";
          ++i;
        }
        if (kratko) {
          EXPECT_EQ(K().GetCaretPosition(), V().GetCaretPosition());
          EXPECT_EQ(m_pogled.GetSel(), m_vzor.GetSel());
        }
      }
  }
}


// A text loaded after keys moved the caret through a long text's index:
// the caret goes to the new text's start with its format, found through an
// index of the new text (the old one's paragraphs are freed by then),
// whether the new text has as many paragraphs as the old, fewer or more;
// the keys then move through the new text as the toolkit moves.
TEST_F(DolgPogled, ANewTextPlacesTheCaretThroughItsOwnIndex) {
  auto drugo = [](int odstavkov) {
    richtext::Document d;
    richtext::CharFormat krepko;
    krepko.bold = true;
    for (int i = 0; i < odstavkov; ++i) {
      richtext::Paragraph& p = d.paragraphs.emplace_back();
      p.runs.resize(2);
      p.runs[0].text = u"Drugi " + plat::Utf16FromUtf8(std::to_string(i));
      if (i % 3 == 0) p.runs[0].format = krepko;
      p.runs[1].text = u": čebela leti nad travnikom, kjer rastejo marjetice.";
    }
    return richtext::WriteRtf(d);
  };
  // Small slices: most of the first text still waits when the second
  // loads (the idle time of the control beside lays out only a little).
  m_pogled.StalneRezine(16);
  for (const int odstavkov : {600, 400, 800}) {
    SCOPED_TRACE(std::to_string(odstavkov) + " paragraphs after 600");
    Nalozi(DolgoBesedilo(600));
    ASSERT_TRUE(m_pogled.PostavitevCaka());
    for (wxRichTextCtrl* k : {&K(), &V()}) {
      k->SetFocus();
      for (const int tipka : {WXK_DOWN, WXK_PAGEDOWN, WXK_RIGHT}) Tipka(*k, tipka);
    }
    EnakoKotVzor("keys in the first text");
    const std::size_t branj = m_pogled.IndeksovPrebranih();
    Nalozi(drugo(odstavkov));
    EXPECT_GT(m_pogled.IndeksovPrebranih(), branj) << "the new text's index was never read";
    EXPECT_EQ(K().GetCaretPosition(), -1);
    EnakoKotVzor("the new text");
    EXPECT_EQ(K().GetDefaultStyleEx().GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(K().GetDefaultStyleEx() == V().GetDefaultStyleEx());
    for (const int tipka : {WXK_DOWN, WXK_END, WXK_RIGHT, WXK_PAGEDOWN}) {
      for (wxRichTextCtrl* k : {&K(), &V()}) Tipka(*k, tipka);
      EnakoKotVzor("keys in the new text");
      EXPECT_TRUE(K().GetDefaultStyleEx() == V().GetDefaultStyleEx());
    }
  }
}

}  // namespace
