// Views made by their class's record: a frame's client, the view going
// with its window, a plain window staying for its owner.
#include "platform/window/document.h"
#include "platform/window/frame.h"
#include "platform/window/id_map.h"
#include "platform/window/view.h"
#include "platform/window/tests/gui_test_main.h"

#include <gtest/gtest.h>
#include <wx/panel.h>

namespace {

// Counts live test objects: each constructor adds one and each destructor takes one away, so a
// test can see which objects were deleted.
int g_nZivih = 0;

class PreskusniPogled : public CView {
  LYR_DYNCREATE(PreskusniPogled)

  PreskusniPogled() { ++g_nZivih; }
  ~PreskusniPogled() override { --g_nZivih; }
  // UstvariPogledRazreda calls this after CreateObject, and Pripni's result is returned as is. The
  // stored context lets a test check that the frame's context reached the view.
  BOOL UstvariPogled(wxWindow* stars, UINT id, CCreateContext* kontekst) override {
    m_pKontekst = kontekst;
    // The id goes through Preslikava to become wx's id. The frame test finds the pane again
    // through the same mapping of AFX_IDW_PANE_FIRST.
    return Pripni(new wxPanel(stars, *plat::okna::Preslikava().WxId(id)));
  }
  CCreateContext* m_pKontekst = nullptr;
};
LYR_IMPLEMENT_DYNCREATE(PreskusniPogled, CView)

class NavadnoOkno : public CWnd {
  LYR_DYNCREATE(NavadnoOkno)

  NavadnoOkno() { ++g_nZivih; }
  ~NavadnoOkno() override { --g_nZivih; }
  BOOL UstvariPogled(wxWindow* stars, UINT id, CCreateContext*) override {
    return Pripni(new wxPanel(stars, *plat::okna::Preslikava().WxId(id)));
  }
};
LYR_IMPLEMENT_DYNCREATE(NavadnoOkno, CWnd)

// A window class that cannot be made as a view.
class BrezPogleda : public CWnd {
  // Has no UstvariPogled of its own, and the tests below expect making it as a view, or as a
  // frame's view, to fail.
  LYR_DYNCREATE(BrezPogleda)
};
LYR_IMPLEMENT_DYNCREATE(BrezPogleda, CWnd)

TEST(Razredi, RecordsKnowTheirLineAndMakeObjects) {
  EXPECT_TRUE(RUNTIME_CLASS(PreskusniPogled)->IsDerivedFrom(RUNTIME_CLASS(CView)));
  EXPECT_TRUE(RUNTIME_CLASS(PreskusniPogled)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
  EXPECT_FALSE(RUNTIME_CLASS(NavadnoOkno)->IsDerivedFrom(RUNTIME_CLASS(CView)));
  EXPECT_EQ(RUNTIME_CLASS(CWnd)->CreateObject(), nullptr);  // no maker
  std::unique_ptr<CObject> predmet(RUNTIME_CLASS(PreskusniPogled)->CreateObject());
  ASSERT_NE(predmet, nullptr);
  EXPECT_TRUE(predmet->IsKindOf(RUNTIME_CLASS(CView)));
  EXPECT_STREQ(predmet->GetRuntimeClass()->m_lpszClassName, "PreskusniPogled");
}

TEST(Razredi, AFramesViewGoesWithItsWindowAPlainWindowStays) {
  // The counter is global, so it is reset here and the counts below start from zero whatever ran
  // before.
  g_nZivih = 0;
  {
    CFrameWnd okvir;
    CCreateContext kontekst;
    kontekst.m_pNewViewClass = RUNTIME_CLASS(PreskusniPogled);
    ASSERT_TRUE(okvir.Create(u"Pogledi", {}, nullptr, &kontekst));
    wxWindow* okno = okvir.Okno()->FindWindow(*plat::okna::Preslikava().WxId(AFX_IDW_PANE_FIRST));
    ASSERT_NE(okno, nullptr);
    auto* pogled = dynamic_cast<PreskusniPogled*>(CWnd::IzOkna(okno));
    ASSERT_NE(pogled, nullptr);
    EXPECT_EQ(pogled->m_pKontekst, &kontekst);

    CWnd* navadno = UstvariPogledRazreda(RUNTIME_CLASS(NavadnoOkno), okvir.Okno(), AFX_IDW_PANE_FIRST + 1, nullptr);
    ASSERT_NE(navadno, nullptr);
    // The frame's PreskusniPogled and NavadnoOkno are both alive.
    EXPECT_EQ(g_nZivih, 2);
    EXPECT_EQ(UstvariPogledRazreda(RUNTIME_CLASS(BrezPogleda), okvir.Okno(), 1, nullptr), nullptr);
    EXPECT_EQ(UstvariPogledRazreda(RUNTIME_CLASS(CWnd), okvir.Okno(), 1, nullptr), nullptr);

    // The view is deleted with its window; the plain one only loses it.
    okno->Destroy();
    // The view was deleted with its window, so the count falls from 2 to 1.
    EXPECT_EQ(g_nZivih, 1);
    EXPECT_TRUE(navadno->DestroyWindow());
    // NavadnoOkno is not a view, so losing its window leaves the object alive until it is deleted
    // here.
    EXPECT_EQ(g_nZivih, 1);
    delete navadno;
    okvir.DestroyWindow();
  }
  // Leaving the scope destroyed the frame, so no counted object remains.
  EXPECT_EQ(g_nZivih, 0);
}

TEST(Razredi, TheContextsDocumentAndItsViewKnowEachOtherWhicheverGoesFirst) {
  CFrameWnd okvir;
  auto dokument = std::make_unique<CDocument>();
  CCreateContext kontekst;
  kontekst.m_pNewViewClass = RUNTIME_CLASS(PreskusniPogled);
  kontekst.m_pCurrentDoc = dokument.get();
  ASSERT_TRUE(okvir.Create(u"Dokument", {}, nullptr, &kontekst));
  // The view joined the document before its window was made, because the context named the
  // document.
  ASSERT_EQ(dokument->Pogledi().size(), 1u);
  CView* pogled = dokument->GetFirstView();
  EXPECT_EQ(pogled->GetDocument(), dokument.get());
  // The context's last view is set only after the view's window was made.
  EXPECT_EQ(kontekst.m_pLastView, pogled);
  // The frame's commands reach the document through its active view.
  okvir.InitialUpdateFrame(dokument.get(), FALSE);
  EXPECT_EQ(okvir.GetActiveView(), pogled);
  EXPECT_TRUE(okvir.ImaUkaz(ID_FILE_SAVE_AS));
  // The document first: the view lets go of it.
  dokument.reset();
  EXPECT_EQ(pogled->GetDocument(), nullptr);
  EXPECT_FALSE(okvir.ImaUkaz(ID_FILE_SAVE_AS));
  // The view first: the document lets go of it.
  auto drugi = std::make_unique<CDocument>();
  // The view now belongs to a second document. Destroying its window deletes the view, and the
  // view's destructor removes it from that document.
  drugi->AddView(pogled);
  pogled->Okno()->Destroy();
  EXPECT_TRUE(drugi->Pogledi().empty());
  okvir.DestroyWindow();
}

TEST(Razredi, AViewThatCannotBeMadeFailsTheFrame) {
  CFrameWnd okvir;
  CCreateContext kontekst;
  kontekst.m_pNewViewClass = RUNTIME_CLASS(BrezPogleda);
  EXPECT_FALSE(okvir.Create(u"Brez", {}, nullptr, &kontekst));
  // The failed frame keeps no window.
  EXPECT_EQ(okvir.Okno(), nullptr);
}

}  // namespace
