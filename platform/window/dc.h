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

// A solid brush, or a pattern brush that repeats a bitmap from the
// context's brush origin.
class CBrush {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF barva) : m_copic(plat::okna::BarvaIzRef(barva)) {}
  // The bitmap is copied: the brush stays when the bitmap changes.
  BOOL CreatePatternBrush(const wxBitmap& vzorec);
  BOOL DeleteObject();
  bool Obstaja() const { return m_copic.IsOk(); }
  const wxBrush& Copic() const { return m_copic; }
  // The pattern; not IsOk for a solid brush.
  const wxBitmap& Vzorec() const { return m_vzorec; }

 private:
  wxBrush m_copic;
  wxBitmap m_vzorec;
};

inline constexpr int TRANSPARENT = 1, OPAQUE = 2;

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
  // Fills with the brush; a pattern starts at the brush origin (in the
  // context's coordinates, unscaled as the windows' are), so that windows
  // that set matching origins continue one pattern.
  void FillRect(const wxRect& kje, const CBrush& copic);
  wxPoint SetBrushOrg(int x, int y);
  wxPoint GetBrushOrg() const { return m_izhodisceCopica; }
  // TRANSPARENT: text is drawn without filling behind it; OPAQUE with.
  int SetBkMode(int nacin);
  int GetBkMode() const { return m_nNacinOzadja; }
  BOOL BitBlt(int x, int y, int cx, int cy, CDC& vir, int xVir, int yVir);

 protected:
  wxDC* m_pDC = nullptr;
  wxPoint m_izhodisceCopica{0, 0};
  int m_nNacinOzadja = OPAQUE;
};
