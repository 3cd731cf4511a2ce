// CDC, CBitmap and CBrush over wx.
#include "platform/window/dc.h"

#include <wx/dcprint.h>

BOOL CBitmap::CreateCompatibleBitmap(int cx, int cy) {
  if (cx <= 0 || cy <= 0) return FALSE;
  m_bitna = wxBitmap(cx, cy, 24);
  return m_bitna.IsOk();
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
