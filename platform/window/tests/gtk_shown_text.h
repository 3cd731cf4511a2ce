// What GTK shows in a widget, for the window tests of both layers.
#pragma once

#include <string>

#include <gtk/gtk.h>

namespace plat::okna::test {

// The text GTK shows in a widget: its first label, without the mnemonic's
// mark (a stock button's label is GTK's, whatever wx holds).
inline std::string PrikazanoBesedilo(GtkWidget* w) {
  if (GTK_IS_LABEL(w)) return gtk_label_get_text(GTK_LABEL(w));
  if (!GTK_IS_CONTAINER(w)) return {};
  std::string besedilo;
  GList* otroci = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList* o = otroci; o && besedilo.empty(); o = o->next) besedilo = PrikazanoBesedilo(GTK_WIDGET(o->data));
  g_list_free(otroci);
  return besedilo;
}

}  // namespace plat::okna::test
