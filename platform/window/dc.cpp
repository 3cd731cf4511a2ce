// CDC, CBitmap and CBrush over wx.
#include "platform/window/dc.h"

#include <wx/dcprint.h>

BOOL CBitmap::CreateCompatibleBitmap(int cx, int cy) {
  if (cx <= 0 || cy <= 0) return FALSE;
  m_bitna = wxBitmap(cx, cy, 24);
  return m_bitna.IsOk();
}

BOOL CBrush::CreatePatternBrush(const wxBitmap& vzorec) {
  if (!vzorec.IsOk() || vzorec.GetWidth() <= 0 || vzorec.GetHeight() <= 0) return FALSE;
  // A copy of its own: the caller's bitmap may be drawn into later.
  m_vzorec = vzorec.GetSubBitmap(wxRect(0, 0, vzorec.GetWidth(), vzorec.GetHeight()));
  m_copic = wxBrush(m_vzorec);
  return m_copic.IsOk() ? TRUE : FALSE;
}

BOOL CBrush::DeleteObject() {
  const bool bil = m_copic.IsOk();
  m_copic = wxBrush();
  m_vzorec = wxBitmap();
  return bil ? TRUE : FALSE;
}

bool CDC::IsPrinting() const {
#if wxUSE_PRINTING_ARCHITECTURE
  return m_pDC && dynamic_cast<const wxPrinterDC*>(m_pDC) != nullptr;
#else
  return false;
#endif
}

wxRect CDC::GetClipBox() const {
  if (!m_pDC) return {};
  wxCoord x = 0, y = 0, w = 0, h = 0;
  m_pDC->GetClippingBox(&x, &y, &w, &h);
  if (w <= 0 || h <= 0) {
    // No clipping region: the whole surface.
    const wxSize velikost = m_pDC->GetSize();
    return {m_pDC->DeviceToLogicalX(0), m_pDC->DeviceToLogicalY(0), m_pDC->DeviceToLogicalXRel(velikost.x),
            m_pDC->DeviceToLogicalYRel(velikost.y)};
  }
  return {x, y, w, h};
}

COLORREF CDC::GetBkColor() const {
  const wxColour c = m_pDC ? m_pDC->GetTextBackground() : *wxWHITE;
  if (!c.IsOk()) return 0xFFFFFF;
  return static_cast<COLORREF>(c.Red()) | static_cast<COLORREF>(c.Green()) << 8 |
         static_cast<COLORREF>(c.Blue()) << 16;
}

void CDC::FillSolidRect(const wxRect& kje, COLORREF barva) {
  if (!m_pDC) return;
  // The context's own pen and brush stay for what is drawn after.
  const wxPen pero = m_pDC->GetPen();
  const wxBrush copic = m_pDC->GetBrush();
  m_pDC->SetPen(*wxTRANSPARENT_PEN);
  m_pDC->SetBrush(wxBrush(plat::okna::BarvaIzRef(barva)));
  m_pDC->DrawRectangle(kje);
  m_pDC->SetPen(pero);
  m_pDC->SetBrush(copic);
}

BOOL CDC::BitBlt(int x, int y, int cx, int cy, CDC& vir, int xVir, int yVir) {
  if (!m_pDC || !vir.m_pDC) return FALSE;
  return m_pDC->Blit(x, y, cx, cy, vir.m_pDC, xVir, yVir, wxCOPY) ? TRUE : FALSE;
}

namespace {

// The largest multiple of `korak` at or below `n` (korak > 0).
int NavzdolNa(int n, int korak) {
  const int q = n / korak;
  return (n % korak != 0 && n < 0 ? q - 1 : q) * korak;
}

}  // namespace

void CDC::FillRect(const wxRect& kje, const CBrush& copic) {
  if (!m_pDC || !copic.Obstaja() || kje.IsEmpty()) return;
  const wxBitmap& vzorec = copic.Vzorec();
  if (!vzorec.IsOk()) {
    const wxColour c = copic.Copic().GetColour();
    FillSolidRect(kje, static_cast<COLORREF>(c.Red()) | static_cast<COLORREF>(c.Green()) << 8 |
                           static_cast<COLORREF>(c.Blue()) << 16);
    return;
  }
  // The toolkit's pattern brushes start at the surface's corner, so the
  // tiles are placed here, each cut to the rectangle.
  const int w = vzorec.GetWidth(), h = vzorec.GetHeight();
  const wxPoint o = m_izhodisceCopica;
  for (int y = o.y + NavzdolNa(kje.y - o.y, h); y < kje.GetBottom() + 1; y += h) {
    for (int x = o.x + NavzdolNa(kje.x - o.x, w); x < kje.GetRight() + 1; x += w) {
      const wxRect del = wxRect(x, y, w, h).Intersect(kje);
      if (del.IsEmpty()) continue;
      const wxRect izVzorca(del.x - x, del.y - y, del.width, del.height);
      m_pDC->DrawBitmap(vzorec.GetSubBitmap(izVzorca), del.x, del.y);
    }
  }
}

wxPoint CDC::SetBrushOrg(int x, int y) {
  const wxPoint prej = m_izhodisceCopica;
  m_izhodisceCopica = wxPoint(x, y);
  return prej;
}

int CDC::SetBkMode(int nacin) {
  const int prej = m_nNacinOzadja;
  m_nNacinOzadja = nacin;
  if (m_pDC)
    m_pDC->SetBackgroundMode(nacin == TRANSPARENT ? wxBRUSHSTYLE_TRANSPARENT : wxBRUSHSTYLE_SOLID);
  return prej;
}
