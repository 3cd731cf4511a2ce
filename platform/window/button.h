// A push button of the program: the toolkit's button, or with
// BS_OWNERDRAW a control the object paints itself (DrawItem) into the
// drawing context it is handed, as an owner-drawn button is painted.
// The style bits keep their Windows values, so code that reads them (the
// text's alignment) reads them as written.
#pragma once

#include <string_view>

#include <wx/anybutton.h>
#include <wx/control.h>
#include <wx/font.h>

#include "platform/window/dc.h"
#include "platform/window/window.h"

inline constexpr DWORD BS_PUSHBUTTON = 0x0, BS_OWNERDRAW = 0xB, BS_TYPEMASK = 0xF, BS_LEFT = 0x100,
                       BS_RIGHT = 0x200, BS_CENTER = 0x300, BS_TOP = 0x400, BS_BOTTOM = 0x800,
                       BS_VCENTER = 0xC00, BS_MULTILINE = 0x2000;

namespace plat::okna {
// The item states of an owner-drawn control (the Windows ODS_ values; the
// menu drawing names the same bits at global scope).
inline constexpr UINT kOdsIzbran = 0x1, kOdsOnemogocen = 0x4, kOdsFokus = 0x10;
}  // namespace plat::okna

// What an owner-drawn button is painted with (a button's counterpart of
// the platform's draw-item record, whose menu form uiext/menu.h keeps):
// its id, its state (the kOds bits), the context and the rectangle.
struct RisbaGumba {
  UINT CtlID = 0;
  UINT itemState = 0;
  CDC* hDC = nullptr;
  wxRect rcItem;
};

// Takes the picture off a toolkit button (its label stays): the toolkit's
// own way of doing so trips over the box GTK puts a picture and a label in.
void OdstraniSlikoGumba(wxAnyButton& gumb);

class CButton : public CWnd {
 public:
  // Makes the button as a child of `stars` with the program's id;
  // WS_VISIBLE (0x10000000) shows it. FALSE when no wx id is left or
  // OnCreate refused.
  BOOL Create(std::u16string_view besedilo, DWORD slog, const wxRect& kje, wxWindow* stars, UINT id);
  DWORD GetButtonStyle() const { return m_nSlog & 0xFFFF; }
  DWORD GetStyle() const { return m_nSlog; }
  UINT GetDlgCtrlID() const { return m_nId; }
  void SetFont(const wxFont& pisava);
  // Paints the button again.
  void Invalidate();
  // Paints an owner-drawn button; the base draws nothing.
  virtual void DrawItem(RisbaGumba& risanje);

 private:
  DWORD m_nSlog = 0;
  UINT m_nId = 0;
};
