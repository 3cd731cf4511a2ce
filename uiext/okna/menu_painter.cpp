#include "uiext/okna/menu_painter.h"

#include "platform/window/fonts.h"
#include "platform/window/text.h"

namespace izris_menija {

namespace {

// The text without its prefix marks, and the position of the underlined
// character (-1 for none).
std::u16string BrezPredpon(std::u16string_view besedilo, int* podcrtan) {
  std::u16string izhod;
  *podcrtan = -1;
  for (std::size_t i = 0; i < besedilo.size(); ++i) {
    if (besedilo[i] == u'&') {
      if (i + 1 >= besedilo.size()) break;
      ++i;
      if (besedilo[i] != u'&' && *podcrtan < 0) *podcrtan = static_cast<int>(izhod.size());
    }
    izhod += besedilo[i];
  }
  return izhod;
}

wxColour Barva(int indeks) { return plat::okna::SistemskaBarva(indeks); }

}  // namespace

void NarisiBesedilo(wxDC& dc, std::u16string_view besedilo, const wxRect& kje, UINT zastavice,
                    const wxColour& barva, const wxFont& pisava) {
  int podcrtan = -1;
  const std::u16string cisto = BrezPredpon(besedilo, &podcrtan);
  if (zastavice & DT_HIDEPREFIX) podcrtan = -1;
  int poravnava = (zastavice & DT_VCENTER) ? wxALIGN_CENTER_VERTICAL : wxALIGN_TOP;
  if (zastavice & DT_CENTER) poravnava |= wxALIGN_CENTER_HORIZONTAL;
  else if (zastavice & DT_RIGHT) poravnava |= wxALIGN_RIGHT;
  else poravnava |= wxALIGN_LEFT;
  dc.SetFont(pisava);
  dc.SetTextForeground(barva);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.DrawLabel(plat::okna::VWx(cisto), kje, poravnava, podcrtan);
}

SIZE IzmeriBesedilo(wxDC& dc, std::u16string_view besedilo, const wxFont& pisava) {
  int podcrtan = -1;
  const std::u16string cisto = BrezPredpon(besedilo, &podcrtan);
  dc.SetFont(pisava);
  wxCoord w = 0, h = 0;
  dc.GetTextExtent(plat::okna::VWx(cisto.empty() ? u" " : cisto), &w, &h);
  if (cisto.empty()) w = 0;
  return {w, h};
}

void IzrisiNacrt(wxDC& dc, const Nacrt& nacrt, const wxFont& pisava, const CAlphaImageList* slike) {
  for (const Korak& k : nacrt.koraki) {
    const wxRect r = VWx(k.pravokotnik);
    switch (k.vrsta) {
      case Korak::Vrsta::Zapolni:
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(Barva(k.barva)));
        dc.DrawRectangle(r);
        break;
      case Korak::Vrsta::Obrobi:
        dc.SetPen(wxPen(Barva(k.barva)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(r);
        break;
      case Korak::Vrsta::ZapolniSahovnico: {
        // Rows alternate 0x5555 and 0xAAAA: a set bit in the text colour.
        const wxColour besedilo = Barva(k.barva), ozadje = Barva(k.ozadje);
        for (int y = r.GetTop(); y <= r.GetBottom(); ++y) {
          for (int x = r.GetLeft(); x <= r.GetRight(); ++x) {
            dc.SetPen(wxPen(((x + y) & 1) ? ozadje : besedilo));
            dc.DrawPoint(x, y);
          }
        }
        break;
      }
      case Korak::Vrsta::Rob: {
        // One-pixel edges: sunken is dark above and left, raised the reverse.
        const bool vdrt = (k.rob & BDR_SUNKENOUTER) != 0;
        const wxColour svetla = Barva(COLOR_BTNHIGHLIGHT), temna = Barva(COLOR_BTNSHADOW);
        const wxColour& zg = vdrt ? temna : svetla;
        const wxColour& sp = vdrt ? svetla : temna;
        dc.SetPen(wxPen(zg));
        dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
        dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetLeft(), r.GetBottom());
        dc.SetPen(wxPen(sp));
        dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetRight() + 1, r.GetBottom());
        dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
        break;
      }
      case Korak::Vrsta::Slika:
        if (slike) {
          const int vrsta = k.vrsta_slike == VrstaSlike::Navadna ? 0 : k.vrsta_slike == VrstaSlike::Vroca ? 1 : 2;
          slike->Narisi(dc, r.GetTopLeft(), vrsta, k.slika);
        }
        break;
      case Korak::Vrsta::Besedilo:
        if (k.pisava == Pisava::Kljukice) {
          // The symbol font's check mark, centred in its box.
          const int stran = std::min(r.width, r.height) * 5 / 8;
          const wxRect kljukica(r.x + (r.width - stran) / 2, r.y + (r.height - stran) / 2, stran, stran);
          plat::okna::NarisiKljukico(dc, kljukica, Barva(k.barva));
        } else {
          NarisiBesedilo(dc, k.besedilo, r, k.zastavice, Barva(k.barva), pisava);
        }
        break;
    }
  }
}

}  // namespace izris_menija
