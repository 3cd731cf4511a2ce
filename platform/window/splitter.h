// A static splitter over the toolkit's splitter window: panes made by
// their class's record in a fixed grid, columns laid out from their ideal
// widths at every resize, and the bar dragged by the mouse. A drag moves
// the bar as the mouse goes; it ends accepted with the button's release, or
// cancelled with Escape (or a lost capture), when the bar goes back. Either
// way `StopTracking` runs, where a derived class learns the outcome.
//
// The toolkit's splitter holds two panes side by side or one above the
// other: this one is one row of one or two columns, which is what the
// program needs. Other grids are refused (FALSE, ERROR_INVALID_PARAMETER).
// UI thread only.
#pragma once

#include <array>

#include "platform/window/bars.h"
#include "platform/window/frame.h"

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};

class OknoRazdelilnika;

class CSplitterWnd : public CWnd {
  LYR_DYNAMIC(CSplitterWnd)

  CSplitterWnd();
  ~CSplitterWnd() override;

  // The splitter as a child of `stars` with that grid, style and id (the
  // program's). In a frame it becomes the frame's view, filling what the
  // bars leave. WS_VISIBLE shows it.
  BOOL CreateStatic(CWnd* stars, int vrstic, int stolpcev, DWORD slog = WS_CHILD | WS_VISIBLE,
                    UINT id = AFX_IDW_PANE_FIRST);
  // The pane of that row and column: an object of that class, made by its
  // record, with the pane's id. The column's ideal width becomes the
  // size's width. FALSE for a cell outside the grid, one already made, or a
  // class that cannot be made as a window.
  virtual BOOL CreateView(int vrstica, int stolpec, const CRuntimeClass* razred, SIZE velikost,
                          CCreateContext* kontekst);
  CWnd* GetPane(int vrstica, int stolpec) const;
  // The id of a pane: the splitter's first pane id + 16 x row + column.
  UINT IdFromRowCol(int vrstica, int stolpec) const;
  int GetRowCount() const { return m_nVrstic; }
  int GetColumnCount() const { return m_nStolpcev; }

  // Ideal and minimum widths of a column; the current width is what the
  // last layout gave it (the bar not counted).
  void SetColumnInfo(int stolpec, int idealna, int najmanjsa);
  void GetColumnInfo(int stolpec, int& trenutna, int& najmanjsa) const;
  // Lays the columns out from their ideal widths: each column but the last
  // takes its ideal width (none when that is below its minimum), the last
  // one the rest.
  virtual void RecalcLayout();

  // The splitter's size changed (its client width and height): by default
  // the layout from the ideal widths.
  virtual void OnSize(UINT vrsta, int cx, int cy);
  // After a drag of the bar: accepted, the dragged widths become the
  // columns' ideal widths and are laid out; cancelled, the layout of the
  // ideal widths puts the bar back.
  virtual void StopTracking(BOOL sprejmi);
  BOOL IsTracking() const { return m_bVleka; }
  // The width of the bar between the columns, in pixels.
  int SirinaPrecke() const;

 protected:
  // The toolkit's window and the splitter's mouse and keys.
  OknoRazdelilnika* Razdelilnik() const;
  void Odpni() override;
  friend class OknoRazdelilnika;

 private:
  void ZacniVleko(int x);
  void Vleci(int x);
  void KoncajVleko(BOOL sprejmi);
  void Razdeli();

  int m_nVrstic = 0, m_nStolpcev = 0;
  UINT m_nPrviId = 0;
  std::array<wxWeakRef<wxWindow>, 2> m_aPodokna;
  struct Stolpec {
    int idealna = 0, najmanjsa = 0, trenutna = 0;
  };
  std::array<Stolpec, 2> m_aStolpci;
  // The drag: where the bar was and where the mouse took hold of it.
  BOOL m_bVleka = FALSE;
  int m_nZacetekPrecke = 0, m_nZacetekMiske = 0;
};
