// The file dialog over wxFileDialog.
#include "platform/window/file_dialog.h"

#include <wx/filedlg.h>

#include "platform/window/text.h"

namespace plat::okna {

namespace {

IzbiraDatoteke& Nadomestek() {
  static IzbiraDatoteke izbira;
  return izbira;
}

}  // namespace

void NastaviIzbiroDatoteke(IzbiraDatoteke izbira) { Nadomestek() = std::move(izbira); }

bool IzberiDatoteko(bool odpri, const std::u16string& filter, const std::u16string& koncnica,
                    const std::u16string& predlog, wxWindow* stars, std::u16string* pot) {
  if (Nadomestek()) return Nadomestek()(odpri, filter, pot);
  const long slog = odpri ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // The suggestion's folder and name apart, as the dialog takes them.
  const std::size_t locilo = predlog.find_last_of(u'/');
  const std::u16string mapa = locilo == std::u16string::npos ? std::u16string() : predlog.substr(0, locilo);
  const std::u16string ime = locilo == std::u16string::npos ? predlog : predlog.substr(locilo + 1);
  wxFileDialog dialog(stars, wxString(), VWx(mapa), VWx(ime), filter.empty() ? wxString::FromAscii("*") : VWx(filter),
                      slog);
  if (dialog.ShowModal() != wxID_OK) return false;
  std::u16string izbrana = IzWx(dialog.GetPath());
  // A saved name without an extension gets the document's.
  const std::size_t zacetekImena = izbrana.find_last_of(u'/') + 1;
  if (!odpri && !koncnica.empty() && izbrana.find(u'.', zacetekImena) == std::u16string::npos) izbrana += koncnica;
  *pot = std::move(izbrana);
  return true;
}

}  // namespace plat::okna
