// The toolkit's own texts in the interface's language: the words wx puts
// in the dialogs it makes (find and replace, the file dialog's buttons)
// and its stock buttons. They come from wx's message catalogue of that
// language (Debian's wx3.2-i18n, wxstd-3.2.mo) through wx's translations
// object; the C library's locale is never set, so numbers, sorting and
// file reading stay as they are. UI thread only.
#pragma once

#include <string>

#include "platform/types.h"

namespace plat::okna {

// Makes the toolkit speak the language of the interface for every dialog
// and button made from now on. English, a language the table does not
// know (1024) and a language whose catalogue is not installed leave the
// toolkit's own English. True when the toolkit now speaks the language
// (English needs no catalogue); false when there is no catalogue for it.
// Needs the toolkit started.
bool NastaviJezikOrodja(LANGID jezik);

namespace test {

// Catalogues are looked for only in this folder
// (<folder>/<language>/LC_MESSAGES/<domain>.mo) from the next
// NastaviJezikOrodja on; empty restores the toolkit's own places.
void NastaviMapoKatalogov(std::string mapa);

}  // namespace test

}  // namespace plat::okna
