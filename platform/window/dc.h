// Drawing contexts as the UI library's classes use them: a CDC wraps a wx
// drawing context (not owned unless it made one), CBitmap and CBrush wrap
// a bitmap and a brush.
#pragma once

#include <memory>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>

#include "platform/types.h"
#include "platform/window/fonts.h"

class CBitmap {
 public:
  BOOL CreateCompatibleBitmap(int cx, int cy);
  wxBitmap& Bitna() { return m_bitna; }
  bool Obstaja() const { return m_bitna.IsOk(); }

 private:
  wxBitmap m_bitna;
};

class CBrush {
 public:
  explicit CBrush(COLORREF barva) : m_copic(plat::okna::BarvaIzRef(barva)) {}
  const wxBrush& Copic() const { return m_copic; }

 private:
  wxBrush m_copic;
};

class CDC {
 public:
  CDC() = default;
  explicit CDC(wxDC* dc) : m_pDC(dc) {}
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  wxDC* DC() const { return m_pDC; }
  // A printer's context: drawn straight, never off screen.
  bool IsPrinting() const;
  // The part that needs drawing, in logical coordinates.
  wxRect GetClipBox() const;
  COLORREF GetBkColor() const;
  void FillSolidRect(const wxRect& kje, COLORREF barva);
  BOOL BitBlt(int x, int y, int cx, int cy, CDC& vir, int xVir, int yVir);

 protected:
  wxDC* m_pDC = nullptr;
};
