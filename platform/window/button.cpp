// CButton: the toolkit's button, or an owner-drawn control.
#include "platform/window/button.h"

#include <wx/button.h>
#include <wx/dcclient.h>

#include <gtk/gtk.h>

#include "platform/window/id_map.h"
#include "platform/window/text.h"

namespace {

constexpr DWORD kVidno = 0x10000000;  // WS_VISIBLE

// A control the button object paints; a click is a command as a
// button's. It never takes the focus: owner-drawn buttons of the library
// are shown in windows that must leave the focus where it is.
class LastnoRisan : public wxControl {
 public:
  LastnoRisan(wxWindow* stars, int wxId, const wxPoint& kje, const wxSize& velikost, CButton& gumb)
      : wxControl(stars, wxId, kje, velikost, wxBORDER_NONE), m_gumb(gumb) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      dc.SetFont(GetFont());
      // A fresh context's background, as the platform hands an owner-drawn
      // button: the window colour.
      dc.SetTextBackground(plat::okna::SistemskaBarva(COLOR_WINDOW));
      CDC cdc(&dc);
      RisbaGumba risanje;
      risanje.CtlID = m_gumb.GetDlgCtrlID();
      risanje.itemState = (m_bPritisnjen ? plat::okna::kOdsIzbran : 0) |
                          (IsEnabled() ? 0 : plat::okna::kOdsOnemogocen);
      risanje.hDC = &cdc;
      risanje.rcItem = GetClientRect();
      m_gumb.DrawItem(risanje);
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
      m_bPritisnjen = true;
      CaptureMouse();
      Refresh();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
      if (HasCapture()) ReleaseMouse();
      const bool klik = m_bPritisnjen && GetClientRect().Contains(e.GetPosition());
      m_bPritisnjen = false;
      Refresh();
      if (!klik) return;
      wxCommandEvent dogodek(wxEVT_BUTTON, GetId());
      dogodek.SetEventObject(this);
      ProcessWindowEvent(dogodek);
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_bPritisnjen = false; });
  }
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  CButton& m_gumb;
  bool m_bPritisnjen = false;
};

}  // namespace

BOOL CButton::Create(std::u16string_view besedilo, DWORD slog, const wxRect& kje, wxWindow* stars, UINT id) {
  if (!stars || Okno()) return FALSE;
  const std::optional<int> wxId = plat::okna::Preslikava().WxId(id);
  if (!wxId) return FALSE;
  m_nSlog = slog;
  m_nId = id;
  wxWindow* okno = nullptr;
  if ((slog & BS_TYPEMASK) == BS_OWNERDRAW) {
    okno = new LastnoRisan(stars, *wxId, kje.GetPosition(), kje.GetSize(), *this);
    okno->SetLabel(plat::okna::VWx(besedilo));
  } else {
    okno = new wxButton(stars, *wxId, plat::okna::VWx(besedilo), kje.GetPosition(), kje.GetSize());
  }
  okno->Show((slog & kVidno) != 0);
  return Pripni(okno);
}

void CButton::SetFont(const wxFont& pisava) {
  if (wxWindow* okno = Okno()) {
    okno->SetFont(pisava);
    okno->Refresh();
  }
}

void CButton::Invalidate() {
  if (wxWindow* okno = Okno()) okno->Refresh();
}

void CButton::DrawItem(RisbaGumba&) {}

void OdstraniSlikoGumba(wxAnyButton& gumb) {
  // GTK takes its picture off itself; the toolkit then finds none to take
  // and only forgets its own copy.
  if (auto* gtk = static_cast<GtkWidget*>(gumb.GetHandle()); gtk && GTK_IS_BUTTON(gtk))
    gtk_button_set_image(GTK_BUTTON(gtk), nullptr);
  gumb.SetBitmap(wxBitmap());
}
