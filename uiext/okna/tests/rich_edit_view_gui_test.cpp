// The rich-edit view on a display (under Xvfb): a copy offers rich text
// and text and a paste takes rich text in rich mode and text in plain
// mode; undo and redo; clear all as one step; a replace of every match as
// one undo step.
// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/utf8.h"
#include "uiext/okna/rich_edit_view.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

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

}  // namespace
