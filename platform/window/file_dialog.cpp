// The file dialog over wxFileDialog.
#include "platform/window/file_dialog.h"

#include <wx/filedlg.h>

#include "platform/window/text.h"

namespace plat::okna {

namespace {

// The substitute that IzberiDatoteko consults first; while it holds no callable, the real dialog
// is shown.
IzbiraDatoteke& Nadomestek() {
  static IzbiraDatoteke izbira;
  return izbira;
}

}  // namespace

// Moved in over any earlier substitute; an empty function brings the real dialog back.
void NastaviIzbiroDatoteke(IzbiraDatoteke izbira) { Nadomestek() = std::move(izbira); }

// Walks the "|"-separated parts, which alternate name and patterns, and keeps one entry per
// patterns part. For "Text (*.txt)|*.txt" the name ends at 12, the patterns "*.txt" run from 13 to
// 18, and the result is {".txt"}. An empty filter gives an empty vector.
std::vector<std::u16string> KoncniceTipov(const std::u16string& filter) {
  std::vector<std::u16string> koncnice;
  // Every second part is a type's patterns.
  std::size_t zacetek = 0;
  for (bool vzorci = false; zacetek <= filter.size(); vzorci = !vzorci) {
    std::size_t konec = filter.find(u'|', zacetek);
    if (konec == std::u16string::npos) konec = filter.size();
    if (vzorci) {
      const std::u16string_view vzorec(filter.data() + zacetek, konec - zacetek);
      // Only "*." followed by characters with no ';', '*', '?', '.' or space counts. "*.txt"
      // yields ".txt", while "*.tar.gz", "*.*" and "*.a;*.b" yield an empty entry, so indexes stay
      // aligned with the filter's types.
      const bool ena = vzorec.size() > 2 && vzorec.substr(0, 2) == u"*." &&
                       vzorec.find_first_of(u";*?. ", 2) == std::u16string_view::npos;
      koncnice.emplace_back(ena ? vzorec.substr(1) : std::u16string_view());
    }
    // Past the last part this goes beyond the size and ends the loop.
    zacetek = konec + 1;
  }
  return koncnice;
}

std::u16string KoncnicaImena(const std::u16string& pot) {
  // With no '/', npos plus one wraps to 0, so the whole path is the name.
  const std::size_t zacetekImena = pot.find_last_of(u'/') + 1;
  const std::size_t pika = pot.find_last_of(u'.');
  // A dot before the last '/' belongs to a folder: "a.d/b" has no extension.
  if (pika == std::u16string::npos || pika < zacetekImena) return {};
  return pot.substr(pika);
}

bool IzberiDatoteko(bool odpri, const std::u16string& filter, const std::u16string& koncnica,
                    const std::u16string& predlog, wxWindow* stars, std::u16string* pot, int* tip) {
  const std::vector<std::u16string> koncnice = KoncniceTipov(filter);
  // The type shown first; a missing or out-of-range `tip` falls back to 0.
  const int prvi = tip && *tip >= 0 && static_cast<std::size_t>(*tip) < koncnice.size() ? *tip : 0;
  int izbrani = prvi;
  std::u16string izbrana;
  if (Nadomestek()) {
    izbrana = predlog;
    // The substitute edits the suggestion in place; false stands for a cancel.
    if (!Nadomestek()(odpri, filter, &izbrana, &izbrani)) return false;
  } else {
    // Opening needs an existing file; saving asks before overwriting.
    const long slog = odpri ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The suggestion's folder and name apart, as the dialog takes them.
    const std::size_t locilo = predlog.find_last_of(u'/');
    const std::u16string mapa = locilo == std::u16string::npos ? std::u16string() : predlog.substr(0, locilo);
    const std::u16string ime = locilo == std::u16string::npos ? predlog : predlog.substr(locilo + 1);
    wxFileDialog dialog(stars, wxString(), VWx(mapa), VWx(ime),
                        filter.empty() ? wxString::FromAscii("*") : VWx(filter), slog);
    // The index is set only when the filter has types.
    if (!koncnice.empty()) dialog.SetFilterIndex(prvi);
    if (dialog.ShowModal() != wxID_OK) return false;
    izbrana = IzWx(dialog.GetPath());
    izbrani = dialog.GetFilterIndex();
  }
  // A saved name without an extension gets its type's, else the document's.
  if (!odpri && KoncnicaImena(izbrana).empty()) {
    const bool svoja = izbrani >= 0 && static_cast<std::size_t>(izbrani) < koncnice.size() &&
                       !koncnice[static_cast<std::size_t>(izbrani)].empty();
    izbrana += svoja ? koncnice[static_cast<std::size_t>(izbrani)] : koncnica;
  }
  *pot = std::move(izbrana);
  if (tip) *tip = izbrani;
  return true;
}

}  // namespace plat::okna
