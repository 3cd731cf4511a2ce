// The reader's frame on the screen, for a person to look at: a Slovene
// paragraph with a picture read with the test tone engine at speaking
// pace, paused on a word (reader-frame-speaking.png: the word's rectangle
// filled by the selection) and at the end (reader-frame-done.png: the
// whole text selected, editable). Pictures are read from the X server.

#include "reader/tests/frame_fixture.h"
#include "uiext/gallery/screen_capture.h"

#include <wx/image.h>

void Napaka(const std::string& besedilo) { ADD_FAILURE() << besedilo; }

namespace okvir_test {
namespace {

wxImage Posnemi(wxWindow* okno, const std::string& ime) {
  wxImage podoba;
  // Appended in place: GCC 12 sees a false overflow in joined temporaries.
  PosnemiObmocje(okno->GetScreenRect(),
                 std::string(LYR_SCREENS).append("/reader-frame-").append(ime).append(".png"),
                 &podoba);
  return podoba;
}

// The share of a rectangle (in the picture) that is not the text's white
// background: a selected word is filled, an unselected one is mostly white.
double Zapolnjeno(const wxImage& slika, const wxRect& r) {
  int polnih = 0, vseh = 0;
  for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
    for (int x = r.GetLeft(); x <= r.GetRight(); ++x) {
      if (x < 0 || y < 0 || x >= slika.GetWidth() || y >= slika.GetHeight()) continue;
      ++vseh;
      if (!(slika.GetRed(x, y) > 240 && slika.GetGreen(x, y) > 240 && slika.GetBlue(x, y) > 240)) ++polnih;
    }
  return vseh ? static_cast<double>(polnih) / vseh : 0;
}

TEST_F(OkvirTest, ReadingOnTheScreen) {
  unsetenv("LYR_NULL_AUDIO_UNPACED");
  TestniOkvir& o = Ustvari();
  wxRichTextCtrl* k = o.pogled.Kontrola();
  k->SetValue(wxString::FromUTF8("Bralko bere besedilo na glas "));
  k->SetInsertionPointEnd();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage slika(24, 24);
  slika.SetRGB(wxRect(0, 0, 24, 24), 200, 30, 30);
  k->WriteImage(slika);
  k->WriteText(wxString::FromUTF8(
      " in pri tem označi vsako izgovorjeno besedo. Šumniki č, š in ž so tu zato, da se vidi, "
      "da pridejo do glasu nepoškodovani."));
  k->SetFocus();
  Tece(200);
  o.OnBeri();
  // Paused on a word past the picture (the first at or after offset 61).
  const long beseda = 61;
  ASSERT_TRUE(Cakaj([&] { return o.Govori() && o.ZadnjeStanje().ulInputWordPos >= beseda; }));
  o.OnPremor();
  // The bars' idle update, which the application's idle time sends.
  o.ReBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  Tece(300);
  EXPECT_FALSE(o.ReBar().OrodjaB().IsButtonEnabled(ID_BERI));
  EXPECT_TRUE(o.ReBar().OrodjaB().IsButtonEnabled(ID_PREMOR));
  const IzbiraBesedila izbira = o.pogled.GetSel();
  EXPECT_NE(o.pogled.GetStyle() & ES_READONLY, 0u);
  wxRect zacetek, konec;
  ASSERT_TRUE(k->GetCaretPositionForIndex(izbira.zacetek, zacetek));
  ASSERT_TRUE(k->GetCaretPositionForIndex(izbira.konec, konec));
  const wxPoint odmik = k->ClientToScreen(wxPoint(0, 0)) - o.Okvir()->GetScreenPosition();
  const wxRect rBesede(odmik.x + zacetek.x + 1, odmik.y + zacetek.y + 1, konec.x - zacetek.x - 2, zacetek.height - 2);
  const wxImage posnetek = Posnemi(o.Okvir(), "speaking");
  EXPECT_GT(Zapolnjeno(posnetek, rBesede), 0.6) << "the selection does not fill the spoken word";
  EXPECT_NE(o.GetMessageText(), CFrameWnd::NizVira(AFX_IDS_IDLEMESSAGE));

  o.OnPremor();
  ASSERT_TRUE(Cakaj([&] { return !o.Govori() && !o.posnetki.empty(); }, 20000));
  o.ReBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  Tece(300);
  EXPECT_TRUE(o.ReBar().OrodjaB().IsButtonEnabled(ID_BERI));
  EXPECT_FALSE(o.ReBar().OrodjaB().IsButtonEnabled(ID_PREMOR));
  EXPECT_EQ(o.pogled.GetSel().zacetek, 0);
  EXPECT_EQ(o.pogled.GetSel().konec, k->GetLastPosition());
  EXPECT_EQ(o.obraz.vizemi.back(), 0u);
  const wxImage konecSlika = Posnemi(o.Okvir(), "done");
  EXPECT_GT(Zapolnjeno(konecSlika, rBesede), 0.6);
}

}  // namespace
}  // namespace okvir_test
