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

}  // namespace
