// Client messages of other programs through a GDK event filter on the
// window's X window.
#include "platform/window/foreign_messages.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/window/window.h"

namespace plat::okna {

namespace {

// One window's registration: the handle messages are posted to, the messages accepted, the
// interned message type, and the GdkWindow whose reference is held while the filter is installed.
struct Prejemnik {
  HWND rocaj = nullptr;
  std::vector<UINT> dovoljena;
  Atom atom = None;
  GdkWindow* okno = nullptr;
};

// Keyed by the CWnd's address, so each window object has at most one registration. Entries are
// allocated by SprejemajSporocila and freed by NehajSprejemati.
std::map<const CWnd*, Prejemnik*>& Prejemniki() {
  static std::map<const CWnd*, Prejemnik*> prejemniki;
  return prejemniki;
}

GdkFilterReturn Filter(GdkXEvent* xdogodek, GdkEvent*, gpointer podatki) {
  const auto* x = static_cast<const XEvent*>(xdogodek);
  const auto* p = static_cast<const Prejemnik*>(podatki);
  // Events of any other type or message type pass on to GDK untouched.
  if (x->type != ClientMessage || x->xclient.message_type != p->atom) return GDK_FILTER_CONTINUE;
  // Format 32 carries 32-bit values in longs; anything else is no message of ours.
  if (x->xclient.format == 32) {
    // data.l holds longs; casting through uint32 keeps only the low 32 bits of each.
    const UINT sporocilo = static_cast<UINT>(static_cast<std::uint32_t>(x->xclient.data.l[0]));
    const WPARAM wParam = static_cast<std::uint32_t>(x->xclient.data.l[1]);
    // Messages not in the list are dropped. lParam is always 0.
    if (std::find(p->dovoljena.begin(), p->dovoljena.end(), sporocilo) != p->dovoljena.end())
      plat::PostMessageW(p->rocaj, sporocilo, wParam, 0);
  }
  // Every client message of this type is consumed, whether accepted or not.
  return GDK_FILTER_REMOVE;
}

}  // namespace

bool SprejemajSporocila(CWnd& okno, std::initializer_list<UINT> sporocila, std::string_view ime) {
  // A second call replaces the first registration; on any failure below, the window is left taking
  // nothing.
  NehajSprejemati(okno);
  wxWindow* w = okno.Okno();
  auto* gradnik = w ? static_cast<GtkWidget*>(w->GetHandle()) : nullptr;
  if (!gradnik) return false;
  // Realizing the widget creates the GdkWindow for a window not yet shown.
  if (!gtk_widget_get_realized(gradnik)) gtk_widget_realize(gradnik);
  GdkWindow* gokno = gtk_widget_get_window(gradnik);
  if (!gokno || !GDK_IS_X11_WINDOW(gokno)) return false;
  Display* zaslon = GDK_WINDOW_XDISPLAY(gokno);
  const Window xid = GDK_WINDOW_XID(gokno);
  auto* p = new Prejemnik;
  p->rocaj = okno.GetSafeHwnd();
  p->dovoljena = sporocila;
  p->atom = XInternAtom(zaslon, kAtomSporocila, False);
  p->okno = GDK_WINDOW(g_object_ref(gokno));  // kept until the filter is gone
  const Atom lastnost = XInternAtom(zaslon, kAtomOkna, False);
  const Atom utf8 = XInternAtom(zaslon, "UTF8_STRING", False);
  // Written as UTF-8 bytes in format 8, replacing any earlier value.
  XChangeProperty(zaslon, xid, lastnost, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(ime.data()),
                  static_cast<int>(ime.size()));
  gdk_window_add_filter(gokno, &Filter, p);
  Prejemniki()[&okno] = p;
  return true;
}

void NehajSprejemati(CWnd& okno) {
  auto it = Prejemniki().find(&okno);
  if (it == Prejemniki().end()) return;
  Prejemnik* p = it->second;
  // Taken out of the map, with its filter removed, before p is freed, so the filter never receives
  // a deleted pointer.
  Prejemniki().erase(it);
  gdk_window_remove_filter(p->okno, &Filter, p);
  g_object_unref(p->okno);
  delete p;
}

}  // namespace plat::okna
