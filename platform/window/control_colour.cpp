// Colour requests of children to their parents, and the hooks that make
// the toolkit's controls and the dialogs ask before painting.
#include "platform/window/control_colour.h"

#include <gtk/gtk.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include "platform/window/window.h"

namespace plat::okna {

bool NarisiOzadjeKontrole(wxWindow& otrok, wxDC& dc, UINT vrsta) {
  CWnd* stars = CWnd::IzOkna(otrok.GetParent());
  if (!stars) return false;
  CDC kontekst(&dc);
  ZahtevaBarve zahteva{&kontekst, &otrok};
  const auto* copic = reinterpret_cast<const CBrush*>(
      stars->SendMessage(WM_CTLCOLOR, vrsta, reinterpret_cast<LPARAM>(&zahteva)));
  if (!copic || !copic->Obstaja()) return false;
  const wxSize velikost = otrok.GetClientSize();
  kontekst.FillRect(wxRect(0, 0, velikost.x, velikost.y), *copic);
  return true;
}

namespace {

struct Kljuka {
  wxWindow* okno;
  UINT vrsta;
};

// Runs before the toolkit draws the control; the context is already
// placed at the control's corner. The control's own drawing follows, on
// the context as it was.
gboolean PredRisanjem(GtkWidget*, cairo_t* cairo, gpointer podatki) {
  const auto* kljuka = static_cast<const Kljuka*>(podatki);
  wxGraphicsRenderer* risar = wxGraphicsRenderer::GetCairoRenderer();
  // Only a program's window can answer: the toolkit's own are not asked.
  if (!risar || !CWnd::IzOkna(kljuka->okno->GetParent())) return FALSE;
  cairo_save(cairo);
  {
    wxGCDC dc(risar->CreateContextFromNativeContext(cairo));
    NarisiOzadjeKontrole(*kljuka->okno, dc, kljuka->vrsta);
  }
  cairo_restore(cairo);
  return FALSE;
}

void Izbrisi(gpointer podatki, GClosure*) { delete static_cast<Kljuka*>(podatki); }

}  // namespace

void VprasajZaOzadje(wxWindow& kontrola, UINT vrsta) {
  // The widget goes with the control, and the hook with the widget.
  if (GtkWidget* gradnik = kontrola.GetHandle()) {
    g_signal_connect_data(gradnik, "draw", G_CALLBACK(PredRisanjem), new Kljuka{&kontrola, vrsta},
                          Izbrisi, GConnectFlags(0));
  }
}

void VprasajPriBrisanju(wxWindow& okno, UINT vrsta) {
  okno.Bind(wxEVT_ERASE_BACKGROUND, [&okno, vrsta](wxEraseEvent& dogodek) {
    if (!dogodek.GetDC() || !NarisiOzadjeKontrole(okno, *dogodek.GetDC(), vrsta)) dogodek.Skip();
  });
}

}  // namespace plat::okna
