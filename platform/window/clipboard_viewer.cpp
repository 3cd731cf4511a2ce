// The clipboard viewer chain over GTK's "owner-change" signal of the
// clipboard selection (X11 reports a new owner through XFixes, whichever
// program took it).
#include "platform/window/clipboard_viewer.h"

#include <gtk/gtk.h>

namespace plat::okna {

namespace {

HWND g_prvi = nullptr;
gulong g_signal = 0;

GtkClipboard* Odlozisce() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

void NovLastnik(GtkClipboard*, GdkEvent*, gpointer) {
  // Posted: the viewer reads the clipboard, which runs a loop of the
  // toolkit's, not to be started inside its signal.
  if (g_prvi) plat::PostMessageW(g_prvi, WM_DRAWCLIPBOARD, 0, 0);
}

void Poslusaj(bool da) {
  if (da && !g_signal) {
    g_signal = g_signal_connect(Odlozisce(), "owner-change", G_CALLBACK(NovLastnik), nullptr);
  } else if (!da && g_signal) {
    g_signal_handler_disconnect(Odlozisce(), g_signal);
    g_signal = 0;
  }
}

}  // namespace

HWND SetClipboardViewer(HWND okno) {
  if (!okno || !plat::IsWindow(okno)) return nullptr;
  HWND naslednji = g_prvi;
  g_prvi = okno;
  Poslusaj(true);
  plat::PostMessageW(okno, WM_DRAWCLIPBOARD, 0, 0);
  return naslednji;
}

BOOL ChangeClipboardChain(HWND odstrani, HWND naslednji) {
  if (!g_prvi || !odstrani) return FALSE;
  if (g_prvi == odstrani) g_prvi = naslednji;
  else plat::SendMessageW(g_prvi, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(odstrani), reinterpret_cast<LPARAM>(naslednji));
  if (!g_prvi) Poslusaj(false);
  return TRUE;
}

HWND PrviPregledovalnik() { return g_prvi; }

}  // namespace plat::okna
