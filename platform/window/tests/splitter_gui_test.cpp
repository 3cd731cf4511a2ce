// The static splitter: the grids it refuses, panes made by their record
// with their ids, and the layout of the columns from their ideal and
// minimum widths. Drags with the mouse and Escape are driven on the
// reader's splitter (bralko-splitter-screen).
#include "platform/last_error.h"
#include "platform/window/frame.h"
#include "platform/window/id_map.h"
#include "platform/window/splitter.h"
#include "platform/window/view.h"
#include "platform/window/tests/gui_test_main.h"

#include <gtest/gtest.h>
#include <wx/panel.h>

namespace {

class Podokno : public CView {
  LYR_DYNCREATE(Podokno)

  BOOL UstvariPogled(wxWindow* stars, UINT id, CCreateContext*) override {
    return Pripni(new wxPanel(stars, *plat::okna::Preslikava().WxId(id)));
  }
};
LYR_IMPLEMENT_DYNCREATE(Podokno, CView)

class RazdelilnikTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_okvir.Create(u"razdelilnik", plat::okna::Pravokotnik{0, 0, 600, 400}));
  }
  CFrameWnd m_okvir;
};

TEST_F(RazdelilnikTest, RefusesGridsTheToolkitCannotHold) {
  for (auto [vrstic, stolpcev] : {std::pair{2, 1}, {2, 2}, {1, 3}, {1, 0}, {0, 2}}) {
    CSplitterWnd r;
    plat::SetLastError(0);
    EXPECT_FALSE(r.CreateStatic(&m_okvir, vrstic, stolpcev)) << vrstic << " x " << stolpcev;
    EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(r.Okno(), nullptr);
  }
  CSplitterWnd brezStarsa;
  EXPECT_FALSE(brezStarsa.CreateStatic(nullptr, 1, 2));
}

TEST_F(RazdelilnikTest, PanesByRecordWithTheirIdsInTheFramesClient) {
  CSplitterWnd r;
  ASSERT_TRUE(r.CreateStatic(&m_okvir, 1, 2));
  // Cells outside the grid, and a class that is no window.
  EXPECT_FALSE(r.CreateView(0, 2, RUNTIME_CLASS(Podokno), SIZE{}, nullptr));
  EXPECT_FALSE(r.CreateView(1, 0, RUNTIME_CLASS(Podokno), SIZE{}, nullptr));
  EXPECT_FALSE(r.CreateView(0, -1, RUNTIME_CLASS(Podokno), SIZE{}, nullptr));
  EXPECT_FALSE(r.CreateView(0, 0, &CObject::classCObject, SIZE{}, nullptr));
  ASSERT_TRUE(r.CreateView(0, 0, RUNTIME_CLASS(Podokno), SIZE{120, 0}, nullptr));
  EXPECT_FALSE(r.CreateView(0, 0, RUNTIME_CLASS(Podokno), SIZE{}, nullptr));  // made already
  ASSERT_TRUE(r.CreateView(0, 1, RUNTIME_CLASS(Podokno), SIZE{}, nullptr));
  for (int stolpec : {0, 1}) {
    CWnd* podokno = r.GetPane(0, stolpec);
    ASSERT_NE(podokno, nullptr);
    EXPECT_EQ(podokno->Okno()->GetParent(), r.Okno());
    EXPECT_EQ(plat::okna::Preslikava().IdPrograma(podokno->Okno()->GetId()), 0xE900u + stolpec);
  }
  EXPECT_EQ(r.GetPane(0, 2), nullptr);
  // The splitter is the frame's view: it fills the client area.
  EXPECT_EQ(r.Okno()->GetSize(), m_okvir.Okvir()->GetClientSize());
  // The size given at creation is the first column's ideal width.
  int trenutna = 0, najmanjsa = 0;
  r.GetColumnInfo(0, trenutna, najmanjsa);
  EXPECT_EQ(trenutna, 120);
  EXPECT_EQ(r.GetPane(0, 0)->Okno()->GetSize().x, 120);
}

TEST_F(RazdelilnikTest, ColumnsFromIdealAndMinimumWidths) {
  CSplitterWnd r;
  ASSERT_TRUE(r.CreateStatic(&m_okvir, 1, 2));
  ASSERT_TRUE(r.CreateView(0, 0, RUNTIME_CLASS(Podokno), SIZE{}, nullptr));
  ASSERT_TRUE(r.CreateView(0, 1, RUNTIME_CLASS(Podokno), SIZE{}, nullptr));
  r.Okno()->SetSize(0, 0, 500, 300);
  const int prostor = 500 - r.SirinaPrecke();
  struct Primer {
    int idealna, najmanjsa, levo;
  };
  for (const Primer& p : {Primer{200, 0, 200}, Primer{0, 0, 0}, Primer{40, 50, 0}, Primer{50, 50, 50},
                          Primer{5000, 0, prostor}}) {
    r.SetColumnInfo(0, p.idealna, p.najmanjsa);
    r.SetColumnInfo(1, 10, 0);  // the last column takes the rest whatever its ideal
    r.RecalcLayout();
    int levo = 0, desno = 0, najmanjsa = 0;
    r.GetColumnInfo(0, levo, najmanjsa);
    EXPECT_EQ(najmanjsa, p.najmanjsa);
    r.GetColumnInfo(1, desno, najmanjsa);
    EXPECT_EQ(levo, p.levo) << "ideal " << p.idealna << ", minimum " << p.najmanjsa;
    EXPECT_EQ(desno, prostor - p.levo);
    EXPECT_EQ(r.GetPane(0, 0)->Okno()->GetSize().x, levo);
    EXPECT_EQ(r.GetPane(0, 1)->Okno()->GetSize().x, desno);
  }
}

}  // namespace
